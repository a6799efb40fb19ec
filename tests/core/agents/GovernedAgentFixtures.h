#pragma once

#include "Brannoway/agents/EnterpriseGovernedAgentPlanReceipt.h"
#include "Brannoway/agents/EnterpriseGovernedAgentPreview.h"
#include "tests/core/support/FieldRulesDriver.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace brannoway::testing {

// One clean fixture per answer, and edits that a table row applies to it. The clean answers
// fit each other: the receipt answer repeats the clean preview, and both fit the plan-receipt
// request made from `previewRequest()` for case "case-42" at version 7.

/// A digest of 64 copies of `c`.
inline std::string digest(char c)
{
    return std::string(64, c);
}

/// One change to a fixture: the value at a JSON pointer replaced, or removed when absent.
struct Edit
{
    std::string pointer;
    std::optional<nlohmann::json> value;
};

inline nlohmann::json edited(nlohmann::json json, const std::vector<Edit> &edits)
{
    for (const Edit &edit : edits) {
        const nlohmann::json::json_pointer pointer(edit.pointer);
        if (edit.value)
            json[pointer] = *edit.value;
        else
            json.at(pointer.parent_pointer()).erase(pointer.back());
    }
    return json;
}

/// For records whose every key is required, nested records included (the field-rule driver's
/// changed value of an object only adds a key, which a plainly decoded record drops): a key
/// removed, null or of another JSON type fails at that key.
template <typename T> void expectEveryKeyRequired(const nlohmann::json &fixture)
{
    using Kind = DecodingError::Kind;
    for (const auto &item : fixture.items()) {
        SCOPED_TRACE("key " + item.key());
        expectDecodingFailure<T>(withoutKey(fixture, item.key()), Kind::KeyNotFound, item.key());
        expectDecodingFailure<T>(withKey(fixture, item.key(), nullptr), Kind::ValueNotFound, item.key());
        expectDecodingFailure<T>(withKey(fixture, item.key(), mistyped(item.value())), Kind::TypeMismatch,
                                 item.key());
    }
}

inline nlohmann::json planNodeJson(const std::string &id, std::vector<std::string> dependencies)
{
    return {{"node_id", id},
            {"capability", "clause_extraction"},
            {"dependencies", std::move(dependencies)},
            {"status", "planned"},
            {"budget_units", 10},
            {"max_retries", 0},
            {"requires_human_review", false}};
}

inline nlohmann::json disclosureJson()
{
    return {{"processing_mode", "local_synthetic_preview"},
            {"external_processing", false},
            {"processors", nlohmann::json::array()},
            {"confirmation_scope", "preview_only"},
            {"execution_permitted", false}};
}

inline nlohmann::json planJson()
{
    return {{"nodes", {planNodeJson("n1", {}), planNodeJson("n2", {"n1"}), planNodeJson("n3", {"n1", "n2"})}},
            {"node_count", 3},
            {"max_depth", 3},
            {"max_parallelism", 1},
            {"max_retries_per_node", 0},
            {"budget_units", 30}};
}

/// The counters and flags of an answer that claims no work.
inline nlohmann::json noExecutionJson()
{
    return {{"network_calls", 0},
            {"model_calls", 0},
            {"tool_calls", 0},
            {"memory_reads", 0},
            {"raw_objective_recorded", false},
            {"execution_permitted", false}};
}

/// `rules` and the rule of every key of `noExecutionJson()`: all required.
inline std::vector<KeyExpectation> withExecutionClaimKeys(std::vector<KeyExpectation> rules)
{
    const nlohmann::json claims = noExecutionJson();
    for (const auto &item : claims.items())
        rules.push_back({item.key(), KeyRule::Required});
    return rules;
}

/// A zero-execution preview answering `previewRequest()`.
inline nlohmann::json cleanPreviewJson()
{
    nlohmann::json json = {{"agent_code", "contract-review"},
                           {"catalog_version", "catalog-2026.1"},
                           {"policy_version", "policy-7"},
                           {"request_sha256", digest('1')},
                           {"requested_tools", {"alpha", "beta"}},
                           {"processing_disclosure", disclosureJson()},
                           {"scope", {{"scope_type", "enterprise"}, {"scope_sha256", digest('2')}}},
                           {"plan", planJson()},
                           {"receipt",
                            {{"receipt_id", "preview-receipt-1"},
                             {"receipt_sha256", digest('3')},
                             {"created_at", "2026-12-14T05:00:00Z"},
                             {"edition", "base"},
                             {"catalog_version", "catalog-2026.1"},
                             {"policy_version", "policy-7"},
                             {"policy_sha256", digest('4')},
                             {"scope_sha256", digest('2')},
                             {"request_sha256", digest('1')}}}};
    json["receipt"].update(noExecutionJson());
    return json;
}

