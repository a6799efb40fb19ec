/*
 * Unit tests for the data-and-AI governance register description, built over an in-memory service
 * with three kinds: assets, transfers and AI systems. They check the facts, detail lines and
 * alarms of listed rows, and the first message each save stops with. They also check the JSON
 * bodies that creation and reassessment send. `answer()` replaces the service's answers and
 * rebuilds the description, so any listing afterwards reads them. `created()` and `reassessed()`
 * build a form state from the defaults, optionally a record, then edits. `stop()` runs the two
 * check lists in save order, and `send()` runs the write and returns the last request the service
 * recorded.
 */
#include "Calderwick/globallegal/dataai/EnterpriseGlobalDataAIRegister.h"
#include "Calderwick/registers/RegisterKindOf.h"
#include "tests/app/globallegal/DataAITestRecords.h"

#include <gtest/gtest.h>

namespace calderwick::dataaitest {
namespace {

using Mode = RegisterEditorMode;
using Edits = std::vector<std::pair<std::string, std::string>>;

// The kind enum is used as an index into the description's `kinds`, so these constants must follow
// the same order.
constexpr auto kAsset = static_cast<std::size_t>(GovernanceResourceKind::asset);
constexpr auto kTransfer = static_cast<std::size_t>(GovernanceResourceKind::transfer);
constexpr auto kAI = static_cast<std::size_t>(GovernanceResourceKind::ai);

// The asset guard message adds a sentence that the transfer and AI guard message, below it, does
// not have.
const std::string kGuardAsset = "检测到原始个人数据、凭据或自助批准状态，请改用分类元数据。";
const std::string kGuard = "检测到原始个人数据、凭据或自助批准状态。";
const std::string kCompleteness = "请补齐必填的分类元数据与受控引用。";
const std::string kAddress = "来源和证据地址必须使用 HTTPS，且不得包含用户名或口令。";
const std::string kDigestMessage = "证据摘要必须为 64 位 SHA-256。";
const std::string kReason = "复评原因至少 3 个字符。";

class DataAILogicTest : public ::testing::Test
{
protected:
    // The service records each write in `sent`, and `send()` reads the last entry from there.
    InMemoryDataAI m_service;
    std::shared_ptr<const RegisterDescription> m_description;

    // Starting with no answers still builds a description, so tests that only inspect options need
    // no setup.
    void SetUp() override { answer({}); }

    void answer(std::map<std::string, json> answers)
    {
        m_service.answers = std::move(answers);
        // The description is rebuilt from `actions()` after each change of answers, so rows and
        // histories read the new data.
        m_description = enterpriseGlobalDataAIDescription(m_service.actions());
    }

    // `at()` throws on an index outside the kinds, so a wrong constant fails loudly instead of
    // reading past the end.
    const RegisterKind &kind(std::size_t index) const { return m_description->kinds.at(index); }

    // Throws if the scripted list is empty, which makes a missing answer fail the test.
    RegisterRow firstRow(std::size_t index) const { return kind(index).list("proj-1", {}).at(0); }

    /// The form of a new record: the defaults, then `edits`.
    RegisterFormState created(std::size_t index, const Edits &edits) const
    {
        // The edits are applied after the defaults, so any edit overrides the default for its key.
        RegisterFormState state = kind(index).form.defaults();
        for (const auto &[key, value] : edits)
            state.set(key, value);
        return state;
    }

    /// The form of a reassessment of `row`, filled from it, then `edits`.
    RegisterFormState reassessed(std::size_t index, const RegisterRow &row, const Edits &edits) const
    {
        RegisterFormState state = kind(index).form.defaults();
        // Populating from the row comes between the defaults and the edits. Record values replace
        // defaults, and a test's edits, such as the reason, have the last word.
        kind(index).populate(row, state);
        for (const auto &[key, value] : edits)
            state.set(key, value);
        return state;
    }

