/*
 * Tests the local counsel service order contract: its path builders and key sets, the create and
 * review request bodies, the decoding rules for orders and their milestones, and the event pages
 * with their hash chain. Each case starts from a shared JSON fixture, overwrites a few keys with
 * changed or milestoneChanged, and runs a decoder. expectOutcome then compares the DecodingError's
 * kind, debug text, coding path and user text with one of the message constants. The rule tables
 * list cases so that each breaks only the rule it names, or also rules checked later, which pins
 * the order in which the decoder checks its rules. Event tests check single events inside a page,
 * then whole pages with Event::validateChain.
 */
#include "Brannoway/globallegal/localcounsel/EnterpriseServiceOrders.h"

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/client/EnterpriseAPIConfiguration.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/support/RecordCodec.h"
#include "tests/core/globallegal/GlobalLegalFixtures.h"
#include "tests/core/support/FieldRulesDriver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

// The file's own namespace keeps its helpers apart from the other test files of a unity batch.
namespace brannoway::service_order_tests {
namespace {

using Contract = EnterpriseLocalCounselOrderContract;
using OrderKind = DecodingError::Kind;
using Order = EnterpriseLocalCounselServiceOrder;
using Event = EnterpriseLocalCounselOrderEvent;
using Changes = std::initializer_list<std::pair<const char *, nlohmann::json>>;

// Each constant is the exact debug text of one contract rule, and the tests compare them character
// for character, so any change to the decoder's wording must be made here too. kKeySetMessage is
// the only one whose user text expectOutcome does not compare.
const std::string kKeySetMessage = "响应字段集合不等于严格合同";
const std::string kMilestoneValues = "里程碑数值或摘要不符合合同";
const std::string kMilestoneFacts = "里程碑状态与交付、证据、决定和时间字段不一致";
const std::string kExternal = "外部完成状态必须全部为 false";
const std::string kOrderValues = "订单数值、版本或摘要不符合合同";
const std::string kConservation = "里程碑序号、订单总额或已消耗预算不守恒";
const std::string kPairing = "律所确认人和确认时间必须同时存在或同时为空";
const std::string kNeedsFirm = "当前订单状态必须已有律所确认";
const std::string kCompletion = "已完成订单必须有完成时间且全部里程碑已验收";
const std::string kPendingConfirmed = "待律所确认订单不得已有律所确认";
const std::string kNotCompleted = "非完成订单不得有完成时间";
const std::string kEventValues = "事件版本或摘要不符合合同";
// kFirstLink is expected when an event at order_version 1 carries a non-empty previous_hash.
// kLaterLink is expected when a later event carries an empty one. kBrokenChain is the only failure
// validateChain is expected to raise.
const std::string kFirstLink = "首事件 previous_hash 必须为空字符串";
const std::string kLaterLink = "非首事件 previous_hash 必须为 64 位 SHA";
const std::string kBrokenChain = "事件页内版本必须连续且哈希链必须衔接";

// Three well-formed lower-case digests. The event cases tie them together: kHash1 is the first
// event's hash (first.id()), the second event links to it, kHash2 is the second event's hash, and
// kHash3 is used for a third event or as a wrong link.
const std::string kHash1 = "8b5cc4df7eec7d32a7814eca4af047ae33b2d52342667715682e19c25b0b9faa";
const std::string kHash2 = "ac0f09c0f8bf5e7a4b063d863255f16d8ce9abe600e288d934cf313bcbff63eb";
const std::string kHash3 = "cef7fc13a38180936ffa2635489088778e059f07a5d1beda53f1719d35577631";

// An active order (milestone 1 accepted, 2 submitted) and the first two events of its chain.
const nlohmann::json &kOrder = testing::globallegalfixtures::kServiceOrder;
// Bound by reference to the shared fixtures. changed and milestoneChanged take their base by
// value, so no test alters them.
const nlohmann::json &kFirstEvent = testing::globallegalfixtures::kFirstOrderEvent;
const nlohmann::json &kSecondEvent = testing::globallegalfixtures::kSecondOrderEvent;

// Sets or adds each key on a copy, and a key given twice keeps its last value. Passing nullptr
// stores a JSON null and keeps the key, which lets a case make a field absent without breaking the
// exact key set. Removing a key takes testing::withoutKey instead.
nlohmann::json changed(nlohmann::json base, Changes changes)
{
    for (const auto &[key, value] : changes)
        base[key] = value;
    return base;
}

/// The order with the changes made in milestone `index`.
nlohmann::json milestoneChanged(nlohmann::json order, std::size_t index, Changes changes)
{
    // The caller must pass the index of an existing milestone. The milestone is rebuilt through
    // changed and written back into the copied order.
    order["milestones"][index] = changed(order["milestones"][index], changes);
    return order;
}

/// Milestone 2 accepted too, everything consumed, the order completed.
nlohmann::json completedOrder()
{
    // Milestone index 1 goes from submitted to accepted with a decision digest and time. The order
    // then becomes completed, and budget_consumed_minor becomes 1000, the sum of the accepted
    // amounts 300 + 700. That keeps the conservation rule satisfied.
    return changed(
        milestoneChanged(kOrder, 1,
                         {{"status", "accepted"},
                          {"decision_snapshot_sha256", kHash1},
                          {"decided_at", "2025-06-19T08:00:00Z"}}),
        {{"status", "completed"}, {"budget_consumed_minor", 1000}, {"completed_at", "2025-06-20T08:00:00Z"}});
}

/// Decoding `json` succeeds when `message` is empty; otherwise it fails as data corrupted at
/// `path`, with `message` as its description and, for a rule of the contract, its user text.
template <typename T>
void expectOutcome(const std::function<T(const nlohmann::json &)> &decode, const nlohmann::json &json,
                   const std::string &message, const std::string &path = {})
{
    // An empty message means success is expected. If decode returns while a failure was expected,
    // the EXPECT_EQ reports "decoded". An exception other than DecodingError is not caught here,
    // so gtest reports it as thrown from the test.
    try {
        (void)decode(json);
        EXPECT_EQ(message, "") << "decoded";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.kind(), OrderKind::DataCorrupted) << error.what();
        EXPECT_EQ(error.debugDescription(), message);
        EXPECT_EQ(error.codingPath().str(), path);
        // Contract rules carry their text both as debug description and as user description. The
        // key set failure is checked only on the debug side.
        if (message != kKeySetMessage) {
            EXPECT_EQ(error.description(), message);
        }
    }
}

// T is named explicitly because a lambda cannot be deduced as a std::function parameter.
void expectOrder(const nlohmann::json &json, const std::string &message, const std::string &path = {})
{
    expectOutcome<Order>([](const nlohmann::json &value) { return Order::decode(value); }, json, message,
                         path);
}

// The contract.

TEST(EnterpriseLocalCounselOrderContract, PathsEncodeEachIdentifierOnceAsOneSegment)
{
    // Prefixes shared by every expected path. Order-level paths hang under service-orders, while
    // creating and recovering an order hang under the engagement.
    const std::string order = "/company/global-legal/local-counsel/v2/service-orders/";
    const std::string engagement = "/company/global-legal/local-counsel/v2/engagements/";
    struct Case
    {
        std::string path;
        std::string expected;
    };
    // Each identifier becomes exactly one percent-encoded segment. Letters, digits and -._~ pass
    // through, and every other byte is written as %XX in upper-case hex. "é" becomes its two UTF-8
    // bytes, and a '%' already present is encoded again, e.g. "o%1" gives "o%251".
    const Case cases[] = {
        {Contract::orderPath("ord-1"), order + "ord-1"},
        {Contract::createOrderPath("a/b c"), engagement + "a%2Fb%20c/service-orders"},
        {Contract::reviewPath("o%1", "m?1#"), order + "o%251/milestones/m%3F1%23/review"},
        {Contract::orderPath("Az09-._~"), order + "Az09-._~"},
        {Contract::orderPath("é"), order + "%C3%A9"},
        {Contract::orderPath("a:b@c"), order + "a%3Ab%40c"},
        {Contract::orderPath("!$&'()*+,;="), order + "%21%24%26%27%28%29%2A%2B%2C%3B%3D"},
        {Contract::recoverOrderPath("eng-1"), engagement + "eng-1/service-order"},
        {Contract::createOrderPath("eng-1"), engagement + "eng-1/service-orders"},
        {Contract::eventsPath("o%1"), Contract::orderPath("o%1") + "/events"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.path, c.expected);

    // The URL keeps the encoding as it is.
    EXPECT_EQ(EnterpriseAPIConfiguration("https://service.example.test/api/v1")
                  .url(Contract::reviewPath("o%1", "m?1#")),
              "https://service.example.test/api/v1" + order + "o%251/milestones/m%3F1%23/review");

    // One builder per path function. reviewPath appears twice so that both its order id and its
    // milestone id go through the refusal below.
    const std::function<std::string(const std::string &)> builders[] = {
        [](const std::string &id) { return Contract::createOrderPath(id); },
        [](const std::string &id) { return Contract::recoverOrderPath(id); },
        [](const std::string &id) { return Contract::orderPath(id); },
        [](const std::string &id) { return Contract::eventsPath(id); },
        [](const std::string &id) { return Contract::reviewPath(id, "ms-1"); },
        [](const std::string &id) { return Contract::reviewPath("ord-1", id); },
    };
    // The empty string, "." and ".." are refused by every builder with InvalidResponse, because as
    // URL segments they would be dropped or would step up a level. SCOPED_TRACE sits in the inner
    // loop so that a failure names the refused identifier.
    for (const std::string &refused : std::vector<std::string>{"", ".", ".."}) {
        for (const auto &build : builders) {
            SCOPED_TRACE("'" + refused + "'");
            try {
                (void)build(refused);
                ADD_FAILURE() << "built a path";
            } catch (const EnterpriseAPIError &error) {
                EXPECT_EQ(error.kind(), EnterpriseAPIError::Case::InvalidResponse);
            }
        }
    }
}

// The key sets are compared as whole sets, so adding or dropping a key in the contract breaks this
// test as well as the decoding cases.
TEST(EnterpriseLocalCounselOrderContract, KeySetsAndDigestForms)
{
    EXPECT_EQ(Contract::orderResponseKeys(), (Contract::KeySet{"id",
                                                               "engagement_id",
                                                               "enterprise_id",
                                                               "project_id",
                                                               "law_firm_id",
                                                               "assigned_reviewer_user_id",
                                                               "order_reference",
                                                               "status",
                                                               "currency_code",
                                                               "total_amount_minor",
                                                               "budget_cap_minor",
                                                               "budget_consumed_minor",
                                                               "contract_snapshot_sha256",
                                                               "offering_terms_snapshot_sha256",
                                                               "nda_snapshot_sha256",
                                                               "terms_bundle_sha256",
                                                               "enterprise_confirmed_by_user_id",
                                                               "enterprise_confirmed_at",
                                                               "firm_confirmed_by_user_id",
                                                               "firm_confirmed_at",
                                                               "valid_until",
                                                               "completed_at",
                                                               "payment_settled",
                                                               "electronic_signature_completed",
                                                               "invoice_issued",
                                                               "version",
                                                               "milestones",
                                                               "created_at",
                                                               "updated_at"}));
    EXPECT_EQ(Contract::milestoneResponseKeys(),
              (Contract::KeySet{"id", "order_id", "sequence", "title", "amount_minor",
                                "deliverable_requirements_sha256", "acceptance_criteria_sha256", "due_at",
                                "status", "delivery_snapshot_sha256", "evidence_bundle_sha256",
                                "decision_snapshot_sha256", "submitted_at", "decided_at", "version"}));
    EXPECT_EQ(Contract::eventResponseKeys(),
              (Contract::KeySet{"order_id", "milestone_id", "order_version", "event_type", "actor_user_id",
                                "snapshot_sha256", "previous_hash", "event_hash", "created_at"}));

    // isSHA256 accepts exactly 64 hex digits in either letter case. Length 63 or 65, a 'g', a
    // leading space, and the empty string are refused.
    const std::string lower = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
    const std::string upper = "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF";
    struct Case
    {
        std::string text;
        bool digest;
    };
    // The "é" case has 64 bytes but only 63 characters, and one of its bytes is not a hex digit,
    // so a byte-length check alone cannot pass it.
    const Case cases[] = {
        {lower, true},
        {upper, true},
        {lower.substr(1), false},
        {lower + "a", false},
        {"g" + lower.substr(1), false},
        {" " + lower.substr(1), false},
        // 64 bytes, one of them part of a two-byte character.
        {"é" + lower.substr(2), false},
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Contract::isSHA256(c.text), c.digest) << c.text;
}

// The bodies.

const nlohmann::json kCreate = nlohmann::json::parse(R"({
    "idempotency_key": "company-order-0f8fad5b-d9cb-469f-a165-70867728950e", "order_reference": "SO-2025-001",
    "currency_code": "CNY", "total_amount_minor": 1000, "budget_cap_minor": 1200,
    "contract_snapshot_sha256": "cc8321d6375c494d043fdd0260f21bc0ec51dacc9f6abb7f909cdcd3041b78bf",
    "valid_until": "2025-07-01T08:00:00Z",
    "milestones": [{"sequence": 1, "title": "Entry memo", "amount_minor": 1000,
        "deliverable_requirements_sha256": "c3f7bdf537c46724392c4428e47e04c148c56966190c3c9ed92114800c9f35bb",
        "acceptance_criteria_sha256": "414322309db5c06d090a2e922ccc3e00708c993b9b96405de127b7fd8da2dd21",
        "due_at": "2025-06-15T08:00:00Z"}]})");

// The encoded form expected from the review value built below. The decision is written as its
// lower-case wire word.
const nlohmann::json kReview = nlohmann::json::parse(R"({"expected_order_version": 4,
    "expected_milestone_version": 2, "idempotency_key": "company-review-7c9e6679-7425-40de-944b-e07fc1f90ae7",
    "decision": "disputed",
    "decision_snapshot_sha256": "86ae35d58a6aa3b5742df94ef9d7162219f0106a911ae1954c1f0604aaec805d"})");

