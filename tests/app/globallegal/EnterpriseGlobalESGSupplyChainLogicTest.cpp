/*
 * Tests the ESG supply-chain register description built over an in-memory service. It checks the
 * order in which each kind's form state stops with a message, the exact JSON bodies sent on create
 * and on reassessment, form defaults, population from rows, the list and value helpers, row
 * labels, and editor and history targets. The fixture loads one record per kind plus the third
 * parties and entities that links may point to, then builds the description. Any test that changes
 * those answers calls describe() again before reading rows or sending. Form states start from
 * kValid and are overlaid with each case's edits.
 */
#include "Calderwick/globallegal/esg/EnterpriseGlobalESGSupplyChainRegister.h"
#include "Calderwick/registers/RegisterKindOf.h"
#include "tests/app/globallegal/ESGTestRecords.h"
#include "tests/app/globallegal/RegisterLogicTestSupport.h"

#include "Brannoway/support/Text.h"

#include <gtest/gtest.h>

// Inside the fixtures' namespace: the test sources may share one translation unit.
namespace calderwick::esgtest {
namespace {

using registertest::Edits;

// Kind indices as std::size_t, the type taken by state(), row(), kind(), stops() and send().
constexpr auto kSupplier = static_cast<std::size_t>(F13Kind::Supplier);
constexpr auto kEnvironmental = static_cast<std::size_t>(F13Kind::Environmental);
constexpr auto kDisclosure = static_cast<std::size_t>(F13Kind::Disclosure);
constexpr auto kRemediation = static_cast<std::size_t>(F13Kind::Remediation);

// Expected first message when the guard step trips: a credential word, a link inside free text, a
// blank jurisdiction, a plain http URL or a URL with a user before the host.
const std::string kGuard = "检测到 ESG 原始内容/PII/凭据，或 HTTPS 不符合约束。";
// Raised when a rule source id is given without its version; a version without a source passes.
const std::string kSourceVersion = "规则来源必须同时登记版本。";
// Raised for a missing required digest or a present one that is malformed, such as "abc" or a
// 62-character string.
const std::string kDigests = "所需摘要必须为 64 位 SHA-256。";
// Covers a create without a title as well as a reassessment reason shorter than three characters
// after trimming.
const std::string kIdentity = "请填写编号、摘要标题或至少 3 个字符的复评原因。";
// Raised when a link names a record absent from the fixture's lists, even a link field that the
// current kind does not show.
const std::string kLinks = "关联只能选择当前项目真实记录。";
// The kind messages below only come after the busy flag, so cases expect them in `after`, never in
// `before`.
const std::string kSupplierMessage = "请选择真实 F12 第三方风险并填写行业分类。";
const std::string kScopeMessage = "尽调范围必须使用受控枚举。";
const std::string kEnvironmentalMessage = "请选择真实实体并填写活动分类。";
const std::string kReviewScopeMessage = "环境审查范围必须使用受控枚举。";
const std::string kDisclosureMessage = "请选择真实实体并填写方法版本与复核职责代码。";
const std::string kRemediationMessage = "请选择真实供应商尽调并填写负责角色代码。";

/// Inputs with which every kind passes: the links are records of the lists below.
const Edits kValid = {
    {"reference", " sdd-1 "},
    {"title", " 钴尽调 "},
    {"jurisdiction", " de "},
    {"thirdPartyID", "tp-1"},
    {"subjectSHA", kDigest},
    {"industryCategory", "mining"},
    {"entityID", "en-1"},
    {"activityCategory", "manufacturing"},
    {"methodologyVersion", "ghg-1"},
    {"reviewerResponsibilityCode", "officer"},
    {"supplierID", "s1"},
    {"ownerRoleCode", "lead"},
};

// Fixture whose description is rebuilt from m_service by describe(), so rows and sends reflect the
// current answers.
class ESGSupplyChainLogicTest : public registertest::RegisterLogicTest
{
protected:
    // Holds the list answers keyed by list name, the link candidates, and what was sent.
    InMemoryESG m_service;

