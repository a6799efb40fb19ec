/*
 * Decodes and encodes by hand the JSON of the readiness answer, the member's profile, the profile
 * update, the registration and the home page counters. Decoding reads each key through an
 * `ObjectReader`, so a missing required key or a wrong type fails with its coding path. Encoding
 * leaves out every absent optional value instead of writing null. The profile also chooses a
 * display name, and a registration can be streamed for logs without its password.
 */
#include "EnterpriseProfile.h"

#include "Brannoway/support/StrictJson.h"
#include "Brannoway/support/Text.h"
#include "Brannoway/support/ValueRules.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace brannoway {

namespace {

// An absent value adds no key at all, so the encoded object never holds null for it.
void putOptional(nlohmann::json &json, const char *key, const std::optional<std::string> &value)
{
    if (value)
        json[key] = *value;
}

// Only the exact text "ready" passes, so "Ready" or " ready" fail, and so does a component missing
// from the map.
bool componentIsReady(const std::map<std::string, std::string> &checks, const std::string &component)
{
    const auto found = checks.find(component);
    return found != checks.end() && found->second == "ready";
}

} // namespace

// For example, status "Ready" with database and schema both "ready" gives true, but the same
// status with schema "READY" gives false.
bool EnterpriseServiceHealth::isHealthy() const
{
    const std::string state = text::lowercased(text::trimmed(status));
    if (state == "healthy")
        return true;
    if (state != "ready" || !checks || checks->empty())
        return false;
    return componentIsReady(*checks, "database") && componentIsReady(*checks, "schema");
}

// Only status is required. When checks is present it must be an object whose every value is a
// string, and a failing value reports its path as checks plus its component name.
EnterpriseServiceHealth EnterpriseServiceHealth::decode(const nlohmann::json &json, const CodingPath &path)
{
    const ObjectReader in(json, path);
    EnterpriseServiceHealth health;
    health.status = in.string("status");
    if (const nlohmann::json *checks = in.optional("checks")) {
        const CodingPath checksPath = in.at("checks");
        std::map<std::string, std::string> components;
        for (const auto &[name, value] : readObject(*checks, checksPath).items())
            components.emplace(name, readString(value, checksPath.key(name)));
        health.checks = std::move(components);
    }
    return health;
}

// An absent checks map writes no key, while an empty map writes {}, so decoding the result gives
// back an empty map rather than none.
nlohmann::json EnterpriseServiceHealth::encode() const
{
    nlohmann::json json = {{"status", status}};
    if (checks) {
        nlohmann::json components = nlohmann::json::object();
        for (const auto &[name, value] : *checks)
            components[name] = value;
        json["checks"] = std::move(components);
    }
    return json;
}

