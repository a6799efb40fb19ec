/*
 * Decodes a visual DLP request and decides whether it can clear a retry. Decoding uses the exact
 * response rules with checkWireState as the value check, so a record with every key and the right
 * types is still refused when its identifiers, counts, timestamps or approval state break the
 * rules. Timestamps are read only through enterpriseVisualDLPInstant, both in decoding and in
 * retryClearanceID, so both judge a time the same way.
 */
#include "EnterpriseVisualDLP.h"

#include "Brannoway/client/EnterprisePathSegment.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/errors/EnterpriseResponseSchema.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"
#include "Brannoway/support/Text.h"
#include "Brannoway/support/ValueRules.h"

namespace brannoway {

namespace {

bool isResourceSegment(std::string_view value)
{
    // Reuses the path-segment check, which throws EnterpriseAPIError on a refused identifier; that
    // throw becomes false.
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

void checkWireState(const EnterpriseVisualDLPRequest &r)
{
    // An approved request must carry both reviews and a clearance expiry; any other status passes
    // this rule, e.g. pending with 1 review and no expiry.
    const bool approvedRuleHolds =
        r.status != EnterpriseVisualDLPStatus::Approved ||
        (r.approvedReviewCount == EnterpriseVisualDLPRequest::kRequiredReviewCount && r.clearanceExpiresAt);
    // requiredReviewCount must equal 2 and approvedReviewCount stays in 0..2, so a record claiming
    // 3 required or -1 approved reviews is refused.
    const bool valid = isResourceSegment(r.id) && r.revision > 0 && r.resourceType == "evidence" &&
                       isResourceSegment(r.resourceID) && r.fileKind == "evidence" &&
                       isTrimmedPlainText(r.requestedByUserID, 1, 120) &&
                       r.requiredReviewCount == EnterpriseVisualDLPRequest::kRequiredReviewCount &&
                       r.approvedReviewCount >= 0 &&
                       r.approvedReviewCount <= EnterpriseVisualDLPRequest::kRequiredReviewCount &&
                       isInstant(r.reviewDueAt) && isInstant(r.createdAt) &&
                       (!r.clearanceExpiresAt || isInstant(*r.clearanceExpiresAt)) && approvedRuleHolds;
    if (!valid)
        throw EnterpriseAPIError::invalidResponse();
}

} // namespace

std::string_view rawValue(EnterpriseVisualDLPStatus status)
{
    return enumRaw(status, kEnterpriseVisualDLPStatuses);
}

std::optional<EnterpriseDate> enterpriseVisualDLPInstant(std::string_view text)
{
    // Fractional seconds are refused, so a time written with ".5" seconds reads as no time.
    return parseInternetDateTime(text, FractionRule::Forbidden);
}

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterpriseVisualDLPRequest)
{
    return RecordSchema<R>{
        enterpriseExactResponseRules<R>(&checkWireState, ExactKeys::EveryKey, Equality::Bytes),
        required("id", &R::id),
        required("status", &R::status),
        required("revision", &R::revision),
        required("resource_type", &R::resourceType),
        required("resource_id", &R::resourceID),
        required("file_kind", &R::fileKind),
        required("permission", &R::permission),
        required("requested_by_user_id", &R::requestedByUserID),
        required("required_review_count", &R::requiredReviewCount),
        required("approved_review_count", &R::approvedReviewCount),
        required("review_due_at", &R::reviewDueAt),
        optional("clearance_expires_at", &R::clearanceExpiresAt),
        required("created_at", &R::createdAt),
    };
}

std::optional<std::string> EnterpriseVisualDLPRequest::retryClearanceID(std::string_view evidenceID,
                                                                        EnterpriseVisualDLPPermission wanted,
                                                                        EnterpriseDate now) const
{
    // resourceID is compared canonically with the evidence identifier; a mismatch, another
    // permission, a non-approved status, too few reviews or no expiry gives no clearance.
    if (!text::canonicallyEqual(resourceID, evidenceID) || permission != wanted ||
        status != EnterpriseVisualDLPStatus::Approved || approvedReviewCount < requiredReviewCount ||
        !clearanceExpiresAt)
        return std::nullopt;
    const std::optional<EnterpriseDate> expiry = enterpriseVisualDLPInstant(*clearanceExpiresAt);
    // An unreadable expiry gives no clearance, and so does one equal to now: the clearance must
    // outlast now strictly.
    if (!expiry || *expiry <= now)
        return std::nullopt;
    return id;
}

} // namespace brannoway
