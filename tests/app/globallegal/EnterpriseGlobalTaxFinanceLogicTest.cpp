/*
 * Exercises the tax-finance register description built from an in-memory service: its save checks,
 * the JSON bodies its writes send, how it fills forms from records, and the rows, statuses and
 * editor and history targets it produces. The fixture loads the service with one canned record per
 * kind, builds the description from the service's actions, and runs each write directly so the
 * last request the service recorded can be compared with a hand-written body. Checks come in two
 * lists, those before the busy flag and those after it, and the helpers take the first message of
 * each. Kinds are picked by their index into the description's kinds.
 */
#include "Calderwick/globallegal/taxfinance/EnterpriseGlobalTaxFinanceRegister.h"
#include "Calderwick/registers/RegisterKindOf.h"
#include "tests/app/globallegal/TaxFinanceTestRecords.h"

#include "Brannoway/support/Text.h"

#include <gtest/gtest.h>

namespace calderwick {
namespace {

using namespace taxfinancetest;
using Mode = RegisterEditorMode;

// Indices into the description's kinds, in the order exposure, obligation, arrangement, fund flow;
// kind() looks them up with at(), so a wrong index throws instead of reading past the end.
constexpr std::size_t kExposure = 0;
constexpr std::size_t kObligation = 1;
constexpr std::size_t kArrangement = 2;
constexpr std::size_t kFundFlow = 3;

/// A form of the kind that passes every check of creation.
RegisterFormState validCreate(const RegisterKind &kind)
{
    // Starting from the kind's defaults keeps every field the list below does not set at its
    // default value; the minimal exposure body later shows one such default, exposure_type
    // "corporate_income_tax".
    RegisterFormState state = kind.form.defaults();
    // One shared set of values covers the required fields of all four kinds at once: source e1
    // differs from counterparty and destination e2, so the arrangement and fund-flow entity checks
    // pass, and taxExposureID names the canned exposure x1 for the obligation.
    for (const auto &[key, value] :
         std::vector<std::pair<std::string, std::string>>{{"reference", "tx-1"},
                                                          {"title", "新加坡预提税"},
                                                          {"jurisdiction", "SG"},
                                                          {"currency", "SGD"},
                                                          {"periodStart", "2024-01-01"},
                                                          {"plannedDate", "2024-09-15"},
                                                          {"taxExposureID", "x1"},
                                                          {"sourceEntityID", "e1"},
                                                          {"counterpartyEntityID", "e2"},
                                                          {"destinationEntityID", "e2"}})
        state.set(key, value);
    return state;
}

/// The rows the kind's list action makes of `answer`.
std::vector<RegisterRow> rowsOf(const RegisterDescription &description, std::size_t kind)
{
    // Lists project "proj-1" with an empty second argument, so the rows come straight from the
    // canned service answers set in SetUp or by a test.
    return description.kinds.at(kind).list("proj-1", {});
}

/// The message a save of `state` stops with, whether before the busy flag (the first) or
/// after it (the second).
std::pair<std::optional<std::string>, std::optional<std::string>>
stops(const RegisterKind &kind, const RegisterFormState &state, Mode mode)
{
    // Both lists are evaluated on the same state regardless of the first result; callers decide
    // whether the second message matters.
    return {firstFailure(kind.checksBeforeBusy, state, mode),
            firstFailure(kind.checksAfterBusy, state, mode)};
}

// Each test gets a fresh service and description, so a test that replaces answers does not affect
// the others.
class TaxFinanceLogicTest : public ::testing::Test
{
protected:
    // Serves the canned list answers and records every write in `sent`, which the send helper
    // reads back.
    InMemoryTaxFinance m_service;
    std::shared_ptr<const RegisterDescription> m_description;

    void SetUp() override
    {
        // One record per list: exposure x1 at version 4, obligation o1, arrangement a1 and fund
        // flow f1, built by the shared record helpers.
        m_service.answers = {{"exposures", json::array({exposure("x1", {{"version", 4}})})},
                             {"obligations", json::array({obligation("o1")})},
                             {"arrangements", json::array({arrangement("a1")})},
                             {"fundFlows", json::array({fundFlow("f1")})}};
        // The description is built from the service's actions; every test below that replaces an
        // answer rebuilds it in the same way before listing rows.
        m_description = enterpriseGlobalTaxFinanceDescription(m_service.actions());
    }

