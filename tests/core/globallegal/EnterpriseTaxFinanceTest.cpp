/*
 * Checks that the four tax-and-finance register kinds decode and encode their create bodies,
 * reassessment bodies and records exactly as per-key tables describe. Each trait struct (Exposure,
 * Obligation, Arrangement, FundFlow) bundles its three types with its row table, create fixture
 * and fully filled bodies, and one typed suite runs every check once per kind. recordTable appends
 * a kind's own rows to the shared boundary table, and recordFixture overlays the create fixture's
 * record keys onto the shared boundary fixture, so both helpers must see the same rows. Further
 * tests cover the six decision-boundary flags, error paths inside list responses, the revision
 * row's change_reason fallback, and agreement between the documented, schema-read and declared key
 * sets.
 */
#include "Brannoway/globallegal/taxfinance/EnterpriseTaxFinance.h"

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/support/RecordCodec.h"
#include "tests/core/globallegal/GlobalLegalFixtures.h"
#include "tests/core/globallegal/RegisterTestTables.h"
#include "tests/core/support/FieldRulesDriver.h"

#include <gtest/gtest.h>

#include <set>

namespace brannoway {
namespace {

using TaxFinanceKind = DecodingError::Kind;
using testing::KeyExpectation;
using testing::KeyRule;
using testing::withKey;
using testing::withoutKey;
using namespace testing::globallegalfixtures;

using testing::registertables::Column;
using testing::registertables::createTable;
using testing::registertables::PartRow;
using testing::registertables::reassessmentTable;

// The registers as their documentation tables them (RegisterTestTables.h).

using C = Column;

// Each row is passed column by column to createTable, reassessmentTable and, through recordRows,
// recordTable. The third column is None only for the reference and title, which a reassessment
// body replaces with a version and a reason. The last column is None exactly for keys that
// kBoundaryTable already lists, so the record table never names them twice.
const std::vector<PartRow> kExposureRows = {
    {"assessment_reference", C::Req, C::None, C::Req},
    {"title", C::Req, C::None, C::Req},
    {"exposure_type", C::Req, C::Req, C::Req},
    {"jurisdiction_code", C::Req, C::Req, C::None},
    {"tax_period_start", C::Req, C::Req, C::Req},
    {"tax_period_end", C::Opt, C::Opt, C::Opt},
    {"currency_code", C::Req, C::Req, C::None},
    {"amount_band", C::Req, C::Req, C::None},
    {"entity_id", C::Opt, C::Opt, C::Opt},
    {"workforce_engagement_id", C::Opt, C::Opt, C::Opt},
    {"trade_transaction_id", C::Opt, C::Opt, C::Opt},
    {"rule_pack_id", C::Opt, C::Opt, C::None},
    {"rule_version", C::Opt, C::Opt, C::None},
    {"rule_source_references", C::Req, C::Req, C::None},
    {"evidence_references", C::Req, C::Req, C::None},
};

// Obligation terms: the record links to its exposure through tax_exposure_id, which is required in
// every column, while the shared basis keys stay out of the record column as in kExposureRows.
const std::vector<PartRow> kObligationRows = {
    {"obligation_reference", C::Req, C::None, C::Req}, {"title", C::Req, C::None, C::Req},
    {"tax_exposure_id", C::Req, C::Req, C::Req},       {"obligation_type", C::Req, C::Req, C::Req},
    {"period_start", C::Req, C::Req, C::Req},          {"period_end", C::Opt, C::Opt, C::Opt},
    {"jurisdiction_code", C::Req, C::Req, C::None},    {"currency_code", C::Req, C::Req, C::None},
    {"amount_band", C::Req, C::Req, C::None},          {"rule_pack_id", C::Opt, C::Opt, C::None},
    {"rule_version", C::Opt, C::Opt, C::None},         {"rule_source_references", C::Req, C::Req, C::None},
    {"evidence_references", C::Req, C::Req, C::None},
};

// Arrangement terms name both sides through source_entity_id and counterparty_entity_id, each
// required in all three columns; only period_end is optional among the kind's own keys.
const std::vector<PartRow> kArrangementRows = {
    {"arrangement_reference", C::Req, C::None, C::Req}, {"title", C::Req, C::None, C::Req},
    {"source_entity_id", C::Req, C::Req, C::Req},       {"counterparty_entity_id", C::Req, C::Req, C::Req},
    {"arrangement_type", C::Req, C::Req, C::Req},       {"pricing_method_category", C::Req, C::Req, C::Req},
    {"period_start", C::Req, C::Req, C::Req},           {"period_end", C::Opt, C::Opt, C::Opt},
    {"jurisdiction_code", C::Req, C::Req, C::None},     {"currency_code", C::Req, C::Req, C::None},
    {"amount_band", C::Req, C::Req, C::None},           {"rule_pack_id", C::Opt, C::Opt, C::None},
    {"rule_version", C::Opt, C::Opt, C::None},          {"rule_source_references", C::Req, C::Req, C::None},
    {"evidence_references", C::Req, C::Req, C::None},
};

// Fund-flow terms have a single planned_date and no end key, unlike the other kinds, whose rows
// all carry an optional end of period.
const std::vector<PartRow> kFundFlowRows = {
    {"plan_reference", C::Req, C::None, C::Req},
    {"title", C::Req, C::None, C::Req},
    {"source_entity_id", C::Req, C::Req, C::Req},
    {"destination_entity_id", C::Req, C::Req, C::Req},
    {"flow_type", C::Req, C::Req, C::Req},
    {"banking_channel_category", C::Req, C::Req, C::Req},
    {"planned_date", C::Req, C::Req, C::Req},
    {"jurisdiction_code", C::Req, C::Req, C::None},
    {"currency_code", C::Req, C::Req, C::None},
    {"amount_band", C::Req, C::Req, C::None},
    {"rule_pack_id", C::Opt, C::Opt, C::None},
    {"rule_version", C::Opt, C::Opt, C::None},
    {"rule_source_references", C::Req, C::Req, C::None},
    {"evidence_references", C::Req, C::Req, C::None},
};

// Keys that every register record reads through its boundary. The six Flag entries are the same
// keys as kFlags. rule_pack_version appears here but in no row table, so it reaches the documented
// key set only through this table.
const std::vector<KeyExpectation> kBoundaryTable = {
    {"id", KeyRule::Required},
    {"project_id", KeyRule::Required},
    {"jurisdiction_code", KeyRule::Required},
    {"currency_code", KeyRule::Required},
    {"amount_band", KeyRule::Required},
    {"rule_pack_id", KeyRule::Optional},
    {"rule_pack_version", KeyRule::Optional},
    {"rule_version", KeyRule::Optional},
    {"rule_source_references", KeyRule::ListOrEmpty},
    {"evidence_references", KeyRule::ListOrEmpty},
    {"status", KeyRule::Required},
    {"review_required", KeyRule::Required},
    {"reassessment_required", KeyRule::Required},
    {"reassessment_triggers", KeyRule::ListOrEmpty},
    {"input_snapshot_sha256", KeyRule::Required},
    {"previous_input_snapshot_sha256", KeyRule::Optional},
    {"tax_amount_calculated", KeyRule::Flag},
    {"return_filed", KeyRule::Flag},
    {"kyc_approved", KeyRule::Flag},
    {"fx_approval_obtained", KeyRule::Flag},
    {"funds_transferred", KeyRule::Flag},
    {"legal_clearance_granted", KeyRule::Flag},
    {"decision_boundary", KeyRule::Required},
    {"version", KeyRule::Required},
    {"created_at", KeyRule::Required},
    {"updated_at", KeyRule::Required},
};

// change_reason is not listed because it is only a fallback for reason;
// DecodersReadExactlyTheFamilyKeys adds it to the documented set by hand.
const std::vector<KeyExpectation> kRevisionTable = {
    {"resource_type", KeyRule::Required}, {"resource_id", KeyRule::Required},
    {"version", KeyRule::Required},       {"change_types", KeyRule::ListOrEmpty},
    {"reason", KeyRule::Optional},        {"snapshot_sha256", KeyRule::Required},
    {"created_at", KeyRule::Required},
};

// Same six keys as the Flag rows of kBoundaryTable; AnyOneFlagCrossesTheDecisionBoundary sets each
// one true on its own.
const char *const kFlags[] = {"tax_amount_calculated", "return_filed",      "kyc_approved",
                              "fx_approval_obtained",  "funds_transferred", "legal_clearance_granted"};

// Boundary keys come first, then the kind's own record keys, so one table covers the whole decoded
// record.
std::vector<KeyExpectation> recordTable(const std::vector<PartRow> &rows)
{
    std::vector<KeyExpectation> table = kBoundaryTable;
    const std::vector<KeyExpectation> own = testing::registertables::recordRows(rows);
    table.insert(table.end(), own.begin(), own.end());
    return table;
}

// The fixtures' references as values.

const EnterpriseTaxFinanceRuleSourceReference kRuleSourceValue{"iras-wht-2024", "2024.2",
                                                               "https://rules.example.test/iras-wht"};
// This reference and kRuleSourceValue are the single entries of the reference lists in every
// fullCreate and fullReassessment.
const EnterpriseTaxFinanceEvidenceReference kEvidenceValue{
    "ev-31", "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08", "reviewer-4",
    "https://evidence.example.test/ev-31"};

// Version 3 and the reason are the same values each fullReassessment passes, so the json fixture
// and the struct bodies describe one reassessment.
nlohmann::json reassessmentFixture(const nlohmann::json &create, const std::vector<PartRow> &rows)
{
    return testing::registertables::reassessmentFixture(create, rows, 3, "Treaty rate changed");
}

// Starts from the shared boundary fixture and copies every key whose record column is not None
// from the create fixture. at() throws when the create fixture lacks such a key, so every create
// fixture must carry all record keys of its kind.
nlohmann::json recordFixture(const nlohmann::json &create, const std::vector<PartRow> &rows)
{
    nlohmann::json json = kBoundaryFixture;
    for (const PartRow &row : rows) {
        if (row.record != Column::None)
            json[row.key] = create.at(row.key);
    }
    return json;
}

// One register kind: its types, its table, its create fixture and its bodies built field by
// field in declaration order, the kind's terms and the body basis first (the values of the
// fixtures).

struct Exposure
{
    using Create = EnterpriseTaxExposureAssessmentCreate;
    using Reassessment = EnterpriseTaxExposureAssessmentReassessment;
    using Record = EnterpriseTaxExposureAssessment;
    static const std::vector<PartRow> &rows() { return kExposureRows; }
    static const nlohmann::json &create() { return kExposureCreate; }
    // Aggregate order is the kind's terms, then the shared basis (jurisdiction, currency, band, an
    // empty rule_pack_id, rule version, the two reference lists), then the reference and title,
    // matching the row order of kExposureRows.
    static Create fullCreate()
    {
        return {{"withholding_tax", "2024-01-01", "2024-12-31", "ent-4", "wf-2", "tt-9"},
                {"SGP", "SGD", "250k_to_1m", "", "2024.2", {kRuleSourceValue}, {kEvidenceValue}},
                "TX-2024-001",
                "Singapore withholding exposure"};
    }
    // Same terms and basis as fullCreate; version 3 and the reason take the place of the reference
    // and title, as reassessmentFixture does.
    static Reassessment fullReassessment()
    {
        return {{"withholding_tax", "2024-01-01", "2024-12-31", "ent-4", "wf-2", "tt-9"},
                {"SGP", "SGD", "250k_to_1m", "", "2024.2", {kRuleSourceValue}, {kEvidenceValue}},
                3,
                "Treaty rate changed"};
    }
};

struct Obligation
{
    using Create = EnterpriseTaxComplianceObligationCreate;
    using Reassessment = EnterpriseTaxComplianceObligationReassessment;
    using Record = EnterpriseTaxComplianceObligation;
    static const std::vector<PartRow> &rows() { return kObligationRows; }
    static const nlohmann::json &create() { return kObligationCreate; }
    static Create fullCreate()
    {
        // Terms are tax_exposure_id, obligation_type, period start and period end, in the order of
        // kObligationRows.
        return {{"tfx-81", "filing", "2024-04-01", "2024-06-30"},
                {"SGP", "SGD", "under_50k", "", "2024.2", {kRuleSourceValue}, {kEvidenceValue}},
                "OB-2024-014",
                "Quarterly withholding filing"};
    }
    static Reassessment fullReassessment()
    {
        return {{"tfx-81", "filing", "2024-04-01", "2024-06-30"},
                {"SGP", "SGD", "under_50k", "", "2024.2", {kRuleSourceValue}, {kEvidenceValue}},
                3,
                "Treaty rate changed"};
    }
};

struct Arrangement
{
    using Create = EnterpriseTransferPricingArrangementCreate;
    using Reassessment = EnterpriseTransferPricingArrangementReassessment;
    using Record = EnterpriseTransferPricingArrangement;
    static const std::vector<PartRow> &rows() { return kArrangementRows; }
    static const nlohmann::json &create() { return kArrangementCreate; }
    static Create fullCreate()
    {
        // Terms are the two entity ids, arrangement type, pricing method category, period start
        // and period end.
        return {{"ent-4", "ent-5", "services", "cost_plus", "2024-01-01", "2026-12-31"},
                {"SGP", "USD", "1m_to_10m", "", "2024.2", {kRuleSourceValue}, {kEvidenceValue}},
                "TP-2024-003",
                "Regional services agreement"};
    }
    static Reassessment fullReassessment()
    {
        return {{"ent-4", "ent-5", "services", "cost_plus", "2024-01-01", "2026-12-31"},
                {"SGP", "USD", "1m_to_10m", "", "2024.2", {kRuleSourceValue}, {kEvidenceValue}},
                3,
                "Treaty rate changed"};
    }
};

struct FundFlow
{
    using Create = EnterpriseFundFlowPlanCreate;
    using Reassessment = EnterpriseFundFlowPlanReassessment;
    using Record = EnterpriseFundFlowPlan;
    static const std::vector<PartRow> &rows() { return kFundFlowRows; }
    static const nlohmann::json &create() { return kFundFlowCreate; }
    static Create fullCreate()
    {
        // Terms are the two entity ids, flow type, banking channel category and planned date;
        // there is no end value to give.
        return {{"ent-1", "ent-4", "capital_contribution", "commercial_bank", "2024-09-15"},
                {"SGP", "SGD", "over_10m", "", "2024.2", {kRuleSourceValue}, {kEvidenceValue}},
                "FF-2024-021",
                "Initial capital injection"};
    }
    static Reassessment fullReassessment()
    {
        return {{"ent-1", "ent-4", "capital_contribution", "commercial_bank", "2024-09-15"},
                {"SGP", "SGD", "over_10m", "", "2024.2", {kRuleSourceValue}, {kEvidenceValue}},
                3,
                "Treaty rate changed"};
    }
};

// Empty fixture class; TYPED_TEST_SUITE instantiates each test below once per type in Registers.
template <typename K> class TaxFinanceRegister : public ::testing::Test
{
};

using Registers = ::testing::Types<Exposure, Obligation, Arrangement, FundFlow>;
TYPED_TEST_SUITE(TaxFinanceRegister, Registers);

// Each block checks one shape against its table. The record block also hands the driver a callback
// reporting whether a decoded record crosses the decision boundary.
TYPED_TEST(TaxFinanceRegister, BodiesAndRecordReadTheKeysOfTheirTables)
{
    using K = TypeParam;
    {
        SCOPED_TRACE("create body");
        testing::checkKeyRules<typename K::Create>(K::create(), createTable(K::rows()));
    }
    {
        SCOPED_TRACE("reassessment body");
        testing::checkKeyRules<typename K::Reassessment>(reassessmentFixture(K::create(), K::rows()),
                                                         reassessmentTable(K::rows()));
    }
    {
        SCOPED_TRACE("record");
        testing::checkKeyRules<typename K::Record>(
            recordFixture(K::create(), K::rows()), recordTable(K::rows()),
            [](const typename K::Record &record) { return record.violatesDecisionBoundary(); });
    }
}

TYPED_TEST(TaxFinanceRegister, BodiesEncodeEveryValueAndRoundTrip)
{
    // "rule_pack_id": "" is kept, the references written as objects.
    testing::registertables::checkBodyEncodings<TypeParam>(
        reassessmentFixture(TypeParam::create(), TypeParam::rows()));
}

// title is the kind's own key and updated_at a boundary key; with both removed the error names
// updated_at, which holds only if the boundary is decoded before the record's own keys.
TYPED_TEST(TaxFinanceRegister, TheBoundaryIsReadBeforeTheRecordsOwnKeys)
{
    const nlohmann::json fixture = recordFixture(TypeParam::create(), TypeParam::rows());
    testing::expectDecodingFailure<typename TypeParam::Record>(
        withoutKey(withoutKey(fixture, "title"), "updated_at"), TaxFinanceKind::KeyNotFound, "updated_at");
}

// The base fixture must decode as not crossed. Each loop pass sets just one flag on a fresh copy,
// and the record, its boundary member and the boundary decoded on its own must all report the
// crossing.
TYPED_TEST(TaxFinanceRegister, AnyOneFlagCrossesTheDecisionBoundary)
{
    using Record = typename TypeParam::Record;
    const nlohmann::json fixture = recordFixture(TypeParam::create(), TypeParam::rows());
    EXPECT_FALSE(Record::decode(fixture).violatesDecisionBoundary());
    EXPECT_FALSE(EnterpriseTaxFinanceBoundary::decode(fixture).violatesDecisionBoundary());
    for (const char *flag : kFlags) {
        SCOPED_TRACE(flag);
        const nlohmann::json crossed = withKey(fixture, flag, true);
        const Record record = Record::decode(crossed);
        EXPECT_TRUE(record.violatesDecisionBoundary());
        EXPECT_TRUE(record.boundary.violatesDecisionBoundary());
        EXPECT_TRUE(EnterpriseTaxFinanceBoundary::decode(crossed).violatesDecisionBoundary());
    }
}

// id, status and version are boundary keys; recordFixture takes them from kBoundaryFixture because
// no row of kExposureRows has them in its record column.
TEST(EnterpriseTaxFinance, RecordsReadThroughTheirBoundary)
{
    const nlohmann::json fixture = recordFixture(kExposureCreate, kExposureRows);
    const EnterpriseTaxExposureAssessment record = EnterpriseTaxExposureAssessment::decode(fixture);
    EXPECT_EQ(record.id(), "tfx-81");
    EXPECT_EQ(record.status(), "inventory_only");
    EXPECT_EQ(record.version(), 3);
    EXPECT_TRUE(record.boundary == EnterpriseTaxFinanceBoundary::decode(fixture));
    // A key of another register is not this record's.
    EXPECT_TRUE(EnterpriseTaxExposureAssessment::decode(withKey(fixture, "plan_reference", 5)) == record);
}

// An integral double such as 3.0 is accepted as version 3, while 3.5 and the string "3" fail. The
// two titles differ only in a precomposed versus a combining accent and still give equal records.
TEST(EnterpriseTaxFinance, LeavesFollowTheTreeRules)
{
    const nlohmann::json fixture = recordFixture(kExposureCreate, kExposureRows);
    EXPECT_EQ(EnterpriseTaxExposureAssessment::decode(withKey(fixture, "version", 3.0)).version(), 3);
    testing::expectDecodingFailure<EnterpriseTaxExposureAssessment>(withKey(fixture, "version", 3.5),
                                                                    TaxFinanceKind::TypeMismatch, "version");
    testing::expectDecodingFailure<EnterpriseTaxExposureAssessment>(withKey(fixture, "version", "3"),
                                                                    TaxFinanceKind::TypeMismatch, "version");
    EXPECT_TRUE(EnterpriseTaxExposureAssessment::decode(withKey(fixture, "title", "Caf\u00e9 tax")) ==
                EnterpriseTaxExposureAssessment::decode(withKey(fixture, "title", "Cafe\u0301 tax")));

    // One bad record fails the whole answer, at its index.
    struct Case
    {
        nlohmann::json second;
        TaxFinanceKind kind;
        const char *path;
    };
    // Removing sha256 from the first evidence reference makes the failure point into the nested
    // list.
    nlohmann::json badEvidence = fixture;
    badEvidence["evidence_references"][0].erase("sha256");
    // Each case is the second element of a two-record array; the first always decodes, so every
    // expected path starts with [1].
    const Case cases[] = {
        {withKey(fixture, "kyc_approved", "false"), TaxFinanceKind::TypeMismatch, "[1].kyc_approved"},
        {withoutKey(fixture, "tax_period_start"), TaxFinanceKind::KeyNotFound, "[1].tax_period_start"},
        {badEvidence, TaxFinanceKind::KeyNotFound, "[1].evidence_references[0].sha256"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        // Reaching ADD_FAILURE means the bad record was accepted; a thrown DecodingError must
        // carry the case's kind and full path.
        try {
            (void)EnterpriseResponseDecoder<std::vector<EnterpriseTaxExposureAssessment>>::decode(
                nlohmann::json::array({fixture, c.second}));
            ADD_FAILURE() << "decoded";
        } catch (const DecodingError &error) {
            EXPECT_EQ(error.kind(), c.kind);
            EXPECT_EQ(error.codingPath().str(), c.path);
        }
    }
    // With two good records the list decoder returns both.
    EXPECT_EQ(EnterpriseResponseDecoder<std::vector<EnterpriseTaxExposureAssessment>>::decode(
                  nlohmann::json::array({fixture, fixture}))
                  .size(),
              2U);
}

// reason is read first; change_reason is used only when reason is absent or null. When reason is
// present, change_reason is ignored even with the wrong type (7), but when it stands alone, a
// non-string fails with TypeMismatch.
TEST(EnterpriseTaxFinance, RevisionRowsTakeTheChangeReasonOnlyInPlaceOfAReason)
{
    testing::checkKeyRules<EnterpriseTaxFinanceRevision>(kRevisionFixture, kRevisionTable);

    const nlohmann::json noReason = withoutKey(kRevisionFixture, "reason");
    struct Case
    {
        const char *name;
        nlohmann::json json;
        std::optional<std::string> reason;
    };
    const Case cases[] = {
        {"change_reason only", withKey(noReason, "change_reason", "Rate revised"), "Rate revised"},
        {"null reason", withKey(withKey(noReason, "reason", nullptr), "change_reason", "Rate revised"),
         "Rate revised"},
        {"both, change_reason of another type", withKey(kRevisionFixture, "change_reason", 7),
         "Treaty rate changed"},
        {"neither", noReason, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EnterpriseTaxFinanceRevision::decode(c.json).reason, c.reason);
    }
    testing::expectDecodingFailure<EnterpriseTaxFinanceRevision>(
        withKey(noReason, "change_reason", 7), TaxFinanceKind::TypeMismatch, "change_reason");
    EXPECT_EQ(EnterpriseTaxFinanceRevision::decode(kRevisionFixture).id(), "t-r-12");
}

// Three key sets must match: documented (all record tables, the revision table and change_reason),
// read (the keys each decoder's schema lists) and declared (kAll, 55 distinct keys). std::set
// drops duplicates, so a key shared by several registers counts once; adding a key means updating
// a table, a schema, kAll and the count together.
TEST(EnterpriseTaxFinance, DecodersReadExactlyTheFamilyKeys)
{
    std::set<std::string> documented;
    for (const auto *rows : {&kExposureRows, &kObligationRows, &kArrangementRows, &kFundFlowRows}) {
        for (const KeyExpectation &row : recordTable(*rows))
            documented.insert(row.key);
    }
    for (const KeyExpectation &row : kRevisionTable)
        documented.insert(row.key);
    documented.insert("change_reason");

    std::set<std::string> read;
    const auto collect = [&read](const auto &schema) {
        for (std::string_view key : schema.keys())
            read.insert(std::string(key));
    };
    collect(EnterpriseTaxFinanceBoundary::schema());
    collect(EnterpriseTaxExposureAssessment::schema());
    collect(EnterpriseTaxComplianceObligation::schema());
    collect(EnterpriseTransferPricingArrangement::schema());
    collect(EnterpriseFundFlowPlan::schema());
    collect(EnterpriseTaxFinanceRevision::schema());

    const auto &all = EnterpriseTaxFinanceResponseKeys::kAll;
    const std::set<std::string> declared(all.begin(), all.end());
    EXPECT_EQ(declared.size(), 55U);
    EXPECT_EQ(documented, declared);
    EXPECT_EQ(read, declared);
}

} // namespace
} // namespace brannoway
