/*
 * Tests the pure logic behind the product/consumer register's four kinds: launch, practice,
 * marketing and incident. Covered are the row text and alarms, the editor and history targets, the
 * form defaults and how a form is filled from a record, the order in which the checks stop, the
 * request bodies for create and reassess, and the list, digest and URL value helpers. The fixture
 * scripts an in-memory register with one record of each kind and one entity. `describe()` builds
 * the description from those answers, so any test that replaces an answer must call it again
 * before reading rows or sending. `state()` lays a test's edits over `kValid`, so each case
 * changes only the fields it is about.
 */
#include "Calderwick/globallegal/productconsumer/EnterpriseGlobalProductConsumerRegister.h"
#include "tests/app/globallegal/ProductConsumerTestRecords.h"
#include "tests/app/globallegal/RegisterLogicTestSupport.h"

#include <gtest/gtest.h>

// Inside the fixtures' namespace: the test sources may share one translation unit.
namespace calderwick::f11test {
namespace {

using registertest::Edits;

// Kind indices are the enum's values, so they match the order of the kinds in the description and
// can be passed to `kind()`, `rows()`, `state()`, `stops()` and `send()`.
constexpr auto kLaunch = static_cast<std::size_t>(F11Kind::Launch);
constexpr auto kPractice = static_cast<std::size_t>(F11Kind::Practice);
constexpr auto kMarketing = static_cast<std::size_t>(F11Kind::Marketing);
constexpr auto kIncident = static_cast<std::size_t>(F11Kind::Incident);

// Each message is compared exactly with what `stops()` returns, so a change of wording in the
// register must be repeated here.
const std::string kGuard = "检测到产品/消费者原文、PII、HTTP URL 或凭据。";
const std::string kLinks = "请填写辖区；URL 必须为无 userinfo 的 HTTPS。";
const std::string kSourceVersion = "规则来源必须同时登记来源版本。";
const std::string kEvidenceDigest = "证据摘要必须为 64 位 SHA-256。";
const std::string kReason = "复评原因至少 3 个字符。";
const std::string kIdentity = "请填写编号和标题。";
// These four messages come from the per-kind checks that run after the busy flag; the messages
// above come from the shared steps before it.
const std::string kLaunchMessage = "产品必须使用 SHA-256，责任实体只能来自当前项目。";
const std::string kPracticeMessage = "请选择当前项目真实上市审查并填写条款 SHA-256。";
const std::string kMarketingMessage = "请选择当前项目真实上市审查并填写内容 SHA-256。";
const std::string kIncidentMessage = "请选择当前项目真实关联并填写事件 SHA-256。";

/// Inputs with which every kind passes: the links name the records below.
const Edits kValid = {
    {"reference", "plr-1"},   {"title", "水壶上市"},           {"jurisdiction", "de"},
    {"productSHA", kDigest},  {"termsSHA", kDigest},           {"contentSHA", kDigest},
    {"incidentSHA", kDigest}, {"productLaunchReviewID", "L1"}, {"reason", "规则版本变化"},
};

// Fixture that keeps its own in-memory register, so each test can replace a list's answer and
// rebuild the description from it.
class ProductConsumerLogicTest : public registertest::RegisterLogicTest
{
protected:
    // Answers are keyed by list name ("launches", "practices", "marketing", "incidents",
    // "entities"), and the register records what gets sent.
    InMemoryRegister m_service;

    void SetUp() override
    {
        // Every record starts at version 4, which the full-body test expects back as
        // `expected_version`. The single entity "e1" is the only responsible entity that the
        // launch check accepts.
        m_service.answers = {{"launches", json::array({launch("L1", {{"version", 4}})})},
                             {"practices", json::array({practice("P1", {{"version", 4}})})},
                             {"marketing", json::array({marketing("M1", {{"version", 4}})})},
                             {"incidents", json::array({incident("I1", {{"version", 4}})})},
                             {"entities", json::array({entity("e1")})}};
        // The description is built from the answers as they stand, so this call must come after
        // the answers are set.
        describe();
    }

