/*
 * Tests how the structured legal diff records turn to and from JSON: source locators, nodes,
 * artifacts, diff items, diffs, reviews, export receipts and the request bodies sent for them.
 * Decoded records are checked against fixture JSON, and failures are checked by error kind and key
 * path through the shared helpers checkType and expectDecodingFailure. keyTable builds the list of
 * key rules that checkType runs against each record. Further tests cover the artifact-kind text,
 * failures deep inside nested values, diffs kept exactly as sent, each record's own
 * decision-boundary test, and request bodies that write only the keys they hold.
 */
#include "Brannoway/globallegal/structureddiff/EnterpriseStructuredLegalDiff.h"

#include "Brannoway/support/RecordCodec.h"
#include "tests/core/globallegal/PrivacyDiffFixtures.h"
#include "tests/core/globallegal/RegisterTestTables.h"
#include "tests/core/support/FieldRulesDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace brannoway::structureddifftests {

using StructuredKind = DecodingError::Kind;
using testing::expectDecodingFailure;
using testing::KeyExpectation;
using testing::KeyRule;
using testing::withKey;
using testing::withoutKey;
using testing::registertables::checkType;
using testing::registertables::objectKeys;
using namespace testing::privacydifffixtures;

// Answers and bodies as the documentation of the register describes them: every key set, no
// null, lists not empty, flags on the side the client accepts.

const nlohmann::json kLocator = nlohmann::json::parse(R"({
    "kind": "document_page", "source_reference": "POL-7", "source_version": "2024.1", "page_number": 12,
    "table_reference": "T-3", "sheet_name": "Controls", "cell_reference": "B4", "record_type": "control",
    "record_id": "ctl-9", "field_name": "owner"})");

// Only page-level keys are set in the node's locator. The optional locator_sha256 is set too, so
// the fixture carries every key that the node's table names.
const nlohmann::json kNode = nlohmann::json::parse(R"({
    "node_key": "sec-4.2", "ordinal": 3, "heading_path": ["4 Data", "4.2 Retention"],
    "semantic_role": "obligation",
    "source_text_sha256": "1111111111111111111111111111111111111111111111111111111111111111",
    "normalized_text_sha256": "2222222222222222222222222222222222222222222222222222222222222222",
    "evidence_sha256": "3333333333333333333333333333333333333333333333333333333333333333",
    "locator": {"kind": "document_page", "source_reference": "POL-7", "source_version": "2024.1",
                "page_number": 12},
    "locator_sha256": "4444444444444444444444444444444444444444444444444444444444444444"})");

// A modified item with both its before and after sides set. ADiffIsCarriedAsSent reads back its
// after_ordinal of 2 to tell it apart from the added items that share its digest.
const nlohmann::json kItem = nlohmann::json::parse(R"({
    "item_sha256": "8888888888888888888888888888888888888888888888888888888888888888", "node_key": "sec-1",
    "change_kind": "modified", "before_ordinal": 1, "after_ordinal": 2,
    "before_heading_path": ["1 Scope"], "after_heading_path": ["2 Scope"],
    "before_source_text_sha256": "1111111111111111111111111111111111111111111111111111111111111111",
    "after_source_text_sha256": "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "before_normalized_text_sha256": "2222222222222222222222222222222222222222222222222222222222222222",
    "after_normalized_text_sha256": "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
    "before_evidence_sha256": "3333333333333333333333333333333333333333333333333333333333333333",
    "after_evidence_sha256": "cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc",
    "before_locator_sha256": "4444444444444444444444444444444444444444444444444444444444444444",
    "after_locator_sha256": "dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd",
    "professional_review_required": true, "risk_candidate": "medium", "legal_effect_confirmed": false})");

