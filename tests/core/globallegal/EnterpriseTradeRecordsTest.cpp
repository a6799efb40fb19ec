/*
 * Checks the trade records (cross-border contracts, trade transactions, party screenings,
 * professional assignments) and their request bodies against per-key tables with checkKeyRules,
 * plus exact encode/decode round trips. Each section pairs a json fixture with a KeyExpectation
 * table and then tests the edge cases of that record. Across sections these are optional keys
 * written only when set, an empty string or list kept apart from an absent key, nested references
 * failing at their own path, null treated apart from a missing key, and a returned
 * legal_clearance_granted of true still decoding. The assignment table is derived from its
 * fixture's keys and a required set, so the fixture fixes its key list.
 */
#include "Brannoway/globallegal/trade/EnterpriseTradeRecords.h"

#include "Brannoway/support/RecordCodec.h"
#include "tests/core/globallegal/RegisterTestTables.h"
#include "tests/core/support/FieldRulesDriver.h"

#include <gtest/gtest.h>

#include <set>

namespace brannoway::tradetest {
namespace {

using Kind = DecodingError::Kind;
using nlohmann::json;
using testing::KeyExpectation;
using testing::KeyRule;
using testing::withKey;
using testing::withoutKey;
using testing::registertables::expectRoundTrip;
using testing::registertables::joined;
using testing::registertables::merged;
using testing::registertables::objectKeys;
using testing::registertables::without;

// Short names so the long tables below stay one row per key.
constexpr KeyRule Req = KeyRule::Required;
constexpr KeyRule Opt = KeyRule::Optional;

// Cross-border contracts.

const json kContractCreate = json::parse(R"({
    "contract_reference": "CB-2024-07", "title": "Distribution agreement for Malaysia",
    "contract_type": "distribution", "languages": ["en", "zh"], "applicable_law": "Singapore law",
    "dispute_resolution": "arbitration", "arbitration_institution": "SIAC", "governing_language": "en",
    "tax_terms": "Each party bears its own taxes", "payment_terms": "Net 60", "delivery_terms": "FCA Shenzhen",
    "sanctions_terms": "Mutual sanctions warranty", "export_control_terms": "Re-export prohibited",
    "data_terms": "No personal data transferred", "ip_terms": "Licence to use marks",
    "termination_terms": "90 days notice", "risk_level": "medium"})");

// arbitration_institution is the only optional key of the create body. The table lists the
// fixture's 17 keys in a different order, which the key checks do not depend on.
const std::vector<KeyExpectation> kContractCreateTable = {
    {"title", Req},
    {"languages", Req},
    {"contract_reference", Req},
    {"contract_type", Req},
    {"applicable_law", Req},
    {"dispute_resolution", Req},
    {"arbitration_institution", Opt},
    {"governing_language", Req},
    {"tax_terms", Req},
    {"payment_terms", Req},
    {"delivery_terms", Req},
    {"sanctions_terms", Req},
    {"export_control_terms", Req},
    {"data_terms", Req},
    {"ip_terms", Req},
    {"termination_terms", Req},
    {"risk_level", Req},
};

// structured_terms mixes a string, a number, a boolean, a null and an array holding an object and
// a string, and evidence_refs ends with an empty object, so the record has to carry both as
// general json values.
const json kContract = json::parse(R"({
    "id": "ct-5", "tenant_id": "tenant-1", "workspace_id": "ws-1", "project_id": "proj-1",
    "contract_reference": "CB-2024-07", "title": "Distribution agreement for Malaysia",
    "contract_type": "distribution", "languages": ["en", "zh"],
    "structured_terms": {"payment_terms": "Net 60", "cap": 2.5, "auto_renew": true, "annex": null,
                         "parties": [{"role": "seller"}, "buyer"]},
    "risk_level": "medium", "status": "review_required", "review_required": true, "review_status": "pending",
    "professional_review_ref": "PR-3", "evidence_refs": [{"sha256": "abc", "pages": [1, 2]}, {}],
    "decision_reason": "Awaiting firm", "input_snapshot_sha256": "5e884898da28047151d0e56f8dc6292773603d0d6aabbdd62a11ef721d1542d8",
    "legal_clearance_granted": false, "decision_boundary": "no_enterprise_clearance", "version": 2,
    "created_at": "2024-06-01T08:00:00Z", "updated_at": "2024-06-02T08:00:00Z"})");

