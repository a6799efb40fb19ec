/*
 * Fixed JSON records for the legal knowledge register tests, one of each kind: source catalog
 * entry, regulatory change, subscription, impact candidate, report, course, training record and
 * event. Each is parsed once from a raw literal into an inline constant, so every translation unit
 * shares one object, and a malformed literal would throw during static initialisation, before any
 * test runs. The records point at one another by id: the change names "src-1", the candidate names
 * "chg-4" and "sub-2", the report lists "chg-4", the course names "src-1", the training record
 * names "crs-1" and the event names "trn-5". Tests derive variants through `with` and leave the
 * constants unchanged.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <string>

// Legal knowledge answers written by hand from the records' contract: every flag false, one
// record of each kind, and a helper that changes members of a copy.
namespace calderwick::legalknowledgetest {

// Equal to the source's source_sha256, the course's lesson_snapshot_sha256 and the event's
// actor_subject_sha256, so a test can compare against it without copying the literal.
inline const std::string kDigestA = "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae";
// Equal to the source's license_reference_sha256, the course's quiz_blueprint_sha256 and the
// event's snapshot_sha256.
inline const std::string kDigestB = "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9";

// The catalog entry that kChange and kCourse reference through source_catalog_entry_id "src-1";
// its source_version string differs from the one kChange carries.
inline const nlohmann::json kSource = nlohmann::json::parse(R"({
    "id": "src-1", "source_code": "SG-PDPA", "source_type": "statute", "jurisdiction_code": "SG",
    "topic_code": "DATA_PROTECTION", "industry_codes": ["GENERAL"], "language_codes": ["en"],
    "authority_category": "legislature", "source_url": "https://sources.example.test/sg-pdpa",
    "source_version": "2020-rev", "source_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "locator_scheme": "section", "license_type": "government_open",
    "license_reference_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "max_quote_chars": 400, "usage_scope": "internal_reference", "status": "active", "actionable": true,
    "version": 3})");

// A change against "src-1" with a title of non-ASCII UTF-8 text, so anything that shows or encodes
// the title handles multi-byte characters; its change_summary_sha256 reappears as the course's
// policy snapshot and the event's previous_hash.
inline const nlohmann::json kChange = nlohmann::json::parse(R"({
    "id": "chg-4", "source_catalog_entry_id": "src-1", "jurisdiction_pack_id": "jp-sg-data-2",
    "change_reference": "SG-PDPA-2025-01", "title": "数据泄露通知时限缩短",
    "change_type": "amendment", "jurisdiction_code": "SG", "topic_code": "DATA_PROTECTION",
    "industry_codes": ["GENERAL"], "source_version": "2025-rev",
    "change_summary_sha256": "486ea46224d1bb4fb680f34f7c9ad96a8f24ec88be73ea8e5a6c65260e9cb8a7",
    "source_locator": "s26D", "status": "published", "professional_review_status": "reviewed",
    "pack_version_snapshot": "2.4", "actionable": true, "version": 2})");

// Two jurisdiction codes beside an empty topic_codes array, so code that reads these lists meets
// both a filled and an empty one in the same record.
inline const nlohmann::json kSubscription = nlohmann::json::parse(R"({
    "id": "sub-2", "enterprise_id": "ent-1", "project_id": "P", "subscription_reference": "SUB-SG",
    "jurisdiction_codes": ["SG", "MY"], "topic_codes": [], "industry_codes": ["GENERAL"],
    "applicability_scope": "project", "status": "active", "customer_notification_sent": false, "version": 5,
    "created_at": "2025-01-02T03:04:05Z", "updated_at": "2025-01-03T03:04:05Z"})");

// Links "chg-4" to "sub-2"; the affected object is the project itself, since affected_object_id
// equals project_id "P", and its three confirmation flags are false.
inline const nlohmann::json kCandidate = nlohmann::json::parse(R"({
    "id": "cand-7", "enterprise_id": "ent-1", "project_id": "P", "regulatory_change_id": "chg-4",
    "subscription_id": "sub-2", "affected_object_type": "project", "affected_object_id": "P",
    "affected_object_snapshot_sha256": "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb",
    "impact_snapshot_sha256": "3e23e8160039594a33894f6564e1b1348bbd7a0088d42c4acb73eeaed59c009d",
    "status": "candidate", "legal_applicability_confirmed": false,
    "customer_notification_sent": false, "remediation_obligation_effective": false, "version": 2,
    "created_at": "2025-03-02T03:04:05Z", "updated_at": "2025-04-01T10:00:00Z"})");

// A report that still needs review: its approval and confirmation flags are false and both
// reference arrays are empty.
inline const nlohmann::json kReport = nlohmann::json::parse(R"({
    "id": "rep-1", "enterprise_id": "ent-1", "project_id": "P", "report_reference": "LKR-2025-05",
    "report_type": "monthly", "reporting_period_start": "2025-05-01", "reporting_period_end": "2025-05-31",
    "jurisdiction_code": "SG", "topic_code": "DATA_PROTECTION", "regulatory_change_ids": ["chg-4"],
    "summary_snapshot_sha256": "18ac3e7343f016890c510e93f935261169d9e3f565436429830faf0934f4f8e4",
    "citation_references": [], "evidence_references": [],
    "status": "review_required", "report_approved": false, "customer_notification_sent": false,
    "legal_conclusion_confirmed": false, "version": 1, "created_at": "2025-06-01T08:00:00Z"})");

// Points back at "src-1" and reuses both shared digests and the change's summary digest for its
// three snapshot fields.
inline const nlohmann::json kCourse = nlohmann::json::parse(R"({
    "id": "crs-1", "source_catalog_entry_id": "src-1", "course_code": "PDPA-101", "title": "泄露通知基础",
    "jurisdiction_code": "SG", "topic_code": "DATA_PROTECTION", "language_code": "en",
    "lesson_snapshot_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "quiz_blueprint_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "policy_snapshot_sha256": "486ea46224d1bb4fb680f34f7c9ad96a8f24ec88be73ea8e5a6c65260e9cb8a7",
    "status": "published", "professional_review_status": "reviewed", "actionable": true, "version": 6})");

// Version 4, which kEvent repeats as its resource_version; all four confirmation flags and the
// certificate flag are false.
inline const nlohmann::json kTrainingRecord = nlohmann::json::parse(R"({
    "id": "trn-5", "enterprise_id": "ent-1", "project_id": "P", "course_id": "crs-1",
    "record_reference": "TR-0042",
    "learner_subject_sha256": "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb",
    "assigned_at": "2025-06-01T09:00:00Z", "due_at": "2025-06-08T09:00:00Z", "evidence_references": [],
    "status": "assigned", "training_completion_confirmed": false, "quiz_passed_confirmed": false,
    "policy_acknowledgement_confirmed": false, "completion_certificate_issued": false, "version": 4,
    "created_at": "2025-06-01T09:00:00Z", "updated_at": "2025-06-05T12:00:00Z"})");

// Names "trn-5" at version 4, matching kTrainingRecord. Its previous_hash and event_hash are fixed
// literals and are not computed from the record.
inline const nlohmann::json kEvent = nlohmann::json::parse(R"({
    "resource_type": "training_record", "resource_id": "trn-5", "resource_version": 4,
    "event_type": "evidence_submitted",
    "actor_subject_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "snapshot_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "previous_hash": "486ea46224d1bb4fb680f34f7c9ad96a8f24ec88be73ea8e5a6c65260e9cb8a7",
    "event_hash": "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb",
    "created_at": "2025-06-05T12:00:00Z"})");

/// `base` with every member of `changes` set.
inline nlohmann::json with(nlohmann::json base, const nlohmann::json &changes)
{
    // `base` arrives by value, so the shared constant is never altered. Each top-level member of
    // `changes` overwrites or adds one key, and a nested object in `changes` replaces the whole
    // nested value rather than merging into it. For example, with(kSource, {{"version", 4}}) gives
    // the entry at version 4 with every other member as before.
    for (const auto &item : changes.items())
        base[item.key()] = item.value();
    // An empty `changes` gives back an unchanged copy.
    return base;
}

} // namespace calderwick::legalknowledgetest