/// The service's answer persisting the clean preview for case version 7.
inline nlohmann::json receiptAnswerJson()
{
    const nlohmann::json preview = cleanPreviewJson();
    nlohmann::json json = {{"agent_code", "contract-review"},
                           {"catalog_version", "catalog-2026.1"},
                           {"policy_version", "policy-7"},
                           {"request_sha256", digest('5')},
                           {"requested_tools", {"alpha", "beta"}},
                           {"processing_disclosure", preview.at("processing_disclosure")},
                           {"scope", preview.at("scope")},
                           {"resource",
                            {{"resource_type", "case"},
                             {"resource_version", 7},
                             {"resource_sha256", digest('6')},
                             {"access_binding_sha256", digest('7')},
                             {"resource_binding_sha256", digest('8')}}},
                           {"plan", preview.at("plan")},
                           {"persistence",
                            {{"receipt_id", "receipt-01"},
                             {"persisted", true},
                             {"idempotent_replay", false},
                             {"resource_sequence", 3},
                             {"previous_event_sha256", digest('9')},
                             {"event_sha256", digest('a')},
                             {"created_at", "2026-12-14T05:01:00Z"}}}};
    json["persistence"].update(noExecutionJson());
    return json;
}

/// The preview request the clean preview answers: tools in the caller's order, the objective
/// with blanks around it.
inline EnterpriseGovernedAgentPreviewRequest previewRequest()
{
    return EnterpriseGovernedAgentPreviewRequest::make("contract-review", "catalog-2026.1", "policy-7",
                                                       "  Review the supplier contract.\n",
                                                       {"beta", "alpha"});
}

// The payload-governance chain of one task at event 4 whose processing consent is at event 2:
// an envelope prepared as payload 3, an approved review of it and an active single execution
// consent. Every receipt is safe and the records bind to one another.

/// The counters and permission of a payload-governance receipt that claims no call.
inline nlohmann::json noCallsJson()
{
    return {{"execution_permitted", false},
            {"network_calls", 0},
            {"model_calls", 0},
            {"tool_calls", 0},
            {"memory_reads", 0}};
}

/// `noExecutionJson()` and no execution payload recorded: a task-scoped answer's claims.
inline nlohmann::json noTaskExecutionJson()
{
    nlohmann::json json = noExecutionJson();
    json["execution_payload_recorded"] = false;
    return json;
}

/// An envelope before any payload: every optional key present with null.
inline nlohmann::json notPreparedEnvelopeJson()
{
    nlohmann::json json = {{"status", "not_prepared"},
                           {"payload_sequence", 0},
                           {"payload_envelope_sha256", nullptr},
                           {"prepared_payload_sha256", nullptr},
                           {"dlp_scan_sha256", nullptr},
                           {"dlp_decision", nullptr},
                           {"normalization_version", nullptr},
                           {"dlp_pipeline_version", nullptr},
                           {"dlp_policy_version", nullptr},
                           {"semantic_policy_version", nullptr},
                           {"semantic_lexicon_snapshot_sha256", nullptr},
                           {"aead_algorithm", nullptr},
                           {"key_version", nullptr},
                           {"finding_count", 0},
                           {"finding_types", nlohmann::json::array()},
                           {"finding_counts", nlohmann::json::object()},
                           {"semantic_signal_count", 0},
                           {"semantic_signal_types", nlohmann::json::array()},
                           {"deterministic_passes", 2},
                           {"binding_verified", false},
                           {"idempotent_replay", false},
                           {"raw_payload_recorded", false},
                           {"plaintext_payload_recorded", false}};
    json.update(noCallsJson());
    return json;
}

/// Payload 3, prepared and bound, with two finding types and a semantic signal.
inline nlohmann::json preparedEnvelopeJson()
{
    nlohmann::json json = notPreparedEnvelopeJson();
    json.update({{"status", "prepared"},
                 {"payload_sequence", 3},
                 {"payload_envelope_sha256", digest('b')},
                 {"prepared_payload_sha256", digest('c')},
                 {"dlp_scan_sha256", digest('d')},
                 {"dlp_decision", "human_review_required"},
                 {"normalization_version", "nfc-1"},
                 {"dlp_pipeline_version", "dlp-pipeline-4"},
                 {"dlp_policy_version", "dlp-policy-9"},
                 {"semantic_policy_version", "semantic-2"},
                 {"semantic_lexicon_snapshot_sha256", digest('e')},
                 {"aead_algorithm", "AES-256-GCM"},
                 {"key_version", "key-2026-12"},
                 {"finding_count", 3},
                 {"finding_types", {"pii.email", "pii.phone"}},
                 {"finding_counts", {{"pii.email", 2}, {"pii.phone", 1}}},
                 {"semantic_signal_count", 1},
                 {"semantic_signal_types", {"privilege_marker"}},
                 {"binding_verified", true}});
    return json;
}

