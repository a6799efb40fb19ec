/*
 * Checks the integrity and competition register description built on an in-memory service: how
 * each kind turns records into rows, which flags raise alarms, editor and history targets, form
 * defaults, copying a record into a form, the order of validation messages, and the list, digest,
 * HTTPS and optional-text helpers. The fixture builds the description in SetUp, and each test that
 * sets service answers calls describe() again before listing rows.
 */
#include "Calderwick/globallegal/integrity/EnterpriseGlobalIntegrityCompetitionRegister.h"
#include "Calderwick/registers/RegisterChecks.h"
#include "tests/app/globallegal/IntegrityTestRecords.h"
#include "tests/app/globallegal/RegisterLogicTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace calderwick::f12test {
namespace {

using Mode = RegisterEditorMode;
using Values = std::vector<std::pair<std::string, std::string>>;

// Indices into m_description->kinds, taken from F12Kind so each test can address a kind by
// position.
constexpr auto kThirdParty = static_cast<std::size_t>(F12Kind::ThirdParty);
constexpr auto kGift = static_cast<std::size_t>(F12Kind::Gift);
constexpr auto kCompetition = static_cast<std::size_t>(F12Kind::Competition);
constexpr auto kInvestigation = static_cast<std::size_t>(F12Kind::Investigation);

/// The records the editor offers: assessment t1, entity e1, screening s1.
const registertest::OfferedRecords kOffered = {
    {"thirdParty", "t1"}, {"entities", "e1"}, {"screenings", "s1"}};

class IntegrityLogicTest : public ::testing::Test
{
protected:
    // Answers are keyed by collection name, such as "thirdParties" or "gifts".
    InMemoryRegister m_service;
    std::shared_ptr<const RegisterDescription> m_description;

    void SetUp() override { describe(); }

    void describe()
    {
        // Rebuilds the description from the service as it is now; tests call it after changing
        // answers.
        m_description = enterpriseGlobalIntegrityCompetitionDescription(inMemoryIntegrity(m_service));
    }

    const RegisterKind &kind(std::size_t index) const { return m_description->kinds.at(index); }