// 22 keys, one for each key of kContract; tenant_id, workspace_id, professional_review_ref and
// decision_reason are the optional ones.
const std::vector<KeyExpectation> kContractTable = {
    {"id", Req},
    {"title", Req},
    {"languages", Req},
    {"status", Req},
    {"version", Req},
    {"tenant_id", Opt},
    {"workspace_id", Opt},
    {"project_id", Req},
    {"contract_reference", Req},
    {"contract_type", Req},
    {"structured_terms", Req},
    {"risk_level", Req},
    {"review_required", Req},
    {"review_status", Req},
    {"professional_review_ref", Opt},
    {"evidence_refs", Req},
    {"decision_reason", Opt},
    {"input_snapshot_sha256", Req},
    {"legal_clearance_granted", Req},
    {"decision_boundary", Req},
    {"created_at", Req},
    {"updated_at", Req},
};

TEST(EnterpriseTradeContracts, ReadTheKeysOfTheirTables)
{
    {
        SCOPED_TRACE("create body");
        testing::checkKeyRules<EnterpriseCrossBorderContractCreate>(kContractCreate, kContractCreateTable);
        expectRoundTrip<EnterpriseCrossBorderContractCreate>(kContractCreate);
    }
    {
        SCOPED_TRACE("record");
        testing::checkKeyRules<EnterpriseCrossBorderContract>(kContract, kContractTable);
        expectRoundTrip<EnterpriseCrossBorderContract>(kContract);
    }
    {
        SCOPED_TRACE("review request");
        // The review request has no optional key, and its encoding must equal this json exactly,
        // so it may add no other key.
        const json request = json::parse(R"({"expected_version": 2, "service_order_id": "so-8"})");
        testing::checkKeyRules<EnterpriseParkContractReviewRequest>(
            request, {{"expected_version", Req}, {"service_order_id", Req}});
        // The extra parentheses keep the comma inside the braces from splitting the EXPECT_EQ
        // macro arguments.
        EXPECT_EQ((EnterpriseParkContractReviewRequest{2, "so-8"}.encode()), request);
    }
}

TEST(EnterpriseTradeContracts, CreateBodyWritesTheArbitrationInstitutionOnlyWhenGiven)
{
    // Positional values in field declaration order, which differs from the table's order; the
    // encoding must equal the create fixture.
    EnterpriseCrossBorderContractCreate create{"CB-2024-07",
                                               "Distribution agreement for Malaysia",
                                               "distribution",
                                               {"en", "zh"},
                                               "Singapore law",
                                               "arbitration",
                                               "SIAC",
                                               "en",
                                               "Each party bears its own taxes",
                                               "Net 60",
                                               "FCA Shenzhen",
                                               "Mutual sanctions warranty",
                                               "Re-export prohibited",
                                               "No personal data transferred",
                                               "Licence to use marks",
                                               "90 days notice",
                                               "medium"};
    EXPECT_EQ(create.encode(), kContractCreate);

    // Resetting the optional drops its key (17 down to 16), but an emptied languages list is still
    // written, as an empty array.
    create.arbitrationInstitution.reset();
    create.languages.clear();
    const json without = create.encode();
    EXPECT_EQ(without.size(), 16U);
    EXPECT_FALSE(without.contains("arbitration_institution"));
    EXPECT_EQ(without.at("languages"), json::array());

    // Presence, not content, decides: an empty institution string is written as a value.
    create.arbitrationInstitution = "";
    EXPECT_EQ(create.encode().at("arbitration_institution"), "");
}