    /// The message a save stops with before anything turns busy, in the order the save runs.
    std::optional<std::string> stop(std::size_t index, const RegisterFormState &state, Mode mode) const
    {
        // The before-busy checks run first, and the after-body checks run only if they pass. This
        // mirrors the order a save runs in, so the first message returned is the one a user would
        // see.
        if (auto message = firstFailure(kind(index).checksBeforeBusy, state, mode))
            return message;
        return firstFailure(kind(index).checksAfterBody, state, mode);
    }

    /// Runs the save's write of `state` and returns what was sent.
    Sent send(std::size_t index, const RegisterFormState &state, const RegisterRow *record = nullptr)
    {
        const std::string projectID = "proj-1";
        // `buildWrite` returns a callable that is invoked at once. `back()` assumes it recorded
        // exactly one write, so a write that sent nothing would not be caught here.
        kind(index).buildWrite({state, record, projectID})({});
        return m_service.sent->back();
    }
};

TEST_F(DataAILogicTest, rowsShowTheirFactsAndTheirOwnThirdLine)
{
    answer({{"assets", json::array({asset("a1", {{"version", 2}, {"status", "review_required"}}),
                                    asset("a2", {{"data_categories", json::array()},
                                                 {"storage_regions", json::array()}})})},
            {"transfers",
             json::array(
                 {transfer("t1", {{"sender_region", nullptr}, {"status", "review_required"}}),
                  transfer("t2", {{"threshold_rule_version", "2024.1"}, {"status", "Review_Required"}})})},
            {"ai", json::array({aiSystem("s1", {{"risk_level", "unacceptable"}, {"status", "unassessed"}}),
                                aiSystem("s2", {{"purposes", json::array()}})})}});
    struct Case
    {
        std::size_t kind;
        std::size_t row;
        std::string facts;
        std::string detail;
    };
    // Empty category and region lists are left out of facts and detail: a2 shows only its
    // reference. A null sender shows "发送地待补", and a missing rule version shows "未登记". Status
    // matching is exact-case: "review_required" is shown as a label, but "Review_Required" is
    // shown as it stands.
    const std::vector<Case> cases = {
        {kAsset, 0, "DA-a1 · contact、billing", "仅类别台账 · CN / SG · v2"},
        {kAsset, 1, "DA-a2", "仅类别台账 · v1"},
        {kTransfer, 0, "DT-t1 · 发送地待补 → SG / DE", "待专业复核 · 规则 未登记 · v1"},
        {kTransfer, 1, "DT-t2 · CN → SG / DE", "Review_Required · 规则 2024.1 · v1"},
        {kAI, 0, "AI-s1 · 客服、质检", "待评估 · 风险 unacceptable · v1"},
        {kAI, 1, "AI-s2", "仅类别台账 · 风险 limited · v1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.facts);
        const RegisterRow row = kind(c.kind).list("proj-1", {}).at(c.row);
        EXPECT_EQ(row.facts, c.facts);
        EXPECT_EQ(row.detail, c.detail);
        // None of these records carries a boundary flag, so no row raises an alarm.
        EXPECT_FALSE(row.alarm);
    }
}

TEST_F(DataAILogicTest, eitherFlagOnAnyKindCrossesTheBoundary)
{
    // Either flag raises an alarm on any kind: the government-submission flag on an asset, or
    // legal clearance on a transfer or an AI system. The AI system without a flag stays clear.
    answer({{"assets", json::array({asset("a1", {{"government_submission_performed", true}})})},
            {"transfers", json::array({transfer("t1", {{"legal_clearance_granted", true}})})},
            {"ai", json::array({aiSystem("s1"), aiSystem("s2", {{"legal_clearance_granted", true}})})}});
    EXPECT_TRUE(firstRow(kAsset).alarm);
    EXPECT_TRUE(firstRow(kTransfer).alarm);
    const std::vector<RegisterRow> systems = kind(kAI).list("proj-1", {});
    EXPECT_FALSE(systems.at(0).alarm);
    EXPECT_TRUE(systems.at(1).alarm);
    // Rows past the boundary refuse the load, and the alarm text matches the client error's own
    // description.
    EXPECT_EQ(m_description->options.boundary, RegisterBoundary::RefuseLoad);
    EXPECT_EQ(m_description->alarmText, GovernanceClientError::serverBoundaryViolation().description());
    EXPECT_EQ(m_description->alarmText, "服务端返回了越界的提交、放行或合规声明，客户端已拒绝显示。");
}

// The six patterns over the fields a save sends, as typed and ignoring letter case.
TEST_F(DataAILogicTest, theGuardRefusesRawDataCredentialsAndSelfApproval)
{
    struct Case
    {
        const char *name;
        std::string key;
        std::string text;
        bool refused;
    };
    // Digit runs count only when they stand on their own: 11 digits inside a 12-digit run and 15
    // or 20 digits pass, while exactly 16 is refused. "sk-" needs 16 following characters to be
    // refused; 15 pass. A title is refused only when its whole value is an approval word, in any
    // case. A leading space is not trimmed, so " Approved" passes. The source link is left to the
    // address check.
    const std::vector<Case> cases = {
        {"a lower-case e-mail address", "categories", "contact\nowner@example.com", true},
        {"a mobile number", "systems", "call 13812345678", true},
        {"twelve digits hold no mobile number", "systems", "913812345678", false},
        {"an identity number ending in x", "subjects", "11010519491231002x", true},
        {"sixteen digits", "categories", "4111111111111111", true},
        {"fifteen digits", "categories", "411111111111111", false},
        {"twenty digits", "categories", "41111111111111111111", false},
        {"the word password", "purposes", "Password rotation", true},
        {"a bearer token", "sourceReference", "Bearer abc", true},
        {"a secret key", "systems", "sk-abcdefghijklmnop", true},
        {"a short key-like text", "systems", "sk-abcdefghijklmno", false},
        {"a title that is only Approved", "title", "Approved", true},
        {"a title that is only cleared", "title", "CLEARED", true},
        {"a longer title", "title", "Approved supplier list", false},
        {"the word after a space, untrimmed", "title", " Approved", false},
        {"the link is not guarded", "sourceURL", "https://owner@example.com", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const RegisterFormState state = created(kAsset, {{c.key, c.text}});
        // Only the first before-busy check, the guard, is run, so completeness and address
        // messages cannot hide the result.
        const auto message = firstFailure({kind(kAsset).checksBeforeBusy.front()}, state, Mode::Create);
        EXPECT_EQ(message.has_value(), c.refused);
    }
}

// What the form does not send is not searched: a reassessment's hidden reference and title.
TEST_F(DataAILogicTest, theGuardSearchesOnlyWhatIsSent)
{
    const json source = {{{"source_type", "internal_system"}, {"source_reference", "CRM"}}};
    // The records carry an approval-word title and an e-mail title. Reassessment forms do not send
    // the title, so neither is searched.
    answer({{"assets", json::array({asset("a1", {{"title", "approved"}, {"source_references", source}})})},
            {"transfers", json::array({transfer("t1", {{"title", "owner@example.com"}})})}});
    EXPECT_EQ(stop(kAsset, reassessed(kAsset, firstRow(kAsset), {{"reason", "供应商更换"}}), Mode::Reassess),
              std::nullopt);
    EXPECT_EQ(stop(kTransfer, reassessed(kTransfer, firstRow(kTransfer), {{"reason", "供应商更换"}}),
                   Mode::Reassess),
              std::nullopt);
    // The reason is sent on reassessment, so "password" in it is refused with the shorter,
    // non-asset message.
    EXPECT_EQ(stop(kTransfer, reassessed(kTransfer, firstRow(kTransfer), {{"reason", "password 已轮换"}}),
                   Mode::Reassess),
              kGuard);
    // A creation's reason is hidden and never sent.
    EXPECT_EQ(stop(kTransfer, created(kTransfer, {{"reference", "r"}, {"title", "t"}, {"reason", "a@b.cn"}}),
                   Mode::Create),
              std::nullopt);
}

TEST_F(DataAILogicTest, eachEditorStopsWithTheFirstMessageOfItsOrder)
{
    // A complete asset creation; each case breaks one field of it to find the first message.
    const Edits asset = {{"reference", "da-1"},      {"title", "客户主数据"},    {"categories", "contact"},
                         {"subjects", "customers"},  {"purposes", "fulfilment"}, {"systems", "CRM"},
                         {"sourceReference", "CRM"}, {"storage", "CN"}};
    const Edits named = {{"reference", "r-1"}, {"title", "名称"}};
    struct Case
    {
        const char *name;
        std::size_t kind;
        Mode mode;
        Edits base;
        Edits edits;
        std::optional<std::string> message;
    };
    // Separators alone, ASCII or full-width, make an empty list and fail completeness. The reason
    // is trimmed and counted in characters: " 更换 " has 2 and is refused, and "换供应" has 3 and
    // passes, though it is 9 bytes in UTF-8. Completeness is checked before the reason. An address
    // is checked before a digest. A digest may be upper-case and padded with blanks. "approved" as
    // the whole purposes value is refused, but placed on a second line it passes.
    const std::vector<Case> cases = {
        {"a complete asset", kAsset, Mode::Create, asset, {}, {}},
        {"only the pickers", kAsset, Mode::Create, {}, {}, kCompleteness},
        {"a list of separators only", kAsset, Mode::Create, asset, {{"storage", " ,；"}}, kCompleteness},
        {"no source reference", kAsset, Mode::Create, asset, {{"sourceReference", " "}}, kCompleteness},
        {"no title", kAsset, Mode::Create, asset, {{"title", "\n"}}, kCompleteness},
        {"an http source",
         kAsset,
         Mode::Create,
         asset,
         {{"sourceURL", "http://crm.example.test"}},
         "来源地址必须使用 HTTPS，且不得包含用户名或口令。"},
        {"a user in the source",
         kAsset,
         Mode::Create,
         asset,
         {{"sourceURL", "https://u@crm.example.test"}},
         "来源地址必须使用 HTTPS，且不得包含用户名或口令。"},
        {"the guard before the address",
         kAsset,
         Mode::Create,
         asset,
         {{"systems", "password"}, {"sourceURL", "http://x.test"}},
         kGuardAsset},
        {"a two-character reason", kAsset, Mode::Reassess, asset, {{"reason", " 更换 "}}, kReason},
        {"a three-character reason", kAsset, Mode::Reassess, asset, {{"reason", "换供应"}}, {}},
        {"completeness before the reason",
         kAsset,
         Mode::Reassess,
         asset,
         {{"storage", ""}, {"reason", "a"}},
         kCompleteness},
        {"a flow with a name alone", kTransfer, Mode::Create, named, {}, {}},
        {"a flow without a name",
         kTransfer,
         Mode::Create,
         {{"reference", "r-1"}},
         {},
         "请填写数据流编号和名称。"},
        {"an http evidence link without a digest",
         kTransfer,
         Mode::Create,
         named,
         {{"evidenceURL", "http://e.test"}},
         kAddress},
        {"a 63-digit digest",
         kTransfer,
         Mode::Create,
         named,
         {{"evidenceSHA", kDigest.substr(1)}},
         kDigestMessage},
        {"an upper-case digest with blanks",
         kTransfer,
         Mode::Create,
         named,
         {{"evidenceSHA", " 9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08 "}},
         {}},
        {"an address before a digest",
         kTransfer,
         Mode::Create,
         named,
         {{"evidenceSHA", "x"}, {"sourceURL", "https://a:b@r.test"}},
         kAddress},
        {"a flow reason of two", kTransfer, Mode::Reassess, {}, {{"reason", "ab"}}, kReason},
        {"an AI system with a name", kAI, Mode::Create, named, {}, {}},
        {"an AI system without a number",
         kAI,
         Mode::Create,
         {{"title", "t"}},
         {},
         "请填写 AI 系统编号和名称。"},
        {"an http incident link", kAI, Mode::Create, named, {{"incidentURL", "http://i.test"}}, kAddress},
        {"a bad incident digest", kAI, Mode::Create, named, {{"incidentSHA", "abc"}}, kDigestMessage},
        {"approved as a purpose line alone", kAI, Mode::Create, named, {{"purposes", "approved"}}, kGuard},
        {"approved among purposes", kAI, Mode::Create, named, {{"purposes", "客服\napproved"}}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The base goes through `created`, and the case's edits are then applied on top, so an
        // edit can blank a field the base filled in.
        RegisterFormState state = created(c.kind, c.base);
        for (const auto &[key, value] : c.edits)
            state.set(key, value);
        EXPECT_EQ(stop(c.kind, state, c.mode), c.message);
    }
}

TEST_F(DataAILogicTest, anAssetBodySendsSplitCodesAndOneSource)
{
    answer({{"assets", json::array({asset("a1")})}});
    // Trimmed reference, upper-cased. Categories split on full-width commas and semicolons,
    // keeping first order: contact, billing. Purposes split on CRLF. The ideographic comma in
    // "HR、ERP" does not split it. A blank source URL is left out of the source entry. Regions are
    // upper-cased before duplicates go, so "cn，sg;cn, CN" becomes CN, SG.
    const RegisterFormState state = created(kAsset, {{"reference", " de-hr-01 "},
                                                     {"title", " 员工主数据 "},
                                                     {"categories", "contact，billing;contact"},
                                                     {"subjects", "employees"},
                                                     {"purposes", "payroll\r\nbenefits"},
                                                     {"systems", "HR、ERP"},
                                                     {"sourceReference", " HRIS "},
                                                     {"sourceURL", "  "},
                                                     {"storage", "cn，sg;cn, CN"}});
    const Sent sent = send(kAsset, state);
    EXPECT_EQ(sent.action, "createAsset");
    // A creation is sent against the project id; a reassessment is sent against the record's id.
    EXPECT_EQ(sent.id, "proj-1");
    EXPECT_EQ(sent.body, json::parse(R"({
        "asset_reference": "DE-HR-01", "title": "员工主数据", "data_categories": ["contact", "billing"],
        "data_subject_categories": ["employees"], "sensitivity_level": "unassessed",
        "processing_purposes": ["payroll", "benefits"], "system_references": ["HR、ERP"],
        "source_references": [{"source_type": "internal_system", "source_reference": "HRIS"}],
        "storage_regions": ["CN", "SG"]})"));
}

TEST_F(DataAILogicTest, anAssetReassessmentSendsItsFactsAndTheRecordsFurtherSources)
{
    answer(
        {{"assets", json::array({asset("a1", {{"version", 7},
                                              {"sensitivity_level", "secret_level"},
                                              {"source_references",
                                               {{{"source_type", "supplier"}, {"source_reference", "SUP-1"}},
                                                {{"source_type", "customer"},
                                                 {"source_reference", "CRM"},
                                                 {"source_url", "https://crm.test"}}}}})})}});
    const RegisterRow row = firstRow(kAsset);
    // The reason's surrounding blanks are trimmed before it is sent as `reassessment_reason`.
    const RegisterFormState state = reassessed(kAsset, row, {{"reason", "  新增存储地域 "}});
    // List fields are populated one item per line, so they split back the same way on save.
    EXPECT_EQ(state.text("categories"), "contact\nbilling");
    EXPECT_EQ(state.text("sourceType"), "supplier");
    EXPECT_EQ(state.text("reference"), "DA-a1");
    const Sent sent = send(kAsset, state, &row);
    EXPECT_EQ(sent.action, "reassessAsset");
    EXPECT_EQ(sent.id, "a1");
    // The record's version becomes `expected_version`. Reference and title are shown in the form
    // but not sent. The form's source leads, and the record's second source follows with its URL
    // intact.
    EXPECT_EQ(sent.body, json::parse(R"({
        "expected_version": 7, "reassessment_reason": "新增存储地域", "data_categories": ["contact", "billing"],
        "data_subject_categories": ["customers"], "sensitivity_level": "secret_level",
        "processing_purposes": ["fulfilment"], "system_references": ["CRM-EU"],
        "source_references": [{"source_type": "supplier", "source_reference": "SUP-1"},
                              {"source_type": "customer", "source_reference": "CRM", "source_url": "https://crm.test"}],
        "storage_regions": ["CN", "SG"]})"));

    answer({{"assets", json::array({asset("a2")})}});
    const RegisterRow bare = firstRow(kAsset);
    // The record has no source, so the source type falls back to its default. The empty source
    // reference then fails completeness, even with a valid reason.
    const RegisterFormState empty = reassessed(kAsset, bare, {{"reason", "三个字"}});
    EXPECT_EQ(empty.text("sourceType"), "internal_system");
    EXPECT_EQ(stop(kAsset, empty, Mode::Reassess), kCompleteness);
}

TEST_F(DataAILogicTest, theMinimalTransferSendsItsDefaultsAndNoOptionalKey)
{
    answer({{"transfers", json::array({transfer("t1")})}});
    const Sent sent =
        send(kTransfer, created(kTransfer, {{"reference", " dt-1 "}, {"title", "客户数据出境"}}));
    // With only a reference and title, the defaults are sent: sender CN, an undetermined mechanism
    // and empty lists. No optional key appears.
    EXPECT_EQ(sent.body, json::parse(R"({
        "transfer_reference": "DT-1", "title": "客户数据出境", "data_asset_ids": [], "sender_region": "CN",
        "recipient_regions": [], "sensitive_data_categories": [], "transfer_mechanism": "undetermined",
        "contract_references": [], "cloud_service_references": [], "supplier_references": [],
        "rule_source_references": [], "evidence_references": []})"));

    const Sent full = send(kTransfer, created(kTransfer, {{"reference", "dt-2"},
                                                          {"title", "t"},
                                                          {"assetIDs", "a1\nA1\na1"},
                                                          {"sender", " cn "},
                                                          {"recipients", "de；fr,de"},
                                                          {"recipientCategory", "affiliate"},
                                                          {"volume", " 1k_10k "},
                                                          {"purpose", " 售后\n支持 "},
                                                          {"supplier", " "},
                                                          {"supplierCategory", "data_processor"},
                                                          {"jurisdiction", "cn"},
                                                          {"packID", " pack "},
                                                          {"sourceID", "src-1"},
                                                          {"sourceURL", "https://r.test"},
                                                          {"evidenceURL", "https://e.test"}}));
    // Asset ids keep their case and lose exact duplicates: a1, A1. Region codes are upper-cased
    // and deduplicated: DE, FR. Purpose blanks are trimmed but the inner line break stays. A blank
    // supplier sends no supplier, even with a category. The source id and both links still leave
    // the rule source and evidence lists empty.
    EXPECT_EQ(full.body, json::parse(R"({
        "transfer_reference": "DT-2", "title": "t", "data_asset_ids": ["a1", "A1"], "sender_region": "CN",
        "recipient_regions": ["DE", "FR"], "recipient_category": "affiliate", "volume_range": "1k_10k",
        "sensitive_data_categories": [], "processing_purpose": "售后\n支持", "transfer_mechanism": "undetermined",
        "contract_references": [], "cloud_service_references": [], "supplier_references": [],
        "jurisdiction_code": "CN", "rule_pack_id": "pack", "rule_source_references": [],
        "evidence_references": []})"));
}

// The form's first supplier, rule source and evidence item lead; the record's others follow, and
// the first evidence item keeps its identifiers while its digest is unchanged.
TEST_F(DataAILogicTest, aTransferReassessmentSendsBackWhatTheFormDoesNotShow)
{
    const json suppliers = {{{"supplier_reference", "SUP-1"}, {"supplier_category", "data_processor"}},
                            {{"supplier_reference", "SUP-2"}, {"supplier_category", "other"}}};
    const json sources = {{{"source_id", "pipl-38"}, {"rule_version", "2023.1"}}, {{"source_id", "gdpr-46"}}};
    const json evidence = {{{"sha256", kDigest},
                            {"evidence_id", "ev-1"},
                            {"reviewer_id", "rv-1"},
                            {"source_url", "https://e.test/1"}},
                           {{"sha256", kOtherDigest}, {"evidence_id", "ev-2"}}};
    answer({{"transfers", json::array({transfer("t1", {{"version", 3},
                                                       {"sender_region", nullptr},
                                                       {"recipient_category", "customer"},
                                                       {"threshold_rule_version", "2024.1"},
                                                       {"rule_pack_id", "pack-1"},
                                                       {"supplier_references", suppliers},
                                                       {"rule_source_references", sources},
                                                       {"evidence_references", evidence}})})}});
    const RegisterRow row = firstRow(kTransfer);
    const RegisterFormState state = reassessed(kTransfer, row, {{"reason", "新增接收方"}});
    // A null sender becomes an empty field. The rule version is filled from the record's threshold
    // rule version.
    EXPECT_EQ(state.text("sender"), "");
    EXPECT_EQ(state.text("ruleVersion"), "2024.1");
    EXPECT_EQ(state.text("supplier"), "SUP-1");
    EXPECT_EQ(state.text("sourceID"), "pipl-38");
    EXPECT_EQ(state.text("evidenceURL"), "https://e.test/1");
    const Sent sent = send(kTransfer, state, &row);
    EXPECT_EQ(sent.action, "reassessTransfer");
    // No `sender_region` key is sent because the form's sender is empty. The first rule source
    // takes the form's rule version, replacing the record's; the second is sent unchanged. The
    // first evidence item keeps its evidence and reviewer ids because its digest matches the
    // form's.
    EXPECT_EQ(sent.body, json::parse(R"({
        "expected_version": 3, "reassessment_reason": "新增接收方", "data_asset_ids": ["a1"],
        "recipient_regions": ["SG", "DE"], "recipient_category": "customer", "sensitive_data_categories": [],
        "transfer_mechanism": "undetermined", "contract_references": [], "cloud_service_references": [],
        "supplier_references": [{"supplier_reference": "SUP-1", "supplier_category": "data_processor"},
                                {"supplier_reference": "SUP-2", "supplier_category": "other"}],
        "rule_pack_id": "pack-1", "threshold_rule_version": "2024.1",
        "rule_source_references": [{"source_id": "pipl-38", "rule_version": "2024.1"}, {"source_id": "gdpr-46"}],
        "evidence_references": [
            {"sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08", "evidence_id": "ev-1",
             "reviewer_id": "rv-1", "source_url": "https://e.test/1"},
            {"sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9", "evidence_id": "ev-2"}]})"));

    RegisterFormState replaced = state;
    replaced.set("evidenceSHA", std::string(64, 'a'));
    // A new digest in the form gives the first evidence item only the digest and the kept link;
    // its old identifiers are dropped.
    const json first = send(kTransfer, replaced, &row).body.at("evidence_references").at(0);
    EXPECT_EQ(first, json::parse(R"({"sha256": ")" + std::string(64, 'a') +
                                 R"(", "source_url": "https://e.test/1"})"));
}

TEST_F(DataAILogicTest, anAISystemSendsItsRuleVersionTwiceAndItsIncidentAlone)
{
    answer({{"ai", json::array({aiSystem("s1")})}});
    // Purposes split on ";". A blank deployment role sends no key at all. "sg, SG；my" becomes SG,
    // MY. An incident digest with a URL makes one incident entry. An evidence link without a
    // digest adds nothing.
    const RegisterFormState state = created(kAI, {{"reference", " ai-1 "},
                                                  {"title", "客服机器人"},
                                                  {"purposes", "客服;质检"},
                                                  {"deploymentRole", ""},
                                                  {"modelIdentifier", " model-x "},
                                                  {"regions", "sg, SG；my"},
                                                  {"supplier", "SUP-9"},
                                                  {"supplierCategory", "model_service_provider"},
                                                  {"incidentSHA", kDigest},
                                                  {"incidentURL", "https://i.test"},
                                                  {"jurisdiction", " sg "},
                                                  {"ruleVersion", "2024.2"},
                                                  {"sourceID", "ai-act-50"},
                                                  {"evidenceURL", "https://only-a-link.test"}});
    const Sent sent = send(kAI, state);
    EXPECT_EQ(sent.action, "createAISystem");
    // The rule version appears both at top level and in the rule source entry. The risk level not
    // picked on the form is sent as its default.
    EXPECT_EQ(sent.body, json::parse(R"({
        "system_reference": "AI-1", "title": "客服机器人", "purposes": ["客服", "质检"],
        "model_identifier": "model-x", "data_categories": [], "deployment_regions": ["SG", "MY"],
        "risk_level": "unassessed", "transparency_measures": [], "human_oversight_measures": [],
        "supplier_references": [{"supplier_reference": "SUP-9", "supplier_category": "model_service_provider"}],
        "incident_references": [{"sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
                                 "source_url": "https://i.test"}],
        "jurisdiction_code": "SG", "rule_version": "2024.2",
        "rule_source_references": [{"source_id": "ai-act-50", "rule_version": "2024.2"}],
        "evidence_references": []})"));
}

TEST_F(DataAILogicTest, anAIReassessmentKeepsAnOffListRiskAndTheFurtherIncidents)
{
    const json incidents = {{{"sha256", kDigest}, {"evidence_id", "inc-1"}}, {{"sha256", kOtherDigest}}};
    answer({{"ai", json::array({aiSystem("s1", {{"version", 9},
                                                {"risk_level", "unacceptable"},
                                                {"deployment_role", "deployer"},
                                                {"incident_references", incidents}})})}});
    const RegisterRow row = firstRow(kAI);
    // A risk value outside the form's choices is kept as it stands. The first incident's digest
    // fills the form. With no supplier on the record, the supplier category falls back to "other".
    const RegisterFormState state = reassessed(kAI, row, {{"reason", " 模型升级 "}});
    EXPECT_EQ(state.text("risk"), "unacceptable");
    EXPECT_EQ(state.text("incidentSHA"), kDigest);
    EXPECT_EQ(state.text("supplierCategory"), "other");
    const Sent sent = send(kAI, state, &row);
    EXPECT_EQ(sent.id, "s1");
    EXPECT_EQ(sent.body.at("expected_version"), 9);
    EXPECT_EQ(sent.body.at("reassessment_reason"), "模型升级");
    EXPECT_EQ(sent.body.at("risk_level"), "unacceptable");
    EXPECT_EQ(sent.body.at("deployment_role"), "deployer");
    // The incident digest is unchanged, so both record incidents are sent back as they were,
    // including the first one's evidence id.
    EXPECT_EQ(sent.body.at("incident_references"), incidents);
    EXPECT_FALSE(sent.body.contains("system_reference"));
    EXPECT_FALSE(sent.body.contains("title"));
}

TEST_F(DataAILogicTest, theRegisterIsOneOfSectionsRefusingWhatCrossesItsBoundary)
{
    const RegisterOptions &options = m_description->options;
    // The register only allows mutation, publishes all kinds together, lays them out as sections,
    // and saves by reloading before dismissing.
    EXPECT_EQ(options.permissions, RegisterPermissions::MutateOnly);
    EXPECT_EQ(options.publishing, RegisterPublishing::AllTogether);
    EXPECT_EQ(options.layout, RegisterLayout::Sections);
    EXPECT_EQ(options.targets, RegisterTargetIdentity::FreshUUID);
    EXPECT_EQ(m_description->rows.reassessLabel, "补材料并复评");
    EXPECT_EQ(m_description->editor.saveOrder, RegisterSaveOrder::ReloadThenDismiss);
    const RegisterEditorTarget first = editorTarget(*m_description, kAsset, nullptr);
    const RegisterEditorTarget second = editorTarget(*m_description, kAsset, nullptr);
    // Each new editor target gets a fresh UUID, so two creations of the same kind never share an
    // id.
    EXPECT_NE(first.id, second.id);

    answer({{"assets", json::array({asset("a1")})}, {"revisions", json::array({revision(2)})}});
    // The history title names the record's id and the kind, and loading it returns the scripted
    // revision with its timestamp.
    const RegisterHistoryTarget history = historyTarget(*m_description, kAsset, firstRow(kAsset));
    EXPECT_EQ(history.title, "资产 a1 · 数据资产修订历史");
    const std::vector<RegisterRevisionRow> revisions = history.load({});
    ASSERT_EQ(revisions.size(), 1U);
    EXPECT_EQ(revisions.front().createdAt, "2024-07-01T08:00:00Z");
}

} // namespace
} // namespace calderwick::dataaitest
