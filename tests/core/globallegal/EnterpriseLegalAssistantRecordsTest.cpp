/*
 * Tests the decoding and encoding of the legal assistant's sessions, requests, jurisdiction
 * contexts, escalations and events. Each type has a JSON fixture, a key table handed to
 * checkKeyRules that marks every key Required, Optional or Flag, and a round trip through decode
 * and encode. Further tests pin down the boundary checks: the six flags shared by sessions and
 * requests, the context's three-way rule, and the escalation's three flags. They also fix how
 * null, absent and empty values decode and encode.
 */
#include "Brannoway/globallegal/assistant/EnterpriseLegalAssistantRecords.h"

#include "Brannoway/support/RecordCodec.h"
#include "tests/core/globallegal/RegisterTestTables.h"
#include "tests/core/support/FieldRulesDriver.h"

#include <gtest/gtest.h>

#include <set>

namespace brannoway::assistanttest {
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

// Short aliases keep the long key tables to one readable column.
constexpr KeyRule Req = KeyRule::Required;
constexpr KeyRule Opt = KeyRule::Optional;
constexpr KeyRule Flag = KeyRule::Flag;

// Flags shared by sessions and requests. Each must be present, and any one set true makes
// violatesDecisionBoundary return true.
const char *const kSixFlags[] = {"model_execution_allowed", "answer_generated",  "legal_conclusion_confirmed",
                                 "human_review_completed",  "customer_released", "billable_ai_delivery"};

// Turns kSixFlags into Flag table entries, which joined places between a record's leading keys and
// its version and timestamp keys.
std::vector<KeyExpectation> sixFlags()
{
    std::vector<KeyExpectation> table;
    for (const char *flag : kSixFlags)
        table.push_back({flag, Flag});
    return table;
}

// Sessions and requests.

const json kSessionCreate =
    json::parse(R"({"session_reference": "AS-2024-01", "purpose": "market_entry_questions",
    "input_language_code": "zh", "output_language_code": "en"})");

// The withdraw body carries only the expected version and the reason's digest, and both are
// required.
const json kSessionWithdraw = json::parse(R"({"expected_version": 2,
    "withdrawal_reason_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae"})");

// A session record with every flag false and an enterprise_id that its table marks optional. The
// flag tests change one key of this baseline at a time.
const json kSession = json::parse(R"({
    "id": "as-1", "enterprise_id": "ent-1", "project_id": "proj-1", "session_reference": "AS-2024-01",
    "purpose": "market_entry_questions", "input_language_code": "zh", "output_language_code": "en",
    "status": "open", "model_execution_allowed": false, "answer_generated": false,
    "legal_conclusion_confirmed": false, "human_review_completed": false, "customer_released": false,
    "billable_ai_delivery": false, "version": 2, "created_at": "2024-09-01T08:00:00Z",
    "updated_at": "2024-09-01T09:00:00Z"})");

// One jurisdiction context as a request body writes it; kRequestCreate embeds the same object as
// its only context.
const json kContextInput = json::parse(R"({"context_layer": "host", "jurisdiction_code": "SG",
    "practice_area": "employment", "jurisdiction_pack_id": "jp-sg-emp-1"})");

// A request body with both optional digests present and one-element code lists, so the presence
// tests can reset or clear them.
const json kRequestCreate = json::parse(R"({
    "request_reference": "AQ-2024-07",
    "original_question_sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
    "translated_question_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "terminology_mapping_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "verified_fact_snapshot_sha256": "5e884898da28047151d0e56f8dc6292773603d0d6aabbdd62a11ef721d1542d8",
    "user_statement_snapshot_sha256": "a665a45920422f9d417e4867efdc4fb8a04a1f3fff1fa07e998e86f7f7a27ae3",
    "inference_boundary_sha256": "b3a8e0e1f9ab1bfe3a36f231f676f78bb30a519d2b21e6c530c0eee8ebb4a5d0",
    "business_activity_codes": ["hiring"], "subject_role_codes": ["employer"],
    "missing_fact_codes": ["headcount"], "as_of_date": "2024-09-01", "risk_level": "medium",
    "conflict_detected": false,
    "jurisdiction_contexts": [{"context_layer": "host", "jurisdiction_code": "SG", "practice_area": "employment",
                               "jurisdiction_pack_id": "jp-sg-emp-1"}]})");

