/*
 * Unit tests for the IP register description, run without widgets over an in-memory service. They
 * cover rows and alarms, editor and history targets, form defaults, filling a form from a record,
 * the ordered save checks and the value helpers. Tests put canned records in `m_service.answers`
 * and call `describe()` to rebuild the description before listing rows. Each kind is reached by
 * its `F10Kind` index into the description's kinds. `stops()` runs a kind's two check lists on a
 * form state and returns the first message of each, with the kind checks run against the fixed
 * `kOffered` records.
 */
#include "Calderwick/globallegal/ip/EnterpriseGlobalIPRegister.h"
#include "Calderwick/registers/RegisterChecks.h"
#include "tests/app/globallegal/IPTestRecords.h"
#include "tests/app/globallegal/RegisterLogicTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace calderwick::f10test {
namespace {

using Mode = RegisterEditorMode;
using Values = std::vector<std::pair<std::string, std::string>>;

// Positions in `m_description->kinds`, taken from the `F10Kind` enumerators so the logic tests and
// the view tests name kinds the same way.
constexpr auto kAsset = static_cast<std::size_t>(F10Kind::Asset);
constexpr auto kProtection = static_cast<std::size_t>(F10Kind::Protection);
constexpr auto kTechnology = static_cast<std::size_t>(F10Kind::Technology);
constexpr auto kEnforcement = static_cast<std::size_t>(F10Kind::Enforcement);

/// The records the editor offers: asset a1, entities e1 and e2, contract c1.
const registertest::OfferedRecords kOffered = {
    {"asset", "a1"}, {"entities", "e1"}, {"entities", "e2"}, {"contracts", "c1"}};

/// A form of the kind that passes every check of creation.
RegisterFormState validCreate(const RegisterKind &kind)
{
    // Starts from the kind's own defaults, so only the fields below differ from a fresh create
    // form. Every kind gets the same keys. The ids a1, e1 and e2 match `kOffered`, and every
    // digest field gets `kDigest`, so each case in `eachStateStopsWithItsFirstMessage` changes one
    // field away from a state that passes.
    RegisterFormState state = kind.form.defaults();
    for (const auto &[key, value] : Values{{"reference", "ipa-1"},
                                           {"title", "发明专利"},
                                           {"jurisdiction", "DE"},
                                           {"assetSHA", kDigest},
                                           {"ipAssetID", "a1"},
                                           {"licensorEntityID", "e1"},
                                           {"licenseeEntityID", "e2"},
                                           {"technologySHA", kDigest},
                                           {"targetSHA", kDigest}})
        state.set(key, value);
    // Licensor e1 and licensee e2 differ on purpose, because the technology kind check stops when
    // both pick the same entity.
    return state;
}

// Builds one description per test over `m_service` and offers small helpers that always list and
// check project "proj-1".
class IPLogicTest : public ::testing::Test
{
protected:
    // Holds canned records keyed by collection name ("assets", "protections", "technologies",
    // "enforcements", "entities"). Tests fill it before `describe()`.
    InMemoryRegister m_service;
    std::shared_ptr<const RegisterDescription> m_description;

    void SetUp() override { describe(); }

    // Called from `SetUp` with no answers, then again by each test once it has set `answers`.
    void describe() { m_description = enterpriseGlobalIPDescription(inMemoryIP(m_service)); }

    // `at()` throws on an index past the kinds, so a wrong kind index fails the test instead of
    // reading past the end.
    const RegisterKind &kind(std::size_t index) const { return m_description->kinds.at(index); }

    std::vector<RegisterRow> rows(std::size_t index) const { return kind(index).list("proj-1", {}); }

