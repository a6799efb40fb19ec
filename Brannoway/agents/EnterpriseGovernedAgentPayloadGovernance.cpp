/*
 * Checks the payload-governance answer and the task embedded in it for consistency after strict
 * decoding. Each record is decoded by its schema and then refused unless its predicate holds. The
 * answer's predicate calls the task's predicate and compares the task's four copies with its own
 * top-level records, so the two views of the task cannot disagree. The anonymous helpers are
 * shared by both predicates: they tie the blocker codes to the review and envelope, and bind an
 * active or consumed execution consent to the processing consent's event and the envelope's
 * digests.
 */
#include "EnterpriseGovernedAgentPayloadGovernance.h"

#include "Brannoway/agents/EnterpriseGovernedAgentContract.h"
#include "Brannoway/agents/EnterpriseGovernedAgentStrictDecoding.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"

#include <set>

namespace brannoway {

using namespace codec;

namespace {

using PayloadContract = EnterpriseGovernedAgentPayloadContract;

/// The review-related blockers agree with the review and the envelope: the human-review code
/// the status calls for, and the pending semantic review exactly while one is pending.
bool reviewBlockersHold(const std::set<std::string> &codes,
                        const EnterpriseGovernedAgentPayloadEnvelope &envelope,
                        const EnterpriseGovernedAgentHumanReview &review)
{
    // Comparing two booleans means the code "payload_semantic_review_pending" must be listed
    // exactly when `semanticReviewIsPending` holds. An extra code while nothing is pending fails
    // just as a missing one does.
    return PayloadContract::humanReviewBlockerIsConsistent(codes, review.status) &&
           codes.contains("payload_semantic_review_pending") ==
               agents::semanticReviewIsPending(&envelope, &review);
}

/// Two optional digests that are both absent or both present and equal.
bool sameDigest(const std::optional<std::string> &a, const std::optional<std::string> &b)
{
    // Both absent gives true, both present compares their text, and one present with one absent
    // gives false, because `a && b` and `!a && !b` are then both false.
    return a && b ? agents::isText(*a, *b) : !a && !b;
}

/// An active or consumed execution consent is bound to the consent's event and the envelope's
/// payload and digests.
bool finalConsentIsBound(const EnterpriseGovernedAgentPayloadGovernanceResponse &answer)
{
    const auto &consent = answer.executionConsent;
    const auto &envelope = answer.payloadEnvelope;
    // Any other status binds nothing, so this check passes and the rest of the predicate decides.
    if (!agents::isFinalConsentStatus(consent.status))
        return true;
    // The consent's processing event comes from the answer's processing consent, not from its own
    // receipt. The final clause also requires an approved review of its own prepared digest before
    // a final consent counts as bound.
    return consent.processingConsentEventSequence == answer.processingConsent.eventSequence &&
           consent.payloadSequence == envelope.payloadSequence &&
           sameDigest(consent.payloadEnvelopeSHA256, envelope.payloadEnvelopeSHA256) &&
           sameDigest(consent.preparedPayloadSHA256, envelope.preparedPayloadSHA256) &&
           sameDigest(consent.dlpScanSHA256, envelope.dlpScanSHA256) &&
           answer.humanReview.permitsFinalExecutionConsent();
}

/// The active, bound, revocable processing consent of task event `taskEventSequence`.
bool isActiveConsentOf(const EnterpriseGovernedAgentProcessingConsent &consent,
                       std::int64_t taskEventSequence)
{
    // Sets no upper bound on the event sequence. The consent must be tied to exactly the given
    // task event, and its execution claims must report no call at all.
    return agents::isText(consent.status, "active") && consent.eventSequence >= 1 &&
           consent.taskEventSequence == taskEventSequence && consent.bindingVerified && consent.canRevoke &&
           agents::isText(consent.confirmationScope, "task_processor_chain_only") &&
           consent.execution.claimsNone();
}

} // namespace

// The task.

BRANNOWAY_RECORD_ENCODE(EnterpriseGovernedAgentPayloadGovernanceTask)
BRANNOWAY_RECORD_EQUAL(EnterpriseGovernedAgentPayloadGovernanceTask)
BRANNOWAY_RECORD_SCHEMA(EnterpriseGovernedAgentPayloadGovernanceTask)
{
    // The head's rows come first through `inherited`, so one JSON object carries the head fields,
    // the three receipts and the execution claims.
    return RecordSchema<R>{
        inherited<R>(EnterpriseGovernedAgentTaskHead::schema()),
        required("payload_envelope", &R::payloadEnvelope),
        required("human_review", &R::humanReview),
        required("execution_consent", &R::executionConsent),
        embedded(&R::execution, EnterpriseGovernedAgentTaskExecutionClaims::schema()),
    };
}

bool EnterpriseGovernedAgentPayloadGovernanceTask::isSafeTask() const
{
    if (!hasSafeHead())
        return false;
    // The set is built once and reused. The raw list is validated separately, because the set
    // alone cannot show what the list held.
    const std::set<std::string> codes = agents::blockerSet(governanceBlockers);
    if (!PayloadContract::isValidBlockerList(governanceBlockers) ||
        !reviewBlockersHold(codes, payloadEnvelope, humanReview) ||
        !codes.contains("execution_runtime_disabled"))
        return false;
    if (processingConsent.taskEventSequence != currentTaskEventSequence || !payloadEnvelope.isSafeReceipt() ||
        !humanReview.isSafeReceipt())
        return false;
    if (humanReview.taskEventSequence != currentTaskEventSequence ||
        humanReview.processingConsentEventSequence != processingConsent.eventSequence ||
        !agents::reviewsEnvelope(humanReview, payloadEnvelope) || !executionConsent.isSafeReceipt())
        return false;
    // Only these two payload states constrain the envelope. For example, a "prepared" state needs
    // an envelope whose status is "prepared", while any other state accepts any envelope status.
    if (agents::isOneOf(payloadState, {"prepared", "binding_unverified"}) &&
        !agents::isText(payloadEnvelope.status, payloadState))
        return false;
    return execution.claimsNone();
}

EnterpriseGovernedAgentPayloadGovernanceTask
EnterpriseGovernedAgentPayloadGovernanceTask::decode(const nlohmann::json &json, const CodingPath &path)
{
    auto task = agents::decodeStrictly(schema(), json, path, agents::KeysBeforeValues::None);
    // The predicate runs on a fully decoded value, so each receipt has already passed its own
    // strict decoding before these cross-checks run.
    agents::refuseUnless(task.isSafeTask());
    return task;
}

// The answer.

BRANNOWAY_RECORD_ENCODE(EnterpriseGovernedAgentPayloadGovernanceResponse)
BRANNOWAY_RECORD_EQUAL(EnterpriseGovernedAgentPayloadGovernanceResponse)
BRANNOWAY_RECORD_SCHEMA(EnterpriseGovernedAgentPayloadGovernanceResponse)
{
    return RecordSchema<R>{
        required("payload_envelope", &R::payloadEnvelope),
        required("human_review", &R::humanReview),
        required("execution_consent", &R::executionConsent),
        required("processing_consent", &R::processingConsent),
        required("task", &R::task),
    };
}

bool EnterpriseGovernedAgentPayloadGovernanceResponse::isSafeGovernanceResponse() const
{
    // The blocker codes come from the embedded task, because the answer has no blocker list of its
    // own.
    const std::set<std::string> codes = agents::blockerSet(task.governanceBlockers);
    if (!reviewBlockersHold(codes, payloadEnvelope, humanReview) || !finalConsentIsBound(*this))
        return false;
    if (!payloadEnvelope.isSafeReceipt() || !humanReview.isSafeReceipt() ||
        !executionConsent.isSafeReceipt() || !agents::isText(payloadEnvelope.status, "prepared"))
        return false;
    // `isActiveConsentOf` requires this value to equal the task's current event. The execution
    // consent and the review must then match it too, so all four records refer to one task event.
    const std::int64_t taskEvent = processingConsent.taskEventSequence;
    if (!isActiveConsentOf(processingConsent, task.currentTaskEventSequence) ||
        executionConsent.taskEventSequence != taskEvent || humanReview.taskEventSequence != taskEvent ||
        humanReview.processingConsentEventSequence != processingConsent.eventSequence ||
        !agents::reviewsEnvelope(humanReview, payloadEnvelope))
        return false;
    if (!task.isSafeTask() || !(task.processingConsent == processingConsent) ||
        !(task.payloadEnvelope == payloadEnvelope) || !(task.humanReview == humanReview) ||
        !(task.executionConsent == executionConsent))
        return false;
    // The `!=` of two booleans means the missing-consent code appears exactly when the status is
    // not final. For example, "active" forbids the code and "not_recorded" requires it.
    // "payload_dlp_missing" is refused in every case.
    return codes.contains("final_payload_execution_consent_missing") !=
               agents::isFinalConsentStatus(executionConsent.status) &&
           !codes.contains("payload_dlp_missing");
}

EnterpriseGovernedAgentPayloadGovernanceResponse
EnterpriseGovernedAgentPayloadGovernanceResponse::decode(const nlohmann::json &json, const CodingPath &path)
{
    auto answer = agents::decodeStrictly(schema(), json, path, agents::KeysBeforeValues::Every);
    agents::refuseUnless(answer.isSafeGovernanceResponse());
    return answer;
}

} // namespace brannoway