// A request record whose decision_reason_codes order matters: the reordered copy in the presence
// test decodes as unequal.
const json kRequest = json::parse(R"({
    "id": "aq-1", "project_id": "proj-1", "session_id": "as-1", "request_reference": "AQ-2024-07",
    "original_question_sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
    "risk_level": "medium", "conflict_detected": false, "decision_reason_codes": ["needs_counsel", "cross_border"],
    "status": "registered", "model_execution_allowed": false, "answer_generated": false,
    "legal_conclusion_confirmed": false, "human_review_completed": false, "customer_released": false,
    "billable_ai_delivery": false, "version": 1, "created_at": "2024-09-01T08:00:00Z",
    "updated_at": "2024-09-01T09:00:00Z"})");

TEST(EnterpriseAssistantSessions, ReadTheKeysOfTheirTables)
{
    testing::checkKeyRules<EnterpriseGlobalAssistantSessionCreate>(kSessionCreate,
                                                                   {{"session_reference", Req},
                                                                    {"purpose", Req},
                                                                    {"input_language_code", Req},
                                                                    {"output_language_code", Req}});
    expectRoundTrip<EnterpriseGlobalAssistantSessionCreate>(kSessionCreate);
    testing::checkKeyRules<EnterpriseGlobalAssistantSessionWithdraw>(
        kSessionWithdraw, {{"expected_version", Req}, {"withdrawal_reason_sha256", Req}});
    expectRoundTrip<EnterpriseGlobalAssistantSessionWithdraw>(kSessionWithdraw);

    // Handed to checkKeyRules so the Flag entries can be tested against the session's boundary
    // check.
    const auto sessionFlagged = [](const EnterpriseGlobalAssistantSession &s) {
        return s.violatesDecisionBoundary();
    };
    // joined concatenates the three tables in order: identity and content keys, the six flags,
    // then version and timestamps.
    testing::checkKeyRules<EnterpriseGlobalAssistantSession>(
        kSession,
        joined({{{"id", Req},
                 {"enterprise_id", Opt},
                 {"project_id", Req},
                 {"session_reference", Req},
                 {"purpose", Req},
                 {"input_language_code", Req},
                 {"output_language_code", Req},
                 {"status", Req}},
                sixFlags(),
                {{"version", Req}, {"created_at", Req}, {"updated_at", Req}}}),
        sessionFlagged);
    expectRoundTrip<EnterpriseGlobalAssistantSession>(kSession);
}

TEST(EnterpriseAssistantRequests, ReadTheKeysOfTheirTables)
{
    testing::checkKeyRules<EnterpriseGlobalAssistantJurisdictionContextInput>(
        kContextInput, {{"context_layer", Req},
                        {"jurisdiction_code", Req},
                        {"practice_area", Req},
                        {"jurisdiction_pack_id", Opt}});
    expectRoundTrip<EnterpriseGlobalAssistantJurisdictionContextInput>(kContextInput);
    // Two of the fourteen keys are optional: the translated question digest and the terminology
    // mapping digest.
    testing::checkKeyRules<EnterpriseGlobalAssistantRequestCreate>(kRequestCreate,
                                                                   {{"request_reference", Req},
                                                                    {"original_question_sha256", Req},
                                                                    {"translated_question_sha256", Opt},
                                                                    {"terminology_mapping_sha256", Opt},
                                                                    {"verified_fact_snapshot_sha256", Req},
                                                                    {"user_statement_snapshot_sha256", Req},
                                                                    {"inference_boundary_sha256", Req},
                                                                    {"business_activity_codes", Req},
                                                                    {"subject_role_codes", Req},
                                                                    {"missing_fact_codes", Req},
                                                                    {"as_of_date", Req},
                                                                    {"risk_level", Req},
                                                                    {"conflict_detected", Req},
                                                                    {"jurisdiction_contexts", Req}});
    expectRoundTrip<EnterpriseGlobalAssistantRequestCreate>(kRequestCreate);

    const auto requestFlagged = [](const EnterpriseGlobalAssistantRequest &r) {
        return r.violatesDecisionBoundary();
    };
    // Unlike the session, where updated_at is required, the request's updated_at is optional.
    testing::checkKeyRules<EnterpriseGlobalAssistantRequest>(
        kRequest,
        joined({{{"id", Req},
                 {"project_id", Req},
                 {"session_id", Req},
                 {"request_reference", Req},
                 {"original_question_sha256", Req},
                 {"risk_level", Req},
                 {"conflict_detected", Req},
                 {"decision_reason_codes", Req},
                 {"status", Req}},
                sixFlags(),
                {{"version", Req}, {"created_at", Req}, {"updated_at", Opt}}}),
        requestFlagged);
    expectRoundTrip<EnterpriseGlobalAssistantRequest>(kRequest);

    // A context that fails its own table fails the question at its index.
    json badContext = kRequestCreate;
    // Removes a key from the first nested context only, so the failure must come from the nested
    // decode.
    badContext["jurisdiction_contexts"][0].erase("practice_area");
    // The reported path joins the list name, the element index in brackets and the nested key with
    // a dot.
    testing::expectDecodingFailure<EnterpriseGlobalAssistantRequestCreate>(
        badContext, Kind::KeyNotFound, "jurisdiction_contexts[0].practice_area");
}

