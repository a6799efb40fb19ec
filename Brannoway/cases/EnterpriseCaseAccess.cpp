/*
 * Maps case access records to JSON and checks the service's answers on them. Principals, principal
 * lists and assignments decode under `enterpriseExactResponseRules` with `ExactKeys::EveryKey` and
 * a check function. Any failed check throws `EnterpriseAPIError::invalidResponse`. The three
 * requests are sent only, and the grant and its update share the same four terms through
 * `grantTerms`.
 */
#include "EnterpriseCaseAccess.h"

#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/errors/EnterpriseResponseSchema.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"
#include "Brannoway/support/Text.h"

namespace brannoway {

namespace {

// The only principal kind accepted, in principals and assignments alike.
constexpr std::string_view kCompanyEmployee = "company_employee";

// Each check stops at its first false condition.
void requireAccessAnswer(bool condition)
{
    if (!condition)
        throw EnterpriseAPIError::invalidResponse();
}

} // namespace

std::string_view rawValue(EnterpriseCaseAccessPermission permission)
{
    // Looks the permission up in `kEnterpriseCaseAccessPermissions`, the same table the reverse
    // lookup below uses.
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

namespace {

void checkPrincipal(const EnterpriseCaseAccessPrincipal &principal)
{
    // Identifiers need only be non-empty; names and departments must also be non-blank.
    requireAccessAnswer(!principal.principalUserID.empty());
    requireAccessAnswer(!principal.principalRecordID.empty());
    requireAccessAnswer(principal.principalKind == kCompanyEmployee);
    requireAccessAnswer(!text::isBlank(principal.displayName));
    // An inactive principal is refused even when its department is filled in.
    requireAccessAnswer(!text::isBlank(principal.department) && principal.active);
}

void checkPrincipals(const EnterpriseCaseAccessPrincipals &principals)
{
    // An answer longer than `kMaximumItems` is refused before any identifier is compared.
    requireAccessAnswer(principals.items.size() <= EnterpriseCaseAccessPrincipals::kMaximumItems);
    // Identifiers compare as the platform compares texts: by canonical equivalence.
    std::set<std::string> users;
    for (const EnterpriseCaseAccessPrincipal &principal : principals.items)
        users.insert(text::nfc(principal.principalUserID));
    requireAccessAnswer(users.size() == principals.items.size());
}

void checkAssignment(const EnterpriseCaseAccessAssignment &assignment)
{
    requireAccessAnswer(!assignment.id.empty());
    requireAccessAnswer(!assignment.caseID.empty());
    requireAccessAnswer(!assignment.principalUserID.empty());
    requireAccessAnswer(assignment.principalKind == kCompanyEmployee);
    requireAccessAnswer(!assignment.principalRecordID.empty());
    requireAccessAnswer(!text::isBlank(assignment.departmentSnapshot));
    // Only cleared assignments with a version above 0 and an evidence digest pass. The schema
    // leaves the digest optional, but this check makes it required.
    requireAccessAnswer(assignment.conflictStatus == "cleared" && assignment.version > 0 &&
                        assignment.conflictEvidenceSHA256.has_value());
    // The digest can be dereferenced here only because the previous check proved it present;
    // reordering the two would read an empty optional.
    requireAccessAnswer(isLowerHexSHA256(*assignment.conflictEvidenceSHA256));
    const bool revoked = assignment.status == EnterpriseCaseAccessStatus::Revoked;
    // A revocation time must be present exactly when the status is revoked. A revoked assignment
    // without a time, or an active one with a time, is refused.
    requireAccessAnswer(revoked == assignment.revokedAt.has_value());
}

/// What a grant and a change of it both send.
template <typename R> codec::FieldRows<R> grantTerms()
{
    using namespace codec;
    // Only "expires_at" is optional; create and update both embed this block unchanged.
    return FieldRows<R>{
        required("permission", &R::permission),
        required("conflict_evidence_sha256", &R::conflictEvidenceSHA256),
        optional("expires_at", &R::expiresAt),
        required("expected_case_version", &R::expectedCaseVersion),
    };
}

} // namespace

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterpriseCaseAccessPrincipal)
{
    // Every key is required, and the decoded principal is then run through `checkPrincipal`.
    return RecordSchema<R>{
        enterpriseExactResponseRules<R>(&checkPrincipal, ExactKeys::EveryKey, Equality::Bytes),
        required("principal_user_id", &R::principalUserID),
        required("principal_kind", &R::principalKind),
        required("principal_record_id", &R::principalRecordID),
        required("display_name", &R::displayName),
        required("department", &R::department),
        required("active", &R::active),
    };
}

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterpriseCaseAccessPrincipals)
{
    return RecordSchema<R>{
        enterpriseExactResponseRules<R>(&checkPrincipals, ExactKeys::EveryKey, Equality::Bytes),
        required("items", &R::items),
    };
}

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterpriseCaseAccessAssignment)
{
    // Evidence digest, expiry and revocation time are optional here; `checkAssignment` then
    // requires the digest and ties the revocation time to the status.
    return RecordSchema<R>{
        enterpriseExactResponseRules<R>(&checkAssignment, ExactKeys::EveryKey, Equality::Bytes),
        required("id", &R::id),
        required("case_id", &R::caseID),
        required("principal_user_id", &R::principalUserID),
        required("principal_kind", &R::principalKind),
        required("principal_record_id", &R::principalRecordID),
        required("department_snapshot", &R::departmentSnapshot),
        required("permission", &R::permission),
        required("conflict_status", &R::conflictStatus),
        optional("conflict_evidence_sha256", &R::conflictEvidenceSHA256),
        required("status", &R::status),
        required("version", &R::version),
        optional("expires_at", &R::expiresAt),
        optional("revoked_at", &R::revokedAt),
        required("created_at", &R::createdAt),
        required("updated_at", &R::updatedAt),
    };
}

BRANNOWAY_SENT_RECORD_DEFINITION(EnterpriseCaseAccessCreateRequest)
{
    // Names the principal, then the shared grant terms.
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("principal_user_id", &R::principalUserID),
        grantTerms<R>(),
    };
}

BRANNOWAY_SENT_RECORD_DEFINITION(EnterpriseCaseAccessUpdateRequest)
{
    // Carries no principal; it adds the assignment version the change expects, next to the shared
    // terms.
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        grantTerms<R>(),
        required("expected_assignment_version", &R::expectedAssignmentVersion),
    };
}

BRANNOWAY_SENT_RECORD_DEFINITION(EnterpriseCaseAccessRevokeRequest)
{
    // Carries no permission or evidence: a reason and both expected versions.
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("reason", &R::reason),
        required("expected_case_version", &R::expectedCaseVersion),
        required("expected_assignment_version", &R::expectedAssignmentVersion),
    };
}

} // namespace brannoway
