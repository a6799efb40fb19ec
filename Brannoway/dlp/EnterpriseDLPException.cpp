/*
 * Decodes a DLP exception record and checks its lifecycle. The schema passes `checkException` to
 * `enterpriseExactResponseRules`, with ExactKeys::EveryKey and Equality::Bytes. That check runs
 * three tests in turn: field rules, actor/time pairing and per-status consistency. Any of them
 * failing gives one data-corrupted error with the fixed lifecycle message. `validatedTransition`
 * accepts a new record only as the next revision of an earlier one, with the same binding, and
 * `enterpriseDLPExceptionReason` trims and bounds a reason text before it is sent.
 */
#include "EnterpriseDLPException.h"

#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/errors/EnterpriseResponseSchema.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"
#include "Brannoway/support/Text.h"
#include "Brannoway/support/ValueRules.h"

#include <limits>

namespace brannoway {

namespace {

// Accepts either an internet date-time or a zoneless one; the text is only tested here, never
// converted.
bool isTimestamp(std::string_view text)
{
    return parseInternetOrZonelessDateTime(text).has_value();
}

bool optionalActorIsSafe(const std::optional<std::string> &actor)
{
    // An absent actor passes; a present one must satisfy the same plain-text rule, with bounds 1
    // and 120, that `scopeUserID` uses.
    return !actor || isTrimmedPlainText(*actor, 1, 120);
}

bool optionalTimestampIsSafe(const std::optional<std::string> &timestamp)
{
    return !timestamp || isTimestamp(*timestamp);
}

bool sameText(const std::optional<std::string> &a, const std::string &b)
{
    // An absent actor never equals the requester, and present texts compare canonically rather
    // than byte for byte.
    return a && text::canonicallyEqual(*a, b);
}

bool fieldsAreValid(const EnterpriseDLPException &e)
{
    // `policyScope` must be the exact bytes "global", and `revision` starts at 1.
    // `policyReleaseVersion` takes a lower bound of 3, unlike the other identifiers.
    return isTrimmedPlainText(e.id, 1, 64) && isTrimmedPlainText(e.scopeUserID, 1, 120) &&
           isTrimmedPlainText(e.preflightEventID, 1, 100) && isTrimmedPlainText(e.policyReleaseID, 1, 64) &&
           isTrimmedPlainText(e.policyReleaseVersion, 3, 80) && e.policyScope == "global" &&
           isTrimmedPlainText(e.requestedByActorID, 1, 120) && e.revision >= 1 && isTimestamp(e.expiresAt) &&
           isTimestamp(e.requestedAt) && isTimestamp(e.updatedAt) &&
           optionalActorIsSafe(e.approvedByActorID) && optionalActorIsSafe(e.rejectedByActorID) &&
           optionalActorIsSafe(e.revokedByActorID) && optionalActorIsSafe(e.consumedByActorID) &&
           optionalTimestampIsSafe(e.approvedAt) && optionalTimestampIsSafe(e.rejectedAt) &&
           optionalTimestampIsSafe(e.revokedAt) && optionalTimestampIsSafe(e.expiredAt) &&
           optionalTimestampIsSafe(e.consumedAt);
}

/// Each decision's time is present exactly when its actor is; expiry has no actor.
bool actorsAndTimesArePaired(const EnterpriseDLPException &e)
{
    // Example: `approvedAt` present with no `approvedByActorID` fails here, while `expiredAt`
    // stands alone because expiry has no actor.
    return e.approvedAt.has_value() == e.approvedByActorID.has_value() &&
           e.rejectedAt.has_value() == e.rejectedByActorID.has_value() &&
           e.revokedAt.has_value() == e.revokedByActorID.has_value() &&
           e.consumedAt.has_value() == e.consumedByActorID.has_value();
}

} // namespace

bool enterpriseDLPStateIsConsistent(const EnterpriseDLPException &e)
{
    // Each decision is detected by its actor, except expiry, which is detected by its time; after
    // the pairing check these agree with the time fields.
    const bool approved = e.approvedByActorID.has_value();
    const bool rejected = e.rejectedByActorID.has_value();
    const bool revoked = e.revokedByActorID.has_value();
    const bool consumed = e.consumedByActorID.has_value();
    const bool expired = e.expiredAt.has_value();
    switch (e.status) {
    case EnterpriseDLPExceptionStatus::Pending:
        return !approved && !rejected && !revoked && !consumed && !expired;
    case EnterpriseDLPExceptionStatus::Approved:
        // An approval must come from someone other than the requester.
        return approved && !sameText(e.approvedByActorID, e.requestedByActorID) && !rejected && !revoked &&
               !consumed && !expired;
    case EnterpriseDLPExceptionStatus::Rejected:
        return !approved && rejected && !sameText(e.rejectedByActorID, e.requestedByActorID) && !revoked &&
               !consumed && !expired;
    case EnterpriseDLPExceptionStatus::Revoked:
        // `approved` is not tested, so both a pending request revoked directly and an approved one
        // revoked later pass.
        return !rejected && revoked && !consumed && !expired;
    case EnterpriseDLPExceptionStatus::Expired:
        // An expired exception may likewise have been approved before it expired.
        return !rejected && !revoked && !consumed && expired;
    case EnterpriseDLPExceptionStatus::Consumed:
        // Consumption needs an earlier approval, and the consumer must be the requester. Example:
        // requester "a", approver "b" and consumer "a" pass, but consumer "b" fails.
        return approved && !rejected && !revoked && sameText(e.consumedByActorID, e.requestedByActorID) &&
               !expired;
    }
    // Reached only when `status` holds a value outside the listed enumerators.
    return false;
}

namespace {

void checkException(const EnterpriseDLPException &exception)
{
    // The `||` chain stops at the first failing test, so pairing and state are judged only on
    // records whose fields already passed. Callers cannot tell which test failed.
    if (!fieldsAreValid(exception) || !actorsAndTimesArePaired(exception) ||
        !enterpriseDLPStateIsConsistent(exception))
        throw DecodingError::dataCorrupted({}, std::string(kEnterpriseDLPExceptionLifecycleFailure));
}

} // namespace

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterpriseDLPException)
{
    return RecordSchema<R>{
        enterpriseExactResponseRules<R>(&checkException, ExactKeys::EveryKey, Equality::Bytes),
        required("id", &R::id),
        required("scope_user_id", &R::scopeUserID),
        required("exit_key", &R::exit),
        required("preflight_event_id", &R::preflightEventID),
        required("policy_release_id", &R::policyReleaseID),
        required("policy_release_version", &R::policyReleaseVersion),
        required("policy_scope", &R::policyScope),
        required("requested_by_actor_id", &R::requestedByActorID),
        required("status", &R::status),
        required("revision", &R::revision),
        optional("approved_by_actor_id", &R::approvedByActorID),
        optional("rejected_by_actor_id", &R::rejectedByActorID),
        optional("revoked_by_actor_id", &R::revokedByActorID),
        optional("consumed_by_actor_id", &R::consumedByActorID),
        required("expires_at", &R::expiresAt),
        required("requested_at", &R::requestedAt),
        optional("approved_at", &R::approvedAt),
        optional("rejected_at", &R::rejectedAt),
        optional("revoked_at", &R::revokedAt),
        optional("expired_at", &R::expiredAt),
        optional("consumed_at", &R::consumedAt),
        required("updated_at", &R::updatedAt),
    };
}