/// The approved review of the prepared envelope.
inline nlohmann::json approvedReviewJson()
{
    nlohmann::json json = {{"status", "approved"},
                           {"event_sequence", 2},
                           {"task_event_sequence", 4},
                           {"processing_consent_event_sequence", 2},
                           {"payload_sequence", 3},
                           {"payload_envelope_sha256", digest('b')},
                           {"prepared_payload_sha256", digest('c')},
                           {"dlp_scan_sha256", digest('d')},
                           {"dlp_decision", "human_review_required"},
                           {"reviewer_assigned", true},
                           {"reviewed_payload_sha256", digest('c')},
                           {"decision", "approved"},
                           {"reasoning_sha256", digest('f')},
                           {"evidence_sha256", digest('0')},
                           {"binding_verified", true},
                           {"idempotent_replay", false},
                           {"plaintext_payload_recorded", false}};
    json.update(noCallsJson());
    return json;
}

/// The active single execution consent for the prepared envelope.
inline nlohmann::json activeExecutionConsentJson()
{
    nlohmann::json json = {{"status", "active"},
                           {"event_sequence", 1},
                           {"task_event_sequence", 4},
                           {"processing_consent_event_sequence", 2},
                           {"payload_sequence", 3},
                           {"payload_envelope_sha256", digest('b')},
                           {"prepared_payload_sha256", digest('c')},
                           {"dlp_scan_sha256", digest('d')},
                           {"max_uses", 1},
                           {"valid_until", "2026-12-14T06:00:00Z"},
                           {"binding_verified", true},
                           {"can_revoke", true},
                           {"idempotent_replay", false},
                           {"confirmation_scope", "current_final_payload_single_execution_intent"}};
    json.update(noCallsJson());
    return json;
}

/// An execution consent never recorded, bound to no payload.
inline nlohmann::json notRecordedExecutionConsentJson()
{
    nlohmann::json json = activeExecutionConsentJson();
    json.update({{"status", "not_recorded"},
                 {"event_sequence", 0},
                 {"processing_consent_event_sequence", 0},
                 {"payload_sequence", 0},
                 {"payload_envelope_sha256", nullptr},
                 {"prepared_payload_sha256", nullptr},
                 {"dlp_scan_sha256", nullptr},
                 {"valid_until", nullptr},
                 {"binding_verified", false},
                 {"can_revoke", false}});
    return json;
}

inline constexpr std::string_view kNoticeVersion = "processing-notice-2026.1";

/// The active processing consent of task event 4, at consent event 2.
inline nlohmann::json activeProcessingConsentJson()
{
    nlohmann::json json = {{"status", "active"},
                           {"event_sequence", 2},
                           {"task_event_sequence", 4},
                           {"notice_version", kNoticeVersion},
                           {"disclosure_sha256", digest('d')},
                           {"processor_manifest_set_sha256", digest('e')},
                           {"valid_until", "2027-01-14T00:00:00Z"},
                           {"binding_verified", true},
                           {"can_revoke", true},
                           {"idempotent_replay", false},
                           {"confirmation_scope", "task_processor_chain_only"}};
    json.update(noTaskExecutionJson());
    return json;
}

/// A processing consent not yet recorded for task event 1: no notice, digests or validity.
inline nlohmann::json notRecordedProcessingConsentJson()
{
    nlohmann::json json = activeProcessingConsentJson();
    json.update({{"status", "not_recorded"},
                 {"event_sequence", 0},
                 {"task_event_sequence", 1},
                 {"binding_verified", false},
                 {"can_revoke", false}});
    for (const char *key :
         {"notice_version", "disclosure_sha256", "processor_manifest_set_sha256", "valid_until"})
        json.erase(key);
    return json;
}

inline nlohmann::json processorJson()
{
    return {{"role", "model_provider"},
            {"processor_name", "Example Cloud Inference"},
            {"model_family", "general-llm-4"},
            {"processing_region", "cn-north"},
            {"retention", "zero retention after response"},
            {"training", "not_declared_by_registry"},
            {"cross_border", "no"},
            {"notice_version", kNoticeVersion}};
}

