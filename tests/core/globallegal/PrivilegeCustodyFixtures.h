/*
 * Holds a custody matter, one log entry under it and an export item built from that entry.
 * exportOf wraps the item in an export for any matter id, and kExport fixes it to m-1. The export
 * item shares the entry's ids, digest, author and summary, but differs in privilege basis and
 * recipients and adds professional outcome fields. changed derives variants by overwriting members
 * of a copy.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

// Custody answers written by hand from the contract: a matter, one entry of it, and an export
// of one item.
namespace brannoway::testing::privilegecustody {

// Equals the entry's document_sha256 and is written into every export as
// review_event_chain_head_sha256.
inline constexpr std::string_view kDigest =
    "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// updated_at carries a +08:00 offset while created_at uses Z, so the two timestamps use different
// zone forms.
inline const nlohmann::json kMatter = nlohmann::json::parse(R"({
    "id": "m-1",
    "edition": "base",
    "scope_owner_user_id": "user-1",
    "case_id": "case-1",
    "status": "candidate_open",
    "version": 1,
    "created_at": "2026-03-01T08:00:00Z",
    "updated_at": "2026-03-01T08:00:00+08:00"
})");

inline const nlohmann::json kEntry = nlohmann::json::parse(R"({
    "id": "entry-1",
    "matter_id": "m-1",
    "evidence_id": "ev-1",
    "source_version_id": "sv-1",
    "document_sha256": "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef",
    "communication_date": "2026-02-01T09:30:00Z",
    "author_labels": ["法务部 A"],
    "recipient_labels": ["外部律师 B", "CFO"],
    "subject_summary": "关于并购尽调的法律意见请求",
    "privilege_basis": "attorney_client",
    "requested_treatment": "withhold_recommended",
    "review_status": "candidate_pending",
    "legal_privilege_established": false,
    "external_production_completed": false,
    "created_at": "2026-03-01T08:05:00Z"
})");

inline const nlohmann::json kExportItem = nlohmann::json::parse(R"({
    "author_labels": ["法务部 A"],
    "communication_date": "2026-02-01T09:30:00Z",
    "document_sha256": "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef",
    "entry_id": "entry-1",
    "evidence_id": "ev-1",
    "external_production_completed": false,
    "legal_privilege_established": false,
    "privilege_basis": "work_product",
    "professional_evidence_sha256": "1111111111111111111111111111111111111111111111111111111111111111",
    "professional_outcome": "claim_supported",
    "professional_reasoning_sha256": "2222222222222222222222222222222222222222222222222222222222222222",
    "recipient_labels": ["外部律师 B"],
    "requested_treatment": "withhold_recommended",
    "source_version_id": "sv-1",
    "subject_summary": "关于并购尽调的法律意见请求",
    "treatment_recommendation": "redact_recommended"
})");

/// An export of `kExportItem` for the matter `matterID`.
inline nlohmann::json exportOf(const std::string &matterID)
{
    // The items array holds a copy of kExportItem, and kDigest is turned into a std::string before
    // it goes into the json.
    return {{"case_id", "case-1"},
            {"contract_version", "base-privilege-log-export-v1"},
            {"edition", "base"},
            {"generated_at", "2026-03-02T10:00:00Z"},
            {"items", nlohmann::json::array({kExportItem})},
            {"matter_id", matterID},
            {"review_event_chain_head_sha256", std::string(kDigest)},
            {"review_event_chain_verified", true},
            {"manifest_sha256", "3333333333333333333333333333333333333333333333333333333333333333"}};
}

// Defined after kExportItem so that item is parsed before exportOf copies it during static
// initialization.
inline const nlohmann::json kExport = exportOf("m-1");

/// `base` with every member of `changes` set.
inline nlohmann::json changed(nlohmann::json base, const nlohmann::json &changes)
{
    // Replaces existing members and adds new ones on the by-value copy, leaving the caller's
    // answer unchanged.
    for (const auto &item : changes.items())
        base[item.key()] = item.value();
    return base;
}

} // namespace brannoway::testing::privilegecustody
