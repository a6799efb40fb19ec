#pragma once

// The rules of the trade register without widgets: its label tables, the text helpers of its
// sheets, what each row shows and offers, and which sheet a row's professional-service button
// opens.

#include "Brannoway/globallegal/trade/EnterpriseTradeRecords.h"
#include "Calderwick/globallegal/trade/EnterpriseGlobalTradeActions.h"
#include "Calderwick/registers/RegisterForm.h"
#include "Calderwick/registers/RegisterKind.h"
#include "Calderwick/registers/RegisterTone.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calderwick {

/// Risk and status labels of the trade records; a code outside the table (compared exactly,
/// the empty code included) is shown as it came.
[[nodiscard]] const std::string &tradeRiskLabel(const std::string &code);
[[nodiscard]] const std::string &tradeStatusLabel(const std::string &code);

/// The pickers' (code, label) pairs, in picker order.
[[nodiscard]] const RegisterLabels &contractTypes();
[[nodiscard]] const RegisterLabels &tradeRiskLevels();

/// A list typed as one text: cut at commas, full-width commas and line breaks (CR LF counts as
/// one), each piece trimmed, empty pieces dropped, repeats and case kept.
[[nodiscard]] std::vector<std::string> splitTradeValues(std::string_view text);
/// The trimmed text, or nothing when it is blank.
[[nodiscard]] std::optional<std::string> f05NilIfEmpty(std::string_view text);

/// The record a professional assignment sheet is opened for: a contract or a screening, at the
/// version the user saw.
struct EnterpriseProfessionalAssignmentTarget
{
    std::string resourceType;
    std::string resourceID;
    std::string title;
    std::int64_t expectedVersion = 0;

    /// Its identity for presentation: "<type>-<id>".
    [[nodiscard]] std::string id() const { return resourceType + "-" + resourceID; }
    bool operator==(const EnterpriseProfessionalAssignmentTarget &) const = default;
};

[[nodiscard]] EnterpriseProfessionalAssignmentTarget
professionalTarget(const brannoway::EnterpriseCrossBorderContract &contract);

/// The labels of a screening's match status, the screening sheet's subject and source types,
/// and the disposition targets, in picker order; a code outside a table shows as it came.
[[nodiscard]] const RegisterLabels &screeningMatchStatuses();
[[nodiscard]] const RegisterLabels &screeningSubjectTypes();
[[nodiscard]] const RegisterLabels &screeningSourceTypes();
[[nodiscard]] const RegisterLabels &screeningDispositionTargets();

/// An assignment's status and conflict status as shown.
[[nodiscard]] const std::string &professionalAssignmentStatusLabel(const std::string &code);
[[nodiscard]] const std::string &professionalConflictStatusLabel(const std::string &code);

/// A screening row's source line: what the list source gives, and whether an external result
/// is registered; nothing more when the screening names no formal source.
[[nodiscard]] std::string screeningSourceText(const brannoway::EnterprisePartyScreening &screening);

[[nodiscard]] EnterpriseProfessionalAssignmentTarget
professionalTarget(const brannoway::EnterprisePartyScreening &screening);

/// What the register offers: the permission, the mode and which of the optional writes are
/// present. The permission and the assignment flag follow the user's rights; the rest is fixed
/// for the life of the view.
struct TradeOffer
{
    bool canMutate = false;
    bool parkMode = false;
    bool canCreateProfessionalAssignment = false;
    bool hasCompanyAssignment = false;
    bool hasParkAssignment = false;
    bool hasContractReview = false;

    bool operator==(const TradeOffer &) const = default;
};

[[nodiscard]] TradeOffer tradeOffer(bool canMutate, const EnterpriseGlobalTradeActions &actions);

/// What a row's button does.
enum class TradeRowAction
{
    RequestContractReview,
    CompanyAssignment,
    ParkAssignment,
    ScreenParties,
    Disposition,
};

/// The professional-service button of a contract row, if any.
[[nodiscard]] std::optional<TradeRowAction>
contractServiceAction(const brannoway::EnterpriseCrossBorderContract &contract, const TradeOffer &offer);

/// The sheet an assignment target opens: park, company, or the empty sheet when the write it
/// would call is absent.
enum class TradeAssignmentSheet
{
    Park,
    Company,
    Empty,
};

[[nodiscard]] TradeAssignmentSheet assignmentSheet(const TradeOffer &offer);
/// The contract review request sheet, or the empty sheet without the review write.
[[nodiscard]] bool reviewSheetAvailable(const TradeOffer &offer);

/// The boundary notice's lines under its title: two, three in park mode.
[[nodiscard]] std::vector<std::string> tradeBoundaryNotice(bool parkMode);

/// The records' boundary alarms.
[[nodiscard]] bool contractAlarm(const brannoway::EnterpriseCrossBorderContract &contract);
[[nodiscard]] bool transactionAlarm(const brannoway::EnterpriseTradeTransaction &transaction);

/// How a line of a row is drawn.
enum class TradeLineStyle
{
    Caption,
    SmallCaption,
    Monospace,
};

using TradeColor = RegisterTone;

struct TradeRowLine
{
    std::string text;
    TradeLineStyle style = TradeLineStyle::Caption;
    TradeColor color = TradeColor::Secondary;
    bool operator==(const TradeRowLine &) const = default;
};

struct TradeRowButton
{
    std::string title;
    TradeRowAction action = TradeRowAction::Disposition;
    bool operator==(const TradeRowButton &) const = default;
};

/// Everything a row shows and offers, made once when its record arrives.
struct TradeRowContent
{
    std::string id;
    /// None: no symbol column.
    std::string symbol;
    TradeColor tint = TradeColor::Accent;
    std::string title;
    /// Beside the title at the trailing edge (none when empty).
    std::string trailing;
    std::vector<TradeRowLine> lines;
    /// Stacked at the trailing edge, top to bottom.
    std::vector<TradeRowButton> buttons;
    /// Drawn on a faint rounded card.
    bool card = false;

    bool operator==(const TradeRowContent &) const = default;
};

[[nodiscard]] TradeRowContent contractRow(const brannoway::EnterpriseCrossBorderContract &contract,
                                          const TradeOffer &offer);
[[nodiscard]] TradeRowContent transactionRow(const brannoway::EnterpriseTradeTransaction &transaction,
                                             const TradeOffer &offer);
[[nodiscard]] TradeRowContent screeningRow(const brannoway::EnterprisePartyScreening &screening,
                                           const TradeOffer &offer);
[[nodiscard]] TradeRowContent assignmentRow(const brannoway::EnterpriseProfessionalAssignment &assignment);

/// The register's four lists as kinds of the kernel's screen model, in load order: contracts,
/// transactions, screenings, professional assignments. Each row carries its record; the lists
/// are shown together once all four have come.
enum TradeKind : std::size_t
{
    kTradeContracts = 0,
    kTradeTransactions = 1,
    kTradeScreenings = 2,
    kTradeAssignments = 3,
};

[[nodiscard]] std::shared_ptr<const RegisterDescription>
tradeRegisterDescription(const EnterpriseGlobalTradeActions &actions);

} // namespace calderwick
