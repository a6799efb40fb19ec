#include "EnterpriseCaseAccess.h"

#include "Brannoway/client/EnterpriseRecordEncoding.h"
#include "Brannoway/errors/EnterpriseResponseSchema.h"

#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/support/Text.h"

namespace brannoway {

namespace {

constexpr std::string_view kCompanyEmployee = "company_employee";

void require(bool condition)
{
    if (!condition)
        throw EnterpriseAPIError::invalidResponse();
}

} // namespace

std::string_view rawValue(EnterpriseCaseAccessPermission permission)
{
    return enumRaw(permission, kEnterpriseCaseAccessPermissions);
}

std::optional<EnterpriseCaseAccessPermission> enterpriseCaseAccessPermission(std::string_view raw)
{
    return enumFromRaw<EnterpriseCaseAccessPermission>(raw, kEnterpriseCaseAccessPermissions);
}

std::string_view rawValue(EnterpriseCaseAccessStatus status)
{
    return enumRaw(status, kEnterpriseCaseAccessStatuses);
}

EnterpriseCaseAccessPrincipal EnterpriseCaseAccessPrincipal::decode(const nlohmann::json &json,
                                                                    const CodingPath &path)
{
    enterpriseRequireExactResponseKeys(json, path,
                     {"principal_user_id", "principal_kind", "principal_record_id", "display_name",
                      "department", "active"});
    const ObjectReader in(json, path);
    EnterpriseCaseAccessPrincipal principal;
    principal.principalUserID = in.string("principal_user_id");
    principal.principalKind = in.string("principal_kind");
    principal.principalRecordID = in.string("principal_record_id");
    principal.displayName = in.string("display_name");
    principal.department = in.string("department");
    principal.active = in.boolean("active");
    require(!principal.principalUserID.empty());
    require(!principal.principalRecordID.empty());
    require(principal.principalKind == kCompanyEmployee);
    require(!text::isBlank(principal.displayName));
    require(!text::isBlank(principal.department) && principal.active);
    return principal;
}

EnterpriseCaseAccessPrincipals EnterpriseCaseAccessPrincipals::decode(const nlohmann::json &json,
                                                                      const CodingPath &path)
{
    enterpriseRequireExactResponseKeys(json, path, {"items"});
    const ObjectReader in(json, path);
    EnterpriseCaseAccessPrincipals principals;
    principals.items = in.list<EnterpriseCaseAccessPrincipal>("items");
    require(principals.items.size() <= kMaximumItems);
    // Identifiers compare as the platform compares texts: by canonical equivalence.
    std::set<std::string> users;
    for (const EnterpriseCaseAccessPrincipal &principal : principals.items)
        users.insert(text::nfc(principal.principalUserID));
    require(users.size() == principals.items.size());
    return principals;
}

namespace {

void checkAssignment(const EnterpriseCaseAccessAssignment &assignment)
{
    require(!assignment.id.empty());
    require(!assignment.caseID.empty());
    require(!assignment.principalUserID.empty());
    require(assignment.principalKind == kCompanyEmployee);
    require(!assignment.principalRecordID.empty());
    require(!text::isBlank(assignment.departmentSnapshot));
    require(assignment.conflictStatus == "cleared" && assignment.version > 0 &&
            assignment.conflictEvidenceSHA256.has_value());
    require(isLowerHexSHA256(*assignment.conflictEvidenceSHA256));
    const bool revoked = assignment.status == EnterpriseCaseAccessStatus::Revoked;
    require(revoked == assignment.revokedAt.has_value());
}

} // namespace

EnterpriseCaseAccessAssignment EnterpriseCaseAccessAssignment::decode(const nlohmann::json &json,
                                                                      const CodingPath &path)
{
    enterpriseRequireExactResponseKeys(json, path,
                     {"id", "case_id", "principal_user_id", "principal_kind", "principal_record_id",
                      "department_snapshot", "permission", "conflict_status", "conflict_evidence_sha256",
                      "status", "version", "expires_at", "revoked_at", "created_at", "updated_at"});
    const ObjectReader in(json, path);
    EnterpriseCaseAccessAssignment assignment;
    assignment.id = in.string("id");
    assignment.caseID = in.string("case_id");
    assignment.principalUserID = in.string("principal_user_id");
    assignment.principalKind = in.string("principal_kind");
    assignment.principalRecordID = in.string("principal_record_id");
    assignment.departmentSnapshot = in.string("department_snapshot");
    assignment.permission = decodeRawEnum<EnterpriseCaseAccessPermission>(
        in.required("permission", "String"), in.at("permission"), kEnterpriseCaseAccessPermissions);
    assignment.conflictStatus = in.string("conflict_status");
    assignment.conflictEvidenceSHA256 = in.optionalString("conflict_evidence_sha256");
    assignment.status = decodeRawEnum<EnterpriseCaseAccessStatus>(
        in.required("status", "String"), in.at("status"), kEnterpriseCaseAccessStatuses);
    assignment.version = in.integer("version");
    assignment.expiresAt = in.optionalString("expires_at");
    assignment.revokedAt = in.optionalString("revoked_at");
    assignment.createdAt = in.string("created_at");
    assignment.updatedAt = in.string("updated_at");
    checkAssignment(assignment);
    return assignment;
}

nlohmann::json EnterpriseCaseAccessCreateRequest::encode() const
{
    nlohmann::json json = nlohmann::json::object();
    json["principal_user_id"] = principalUserID;
    json["permission"] = std::string(rawValue(permission));
    json["conflict_evidence_sha256"] = conflictEvidenceSHA256;
    putOptional(json, "expires_at", expiresAt);
    json["expected_case_version"] = expectedCaseVersion;
    return json;
}

nlohmann::json EnterpriseCaseAccessUpdateRequest::encode() const
{
    nlohmann::json json = nlohmann::json::object();
    json["permission"] = std::string(rawValue(permission));
    json["conflict_evidence_sha256"] = conflictEvidenceSHA256;
    putOptional(json, "expires_at", expiresAt);
    json["expected_case_version"] = expectedCaseVersion;
    json["expected_assignment_version"] = expectedAssignmentVersion;
    return json;
}

nlohmann::json EnterpriseCaseAccessRevokeRequest::encode() const
{
    nlohmann::json json = nlohmann::json::object();
    json["reason"] = reason;
    json["expected_case_version"] = expectedCaseVersion;
    json["expected_assignment_version"] = expectedAssignmentVersion;
    return json;
}

} // namespace brannoway
