/*
 * Sends the DLP exception calls and refuses any answer that does not match what was asked. Each
 * request entry point first checks its preflight, then hands the clearance identifier, policy
 * binding and exit to one shared routine that encodes a create body, posts it and compares the
 * answer field by field with those inputs. Approve, reject and revoke test the copy's status
 * locally, build an action path from its identifier and post its revision (with a checked reason
 * for reject and revoke). The answer must then pass `validatedTransition` against that copy. The
 * pending list is fetched with a fixed limit of 100 and checked for status and repeated
 * identifiers.
 */
#include "EnterpriseDLPExceptionCalls.h"

#include "Brannoway/client/EnterprisePathSegment.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/Text.h"
#include "Brannoway/support/ValueRules.h"

#include <nlohmann/json.hpp>

#include <set>

namespace brannoway {

namespace {

// Root of every path here: the list and create calls use it alone, and the decisions append an
// identifier segment and an action.
constexpr std::string_view kExceptionsPath = "/dlp-exceptions";

// Body of the create call, encoded as `preflight_event_id` and `reason`; the reason placed here
// has already passed `enterpriseDLPExceptionReason`.
struct EnterpriseDLPExceptionCreateRequest
{
    std::string preflightEventID;
    std::string reason;

    // Built once on first use as a function-local static, so every encode shares one schema; both
    // keys are required.
    static const codec::RecordSchema<EnterpriseDLPExceptionCreateRequest> &schema()
    {
        using namespace codec;
        using R = EnterpriseDLPExceptionCreateRequest;
        static const RecordSchema<R> kSchema{required("preflight_event_id", &R::preflightEventID),
                                             required("reason", &R::reason)};
        return kSchema;
    }
    [[nodiscard]] nlohmann::json encode() const { return schema().encode(*this); }
};

// Body of an approval: only the revision of the copy being decided, sent as `expected_revision`.
struct EnterpriseDLPExceptionRevisionRequest
{
    std::int64_t expectedRevision = 0;

    static const codec::RecordSchema<EnterpriseDLPExceptionRevisionRequest> &schema()
    {
        using namespace codec;
        using R = EnterpriseDLPExceptionRevisionRequest;
        static const RecordSchema<R> kSchema{required("expected_revision", &R::expectedRevision)};
        return kSchema;
    }
    [[nodiscard]] nlohmann::json encode() const { return schema().encode(*this); }
};

// Body of a rejection or revocation: the copy's revision plus the checked reason.
struct EnterpriseDLPExceptionReasonRequest
{
    std::int64_t expectedRevision = 0;
    std::string reason;

