/*
 * Exercises the JSON decode and encode layer for the enterprise global-legal records through
 * table-driven tests. One shared shape check runs across sixteen record types, each paired with
 * its fixture and the keys it may omit. Further tables cover decode failures with their kind and
 * path, pagination keys, the decision-boundary and L0 rules, activation, and golden request
 * bodies. Later tests cover free-form values, equality and the choice tables. Fixtures come from
 * the globallegal fixtures header and are only copied and edited through `with`, never changed in
 * place.
 */
#include "Brannoway/globallegal/EnterpriseGlobalLegalCore.h"

#include "Brannoway/support/RecordCodec.h"
#include "tests/core/globallegal/GlobalLegalFixtures.h"
#include "tests/core/support/FieldRulesDriver.h"
#include "tests/support/RecordTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace brannoway {
namespace {

using nlohmann::json;
using testing::DecodeOutcome;
using testing::KeyExpectation;
using testing::KeyRule;
using testing::removed;
using testing::with;
using Kind = DecodeOutcome::Kind;

using namespace testing::globallegalfixtures;

// Every type against its table: the fixture's keys, required unless named optional.

std::vector<KeyExpectation> keyTable(const json &fixture, const std::set<std::string> &optionalKeys)
{
    // One expectation per top-level fixture key, in the fixture's own iteration order; a key
    // listed in optionalKeys but absent from the fixture gets no row at all.
    std::vector<KeyExpectation> table;
    for (const auto &item : fixture.items())
        table.push_back(
            {item.key(), optionalKeys.count(item.key()) > 0 ? KeyRule::Optional : KeyRule::Required});
    return table;
}

// Takes the fixture by value so each `with` call can move the running copy; an empty key set
// returns the fixture unchanged.
json withEach(json fixture, const std::set<std::string> &keys, const json &value)
{
    for (const std::string &key : keys)
        fixture = with(std::move(fixture), key, value);
    return fixture;
}

/// Reads every key by its rule; a full answer re-encodes as sent (free-form values included);
/// the optionals, missing or null, decode absent and encode without their keys.
template <typename T> void checkShape(const json &fixture, const std::set<std::string> &optionalKeys)
{
    // First pass: each fixture key is checked against its Required or Optional rule by the shared
    // field-rules driver.
    testing::checkKeyRules<T>(fixture, keyTable(fixture, optionalKeys));
    // The minimal form drops every optional key, so it is the smallest answer the type must still
    // accept.
    const json minimal = withEach(fixture, optionalKeys, removed());
    // The full and minimal fixtures are listed, then listed again, in line with the rule above
    // that each form re-encodes exactly as sent.
    testing::checkGoldenFixtures<T>({fixture, minimal, fixture, minimal});
    // An optional sent as explicit null must decode to the same record as one left out entirely.
    EXPECT_TRUE(T::decode(withEach(fixture, optionalKeys, nullptr)) == T::decode(minimal));
}

// One row of the shape table; `check` is a pointer to the matching checkShape instantiation, so
// types with unrelated C++ types share one array.
struct ShapeCase
{
    const char *type;
    // Held by reference: every row points at a named fixture constant that outlives the array.
    const json &fixture;
    // The keys this type may omit or send as null; an empty set, as for the dashboard, makes every
    // fixture key required.
    std::set<std::string> optionalKeys;
    void (*check)(const json &, const std::set<std::string> &);
};

TEST(EnterpriseGlobalLegalCore, EveryTypeReadsItsTableAndWritesOptionalsOnlyWhenPresent)
{
    const ShapeCase cases[] = {
        {"dashboard", kDashboard, {}, &checkShape<EnterpriseGlobalLegalDashboard>},
        {"jurisdiction",
         kJurisdiction,
         {"effective_from", "effective_until"},
         &checkShape<EnterpriseGlobalJurisdiction>},
        {"scope", kScope, {"pack_id", "pack_version"}, &checkShape<EnterpriseGlobalScope>},
        {"evidence reference",
         kEvidence,
         {"evidence_id", "reviewer_id", "source_url"},
         &checkShape<EnterpriseGlobalEvidenceReference>},
        {"project create",
         kProjectCreate,
         {"planned_launch_date", "matter_id"},
         &checkShape<EnterpriseOutboundProjectCreate>},
        {"project",
         kProject,
         {"enterprise_id", "tenant_id", "workspace_id", "matter_id", "planned_launch_date"},
         &checkShape<EnterpriseOutboundProject>},
        {"obligation",
         kObligation,
         {"assignee_type", "assignee_id", "due_date", "source_pack_id", "source_pack_version",
          "decision_reason"},
         &checkShape<EnterpriseGlobalObligation>},
        {"status transition",
         kStatusTransition,
         {"decision_reason"},
         &checkShape<EnterpriseGlobalStatusTransition>},
        {"preflight create",
         kPreflightCreate,
         {"authority_name", "due_date"},
         &checkShape<EnterprisePreflightAssessmentCreate>},
        {"preflight",
         kPreflight,
         {"authority_name", "due_date", "external_authorization_ref"},
         &checkShape<EnterprisePreflightAssessment>},
        {"preflight transition",
         kPreflightTransition,
         {"external_authorization_ref", "decision_reason"},
         &checkShape<EnterprisePreflightAssessmentTransition>},
        {"entity create",
         kEntityCreate,
         {"registered_address", "capital_summary"},
         &checkShape<EnterpriseGlobalEntityCreate>},
        {"entity",
         kEntity,
         {"registered_address", "capital_summary", "source_pack_id", "source_pack_version"},
         &checkShape<EnterpriseGlobalEntity>},
        {"licence create",
         kLicenseCreate,
         {"authority_name", "issue_date", "expiry_date"},
         &checkShape<EnterpriseGlobalLicenseCreate>},
        {"licence",
         kLicense,
         {"authority_name", "issue_date", "expiry_date", "source_pack_id", "source_pack_version"},
         &checkShape<EnterpriseGlobalLicense>},
        {"licence transition",
         kLicenseTransition,
         {"issue_date", "expiry_date", "decision_reason"},
         &checkShape<EnterpriseGlobalLicenseTransition>},
    };
    // Each row runs the whole checkShape sequence for its type; a failure in one row does not stop
    // the later rows.
    for (const ShapeCase &c : cases) {
        // The trace names the type so a failure raised inside the shared helpers points to its
        // row.
        SCOPED_TRACE(c.type);
        c.check(c.fixture, c.optionalKeys);
    }
}

TEST(EnterpriseGlobalLegalCore, DecodingFailsWithKindAndPath)
{
    // The nested cases edit one element inside an array, so the expected path must carry the
    // index, as in obligations[0].evidence_requirements.
    json projectWithBadObligation = kProject;
    projectWithBadObligation["obligations"][0].erase("evidence_requirements");
    json projectWithBadScope = kProject;
    // A boolean flag sent as the string "true" must be rejected rather than coerced.
    projectWithBadScope["scope_matrix"][0]["review_required"] = "true";
    json transitionWithBadReference = kStatusTransition;
    transitionWithBadReference["evidence_refs"][0].erase("sha256");

    struct Case
    {
        const char *label;
        std::function<void(const json &)> decode;
        json input;
        DecodeOutcome outcome;
    };
    // The argument is a default-constructed instance used only for its type: decltype recovers T,
    // and the decode result is discarded because only the thrown outcome matters. Every type named
    // here must therefore be default-constructible.
    const auto decoder = [](auto type) { return [](const json &j) { (void)decltype(type)::decode(j); }; };
    // Each row pairs one bad input with the failure kind and the dotted or indexed path the
    // decoder must report.
    const Case cases[] = {
        {"dashboard count as text",
         decoder(EnterpriseGlobalLegalDashboard{}),
         with(kDashboard, "open_obligation_count", "23"),
         {Kind::TypeMismatch, "open_obligation_count"}},
        {"jurisdiction without languages",
         decoder(EnterpriseGlobalJurisdiction{}),
         with(kJurisdiction, "languages", removed()),
         {Kind::KeyNotFound, "languages"}},
        {"jurisdiction with a numeric version",
         decoder(EnterpriseGlobalJurisdiction{}),
         with(kJurisdiction, "version", 3),
         {Kind::TypeMismatch, "version"}},
        {"project without obligations",
         decoder(EnterpriseOutboundProject{}),
         with(kProject, "obligations", removed()),
         {Kind::KeyNotFound, "obligations"}},
        {"obligation without evidence requirements",
         decoder(EnterpriseGlobalObligation{}),
         with(kObligation, "evidence_requirements", removed()),
         {Kind::KeyNotFound, "evidence_requirements"}},
        {"project holding that obligation",
         decoder(EnterpriseOutboundProject{}),
         projectWithBadObligation,
         {Kind::KeyNotFound, "obligations[0].evidence_requirements"}},
        {"project holding a scope row with a flag as text",
         decoder(EnterpriseOutboundProject{}),
         projectWithBadScope,
         {Kind::TypeMismatch, "scope_matrix[0].review_required"}},
        {"transition holding a reference without its digest",
         decoder(EnterpriseGlobalEntityTransition{}),
         transitionWithBadReference,
         {Kind::KeyNotFound, "evidence_refs[0].sha256"}},
        {"preflight with the submission claim as text",
         decoder(EnterprisePreflightAssessment{}),
         with(kPreflight, "government_submission_performed", "false"),
         {Kind::TypeMismatch, "government_submission_performed"}},
        {"preflight source reference that is not an object",
         decoder(EnterprisePreflightAssessment{}),
         with(kPreflight, "source_refs", json::array({"odi-rules"})),
         {Kind::TypeMismatch, "source_refs[0]"}},
        {"licence with renewal notice days as text",
         decoder(EnterpriseGlobalLicense{}),
         with(kLicense, "renewal_notice_days", "60"),
         {Kind::TypeMismatch, "renewal_notice_days"}},
        {"licence with a fractional renewal notice",
         decoder(EnterpriseGlobalLicense{}),
         with(kLicense, "renewal_notice_days", 1.5),
         {Kind::TypeMismatch, "renewal_notice_days"}},
        {"questionnaire answer that is not text",
         decoder(EnterpriseOutboundProjectCreate{}),
         with(kProjectCreate, "questionnaire", {{"q_headcount", 20}}),
         {Kind::TypeMismatch, "questionnaire.q_headcount"}},
    };
    // expectDecodeOutcome runs the row's decoder on its input and compares the outcome with the
    // expected kind and path.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        testing::expectDecodeOutcome(c.decode, c.input, c.outcome);
    }

