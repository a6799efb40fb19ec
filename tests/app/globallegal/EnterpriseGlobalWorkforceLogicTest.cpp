/*
 * Tests how the enterprise global workforce register behaves for its three kinds: engagements,
 * immigration cases and safety plans. Each test seeds m_service with list answers under
 * "engagements", "cases" and "plans", then rebuilds the description from the service's actions. It
 * then reads that description's row lists, labels, editor targets, form defaults, change hook,
 * checks and write builders. Writes go through a kind's buildWrite, and the test reads back the
 * last entry the service recorded in sent. A test that calls answer again replaces every list at
 * once and gets a new description, so rows read earlier come from the old answers.
 */
#include "Calderwick/globallegal/kit/EnterpriseGovernanceKit.h"
#include "Calderwick/globallegal/workforce/EnterpriseGlobalWorkforceRegister.h"
#include "Calderwick/registers/RegisterEditorFlow.h"
#include "Calderwick/registers/RegisterRowListModel.h"
#include "tests/app/globallegal/WorkforceTestRecords.h"

#include <gtest/gtest.h>

namespace calderwick::workforcetest {
namespace {

using Mode = RegisterEditorMode;
using Edits = std::vector<std::pair<std::string, std::string>>;

// Each F08Kind value, cast to an index, selects the same kind in m_description->kinds; kind() uses
// these with at(), so a wrong index throws instead of reading past the end.
constexpr auto kEngagement = static_cast<std::size_t>(F08Kind::engagement);
constexpr auto kImmigration = static_cast<std::size_t>(F08Kind::immigration);
constexpr auto kSafety = static_cast<std::size_t>(F08Kind::safety);

// These are expected check messages and are compared verbatim, so any change of wording in the
// register's checks makes these tests fail.
const std::string kGuard = "检测到疑似原始个人信息、账号或凭据。";
const std::string kDigests = "人员与证据摘要必须为 64 位 SHA-256。";
const std::string kLinks = "请填写辖区；URL 必须为无账号信息的 HTTPS。";
const std::string kEngagementFields = "请补齐用工国家、日期和岗位类别。";
const std::string kImmigrationFields = "请补齐关联用工、移民类别和日期。";
const std::string kSafetyFields = "请补齐关联用工、覆盖国家、日期、风险类别和紧急服务引用。";

/// A form of each kind that passes every check of creation.
const Edits kValid = {{"reference", "en-1"},
                      {"title", "德国外派"},
                      {"workerSHA", kWorker},
                      {"hostCountry", "de"},
                      {"startDate", "2024-09-01"},
                      {"roleCategory", "sales"},
                      {"workforceID", "e1"},
                      {"countryCode", "de"},
                      {"visaCategory", "work_permit"},
                      {"travelPurpose", "work"},
                      {"entryDate", "2024-09-01"},
                      {"coveredCountries", "de, fr"},
                      {"riskCategories", "medical"},
                      {"coverageStartDate", "2024-09-01"},
                      {"emergencyReference", "ES-EU-1"},
                      {"jurisdiction", "de"}};

// The fixture owns the service and the description built from it; every helper reads kinds through
// m_description, so answer must run before any of them.
class WorkforceLogicTest : public ::testing::Test
{
protected:
    // Holds the list answers that the description's actions return, and records each write in sent
    // so that send can read the last one.
    InMemoryWorkforce m_service;
    std::shared_ptr<const RegisterDescription> m_description;

    // Seeds one record of each kind (e1, c1, p1). kValid names e1 as its workforceID, so tests
    // that keep these answers find that engagement listed.
    void SetUp() override
    {
        answer({{"engagements", json::array({engagement("e1")})},
                {"cases", json::array({immigrationCase("c1")})},
                {"plans", json::array({safetyPlan("p1")})}});
    }

    // The answers are replaced first and the description is rebuilt second, so the new
    // description's actions see only the new lists; keys not passed here are dropped rather than
    // kept.
    void answer(std::map<std::string, json> answers)
    {
        m_service.answers = std::move(answers);
        m_description = enterpriseGlobalWorkforceDescription(m_service.actions());
    }

