#pragma once

// The rules of the project sheet and of its obligation update, without widgets.

#include "Brannoway/globallegal/EnterpriseGlobalLegalCore.h"
#include "Calderwick/registers/RegisterForm.h"
#include "Calderwick/registers/RegisterKind.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace calderwick {

/// The jurisdictions of the scopes at L0 (coverage upper-cased, so "l0" counts), each once.
[[nodiscard]] std::set<std::string> l0Jurisdictions(const brannoway::EnterpriseOutboundProject &project);

/// What a scope row shows.
struct ProjectScopeRow
{
    /// The jurisdiction, " · ", the coverage level as received.
    std::string heading;
    /// "可生成受控工作流" or "仅导航/人工升级".
    std::string workflowText;
    /// The workflow text is drawn orange (L0), else seafoam.
    bool atL0 = false;
    std::string reason;
    /// The service claims deterministic conclusions are allowed: the red alarm line.
    bool alarm = false;

    bool operator==(const ProjectScopeRow &) const = default;
};

inline constexpr const char *kProjectScopeAlarm = "异常：服务端声明允许确定性结论，请暂停并复核";

[[nodiscard]] ProjectScopeRow projectScopeRow(const brannoway::EnterpriseGlobalScope &scope);

/// The facts still missing, in the record's order, joined by "、".
[[nodiscard]] std::string missingFactsText(const std::vector<std::string> &facts);

/// The seven obligation statuses, in picker order, with their labels.
[[nodiscard]] const LabelTable &obligationStatuses();

/// The last line of an obligation row: jurisdiction, status label, version ("SG · 进行中 · v3").
[[nodiscard]] std::string obligationLine(const brannoway::EnterpriseGlobalObligation &obligation);

// The obligation update sheet's form, checks and body, over its text state.

inline constexpr const char *kObligationTargetStatus = "targetStatus";
inline constexpr const char *kObligationEvidenceSHA = "evidenceSHA";
inline constexpr const char *kObligationEvidenceID = "evidenceID";
inline constexpr const char *kObligationReviewerID = "reviewerID";
inline constexpr const char *kObligationSourceURL = "sourceURL";
inline constexpr const char *kObligationReason = "reason";

/// The picker starts on the obligation's current status (offered after the seven when it is none
/// of them), the other inputs empty.
[[nodiscard]] RegisterForm obligationUpdateForm(const brannoway::EnterpriseGlobalObligation &obligation);
/// In order: a completed obligation needs a valid digest; a digest given must be valid; a
/// waiver request needs a reason.
[[nodiscard]] std::vector<RegisterCheck> obligationUpdateChecks();
/// The change as the user built it, at the version the sheet was opened with: one evidence
/// reference only when a digest was given (trimmed, lower-cased), optional texts left out
/// when blank, the reason with any status.
[[nodiscard]] brannoway::EnterpriseGlobalObligationTransition
obligationTransition(const brannoway::EnterpriseGlobalObligation &obligation, const RegisterFormState &state);

} // namespace calderwick