    void SetUp() override
    {
        // One record per kind with ids s1, v1, d1 and P1; row(kind) and the link checks read from
        // these.
        m_service.answers = {{"suppliers", json::array({supplier("s1")})},
                             {"environmental", json::array({environmental("v1")})},
                             {"disclosures", json::array({disclosure("d1")})},
                             {"remediations", json::array({remediation("P1")})}};
        m_service.thirdParties = {{"tp-1", "TPR-1", "雅加达分销商"}};
        m_service.entities = {{"en-1", "ENT-1", "德国子公司"}};
        // The description is built once the answers are in place, because rows are read through
        // it.
        describe();
    }

    void describe()
    {
        // m_sent is copied from the service straight after the description is built.
        m_description = enterpriseGlobalESGSupplyChainDescription(m_service.actions());
        m_sent = m_service.sent;
    }

    // Every kind's state starts from the same kValid inputs, with the case's edits laid over them.
    RegisterFormState state(std::size_t index, const Edits &edits = {}) const
    {
        return typed(index, kValid, edits);
    }
};

// Each state's first message: steps before the busy flag (guard, links, rule source, digests,
// reason, number and title, links to real records), then the kind's own checks after it.
TEST_F(ESGSupplyChainLogicTest, eachStateStopsWithItsFirstMessage)
{
    // One stop case: `before` is the message expected from the steps ahead of the busy flag and
    // `after` the kind's own message; nullopt means that stage passes.
    struct Case
    {
        const char *name;
        std::size_t kind;
        // When true the case runs as a reassessment of the kind's fixture row, which hides the
        // title and needs a reason.
        bool reassess;
        Edits edits;
        std::optional<std::string> before;
        std::optional<std::string> after;
    };
    // Eight listed scopes plus "zz_unlisted", which sorts last. The case shows the unlisted value
    // is still rejected although it lies past the first eight sorted entries. The trailing comma
    // adds an empty piece that the list parsing drops.
    std::string nineScopes;
    for (const char *scope :
         {"modern_slavery", "forced_labor", "human_rights", "conflict_minerals", "responsible_sourcing",
          "import_restrictions", "customer_requirements", "financier_requirements", "zz_unlisted"})
        nineScopes += std::string(scope) + ",";
    // Cases run in the order of the checks: guard, rule source, digests, identity, links, then the
    // per-kind checks after the busy flag.
    const std::vector<Case> cases = {
        {"a valid supplier", kSupplier, false, {}, {}, {}},
        {"PASSWORD in the industry category",
         kSupplier,
         false,
         {{"industryCategory", "PASSWORD"}},
         kGuard,
         {}},
        {"a link in the activity category",
         kEnvironmental,
         false,
         {{"activityCategory", "see https://x.test"}},
         kGuard,
         {}},
        {"token inside a title", kSupplier, false, {{"title", "tokenised"}}, kGuard, {}},
        {"the hidden title of a reassessment is not searched",
         kSupplier,
         true,
         {{"title", "账户 list"}, {"reason", "供应商变化"}},
         {},
         {}},
        {"blank jurisdiction", kSupplier, false, {{"jurisdiction", "  "}}, kGuard, {}},
        {"plain http link", kSupplier, false, {{"sourceURL", "http://rules.test"}}, kGuard, {}},
        {"a user before the host", kSupplier, false, {{"evidenceURL", "https://me:pw@e.test"}}, kGuard, {}},
        {"source without version", kSupplier, false, {{"sourceID", "s1"}}, kSourceVersion, {}},
        {"version without source passes", kSupplier, false, {{"sourceRuleVersion", "v1"}}, {}, {}},
        {"supplier without subject digest", kSupplier, false, {{"subjectSHA", ""}}, kDigests, {}},
        {"remediation without subject digest passes", kRemediation, false, {{"subjectSHA", ""}}, {}, {}},
        {"a malformed evidence digest", kRemediation, false, {{"evidenceSHA", "abc"}}, kDigests, {}},
        {"a malformed remediation digest on a supplier",
         kSupplier,
         false,
         {{"remediationSHA", kDigest.substr(2)}},
         kDigests,
         {}},
        {"reason of two characters", kDisclosure, true, {{"reason", " ab "}}, kIdentity, {}},
        {"reason of three characters", kDisclosure, true, {{"reason", "abc"}}, {}, {}},
        {"create without title", kEnvironmental, false, {{"title", " "}}, kIdentity, {}},
        {"an entity of another project", kEnvironmental, false, {{"entityID", "en-9"}}, kLinks, {}},
        {"a third party of another project", kSupplier, false, {{"thirdPartyID", "tp-9"}}, kLinks, {}},
        {"a hidden supplier link of another kind is checked too",
         kDisclosure,
         false,
         {{"supplierID", "s-9"}},
         kLinks,
         {}},
        {"supplier without third party", kSupplier, false, {{"thirdPartyID", ""}}, {}, kSupplierMessage},
        {"supplier without industry", kSupplier, false, {{"industryCategory", " "}}, {}, kSupplierMessage},
        {"a scope value outside its set",
         kSupplier,
         false,
         {{"dueDiligenceScope", "bribery"}},
         {},
         kScopeMessage},
        {"an unlisted scope sorting after eight valid ones",
         kSupplier,
         false,
         {{"dueDiligenceScope", nineScopes}},
         {},
         kScopeMessage},
        {"an empty scope passes", kSupplier, false, {{"dueDiligenceScope", " , "}}, {}, {}},
        {"environmental without activity",
         kEnvironmental,
         false,
         {{"activityCategory", ""}},
         {},
         kEnvironmentalMessage},
        {"environmental without entity",
         kEnvironmental,
         false,
         {{"entityID", ""}},
         {},
         kEnvironmentalMessage},
        {"a review scope outside its set",
         kEnvironmental,
         false,
         {{"reviewScope", "waste, noise"}},
         {},
         kReviewScopeMessage},
        {"disclosure without methodology",
         kDisclosure,
         false,
         {{"methodologyVersion", ""}},
         {},
         kDisclosureMessage},
        {"remediation without supplier", kRemediation, false, {{"supplierID", ""}}, {}, kRemediationMessage},
        {"remediation without owner", kRemediation, false, {{"ownerRoleCode", ""}}, {}, kRemediationMessage},
    };
    // SCOPED_TRACE tags any failure with the case name, since one test runs every case.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const RegisterRow record = row(c.kind);
        // A pointer to the row selects reassessment mode; nullptr selects create.
        const auto [before, after] = stops(c.kind, state(c.kind, c.edits), c.reassess ? &record : nullptr);
        EXPECT_EQ(before, c.before);
        // A stop before the busy flag ends checking, so `after` is compared only when `before`
        // passed.
        if (!c.before) {
            EXPECT_EQ(after, c.after);
        }
    }
}

// A full state of each kind and mode, against bodies written out by hand.
TEST_F(ESGSupplyChainLogicTest, fullBodiesOfEveryKindAndMode)
{
    // Digests are entered upper-case with padding; the bodies expect them trimmed and lower-case.
    const std::string upper = brannoway::text::uppercased(kDigest);
    // Every field of every kind is filled, so each kind's body also shows that it sends only its
    // own facts.
    const Edits full = {{"subjectSHA", " " + upper},
                        {"supplierTier", "direct"},
                        {"riskCountries", "vn, cn ,VN"},
                        {"industryCategory", " mining "},
                        {"materialCategories", "cobalt, Copper, cobalt"},
                        {"dueDiligenceScope", "human_rights, forced_labor"},
                        {"riskTier", "low"},
                        {"responseStatus", "partial"},
                        {"jurisdictionCodes", "us, mx"},
                        {"activityCategory", " manufacturing "},
                        {"reviewScope", "waste, carbon"},
                        {"permitStatus", "provided"},
                        {"emissionsBand", "low"},
                        {"wasteBand", "high"},
                        {"periodStart", " 2024-01-01 "},
                        {"periodEnd", "2024-12-31"},
                        {"disclosureType", "green_claim"},
                        {"frameworkCodes", "issb, csrd"},
                        {"dataScope", "scope_2,scope_1"},
                        {"methodologyVersion", " ghg-1 "},
                        {"reviewerResponsibilityCode", " officer "},
                        {"claimRisk", "high"},
                        {"issueCategory", "waste"},
                        {"severity", "critical"},
                        {"correctiveAction", "audit"},
                        {"ownerRoleCode", " lead "},
                        {"targetDate", " 2025-01-31 "},
                        {"progressStatus", "on_hold"},
                        {"remediationSHA", " " + brannoway::text::uppercased(kOtherDigest) + " "},
                        {"packID", " pack-1"},
                        {"ruleVersion", "2024.2"},
                        {"sourceID", " s1"},
                        {"sourceRuleVersion", "v2 "},
                        {"sourceURL", " https://rules.test/a "},
                        {"evidenceID", "ev-1"},
                        {"evidenceSHA", upper},
                        {"reviewerID", "r-1"},
                        {"evidenceURL", "https://evidence.test/e"},
                        {"reason", " 供应商变化 "}};
    // Shared keys sent by every kind: jurisdiction, rule pack and version, and one rule source and
    // one evidence reference built from the padded inputs, all trimmed.
    const json basis =
        json::parse(R"({"jurisdiction_code": "DE", "rule_pack_id": "pack-1", "rule_version": "2024.2",
        "rule_source_references": [{"source_id": "s1", "rule_version": "v2", "source_url": "https://rules.test/a"}],
        "evidence_references": [{"evidence_id": "ev-1", "sha256": ")" +
                    kDigest + R"(", "reviewer_id": "r-1", "source_url": "https://evidence.test/e"}]})");
    // One kind's expected actions for create and reassess, the key its reference number goes
    // under, and its own fact keys.
    struct Case
    {
        std::size_t kind;
        const char *create;
        const char *reassess;
        const char *referenceKey;
        json facts;
    };
    // Lists are deduplicated and sorted byte-wise, so "cobalt, Copper, cobalt" becomes Copper then
    // cobalt. Country codes are upper-cased; "vn, cn ,VN" sorts as VN, cn, vn before upper-casing,
    // giving VN then CN with the repeat gone.
    const std::vector<Case> cases = {
        {kSupplier,
         "createSupplier",
         "reassessSupplier",
         "assessment_reference",
         {{"third_party_risk_assessment_id", "tp-1"},
          {"supplier_subject_sha256", kDigest},
          {"supplier_tier", "direct"},
          {"risk_country_codes", {"VN", "CN"}},
          {"industry_category", "mining"},
          {"material_categories", {"Copper", "cobalt"}},
          {"due_diligence_scope", {"forced_labor", "human_rights"}},
          {"risk_tier_candidate", "low"},
          {"response_status", "partial"}}},
        {kEnvironmental,
         "createEnvironmental",
         "reassessEnvironmental",
         "review_reference",
         {{"entity_profile_id", "en-1"},
          {"site_subject_sha256", kDigest},
          {"jurisdiction_codes", {"MX", "US"}},
          {"activity_category", "manufacturing"},
          {"review_scope", {"carbon", "waste"}},
          {"permit_status_candidate", "provided"},
          {"emissions_band", "low"},
          {"waste_band", "high"},
          {"reporting_period_start", "2024-01-01"},
          {"reporting_period_end", "2024-12-31"}}},
        {kDisclosure,
         "createDisclosure",
         "reassessDisclosure",
         "disclosure_reference",
         {{"entity_profile_id", "en-1"},
          {"disclosure_type", "green_claim"},
          {"reporting_period_start", "2024-01-01"},
          {"reporting_period_end", "2024-12-31"},
          {"framework_codes", {"csrd", "issb"}},
          {"data_scope", {"scope_1", "scope_2"}},
          {"methodology_version", "ghg-1"},
          {"source_dataset_sha256", kDigest},
          {"reviewer_responsibility_code", "officer"},
          {"claim_risk_candidate", "high"}}},
        {kRemediation,
         "createRemediation",
         "reassessRemediation",
         "plan_reference",
         {{"supplier_due_diligence_assessment_id", "s1"},
          {"issue_category", "waste"},
          {"severity", "critical"},
          {"corrective_action_category", "audit"},
          {"owner_role_code", "lead"},
          {"target_date", "2025-01-31"},
          {"progress_status", "on_hold"},
          {"remediation_evidence_sha256", kOtherDigest}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.create);
        const RegisterFormState inputs = state(c.kind, full);
        // ASSERT rather than EXPECT: if the full state stopped, the body comparisons after it
        // would mean nothing.
        ASSERT_EQ(stops(c.kind, inputs, nullptr),
                  std::make_pair(std::optional<std::string>(), std::optional<std::string>()));
        const Sent created = send(c.kind, inputs);
        EXPECT_EQ(created.action, c.create);
        // A create is sent against the project id, while a reassessment goes to the record's own
        // id.
        EXPECT_EQ(created.id, "proj-1");
        EXPECT_EQ(created.body,
                  withKeys(withKeys(json{{c.referenceKey, "SDD-1"}, {"title", "钴尽调"}}, c.facts), basis));

        const RegisterRow record = row(c.kind);
        const Sent reassessed = send(c.kind, inputs, &record);
        EXPECT_EQ(reassessed.action, c.reassess);
        EXPECT_EQ(reassessed.id, record.id);
        // A reassessment carries the record's expected version and the trimmed reason in place of
        // the reference and title, with the same facts and basis.
        EXPECT_EQ(
            reassessed.body,
            withKeys(withKeys(json{{"expected_version", 2}, {"reassessment_reason", "供应商变化"}}, c.facts),
                     basis));
    }
}

TEST_F(ESGSupplyChainLogicTest, aMinimalCreateSendsEmptyScopesAndNoOptionals)
{
    // An evidence id and reviewer without a digest produce no evidence entry, so
    // evidence_references is sent empty; the unset rule pack, target date and remediation digest
    // keys are left out.
    const Sent sent = send(kRemediation, state(kRemediation, {{"evidenceID", "ev-1"}, {"reviewerID", "r"}}));
    EXPECT_EQ(sent.body, json::parse(R"({
        "plan_reference": "SDD-1", "title": "钴尽调", "supplier_due_diligence_assessment_id": "s1",
        "issue_category": "forced_labor", "severity": "unassessed", "corrective_action_category": "policy",
        "owner_role_code": "lead", "progress_status": "not_started", "jurisdiction_code": "DE",
        "rule_source_references": [], "evidence_references": []})"));
    // Empty list fields of a create are sent as empty arrays, while an empty period start is left
    // out.
    const Sent environmentalSent = send(kEnvironmental, state(kEnvironmental));
    EXPECT_EQ(environmentalSent.body.at("review_scope"), json::array());
    EXPECT_EQ(environmentalSent.body.at("jurisdiction_codes"), json::array());
    EXPECT_FALSE(environmentalSent.body.contains("reporting_period_start"));
}

TEST_F(ESGSupplyChainLogicTest, aReassessmentSendsTheFurtherReferencesBack)
{
    // Two rule sources and two evidence entries, more than the form shows, which holds only the
    // first of each.
    const json sources = json::array(
        {{{"source_id", "s1"}, {"rule_version", "v1"}}, {{"source_id", "s2"}, {"rule_version", "v9"}}});
    const json evidence = json::array({{{"sha256", kDigest}}, {{"sha256", kOtherDigest}}});
    m_service.answers["suppliers"] = json::array(
        {supplier("s1", {{"rule_source_references", sources}, {"evidence_references", evidence}})});
    describe();
    const RegisterRow record = row(kSupplier);
    // Populating from the row and adding a reason of at least three characters gives a state that
    // passes the reassessment checks.
    RegisterFormState inputs = kind(kSupplier).form.defaults();
    kind(kSupplier).populate(record, inputs);
    inputs.set("reason", "供应商变化");
    const Sent sent = send(kSupplier, inputs, &record);
    // The further references the form does not show are sent back unchanged.
    EXPECT_EQ(sent.body.at("rule_source_references"), sources);
    EXPECT_EQ(sent.body.at("evidence_references"), evidence);
}

TEST_F(ESGSupplyChainLogicTest, aCreateStateHoldsEveryDefault)
{
    // Enum fields start at their "unknown" or "not yet assessed" codes; reference and subject
    // digest start empty.
    const Edits defaults = {{"supplierTier", "unknown"},
                            {"permitStatus", "unknown"},
                            {"riskTier", "unassessed"},
                            {"claimRisk", "unassessed"},
                            {"severity", "unassessed"},
                            {"responseStatus", "not_requested"},
                            {"emissionsBand", "not_assessed"},
                            {"wasteBand", "not_assessed"},
                            {"disclosureType", "sustainability_report"},
                            {"issueCategory", "forced_labor"},
                            {"correctiveAction", "policy"},
                            {"progressStatus", "not_started"},
                            {"reference", ""},
                            {"subjectSHA", ""}};
    // Each of the four kinds' forms holds every field, so each default is checked across all of
    // them.
    for (std::size_t index = 0; index < 4; ++index) {
        const RegisterFormState inputs = kind(index).form.defaults();
        for (const auto &[key, value] : defaults)
            EXPECT_EQ(inputs.text(key), value) << kind(index).key << " " << key;
    }
}

TEST_F(ESGSupplyChainLogicTest, populationCopiesItsKindAndTheFirstReferences)
{
    // The record carries rule_pack_version "9", yet ruleVersion is expected empty after
    // population.
    m_service.answers["suppliers"] = json::array({supplier(
        "s1", {{"rule_pack_version", "9"},
               {"rule_source_references", json::array({{{"source_id", "s1"}, {"rule_version", "v1"}},
                                                       {{"source_id", "s2"}, {"rule_version", "v2"}}})}})});
    m_service.answers["remediations"] =
        json::array({remediation("P1", {{"remediation_evidence_sha256", kOtherDigest}})});
    m_service.answers["environmental"] =
        json::array({environmental("v1", {{"jurisdiction_codes", json::array()}})});
    describe();
    struct Case
    {
        std::size_t kind;
        Edits expected;
    };
    // Population fills only fields the row carries for its kind; a supplier leaves entityID empty
    // and an environmental review keeps the default supplier tier. Only the first rule source is
    // copied, and evidence digest and reason stay empty.
    const std::vector<Case> cases = {
        {kSupplier,
         {{"reference", "SDD-s1"},
          {"title", "尽调 s1"},
          {"riskCountries", "CN,VN"},
          {"thirdPartyID", "tp-1"},
          {"jurisdiction", "DE"},
          {"ruleVersion", ""},
          {"sourceID", "s1"},
          {"sourceRuleVersion", "v1"},
          {"evidenceSHA", ""},
          {"reason", ""},
          {"entityID", ""}}},
        {kEnvironmental,
         {{"jurisdictionCodes", ""},
          {"reviewScope", "waste"},
          {"periodStart", ""},
          {"supplierTier", "unknown"}}},
        {kDisclosure, {{"subjectSHA", kDigest}, {"frameworkCodes", "csrd"}, {"entityID", "en-1"}}},
        {kRemediation, {{"remediationSHA", kOtherDigest}, {"targetDate", ""}, {"supplierID", "s1"}}},
    };
    for (const Case &c : cases) {
        RegisterFormState inputs = kind(c.kind).form.defaults();
        kind(c.kind).populate(row(c.kind), inputs);
        for (const auto &[key, value] : c.expected)
            EXPECT_EQ(inputs.text(key), value) << kind(c.kind).key << " " << key;
    }
}

TEST(ESGSupplyChainValuesTest, listsAreSortedSetsCutToTheirLimit)
{
    // Pieces are trimmed, blanks dropped, repeats removed, and the rest sorted byte-wise, so "B"
    // sorts ahead of "a". A full-width comma does not split.
    EXPECT_EQ(f13List("b, a,,a ", 50), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(f13List("a，b", 50), std::vector<std::string>{"a，b"});
    EXPECT_EQ(f13List("b, B, a", 50), (std::vector<std::string>{"B", "a", "b"}));
    // Cutting happens after sorting, so the limit of 8 keeps the eight smallest values, a to h.
    EXPECT_EQ(f13List("j,i,h,g,f,e,d,c,b,a", 8),
              (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "h"}));
    EXPECT_TRUE(f13List("", 50).empty());
    // A blank URL passes because it is optional; only a filled non-https URL fails.
    EXPECT_TRUE(f13HTTPS(" "));
    EXPECT_FALSE(f13HTTPS("http://h"));
    // Upper-case hex digests are accepted and an empty digest is rejected.
    EXPECT_TRUE(f13SHA(brannoway::text::uppercased(kDigest)));
    EXPECT_FALSE(f13SHA(""));
    EXPECT_EQ(f13Optional("  "), std::nullopt);
}

TEST_F(ESGSupplyChainLogicTest, rowsShowTheCodesLineStatusAndAlarm)
{
    // A blank supplier tier leaves the facts as just the reference and one further code.
    m_service.answers["suppliers"] = json::array({supplier("s1", {{"supplier_tier", ""}, {"version", 7}})});
    json reviews = json::array();
    // One review per flag with that flag set, then one with none set, so the list holds one row
    // more than kFlags.
    for (const char *flag : kFlags)
        reviews.push_back(environmental(std::string("v-") + flag, {{flag, true}}));
    reviews.push_back(environmental("v-clear"));
    m_service.answers["environmental"] = reviews;
    describe();
    EXPECT_EQ(row(kSupplier).facts, "SDD-s1 · high");
    EXPECT_EQ(row(kSupplier).linkLabel, "SDD-s1 · 尽调 s1");
    EXPECT_EQ(row(kDisclosure).facts, "SUS-d1 · green_claim · medium");
    EXPECT_EQ(row(kRemediation).facts, "REM-P1 · forced_labor · in_progress");
    const std::vector<RegisterRow> rows = kind(kEnvironmental).list("proj-1", {});
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows.front().facts, "ENV-v-forced_labor_cleared · manufacturing · pending");
    // Every flagged review raises the alarm and the clear one, listed last, does not; rows keep
    // the answer order.
    for (std::size_t index = 0; index < rows.size(); ++index)
        EXPECT_EQ(rows[index].alarm, index < 11) << rows[index].id;
    // Two status codes are given display labels; any other code, and the empty string, is shown as
    // given.
    for (const auto &[code, label] :
         std::vector<std::pair<std::string, std::string>>{{"review_required", "待人工复核"},
                                                          {"information_insufficient", "信息不足"},
                                                          {"inventory_only", "inventory_only"},
                                                          {"", ""}})
        EXPECT_EQ(f13Status(code), label);
}

TEST_F(ESGSupplyChainLogicTest, targetsAndHistoryTitlesTellTheKinds)
{
    // A create targets "<kind>-new", while an existing record targets "<kind>-<record id>".
    EXPECT_EQ(editorTarget(*m_description, kSupplier, nullptr).id, "supplier-new");
    const RegisterRow plan = row(kRemediation);
    EXPECT_EQ(editorTarget(*m_description, kRemediation, &plan).id, "remediation-P1");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"supplier-s1", "尽调 s1 · 供应商尽调历史"},
        {"environmental-v1", "环境 v1 · 环境审查历史"},
        {"disclosure-d1", "披露 d1 · 可持续披露历史"},
        {"remediation-P1", "整改 P1 · 供应链整改历史"},
    };
    // The expected pairs are in index order: supplier, environmental, disclosure, remediation.
    for (std::size_t index = 0; index < 4; ++index) {
        const RegisterHistoryTarget history = historyTarget(*m_description, index, row(index));
        EXPECT_EQ(history.id, expected[index].first);
        EXPECT_EQ(history.title, expected[index].second);
    }
}

} // namespace
} // namespace calderwick::esgtest
