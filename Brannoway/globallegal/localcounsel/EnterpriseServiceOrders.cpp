/*
 * Defines the strict service order contract: the paths the operations call, the JSON tables of the
 * three request bodies, and the tables of the order, milestone and event records. Each record
 * table carries rules that reject any answer whose key set, integers or facts break the contract.
 * Decoding an order runs checkMilestone on each milestone and checkOrder on the whole. checkOrder
 * tests values first, then the conservation of sequences and amounts, then how confirmation and
 * completion fit the status. Events are checked one at a time as they decode, and validateChain
 * then checks a decoded page as a chain. Every failure is a DecodingError contract breach carrying
 * one of the fixed messages.
 */
#include "EnterpriseServiceOrders.h"

#include "Brannoway/client/EnterprisePathSegment.h"
#include "Brannoway/globallegal/EnterpriseRegisterRows.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"
#include "Brannoway/support/Text.h"

#include <algorithm>
#include <limits>

namespace brannoway {

using namespace codec;

namespace service_order_rules {

// There is one fixed breach message per rule, so the error text shows which rule failed.
constexpr std::string_view kKeySetMismatch = "响应字段集合不等于严格合同";
constexpr std::string_view kMilestoneValues = "里程碑数值或摘要不符合合同";
constexpr std::string_view kMilestoneStatusFacts = "里程碑状态与交付、证据、决定和时间字段不一致";
constexpr std::string_view kExternalCompletion = "外部完成状态必须全部为 false";
constexpr std::string_view kOrderValues = "订单数值、版本或摘要不符合合同";
constexpr std::string_view kConservation = "里程碑序号、订单总额或已消耗预算不守恒";
constexpr std::string_view kFirmPairing = "律所确认人和确认时间必须同时存在或同时为空";
constexpr std::string_view kFirmConfirmationNeeded = "当前订单状态必须已有律所确认";
constexpr std::string_view kCompletionFacts = "已完成订单必须有完成时间且全部里程碑已验收";
constexpr std::string_view kPendingConfirmed = "待律所确认订单不得已有律所确认";
constexpr std::string_view kCompletedAtTooEarly = "非完成订单不得有完成时间";
constexpr std::string_view kEventValues = "事件版本或摘要不符合合同";
constexpr std::string_view kFirstEventLink = "首事件 previous_hash 必须为空字符串";
constexpr std::string_view kLaterEventLink = "非首事件 previous_hash 必须为 64 位 SHA";
constexpr std::string_view kBrokenChain = "事件页内版本必须连续且哈希链必须衔接";

// Both bases end with a slash, so each path appends one encoded identifier directly.
constexpr std::string_view kOrderBase = "/company/global-legal/local-counsel/v2/service-orders/";
constexpr std::string_view kEngagementBase = "/company/global-legal/local-counsel/v2/engagements/";

/// The failure of a rule, at the record being checked; the codec moves it to the record's place.
[[noreturn]] void fail(std::string_view message)
{
    throw DecodingError::contractBreach({}, std::string(message));
}

bool isDigest(std::string_view text)
{
    return EnterpriseLocalCounselOrderContract::isSHA256(text);
}

bool isOptionalDigest(const std::optional<std::string> &text)
{
    // An absent value counts as valid. A present value must be a full digest, so an empty string
    // fails.
    return !text || isDigest(*text);
}

/// Exactly the contract's keys, strict integers, then `check`.
template <typename R> RecordRules<R> strictContract(void (*check)(const R &))
{
    // EveryKey, paired with the key-set message, makes any missing or extra key a breach.
    // strictIntegers governs the integer fields, and check is installed as the record's validate
    // hook.
    return RecordRules<R>{.exactKeys = ExactKeys::EveryKey,
                          .exactKeysFailure = kKeySetMismatch,
                          .validate = check,
                          .strictIntegers = true};
}

/// The keys of a strict table, as the contract's key set.
template <typename R> EnterpriseLocalCounselOrderContract::KeySet keySetOf()
{
    // The key set comes from the same schema that decodes the record, so the published key sets
    // cannot drift from the tables below.
    const std::vector<std::string_view> keys = R::schema().keys();
    return {keys.begin(), keys.end()};
}

void checkMilestone(const EnterpriseLocalCounselServiceMilestone &milestone)
{
    using Status = EnterpriseLocalCounselMilestoneStatus;
    // Sequence and version start at 1, and an amount may be zero but not negative. The two
    // requirement digests must be present and well formed; the three delivery-side digests are
    // checked only when present.
    if (milestone.sequence <= 0 || milestone.amountMinor < 0 || milestone.version <= 0 ||
        !isDigest(milestone.deliverableRequirementsSHA256) || !isDigest(milestone.acceptanceCriteriaSHA256) ||
        !isOptionalDigest(milestone.deliverySnapshotSHA256) ||
        !isOptionalDigest(milestone.evidenceBundleSHA256) ||
        !isOptionalDigest(milestone.decisionSnapshotSHA256))
        fail(kMilestoneValues);

    // Delivered facts (the delivery and evidence digests and the submission time) come with
    // every status but "pending"; decided facts (the decision digest and its time) only once
    // the enterprise decided.
    const bool delivered = milestone.status != Status::Pending;
    // Example: Pending gives delivered false and decided false, so all five fact fields must be
    // absent. Submitted gives true and false, so the delivery digest, evidence digest and
    // submittedAt must be present while the decision digest and decidedAt are absent. Any other
    // status requires all five fields.
    const bool decided = delivered && milestone.status != Status::Submitted;
    const bool consistent = milestone.deliverySnapshotSHA256.has_value() == delivered &&
                            milestone.evidenceBundleSHA256.has_value() == delivered &&
                            milestone.submittedAt.has_value() == delivered &&
                            milestone.decisionSnapshotSHA256.has_value() == decided &&
                            milestone.decidedAt.has_value() == decided;
    if (!consistent)
        fail(kMilestoneStatusFacts);
}

/// Sequences 1 to n in any order, and amounts that add up, without leaving the 64-bit range, to
/// the total and, over the accepted milestones, to the budget consumed.
bool conserves(const EnterpriseLocalCounselServiceOrder &order)
{
    // An order with no milestones never conserves, so it is rejected.
    if (order.milestones.empty())
        return false;
    std::vector<std::int64_t> sequences;
    sequences.reserve(order.milestones.size());
    std::int64_t total = 0;
    std::int64_t accepted = 0;
    for (const EnterpriseLocalCounselServiceMilestone &milestone : order.milestones) {
        sequences.push_back(milestone.sequence);
        // __builtin_add_overflow returns true when the sum leaves the int64 range, and that counts
        // as a conservation failure, not a wrapped total.
        if (__builtin_add_overflow(total, milestone.amountMinor, &total))
            return false;
        if (milestone.status == EnterpriseLocalCounselMilestoneStatus::Accepted &&
            __builtin_add_overflow(accepted, milestone.amountMinor, &accepted))
            return false;
    }
    // Sorting makes the milestones' order irrelevant, and comparing with 1..n then rejects gaps,
    // duplicates and zero. Example: 3,1,2 sorts to 1,2,3 and passes, while 1,1,3 fails at the
    // second slot.
    std::sort(sequences.begin(), sequences.end());
    for (std::size_t i = 0; i < sequences.size(); ++i) {
        if (sequences[i] != static_cast<std::int64_t>(i) + 1)
            return false;
    }
    // Example: amounts 100, 250 and 50, with only the 250 accepted, need totalAmountMinor 400 and
    // budgetConsumedMinor 250.
    return total == order.totalAmountMinor && accepted == order.budgetConsumedMinor;
}

/// The rules that tie the firm's confirmation and the completion time to the status.
void checkStatusFacts(const EnterpriseLocalCounselServiceOrder &order)
{
    using Status = EnterpriseLocalCounselOrderStatus;
    const bool firmConfirmed = order.firmConfirmedByUserID.has_value();
    // Only the user field is tested here, because checkOrder has already required the confirmation
    // time to be present exactly when the user is.
    switch (order.status) {
    case Status::Active:
    case Status::Disputed:
        if (!firmConfirmed)
            fail(kFirmConfirmationNeeded);
        break;
    case Status::Completed:
        if (!firmConfirmed)
            fail(kFirmConfirmationNeeded);
        if (!order.completedAt ||
            !std::all_of(order.milestones.begin(), order.milestones.end(), [](const auto &milestone) {
                return milestone.status == EnterpriseLocalCounselMilestoneStatus::Accepted;
            }))
            fail(kCompletionFacts);
        // This early return means the completedAt test below applies to every status except
        // Completed, Cancelled included.
        return;
    case Status::PendingFirmConfirmation:
        if (firmConfirmed)
            fail(kPendingConfirmed);
        break;
    case Status::Cancelled:
        break;
    }
    if (order.completedAt)
        fail(kCompletedAtTooEarly);
}

void checkOrder(const EnterpriseLocalCounselServiceOrder &order)
{
    // This test runs first, so an order reporting any of these external acts fails with this
    // message whatever else is wrong.
    if (order.paymentSettled || order.electronicSignatureCompleted || order.invoiceIssued)
        fail(kExternalCompletion);
    // The amounts must satisfy 0 <= budgetConsumed <= total <= budgetCap, and the version starts
    // at 1.
    if (order.totalAmountMinor < 0 || order.budgetCapMinor < order.totalAmountMinor ||
        order.budgetConsumedMinor < 0 || order.budgetConsumedMinor > order.totalAmountMinor ||
        order.version < 1 || !isDigest(order.contractSnapshotSHA256) ||
        !isDigest(order.offeringTermsSnapshotSHA256) || !isDigest(order.ndaSnapshotSHA256) ||
        !isDigest(order.termsBundleSHA256))
        fail(kOrderValues);
    // This runs after the value checks, so conserves only sees orders whose totals passed those
    // bounds.
    if (!conserves(order))
        fail(kConservation);
    if (order.firmConfirmedByUserID.has_value() != order.firmConfirmedAt.has_value())
        fail(kFirmPairing);
    checkStatusFacts(order);
}

void checkEvent(const EnterpriseLocalCounselOrderEvent &event)
{
    if (event.orderVersion <= 0 || !isDigest(event.snapshotSHA256) || !isDigest(event.eventHash))
        fail(kEventValues);
    // Version 1 starts the chain and must carry an empty previous hash. Later versions must carry
    // a digest, which links then compares with the preceding event's hash.
    if (event.orderVersion == 1 && !event.previousHash.empty())
        fail(kFirstEventLink);
    if (event.orderVersion > 1 && !isDigest(event.previousHash))
        fail(kLaterEventLink);
}

bool links(const EnterpriseLocalCounselOrderEvent &first, const EnterpriseLocalCounselOrderEvent &before,
           const EnterpriseLocalCounselOrderEvent &event)
{
    // The order ID is compared with the page's first event, not only the neighbour, so a page
    // cannot switch orders partway. The max test stops before the + 1 would overflow.
    return text::canonicallyEqual(event.orderID, first.orderID) &&
           before.orderVersion != std::numeric_limits<std::int64_t>::max() &&
           event.orderVersion == before.orderVersion + 1 && event.previousHash == before.eventHash;
}

/// What a milestone's body sends and its record returns: its number, title and amount, the
/// digests of what it requires and how it is accepted, and when it is due.
template <typename R> FieldRows<R> milestoneTerms()
{
    // The milestone create body and the milestone record share these rows, so a body and the
    // record it produces use the same six keys.
    return FieldRows<R>{
        required("sequence", &R::sequence),
        required("title", &R::title),
        required("amount_minor", &R::amountMinor),
        required("deliverable_requirements_sha256", &R::deliverableRequirementsSHA256),
        required("acceptance_criteria_sha256", &R::acceptanceCriteriaSHA256),
        required("due_at", &R::dueAt),
    };
}

} // namespace service_order_rules

// The contract.

std::string EnterpriseLocalCounselOrderContract::createOrderPath(std::string_view engagementID)
{
    // The create path uses the plural service-orders, while the recovery path below uses the
    // singular service-order.
    return std::string(service_order_rules::kEngagementBase) + enterpriseEncodedPathSegment(engagementID) +
           "/service-orders";
}

std::string EnterpriseLocalCounselOrderContract::recoverOrderPath(std::string_view engagementID)
{
    return std::string(service_order_rules::kEngagementBase) + enterpriseEncodedPathSegment(engagementID) +
           "/service-order";
}

std::string EnterpriseLocalCounselOrderContract::orderPath(std::string_view orderID)
{
    return std::string(service_order_rules::kOrderBase) + enterpriseEncodedPathSegment(orderID);
}

std::string EnterpriseLocalCounselOrderContract::reviewPath(std::string_view orderID,
                                                            std::string_view milestoneID)
{
    // This builds on orderPath, so the order identifier is encoded the same way in every order
    // sub-path.
    return orderPath(orderID) + "/milestones/" + enterpriseEncodedPathSegment(milestoneID) + "/review";
}

std::string EnterpriseLocalCounselOrderContract::eventsPath(std::string_view orderID)
{
    return orderPath(orderID) + "/events";
}

const EnterpriseLocalCounselOrderContract::KeySet &EnterpriseLocalCounselOrderContract::orderResponseKeys()
{
    // The set is built once, on the first call, and kept for the program's lifetime; C++ makes
    // this static initialisation thread-safe.
    static const KeySet kKeys = service_order_rules::keySetOf<EnterpriseLocalCounselServiceOrder>();
    return kKeys;
}

const EnterpriseLocalCounselOrderContract::KeySet &
EnterpriseLocalCounselOrderContract::milestoneResponseKeys()
{
    static const KeySet kKeys = service_order_rules::keySetOf<EnterpriseLocalCounselServiceMilestone>();
    return kKeys;
}

const EnterpriseLocalCounselOrderContract::KeySet &EnterpriseLocalCounselOrderContract::eventResponseKeys()
{
    static const KeySet kKeys = service_order_rules::keySetOf<EnterpriseLocalCounselOrderEvent>();
    return kKeys;
}

bool EnterpriseLocalCounselOrderContract::isSHA256(std::string_view text)
{
    // The text must be exactly 64 characters, all hex digits in either case. For example, 64 'a'
    // characters pass, 63 fail, and any 'g' fails.
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

// The bodies.

BRANNOWAY_RECORD_DEFINITION(EnterpriseLocalCounselMilestoneCreate)
{
    // The body holds only the shared terms: a milestone body carries no id, status or version.
    return RecordSchema<R>{service_order_rules::milestoneTerms<R>()};
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseLocalCounselServiceOrderCreate)
{
    // This request body has no strict rules row and is only encoded. The idempotency key travels
    // here as an ordinary key.
    return RecordSchema<R>{
        required("idempotency_key", &R::idempotencyKey),
        required("order_reference", &R::orderReference),
        required("currency_code", &R::currencyCode),
        required("total_amount_minor", &R::totalAmountMinor),
        required("budget_cap_minor", &R::budgetCapMinor),
        required("contract_snapshot_sha256", &R::contractSnapshotSHA256),
        required("valid_until", &R::validUntil),
        required("milestones", &R::milestones),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseLocalCounselMilestoneReview)
{
    // The body carries the order and milestone versions the caller last saw, plus the key, the
    // decision and its digest. Like the other bodies, it has no strict rules.
    return RecordSchema<R>{
        required("expected_order_version", &R::expectedOrderVersion),
        required("expected_milestone_version", &R::expectedMilestoneVersion),
        required("idempotency_key", &R::idempotencyKey),
        required("decision", &R::decision),
        required("decision_snapshot_sha256", &R::decisionSnapshotSHA256),
    };
}

// The strict records.

BRANNOWAY_RECORD_DEFINITION(EnterpriseLocalCounselServiceMilestone)
{
    // strictContract, with checkMilestone as its check, leads the table. The delivery and decision
    // fields are optional here, and checkMilestone ties their presence to the status.
    return RecordSchema<R>{
        service_order_rules::strictContract<R>(&service_order_rules::checkMilestone),
        required("id", &R::id),
        required("order_id", &R::orderID),
        service_order_rules::milestoneTerms<R>(),
        required("status", &R::status),
        optional("delivery_snapshot_sha256", &R::deliverySnapshotSHA256),
        optional("evidence_bundle_sha256", &R::evidenceBundleSHA256),
        optional("decision_snapshot_sha256", &R::decisionSnapshotSHA256),
        optional("submitted_at", &R::submittedAt),
        optional("decided_at", &R::decidedAt),
        required("version", &R::version),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseLocalCounselServiceOrder)
{
    // Enterprise confirmation is required. Both firm confirmation fields are optional; checkOrder
    // pairs them and ties them to the status. The three external flags are required keys, so
    // leaving one out is a key-set breach, not a default false.
    return RecordSchema<R>{
        service_order_rules::strictContract<R>(&service_order_rules::checkOrder),
        required("id", &R::id),
        required("engagement_id", &R::engagementID),
        required("enterprise_id", &R::enterpriseID),
        required("project_id", &R::projectID),
        required("law_firm_id", &R::lawFirmID),
        required("assigned_reviewer_user_id", &R::assignedReviewerUserID),
        required("order_reference", &R::orderReference),
        required("status", &R::status),
        required("currency_code", &R::currencyCode),
        required("total_amount_minor", &R::totalAmountMinor),
        required("budget_cap_minor", &R::budgetCapMinor),
        required("budget_consumed_minor", &R::budgetConsumedMinor),
        required("contract_snapshot_sha256", &R::contractSnapshotSHA256),
        required("offering_terms_snapshot_sha256", &R::offeringTermsSnapshotSHA256),
        required("nda_snapshot_sha256", &R::ndaSnapshotSHA256),
        required("terms_bundle_sha256", &R::termsBundleSHA256),
        required("enterprise_confirmed_by_user_id", &R::enterpriseConfirmedByUserID),
        required("enterprise_confirmed_at", &R::enterpriseConfirmedAt),
        optional("firm_confirmed_by_user_id", &R::firmConfirmedByUserID),
        optional("firm_confirmed_at", &R::firmConfirmedAt),
        required("valid_until", &R::validUntil),
        optional("completed_at", &R::completedAt),
        required("payment_settled", &R::paymentSettled),
        required("electronic_signature_completed", &R::electronicSignatureCompleted),
        required("invoice_issued", &R::invoiceIssued),
        required("version", &R::version),
        required("milestones", &R::milestones),
        required("created_at", &R::createdAt),
        required("updated_at", &R::updatedAt),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseLocalCounselOrderEvent)
{
    // checkEvent runs on each event as it decodes, and milestone_id is optional.
    return RecordSchema<R>{
        service_order_rules::strictContract<R>(&service_order_rules::checkEvent),
        required("order_id", &R::orderID),
        optional("milestone_id", &R::milestoneID),
        required("order_version", &R::orderVersion),
        required("event_type", &R::eventType),
        required("actor_user_id", &R::actorUserID),
        registerrows::eventChain<R>(),
    };
}

void EnterpriseLocalCounselOrderEvent::validateChain(
    const std::vector<EnterpriseLocalCounselOrderEvent> &events)
{
    // The loop starts at the second event, so an empty page or a single event always passes. The
    // first pair that fails to link throws, and the whole page is lost to the caller.
    for (std::size_t i = 1; i < events.size(); ++i) {
        if (!service_order_rules::links(events.front(), events[i - 1], events[i]))
            throw DecodingError::contractBreach({}, std::string(service_order_rules::kBrokenChain));
    }
}

} // namespace brannoway
