/*
 * Exercises the processor-chain disclosure, the processing consent, the consent-step task and the
 * disclosure response, each judged by isSafeTaskProcessorChainOnly. processingConsentExpectRows
 * decodes the given fixture with each row's JSON-pointer edits and compares the outcome with the
 * row's flag. Every table therefore reads as edits on one known-good fixture. Small builders make
 * candidate and processor lists of a chosen size, and the baseline blocker list with one code
 * removed, for rows that probe size and membership rules. Decode tests check round trips, which
 * keys are optional, and where extra keys are ignored or rejected.
 */
#include "Brannoway/agents/EnterpriseGovernedAgentProcessingConsent.h"

#include "Brannoway/agents/EnterpriseGovernedAgentProcessorDisclosure.h"
#include "tests/core/agents/GovernedAgentFixtures.h"
#include "tests/core/support/FieldRulesDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brannoway {
namespace {

using testing::digest;
using testing::Edit;
using testing::edited;
using testing::KeyRule;
using Disclosure = EnterpriseGovernedAgentTaskProcessingDisclosure;
using Consent = EnterpriseGovernedAgentProcessingConsent;
using ConsentTask = EnterpriseGovernedAgentProcessingConsentTask;
using ProcessingConsentAnswer = EnterpriseGovernedAgentProcessingDisclosureResponse;

// A table row: the name labels failures, the edits apply to the test's fixture, and safe is the
// expected result of isSafeTaskProcessorChainOnly.
struct ConsentRow
{
    const char *name;
    std::vector<Edit> edits;
    bool safe;
};

// T needs a static decode from JSON and an isSafeTaskProcessorChainOnly method. Each row decodes a
// fresh edited copy, so rows never affect one another.
template <typename T>
void processingConsentExpectRows(const nlohmann::json &fixture, const std::vector<ConsentRow> &rows)
{
    for (const ConsentRow &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(T::decode(edited(fixture, row.edits)).isSafeTaskProcessorChainOnly(), row.safe);
    }
}

// Repeats the fixture's first candidate count times; since the copies are identical, the
// 16-candidate row passing shows candidates are not checked for uniqueness.
nlohmann::json candidatesOf(std::size_t count)
{
    nlohmann::json list = nlohmann::json::array();
    for (std::size_t i = 0; i < count; ++i)
        list.push_back(testing::processorChainDisclosureJson().at("candidates").at(0));
    return list;
}

// Builds count copies of the fixture processor through the vector's count constructor and wraps
// them as a JSON array.
nlohmann::json processorsOf(std::size_t count)
{
    return nlohmann::json(std::vector<nlohmann::json>(count, testing::processorJson()));
}

/// The baseline task's five blockers without `code`.
nlohmann::json blockersWithout(std::string_view code)
{
    nlohmann::json list = nlohmann::json::array();
    for (const auto &blocker : testing::baselineBlockersJson()) {
        // Every entry equal to code is dropped, and each blocker must read as a string.
        if (blocker.get<std::string>() != code)
            list.push_back(blocker);
    }
    return list;
}

// Candidates, and processors per candidate, are allowed from 1 to 16. Provider names must stay
// under 161 characters, roles at most 100 and processor names at most 200. cross_border and
// confirmation_scope values are case-sensitive, and training "no" is refused. Regions and
// retention may carry no outer blank or line break. valid_until must be non-blank but is not
// parsed, and every call counter and recorded flag must stay zero or false.
TEST(EnterpriseGovernedAgentTaskProcessingDisclosure, ConfirmsTheProcessorChainAndNothingMore)
{
    const std::vector<ConsentRow> rows = {
        {"one candidate with one processor", {}, true},
        {"no candidate", {{"/candidates", nlohmann::json::array()}}, false},
        {"16 candidates", {{"/candidates", candidatesOf(16)}}, true},
        {"17 candidates", {{"/candidates", candidatesOf(17)}}, false},
        {"a candidate with no processor", {{"/candidates/0/processors", nlohmann::json::array()}}, false},
        {"a candidate with 16 processors", {{"/candidates/0/processors", processorsOf(16)}}, true},
        {"a candidate with 17 processors", {{"/candidates/0/processors", processorsOf(17)}}, false},
        {"a provider name of 161 characters",
         {{"/candidates/0/provider_name", std::string(161, 'p')}},
         false},
        {"training no", {{"/candidates/0/processors/0/training", "no"}}, false},
        {"cross-border potential", {{"/candidates/0/processors/0/cross_border", "potential"}}, true},
        {"cross-border No", {{"/candidates/0/processors/0/cross_border", "No"}}, false},
        {"a role of 100", {{"/candidates/0/processors/0/role", std::string(100, 'r')}}, true},
        {"a role of 101", {{"/candidates/0/processors/0/role", std::string(101, 'r')}}, false},
        {"a processor name of 200",
         {{"/candidates/0/processors/0/processor_name", std::string(200, 'n')}},
         true},
        {"a processor name of 201",
         {{"/candidates/0/processors/0/processor_name", std::string(201, 'n')}},
         false},
        {"a region with a leading space",
         {{"/candidates/0/processors/0/processing_region", " cn-north"}},
         false},
        {"a retention with a line break",
         {{"/candidates/0/processors/0/retention", "zero\nretention"}},
         false},
        {"a processor notice of another version",
         {{"/candidates/0/processors/0/notice_version", "other"}},
         true},
        {"route case_summary", {{"/route_task_type", "case_summary"}}, false},
        {"route document_generation", {{"/route_task_type", "document_generation"}}, true},
        {"the scope in capitals", {{"/confirmation_scope", "TASK_PROCESSOR_CHAIN_ONLY"}}, false},
        {"a blank validity", {{"/valid_until", "  \n"}}, false},
        {"a validity in any form", {{"/valid_until", "next month"}}, true},
        {"a model call", {{"/model_calls", 1}}, false},
        {"a memory read", {{"/memory_reads", 1}}, false},
        {"execution permitted", {{"/execution_permitted", true}}, false},
        {"the raw objective recorded", {{"/raw_objective_recorded", true}}, false},
        {"the execution payload recorded", {{"/execution_payload_recorded", true}}, false},
        {"an upper-case disclosure digest", {{"/disclosure_sha256", std::string(64, 'D')}}, false},
        {"an agent code of 81", {{"/agent_code", std::string(81, 'a')}}, false},
    };
    // A processor's own notice version is not compared, and the route task type passes for
    // document_generation but not for case_summary.
    processingConsentExpectRows<Disclosure>(testing::processorChainDisclosureJson(), rows);
}

TEST(EnterpriseGovernedAgentTaskProcessingDisclosure, DecodesPlainlyWithEveryKeyRequired)
{
    const nlohmann::json fixture = testing::processorChainDisclosureJson();
    const Disclosure disclosure = Disclosure::decode(fixture);
    EXPECT_EQ(disclosure.encode(), fixture);
    // An unknown top-level key is ignored by decode and leaves the result equal.
    EXPECT_TRUE(Disclosure::decode(testing::withKey(fixture, "extra", 1)) == disclosure);
    testing::expectEveryKeyRequired<Disclosure>(fixture);
    testing::expectEveryKeyRequired<EnterpriseGovernedAgentProcessorCandidate>(
        fixture.at("candidates").at(0));
    testing::expectEveryKeyRequired<EnterpriseGovernedAgentProcessorDisclosure>(testing::processorJson());
}

TEST(EnterpriseGovernedAgentProcessingConsent, SafetyTable)
{
    // Status and can_revoke must agree: active needs can_revoke true, revoked and processor_drift
    // need it false, and any other status fails. event_sequence may be 0 only for not_recorded,
    // and 2147483648 is refused for both sequences. Each digest and valid_until may be absent or
    // null, but a present value must be well-formed. binding_verified false or a replay does not
    // fail the check on its own.
    const std::vector<ConsentRow> rows = {
        {"active", {}, true},
        {"active without can_revoke", {{"/can_revoke", false}}, false},
        {"revoked with can_revoke", {{"/status", "revoked"}}, false},
        {"revoked", {{"/status", "revoked"}, {"/can_revoke", false}}, true},
        {"processor drift", {{"/status", "processor_drift"}, {"/can_revoke", false}}, true},
        {"an unknown status", {{"/status", "payload_drift"}, {"/can_revoke", false}}, false},
        {"event 0 not recorded",
         {{"/status", "not_recorded"}, {"/can_revoke", false}, {"/event_sequence", 0}},
         true},
        {"event 0 expired", {{"/status", "expired"}, {"/can_revoke", false}, {"/event_sequence", 0}}, false},
        {"event 0 active", {{"/event_sequence", 0}}, false},
        {"event 2147483648", {{"/event_sequence", 2147483648LL}}, false},
        {"task event 0", {{"/task_event_sequence", 0}}, false},
        {"task event 2147483647", {{"/task_event_sequence", 2147483647}}, true},
        {"task event 2147483648", {{"/task_event_sequence", 2147483648LL}}, false},
        {"a disclosure digest in upper case", {{"/disclosure_sha256", std::string(64, 'D')}}, false},
        {"a manifest digest of 63", {{"/processor_manifest_set_sha256", std::string(63, 'e')}}, false},
        {"no digests",
         {{"/disclosure_sha256", std::nullopt}, {"/processor_manifest_set_sha256", nullptr}},
         true},
        {"a validity of spaces", {{"/valid_until", "   "}}, false},
        {"no validity", {{"/valid_until", std::nullopt}}, true},
        {"a notice version with a tab", {{"/notice_version", "notice\t1"}}, false},
        {"an unverified binding alone", {{"/binding_verified", false}}, true},
        {"a replay", {{"/idempotent_replay", true}}, true},
        {"another scope", {{"/confirmation_scope", "preview_only"}}, false},
        {"a tool call", {{"/tool_calls", 1}}, false},
        {"the execution payload recorded", {{"/execution_payload_recorded", true}}, false},
    };
    processingConsentExpectRows<Consent>(testing::activeProcessingConsentJson(), rows);
}

TEST(EnterpriseGovernedAgentProcessingConsent, DecodesPlainlyWithOptionalNoticeDigestsAndValidity)
{
    const nlohmann::json fixture = testing::activeProcessingConsentJson();
    EXPECT_EQ(Consent::decode(fixture).encode(), fixture);
    // Rules come from the fixture's own keys, so any key the fixture gains becomes required unless
    // it joins the four optional names here.
    std::vector<testing::KeyExpectation> rules;
    for (const auto &item : fixture.items()) {
        const bool optional = item.key() == "notice_version" || item.key() == "disclosure_sha256" ||
                              item.key() == "processor_manifest_set_sha256" || item.key() == "valid_until";
        rules.push_back({item.key(), optional ? KeyRule::Optional : KeyRule::Required});
    }
    testing::checkKeyRules<Consent>(fixture, rules);
    // An optional key that is absent is left out on encode, as the not-recorded consent shows for
    // notice_version.
    EXPECT_FALSE(
        Consent::decode(testing::notRecordedProcessingConsentJson()).encode().contains("notice_version"));
}

TEST(EnterpriseGovernedAgentProcessingConsentTask, BlockersAndThePayloadChainFollowTheSubRecords)
{
    // Removes the envelope, review and execution-consent records together.
    const std::vector<Edit> noPayload = {{"/payload_envelope", std::nullopt},
                                         {"/human_review", std::nullopt},
                                         {"/execution_consent", std::nullopt}};
    // The baseline blockers must match exactly, with no duplicate, no unknown code and no missing
    // runtime, disclosure or assignment blocker, though human_review_pending may sit beside the
    // assignment blocker. A cancelled task keeps the same blockers, and payload_state must agree
    // with whether an envelope exists. The consent must name the task's current event, which must
    // be at least 1. can_execute must be false while can_cancel is not examined. An envelope needs
    // an execution consent beside it, and a review needs an envelope.
    const std::vector<ConsentRow> baseline = {
        {"nothing gathered", {}, true},
        {"cancelled with the same blockers", {{"/state", "cancelled"}, {"/can_cancel", false}}, true},
        {"cancelled with no blockers",
         {{"/state", "cancelled"}, {"/governance_blockers", nlohmann::json::array()}},
         false},
        {"the runtime blocker twice", {{"/governance_blockers/-", "execution_runtime_disabled"}}, false},
        {"the runtime blocker missing",
         {{"/governance_blockers", blockersWithout("execution_runtime_disabled")}},
         false},
        {"a code outside the ten", {{"/governance_blockers/-", "payload_unknown"}}, false},
        {"the disclosure blocker missing",
         {{"/governance_blockers", blockersWithout("processor_disclosure_missing")}},
         false},
        {"the assignment blocker missing",
         {{"/governance_blockers", blockersWithout("human_review_assignment_missing")}},
         false},
        {"a review blocker beside the assignment",
         {{"/governance_blockers/-", "human_review_pending"}},
         true},
        {"no envelope but state prepared", {{"/payload_state", "prepared"}}, false},
        {"an unknown payload state", {{"/payload_state", "collected"}}, false},
        {"task event 0",
         {{"/current_task_event_sequence", 0}, {"/processing_consent/task_event_sequence", 0}},
         false},
        {"a consent of another task event", {{"/processing_consent/task_event_sequence", 2}}, false},
        {"can execute", {{"/can_execute", true}}, false},
        {"can cancel ignored", {{"/can_cancel", false}}, true},
        {"a network call", {{"/network_calls", 1}}, false},
        {"an unsafe consent", {{"/processing_consent/confirmation_scope", "other"}}, false},
        {"a catalogue version of 81", {{"/catalog_version", std::string(81, 'c')}}, false},
        {"an envelope alone", {{"/payload_envelope", testing::notPreparedEnvelopeJson()}}, false},
        {"an unbound envelope and consent",
         {{"/payload_envelope", testing::notPreparedEnvelopeJson()},
          {"/execution_consent", testing::notRecordedExecutionConsentJson()}},
         true},
        {"a review without an envelope", {{"/human_review", testing::approvedReviewJson()}}, false},
    };
    processingConsentExpectRows<ConsentTask>(testing::baselineConsentStepTaskJson(), baseline);

    // With the full chain, an active consent rules out the processor and final-consent blockers,
    // and an approved review rules out the semantic-review blocker. A pending review passes only
    // with its own blockers listed, the semantic one included. The review must match the task
    // event, consent event, payload sequence and scan digest, with its binding verified.
    // payload_state must stay prepared, and envelope and review need an execution consent.
    const std::vector<ConsentRow> chain = {
        {"the whole chain", {}, true},
        {"the processor blocker against an active consent",
         {{"/governance_blockers/-", "processor_disclosure_missing"}},
         false},
        {"the final-consent blocker against an active consent",
         {{"/governance_blockers/-", "final_payload_execution_consent_missing"}},
         false},
        {"semantic review pending after approval",
         {{"/governance_blockers/-", "payload_semantic_review_pending"}},
         false},
        {"a pending review with its blockers",
         {{"/human_review", edited(testing::approvedReviewJson(), {{"/status", "pending"},
                                                                   {"/reviewer_assigned", false},
                                                                   {"/reviewed_payload_sha256", nullptr},
                                                                   {"/decision", nullptr},
                                                                   {"/reasoning_sha256", nullptr},
                                                                   {"/evidence_sha256", nullptr}})},
          {"/execution_consent", testing::notRecordedExecutionConsentJson()},
          {"/governance_blockers",
           nlohmann::json::array({"final_payload_execution_consent_missing",
                                  "human_review_assignment_missing", "payload_semantic_review_pending",
                                  "execution_runtime_disabled"})}},
         true},
        {"a pending review without the semantic blocker",
         {{"/human_review/status", "pending"},
          {"/human_review/reviewer_assigned", false},
          {"/human_review/reviewed_payload_sha256", nullptr},
          {"/human_review/decision", nullptr},
          {"/human_review/reasoning_sha256", nullptr},
          {"/human_review/evidence_sha256", nullptr},
          {"/execution_consent", testing::notRecordedExecutionConsentJson()},
          {"/governance_blockers",
           nlohmann::json::array({"final_payload_execution_consent_missing",
                                  "human_review_assignment_missing", "execution_runtime_disabled"})}},
         false},
        {"no payload records but state prepared", noPayload, false},
        {"an envelope and review without execution consent", {{"/execution_consent", std::nullopt}}, false},
        {"a review of another task event", {{"/human_review/task_event_sequence", 3}}, false},
        {"a review of another consent event",
         {{"/human_review/processing_consent_event_sequence", 1}},
         false},
        {"a review of another payload", {{"/human_review/payload_sequence", 2}}, false},
        {"a review of another scan", {{"/human_review/dlp_scan_sha256", digest('a')}}, false},
        {"an active consent behind an unbound review", {{"/human_review/binding_verified", false}}, false},
        {"state not collected against a prepared envelope", {{"/payload_state", "not_collected"}}, false},
        {"state binding unverified against a prepared envelope",
         {{"/payload_state", "binding_unverified"}},
         false},
    };
    processingConsentExpectRows<ConsentTask>(testing::consentStepTaskJson(), chain);
}

TEST(EnterpriseGovernedAgentProcessingConsentTask, DecodesPlainlyWithOptionalReceiptsThatDecodeStrictly)
{
    const nlohmann::json fixture = testing::consentStepTaskJson();
    const ConsentTask task = ConsentTask::decode(fixture);
    EXPECT_EQ(task.encode(), fixture);
    const ConsentTask bare = ConsentTask::decode(testing::baselineConsentStepTaskJson());
    // The baseline task decodes with none of the three optional sub-records.
    EXPECT_FALSE(bare.payloadEnvelope || bare.humanReview || bare.executionConsent);
    // A null envelope counts as absent and an unknown top-level key is ignored, so the result
    // still equals bare.
    EXPECT_TRUE(ConsentTask::decode(edited(testing::baselineConsentStepTaskJson(),
                                           {{"/payload_envelope", nullptr}, {"/extra", 1}})) == bare);
    // can_cancel is required to decode even though the baseline rows show its value does not
    // change the check.
    testing::expectDecodingFailure<ConsentTask>(testing::withoutKey(fixture, "can_cancel"),
                                                DecodingError::Kind::KeyNotFound, "can_cancel");
    // A nested receipt keeps its own strict rules.
    testing::expectDecodingFailure<ConsentTask>(edited(fixture, {{"/human_review/extra", 1}}),
                                                DecodingError::Kind::DataCorrupted, "human_review");
}

TEST(EnterpriseGovernedAgentProcessingDisclosureResponse, TheConsentMatchesTheTaskAndNamesTheDisclosure)
{
    // The response's consent and the task's copy of it must agree, so replaying only one fails. A
    // missing notice version fails even when both copies agree. A manifest digest changed in both
    // copies also fails, so it is checked against more than the two copies. The disclosure's agent
    // must match, and the disclosure and task must each pass on their own. valid_until may change
    // in both copies, and extra keys are ignored at every level.
    const std::vector<ConsentRow> rows = {
        {"a clean answer", {}, true},
        {"an extra key in each record",
         {{"/extra", 1},
          {"/processing_disclosure/extra", 1},
          {"/processing_consent/extra", 1},
          {"/task/extra", 1}},
         true},
        {"the consent replayed but not the task's copy",
         {{"/processing_consent/idempotent_replay", true}},
         false},
        {"both copies replayed",
         {{"/processing_consent/idempotent_replay", true},
          {"/task/processing_consent/idempotent_replay", true}},
         true},
        {"no notice version in both copies",
         {{"/processing_consent/notice_version", std::nullopt},
          {"/task/processing_consent/notice_version", nullptr}},
         false},
        {"another manifest digest in both copies",
         {{"/processing_consent/processor_manifest_set_sha256", digest('a')},
          {"/task/processing_consent/processor_manifest_set_sha256", digest('a')}},
         false},
        {"another agent in the disclosure", {{"/processing_disclosure/agent_code", "drafting"}}, false},
        {"an unsafe disclosure", {{"/processing_disclosure/candidates", nlohmann::json::array()}}, false},
        {"an unsafe task", {{"/task/can_execute", true}}, false},
        {"another validity in both copies",
         {{"/processing_consent/valid_until", "later"}, {"/task/processing_consent/valid_until", "later"}},
         true},
    };
    processingConsentExpectRows<ProcessingConsentAnswer>(testing::disclosureAnswerJson(), rows);

    // Kept as written: even a consent not yet recorded must name the disclosure.
    nlohmann::json notRecorded = testing::disclosureAnswerJson();
    // Swaps in the baseline task and the not-recorded consent, whose identifiers do not name the
    // disclosure, so the check fails.
    notRecorded["task"] = testing::baselineConsentStepTaskJson();
    notRecorded["processing_consent"] = testing::notRecordedProcessingConsentJson();
    EXPECT_FALSE(ProcessingConsentAnswer::decode(notRecorded).isSafeTaskProcessorChainOnly());
    // Copies the notice version and both digests from the active consent into both consent copies,
    // keeping the copies equal; that alone makes the check pass.
    for (const char *key : {"notice_version", "disclosure_sha256", "processor_manifest_set_sha256"}) {
        notRecorded["processing_consent"][key] = testing::activeProcessingConsentJson().at(key);
        notRecorded["task"]["processing_consent"][key] = testing::activeProcessingConsentJson().at(key);
    }
    EXPECT_TRUE(ProcessingConsentAnswer::decode(notRecorded).isSafeTaskProcessorChainOnly());

    // The fixture must round-trip through decode and encode, and each of its top-level keys is
    // required.
    const ProcessingConsentAnswer answer = ProcessingConsentAnswer::decode(testing::disclosureAnswerJson());
    EXPECT_EQ(answer.encode(), testing::disclosureAnswerJson());
    testing::expectEveryKeyRequired<ProcessingConsentAnswer>(testing::disclosureAnswerJson());
}

} // namespace
} // namespace brannoway