    // Lists one kind's rows for project "proj-1" with an empty second argument.
    std::vector<RegisterRow> rows(std::size_t index) const { return kind(index).list("proj-1", {}); }
};

TEST_F(IntegrityLogicTest, rowsShowEachKindsCodeLineStatusVersionAndAlarm)
{
    // Each kind gets one record with a status or flag to check in its row.
    m_service.answers = {
        {"thirdParties", json::array({thirdParty("t1", {{"status", "review_required"}, {"version", 3}})})},
        {"gifts", json::array({gift("g1", {{"value_band", ""}, {"status", "information_insufficient"}})})},
        {"competition", json::array({competition("c1", {{"status", "closed"}})})},
        {"investigations", json::array({investigation("i1", {{"review_required", true}})})}};
    describe();
    const RegisterRow assessment = rows(kThirdParty).front();
    EXPECT_EQ(assessment.facts, "TPR-t1 · agent · high");
    EXPECT_EQ(assessment.version, 3);
    EXPECT_EQ(assessment.linkLabel, "TPR-t1 · 第三方 t1");
    // Known status codes map to display labels, while "closed" on the competition row comes back
    // unchanged.
    EXPECT_EQ(f12Status(assessment.statusCode), "待人工复核");
    const RegisterRow request = rows(kGift).front();
    EXPECT_EQ(request.facts, "GH-g1 · gift");
    EXPECT_EQ(f12Status(request.statusCode), "信息不足");
    const RegisterRow review = rows(kCompetition).front();
    EXPECT_EQ(review.facts, "CC-c1 · trade_association · public");
    EXPECT_EQ(f12Status(review.statusCode), "closed");
    const RegisterRow investigationRow = rows(kInvestigation).front();
    EXPECT_EQ(investigationRow.facts, "IIC-i1 · whistleblowing · triage");
    // Setting review_required alone on an investigation is checked to raise no alarm.
    EXPECT_FALSE(investigationRow.alarm); // a review marker is no act flag
}

TEST_F(IntegrityLogicTest, eachFlagAloneRaisesTheAlarm)
{
    // The first assessment sets only reassessment_required, which must not alarm; every later row
    // sets one entry of kFlags, so the asserted 10 rows are that quiet record plus nine flags.
    json assessments = json::array({thirdParty("quiet", {{"reassessment_required", true}})});
    json cases = json::array();
    for (const char *flag : kFlags) {
        assessments.push_back(thirdParty(flag, {{flag, true}}));
        cases.push_back(investigation(flag, {{flag, true}}));
    }
    m_service.answers = {{"thirdParties", assessments}, {"investigations", cases}};
    describe();
    const std::vector<RegisterRow> assessmentRows = rows(kThirdParty);
    ASSERT_EQ(assessmentRows.size(), 10u);
    EXPECT_FALSE(assessmentRows.front().alarm);
    for (std::size_t row = 1; row < assessmentRows.size(); ++row)
        EXPECT_TRUE(assessmentRows[row].alarm) << assessmentRows[row].id;
    for (const RegisterRow &row : rows(kInvestigation))
        EXPECT_TRUE(row.alarm) << row.id;
}

TEST_F(IntegrityLogicTest, targetsOfTheEditorAndTheHistory)
{
    // Only the third-party record has an explicit title, "T", which leads its history title.
    m_service.answers = {{"thirdParties", json::array({thirdParty("t1", {{"title", "T"}})})},
                         {"gifts", json::array({gift("g1")})},
                         {"competition", json::array({competition("c1")})},
                         {"investigations", json::array({investigation("i1")})}};
    describe();
    const std::vector<std::tuple<std::size_t, std::string, std::string>> cases = {
        {kThirdParty, "third-t1", "T · 第三方风险历史"},
        {kGift, "gift-g1", "招待 g1 · 礼品招待历史"},
        {kCompetition, "competition-c1", "接触 c1 · 竞争接触历史"},
        {kInvestigation, "investigation-i1", "调查 i1 · 内部调查历史"},
    };
    // The editor and history ids are a kind prefix plus the record id, and a null record gives the
    // "-new" id of a create.
    for (const auto &[index, id, title] : cases) {
        const RegisterRow record = rows(index).front();
        EXPECT_EQ(editorTarget(*m_description, index, &record).id, id);
        const F12HistoryTarget history = historyTarget(*m_description, index, record);
        EXPECT_EQ(history.id, id);
        EXPECT_EQ(history.title, title);
    }
    EXPECT_EQ(editorTarget(*m_description, kGift, nullptr).id, "gift-new");
}

TEST_F(IntegrityLogicTest, createFormsStartAtTheirDefaults)
{
    // Choice inputs start at a fixed code, often "unassessed", boolean inputs at "false", and link
    // inputs empty.
    const std::vector<std::pair<std::size_t, Values>> cases = {
        {kThirdParty,
         {{"partyType", "distributor"},
          {"riskTier", "unassessed"},
          {"commissionModel", "unassessed"},
          {"governmentTouchpoint", "false"},
          {"entityID", ""},
          {"screeningID", ""}}},
        {kGift,
         {{"requestType", "hospitality"},
          {"recipientCategory", "unassessed"},
          {"valueBand", "unassessed"},
          {"purposeCategory", "unassessed"},
          {"paymentMethod", "unassessed"},
          {"governmentTouchpoint", "false"},
          {"thirdPartyID", ""}}},
        {kCompetition,
         {{"interactionType", "competitor_contact"},
          {"informationCategory", "unassessed"},
          {"restrictionCategory", "none"}}},
        {kInvestigation,
         {{"triggerType", "audit_anomaly"},
          {"severity", "unassessed"},
          {"caseStatus", "unassessed"},
          {"confidentiality", "restricted"},
          {"entityID", ""},
          {"thirdPartyID", ""}}},
    };
    for (const auto &[index, values] : cases) {
        const RegisterFormState state = kind(index).form.defaults();
        for (const auto &[key, value] : values)
            EXPECT_EQ(state.text(key), value) << kind(index).key << " " << key;
    }
}

// The record's values as they are (an off-list code or link kept), lists joined in order, what
// is absent empty, of the rule basis the first source and evidence entry only, and the rule
// pack's version nowhere.
TEST_F(IntegrityLogicTest, populationCopiesTheRecordAsItIs)
{
    // Two sources and three evidence entries, so the test can show only the first of each is
    // copied.
    const json sources = json::array(
        {{{"source_id", "s1"}, {"rule_version", "v1"}}, {{"source_id", "s2"}, {"rule_version", "v2"}}});
    const json evidence = json::array({{{"sha256", kDigest}, {"reviewer_id", "r-1"}},
                                       {{"sha256", std::string(64, 'b')}},
                                       {{"sha256", std::string(64, 'c')}}});
    m_service.answers = {
        {"thirdParties", json::array({thirdParty("t1", {{"country_codes", {"CN", "SG"}},
                                                        {"relationship_entity_id", "gone"},
                                                        {"risk_tier_candidate", "retired_tier"},
                                                        {"government_touchpoint_candidate", true},
                                                        {"rule_pack_version", "7"},
                                                        {"rule_source_references", sources},
                                                        {"evidence_references", evidence}})})},
        {"competition", json::array({competition("c1", {{"market_scope_codes", {"CN", "SG"}}})})},
        {"gifts", json::array({gift("g1", {{"event_date", "2024-10-02"}})})},
        {"investigations",
         json::array({investigation("i1", {{"related_third_party_assessment_id", "t9"}})})}};
    describe();
    struct Case
    {
        std::size_t kind;
        Values expected;
    };
    const std::vector<Case> cases = {
        {kThirdParty,
         {{"reference", "TPR-t1"},
          {"title", "第三方 t1"},
          {"subjectSHA", kDigest},
          {"entityID", "gone"},
          {"riskTier", "retired_tier"},
          {"governmentTouchpoint", "true"},
          {"countries", "CN,SG"},
          {"screeningID", ""},
          {"dueDiligenceScopes", ""},
          {"jurisdiction", "US"},
          {"packID", ""},
          {"ruleVersion", ""},
          {"sourceID", "s1"},
          {"sourceRuleVersion", "v1"},
          {"evidenceSHA", kDigest},
          {"reviewerID", "r-1"},
          {"evidenceURL", ""},
          {"reason", ""}}},
        {kCompetition, {{"marketCodes", "CN,SG"}, {"interactionDate", ""}, {"meetingSHA", ""}}},
        {kGift, {{"eventDate", "2024-10-02"}, {"thirdPartyID", ""}, {"requestType", "gift"}}},
        {kInvestigation, {{"thirdPartyID", "t9"}, {"entityID", ""}, {"evidencePreservationSHA", ""}}},
    };
    for (const Case &c : cases) {
        // populate() writes over a defaults state, so the expected values come from the record,
        // not from the defaults.
        RegisterFormState state = kind(c.kind).form.defaults();
        kind(c.kind).populate(rows(c.kind).front(), state);
        for (const auto &[key, value] : c.expected)
            EXPECT_EQ(state.text(key), value) << kind(c.kind).key << " " << key;
    }
}

// Each state against the first message it gets; every check runs before the busy flag.
TEST_F(IntegrityLogicTest, eachStateStopsWithItsFirstMessage)
{
    struct Case
    {
        const char *name;
        std::size_t kind;
        Mode mode;
        Values edits;
        std::optional<std::string> message;
    };
    const std::string guard = "检测到原始诚信调查内容、PII、HTTP URL 或凭据。";
    const std::string required = "请填写辖区与所需的 64 位主题 SHA；URL 必须为无 userinfo 的 HTTPS。";
    const std::string digest = "摘要必须为 64 位 SHA-256。";
    const std::string links = "关联只能选择当前项目真实记录。";
    // Each case changes a passing baseline by its edits only. The guard matches inside words
    // ("Tubor") and ignores case ("pii"), and it also searches country codes, while "git@x" in the
    // scopes passes and a reassessment's hidden title is not searched. " 变更 " fails the
    // 3-character minimum after trimming, and a 65-character digest fails the digest rule.
    const std::vector<Case> cases = {
        {"valid assessment", kThirdParty, Mode::Create, {}, {}},
        {"ubo inside a word", kThirdParty, Mode::Create, {{"title", "Tubor"}}, guard},
        {"PII in any case", kGift, Mode::Create, {{"title", "pii"}}, guard},
        {"an address", kCompetition, Mode::Create, {{"title", "地址"}}, guard},
        {"a link", kInvestigation, Mode::Create, {{"reference", "a://b"}}, guard},
        {"country codes searched", kThirdParty, Mode::Create, {{"countries", "CN,token"}}, guard},
        {"a git@ value passes", kThirdParty, Mode::Create, {{"dueDiligenceScopes", "git@x"}}, {}},
        {"hidden title of a reassessment not searched",
         kThirdParty,
         Mode::Reassess,
         {{"title", "证人"}, {"reason", "所有权变更"}},
         {}},
        {"empty jurisdiction", kThirdParty, Mode::Create, {{"jurisdiction", " "}}, required},
        {"http link", kGift, Mode::Create, {{"sourceURL", "http://rules.test"}}, required},
        {"user information", kCompetition, Mode::Create, {{"evidenceURL", "https://me@e.test"}}, required},
        {"no host", kInvestigation, Mode::Create, {{"sourceURL", "https:///p"}}, required},
        {"bad subject digest", kThirdParty, Mode::Create, {{"subjectSHA", "abc"}}, required},
        {"no subject digest", kCompetition, Mode::Create, {{"subjectSHA", ""}}, required},
        {"no subject digest of an investigation",
         kInvestigation,
         Mode::Create,
         {{"subjectSHA", " "}},
         required},
        {"a gift needs none", kGift, Mode::Create, {{"subjectSHA", ""}}, {}},
        {"source without version", kGift, Mode::Create, {{"sourceID", "s1"}}, "规则来源必须同时登记版本。"},
        {"bad meeting digest", kCompetition, Mode::Create, {{"meetingSHA", "xyz"}}, digest},
        {"bad preservation digest",
         kInvestigation,
         Mode::Create,
         {{"evidencePreservationSHA", kDigest + "0"}},
         digest},
        {"bad evidence digest", kGift, Mode::Create, {{"evidenceSHA", "0"}}, digest},
        {"reason of two", kGift, Mode::Reassess, {{"reason", " 变更 "}}, "复评原因至少 3 个字符。"},
        {"reason of three", kGift, Mode::Reassess, {{"reason", "已变更"}}, {}},
        {"create without title", kCompetition, Mode::Create, {{"title", " "}}, "请填写编号和摘要标题。"},
        {"screening not offered", kThirdParty, Mode::Create, {{"screeningID", "s9"}}, links},
        {"entity not offered", kInvestigation, Mode::Create, {{"entityID", "e9"}}, links},
        {"assessment not offered", kGift, Mode::Create, {{"thirdPartyID", "t9"}}, links},
        {"offered links", kInvestigation, Mode::Create, {{"entityID", "e1"}, {"thirdPartyID", "t1"}}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Baseline: reference, title and a lowercase jurisdiction "us", plus a subject digest for
        // every kind but gifts, which need none; a reassessment also gets a valid reason.
        RegisterFormState state = kind(c.kind).form.defaults();
        for (const auto &[key, value] :
             Values{{"reference", "tpr-1"}, {"title", "代理商"}, {"jurisdiction", "us"}})
            state.set(key, value);
        if (c.kind != kGift)
            state.set("subjectSHA", kDigest);
        if (c.mode == Mode::Reassess)
            state.set("reason", "所有权变更");
        for (const auto &[key, value] : c.edits)
            state.set(key, value);
        // firstFailureOffering returns the first failing check's message, or nullopt when all
        // pass, with kOffered as the records the link checks may accept.
        EXPECT_EQ(registertest::firstFailureOffering(kind(c.kind).checksBeforeBusy, state, c.mode, kOffered),
                  c.message);
        // Every check of every kind runs before the busy flag; none is left for after it.
        EXPECT_TRUE(kind(c.kind).checksAfterBusy.empty());
    }
}

TEST(IntegrityValueRulesTest, listsDigestsLinksAndOptionalTexts)
{
    // f12List drops empty entries, removes duplicates and sorts, so "b,a,a,,c" becomes a, b, c.
    EXPECT_EQ(f12List("b,a,a,,c", 50), (std::vector<std::string>{"a", "b", "c"}));
    // Only the ASCII comma separates entries; a full-width comma stays inside one entry.
    EXPECT_EQ(f12List("CN，SG", 50), std::vector<std::string>{"CN，SG"});
    // Entries are trimmed but keep their case, so "cn" and "CN" both stay, sorted with "CN" first.
    EXPECT_EQ(f12List(" cn , CN ", 50), (std::vector<std::string>{"CN", "cn"}));
    std::string sixty;
    // Sixty codes written in descending order, C159 down to C100, each followed by a comma.
    for (int index = 59; index >= 0; --index)
        sixty += "C" + std::to_string(100 + index) + ",";
    const std::vector<std::string> capped = f12List(sixty, 50);
    // The cap of 50 applies after sorting: the result runs from C100 to C149, not the first 50 in
    // input order (C159 down to C110).
    ASSERT_EQ(capped.size(), 50u);
    EXPECT_EQ(capped.front(), "C100");
    EXPECT_EQ(capped.back(), "C149");
    // Uppercase hex digits are accepted as a digest, and the empty string is not.
    EXPECT_TRUE(f12SHA(std::string(64, 'F')));
    EXPECT_FALSE(f12SHA(""));
    // An empty URL passes the HTTPS rule, but a plain http URL fails it.
    EXPECT_TRUE(f12HTTPS(""));
    EXPECT_FALSE(f12HTTPS("http://h"));
    EXPECT_EQ(f12Optional(" x "), "x");
}

} // namespace
} // namespace calderwick::f12test
