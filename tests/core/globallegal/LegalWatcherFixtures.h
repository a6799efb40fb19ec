/*
 * Holds one watcher candidate and one intent that refers to it by candidate_id, both with external
 * action forbidden and no delivery confirmed. changed lets tests derive variants from either
 * answer without touching the shared constants.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

// Watcher answers written from the contract: a pending candidate and a pending intent.
namespace brannoway::testing::legalwatcher {

// Same value as kCandidate's source_snapshot_sha256, so a test can compare against it without
// repeating the literal.
inline constexpr std::string_view kDigest =
    "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// The lease is empty: no owner, no expiry and fence token 0.
inline const nlohmann::json kCandidate = nlohmann::json::parse(R"({
    "id": "cand-1",
    "watcher_kind": "contract_renewal",
    "source_record_type": "contract",
    "source_record_id": "contract-7",
    "source_version": 3,
    "source_snapshot_sha256": "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef",
    "display_label": "供应合同续约",
    "candidate_at": "2026-04-01T00:00:00Z",
    "confirmed_deadline_at": null,
    "status": "pending_confirmation",
    "dismissal_reason_code": null,
    "dismissed_at": null,
    "version": 2,
    "lease_owner_user_id": null,
    "lease_fence_token": 0,
    "lease_expires_at": null,
    "external_action_mode": "forbidden",
    "external_delivery_confirmed": false,
    "created_at": "2026-03-01T08:00:00Z",
    "updated_at": "2026-03-02T08:00:00Z"
})");

inline const nlohmann::json kIntent = nlohmann::json::parse(R"({
    "id": "intent-1",
    "candidate_id": "cand-1",
    "intent_type": "candidate_detected",
    "channel": "in_app",
    "delivery_state": "pending_local",
    "external_action_mode": "forbidden",
    "external_delivery_confirmed": false,
    "acknowledged_at": null,
    "created_at": "2026-03-01T08:00:00Z"
})");

/// `base` with every member of `changes` set.
inline nlohmann::json changed(nlohmann::json base, const nlohmann::json &changes)
{
    // Assignment replaces members that exist and adds new ones; base arrives by value, so the
    // caller's answer stays unchanged.
    for (const auto &item : changes.items())
        base[item.key()] = item.value();
    return base;
}

} // namespace brannoway::testing::legalwatcher
