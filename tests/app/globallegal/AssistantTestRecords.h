/*
 * Hand-built JSON fixtures for one legal assistant session and the request, context, escalation
 * and audit event tied to it, each parsed once at program start. The records point at each other
 * by id. The request names session "as-1", and the context, escalation and event all name request
 * "aq-1", so tests can load them together as one consistent project "P". Tests make variants by
 * passing a fixture to with, which leaves the shared constant as it was.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <string>

// Legal assistant answers written by hand from the records' contract: every flag false, one
// record of each kind under project "P", and a helper that changes members of a copy.
namespace calderwick::assistanttest {

// Same hex digits as kDigestA, in upper case.
inline const std::string kDigestUpper = "2C26B46B68FFC68FF99B453C1D30413413422D706483BFA0F98A5E886266E7AE";
// kDigestA is the question digest of kRequest and the snapshot digest of kEvent. kDigestB is the
// evidence digest of kEscalation and the actor digest of kEvent.
inline const std::string kDigestA = "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae";
inline const std::string kDigestB = "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9";

// Parsing runs during static initialization, so a malformed literal throws before any test starts.
// Being inline, each constant is one object shared by every translation unit that includes this
// header.
inline const nlohmann::json kSession = nlohmann::json::parse(R"({
    "id": "as-1", "enterprise_id": "ent-1", "project_id": "P", "session_reference": "AS-2026-01",
    "purpose": "country_comparison", "input_language_code": "zh-CN", "output_language_code": "zh-CN",
    "status": "open", "model_execution_allowed": false, "answer_generated": false,
    "legal_conclusion_confirmed": false, "human_review_completed": false, "customer_released": false,
    "billable_ai_delivery": false, "version": 3, "created_at": "2026-03-01T08:00:00Z",
    "updated_at": "2026-03-01T09:00:00Z"})");

inline const nlohmann::json kRequest = nlohmann::json::parse(R"({
    "id": "aq-1", "project_id": "P", "session_id": "as-1", "request_reference": "AQ-2026-07",
    "original_question_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "risk_level": "high", "conflict_detected": false, "decision_reason_codes": ["needs_counsel"],
    "status": "registered", "model_execution_allowed": false, "answer_generated": false,
    "legal_conclusion_confirmed": false, "human_review_completed": false, "customer_released": false,
    "billable_ai_delivery": false, "version": 4, "created_at": "2026-03-01T08:00:00Z"})");

inline const nlohmann::json kContext = nlohmann::json::parse(R"({
    "id": "ac-1", "project_id": "P", "request_id": "aq-1", "context_layer": "target_country",
    "jurisdiction_code": "SG", "practice_area": "general", "coverage_status": "covered",
    "professional_review_required": true, "citation_reuse_allowed": false,
    "legal_conclusion_confirmed": false, "version": 1, "created_at": "2026-03-01T08:00:00Z"})");

inline const nlohmann::json kEscalation = nlohmann::json::parse(R"({
    "id": "ae-1", "project_id": "P", "request_id": "aq-1", "escalation_reference": "AE-2026-02",
    "reason": "model_not_graduated", "target_role": "local_counsel",
    "evidence_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9", "status": "open",
    "legal_conclusion_confirmed": false, "human_review_completed": false, "customer_released": false,
    "version": 1, "created_at": "2026-03-02T08:00:00Z"})");

inline const nlohmann::json kEvent = nlohmann::json::parse(R"({
    "resource_type": "assistant_request", "resource_id": "aq-1", "resource_version": 1,
    "event_type": "request_registered",
    "actor_subject_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "snapshot_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "event_hash": "h-1", "created_at": "2026-03-01T08:00:00Z"})");

// The record is taken by value, so the caller's record is not touched. update replaces top-level
// keys found in changes and adds new ones; nested objects are swapped whole, not merged. Changes
// that are not an object throw. For example, with(kRequest, {{"status", "closed"}}) keeps version
// 4 and alters only status.
inline nlohmann::json with(nlohmann::json record, const nlohmann::json &changes)
{
    record.update(changes);
    return record;
}

} // namespace calderwick::assistanttest