// The bodies are only encoded and decoded. Their encode must produce exactly the fixtures, and
// decode must give back an equal value under ==.
TEST(EnterpriseLocalCounselServiceOrderBodies, WriteEveryKeyAndRefuseNothing)
{
    const EnterpriseLocalCounselServiceOrderCreate create{
        "company-order-0f8fad5b-d9cb-469f-a165-70867728950e",
        "SO-2025-001",
        "CNY",
        1000,
        1200,
        "cc8321d6375c494d043fdd0260f21bc0ec51dacc9f6abb7f909cdcd3041b78bf",
        "2025-07-01T08:00:00Z",
        {{1, "Entry memo", 1000, "c3f7bdf537c46724392c4428e47e04c148c56966190c3c9ed92114800c9f35bb",
          "414322309db5c06d090a2e922ccc3e00708c993b9b96405de127b7fd8da2dd21", "2025-06-15T08:00:00Z"}}};
    EXPECT_EQ(create.encode(), kCreate);
    EXPECT_TRUE(EnterpriseLocalCounselServiceOrderCreate::decode(kCreate) == create);

    const EnterpriseLocalCounselMilestoneReview review{
        4, 2, "company-review-7c9e6679-7425-40de-944b-e07fc1f90ae7",
        EnterpriseLocalCounselReviewDecision::Disputed,
        "86ae35d58a6aa3b5742df94ef9d7162219f0106a911ae1954c1f0604aaec805d"};
    EXPECT_EQ(review.encode(), kReview);
    EXPECT_TRUE(EnterpriseLocalCounselMilestoneReview::decode(kReview) == review);
    // "returned" is the other accepted decision. "approved" lies outside the set and fails as
    // DataCorrupted at the path "decision".
    EXPECT_EQ(
        EnterpriseLocalCounselMilestoneReview::decode(changed(kReview, {{"decision", "returned"}})).decision,
        EnterpriseLocalCounselReviewDecision::Returned);
    testing::expectDecodingFailure<EnterpriseLocalCounselMilestoneReview>(
        changed(kReview, {{"decision", "approved"}}), OrderKind::DataCorrupted, "decision");

    // Values the order rules would refuse go out as given: no milestone, a negative amount, a
    // cap below the total.
    EnterpriseLocalCounselServiceOrderCreate unchecked = create;
    unchecked.milestones.clear();
    unchecked.totalAmountMinor = 20;
    unchecked.budgetCapMinor = 10;
    EXPECT_EQ(unchecked.encode(), changed(kCreate, {{"milestones", nlohmann::json::array()},
                                                    {"total_amount_minor", 20},
                                                    {"budget_cap_minor", 10}}));
    // A negative milestone amount survives encode and decode alike, so decoding a body applies no
    // order rule.
    EnterpriseLocalCounselServiceOrderCreate negative = create;
    negative.milestones[0].amountMinor = -5;
    EXPECT_EQ(negative.encode().at("milestones").at(0).at("amount_minor"), -5);
    EXPECT_TRUE(EnterpriseLocalCounselServiceOrderCreate::decode(negative.encode()) == negative);

    // The three failure kinds are distinct. A missing key gives KeyNotFound, a null gives
    // ValueNotFound, and a nested key's path is written as "milestones[0].due_at".
    testing::expectDecodingFailure<EnterpriseLocalCounselServiceOrderCreate>(
        testing::withoutKey(kCreate, "idempotency_key"), OrderKind::KeyNotFound, "idempotency_key");
    testing::expectDecodingFailure<EnterpriseLocalCounselServiceOrderCreate>(
        changed(kCreate, {{"idempotency_key", nullptr}}), OrderKind::ValueNotFound, "idempotency_key");
    nlohmann::json withoutDue = kCreate;
    withoutDue["milestones"][0].erase("due_at");
    testing::expectDecodingFailure<EnterpriseLocalCounselServiceOrderCreate>(
        withoutDue, OrderKind::KeyNotFound, "milestones[0].due_at");
}

