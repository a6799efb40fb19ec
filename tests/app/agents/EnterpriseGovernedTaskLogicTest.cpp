/*
 * Checks the pure decision rules behind the governed task screens, with no widgets involved. The
 * rules cover when a disclosure has expired, when each command of the consent panels may be sent,
 * how service codes turn into labels, and how idempotency keys are kept or renewed. Most tests
 * start from one valid state decoded from shared fixtures, assert it is allowed, then apply one
 * change per table row and assert the result flips. readyForIntent builds the full payload chain
 * used by the intent, review and revoke tests, with chainTask supplying the task. The key tests
 * drive SequencedIdempotencyKey and EnterpriseGovernedTaskCancellations directly, including the
 * begin-then-finish order the cancellation tracker requires.
 */
#include "Calderwick/agents/EnterpriseGovernedTaskLogic.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "tests/core/agents/GovernedAgentFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace calderwick {
namespace {

namespace fixtures = brannoway::testing;
using brannoway::EnterpriseDate;

// Parses a fixed timestamp for the tests, with fractional seconds optional.
EnterpriseDate at(const char *text)
{
    return *brannoway::parseInternetDateTime(text, brannoway::FractionRule::Optional);
}

// Decoded fresh on each call, so every state gets its own copy to change.
brannoway::EnterpriseGovernedAgentTaskResponse chainTask()
{
    return brannoway::EnterpriseGovernedAgentTaskResponse::decode(fixtures::chainHoldTaskJson());
}

/// A panel ready to record the single-execution intent: the whole chain of the payload
/// answer, with no intent recorded yet, and the box ticked.
EnterpriseGovernedAgentPayloadConsentState readyForIntent()
{
    EnterpriseGovernedAgentPayloadConsentState state;
    state.task = chainTask();
    state.resourceID = std::string(fixtures::kCaseID);
    state.expectedVersion = fixtures::kCaseVersion;
    state.response = brannoway::EnterpriseGovernedAgentPayloadGovernanceResponse::decode(
        fixtures::payloadGovernanceAnswerJson());
    state.response->executionConsent = brannoway::EnterpriseGovernedAgentExecutionConsent::decode(
        fixtures::notRecordedExecutionConsentJson());
    state.singleConsentConfirmed = true;
    return state;
}

TEST(EnterpriseGovernedTaskLogic, DisclosureExpiresAtItsInstantWithoutZoneOrWithAFraction)
{
    struct Row
    {
        const char *name;
        const char *validUntil;
        const char *status;
        bool expired;
    };
    // One fixed "now"; each row places validUntil around it.
    const EnterpriseDate now = at("2026-12-14T06:00:00Z");
    // An instant at or before now is expired. With an offset, 14:00:01+08:00 is 06:00:01Z, one
    // second ahead, so it is not expired. A value with no zone, a fraction or no date at all
    // counts as expired even when it reads later. A consent status of expired wins over a validity
    // still ahead.
    const Row rows[] = {
        {"future", "2026-12-14T06:00:01Z", "not_recorded", false},
        {"future with an offset", "2026-12-14T14:00:01+08:00", "active", false},
        {"past", "2026-12-14T05:59:59Z", "not_recorded", true},
        {"equal to now", "2026-12-14T06:00:00Z", "not_recorded", true},
        {"no zone", "2026-12-14T07:00:00", "not_recorded", true},
        {"a fraction", "2026-12-14T07:00:00.5Z", "not_recorded", true},
        {"not a date", "tomorrow", "not_recorded", true},
        {"consent expired, validity ahead", "2027-01-14T00:00:00Z", "expired", true},
    };
    for (const Row &row : rows) {
        brannoway::EnterpriseGovernedAgentTaskProcessingDisclosure disclosure;
        disclosure.validUntil = row.validUntil;
        brannoway::EnterpriseGovernedAgentProcessingConsent consent;
        consent.status = row.status;
        EXPECT_EQ(isExpired(disclosure, consent, now), row.expired) << row.name;
    }
}

TEST(EnterpriseGovernedTaskLogic, RecordingTheChainNeedsATickABindingAFreshDisclosureAndNoDrift)
{
    EnterpriseTaskProcessingDisclosureState state;
    state.task = chainTask();
    // Spaces around the case still allow recording, so the case ID is compared trimmed; a blank
    // one is refused below.
    state.resourceID = " case-42 ";
    state.expectedVersion = 7;
    state.confirmed = true;
    const auto answer = brannoway::EnterpriseGovernedAgentProcessingDisclosureResponse::decode(
        fixtures::disclosureAnswerJson());
    const EnterpriseDate now = at("2026-12-14T06:00:00Z");
    // The baseline must pass, so each row's refusal comes from its own change alone.
    ASSERT_TRUE(state.canRecord(answer, now));

    struct Row
    {
        const char *name;
        std::function<void(EnterpriseTaskProcessingDisclosureState &,
                           brannoway::EnterpriseGovernedAgentProcessingDisclosureResponse &)>
            change;
    };
    // Each row breaks exactly one condition on copies of the state and answer, keeping the rows
    // independent.
    const Row rows[] = {
        {"not ticked", [](auto &s, auto &) { s.confirmed = false; }},
        {"blank case", [](auto &s, auto &) { s.resourceID = " \n "; }},
        {"version 0", [](auto &s, auto &) { s.expectedVersion = 0; }},
        {"busy", [](auto &s, auto &) { s.isRevoking = true; }},
        {"task cancelled", [](auto &s, auto &) { s.task.state = "cancelled"; }},
        {"expired", [](auto &, auto &a) { a.processingDisclosure.validUntil = "2026-12-14T06:00:00Z"; }},
        {"binding unverified", [](auto &, auto &a) { a.processingConsent.status = "binding_unverified"; }},
        {"resource drift", [](auto &, auto &a) { a.processingConsent.status = "resource_binding_drift"; }},
    };
    for (const Row &row : rows) {
        auto changed = state;
        auto changedAnswer = answer;
        row.change(changed, changedAnswer);
        EXPECT_FALSE(changed.canRecord(changedAnswer, now)) << row.name;
    }
    // "policy_drift" counts as a binding drift, while bare "drift" does not.
    EXPECT_TRUE(isConsentBindingDrift("policy_drift"));
    EXPECT_FALSE(isConsentBindingDrift("drift"));
}

TEST(EnterpriseGovernedTaskLogic, ProcessorCodesReadInWordsOnlyWhenKnown)
{
    // Known codes map to words; unknown or differently cased codes, such as "No", come back
    // unchanged.
    EXPECT_EQ(processorTrainingLabel("not_declared_by_registry"), "处理方登记未声明训练用途");
    EXPECT_EQ(processorTrainingLabel("declared"), "declared");
    EXPECT_EQ(processorCrossBorderLabel("potential"), "可能跨境");
    EXPECT_EQ(processorCrossBorderLabel("no"), "不跨境");
    EXPECT_EQ(processorCrossBorderLabel("No"), "No");
}

TEST(EnterpriseGovernedTaskLogic, PreparationNeedsATextWithinItsLimitsAndAnActiveConsent)
{
    EnterpriseGovernedAgentPayloadConsentState base;
    base.task = chainTask();
    // With no envelope, preparation starts from no prepared payload.
    base.task.payloadEnvelope.reset();
    base.resourceID = "case-42";
    base.expectedVersion = 7;
    base.prepareConfirmed = true;
    base.payloadText = "final text";
    ASSERT_TRUE(base.canPrepare());

    // 200,000 emoji of four UTF-8 bytes each make exactly 800,000 bytes, the byte limit.
    std::string fourBytes;
    for (int i = 0; i < 200000; ++i)
        fourBytes += "\U0001F600";
    // 199,999 four-byte characters and one of five bytes ("a" with two combining accents).
    const std::string overBytes = fourBytes.substr(4) + "a\u0301\u0301";
    // 199,999 × 4 + 5 = 800,001 bytes at 200,000 characters, so only the byte limit refuses it.
    struct Row
    {
        const char *name;
        std::function<void(EnterpriseGovernedAgentPayloadConsentState &)> change;
        bool enabled;
    };
    // Limits shown: 200,000 characters and 800,000 bytes. Blank text, including U+3000, is
    // refused, and so is a NUL. The version must lie from 1 to 2147483647. The case ID may be at
    // most 128 characters after trimming. The box must be ticked, consent active, no other command
    // running and the task not cancelled.
    const Row rows[] = {
        {"200,000 characters", [](auto &s) { s.payloadText = std::string(200000, 'a'); }, true},
        {"200,001 characters", [](auto &s) { s.payloadText = std::string(200001, 'a'); }, false},
        {"200,000 four-byte characters", [&](auto &s) { s.payloadText = fourBytes; }, true},
        {"800,001 bytes", [&](auto &s) { s.payloadText = overBytes; }, false},
        {"white space only", [](auto &s) { s.payloadText = " \n\t\u3000"; }, false},
        {"blanks around text", [](auto &s) { s.payloadText = "  text \n"; }, true},
        {"a NUL", [](auto &s) { s.payloadText = std::string("a\0b", 3); }, false},
        {"not ticked", [](auto &s) { s.prepareConfirmed = false; }, false},
        {"consent revoked", [](auto &s) { s.task.processingConsent.status = "revoked"; }, false},
        {"version 0", [](auto &s) { s.expectedVersion = 0; }, false},
        {"version 2147483648", [](auto &s) { s.expectedVersion = 2147483648; }, false},
        {"no version", [](auto &s) { s.expectedVersion.reset(); }, false},
        {"case of 128", [](auto &s) { s.resourceID = " " + std::string(128, 'c') + " "; }, true},
        {"case of 129", [](auto &s) { s.resourceID = std::string(129, 'c'); }, false},
        {"another command runs", [](auto &s) { s.isRevoking = true; }, false},
        {"task cancelled", [](auto &s) { s.task.state = "cancelled"; }, false},
    };
    for (const Row &row : rows) {
        auto state = base;
        row.change(state);
        EXPECT_EQ(state.canPrepare(), row.enabled) << row.name;
    }
}

TEST(EnterpriseGovernedTaskLogic, SingleIntentNeedsTheReviewedPayloadAtTheCurrentSequences)
{
    // Baseline: the ready state passes with its own current payload.
    ASSERT_TRUE(readyForIntent().canRecordSingleConsent(*readyForIntent().currentPayload()));
    using State = EnterpriseGovernedAgentPayloadConsentState;
    struct Row
    {
        const char *name;
        std::function<void(State &)> change;
    };
    // Every sequence and digest in the reply must match the reviewed payload. An absent scan
    // digest, a changed decision, a review not approved, or an intent already active or consumed
    // each refuses.
    const Row rows[] = {
        {"not ticked", [](State &s) { s.singleConsentConfirmed = false; }},
        {"task sequence", [](State &s) { s.response->task.currentTaskEventSequence = 5; }},
        {"consent sequence", [](State &s) { s.response->processingConsent.eventSequence = 3; }},
        {"payload sequence", [](State &s) { s.response->payloadEnvelope.payloadSequence = 4; }},
        {"envelope digest",
         [](State &s) { s.response->payloadEnvelope.payloadEnvelopeSHA256 = fixtures::digest('1'); }},
        {"prepared digest",
         [](State &s) { s.response->payloadEnvelope.preparedPayloadSHA256 = fixtures::digest('1'); }},
        {"scan digest", [](State &s) { s.response->payloadEnvelope.dlpScanSHA256 = fixtures::digest('1'); }},
        {"scan digest absent", [](State &s) { s.response->payloadEnvelope.dlpScanSHA256.reset(); }},
        {"decision", [](State &s) { s.response->payloadEnvelope.dlpDecision = "passed"; }},
        {"review not approved", [](State &s) { s.response->humanReview.status = "rejected"; }},
        {"reviewed another payload",
         [](State &s) { s.response->humanReview.reviewedPayloadSHA256 = fixtures::digest('1'); }},
        {"consent not active", [](State &s) { s.response->processingConsent.status = "revoked"; }},
        {"intent active", [](State &s) { s.response->executionConsent.status = "active"; }},
        {"intent consumed", [](State &s) { s.response->executionConsent.status = "consumed"; }},
    };
    for (const Row &row : rows) {
        State state = readyForIntent();
        row.change(state);
        EXPECT_FALSE(state.canRecordSingleConsent(*state.currentPayload())) << row.name;
    }
}

TEST(EnterpriseGovernedTaskLogic, ReviewRequestAndRevocationFollowTheStatusesShown)
{
    auto state = readyForIntent();
    state.reviewConfirmed = true;
    const auto &envelope = *state.currentPayload();
    // A new review request is refused while one is pending, assigned, in review or approved.
    for (const char *status : {"pending", "assigned", "in_review", "approved"}) {
        state.response->humanReview.status = status;
        EXPECT_FALSE(state.canRequestHumanReview(envelope)) << status;
    }
    // A rejected, invalidated, authority-drifted or never-requested review may be requested again.
    for (const char *status : {"rejected", "invalidated", "reviewer_authority_drift", "not_requested"}) {
        state.response->humanReview.status = status;
        EXPECT_TRUE(state.canRequestHumanReview(envelope)) << status;
    }

    state.revokeConfirmed = true;
    state.response->executionConsent =
        brannoway::EnterpriseGovernedAgentExecutionConsent::decode(fixtures::activeExecutionConsentJson());
    // Revoking needs the tick and an active intent, and also the service's own canRevoke flag.
    EXPECT_TRUE(state.canRevoke());
    state.response->executionConsent.canRevoke = false;
    EXPECT_FALSE(state.canRevoke()) << "an active intent the service will not revoke";
}

TEST(EnterpriseGovernedTaskLogic, AHeldReplyOutranksTheTaskUntilAReset)
{
    auto state = readyForIntent();
    // The task is swapped but the reply is kept. Sequence 4 and the blocker list then come from
    // the reply, not from the task.
    state.task = brannoway::EnterpriseGovernedAgentTaskResponse::decode(fixtures::governanceHoldTaskJson());
    EXPECT_EQ(state.currentTaskEventSequence(), 4);
    EXPECT_EQ(state.currentBlockers(), std::vector<std::string>{"execution_runtime_disabled"});
    ASSERT_NE(state.currentPayload(), nullptr);

    const std::string keys[] = {state.payloadKey.key(), state.reviewKey.key(), state.consentKey.key(),
                                state.revokeKey.key()};
    state.payloadText = "text";
    // The reset drops the reply: the payload goes, the sequence falls back to the task's 1, and
    // the text clears. All four keys are renewed, so no earlier key is resent for the new binding.
    state.resetForBindingChange();
    EXPECT_EQ(state.currentPayload(), nullptr);
    EXPECT_EQ(state.currentTaskEventSequence(), 1);
    EXPECT_TRUE(state.payloadText.empty());
    EXPECT_NE(state.payloadKey.key(), keys[0]);
    EXPECT_NE(state.reviewKey.key(), keys[1]);
    EXPECT_NE(state.consentKey.key(), keys[2]);
    EXPECT_NE(state.revokeKey.key(), keys[3]);
}

TEST(EnterpriseGovernedTaskLogic, CodesOfTheReceiptReadAsLabels)
{
    EXPECT_EQ(dlpDecisionLabel("passed"), "通过");
    EXPECT_EQ(dlpDecisionLabel("human_review_required"), "需要人工复核");
    EXPECT_EQ(dlpDecisionLabel(std::nullopt), "尚无决策");
    // Decision codes match exactly; an unknown or differently cased one gets the same label as an
    // absent decision.
    EXPECT_EQ(dlpDecisionLabel("Passed"), "尚无决策");
    // An absent status and not_requested share one label; the uppercase "APPROVED" falls to the
    // unknown-status label.
    const std::pair<std::optional<std::string>, const char *> statuses[] = {
        {std::nullopt, "尚未申请"},       {"not_requested", "尚未申请"},
        {"pending", "等待指派"},          {"assigned", "已指派"},
        {"in_review", "复核中"},          {"approved", "已批准"},
        {"rejected", "已拒绝"},           {"invalidated", "已失效"},
        {"task_cancelled", "任务已取消"}, {"reviewer_authority_drift", "复核权限已漂移"},
        {"APPROVED", "未知状态"},
    };
    for (const auto &[status, label] : statuses)
        EXPECT_EQ(humanReviewStatusLabel(status), label) << status.value_or("absent");
}

TEST(EnterpriseGovernedTaskLogic, AKeptKeyIsResentOnlyForTheSameSequences)
{
    // The key is made at construction by the cancel request's key maker.
    SequencedIdempotencyKey kept(&brannoway::EnterpriseGovernedAgentTaskCancelRequest::makeIdempotencyKey);
    const std::string first = kept.key();
    // The first fingerprint adopts the key made at construction.
    EXPECT_EQ(kept.keyFor(commandFingerprint({1})), first) << "the first send uses the key made with it";
    EXPECT_EQ(kept.keyFor(commandFingerprint({1})), first) << "a retry of the same command";
    // A new fingerprint renews the key. The fingerprint's extra string, here a case, is part of
    // what must match.
    const std::string second = kept.keyFor(commandFingerprint({2}));
    EXPECT_NE(second, first);
    EXPECT_EQ(kept.keyFor(commandFingerprint({2})), second);
    EXPECT_NE(kept.keyFor(commandFingerprint({2}, "another case")), second);
}

TEST(EnterpriseGovernedTaskLogic, CancellationsKeepAKeyPerTaskAndSequence)
{
    EnterpriseGovernedTaskCancellations cancellations;
    auto task = brannoway::EnterpriseGovernedAgentTaskResponse::decode(fixtures::governanceHoldTaskJson());
    // Nothing is running, so a press is allowed.
    ASSERT_TRUE(cancellations.canPress(true));
    const auto first = cancellations.begin(task, " case-42 ", 7);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->idempotencyKey.starts_with("task:cancel:"));
    EXPECT_EQ(cancellations.cancellingTaskID(), "task-01");
    // Only one cancellation at a time: finish() must run before the next begin().
    EXPECT_FALSE(cancellations.canPress(true)) << "one cancellation at a time";
    cancellations.finish();