TEST(EnterpriseTradeContracts, CarryTermsAndEvidenceAsJsonValues)
{
    // The five terms survive decoding, with annex kept as a null value rather than dropped.
    const EnterpriseCrossBorderContract contract = EnterpriseCrossBorderContract::decode(kContract);
    EXPECT_EQ(contract.structuredTerms.size(), 5U);
    EXPECT_TRUE(contract.structuredTerms.at("annex").isNull());

    // An empty terms object is written back as an empty object, not omitted or turned into null.
    const json emptyTerms = withKey(kContract, "structured_terms", json::object());
    EXPECT_EQ(EnterpriseCrossBorderContract::decode(emptyTerms).encode().at("structured_terms"),
              json::object());
    EXPECT_TRUE(EnterpriseCrossBorderContract::decode(withKey(kContract, "evidence_refs", json::array()))
                    .evidenceRefs.empty());

    // Each evidence entry must be an object; the error points at the bad element,
    // evidence_refs[0].
    testing::expectDecodingFailure<EnterpriseCrossBorderContract>(
        withKey(kContract, "evidence_refs", json::array({"x"})), Kind::TypeMismatch, "evidence_refs[0]");
    // 0 is not read as a boolean, and 2.5 is not read as an integer version.
    testing::expectDecodingFailure<EnterpriseCrossBorderContract>(
        withKey(kContract, "legal_clearance_granted", 0), Kind::TypeMismatch, "legal_clearance_granted");
    testing::expectDecodingFailure<EnterpriseCrossBorderContract>(withKey(kContract, "version", 2.5),
                                                                  Kind::TypeMismatch, "version");

    // Terms compare as an object, evidence as a list.
    const json reorderedTerms =
        withKey(kContract, "structured_terms",
                json::parse(R"({"parties": [{"role": "seller"}, "buyer"], "annex": null, "auto_renew": true,
                        "cap": 2.5, "payment_terms": "Net 60"})"));
    // Object keys compare without order, so terms listed in another order give an equal contract.
    EXPECT_TRUE(EnterpriseCrossBorderContract::decode(reorderedTerms) == contract);
    const json reorderedEvidence =
        withKey(kContract, "evidence_refs", json::parse(R"([{}, {"sha256": "abc", "pages": [1, 2]}])"));
    // Evidence is a list, so swapping its two entries gives a different contract.
    EXPECT_FALSE(EnterpriseCrossBorderContract::decode(reorderedEvidence) == contract);
    const json numberTerm = withKey(kContract, "structured_terms", {{"flag", 1}});
    const json booleanTerm = withKey(kContract, "structured_terms", {{"flag", true}});
    // A number and a boolean in the terms stay distinct, so 1 does not equal true.
    EXPECT_FALSE(EnterpriseCrossBorderContract::decode(numberTerm) ==
                 EnterpriseCrossBorderContract::decode(booleanTerm));

    // A clearance the service must never return still decodes.
    EXPECT_TRUE(EnterpriseCrossBorderContract::decode(withKey(kContract, "legal_clearance_granted", true))
                    .legalClearanceGranted);
}

// The body carries exactly two keys, expected_version is written as an integer, and decoding
// without the service order fails.
TEST(EnterpriseTradeContracts, ReviewRequestNeedsItsServiceOrder)
{
    const json request = EnterpriseParkContractReviewRequest{7, "so-8"}.encode();
    EXPECT_EQ(objectKeys(request), (std::set<std::string>{"expected_version", "service_order_id"}));
    EXPECT_TRUE(request.at("expected_version").is_number_integer());
    testing::expectDecodingFailure<EnterpriseParkContractReviewRequest>(
        withoutKey(request, "service_order_id"), Kind::KeyNotFound, "service_order_id");
}

// Only the ends of each choice list are pinned, so reordering the lists breaks this test.
TEST(EnterpriseTradeContracts, RegisterOffersTheDocumentedChoices)
{
    EXPECT_EQ(kEnterpriseCrossBorderContractTypes.front(), "sales");
    EXPECT_EQ(kEnterpriseCrossBorderContractTypes.back(), "other");
    EXPECT_EQ(kEnterpriseTradeRiskLevels.front(), "unassessed");
    EXPECT_EQ(kEnterpriseTradeRiskLevels.back(), "critical");
}

// Trade transactions.

const json kTransactionCreate = json::parse(R"({
    "transaction_reference": "TR-2024-19", "title": "Servo motors to Vietnam", "goods_or_service": "servo motors",
    "origin_country": "CN", "destination_country": "VN", "end_user": "Example Factory Co.",
    "end_use": "assembly line automation", "hs_code_candidate": "8501.52",
    "export_control_code_candidate": "EAR99", "classification_basis": "Supplier datasheet",
    "risk_level": "low"})");

// The three classification candidates are the only optional keys of the create body.
const std::vector<KeyExpectation> kTransactionCreateTable = {
    {"title", Req},
    {"transaction_reference", Req},
    {"goods_or_service", Req},
    {"origin_country", Req},
    {"destination_country", Req},
    {"end_user", Req},
    {"end_use", Req},
    {"hs_code_candidate", Opt},
    {"export_control_code_candidate", Opt},
    {"classification_basis", Opt},
    {"risk_level", Req},
};