/// A record's key rules; the artifact kind, where the record has one, is read as a fixed key here
/// (no other text of the same type reads) and its values are the kind's own test.
std::vector<KeyExpectation> keyTable(std::initializer_list<const char *> required,
                                     std::initializer_list<const char *> optional = {},
                                     std::initializer_list<const char *> flags = {}, bool hasKind = false)
{
    // Rows follow the order of the arguments: the fixed kind row first, then the required,
    // optional and flag keys. For example, keyTable({"a"}, {"b"}, {}, true) gives artifact_kind
    // Fixed, a Required and b Optional.
    std::vector<KeyExpectation> rows;
    // Only the artifact and diff tables below pass hasKind as true. The other records get no
    // artifact_kind row.
    if (hasKind)
        rows.push_back({"artifact_kind", KeyRule::Fixed});
    for (const char *key : required)
        rows.push_back({key, KeyRule::Required});
    for (const char *key : optional)
        rows.push_back({key, KeyRule::Optional});
    for (const char *key : flags)
        rows.push_back({key, KeyRule::Flag});
    return rows;
}

TEST(EnterpriseStructuredLegalDiff, EachRecordReadsItsKeysByTheirRules)
{
    checkType<EnterpriseStructuredSourceLocator>(
        "locator", kLocator,
        keyTable({"kind", "source_reference", "source_version"},
                 {"page_number", "table_reference", "sheet_name", "cell_reference", "record_type",
                  "record_id", "field_name"}));
    checkType<EnterpriseStructuredLegalNode>(
        "node", kNode,
        keyTable({"node_key", "ordinal", "heading_path", "semantic_role", "source_text_sha256",
                  "normalized_text_sha256", "evidence_sha256", "locator"},
                 {"locator_sha256"}));
    // Review required is true in every record the client accepts: its being false is the claim, so
    // it reads as a plain required flag here and the boundary tests below cover it.
    checkType<EnterpriseStructuredArtifactRecord>(
        "artifact", kArtifact,
        keyTable({"id", "project_id", "artifact_reference", "version_label", "source_snapshot_sha256",
                  "normalization_profile", "normalization_profile_sha256", "manifest_sha256", "nodes",
                  "node_count", "version", "professional_review_required", "created_at"},
                 {"tenant_id", "enterprise_workspace_id", "enterprise_id", "previous_version_id"},
                 {"artifact_approved", "artifact_published"}, true));
    // An added item carries only its after side, as the next test shows. That is why every before_
    // and after_ key is optional, and only the digest, node key, change kind, risk and the two
    // flags are required.
    checkType<EnterpriseStructuredDiffItem>(
        "item", kItem,
        keyTable({"item_sha256", "node_key", "change_kind", "professional_review_required", "risk_candidate",
                  "legal_effect_confirmed"},
                 {"before_ordinal", "after_ordinal", "before_heading_path", "after_heading_path",
                  "before_source_text_sha256", "after_source_text_sha256", "before_normalized_text_sha256",
                  "after_normalized_text_sha256", "before_evidence_sha256", "after_evidence_sha256",
                  "before_locator_sha256", "after_locator_sha256"}));
    // Like the artifact, the diff reads artifact_kind as a fixed key. Its flags are the
    // legal-effect and auto-apply keys, which the boundary test treats as claims.
    checkType<EnterpriseStructuredDiffRecord>(
        "diff", kDiff,
        keyTable({"id", "project_id", "artifact_reference", "from_version_id", "to_version_id",
                  "from_manifest_sha256", "to_manifest_sha256", "algorithm_version", "items", "item_count",
                  "diff_sha256", "status", "professional_review_required", "created_at"},
                 {"tenant_id", "enterprise_workspace_id", "enterprise_id"},
                 {"legal_effect_confirmed", "auto_apply_performed"}, true));
    // The review has no optional keys, so an empty list is passed to keep its three flags in the
    // third argument.
    checkType<EnterpriseStructuredReviewRecord>(
        "review", kReview,
        keyTable(
            {"id", "project_id", "diff_id", "review_reference", "review_scope", "coverage_sha256",
             "highest_risk_candidate", "status", "version", "professional_review_required"},
            {},
            {"external_professional_review_completed", "legal_effect_confirmed", "remediation_completed"}));
    // The receipt's counts, digests and timestamp are all required. legal_effect_confirmed is its
    // only flag.
    checkType<EnterpriseStructuredDiffExportReceipt>(
        "receipt", kDiffReceipt,
        keyTable({"project_id", "artifact_version_count", "diff_count", "review_version_count", "event_count",
                  "snapshot_sha256", "last_event_sha256", "generated_at"},
                 {}, {"legal_effect_confirmed"}));
}

