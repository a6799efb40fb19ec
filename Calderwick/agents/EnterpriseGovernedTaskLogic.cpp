/*
 * Holds the rules behind the governance-hold task panels and card: which commands may run, which
 * requests they send, and which idempotency key each request carries. Every request builder joins
 * the event sequences it relies on and the trimmed binding into a fingerprint. A
 * SequencedIdempotencyKey returns the same key while that fingerprint repeats and a fresh one once
 * it changes, so a plain retry reuses its key and a retry on changed state does not. The payload
 * state reads everything through accessors that prefer the last held reply over the listed task.
 * Success and binding changes clear confirmations and renew keys, and canPress refuses a cancel
 * while another one is under way.
 */
#include "EnterpriseGovernedTaskLogic.h"

#include "Brannoway/agents/EnterpriseGovernedAgentContract.h"
#include "Brannoway/agents/EnterpriseGovernedAgentProcessingConsent.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/support/Text.h"

#include <utility>

namespace calderwick {

namespace {

// Must equal the card's own awaiting-governance literal; both decide when the panels apply.
constexpr std::string_view kTaskAwaitingGovernance = "awaiting_governance";
constexpr std::size_t kMaximumResourceIDLength = 128;
// The largest 32-bit signed integer, used as the upper bound for an expected version.
constexpr std::int64_t kMaximumVersion = 2147483647;

/// What every command of a panel binds besides its sequences: the case as typed.
std::string bindingFingerprint(std::string_view resourceID, std::int64_t expectedVersion)
{
    return brannoway::text::trimmed(resourceID) + '\n' + std::to_string(expectedVersion);
}

// A linear scan with exact comparison. An empty choice list always gives false.
bool isOneOf(std::string_view value, std::initializer_list<std::string_view> choices)
{
    for (std::string_view choice : choices)
        if (value == choice)
            return true;
    return false;
}

} // namespace

// The version must be present and within 1 to 2147483647, so a missing version or 0 is rejected.
// The trimmed ID must then count 1 to 128 characters, counted as characters rather than bytes.
bool hasValidGovernedResource(std::string_view resourceID, std::optional<std::int64_t> expectedVersion)
{
    if (!expectedVersion || *expectedVersion < 1 || *expectedVersion > kMaximumVersion)
        return false;
    const std::size_t length = brannoway::text::characterCount(brannoway::text::trimmed(resourceID));
    return length >= 1 && length <= kMaximumResourceIDLength;
}

// A first key is minted at once, so keyFor always has a key to return. The maker is kept to mint
// replacements.
SequencedIdempotencyKey::SequencedIdempotencyKey(Maker maker)
    : m_maker(maker)
    , m_key(maker())
{
}

// The first call keeps the initial key, and repeating a fingerprint returns the same key. For
// example, keyFor("a") gives K1, keyFor("a") gives K1 again, keyFor("b") gives a new K2, and going
// back to keyFor("a") gives a new K3, not K1.
std::string SequencedIdempotencyKey::keyFor(const std::string &fingerprint)
{
    if (m_sentWith && *m_sentWith != fingerprint)
        m_key = m_maker();
    m_sentWith = fingerprint;
    return m_key;
}

// Used after a success or a binding change. Forgetting the sent fingerprint means the next keyFor
// keeps this fresh key, whatever it is sent with.
void SequencedIdempotencyKey::renew()
{
    m_key = m_maker();
    m_sentWith.reset();
}

// Each sequence is followed by a comma, then a newline and the bound text. For example, {12, 4}
// with "R-7\n3" gives "12,4,\nR-7\n3".
std::string commandFingerprint(const std::vector<std::int64_t> &sequences, std::string_view bound)
{
    std::string fingerprint;
    for (std::int64_t sequence : sequences)
        fingerprint += std::to_string(sequence) + ',';
    fingerprint += '\n';
    fingerprint += bound;
    return fingerprint;
}

// The processing disclosure panel.

bool isExpired(const brannoway::EnterpriseGovernedAgentTaskProcessingDisclosure &disclosure,
               const brannoway::EnterpriseGovernedAgentProcessingConsent &consent,
               brannoway::EnterpriseDate now)
{
    // The service's own "expired" status wins, whatever the validity timestamp says.
    if (consent.status == "expired")
        return true;
    // Fractional seconds are refused. A timestamp that does not parse, or that is at or before
    // now, counts as expired, so recording stays closed.
    const std::optional<brannoway::EnterpriseDate> validUntil =
        brannoway::parseInternetDateTime(disclosure.validUntil, brannoway::FractionRule::Forbidden);
    return !validUntil || *validUntil <= now;
}

// Treats "binding_unverified" and any status ending in "_drift" as a drifted binding, which blocks
// recording consent.
bool isConsentBindingDrift(std::string_view status)
{
    return status == "binding_unverified" || status.ends_with("_drift");
}

// Values without a label are shown exactly as the service sent them.
std::string processorTrainingLabel(std::string_view training)
{
    if (training == "not_declared_by_registry")
        return "处理方登记未声明训练用途";
    return std::string(training);
}

// Only "potential" and "no" have labels; other values pass through unchanged.
std::string processorCrossBorderLabel(std::string_view crossBorder)
{
    if (crossBorder == "potential")
        return "可能跨境";
    if (crossBorder == "no")
        return "不跨境";
    return std::string(crossBorder);
}

bool EnterpriseTaskProcessingDisclosureState::hasValidResource() const
{
    return hasValidGovernedResource(resourceID, expectedVersion);
}

// Any of the three in-flight commands makes the panel busy, so no second command can start.
bool EnterpriseTaskProcessingDisclosureState::isBusy() const
{
    return isLoading || isRecording || isRevoking;
}

bool EnterpriseTaskProcessingDisclosureState::isAwaitingGovernance() const
{
    return task.state == kTaskAwaitingGovernance;
}

bool EnterpriseTaskProcessingDisclosureState::canLoad() const
{
    return hasValidResource() && !isBusy();
}

// Every gate must hold: the user's tick, a valid binding, no command in flight, the awaiting
// state, an unexpired disclosure and no drifted consent binding.
bool EnterpriseTaskProcessingDisclosureState::canRecord(
    const brannoway::EnterpriseGovernedAgentProcessingDisclosureResponse &answer,
    brannoway::EnterpriseDate now) const
{
    return confirmed && hasValidResource() && !isBusy() && isAwaitingGovernance() &&
           !isExpired(answer.processingDisclosure, answer.processingConsent, now) &&
           !isConsentBindingDrift(answer.processingConsent.status);
}

// The service's canRevoke flag must agree as well; a tick alone is not enough.
bool EnterpriseTaskProcessingDisclosureState::canRevoke(
    const brannoway::EnterpriseGovernedAgentProcessingDisclosureResponse &answer) const
{
    return revokeConfirmed && hasValidResource() && !isBusy() && answer.processingConsent.canRevoke &&
           isAwaitingGovernance();
}

// Besides the sequences and binding, the fingerprint covers the notice version and both disclosure
// digests. A retry after the disclosure changed therefore carries a new key.
brannoway::EnterpriseGovernedAgentProcessingConsentRequest
EnterpriseTaskProcessingDisclosureState::makeConsentRequest(
    const brannoway::EnterpriseGovernedAgentProcessingDisclosureResponse &answer)
{
    const auto &disclosure = answer.processingDisclosure;
    // This sequence comes from the answer's task, not from the listed task, so it matches the
    // disclosure being consented to.
    const std::int64_t taskSequence = answer.task.currentTaskEventSequence;
    const std::int64_t consentSequence = answer.processingConsent.eventSequence;
    const std::string key = consentKey.keyFor(commandFingerprint(
        {taskSequence, consentSequence}, bindingFingerprint(resourceID, expectedVersion) + '\n' +
                                             disclosure.noticeVersion + '\n' + disclosure.disclosureSHA256 +
                                             '\n' + disclosure.processorManifestSetSHA256));
    return brannoway::EnterpriseGovernedAgentProcessingConsentRequest::make(
        resourceID, expectedVersion, taskSequence, consentSequence, key, disclosure.noticeVersion,
        disclosure.disclosureSHA256, disclosure.processorManifestSetSHA256);
}

brannoway::EnterpriseGovernedAgentProcessingConsentRevokeRequest
EnterpriseTaskProcessingDisclosureState::makeRevokeRequest(
    const brannoway::EnterpriseGovernedAgentProcessingDisclosureResponse &answer)
{
    const std::int64_t taskSequence = answer.task.currentTaskEventSequence;
    const std::int64_t consentSequence = answer.processingConsent.eventSequence;
    // The revoke fingerprint covers only the sequences and the binding.
    const std::string key = revokeKey.keyFor(
        commandFingerprint({taskSequence, consentSequence}, bindingFingerprint(resourceID, expectedVersion)));
    return brannoway::EnterpriseGovernedAgentProcessingConsentRevokeRequest::make(
        resourceID, expectedVersion, taskSequence, consentSequence, key);
}

// The fixed line comes first and the command's error text follows it. Both ticks are cleared, so
// the user must confirm again after reviewing.
void EnterpriseTaskProcessingDisclosureState::handle(const std::string &errorText)
{
    errorMessage = "处理方链请求未完成；请重新核对。\n" + errorText;
    confirmed = false;
    revokeConfirmed = false;
}

// Drops the held answer and error, clears both ticks and renews both keys, so nothing tied to the
// old binding is reused.
void EnterpriseTaskProcessingDisclosureState::resetForBindingChange()
{
    response.reset();
    errorMessage.reset();
    confirmed = false;
    revokeConfirmed = false;
    consentKey.renew();
    revokeKey.renew();
}

// The payload consent panel.

std::string dlpDecisionLabel(const std::optional<std::string> &decision)
{
    if (decision == "passed")
        return "通过";
    if (decision == "human_review_required")
        return "需要人工复核";
    return "尚无决策";
}

// The transparent comparator lets the lookup take the stored string directly. A missing status
// reads like "not_requested", and an unknown status reads as unknown.
std::string humanReviewStatusLabel(const std::optional<std::string> &status)
{
    static const std::map<std::string, std::string, std::less<>> labels = {
        {"not_requested", "尚未申请"},
        {"pending", "等待指派"},
        {"assigned", "已指派"},
        {"in_review", "复核中"},
        {"approved", "已批准"},
        {"rejected", "已拒绝"},
        {"invalidated", "已失效"},
        {"task_cancelled", "任务已取消"},
        {"reviewer_authority_drift", "复核权限已漂移"},
    };
    if (!status)
        return "尚未申请";
    const auto found = labels.find(*status);
    return found == labels.end() ? "未知状态" : found->second;
}

// The text is chosen per command. A value outside the enumerators falls through to an empty
// string.
std::string payloadCommandSuccessText(PayloadCommand command)
{
    switch (command) {
    case PayloadCommand::Prepare:
        return "载荷准备与 DLP 回执已返回；runtime 仍关闭。";
    case PayloadCommand::RequestReview:
        return "人工复核申请已记录；等待专业人员处理，runtime 仍关闭。";
    case PayloadCommand::RecordConsent:
        return "一次性意图已记录；这不是执行结果，runtime 仍关闭。";
    case PayloadCommand::RevokeConsent:
        return "一次性意图已撤销；任务继续受治理门禁约束。";
    }
    return {};
}

// These are fixed lines only. No detail from the failure is added to them.
std::string payloadCommandFailureText(PayloadCommand command)
{
    switch (command) {
    case PayloadCommand::Prepare:
        return "操作未完成，请重新核对资源版本、事件序号与治理状态。";
    case PayloadCommand::RequestReview:
        return "复核申请未完成，请重新核对载荷绑定、事件序号与治理状态。";
    case PayloadCommand::RecordConsent:
        return "操作未完成，请重新核对 DLP、处理同意与事件序号。";
    case PayloadCommand::RevokeConsent:
        return "撤销未完成，请重新核对绑定序号与治理状态。";
    }
    return {};
}

// A held reply overrides the listed task, because it is newer than the task's own records.
const brannoway::EnterpriseGovernedAgentProcessingConsent &
EnterpriseGovernedAgentPayloadConsentState::processingConsent() const
{
    return response ? response->processingConsent : task.processingConsent;
}

// A reply always carries an envelope, while a task may not. The pointer points into this state, so
// it becomes invalid once the reply or task is replaced.
const brannoway::EnterpriseGovernedAgentPayloadEnvelope *
EnterpriseGovernedAgentPayloadConsentState::currentPayload() const
{
    if (response)
        return &response->payloadEnvelope;
    return task.payloadEnvelope ? &*task.payloadEnvelope : nullptr;
}

const brannoway::EnterpriseGovernedAgentHumanReview *
EnterpriseGovernedAgentPayloadConsentState::currentHumanReview() const
{
    if (response)
        return &response->humanReview;
    return task.humanReview ? &*task.humanReview : nullptr;
}

const brannoway::EnterpriseGovernedAgentExecutionConsent *
EnterpriseGovernedAgentPayloadConsentState::currentExecutionConsent() const
{
    if (response)
        return &response->executionConsent;
    return task.executionConsent ? &*task.executionConsent : nullptr;
}

const std::vector<std::string> &EnterpriseGovernedAgentPayloadConsentState::currentBlockers() const
{
    return response ? response->task.governanceBlockers : task.governanceBlockers;
}

// The two sources name the sequence differently: the reply's current task event sequence, or the
// listed task's lifecycle event sequence.
std::int64_t EnterpriseGovernedAgentPayloadConsentState::currentTaskEventSequence() const
{
    return response ? response->task.currentTaskEventSequence : task.currentLifecycleEvent.eventSequence;
}

bool EnterpriseGovernedAgentPayloadConsentState::isBusy() const
{
    return isPreparing || isRequestingReview || isRecording || isRevoking;
}

bool EnterpriseGovernedAgentPayloadConsentState::hasValidResource() const
{
    return hasValidGovernedResource(resourceID, expectedVersion);
}

bool EnterpriseGovernedAgentPayloadConsentState::processingConsentIsActive() const
{
    return processingConsent().status == "active";
}

namespace {

/// What all four payload commands require besides their own conditions.
bool payloadGatesOpen(const EnterpriseGovernedAgentPayloadConsentState &state)
{
    // The shared gates are: no command in flight, the awaiting state, a valid binding and active
    // processing consent.
    return !state.isBusy() && state.task.state == kTaskAwaitingGovernance && state.hasValidResource() &&
           state.processingConsentIsActive();
}

} // namespace

// The user's preparation tick is required on top of the shared gates.
bool EnterpriseGovernedAgentPayloadConsentState::canPrepare() const
{
    // The payload rule is the request's own: not blank once trimmed, at most 200,000
    // characters and 800,000 bytes as typed, no U+0000.
    return payloadGatesOpen(*this) && prepareConfirmed &&
           brannoway::EnterpriseGovernedAgentPayloadContract::isValidPayloadText(payloadText);
}

// A task with no review counts as "not_requested". A review that is pending, assigned, in review
// or approved blocks a new request, while "rejected" or "invalidated" allows one. The envelope
// must also be prepared with a verified binding.
bool EnterpriseGovernedAgentPayloadConsentState::canRequestHumanReview(
    const brannoway::EnterpriseGovernedAgentPayloadEnvelope &envelope) const
{
    const brannoway::EnterpriseGovernedAgentHumanReview *review = currentHumanReview();
    const std::string_view reviewStatus = review ? std::string_view(review->status) : "not_requested";
    return payloadGatesOpen(*this) && reviewConfirmed && envelope.status == "prepared" &&
           envelope.bindingVerified &&
           !isOneOf(reviewStatus, {"pending", "assigned", "in_review", "approved"});
}

// The review must exist and permit final consent. It must also refer to the current task sequence
// and processing consent sequence, and cover this envelope; a review recorded at task sequence 11
// when the current one is 12 blocks recording. An intent that is already active or consumed also
// blocks it.
bool EnterpriseGovernedAgentPayloadConsentState::canRecordSingleConsent(
    const brannoway::EnterpriseGovernedAgentPayloadEnvelope &envelope) const
{
    const brannoway::EnterpriseGovernedAgentHumanReview *review = currentHumanReview();
    if (!payloadGatesOpen(*this) || review == nullptr || !singleConsentConfirmed ||
        !review->permitsFinalExecutionConsent())
        return false;
    const brannoway::EnterpriseGovernedAgentProcessingConsent &consent = processingConsent();
    if (review->taskEventSequence != currentTaskEventSequence() ||
        review->processingConsentEventSequence != consent.eventSequence ||
        !brannoway::agents::reviewsEnvelope(*review, envelope) ||
        !envelope.allowsSingleExecutionConsent(consent.status, review->status))
        return false;
    const brannoway::EnterpriseGovernedAgentExecutionConsent *intent = currentExecutionConsent();
    return intent == nullptr || !isOneOf(intent->status, {"active", "consumed"});
}

// Only an active intent that the service marks revocable can be revoked.
bool EnterpriseGovernedAgentPayloadConsentState::canRevoke() const
{
    const brannoway::EnterpriseGovernedAgentExecutionConsent *intent = currentExecutionConsent();
    return payloadGatesOpen(*this) && revokeConfirmed && intent != nullptr && intent->status == "active" &&
           intent->canRevoke;
}

brannoway::EnterpriseGovernedAgentPayloadEnvelopeRequest
EnterpriseGovernedAgentPayloadConsentState::makePrepareRequest()
{
    // The version falls back to 0 when none is held. canPrepare refuses a missing version, so the
    // fallback only matters if this is called without that check.
    const std::int64_t version = expectedVersion.value_or(0);
    const std::int64_t taskSequence = currentTaskEventSequence();
    const std::int64_t consentSequence = processingConsent().eventSequence;
    // A retry after the text was edited is another command: only a digest of the text is kept.
    const std::string key = payloadKey.keyFor(
        commandFingerprint({taskSequence, consentSequence}, bindingFingerprint(resourceID, version) + '\n' +
                                                                brannoway::sha256Hex(payloadText)));
    return brannoway::EnterpriseGovernedAgentPayloadEnvelopeRequest::make(resourceID, version, taskSequence,
                                                                          consentSequence, key, payloadText);
}

brannoway::EnterpriseGovernedAgentHumanReviewRequest
EnterpriseGovernedAgentPayloadConsentState::makeReviewRequest(
    const brannoway::EnterpriseGovernedAgentPayloadEnvelope &envelope)
{
    // With no review yet, the review sequence is 0. A missing envelope digest adds an empty line
    // to the fingerprint.
    const std::int64_t version = expectedVersion.value_or(0);
    const std::int64_t taskSequence = currentTaskEventSequence();
    const std::int64_t consentSequence = processingConsent().eventSequence;
    const brannoway::EnterpriseGovernedAgentHumanReview *review = currentHumanReview();
    const std::int64_t reviewSequence = review ? review->eventSequence : 0;
    const std::string key = reviewKey.keyFor(commandFingerprint(
        {taskSequence, consentSequence, envelope.payloadSequence, reviewSequence},
        bindingFingerprint(resourceID, version) + '\n' + envelope.payloadEnvelopeSHA256.value_or("")));
    return brannoway::EnterpriseGovernedAgentHumanReviewRequest::make(
        resourceID, version, taskSequence, consentSequence, reviewSequence, key, envelope);
}

// The current review status and the processing consent status travel with the request. An absent
// review sends an empty status, and an absent intent sends sequence 0.
brannoway::EnterpriseGovernedAgentExecutionConsentRequest
EnterpriseGovernedAgentPayloadConsentState::makeConsentRequest(
    const brannoway::EnterpriseGovernedAgentPayloadEnvelope &envelope)
{
    const std::int64_t version = expectedVersion.value_or(0);
    const std::int64_t taskSequence = currentTaskEventSequence();
    const brannoway::EnterpriseGovernedAgentProcessingConsent &consent = processingConsent();
    const brannoway::EnterpriseGovernedAgentExecutionConsent *intent = currentExecutionConsent();
    const std::int64_t intentSequence = intent ? intent->eventSequence : 0;
    const std::string reviewStatus = currentHumanReview() ? currentHumanReview()->status : std::string();
    const std::string key = consentKey.keyFor(commandFingerprint(
        {taskSequence, consent.eventSequence, envelope.payloadSequence, intentSequence},
        bindingFingerprint(resourceID, version) + '\n' + envelope.payloadEnvelopeSHA256.value_or("")));
    return brannoway::EnterpriseGovernedAgentExecutionConsentRequest::make(
        resourceID, version, taskSequence, consent.eventSequence, intentSequence, key, envelope,
        consent.status, reviewStatus);
}

brannoway::EnterpriseGovernedAgentExecutionConsentRevokeRequest
EnterpriseGovernedAgentPayloadConsentState::makeRevokeRequest(
    const brannoway::EnterpriseGovernedAgentPayloadEnvelope &envelope)
{
    const std::int64_t version = expectedVersion.value_or(0);
    const std::int64_t taskSequence = currentTaskEventSequence();
    const std::int64_t consentSequence = processingConsent().eventSequence;
    const brannoway::EnterpriseGovernedAgentExecutionConsent *intent = currentExecutionConsent();
    const std::int64_t intentSequence = intent ? intent->eventSequence : 0;
    // The envelope digest is left out of this fingerprint; only the four sequences and the binding
    // decide the key.
    const std::string key = revokeKey.keyFor(
        commandFingerprint({taskSequence, consentSequence, envelope.payloadSequence, intentSequence},
                           bindingFingerprint(resourceID, version)));
    return brannoway::EnterpriseGovernedAgentExecutionConsentRevokeRequest::make(
        resourceID, version, taskSequence, consentSequence, envelope.payloadSequence, intentSequence, key);
}

// Returns a reference, so a caller can set and clear the in-flight flag for a command.
// RevokeConsent, and any value outside the enumerators, map to isRevoking.
bool &EnterpriseGovernedAgentPayloadConsentState::inFlight(PayloadCommand command)
{
    switch (command) {
    case PayloadCommand::Prepare:
        return isPreparing;
    case PayloadCommand::RequestReview:
        return isRequestingReview;
    case PayloadCommand::RecordConsent:
        return isRecording;
    case PayloadCommand::RevokeConsent:
        break;
    }
    return isRevoking;
}

// The typed text is discarded before the reply is stored, so only a prepare success clears it.
// Only the command that succeeded has its tick cleared and its key renewed; the other commands
// keep theirs.
void EnterpriseGovernedAgentPayloadConsentState::applySuccess(
    PayloadCommand command, brannoway::EnterpriseGovernedAgentPayloadGovernanceResponse reply)
{
    if (command == PayloadCommand::Prepare)
        payloadText.clear();
    response = std::move(reply);
    switch (command) {
    case PayloadCommand::Prepare:
        prepareConfirmed = false;
        payloadKey.renew();
        break;
    case PayloadCommand::RequestReview:
        reviewConfirmed = false;
        reviewKey.renew();
        break;
    case PayloadCommand::RecordConsent:
        singleConsentConfirmed = false;
        consentKey.renew();
        break;
    case PayloadCommand::RevokeConsent:
        revokeConfirmed = false;
        revokeKey.renew();
        break;
    }
    errorMessage.reset();
    resultMessage = payloadCommandSuccessText(command);
}

// Clears the text, the held reply, all four ticks and both messages, and renews all four keys, so
// nothing tied to the old binding can be resent.
void EnterpriseGovernedAgentPayloadConsentState::resetForBindingChange()
{
    payloadText.clear();
    response.reset();
    prepareConfirmed = false;
    reviewConfirmed = false;
    singleConsentConfirmed = false;
    revokeConfirmed = false;
    errorMessage.reset();
    resultMessage.reset();
    payloadKey.renew();
    reviewKey.renew();
    consentKey.renew();
    revokeKey.renew();
}

// The task card and its cancellation.

bool EnterpriseGovernedTaskCancellations::offers(const brannoway::EnterpriseGovernedAgentTaskResponse &task)
{
    // The policy uses the same inputs the card uses to decide whether to show the button.
    return brannoway::EnterpriseGovernedAgentCancellationPolicy::canOffer(task.canCancel,
                                                                          task.executionRuntime.status);
}

bool EnterpriseGovernedTaskCancellations::canPress(bool hasValidTaskResource) const
{
    // A cancel already under way for any task disables every cancel press until finish runs.
    return !m_cancellingTaskID && hasValidTaskResource;
}

// Returns nothing when the policy does not offer a cancel for this task. Otherwise it marks the
// task as cancelling, and finish must be called afterwards or canPress stays false.
std::optional<brannoway::EnterpriseGovernedAgentTaskCancelRequest>
EnterpriseGovernedTaskCancellations::begin(const brannoway::EnterpriseGovernedAgentTaskResponse &task,
                                           std::string_view resourceID, std::int64_t expectedVersion)
{
    if (!offers(task))
        return std::nullopt;
    m_cancellingTaskID = task.taskID;
    // try_emplace creates a task's key holder only the first time. Later attempts reuse it, so a
    // retry with the same sequence and binding resends the same key.
    auto kept = m_keys
                    .try_emplace(task.taskID,
                                 &brannoway::EnterpriseGovernedAgentTaskCancelRequest::makeIdempotencyKey)
                    .first;
    const std::int64_t sequence = task.currentLifecycleEvent.eventSequence;
    // For example, lifecycle sequence 9 with binding "R-7\n3" gives the fingerprint "9,\nR-7\n3".
    const std::string key =
        kept->second.keyFor(commandFingerprint({sequence}, bindingFingerprint(resourceID, expectedVersion)));
    return brannoway::EnterpriseGovernedAgentTaskCancelRequest::make(resourceID, expectedVersion, sequence,
                                                                     key);
}

void EnterpriseGovernedTaskCancellations::finish()
{
    m_cancellingTaskID.reset();
}

// Returns the key last minted for that task, or nothing if no cancel was ever begun for it.
std::optional<std::string> EnterpriseGovernedTaskCancellations::keptKey(const std::string &taskID) const
{
    const auto found = m_keys.find(taskID);
    if (found == m_keys.end())
        return std::nullopt;
    return found->second.key();
}

std::string yesNo(bool value)
{
    return value ? "是" : "否";
}

// Four counters in a fixed order, so all zero counts read "网络 0 / 模型 0 / 工具 0 / 记忆 0".
std::string zeroCallCounts(const brannoway::EnterpriseGovernedAgentTaskResponse &task)
{
    return "网络 " + std::to_string(task.execution.networkCalls) + " / 模型 " +
           std::to_string(task.execution.modelCalls) + " / 工具 " + std::to_string(task.execution.toolCalls) +
           " / 记忆 " + std::to_string(task.execution.memoryReads);
}

// Items are joined with " · ", so {"a", "b"} gives "a · b". An empty list gives "无".
std::string joinedOrNone(const std::vector<std::string> &items)
{
    if (items.empty())
        return "无";
    std::string joined;
    for (const std::string &item : items) {
        if (!joined.empty())
            joined += " · ";
        joined += item;
    }
    return joined;
}

} // namespace calderwick
