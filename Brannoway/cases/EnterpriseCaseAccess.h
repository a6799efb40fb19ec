#pragma once

#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brannoway {

// Case access administration: which employee may work on which case. Principals and
// assignments come only from the service and are checked hard: the exact-key rule first
// (its decoding error), then JSON types (decoding errors), then content rules
// (`EnterpriseAPIError::invalidResponse`). A list fails as a whole at its first bad element.

enum class EnterpriseCaseAccessPermission
{
    Reader,
    Contributor,
    Manager
};
inline constexpr std::array<std::pair<EnterpriseCaseAccessPermission, std::string_view>, 3>
    kEnterpriseCaseAccessPermissions{{
        {EnterpriseCaseAccessPermission::Reader, "reader"},
        {EnterpriseCaseAccessPermission::Contributor, "contributor"},
        {EnterpriseCaseAccessPermission::Manager, "manager"},
    }};
std::string_view rawValue(EnterpriseCaseAccessPermission permission);
/// The permission of an exact raw text, or nothing.
std::optional<EnterpriseCaseAccessPermission> enterpriseCaseAccessPermission(std::string_view raw);

enum class EnterpriseCaseAccessStatus
{
    Active,
    Revoked
};
inline constexpr std::array<std::pair<EnterpriseCaseAccessStatus, std::string_view>, 2>
    kEnterpriseCaseAccessStatuses{{
        {EnterpriseCaseAccessStatus::Active, "active"},
        {EnterpriseCaseAccessStatus::Revoked, "revoked"},
    }};
std::string_view rawValue(EnterpriseCaseAccessStatus status);

template <> struct codec::RawValues<EnterpriseCaseAccessPermission>
{
    static constexpr const auto &kTable = kEnterpriseCaseAccessPermissions;
};
template <> struct codec::RawValues<EnterpriseCaseAccessStatus>
{
    static constexpr const auto &kTable = kEnterpriseCaseAccessStatuses;
};

/// An active employee account that may be granted access to a case. Fields are kept
/// exactly as received (untrimmed).
struct EnterpriseCaseAccessPrincipal
{
    std::string principalUserID;
    std::string principalKind;
    std::string principalRecordID;
    std::string displayName;
    std::string department;
    bool active = false;

    BRANNOWAY_DECODED_RECORD(EnterpriseCaseAccessPrincipal);
};

/// At most 1,000 principals, no user twice.
struct EnterpriseCaseAccessPrincipals
{
    static constexpr std::size_t kMaximumItems = 1000;

    std::vector<EnterpriseCaseAccessPrincipal> items;

    BRANNOWAY_DECODED_RECORD(EnterpriseCaseAccessPrincipals);
};

/// One grant of access, active or revoked. Every accepted grant has a cleared conflict check
/// with a lower-case SHA-256 evidence digest; timestamps are the service's texts, unparsed.
struct EnterpriseCaseAccessAssignment
{
    std::string id;
    std::string caseID;
    std::string principalUserID;
    std::string principalKind;
    std::string principalRecordID;
    std::string departmentSnapshot;
    EnterpriseCaseAccessPermission permission = EnterpriseCaseAccessPermission::Reader;
    std::string conflictStatus;
    std::optional<std::string> conflictEvidenceSHA256;
    EnterpriseCaseAccessStatus status = EnterpriseCaseAccessStatus::Active;
    std::int64_t version = 0;
    std::optional<std::string> expiresAt;
    std::optional<std::string> revokedAt;
    std::string createdAt;
    std::string updatedAt;

    BRANNOWAY_DECODED_RECORD(EnterpriseCaseAccessAssignment);
};

/// The administration of one case as the workspace holds it.
struct EnterpriseCaseAccessAdministration
{
    std::string caseID;
    /// The case's version when the administration was loaded.
    std::int64_t caseVersion = 0;
    std::vector<EnterpriseCaseAccessPrincipal> principals;
    std::vector<EnterpriseCaseAccessAssignment> assignments;

    bool operator==(const EnterpriseCaseAccessAdministration &) const = default;
};

/// Grants access. `expiresAt` (an internet date-time in UTC with milliseconds) is written only
/// when present.
struct EnterpriseCaseAccessCreateRequest
{
    std::string principalUserID;
    EnterpriseCaseAccessPermission permission = EnterpriseCaseAccessPermission::Reader;
    std::string conflictEvidenceSHA256;
    std::optional<std::string> expiresAt;
    std::int64_t expectedCaseVersion = 0;

    BRANNOWAY_SENT_RECORD(EnterpriseCaseAccessCreateRequest);
};

/// Changes a grant, naming the case and grant versions the user saw.
struct EnterpriseCaseAccessUpdateRequest
{
    EnterpriseCaseAccessPermission permission = EnterpriseCaseAccessPermission::Reader;
    std::string conflictEvidenceSHA256;
    std::optional<std::string> expiresAt;
    std::int64_t expectedCaseVersion = 0;
    std::int64_t expectedAssignmentVersion = 0;

    BRANNOWAY_SENT_RECORD(EnterpriseCaseAccessUpdateRequest);
};

/// Revokes a grant, naming the case and grant versions the user saw.
struct EnterpriseCaseAccessRevokeRequest
{
    std::string reason;
    std::int64_t expectedCaseVersion = 0;
    std::int64_t expectedAssignmentVersion = 0;

    BRANNOWAY_SENT_RECORD(EnterpriseCaseAccessRevokeRequest);
};

} // namespace brannoway
