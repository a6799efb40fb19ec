/*
 * Unit tests for the local-counsel logic functions, which turn form drafts into request bodies and
 * turn decoded records into display text. Drafts are built from the fixed morning() clock, so
 * derived deadlines are repeatable, and filled through set(key, value). They are then passed to
 * builders that return an optional body (orders) or a variant of body and message text
 * (engagements). Table cases apply a few edits to a valid baseline and compare only the outcome,
 * so each row isolates one rule. The register tests decode the shared records and check card
 * lines, alarms and which page parts show.
 */
#include "Calderwick/globallegal/localcounsel/EnterpriseLocalCounselLogic.h"

#include "Brannoway/support/Digest.h"
#include "tests/app/globallegal/LocalCounselTestRecords.h"

#include <gtest/gtest.h>

#include <functional>

namespace calderwick::localcounsel_logic_tests {
namespace {

using namespace brannoway;
using namespace calderwick::localcounseltest;
using Clock = std::chrono::system_clock;

/// 2026-03-01T08:00:00Z.
Clock::time_point morning()
{
    // Midnight of the date built from year/month/day, plus 8 hours, as a system_clock point.
    return Clock::time_point(std::chrono::sys_days(std::chrono::year(2026) / 3 / 1)) + std::chrono::hours(8);
}

// Upper-case form of a digest. The golden bodies show builders lower-casing it, while the checks
// accept it.
const std::string kUpperDigest = "2C26B46B68FFC68FF99B453C1D30413413422D706483BFA0F98A5E886266E7AE";

// Total 500 equals the milestone's 500 and stays under the cap of 800. Each digest field gets one
// of the shared digests, so every check passes.
F16OrderDraft validOrder()
{
    F16OrderDraft draft = f16OrderDraft(morning());
    for (const auto &[key, value] :
         std::vector<std::pair<std::string, std::string>>{{"orderReference", "SO-2026-001"},
                                                          {"totalAmountMinor", "500"},
                                                          {"budgetCapMinor", "800"},
                                                          {"milestoneAmountMinor", "500"},
                                                          {"contractSHA256", kDigestA},
                                                          {"milestoneTitle", "准入备忘录"},
                                                          {"requirementsSHA256", kDigestB},
                                                          {"acceptanceSHA256", kDigestA}})
        draft.set(key, value);
    return draft;
}

// From the table: an amount is digits with an optional leading plus sign, with no separators,
// decimals, blanks or minus, and must fit a signed 64-bit integer (2^63 fails). The cap must be at
// least the total, and a milestone below the total fails. Each digest is exactly 64 ASCII hex
// digits in either case. The reference and milestone title must be non-empty, though blanks pass,
// and an empty currency passes.
TEST(LocalCounselOrderPayload, AmountsDigestsAndTextsDecideWhetherThereIsABody)
{
    struct Case
    {
        const char *name;
        std::vector<std::pair<std::string, std::string>> edits;
        bool valid;
    };
    const Case cases[] = {
        {"as filled", {}, true},
        {"total with a plus sign", {{"totalAmountMinor", "+500"}}, true},
        {"total with a thousands comma", {{"totalAmountMinor", "5,000"}}, false},
        {"total with a decimal point", {{"totalAmountMinor", "5.00"}}, false},
        {"total with a trailing blank", {{"totalAmountMinor", "500 "}}, false},
        {"negative total", {{"totalAmountMinor", "-1"}, {"milestoneAmountMinor", "-1"}}, false},
        {"empty total", {{"totalAmountMinor", ""}}, false},
        {"all zero",
         {{"totalAmountMinor", "0"}, {"budgetCapMinor", "0"}, {"milestoneAmountMinor", "0"}},
         true},
        {"cap below total", {{"budgetCapMinor", "499"}}, false},
        {"cap equal to total", {{"budgetCapMinor", "500"}}, true},
        {"milestone below total", {{"milestoneAmountMinor", "400"}}, false},
        {"cap beyond 64 bits", {{"budgetCapMinor", "9223372036854775808"}}, false},
        {"digest of 63 digits", {{"contractSHA256", kDigestA.substr(1)}}, false},
        {"digest with a g", {{"requirementsSHA256", "g" + kDigestA.substr(1)}}, false},
        {"digest of full-width digits", {{"acceptanceSHA256", "０" + kDigestA.substr(1)}}, false},
        {"upper-case digest", {{"contractSHA256", kUpperDigest}}, true},
        {"empty reference", {{"orderReference", ""}}, false},
        {"empty milestone title", {{"milestoneTitle", ""}}, false},
        {"reference of blanks", {{"orderReference", "  "}}, true},
        {"empty currency", {{"currencyCode", ""}}, true},
    };
    for (const Case &c : cases) {
        F16OrderDraft draft = validOrder();
        for (const auto &[key, value] : c.edits)
            draft.set(key, value);
        // Any non-empty idempotency key will do here; only whether a body exists is checked.
        EXPECT_EQ(f16OrderPayload(draft, "k").has_value(), c.valid) << c.name;
    }
    // A fresh draft lacks the required texts and digests, so no body is built.
    EXPECT_FALSE(f16OrderPayload(f16OrderDraft(morning()), "k")) << "defaults untouched";
}

// Checks the exact order body and the form of the generated idempotency keys.
TEST(LocalCounselOrderPayload, GoldenBodyAndKeys)
{
    F16OrderDraft draft = validOrder();
    draft.set("currencyCode", "usd");
    draft.set("totalAmountMinor", "+500");
    draft.set("milestoneAmountMinor", "500");
    draft.set("contractSHA256", kUpperDigest);
    const std::optional<EnterpriseLocalCounselServiceOrderCreate> body =
        f16OrderPayload(draft, "company-order-k");
    ASSERT_TRUE(body);
    // From this body: the currency is upper-cased, "+500" becomes 500, digests are lower-cased,
    // the single milestone gets sequence 1, valid_until falls 30 days after morning() and due_at
    // 14 days after.
    EXPECT_EQ(body->encode(), json::parse(R"({
        "idempotency_key": "company-order-k", "order_reference": "SO-2026-001", "currency_code": "USD",
        "total_amount_minor": 500, "budget_cap_minor": 800,
        "contract_snapshot_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
        "valid_until": "2026-03-31T08:00:00Z",
        "milestones": [{"sequence": 1, "title": "准入备忘录", "amount_minor": 500,
            "deliverable_requirements_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
            "acceptance_criteria_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
            "due_at": "2026-03-15T08:00:00Z"}]})"));

    // An empty currency stays empty and is not filled with a default.
    draft.set("currencyCode", "");
    EXPECT_EQ(f16OrderPayload(draft, "k")->currencyCode, "");

    // Each key is its prefix followed by a UUID in lower-case hex. Two calls give different keys.
    for (const auto &[key, prefix] : {std::pair{f16OrderKey(), std::string("company-order-")},
                                      std::pair{f16ReviewKey(), std::string("company-review-")}}) {
        ASSERT_EQ(key.substr(0, prefix.size()), prefix);
        const std::string uuid = key.substr(prefix.size());
        EXPECT_TRUE(isUUIDText(uuid)) << key;
        EXPECT_EQ(uuid.find_first_of("ABCDEF"), std::string::npos) << key;
    }
    EXPECT_NE(f16OrderKey(), f16OrderKey());
}

// Checks that the review body sends the versions the client saw and the decision digest in lower
// case.
TEST(LocalCounselOrderPayload, ReviewBodyCarriesTheVersionsSeenAndTheDigestLowerCased)
{
    const auto order = EnterpriseLocalCounselServiceOrder::decode(kOrder);
    const EnterpriseLocalCounselServiceMilestone &milestone = order.milestones.at(1);
    // Uses the second milestone of the record. The body's expected versions, 4 and 2, are taken
    // from the order and that milestone, and the decision is sent lower-case.
    EXPECT_EQ(f16ReviewBody(order, milestone, EnterpriseLocalCounselReviewDecision::Disputed,
                            "company-review-k", kUpperDigest)
                  .encode(),
              json::parse(R"({"expected_order_version": 4, "expected_milestone_version": 2,
                  "idempotency_key": "company-review-k", "decision": "disputed",
                  "decision_snapshot_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae"})"));
}

TEST(LocalCounselOrderPanel, LinesAndWhichMilestonesOfferAReview)
{
    const auto decoded = EnterpriseLocalCounselServiceOrder::decode(with(kOrder, {{"status", "cancelled"}}));
    // The headline is reference, status and "v" plus the order version, joined by " · ".
    EXPECT_EQ(f16OrderHeadline(decoded), "SO-2025-001 · cancelled · v4");
    auto amounts = decoded;
    amounts.totalAmountMinor = 500;
    amounts.budgetCapMinor = 800;
    // Amounts are shown in minor units after the currency code, with the cap marked as budget.
    EXPECT_EQ(f16OrderAmounts(amounts), "CNY 500 minor · 预算 800 minor");
    // The first line carries the sequence, title, status and version; the second carries the
    // amount and the deadline.
    EXPECT_EQ(f16MilestoneLines(decoded.milestones.at(1)),
              (std::array<std::string, 2>{"#2 Filing review · submitted · v2",
                                          "700 minor · 截止 2025-06-20T08:00:00Z"}));
    EXPECT_EQ(f16OrderEventLine(EnterpriseLocalCounselOrderEvent::decode(kSecondOrderEvent)),
              "milestone_submitted · order v2 · 2025-06-08T08:00:00Z");
    // Only Submitted and Returned milestones offer a review; every other status listed is refused.
    const std::pair<EnterpriseLocalCounselMilestoneStatus, bool> offers[] = {
        {EnterpriseLocalCounselMilestoneStatus::Pending, false},
        {EnterpriseLocalCounselMilestoneStatus::Submitted, true},
        {EnterpriseLocalCounselMilestoneStatus::Returned, true},
        {EnterpriseLocalCounselMilestoneStatus::Accepted, false},
        {EnterpriseLocalCounselMilestoneStatus::Disputed, false},
    };
    for (const auto &[status, offered] : offers) {
        EnterpriseLocalCounselServiceMilestone milestone;
        milestone.status = status;
        EXPECT_EQ(f16OffersReview(milestone), offered) << static_cast<int>(status);
    }
    // A recovery failure is prefixed with a fixed explanation, and the original message is kept
    // after the colon.
    EXPECT_EQ(f16RecoveryError("服务请求失败（HTTP 404）"),
              "订单恢复入口未返回可见订单：服务请求失败（HTTP 404）");
}

// The engagement request form.

F16EngagementDraft validRequest()
{
    // Several values carry surrounding blanks on purpose. GoldenBody shows them trimmed, with the
    // reference also upper-cased.
    F16EngagementDraft draft = f16RequestDraft(morning());
    for (const auto &[key, value] : std::vector<std::pair<std::string, std::string>>{
             {"offeringID", "off-1"},
             {"reference", " eng-2026-01 "},
             {"title", " 新加坡准入 "},
             {"ndaSHA", " " + kUpperDigest + " "},
             {"inputSHA", kDigestA},
             {"questionSHA", kDigestB},
             {"legalSourceSHA", kDigestA},
             {"evidenceBundleSHA", kDigestB},
             {"sourceID", " src-1 "},
             {"sourceVersion", "2024.1"},
             {"sourceURL", " https://sources.example.test/src-1 "},
             {"evidenceSHA", kDigestA},
             {"evidenceURL", "https://evidence.example.test"}})
        draft.set(key, value);
    return draft;
}

// A catalogue of one offering, whose id the valid draft picks.
std::vector<EnterpriseLocalCounselServiceOffering> offerings()
{
    return {EnterpriseLocalCounselServiceOffering::decode(kOffering)};
}

// Every rule break yields the one check message, even when a credential word is also present
// ("both rules broken"). Otherwise the credential screen yields its own message. It ignores case,
// matches inside words (ACCOUNTING), and covers the evidence id. URLs must use a lower-case https
// scheme and have a host without user information.
TEST(LocalCounselRequestForm, ChecksRefuseWithTheirOneMessageAndTheCredentialScreenWithItsOwn)
{
    struct Case
    {
        const char *name;
        std::vector<std::pair<std::string, std::string>> edits;
        std::string_view message;
    };
    const Case cases[] = {
        {"one-character reference", {{"reference", " a "}}, kF16CheckMessage},
        {"one-character title", {{"title", "x"}}, kF16CheckMessage},
        {"offering left on 请选择", {{"offeringID", ""}}, kF16CheckMessage},
        {"offering not in the catalogue", {{"offeringID", "off-9"}}, kF16CheckMessage},
        {"offering with a blank", {{"offeringID", "off-1 "}}, kF16CheckMessage},
        {"digest of 65 digits", {{"inputSHA", kDigestA + "0"}}, kF16CheckMessage},
        {"evidence digest of 63", {{"evidenceSHA", kDigestA.substr(1)}}, kF16CheckMessage},
        {"http source", {{"sourceURL", "http://sources.example.test"}}, kF16CheckMessage},
        {"upper-case scheme", {{"sourceURL", "HTTPS://sources.example.test"}}, kF16CheckMessage},
        {"link without a host", {{"evidenceURL", "https://"}}, kF16CheckMessage},
        {"link with user information",
         {{"evidenceURL", "https://me:pw@evidence.example.test"}},
         kF16CheckMessage},
        {"empty evidence link", {{"evidenceURL", ""}}, kF16CheckMessage},
        {"empty source id", {{"sourceID", ""}}, kF16CheckMessage},
        {"source id of blanks", {{"sourceID", "   "}}, kF16CheckMessage},
        {"rule version of blanks", {{"sourceVersion", " "}}, kF16CheckMessage},
        {"both rules broken", {{"title", "x"}, {"reference", "password"}}, kF16CheckMessage},
        {"password in the title", {{"title", "password reset"}}, kF16CredentialMessage},
        {"Api_Key in the reference", {{"reference", "ENG-Api_Key-1"}}, kF16CredentialMessage},
        {"secret: x in the source id", {{"sourceID", "secret: x"}}, kF16CredentialMessage},
        {"PHONE in the title", {{"title", "PHONE list"}}, kF16CredentialMessage},
        {"account inside a word", {{"reference", "ENG-ACCOUNTING"}}, kF16CredentialMessage},
        {"email in the evidence id", {{"evidenceID", "email-7"}}, kF16CredentialMessage},
    };
    for (const Case &c : cases) {
        F16EngagementDraft draft = validRequest();
        for (const auto &[key, value] : c.edits)
            draft.set(key, value);
        const auto built = f16EngagementBody(draft, offerings());
        // ASSERT stops at the first case that unexpectedly builds a body, so later cases are not
        // read against it.
        ASSERT_TRUE(std::holds_alternative<std::string>(built)) << c.name;
        EXPECT_EQ(std::get<std::string>(built), c.message) << c.name;
    }
    // The links are not screened.
    F16EngagementDraft linkWithWord = validRequest();
    // A credential word inside a URL's query still builds a body, since links are left out of the
    // screen.
    linkWithWord.set("sourceURL", "https://sources.example.test/?password=1");
    EXPECT_TRUE(std::holds_alternative<EnterpriseLocalCounselEngagementCreate>(
        f16EngagementBody(linkWithWord, offerings())));
}

TEST(LocalCounselRequestForm, GoldenBody)
{
    const auto built = f16EngagementBody(validRequest(), offerings());
    ASSERT_TRUE(std::holds_alternative<EnterpriseLocalCounselEngagementCreate>(built));
    // Texts and ids come trimmed, the reference upper-cased and digests lower-cased. nda_status is
    // sent as accepted, and valid_until falls 7 days after morning().
    EXPECT_EQ(std::get<EnterpriseLocalCounselEngagementCreate>(built).encode(), json::parse(R"({
        "engagement_reference": "ENG-2026-01", "title": "新加坡准入", "offering_id": "off-1",
        "nda_status": "accepted",
        "nda_snapshot_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
        "input_snapshot_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
        "question_list_snapshot_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
        "legal_source_snapshot_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
        "evidence_bundle_snapshot_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
        "source_references": [{"source_id": "src-1", "rule_version": "2024.1",
            "source_url": "https://sources.example.test/src-1"}],
        "evidence_references": [{"sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
            "source_url": "https://evidence.example.test"}],
        "budget_band": "medium", "valid_until": "2026-03-08T08:00:00Z"})"));

    // An optional evidence id is trimmed when given. The reviewer id stays unset, since the form
    // has no field for it.
    F16EngagementDraft withEvidence = validRequest();
    withEvidence.set("evidenceID", " ev-1 ");
    const auto sent =
        std::get<EnterpriseLocalCounselEngagementCreate>(f16EngagementBody(withEvidence, offerings()));
    EXPECT_EQ(sent.evidenceReferences.at(0).evidenceID, "ev-1");
    EXPECT_FALSE(sent.evidenceReferences.at(0).reviewerID);
}

// The register.

TEST(LocalCounselRegister, CardsRowsAndWhatShowsAroundThem)
{
    const auto offering = EnterpriseLocalCounselServiceOffering::decode(kOffering);
    const std::vector<EnterpriseLocalCounselProfile> profiles{
        EnterpriseLocalCounselProfile::decode(kProfile)};
    // The card gives the offering's title, the provider line from the matching profile, then band,
    // SLA and qualification.
    EXPECT_EQ(f16OfferingCard(offering, profiles),
              (std::array<std::string, 3>{"Market entry review", "Harbour Law LLP · SG · corporate",
                                          "medium · SLA 48h · advocate_and_solicitor"}));
    // With no profiles, the third line falls back to a verified-qualification label.
    EXPECT_EQ(f16OfferingCard(offering, {})[2], "medium · SLA 48h · 资格已核验");

    const F16EntryText row = f16EngagementRow(EnterpriseLocalCounselEngagement::decode(kEngagement));
    EXPECT_EQ(row.lines,
              (std::vector<std::string>{"新加坡市场准入审查", "ENG-2025-001 · active · 冲突 cleared · v3",
                                        "预算 medium · 有效至 2025-07-01T08:00:00Z"}));
    EXPECT_FALSE(row.alarm);
    // Any one of the four flags set true raises the alarm on both engagement rows and opinion
    // entries.
    for (const char *flag : {"payment_settled", "government_submission_performed",
                             "representation_authorized", "outcome_guaranteed"}) {
        EXPECT_TRUE(
            f16EngagementRow(EnterpriseLocalCounselEngagement::decode(with(kEngagement, {{flag, true}})))
                .alarm)
            << flag;
        EXPECT_TRUE(
            f16OpinionEntry(EnterpriseLocalCounselOpinion::decode(with(kOpinion, {{flag, true}}))).alarm)
            << flag;
    }

    // F16RegisterParts is compared as a whole. A failed load hides all three parts. A load in
    // progress shows only the first, even over empty lists, and two empty lists after loading show
    // the other two.
    struct Case
    {
        bool loading, failed, noOfferings, noEngagements;
        F16RegisterParts parts;
    };
    const Case cases[] = {
        {false, false, false, false, {true, false, false}},
        {false, false, true, true, {false, true, true}},
        {true, false, true, true, {true, false, false}},
        {false, true, true, true, {false, false, false}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(f16RegisterParts(c.loading, c.failed, c.noOfferings, c.noEngagements), c.parts)
            << c.loading << c.failed << c.noOfferings << c.noEngagements;
}

} // namespace
} // namespace calderwick::localcounsel_logic_tests
