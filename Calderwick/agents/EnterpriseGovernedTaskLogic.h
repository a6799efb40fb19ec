#pragma once

#include "Brannoway/agents/EnterpriseGovernedAgentPayloadCommands.h"
#include "Brannoway/agents/EnterpriseGovernedAgentPayloadGovernance.h"
#include "Brannoway/agents/EnterpriseGovernedAgentTask.h"
#include "Brannoway/agents/EnterpriseGovernedAgentTaskCommands.h"
#include "Brannoway/support/Timestamps.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace calderwick {

// The rules of a governance-hold task's card and of its two consent panels, kept apart from
// the widgets: what each button may do, the labels of the service's codes, the expiry of a
// disclosure, and which idempotency key a command carries.

/// The case binding typed in the planning sheet: the identifier, trimmed, of 1 to 128
/// characters and a version of 1 to 2147483647. The characters themselves are the request
/// makers' business.
bool hasValidGovernedResource(std::string_view resourceID, std::optional<std::int64_t> expectedVersion);

/// An idempotency key kept for one command. The service binds a key to the body it first saw
/// and refuses it for good with any other, so a kept key is resent only for a command that
/// names the same event sequences (and whatever else its owner puts in the fingerprint) as the
/// command it was last sent with; otherwise a new key is made.
class SequencedIdempotencyKey
{
public:
    using Maker = std::string (*)();

    explicit SequencedIdempotencyKey(Maker maker);

    /// The key as it stands, for display and tests.
    [[nodiscard]] const std::string &key() const { return m_key; }
    /// The key for a command of `fingerprint`: the kept one while it was never sent or sent
    /// with the same fingerprint, else a new one. The key is then counted as sent with it.
    std::string keyFor(const std::string &fingerprint);
    /// A new key, never sent.
    void renew();

private:
    Maker m_maker;
    std::string m_key;
    std::optional<std::string> m_sentWith;
};

/// The fingerprint of a command: its event sequences in order, with any other value it binds.
std::string commandFingerprint(const std::vector<std::int64_t> &sequences, std::string_view bound = {});

// The processing disclosure panel.

/// A disclosure can no longer be confirmed: its consent says "expired", or its validity is not
/// an internet date-time without fraction, or lies at or before `now`.
bool isExpired(const brannoway::EnterpriseGovernedAgentTaskProcessingDisclosure &disclosure,
               const brannoway::EnterpriseGovernedAgentProcessingConsent &consent,
               brannoway::EnterpriseDate now);

/// "binding_unverified" or a status ending in "_drift": the recorded consent no longer holds.
bool isConsentBindingDrift(std::string_view status);

/// The training and cross-border values of a processor, in words where the code is known.
std::string processorTrainingLabel(std::string_view training);
std::string processorCrossBorderLabel(std::string_view crossBorder);

/// The state of one task's processing disclosure panel.
struct EnterpriseTaskProcessingDisclosureState
{
    brannoway::EnterpriseGovernedAgentTaskResponse task;
    std::string resourceID;
    std::int64_t expectedVersion = 0;

    std::optional<brannoway::EnterpriseGovernedAgentProcessingDisclosureResponse> response;
    bool confirmed = false;
    bool revokeConfirmed = false;
    bool isLoading = false;
    bool isRecording = false;
    bool isRevoking = false;
    /// The failure line: the fixed sentence, a line break and the error's text.
    std::optional<std::string> errorMessage;
    SequencedIdempotencyKey consentKey{
        &brannoway::EnterpriseGovernedAgentProcessingConsentRequest::makeIdempotencyKey};
    SequencedIdempotencyKey revokeKey{
        &brannoway::EnterpriseGovernedAgentProcessingConsentRevokeRequest::makeIdempotencyKey};