// A short name that `nonBlank` rejects, such as one made only of spaces, falls through to the
// company name. When both are absent or rejected, the username is returned as it stands, even if
// it is blank.
std::string EnterpriseProfile::displayName() const
{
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

// Only id and username must be present. Every other key may be missing, and verified and
// is_company_owner are read as booleans.
EnterpriseProfile EnterpriseProfile::decode(const nlohmann::json &json, const CodingPath &path)
{
    const ObjectReader in(json, path);
    EnterpriseProfile profile;
    profile.id = in.string("id");
    profile.username = in.string("username");
    profile.email = in.optionalString("email");
    profile.phone = in.optionalString("phone");
    profile.verified = in.optionalBoolean("verified");
    profile.remark = in.optionalString("remark");
    profile.isCompanyOwner = in.optionalBoolean("is_company_owner");
    profile.enterpriseID = in.optionalString("enterprise_id");
    profile.companyName = in.optionalString("company_name");
    profile.companyShortName = in.optionalString("company_short_name");
    profile.unifiedSocialCreditCode = in.optionalString("unified_social_credit_code");
    profile.legalPersonName = in.optionalString("legal_person_name");
    profile.contactPerson = in.optionalString("contact_person");
    profile.contactPhone = in.optionalString("contact_phone");
    profile.companyAddress = in.optionalString("company_address");
    profile.industry = in.optionalString("industry");
    profile.enterpriseScale = in.optionalString("enterprise_scale");
    return profile;
}

// The id and username are always written. Every other field appears only when it is set, which
// mirrors what decode accepts.
nlohmann::json EnterpriseProfile::encode() const
{
    nlohmann::json json = {{"id", id}, {"username", username}};
    putOptional(json, "email", email);
    putOptional(json, "phone", phone);
    if (verified)
        json["verified"] = *verified;
    putOptional(json, "remark", remark);
    if (isCompanyOwner)
        json["is_company_owner"] = *isCompanyOwner;
    putOptional(json, "enterprise_id", enterpriseID);
    putOptional(json, "company_name", companyName);
    putOptional(json, "company_short_name", companyShortName);
    putOptional(json, "unified_social_credit_code", unifiedSocialCreditCode);
    putOptional(json, "legal_person_name", legalPersonName);
    putOptional(json, "contact_person", contactPerson);
    putOptional(json, "contact_phone", contactPhone);
    putOptional(json, "company_address", companyAddress);
    putOptional(json, "industry", industry);
    putOptional(json, "enterprise_scale", enterpriseScale);
    return json;
}

// Copies the twelve editable texts of the profile. The profile's id, username, verified,
// is_company_owner and enterprise_id are not carried into the update.
EnterpriseProfileUpdate::EnterpriseProfileUpdate(const EnterpriseProfile &profile)
    : companyName(profile.companyName)
    , companyShortName(profile.companyShortName)
    , unifiedSocialCreditCode(profile.unifiedSocialCreditCode)
    , legalPersonName(profile.legalPersonName)
    , contactPerson(profile.contactPerson)
    , contactPhone(profile.contactPhone)
    , companyAddress(profile.companyAddress)
    , industry(profile.industry)
    , enterpriseScale(profile.enterpriseScale)
    , remark(profile.remark)
    , email(profile.email)
    , phone(profile.phone)
{
}

// The encoding starts from an empty object, so an update with nothing set encodes as {} rather
// than null. Each set field is sent, even when its text is empty.
nlohmann::json EnterpriseProfileUpdate::encode() const
{
    nlohmann::json json = nlohmann::json::object();
    putOptional(json, "remark", remark);
    putOptional(json, "email", email);
    putOptional(json, "phone", phone);
    putOptional(json, "industry", industry);
    putOptional(json, "company_name", companyName);
    putOptional(json, "company_short_name", companyShortName);
    putOptional(json, "unified_social_credit_code", unifiedSocialCreditCode);
    putOptional(json, "legal_person_name", legalPersonName);
    putOptional(json, "contact_person", contactPerson);
    putOptional(json, "contact_phone", contactPhone);
    putOptional(json, "company_address", companyAddress);
    putOptional(json, "enterprise_scale", enterpriseScale);
    return json;
}

// Every key of a registration is required, the password included, and each must be a string.
EnterpriseRegistration EnterpriseRegistration::decode(const nlohmann::json &json, const CodingPath &path)
{
    const ObjectReader in(json, path);
    EnterpriseRegistration registration;
    registration.username = in.string("username");
    registration.email = in.string("email");
    registration.password = in.string("password");
    registration.industry = in.string("industry");
    registration.companyName = in.string("company_name");
    registration.companyShortName = in.string("company_short_name");
    registration.unifiedSocialCreditCode = in.string("unified_social_credit_code");
    registration.legalPersonName = in.string("legal_person_name");
    registration.contactPerson = in.string("contact_person");
    registration.contactPhone = in.string("contact_phone");
    registration.companyAddress = in.string("company_address");
    registration.enterpriseScale = in.string("enterprise_scale");
    return registration;
}

// All twelve keys are always written, and the password goes into the body exactly as it was typed.
nlohmann::json EnterpriseRegistration::encode() const
{
    return {{"username", username},
            {"email", email},
            {"password", password},
            {"industry", industry},
            {"company_name", companyName},
            {"company_short_name", companyShortName},
            {"unified_social_credit_code", unifiedSocialCreditCode},
            {"legal_person_name", legalPersonName},
            {"contact_person", contactPerson},
            {"contact_phone", contactPhone},
            {"company_address", companyAddress},
            {"enterprise_scale", enterpriseScale}};
}

// Each counter is read with `in.integer`, and a missing counter fails the whole decode.
EnterpriseMetrics EnterpriseMetrics::decode(const nlohmann::json &json, const CodingPath &path)
{
    const ObjectReader in(json, path);
    EnterpriseMetrics metrics;
    metrics.cases = in.integer("cases");
    metrics.evidences = in.integer("evidences");
    metrics.employees = in.integer("employees");
    metrics.contracts = in.integer("contracts");
    return metrics;
}

// The four counters are always written, so re-encoding gives back every key that decode requires.
nlohmann::json EnterpriseMetrics::encode() const
{
    return {{"cases", cases}, {"evidences", evidences}, {"employees", employees}, {"contracts", contracts}};
}

// Streaming a registration shows only the username and the company name and prints the password as
// a placeholder. The other fields, such as the email and the phone, are left out.
std::ostream &operator<<(std::ostream &out, const EnterpriseRegistration &registration)
{
    return out << "EnterpriseRegistration{username: \"" << registration.username << "\", companyName: \""
               << registration.companyName << "\", password: <hidden>}";
}

} // namespace brannoway