    static const codec::RecordSchema<EnterpriseDLPExceptionReasonRequest> &schema()
    {
        using namespace codec;
        using R = EnterpriseDLPExceptionReasonRequest;
        static const RecordSchema<R> kSchema{required("expected_revision", &R::expectedRevision),
                                             required("reason", &R::reason)};
        return kSchema;
    }
    [[nodiscard]] nlohmann::json encode() const { return schema().encode(*this); }
};

/// The common end of the three request variants, once the preflight has passed its checks.
EnterpriseDLPException requestDLPException(const EnterpriseAPIClient &client,
                                           const std::string &preflightEventID,
                                           const EnterpriseDLPPolicyBinding &binding, EnterpriseDLPExit exit,
                                           std::string_view reason, const std::string &requesterID,
                                           const std::string &sessionJTI, std::stop_token stop)
{
    // Identifiers outside 1 to 100 and 1 to 120 characters of trimmed plain text stop the call
    // before the reason is checked or anything is sent; such a local refusal is reported as
    // `invalidResponse`, the same as a bad answer.
    if (!isTrimmedPlainText(preflightEventID, 1, 100) || !isTrimmedPlainText(requesterID, 1, 120))
        throw EnterpriseAPIError::invalidResponse();
    // The reason is trimmed and checked while the body is built, so a reason that breaks the rule
    // throws its 422 before the request is posted.
    const EnterpriseDLPExceptionCreateRequest body{preflightEventID, enterpriseDLPExceptionReason(reason)};
    EnterpriseDLPException answer = client.sendJSON<EnterpriseDLPException>(
        std::string(kExceptionsPath), EnterpriseHTTPMethod::Post, {}, body.encode(), sessionJTI, {}, stop);
    using text::canonicallyEqual;
    // The answer must be a brand-new request: pending at revision 1, for this preflight and exit,
    // filed by this requester, and bound to the same policy release, release version and scope.
    // Texts are compared with `text::canonicallyEqual` rather than byte equality.
    const bool fresh = answer.status == EnterpriseDLPExceptionStatus::Pending && answer.revision == 1 &&
                       canonicallyEqual(answer.preflightEventID, preflightEventID) && answer.exit == exit &&
                       canonicallyEqual(answer.requestedByActorID, requesterID) &&
                       canonicallyEqual(answer.policyReleaseID, binding.releaseID) &&
                       canonicallyEqual(answer.policyReleaseVersion, binding.releaseVersion) &&
                       canonicallyEqual(answer.policyScope, binding.scope);
    if (!fresh)
        throw EnterpriseAPIError::invalidResponse();
    return answer;
}

/// "/dlp-exceptions/<id>/<action>", the identifier as one checked segment.
std::string dlpExceptionActionPath(const EnterpriseDLPException &exception, std::string_view action)
{
    // Only these three actions are built; any other text throws before a path exists.
    if (action != "approve" && action != "reject" && action != "revoke")
        throw EnterpriseAPIError::invalidResponse();
    // The limit counts characters, not bytes, so a 64-character identifier in a multibyte script
    // passes here even though it is longer in bytes.
    if (text::characterCount(exception.id) > 64)
        throw EnterpriseAPIError::invalidResponse();
    // The identifier passes `enterpriseIdentifierSegment` first, and only that result is encoded
    // and placed between the root and the action.
    const std::string segment = enterpriseIdentifierSegment(exception.id);
    return std::string(kExceptionsPath) + "/" + enterpriseEncodedPathSegment(segment) + "/" +
           std::string(action);
}

// Passes when the copy's status is any of `allowed`, scanning in order; an empty list always
// throws `invalidResponse`. Callers use it so that a decision on a copy in the wrong state is
// refused before anything is sent.
void requireStatus(const EnterpriseDLPException &exception,
                   std::initializer_list<EnterpriseDLPExceptionStatus> allowed)
{
    for (const EnterpriseDLPExceptionStatus status : allowed) {
        if (exception.status == status)
            return;
    }
    throw EnterpriseAPIError::invalidResponse();
}

EnterpriseDLPException decide(const EnterpriseAPIClient &client, const EnterpriseDLPException &exception,
                              const std::string &path, const nlohmann::json &body,
                              EnterpriseDLPExceptionStatus to, const std::string &sessionJTI,
                              std::stop_token stop)
{
    // The answer is not trusted on its own: `validatedTransition` judges it against the copy the
    // caller acted on and the expected status, and only its result is returned.
    const EnterpriseDLPException answer = client.sendJSON<EnterpriseDLPException>(
        path, EnterpriseHTTPMethod::Post, {}, body, sessionJTI, {}, stop);
    return answer.validatedTransition(exception, to);
}

} // namespace

// `validated()` is called only for its throw, and the returned reference is dropped. A fit
// preflight must then also be blocked with at least one finding, and its clearance identifier is
// what the exception is filed against.
EnterpriseDLPException requestDLPException(const EnterpriseAPIClient &client,
                                           const DocumentDownloadPreflight &preflight,
                                           std::string_view reason, const std::string &requesterID,
                                           const std::string &sessionJTI, std::stop_token stop)
{
    (void)preflight.validated();
    if (preflight.status != "blocked" || preflight.findingCount < 1)
        throw EnterpriseAPIError::invalidResponse();
    return requestDLPException(client, preflight.clearanceID, preflight.dlpPolicyBinding(),
                               EnterpriseDLPExit::DocumentDownload, reason, requesterID, sessionJTI, stop);
}

EnterpriseDLPException requestDLPException(const EnterpriseAPIClient &client,
                                           const DocumentRepresentationPreflight &preflight,
                                           std::string_view reason, const std::string &requesterID,
                                           const std::string &sessionJTI, std::stop_token stop)
{
    (void)preflight.validated();
    // A blocked read that already carries an exception status, which `validated()` allows only as
    // "approved", is refused; only a blocked read with no exception status goes through.
    if (preflight.status != "blocked" || preflight.exceptionStatus)
        throw EnterpriseAPIError::invalidResponse();
    return requestDLPException(client, preflight.clearanceID, preflight.dlpPolicyBinding(),
                               EnterpriseDLPExit::DocumentDownload, reason, requesterID, sessionJTI, stop);
}

EnterpriseDLPException requestDLPException(const EnterpriseAPIClient &client,
                                           const EnterpriseEvidenceOriginalPreflight &preflight,
                                           std::string_view reason, const std::string &requesterID,
                                           const std::string &sessionJTI, std::stop_token stop)
{
    // Evidence preflights are not judged during decoding, so `validatedDLPBinding` does both the
    // checks and the binding extraction, throwing `invalidResponse` when the preflight is unfit.
    const EnterpriseDLPPolicyBinding binding = preflight.validatedDLPBinding();
    return requestDLPException(client, preflight.clearanceID, binding, EnterpriseDLPExit::EvidenceTextAccess,
                               reason, requesterID, sessionJTI, stop);
}

std::vector<EnterpriseDLPException> pendingDLPExceptions(const EnterpriseAPIClient &client,
                                                         std::int64_t limit, const std::string &sessionJTI,
                                                         std::stop_token stop)
{
    // The only accepted limit is 100; any other value, 0 included, throws before any request.
    if (limit != kEnterpriseDLPPendingListLimit)
        throw EnterpriseAPIError::invalidResponse();
    // The query always asks for status pending with limit 100, and the same 100 is passed to
    // `getList` as the most answers accepted.
    std::vector<URLQueryItem> query{{"status", "pending"},
                                    {"limit", std::to_string(kEnterpriseDLPPendingListLimit)}};
    std::vector<EnterpriseDLPException> exceptions = client.getList<EnterpriseDLPException>(
        std::string(kExceptionsPath), std::move(query), kEnterpriseDLPPendingListLimit, sessionJTI, stop);
    // Every item must be pending, and its identifier in NFC form must be new to `seen`. Two
    // identifiers that differ only in Unicode form therefore count as duplicates, and the whole
    // list is refused.
    std::set<std::string> seen;
    for (const EnterpriseDLPException &exception : exceptions) {
        if (exception.status != EnterpriseDLPExceptionStatus::Pending ||
            !seen.insert(text::nfc(exception.id)).second)
            throw EnterpriseAPIError::invalidResponse();
    }
    return exceptions;
}

EnterpriseDLPException approveDLPException(const EnterpriseAPIClient &client,
                                           const EnterpriseDLPException &exception,
                                           const std::string &deciderID, const std::string &sessionJTI,
                                           std::stop_token stop)
{
    // Order matters: status first, then the self-decision test, then the path, so every local
    // refusal happens before anything is sent.
    requireStatus(exception, {EnterpriseDLPExceptionStatus::Pending});
    if (exception.isRequested(deciderID))
        throw EnterpriseAPIError::invalidResponse();
    const std::string path = dlpExceptionActionPath(exception, "approve");
    // The copy's revision is sent as `expected_revision`; for example, a pending copy at revision
    // 1 sends 1, and `validatedTransition` then judges the approved answer against that copy.
    const EnterpriseDLPExceptionRevisionRequest body{exception.revision};
    return decide(client, exception, path, body.encode(), EnterpriseDLPExceptionStatus::Approved, sessionJTI,
                  stop);
}

EnterpriseDLPException rejectDLPException(const EnterpriseAPIClient &client,
                                          const EnterpriseDLPException &exception, std::string_view reason,
                                          const std::string &deciderID, const std::string &sessionJTI,
                                          std::stop_token stop)
{
    requireStatus(exception, {EnterpriseDLPExceptionStatus::Pending});
    if (exception.isRequested(deciderID))
        throw EnterpriseAPIError::invalidResponse();
    const std::string path = dlpExceptionActionPath(exception, "reject");
    // The reason is checked while the body is built, after the status and decider tests, so a bad
    // reason still throws before the request.
    const EnterpriseDLPExceptionReasonRequest body{exception.revision, enterpriseDLPExceptionReason(reason)};
    return decide(client, exception, path, body.encode(), EnterpriseDLPExceptionStatus::Rejected, sessionJTI,
                  stop);
}

EnterpriseDLPException revokeDLPException(const EnterpriseAPIClient &client,
                                          const EnterpriseDLPException &exception, std::string_view reason,
                                          const std::string &sessionJTI, std::stop_token stop)
{
    // Revocation accepts pending and approved copies and refuses every other status locally. No
    // decider test is made, so the requester may revoke his own request.
    requireStatus(exception, {EnterpriseDLPExceptionStatus::Pending, EnterpriseDLPExceptionStatus::Approved});
    const std::string path = dlpExceptionActionPath(exception, "revoke");
    const EnterpriseDLPExceptionReasonRequest body{exception.revision, enterpriseDLPExceptionReason(reason)};
    return decide(client, exception, path, body.encode(), EnterpriseDLPExceptionStatus::Revoked, sessionJTI,
                  stop);
}

} // namespace brannoway