TEST(EnterpriseAssistantRequests, SessionAndRequestShareTheSixFlagTest)
{
    for (const char *flag : kSixFlags) {
        SCOPED_TRACE(flag);
        EXPECT_TRUE(EnterpriseGlobalAssistantSession::decode(withKey(kSession, flag, true))
                        .violatesDecisionBoundary());
        EXPECT_TRUE(EnterpriseGlobalAssistantRequest::decode(withKey(kRequest, flag, true))
                        .violatesDecisionBoundary());
    }
    // conflict_detected is not one of the six flags, so setting it true does not cross the
    // boundary.
    EXPECT_FALSE(EnterpriseGlobalAssistantRequest::decode(withKey(kRequest, "conflict_detected", true))
                     .violatesDecisionBoundary());
}

TEST(EnterpriseAssistantRequests, RecordsAndBodiesFollowTheirOwnPresence)
{
    // The session requires updated_at, so an absent key gives KeyNotFound.
    testing::expectDecodingFailure<EnterpriseGlobalAssistantSession>(withoutKey(kSession, "updated_at"),
                                                                     Kind::KeyNotFound, "updated_at");
    // A null updated_at gives ValueNotFound instead, so for a required key null is not treated as
    // absent.
    testing::expectDecodingFailure<EnterpriseGlobalAssistantSession>(withKey(kSession, "updated_at", nullptr),
                                                                     Kind::ValueNotFound, "updated_at");
    // The request's optional updated_at decodes to nullopt when the key is absent.
    EXPECT_FALSE(
        EnterpriseGlobalAssistantRequest::decode(withoutKey(kRequest, "updated_at")).updatedAt.has_value());

    // A null enterprise_id decodes to an empty optional, and encode then leaves the key out rather
    // than writing null.
    const EnterpriseGlobalAssistantSession noEnterprise =
        EnterpriseGlobalAssistantSession::decode(withKey(kSession, "enterprise_id", nullptr));
    EXPECT_FALSE(noEnterprise.enterpriseID.has_value());
    EXPECT_FALSE(noEnterprise.encode().contains("enterprise_id"));
    // A version sent as a string fails with TypeMismatch, as it does for investment records.
    testing::expectDecodingFailure<EnterpriseGlobalAssistantSession>(withKey(kSession, "version", "3"),
                                                                     Kind::TypeMismatch, "version");

    EnterpriseGlobalAssistantRequestCreate create =
        EnterpriseGlobalAssistantRequestCreate::decode(kRequestCreate);
    // A reset optional is omitted from the encoded body.
    create.translatedQuestionSHA256.reset();
    // A cleared list is still written, as an empty array.
    create.businessActivityCodes.clear();
    const json body = create.encode();
    EXPECT_FALSE(body.contains("translated_question_sha256"));
    EXPECT_EQ(body.at("business_activity_codes"), json::array());

    // A context input with no pack id encodes exactly three keys.
    const EnterpriseGlobalAssistantJurisdictionContextInput withoutPack{"host", "SG", "employment",
                                                                        std::nullopt};
    EXPECT_EQ(objectKeys(withoutPack.encode()),
              (std::set<std::string>{"context_layer", "jurisdiction_code", "practice_area"}));

    // decision_reason_codes compare as ordered lists: swapping the two codes makes the records
    // unequal.
    EXPECT_FALSE(
        EnterpriseGlobalAssistantRequest::decode(withKey(
            kRequest, "decision_reason_codes", json::parse(R"(["cross_border", "needs_counsel"])"))) ==
        EnterpriseGlobalAssistantRequest::decode(kRequest));
}