const json kTransaction = json::parse(R"({
    "id": "tr-3", "title": "Servo motors to Vietnam", "status": "screening_required", "version": 4,
    "tenant_id": "tenant-1", "workspace_id": "ws-1", "project_id": "proj-1", "transaction_reference": "TR-2024-19",
    "goods_or_service": "servo motors", "origin_country": "CN", "destination_country": "VN",
    "end_user": "Example Factory Co.", "end_use": "assembly line automation", "hs_code_candidate": "8501.52",
    "export_control_code_candidate": "EAR99", "classification_basis": "Supplier datasheet", "risk_level": "low",
    "classification_assistance_only": false, "customs_declaration_performed": false,
    "legal_clearance_granted": false,
    "input_snapshot_sha256": "5e884898da28047151d0e56f8dc6292773603d0d6aabbdd62a11ef721d1542d8",
    "decision_boundary": "classification_assistance_only", "created_at": "2024-06-01T08:00:00Z",
    "updated_at": "2024-06-02T08:00:00Z"})");

// The record table is built from three parts: seven record-only keys first, then every create row
// except title, which is already listed, then seven required flag and bookkeeping keys, 24 keys in
// all, as in kTransaction.
std::vector<KeyExpectation> transactionTable()
{
    std::vector<KeyExpectation> table = {{"id", Req},        {"title", Req},     {"status", Req},
                                         {"version", Req},   {"tenant_id", Opt}, {"workspace_id", Opt},
                                         {"project_id", Req}};
    for (const KeyExpectation &row : kTransactionCreateTable) {
        if (row.key != "title")
            table.push_back(row);
    }
    for (const char *key :
         {"classification_assistance_only", "customs_declaration_performed", "legal_clearance_granted",
          "input_snapshot_sha256", "decision_boundary", "created_at", "updated_at"})
        table.push_back({key, Req});
    return table;
}

TEST(EnterpriseTradeTransactions, ReadTheKeysOfTheirTables)
{
    testing::checkKeyRules<EnterpriseTradeTransactionCreate>(kTransactionCreate, kTransactionCreateTable);
    expectRoundTrip<EnterpriseTradeTransactionCreate>(kTransactionCreate);
    testing::checkKeyRules<EnterpriseTradeTransaction>(kTransaction, transactionTable());
    expectRoundTrip<EnterpriseTradeTransaction>(kTransaction);
}

TEST(EnterpriseTradeTransactions, ClassificationCandidatesAreOptionalAndEmptyIsAValue)
{
    // The nested aggregate puts the transaction terms first and the title last; nlohmann::json
    // objects compare without order, so the encoding still equals the fixture.
    EnterpriseTradeTransactionCreate create{{"TR-2024-19", "servo motors", "CN", "VN", "Example Factory Co.",
                                             "assembly line automation", "8501.52", "EAR99",
                                             "Supplier datasheet", "low"},
                                            "Servo motors to Vietnam"};
    EXPECT_EQ(create.encode(), kTransactionCreate);
    // With the three optional candidates reset, the body drops from 11 keys to 8.
    create.hsCodeCandidate.reset();
    create.exportControlCodeCandidate.reset();
    create.classificationBasis.reset();
    EXPECT_EQ(create.encode().size(), 8U);
    // An empty basis string is still written, since only a reset optional is left out.
    create.classificationBasis = "";
    EXPECT_EQ(create.encode().at("classification_basis"), "");

    // A missing basis and an empty basis decode to different records, and the missing one is not
    // written back.
    const EnterpriseTradeTransaction absent =
        EnterpriseTradeTransaction::decode(withoutKey(kTransaction, "classification_basis"));
    EXPECT_FALSE(absent ==
                 EnterpriseTradeTransaction::decode(withKey(kTransaction, "classification_basis", "")));
    EXPECT_FALSE(absent.encode().contains("classification_basis"));
    // A customs declaration flag of true is decoded as given, not rejected.
    EXPECT_TRUE(
        EnterpriseTradeTransaction::decode(withKey(kTransaction, "customs_declaration_performed", true))
            .customsDeclarationPerformed);
}

// Party screenings.

const json kSourceReference =
    json::parse(R"({"source_id": "ofac-sdn", "source_url": "https://lists.example.test/sdn"})");
const json kScreeningCreate = json::parse(R"({
    "subject_type": "organization", "subject_name": "Example Trading Ltd.", "aliases": ["Example Trading", "ETL"],
    "ownership_snapshot": {"parent": "Example Holdings", "share": 0.6}, "data_source_type": "commercial_list",
    "list_version": "2024-06-01",
    "source_refs": [{"source_id": "ofac-sdn", "source_url": "https://lists.example.test/sdn"}],
    "external_result_evidence": {"evidence_id": "ev-9",
        "sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae", "reviewer_id": "rv-1",
        "source_url": "https://evidence.example.test/ev-9"},
    "match_status": "no_match", "match_reasons": ["name differs"]})");