    const RegisterKind &kind(std::size_t index) const { return m_description->kinds.at(index); }

    /// Runs the save's write of `state` and returns what was sent.
    Sent send(std::size_t index, const RegisterFormState &state, const RegisterRow *record = nullptr)
    {
        // buildWrite takes the state, the optional record and the project ID, and the returned
        // write is called at once with an empty argument.
        const std::string projectID = "proj-1";
        kind(index).buildWrite({state, record, projectID})({});
        // The most recent request the service recorded, i.e. the one this write produced.
        return m_service.sent->back();
    }
};

// The first message of the checks, common before the busy flag, the kind's after it: nothing is
// sent by a failing check, and the common ones never reach the flag.
TEST_F(TaxFinanceLogicTest, eachStateStopsWithItsFirstMessage)
{
    // A named case: which kind and mode, field edits applied over the valid form, and the expected
    // first message before and after the busy flag, where an empty optional means that list
    // passes.
    struct Case
    {
        const char *name;
        std::size_t kind;
        Mode mode;
        std::vector<std::pair<std::string, std::string>> edits;
        std::optional<std::string> before;
        std::optional<std::string> after;
    };
    // Messages shared by several cases; the guard message is the one for values that look like tax
    // numbers, accounts, personal values, exact amounts or credentials.
    const std::string guard = "检测到疑似税号、账户、个人值、精确金额或凭据。";
    const std::string codes = "请填写辖区和 3 位币种代码。";
    const std::string url = "URL 必须为无 userinfo 的 HTTPS。";
    const std::string digest = "证据摘要必须为 64 位 SHA-256。";
    // Worked examples: the 11-digit "13812345678" in ruleVersion trips the guard while the
    // 12-digit "913812345678" does not; " sgd " passes because the currency is trimmed and
    // upper-case is not required; "iban=1" plus currency "SG" yields the guard message, so the
    // guard runs before the codes check.
    const std::vector<Case> cases = {
        {"valid exposure", kExposure, Mode::Create, {}, {}, {}},
        {"account number in the title",
         kExposure,
         Mode::Create,
         {{"title", "Account Number: 12345"}},
         guard,
         {}},
        {"tax number with a full-width colon", kExposure, Mode::Create, {{"title", "税号：9123"}}, guard, {}},
        {"e-mail address", kExposure, Mode::Create, {{"title", "联系 someone@example.com"}}, guard, {}},
        {"mobile number in the rule version",
         kExposure,
         Mode::Create,
         {{"ruleVersion", "13812345678"}},
         guard,
         {}},
        {"twelve digits are no mobile number",
         kExposure,
         Mode::Create,
         {{"ruleVersion", "913812345678"}},
         {},
         {}},
        {"keywords in the pack and source version pass",
         kExposure,
         Mode::Create,
         {{"packID", "tax_id: 1"}, {"sourceID", "s"}, {"sourceRuleVersion", "password=1"}},
         {},
         {}},
        {"guard comes before the codes",
         kExposure,
         Mode::Create,
         {{"title", "iban=1"}, {"currency", "SG"}},
         guard,
         {}},
        {"two-letter currency", kExposure, Mode::Create, {{"currency", "SG"}}, codes, {}},
        {"currency with a digit", kExposure, Mode::Create, {{"currency", "SGD1"}}, codes, {}},
        {"lower-case currency passes", kExposure, Mode::Create, {{"currency", " sgd "}}, {}, {}},
        {"empty jurisdiction", kExposure, Mode::Create, {{"jurisdiction", "  "}}, codes, {}},
        {"http link", kExposure, Mode::Create, {{"sourceURL", "http://rules.example.test"}}, url, {}},
        {"user before the host",
         kExposure,
         Mode::Create,
         {{"evidenceURL", "https://me@evidence.test/x"}},
         url,
         {}},
        {"user and password", kExposure, Mode::Create, {{"sourceURL", "https://me:pw@rules.test"}}, url, {}},
        {"no host", kExposure, Mode::Create, {{"sourceURL", "rules"}}, url, {}},
        {"upper-case scheme passes",
         kExposure,
         Mode::Create,
         {{"sourceURL", " HTTPS://rules.test/a "}},
         {},
         {}},
        {"source without version",
         kExposure,
         Mode::Create,
         {{"sourceID", "s1"}},
         "规则来源必须同时登记来源版本。",
         {}},
        {"63 digits", kExposure, Mode::Create, {{"evidenceSHA", kDigest.substr(1)}}, digest, {}},
        {"not hex", kExposure, Mode::Create, {{"evidenceSHA", "g" + kDigest.substr(1)}}, digest, {}},
        {"full-width digits are no hex",
         kExposure,
         Mode::Create,
         {{"evidenceSHA", "０" + kDigest.substr(1)}},
         digest,
         {}},
        {"short reason", kExposure, Mode::Reassess, {{"reason", " ab "}}, "复评原因至少 3 个字符。", {}},
        {"three characters pass", kExposure, Mode::Reassess, {{"reason", "abc"}}, {}, {}},
        {"reason not tested in creation", kExposure, Mode::Create, {{"reason", "x"}}, {}, {}},
        {"no title in creation", kExposure, Mode::Create, {{"title", ""}}, "请填写编号和标题。", {}},
        {"no title needed to reassess",
         kExposure,
         Mode::Reassess,
         {{"title", ""}, {"reference", ""}, {"reason", "abc"}},
         {},
         {}},
        {"hidden title of a reassessment is not searched",
         kExposure,
         Mode::Reassess,
         {{"title", "tax id = 1"}, {"reason", "abc"}},
         {},
         {}},
        {"end before start",
         kExposure,
         Mode::Create,
         {{"periodEnd", "2023-12-31"}},
         "结束日期不能早于开始日期。",
         {}},
        {"trimmed dates compare", kExposure, Mode::Create, {{"periodEnd", " 2024-01-01"}}, {}, {}},
        {"no period start", kExposure, Mode::Create, {{"periodStart", " "}}, {}, "请填写税务期间。"},
        {"no exposure chosen",
         kObligation,
         Mode::Create,
         {{"taxExposureID", ""}},
         {},
         "请选择真实税务暴露并填写期间。"},
        {"same entity twice",
         kArrangement,
         Mode::Create,
         {{"counterpartyEntityID", "e1"}},
         {},
         "请选择同项目中两个不同实体并填写期间。"},
        {"no destination",
         kFundFlow,
         Mode::Create,
         {{"destinationEntityID", ""}},
         {},
         "请选择同项目中两个不同实体并填写计划日期。"},
        {"no planned date",
         kFundFlow,
         Mode::Create,
         {{"plannedDate", ""}},
         {},
         "请选择同项目中两个不同实体并填写计划日期。"},
    };
    // SCOPED_TRACE prints the case name on any failure inside this iteration.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RegisterFormState state = validCreate(kind(c.kind));
        // Reassess cases start with a valid reason so that only their own edits decide the result;
        // the short-reason case then overwrites it with " ab ".
        if (c.mode == Mode::Reassess)
            state.set("reason", "汇率变化");
        for (const auto &[key, value] : c.edits)
            state.set(key, value);
        // Both messages are computed for every case, even when the first one already stops the
        // save.
        const auto [before, after] = stops(kind(c.kind), state, c.mode);
        EXPECT_EQ(before, c.before);
        // The after-flag result is only compared when the before-flag checks pass, since a save
        // that fails earlier never reaches the flag.
        if (!c.before) {
            EXPECT_EQ(after, c.after);
        }
    }
}

TEST_F(TaxFinanceLogicTest, theMinimalExposureSendsTrimmedCodesAndNothingOptional)
{
    // Only the five required exposure fields are set, with padding and lower case, to show how the
    // write normalises them.
    RegisterFormState state = kind(kExposure).form.defaults();
    state.set("reference", "  tx-2024-001 ");
    state.set("title", " 新加坡预提税 ");
    state.set("jurisdiction", " sg ");
    state.set("currency", "sgd");
    state.set("periodStart", "2024-01-01");
    const Sent sent = send(kExposure, state);
    // A creation is sent as createExposure with the project ID as its target, while a reassessment
    // further below targets the record ID.
    EXPECT_EQ(sent.action, "createExposure");
    EXPECT_EQ(sent.id, "proj-1");
    // Trimming and upper-casing turn "  tx-2024-001 " into "TX-2024-001" and " sg " into "SG"; the
    // empty reference lists are still sent as [], and amount_band takes its default "unassessed".
    EXPECT_EQ(sent.body, json::parse(R"({
        "assessment_reference": "TX-2024-001", "title": "新加坡预提税", "exposure_type": "corporate_income_tax",
        "jurisdiction_code": "SG", "tax_period_start": "2024-01-01", "currency_code": "SGD",
        "amount_band": "unassessed", "rule_source_references": [], "evidence_references": []})"));
    // With no periodEnd the key is left out of the body altogether instead of being sent as null.
    EXPECT_EQ(sent.body.dump().find("tax_period_end"), std::string::npos);
}

// A full form of each kind and mode, against bodies written out by hand.
TEST_F(TaxFinanceLogicTest, fullBodiesOfEveryKindAndMode)
{
    // The reference block every full body must carry; the padded, upper-cased SHA typed into the
    // form must arrive equal to kDigest itself, and the padded URLs and IDs arrive trimmed.
    const json references = json::parse(R"({
        "rule_pack_id": "pack-1", "rule_version": "2024.2",
        "rule_source_references": [{"source_id": "s1", "rule_version": "v2", "source_url": "https://rules.test/a"}],
        "evidence_references": [{"evidence_id": "ev-1", "sha256": ")" +
                                        kDigest + R"(", "reviewer_id": "r-1",
                                 "source_url": "https://evidence.test/e"}]})");
    // A valid creation form plus every optional field, several padded with spaces, so the expected
    // bodies also prove trimming.
    const auto fill = [&](std::size_t index) {
        RegisterFormState state = validCreate(kind(index));
        for (const auto &[key, value] : std::vector<std::pair<std::string, std::string>>{
                 {"periodEnd", "2024-12-31 "},
                 {"entityID", "e1"},
                 {"workforceID", "w1"},
                 {"transactionID", "t1"},
                 {"packID", " pack-1"},
                 {"ruleVersion", "2024.2"},
                 {"sourceID", " s1"},
                 {"sourceRuleVersion", "v2 "},
                 {"sourceURL", " https://rules.test/a "},
                 {"evidenceID", "ev-1"},
                 {"evidenceSHA", " " + brannoway::text::uppercased(kDigest)},
                 {"reviewerID", "r-1"},
                 {"evidenceURL", "https://evidence.test/e"},
                 {"reason", " 汇率变化 "}})
            state.set(key, value);
        return state;
    };
    // Keys every kind sends in both modes: the codes, the default amount band and the reference
    // block.
    const json common =
        withKeys(json{{"jurisdiction_code", "SG"}, {"currency_code", "SGD"}, {"amount_band", "unassessed"}},
                 references);
    // Per kind, `create` holds keys only a creation sends, and `facts` holds keys sent by both
    // creation and reassessment.
    struct Case
    {
        std::size_t kind;
        json create;
        json facts;
    };
    const std::vector<Case> cases = {
        {kExposure,
         {{"assessment_reference", "TX-1"}, {"title", "新加坡预提税"}},
         {{"exposure_type", "corporate_income_tax"},
          {"tax_period_start", "2024-01-01"},
          {"tax_period_end", "2024-12-31"},
          {"entity_id", "e1"},
          {"workforce_engagement_id", "w1"},
          {"trade_transaction_id", "t1"}}},
        {kObligation,
         {{"obligation_reference", "TX-1"}, {"title", "新加坡预提税"}},
         {{"tax_exposure_id", "x1"},
          {"obligation_type", "registration"},
          {"period_start", "2024-01-01"},
          {"period_end", "2024-12-31"}}},
        {kArrangement,
         {{"arrangement_reference", "TX-1"}, {"title", "新加坡预提税"}},
         {{"source_entity_id", "e1"},
          {"counterparty_entity_id", "e2"},
          {"arrangement_type", "services"},
          {"pricing_method_category", "unassessed"},
          {"period_start", "2024-01-01"},
          {"period_end", "2024-12-31"}}},
        {kFundFlow,
         {{"plan_reference", "TX-1"}, {"title", "新加坡预提税"}},
         {{"source_entity_id", "e1"},
          {"destination_entity_id", "e2"},
          {"flow_type", "trade_payment"},
          {"banking_channel_category", "unassessed"},
          {"planned_date", "2024-09-15"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(kind(c.kind).key);
        // A creation body is the union of the kind's creation keys, its facts and the common keys,
        // with nothing else.
        EXPECT_EQ(send(c.kind, fill(c.kind)).body, withKeys(withKeys(c.create, c.facts), common));
        // The first listed row of the canned answers serves as the record being reassessed.
        const RegisterRow record = rowsOf(*m_description, c.kind).front();
        // Passing a record turns the same form into a reassessment, which goes to the record's ID
        // instead of the project.
        const Sent reassessed = send(c.kind, fill(c.kind), &record);
        EXPECT_EQ(reassessed.id, record.id);
        // A reassessment drops the reference and title, adds the record's version as
        // expected_version and the trimmed reason, and keeps the facts and common keys.
        EXPECT_EQ(reassessed.body, withKeys(withKeys(json{{"expected_version", record.version},
                                                          {"reassessment_reason", "汇率变化"}},
                                                     c.facts),
                                            common));
    }
}

// A reassessment edits the first reference and sends the ones the form does not show after it.
TEST_F(TaxFinanceLogicTest, reassessingVersionFourSendsTheHiddenReferencesBack)
{
    // Second entries of each reference list; the form only holds fields for the first entry, so
    // these must pass through untouched.
    const json second = {{"source_id", "s2"}, {"rule_version", "v9"}};
    const json secondEvidence = {{"sha256", std::string(64, 'b')}};
    m_service.answers["exposures"] = json::array(
        {exposure("x1", {{"version", 4},
                         {"rule_source_references",
                          json::array({{{"source_id", "s1"}, {"rule_version", "v1"}}, second})},
                         {"evidence_references", json::array({{{"sha256", kDigest}}, secondEvidence})}})});
    // Rebuilt so the listed row carries the two-entry reference lists above.
    m_description = enterpriseGlobalTaxFinanceDescription(m_service.actions());
    const RegisterRow record = rowsOf(*m_description, kExposure).front();
    RegisterFormState state = kind(kExposure).form.defaults();
    // populate copies the first reference and first evidence entry into the form fields.
    kind(kExposure).populate(record, state);
    state.set("reason", "  汇率变化  ");
    // Only the first rule source is edited, so its rule_version changes from "v1" to "v1-edited"
    // while "s2"/"v9" stays as it was.
    state.set("sourceRuleVersion", "v1-edited");
    const Sent sent = send(kExposure, state, &record);
    EXPECT_EQ(sent.action, "reassessExposure");
    EXPECT_EQ(sent.id, "x1");
    // expected_version comes from the record's version 4, and the reason's surrounding spaces are
    // trimmed.
    EXPECT_EQ(sent.body.at("expected_version"), 4);
    EXPECT_EQ(sent.body.at("reassessment_reason"), "汇率变化");
    EXPECT_FALSE(sent.body.contains("assessment_reference"));
    EXPECT_FALSE(sent.body.contains("title"));
    // The edited first entry is followed by the unchanged second one, keeping the list order.
    EXPECT_EQ(sent.body.at("rule_source_references"),
              json::array({{{"source_id", "s1"}, {"rule_version", "v1-edited"}}, second}));
    EXPECT_EQ(sent.body.at("evidence_references"), json::array({{{"sha256", kDigest}}, secondEvidence}));
}

TEST_F(TaxFinanceLogicTest, populationCopiesTheRecordAndEmptiesWhatItLacks)
{
    // A fund flow whose references carry only some fields, so the form fields for the missing ones
    // must come out empty.
    m_service.answers["fundFlows"] = json::array({fundFlow(
        "f1", {{"rule_source_references", json::array({{{"source_id", "s1"}, {"rule_version", "v1"}}})},
               {"evidence_references", json::array({{{"sha256", kDigest}, {"reviewer_id", "r"}}})}})});
    m_description = enterpriseGlobalTaxFinanceDescription(m_service.actions());
    RegisterFormState state = kind(kFundFlow).form.defaults();
    // A value typed before population, expected to be overwritten with "" because the record has
    // no pack ID.
    state.set("packID", "typed before");
    kind(kFundFlow).populate(rowsOf(*m_description, kFundFlow).front(), state);
    // Reference and title come from the record, and of the evidence only the SHA and reviewer are
    // filled; every other reference field is "".
    const std::vector<std::pair<std::string, std::string>> expected = {{"reference", "FF-f1"},
                                                                       {"title", "资金流 f1"},
                                                                       {"sourceEntityID", "e1"},
                                                                       {"destinationEntityID", "e2"},
                                                                       {"flowType", "dividend"},
                                                                       {"bankingChannel", "escrow"},
                                                                       {"plannedDate", "2024-09-15"},
                                                                       {"jurisdiction", "SG"},
                                                                       {"currency", "SGD"},
                                                                       {"amountBand", "under_50k"},
                                                                       {"packID", ""},
                                                                       {"ruleVersion", ""},
                                                                       {"sourceID", "s1"},
                                                                       {"sourceRuleVersion", "v1"},
                                                                       {"sourceURL", ""},
                                                                       {"evidenceID", ""},
                                                                       {"evidenceSHA", kDigest},
                                                                       {"reviewerID", "r"},
                                                                       {"evidenceURL", ""}};
    for (const auto &[key, value] : expected)
        EXPECT_EQ(state.text(key), value) << key;
}

TEST_F(TaxFinanceLogicTest, rowsShowTheKindsFactsStatusAndAlarm)
{
    // An exposure at version 7 in review with funds_transferred set, to drive the row's version,
    // status label and alarm.
    m_service.answers["exposures"] = json::array(
        {exposure("x1", {{"status", "review_required"}, {"version", 7}, {"funds_transferred", true}})});
    m_description = enterpriseGlobalTaxFinanceDescription(m_service.actions());
    const RegisterRow exposureRow = rowsOf(*m_description, kExposure).front();
    // Each kind's facts line joins three values with " · ", and the exposure's third value is
    // currency and amount band joined by "/".
    EXPECT_EQ(exposureRow.facts, "TX-x1 · withholding_tax · SGD/under_50k");
    EXPECT_EQ(exposureRow.linkLabel, "TX-x1 · 暴露 x1");
    EXPECT_TRUE(exposureRow.alarm);
    EXPECT_EQ(exposureRow.version, 7);
    // f09Status turns "review_required" into its Chinese label and returns a code it has no label
    // for, such as "archived", unchanged.
    EXPECT_EQ(f09Status(exposureRow.statusCode), "待人工复核");
    EXPECT_EQ(f09Status("archived"), "archived");
    EXPECT_EQ(rowsOf(*m_description, kObligation).front().facts, "OB-o1 · filing · 暴露 x1");
    EXPECT_EQ(rowsOf(*m_description, kArrangement).front().facts, "TP-a1 · services · cost_plus");
    EXPECT_EQ(rowsOf(*m_description, kFundFlow).front().facts, "FF-f1 · dividend · 2024-09-15");
    // The canned fund flow does not set the alarm.
    EXPECT_FALSE(rowsOf(*m_description, kFundFlow).front().alarm);
}

TEST_F(TaxFinanceLogicTest, targetsOfTheEditorAndTheHistory)
{
    // Without a row the editor target is the kind's creation target, "exposure-new" here.
    EXPECT_EQ(editorTarget(*m_description, kExposure, nullptr).id, "exposure-new");
    const RegisterRow plan = rowsOf(*m_description, kFundFlow).front();
    const RegisterEditorTarget edit = editorTarget(*m_description, kFundFlow, &plan);
    EXPECT_EQ(edit.id, "fund-f1");
    // The history target of a row shares the editor's ID, "fund-f1", and its title is the row's
    // link title followed by " · " and the kind's history label.
    const RegisterHistoryTarget history = historyTarget(*m_description, kFundFlow, plan);
    EXPECT_EQ(history.id, edit.id);
    EXPECT_EQ(history.title, "资金流 f1 · 资金流计划历史");
    EXPECT_EQ(historyTarget(*m_description, kExposure, rowsOf(*m_description, kExposure).front()).title,
              "暴露 x1 · 税务暴露历史");
}

} // namespace
} // namespace calderwick
