#pragma once

// The legal watcher section without widgets: its state, the texts of its rows, the selection
// after a load, the join of its two list loads, and the action panel's enabling and operations.

#include "Brannoway/globallegal/watcher/EnterpriseLegalWatcher.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/registers/RegisterKind.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace calderwick {

struct EnterpriseLegalWatcherActions;

/// What the section shows and sends; the view draws it and its tasks change it.
struct EnterpriseLegalWatcherState
{
    /// As last loaded, in the service's order.
    std::vector<brannoway::EnterpriseLegalWatcherCandidate> candidates;
    std::vector<brannoway::EnterpriseLegalWatcherNotificationIntent> intents;
    std::optional<std::string> selectedCandidateID;
    /// As typed: never trimmed or folded.
    std::string evidenceSHA256;
    brannoway::EnterpriseLegalWatcherDismissReason dismissalReason =
        brannoway::EnterpriseLegalWatcherDismissReason::NotActionable;
    std::int64_t leaseSeconds = 300;
    /// A load or an action runs: the one guard of the section.
    bool isWorking = false;
    std::optional<std::string> errorMessage;
    std::optional<std::string> successMessage;

    /// The candidate of `selectedCandidateID` in `candidates`, or null.
    [[nodiscard]] const brannoway::EnterpriseLegalWatcherCandidate *selectedCandidate() const;

    /// Starts a load: false (and nothing changed) while one runs; else busy, no error, the
    /// success text kept.
    bool beginReload();
    /// Starts an action: false (and nothing changed) while one runs; else busy, no messages.
    bool beginAction();
    /// Both lists of a successful load, then the selection kept by id, else the first
    /// candidate, else none.
    void applyCenter(std::vector<brannoway::EnterpriseLegalWatcherCandidate> loadedCandidates,
                     std::vector<brannoway::EnterpriseLegalWatcherNotificationIntent> loadedIntents);
    /// A tap on a row: the row becomes the selection and the digest is emptied.
    void select(const std::string &candidateID);
};

/// The largest list a watcher load asks for.
inline constexpr std::int64_t kLegalWatcherListLimit = 100;

/// Exactly 64 characters, each one of "0123456789abcdef"; nothing is trimmed or folded.
[[nodiscard]] bool isLowerSHA256(std::string_view text);

/// The palette role a status is drawn in.
enum class LegalWatcherTint
{
    Orange,
    Seafoam,
    Accent,
    Secondary,
};

/// The five statuses' titles; any other status is shown as itself.
[[nodiscard]] const LabelTable &legalWatcherStatusTitles();
[[nodiscard]] std::string statusTitle(const std::string &status);
/// Orange, seafoam, accent, grey, grey for the five statuses; the accent for any other.
[[nodiscard]] LegalWatcherTint statusColor(const std::string &status);
/// The title of an intent type; any other type is shown as itself.
[[nodiscard]] std::string intentTitle(const std::string &intentType);

/// The three lines of a candidate row.
struct LegalWatcherCandidateRow
{
    std::string displayLabel;
    std::string statusTitle;
    LegalWatcherTint statusTint = LegalWatcherTint::Accent;
    /// Kind title, " · 候选时间 ", the time as sent.
    std::string kindLine;
    /// "源版本 3 · 记录版本 7 · 围栏 0".
    std::string versionLine;
};
[[nodiscard]] LegalWatcherCandidateRow
candidateRow(const brannoway::EnterpriseLegalWatcherCandidate &candidate);

/// The second line of an intent row: the delivery state, " · ", the time as sent.
[[nodiscard]] std::string intentDetail(const brannoway::EnterpriseLegalWatcherNotificationIntent &intent);
/// Only an intent still "pending_local" offers "标记已读".
[[nodiscard]] bool offersAcknowledge(const brannoway::EnterpriseLegalWatcherNotificationIntent &intent);

/// The outcome of the two list loads, which end in any order, as if awaited candidates first:
/// decided once both have ended; the candidates' failure wins over the intents', and a
/// success needs both.
class LegalWatcherCenterJoin
{
public:
    struct Lists
    {
        std::vector<brannoway::EnterpriseLegalWatcherCandidate> candidates;
        std::vector<brannoway::EnterpriseLegalWatcherNotificationIntent> intents;
    };

    void receive(TaskOutcome<std::vector<brannoway::EnterpriseLegalWatcherCandidate>> candidates);
    void receive(TaskOutcome<std::vector<brannoway::EnterpriseLegalWatcherNotificationIntent>> intents);
    /// The candidates' load failed: the intents' answer is of no use anymore.
    [[nodiscard]] bool candidatesFailed() const;
    /// None while a load still runs.
    [[nodiscard]] std::optional<TaskOutcome<Lists>> decision();

private:
    std::optional<TaskOutcome<std::vector<brannoway::EnterpriseLegalWatcherCandidate>>> m_candidates;
    std::optional<TaskOutcome<std::vector<brannoway::EnterpriseLegalWatcherNotificationIntent>>> m_intents;
};

/// The seven controlled actions of the panel, in the panel's order.
enum class LegalWatcherAction
{
    Confirm,
    Dismiss,
    Recalculate,
    Claim,
    Takeover,
    Heartbeat,
    Release,
};

/// The action panel's rules.
struct WatcherPanelLogic
{
    static constexpr std::int64_t kLeaseMinimum = 30;
    static constexpr std::int64_t kLeaseMaximum = 3600;
    static constexpr std::int64_t kLeaseStep = 30;

    /// The reasons in the picker's order with their labels.
    static const std::array<std::pair<brannoway::EnterpriseLegalWatcherDismissReason, std::string_view>, 3>
        kDismissalReasons;

    /// Whether the button of `action` can be pressed for `candidate` in `state`.
    [[nodiscard]] static bool isEnabled(LegalWatcherAction action, const EnterpriseLegalWatcherState &state,
                                        const brannoway::EnterpriseLegalWatcherCandidate &candidate);
    /// The button's title and the text shown once it has succeeded.
    [[nodiscard]] static std::string_view title(LegalWatcherAction action);
    [[nodiscard]] static std::string_view successText(LegalWatcherAction action);
    /// `seconds` moved by `steps` steps of 30, held within 30 to 3600.
    [[nodiscard]] static std::int64_t steppedLease(std::int64_t seconds, int steps);

    /// The one call of `action` on `candidate` (identifier, version and fence token from this
    /// copy) with the digest, reason and lease of `state` as they are now. Its request record
    /// is built when it runs, so a value outside the record's limits throws there, before
    /// anything is sent; the answer is dropped.
    [[nodiscard]] static std::function<void(std::stop_token)>
    operation(LegalWatcherAction action, const EnterpriseLegalWatcherActions &actions,
              const brannoway::EnterpriseLegalWatcherCandidate &candidate,
              const EnterpriseLegalWatcherState &state);
};

} // namespace calderwick