    const RegisterKind &kind(std::size_t index) const { return m_description->kinds.at(index); }

    // Lists a kind for project "proj-1" with an empty second argument; each call lists again from
    // the current answers.
    std::vector<RegisterRow> rows(std::size_t index) const { return kind(index).list("proj-1", {}); }

    // Starts from the kind's form defaults and applies the edits in order, so a later edit of the
    // same key overwrites an earlier one.
    RegisterFormState created(std::size_t index, const Edits &edits) const
    {
        RegisterFormState state = kind(index).form.defaults();
        for (const auto &[key, value] : edits)
            state.set(key, value);
        return state;
    }

    // Defaults first, then populate copies the record's values into the form, then the edits go on
    // top; an edit therefore wins over a populated value, such as a new reason or host country.
    RegisterFormState reassessed(std::size_t index, const RegisterRow &row, const Edits &edits) const
    {
        RegisterFormState state = kind(index).form.defaults();
        kind(index).populate(row, state);
        for (const auto &[key, value] : edits)
            state.set(key, value);
        return state;
    }

    /// The message before the busy flag (the first) and after it (the second).
    std::pair<std::optional<std::string>, std::optional<std::string>>
    stops(std::size_t index, const RegisterFormState &state, Mode mode) const
    {
        // Each list returns its first failing message or nothing. A case expecting a message
        // before the busy flag leaves the second result unasserted.
        return {firstFailure(kind(index).checksBeforeBusy, state, mode),
                firstFailure(kind(index).checksAfterBusy, state, mode)};
    }

