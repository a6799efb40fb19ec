#pragma once

#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brannoway {

// The commercial service order of a local-counsel engagement, version 2 of its contract: one
// currency, amounts as signed 64-bit minor units, numbered milestones the firm delivers and the
// enterprise reviews, and a hash chain of events. The client creates an order and reviews a
// milestone; every other change reaches it only through the service's answers.
//
// Orders, milestones and events decode strictly: exactly the contract's keys (an absent value
// comes as null), integers without fraction or exponent, then the contract's rules in a fixed
// order. Each breach is a data-corrupted DecodingError whose description, also the user's text,
// is the rule's message; one bad milestone fails its order, one bad event its page. An order
// that reports settlement, electronic signature or invoicing as done is refused.

enum class EnterpriseLocalCounselOrderStatus
{
    PendingFirmConfirmation,
    Active,
    Completed,
    Disputed,
    Cancelled
};
inline constexpr std::array<std::pair<EnterpriseLocalCounselOrderStatus, std::string_view>, 5>
    kEnterpriseLocalCounselOrderStatuses{{
        {EnterpriseLocalCounselOrderStatus::PendingFirmConfirmation, "pending_firm_confirmation"},
        {EnterpriseLocalCounselOrderStatus::Active, "active"},
        {EnterpriseLocalCounselOrderStatus::Completed, "completed"},
        {EnterpriseLocalCounselOrderStatus::Disputed, "disputed"},
        {EnterpriseLocalCounselOrderStatus::Cancelled, "cancelled"},
    }};
template <> struct codec::RawValues<EnterpriseLocalCounselOrderStatus>
{
    static constexpr const auto &kTable = kEnterpriseLocalCounselOrderStatuses;
};

enum class EnterpriseLocalCounselMilestoneStatus
{
    Pending,
    Submitted,
    Returned,
    Accepted,
    Disputed
};
inline constexpr std::array<std::pair<EnterpriseLocalCounselMilestoneStatus, std::string_view>, 5>
    kEnterpriseLocalCounselMilestoneStatuses{{
        {EnterpriseLocalCounselMilestoneStatus::Pending, "pending"},
        {EnterpriseLocalCounselMilestoneStatus::Submitted, "submitted"},
        {EnterpriseLocalCounselMilestoneStatus::Returned, "returned"},
        {EnterpriseLocalCounselMilestoneStatus::Accepted, "accepted"},
        {EnterpriseLocalCounselMilestoneStatus::Disputed, "disputed"},
    }};
template <> struct codec::RawValues<EnterpriseLocalCounselMilestoneStatus>
{
    static constexpr const auto &kTable = kEnterpriseLocalCounselMilestoneStatuses;
};

/// The enterprise's decision on a delivered milestone; the table lists every case in the order
/// a review offers them.
enum class EnterpriseLocalCounselReviewDecision
{
    Accepted,
    Returned,
    Disputed
};
inline constexpr std::array<std::pair<EnterpriseLocalCounselReviewDecision, std::string_view>, 3>
    kEnterpriseLocalCounselReviewDecisions{{
        {EnterpriseLocalCounselReviewDecision::Accepted, "accepted"},
        {EnterpriseLocalCounselReviewDecision::Returned, "returned"},
        {EnterpriseLocalCounselReviewDecision::Disputed, "disputed"},
    }};
template <> struct codec::RawValues<EnterpriseLocalCounselReviewDecision>
{
    static constexpr const auto &kTable = kEnterpriseLocalCounselReviewDecisions;
};

enum class EnterpriseLocalCounselOrderEventType
{
    OrderCreated,
    TermsConfirmed,
    MilestoneSubmitted,
    MilestoneAccepted,
    MilestoneReturned,
    MilestoneDisputed
};
inline constexpr std::array<std::pair<EnterpriseLocalCounselOrderEventType, std::string_view>, 6>
    kEnterpriseLocalCounselOrderEventTypes{{
        {EnterpriseLocalCounselOrderEventType::OrderCreated, "order_created"},
        {EnterpriseLocalCounselOrderEventType::TermsConfirmed, "terms_confirmed"},
        {EnterpriseLocalCounselOrderEventType::MilestoneSubmitted, "milestone_submitted"},
        {EnterpriseLocalCounselOrderEventType::MilestoneAccepted, "milestone_accepted"},
        {EnterpriseLocalCounselOrderEventType::MilestoneReturned, "milestone_returned"},
        {EnterpriseLocalCounselOrderEventType::MilestoneDisputed, "milestone_disputed"},
    }};
template <> struct codec::RawValues<EnterpriseLocalCounselOrderEventType>
{
    static constexpr const auto &kTable = kEnterpriseLocalCounselOrderEventTypes;
};

/// Where the service-order calls go and the key sets of their answers.
struct EnterpriseLocalCounselOrderContract
{
    using KeySet = std::set<std::string, std::less<>>;

    // Paths relative to the service's API base. Each identifier is percent-encoded once as one
    // path segment (":", "@" and the sub-delimiters included), and the URL is built from the
    // encoded path without encoding it again. An identifier the segment encoder refuses ("",
    // "." and "..", among others) throws EnterpriseAPIError::invalidResponse.

    /// POST: creates the order of an engagement (plural "service-orders").
    static std::string createOrderPath(std::string_view engagementID);
    /// GET: recovers the order of an engagement (singular "service-order").
    static std::string recoverOrderPath(std::string_view engagementID);
    static std::string orderPath(std::string_view orderID);
    /// PATCH: reviews one milestone of an order.
    static std::string reviewPath(std::string_view orderID, std::string_view milestoneID);
    static std::string eventsPath(std::string_view orderID);

