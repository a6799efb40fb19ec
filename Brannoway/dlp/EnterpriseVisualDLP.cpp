#include "EnterpriseVisualDLP.h"

#include "Brannoway/client/EnterprisePathSegment.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/errors/EnterpriseResponseSchema.h"
#include "Brannoway/support/StrictJson.h"
#include "Brannoway/support/Text.h"
#include "Brannoway/support/ValueRules.h"

#include <nlohmann/json.hpp>

#include <set>

namespace brannoway {

namespace {

const std::set<std::string> kRequestKeys{
    "id",
    "status",
    "revision",
    "resource_type",
    "resource_id",
    "file_kind",
    "permission",
    "requested_by_user_id",
    "required_review_count",
    "approved_review_count",
    "review_due_at",
    "clearance_expires_at",
    "created_at",
};

bool isResourceSegment(std::string_view value)
{
    try {
        (void)enterpriseIdentifierSegment(value);
        return true;
    } catch (const EnterpriseAPIError &) {
        return false;
    }
}

bool isInstant(std::string_view text)
{
    return enterpriseVisualDLPInstant(text).has_value();
}

bool wireStateIsValid(const EnterpriseVisualDLPRequest &r)
{
    const bool approvedRuleHolds =
        r.status != EnterpriseVisualDLPStatus::Approved ||
        (r.approvedReviewCount == EnterpriseVisualDLPRequest::kRequiredReviewCount && r.clearanceExpiresAt);
    return isResourceSegment(r.id) && r.revision > 0 && r.resourceType == "evidence" &&
           isResourceSegment(r.resourceID) && r.fileKind == "evidence" &&
           isTrimmedPlainText(r.requestedByUserID, 1, 120) &&
           r.requiredReviewCount == EnterpriseVisualDLPRequest::kRequiredReviewCount &&
           r.approvedReviewCount >= 0 &&
           r.approvedReviewCount <= EnterpriseVisualDLPRequest::kRequiredReviewCount &&
           isInstant(r.reviewDueAt) && isInstant(r.createdAt) &&
           (!r.clearanceExpiresAt || isInstant(*r.clearanceExpiresAt)) && approvedRuleHolds;
}

} // namespace

std::string_view rawValue(EnterpriseVisualDLPStatus status)
{
    return enumRaw(status, kEnterpriseVisualDLPStatuses);
}

std::optional<EnterpriseDate> enterpriseVisualDLPInstant(std::string_view text)
{
    return parseInternetDateTime(text, FractionRule::Forbidden);
}

EnterpriseVisualDLPRequest EnterpriseVisualDLPRequest::decode(const nlohmann::json &json,
                                                              const CodingPath &path)
{
    enterpriseRequireExactResponseKeys(json, path, kRequestKeys);
    const ObjectReader in(json, path);
    EnterpriseVisualDLPRequest request;
    request.id = in.string("id");
    request.status = decodeRawEnum<EnterpriseVisualDLPStatus>(in.required("status", "string"),
                                                              in.at("status"), kEnterpriseVisualDLPStatuses);
    request.revision = in.integer("revision");
    request.resourceType = in.string("resource_type");
    request.resourceID = in.string("resource_id");
    request.fileKind = in.string("file_kind");
    request.permission = decodeRawEnum<EnterpriseVisualDLPPermission>(
        in.required("permission", "string"), in.at("permission"), kEnterpriseVisualDLPPermissions);
    request.requestedByUserID = in.string("requested_by_user_id");
    request.requiredReviewCount = in.integer("required_review_count");
    request.approvedReviewCount = in.integer("approved_review_count");
    request.reviewDueAt = in.string("review_due_at");
    request.clearanceExpiresAt = in.optionalString("clearance_expires_at");
    request.createdAt = in.string("created_at");
    if (!wireStateIsValid(request))
        throw EnterpriseAPIError::invalidResponse();
    return request;
}

std::optional<std::string> EnterpriseVisualDLPRequest::retryClearanceID(std::string_view evidenceID,
                                                                        EnterpriseVisualDLPPermission wanted,
                                                                        EnterpriseDate now) const
{
    if (!text::canonicallyEqual(resourceID, evidenceID) || permission != wanted ||
        status != EnterpriseVisualDLPStatus::Approved || approvedReviewCount < requiredReviewCount ||
        !clearanceExpiresAt)
        return std::nullopt;
    const std::optional<EnterpriseDate> expiry = enterpriseVisualDLPInstant(*clearanceExpiresAt);
    if (!expiry || *expiry <= now)
        return std::nullopt;
    return id;
}

} // namespace brannoway
