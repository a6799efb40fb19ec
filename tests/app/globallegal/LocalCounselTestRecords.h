/*
 * Fixed JSON records for the local counsel register tests, forming one chain: profile "prof-1",
 * offering "off-1" of that profile, engagement "eng-1" of that offering, opinion "op-1" on that
 * engagement, and an event of the engagement. The engagement's version snapshots (2 and 1) equal
 * the profile's and offering's versions, and its qualification and input digests reappear in the
 * opinion. The service order and its first two events are references to the shared core fixtures,
 * not copies of them. Tests build variants through `with`, which leaves the constants unchanged.
 */
#pragma once

#include "tests/core/globallegal/GlobalLegalFixtures.h"

#include <nlohmann/json.hpp>

#include <string>

// Local counsel answers written by hand from the records' contract, every flag false: a
// profile, an offering of it, an engagement, an opinion and an event; the service order and its
// first events come from the core fixtures.
namespace calderwick::localcounseltest {

using nlohmann::json;

// Equal to the profile's qualification_reference_sha256, the offering's scope_snapshot_sha256 and
// the engagement's offering_scope_snapshot_sha256.
inline const std::string kDigestA = "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae";
// Equal to the profile's insurance evidence digest, the offering's terms digest and the
// qualification_snapshot_sha256 of both the engagement and the opinion.
inline const std::string kDigestB = "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9";

// Takes `record` by value and copies each top-level member of `changes` over it through nlohmann's
// update, which replaces nested objects whole instead of merging them; both arguments must be JSON
// objects.
inline json with(json record, const json &changes)
{
    record.update(changes);
    return record;
}

// Version 2, which the engagement records as profile_version_snapshot; its
// qualification_valid_until matches the opinion's.
inline const json kProfile = json::parse(R"({"id": "prof-1", "version": 2, "law_firm_id": "firm-1",
    "law_firm_name": "Harbour Law LLP", "member_id": "member-1", "jurisdiction_code": "SG",
    "subdivision_code": "SG-01", "qualification_type": "advocate_and_solicitor",
    "qualification_reference_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "qualification_valid_from": "2020-01-01", "qualification_valid_until": "2027-01-01",
    "insurance_evidence_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "insurance_valid_until": "2026-06-30", "practice_areas": ["corporate"], "industry_categories": ["fintech"],
    "language_codes": ["en", "zh"], "service_timezone": "Asia/Singapore"})");

// Version 1, which the engagement records as offering_version_snapshot; profile_id and law_firm_id
// tie it to kProfile.
inline const json kOffering = json::parse(R"({"id": "off-1", "title": "Market entry review",
    "version": 1, "profile_id": "prof-1", "law_firm_id": "firm-1", "law_firm_name": "Harbour Law LLP",
    "service_reference": "HL-MER", "service_type": "regulatory_review", "jurisdiction_code": "SG",
    "practice_area": "corporate", "language_codes": ["en"], "industry_categories": ["fintech"],
    "budget_band": "medium", "sla_business_hours": 48,
    "scope_snapshot_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "terms_snapshot_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "valid_from": "2025-01-01", "valid_until": "2025-12-31"})");

// An active engagement at version 3 whose conflicts are cleared and whose NDA is accepted, with
// empty reference lists and the four flags payment_settled, government_submission_performed,
// representation_authorized and outcome_guaranteed all false.
inline const json kEngagement = json::parse(R"({"id": "eng-1", "title": "新加坡市场准入审查",
    "status": "active", "version": 3, "enterprise_id": "ent-1", "project_id": "P",
    "engagement_reference": "ENG-2025-001", "offering_id": "off-1", "profile_id": "prof-1",
    "law_firm_id": "firm-1", "assigned_reviewer_user_id": "user-reviewer", "provisioning_id": "prov-1",
    "authorization_start_at": "2025-06-01T08:00:00Z", "authorization_end_at": "2025-07-01T08:00:00Z",
    "profile_version_snapshot": 2, "offering_version_snapshot": 1,
    "offering_scope_snapshot_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "qualification_snapshot_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "nda_status": "accepted",
    "nda_snapshot_sha256": "37242106bee67850080d4856d160af34233c93468d5f78f59958ca689367b69b",
    "input_snapshot_sha256": "1c27324f013705cbf0c49f3d3bb103c7069ed5988889d426c10cfc25684f0a31",
    "question_list_snapshot_sha256": "c3f7bdf537c46724392c4428e47e04c148c56966190c3c9ed92114800c9f35bb",
    "legal_source_snapshot_sha256": "414322309db5c06d090a2e922ccc3e00708c993b9b96405de127b7fd8da2dd21",
    "evidence_bundle_snapshot_sha256": "1e6ed65d77d6364eeaed5a745ba5c4985ae2b700dd85d7cf7f027bdf294a33fc",
    "source_references": [], "evidence_references": [],
    "budget_band": "medium", "sla_due_at": "2025-06-03T08:00:00Z", "valid_until": "2025-07-01T08:00:00Z",
    "conflict_status": "cleared", "payment_settled": false, "government_submission_performed": false,
    "representation_authorized": false, "outcome_guaranteed": false, "created_at": "2025-06-01T08:00:00Z",
    "updated_at": "2025-06-02T08:00:00Z"})");

// Carries the engagement's id, reviewer, profile, qualification digest and input digest, with the
// same four flags false as the engagement.
inline const json kOpinion = json::parse(R"({"id": "op-1", "decision": "proceed_with_conditions",
    "status": "issued", "version": 1, "engagement_id": "eng-1", "enterprise_id": "ent-1", "project_id": "P",
    "law_firm_id": "firm-1", "reviewer_user_id": "user-reviewer", "profile_id": "prof-1",
    "opinion_snapshot_sha256": "86ae35d58a6aa3b5742df94ef9d7162219f0106a911ae1954c1f0604aaec805d",
    "qualification_snapshot_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "jurisdiction_code": "SG", "qualification_valid_until": "2027-01-01",
    "input_snapshot_sha256": "1c27324f013705cbf0c49f3d3bb103c7069ed5988889d426c10cfc25684f0a31",
    "source_references": [], "evidence_references": [], "valid_until": "2025-12-31",
    "payment_settled": false, "government_submission_performed": false, "representation_authorized": false,
    "outcome_guaranteed": false, "issued_at": "2025-06-10T08:00:00Z", "updated_at": "2025-06-10T08:00:00Z"})");

// Records the engagement at version 2, one below kEngagement's current version 3; its event type
// agrees with the engagement's cleared conflict status.
inline const json kEvent = json::parse(R"({"engagement_id": "eng-1", "engagement_version": 2,
    "event_type": "conflict_cleared", "actor_user_id": "user-conflicts",
    "snapshot_sha256": "1c27324f013705cbf0c49f3d3bb103c7069ed5988889d426c10cfc25684f0a31",
    "previous_hash": "8b5cc4df7eec7d32a7814eca4af047ae33b2d52342667715682e19c25b0b9faa",
    "event_hash": "ac0f09c0f8bf5e7a4b063d863255f16d8ce9abe600e288d934cf313bcbff63eb",
    "created_at": "2025-06-02T08:00:00Z"})");

// Binding a reference takes no copy, so these names always read the core fixture objects, and any
// edit there shows up here.
inline const json &kOrder = brannoway::testing::globallegalfixtures::kServiceOrder;
inline const json &kFirstOrderEvent = brannoway::testing::globallegalfixtures::kFirstOrderEvent;
inline const json &kSecondOrderEvent = brannoway::testing::globallegalfixtures::kSecondOrderEvent;

} // namespace calderwick::localcounseltest
