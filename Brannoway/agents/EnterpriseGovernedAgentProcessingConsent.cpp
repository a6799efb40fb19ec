/*
 * Defines how the processor-chain consent, the task head, the task at the consent step and the
 * three-call answer are decoded, and the predicates that judge them; predicates return false and
 * never throw. The task predicate wraps its own consent and optional payload receipts in an
 * `agents::TaskPayloadChain` of references. It then checks that the blocker list is exactly what
 * that chain implies, and that the chain has one of the allowed shapes for the payload state. The
 * answer predicate needs each part safe on its own, and the answer's consent bound to the task's
 * copy and to the disclosure.
 */
#include "EnterpriseGovernedAgentProcessingConsent.h"

#include "Brannoway/agents/EnterpriseGovernedAgentContract.h"
#include "Brannoway/agents/EnterpriseGovernedAgentRows.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"
#include "Brannoway/support/Text.h"

#include <set>

namespace brannoway {

using namespace codec;

namespace {

using Contract = EnterpriseGovernedAgentContract;

// The longest notice version a consent may carry.
constexpr std::size_t kMaximumNoticeVersionLength = 160;
// Applies to the agent code and both versions in `hasSafeHead`.
constexpr std::size_t kMaximumVersionLength = 80;
// The only confirmation scope a consent is accepted with.
constexpr std::string_view kChainOnly = "task_processor_chain_only";

// Absent passes; a present value must pass `Contract::isSHA256`.
bool isAbsentOrDigest(const std::optional<std::string> &value)
{
    return !value || Contract::isSHA256(*value);
}

// An absent value never matches, so two absent fields are not treated as equal.
bool isPresentAndEqual(const std::optional<std::string> &value, std::string_view expected)
{
    return value && agents::isText(*value, expected);
}

// A missing execution consent counts as not final.
bool isFinalConsent(const std::optional<EnterpriseGovernedAgentExecutionConsent> &consent)
{
    return consent && agents::isFinalConsentStatus(consent->status);
}

/// An envelope and an execution consent from before any payload was bound.
bool isUnboundPayload(const EnterpriseGovernedAgentPayloadEnvelope &envelope,
                      const EnterpriseGovernedAgentExecutionConsent &consent)
{
    // Both receipts must pass their own checks, carry payload sequence 0 and hold a pre-binding
    // status; an envelope that is "prepared" fails here, so a prepared payload needs the reviewed
    // shape.
    return envelope.isSafeReceipt() && consent.isSafeReceipt() && envelope.payloadSequence == 0 &&
           consent.payloadSequence == 0 &&
           agents::isOneOf(envelope.status, {"not_prepared", "task_cancelled", "binding_unverified"}) &&
           agents::isOneOf(consent.status, {"not_recorded", "task_cancelled", "binding_unverified"});
}

/// The envelope status that each payload state calls for.
bool envelopeMatchesPayloadState(std::string_view payloadState, std::string_view envelopeStatus)
{
    // "not_collected" calls for the differently named envelope status "not_prepared".
    if (agents::isText(payloadState, "not_collected"))
        return agents::isText(envelopeStatus, "not_prepared");
    // The other two payload states need the identical envelope status text.
    if (agents::isOneOf(payloadState, {"prepared", "binding_unverified"}))
        return agents::isText(envelopeStatus, payloadState);
    // Any other payload state fails.
    return false;
}

bool isReviewedPayload(std::string_view payloadState, std::int64_t taskEventSequence,
                       const agents::TaskPayloadChain &chain)
{
    // Dereferences all three optionals unchecked; it is reached only from
    // `payloadChainIsConsistent`, after all three were found present.
    const auto &envelope = *chain.payloadEnvelope;
    const auto &review = *chain.humanReview;
    // Each receipt must first pass its own predicate.
    if (!envelope.isSafeReceipt() || !review.isSafeReceipt() || !chain.executionConsent->isSafeReceipt())
        return false;
    // The review must refer to the task's current event, to the processing consent's event and to
    // exactly this envelope.
    if (review.taskEventSequence != taskEventSequence ||
        review.processingConsentEventSequence != chain.processingConsent.eventSequence ||
        !agents::reviewsEnvelope(review, envelope))
        return false;
    // Only a final ("active" or "consumed") execution consent needs a review that permits it.
    if (isFinalConsent(chain.executionConsent) && !review.permitsFinalExecutionConsent())
        return false;
    // The envelope's status is compared with the payload state last.
    return envelopeMatchesPayloadState(payloadState, envelope.status);
}

} // namespace

// The shared task rules.

namespace agents {

// NFC normalisation merges differently composed forms of one code; duplicates collapse, so list
// validity must be checked before the set is built.
std::set<std::string> blockerSet(const std::vector<std::string> &blockers)
{
    std::set<std::string> codes;
    for (const std::string &code : blockers)
        codes.insert(text::nfc(code));
    return codes;
}

// A null envelope is never pending; a null review, or one not "approved", leaves a
// "human_review_required" envelope pending.
bool semanticReviewIsPending(const EnterpriseGovernedAgentPayloadEnvelope *envelope,
                             const EnterpriseGovernedAgentHumanReview *review)
{
    return envelope && isPresentAndEqual(envelope->dlpDecision, "human_review_required") &&
           !(review && isText(review->status, "approved"));
}

bool reviewsEnvelope(const EnterpriseGovernedAgentHumanReview &review,
                     const EnterpriseGovernedAgentPayloadEnvelope &envelope)
{
    // The payload sequence and all four envelope fields must match; an envelope missing any digest
    // or the DLP decision matches no review.
    return review.payloadSequence == envelope.payloadSequence &&
           isPresentAndEqual(envelope.payloadEnvelopeSHA256, review.payloadEnvelopeSHA256) &&
           isPresentAndEqual(envelope.preparedPayloadSHA256, review.preparedPayloadSHA256) &&
           isPresentAndEqual(envelope.dlpScanSHA256, review.dlpScanSHA256) &&
           isPresentAndEqual(envelope.dlpDecision, review.dlpDecision);
}

bool isFinalConsentStatus(std::string_view status)
{
    return isOneOf(status, {"active", "consumed"});
}

bool blockersAreConsistent(const std::vector<std::string> &blockers, const TaskPayloadChain &chain)
{
    // The list check runs first, so no duplicate can be hidden by the set below.
    if (!EnterpriseGovernedAgentPayloadContract::isValidBlockerList(blockers))
        return false;
    const std::set<std::string> codes = blockerSet(blockers);
    const auto has = [&codes](std::string_view code) { return codes.contains(std::string(code)); };
    const auto &envelope = chain.payloadEnvelope;
    const auto &review = chain.humanReview;
    // Computes the same condition as `semanticReviewIsPending` from the optionals.
    const bool reviewApproved = review && isText(review->status, "approved");
    const bool semanticReviewPending =
        envelope && isPresentAndEqual(envelope->dlpDecision, "human_review_required") && !reviewApproved;
    // With `==`, a code is rejected when its presence equals the satisfied condition, so each code
    // must be listed exactly while its condition is unmet; for example, consent "active" with
    // "processor_disclosure_missing" listed fails. The semantic-review code uses `!=` because it
    // must be listed while the review is pending.
    if (has("processor_disclosure_missing") == isText(chain.processingConsent.status, "active") ||
        has("payload_dlp_missing") == (envelope && isText(envelope->status, "prepared")) ||
        has("final_payload_execution_consent_missing") == isFinalConsent(chain.executionConsent) ||
        has("payload_semantic_review_pending") != semanticReviewPending)
        return false;
    // With a review, the payload contract decides which human-review code its status calls for;
    // without one, the assignment code must be listed.
    const bool humanReviewConsistent =
        review ? EnterpriseGovernedAgentPayloadContract::humanReviewBlockerIsConsistent(codes, review->status)
               : has("human_review_assignment_missing");
    // The disabled-runtime code is required in every list.
    return humanReviewConsistent && has("execution_runtime_disabled");
}

bool payloadChainIsConsistent(std::string_view payloadState, std::int64_t taskEventSequence,
                              const TaskPayloadChain &chain)
{
    // No envelope means no review, no execution consent and nothing collected.
    if (!chain.payloadEnvelope)
        return !chain.humanReview && !chain.executionConsent && isText(payloadState, "not_collected");
    // An envelope without an execution consent fits no shape.
    if (!chain.executionConsent)
        return false;
    // An envelope and an execution consent without a review fit only the unbound shape.
    if (!chain.humanReview)
        return isText(payloadState, "not_collected") &&
               isUnboundPayload(*chain.payloadEnvelope, *chain.executionConsent);
    // All three present: the reviewed shape.
    return isReviewedPayload(payloadState, taskEventSequence, chain);
}

} // namespace agents

// The consent.

BRANNOWAY_RECORD_DEFINITION(EnterpriseGovernedAgentProcessingConsent)
{
    // Optional keys may be missing or null; the execution claims are read from this same object,
    // not from a nested key.
    return RecordSchema<R>{
        required("status", &R::status),
        required("event_sequence", &R::eventSequence),
        required("task_event_sequence", &R::taskEventSequence),
        optional("notice_version", &R::noticeVersion),
        optional("disclosure_sha256", &R::disclosureSHA256),
        optional("processor_manifest_set_sha256", &R::processorManifestSetSHA256),
        optional("valid_until", &R::validUntil),
        required("binding_verified", &R::bindingVerified),
        required("can_revoke", &R::canRevoke),
        required("idempotent_replay", &R::idempotentReplay),
        required("confirmation_scope", &R::confirmationScope),
        embedded(&R::execution, EnterpriseGovernedAgentTaskExecutionClaims::schema()),
    };
}

bool EnterpriseGovernedAgentProcessingConsent::isSafeTaskProcessorChainOnly() const
{
    if (!agents::isOneOf(status,
                         {"not_recorded", "active", "revoked", "expired", "task_cancelled",
                          "binding_unverified", "task_event_drift", "resource_binding_drift",
                          "access_binding_drift", "catalog_drift", "policy_drift", "processor_drift"}))
        return false;
    // The consent's own event may be 0, but the task event must be at least 1.
    if (!agents::isInt32Sequence(eventSequence) || !agents::isPositiveInt32(taskEventSequence))
        return false;
    // Optional fields are checked only when present.
    if (!isAbsentOrDigest(disclosureSHA256) || !isAbsentOrDigest(processorManifestSetSHA256) ||
        (noticeVersion && !Contract::isSafeIdentifier(*noticeVersion, kMaximumNoticeVersionLength)) ||
        (validUntil && text::isBlank(*validUntil)))
        return false;
    const bool active = agents::isText(status, "active");
    // Revocable exactly while "active": "revoked" with `canRevoke` true fails, and so does
    // "active" with it false.
    if (!agents::isText(confirmationScope, kChainOnly) || canRevoke != active)
        return false;
    // These three states follow a recorded event, so they need a nonzero sequence.
    if (eventSequence == 0 && agents::isOneOf(status, {"active", "revoked", "expired"}))
        return false;
    return execution.claimsNone();
}

// What a task reports first.

BRANNOWAY_RECORD_SCHEMA(EnterpriseGovernedAgentTaskHead)
{
    // The shared task-state rows come first; the consent decodes through its own table.
    return RecordSchema<R>{
        agents::taskStateRows<R>(),
        required("current_task_event_sequence", &R::currentTaskEventSequence),
        required("can_execute", &R::canExecute),
        required("can_cancel", &R::canCancel),
        required("governance_blockers", &R::governanceBlockers),
        required("processing_consent", &R::processingConsent),
    };
}

bool EnterpriseGovernedAgentTaskHead::hasSafeHead() const
{
    // Only a lower bound is set on the current event here; the task predicate adds the 32-bit
    // upper bound.
    return Contract::isSHA256(taskSHA256) && Contract::isSafeIdentifier(agentCode, kMaximumVersionLength) &&
           Contract::isSafeIdentifier(catalogVersion, kMaximumVersionLength) &&
           Contract::isSafeIdentifier(policyVersion, kMaximumVersionLength) &&
           agents::isOneOf(state, {"awaiting_governance", "cancelled"}) &&
           agents::isOneOf(payloadState, {"not_collected", "prepared", "binding_unverified"}) &&
           currentTaskEventSequence >= 1 && !canExecute;
}

// The task at the consent step.

BRANNOWAY_RECORD_DEFINITION(EnterpriseGovernedAgentProcessingConsentTask)
{
    // Reuses the head table, so the head keys are read from the same object.
    return RecordSchema<R>{
        inherited<R>(EnterpriseGovernedAgentTaskHead::schema()),
        optional("payload_envelope", &R::payloadEnvelope),
        optional("human_review", &R::humanReview),
        optional("execution_consent", &R::executionConsent),
        embedded(&R::execution, EnterpriseGovernedAgentTaskExecutionClaims::schema()),
    };
}

bool EnterpriseGovernedAgentProcessingConsentTask::isSafeTaskProcessorChainOnly() const
{
    if (!hasSafeHead() || !agents::isPositiveInt32(currentTaskEventSequence))
        return false;
    // The chain holds references into this object, so it must not outlive the call.
    const agents::TaskPayloadChain chain{processingConsent, payloadEnvelope, humanReview, executionConsent};
    if (!agents::blockersAreConsistent(governanceBlockers, chain) ||
        !agents::payloadChainIsConsistent(payloadState, currentTaskEventSequence, chain))
        return false;
    // The consent must refer to the task's current event, not an earlier one.
    return processingConsent.isSafeTaskProcessorChainOnly() &&
           processingConsent.taskEventSequence == currentTaskEventSequence && execution.claimsNone();
}

// The answer.

BRANNOWAY_RECORD_DEFINITION(EnterpriseGovernedAgentProcessingDisclosureResponse)
{
    return RecordSchema<R>{
        required("processing_disclosure", &R::processingDisclosure),
        required("processing_consent", &R::processingConsent),
        required("task", &R::task),
    };
}

bool EnterpriseGovernedAgentProcessingDisclosureResponse::isSafeTaskProcessorChainOnly() const
{
    // Each record must first pass its own predicate.
    if (!processingDisclosure.isSafeTaskProcessorChainOnly() ||
        !processingConsent.isSafeTaskProcessorChainOnly() || !task.isSafeTaskProcessorChainOnly())
        return false;
    // The answer's consent must equal the task's copy field by field, and the disclosure must name
    // the task's agent.
    if (!(processingConsent == task.processingConsent) ||
        !agents::isText(processingDisclosure.agentCode, task.agentCode))
        return false;
    // All three consent fields must be present, even though the consent's own predicate allows
    // them to be absent.
    return isPresentAndEqual(processingConsent.noticeVersion, processingDisclosure.noticeVersion) &&
           isPresentAndEqual(processingConsent.disclosureSHA256, processingDisclosure.disclosureSHA256) &&
           isPresentAndEqual(processingConsent.processorManifestSetSHA256,
                             processingDisclosure.processorManifestSetSHA256);
}

} // namespace brannoway