    // The counterpart to the fractional renewal-notice row: a whole number such as 1 is accepted
    // for a fractional field and reads back as 1.0.
    const EnterpriseGlobalLegalDashboard whole =
        EnterpriseGlobalLegalDashboard::decode(with(kDashboard, "controlled_project_rate", 1));
    EXPECT_EQ(whole.controlledProjectRate, 1.0);
    // Encoding compares equal to 1.0, so the rate writes back as a number and not as text.
    EXPECT_EQ(whole.encode().at("controlled_project_rate"), 1.0);
}

TEST(EnterpriseGlobalJurisdiction, PaginationKeyIsTheTrimmedIdElseTheTrimmedParts)
{
    // Each row sets id, code, area and version, then names the pagination key it expects.
    struct Case
    {
        const char *id;
        const char *code;
        const char *area;
        const char *version;
        const char *key;
    };
    // Row 1 trims " ab \n" to "ab". Row 2 has an empty id, so the key becomes the trimmed parts
    // joined by '|': "SG|corporate|2024.3". Row 3 shows that the ideographic space U+3000 counts
    // as blank, so that id also falls back to the parts. Row 4 trims every part to nothing, giving
    // "||".
    const Case cases[] = {
        {" ab \n", "SG", "corporate", "1", "ab"},
        {"", " SG ", "\tcorporate", "2024.3\n", "SG|corporate|2024.3"},
        {" \u3000\n", "SG", "corporate", "2024.3", "SG|corporate|2024.3"},
        {"", " ", "\n", "", "||"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        json pack = kJurisdiction;
        pack["id"] = c.id;
        pack["jurisdiction_code"] = c.code;
        pack["practice_area"] = c.area;
        pack["version"] = c.version;
        EXPECT_EQ(EnterpriseGlobalJurisdiction::decode(pack).paginationKey(), c.key);
        // Changing only the jurisdiction name must leave the key unchanged.
        pack["jurisdiction_name"] = "Another name";
        EXPECT_EQ(EnterpriseGlobalJurisdiction::decode(pack).paginationKey(), c.key)
            << "the name plays no part";
    }
    const EnterpriseGlobalJurisdiction first =
        EnterpriseGlobalJurisdiction::decode(with(kJurisdiction, "id", "jp-1"));
    const EnterpriseGlobalJurisdiction second =
        EnterpriseGlobalJurisdiction::decode(with(kJurisdiction, "id", "  jp-1\n"));
    // Equality compares the raw id, so ids that differ only in whitespace are unequal records that
    // still share one pagination key.
    EXPECT_FALSE(first == second);
    EXPECT_EQ(first.paginationKey(), second.paginationKey());
}

TEST(EnterpriseGlobalJurisdiction, DecisionBoundaryTable)
{
    struct Case
    {
        bool conclusion;
        bool review;
        const char *coverage;
        bool workflow;
        bool violates;
    };
    // The rows expect a violation when a deterministic conclusion is allowed, or when review is
    // not required, whatever the coverage level. With review required, the rows also expect a
    // violation when workflow generation is allowed at coverage L0 or l0. Padded " L0" and "L0 ",
    // L1, and L0 without workflow all pass.
    const Case cases[] = {
        {true, true, "L2", false, true},   {false, false, "L2", false, true},
        {true, false, "L0", true, true},   {false, true, "L0", true, true},
        {false, true, "l0", true, true},   {false, true, " L0", true, false},
        {false, true, "L1", true, false},  {false, true, "L0", false, false},
        {false, true, "L0 ", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("coverage '") + c.coverage + "'");
        // Each row starts from a fresh copy of the fixture, so no setting leaks from one row into
        // the next.
        json pack = kJurisdiction;
        pack["deterministic_legal_conclusion_allowed"] = c.conclusion;
        pack["review_required"] = c.review;
        pack["coverage_level"] = c.coverage;
        pack["workflow_generation_allowed"] = c.workflow;
        EXPECT_EQ(EnterpriseGlobalJurisdiction::decode(pack).violatesDecisionBoundary(), c.violates);
    }
}

TEST(EnterpriseGlobalScope, IdAndL0Table)
{
    struct Case
    {
        const char *coverage;
        json packID;
        const char *id;
        bool isL0;
    };
    // When pack_id is missing or null, the id is the jurisdiction plus "-L0" whatever the
    // coverage, as the " L0" row shows. Any present pack_id, even "", is used as sent, giving
    // "CN-p1" or "CN-". isL0 accepts L0 and l0 and rejects the padded, suffixed and L2 rows.
    const Case cases[] = {
        {"L0", removed(), "CN-L0", true}, {"l0", nullptr, "CN-L0", true},     {"L0 ", "p1", "CN-p1", false},
        {"L0x", "", "CN-", false},        {" L0", removed(), "CN-L0", false}, {"L2", "L0", "CN-L0", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("coverage '") + c.coverage + "'");
        // The three nested `with` calls set the jurisdiction, the coverage level and the pack id
        // on a copy of the scope fixture.
        const EnterpriseGlobalScope row = EnterpriseGlobalScope::decode(with(
            with(with(kScope, "jurisdiction", "CN"), "coverage_level", c.coverage), "pack_id", c.packID));
        EXPECT_EQ(row.id(), c.id);
        EXPECT_EQ(row.isL0(), c.isL0);
    }
}

TEST(EnterpriseGlobalLegalCore, CanActivateTable)
{
    struct Case
    {
        const char *label;
        json packID;
        json packVersion;
        bool canActivate;
    };
    // Only the presence of a non-null source_pack_id decides the answer: an empty identifier still
    // activates, while a version sent without an identifier does not.
    const Case cases[] = {
        {"missing", removed(), removed(), false},
        {"null", nullptr, removed(), false},
        {"empty identifier", "", removed(), true},
        {"identifier", "p1", removed(), true},
        {"version without an identifier", removed(), "2024.3", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // The same edit is applied to the entity and the licence fixtures, so both types are held
        // to one shared rule.
        const auto answer = [&c](const json &record) {
            return with(with(record, "source_pack_id", c.packID), "source_pack_version", c.packVersion);
        };
        EXPECT_EQ(EnterpriseGlobalEntity::decode(answer(kEntity)).canActivate(), c.canActivate);
        EXPECT_EQ(EnterpriseGlobalLicense::decode(answer(kLicense)).canActivate(), c.canActivate);
    }
}

TEST(EnterpriseGlobalLegalCore, BodiesWriteTheirGoldenKeySets)
{
    // Each checkGoldenBody call takes a full value with its expected JSON, then a minimal value
    // with its own. In the minimal body, nullopt fields are left out, while empty lists and
    // objects such as business_activities and questionnaire are still written.
    testing::checkGoldenBody(
        EnterpriseOutboundProjectCreate{
            "OUT-1", "SG", "subsidiary", {"SG"}, {"sales"}, {{"q", "a"}}, "2025-01-15", "matter-3"},
        json::parse(
            R"({"project_no":"OUT-1","title":"SG","project_type":"subsidiary","target_jurisdictions":["SG"],
            "business_activities":["sales"],"questionnaire":{"q":"a"},"planned_launch_date":"2025-01-15",
            "matter_id":"matter-3"})"),
        EnterpriseOutboundProjectCreate{
            "OUT-1", "SG", "subsidiary", {"SG"}, {}, {}, std::nullopt, std::nullopt},
        json::parse(
            R"({"project_no":"OUT-1","title":"SG","project_type":"subsidiary","target_jurisdictions":["SG"],
            "business_activities":[],"questionnaire":{}})"));

    // An evidence reference with only its digest writes just the sha256 key.
    const EnterpriseGlobalEvidenceReference digestOnly{std::nullopt, kDigest, std::nullopt, std::nullopt};
    EXPECT_EQ(digestOnly.encode(), json({{"sha256", kDigest}}));
    const EnterpriseGlobalEvidenceReference full{"ev-7", kDigest, "reviewer-2",
                                                 "https://evidence.example.test/ev-7"};
    // The full obligation transition must reproduce the status-transition fixture, with `full` as
    // its single evidence reference.
    testing::checkGoldenBody(
        EnterpriseGlobalObligationTransition{4, "done", {full}, "Resolution filed"}, kStatusTransition,
        EnterpriseGlobalObligationTransition{4, "done", {}, std::nullopt},
        json::parse(R"({"expected_version":4,"target_status":"done","evidence_refs":[]})"));

    testing::checkGoldenBody(
        EnterprisePreflightAssessmentCreate{
            "financial",
            "t",
            "applicable",
            "route",
            "CSRC",
            JSONValue::Object{{"summary", JSONValue(JSONValue::Value(std::string("s")))}},
            {"m"},
            {JSONValue::Object{}},
            "2024-08-01"},
        json::parse(R"({"assessment_type":"financial","title":"t","applicability_status":"applicable",
            "handling_route":"route","authority_name":"CSRC","trigger_facts":{"summary":"s"},
            "material_requirements":["m"],"source_refs":[{}],"due_date":"2024-08-01"})"),
        EnterprisePreflightAssessmentCreate{
            "financial", "t", "applicable", "route", std::nullopt, {}, {}, {}, std::nullopt},
        json::parse(R"({"assessment_type":"financial","title":"t","applicability_status":"applicable",
            "handling_route":"route","trigger_facts":{},"material_requirements":[],"source_refs":[]})"));
    // external_result_ref is written as {} even when empty, whereas the nullopt
    // external_authorization_ref and decision_reason are omitted.
    testing::checkGoldenBody(
        EnterprisePreflightAssessmentTransition{
            2,
            "external_result_recorded",
            {full},
            "AUTH-77",
            JSONValue::Object{{"summary", JSONValue(JSONValue::Value(std::string("Accepted")))}},
            "Result received"},
        kPreflightTransition,
        EnterprisePreflightAssessmentTransition{2, "blocked", {}, std::nullopt, {}, std::nullopt},
        json::parse(
            R"({"expected_version":2,"target_status":"blocked","evidence_refs":[],"external_result_ref":{}})"));

    // An empty local_representative_requirement is still written as "", because an empty string is
    // a value here and not an absence.
    testing::checkGoldenBody(
        EnterpriseGlobalEntityCreate{
            "E-1", "Example", "SG", "branch", {}, {}, {"d"}, "1 Road", "SGD 1m", "required"},
        json::parse(
            R"({"entity_reference":"E-1","entity_name":"Example","jurisdiction_code":"SG","entry_mode":"branch",
            "ownership_snapshot":{},"beneficial_owners":[],"governance_requirements":["d"],"registered_address":"1 Road",
            "capital_summary":"SGD 1m","local_representative_requirement":"required"})"),
        EnterpriseGlobalEntityCreate{
            "E-1", "Example", "SG", "branch", {}, {}, {}, std::nullopt, std::nullopt, ""},
        json::parse(
            R"({"entity_reference":"E-1","entity_name":"Example","jurisdiction_code":"SG","entry_mode":"branch",
            "ownership_snapshot":{},"beneficial_owners":[],"governance_requirements":[],
            "local_representative_requirement":""})"));

    // A renewal notice of -1 is encoded as sent, so encoding applies no range check to it.
    testing::checkGoldenBody(
        EnterpriseGlobalLicenseCreate{"permit", "P", "ACRA", "2024-06-01", "2025-05-31", 60, {"c"}},
        json::parse(R"({"license_type":"permit","title":"P","authority_name":"ACRA","issue_date":"2024-06-01",
            "expiry_date":"2025-05-31","renewal_notice_days":60,"conditions":["c"]})"),
        EnterpriseGlobalLicenseCreate{"permit", "P", std::nullopt, std::nullopt, std::nullopt, -1, {}},
        json::parse(R"({"license_type":"permit","title":"P","renewal_notice_days":-1,"conditions":[]})"));
    testing::checkGoldenBody(
        EnterpriseGlobalLicenseTransition{1, "active", "2024-06-01", "2025-05-31", {full}, "Issued"},
        kLicenseTransition,
        EnterpriseGlobalLicenseTransition{1, "suspended", std::nullopt, std::nullopt, {}, std::nullopt},
        json::parse(R"({"expected_version":1,"target_status":"suspended","evidence_refs":[]})"));
}

