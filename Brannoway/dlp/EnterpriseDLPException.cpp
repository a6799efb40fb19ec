#include "EnterpriseDLPException.h"

#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/errors/EnterpriseResponseSchema.h"
#include "Brannoway/support/StrictJson.h"
#include "Brannoway/support/Text.h"
#include "Brannoway/support/ValueRules.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <set>

namespace brannoway {

namespace {

const std::set<std::string> kExceptionKeys{
    "id",
    "scope_user_id",
    "exit_key",
    "preflight_event_id",
    "policy_release_id",
    "policy_release_version",
    "policy_scope",
    "requested_by_actor_id",
    "status",
    "revision",
    "approved_by_actor_id",
    "rejected_by_actor_id",
    "revoked_by_actor_id",
    "consumed_by_actor_id",
    "expires_at",
    "requested_at",
    "approved_at",
    "rejected_at",
    "revoked_at",
    "expired_at",
    "consumed_at",
    "updated_at",
};

bool isTimestamp(std::string_view text)
{
    return parseInternetOrZonelessDateTime(text).has_value();
}

bool optionalActorIsSafe(const std::optional<std::string> &actor)
{
    return !actor || isTrimmedPlainText(*actor, 1, 120);
}

bool optionalTimestampIsSafe(const std::optional<std::string> &timestamp)
{
    return !timestamp || isTimestamp(*timestamp);
}

bool sameText(const std::optional<std::string> &a, const std::string &b)
{
    return a && text::canonicallyEqual(*a, b);
}

EnterpriseDLPException readFields(const ObjectReader &in)
{
    EnterpriseDLPException exception;
    exception.id = in.string("id");
    exception.scopeUserID = in.string("scope_user_id");
    exception.exit = decodeRawEnum<EnterpriseDLPExit>(in.required("exit_key", "string"), in.at("exit_key"),
                                                      kEnterpriseDLPExits);
    exception.preflightEventID = in.string("preflight_event_id");
    exception.policyReleaseID = in.string("policy_release_id");
    exception.policyReleaseVersion = in.string("policy_release_version");
    exception.policyScope = in.string("policy_scope");
    exception.requestedByActorID = in.string("requested_by_actor_id");
    exception.status = decodeRawEnum<EnterpriseDLPExceptionStatus>(
        in.required("status", "string"), in.at("status"), kEnterpriseDLPExceptionStatuses);
    exception.revision = in.integer("revision");
    exception.approvedByActorID = in.optionalString("approved_by_actor_id");
    exception.rejectedByActorID = in.optionalString("rejected_by_actor_id");
    exception.revokedByActorID = in.optionalString("revoked_by_actor_id");
    exception.consumedByActorID = in.optionalString("consumed_by_actor_id");
    exception.expiresAt = in.string("expires_at");
    exception.requestedAt = in.string("requested_at");
    exception.approvedAt = in.optionalString("approved_at");
    exception.rejectedAt = in.optionalString("rejected_at");
    exception.revokedAt = in.optionalString("revoked_at");
    exception.expiredAt = in.optionalString("expired_at");
    exception.consumedAt = in.optionalString("consumed_at");
    exception.updatedAt = in.string("updated_at");
    return exception;
}

bool fieldsAreValid(const EnterpriseDLPException &e)
{
    return isTrimmedPlainText(e.id, 1, 64) && isTrimmedPlainText(e.scopeUserID, 1, 120) &&
           isTrimmedPlainText(e.preflightEventID, 1, 100) &&
           isTrimmedPlainText(e.policyReleaseID, 1, 64) &&
           isTrimmedPlainText(e.policyReleaseVersion, 3, 80) && e.policyScope == "global" &&
           isTrimmedPlainText(e.requestedByActorID, 1, 120) && e.revision >= 1 &&
           isTimestamp(e.expiresAt) && isTimestamp(e.requestedAt) && isTimestamp(e.updatedAt) &&
           optionalActorIsSafe(e.approvedByActorID) && optionalActorIsSafe(e.rejectedByActorID) &&
           optionalActorIsSafe(e.revokedByActorID) && optionalActorIsSafe(e.consumedByActorID) &&
           optionalTimestampIsSafe(e.approvedAt) && optionalTimestampIsSafe(e.rejectedAt) &&
           optionalTimestampIsSafe(e.revokedAt) && optionalTimestampIsSafe(e.expiredAt) &&
           optionalTimestampIsSafe(e.consumedAt);
}

/// Each decision's time is present exactly when its actor is; expiry has no actor.
bool actorsAndTimesArePaired(const EnterpriseDLPException &e)
{
    return e.approvedAt.has_value() == e.approvedByActorID.has_value() &&
           e.rejectedAt.has_value() == e.rejectedByActorID.has_value() &&
           e.revokedAt.has_value() == e.revokedByActorID.has_value() &&
           e.consumedAt.has_value() == e.consumedByActorID.has_value();
}

} // namespace

bool enterpriseDLPStateIsConsistent(const EnterpriseDLPException &e)
{
    const bool approved = e.approvedByActorID.has_value();
    const bool rejected = e.rejectedByActorID.has_value();
    const bool revoked = e.revokedByActorID.has_value();
    const bool consumed = e.consumedByActorID.has_value();
    const bool expired = e.expiredAt.has_value();
    switch (e.status) {
    case EnterpriseDLPExceptionStatus::Pending:
        return !approved && !rejected && !revoked && !consumed && !expired;
    case EnterpriseDLPExceptionStatus::Approved:
        return approved && !sameText(e.approvedByActorID, e.requestedByActorID) && !rejected && !revoked &&
               !consumed && !expired;
    case EnterpriseDLPExceptionStatus::Rejected:
        return !approved && rejected && !sameText(e.rejectedByActorID, e.requestedByActorID) && !revoked &&
               !consumed && !expired;
    case EnterpriseDLPExceptionStatus::Revoked:
        return !rejected && revoked && !consumed && !expired;
    case EnterpriseDLPExceptionStatus::Expired:
        return !rejected && !revoked && !consumed && expired;
    case EnterpriseDLPExceptionStatus::Consumed:
        return approved && !rejected && !revoked && sameText(e.consumedByActorID, e.requestedByActorID) &&
               !expired;
    }
    return false;
}

EnterpriseDLPException EnterpriseDLPException::decode(const nlohmann::json &json, const CodingPath &path)
{
    enterpriseRequireExactResponseKeys(json, path, kExceptionKeys);
    EnterpriseDLPException exception = readFields(ObjectReader(json, path));
    if (!fieldsAreValid(exception) || !actorsAndTimesArePaired(exception) ||
        !enterpriseDLPStateIsConsistent(exception))
        throw DecodingError::dataCorrupted(path, std::string(kEnterpriseDLPExceptionLifecycleFailure));
    return exception;
}

bool EnterpriseDLPException::isRequested(const std::optional<std::string> &actorID) const
{
    return sameText(actorID, requestedByActorID);
}

bool EnterpriseDLPException::hasSameBinding(const EnterpriseDLPException &other) const
{
    using text::canonicallyEqual;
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
    if (!hasSameBinding(previous) || status != to || !successor)
        throw EnterpriseAPIError::invalidResponse();
    return *this;
}

std::string enterpriseDLPExceptionReason(std::string_view reason)
{
    std::string trimmedReason = text::trimmed(reason);
    if (!isTrimmedPlainText(trimmedReason, 8, 500))
        throw EnterpriseAPIError::server(422, std::string(kEnterpriseDLPReasonRuleMessage));
    return trimmedReason;
}

} // namespace brannoway