// Orders and milestones.

TEST(EnterpriseLocalCounselServiceOrder, DecodesTheAnswerWithItsNullsAsAbsent)
{
    // The fixture's nulls decode to std::nullopt. Milestone 2 is still submitted, so it has no
    // decision time.
    const Order order = Order::decode(kOrder);
    EXPECT_EQ(order.status, EnterpriseLocalCounselOrderStatus::Active);
    EXPECT_EQ(order.completedAt, std::nullopt);
    ASSERT_EQ(order.milestones.size(), 2U);
    EXPECT_EQ(order.milestones[0].status, EnterpriseLocalCounselMilestoneStatus::Accepted);
    EXPECT_EQ(order.milestones[1].decidedAt, std::nullopt);
    EXPECT_EQ(order.milestones[1].amountMinor, 700);

    // Encoding leaves the absent values out.
    nlohmann::json expected = testing::withoutKey(kOrder, "completed_at");
    expected["milestones"][1].erase("decision_snapshot_sha256");
    expected["milestones"][1].erase("decided_at");
    EXPECT_EQ(order.encode(), expected);
    // == compares the decoded values, so the same JSON decoded twice is equal, and a completed
    // order differs from the active one.
    EXPECT_TRUE(Order::decode(completedOrder()) == Order::decode(completedOrder()));
    EXPECT_FALSE(Order::decode(completedOrder()) == order);
}

