#pragma once

#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json_fwd.hpp>

#include <iosfwd>
#include <optional>
#include <string>

namespace brannoway {

// The records of the signed-in member and the enterprise's registration data. They carry what
// the service sends, unchecked: any text, number or flag that decodes is kept.

/// The enterprise's editable profile data, as the profile reports them and as their save sends
/// them back.
struct EnterpriseProfileFields
{
    std::optional<std::string> companyName;
    std::optional<std::string> companyShortName;
    std::optional<std::string> unifiedSocialCreditCode;
    std::optional<std::string> legalPersonName;
    std::optional<std::string> contactPerson;
    std::optional<std::string> contactPhone;
    std::optional<std::string> companyAddress;
    std::optional<std::string> industry;
    std::optional<std::string> enterpriseScale;
    std::optional<std::string> remark;
    std::optional<std::string> email;
    std::optional<std::string> phone;

    static const codec::RecordSchema<EnterpriseProfileFields> &schema();
    bool operator==(const EnterpriseProfileFields &) const = default;
};

/// The signed-in user with the enterprise's registration data.
struct EnterpriseProfile : EnterpriseProfileFields
{
    std::string id;
    std::string username;
    std::optional<std::string> enterpriseID;
    std::optional<bool> verified;
    /// Only true marks the owner account; absent and false both mean not the owner.
    std::optional<bool> isCompanyOwner;

    /// The trimmed short name, else the trimmed company name, else the user name as stored.
    [[nodiscard]] std::string displayName() const;
    [[nodiscard]] bool isOwner() const { return isCompanyOwner == true; }

    BRANNOWAY_RECORD(EnterpriseProfile);
};

/// The body with which the enterprise's editable profile data are saved. Absent fields
/// are left out of the body; present ones go as they stand.
struct EnterpriseProfileUpdate : EnterpriseProfileFields
{
    EnterpriseProfileUpdate() = default;
    /// Copies the twelve editable fields of the profile unchanged.
    explicit EnterpriseProfileUpdate(const EnterpriseProfile &profile);

    [[nodiscard]] nlohmann::json encode() const;
    static const codec::RecordSchema<EnterpriseProfileUpdate> &schema();
    bool operator==(const EnterpriseProfileUpdate &) const = default;
};

/// The sign-up form of a new enterprise account. The record checks nothing; the password
/// travels only in the registration body and is never kept.
struct EnterpriseRegistration
{
    std::string username;
    std::string email;
    std::string password;
    std::string companyName;
    std::string companyShortName;
    std::string unifiedSocialCreditCode;
    std::string legalPersonName;
    std::string contactPerson;
    std::string contactPhone;
    std::string companyAddress;
    std::string industry;
    std::string enterpriseScale;

    /// Encodes all twelve keys always, empty texts included.
    BRANNOWAY_RECORD(EnterpriseRegistration);
};

std::ostream &operator<<(std::ostream &out, const EnterpriseRegistration &registration);

} // namespace brannoway