    [[nodiscard]] bool hasValidResource() const;
    [[nodiscard]] bool isBusy() const;
    [[nodiscard]] bool isAwaitingGovernance() const;
    /// Whether the disclosure may be loaded now.
    [[nodiscard]] bool canLoad() const;
    [[nodiscard]] bool canRecord(const brannoway::EnterpriseGovernedAgentProcessingDisclosureResponse &answer,
                                 brannoway::EnterpriseDate now) const;
    [[nodiscard]] bool
    canRevoke(const brannoway::EnterpriseGovernedAgentProcessingDisclosureResponse &answer) const;

    /// The consent command for `answer`, with its key; throws the maker's refusal.
    brannoway::EnterpriseGovernedAgentProcessingConsentRequest
    makeConsentRequest(const brannoway::EnterpriseGovernedAgentProcessingDisclosureResponse &answer);
    brannoway::EnterpriseGovernedAgentProcessingConsentRevokeRequest
    makeRevokeRequest(const brannoway::EnterpriseGovernedAgentProcessingDisclosureResponse &answer);

    /// A failure: the message with its fixed first line, and both confirmations off.
    void handle(const std::string &errorText);
    /// Forgets the answer, the message and both confirmations and renews both keys; commands
    /// in flight keep running.
    void resetForBindingChange();
};

/// Hands a panel's state the task and binding its card has now. A change of the task, the case
/// identifier or the version once the panel has been shown resets the panel.
template <typename State, typename Version>
void rebindPanelState(State &state, brannoway::EnterpriseGovernedAgentTaskResponse task,
                      std::string resourceID, Version expectedVersion, bool shown)
{
    const bool changed = task.taskID != state.task.taskID || resourceID != state.resourceID ||
                         expectedVersion != state.expectedVersion;
    state.task = std::move(task);
    state.resourceID = std::move(resourceID);
    state.expectedVersion = expectedVersion;
    if (changed && shown)
        state.resetForBindingChange();
}

// The payload consent panel.

std::string dlpDecisionLabel(const std::optional<std::string> &decision);
std::string humanReviewStatusLabel(const std::optional<std::string> &status);

/// The four payload-governance commands of the panel.
enum class PayloadCommand
{
    Prepare,
    RequestReview,
    RecordConsent,
    RevokeConsent,
};

/// The line a command shows once it succeeded, and the one fixed line it shows for any failure.
std::string payloadCommandSuccessText(PayloadCommand command);
std::string payloadCommandFailureText(PayloadCommand command);

/// The state of one task's payload consent panel. While a reply is held its records, blockers
/// and task sequence are the current ones, also after the task was refreshed; only a reset
/// goes back to the task's own.
struct EnterpriseGovernedAgentPayloadConsentState
{
    brannoway::EnterpriseGovernedAgentTaskResponse task;
    std::string resourceID;
    std::optional<std::int64_t> expectedVersion;

    /// The final payload: it lives here only and is never logged.
    std::string payloadText;
    std::optional<brannoway::EnterpriseGovernedAgentPayloadGovernanceResponse> response;
    bool prepareConfirmed = false;
    bool reviewConfirmed = false;
    bool singleConsentConfirmed = false;
    bool revokeConfirmed = false;
    bool isPreparing = false;
    bool isRequestingReview = false;
    bool isRecording = false;
    bool isRevoking = false;
    std::optional<std::string> errorMessage;
    std::optional<std::string> resultMessage;
    SequencedIdempotencyKey payloadKey{
        &brannoway::EnterpriseGovernedAgentPayloadEnvelopeRequest::makeIdempotencyKey};
    SequencedIdempotencyKey reviewKey{
        &brannoway::EnterpriseGovernedAgentHumanReviewRequest::makeIdempotencyKey};
    SequencedIdempotencyKey consentKey{
        &brannoway::EnterpriseGovernedAgentExecutionConsentRequest::makeIdempotencyKey};
    SequencedIdempotencyKey revokeKey{
        &brannoway::EnterpriseGovernedAgentExecutionConsentRevokeRequest::makeIdempotencyKey};