TEST(EnterpriseGlobalLegalCore, FreeFormValuesStayAsSent)
{
    const EnterpriseGlobalObligation obligation = EnterpriseGlobalObligation::decode(kObligation);
    // The obligation fixture's source_refs mix a string, a number, an object and a null, and each
    // element keeps its own JSON kind.
    ASSERT_EQ(obligation.sourceRefs.size(), 4U);
    EXPECT_EQ(*obligation.sourceRefs[0].asString(), "CA s145");
    EXPECT_EQ(*obligation.sourceRefs[1].asNumber(), 3.0);
    EXPECT_NE(obligation.sourceRefs[2].asObject(), nullptr);
    EXPECT_TRUE(obligation.sourceRefs[3].isNull());
    // Evidence-shaped objects recorded on a record are not read as typed references.
    const JSONValue::Object *recorded = obligation.evidenceRefs.at(0).asObject();
    ASSERT_NE(recorded, nullptr);
    // The recorded evidence object keeps all four of its keys, and the whole evidence_refs array
    // re-encodes exactly as the fixture sent it.
    EXPECT_EQ(recorded->size(), 4U);
    EXPECT_EQ(*recorded->at("sha256").asString(), kDigest);
    EXPECT_EQ(obligation.encode().at("evidence_refs"), kObligation.at("evidence_refs"));

    // Mixed scalars, nested objects, arrays and nulls must round-trip unchanged through four
    // different free-form list fields.
    const json mixed = json::parse(R"(["text", 1, 2.5, {"k": [null, true]}, null, ["nested"]])");
    EXPECT_EQ(EnterpriseGlobalObligation::decode(with(kObligation, "source_refs", mixed))
                  .encode()
                  .at("source_refs"),
              mixed);
    EXPECT_EQ(EnterprisePreflightAssessment::decode(with(kPreflight, "material_requirements", mixed))
                  .encode()
                  .at("material_requirements"),
              mixed);
    EXPECT_EQ(EnterpriseGlobalLicense::decode(with(kLicense, "conditions", mixed)).encode().at("conditions"),
              mixed);
    EXPECT_EQ(EnterpriseGlobalEntity::decode(with(kEntity, "governance_requirements", mixed))
                  .encode()
                  .at("governance_requirements"),
              mixed);
}