    /// The keys an order, a milestone and an event answer hold, no more and no fewer.
    static const KeySet &orderResponseKeys();
    static const KeySet &milestoneResponseKeys();
    static const KeySet &eventResponseKeys();

    /// Exactly 64 ASCII hexadecimal digits, either case.
    static bool isSHA256(std::string_view text);
};

// The two commands' bodies: plain values that refuse nothing and write every key. The idempotency
// key travels in the body, never as a header.

struct EnterpriseLocalCounselMilestoneCreate
{
    std::int64_t sequence = 0;
    std::string title;
    std::int64_t amountMinor = 0;
    std::string deliverableRequirementsSHA256;
    std::string acceptanceCriteriaSHA256;
    std::string dueAt;

    BRANNOWAY_RECORD(EnterpriseLocalCounselMilestoneCreate);
};

struct EnterpriseLocalCounselServiceOrderCreate
{
    std::string idempotencyKey;
    std::string orderReference;
    std::string currencyCode;
    std::int64_t totalAmountMinor = 0;
    std::int64_t budgetCapMinor = 0;
    std::string contractSnapshotSHA256;
    std::string validUntil;
    std::vector<EnterpriseLocalCounselMilestoneCreate> milestones;

    BRANNOWAY_RECORD(EnterpriseLocalCounselServiceOrderCreate);
};

struct EnterpriseLocalCounselMilestoneReview
{
    /// The versions of the order and of the milestone the user decided on.
    std::int64_t expectedOrderVersion = 0;
    std::int64_t expectedMilestoneVersion = 0;
    std::string idempotencyKey;
    EnterpriseLocalCounselReviewDecision decision = EnterpriseLocalCounselReviewDecision::Accepted;
    std::string decisionSnapshotSHA256;

    BRANNOWAY_RECORD(EnterpriseLocalCounselMilestoneReview);
};

// The service's records. Encoding leaves absent values out, so an encoded record with one does
// not pass the exact-key rule again; nothing sends them.

/// One milestone of an order. Its delivery, evidence and decision digests and their times are
/// present exactly as its status requires. `orderID` is not compared with the order's `id`.
struct EnterpriseLocalCounselServiceMilestone
{
    std::string id;
    std::string orderID;
    std::int64_t sequence = 0;
    std::string title;
    std::int64_t amountMinor = 0;
    std::string deliverableRequirementsSHA256;
    std::string acceptanceCriteriaSHA256;
    std::string dueAt;
    EnterpriseLocalCounselMilestoneStatus status = EnterpriseLocalCounselMilestoneStatus::Pending;
    std::optional<std::string> deliverySnapshotSHA256;
    std::optional<std::string> evidenceBundleSHA256;
    std::optional<std::string> decisionSnapshotSHA256;
    std::optional<std::string> submittedAt;
    std::optional<std::string> decidedAt;
    std::int64_t version = 0;

    BRANNOWAY_RECORD(EnterpriseLocalCounselServiceMilestone);
};

/// The order of one engagement. Its milestones number 1 to n in any order, their amounts add up
/// to the total and the accepted ones to the budget consumed; the firm's confirmation and the
/// completion time agree with the status.
struct EnterpriseLocalCounselServiceOrder
{
    std::string id;
    std::string engagementID;
    std::string enterpriseID;
    std::string projectID;
    std::string lawFirmID;
    std::string assignedReviewerUserID;
    std::string orderReference;
    EnterpriseLocalCounselOrderStatus status = EnterpriseLocalCounselOrderStatus::PendingFirmConfirmation;
    std::string currencyCode;
    std::int64_t totalAmountMinor = 0;
    std::int64_t budgetCapMinor = 0;
    std::int64_t budgetConsumedMinor = 0;
    std::string contractSnapshotSHA256;
    std::string offeringTermsSnapshotSHA256;
    std::string ndaSnapshotSHA256;
    std::string termsBundleSHA256;
    std::string enterpriseConfirmedByUserID;
    std::string enterpriseConfirmedAt;
    std::optional<std::string> firmConfirmedByUserID;
    std::optional<std::string> firmConfirmedAt;
    std::string validUntil;
    std::optional<std::string> completedAt;
    bool paymentSettled = false;
    bool electronicSignatureCompleted = false;
    bool invoiceIssued = false;
    std::int64_t version = 0;
    std::vector<EnterpriseLocalCounselServiceMilestone> milestones;
    std::string createdAt;
    std::string updatedAt;

    BRANNOWAY_RECORD(EnterpriseLocalCounselServiceOrder);
};

/// One event of an order's audit trail; the first event of an order has version 1 and an empty
/// `previousHash`. The client checks the hashes' form and their links, never their values.
struct EnterpriseLocalCounselOrderEvent
{
    std::string orderID;
    /// No rule ties it to the event type.
    std::optional<std::string> milestoneID;
    std::int64_t orderVersion = 0;
    EnterpriseLocalCounselOrderEventType eventType = EnterpriseLocalCounselOrderEventType::OrderCreated;
    std::string actorUserID;
    std::string snapshotSHA256;
    std::string previousHash;
    std::string eventHash;
    std::string createdAt;

    /// The identity in lists: the event hash (no `id` key is read or written).
    [[nodiscard]] const std::string &id() const { return eventHash; }

    /// Checks one page of events in the order received, never sorted: every event after the
    /// first belongs to the first one's order, has its predecessor's version plus one and names
    /// its predecessor's hash, letter case counting. The page's first event is linked to nothing.
    /// A break is a data-corrupted DecodingError at the empty path.
    static void validateChain(const std::vector<EnterpriseLocalCounselOrderEvent> &events);

    BRANNOWAY_RECORD(EnterpriseLocalCounselOrderEvent);
};

} // namespace brannoway