    // A null record builds a create write and a row builds a reassessment. The returned callable
    // is run at once with an empty argument, and the write it made is the newest entry in
    // m_service.sent.
    Sent send(std::size_t index, const RegisterFormState &state, const RegisterRow *record = nullptr)
    {
        const std::string projectID = "proj-1";
        kind(index).buildWrite({state, record, projectID})({});
        return m_service.sent->back();
    }
};

// Facts join the row's parts with " · ". For engagement e1 that gives "REF", then "CN → DE", then
// "employee". Plan p2 has empty country and risk arrays, so those parts are left out and only
// "REF" remains.
TEST_F(WorkforceLogicTest, rowsShowTheirSubtitleStatusAndAlarm)
{
    answer({{"engagements", json::array({engagement("e1", {{"engagement_reference", "REF"}})})},
            {"plans",
             json::array({safetyPlan("p1", {{"plan_reference", "REF"}, {"risk_categories", {"a", "b"}}}),
                          safetyPlan("p2", {{"plan_reference", "REF"},
                                            {"covered_countries", json::array()},
                                            {"risk_categories", json::array()}})})},
            {"cases", json::array({immigrationCase("c1", {{"case_reference", "REF"}})})}});
    EXPECT_EQ(rows(kEngagement).at(0).facts, "REF · CN → DE · employee");
    EXPECT_EQ(rows(kImmigration).at(0).facts, "REF · DE · work_permit");
    // Countries are joined with " / " and risk categories with "、", so risks {"a","b"} show as
    // "a、b".
    EXPECT_EQ(rows(kSafety).at(0).facts, "REF · DE / FR · a、b");
    EXPECT_EQ(rows(kSafety).at(1).facts, "REF");
    EXPECT_EQ(rows(kEngagement).at(0).linkLabel, "REF · 外派 e1");

    // Label lookup matches the key exactly: "Review_Required" differs in case from
    // "review_required" and comes back unchanged, as does "unknown".
    const LabelTable &statuses = m_description->statuses;
    EXPECT_EQ(statuses.labelOf("review_required"), "待人工复核");
    EXPECT_EQ(statuses.labelOf("inventory_only"), "仅台账");
    EXPECT_EQ(statuses.labelOf("Review_Required"), "Review_Required");
    EXPECT_EQ(statuses.labelOf("unknown"), "unknown");
    EXPECT_EQ(registerVersionLine(12), "v12 · 仅人工复核");

    // Each flag is set true on only the second record of every kind; the first record of each kind
    // keeps its defaults. So for every kind, row 0 must show no alarm and row 1 must.
    const char *flags[] = {"government_submission_performed", "immigration_authorization_obtained",
                           "employment_compliance_confirmed", "legal_clearance_granted"};
    for (const char *flag : flags) {
        SCOPED_TRACE(flag);
        answer({{"engagements", json::array({engagement("e0"), engagement("e1", {{flag, true}})})},
                {"cases", json::array({immigrationCase("c0"), immigrationCase("c1", {{flag, true}})})},
                {"plans", json::array({safetyPlan("p0"), safetyPlan("p1", {{flag, true}})})}});
        for (std::size_t index : {kEngagement, kImmigration, kSafety}) {
            EXPECT_FALSE(rows(index).at(0).alarm);
            EXPECT_TRUE(rows(index).at(1).alarm);
        }
    }
    EXPECT_EQ(m_description->alarmText, "异常：服务端越过 F08 全部 false 决策边界，请停止操作");
}

// Editor ids are "<kind>-new" without a record and "<kind>-<record id>" with one. History targets
// take their id the same way from the listed row.
TEST_F(WorkforceLogicTest, targetsAreNamedByKindAndRecord)
{
    const RegisterRow plan = rows(kSafety).at(0);
    EXPECT_EQ(editorTarget(*m_description, kEngagement, nullptr).id, "engagement-new");
    EXPECT_EQ(editorTarget(*m_description, kImmigration, nullptr).id, "immigration-new");
    EXPECT_EQ(editorTarget(*m_description, kSafety, &plan).id, "safety-p1");
    struct Case
    {
        std::size_t kind;
        std::string id;
        std::string title;
    };
    const std::vector<Case> cases = {{kEngagement, "engagement-e1", "外派 e1 · 用工修订历史"},
                                     {kImmigration, "immigration-c1", "签证 c1 · 移民修订历史"},
                                     {kSafety, "safety-p1", "安全 p1 · 安全计划修订历史"}};
    for (const Case &c : cases) {
        const RegisterHistoryTarget target = historyTarget(*m_description, c.kind, rows(c.kind).at(0));
        EXPECT_EQ(target.id, c.id);
        EXPECT_EQ(target.title, c.title);
    }
    // Immigration cases and safety plans each name "engagement" as their first prerequisite
    // source, while engagements have none.
    EXPECT_EQ(kind(kImmigration).prerequisites.at(0).source, "engagement");
    EXPECT_EQ(kind(kSafety).prerequisites.at(0).source, "engagement");
    EXPECT_TRUE(kind(kEngagement).prerequisites.empty());
}

// The flow reads only the description: no sheet or presenter is needed to name the editor.
TEST_F(WorkforceLogicTest, theEditorOfEachKindAndMode)
{
    const RegisterRow plan = rows(kSafety).at(0);
    struct Case
    {
        std::size_t kind;
        const RegisterRow *record;
        std::string title;
        std::string confirm;
    };
    // A null record opens the create editor and a row opens the reassessment editor; each has its
    // own title and confirm text.
    const std::vector<Case> cases = {{kEngagement, nullptr, "登记用工台账编号", "创建"},
                                     {kImmigration, nullptr, "登记移民事项编号", "创建"},
                                     {kSafety, &plan, "复评安全计划编号", "登记并复评"}};
    for (const Case &c : cases) {
        const RegisterEditorFlow flow(m_description, editorTarget(*m_description, c.kind, c.record), "proj-1",
                                      nullptr, nullptr, {});
        EXPECT_EQ(flow.title(), c.title);
        EXPECT_EQ(flow.confirmTitle(), c.confirm);
    }
    EXPECT_EQ(m_description->editor.minimumWidth, 720);
    EXPECT_EQ(m_description->editor.minimumHeight, 760);

    // Only the engagement form defaults homeCountry to "CN" and engagementMode to "employee"; the
    // safety form leaves homeCountry empty.
    const RegisterFormState defaults = kind(kSafety).form.defaults();
    EXPECT_EQ(defaults.text("homeCountry"), "");
    EXPECT_EQ(kind(kEngagement).form.defaults().text("homeCountry"), "CN");
    EXPECT_EQ(kind(kEngagement).form.defaults().text("engagementMode"), "employee");
}

// Populating from plan p1 joins its lists with bare commas, giving "DE,FR" and "medical,security",
// and leaves the reason empty. The first source and the first evidence item fill the single source
// and evidence fields; later items are not shown in the form.
TEST_F(WorkforceLogicTest, aReassessmentFillsTheFirstReferencesAndJoinsLists)
{
    const json sources = {
        {{"source_id", "s1"}, {"rule_version", "2024.1"}, {"source_url", "https://r.test/1"}},
        {{"source_id", "s2"}}};
    const json evidence = {{{"sha256", kEvidence}, {"evidence_id", "ev-1"}}, {{"sha256", kOtherWorker}}};
    answer({{"plans", json::array({safetyPlan("p1", {{"rule_pack_id", "pack"},
                                                     {"rule_source_references", sources},
                                                     {"evidence_references", evidence},
                                                     {"workforce_engagement_id", "gone"}})})}});
    const RegisterFormState state = reassessed(kSafety, rows(kSafety).at(0), {});
    EXPECT_EQ(state.text("coveredCountries"), "DE,FR");
    EXPECT_EQ(state.text("riskCategories"), "medical,security");
    EXPECT_EQ(state.text("reason"), "");
    EXPECT_EQ(state.text("sourceID"), "s1");
    EXPECT_EQ(state.text("sourceRuleVersion"), "2024.1");
    EXPECT_EQ(state.text("sourceURL"), "https://r.test/1");
    EXPECT_EQ(state.text("evidenceSHA"), kEvidence);
    EXPECT_EQ(state.text("packID"), "pack");
    // The record's workforce_engagement_id is copied as it stands even though no engagement "gone"
    // is listed.
    EXPECT_EQ(state.text("workforceID"), "gone");
    EXPECT_EQ(state.text("workerSHA"), kWorker);
    EXPECT_EQ(state.text("jurisdiction"), "DE");
}

// The hook runs on the user's choices only: a listed engagement copies its digest, "请选择"
// or an id not listed changes nothing.
TEST_F(WorkforceLogicTest, choosingAnEngagementCopiesItsWorkerDigest)
{
    answer({{"engagements",
             json::array({engagement("e1"), engagement("e2", {{"worker_subject_sha256", kOtherWorker}})})}});
    (void)rows(kEngagement);
    for (std::size_t index : {kImmigration, kSafety}) {
        const RegisterForm &form = kind(index).form;
        // ASSERT stops the whole test if either kind has no change hook, since it is called
        // directly below.
        ASSERT_TRUE(form.userChanged);
        RegisterFormState state = form.defaults();
        state.set("workforceID", "e2");
        form.userChanged("workforceID", state);
        EXPECT_EQ(state.text("workerSHA"), kOtherWorker);
        // Neither an empty choice nor an unlisted id clears or replaces the digest copied from e2.
        for (const std::string id : {"", "unknown"}) {
            state.set("workforceID", id);
            form.userChanged("workforceID", state);
            EXPECT_EQ(state.text("workerSHA"), kOtherWorker);
        }
        // The hook reacts to workforceID only: a title that happens to equal a listed id changes
        // nothing.
        state.set("title", "e1");
        form.userChanged("title", state);
        EXPECT_EQ(state.text("workerSHA"), kOtherWorker);
    }
}

TEST_F(WorkforceLogicTest, eachStateStopsWithItsFirstMessage)
{
    struct Case
    {
        const char *name;
        std::size_t kind;
        Mode mode;
        Edits edits;
        std::optional<std::string> before;
        std::optional<std::string> after;
    };
    // Every case starts from kValid and applies its edits on top. Per the expected results: a
    // mobile number alone is flagged but not inside a longer digit run or an eight-digit date.
    // packID is not searched. Blanks around a digest are allowed, and a blank evidence digest is
    // accepted, but "abc" is not. A source id needs a version but a version alone passes. " 变更 "
    // is trimmed to two characters and fails. A reassessment does not check title or worker
    // digest.
    const std::vector<Case> cases = {
        {"a valid engagement", kEngagement, Mode::Create, {}, {}, {}},
        {"email: in the title before a missing digest and jurisdiction",
         kEngagement,
         Mode::Create,
         {{"title", "email: x"}, {"workerSHA", ""}, {"jurisdiction", ""}},
         kGuard,
         {}},
        {"姓名： in the title", kEngagement, Mode::Create, {{"title", "姓名：张"}}, kGuard, {}},
        {"a mobile number alone", kEngagement, Mode::Create, {{"reference", "13812345678"}}, kGuard, {}},
        {"a mobile number in a longer run",
         kEngagement,
         Mode::Create,
         {{"reference", "913812345678"}},
         {},
         {}},
        {"a date", kEngagement, Mode::Create, {{"reference", "20240901"}}, {}, {}},
        {"a lower-case e-mail in the emergency reference",
         kSafety,
         Mode::Create,
         {{"emergencyReference", "help@example.com"}},
         kGuard,
         {}},
        {"a personal value in the pack is not searched",
         kSafety,
         Mode::Create,
         {{"packID", "email: x"}},
         {},
         {}},
        {"a bad worker digest", kEngagement, Mode::Create, {{"workerSHA", "abc"}}, kDigests, {}},
        {"a worker digest with blanks",
         kEngagement,
         Mode::Create,
         {{"workerSHA", " " + kWorker + " "}},
         {},
         {}},
        {"a bad evidence digest", kEngagement, Mode::Create, {{"evidenceSHA", "abc"}}, kDigests, {}},
        {"a blank evidence digest", kEngagement, Mode::Create, {{"evidenceSHA", " "}}, {}, {}},
        {"a blank jurisdiction", kEngagement, Mode::Create, {{"jurisdiction", " "}}, kLinks, {}},
        {"an http link", kEngagement, Mode::Create, {{"sourceURL", "http://r.test"}}, kLinks, {}},
        {"a link with a user", kEngagement, Mode::Create, {{"evidenceURL", "https://u@e.test"}}, kLinks, {}},
        {"a source without version",
         kEngagement,
         Mode::Create,
         {{"sourceID", "s1"}},
         "规则来源必须同时登记来源版本。",
         {}},
        {"a version without source", kEngagement, Mode::Create, {{"sourceRuleVersion", "1"}}, {}, {}},
        {"a reason of two",
         kEngagement,
         Mode::Reassess,
         {{"reason", " 变更 "}},
         "复评原因至少 3 个字符。",
         {}},
        {"a reason of three", kEngagement, Mode::Reassess, {{"reason", "变更了"}}, {}, {}},
        {"a hidden title and digest of a reassessment",
         kEngagement,
         Mode::Reassess,
         {{"reason", "变更了"}, {"title", "email: x"}, {"workerSHA", "bad"}},
         {},
         {}},
        {"countries and reference blank",
         kEngagement,
         Mode::Create,
         {{"hostCountry", ""}, {"reference", ""}},
         {},
         kEngagementFields},
        {"a reference blank alone",
         kEngagement,
         Mode::Create,
         {{"reference", " "}},
         {},
         "请填写编号和标题。"},
        {"a new case on 请选择", kImmigration, Mode::Create, {{"workforceID", ""}}, {}, kImmigrationFields},
        {"a case without an entry date",
         kImmigration,
         Mode::Reassess,
         {{"reason", "变更了"}, {"entryDate", " "}},
         {},
         kImmigrationFields},
        {"a plan of separators only",
         kSafety,
         Mode::Create,
         {{"coveredCountries", " , "}},
         {},
         kSafetyFields},
        {"a plan without risk", kSafety, Mode::Create, {{"riskCategories", ""}}, {}, kSafetyFields},
        {"a valid plan", kSafety, Mode::Create, {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rebuilds its state from kValid, so edits from one case never reach the next.
        RegisterFormState state = created(c.kind, kValid);
        for (const auto &[key, value] : c.edits)
            state.set(key, value);
        const auto [before, after] = stops(c.kind, state, c.mode);
        EXPECT_EQ(before, c.before);
        // The after-busy message is asserted only for cases that pass the before-busy checks.
        if (!c.before) {
            EXPECT_EQ(after, c.after);
        }
    }
}

TEST_F(WorkforceLogicTest, createBodiesPerKind)
{
    // These padded values apply to every kind. The expected bodies show them trimmed, with the
    // reference and jurisdiction upper-cased ("en-1" → "EN-1", " de " → "DE").
    const Edits extra = {{"reference", " en-1 "},
                         {"title", " 德国外派 "},
                         {"workerSHA", " " + kWorker + " "},
                         {"jurisdiction", " de "}};
    struct Case
    {
        std::size_t kind;
        Edits edits;
        std::string action;
        json body;
    };
    // An engagement with a blank endDate sends no end_date key. For a plan, "de,DE, fr" becomes
    // ["DE","FR"], while "Medical, medical" keeps both items with their case. The source and
    // evidence fields each become a single trimmed reference item.
    const std::vector<Case> cases = {
        {kEngagement,
         {{"endDate", " "}, {"entityID", "en-9"}},
         "createEngagement",
         json::parse(R"({"engagement_reference": "EN-1", "title": "德国外派",
             "worker_subject_sha256": ")" +
                     kWorker + R"(", "engagement_mode": "employee", "home_country": "CN",
             "host_country": "DE", "start_date": "2024-09-01", "role_category": "sales", "entity_id": "en-9",
             "jurisdiction_code": "DE", "rule_source_references": [], "evidence_references": []})")},
        {kImmigration,
         {{"sponsoringEntityID", "en-2"}, {"packID", "pack"}, {"ruleVersion", "7"}},
         "createImmigrationCase",
         json::parse(R"({"case_reference": "EN-1", "title": "德国外派",
             "worker_subject_sha256": ")" +
                     kWorker + R"(", "workforce_engagement_id": "e1",
             "sponsoring_entity_id": "en-2", "country_code": "DE", "visa_category": "work_permit",
             "travel_purpose_category": "work", "intended_entry_date": "2024-09-01", "jurisdiction_code": "DE",
             "rule_pack_id": "pack", "rule_version": "7", "rule_source_references": [],
             "evidence_references": []})")},
        {kSafety,
         {{"coveredCountries", "de,DE, fr"},
          {"riskCategories", "Medical, medical"},
          {"sourceID", " s1 "},
          {"sourceRuleVersion", " 2024.1 "},
          {"evidenceSHA", " " + kEvidence + " "},
          {"evidenceURL", "https://e.test"}},
         "createSafetyPlan",
         json::parse(R"({"plan_reference": "EN-1", "title": "德国外派",
             "worker_subject_sha256": ")" +
                     kWorker + R"(", "workforce_engagement_id": "e1",
             "covered_countries": ["DE", "FR"], "coverage_start_date": "2024-09-01",
             "risk_categories": ["Medical", "medical"], "emergency_service_reference": "ES-EU-1",
             "jurisdiction_code": "DE", "rule_source_references": [{"source_id": "s1", "rule_version": "2024.1"}],
             "evidence_references": [{"sha256": ")" +
                     kEvidence + R"(", "source_url": "https://e.test"}]})")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        RegisterFormState state = created(c.kind, kValid);
        // The shared padding is applied before the per-case edits, so a case can still override
        // any of those keys.
        for (const auto &[key, value] : extra)
            state.set(key, value);
        for (const auto &[key, value] : c.edits)
            state.set(key, value);
        const Sent sent = send(c.kind, state);
        EXPECT_EQ(sent.action, c.action);
        // A create write is addressed to the project, "proj-1", not to a record.
        EXPECT_EQ(sent.id, "proj-1");
        EXPECT_EQ(sent.body, c.body);
    }
}

// A reassessment sends neither reference, title nor digest; the record's further references
// follow the form's, and the first evidence item keeps its identifiers while its digest stays.
TEST_F(WorkforceLogicTest, reassessmentBodiesSendBackWhatTheFormDoesNotShow)
{
    const json sources = {{{"source_id", "s1"}, {"rule_version", "2024.1"}}, {{"source_id", "s2"}}};
    const json evidence = {{{"sha256", kEvidence}, {"evidence_id", "ev-1"}, {"reviewer_id", "rv-1"}},
                           {{"sha256", kOtherWorker}}};
    answer({{"engagements", json::array({engagement("e1", {{"version", 4},
                                                           {"rule_source_references", sources},
                                                           {"evidence_references", evidence}})})}});
    // The same row is both populated and passed to send, so the form and the write see one record
    // version.
    const RegisterRow row = rows(kEngagement).at(0);
    const RegisterFormState state =
        reassessed(kEngagement, row, {{"reason", "  派驻国变更 "}, {"hostCountry", "fr"}});
    // A reassessment is addressed to the record id "e1".
    const Sent sent = send(kEngagement, state, &row);
    EXPECT_EQ(sent.action, "reassessEngagement");
    EXPECT_EQ(sent.id, "e1");
    EXPECT_EQ(sent.body, json::parse(R"({"expected_version": 4, "reassessment_reason": "派驻国变更",
        "engagement_mode": "employee", "home_country": "CN", "host_country": "FR", "start_date": "2024-09-01",
        "role_category": "sales", "jurisdiction_code": "DE",
        "rule_source_references": [{"source_id": "s1", "rule_version": "2024.1"}, {"source_id": "s2"}],
        "evidence_references": [{"sha256": ")" +
                                     kEvidence + R"(", "evidence_id": "ev-1", "reviewer_id": "rv-1"},
                                {"sha256": ")" +
                                     kOtherWorker + R"("}]})"));

    // Replacing the first evidence digest sends that item with only its sha256. The evidence_id
    // and reviewer_id kept in the unchanged case are dropped, and the second item is left as it
    // was.
    RegisterFormState replaced = state;
    replaced.set("evidenceSHA", kOtherWorker);
    EXPECT_EQ(send(kEngagement, replaced, &row).body.at("evidence_references").at(0),
              json::parse(R"({"sha256": ")" + kOtherWorker + R"("})"));

    // intended_exit_date comes from the record and appears in the immigration body, which again
    // has no case reference, title or worker digest.
    answer({{"cases",
             json::array({immigrationCase("c1", {{"version", 5}, {"intended_exit_date", "2025-01-31"}})})}});
    const RegisterRow immigration = rows(kImmigration).at(0);
    const Sent caseSent =
        send(kImmigration, reassessed(kImmigration, immigration, {{"reason", "延期离境"}}), &immigration);
    EXPECT_EQ(caseSent.action, "reassessImmigrationCase");
    EXPECT_EQ(caseSent.id, "c1");
    EXPECT_EQ(caseSent.body, json::parse(R"({"expected_version": 5, "reassessment_reason": "延期离境",
        "workforce_engagement_id": "e1", "country_code": "DE", "visa_category": "work_permit",
        "travel_purpose_category": "work", "intended_entry_date": "2024-09-01", "intended_exit_date": "2025-01-31",
        "jurisdiction_code": "DE", "rule_source_references": [], "evidence_references": []})"));

    // Version 2 of plan p1 becomes expected_version 2. Its covered countries and risks come from
    // the record and are sent as arrays again.
    answer({{"plans", json::array({safetyPlan("p1", {{"version", 2}})})}});
    const RegisterRow plan = rows(kSafety).at(0);
    const Sent planSent = send(kSafety, reassessed(kSafety, plan, {{"reason", "新增国家"}}), &plan);
    EXPECT_EQ(planSent.action, "reassessSafetyPlan");
    EXPECT_EQ(planSent.body, json::parse(R"({"expected_version": 2, "reassessment_reason": "新增国家",
        "workforce_engagement_id": "e1", "covered_countries": ["DE", "FR"], "coverage_start_date": "2024-09-01",
        "risk_categories": ["medical", "security"], "emergency_service_reference": "ES-EU-1",
        "jurisdiction_code": "DE", "rule_source_references": [], "evidence_references": []})"));
}

} // namespace
} // namespace calderwick::workforcetest