TEST(EnterpriseGlobalLegalCore, ARecordReadAndWrittenBackKeepsItsWholeNumbers)
{
    // The comparison is on dumped text, so 5 coming back as 5.0, or -2 as -2.0, would fail even
    // where the JSON values compare equal.
    const json facts = json::parse(R"({"ownership_percent":5,"ratio":0.25,"tiers":[1,-2]})");
    const EnterprisePreflightAssessment read =
        EnterprisePreflightAssessment::decode(with(kPreflight, "trigger_facts", facts));
    EXPECT_EQ(read.encode().at("trigger_facts").dump(), facts.dump());
}

TEST(EnterpriseGlobalLegalCore, EqualityTable)
{
    // The list holds an "ob-2" copy and then the original obligation; `reordered` swaps them back,
    // giving the same elements in the opposite order.
    const json reversedObligations =
        with(kProject, "obligations", json::array({with(kObligation, "id", "ob-2"), kObligation}));
    json reordered = reversedObligations;
    std::swap(reordered["obligations"][0], reordered["obligations"][1]);
    json reorderedFacts = kPreflight;
    reorderedFacts["trigger_facts"] = json::parse(R"({"b": 2, "a": 1})");
    json sortedFacts = kPreflight;
    sortedFacts["trigger_facts"] = json::parse(R"({"a": 1, "b": 2})");

    struct Case
    {
        const char *label;
        std::function<bool(const json &, const json &)> equal;
        json a;
        json b;
        bool equalExpected;
    };
    // Built like `decoder` above: the instance only supplies T, and both inputs are decoded before
    // the records are compared.
    const auto comparer = [](auto type) {
        return [](const json &a, const json &b) {
            using T = decltype(type);
            return T::decode(a) == T::decode(b);
        };
    };
    // The rows expect key order inside objects to be ignored, while element order in arrays is
    // kept. They also expect NFC and NFD spellings of the same text to compare equal, both in
    // typed fields and inside free-form objects. A nested scope row's pack_id still counts toward
    // the project's equality.
    const Case cases[] = {
        {"questionnaire in another key order", comparer(EnterpriseOutboundProjectCreate{}),
         with(kProjectCreate, "questionnaire", json::parse(R"({"q1":"a","q2":"b"})")),
         with(kProjectCreate, "questionnaire", json::parse(R"({"q2":"b","q1":"a"})")), true},
        {"trigger facts in another key order", comparer(EnterprisePreflightAssessment{}), reorderedFacts,
         sortedFacts, true},
        {"materials in another order", comparer(EnterprisePreflightAssessment{}),
         with(kPreflight, "material_requirements", json::array({"a", "b"})),
         with(kPreflight, "material_requirements", json::array({"b", "a"})), false},
        {"obligations reordered", comparer(EnterpriseOutboundProject{}), reversedObligations, reordered,
         false},
        {"languages reordered", comparer(EnterpriseGlobalJurisdiction{}),
         with(kJurisdiction, "languages", json::array({"en", "zh"})),
         with(kJurisdiction, "languages", json::array({"zh", "en"})), false},
        {"NFC and NFD titles", comparer(EnterpriseGlobalObligation{}),
         with(kObligation, "title", "Caf\u00e9 licence"), with(kObligation, "title", "Cafe\u0301 licence"),
         true},
        {"NFC and NFD inside a free-form object", comparer(EnterpriseGlobalEntity{}),
         with(kEntity, "ownership_snapshot", {{"summary", "Caf\u00e9"}}),
         with(kEntity, "ownership_snapshot", {{"summary", "Cafe\u0301"}}), true},
        {"a scope row's pack inside the project", comparer(EnterpriseOutboundProject{}), kProject,
         with(kProject, "scope_matrix", json::array({with(kScope, "pack_id", nullptr)})), false},
    };
    // Each case decodes both inputs with its own type and checks equality in one direction only.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.equal(c.a, c.b), c.equalExpected);
    }
}

TEST(EnterpriseGlobalLegalCore, ChoiceTablesHoldDistinctValuesWithLabels)
{
    // For each entry in a choice table, the label must be non-empty and the value must not repeat
    // within that table.
    const auto check = [](const auto &table) {
        std::set<std::string_view> values;
        for (const EnterpriseGlobalLegalChoice &choice : table) {
            EXPECT_FALSE(choice.label.empty()) << choice.value;
            // insert reports false as its second member when the value is already in the set,
            // which is how a duplicate is detected.
            EXPECT_TRUE(values.insert(choice.value).second) << choice.value;
        }
    };
    // The seven checks below cover each choice table, but each table is checked only on its own,
    // so a value may recur in another table.
    check(kEnterprisePreflightAssessmentTypes);
    check(kEnterprisePreflightApplicabilityStatuses);
    check(kEnterprisePreflightStatuses);
    check(kEnterpriseGlobalEntryModes);
    check(kEnterpriseGlobalLocalRepresentativeRequirements);
    check(kEnterpriseGlobalEntityStatuses);
    check(kEnterpriseGlobalLicenseStatuses);
}

} // namespace
} // namespace brannoway