// external_result_evidence is missing from this table; the test drives that key by hand because
// the driver's object change does not reach it.
const std::vector<KeyExpectation> kScreeningCreateTable = {
    {"subject_type", Req},       {"subject_name", Req},     {"aliases", Req},
    {"ownership_snapshot", Req}, {"data_source_type", Req}, {"list_version", Opt},
    {"source_refs", Req},        {"match_status", Req},     {"match_reasons", Req},
};

// The record's source_refs entry and evidence object carry shapes other than the create body's,
// and the record keeps them as given.
const json kScreening = json::parse(R"({
    "id": "sc-2", "tenant_id": "tenant-1", "workspace_id": "ws-1", "project_id": "proj-1",
    "transaction_id": "tr-3", "subject_type": "organization", "subject_name": "Example Trading Ltd.",
    "aliases": ["Example Trading", "ETL"], "ownership_snapshot": {"parent": "Example Holdings", "share": 0.6},
    "data_source_type": "commercial_list", "list_version": "2024-06-01",
    "source_refs": [{"source_id": "ofac-sdn", "consulted": true}],
    "external_result_evidence": {"sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae"},
    "match_status": "no_match", "match_reasons": ["name differs"], "status": "screened",
    "screening_performed": true, "review_required": false, "review_status": "not_required",
    "professional_review_ref": "PR-4", "professional_evidence_refs": [{"memo": "cleared by counsel"}],
    "decision_reason": "No match", "screening_input_snapshot_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "legal_clearance_granted": false, "formal_source_verified": false,
    "decision_boundary": "screening_assistance_only", "version": 1,
    "created_at": "2024-06-03T08:00:00Z", "updated_at": "2024-06-03T09:00:00Z"})");

// 29 keys, one for each key of kScreening; formal_source_verified is optional here, besides the
// usual tenant, workspace, list version, review reference and reason.
const std::vector<KeyExpectation> kScreeningTable = {
    {"id", Req},
    {"tenant_id", Opt},
    {"workspace_id", Opt},
    {"project_id", Req},
    {"transaction_id", Req},
    {"subject_type", Req},
    {"subject_name", Req},
    {"aliases", Req},
    {"ownership_snapshot", Req},
    {"data_source_type", Req},
    {"list_version", Opt},
    {"source_refs", Req},
    {"external_result_evidence", Req},
    {"match_status", Req},
    {"match_reasons", Req},
    {"status", Req},
    {"screening_performed", Req},
    {"review_required", Req},
    {"review_status", Req},
    {"professional_review_ref", Opt},
    {"professional_evidence_refs", Req},
    {"decision_reason", Opt},
    {"screening_input_snapshot_sha256", Req},
    {"legal_clearance_granted", Req},
    {"formal_source_verified", Opt},
    {"decision_boundary", Req},
    {"version", Req},
    {"created_at", Req},
    {"updated_at", Req},
};

// All four keys of a disposition are required; its evidence entry uses the same full shape as the
// create body's evidence.
const json kDisposition = json::parse(R"({"expected_version": 1, "target_status": "cleared",
    "evidence_refs": [{"evidence_id": "ev-9",
        "sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae", "reviewer_id": "rv-1",
        "source_url": "https://evidence.example.test/ev-9"}],
    "decision_reason": "Counsel confirmed no match"})");