// These failures come before any contract rule. A key set that is not exact, with a key too many
// or too few, fails at the path of the object that holds it; a null still counts as present.
TEST(EnterpriseLocalCounselServiceOrder, ExactKeysStrictIntegersAndValueSets)
{
    struct Case
    {
        const char *name;
        nlohmann::json json;
        OrderKind kind;
        std::string path;
    };
    nlohmann::json withoutDecidedAt = kOrder;
    withoutDecidedAt["milestones"][1].erase("decided_at");
    // 1000.0 and 3e2 are stored by nlohmann::json as floating values even though they are whole,
    // and they fail as TypeMismatch. Status values must match their set exactly, including letter
    // case, so "Submitted" is refused.
    const Case cases[] = {
        {"one key more", changed(kOrder, {{"note", "x"}}), OrderKind::DataCorrupted, ""},
        {"completed_at missing", testing::withoutKey(kOrder, "completed_at"), OrderKind::DataCorrupted, ""},
        {"a milestone key more", milestoneChanged(kOrder, 0, {{"note", nullptr}}), OrderKind::DataCorrupted,
         "milestones[0]"},
        {"decided_at missing", withoutDecidedAt, OrderKind::DataCorrupted, "milestones[1]"},
        {"a total with a fraction", changed(kOrder, {{"total_amount_minor", 1000.0}}),
         OrderKind::TypeMismatch, "total_amount_minor"},
        {"an amount with an exponent", milestoneChanged(kOrder, 0, {{"amount_minor", 3e2}}),
         OrderKind::TypeMismatch, "milestones[0].amount_minor"},
        {"a null version", changed(kOrder, {{"version", nullptr}}), OrderKind::ValueNotFound, "version"},
        {"an order status outside its set", changed(kOrder, {{"status", "paid"}}), OrderKind::DataCorrupted,
         "status"},
        {"a milestone status outside its set", milestoneChanged(kOrder, 1, {{"status", "Submitted"}}),
         OrderKind::DataCorrupted, "milestones[1].status"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testing::expectDecodingFailure<Order>(c.json, c.kind, c.path);
    }
    expectOrder(changed(kOrder, {{"note", "x"}}), kKeySetMessage);
    expectOrder(withoutDecidedAt, kKeySetMessage, "milestones[1]");
    // The loop above already proved this decode throws. Here only the debug text of an enum
    // outside its set is pinned.
    try {
        (void)Order::decode(changed(kOrder, {{"status", "paid"}}));
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.debugDescription(), "Cannot initialize value from invalid raw value paid");
    }
}