    /// The first message of a save of `state`: before the busy flag (the first), after it (the
    /// second).
    std::pair<std::optional<std::string>, std::optional<std::string>>
    stops(std::size_t index, const RegisterFormState &state, Mode mode) const
    {
        // Runs both lists against the same state. A caller reads the second message only when the
        // first is empty, because the editor never reaches the later checks after an early stop.
        return {registertest::firstFailureOffering(kind(index).checksBeforeBusy, state, mode, kOffered),
                registertest::firstFailureOffering(kind(index).checksAfterBusy, state, mode, kOffered)};
    }
};

// The status code maps to a display label only on an exact match. "review_required" gets the
// label, while "Review_Required" on the matter comes back unchanged.
TEST_F(IPLogicTest, rowsShowEachKindsCodeLineStatusVersionAndAlarm)
{
    m_service.answers = {
        {"assets", json::array({asset("a1", {{"status", "review_required"}, {"version", 12}})})},
        {"protections", json::array({protection("p1", {{"action_reference", "PA-1"},
                                                       {"action_type", "clearance_search"},
                                                       {"status", "information_insufficient"}})})},
        {"technologies", json::array({technology("t1")})},
        {"enforcements", json::array({enforcement("m1", {{"status", "Review_Required"}})})}};
    describe();
    const RegisterRow assetRow = rows(kAsset).front();
    // The facts line joins reference, type and status with " · ". The type and status come from
    // the record helper's defaults.
    EXPECT_EQ(assetRow.facts, "IPA-a1 · patent · filed");
    EXPECT_EQ(assetRow.version, 12);
    EXPECT_EQ(assetRow.linkLabel, "IPA-a1 · 资产 a1");
    EXPECT_EQ(f10Status(assetRow.statusCode), "待人工复核");
    const RegisterRow protectionRow = rows(kProtection).front();
    // A protection row shows its asset by the asset's label, not by its reference.
    EXPECT_EQ(protectionRow.facts, "PA-1 · clearance_search · 资产 a1");
    EXPECT_EQ(f10Status(protectionRow.statusCode), "信息不足");
    EXPECT_EQ(rows(kTechnology).front().facts, "TL-t1 · outbound_license · research");
    const RegisterRow matterRow = rows(kEnforcement).front();
    EXPECT_EQ(matterRow.facts, "EM-m1 · squatting · objection");
    EXPECT_EQ(f10Status(matterRow.statusCode), "Review_Required");
    for (std::size_t index : {kAsset, kProtection, kTechnology, kEnforcement})
        EXPECT_FALSE(rows(index).front().alarm);
}

// Each of the seven flags alone raises the alarm, on every kind; the review markers do not.
TEST_F(IPLogicTest, eachFlagAloneRaisesTheAlarm)
{
    // An asset with only the two review markers set must stay quiet. It is listed first, so it
    // becomes row 0.
    json assets = json::array({asset("quiet", {{"review_required", true}, {"reassessment_required", true}})});
    json matters = json::array();
    // Adds one asset and one matter per flag, each with only that flag set, giving 1 + 7 = 8 asset
    // rows.
    for (const char *flag : kFlags) {
        assets.push_back(asset(flag, {{flag, true}}));
        matters.push_back(enforcement(flag, {{flag, true}}));
    }
    m_service.answers = {{"assets", assets}, {"enforcements", matters}};
    describe();
    const std::vector<RegisterRow> assetRows = rows(kAsset);
    ASSERT_EQ(assetRows.size(), 8u);
    EXPECT_FALSE(assetRows.front().alarm);
    // Starts at 1 to skip the quiet asset.
    for (std::size_t row = 1; row < assetRows.size(); ++row)
        EXPECT_TRUE(assetRows[row].alarm) << assetRows[row].id;
    for (const RegisterRow &row : rows(kEnforcement))
        EXPECT_TRUE(row.alarm) << row.id;
}

TEST_F(IPLogicTest, targetsOfTheEditorAndTheHistory)
{
    m_service.answers = {{"enforcements", json::array({enforcement("m9", {{"title", "T"}})})},
                         {"technologies", json::array({technology("t1")})}};
    describe();
    // With no row, the target id is the kind key plus "-new". With a row, it is the kind key plus
    // "-" and the record id.
    EXPECT_EQ(editorTarget(*m_description, kAsset, nullptr).id, "asset-new");
    const RegisterRow matter = rows(kEnforcement).front();
    EXPECT_EQ(editorTarget(*m_description, kEnforcement, &matter).id, "enforcement-m9");
    const F10HistoryTarget history = historyTarget(*m_description, kEnforcement, matter);
    EXPECT_EQ(history.id, "enforcement-m9");
    // The history title puts the record's own title, or else the row label ("许可 t1" below), before
    // a kind-specific suffix.
    EXPECT_EQ(history.title, "T · 维权事项历史");
    const RegisterRow review = rows(kTechnology).front();
    EXPECT_EQ(historyTarget(*m_description, kTechnology, review).title, "许可 t1 · 技术许可历史");
    EXPECT_EQ(editorTarget(*m_description, kTechnology, &review).id, "technology-t1");
}

TEST_F(IPLogicTest, createFormsStartAtTheirDefaults)
{
    const std::vector<std::pair<std::size_t, Values>> cases = {
        {kAsset, {{"assetType", "trademark"}, {"assetStatus", "unassessed"}, {"ownerEntityID", ""}}},
        {kProtection, {{"ipAssetID", ""}, {"actionType", "clearance_search"}, {"actionStatus", "planned"}}},
        {kTechnology,
         {{"licensorEntityID", ""},
          {"contractID", ""},
          {"arrangementType", "inbound_license"},
          {"licenseScope", "unassessed"},
          {"exportCandidate", "false"}}},
        {kEnforcement,
         {{"issueType", "counterfeit"}, {"channelCategory", "unassessed"}, {"actionCategory", "monitor"}}},
    };
    // Each case checks only the listed keys. Blank picker ids mean the form starts with nothing
    // picked.
    for (const auto &[index, values] : cases) {
        const RegisterFormState state = kind(index).form.defaults();
        for (const auto &[key, value] : values)
            EXPECT_EQ(state.text(key), value) << kind(index).key << " " << key;
        // The reassessment reason starts empty for all four kinds.
        EXPECT_EQ(state.text("reason"), "");
    }
}

// The record's values as they are (an off-list code or id kept), lists joined in order, what
// is absent empty, and of the rule basis the first source and evidence entry only.
TEST_F(IPLogicTest, populationCopiesTheRecordAsItIs)
{
    // Three rule sources: only s1 and its version should reach the form.
    const json sources = json::array({{{"source_id", "s1"}, {"rule_version", "v1"}},
                                      {{"source_id", "s2"}, {"rule_version", "v2"}},
                                      {{"source_id", "s3"}, {"rule_version", "v3"}}});
    m_service.answers = {
        {"assets",
         json::array({asset("a1", {{"classification_categories", {"nice_9", "nice_42"}},
                                   {"asset_type", "retired_code"},
                                   {"rule_pack_id", "pack"},
                                   {"rule_pack_version", "7"},
                                   {"rule_source_references", sources},
                                   {"evidence_references", json::array({{{"sha256", kDigest}}})}})})},
        {"technologies",
         json::array({technology("t1", {{"licensor_entity_id", "gone"},
                                        {"open_source_license_identifiers", {"MIT", "Apache-2.0"}},
                                        {"export_technology_candidate", true}})})},
        {"protections", json::array({protection("p1", {{"target_date", "2025-02-28"}})})},
        {"enforcements", json::array({enforcement("m1")})}};
    describe();
    struct Case
    {
        std::size_t kind;
        Values expected;
    };
    // Expected form text per kind. Off-list values such as `retired_code` and licensor "gone" are
    // kept as they are. Lists are joined with "," in record order, without sorting. Absent values
    // read as "". `ruleVersion` stays empty even though the record has `rule_pack_version`.
    const std::vector<Case> cases = {
        {kAsset,
         {{"reference", "IPA-a1"},
          {"title", "资产 a1"},
          {"assetType", "retired_code"},
          {"assetSHA", kDigest},
          {"ownerEntityID", ""},
          {"assetStatus", "filed"},
          {"classifications", "nice_9,nice_42"},
          {"registryReference", ""},
          {"jurisdiction", "DE"},
          {"packID", "pack"},
          {"ruleVersion", ""},
          {"sourceID", "s1"},
          {"sourceRuleVersion", "v1"},
          {"sourceURL", ""},
          {"evidenceID", ""},
          {"evidenceSHA", kDigest},
          {"reviewerID", ""},
          {"evidenceURL", ""},
          {"reason", ""}}},
        {kProtection,
         {{"ipAssetID", "a1"},
          {"actionType", "renewal"},
          {"actionStatus", "in_progress"},
          {"targetDate", "2025-02-28"},
          {"providerReference", ""}}},
        {kTechnology,
         {{"licensorEntityID", "gone"},
          {"licenseeEntityID", "e2"},
          {"contractID", ""},
          {"openSourceIDs", "MIT,Apache-2.0"},
          {"exportCandidate", "true"},
          {"sourceID", ""}}},
        {kEnforcement,
         {{"reference", "EM-m1"},
          {"issueType", "squatting"},
          {"channelCategory", "court"},
          {"targetSHA", kDigest},
          {"actionCategory", "objection"},
          {"incidentDate", ""}}},
    };
    // Each case starts from defaults so that any key `populate` fails to write would show its
    // default and fail the comparison.
    for (const Case &c : cases) {
        RegisterFormState state = kind(c.kind).form.defaults();
        kind(c.kind).populate(rows(c.kind).front(), state);
        for (const auto &[key, value] : c.expected)
            EXPECT_EQ(state.text(key), value) << kind(c.kind).key << " " << key;
    }
}

// Each state against the first message it gets: before the busy flag (nothing sent, the flag
// untouched) or after it (the kind's checks against the offered records).
TEST_F(IPLogicTest, eachStateStopsWithItsFirstMessage)
{
    struct Case
    {
        const char *name;
        std::size_t kind;
        Mode mode;
        Values edits;
        std::optional<std::string> before;
        std::optional<std::string> after;
    };
    // Messages shared by several cases below.
    const std::string guard = "检测到 IP 原文、个人值、仓库地址、HTTP URL 或凭据。";
    const std::string url = "URL 必须为无 userinfo 的 HTTPS。";
    const std::string realAsset = "请选择当前项目中的真实 IP 资产。";
    const std::string twoEntities = "请选择当前项目中两个不同实体。";
    // Each case either stops at its first message before the busy flag, or passes that stage and
    // stops, or does not, after it. Read together they fix the rules of the check. The guard finds
    // a word inside a longer word. A repository address is caught only at the start after
    // trimming, in any case. Digest fields and the title hidden in reassessment are not searched.
    // The jurisdiction check comes before the link check. "HTTPS" in capitals passes. The reason
    // must have at least 3 characters after trimming.
    const std::vector<Case> cases = {
        {"valid asset", kAsset, Mode::Create, {}, {}, {}},
        {"token inside a word", kAsset, Mode::Create, {{"title", "myTOKENs"}}, guard, {}},
        {"an address", kAsset, Mode::Create, {{"title", "公司地址"}}, guard, {}},
        {"a link in the title", kAsset, Mode::Create, {{"title", "见 a://b"}}, guard, {}},
        {"a repository address", kAsset, Mode::Create, {{"registryReference", " GIT@x"}}, guard, {}},
        {"git@ after the start", kAsset, Mode::Create, {{"registryReference", "ax git@"}}, {}, {}},
        {"open-source identifiers searched",
         kTechnology,
         Mode::Create,
         {{"openSourceIDs", "MIT,password"}},
         guard,
         {}},
        {"a digest is not searched",
         kAsset,
         Mode::Create,
         {{"evidenceSHA", "token"}},
         "证据摘要必须为 64 位 SHA-256。",
         {}},
        {"hidden title of a reassessment not searched",
         kAsset,
         Mode::Reassess,
         {{"title", "仓库地址"}, {"reason", "复评原因"}},
         {},
         {}},
        {"empty jurisdiction before a bad link",
         kAsset,
         Mode::Create,
         {{"jurisdiction", " "}, {"sourceURL", "http://x"}},
         "请填写适用辖区代码。",
         {}},
        {"http link", kAsset, Mode::Create, {{"sourceURL", "http://rules.test"}}, url, {}},
        {"user information", kAsset, Mode::Create, {{"evidenceURL", "https://me@e.test"}}, url, {}},
        {"no host", kAsset, Mode::Create, {{"evidenceURL", "https:///p"}}, url, {}},
        {"capital scheme", kAsset, Mode::Create, {{"sourceURL", "HTTPS://h/p"}}, {}, {}},
        {"source without version",
         kAsset,
         Mode::Create,
         {{"sourceID", "s1"}},
         "规则来源必须同时登记来源版本。",
         {}},
        {"bad evidence digest",
         kAsset,
         Mode::Create,
         {{"evidenceSHA", kDigest.substr(2)}},
         "证据摘要必须为 64 位 SHA-256。",
         {}},
        {"reason of two", kAsset, Mode::Reassess, {{"reason", " 复评 "}}, "复评原因至少 3 个字符。", {}},
        {"reason of three", kAsset, Mode::Reassess, {{"reason", " 变更了 "}}, {}, {}},
        {"create without reference", kAsset, Mode::Create, {{"reference", " "}}, "请填写编号和标题。", {}},
        {"bad asset digest",
         kAsset,
         Mode::Create,
         {{"assetSHA", "xyz"}},
         {},
         "资产主题必须使用 64 位 SHA-256 摘要。"},
        {"protection on 请选择", kProtection, Mode::Create, {{"ipAssetID", ""}}, {}, realAsset},
        {"enforcement on an asset of no list",
         kEnforcement,
         Mode::Create,
         {{"ipAssetID", "a9"}},
         {},
         realAsset},
        {"licensor equal to licensee",
         kTechnology,
         Mode::Create,
         {{"licenseeEntityID", "e1"}},
         {},
         twoEntities},
        {"licensee on 请选择", kTechnology, Mode::Create, {{"licenseeEntityID", ""}}, {}, twoEntities},
        {"contract of no list",
         kTechnology,
         Mode::Create,
         {{"contractID", "c9"}},
         {},
         "关联合同必须来自当前项目。"},
        {"a listed contract", kTechnology, Mode::Create, {{"contractID", "c1"}}, {}, {}},
        {"bad technology digest",
         kTechnology,
         Mode::Create,
         {{"technologySHA", ""}},
         {},
         "技术主题必须使用 64 位 SHA-256 摘要。"},
        {"bad target digest",
         kEnforcement,
         Mode::Create,
         {{"targetSHA", kDigest + "0"}},
         {},
         "目标参考必须使用 64 位 SHA-256 摘要。"},
    };
    // `SCOPED_TRACE` tags every failure inside the loop with the case name.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RegisterFormState state = validCreate(kind(c.kind));
        for (const auto &[key, value] : c.edits)
            state.set(key, value);
        const auto [before, after] = stops(c.kind, state, c.mode);
        EXPECT_EQ(before, c.before);
        // With a message before the flag, the later checks never run, so `after` is not compared.
        if (!c.before) {
            EXPECT_EQ(after, c.after);
        }
    }
}

