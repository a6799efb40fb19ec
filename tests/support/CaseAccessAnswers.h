#pragma once

// Answers of the case access endpoints as the service sends them, for the core tests of the
// operations and the screen tests of the access sheet.

#include <nlohmann/json.hpp>

#include <string>

namespace brannoway::testing {

/// An active employee who may be granted access.
inline nlohmann::json caseAccessPrincipal(const std::string &userID, const std::string &displayName = "张三")
{
    return {{"principal_user_id", userID},
            {"principal_kind", "company_employee"},
            {"principal_record_id", "e-" + userID},
            {"display_name", displayName},
            {"department", "法务部"},
            {"active", true}};
}

/// A grant of "u1" in "法务部" as a contributor, with a cleared conflict check; a revoked one
/// carries its revocation time.
inline nlohmann::json caseAccessAssignment(const std::string &id, const std::string &caseID, int version = 1,
                                           const std::string &status = "active",
                                           const nlohmann::json &expiresAt = nullptr)
{
    return {
        {"id", id},
        {"case_id", caseID},
        {"principal_user_id", "u1"},
        {"principal_kind", "company_employee"},
        {"principal_record_id", "e-u1"},
        {"department_snapshot", "法务部"},
        {"permission", "contributor"},
        {"conflict_status", "cleared"},
        {"conflict_evidence_sha256", std::string(64, 'a')},
        {"status", status},
        {"version", version},
        {"expires_at", expiresAt},
        {"revoked_at", status == "active" ? nlohmann::json(nullptr) : nlohmann::json("2026-03-02T08:00:00Z")},
        {"created_at", "2026-03-01T08:00:00Z"},
        {"updated_at", "2026-03-01T08:00:00Z"}};
}

} // namespace brannoway::testing
