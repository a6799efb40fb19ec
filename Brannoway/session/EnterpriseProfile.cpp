/*
 * Maps the member's profile, the enterprise's editable fields, the profile save body and the
 * sign-up form to JSON keys through record schemas, and picks the name shown for a profile. The
 * profile and the save body both inherit the editable fields' schema, so each of those keys is
 * declared once. The registration form marks all twelve of its keys as required.
 */
#include "EnterpriseProfile.h"

#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"
#include "Brannoway/support/Text.h"
#include "Brannoway/support/ValueRules.h"

#include <ostream>

namespace brannoway {

std::string EnterpriseProfile::displayName() const
{
    // A name counts only if nonBlank leaves text; for example, a short name of "  " and a company
    // name of " North Ltd " give "North Ltd". The user name fallback is returned untrimmed.
    if (companyShortName) {
        if (std::optional<std::string> shortName = nonBlank(*companyShortName))
            return *shortName;
    }
    if (companyName) {
        if (std::optional<std::string> name = nonBlank(*companyName))
            return *name;
    }
    return username;
}

BRANNOWAY_RECORD_SCHEMA(EnterpriseProfileFields)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        optional("email", &R::email),
        optional("phone", &R::phone),
        optional("remark", &R::remark),
        optional("company_name", &R::companyName),
        optional("company_short_name", &R::companyShortName),
        optional("unified_social_credit_code", &R::unifiedSocialCreditCode),
        optional("legal_person_name", &R::legalPersonName),
        optional("contact_person", &R::contactPerson),
        optional("contact_phone", &R::contactPhone),
        optional("company_address", &R::companyAddress),
        optional("industry", &R::industry),
        optional("enterprise_scale", &R::enterpriseScale),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseProfile)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("id", &R::id),
        required("username", &R::username),
        optional("verified", &R::verified),
        optional("is_company_owner", &R::isCompanyOwner),
        optional("enterprise_id", &R::enterpriseID),
        inherited<R>(EnterpriseProfileFields::schema()),
    };
}

// Only the EnterpriseProfileFields base of the profile is copied; id, username, enterpriseID and
// the owner and verification flags never reach the save body.
EnterpriseProfileUpdate::EnterpriseProfileUpdate(const EnterpriseProfile &profile)
    : EnterpriseProfileFields(profile)
{
}

BRANNOWAY_RECORD_SCHEMA(EnterpriseProfileUpdate)
{
    return RecordSchema<R>{
        inherited<R>(EnterpriseProfileFields::schema()),
    };
}

BRANNOWAY_RECORD_ENCODE(EnterpriseProfileUpdate)

BRANNOWAY_RECORD_DEFINITION(EnterpriseRegistration)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("username", &R::username),
        required("email", &R::email),
        required("password", &R::password),
        required("industry", &R::industry),
        required("company_name", &R::companyName),
        required("company_short_name", &R::companyShortName),
        required("unified_social_credit_code", &R::unifiedSocialCreditCode),
        required("legal_person_name", &R::legalPersonName),
        required("contact_person", &R::contactPerson),
        required("contact_phone", &R::contactPhone),
        required("company_address", &R::companyAddress),
        required("enterprise_scale", &R::enterpriseScale),
    };
}

std::ostream &operator<<(std::ostream &out, const EnterpriseRegistration &registration)
{
    // Only the user name and company name are written, and the password is replaced by a fixed
    // marker, so streaming a registration never prints it.
    return out << "EnterpriseRegistration{username: \"" << registration.username << "\", companyName: \""
               << registration.companyName << "\", password: <hidden>}";
}

} // namespace brannoway
