/*
 * Builds well-formed JSON answers for the DLP records: blocked preflights in three shapes, a
 * pending exception, and a visual review request in its pending and approved states. Tests change
 * one member at a time. The representation and evidence-original preflights are derived from the
 * download preflight by adding, overriding or erasing keys, so any change to the base flows into
 * both. Two helpers run a body and assert that it throws a DecodingError or an EnterpriseAPIError
 * of a given kind.
 */
#pragma once

#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/errors/EnterpriseResponseSchema.h"
#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/StrictJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace brannoway::testing {

// Well-formed answers of the DLP records; tests change one member at a time.

inline const std::string kDigestA(64, 'a');
// Each digest is 64 repeats of one letter, the length of a hex SHA-256 digest. Different letters
// keep the policy, snapshot and scan digests apart.
inline const std::string kDigestB(64, 'b');
inline const std::string kDigestC(64, 'c');

inline nlohmann::json blockedDownloadPreflightJSON()
{
    return {{"clearance_id", "clr-1"},
            {"status", "blocked"},
            {"policy_version", "base-egress-dlp-v1"},
            {"policy_release_id", "rel-7"},
            {"policy_release_version", "2026.03"},
            {"policy_scope", "global"},
            {"policy_sha256", kDigestA},
            {"expires_at", "2026-03-01T08:00:00Z"},
            {"document_snapshot_sha256", kDigestB},
            {"export_format", "txt"},
            {"finding_count", 2},
            {"finding_types", {"id_number", "phone"}},
            {"scan_sha256", kDigestC}};
}

inline nlohmann::json blockedRepresentationPreflightJSON()
{
    // Keeps every download key and switches export_format to json_content. It adds a
    // representation, a recipient, a resource selector and a null exception_status.
    nlohmann::json json = blockedDownloadPreflightJSON();
    json["export_format"] = "json_content";
    json["representation"] = "json_content";
    json["recipient_user_id"] = "user-9";
    json["resource_selector"] = "document";
    json["exception_status"] = nullptr;
    return json;
}

inline nlohmann::json blockedEvidenceOriginalPreflightJSON()
{
    // An evidence preflight drops the document snapshot and export format. Its text snapshot
    // reuses kDigestB, and its selection holds a null note beside the page list.
    nlohmann::json json = blockedDownloadPreflightJSON();
    json.erase("document_snapshot_sha256");
    json.erase("export_format");
    json["evidence_id"] = "ev-1";
    json["representation"] = "original_text";
    json["purpose"] = "case_review";
    json["selection"] = {{"pages", {1, 2}}, {"note", nullptr}};
    json["text_snapshot_sha256"] = kDigestB;
    return json;
}

inline nlohmann::json pendingExceptionJSON()
{
    // The exception is pending at revision 1, so every actor and timestamp for a later state is
    // null.
    return {{"id", "exc-1"},
            {"scope_user_id", "owner-1"},
            {"exit_key", "document_download"},
            {"preflight_event_id", "clr-1"},
            {"policy_release_id", "rel-7"},
            {"policy_release_version", "2026.03"},
            {"policy_scope", "global"},
            {"requested_by_actor_id", "alice"},
            {"status", "pending"},
            {"revision", 1},
            {"approved_by_actor_id", nullptr},
            {"rejected_by_actor_id", nullptr},
            {"revoked_by_actor_id", nullptr},
            {"consumed_by_actor_id", nullptr},
            {"expires_at", "2026-03-02T08:00:00Z"},
            {"requested_at", "2026-03-01T08:00:00Z"},
            {"approved_at", nullptr},
            {"rejected_at", nullptr},
            {"revoked_at", nullptr},
            {"expired_at", nullptr},
            {"consumed_at", nullptr},
            {"updated_at", "2026-03-01T08:00:00Z"}};
}

inline nlohmann::json visualRequestJSON()
{
    return {{"id", "vr-1"},
            {"status", "pending"},
            {"revision", 1},
            {"resource_type", "evidence"},
            {"resource_id", "ev-1"},
            {"file_kind", "evidence"},
            {"permission", "download"},
            {"requested_by_user_id", "alice"},
            {"required_review_count", 2},
            {"approved_review_count", 0},
            {"review_due_at", "2026-03-02T08:00:00Z"},
            {"clearance_expires_at", nullptr},
            {"created_at", "2026-03-01T08:00:00Z"}};
}

inline nlohmann::json approvedVisualRequestJSON()
{
    // Approval raises approved_review_count to the required count of 2 and gives the clearance an
    // expiry, which is null while the request is pending.
    nlohmann::json json = visualRequestJSON();
    json["status"] = "approved";
    json["approved_review_count"] = 2;
    json["clearance_expires_at"] = "2026-03-01T10:00:00Z";
    return json;
}

/// Runs `body` and checks that it fails with a decoding error of this kind and, when given,
/// this description.
inline void expectDecodingError(const std::function<void()> &body, DecodingError::Kind kind,
                                std::string_view description = {})
{
    // An empty description skips the description check, so an error whose description is empty
    // cannot be asserted here. Exceptions of other types are not caught and leave the helper.
    try {
        body();
        ADD_FAILURE() << "decoded, expected " << toString(kind);
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.kind(), kind);
        if (!description.empty()) {
            EXPECT_EQ(error.debugDescription(), description);
        }
    }
}

inline void expectAPIError(const std::function<void()> &body, EnterpriseAPIError::Case kind)
{
    // Succeeding is a failure. On a kind mismatch, the error's description is printed beside the
    // comparison.
    try {
        body();
        ADD_FAILURE() << "succeeded, expected " << toString(kind);
    } catch (const EnterpriseAPIError &error) {
        EXPECT_EQ(error.kind(), kind) << error.description();
    }
}

} // namespace brannoway::testing
