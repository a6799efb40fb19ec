/*
 * Tests the F15 register description for its four kinds (dispute, crisis, recovery and exit): how
 * drafts are checked, which request bodies they produce, the form defaults, how records populate a
 * form, the row text and the editor and history targets. The fixture loads an InMemoryDisputes
 * service with one record of each kind and one entity, transaction and investigation, then builds
 * the description from the service's actions. Each test that changes the service's answers calls
 * describe() again before it reads rows, checks drafts or sends. Every draft starts from kValid
 * with the case's edits laid over it, so a case changes only the inputs it names. A last plain
 * test calls the free value helpers directly.
 */
#include "Calderwick/globallegal/disputes/EnterpriseGlobalDisputeCrisisExitRegister.h"
#include "Calderwick/registers/RegisterKindOf.h"
#include "tests/app/globallegal/DisputeTestRecords.h"
#include "tests/app/globallegal/RegisterLogicTestSupport.h"

#include "Brannoway/support/Text.h"

#include <gtest/gtest.h>

// Inside the fixtures' namespace: the test sources may share one translation unit.
namespace calderwick::disputetest {
namespace {
using registertest::Edits;

// Each kind's index as a size_t, so it can be passed to row(), draft(), kind() and stops(); the
// four indices are also walked as 0 to 3 in the loops below.
constexpr auto kDispute = static_cast<std::size_t>(F15Kind::Dispute);
constexpr auto kCrisis = static_cast<std::size_t>(F15Kind::Crisis);
constexpr auto kRecovery = static_cast<std::size_t>(F15Kind::Recovery);
constexpr auto kExit = static_cast<std::size_t>(F15Kind::Exit);

// Expected before the busy flag for guarded words in searched text, a blank jurisdiction, a link
// that is not plain HTTPS or that carries a user, and a rule source ID given without its version.
const std::string kGuard = "受控字段或 HTTPS 来源不符合约束。";
// Expected when a trimmed reference or title is shorter than two characters on create, or a
// trimmed reason is shorter than three characters on reassessment.
const std::string kIdentity = "请补齐编号、标题或复评原因。";
// Expected for any filled digest that is not 64 hex digits once trimmed, on any kind, and for a
// currency that is not three capital letters once trimmed.
const std::string kDigests = "摘要必须为 64 位 SHA-256，币种必须为三位大写代码。";
// The four kind messages are reported only after the busy flag, by the kind's own checks on its
// required digests and on links into the lookups.
const std::string kDisputeMessage = "请补齐争议主体与证据索引摘要。";
const std::string kCrisisMessage = "请选择同项目真实实体/调查并补齐事件和保全摘要。";
const std::string kRecoveryMessage = "请选择同项目真实争议并补齐目标与时效摘要。";
const std::string kExitMessage = "请选择同项目真实实体/交易并补齐计划摘要。";

/// Every input filled so that each kind passes: the links are records of the lookups below.
const Edits kValid = {
    {"reference", " dsp-7 "},
    {"title", " 分销仲裁 "},
    {"jurisdiction", " hk "},
    {"counterpartySHA", kDigest},
    {"evidenceIndexSHA", kOtherDigest},
    {"entityID", "en-1"},
    {"incidentSHA", kDigest},
    {"preservationSHA", kOtherDigest},
    {"disputeID", "d1"},
    {"targetSHA", kDigest},
    {"limitationSHA", kOtherDigest},
    {"planSHA", kOtherDigest},
};

// Fixture shared by the description tests; row(), typed(), stops(), send(), kind() and
// m_description come from registertest::RegisterLogicTest.
class DisputeCrisisExitLogicTest : public registertest::RegisterLogicTest
{
protected:
    // Holds the list answers and lookups that the description's actions return, and records in
    // sent what those actions transmitted.
    InMemoryDisputes m_service;