    // Same task, same sequence and the same case after trimming give the same key.
    EXPECT_EQ(cancellations.begin(task, "case-42", 7)->idempotencyKey, first->idempotencyKey)
        << "a retry at the same sequence; the binding compares trimmed";
    cancellations.finish();
    auto other = task;
    other.taskID = "task-02";
    // Another task, or another event sequence just below, gets a fresh key.
    EXPECT_NE(cancellations.begin(other, "case-42", 7)->idempotencyKey, first->idempotencyKey);
    cancellations.finish();
    task.currentLifecycleEvent.eventSequence = 2;
    EXPECT_NE(cancellations.begin(task, "case-42", 7)->idempotencyKey, first->idempotencyKey);
    cancellations.finish();

    // A control character in the case throws, but the tracker has already marked task-01 as
    // running, so finish() is still needed.
    EXPECT_THROW(cancellations.begin(task, "case\u0001", 7), brannoway::EnterpriseAPIError);
    EXPECT_EQ(cancellations.cancellingTaskID(), "task-01") << "runs until finished, refused or not";
    cancellations.finish();
    task.canCancel = false;
    // With canCancel false, begin() returns nothing and no cancellation starts.
    EXPECT_FALSE(cancellations.begin(task, "case-42", 7));
    EXPECT_FALSE(cancellations.cancellingTaskID());
}

} // namespace
} // namespace calderwick