TEST(EnterpriseStructuredLegalDiff, TheArtifactKindIsOneOfItsThreeTexts)
{
    // Each pair holds an enum value and its wire text. Decoding the text and then encoding the
    // record must give back the same text, so the mapping runs both ways.
    for (const auto &[kind, raw] : kEnterpriseStructuredArtifactKinds) {
        const auto record =
            EnterpriseStructuredArtifactRecord::decode(withKey(kArtifact, "artifact_kind", raw));
        EXPECT_EQ(record.artifactKind, kind);
        EXPECT_EQ(record.encode().at("artifact_kind"), raw);
    }
    // A null kind fails as ValueNotFound rather than KeyNotFound, because the key is present. A
    // number fails as TypeMismatch instead.
    expectDecodingFailure<EnterpriseStructuredDiffRecord>(withKey(kDiff, "artifact_kind", nullptr),
                                                          StructuredKind::ValueNotFound, "artifact_kind");
    expectDecodingFailure<EnterpriseStructuredDiffRecord>(withKey(kDiff, "artifact_kind", 1),
                                                          StructuredKind::TypeMismatch, "artifact_kind");
    // Case variants, a plural and an empty text all fail as DataCorrupted on both artifact and
    // diff records, so the text must match exactly.
    for (const char *other : {"Policy", "POLICY", "policies", ""}) {
        SCOPED_TRACE(other);
        expectDecodingFailure<EnterpriseStructuredArtifactRecord>(
            withKey(kArtifact, "artifact_kind", other), StructuredKind::DataCorrupted, "artifact_kind");
        expectDecodingFailure<EnterpriseStructuredDiffRecord>(withKey(kDiff, "artifact_kind", other),
                                                              StructuredKind::DataCorrupted, "artifact_kind");
    }
}

TEST(EnterpriseStructuredLegalDiff, NestedValuesFailWhereTheyStand)
{
    nlohmann::json halfPage = kArtifact;
    // A fractional page number fails as TypeMismatch. The failure is reported at the full dotted
    // path, including the list index, not at the top-level key.
    halfPage["nodes"][0]["locator"]["page_number"] = 2.5;
    expectDecodingFailure<EnterpriseStructuredArtifactRecord>(halfPage, StructuredKind::TypeMismatch,
                                                              "nodes[0].locator.page_number");
    // Setting the same key back to the whole number 2 lets the record decode. This shows the
    // failure came from the fraction alone.
    halfPage["nodes"][0]["locator"]["page_number"] = 2;
    EXPECT_EQ(EnterpriseStructuredArtifactRecord::decode(halfPage).nodes.at(0).locator.pageNumber, 2);

    nlohmann::json riskless = kDiff;
    // Removing a required key from the first item fails as KeyNotFound, with the path running
    // through items[0].
    riskless["items"][0].erase("risk_candidate");
    expectDecodingFailure<EnterpriseStructuredDiffRecord>(riskless, StructuredKind::KeyNotFound,
                                                          "items[0].risk_candidate");
}

TEST(EnterpriseStructuredLegalDiff, ADiffIsCarriedAsSent)
{
    // An item the service gives only the after side of.
    const nlohmann::json added = nlohmann::json::parse(R"({
        "item_sha256": "8888888888888888888888888888888888888888888888888888888888888888", "node_key": "sec-9",
        "change_kind": "added", "after_ordinal": 9, "after_heading_path": ["9 Annex"],
        "after_source_text_sha256": "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
        "before_ordinal": null, "before_heading_path": null, "before_source_text_sha256": null,
        "professional_review_required": true, "risk_candidate": "low", "legal_effect_confirmed": false})");
    // The before keys here are explicit nulls, while the normalized, evidence and locator keys are
    // absent. Both forms read as empty optionals.
    const auto item = EnterpriseStructuredDiffItem::decode(added);
    EXPECT_FALSE(item.beforeOrdinal || item.beforeHeadingPath || item.beforeSourceTextSHA256 ||
                 item.beforeNormalizedTextSHA256 || item.beforeEvidenceSHA256 || item.beforeLocatorSHA256);
    EXPECT_EQ(item.afterOrdinal, 9);

    nlohmann::json miscounted = kDiff;
    // item_count says 5 while the list holds 4 items, two of them the same item. Decoding keeps
    // both values as sent, with no check of the count against the list and no removal of the
    // duplicates.
    miscounted["item_count"] = 5;
    miscounted["items"] = nlohmann::json::array({added, added, kItem, added});
    const auto diff = EnterpriseStructuredDiffRecord::decode(miscounted);
    EXPECT_EQ(diff.itemCount, 5);
    ASSERT_EQ(diff.items.size(), 4u);
    // Index 2 is kItem, the one modified item in the list, so its after_ordinal of 2 shows that
    // the list order was kept.
    EXPECT_EQ(diff.items[2].afterOrdinal, 2);
    // The same digest is the same item, whatever else differs.
    EXPECT_EQ(diff.items[0].id(), diff.items[2].id());
    // kItem and added share item_sha256. Equality still tells them apart, because node_key,
    // change_kind and the ordinals differ.
    EXPECT_FALSE(diff.items[0] == diff.items[2]);
}

