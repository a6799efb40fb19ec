/*
 * Builds, checks, encodes and decodes four payload commands: preparing an encrypted payload
 * envelope, requesting human review, recording execution consent and revoking it. Each command has
 * a table of JSON fields, built once on first use, which both `schema` and `decode` read. `decode`
 * never returns the table's raw result; it sends the fields back through that command's maker, so
 * a decoded body must meet the same rules as one built in code. Review and consent share one
 * maker, boundRequest, which sets their differently named members through pointers to members.
 * isSafeRequest repeats the checks on a finished request.
 */
#include "EnterpriseGovernedAgentPayloadCommands.h"

#include "Brannoway/agents/EnterpriseGovernedAgentContract.h"
#include "Brannoway/agents/EnterpriseGovernedAgentStrictDecoding.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/Text.h"

namespace brannoway {

using namespace codec;

namespace {

using Contract = EnterpriseGovernedAgentContract;

/// The rules every command repeats on its finished body.
bool isSafeCommand(const EnterpriseGovernedAgentResourceRequest &resource, const std::string &key,
                   bool confirmed)
{
    // All three must hold. `confirmed` is the command's confirmation flag, which every maker in
    // this file sets to true, so a request holding false fails here.
    return resource.isSafeRequest() && Contract::isValidIdempotencyKey(key) && confirmed;
}

/// The sequences and digests of a command bound to one prepared payload: positive task,
/// consent and payload sequences, the command's own event from 0, and three digests.
bool isBoundToPayload(std::int64_t task, std::int64_t consent, std::int64_t payload, std::int64_t ownEvent,
                      const std::string &envelopeDigest, const std::string &preparedDigest,
                      const std::string &scanDigest)
{
    // Task, consent and payload sequences must be at least 1, while the command's own event
    // sequence may be 0. So ownEvent 0 with payload 1 passes, but payload 0 fails. Each digest
    // must also pass Contract::isSHA256.
    return task > 0 && consent > 0 && payload > 0 && ownEvent >= 0 && Contract::isSHA256(envelopeDigest) &&
           Contract::isSHA256(preparedDigest) && Contract::isSHA256(scanDigest);
}

/// The envelope's three digests, refused unless all present.
struct EnvelopeDigests
{
    std::string envelope;
    std::string prepared;
    std::string scan;