// Jurisdiction contexts, escalations and events.

const json kContext = json::parse(R"({
    "id": "ac-1", "project_id": "proj-1", "request_id": "aq-1", "context_layer": "host", "jurisdiction_code": "SG",
    "practice_area": "employment", "jurisdiction_pack_id": "jp-sg-emp-1", "pack_version_snapshot": "2024.3",
    "pack_manifest_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "coverage_status": "covered", "professional_review_required": true, "citation_reuse_allowed": false,
    "legal_conclusion_confirmed": false, "version": 1, "created_at": "2024-09-01T08:00:00Z"})");

// expected_request_version belongs to the escalation body; the record does not keep it.
const json kEscalationCreate =
    json::parse(R"({"expected_request_version": 1, "escalation_reference": "AE-2024-02",
    "reason": "Needs counsel on work pass quota", "target_role": "external_counsel",
    "evidence_sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08"})");

// An escalation record with its three flags false, used as the baseline for the flag loop.
const json kEscalation = json::parse(R"({
    "id": "ae-1", "project_id": "proj-1", "request_id": "aq-1", "escalation_reference": "AE-2024-02",
    "reason": "Needs counsel on work pass quota", "target_role": "external_counsel",
    "evidence_sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08", "status": "open",
    "legal_conclusion_confirmed": false, "human_review_completed": false, "customer_released": false,
    "version": 1, "created_at": "2024-09-02T08:00:00Z"})");

// An event whose previous_hash and event_hash are plain strings; decoding reads them without
// linking events.
const json kEvent = json::parse(R"({
    "resource_type": "assistant_request", "resource_id": "aq-1", "resource_version": 1,
    "event_type": "request_registered",
    "actor_subject_sha256": "5e884898da28047151d0e56f8dc6292773603d0d6aabbdd62a11ef721d1542d8",
    "snapshot_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "previous_hash": "h-0", "event_hash": "h-1", "created_at": "2024-09-01T08:00:00Z"})");

TEST(EnterpriseAssistantContexts, ReadTheKeysOfTheirTables)
{
    testing::checkKeyRules<EnterpriseGlobalAssistantJurisdictionContext>(
        kContext, {{"id", Req},
                   {"project_id", Req},
                   {"request_id", Req},
                   {"context_layer", Req},
                   {"jurisdiction_code", Req},
                   {"practice_area", Req},
                   {"jurisdiction_pack_id", Opt},
                   {"pack_version_snapshot", Opt},
                   {"pack_manifest_sha256", Opt},
                   {"coverage_status", Req},
                   {"professional_review_required", Req},
                   {"citation_reuse_allowed", Req},
                   {"legal_conclusion_confirmed", Req},
                   {"version", Req},
                   {"created_at", Req}});
    expectRoundTrip<EnterpriseGlobalAssistantJurisdictionContext>(kContext);
    testing::checkKeyRules<EnterpriseGlobalAssistantEscalationCreate>(kEscalationCreate,
                                                                      {{"expected_request_version", Req},
                                                                       {"escalation_reference", Req},
                                                                       {"reason", Req},
                                                                       {"target_role", Req},
                                                                       {"evidence_sha256", Req}});
    expectRoundTrip<EnterpriseGlobalAssistantEscalationCreate>(kEscalationCreate);
    testing::checkKeyRules<EnterpriseGlobalAssistantEscalation>(
        kEscalation,
        {{"id", Req},
         {"project_id", Req},
         {"request_id", Req},
         {"escalation_reference", Req},
         {"reason", Req},
         {"target_role", Req},
         {"evidence_sha256", Req},
         {"status", Req},
         {"legal_conclusion_confirmed", Flag},
         {"human_review_completed", Flag},
         {"customer_released", Flag},
         {"version", Req},
         {"created_at", Req}},
        [](const EnterpriseGlobalAssistantEscalation &e) { return e.violatesDecisionBoundary(); });
    expectRoundTrip<EnterpriseGlobalAssistantEscalation>(kEscalation);
    // previous_hash is the only optional key of an event.
    testing::checkKeyRules<EnterpriseGlobalAssistantEvent>(kEvent, {{"resource_type", Req},
                                                                    {"resource_id", Req},
                                                                    {"resource_version", Req},
                                                                    {"event_type", Req},
                                                                    {"actor_subject_sha256", Req},
                                                                    {"snapshot_sha256", Req},
                                                                    {"previous_hash", Opt},
                                                                    {"event_hash", Req},
                                                                    {"created_at", Req}});
    expectRoundTrip<EnterpriseGlobalAssistantEvent>(kEvent);
}