TEST(EnterpriseStructuredLegalDiff, EachBoundaryTestFollowsItsRecord)
{
    // One row per check: a label for the failure message, the JSON to decode and whether the
    // boundary test should report a violation.
    struct Case
    {
        const char *name;
        nlohmann::json json;
        bool violates;
    };
    // Each lambda decodes into its own record type and asks that type's boundary test. A case's
    // JSON therefore only runs against the record it belongs to.
    auto artifact = [](const Case &c) {
        return EnterpriseStructuredArtifactRecord::decode(c.json).violatesDecisionBoundary();
    };
    auto diff = [](const Case &c) {
        return EnterpriseStructuredDiffRecord::decode(c.json).violatesDecisionBoundary();
    };
    auto review = [](const Case &c) {
        return EnterpriseStructuredReviewRecord::decode(c.json).violatesDecisionBoundary();
    };
    auto receipt = [](const Case &c) {
        return EnterpriseStructuredDiffExportReceipt::decode(c.json).violatesDecisionBoundary();
    };
    // Merged into a fixture, this sets professional_review_required to false. Every case that uses
    // it expects a violation.
    const nlohmann::json unreviewed = {{"professional_review_required", false}};
    // std::function lets the four lambdas, each a distinct type, share one array of records with
    // their cases.
    const struct
    {
        std::function<bool(const Case &)> test;
        std::vector<Case> cases;
    } records[] = {
        {artifact,
         {{"artifact as accepted", kArtifact, false},
          {"artifact without review", testing::registertables::merged(kArtifact, unreviewed), true},
          {"artifact approved", withKey(kArtifact, "artifact_approved", true), true},
          {"artifact published", withKey(kArtifact, "artifact_published", true), true}}},
        {diff,
         {{"diff as accepted", kDiff, false},
          {"diff without review", testing::registertables::merged(kDiff, unreviewed), true},
          {"diff with a legal effect", withKey(kDiff, "legal_effect_confirmed", true), true},
          {"diff applied", withKey(kDiff, "auto_apply_performed", true), true}}},
        {review,
         {{"review as accepted", kReview, false},
          {"review without review", testing::registertables::merged(kReview, unreviewed), true},
          {"review completed outside", withKey(kReview, "external_professional_review_completed", true),
           true},
          {"review with a legal effect", withKey(kReview, "legal_effect_confirmed", true), true},
          {"review remediated", withKey(kReview, "remediation_completed", true), true}}},
        {receipt,
         {{"receipt as accepted", kDiffReceipt, false},
          {"receipt with a legal effect", withKey(kDiffReceipt, "legal_effect_confirmed", true), true}}},
    };
    // Each failing check is tagged with its case name, so the failing row can be found without
    // counting indices.
    for (const auto &record : records) {
        for (const Case &c : record.cases)
            EXPECT_EQ(record.test(c), c.violates) << c.name;
    }
}

// Bodies.