/// The processor chain disclosed for the task: one candidate with one processor.
inline nlohmann::json processorChainDisclosureJson()
{
    nlohmann::json json = {{"notice_version", kNoticeVersion},
                           {"disclosure_sha256", digest('d')},
                           {"processor_manifest_set_sha256", digest('e')},
                           {"agent_code", "contract-review"},
                           {"route_task_type", "legal_qa"},
                           {"candidates",
                            {{{"provider_name", "Example Cloud"},
                              {"model_family", "general-llm-4"},
                              {"processors", {processorJson()}}}}},
                           {"valid_until", "2027-01-14T00:00:00Z"},
                           {"confirmation_scope", "task_processor_chain_only"}};
    json.update(noTaskExecutionJson());
    return json;
}

/// The fields every task record shares at event 4 with the whole chain: only the runtime
/// blocker stands.
inline nlohmann::json chainTaskJson()
{
    nlohmann::json json = {{"task_sha256", digest('9')},
                           {"agent_code", "contract-review"},
                           {"catalog_version", "catalog-2026.1"},
                           {"policy_version", "policy-7"},
                           {"state", "awaiting_governance"},
                           {"payload_state", "prepared"},
                           {"can_execute", false},
                           {"can_cancel", true},
                           {"governance_blockers", {"execution_runtime_disabled"}},
                           {"processing_consent", activeProcessingConsentJson()},
                           {"payload_envelope", preparedEnvelopeJson()},
                           {"human_review", approvedReviewJson()},
                           {"execution_consent", activeExecutionConsentJson()}};
    json.update(noTaskExecutionJson());
    return json;
}

/// The five blockers of a task that holds nothing yet.
inline nlohmann::json baselineBlockersJson()
{
    return {"processor_disclosure_missing", "final_payload_execution_consent_missing", "payload_dlp_missing",
            "human_review_assignment_missing", "execution_runtime_disabled"};
}

/// The consent-step task holding the whole chain.
inline nlohmann::json consentStepTaskJson()
{
    nlohmann::json json = chainTaskJson();
    json["current_task_event_sequence"] = 4;
    return json;
}

/// The consent-step task at event 1 before anything was gathered.
inline nlohmann::json baselineConsentStepTaskJson()
{
    nlohmann::json json = consentStepTaskJson();
    json.update({{"payload_state", "not_collected"},
                 {"current_task_event_sequence", 1},
                 {"governance_blockers", baselineBlockersJson()},
                 {"processing_consent", notRecordedProcessingConsentJson()}});
    for (const char *key : {"payload_envelope", "human_review", "execution_consent"})
        json.erase(key);
    return json;
}

/// The answer of recording the consent: the disclosure, the consent and the task.
inline nlohmann::json disclosureAnswerJson()
{
    return {{"processing_disclosure", processorChainDisclosureJson()},
            {"processing_consent", activeProcessingConsentJson()},
            {"task", consentStepTaskJson()}};
}

/// A runtime admitted and queued, with counts that add up.
inline nlohmann::json queuedRuntimeJson()
{
    return {{"admitted", true},
            {"observability_ready", true},
            {"status", "queued"},
            {"outcome", "queued"},
            {"reason_category", "none"},
            {"current_event_sequence", 3},
            {"logical_steps_started", 5},
            {"logical_steps_terminal", 2},
            {"physical_calls_started", 4},
            {"physical_calls_succeeded", 2},
            {"physical_calls_failed", 1},
            {"physical_calls_blocked", 0},
            {"deadline_at", "2026-12-14T07:00:00Z"},
            {"last_transition_at", "2026-12-14T06:00:00Z"},
            {"can_execute", false},
            {"execution_permitted", false},
            {"external_calls", 0},
            {"worker_identity_disclosed", false},
            {"lease_token_disclosed", false}};
}

/// A runtime that has not admitted the task: no time stamps, nothing counted.
inline nlohmann::json notAdmittedRuntimeJson()
{
    nlohmann::json json = queuedRuntimeJson();
    json.update({{"admitted", false},
                 {"status", "not_admitted"},
                 {"outcome", "awaiting_admission"},
                 {"current_event_sequence", 0},
                 {"logical_steps_started", 0},
                 {"logical_steps_terminal", 0},
                 {"physical_calls_started", 0},
                 {"physical_calls_succeeded", 0},
                 {"physical_calls_failed", 0}});
    json.erase("deadline_at");
    json.erase("last_transition_at");
    return json;
}

