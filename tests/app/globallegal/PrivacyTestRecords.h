/*
 * Privacy governance records of the DPA, DSAR and PIA kinds, each built fresh by a function that
 * takes a base record, sets its id, and then applies the caller's changes as a JSON merge patch.
 * With merge_patch a member set to null deletes that key and a nested object merges member by
 * member, whereas the other test record helpers replace whole values. The 64-character constants
 * fill digest-shaped fields, and `decoded` gives the typed form that the register logic works on.
 */
#pragma once

// Privacy governance records of the three kinds as the service sends them, for the register's
// logic and screen tests: the wiring's DPA record, and a DSAR and a PIA written by hand.

#include "Brannoway/globallegal/privacy/EnterprisePrivacyGovernance.h"
#include "tests/core/globallegal/PrivacyDiffFixtures.h"

#include <nlohmann/json.hpp>

#include <string>

namespace calderwick::privacytest {

using nlohmann::json;

// Each constant is a run of 64 identical characters, the length of a hex SHA-256. kSHA1 to kSHA4
// equal the digests written into the DSAR and PIA literals below.
inline const std::string kSHA1(64, '1');
inline const std::string kSHA2(64, '2');
inline const std::string kSHA3(64, '3');
inline const std::string kSHA4(64, '4');
inline const std::string kSHA5(64, '5');
inline const std::string kSHA6(64, '6');
inline const std::string kSHA7(64, '7');
inline const std::string kSHAa(64, 'a');
// Equal to the policy_snapshot_sha256 in both the DSAR and PIA literals.
inline const std::string kPolicy = "fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210";

/// The wiring's DPA record with `changes` applied.
inline json dpa(const std::string &id, const json &changes = json::object())
{
    // Starts from a copy of the core fixture record, so the fixture itself is never altered.
    json record = brannoway::testing::privacydifffixtures::kDPARecord;
    // The id is set before the patch, so a `changes` containing "id" still wins over the argument.
    record["id"] = id;
    // Applies RFC 7396 merge patch semantics: null removes a key, and an empty object (the
    // default) changes nothing.
    record.merge_patch(changes);
    return record;
}

// Status is a required argument, so every DSAR a test builds states its own status; the base has
// no status member of its own.
inline json dsar(const std::string &id, const std::string &status, const json &changes = json::object())
{
    json record = json::parse(R"({
        "project_id": "proj-1", "case_reference": "DSAR-9",
        "requester_subject_sha256": "1111111111111111111111111111111111111111111111111111111111111111",
        "request_type": "erasure", "jurisdiction_code": "DE", "verification_method": "verified_contact",
        "received_at": "2024-05-01T00:00:00Z", "statutory_due_at": "2024-05-31T00:00:00Z",
        "deadline_policy_sha256": "2222222222222222222222222222222222222222222222222222222222222222",
        "exemption_reason_snapshot_sha256": "3333333333333333333333333333333333333333333333333333333333333333",
        "redaction_manifest_sha256": "4444444444444444444444444444444444444444444444444444444444444444",
        "policy_snapshot_sha256": "fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210",
        "policy_drift_detected": false, "professional_review_required": true,
        "version": 3, "created_at": "2024-05-02T08:00:00Z"})");
    record["id"] = id;
    // Set before the patch, so `changes` can override id and status, or remove them with null.
    record["status"] = status;
    record.merge_patch(changes);
    return record;
}

// The base PIA has drift detected, a "critical" residual risk candidate, consultation required and
// an empty subject_categories list.
inline json pia(const std::string &id, const json &changes = json::object())
{
    json record = json::parse(R"({
        "project_id": "proj-1", "assessment_reference": "PIA-3", "activity_reference": "ACT-1",
        "trigger_type": "high_risk_ai", "data_categories": ["health", "contact"], "subject_categories": [],
        "jurisdiction_codes": ["DE", "FR"],
        "necessity_proportionality_sha256": "1111111111111111111111111111111111111111111111111111111111111111",
        "risk_register_sha256": "2222222222222222222222222222222222222222222222222222222222222222",
        "mitigation_plan_sha256": "3333333333333333333333333333333333333333333333333333333333333333",
        "residual_risk_candidate": "critical", "consultation_required": true,
        "reassessment_due_at": "2025-05-01T00:00:00Z",
        "policy_snapshot_sha256": "fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210",
        "policy_drift_detected": true, "status": "active", "professional_review_required": true,
        "version": 2, "created_at": "2024-05-02T08:00:00Z"})");
    record["id"] = id;
    record.merge_patch(changes);
    return record;
}

// Passes a built record through the typed record's own decode, so tests see the fields as the
// register holds them.
inline brannoway::EnterprisePrivacyGovernanceRecord decoded(const json &record)
{
    return brannoway::EnterprisePrivacyGovernanceRecord::decode(record);
}

} // namespace calderwick::privacytest
