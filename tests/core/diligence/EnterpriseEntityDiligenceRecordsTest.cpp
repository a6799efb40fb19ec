/*
 * Tests how the entity diligence records decode from JSON. The records are subject, authorization,
 * snapshot, relationship, correction and event. Each test starts from a well-formed fixture,
 * changes one key and checks the outcome. The key lists sort every key into required, optional or
 * fixed. The boundary table shows that a fixed key refuses any other value, with its own error
 * kind, coding path and description. Further tests show that list errors carry the element index,
 * that values are kept as sent while fixed values come from accessors, and that equality compares
 * aliases in order.
 */
#include "Brannoway/diligence/EnterpriseEntityDiligenceRecords.h"

#include "tests/core/diligence/DiligenceFixtures.h"
#include "tests/core/support/FieldRulesDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brannoway {
namespace {

using testing::KeyRule;
using RecordsKind = DecodingError::Kind;
using Subject = EnterpriseEntityDiligenceSubject;
using Authorization = EnterpriseEntityDiligenceAuthorization;
using RecordsSnapshot = EnterpriseEntityDiligenceSnapshot;
using Relationship = EnterpriseEntityDiligenceRelationship;
using Correction = EnterpriseEntityDiligenceCorrection;
using Event = EnterpriseEntityDiligenceEvent;

// Short names for the three rules handed to checkKeyRules. The driver decides what each rule
// tests, and the next test shows how a Fixed key fails on a wrong value, a wrong type or null.
constexpr KeyRule kRequired = KeyRule::Required;
constexpr KeyRule kOptional = KeyRule::Optional;
constexpr KeyRule kFixed = KeyRule::Fixed;

// Each list pairs a record's keys with their rules, checked against that record's well-formed
// fixture.
TEST(EnterpriseEntityDiligenceRecords, EachRecordReadsItsKeysByShape)
{
    // Every subject key is required except four fixed boundaries: external query, provider
    // connection, credit score and adverse action. The counts are required too, even though
    // decoding takes them as sent.
    testing::checkKeyRules<Subject>(testing::subjectJson(), {{"id", kRequired},
                                                             {"scope_type", kRequired},
                                                             {"entity_type", kRequired},
                                                             {"legal_name", kRequired},
                                                             {"jurisdiction_code", kRequired},
                                                             {"registration_identifier_sha256", kRequired},
                                                             {"registration_identifier_masked", kRequired},
                                                             {"aliases", kRequired},
                                                             {"snapshot_count", kRequired},
                                                             {"current_snapshot_count", kRequired},
                                                             {"relationship_count", kRequired},
                                                             {"pending_correction_count", kRequired},
                                                             {"idempotent_replay", kRequired},
                                                             {"created_at", kRequired},
                                                             {"updated_at", kRequired},
                                                             {"external_query_performed", kFixed},
                                                             {"provider_connection_state", kFixed},
                                                             {"automated_credit_score", kFixed},
                                                             {"automated_adverse_action", kFixed}});
    // The three revocation keys are the only optional keys of an authorization, and
    // external_query_performed is its only fixed key.
    testing::checkKeyRules<Authorization>(testing::authorizationJson(),
                                          {{"id", kRequired},
                                           {"subject_id", kRequired},
                                           {"lawful_purpose", kRequired},
                                           {"legal_basis_code", kRequired},
                                           {"purpose_description", kRequired},
                                           {"allowed_categories", kRequired},
                                           {"authorization_evidence_sha256", kRequired},
                                           {"data_subject_notice_state", kRequired},
                                           {"valid_from", kRequired},
                                           {"expires_at", kRequired},
                                           {"retention_until", kRequired},
                                           {"status", kRequired},
                                           {"version", kRequired},
                                           {"is_currently_valid", kRequired},
                                           {"revocation_reason", kOptional},
                                           {"revocation_evidence_sha256", kOptional},
                                           {"revoked_at", kOptional},
                                           {"idempotent_replay", kRequired},
                                           {"created_at", kRequired},
                                           {"external_query_performed", kFixed}});
    // effective_at is the only optional snapshot key. The snapshot carries the same four fixed
    // boundaries as the subject.
    testing::checkKeyRules<RecordsSnapshot>(testing::snapshotJson(), {{"id", kRequired},
                                                                      {"subject_id", kRequired},
                                                                      {"authorization_id", kRequired},
                                                                      {"category", kRequired},
                                                                      {"source_type", kRequired},
                                                                      {"source_publisher", kRequired},
                                                                      {"source_reference_sha256", kRequired},
                                                                      {"source_receipt_sha256", kRequired},
                                                                      {"payload_sha256", kRequired},
                                                                      {"captured_at", kRequired},
                                                                      {"effective_at", kOptional},
                                                                      {"expires_at", kRequired},
                                                                      {"verification_state", kRequired},
                                                                      {"provenance_note", kRequired},
                                                                      {"dispute_state", kRequired},
                                                                      {"is_current", kRequired},
                                                                      {"idempotent_replay", kRequired},
                                                                      {"created_at", kRequired},
                                                                      {"external_query_performed", kFixed},
                                                                      {"provider_connection_state", kFixed},
                                                                      {"automated_credit_score", kFixed},
                                                                      {"automated_adverse_action", kFixed}});
    // The related party may be named by related_subject_id or by a reference digest, and both are
    // optional. The display name is still required, and ownership and the validity window may also
    // be left out.
    testing::checkKeyRules<Relationship>(testing::relationshipJson(),
                                         {{"id", kRequired},
                                          {"subject_id", kRequired},
                                          {"authorization_id", kRequired},
                                          {"source_snapshot_id", kRequired},
                                          {"related_subject_id", kOptional},
                                          {"related_party_reference_sha256", kOptional},
                                          {"related_party_display_name", kRequired},
                                          {"relationship_type", kRequired},
                                          {"ownership_basis_points", kOptional},
                                          {"valid_from", kOptional},
                                          {"valid_until", kOptional},
                                          {"idempotent_replay", kRequired},
                                          {"created_at", kRequired},
                                          {"inferred_by_system", kFixed}});
    // The resolution keys and replacement_snapshot_id are optional. historical_snapshot_preserved
    // is the correction's only fixed key.
    testing::checkKeyRules<Correction>(testing::correctionJson(),
                                       {{"id", kRequired},
                                        {"subject_id", kRequired},
                                        {"source_snapshot_id", kRequired},
                                        {"reason_category", kRequired},
                                        {"statement", kRequired},
                                        {"evidence_sha256", kRequired},
                                        {"status", kRequired},
                                        {"version", kRequired},
                                        {"resolution_note", kOptional},
                                        {"resolution_evidence_sha256", kOptional},
                                        {"replacement_snapshot_id", kOptional},
                                        {"resolved_at", kOptional},
                                        {"idempotent_replay", kRequired},
                                        {"created_at", kRequired},
                                        {"updated_at", kRequired},
                                        {"historical_snapshot_preserved", kFixed}});
    testing::checkKeyRules<Event>(testing::eventJson(2, '6', testing::diligenceDigest('5')),
                                  {{"sequence", kRequired},
                                   {"action", kRequired},
                                   {"resource_type", kRequired},
                                   {"resource_id", kRequired},
                                   {"resource_version", kRequired},
                                   {"request_sha256", kRequired},
                                   {"payload_sha256", kRequired},
                                   {"previous_event_sha256", kOptional},
                                   {"event_sha256", kRequired},
                                   {"created_at", kRequired}});
}

// For every fixed key, a wrong value gives DataCorrupted, a wrong JSON type gives TypeMismatch and
// null gives ValueNotFound. The coding path is the bare key because each record is decoded at the
// root.
TEST(EnterpriseEntityDiligenceRecords, EveryBoundaryAcceptsOnlyItsFixedValue)
{
    // One mutation: which decoder to run, which fixture to change, the key and its new value, and
    // the expected error. Only DataCorrupted cases check the description.
    struct Case
    {
        const char *name;
        std::function<void(const nlohmann::json &)> decode;
        nlohmann::json fixture;
        std::string key;
        nlohmann::json value;
        RecordsKind kind;
        std::string description; // for data-corrupted failures
    };
    // Each lambda throws the decoded record away so that all five decoders fit one std::function
    // signature. Only the exception matters.
    const auto subject = [](const nlohmann::json &json) { (void)Subject::decode(json); };
    const auto authorization = [](const nlohmann::json &json) { (void)Authorization::decode(json); };
    const auto snapshot = [](const nlohmann::json &json) { (void)RecordsSnapshot::decode(json); };
    const auto relationship = [](const nlohmann::json &json) { (void)Relationship::decode(json); };
    const auto correction = [](const nlohmann::json &json) { (void)Correction::decode(json); };
    // s and n hold the subject and snapshot fixtures that several cases reuse.
    const nlohmann::json s = testing::subjectJson();
    const nlohmann::json n = testing::snapshotJson();
    // For the credit score, 0, false and "" all give DataCorrupted with "Expected null", not
    // TypeMismatch. For the Boolean boundaries, text or a number gives TypeMismatch. The
    // comparison of "Not_connected" shows case matters. Worked case: "snapshot overwritten" sets
    // historical_snapshot_preserved to false, so the correction decoder throws DataCorrupted, with
    // path "historical_snapshot_preserved" and description "Expected true".
    const std::vector<Case> cases = {
        {"outside query claimed", subject, s, "external_query_performed", true, RecordsKind::DataCorrupted,
         "Expected false"},
        {"outside query as text", subject, s, "external_query_performed", "false", RecordsKind::TypeMismatch,
         ""},
        {"outside query null", subject, s, "external_query_performed", nullptr, RecordsKind::ValueNotFound,
         ""},
        {"provider differs in case", subject, s, "provider_connection_state", "Not_connected",
         RecordsKind::DataCorrupted, "Expected not_connected"},
        {"provider connected", snapshot, n, "provider_connection_state", "connected",
         RecordsKind::DataCorrupted, "Expected not_connected"},
        {"provider as Boolean", subject, s, "provider_connection_state", false, RecordsKind::TypeMismatch,
         ""},
        {"provider null", subject, s, "provider_connection_state", nullptr, RecordsKind::ValueNotFound, ""},
        {"credit score 0", subject, s, "automated_credit_score", 0, RecordsKind::DataCorrupted,
         "Expected null"},
        {"credit score false", snapshot, n, "automated_credit_score", false, RecordsKind::DataCorrupted,
         "Expected null"},
        {"credit score text", subject, s, "automated_credit_score", "", RecordsKind::DataCorrupted,
         "Expected null"},
        {"adverse action taken", subject, s, "automated_adverse_action", true, RecordsKind::DataCorrupted,
         "Expected false"},
        {"adverse action on a snapshot", snapshot, n, "automated_adverse_action", true,
         RecordsKind::DataCorrupted, "Expected false"},
        {"authorization queried outside", authorization, testing::authorizationJson(),
         "external_query_performed", true, RecordsKind::DataCorrupted, "Expected false"},
        {"relationship inferred", relationship, testing::relationshipJson(), "inferred_by_system", true,
         RecordsKind::DataCorrupted, "Expected false"},
        {"relationship inferred as 0", relationship, testing::relationshipJson(), "inferred_by_system", 0,
         RecordsKind::TypeMismatch, ""},
        {"snapshot overwritten", correction, testing::correctionJson(), "historical_snapshot_preserved",
         false, RecordsKind::DataCorrupted, "Expected true"},
        {"preservation null", correction, testing::correctionJson(), "historical_snapshot_preserved", nullptr,
         RecordsKind::ValueNotFound, ""},
        {"preservation as 1", correction, testing::correctionJson(), "historical_snapshot_preserved", 1,
         RecordsKind::TypeMismatch, ""},
    };
    for (const Case &c : cases) {
        // Labels any failure inside this iteration with the case name, so a broken entry in the
        // table can be found.
        SCOPED_TRACE(c.name);
        try {
            // Decoding must throw. Reaching ADD_FAILURE means the changed answer was accepted.
            c.decode(testing::withKey(c.fixture, c.key, c.value));
            ADD_FAILURE() << "decoded";
        } catch (const DecodingError &error) {
            EXPECT_EQ(error.kind(), c.kind);
            EXPECT_EQ(error.codingPath().str(), c.key);
            // Only DataCorrupted cases give a description, so the other kinds skip this check.
            if (c.kind == RecordsKind::DataCorrupted) {
                EXPECT_EQ(error.debugDescription(), c.description);
            }
        }
    }
    // A missing boundary is not taken for null: the credit score and the preservation must be sent.
    testing::expectDecodingFailure<Subject>(testing::withoutKey(s, "automated_credit_score"),
                                            RecordsKind::KeyNotFound, "automated_credit_score");
    // As with the credit score, leaving the key out is KeyNotFound, which is distinct from the
    // ValueNotFound that an explicit null gives.
    testing::expectDecodingFailure<Correction>(
        testing::withoutKey(testing::correctionJson(), "historical_snapshot_preserved"),
        RecordsKind::KeyNotFound, "historical_snapshot_preserved");
}

// Element 0 is valid, so decoding reaches element 1. There the fixed inferred_by_system is true,
// and the error path must be prefixed with that index.
TEST(EnterpriseEntityDiligenceRecords, BoundaryFailuresInAListStandAtTheirElement)
{
    const nlohmann::json answer = {testing::relationshipJson(),
                                   testing::withKey(testing::relationshipJson(), "inferred_by_system", true)};
    try {
        (void)readList(answer, CodingPath{}, [](const nlohmann::json &element, const CodingPath &path) {
            return Relationship::decode(element, path);
        });
        ADD_FAILURE() << "decoded";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.kind(), RecordsKind::DataCorrupted);
        EXPECT_EQ(error.codingPath().str(), "[1].inferred_by_system");
        EXPECT_EQ(error.debugDescription(), "Expected false");
    }
}