    static EnvelopeDigests of(const EnterpriseGovernedAgentPayloadEnvelope &envelope)
    {
        // The envelope's digests are optional members. If any one is absent, the command is
        // refused before boundRequest runs, so an envelope lacking a digest cannot produce a
        // command.
        agents::refuseUnless(envelope.payloadEnvelopeSHA256 && envelope.preparedPayloadSHA256 &&
                             envelope.dlpScanSHA256);
        return {*envelope.payloadEnvelopeSHA256, *envelope.preparedPayloadSHA256, *envelope.dlpScanSHA256};
    }
};

/// The members in which the commands bound to one prepared payload differ: the sequence of
/// their own event and their confirmation.
template <typename Request> struct OwnMembers
{
    // Pointers to members of Request. boundRequest, rebuiltBoundRequest and isSafeBoundRequest
    // read and write through them with `.*`, so one template serves both commands.
    std::int64_t Request::*event;
    bool Request::*confirmation;
};

// Review binds expectedHumanReviewEventSequence and confirmRequestHumanReview. The consent
// constant below binds the execution-consent pair. Both are constexpr, so the pointers are fixed
// at compile time.
constexpr OwnMembers<EnterpriseGovernedAgentHumanReviewRequest> kReviewMembers{
    &EnterpriseGovernedAgentHumanReviewRequest::expectedHumanReviewEventSequence,
    &EnterpriseGovernedAgentHumanReviewRequest::confirmRequestHumanReview};
constexpr OwnMembers<EnterpriseGovernedAgentExecutionConsentRequest> kConsentMembers{
    &EnterpriseGovernedAgentExecutionConsentRequest::expectedExecutionConsentEventSequence,
    &EnterpriseGovernedAgentExecutionConsentRequest::confirmFinalPayloadForSingleExecution};

/// A command bound to one prepared payload, checked in its order: the key, then the sequences
/// and digests, then the case binding.
template <typename Request>
Request boundRequest(OwnMembers<Request> own, std::string_view resourceID, std::int64_t expectedVersion,
                     std::int64_t task, std::int64_t consent, std::int64_t payload,
                     std::int64_t ownEventSequence, std::string_view key, const EnvelopeDigests &digests)
{
    // The key is checked first, then the sequences and digests, then the resource. The first rule
    // that fails decides which refusal surfaces, and nothing is returned half filled.
    Request request;
    request.idempotencyKey = agents::checkedIdempotencyKey(key);
    agents::refuseUnless(isBoundToPayload(task, consent, payload, ownEventSequence, digests.envelope,
                                          digests.prepared, digests.scan));
    // The resource is made only after the key, sequences and digests have passed.
    request.resource = EnterpriseGovernedAgentResourceRequest::make(resourceID, expectedVersion);
    request.expectedTaskEventSequence = task;
    request.expectedProcessingConsentEventSequence = consent;
    request.expectedPayloadSequence = payload;
    // The pointer writes the sequence into the command's own event member:
    // expectedHumanReviewEventSequence for review, expectedExecutionConsentEventSequence for
    // consent.
    request.*own.event = ownEventSequence;
    request.payloadEnvelopeSHA256 = digests.envelope;
    request.preparedPayloadSHA256 = digests.prepared;
    request.dlpScanSHA256 = digests.scan;
    // Set last, and always true, so no request built through this path is unconfirmed.
    request.*own.confirmation = true;
    return request;
}

/// The same command rebuilt from its decoded form, so that it passes the maker's rules again.
template <typename Request> Request rebuiltBoundRequest(OwnMembers<Request> own, const Request &read)
{
    // The decoded values pass again through the key, sequence, digest and resource checks. The
    // envelope-status checks of `make` cannot run here, because the body carries only the digests,
    // not the envelope.
    return boundRequest(own, read.resource.resourceID, read.resource.expectedVersion,
                        read.expectedTaskEventSequence, read.expectedProcessingConsentEventSequence,
                        read.expectedPayloadSequence, read.*own.event, read.idempotencyKey,
                        {read.payloadEnvelopeSHA256, read.preparedPayloadSHA256, read.dlpScanSHA256});
}

template <typename Request> bool isSafeBoundRequest(const Request &request, OwnMembers<Request> own)
{
    // The finished-request test: the common rules plus the payload binding, read through the same
    // member pointers that boundRequest wrote.
    return isSafeCommand(request.resource, request.idempotencyKey, request.*own.confirmation) &&
           isBoundToPayload(request.expectedTaskEventSequence, request.expectedProcessingConsentEventSequence,
                            request.expectedPayloadSequence, request.*own.event,
                            request.payloadEnvelopeSHA256, request.preparedPayloadSHA256,
                            request.dlpScanSHA256);
}

/// The task and processing-consent sequences every command binds.
template <typename R> FieldRows<R> taskAndConsentSequences()
{
    // Returned by value, so each table that calls this gets its own copy of the two rows, joined
    // with that table's other rows.
    return FieldRows<R>{
        required<R>("expected_task_event_sequence", &R::expectedTaskEventSequence),
        required<R>("expected_processing_consent_event_sequence", &R::expectedProcessingConsentEventSequence),
    };
}

/// The envelope's three digests a command bound to the payload repeats.
template <typename R> FieldRows<R> envelopeDigestRows()
{
    // Used by the review and consent tables only. The revocation table binds no digests.
    return FieldRows<R>{
        required<R>("payload_envelope_sha256", &R::payloadEnvelopeSHA256),
        required<R>("prepared_payload_sha256", &R::preparedPayloadSHA256),
        required<R>("dlp_scan_sha256", &R::dlpScanSHA256),
    };
}

} // namespace

// The payload envelope command.

namespace {

const agents::CommandTables<EnterpriseGovernedAgentPayloadEnvelopeRequest> &envelopeTables()
{
    using R = EnterpriseGovernedAgentPayloadEnvelopeRequest;
    // A function-local static, so its initialization runs once, is thread-safe, and gives schema
    // and decode the same table. The first two entries are the confirmation field's JSON name and
    // its member.
    static const agents::CommandTables<R> kTables{
        "confirm_prepare_encrypted_payload",
        &R::confirmPrepareEncryptedPayload,
        taskAndConsentSequences<R>(),
        required<R>("idempotency_key", &R::idempotencyKey),
        required<R>("payload_text", &R::payloadText),
    };
    return kTables;
}

} // namespace

const RecordSchema<EnterpriseGovernedAgentPayloadEnvelopeRequest> &
EnterpriseGovernedAgentPayloadEnvelopeRequest::schema()
{
    // The schema is the whole table, the same object decode reads.
    return envelopeTables().whole();
}

EnterpriseGovernedAgentPayloadEnvelopeRequest EnterpriseGovernedAgentPayloadEnvelopeRequest::make(
    std::string_view resourceID, std::int64_t expectedVersion, std::int64_t expectedTaskEventSequence,
    std::int64_t expectedProcessingConsentEventSequence, std::string_view idempotencyKey,
    std::string_view payloadText)
{
    EnterpriseGovernedAgentPayloadEnvelopeRequest request;
    // Both sequences must pass isPositiveInt32 here, while isSafeRequest only requires them to be
    // above 0. Either failing refuses before the key is checked.
    agents::refuseUnless(agents::isPositiveInt32(expectedTaskEventSequence) &&
                         agents::isPositiveInt32(expectedProcessingConsentEventSequence));
    request.idempotencyKey = agents::checkedIdempotencyKey(idempotencyKey);
    // The payload text is checked before the resource is made. The text is copied into the request
    // only after every check has passed.
    agents::refuseUnless(EnterpriseGovernedAgentPayloadContract::isValidPayloadText(payloadText));
    request.resource = EnterpriseGovernedAgentResourceRequest::make(resourceID, expectedVersion);
    request.expectedTaskEventSequence = expectedTaskEventSequence;
    request.expectedProcessingConsentEventSequence = expectedProcessingConsentEventSequence;
    request.payloadText = std::string(payloadText);
    request.confirmPrepareEncryptedPayload = true;
    return request;
}

std::string EnterpriseGovernedAgentPayloadEnvelopeRequest::makeIdempotencyKey()
{
    // Each command uses its own prefix: "payload:" here, and "human-review:", "execution-consent:"
    // and "execution-revoke:" below.
    return agents::prefixedIdempotencyKey("payload:");
}

bool EnterpriseGovernedAgentPayloadEnvelopeRequest::isSafeRequest() const
{
    return isSafeCommand(resource, idempotencyKey, confirmPrepareEncryptedPayload) &&
           expectedTaskEventSequence > 0 && expectedProcessingConsentEventSequence > 0 &&
           EnterpriseGovernedAgentPayloadContract::isValidPayloadText(payloadText);
}

EnterpriseGovernedAgentPayloadEnvelopeRequest
EnterpriseGovernedAgentPayloadEnvelopeRequest::decode(const nlohmann::json &json, const CodingPath &path)
{
    // The table reads the fields, then `make` checks them again. A decoded body therefore meets
    // the isPositiveInt32, key and payload-text rules too.
    const auto read = envelopeTables().decode(json, path);
    return make(read.resource.resourceID, read.resource.expectedVersion, read.expectedTaskEventSequence,
                read.expectedProcessingConsentEventSequence, read.idempotencyKey, read.payloadText);
}

BRANNOWAY_RECORD_ENCODE(EnterpriseGovernedAgentPayloadEnvelopeRequest)
BRANNOWAY_RECORD_EQUAL(EnterpriseGovernedAgentPayloadEnvelopeRequest)

// The human review command.

namespace {

const agents::CommandTables<EnterpriseGovernedAgentHumanReviewRequest> &reviewTables()
{
    using R = EnterpriseGovernedAgentHumanReviewRequest;
    static const agents::CommandTables<R> kTables{
        "confirm_request_human_review",
        &R::confirmRequestHumanReview,
        taskAndConsentSequences<R>(),
        required<R>("expected_payload_sequence", &R::expectedPayloadSequence),
        required<R>("expected_human_review_event_sequence", &R::expectedHumanReviewEventSequence),
        envelopeDigestRows<R>(),
        required<R>("idempotency_key", &R::idempotencyKey),
    };
    return kTables;
}

} // namespace

const RecordSchema<EnterpriseGovernedAgentHumanReviewRequest> &
EnterpriseGovernedAgentHumanReviewRequest::schema()
{
    return reviewTables().whole();
}

EnterpriseGovernedAgentHumanReviewRequest EnterpriseGovernedAgentHumanReviewRequest::make(
    std::string_view resourceID, std::int64_t expectedVersion, std::int64_t expectedTaskEventSequence,
    std::int64_t expectedProcessingConsentEventSequence, std::int64_t expectedHumanReviewEventSequence,
    std::string_view idempotencyKey, const EnterpriseGovernedAgentPayloadEnvelope &payloadEnvelope)
{
    // A review can be built only from an envelope whose status is "prepared", whose binding is
    // verified and whose receipt passes isSafeReceipt.
    agents::refuseUnless(agents::isText(payloadEnvelope.status, "prepared") &&
                         payloadEnvelope.bindingVerified && payloadEnvelope.isSafeReceipt());
    // The payload sequence and the three digests come from the envelope, not from the caller. The
    // review event sequence becomes the command's own event.
    return boundRequest(kReviewMembers, resourceID, expectedVersion, expectedTaskEventSequence,
                        expectedProcessingConsentEventSequence, payloadEnvelope.payloadSequence,
                        expectedHumanReviewEventSequence, idempotencyKey,
                        EnvelopeDigests::of(payloadEnvelope));
}

std::string EnterpriseGovernedAgentHumanReviewRequest::makeIdempotencyKey()
{
    return agents::prefixedIdempotencyKey("human-review:");
}

bool EnterpriseGovernedAgentHumanReviewRequest::isSafeRequest() const
{
    // Calls the shared test with the review member pointers, so it reads the review's own event
    // and confirmation.
    return isSafeBoundRequest(*this, kReviewMembers);
}

EnterpriseGovernedAgentHumanReviewRequest
EnterpriseGovernedAgentHumanReviewRequest::decode(const nlohmann::json &json, const CodingPath &path)
{
    // Rebuilt through boundRequest rather than make, because the decoded body has no envelope to
    // pass to make.
    return rebuiltBoundRequest(kReviewMembers, reviewTables().decode(json, path));
}

BRANNOWAY_RECORD_ENCODE(EnterpriseGovernedAgentHumanReviewRequest)
BRANNOWAY_RECORD_EQUAL(EnterpriseGovernedAgentHumanReviewRequest)

// The execution consent command.

namespace {

const agents::CommandTables<EnterpriseGovernedAgentExecutionConsentRequest> &consentTables()
{
    using R = EnterpriseGovernedAgentExecutionConsentRequest;
    static const agents::CommandTables<R> kTables{
        "confirm_final_payload_for_single_execution",
        &R::confirmFinalPayloadForSingleExecution,
        taskAndConsentSequences<R>(),
        required<R>("expected_payload_sequence", &R::expectedPayloadSequence),
        required<R>("expected_execution_consent_event_sequence", &R::expectedExecutionConsentEventSequence),
        required<R>("idempotency_key", &R::idempotencyKey),
        envelopeDigestRows<R>(),
    };
    return kTables;
}

} // namespace

const RecordSchema<EnterpriseGovernedAgentExecutionConsentRequest> &
EnterpriseGovernedAgentExecutionConsentRequest::schema()
{
    return consentTables().whole();
}

EnterpriseGovernedAgentExecutionConsentRequest EnterpriseGovernedAgentExecutionConsentRequest::make(
    std::string_view resourceID, std::int64_t expectedVersion, std::int64_t expectedTaskEventSequence,
    std::int64_t expectedProcessingConsentEventSequence, std::int64_t expectedExecutionConsentEventSequence,
    std::string_view idempotencyKey, const EnterpriseGovernedAgentPayloadEnvelope &payloadEnvelope,
    std::string_view processingConsentStatus, std::string_view humanReviewStatus)
{
    // The envelope alone decides, given the processing-consent and human-review status strings,
    // whether single-execution consent may be built. After that, the path matches review's.
    agents::refuseUnless(
        payloadEnvelope.allowsSingleExecutionConsent(processingConsentStatus, humanReviewStatus));
    // As in review, the payload sequence and digests are taken from the envelope.
    return boundRequest(kConsentMembers, resourceID, expectedVersion, expectedTaskEventSequence,
                        expectedProcessingConsentEventSequence, payloadEnvelope.payloadSequence,
                        expectedExecutionConsentEventSequence, idempotencyKey,
                        EnvelopeDigests::of(payloadEnvelope));
}

std::string EnterpriseGovernedAgentExecutionConsentRequest::makeIdempotencyKey()
{
    return agents::prefixedIdempotencyKey("execution-consent:");
}

bool EnterpriseGovernedAgentExecutionConsentRequest::isSafeRequest() const
{
    return isSafeBoundRequest(*this, kConsentMembers);
}

EnterpriseGovernedAgentExecutionConsentRequest
EnterpriseGovernedAgentExecutionConsentRequest::decode(const nlohmann::json &json, const CodingPath &path)
{
    // As for review: the decoded fields go through boundRequest again, and the envelope check of
    // make is not repeated.
    return rebuiltBoundRequest(kConsentMembers, consentTables().decode(json, path));
}

BRANNOWAY_RECORD_ENCODE(EnterpriseGovernedAgentExecutionConsentRequest)
BRANNOWAY_RECORD_EQUAL(EnterpriseGovernedAgentExecutionConsentRequest)

// The execution consent revocation.

namespace {

const agents::CommandTables<EnterpriseGovernedAgentExecutionConsentRevokeRequest> &revokeTables()
{
    using R = EnterpriseGovernedAgentExecutionConsentRevokeRequest;
    static const agents::CommandTables<R> kTables{
        "confirm_revoke_execution_consent",
        &R::confirmRevokeExecutionConsent,
        taskAndConsentSequences<R>(),
        required<R>("expected_payload_sequence", &R::expectedPayloadSequence),
        required<R>("expected_execution_consent_event_sequence", &R::expectedExecutionConsentEventSequence),
        required<R>("idempotency_key", &R::idempotencyKey),
    };
    return kTables;
}

bool hasRevocableSequences(const EnterpriseGovernedAgentExecutionConsentRevokeRequest &request)
{
    // Revocation binds no digests, so every sequence must be at least 1, unlike isBoundToPayload's
    // own event. For example, a revocation with execution-consent event 0 is refused.
    return request.expectedTaskEventSequence > 0 && request.expectedProcessingConsentEventSequence > 0 &&
           request.expectedPayloadSequence > 0 && request.expectedExecutionConsentEventSequence > 0;
}

} // namespace

const RecordSchema<EnterpriseGovernedAgentExecutionConsentRevokeRequest> &
EnterpriseGovernedAgentExecutionConsentRevokeRequest::schema()
{
    return revokeTables().whole();
}

EnterpriseGovernedAgentExecutionConsentRevokeRequest
EnterpriseGovernedAgentExecutionConsentRevokeRequest::make(
    std::string_view resourceID, std::int64_t expectedVersion, std::int64_t expectedTaskEventSequence,
    std::int64_t expectedProcessingConsentEventSequence, std::int64_t expectedPayloadSequence,
    std::int64_t expectedExecutionConsentEventSequence, std::string_view idempotencyKey)
{
    EnterpriseGovernedAgentExecutionConsentRevokeRequest request;
    // The sequences are stored before they are tested, so hasRevocableSequences can test the
    // request itself, the same test isSafeRequest uses.
    request.expectedTaskEventSequence = expectedTaskEventSequence;
    request.expectedProcessingConsentEventSequence = expectedProcessingConsentEventSequence;
    request.expectedPayloadSequence = expectedPayloadSequence;
    request.expectedExecutionConsentEventSequence = expectedExecutionConsentEventSequence;
    agents::refuseUnless(hasRevocableSequences(request));
    // The key and resource are checked only after all four sequences have passed.
    request.idempotencyKey = agents::checkedIdempotencyKey(idempotencyKey);
    request.resource = EnterpriseGovernedAgentResourceRequest::make(resourceID, expectedVersion);
    request.confirmRevokeExecutionConsent = true;
    return request;
}

std::string EnterpriseGovernedAgentExecutionConsentRevokeRequest::makeIdempotencyKey()
{
    return agents::prefixedIdempotencyKey("execution-revoke:");
}

bool EnterpriseGovernedAgentExecutionConsentRevokeRequest::isSafeRequest() const
{
    return isSafeCommand(resource, idempotencyKey, confirmRevokeExecutionConsent) &&
           hasRevocableSequences(*this);
}

EnterpriseGovernedAgentExecutionConsentRevokeRequest
EnterpriseGovernedAgentExecutionConsentRevokeRequest::decode(const nlohmann::json &json,
                                                             const CodingPath &path)
{
    const auto read = revokeTables().decode(json, path);
    // The decoded fields go back through make, so a body with any sequence at 0, or with a bad key
    // or resource, refuses.
    return make(read.resource.resourceID, read.resource.expectedVersion, read.expectedTaskEventSequence,
                read.expectedProcessingConsentEventSequence, read.expectedPayloadSequence,
                read.expectedExecutionConsentEventSequence, read.idempotencyKey);
}

BRANNOWAY_RECORD_ENCODE(EnterpriseGovernedAgentExecutionConsentRevokeRequest)
BRANNOWAY_RECORD_EQUAL(EnterpriseGovernedAgentExecutionConsentRevokeRequest)

} // namespace brannoway