TEST(IPValueRulesTest, listsDigestsLinksAndOptionalTexts)
{
    // Splits on ASCII commas only, trims each item, drops empty items and duplicates, and returns
    // the rest sorted. "b,a,a,,c" becomes a, b, c. A fullwidth comma does not split.
    EXPECT_EQ(f10List("b,a,a,,c"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(f10List("MIT，Apache-2.0"), std::vector<std::string>{"MIT，Apache-2.0"});
    EXPECT_EQ(f10List(" B , a "), (std::vector<std::string>{"B", "a"}));
    EXPECT_TRUE(f10List("").empty());
    // The digest check trims first and accepts upper-case hex. An empty string fails.
    EXPECT_TRUE(f10IsSHA(" " + std::string(64, 'F') + "\n"));
    EXPECT_FALSE(f10IsSHA(""));
    // A blank link counts as valid because the field is optional. User information in a link makes
    // it fail.
    EXPECT_TRUE(f10ValidHTTPS("  "));
    EXPECT_FALSE(f10ValidHTTPS("https://u:p@h"));
    // Blank after trimming gives `nullopt`. Otherwise the trimmed text is returned.
    EXPECT_EQ(f10Optional("  "), std::nullopt);
    EXPECT_EQ(f10Optional(" x "), "x");
}

} // namespace
} // namespace calderwick::f10test
