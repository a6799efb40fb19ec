#pragma once

#include "Brannoway/diligence/EnterpriseEntityDiligenceCommands.h"
#include "Brannoway/diligence/EnterpriseEntityDiligenceRecords.h"
#include "Brannoway/support/Timestamps.h"
#include "Calderwick/diligence/EnterpriseEntityDiligenceSheet.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// What the command sheet holds and what "提交" makes of it, without widgets.

namespace calderwick {

/// The text state of the command sheet for one presentation. A command reads only the fields
/// its rows show; the others keep these starting values.
struct EnterpriseEntityDiligenceForm
{
    std::string entityType = "company";
    std::string legalName;
    std::string jurisdictionCode = "CN";
    std::string identifierSHA;
    std::string identifierMasked;
    std::string aliases;
    std::string lawfulPurpose = "counterparty_due_diligence";
    std::string legalBasis = "legitimate_interest_assessed";
    std::string purposeDescription;
    std::string categories = "registration,ownership,control";
    std::string evidenceSHA;
    std::string noticeState = "not_applicable";
    std::string authorizationID;
    std::string category = "registration";
    std::string sourceType = "official_registry_publication";
    std::string sourcePublisher;
    std::string referenceSHA;
    std::string receiptSHA;
    std::string payloadSHA;
    std::string verificationState = "unverified";
    std::string provenanceNote;
    std::string snapshotID;
    std::string relatedSubjectID;
    std::string relatedReferenceSHA;
    std::string relatedName;
    std::string relationshipType = "affiliate";
    std::string ownershipPercent;
    std::string reasonCategory = "inaccurate";
    /// The correction's statement, and the reason of a revocation.
    std::string statement;
    std::string resolutionNote;
    std::string replacementSnapshotID;
    bool confirm = false;
    /// Set only by a failed submission; a later failure replaces it, nothing clears it.
    std::optional<QString> errorMessage;

    bool operator==(const EnterpriseEntityDiligenceForm &) const = default;
};

/// Fills the two record pickers when the sheet is shown: the first currently valid
/// authorization and the first snapshot (current or not); a field with no candidate stays empty.
void prefillDiligenceForm(
    EnterpriseEntityDiligenceForm &form,
    const std::vector<brannoway::EnterpriseEntityDiligenceAuthorization> &authorizations,
    const std::vector<brannoway::EnterpriseEntityDiligenceSnapshot> &snapshots);

/// A picker option: the text shown, then the value it stands for.
using EnterpriseDiligenceOption = std::pair<QString, QString>;
/// The currently valid authorizations, in list order, shown by their purpose description.
std::vector<EnterpriseDiligenceOption> diligenceAuthorizationOptions(
    const std::vector<brannoway::EnterpriseEntityDiligenceAuthorization> &authorizations);
/// Every snapshot, in list order, shown as "publisher · category".
std::vector<EnterpriseDiligenceOption>
diligenceSnapshotOptions(const std::vector<brannoway::EnterpriseEntityDiligenceSnapshot> &snapshots);

/// The pieces of a comma-separated list (U+002C only), each trimmed, empty ones dropped; order
/// and repeats kept.
std::vector<std::string> split(const std::string &text);
/// The text trimmed, or none when nothing remains.
std::optional<std::string> nilIfEmpty(const std::string &text);

inline const QString kOwnershipNotConvertibleMessage = QStringLiteral("持有比例无法换算为基点。");

/// An ownership percentage in basis points, halves away from zero. The text is read as typed by
/// the C library's decimal syntax in the "C" locale, whatever the desktop's locale: no leading
/// white space, and the whole text must be the number; otherwise there are no basis points.
/// A number whose basis points are not finite or do not fit 64 bits throws
/// `EnterpriseEntityDiligenceContractError::invalidCommand` with
/// `kOwnershipNotConvertibleMessage`: it is never sent as some other number.
std::optional<std::int64_t> ownershipBasisPoints(const std::string &percent);

/// The instant `period` after `now`, as the form stamps it ("2025-01-01T00:00:00Z").
std::string diligenceStamp(brannoway::EnterpriseDate now, std::chrono::seconds period = {});

/// Where a submission reads the current instant, once per submission.
using EnterpriseDiligenceClock = std::function<brannoway::EnterpriseDate()>;
brannoway::EnterpriseDate systemDiligenceClock();

/// The body of one write.
using EnterpriseEntityDiligenceCommand =
    std::variant<brannoway::EnterpriseEntitySubjectCreate, brannoway::EnterpriseEntityAuthorizationCreate,
                 brannoway::EnterpriseEntityAuthorizationRevoke, brannoway::EnterpriseEntitySnapshotCreate,
                 brannoway::EnterpriseEntityRelationshipCreate, brannoway::EnterpriseEntityCorrectionCreate,
                 brannoway::EnterpriseEntityCorrectionResolve>;

/// The body of the sheet's command from the form, stamped from `now`. Throws the body
/// initialiser's `EnterpriseEntityDiligenceContractError` when it refuses the input, and the
/// same error with `kOwnershipNotConvertibleMessage` for a percentage that has no basis points.
EnterpriseEntityDiligenceCommand makeDiligenceCommand(const EnterpriseEntityDiligenceSheet &sheet,
                                                      const EnterpriseEntityDiligenceForm &form,
                                                      brannoway::EnterpriseDate now);

} // namespace calderwick