    void describe()
    {
        // Rebuilding also takes a fresh copy of the register's sent log into `m_sent`, taken at
        // the moment the description was made.
        m_description = enterpriseGlobalProductConsumerDescription(inMemoryProductConsumer(m_service));
        m_sent = m_service.sent;
    }

    RegisterFormState state(std::size_t index, const Edits &edits = {}) const
    {
        // The case edits take the place of `kValid`'s values for the same keys. For example,
        // `{"title", "Token economy"}` keeps every other valid input and changes only the title.
        return typed(index, kValid, edits);
    }

    // Lists project "proj-1" with an empty second argument; each call reads the answers captured
    // by the last `describe()`.
    std::vector<RegisterRow> rows(std::size_t index) const { return kind(index).list("proj-1", {}); }
};

// Row text per kind: the reference followed by two of the record's codes, joined by " · ", the
// record's version, and a link label made of the reference and the title.
TEST_F(ProductConsumerLogicTest, rowsShowEachKindsCodeLineStatusAndVersion)
{
    // Three launches cover a mapped status, a second mapped status, and an empty status.
    m_service.answers["launches"] =
        json::array({launch("L1", {{"status", "review_required"}, {"version", 3}}),
                     launch("L2", {{"status", "information_insufficient"}}), launch("L3", {{"status", ""}})});
    // Needed so the replaced launch answers reach the description.
    describe();
    const std::vector<RegisterRow> launches = rows(kLaunch);
    EXPECT_EQ(launches[0].facts, "PLR-L1 · software_hardware · pre_launch");
    EXPECT_EQ(launches[0].version, 3);
    EXPECT_EQ(launches[0].linkLabel, "PLR-L1 · 上市 L1");
    // `f11Status` maps only the exact lower-case codes it knows. A code that differs only in case
    // ("Review_Required"), or one it does not know, comes back unchanged, and an empty code stays
    // empty.
    const std::vector<std::pair<std::string, std::string>> labels = {{launches[0].statusCode, "待人工复核"},
                                                                     {launches[1].statusCode, "信息不足"},
                                                                     {launches[2].statusCode, ""},
                                                                     {"Review_Required", "Review_Required"},
                                                                     {"inventory_only", "inventory_only"}};
    for (const auto &[code, label] : labels)
        EXPECT_EQ(f11Status(code), label) << code;
    // Practices, marketing and incidents still use SetUp's records, so their facts come from the
    // record helpers' defaults.
    EXPECT_EQ(rows(kPractice).front().facts, "CPR-P1 · auto_renewal · app");
    EXPECT_EQ(rows(kMarketing).front().facts, "MCR-M1 · social · environmental");
    EXPECT_EQ(rows(kMarketing).front().linkLabel, "MCR-M1 · 营销 M1");
    EXPECT_EQ(rows(kIncident).front().facts, "PIC-I1 · safety_event · high");
}

// Each of the eight flags alone raises the alarm, on every kind; the review markers do not.
TEST_F(ProductConsumerLogicTest, eachFlagAloneRaisesTheAlarm)
{
    // Setting only the two review markers must not raise the alarm; that is why this record leads
    // both lists.
    const json quiet = {{"review_required", true}, {"reassessment_required", true}};
    json launches = json::array({launch("quiet", quiet)});
    json incidents = json::array({incident("quiet", quiet)});
    // One quiet record plus one record per flag gives the nine rows asserted below.
    for (const char *flag : kFlags) {
        launches.push_back(launch(flag, {{flag, true}}));
        incidents.push_back(incident(flag, {{flag, true}}));
    }
    m_service.answers["launches"] = launches;
    m_service.answers["incidents"] = incidents;
    describe();
    // Only launches and incidents get flagged records; practices and marketing keep SetUp's single
    // unflagged record, checked after the loop.
    for (std::size_t index : {kLaunch, kIncident}) {
        const std::vector<RegisterRow> listed = rows(index);
        // The row count is asserted first, so that the indexing below cannot run past the end of
        // the list.
        ASSERT_EQ(listed.size(), 9u);
        EXPECT_FALSE(listed.front().alarm);
        for (std::size_t row = 1; row < listed.size(); ++row)
            EXPECT_TRUE(listed[row].alarm) << listed[row].id;
    }
    EXPECT_FALSE(rows(kPractice).front().alarm);
    EXPECT_FALSE(rows(kMarketing).front().alarm);
}

// Without a row the editor target is "<kind>-new". With a row it is "<kind>-<id>", and the history
// title is the record's title followed by the kind's history suffix.
TEST_F(ProductConsumerLogicTest, targetsOfTheEditorAndTheHistory)
{
    m_service.answers["launches"] = json::array({launch("L1", {{"title", "T"}})});
    describe();
    EXPECT_EQ(editorTarget(*m_description, kLaunch, nullptr).id, "launch-new");
    EXPECT_EQ(editorTarget(*m_description, kIncident, nullptr).id, "incident-new");
    const RegisterRow launchRow = row(kLaunch);
    EXPECT_EQ(editorTarget(*m_description, kLaunch, &launchRow).id, "launch-L1");
    const F11HistoryTarget history = historyTarget(*m_description, kLaunch, launchRow);
    EXPECT_EQ(history.id, "launch-L1");
    EXPECT_EQ(history.title, "T · 上市审查历史");
    // These records keep the helpers' default titles, so each history title starts with that
    // default.
    const std::vector<std::tuple<std::size_t, std::string, std::string>> others = {
        {kPractice, "practice-P1", "实践 P1 · 消费者实践历史"},
        {kMarketing, "marketing-M1", "营销 M1 · 营销审查历史"},
        {kIncident, "incident-I1", "事件 I1 · 产品事件历史"}};
    for (const auto &[index, id, title] : others) {
        const RegisterRow record = row(index);
        EXPECT_EQ(editorTarget(*m_description, index, &record).id, id);
        EXPECT_EQ(historyTarget(*m_description, index, record).title, title);
    }
}

// A create form starts with each kind's default codes and empty link pickers. Reason and
// jurisdiction are empty for every kind, so the jurisdiction check stops a create until it is
// filled.
TEST_F(ProductConsumerLogicTest, createFormsStartAtTheirDefaults)
{
    const std::vector<std::pair<std::size_t, Edits>> cases = {
        {kLaunch,
         {{"productCategory", "general_consumer"},
          {"channelCategory", "unassessed"},
          {"launchStage", "unassessed"},
          {"responsibleEntityID", ""}}},
        {kPractice,
         {{"productLaunchReviewID", ""},
          {"practiceType", "consumer_contract"},
          {"deliveryChannel", "unassessed"},
          {"audience", "unassessed"},
          {"cancellationFlow", "unassessed"},
          {"priceDisclosure", "unassessed"}}},
        {kMarketing,
         {{"marketingChannel", "website"},
          {"claimCategory", "other"},
          {"audience", "unassessed"},
          {"promotionMechanism", "none"},
          {"evidenceBasis", "unassessed"}}},
        {kIncident,
         {{"relatedMarketingReviewID", ""},
          {"incidentType", "other"},
          {"severity", "unassessed"},
          {"responseCategory", "monitor"},
          {"incidentStatus", "unassessed"}}},
    };
    // Only the listed keys are checked; other fields may hold any default.
    for (const auto &[index, values] : cases) {
        const RegisterFormState defaults = kind(index).form.defaults();
        for (const auto &[key, value] : values)
            EXPECT_EQ(defaults.text(key), value) << kind(index).key << " " << key;
        EXPECT_EQ(defaults.text("reason"), "");
        EXPECT_EQ(defaults.text("jurisdiction"), "");
    }
}

// The record's values as they are (an off-list code or id kept), lists joined with a bare
// comma, what is absent empty, and of the rule basis the first source and evidence item only.
TEST_F(ProductConsumerLogicTest, populationCopiesTheRecordAsItIs)
{
    // Three rule sources, but the form has room for one: only "s1" and "v1" must come through.
    const json sources = json::array({{{"source_id", "s1"}, {"rule_version", "v1"}},
                                      {{"source_id", "s2"}, {"rule_version", "v2"}},
                                      {{"source_id", "s3"}, {"rule_version", "v3"}}});
    // The first evidence item has a reviewer but no `evidence_id`, so `evidenceID` must come out
    // empty, while its digest and reviewer are kept.
    const json evidence = json::array({{{"sha256", kDigest}, {"reviewer_id", "r-1"}},
                                       {{"sha256", std::string(64, 'b')}, {"evidence_id", "ev-2"}}});
    // Codes the pickers do not offer ("retired_code", "gone") are kept as text, so a reassessment
    // does not silently change them.
    m_service.answers["launches"] =
        json::array({launch("L1", {{"regulated_sector_categories", {"food", "toys"}},
                                   {"product_category", "retired_code"},
                                   {"responsible_entity_id", "gone"},
                                   {"rule_pack_id", "pack"},
                                   {"rule_pack_version", "7"},
                                   {"rule_version", "2023.9"},
                                   {"rule_source_references", sources},
                                   {"evidence_references", evidence}})});
    // A marketing record with only a start date shows that an absent end date becomes an empty
    // field.
    m_service.answers["marketing"] = json::array({marketing("M1", {{"campaign_start_date", "2025-03-01"}})});
    describe();
    struct Case
    {
        std::size_t kind;
        Edits expected;
    };
    // The expected values come from the record helpers' defaults, except where a record above
    // overrides them. The record's jurisdiction appears as "DE", and `marketCodes` is the record's
    // list joined as "AT,DE" with no space.
    const std::vector<Case> cases = {
        {kLaunch,
         {{"reference", "PLR-L1"},
          {"title", "上市 L1"},
          {"reason", ""},
          {"productSHA", kDigest},
          {"responsibleEntityID", "gone"},
          {"productCategory", "retired_code"},
          {"regulatedCategories", "food,toys"},
          {"certificationCategories", ""},
          {"targetLaunchDate", ""},
          {"jurisdiction", "DE"},
          {"packID", "pack"},
          {"ruleVersion", "2023.9"},
          {"sourceID", "s1"},
          {"sourceRuleVersion", "v1"},
          {"sourceURL", ""},
          {"evidenceID", ""},
          {"evidenceSHA", kDigest},
          {"reviewerID", "r-1"},
          {"evidenceURL", ""}}},
        {kPractice,
         {{"productLaunchReviewID", "L1"},
          {"practiceType", "auto_renewal"},
          {"audience", "adult"},
          {"termsSHA", kDigest},
          {"cancellationFlow", "self_service"},
          {"priceDisclosure", "recurring"},
          {"packID", ""},
          {"sourceID", ""},
          {"evidenceSHA", ""}}},
        {kMarketing,
         {{"reference", "MCR-M1"},
          {"audience", "minor"},
          {"promotionMechanism", "discount"},
          {"evidenceBasis", "test_report"},
          {"campaignStart", "2025-03-01"},
          {"campaignEnd", ""}}},
        {kIncident,
         {{"relatedMarketingReviewID", ""},
          {"incidentType", "safety_event"},
          {"severity", "high"},
          {"marketCodes", "AT,DE"},
          {"firstObservedDate", ""},
          {"responseCategory", "investigate"},
          {"incidentStatus", "investigating"}}},
    };
    for (const Case &c : cases) {
        // The population starts from the defaults, so a field the record lacks shows whatever
        // default that field has; the practice's empty `packID`, `sourceID` and `evidenceSHA` show
        // this.
        RegisterFormState filled = kind(c.kind).form.defaults();
        kind(c.kind).populate(row(c.kind), filled);
        for (const auto &[key, value] : c.expected)
            EXPECT_EQ(filled.text(key), value) << kind(c.kind).key << " " << key;
    }
}

// Each state's first message: the steps before the busy flag (guard, jurisdiction and links,
// rule source, evidence digest, reason, reference and title), then the kind's checks after it.
TEST_F(ProductConsumerLogicTest, eachStateStopsWithItsFirstMessage)
{
    // `before` is the message from the steps run before the busy flag, and `after` is the message
    // from the kind's own check. `after` is compared only when `before` is empty, because a stop
    // before the flag never reaches the kind's check.
    struct Case
    {
        const char *name;
        std::size_t kind;
        bool reassess;
        Edits edits;
        std::optional<std::string> before;
        std::optional<std::string> after;
    };
    // Upper-case hex is accepted for a digest once it is trimmed.
    const std::string upper(64, 'F');
    // Notable cases. "bearer " alone passes once trimmed. A reassessment's title is hidden and not
    // searched. A digest field is not searched by the guard, so "token" there fails the digest
    // check instead. An "HTTPS" scheme in capitals passes. A rule version without a source passes,
    // but a source without a version does not. The reason is measured after trimming: "  ab  " has
    // two characters, " abc " has three. A launch or marketing id that is not in the lists fails
    // the kind's check.
    const std::vector<Case> cases = {
        {"valid launch", kLaunch, false, {}, {}, {}},
        {"Token economy in the title", kLaunch, false, {{"title", "Token economy"}}, kGuard, {}},
        {"an address in a list", kLaunch, false, {{"certificationCategories", "ce, 门店地址"}}, kGuard, {}},
        {"a link in the reference", kLaunch, false, {{"reference", "x://y"}}, kGuard, {}},
        {"a key among the market codes", kIncident, false, {{"marketCodes", "us, API-key"}}, kGuard, {}},
        {"PII in the reason", kPractice, true, {{"reason", "含 pii 字段"}}, kGuard, {}},
        {"a bearer token", kLaunch, false, {{"packID", "Bearer abc"}}, kGuard, {}},
        {"a bearer word alone once trimmed", kLaunch, false, {{"packID", "bearer "}}, {}, {}},
        {"the hidden title of a reassessment", kLaunch, true, {{"title", "账号 快照"}}, {}, {}},
        {"a digest is not searched", kLaunch, false, {{"evidenceSHA", "token"}}, kEvidenceDigest, {}},
        {"blank jurisdiction", kLaunch, false, {{"jurisdiction", "  "}}, kLinks, {}},
        {"http evidence link", kLaunch, false, {{"evidenceURL", "http://e.test/1"}}, kLinks, {}},
        {"user information", kLaunch, false, {{"sourceURL", "https://me:pw@rules.test"}}, kLinks, {}},
        {"no host", kLaunch, false, {{"evidenceURL", "https:///p"}}, kLinks, {}},
        {"capital scheme", kLaunch, false, {{"sourceURL", "HTTPS://rules.test/a"}}, {}, {}},
        {"source without version", kLaunch, false, {{"sourceID", "s1"}}, kSourceVersion, {}},
        {"version without source", kLaunch, false, {{"sourceRuleVersion", "v1"}}, {}, {}},
        {"bad evidence digest", kLaunch, false, {{"evidenceSHA", kDigest.substr(1)}}, kEvidenceDigest, {}},
        {"evidence digest in capitals with blanks",
         kLaunch,
         false,
         {{"evidenceSHA", " " + upper + "\n"}},
         {},
         {}},
        {"reason of two", kLaunch, true, {{"reason", "  ab  "}}, kReason, {}},
        {"reason of three", kLaunch, true, {{"reason", " abc "}}, {}, {}},
        {"create without title", kLaunch, false, {{"title", "   "}}, kIdentity, {}},
        {"create without reference", kMarketing, false, {{"reference", ""}}, kIdentity, {}},
        {"bad product digest", kLaunch, false, {{"productSHA", "abc"}}, {}, kLaunchMessage},
        {"product digest with blanks", kLaunch, false, {{"productSHA", " " + upper}}, {}, {}},
        {"entity of no list", kLaunch, false, {{"responsibleEntityID", "gone"}}, {}, kLaunchMessage},
        {"a listed entity", kLaunch, false, {{"responsibleEntityID", "e1"}}, {}, {}},
        {"practice on 请选择", kPractice, false, {{"productLaunchReviewID", ""}}, {}, kPracticeMessage},
        {"practice on a launch of no list",
         kPractice,
         true,
         {{"productLaunchReviewID", "L9"}},
         {},
         kPracticeMessage},
        {"practice without terms digest", kPractice, false, {{"termsSHA", ""}}, {}, kPracticeMessage},
        {"marketing without content digest", kMarketing, false, {{"contentSHA", ""}}, {}, kMarketingMessage},
        {"a listed marketing review", kIncident, false, {{"relatedMarketingReviewID", "M1"}}, {}, {}},
        {"a stale marketing link",
         kIncident,
         false,
         {{"relatedMarketingReviewID", "M9"}},
         {},
         kIncidentMessage},
        {"incident on 请选择", kIncident, false, {{"productLaunchReviewID", ""}}, {}, kIncidentMessage},
        {"incident without digest", kIncident, true, {{"incidentSHA", " "}}, {}, kIncidentMessage},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const RegisterRow record = row(c.kind);
        // Passing the row pointer selects the reassessment path; `nullptr` selects create.
        const auto [before, after] = stops(c.kind, state(c.kind, c.edits), c.reassess ? &record : nullptr);
        EXPECT_EQ(before, c.before);
        if (!c.before) {
            EXPECT_EQ(after, c.after);
        }
    }
}

// A full state of each kind and mode against bodies written out by hand: values sent as
// checked (trimmed, digests lower-cased, codes upper-cased), lists split, sorted and capped.
TEST_F(ProductConsumerLogicTest, fullBodiesOfEveryKindAndMode)
{
    // Digests are typed in upper case and expected lower-cased in the body.
    const std::string upper(64, 'A');
    const std::string lower(64, 'a');
    std::string sectors;
    std::vector<std::string> firstSectors;
    // Builds "s24,s23,…,s00," with a trailing comma: 25 items written in descending order.
    for (int index = 24; index >= 0; --index)
        sectors += "s" + std::string(index < 10 ? "0" : "") + std::to_string(index) + ",";
    // The expected list is "s00" to "s19": the 25 items are sorted and the first 20 kept, so the
    // cap applies after sorting.
    for (int index = 0; index < 20; ++index)
        firstSectors.push_back("s" + std::string(index < 10 ? "0" : "") + std::to_string(index));
    // Every value has blanks around it to prove trimming. `packID` is blank, so no pack key
    // appears in the basis. Repeated items in `"b, a, ,a,c"`, `"fr,de,fr"` and `"us, de, US"`
    // collapse, and market codes are upper-cased before duplicates are dropped, leaving "DE",
    // "US".
    const Edits full = {{"reference", " plr-9 "},
                        {"title", " 水壶 "},
                        {"reason", " 规则变化 "},
                        {"jurisdiction", " de "},
                        {"packID", " "},
                        {"ruleVersion", " 2024.1 "},
                        {"sourceID", " s1 "},
                        {"sourceRuleVersion", " v1 "},
                        {"sourceURL", " HTTPS://rules.test/a "},
                        {"evidenceSHA", " " + upper + " "},
                        {"reviewerID", " r-1 "},
                        {"productSHA", " " + upper + " "},
                        {"responsibleEntityID", "e1"},
                        {"regulatedCategories", sectors},
                        {"certificationCategories", "b, a, ,a,c"},
                        {"labelLanguages", "fr,de,fr"},
                        {"targetLaunchDate", " 2025-03-01 "},
                        {"termsSHA", upper},
                        {"contentSHA", upper},
                        {"incidentSHA", upper},
                        {"productLaunchReviewID", "L1"},
                        {"relatedMarketingReviewID", "M1"},
                        {"campaignStart", " 2025-03-01 "},
                        {"marketCodes", "us, de, US"}};
    // The same basis is expected for every kind. The jurisdiction is upper-cased. The source URL
    // is sent as typed, capital scheme included, while the evidence digest is lower-cased.
    const json basis = {
        {"jurisdiction_code", "DE"},
        {"rule_version", "2024.1"},
        {"rule_source_references",
         {{{"source_id", "s1"}, {"rule_version", "v1"}, {"source_url", "HTTPS://rules.test/a"}}}},
        {"evidence_references", {{{"sha256", lower}, {"reviewer_id", "r-1"}}}}};
    struct Case
    {
        std::size_t kind;
        const char *create;
        const char *reassess;
        const char *referenceKey;
        json facts;
    };
    // Each kind sends only its own facts. Practice has no marketing link, and marketing ignores
    // `relatedMarketingReviewID`; the incident alone sends it.
    const std::vector<Case> cases = {
        {kLaunch,
         "createLaunchReview",
         "reassessLaunchReview",
         "review_reference",
         {{"product_subject_sha256", lower},
          {"responsible_entity_id", "e1"},
          {"product_category", "general_consumer"},
          {"channel_category", "unassessed"},
          {"launch_stage", "unassessed"},
          {"regulated_sector_categories", firstSectors},
          {"certification_categories", {"a", "b", "c"}},
          {"label_language_codes", {"de", "fr"}},
          {"target_launch_date", "2025-03-01"}}},
        {kPractice,
         "createPracticeReview",
         "reassessPracticeReview",
         "practice_reference",
         {{"product_launch_review_id", "L1"},
          {"practice_type", "consumer_contract"},
          {"delivery_channel", "unassessed"},
          {"consumer_audience_category", "unassessed"},
          {"terms_snapshot_sha256", lower},
          {"cancellation_flow_category", "unassessed"},
          {"price_disclosure_category", "unassessed"}}},
        {kMarketing,
         "createMarketingReview",
         "reassessMarketingReview",
         "campaign_reference",
         {{"product_launch_review_id", "L1"},
          {"content_subject_sha256", lower},
          {"marketing_channel", "website"},
          {"claim_category", "other"},
          {"audience_category", "unassessed"},
          {"promotion_mechanism", "none"},
          {"evidence_basis_category", "unassessed"},
          {"campaign_start_date", "2025-03-01"}}},
        {kIncident,
         "createIncidentCase",
         "reassessIncidentCase",
         "incident_reference",
         {{"product_launch_review_id", "L1"},
          {"related_marketing_review_id", "M1"},
          {"incident_type", "other"},
          {"incident_subject_sha256", lower},
          {"severity_category", "unassessed"},
          {"affected_market_codes", {"DE", "US"}},
          {"response_category", "monitor"},
          {"incident_status_category", "unassessed"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.create);
        const RegisterFormState inputs = state(c.kind, full);
        // The full state must pass both check stages for every kind, otherwise the send below
        // would test a refused state.
        ASSERT_EQ(stops(c.kind, inputs, nullptr),
                  std::make_pair(std::optional<std::string>(), std::optional<std::string>()));
        // A create goes to the project id. Its body is the upper-cased reference under the kind's
        // own key, the trimmed title, the facts and the basis.
        const Sent created = send(c.kind, inputs);
        EXPECT_EQ(created.action, c.create);
        EXPECT_EQ(created.id, "proj-1");
        EXPECT_EQ(created.body,
                  withKeys(withKeys(json{{c.referenceKey, "PLR-9"}, {"title", "水壶"}}, c.facts), basis));

        const RegisterRow record = row(c.kind);
        // A reassessment goes to the record's id. It sends SetUp's version 4 as `expected_version`
        // and the trimmed reason in place of the reference and title.
        const Sent reassessed = send(c.kind, inputs, &record);
        EXPECT_EQ(reassessed.action, c.reassess);
        EXPECT_EQ(reassessed.id, record.id);
        EXPECT_EQ(
            reassessed.body,
            withKeys(withKeys(json{{"expected_version", 4}, {"reassessment_reason", "规则变化"}}, c.facts),
                     basis));
    }
}

// A reassessment sends back what the form does not show: the record's further rule sources
// and evidence items follow the form's own.
TEST_F(ProductConsumerLogicTest, aReassessmentKeepsTheFurtherReferences)
{
    // A practice whose record holds two rule sources and two evidence items, more than the form
    // shows.
    m_service.answers["practices"] = json::array({practice(
        "P1", {{"rule_source_references", json::array({{{"source_id", "s1"}, {"rule_version", "v1"}},
                                                       {{"source_id", "s2"}, {"rule_version", "v2"}}})},
               {"evidence_references",
                json::array({{{"sha256", kDigest}}, {{"sha256", std::string(64, 'b')}}})}})});
    describe();
    const RegisterRow record = row(kPractice);
    // Populating from the record puts the first source and evidence item into the form; then only
    // the reason is added.
    RegisterFormState filled = kind(kPractice).form.defaults();
    kind(kPractice).populate(record, filled);
    filled.set("reason", "渠道变化");
    // The form's own items come first and the record's further items follow. Here the form's first
    // item equals the record's first, so the bodies equal the record's full lists.
    const Sent sent = send(kPractice, filled, &record);
    EXPECT_EQ(
        sent.body.at("rule_source_references"),
        json::parse(
            R"([{"source_id": "s1", "rule_version": "v1"}, {"source_id": "s2", "rule_version": "v2"}])"));
    EXPECT_EQ(sent.body.at("evidence_references"),
              json::array({{{"sha256", kDigest}}, {{"sha256", std::string(64, 'b')}}}));
    // The reassessment body leaves out the hidden reference and title.
    EXPECT_FALSE(sent.body.contains("practice_reference"));
    EXPECT_FALSE(sent.body.contains("title"));
}

// `f11List` splits only at the ASCII comma: the full-width "，" stays inside one item. It trims
// items, drops empty and repeated ones, and sorts by byte, so "B" sorts before "a". Then it keeps
// the first `n`: "c,b,a" capped at 2 gives "a", "b".
TEST(ProductConsumerValueRulesTest, listsSplitAtTheCommaSortKeepCaseAndCap)
{
    EXPECT_EQ(f11List("b, a, ,a,c", 50), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(f11List(" B , a ", 50), (std::vector<std::string>{"B", "a"}));
    EXPECT_EQ(f11List("ce，rohs", 50), std::vector<std::string>{"ce，rohs"});
    EXPECT_EQ(f11List("c,b,a", 2), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(f11List(" , ", 20).empty());
    // `f11IsSHA` trims before checking and accepts upper-case hex; an empty string fails.
    EXPECT_TRUE(f11IsSHA(" " + std::string(64, 'F') + "\n"));
    EXPECT_FALSE(f11IsSHA(""));
    // A blank URL counts as valid because the field is optional, but a URL with userinfo ("u@") is
    // refused.
    EXPECT_TRUE(f11ValidHTTPS("  "));
    EXPECT_FALSE(f11ValidHTTPS("https://u@h"));
    // `f11Optional` turns blank text into `nullopt` and otherwise returns the trimmed text.
    EXPECT_EQ(f11Optional("  "), std::nullopt);
    EXPECT_EQ(f11Optional(" x "), "x");
}

} // namespace
} // namespace calderwick::f11test