TEST(EnterpriseTradeScreenings, ReadTheKeysOfTheirTables)
{
    testing::checkKeyRules<EnterpriseScreeningSourceReference>(kSourceReference,
                                                               {{"source_id", Req}, {"source_url", Opt}});
    expectRoundTrip<EnterpriseScreeningSourceReference>(kSourceReference);
    // The driver changes an object by adding a key, which a nested reference ignores; the
    // evidence reference is driven by hand below.
    testing::checkKeyRules<EnterprisePartyScreeningCreate>(
        withoutKey(kScreeningCreate, "external_result_evidence"), kScreeningCreateTable);
    expectRoundTrip<EnterprisePartyScreeningCreate>(kScreeningCreate);
    // A missing and a null evidence key both give an empty optional and compare equal, while
    // either differs from the full body.
    const EnterprisePartyScreeningCreate create = EnterprisePartyScreeningCreate::decode(kScreeningCreate);
    const EnterprisePartyScreeningCreate withoutEvidence =
        EnterprisePartyScreeningCreate::decode(withoutKey(kScreeningCreate, "external_result_evidence"));
    EXPECT_FALSE(withoutEvidence.externalResultEvidence.has_value());
    EXPECT_TRUE(withoutEvidence == EnterprisePartyScreeningCreate::decode(
                                       withKey(kScreeningCreate, "external_result_evidence", nullptr)));
    EXPECT_FALSE(withoutEvidence == create);
    // Changing only the nested digest must make the bodies compare unequal, so the digest takes
    // part in equality.
    json otherDigest = kScreeningCreate;
    otherDigest["external_result_evidence"]["sha256"] = "0000";
    EXPECT_FALSE(EnterprisePartyScreeningCreate::decode(otherDigest) == create);
    // A string where the evidence object belongs fails at the key itself, not inside it.
    testing::expectDecodingFailure<EnterprisePartyScreeningCreate>(
        withKey(kScreeningCreate, "external_result_evidence", "digest"), Kind::TypeMismatch,
        "external_result_evidence");
    testing::checkKeyRules<EnterprisePartyScreening>(kScreening, kScreeningTable);
    expectRoundTrip<EnterprisePartyScreening>(kScreening);
    testing::checkKeyRules<EnterpriseScreeningDisposition>(kDisposition, {{"expected_version", Req},
                                                                          {"target_status", Req},
                                                                          {"evidence_refs", Req},
                                                                          {"decision_reason", Req}});
    expectRoundTrip<EnterpriseScreeningDisposition>(kDisposition);

    // Nested references fail where they stand.
    json badEvidence = kScreeningCreate;
    // A missing member of the nested evidence is reported with a dotted path, and a non-object
    // list element with an index.
    badEvidence["external_result_evidence"].erase("sha256");
    testing::expectDecodingFailure<EnterprisePartyScreeningCreate>(badEvidence, Kind::KeyNotFound,
                                                                   "external_result_evidence.sha256");
    testing::expectDecodingFailure<EnterprisePartyScreening>(
        withKey(kScreening, "source_refs", json::array({3})), Kind::TypeMismatch, "source_refs[0]");
}

TEST(EnterpriseTradeScreenings, BodiesWriteWhatTheyAlwaysCarry)
{
    // An unset source_url is left out, so only source_id is written.
    const EnterpriseScreeningSourceReference source{"ofac-sdn", std::nullopt};
    EXPECT_EQ(source.encode(), json::parse(R"({"source_id": "ofac-sdn"})"));

    // Positional fields: subject type and name, aliases, ownership, data source type, list
    // version, source references, evidence, match status and reasons. Only the two unset optionals
    // are omitted; the empty list and object fields are still written, giving 8 keys.
    const EnterprisePartyScreeningCreate create{
        "person", "A. Example", {}, {}, "commercial_list", std::nullopt, {}, std::nullopt, "no_match", {}};
    const json body = create.encode();
    EXPECT_EQ(objectKeys(body),
              (std::set<std::string>{"subject_type", "subject_name", "aliases", "ownership_snapshot",
                                     "data_source_type", "source_refs", "match_status", "match_reasons"}));
    EXPECT_EQ(body.at("aliases"), json::array());
    EXPECT_EQ(body.at("ownership_snapshot"), json::object());

    // The disposition always writes its evidence list and reason, even when empty, and writes the
    // version as an integer.
    const json disposition = EnterpriseScreeningDisposition{1, "cleared", {}, ""}.encode();
    EXPECT_EQ(disposition.at("evidence_refs"), json::array());
    EXPECT_EQ(disposition.at("decision_reason"), "");
    EXPECT_TRUE(disposition.at("expected_version").is_number_integer());
}

// On the record the evidence is required: a missing key fails with KeyNotFound and a null with
// ValueNotFound, while an empty object is accepted.
TEST(EnterpriseTradeScreenings, RecordKeepsTheServiceShapes)
{
    testing::expectDecodingFailure<EnterprisePartyScreening>(
        withoutKey(kScreening, "external_result_evidence"), Kind::KeyNotFound, "external_result_evidence");
    testing::expectDecodingFailure<EnterprisePartyScreening>(
        withKey(kScreening, "external_result_evidence", nullptr), Kind::ValueNotFound,
        "external_result_evidence");
    EXPECT_TRUE(
        EnterprisePartyScreening::decode(withKey(kScreening, "external_result_evidence", json::object()))
            .externalResultEvidence.empty());

    // formal_source_verified has three states.
    const EnterprisePartyScreening missing =
        EnterprisePartyScreening::decode(withoutKey(kScreening, "formal_source_verified"));
    EXPECT_FALSE(missing.formalSourceVerified.has_value());
    EXPECT_TRUE(missing ==
                EnterprisePartyScreening::decode(withKey(kScreening, "formal_source_verified", nullptr)));
    EXPECT_FALSE(missing == EnterprisePartyScreening::decode(kScreening));

    // A true clearance decodes as given, while a string version still fails.
    EXPECT_TRUE(EnterprisePartyScreening::decode(withKey(kScreening, "legal_clearance_granted", true))
                    .legalClearanceGranted);
    testing::expectDecodingFailure<EnterprisePartyScreening>(withKey(kScreening, "version", "1"),
                                                             Kind::TypeMismatch, "version");
}

