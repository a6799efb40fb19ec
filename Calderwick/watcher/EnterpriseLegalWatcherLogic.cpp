/*
 * Implements the watcher section's logic without widgets. The view's tasks move the shared state
 * through `beginReload` or `beginAction` before they run, `applyCenter` after a successful load,
 * and `select` on a row tap. The panel reads the same state for its enabling. `operation` copies
 * values from the state into the call it returns. Texts and tints come from fixed tables keyed by
 * status string, intent type or action enum value. `LegalWatcherCenterJoin` gathers the two list
 * loads into one outcome.
 */
#include "EnterpriseLegalWatcherLogic.h"

#include "Brannoway/support/Digest.h"
#include "Calderwick/watcher/EnterpriseLegalWatcherActions.h"

#include <algorithm>

namespace calderwick {

using brannoway::EnterpriseLegalWatcherCandidate;
using brannoway::EnterpriseLegalWatcherNotificationIntent;
using Candidates = std::vector<EnterpriseLegalWatcherCandidate>;
using Intents = std::vector<EnterpriseLegalWatcherNotificationIntent>;

// The state.

const EnterpriseLegalWatcherCandidate *EnterpriseLegalWatcherState::selectedCandidate() const
{
    // Without a selected id there is no candidate. An id that is missing from the list gives null
    // too.
    if (!selectedCandidateID)
        return nullptr;
    const auto found = std::find_if(candidates.begin(), candidates.end(), [&](const auto &candidate) {
        return candidate.id == *selectedCandidateID;
    });
    // The pointer points into `candidates` and is invalidated when `applyCenter` replaces the
    // list.
    return found == candidates.end() ? nullptr : &*found;
}

bool EnterpriseLegalWatcherState::beginReload()
{
    // `isWorking` is the only guard. It is never cleared here, so whoever calls a `begin` method
    // must reset it when the work ends.
    if (isWorking)
        return false;
    isWorking = true;
    // Unlike `beginAction`, a reload keeps the success message of the action before it.
    errorMessage.reset();
    return true;
}

bool EnterpriseLegalWatcherState::beginAction()
{
    if (isWorking)
        return false;
    isWorking = true;
    errorMessage.reset();
    successMessage.reset();
    return true;
}

void EnterpriseLegalWatcherState::applyCenter(Candidates loadedCandidates, Intents loadedIntents)
{
    candidates = std::move(loadedCandidates);
    intents = std::move(loadedIntents);
    // A selection whose id survives the reload is kept. Otherwise it falls back to the first
    // candidate: with "b" selected and a new list [a, c], "a" becomes the selection.
    if (selectedCandidate() != nullptr)
        return;
    if (candidates.empty())
        selectedCandidateID.reset();
    else
        selectedCandidateID = candidates.front().id;
}

void EnterpriseLegalWatcherState::select(const std::string &candidateID)
{
    selectedCandidateID = candidateID;
    // Emptying the digest keeps a hash typed for one candidate from being sent for another. The
    // reason and the lease are kept.
    evidenceSHA256.clear();
}

// Texts.

bool isLowerSHA256(std::string_view text)
{
    return brannoway::isLowerHexSHA256(text);
}

const LabelTable &legalWatcherStatusTitles()
{
    static const LabelTable kTitles{{
        {"pending_confirmation", "待确认"},
        {"confirmed", "已确认"},
        {"superseded", "已替代"},
        {"withdrawn", "已撤回"},
        {"dismissed", "已忽略"},
    }};
    return kTitles;
}

std::string statusTitle(const std::string &status)
{
    return legalWatcherStatusTitles().labelOf(status);
}

LegalWatcherTint statusColor(const std::string &status)
{
    if (status == "pending_confirmation")
        return LegalWatcherTint::Orange;
    if (status == "confirmed")
        return LegalWatcherTint::Seafoam;
    if (status == "withdrawn" || status == "dismissed")
        return LegalWatcherTint::Secondary;
    // Reached by "superseded" and by any status not listed above.
    return LegalWatcherTint::Accent;
}

std::string intentTitle(const std::string &intentType)
{
    static const LabelTable kTitles{{
        {"candidate_detected", "发现新候选"},
        {"deadline_due", "已确认期限临近"},
        {"takeover_required", "租约过期需接管"},
    }};
    return kTitles.labelOf(intentType);
}

LegalWatcherCandidateRow candidateRow(const EnterpriseLegalWatcherCandidate &candidate)
{
    return {
        .displayLabel = candidate.displayLabel,
        .statusTitle = statusTitle(candidate.status),
        .statusTint = statusColor(candidate.status),
        .kindLine = brannoway::EnterpriseLegalWatcherContract::kindTitle(candidate.watcherKind) +
                    " · 候选时间 " + candidate.candidateAt,
        .versionLine = "源版本 " + std::to_string(candidate.sourceVersion) + " · 记录版本 " +
                       std::to_string(candidate.version) + " · 围栏 " +
                       std::to_string(candidate.leaseFenceToken),
    };
}

std::string intentDetail(const EnterpriseLegalWatcherNotificationIntent &intent)
{
    return intent.deliveryState + " · " + intent.createdAt;
}

bool offersAcknowledge(const EnterpriseLegalWatcherNotificationIntent &intent)
{
    // Any other delivery state hides the acknowledge control.
    return intent.deliveryState == "pending_local";
}

// The join of the two loads.

void LegalWatcherCenterJoin::receive(TaskOutcome<Candidates> candidates)
{
    // A second outcome of the same kind replaces the first.
    m_candidates = std::move(candidates);
}

void LegalWatcherCenterJoin::receive(TaskOutcome<Intents> intents)
{
    m_intents = std::move(intents);
}

bool LegalWatcherCenterJoin::candidatesFailed() const
{
    // Stays false until the candidates' outcome has arrived.
    return m_candidates && !m_candidates->succeeded();
}

std::optional<TaskOutcome<LegalWatcherCenterJoin::Lists>> LegalWatcherCenterJoin::decision()
{
    // If the intents have ended but the candidates are still loading, there is no decision yet.
    if (!m_candidates || !m_intents)
        return std::nullopt;
    TaskOutcome<Lists> outcome;
    // When both loads fail, the candidates' error is the one reported.
    if (!m_candidates->succeeded())
        outcome.error = m_candidates->error;
    else if (!m_intents->succeeded())
        outcome.error = m_intents->error;
    else
        outcome.value = Lists{std::move(*m_candidates->value), std::move(*m_intents->value)};
    return outcome;
}

// The action panel.

const std::array<std::pair<brannoway::EnterpriseLegalWatcherDismissReason, std::string_view>, 3>
    WatcherPanelLogic::kDismissalReasons{{
        {brannoway::EnterpriseLegalWatcherDismissReason::DuplicateBusinessEvent, "重复业务事件"},
        {brannoway::EnterpriseLegalWatcherDismissReason::NotActionable, "无需采取行动"},
        {brannoway::EnterpriseLegalWatcherDismissReason::SourceCorrected, "来源已更正"},
    }};

bool WatcherPanelLogic::isEnabled(LegalWatcherAction action, const EnterpriseLegalWatcherState &state,
                                  const EnterpriseLegalWatcherCandidate &candidate)
{
    // While anything runs, every button is disabled.
    if (state.isWorking)
        return false;
    switch (action) {
    case LegalWatcherAction::Confirm:
        // Confirm needs only a well-formed digest, whatever the status. Dismiss also needs
        // "pending_confirmation", so a confirmed candidate with a valid digest can be confirmed
        // but not dismissed.
        return isLowerSHA256(state.evidenceSHA256);
    case LegalWatcherAction::Dismiss:
        return candidate.status == "pending_confirmation" && isLowerSHA256(state.evidenceSHA256);
    case LegalWatcherAction::Recalculate:
    case LegalWatcherAction::Claim:
    case LegalWatcherAction::Takeover:
        return true;
    case LegalWatcherAction::Heartbeat:
    case LegalWatcherAction::Release:
        // Heartbeat and release need a positive fence token on the candidate. Claim, takeover and
        // recalculate are left to the service.
        return candidate.leaseFenceToken > 0;
    }
    // Reached only by a value outside the seven enumerators.
    return false;
}

namespace {

struct LegalWatcherActionTexts
{
    std::string_view title;
    std::string_view success;
};

// The rows are in enum order because `title` and `successText` index this table by enum value.
// Reordering the enum means reordering these rows.
constexpr std::array<LegalWatcherActionTexts, 7> kLegalWatcherActionTexts{{
    {brannoway::EnterpriseLegalWatcherContract::kConfirmActionTitle, "候选已提交独立确认。"},
    {"驳回候选", "候选已在站内驳回。"},
    {"重算", "已按权威来源重算。"},
    {"领取", "候选已领取。"},
    {"过期接管", "候选接管请求已完成。"},
    {"心跳续租", "租约心跳已刷新。"},
    {"释放", "租约已释放。"},
}};

} // namespace

std::string_view WatcherPanelLogic::title(LegalWatcherAction action)
{
    return kLegalWatcherActionTexts.at(static_cast<std::size_t>(action)).title;
}

std::string_view WatcherPanelLogic::successText(LegalWatcherAction action)
{
    return kLegalWatcherActionTexts.at(static_cast<std::size_t>(action)).success;
}

std::int64_t WatcherPanelLogic::steppedLease(std::int64_t seconds, int steps)
{
    // The step count times 30 is computed in 64 bits, then clamped. For example, 3590 plus one
    // step gives 3620, which is clamped to 3600.
    return std::clamp<std::int64_t>(seconds + steps * kLeaseStep, kLeaseMinimum, kLeaseMaximum);
}

std::function<void(std::stop_token)>
WatcherPanelLogic::operation(LegalWatcherAction action, const EnterpriseLegalWatcherActions &actions,
                             const EnterpriseLegalWatcherCandidate &candidate,
                             const EnterpriseLegalWatcherState &state)
{
    using namespace brannoway;
    // Values are copied now, so edits to the state or candidate after this call do not change what
    // the returned call sends.
    const std::string id = candidate.id;
    const std::int64_t version = candidate.version;
    const std::int64_t fence = candidate.leaseFenceToken;
    const std::int64_t lease = state.leaseSeconds;
    std::string digest = state.evidenceSHA256;
    switch (action) {
    case LegalWatcherAction::Confirm:
        // The bound member is copied into the closure. The returned candidate is discarded.
        return [call = actions.confirmLegalWatcherCandidate, id, version, digest](std::stop_token stop) {
            (void)call(id, EnterpriseLegalWatcherConfirmRequest(version, digest), stop);
        };
    case LegalWatcherAction::Dismiss:
        return [call = actions.dismissLegalWatcherCandidate, id, version, digest,
                reason = state.dismissalReason](std::stop_token stop) {
            (void)call(id, EnterpriseLegalWatcherDismissRequest(version, digest, reason), stop);
        };
    case LegalWatcherAction::Recalculate:
        return [call = actions.recalculateLegalWatcherCandidate, id](std::stop_token stop) {
            (void)call(id, stop);
        };
    case LegalWatcherAction::Claim:
    case LegalWatcherAction::Takeover:
        // Claim and takeover send the same lease request. Which member is called is fixed when the
        // closure is built.
        return [call = action == LegalWatcherAction::Claim ? actions.claimLegalWatcherCandidate
                                                           : actions.takeoverLegalWatcherCandidate,
                id, version, lease](std::stop_token stop) {
            (void)call(id, EnterpriseLegalWatcherLeaseRequest(version, lease), stop);
        };
    case LegalWatcherAction::Heartbeat:
        return
            [call = actions.heartbeatLegalWatcherCandidate, id, version, fence, lease](std::stop_token stop) {
                (void)call(id, EnterpriseLegalWatcherHeartbeatRequest(version, fence, lease), stop);
            };
    case LegalWatcherAction::Release:
        return [call = actions.releaseLegalWatcherCandidate, id, version, fence](std::stop_token stop) {
            (void)call(id, EnterpriseLegalWatcherReleaseRequest(version, fence), stop);
        };
    }
    // An empty function is returned only for a value outside the enum.
    return {};
}

} // namespace calderwick