bool EnterpriseDLPException::isRequested(const std::optional<std::string> &actorID) const
{
    // Returns false for an absent `actorID`.
    return sameText(actorID, requestedByActorID);
}

bool EnterpriseDLPException::hasSameBinding(const EnterpriseDLPException &other) const
{
    using text::canonicallyEqual;
    // The binding leaves out `status`, `revision`, the decision actors and times, and `updatedAt`,
    // which may change between revisions. `exit` is compared with `==`, not as text.
    return canonicallyEqual(id, other.id) && canonicallyEqual(scopeUserID, other.scopeUserID) &&
           exit == other.exit && canonicallyEqual(preflightEventID, other.preflightEventID) &&
           canonicallyEqual(policyReleaseID, other.policyReleaseID) &&
           canonicallyEqual(policyReleaseVersion, other.policyReleaseVersion) &&
           canonicallyEqual(policyScope, other.policyScope) &&
           canonicallyEqual(requestedByActorID, other.requestedByActorID) &&
           canonicallyEqual(expiresAt, other.expiresAt) && canonicallyEqual(requestedAt, other.requestedAt);
}

EnterpriseDLPException EnterpriseDLPException::validatedTransition(const EnterpriseDLPException &previous,
                                                                   EnterpriseDLPExceptionStatus to) const
{
    // The successor of the largest revision does not exist, so nothing can follow it.
    const bool successor =
        previous.revision < std::numeric_limits<std::int64_t>::max() && revision == previous.revision + 1;
    // Example: a previous revision of 4 accepts only 5; at the int64 maximum `successor` is false,
    // so no record follows and the sum is never computed.
    if (!hasSameBinding(previous) || status != to || !successor)
        throw EnterpriseAPIError::invalidResponse();
    // Returns a copy of this record once it has passed the check.
    return *this;
}

std::string enterpriseDLPExceptionReason(std::string_view reason)
{
    // Trimming comes first, so surrounding whitespace does not count toward the bounds of 8 and
    // 500, and the trimmed text is what is returned. Example: "  too short  " trims to 9
    // characters and passes.
    std::string trimmedReason = text::trimmed(reason);
    if (!isTrimmedPlainText(trimmedReason, 8, 500))
        throw EnterpriseAPIError::server(422, std::string(kEnterpriseDLPReasonRuleMessage));
    return trimmedReason;
}

} // namespace brannoway