// Professional assignments.

const json kAssignmentCreate = json::parse(R"({"resource_type": "contract", "resource_id": "ct-5",
    "law_firm_id": "lf-2", "assigned_reviewer_user_id": "user-9", "valid_until": "2024-12-31T23:59:59Z"})");

const json kParkAssignmentCreate = json::parse(R"({"resource_type": "screening", "resource_id": "sc-2",
    "service_order_id": "so-8", "expected_resource_version": 1})");

// The assignment has 44 keys (checked below); the three summaries are objects, and
// conflict_evidence_sha256 is a list of digests.
const json kAssignment = json::parse(R"({
    "id": "pa-1", "tenant_id": "tenant-1", "enterprise_workspace_id": "ws-1", "law_firm_workspace_id": "ws-lf",
    "law_firm_organization_id": "org-lf", "project_id": "proj-1", "matter_id": "mt-4", "service_order_id": "so-8",
    "service_assignment_id": "sa-2", "resource_type": "contract", "resource_id": "ct-5", "law_firm_id": "lf-2",
    "assigned_reviewer_user_id": "user-9", "provisioning_id": "prov-3", "status": "active",
    "conflict_status": "cleared", "conflict_reference": "CC-11",
    "conflict_evidence_sha256": ["2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae"],
    "conflict_rule_references": [{"rule": "bar-3.7", "version": 2}], "conflict_reviewed_by_user_id": "user-10",
    "conflict_reviewed_at": "2024-06-04T08:00:00Z", "subject_snapshot_sha256": "abc1",
    "resource_input_snapshot_sha256": "abc2", "resource_version_snapshot": 2, "list_version_snapshot": "2024-06-01",
    "authorization_start_at": "2024-06-05T00:00:00Z", "authorization_end_at": "2024-12-31T23:59:59Z",
    "valid_from": "2024-06-05T00:00:00Z", "valid_until": "2024-12-31T23:59:59Z",
    "enterprise_summary": {"name": "Example Group"}, "project_summary": {"title": "Malaysia entry"},
    "resource_summary": {"title": "Distribution agreement", "reference": "CB-2024-07"},
    "conflict_check_id": "cc-11", "conflict_rule_version": "3", "conflict_party_snapshot_sha256": "abc3",
    "screening_list_version": "2024-06-01", "result_decision": "approved_with_comments",
    "result_reason": "Clause 9 to be amended", "result_evidence_refs": [{"sha256": "abc4"}],
    "legal_clearance_granted": false, "decision_boundary": "professional_review_only", "version": 3,
    "created_at": "2024-06-05T08:00:00Z", "updated_at": "2024-06-06T08:00:00Z"})");

// Built from the fixture's own keys, so table and fixture list the same 44 keys. The 12 listed
// here are required and every other key is optional; the rows follow the fixture's key order as
// items() yields it.
std::vector<KeyExpectation> assignmentTable()
{
    const std::set<std::string> required = {"id",
                                            "project_id",
                                            "resource_type",
                                            "resource_id",
                                            "assigned_reviewer_user_id",
                                            "status",
                                            "conflict_status",
                                            "resource_input_snapshot_sha256",
                                            "valid_until",
                                            "version",
                                            "created_at",
                                            "updated_at"};
    std::vector<KeyExpectation> table;
    for (const auto &item : kAssignment.items())
        table.push_back({item.key(), required.count(item.key()) != 0 ? Req : Opt});
    return table;
}