TEST(EnterpriseAssistantContexts, ContextRequiresReviewAndForbidsReuseAndConclusions)
{
    // One row per combination tried: the three context booleans and the expected result of
    // violatesDecisionBoundary.
    struct Case
    {
        bool reviewRequired;
        bool citationReuse;
        bool conclusion;
        bool violates;
    };
    // Only the first row passes: review required, no citation reuse and no confirmed conclusion.
    // For example, {false,false,false} violates because review is not required, and
    // {true,true,false} violates because reuse is allowed.
    const Case cases[] = {
        {true, false, false, false}, {false, false, false, true}, {true, true, false, true},
        {false, true, false, true},  {true, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.reviewRequired << c.citationReuse << c.conclusion);
        json answer = kContext;
        answer["professional_review_required"] = c.reviewRequired;
        answer["citation_reuse_allowed"] = c.citationReuse;
        answer["legal_conclusion_confirmed"] = c.conclusion;
        EXPECT_EQ(EnterpriseGlobalAssistantJurisdictionContext::decode(answer).violatesDecisionBoundary(),
                  c.violates);
    }
    // The pack version is read only from pack_version_snapshot; stored under
    // jurisdiction_pack_version it is ignored and the field stays empty.
    const json otherKey =
        withKey(withoutKey(kContext, "pack_version_snapshot"), "jurisdiction_pack_version", "2024.3");
    EXPECT_FALSE(
        EnterpriseGlobalAssistantJurisdictionContext::decode(otherKey).jurisdictionPackVersion.has_value());
}

TEST(EnterpriseAssistantContexts, EscalationsAndEventsCarryWhatTheServiceKeeps)
{
    // Each of the escalation's three flags violates on its own.
    for (const char *flag : {"legal_conclusion_confirmed", "human_review_completed", "customer_released"}) {
        EXPECT_TRUE(EnterpriseGlobalAssistantEscalation::decode(withKey(kEscalation, flag, true))
                        .violatesDecisionBoundary())
            << flag;
    }
    const json body =
        EnterpriseGlobalAssistantEscalationCreate{
            1, "AE-2024-02", "Needs counsel", "external_counsel",
            "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08"}
            .encode();
    // Five arguments encode as five keys, with nothing else added.
    EXPECT_EQ(body.size(), 5U);
    EXPECT_TRUE(body.at("expected_request_version").is_number_integer());
    // The record's encode does not write expected_request_version.
    EXPECT_FALSE(EnterpriseGlobalAssistantEscalation::decode(kEscalation)
                     .encode()
                     .contains("expected_request_version"));

    // A discarded json value marks the absent case, so one loop covers both a null and a missing
    // previous_hash.
    for (const json &previous : {json(nullptr), json(json::value_t::discarded)}) {
        const json answer = previous.is_discarded() ? withoutKey(kEvent, "previous_hash")
                                                    : withKey(kEvent, "previous_hash", previous);
        const EnterpriseGlobalAssistantEvent event = EnterpriseGlobalAssistantEvent::decode(answer);
        // Both cases decode to nullopt and encode with no previous_hash key.
        EXPECT_FALSE(event.previousHash.has_value());
        EXPECT_FALSE(event.encode().contains("previous_hash"));
    }
    // The chain is carried, not checked: the second event does not link to the first.
    const json unlinked = json::array({kEvent, withKey(kEvent, "previous_hash", "h-unrelated")});
    // Each event decodes on its own, even though the second one's previous_hash matches no earlier
    // event_hash.
    for (const json &element : unlinked)
        EXPECT_NO_THROW((void)EnterpriseGlobalAssistantEvent::decode(element));
    // event_hash, unlike previous_hash, is required.
    testing::expectDecodingFailure<EnterpriseGlobalAssistantEvent>(withoutKey(kEvent, "event_hash"),
                                                                   Kind::KeyNotFound, "event_hash");
}

} // namespace
} // namespace brannoway::assistanttest
