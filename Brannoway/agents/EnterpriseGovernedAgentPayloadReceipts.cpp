/*
 * Defines the schemas and safety predicates of three receipts (the payload envelope, the human
 * review and the single execution consent) and of the call-claims block each of them embeds. Each
 * `isSafeReceipt` checks the closed status vocabulary, the sequence ranges and the digest shapes,
 * then rules that depend on the status decide which optional fields must be present or absent.
 * `allowsSingleExecutionConsent` and `permitsFinalExecutionConsent` add status demands on top of
 * `isSafeReceipt`, which they call last. The anonymous helpers hold the pieces the predicates
 * share, and `statusAndSequences` gives the review and consent schemas the same five leading rows.
 */
#include "EnterpriseGovernedAgentPayloadReceipts.h"

#include "Brannoway/agents/EnterpriseGovernedAgentContract.h"
#include "Brannoway/agents/EnterpriseGovernedAgentStrictDecoding.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"
#include "Brannoway/support/Text.h"

#include <algorithm>
#include <set>

namespace brannoway {

using namespace codec;

namespace {

using Contract = EnterpriseGovernedAgentContract;
using PayloadContract = EnterpriseGovernedAgentPayloadContract;

// The largest length `isSafeIdentifier` accepts for a present version string.
constexpr std::size_t kMaximumPayloadVersionLength = 160;
// An envelope must report exactly this many deterministic passes, and any other count fails
// `isSafeReceipt`.
constexpr std::int64_t kDeterministicPasses = 2;

// An absent value passes, and a present one must have SHA-256 shape.
bool isAbsentOrPayloadDigest(const std::optional<std::string> &value)
{
    return !value || Contract::isSHA256(*value);
}

// Unlike the helper above, absence fails here.
bool isPresentDigest(const std::optional<std::string> &value)
{
    return value && Contract::isSHA256(*value);
}

bool isAbsentOrVersion(const std::optional<std::string> &value)
{
    return !value || Contract::isSafeIdentifier(*value, kMaximumPayloadVersionLength);
}

// Only these two decisions are accepted, so any other decision text fails every check that uses
// this helper.
bool isDLPDecision(std::string_view decision)
{
    return agents::isOneOf(decision, {"passed", "human_review_required"});
}

// Absent, empty or blank text all fail.
bool isNonBlank(const std::optional<std::string> &value)
{
    return value && !text::isBlank(*value);
}

/// Rule 1 of the envelope: a payload carries its three digests and a decision, no payload
/// carries none of them.
bool payloadMatchesSequence(const EnterpriseGovernedAgentPayloadEnvelope &envelope)
{
    // Sequence 0 means no payload, so a single stray digest or decision fails. A negative sequence
    // reaches the second branch and is later refused by `isInt32Sequence`.
    if (envelope.payloadSequence == 0)
        return !envelope.payloadEnvelopeSHA256 && !envelope.preparedPayloadSHA256 &&
               !envelope.dlpScanSHA256 && !envelope.dlpDecision;
    return isPresentDigest(envelope.payloadEnvelopeSHA256) &&
           isPresentDigest(envelope.preparedPayloadSHA256) && isPresentDigest(envelope.dlpScanSHA256) &&
           envelope.dlpDecision && isDLPDecision(*envelope.dlpDecision);
}

bool hasSafeVersions(const EnterpriseGovernedAgentPayloadEnvelope &envelope)
{
    // Each version is optional, but when present it must be a safe identifier. The lexicon
    // snapshot is a digest, and only "AES-256-GCM" is accepted as the algorithm.
    return isAbsentOrVersion(envelope.normalizationVersion) &&
           isAbsentOrVersion(envelope.dlpPipelineVersion) && isAbsentOrVersion(envelope.dlpPolicyVersion) &&
           isAbsentOrVersion(envelope.semanticPolicyVersion) &&
           isAbsentOrPayloadDigest(envelope.semanticLexiconSnapshotSHA256) &&
           (!envelope.aeadAlgorithm || agents::isText(*envelope.aeadAlgorithm, "AES-256-GCM")) &&
           isAbsentOrVersion(envelope.keyVersion);
}

/// The counts add up to `total`; a sum that would leave the 64-bit range adds up to nothing.
bool countsAddUpTo(const std::map<std::string, std::int64_t> &counts, std::int64_t total)
{
    // The loop stops as soon as `checkedSum` gives no value, and an empty optional never equals
    // `total`. For example, {a:2, b:3} with a total of 5 passes, and an empty map passes only with
    // a total of 0.
    std::optional<std::int64_t> sum = 0;
    for (auto entry = counts.begin(); sum && entry != counts.end(); ++entry)
        sum = agents::checkedSum(*sum, entry->second);
    return sum == total;
}

bool areSafeFindingTypes(const std::vector<std::string> &names)
{
    return std::all_of(names.begin(), names.end(),
                       [](const std::string &name) { return PayloadContract::isSafeFindingType(name); });
}

bool hasConsistentFindings(const EnterpriseGovernedAgentPayloadEnvelope &envelope)
{
    // A negative count is refused before the summing starts.
    if (envelope.findingCount < 0 || !countsAddUpTo(envelope.findingCounts, envelope.findingCount))
        return false;
    if (envelope.semanticSignalCount < 0 || !agents::areDistinct(envelope.findingTypes) ||
        !agents::areDistinct(envelope.semanticSignalTypes))
        return false;
    std::set<std::string> countedTypes;
    for (const auto &entry : envelope.findingCounts)
        countedTypes.insert(entry.first);
    // The listed types and the counted keys must form the same set. For example, types ["x", "y"]
    // with counts {x:1} fail.
    if (std::set<std::string>(envelope.findingTypes.begin(), envelope.findingTypes.end()) != countedTypes)
        return false;
    if (!areSafeFindingTypes(envelope.findingTypes) || !areSafeFindingTypes(envelope.semanticSignalTypes))
        return false;
    // Every count must be at least 1. Together with the sum, a `findingCount` of 0 therefore
    // forces an empty map and an empty type list.
    return std::all_of(envelope.findingCounts.begin(), envelope.findingCounts.end(), [](const auto &entry) {
        return PayloadContract::isSafeFindingType(entry.first) && entry.second >= 1;
    });
}

/// The rule of the review's status group (the table of its receipt).
bool reviewStatusRuleHolds(const EnterpriseGovernedAgentHumanReview &review)
{
    const auto &r = review;
    // Not requested and pending reviews carry no reviewer, reviewed digest, decision or evidence.
    if (agents::isOneOf(r.status, {"not_requested", "pending"}))
        return !r.reviewerAssigned && !r.reviewedPayloadSHA256 && !r.decision && !r.reasoningSHA256 &&
               !r.evidenceSHA256;
    // During review a reviewer is assigned but nothing is decided yet. The reviewed digest may be
    // absent, but if present it must equal the prepared digest.
    if (agents::isOneOf(r.status, {"assigned", "in_review"}))
        return r.reviewerAssigned && !r.decision && !r.reasoningSHA256 && !r.evidenceSHA256 &&
               (!r.reviewedPayloadSHA256 ||
                agents::isText(*r.reviewedPayloadSHA256, r.preparedPayloadSHA256));
    // The decision must spell the status itself, so "approved" needs the decision "approved". The
    // reviewed, reasoning and evidence digests must all be present.
    if (agents::isOneOf(r.status, {"approved", "rejected"}))
        return r.reviewerAssigned && r.decision && agents::isText(*r.decision, r.status) &&
               r.reviewedPayloadSHA256 && agents::isText(*r.reviewedPayloadSHA256, r.preparedPayloadSHA256) &&
               r.reasoningSHA256 && r.evidenceSHA256;
    // "invalidated", "task_cancelled", "reviewer_authority_drift"; an unknown status fails elsewhere.
    return !r.bindingVerified;
}

bool isBoundConsent(const EnterpriseGovernedAgentExecutionConsent &consent)
{
    // Only presence is checked for the three digests. Their shape is checked by
    // `isAbsentOrPayloadDigest` in `isSafeReceipt`.
    return consent.eventSequence > 0 && consent.processingConsentEventSequence > 0 &&
           consent.payloadSequence > 0 && consent.payloadEnvelopeSHA256 && consent.preparedPayloadSHA256 &&
           consent.dlpScanSHA256 && isNonBlank(consent.validUntil) && consent.bindingVerified;
}

/// The status and the sequences that a review and a consent receipt both open with.
template <typename R> FieldRows<R> statusAndSequences()
{
    // Both the review and the consent schema start with these same five keys.
    return FieldRows<R>{
        required<R>("status", &R::status),
        required<R>("event_sequence", &R::eventSequence),
        required<R>("task_event_sequence", &R::taskEventSequence),
        required<R>("processing_consent_event_sequence", &R::processingConsentEventSequence),
        required<R>("payload_sequence", &R::payloadSequence),
    };
}

} // namespace

// The claims of no call.

BRANNOWAY_RECORD_SCHEMA(EnterpriseGovernedAgentCallClaims)
{
    return RecordSchema<R>{
        required("execution_permitted", &R::executionPermitted),
        required("network_calls", &R::networkCalls),
        required("model_calls", &R::modelCalls),
        required("tool_calls", &R::toolCalls),
        required("memory_reads", &R::memoryReads),
    };
}

bool EnterpriseGovernedAgentCallClaims::claimsNone() const
{
    // Each count must be exactly 0, so a negative count fails too.
    return !executionPermitted && networkCalls == 0 && modelCalls == 0 && toolCalls == 0 && memoryReads == 0;
}

// The payload envelope.

BRANNOWAY_RECORD_SCHEMA(EnterpriseGovernedAgentPayloadEnvelope)
{
    return RecordSchema<R>{
        required("status", &R::status),
        required("payload_sequence", &R::payloadSequence),
        optional("payload_envelope_sha256", &R::payloadEnvelopeSHA256),
        optional("prepared_payload_sha256", &R::preparedPayloadSHA256),
        optional("dlp_scan_sha256", &R::dlpScanSHA256),
        optional("dlp_decision", &R::dlpDecision),
        optional("normalization_version", &R::normalizationVersion),
        optional("dlp_pipeline_version", &R::dlpPipelineVersion),
        optional("dlp_policy_version", &R::dlpPolicyVersion),
        optional("semantic_policy_version", &R::semanticPolicyVersion),
        optional("semantic_lexicon_snapshot_sha256", &R::semanticLexiconSnapshotSHA256),
        optional("aead_algorithm", &R::aeadAlgorithm),
        optional("key_version", &R::keyVersion),
        required("finding_count", &R::findingCount),
        required("finding_types", &R::findingTypes),
        required("finding_counts", &R::findingCounts),
        required("semantic_signal_count", &R::semanticSignalCount),
        required("semantic_signal_types", &R::semanticSignalTypes),
        required("deterministic_passes", &R::deterministicPasses),
        required("binding_verified", &R::bindingVerified),
        required("idempotent_replay", &R::idempotentReplay),
        embedded(&R::calls, EnterpriseGovernedAgentCallClaims::schema()),
        required("raw_payload_recorded", &R::rawPayloadRecorded),
        required("plaintext_payload_recorded", &R::plaintextPayloadRecorded),
    };
}

bool EnterpriseGovernedAgentPayloadEnvelope::isSafeReceipt() const
{
    // The presence of the digests is tied to the payload sequence before the status or the ranges
    // are examined.
    if (!payloadMatchesSequence(*this))
        return false;
    if (!agents::isOneOf(status, {"not_prepared", "prepared", "task_cancelled", "task_event_drift",
                                  "resource_binding_drift", "access_binding_drift", "processor_consent_drift",
                                  "catalog_drift", "policy_drift", "binding_unverified"}))
        return false;
    if (!agents::isInt32Sequence(payloadSequence))
        return false;
    // Only "prepared" needs a payload and a verified binding. Other statuses may report sequence
    // 0.
    if (agents::isText(status, "prepared") && (payloadSequence == 0 || !bindingVerified))
        return false;
    if (!hasSafeVersions(*this) || !hasConsistentFindings(*this) ||
        deterministicPasses != kDeterministicPasses)
        return false;
    // An envelope passes only when it claims no call and records neither the raw nor the plaintext
    // payload.
    return calls.claimsNone() && !rawPayloadRecorded && !plaintextPayloadRecorded;
}

bool EnterpriseGovernedAgentPayloadEnvelope::allowsSingleExecutionConsent(
    std::string_view processingConsentStatus, std::string_view humanReviewStatus) const
{
    // The two status strings come from the caller, not from this receipt. The full `isSafeReceipt`
    // still runs last.
    return agents::isText(processingConsentStatus, "active") &&
           agents::isText(humanReviewStatus, "approved") && agents::isText(status, "prepared") &&
           dlpDecision && isDLPDecision(*dlpDecision) && bindingVerified && isSafeReceipt();
}

BRANNOWAY_AGENT_RECEIPT_CODEC(EnterpriseGovernedAgentPayloadEnvelope)

// The human review.

BRANNOWAY_RECORD_SCHEMA(EnterpriseGovernedAgentHumanReview)
{
    return RecordSchema<R>{
        statusAndSequences<R>(),
        required("payload_envelope_sha256", &R::payloadEnvelopeSHA256),
        required("prepared_payload_sha256", &R::preparedPayloadSHA256),
        required("dlp_scan_sha256", &R::dlpScanSHA256),
        required("dlp_decision", &R::dlpDecision),
        required("reviewer_assigned", &R::reviewerAssigned),
        optional("reviewed_payload_sha256", &R::reviewedPayloadSHA256),
        optional("decision", &R::decision),
        optional("reasoning_sha256", &R::reasoningSHA256),
        optional("evidence_sha256", &R::evidenceSHA256),
        required("binding_verified", &R::bindingVerified),
        required("idempotent_replay", &R::idempotentReplay),
        embedded(&R::calls, EnterpriseGovernedAgentCallClaims::schema()),
        required("plaintext_payload_recorded", &R::plaintextPayloadRecorded),
    };
}

bool EnterpriseGovernedAgentHumanReview::isSafeReceipt() const
{
    const bool notRequested = agents::isText(status, "not_requested");
    // "not_requested" needs an event sequence of exactly 0, and every other status needs a
    // positive one. For example, "pending" with 0 fails.
    if (notRequested ? eventSequence != 0 : eventSequence <= 0)
        return false;
    if (!agents::isOneOf(status, {"not_requested", "pending", "assigned", "in_review", "approved", "rejected",
                                  "invalidated", "task_cancelled", "reviewer_authority_drift"}))
        return false;
    // These three sequences must be positive even for "not_requested", so every review names a
    // payload.
    if (taskEventSequence <= 0 || processingConsentEventSequence <= 0 || payloadSequence <= 0)
        return false;
    // The three envelope digests are required. The reviewed, reasoning and evidence digests may be
    // absent but must have SHA-256 shape when present.
    if (!Contract::isSHA256(payloadEnvelopeSHA256) || !Contract::isSHA256(preparedPayloadSHA256) ||
        !Contract::isSHA256(dlpScanSHA256) || !isAbsentOrPayloadDigest(reviewedPayloadSHA256) ||
        !isAbsentOrPayloadDigest(reasoningSHA256) || !isAbsentOrPayloadDigest(evidenceSHA256))
        return false;
    if (!isDLPDecision(dlpDecision) || !reviewStatusRuleHolds(*this))
        return false;
    return calls.claimsNone() && !plaintextPayloadRecorded;
}

bool EnterpriseGovernedAgentHumanReview::permitsFinalExecutionConsent() const
{
    // Approval needs a matching decision, a reviewed digest equal to the prepared one and a
    // verified binding, and the full `isSafeReceipt` runs last.
    return agents::isText(status, "approved") && decision && agents::isText(*decision, "approved") &&
           reviewedPayloadSHA256 && agents::isText(*reviewedPayloadSHA256, preparedPayloadSHA256) &&
           bindingVerified && isSafeReceipt();
}

BRANNOWAY_AGENT_RECEIPT_CODEC(EnterpriseGovernedAgentHumanReview)

// The single execution consent.

BRANNOWAY_RECORD_SCHEMA(EnterpriseGovernedAgentExecutionConsent)
{
    return RecordSchema<R>{
        statusAndSequences<R>(),
        optional("payload_envelope_sha256", &R::payloadEnvelopeSHA256),
        optional("prepared_payload_sha256", &R::preparedPayloadSHA256),
        optional("dlp_scan_sha256", &R::dlpScanSHA256),
        required("max_uses", &R::maxUses),
        optional("valid_until", &R::validUntil),
        required("binding_verified", &R::bindingVerified),
        required("can_revoke", &R::canRevoke),
        required("idempotent_replay", &R::idempotentReplay),
        required("confirmation_scope", &R::confirmationScope),
        embedded(&R::calls, EnterpriseGovernedAgentCallClaims::schema()),
    };
}

bool EnterpriseGovernedAgentExecutionConsent::isSafeReceipt() const
{
    if (!agents::isOneOf(status, {"not_recorded", "active", "consumed", "revoked", "expired",
                                  "task_cancelled", "task_event_drift", "resource_binding_drift",
                                  "access_binding_drift", "processor_consent_drift", "payload_drift",
                                  "catalog_drift", "policy_drift", "binding_unverified"}))
        return false;
    // The task event must be positive, while the other three go through `isInt32Sequence`.
    if (!agents::isInt32Sequence(eventSequence) || !agents::isPositiveInt32(taskEventSequence) ||
        !agents::isInt32Sequence(processingConsentEventSequence) || !agents::isInt32Sequence(payloadSequence))
        return false;
    // Each digest is optional but must have SHA-256 shape when present. The use count must be
    // exactly 1.
    if (!isAbsentOrPayloadDigest(payloadEnvelopeSHA256) || !isAbsentOrPayloadDigest(preparedPayloadSHA256) ||
        !isAbsentOrPayloadDigest(dlpScanSHA256) || maxUses != 1)
        return false;
    const bool active = agents::isText(status, "active");
    // Revocation is offered exactly when the status is active. For example, "consumed" with
    // `canRevoke` true fails, and so does "active" with false.
    if (canRevoke != active)
        return false;
    // Only active and consumed consents need the full binding, so statuses such as "revoked" may
    // lack digests.
    if ((active || agents::isText(status, "consumed")) && !isBoundConsent(*this))
        return false;
    // The scope must be this one fixed text, and the consent must claim no call.
    return agents::isText(confirmationScope, "current_final_payload_single_execution_intent") &&
           calls.claimsNone();
}

BRANNOWAY_AGENT_RECEIPT_CODEC(EnterpriseGovernedAgentExecutionConsent)

} // namespace brannoway