TEST(EnterpriseTradeAssignments, ReadTheKeysOfTheirTables)
{
    // Guards assignmentTable: a key added to or removed from the fixture changes this count.
    EXPECT_EQ(kAssignment.size(), 44U);
    testing::checkKeyRules<EnterpriseProfessionalAssignment>(kAssignment, assignmentTable());
    expectRoundTrip<EnterpriseProfessionalAssignment>(kAssignment);
    testing::checkKeyRules<EnterpriseProfessionalAssignmentCreate>(kAssignmentCreate,
                                                                   {{"resource_type", Req},
                                                                    {"resource_id", Req},
                                                                    {"law_firm_id", Req},
                                                                    {"assigned_reviewer_user_id", Req},
                                                                    {"valid_until", Req}});
    expectRoundTrip<EnterpriseProfessionalAssignmentCreate>(kAssignmentCreate);
    testing::checkKeyRules<EnterpriseParkProfessionalAssignmentCreate>(kParkAssignmentCreate,
                                                                       {{"resource_type", Req},
                                                                        {"resource_id", Req},
                                                                        {"service_order_id", Req},
                                                                        {"expected_resource_version", Req}});

    // The park body encodes in declaration order, resource type and id, service order, expected
    // version, and writes the version as an integer.
    const json park = EnterpriseParkProfessionalAssignmentCreate{"screening", "sc-2", "so-8", 1}.encode();
    EXPECT_EQ(park, kParkAssignmentCreate);
    EXPECT_TRUE(park.at("expected_resource_version").is_number_integer());
    EXPECT_EQ(
        (EnterpriseProfessionalAssignmentCreate{"contract", "ct-5", "lf-2", "user-9", "2024-12-31T23:59:59Z"}
             .encode()),
        kAssignmentCreate);
}

// displayTitle uses resource_summary's title when that key is present, even empty; otherwise the
// reference, otherwise resource_id. Keys match case-sensitively, so "Title" falls through to the
// resource id.
TEST(EnterpriseTradeAssignments, DisplayTitleTakesTitleThenReferenceThenResource)
{
    struct Case
    {
        const char *name;
        json summary; // null: no summary
        const char *expected;
    };
    const Case cases[] = {
        {"title and reference",
         {{"title", "Distribution agreement"}, {"reference", "CB-2024-07"}},
         "Distribution agreement"},
        {"reference only", {{"reference", "CB-2024-07"}}, "CB-2024-07"},
        {"empty title", {{"title", ""}, {"reference", "CB-2024-07"}}, ""},
        {"absent", nullptr, "ct-5"},
        {"empty", json::object(), "ct-5"},
        {"neither key", {{"name", "Distribution agreement"}}, "ct-5"},
        {"title in another case", {{"Title", "Distribution agreement"}}, "ct-5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A null case value removes resource_summary; any other value replaces it.
        const json answer = c.summary.is_null() ? withoutKey(kAssignment, "resource_summary")
                                                : withKey(kAssignment, "resource_summary", c.summary);
        EXPECT_EQ(EnterpriseProfessionalAssignment::decode(answer).displayTitle(), c.expected);
    }
    // A present title must be a string: a number fails with TypeMismatch and null with
    // ValueNotFound, with no fallback to the reference.
    testing::expectDecodingFailure<EnterpriseProfessionalAssignment>(
        withKey(kAssignment, "resource_summary", {{"title", 5}}), Kind::TypeMismatch,
        "resource_summary.title");
    testing::expectDecodingFailure<EnterpriseProfessionalAssignment>(
        withKey(kAssignment, "resource_summary", {{"title", nullptr}}), Kind::ValueNotFound,
        "resource_summary.title");
}

TEST(EnterpriseTradeAssignments, OnlyAReturnedClearanceCrossesTheBoundary)
{
    struct Case
    {
        const char *name;
        json flag; // discarded: the key is left out
        bool violates;
    };
    const Case cases[] = {
        {"missing", json(json::value_t::discarded), false},
        {"null", nullptr, false},
        {"false", false, false},
        {"true", true, true},
    };
    // Only an explicit true crosses the boundary; a missing, null or false clearance does not.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const json answer = c.flag.is_discarded() ? withoutKey(kAssignment, "legal_clearance_granted")
                                                  : withKey(kAssignment, "legal_clearance_granted", c.flag);
        EXPECT_EQ(EnterpriseProfessionalAssignment::decode(answer).violatesDecisionBoundary(), c.violates);
    }

    // A missing digest list and an empty one decode to different records; the empty list is
    // written back as [] and the missing one is left out.
    const EnterpriseProfessionalAssignment withoutDigests =
        EnterpriseProfessionalAssignment::decode(withoutKey(kAssignment, "conflict_evidence_sha256"));
    const EnterpriseProfessionalAssignment emptyDigests = EnterpriseProfessionalAssignment::decode(
        withKey(kAssignment, "conflict_evidence_sha256", json::array()));
    EXPECT_FALSE(withoutDigests == emptyDigests);
    EXPECT_EQ(emptyDigests.encode().at("conflict_evidence_sha256"), json::array());
    EXPECT_FALSE(withoutDigests.encode().contains("conflict_evidence_sha256"));
}

} // namespace
} // namespace brannoway::tradetest