    void SetUp() override
    {
        // Dispute d1 is the target of kValid's disputeID; its contract_id is carried into
        // reassessment bodies although the form has no input for it.
        m_service.answers = {{"disputes", json::array({dispute("d1", {{"contract_id", "ct-12"}})})},
                             {"crises", json::array({crisis("c1")})},
                             {"recoveries", json::array({recovery("r1")})},
                             {"exits", json::array({exitPlan("e1")})}};
        // en-1, t1 and inv-1 are the only link targets, so IDs such as t9, inv-9 or d-other fail
        // the kind checks as records of another project.
        m_service.entities = {{"en-1", "ENT-1", "香港子公司"}};
        m_service.transactions = {{"t1", "TX-1", "收购"}};
        m_service.investigations = {{"inv-1", "INV-1", "内部调查"}};
        // Builds the description once per test from these answers; tests that change the answers
        // rebuild it themselves.
        describe();
    }

    void describe()
    {
        // Rebuilt from the service's current actions and answers; m_sent keeps a copy of what the
        // service had sent at that point.
        m_description = enterpriseGlobalDisputeCrisisExitDescription(m_service.actions());
        m_sent = m_service.sent;
    }

    RegisterFormState draft(std::size_t index, const Edits &edits = {}) const
    {
        // Lays the edits over kValid, so an edit to a key replaces kValid's value and a blank edit
        // clears it.
        return typed(index, kValid, edits);
    }
};

// Each state's first message, before the busy flag (guard, common fields, identifying text,
// digests and currency) or after it (the kind's own checks); a state that stops early never
// reaches the later checks.
TEST_F(DisputeCrisisExitLogicTest, eachDraftStopsWithItsFirstMessage)
{
    // One draft: the kind, whether it is checked as a reassessment of that kind's fixture row, the
    // edits over kValid, and the expected message before the busy flag and after it (empty for
    // none).
    struct Case
    {
        const char *name;
        std::size_t kind;
        bool reassess;
        Edits edits;
        std::optional<std::string> before;
        std::optional<std::string> after;
    };
    // Guarded words are matched inside longer words ("Witnesses") but not in digest fields, where
    // "password" fails only as a malformed digest. In reassessment the hidden title is not
    // searched, but the reason is. Trimming happens before the length checks, so " A " counts as
    // one character. A reassessment needs no reference or title. The HTTPS scheme is matched
    // without regard to case.
    const std::vector<Case> cases = {
        {"a valid dispute", kDispute, false, {}, {}, {}},
        {"witness inside a word of the title", kDispute, false, {{"title", "Witnesses list"}}, kGuard, {}},
        {"a Chinese term in the governing law", kDispute, false, {{"governingLaw", "账户"}}, kGuard, {}},
        {"a guarded word in a digest is not searched",
         kDispute,
         false,
         {{"strategySHA", "password"}},
         kDigests,
         {}},
        {"the hidden title of a reassessment is not searched",
         kDispute,
         true,
         {{"title", "witness statement"}, {"reason", "阶段变化"}},
         {},
         {}},
        {"the reason is searched when reassessing", kDispute, true, {{"reason", "new claimant"}}, kGuard, {}},
        {"blank jurisdiction", kDispute, false, {{"jurisdiction", "   "}}, kGuard, {}},
        {"plain http link", kDispute, false, {{"sourceURL", "http://rules.test"}}, kGuard, {}},
        {"a user before the host",
         kDispute,
         false,
         {{"evidenceURL", "https://me@evidence.test"}},
         kGuard,
         {}},
        {"capital scheme passes", kDispute, false, {{"sourceURL", "HTTPS://h"}}, {}, {}},
        {"source without version", kDispute, false, {{"sourceID", "s1"}}, kGuard, {}},
        {"version without source passes", kDispute, false, {{"sourceRuleVersion", "v1"}}, {}, {}},
        {"reference of one character", kDispute, false, {{"reference", " A "}}, kIdentity, {}},
        {"reference of two characters", kDispute, false, {{"reference", "AB"}}, {}, {}},
        {"title of one Chinese character", kDispute, false, {{"title", "仲"}}, kIdentity, {}},
        {"reason of two characters", kCrisis, true, {{"reason", " ab "}}, kIdentity, {}},
        {"reason of three characters, no reference needed",
         kCrisis,
         true,
         {{"reason", "abc"}, {"reference", ""}, {"title", ""}},
         {},
         {}},
        {"a 63-digit strategy digest", kDispute, false, {{"strategySHA", kDigest.substr(1)}}, kDigests, {}},
        {"a filled digest of another kind", kExit, false, {{"counterpartySHA", "abc"}}, kDigests, {}},
        {"small-letter currency", kRecovery, false, {{"currency", "usd"}}, kDigests, {}},
        {"capitals with blanks pass", kRecovery, false, {{"currency", " USD "}}, {}, {}},
        {"dispute without counterparty digest",
         kDispute,
         false,
         {{"counterpartySHA", ""}},
         {},
         kDisputeMessage},
        {"dispute with a malformed evidence index",
         kDispute,
         false,
         {{"evidenceIndexSHA", ""}},
         {},
         kDisputeMessage},
        {"a dispute's transaction is not checked", kDispute, false, {{"transactionID", "t-unknown"}}, {}, {}},
        {"recovery on the empty first row", kRecovery, false, {{"disputeID", ""}}, {}, kRecoveryMessage},
        {"recovery linked to an unknown dispute",
         kRecovery,
         false,
         {{"disputeID", "d-other"}},
         {},
         kRecoveryMessage},
        {"crisis without entity", kCrisis, false, {{"entityID", ""}}, {}, kCrisisMessage},
        {"crisis without investigation passes", kCrisis, false, {{"investigationID", ""}}, {}, {}},
        {"crisis with another project's investigation",
         kCrisis,
         false,
         {{"investigationID", "inv-9"}},
         {},
         kCrisisMessage},
        {"crisis without preservation digest",
         kCrisis,
         false,
         {{"preservationSHA", " "}},
         {},
         kCrisisMessage},
        {"exit without transaction passes", kExit, false, {{"transactionID", ""}}, {}, {}},
        {"exit with another project's transaction",
         kExit,
         false,
         {{"transactionID", "t9"}},
         {},
         kExitMessage},
        {"exit without plan digest", kExit, false, {{"planSHA", ""}}, {}, kExitMessage},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Fetched for every case but passed to stops() only when reassessing; nullptr means create
        // mode.
        const RegisterRow record = row(c.kind);
        const auto [before, after] = stops(c.kind, draft(c.kind, c.edits), c.reassess ? &record : nullptr);
        EXPECT_EQ(before, c.before);
        // A case that stops before the busy flag never runs the kind checks, so after is compared
        // only when before passed.
        if (!c.before) {
            EXPECT_EQ(after, c.after);
        }
    }
}

// Emptying a lookup makes any ID that points into it fail, here the recovery's d1 and the exit's
// en-1.
TEST_F(DisputeCrisisExitLogicTest, everyLinkFailsWhenItsListIsEmpty)
{
    // With the disputes list empty, kValid's disputeID d1 no longer matches any record; clearing
    // entities does the same for entityID en-1.
    m_service.answers["disputes"] = json::array();
    m_service.entities.clear();
    // Rebuilds the description so the emptied lists are the ones it looks up.
    describe();
    EXPECT_EQ(stops(kRecovery, draft(kRecovery), nullptr).second, kRecoveryMessage);
    EXPECT_EQ(stops(kExit, draft(kExit), nullptr).second, kExitMessage);
}

// A full draft of each kind and mode, against bodies written out by hand: codes trimmed and
// upper-cased, digests trimmed and lower-cased, lists as sorted code sets, evidence only with
// its digest, optional values left out when blank.
TEST_F(DisputeCrisisExitLogicTest, fullBodiesOfEveryKindAndMode)
{
    // An upper-case digest, to show that bodies carry digests lower-cased.
    const std::string upper = brannoway::text::uppercased(kDigest);
    // Every input of every kind, padded and mixed in case; each kind's body takes only its own
    // keys. For example countries " cn, us ,CN,," become ["CN","US"], exitScope "data, contracts"
    // becomes ["CONTRACTS","DATA"], and privilege "true" becomes a JSON true.
    const Edits full = {{"transactionID", "t1"},
                        {"counterpartySHA", " " + upper},
                        {"disputeType", "mediation"},
                        {"forum", "unassessed"},
                        {"countries", " cn, us ,CN,,"},
                        {"governingLaw", " sg "},
                        {"valueBand", "under_100k"},
                        {"currency", " USD "},
                        {"stage", "filed"},
                        {"eventDate", " 2024-03-18 "},
                        {"strategySHA", upper},
                        {"investigationID", "inv-1"},
                        {"incidentType", "data_breach"},
                        {"severity", "high"},
                        {"responseStage", "triage"},
                        {"privilege", "true"},
                        {"communicationStatus", "review_required"},
                        {"timelineSHA", upper},
                        {"enforcementType", "debt_recovery"},
                        {"assetCategory", "shares"},
                        {"actionStage", "service"},
                        {"counselReference", " counsel-2 "},
                        {"budgetBand", "low"},
                        {"exitType", "asset_sale"},
                        {"exitScope", "data, contracts"},
                        {"targetDate", "2025-06-30"},
                        {"employeeBand", "none"},
                        {"contractBand", "10_49"},
                        {"dataDisposition", "retain"},
                        {"repatriation", "other"},
                        {"progress", "on_hold"},
                        {"packID", " pack-1"},
                        {"ruleVersion", "2024.2"},
                        {"sourceID", " s1"},
                        {"sourceRuleVersion", "v2 "},
                        {"sourceURL", " https://rules.test/a "},
                        {"evidenceID", "ev-1"},
                        {"evidenceSHA", " " + upper},
                        {"reviewerID", "r-1"},
                        {"evidenceURL", "https://evidence.test/e"},
                        {"reason", " 阶段变化 "}};
    // Keys shared by every kind's body: the trimmed upper-case jurisdiction, the trimmed pack and
    // rule version, one rule source and one evidence entry, with the evidence digest lower-cased.
    const json basis =
        json::parse(R"({"jurisdiction_code": "HK", "rule_pack_id": "pack-1", "rule_version": "2024.2",
        "rule_source_references": [{"source_id": "s1", "rule_version": "v2", "source_url": "https://rules.test/a"}],
        "evidence_references": [{"evidence_id": "ev-1", "sha256": ")" +
                    kDigest + R"(", "reviewer_id": "r-1", "source_url": "https://evidence.test/e"}]})");
    // The create and reassess action names of one kind, its create-only reference key, and the
    // facts only that kind sends.
    struct Case
    {
        std::size_t kind;
        const char *create;
        const char *reassess;
        json reference;
        json facts;
    };
    // Each kind names the trimmed upper-case reference " dsp-7 " (DSP-7) under its own key and
    // maps the shared inputs, such as countries, currency and the digests, onto its own field
    // names.
    const std::vector<Case> cases = {
        {kDispute,
         "createDispute",
         "reassessDispute",
         {{"case_reference", "DSP-7"}},
         {{"investment_transaction_id", "t1"},
          {"counterparty_subject_sha256", kDigest},
          {"dispute_type", "mediation"},
          {"forum_category", "unassessed"},
          {"jurisdiction_codes", {"CN", "US"}},
          {"governing_law_candidate", "SG"},
          {"claim_value_band", "under_100k"},
          {"currency_code", "USD"},
          {"case_stage", "filed"},
          {"event_date", "2024-03-18"},
          {"evidence_index_sha256", kOtherDigest},
          {"strategy_snapshot_sha256", kDigest}}},
        {kCrisis,
         "createCrisis",
         "reassessCrisis",
         {{"incident_reference", "DSP-7"}},
         {{"entity_profile_id", "en-1"},
          {"internal_investigation_case_id", "inv-1"},
          {"incident_subject_sha256", kDigest},
          {"incident_type", "data_breach"},
          {"severity_candidate", "high"},
          {"affected_jurisdiction_codes", {"CN", "US"}},
          {"response_stage", "triage"},
          {"privilege_candidate", true},
          {"communication_status", "review_required"},
          {"timeline_snapshot_sha256", kDigest},
          {"evidence_preservation_sha256", kOtherDigest}}},
        {kRecovery,
         "createRecovery",
         "reassessRecovery",
         {{"plan_reference", "DSP-7"}},
         {{"cross_border_dispute_case_id", "d1"},
          {"enforcement_type", "debt_recovery"},
          {"target_subject_sha256", kDigest},
          {"target_jurisdiction_codes", {"CN", "US"}},
          {"recovery_value_band", "under_100k"},
          {"currency_code", "USD"},
          {"asset_category", "shares"},
          {"action_stage", "service"},
          {"limitation_review_reference_sha256", kOtherDigest},
          {"external_counsel_reference", "counsel-2"},
          {"budget_band", "low"}}},
        {kExit,
         "createExit",
         "reassessExit",
         {{"plan_reference", "DSP-7"}},
         {{"entity_profile_id", "en-1"},
          {"investment_transaction_id", "t1"},
          {"exit_type", "asset_sale"},
          {"exit_scope", {"CONTRACTS", "DATA"}},
          {"target_country_codes", {"CN", "US"}},
          {"target_date", "2025-06-30"},
          {"employee_impact_band", "none"},
          {"contract_termination_band", "10_49"},
          {"data_disposition_category", "retain"},
          {"funds_repatriation_category", "other"},
          {"progress_status", "on_hold"},
          {"plan_snapshot_sha256", kOtherDigest}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.create);
        const RegisterFormState state = draft(c.kind, full);
        // Both stages must pass, or the bodies compared below would belong to a draft that could
        // not be saved.
        ASSERT_EQ(stops(c.kind, state, nullptr),
                  std::make_pair(std::optional<std::string>(), std::optional<std::string>()));
        // Without a record this is a create, addressed to the project ID proj-1.
        const Sent created = send(c.kind, state);
        EXPECT_EQ(created.action, c.create);
        EXPECT_EQ(created.id, "proj-1");
        // The create body is the reference key, the trimmed title, the kind's facts and the shared
        // basis, merged in that order.
        EXPECT_EQ(created.body,
                  withKeys(withKeys(withKeys(c.reference, {{"title", "分销仲裁"}}), c.facts), basis));

        const RegisterRow record = row(c.kind);
        // With a record, the request is addressed to the record's ID and the body drops the
        // reference and title.
        const Sent reassessed = send(c.kind, state, &record);
        EXPECT_EQ(reassessed.action, c.reassess);
        EXPECT_EQ(reassessed.id, record.id);
        // expected_version is the fixture record's version, 3; the reason is sent trimmed.
        json expected = withKeys(
            withKeys(json{{"expected_version", 3}, {"reassessment_reason", "阶段变化"}}, c.facts), basis);
        if (c.kind == kDispute)
            expected["contract_id"] = "ct-12"; // kept from the record, the form not showing it
        EXPECT_EQ(reassessed.body, expected);
    }
}

// Only kValid plus an evidence ID and link: evidence without a digest is dropped, blank optional
// values such as the transaction, pack and rule versions are left out, and every band and category
// takes its default.
TEST_F(DisputeCrisisExitLogicTest, aMinimalCreateLeavesEveryOptionalOut)
{
    // exitScope's default "corporate" becomes ["CORPORATE"], and the empty countries input becomes
    // an empty array.
    const Sent sent = send(kExit, draft(kExit, {{"evidenceID", "ev-1"}, {"evidenceURL", "https://e.test"}}));
    EXPECT_EQ(sent.body, json::parse(R"({
        "plan_reference": "DSP-7", "title": "分销仲裁", "entity_profile_id": "en-1", "exit_type": "voluntary_wind_down",
        "exit_scope": ["CORPORATE"], "target_country_codes": [], "employee_impact_band": "unassessed",
        "contract_termination_band": "unassessed", "data_disposition_category": "unassessed",
        "funds_repatriation_category": "unassessed", "progress_status": "not_started",
        "plan_snapshot_sha256": ")" + kOtherDigest +
                                     R"(", "jurisdiction_code": "HK", "rule_source_references": [],
        "evidence_references": []})"));
}

// A reassessment edits the first rule source and evidence entry and sends the record's further
// ones after them, unchanged.
TEST_F(DisputeCrisisExitLogicTest, aReassessmentSendsTheFurtherReferencesBack)
{
    // Three rule sources on the record; the form shows only the first.
    const json sources = json::array({{{"source_id", "s1"}, {"rule_version", "v1"}},
                                      {{"source_id", "s2"}, {"rule_version", "v9"}},
                                      {{"source_id", "s3"}, {"rule_version", "v3"}}});
    // Two evidence entries; the first has only a digest, and the second is sent back as received.
    const json evidence =
        json::array({{{"sha256", kDigest}}, {{"sha256", kOtherDigest}, {"reviewer_id", "r"}}});
    m_service.answers["crises"] =
        json::array({crisis("c1", {{"rule_source_references", sources}, {"evidence_references", evidence}})});
    // Rebuilds the description so row(kCrisis) returns the crisis that carries these lists.
    describe();
    const RegisterRow record = row(kCrisis);
    RegisterFormState state = kind(kCrisis).form.defaults();
    // Population fills the source and evidence inputs from the first entry of each list.
    kind(kCrisis).populate(record, state);
    EXPECT_EQ(state.text("sourceID"), "s1");
    EXPECT_EQ(state.text("evidenceSHA"), kDigest);
    state.set("reason", "stage moved");
    // Only the first source's version changes; the result must still pass the checks, since a
    // source version is present.
    state.set("sourceRuleVersion", "v1-edited");
    const Sent sent = send(kCrisis, state, &record);
    // The edited first source is sent back followed by the record's second and third sources,
    // unchanged and in their order.
    EXPECT_EQ(sent.body.at("rule_source_references"),
              json::array({{{"source_id", "s1"}, {"rule_version", "v1-edited"}}, sources[1], sources[2]}));
    // The evidence is sent back equal to the record's, its first entry rebuilt from the unchanged
    // inputs.
    EXPECT_EQ(sent.body.at("evidence_references"), evidence);
    // Reassessment bodies carry neither the create-only reference key nor the title.
    EXPECT_FALSE(sent.body.contains("incident_reference"));
    EXPECT_FALSE(sent.body.contains("title"));
}

// Every kind's form starts with the same defaults, including the inputs of the other kinds.
TEST_F(DisputeCrisisExitLogicTest, aCreateDraftHoldsEveryDefault)
{
    const Edits defaults = {{"currency", "USD"},
                            {"exitScope", "corporate"},
                            {"privilege", "false"},
                            {"disputeType", "commercial_litigation"},
                            {"forum", "court"},
                            {"valueBand", "undisclosed"},
                            {"stage", "notice"},
                            {"incidentType", "regulatory_inquiry"},
                            {"severity", "unassessed"},
                            {"responseStage", "intake"},
                            {"communicationStatus", "not_started"},
                            {"enforcementType", "judgment_recognition"},
                            {"assetCategory", "unassessed"},
                            {"actionStage", "assessment"},
                            {"budgetBand", "undisclosed"},
                            {"exitType", "voluntary_wind_down"},
                            {"employeeBand", "unassessed"},
                            {"contractBand", "unassessed"},
                            {"dataDisposition", "unassessed"},
                            {"repatriation", "unassessed"},
                            {"progress", "not_started"},
                            {"reference", ""},
                            {"contractID", ""}};
    // Index 0 to 3 covers the four kinds in F15Kind order.
    for (std::size_t index = 0; index < 4; ++index) {
        const RegisterFormState state = kind(index).form.defaults();
        for (const auto &[key, value] : defaults)
            EXPECT_EQ(state.text(key), value) << kind(index).key << " " << key;
        // The privilege text "false" reads as a false flag.
        EXPECT_FALSE(state.flag("privilege"));
    }
}

// Population writes the inputs its own kind owns and leaves every other kind's inputs at their
// defaults.
TEST_F(DisputeCrisisExitLogicTest, populationCopiesItsKindAndLeavesTheOthersAtTheirDefaults)
{
    // An empty jurisdiction_codes list populates countries as blank; the pack ID is copied.
    m_service.answers["disputes"] = json::array({dispute("d1", {{"contract_id", "ct-12"},
                                                                {"jurisdiction_codes", json::array()},
                                                                {"rule_pack_id", "pack-1"},
                                                                {"rule_pack_version", "9"}})});
    // An empty exit_scope populates exitScope as blank rather than the "corporate" default.
    m_service.answers["exits"] =
        json::array({exitPlan("e1", {{"exit_scope", json::array()}, {"investment_transaction_id", "t1"}})});
    describe();
    struct Case
    {
        std::size_t kind;
        Edits expected;
    };
    // Blank values appear where the fixture record has no value, for example the dispute's
    // transaction, contract and event date; other kinds' inputs such as incidentType, disputeType
    // and privilege stay at their defaults.
    const std::vector<Case> cases = {
        {kDispute,
         {{"reference", "DSP-d1"},
          {"title", "争议 d1"},
          {"countries", ""},
          {"transactionID", ""},
          {"contractID", ""},
          {"eventDate", ""},
          {"packID", "pack-1"},
          {"ruleVersion", ""},
          {"jurisdiction", "HK"},
          {"currency", "USD"},
          {"incidentType", "regulatory_inquiry"}}},
        {kCrisis,
         {{"entityID", "en-1"},
          {"countries", "CN"},
          {"privilege", "true"},
          {"investigationID", ""},
          {"disputeType", "commercial_litigation"},
          {"reason", ""}}},
        {kRecovery,
         {{"disputeID", "d1"}, {"currency", "SGD"}, {"counselReference", ""}, {"privilege", "false"}}},
        {kExit,
         {{"exitScope", ""},
          {"countries", "VN"},
          {"transactionID", "t1"},
          {"targetDate", ""},
          {"sourceID", ""},
          {"evidenceSHA", ""}}},
    };
    for (const Case &c : cases) {
        RegisterFormState state = kind(c.kind).form.defaults();
        kind(c.kind).populate(row(c.kind), state);
        for (const auto &[key, value] : c.expected)
            EXPECT_EQ(state.text(key), value) << kind(c.kind).key << " " << key;
    }
    // A list of several codes is joined with a bare comma in the received order, as "CN,HK".
    m_service.answers["crises"] =
        json::array({crisis("c1", {{"affected_jurisdiction_codes", {"CN", "HK"}}})});
    describe();
    RegisterFormState state = kind(kCrisis).form.defaults();
    kind(kCrisis).populate(row(kCrisis), state);
    EXPECT_EQ(state.text("countries"), "CN,HK");
}

// f15List trims each item, upper-cases it, drops blanks and repeats, and sorts the rest. A
// full-width comma is not a separator, so "a，b" stays one code.
TEST(DisputeCrisisExitValuesTest, codeListsAreSortedSetsOfFifty)
{
    EXPECT_EQ(f15List(" cn, us ,CN,,"), (std::vector<std::string>{"CN", "US"}));
    EXPECT_EQ(f15List("a，b"), std::vector<std::string>{"A，B"});
    EXPECT_EQ(f15List("b1, 1a, a"), (std::vector<std::string>{"1A", "A", "B1"}));
    EXPECT_TRUE(f15List(" , ,").empty());
    // Sixty zero-padded codes written from C59 down to C00; the padding makes string order match
    // number order.
    std::string sixty;
    std::vector<std::string> first;
    for (int index = 59; index >= 0; --index) {
        const std::string code = "C" + std::string(index < 10 ? "0" : "") + std::to_string(index);
        sixty += code + ",";
    }
    for (int index = 0; index < 50; ++index)
        first.push_back("C" + std::string(index < 10 ? "0" : "") + std::to_string(index));
    // Sorting comes before the cap: the result is C00 to C49, not the first fifty written (C59
    // down to C10).
    EXPECT_EQ(f15List(sixty), first);

    // f15HTTPS accepts a blank link as no link, matches the scheme regardless of case, and refuses
    // a user and password before the host.
    EXPECT_TRUE(f15HTTPS("  "));
    EXPECT_TRUE(f15HTTPS("HTTPS://h/p?q"));
    EXPECT_FALSE(f15HTTPS("https://u:p@h"));
    // f15SHA trims blanks and newlines and accepts capital hex, but refuses an empty string and 65
    // digits.
    EXPECT_TRUE(f15SHA(" " + brannoway::text::uppercased(kDigest) + "\n"));
    EXPECT_FALSE(f15SHA(""));
    EXPECT_FALSE(f15SHA(kDigest + "0"));
    // f15Optional trims, and a value that is blank after trimming becomes nullopt.
    EXPECT_EQ(f15Optional(" a "), "a");
    EXPECT_EQ(f15Optional(" \n"), std::nullopt);
}

// A row's facts line joins its code, type and stage with " · ", and its link label joins the code
// and title.
TEST_F(DisputeCrisisExitLogicTest, rowsShowTheCodesLineAndTheAlarm)
{
    EXPECT_EQ(row(kDispute).facts, "DSP-d1 · international_arbitration · filed");
    EXPECT_EQ(row(kDispute).linkLabel, "DSP-d1 · 争议 d1");
    EXPECT_EQ(row(kCrisis).facts, "CRI-c1 · dawn_raid · containment");
    EXPECT_EQ(row(kRecovery).facts, "ENF-r1 · award_recognition · recognition");
    EXPECT_EQ(row(kExit).facts, "EXT-e1 · liquidation · in_progress");
    // A blank dispute_type is dropped from the line rather than left as an empty part.
    m_service.answers["disputes"] = json::array({dispute("d1", {{"dispute_type", ""}})});
    json crises = json::array();
    // One crisis per alarm flag, with only that flag set, followed by one crisis with no flag.
    for (const char *flag : kFlags)
        crises.push_back(crisis(std::string("c-") + flag, {{flag, true}}));
    crises.push_back(crisis("c-clear"));
    m_service.answers["crises"] = crises;
    describe();
    EXPECT_EQ(row(kDispute).facts, "DSP-d1 · filed");
    const std::vector<RegisterRow> rows = kind(kCrisis).list("proj-1", {});
    // Seventeen rows is one per flag plus the clear one; only the last row, the clear one, has no
    // alarm.
    ASSERT_EQ(rows.size(), 17u);
    for (std::size_t index = 0; index < rows.size(); ++index)
        EXPECT_EQ(rows[index].alarm, index < 16) << rows[index].id;
}

// Without a record the crisis editor targets "c-new"; with a record, editor and history target the
// record ID prefixed by the kind's letter.
TEST_F(DisputeCrisisExitLogicTest, targetsAndHistoryTitlesTellTheKinds)
{
    EXPECT_EQ(editorTarget(*m_description, kCrisis, nullptr).id, "c-new");
    // Record ID X in every list makes the prefix the only difference between the kinds' targets.
    m_service.answers["disputes"] = json::array({dispute("X")});
    m_service.answers["crises"] = json::array({crisis("X")});
    m_service.answers["recoveries"] = json::array({recovery("X")});
    m_service.answers["exits"] = json::array({exitPlan("X")});
    describe();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"d-X", "争议 X · 争议历史"},
        {"c-X", "危机 X · 危机历史"},
        {"r-X", "追偿 X · 执行追偿历史"},
        {"e-X", "退出 X · 退出清算历史"},
    };
    for (std::size_t index = 0; index < 4; ++index) {
        const RegisterRow record = row(index);
        EXPECT_EQ(editorTarget(*m_description, index, &record).id, expected[index].first);
        // The history title is the row title followed by the kind's history name.
        const RegisterHistoryTarget history = historyTarget(*m_description, index, record);
        EXPECT_EQ(history.id, expected[index].first);
        EXPECT_EQ(history.title, expected[index].second);
    }
}

} // namespace
} // namespace calderwick::disputetest