TEST(EnterpriseEntityDiligenceRecords, ValuesAreTakenAsSentAndFixedValuesReadThroughMembers)
{
    // Decoding tests shape and boundaries only: a digest that is none and a negative count pass.
    nlohmann::json odd = testing::subjectJson();
    // A string that is no digest is still accepted, because decoding checks only that the value is
    // a string.
    odd["registration_identifier_sha256"] = "not-a-digest";
    // A negative count is accepted because only the JSON type is checked.
    odd["snapshot_count"] = -4;
    const Subject subject = Subject::decode(odd);
    EXPECT_EQ(subject.registrationIdentifierSHA256, "not-a-digest");
    EXPECT_EQ(subject.snapshotCount, -4);
    // Aliases keep their order, and non-ASCII text comes through unchanged.
    EXPECT_EQ(subject.aliases, (std::vector<std::string>{"示例", "Example"}));
    // The fixed boundaries are read through member functions, and each returns the one value its
    // decoder accepts.
    EXPECT_FALSE(subject.externalQueryPerformed());
    EXPECT_EQ(subject.providerConnectionState(), "not_connected");
    EXPECT_EQ(subject.automatedCreditScore(), std::nullopt);
    EXPECT_FALSE(subject.automatedAdverseAction());
    EXPECT_FALSE(Authorization::decode(testing::authorizationJson()).externalQueryPerformed());
    EXPECT_FALSE(Relationship::decode(testing::relationshipJson()).inferredBySystem());
    EXPECT_TRUE(Correction::decode(testing::correctionJson()).historicalSnapshotPreserved());

    // ownership_basis_points is optional: present, it decodes as a number; absent, it becomes
    // nullopt. Sent as the string "2550", it is rejected with TypeMismatch rather than converted.
    EXPECT_EQ(Relationship::decode(testing::relationshipJson()).ownershipBasisPoints, 2550);
    EXPECT_EQ(Relationship::decode(testing::withoutKey(testing::relationshipJson(), "ownership_basis_points"))
                  .ownershipBasisPoints,
              std::nullopt);
    testing::expectDecodingFailure<Relationship>(
        testing::withKey(testing::relationshipJson(), "ownership_basis_points", "2550"),
        RecordsKind::TypeMismatch, "ownership_basis_points");

    // The first event has no predecessor, so previous_event_sha256 is sent as null and decodes to
    // nullopt. id() yields 1, the first argument given to eventJson.
    const Event first =
        Event::decode(testing::withKey(testing::eventJson(1, '5', ""), "previous_event_sha256", nullptr));
    EXPECT_EQ(first.previousEventSHA256, std::nullopt);
    EXPECT_EQ(first.id(), 1);
}

// Equality covers the aliases as an ordered list. Swapping the two aliases makes two otherwise
// identical subjects unequal.
TEST(EnterpriseEntityDiligenceRecords, EqualityCoversEveryStoredFieldAliasOrderIncluded)
{
    const nlohmann::json fixture = testing::subjectJson();
    EXPECT_TRUE(Subject::decode(fixture) == Subject::decode(fixture));
    const nlohmann::json reordered = testing::withKey(fixture, "aliases", {"Example", "示例"});
    EXPECT_FALSE(Subject::decode(reordered) == Subject::decode(fixture));
}

} // namespace
} // namespace brannoway