/// A new governance-hold task: awaiting at its creating event, the consent not recorded,
/// nothing gathered, the five blockers that implies.
inline nlohmann::json governanceHoldTaskJson()
{
    nlohmann::json json = {{"task_id", "task-01"},
                           {"task_sha256", digest('9')},
                           {"agent_code", "contract-review"},
                           {"catalog_version", "catalog-2026.1"},
                           {"policy_version", "policy-7"},
                           {"state", "awaiting_governance"},
                           {"payload_state", "not_collected"},
                           {"governance_blockers", baselineBlockersJson()},
                           {"can_execute", false},
                           {"can_cancel", true},
                           {"plan_receipt_event_sha256", digest('a')},
                           {"current_lifecycle_event",
                            {{"event_sequence", 1},
                             {"event_type", "intake_created"},
                             {"event_sha256", digest('7')},
                             {"created_at", "2026-12-14T05:02:00Z"}}},
                           {"processing_consent", notRecordedProcessingConsentJson()},
                           {"execution_runtime", notAdmittedRuntimeJson()},
                           {"idempotent_replay", false}};
    json.update(noTaskExecutionJson());
    return json;
}

/// The governance-hold task with the whole chain, all bound to its creating event.
inline nlohmann::json chainHoldTaskJson()
{
    nlohmann::json json = governanceHoldTaskJson();
    const nlohmann::json chain = chainTaskJson();
    for (const char *key : {"payload_state", "governance_blockers", "processing_consent", "payload_envelope",
                            "human_review", "execution_consent"})
        json[key] = chain.at(key);
    for (const char *record : {"processing_consent", "human_review", "execution_consent"})
        json[record]["task_event_sequence"] = 1;
    return json;
}

/// The answer to a payload-governance command: the whole chain, once at the top and once as
/// the task's copies.
inline nlohmann::json payloadGovernanceAnswerJson()
{
    const nlohmann::json task = consentStepTaskJson();
    return {{"payload_envelope", task.at("payload_envelope")},
            {"human_review", task.at("human_review")},
            {"execution_consent", task.at("execution_consent")},
            {"processing_consent", task.at("processing_consent")},
            {"task", task}};
}

/// The agent the clean preview is of: it allows "alpha", "beta" and "gamma".
inline nlohmann::json catalogAgentJson()
{
    return {{"code", "contract-review"},
            {"name", "合同审查"},
            {"summary", "Reads a contract and lists its clauses."},
            {"catalog_version", "catalog-2026.1"},
            {"policy_version", "policy-7"},
            {"allowed_scope_types", {"enterprise", "case"}},
            {"allowed_tools", {"alpha", "beta", "gamma"}},
            {"max_limits",
             {{"max_nodes", 4},
              {"max_depth", 3},
              {"max_parallelism", 1},
              {"max_retries_per_node", 0},
              {"max_budget_units", 40}}},
            {"processing_mode", "local_synthetic_preview"},
            {"external_processing", false},
            {"human_review_required_for_execution", true}};
}

/// A safe catalogue holding `catalogAgentJson()` alone.
inline nlohmann::json catalogAnswerJson()
{
    return {{"catalog_version", "catalog-2026.1"}, {"policy_version", "policy-7"},
            {"policy_sha256", digest('c')},        {"processing_mode", "local_synthetic_preview"},
            {"external_processing", false},        {"agents", {catalogAgentJson()}}};
}

/// The edits that cancel `governanceHoldTaskJson()` at event 2.
inline std::vector<Edit> cancelledHoldEdits()
{
    return {{"/state", "cancelled"},
            {"/can_cancel", false},
            {"/current_lifecycle_event/event_sequence", 2},
            {"/current_lifecycle_event/event_type", "intake_cancelled"},
            {"/current_lifecycle_event/previous_event_sha256", digest('7')},
            {"/processing_consent/task_event_sequence", 2}};
}

/// The answer of revoking the processing consent of the task at event 1, before any payload:
/// the consent revoked at its event 2, so the disclosure counts as missing again.
inline nlohmann::json revokedConsentAnswerJson()
{
    nlohmann::json consent = activeProcessingConsentJson();
    consent.update({{"status", "revoked"}, {"task_event_sequence", 1}, {"can_revoke", false}});
    nlohmann::json task = baselineConsentStepTaskJson();
    task["processing_consent"] = consent;
    return {{"processing_disclosure", processorChainDisclosureJson()},
            {"processing_consent", consent},
            {"task", task}};
}

inline constexpr std::string_view kCaseID = "case-42";
inline constexpr std::int64_t kCaseVersion = 7;
inline constexpr std::string_view kReceiptKey = "receipt:0f8fad5b-d9cb-469f-a165-70867728950e";

} // namespace brannoway::testing