    [[nodiscard]] const brannoway::EnterpriseGovernedAgentProcessingConsent &processingConsent() const;
    [[nodiscard]] const brannoway::EnterpriseGovernedAgentPayloadEnvelope *currentPayload() const;
    [[nodiscard]] const brannoway::EnterpriseGovernedAgentHumanReview *currentHumanReview() const;
    [[nodiscard]] const brannoway::EnterpriseGovernedAgentExecutionConsent *currentExecutionConsent() const;
    [[nodiscard]] const std::vector<std::string> &currentBlockers() const;
    [[nodiscard]] std::int64_t currentTaskEventSequence() const;
    [[nodiscard]] bool isBusy() const;
    [[nodiscard]] bool hasValidResource() const;
    [[nodiscard]] bool processingConsentIsActive() const;

    [[nodiscard]] bool canPrepare() const;
    [[nodiscard]] bool
    canRequestHumanReview(const brannoway::EnterpriseGovernedAgentPayloadEnvelope &envelope) const;
    [[nodiscard]] bool
    canRecordSingleConsent(const brannoway::EnterpriseGovernedAgentPayloadEnvelope &envelope) const;
    [[nodiscard]] bool canRevoke() const;

    /// The commands as the current values build them, each with its key; they throw the
    /// makers' refusal.
    brannoway::EnterpriseGovernedAgentPayloadEnvelopeRequest makePrepareRequest();
    brannoway::EnterpriseGovernedAgentHumanReviewRequest
    makeReviewRequest(const brannoway::EnterpriseGovernedAgentPayloadEnvelope &envelope);
    brannoway::EnterpriseGovernedAgentExecutionConsentRequest
    makeConsentRequest(const brannoway::EnterpriseGovernedAgentPayloadEnvelope &envelope);
    brannoway::EnterpriseGovernedAgentExecutionConsentRevokeRequest
    makeRevokeRequest(const brannoway::EnterpriseGovernedAgentPayloadEnvelope &envelope);

    [[nodiscard]] bool &inFlight(PayloadCommand command);
    /// A command's reply: held, its checkbox off and its key renewed, its line shown; the
    /// payload text goes after a preparation.
    void applySuccess(PayloadCommand command,
                      brannoway::EnterpriseGovernedAgentPayloadGovernanceResponse reply);
    /// Clears the text, the reply, the four checkboxes and both lines and renews the four
    /// keys; commands in flight keep running.
    void resetForBindingChange();
};

// The task card and its cancellation.

/// The cancellations of one planning sheet: one kept key per task, and the task whose
/// cancellation runs (while one runs, no card offers another).
class EnterpriseGovernedTaskCancellations
{
public:
    [[nodiscard]] const std::optional<std::string> &cancellingTaskID() const { return m_cancellingTaskID; }
    /// Whether the card of `task` offers a cancel button at all.
    [[nodiscard]] static bool offers(const brannoway::EnterpriseGovernedAgentTaskResponse &task);
    /// Whether an offered cancel button can be pressed now.
    [[nodiscard]] bool canPress(bool hasValidTaskResource) const;

    /// Starts the cancellation of `task` for the binding typed: marks it running and builds its
    /// command with the task's kept key, renewed when the event sequence or the binding has
    /// changed since it was last sent. Throws the maker's refusal (the cancellation still
    /// counts as running until `finish`). Nothing when the policy does not offer it.
    std::optional<brannoway::EnterpriseGovernedAgentTaskCancelRequest>
    begin(const brannoway::EnterpriseGovernedAgentTaskResponse &task, std::string_view resourceID,
          std::int64_t expectedVersion);
    void finish();

    /// The key kept for a task, if any (tests and diagnostics).
    [[nodiscard]] std::optional<std::string> keptKey(const std::string &taskID) const;

private:
    std::map<std::string, SequencedIdempotencyKey> m_keys;
    std::optional<std::string> m_cancellingTaskID;
};

/// The card's rows: "是" or "否".
std::string yesNo(bool value);
/// "网络 n / 模型 n / 工具 n / 记忆 n".
std::string zeroCallCounts(const brannoway::EnterpriseGovernedAgentTaskResponse &task);
/// The blockers joined with " · ", or "无".
std::string joinedOrNone(const std::vector<std::string> &items);

} // namespace calderwick
