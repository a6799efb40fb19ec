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

inline constexpr std::string_view kCaseID = "case-42";
inline constexpr std::int64_t kCaseVersion = 7;
inline constexpr std::string_view kReceiptKey = "receipt:0f8fad5b-d9cb-469f-a165-70867728950e";

} // namespace brannoway::testing