TEST(EnterpriseStructuredLegalDiff, BodiesWriteWhatTheyHoldAndNothingElse)
{
    // The fields are given by position: kind, reference, version and page 12, with the remaining
    // six left empty. Encoding writes only the four set keys and leaves the empty ones out rather
    // than writing nulls.
    const EnterpriseStructuredSourceLocator page{
        "document_page", "POL-7", "2024.1", 12, {}, {}, {}, {}, {}, {}};
    EXPECT_EQ(page.encode(), nlohmann::json::parse(R"({"kind": "document_page", "source_reference": "POL-7",
                                                        "source_version": "2024.1", "page_number": 12})"));

    // The node has no locator digest. Its encoding omits locator_sha256 rather than writing null,
    // and nests the locator's own encoding.
    const EnterpriseStructuredLegalNode node{"sec-1", 1,   {"1 Scope"}, "clause",    "s",
                                             "n",     "e", page,        std::nullopt};
    const nlohmann::json written = node.encode();
    EXPECT_EQ(written.count("locator_sha256"), 0u);
    EXPECT_EQ(written.at("locator"), page.encode());

    // Contract is passed as the enum value and must be written as its wire text "contract" in the
    // body below.
    const EnterpriseStructuredArtifactCreate artifact{
        "POL-7", EnterpriseStructuredArtifactKind::Contract, "v2", "snap", "legal-normalize-v1", "profile",
        {node}};
    // The next-version body writes the artifact's keys and expected_version 3 side by side at the
    // top level, not with the artifact nested under a key of its own.
    const nlohmann::json next = EnterpriseStructuredArtifactNextVersion{3, artifact}.encode();
    EXPECT_EQ(next, nlohmann::json::parse(R"({
        "artifact_reference": "POL-7", "artifact_kind": "contract", "version_label": "v2",
        "source_snapshot_sha256": "snap", "normalization_profile": "legal-normalize-v1",
        "normalization_profile_sha256": "profile",
        "nodes": [{"node_key": "sec-1", "ordinal": 1, "heading_path": ["1 Scope"], "semantic_role": "clause",
                   "source_text_sha256": "s", "normalized_text_sha256": "n", "evidence_sha256": "e",
                   "locator": {"kind": "document_page", "source_reference": "POL-7", "source_version": "2024.1",
                               "page_number": 12}}],
        "expected_version": 3})"));

    // The diff create body writes exactly its three version and algorithm keys, with nothing
    // added.
    EXPECT_EQ(objectKeys(EnterpriseStructuredDiffCreate{"av-1", "av-2", "legal-structured-diff-v1"}.encode()),
              (std::set<std::string>{"from_version_id", "to_version_id", "algorithm_version"}));
}

TEST(EnterpriseStructuredLegalDiff, AReviewSendsItsAssessmentsInOrder)
{
    // The remediation action and date are left empty, so the encoding holds only five keys.
    const EnterpriseStructuredDiffAssessment plain{"item-a", "medium", "accept", "why", "ev", {}, {}};
    EXPECT_EQ(plain.encode(), nlohmann::json::parse(R"({"item_sha256": "item-a", "risk_candidate": "medium",
        "disposition_candidate": "accept", "rationale_sha256": "why", "evidence_sha256": "ev"})"));
    const EnterpriseStructuredDiffAssessment remedied{
        "item-b", "high", "reject", "why", "ev", "retrain", "2024-09-01T00:00:00Z"};
    // With both remediation values set, the encoding holds seven keys, one for each field.
    EXPECT_EQ(remedied.encode().size(), 7u);
    EXPECT_EQ(remedied.encode().at("remediation_action_code"), "retrain");

    // The fields are given by position: reference, scope, expected diff digest and reviewer
    // qualification digest, then the assessments with item-b before item-a.
    const EnterpriseStructuredReviewCreate review{
        "REV-1", "combined", "diff", "qualification", {remedied, plain}};
    const nlohmann::json written = review.encode();
    EXPECT_EQ(objectKeys(written),
              (std::set<std::string>{"review_reference", "review_scope", "expected_diff_sha256",
                                     "reviewer_qualification_evidence_sha256", "assessments"}));
    // Assessments are written in the order given, not sorted by item digest, so item-b stays ahead
    // of item-a.
    EXPECT_EQ(written.at("assessments"), nlohmann::json::array({remedied.encode(), plain.encode()}));
}

} // namespace brannoway::structureddifftests
