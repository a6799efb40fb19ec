/*
 * Builds the outgoing task commands: create, cancel, processing disclosure, processing consent and
 * its revocation. Each command has a field table that encodes it and a `make` factory that
 * normalises and checks its inputs, failing through `agents::refuseUnless`. Every command carries
 * a resource request built by `EnterpriseGovernedAgentResourceRequest::make` from the resource
 * identifier and expected version. Each factory sets its own confirmation flag to true, so callers
 * never supply it. Create and cancel check their idempotency key as they go. Consent and
 * revocation trim the key, fill every field, and then run their own `isSafeRequest` over the whole
 * request.
 */
#include "EnterpriseGovernedAgentTaskCommands.h"

#include "Brannoway/agents/EnterpriseGovernedAgentContract.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"
#include "Brannoway/support/Text.h"

namespace brannoway {

using namespace codec;

namespace {

using Contract = EnterpriseGovernedAgentContract;

// Bound on the trimmed plan-receipt identifier, checked as a path identifier.
constexpr std::size_t kMaximumCommandReceiptIDLength = 128;
// Bound on the notice version a consent repeats back; it matches the 160-character bound of the
// disclosure's notice version.
constexpr std::size_t kMaximumCommandNoticeVersionLength = 160;

} // namespace

// Task creation.

BRANNOWAY_RECORD_DEFINITION(EnterpriseGovernedAgentTaskCreateRequest)
{
    return RecordSchema<R>{
        required("plan_receipt_id", &R::planReceiptID),
        required("resource", &R::resource),
        required("idempotency_key", &R::idempotencyKey),
        required("confirm_create_governance_hold_task", &R::confirmCreateGovernanceHoldTask),
    };
}

// Checks run in field order: the trimmed receipt identifier first, then the key, then the
// resource. A bad receipt identifier therefore fails before the key is looked at.
EnterpriseGovernedAgentTaskCreateRequest
EnterpriseGovernedAgentTaskCreateRequest::make(std::string_view planReceiptID, std::string_view resourceID,
                                               std::int64_t expectedVersion, std::string_view idempotencyKey)
{
    EnterpriseGovernedAgentTaskCreateRequest request;
    request.planReceiptID = text::trimmed(planReceiptID);
    agents::refuseUnless(
        Contract::isSafePathIdentifier(request.planReceiptID, kMaximumCommandReceiptIDLength));
    request.idempotencyKey = agents::checkedIdempotencyKey(idempotencyKey);
    request.resource = EnterpriseGovernedAgentResourceRequest::make(resourceID, expectedVersion);
    request.confirmCreateGovernanceHoldTask = true;
    return request;
}

// The "task:create:" prefix keeps these keys apart from those of the other commands, which each
// use their own prefix.
std::string EnterpriseGovernedAgentTaskCreateRequest::makeIdempotencyKey()
{
    return agents::prefixedIdempotencyKey("task:create:");
}

// Task cancellation.

BRANNOWAY_RECORD_DEFINITION(EnterpriseGovernedAgentTaskCancelRequest)
{
    return RecordSchema<R>{
        required("resource", &R::resource),
        required("expected_event_sequence", &R::expectedEventSequence),
        required("idempotency_key", &R::idempotencyKey),
        required("confirm_cancel_governance_hold_task", &R::confirmCancelGovernanceHoldTask),
    };
}

// The expected event sequence is checked before anything is built, so zero or a negative value
// fails before the key or resource are checked.
EnterpriseGovernedAgentTaskCancelRequest
EnterpriseGovernedAgentTaskCancelRequest::make(std::string_view resourceID, std::int64_t expectedVersion,
                                               std::int64_t expectedEventSequence,
                                               std::string_view idempotencyKey)
{
    agents::refuseUnless(expectedEventSequence > 0);
    EnterpriseGovernedAgentTaskCancelRequest request;
    request.expectedEventSequence = expectedEventSequence;
    request.idempotencyKey = agents::checkedIdempotencyKey(idempotencyKey);
    request.resource = EnterpriseGovernedAgentResourceRequest::make(resourceID, expectedVersion);
    request.confirmCancelGovernanceHoldTask = true;
    return request;
}

std::string EnterpriseGovernedAgentTaskCancelRequest::makeIdempotencyKey()
{
    return agents::prefixedIdempotencyKey("task:cancel:");
}

// The processing disclosure.

BRANNOWAY_RECORD_DEFINITION(EnterpriseGovernedAgentProcessingDisclosureRequest)
{
    return RecordSchema<R>{
        required("resource", &R::resource),
    };
}

// Carries only the resource binding; no key or confirmation is sent for a disclosure read.
EnterpriseGovernedAgentProcessingDisclosureRequest
EnterpriseGovernedAgentProcessingDisclosureRequest::make(std::string_view resourceID,
                                                         std::int64_t expectedVersion)
{
    return {EnterpriseGovernedAgentResourceRequest::make(resourceID, expectedVersion)};
}

// Processing consent.

BRANNOWAY_RECORD_DEFINITION(EnterpriseGovernedAgentProcessingConsentRequest)
{
    return RecordSchema<R>{
        required("resource", &R::resource),
        required("expected_task_event_sequence", &R::expectedTaskEventSequence),
        required("expected_consent_event_sequence", &R::expectedConsentEventSequence),
        required("idempotency_key", &R::idempotencyKey),
        required("notice_version", &R::noticeVersion),
        required("disclosure_sha256", &R::disclosureSHA256),
        required("processor_manifest_set_sha256", &R::processorManifestSetSHA256),
        required("confirm_processor_disclosure_and_future_processing",
                 &R::confirmProcessorDisclosureAndFutureProcessing),
    };
}

// Unlike create and cancel, nothing is refused while the fields are filled. Only the key is
// trimmed; the notice version and digests are kept as given. The single `isSafeRequest` at the end
// judges the whole request.
EnterpriseGovernedAgentProcessingConsentRequest EnterpriseGovernedAgentProcessingConsentRequest::make(
    std::string_view resourceID, std::int64_t expectedVersion, std::int64_t expectedTaskEventSequence,
    std::int64_t expectedConsentEventSequence, std::string_view idempotencyKey,
    std::string_view noticeVersion, std::string_view disclosureSHA256,
    std::string_view processorManifestSetSHA256)
{
    EnterpriseGovernedAgentProcessingConsentRequest request;
    request.expectedTaskEventSequence = expectedTaskEventSequence;
    request.expectedConsentEventSequence = expectedConsentEventSequence;
    request.idempotencyKey = text::trimmed(idempotencyKey);
    request.noticeVersion = std::string(noticeVersion);
    request.disclosureSHA256 = std::string(disclosureSHA256);
    request.processorManifestSetSHA256 = std::string(processorManifestSetSHA256);
    request.resource = EnterpriseGovernedAgentResourceRequest::make(resourceID, expectedVersion);
    request.confirmProcessorDisclosureAndFutureProcessing = true;
    // The last step: a request that fails any rule is never returned.
    agents::refuseUnless(request.isSafeRequest());
    return request;
}

// Own prefix, so a consent key never collides with a revocation key made for the same task.
std::string EnterpriseGovernedAgentProcessingConsentRequest::makeIdempotencyKey()
{
    return agents::prefixedIdempotencyKey("processor:consent:");
}

// The task sequence must be a positive 32-bit value. The consent sequence is held to
// `agents::isInt32Sequence`, a different test from the positive one that both of the revocation's
// sequences must pass.
bool EnterpriseGovernedAgentProcessingConsentRequest::isSafeRequest() const
{
    return resource.isSafeRequest() && agents::isPositiveInt32(expectedTaskEventSequence) &&
           agents::isInt32Sequence(expectedConsentEventSequence) &&
           Contract::isValidIdempotencyKey(idempotencyKey) &&
           Contract::isSafeIdentifier(noticeVersion, kMaximumCommandNoticeVersionLength) &&
           Contract::isSHA256(disclosureSHA256) && Contract::isSHA256(processorManifestSetSHA256) &&
           confirmProcessorDisclosureAndFutureProcessing;
}

// Revoking processing consent.

BRANNOWAY_RECORD_DEFINITION(EnterpriseGovernedAgentProcessingConsentRevokeRequest)
{
    return RecordSchema<R>{
        required("resource", &R::resource),
        required("expected_task_event_sequence", &R::expectedTaskEventSequence),
        required("expected_consent_event_sequence", &R::expectedConsentEventSequence),
        required("idempotency_key", &R::idempotencyKey),
        required("confirm_revoke_processing_consent", &R::confirmRevokeProcessingConsent),
    };
}

// Built like the consent request, but with no notice or digests; the full check runs only once
// every field is set.
EnterpriseGovernedAgentProcessingConsentRevokeRequest
EnterpriseGovernedAgentProcessingConsentRevokeRequest::make(std::string_view resourceID,
                                                            std::int64_t expectedVersion,
                                                            std::int64_t expectedTaskEventSequence,
                                                            std::int64_t expectedConsentEventSequence,
                                                            std::string_view idempotencyKey)
{
    EnterpriseGovernedAgentProcessingConsentRevokeRequest request;
    request.expectedTaskEventSequence = expectedTaskEventSequence;
    request.expectedConsentEventSequence = expectedConsentEventSequence;
    request.idempotencyKey = text::trimmed(idempotencyKey);
    request.resource = EnterpriseGovernedAgentResourceRequest::make(resourceID, expectedVersion);
    request.confirmRevokeProcessingConsent = true;
    agents::refuseUnless(request.isSafeRequest());
    return request;
}

std::string EnterpriseGovernedAgentProcessingConsentRevokeRequest::makeIdempotencyKey()
{
    return agents::prefixedIdempotencyKey("processor:revoke:");
}

// Both sequences must be positive 32-bit values. No notice version or digest is checked, since a
// revocation carries none.
bool EnterpriseGovernedAgentProcessingConsentRevokeRequest::isSafeRequest() const
{
    return resource.isSafeRequest() && agents::isPositiveInt32(expectedTaskEventSequence) &&
           agents::isPositiveInt32(expectedConsentEventSequence) &&
           Contract::isValidIdempotencyKey(idempotencyKey) && confirmRevokeProcessingConsent;
}

} // namespace brannoway