// The cases fix the order of the checks. Each milestone's values and facts come first, then the
// external flags, then the order's values, then conservation, then the rules tied to the order's
// status. For example, "invoice issued with a negative total" also breaks conservation (1000 ≠
// -1), yet kExternal is expected.
TEST(EnterpriseLocalCounselServiceOrder, RulesRunInOrderAndTheFirstBreachNamesTheFailure)
{
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    const std::string upper = "CC8321D6375C494D043FDD0260F21BC0EC51DACC9F6ABB7F909CDCD3041B78BF";
    // A third milestone copied from milestone 2 with a new id and sequence 3. It is used only for
    // the overflow case.
    nlohmann::json threeMilestones = kOrder;
    threeMilestones["milestones"].push_back(
        changed(kOrder["milestones"][1], {{"id", "ms-3"}, {"sequence", 3}}));
    struct Case
    {
        const char *name;
        nlohmann::json json;
        std::string message;
        std::string path;
    };
    // The sequences must be 1 to n in any order: 2, 1 passes, while 1, 1 and 1, 3 fail. An order
    // with no milestone fails conservation. The amounts must sum to the total, and the consumed
    // budget must equal the sum of the accepted amounts, which is 300 here.
    const Case cases[] = {
        {"the active order", kOrder, ""},
        {"sequences 2, 1",
         milestoneChanged(milestoneChanged(kOrder, 0, {{"sequence", 2}}), 1, {{"sequence", 1}}), ""},
        {"sequences 1, 1", milestoneChanged(kOrder, 1, {{"sequence", 1}}), kConservation},
        {"sequences 1, 3", milestoneChanged(kOrder, 1, {{"sequence", 3}}), kConservation},
        {"no milestone",
         changed(kOrder, {{"milestones", nlohmann::json::array()}, {"budget_consumed_minor", 0}}),
         kConservation},
        {"amounts short of the total", changed(kOrder, {{"total_amount_minor", 999}}), kConservation},
        {"consumed other than the accepted amounts", changed(kOrder, {{"budget_consumed_minor", 0}}),
         kConservation},
        // Without checked sums the amounts would wrap around to the total of 0.
        {"amounts past the 64-bit range",
         changed(milestoneChanged(milestoneChanged(milestoneChanged(threeMilestones, 0,
                                                                    {{"status", "submitted"},
                                                                     {"decision_snapshot_sha256", nullptr},
                                                                     {"decided_at", nullptr},
                                                                     {"amount_minor", kLargest}}),
                                                   1, {{"amount_minor", kLargest}}),
                                  2, {{"amount_minor", 2}}),
                 {{"total_amount_minor", 0}, {"budget_cap_minor", 0}, {"budget_consumed_minor", 0}}),
         kConservation},
        {"cap equal to the total", changed(kOrder, {{"budget_cap_minor", 1000}}), ""},
        {"cap below the total", changed(kOrder, {{"budget_cap_minor", 999}}), kOrderValues},
        {"consumed above the total", changed(kOrder, {{"budget_consumed_minor", 1001}}), kOrderValues},
        {"negative consumption", changed(kOrder, {{"budget_consumed_minor", -1}}), kOrderValues},
        {"version 0", changed(kOrder, {{"version", 0}}), kOrderValues},
        {"a terms digest of 63 characters", changed(kOrder, {{"terms_bundle_sha256", kHash1.substr(1)}}),
         kOrderValues},
        {"invoice issued with a negative total",
         changed(kOrder, {{"invoice_issued", true}, {"total_amount_minor", -1}}), kExternal},
        {"payment settled", changed(kOrder, {{"payment_settled", true}}), kExternal},
        {"electronic signature completed", changed(kOrder, {{"electronic_signature_completed", true}}),
         kExternal},
        {"a bad milestone before the order's rules",
         milestoneChanged(changed(kOrder, {{"invoice_issued", true}}), 1, {{"sequence", 0}}),
         kMilestoneValues, "milestones[1]"},
        {"completed", completedOrder(), ""},
        {"completed without its time", changed(completedOrder(), {{"completed_at", nullptr}}), kCompletion},
        {"completed with a returned milestone",
         changed(milestoneChanged(completedOrder(), 1, {{"status", "returned"}}),
                 {{"budget_consumed_minor", 300}}),
         kCompletion},
        {"completed without the firm",
         changed(completedOrder(), {{"firm_confirmed_by_user_id", nullptr}, {"firm_confirmed_at", nullptr}}),
         kNeedsFirm},
        {"pending confirmation",
         changed(kOrder, {{"status", "pending_firm_confirmation"},
                          {"firm_confirmed_by_user_id", nullptr},
                          {"firm_confirmed_at", nullptr}}),
         ""},
        {"pending with the firm confirmed", changed(kOrder, {{"status", "pending_firm_confirmation"}}),
         kPendingConfirmed},
        {"pending with a completion time",
         changed(kOrder, {{"status", "pending_firm_confirmation"},
                          {"firm_confirmed_by_user_id", nullptr},
                          {"firm_confirmed_at", nullptr},
                          {"completed_at", "2025-06-20T08:00:00Z"}}),
         kNotCompleted},
        {"active with the firm's user but no time", changed(kOrder, {{"firm_confirmed_at", nullptr}}),
         kPairing},
        {"active with the firm's time but no user", changed(kOrder, {{"firm_confirmed_by_user_id", nullptr}}),
         kPairing},
        {"active without the firm",
         changed(kOrder, {{"firm_confirmed_by_user_id", nullptr}, {"firm_confirmed_at", nullptr}}),
         kNeedsFirm},
        {"disputed without the firm",
         changed(kOrder, {{"status", "disputed"},
                          {"firm_confirmed_by_user_id", nullptr},
                          {"firm_confirmed_at", nullptr}}),
         kNeedsFirm},
        {"active with a completion time", changed(kOrder, {{"completed_at", "2025-06-20T08:00:00Z"}}),
         kNotCompleted},
        {"cancelled without the firm",
         changed(kOrder, {{"status", "cancelled"},
                          {"firm_confirmed_by_user_id", nullptr},
                          {"firm_confirmed_at", nullptr}}),
         ""},
        {"cancelled with a completion time",
         changed(kOrder, {{"status", "cancelled"}, {"completed_at", "2025-06-20T08:00:00Z"}}), kNotCompleted},
        {"a pending milestone with a submission time",
         milestoneChanged(changed(kOrder, {{"budget_consumed_minor", 0}}), 0,
                          {{"status", "pending"},
                           {"delivery_snapshot_sha256", nullptr},
                           {"evidence_bundle_sha256", nullptr},
                           {"decision_snapshot_sha256", nullptr},
                           {"decided_at", nullptr}}),
         kMilestoneFacts, "milestones[0]"},
        {"a submitted milestone with a decision time",
         milestoneChanged(kOrder, 1, {{"decided_at", "2025-06-19"}}), kMilestoneFacts, "milestones[1]"},
        {"a disputed milestone without its decision digest",
         milestoneChanged(kOrder, 1, {{"status", "disputed"}, {"decided_at", "2025-06-19"}}), kMilestoneFacts,
         "milestones[1]"},
        {"a milestone at sequence 0", milestoneChanged(kOrder, 0, {{"sequence", 0}}), kMilestoneValues,
         "milestones[0]"},
        {"a milestone at version 0", milestoneChanged(kOrder, 0, {{"version", 0}}), kMilestoneValues,
         "milestones[0]"},
        {"a negative milestone amount", milestoneChanged(kOrder, 1, {{"amount_minor", -1}}), kMilestoneValues,
         "milestones[1]"},
        {"a milestone delivery digest with a g",
         milestoneChanged(kOrder, 1, {{"delivery_snapshot_sha256", "g" + kHash1.substr(1)}}),
         kMilestoneValues, "milestones[1]"},
        {"a milestone of 0 amount",
         changed(milestoneChanged(kOrder, 1, {{"amount_minor", 0}}), {{"total_amount_minor", 300}}), ""},
        {"upper-case digests",
         milestoneChanged(changed(kOrder, {{"contract_snapshot_sha256", upper}}), 0,
                          {{"decision_snapshot_sha256", upper}}),
         ""},
        {"a milestone of another order", milestoneChanged(kOrder, 0, {{"order_id", "ord-other"}}), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        expectOrder(c.json, c.message, c.path);
    }
}

// Events and their chain.

/// The events read as one page, as the service sends them.
std::vector<Event> page(const std::vector<nlohmann::json> &events)
{
    // Decodes a JSON array of events the way a response page is decoded. The "the first event"
    // case below, a page holding the first event twice, still decodes, so page decoding checks
    // each element only by itself, and the chain is checked separately by validateChain.
    return EnterpriseResponseDecoder<std::vector<Event>>::decode(nlohmann::json(events));
}

TEST(EnterpriseLocalCounselOrderEvent, EachEventIsCheckedByItself)
{
    struct Case
    {
        const char *name;
        nlohmann::json json;
        std::string message;
    };
    // Which link rule applies depends on the event's own order_version. Version 1 needs an empty
    // previous_hash, and any later version needs a 64-digit digest. milestone_id may be null but
    // not missing.
    const Case cases[] = {
        {"the first event", kFirstEvent, ""},
        {"a later event", kSecondEvent, ""},
        {"an upper-case event hash",
         changed(kSecondEvent,
                 {{"event_hash", "AC0F09C0F8BF5E7A4B063D863255F16D8CE9ABE600E288D934CF313BCBFF63EB"}}),
         ""},
        {"version 0", changed(kFirstEvent, {{"order_version", 0}}), kEventValues},
        {"a snapshot digest of 65 characters", changed(kFirstEvent, {{"snapshot_sha256", kHash1 + "a"}}),
         kEventValues},
        {"an event hash that is empty", changed(kSecondEvent, {{"event_hash", ""}}), kEventValues},
        {"version 1 after a digest", changed(kFirstEvent, {{"previous_hash", kHash3}}), kFirstLink},
        {"version 2 after nothing", changed(kSecondEvent, {{"previous_hash", ""}}), kLaterLink},
        {"milestone_id missing", testing::withoutKey(kFirstEvent, "milestone_id"), kKeySetMessage},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The failing element's place in the page is the failure's path.
        expectOutcome<std::vector<Event>>(
            [](const nlohmann::json &event) {
                // The case under test is always the second element, so its failure path is "[1]".
                return page({kFirstEvent, event});
            },
            c.json, c.message, c.message.empty() ? "" : "[1]");
    }

    // A null milestone_id decodes to std::nullopt, and encode then leaves the key out. The event's
    // id() is its event_hash.
    const Event first = Event::decode(kFirstEvent);
    EXPECT_EQ(first.milestoneID, std::nullopt);
    EXPECT_EQ(first.eventType, EnterpriseLocalCounselOrderEventType::OrderCreated);
    EXPECT_EQ(first.id(), kHash1);
    EXPECT_EQ(first.encode(), testing::withoutKey(kFirstEvent, "milestone_id"));
    EXPECT_EQ(Event::decode(kSecondEvent).encode(), kSecondEvent);

    // The six event type words of the contract and their enum values. Any other word fails as
    // DataCorrupted at "event_type".
    const std::pair<const char *, EnterpriseLocalCounselOrderEventType> types[] = {
        {"order_created", EnterpriseLocalCounselOrderEventType::OrderCreated},
        {"terms_confirmed", EnterpriseLocalCounselOrderEventType::TermsConfirmed},
        {"milestone_submitted", EnterpriseLocalCounselOrderEventType::MilestoneSubmitted},
        {"milestone_accepted", EnterpriseLocalCounselOrderEventType::MilestoneAccepted},
        {"milestone_returned", EnterpriseLocalCounselOrderEventType::MilestoneReturned},
        {"milestone_disputed", EnterpriseLocalCounselOrderEventType::MilestoneDisputed},
    };
    for (const auto &[text, type] : types)
        EXPECT_EQ(Event::decode(changed(kFirstEvent, {{"event_type", text}})).eventType, type) << text;
    testing::expectDecodingFailure<Event>(changed(kFirstEvent, {{"event_type", "order_closed"}}),
                                          OrderKind::DataCorrupted, "event_type");
}

// validateChain needs each order_version to be one more than the one before, the same order_id
// throughout, and each previous_hash to equal the previous event_hash exactly, letter case
// included. That is why upperLink is refused although it is a valid digest.
TEST(EnterpriseLocalCounselOrderEvent, APageMustRiseByOneAndLinkEachHash)
{
    const nlohmann::json third =
        changed(kSecondEvent, {{"order_version", 3}, {"previous_hash", kHash2}, {"event_hash", kHash3}});
    const nlohmann::json upperLink =
        changed(kSecondEvent,
                {{"previous_hash", "8B5CC4DF7EEC7D32A7814ECA4AF047AE33B2D52342667715682E19C25B0B9FAA"}});
    struct Case
    {
        const char *name;
        std::vector<Event> events;
        bool linked;
    };
    // Empty and single-event pages are accepted, and a page may start at any version, e.g. 2 or 7,
    // so only links inside the page are checked.
    const Case cases[] = {
        {"an empty page", page({}), true},
        {"one event at version 7", page({changed(third, {{"order_version", 7}})}), true},
        {"versions 1, 2 linked", page({kFirstEvent, kSecondEvent}), true},
        {"versions 1, 2, 3 linked", page({kFirstEvent, kSecondEvent, third}), true},
        {"a page starting at version 2", page({kSecondEvent, third}), true},
        {"versions 1, 3", page({kFirstEvent, changed(third, {{"previous_hash", kHash1}})}), false},
        {"versions 2, 2", page({kSecondEvent, changed(third, {{"order_version", 2}})}), false},
        {"versions 2, 1", page({kSecondEvent, changed(kFirstEvent, {{"event_hash", kHash3}})}), false},
        {"two orders", page({kFirstEvent, changed(kSecondEvent, {{"order_id", "ord-2"}})}), false},
        {"a link in another letter case", page({kFirstEvent, upperLink}), false},
        {"a link to another hash", page({kFirstEvent, changed(kSecondEvent, {{"previous_hash", kHash3}})}),
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The JSON argument is not used. expectOutcome is reused only to check that validateChain
        // either returns or throws kBrokenChain.
        expectOutcome<int>(
            [&c](const nlohmann::json &) {
                Event::validateChain(c.events);
                return 0;
            },
            nullptr, c.linked ? "" : kBrokenChain);
    }

    // A predecessor at the largest version has no successor (its successor must not wrap).
    Event largest = Event::decode(kSecondEvent);
    largest.orderVersion = std::numeric_limits<std::int64_t>::max();
    Event wrapped = Event::decode(third);
    // One more than the largest int64 is not representable. In two's complement it would wrap to
    // the minimum, so validateChain must refuse this pair and not accept it as consecutive.
    wrapped.orderVersion = std::numeric_limits<std::int64_t>::min();
    wrapped.previousHash = largest.eventHash;
    EXPECT_THROW(Event::validateChain({largest, wrapped}), DecodingError);
}

} // namespace
} // namespace brannoway::service_order_tests
