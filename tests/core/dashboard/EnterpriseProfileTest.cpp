/*
 * Tests how the session and dashboard records are read from and written to JSON: service health
 * and its `isHealthy` rule, the profile and its display name, the profile update built from a
 * profile, the registration form, and the metric counters. Decoding must throw DecodingError on a
 * wrong type or a missing required key. Encoding must leave absent optional keys out. Golden
 * fixtures round-trip each type.
 */
#include "Brannoway/session/EnterpriseProfile.h"
#include "Brannoway/dashboard/EnterpriseDashboardRecords.h"
#include "Brannoway/support/DecodingError.h"
#include "tests/core/support/FieldRulesDriver.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace brannoway {
namespace {

using nlohmann::json;

TEST(EnterpriseServiceHealth, IsHealthyTable)
{
    // Both required checks are exactly "ready".
    const json ready = {{"database", "ready"}, {"schema", "ready"}};
    struct Case
    {
        json answer;
        bool healthy;
    };
    // The status is compared after trimming whitespace, including Unicode spaces and line
    // separators, and ignoring case. "healthy" is enough on its own, even with a check reporting
    // down. "ready" also needs both database and schema to be exactly "ready", untrimmed and
    // case-sensitive. Extra checks are ignored, and empty checks fail. Any other status, including
    // an empty one, is unhealthy.
    const std::vector<Case> cases = {
        {{{"status", "healthy"}}, true},
        {{{"status", " HEALTHY\n"}, {"checks", {{"database", "down"}}}}, true},
        {{{"status", "\u3000Healthy\u2028"}}, true},
        {{{"status", "ready"}}, false},
        {{{"status", "ready"}, {"checks", json::object()}}, false},
        {{{"status", "ready"}, {"checks", ready}}, true},
        {{{"status", " Ready "}, {"checks", ready}}, true},
        {{{"status", "ready"}, {"checks", {{"database", "ready"}, {"schema", "ready"}, {"cache", "failed"}}}},
         true},
        {{{"status", "ready"}, {"checks", {{"database", "ready"}}}}, false},
        {{{"status", "ready"}, {"checks", {{"database", "READY"}, {"schema", "ready"}}}}, false},
        {{{"status", "ready"}, {"checks", {{"database", "ready "}, {"schema", "ready"}}}}, false},
        {{{"status", "degraded"}, {"checks", ready}}, false},
        {{{"status", ""}}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EnterpriseServiceHealth::decode(c.answer).isHealthy(), c.healthy) << c.answer.dump();
}

TEST(EnterpriseServiceHealth, ChecksHoldTextsOnly)
{
    // Check values must be JSON strings: numbers and objects throw, and so does `checks` given as
    // an array instead of an object.
    EXPECT_THROW((void)EnterpriseServiceHealth::decode({{"status", "ready"}, {"checks", {{"database", 1}}}}),
                 DecodingError);
    EXPECT_THROW((void)EnterpriseServiceHealth::decode(
                     {{"status", "ready"}, {"checks", {{"database", {{"state", "ready"}}}}}}),
                 DecodingError);
    EXPECT_THROW((void)EnterpriseServiceHealth::decode({{"status", "ready"}, {"checks", json::array()}}),
                 DecodingError);
    // A null `checks` counts as absent.
    EXPECT_FALSE(
        EnterpriseServiceHealth::decode({{"status", "ready"}, {"checks", nullptr}}).checks.has_value());
    // An empty `checks` object is kept as an empty map, so it compares unequal to a health record
    // with no checks at all.
    EXPECT_NE(EnterpriseServiceHealth::decode({{"status", "ready"}, {"checks", json::object()}}),
              EnterpriseServiceHealth::decode({{"status", "ready"}}));
}

TEST(EnterpriseProfile, DisplayNameFallbacks)
{
    EnterpriseProfile profile;
    // The trimmed short company name wins, then the trimmed company name, and last the username
    // returned untrimmed. Names that are only whitespace are skipped, and with every name empty
    // the result is empty.
    profile.username = " admin ";
    EXPECT_EQ(profile.displayName(), " admin ");
    profile.companyName = "  Quorvane 科技  ";
    profile.companyShortName = " \n\u3000";
    EXPECT_EQ(profile.displayName(), "Quorvane 科技");
    profile.companyShortName = " 科维 ";
    EXPECT_EQ(profile.displayName(), "科维");
    profile.companyShortName.reset();
    profile.companyName = "   ";
    EXPECT_EQ(profile.displayName(), " admin ");
    profile.username.clear();
    EXPECT_EQ(profile.displayName(), "");
}

TEST(EnterpriseProfile, DecodingIsStrictAboutTypes)
{
    // Only `id` and `username` are required. An absent or null `is_company_owner` both mean not an
    // owner.
    const EnterpriseProfile minimal = EnterpriseProfile::decode({{"id", "u1"}, {"username", "admin"}});
    EXPECT_FALSE(minimal.isOwner());
    EXPECT_EQ(minimal.encode(), (json{{"id", "u1"}, {"username", "admin"}}));
    EXPECT_FALSE(EnterpriseProfile::decode({{"id", "u1"}, {"username", "a"}, {"is_company_owner", nullptr}})
                     .isOwner());
    EXPECT_FALSE(
        EnterpriseProfile::decode({{"id", "u1"}, {"username", "a"}, {"is_company_owner", false}}).isOwner());
    EXPECT_TRUE(
        EnterpriseProfile::decode({{"id", "u1"}, {"username", "a"}, {"is_company_owner", true}}).isOwner());

    // Each entry has one wrong value: the integer 1 for a boolean, the text "true" for a boolean,
    // a numeric id, a missing or null username, or a numeric phone.
    const std::vector<json> refused = {
        {{"id", "u1"}, {"username", "a"}, {"is_company_owner", 1}},
        {{"id", "u1"}, {"username", "a"}, {"verified", "true"}},
        {{"id", 1}, {"username", "a"}},
        {{"id", "u1"}},
        {{"id", "u1"}, {"username", nullptr}},
        {{"id", "u1"}, {"username", "a"}, {"phone", 13800000000}},
    };
    for (const json &answer : refused)
        EXPECT_THROW((void)EnterpriseProfile::decode(answer), DecodingError) << answer.dump();

    const json full = {{"id", "u1"},
                       {"username", "admin"},
                       {"email", "a@b.c"},
                       {"phone", ""},
                       {"verified", true},
                       {"remark", "r"},
                       {"is_company_owner", true},
                       {"enterprise_id", "e1"},
                       {"company_name", "n"},
                       {"company_short_name", "s"},
                       {"unified_social_credit_code", "9131"},
                       {"legal_person_name", "l"},
                       {"contact_person", "c"},
                       {"contact_phone", "p"},
                       {"company_address", "addr"},
                       {"industry", "i"},
                       {"enterprise_scale", "50"}};
    // Every optional key survives a decode and re-encode unchanged, including an empty phone text.
    EXPECT_EQ(EnterpriseProfile::decode(full).encode(), full);
}

TEST(EnterpriseProfileUpdate, CarriesTheEditableFieldsThatArePresent)
{
    EnterpriseProfile profile = EnterpriseProfile::decode({{"id", "u1"},
                                                           {"username", "admin"},
                                                           {"enterprise_id", "e1"},
                                                           {"verified", true},
                                                           {"is_company_owner", true},
                                                           {"email", " a@b.c "},
                                                           {"company_name", "n"}});
    // The update copies only the editable fields that are set, untrimmed. `id`, `username`,
    // `enterprise_id`, `verified` and `is_company_owner` stay out.
    EXPECT_EQ(EnterpriseProfileUpdate(profile).encode(), (json{{"email", " a@b.c "}, {"company_name", "n"}}));
    profile.phone = "";
    // An empty phone is still set and so is written as an empty text.
    EXPECT_EQ(EnterpriseProfileUpdate(profile).encode().at("phone"), "");
    EXPECT_EQ(EnterpriseProfileUpdate().encode(), json::object());
}

TEST(EnterpriseRegistration, EncodesAllTwelveKeys)
{
    // Unlike the profile, the registration writes all twelve keys even when they are empty, and
    // decoding requires each of them.
    const json empty = EnterpriseRegistration().encode();
    EXPECT_EQ(empty.size(), 12u);
    for (const char *key : {"username", "email", "password", "industry", "company_name", "company_short_name",
                            "unified_social_credit_code", "legal_person_name", "contact_person",
                            "contact_phone", "company_address", "enterprise_scale"})
        EXPECT_EQ(empty.at(key), "") << key;
    EXPECT_EQ(EnterpriseRegistration::decode(empty), EnterpriseRegistration());

    json missing = empty;
    missing.erase("enterprise_scale");
    EXPECT_THROW((void)EnterpriseRegistration::decode(missing), DecodingError);

    EnterpriseRegistration form;
    form.password = "hunter2-password";
    // Printing the form through gtest's printer must not reveal the password text.
    EXPECT_EQ(::testing::PrintToString(form).find("hunter2"), std::string::npos);
}

TEST(EnterpriseMetrics, DecodesFourRequiredCounters)
{
    // The counters are required integers. Negative values are accepted, and the number 9e2 is
    // accepted as 900 because it has no fraction. A missing counter, text, or 1.5 is refused.
    const EnterpriseMetrics metrics =
        EnterpriseMetrics::decode({{"cases", 3}, {"evidences", -1}, {"employees", 0}, {"contracts", 9e2}});
    EXPECT_EQ(metrics, (EnterpriseMetrics{3, -1, 0, 900}));
    EXPECT_EQ(metrics.encode(),
              (json{{"cases", 3}, {"evidences", -1}, {"employees", 0}, {"contracts", 900}}));
    EXPECT_THROW((void)EnterpriseMetrics::decode({{"cases", 3}, {"evidences", 1}, {"employees", 0}}),
                 DecodingError);
    EXPECT_THROW((void)EnterpriseMetrics::decode(
                     {{"cases", "3"}, {"evidences", 1}, {"employees", 0}, {"contracts", 1}}),
                 DecodingError);
    EXPECT_THROW((void)EnterpriseMetrics::decode(
                     {{"cases", 1.5}, {"evidences", 1}, {"employees", 0}, {"contracts", 1}}),
                 DecodingError);
}

TEST(EnterpriseDashboardRecords, GoldenFixtures)
{
    // These are the twelve editable keys. The full profile adds the read-only ones, and turning it
    // into an update must give back exactly this set.
    const json editable = {{"email", "a@b.c"},
                           {"phone", "1"},
                           {"remark", "r"},
                           {"company_name", "n"},
                           {"company_short_name", "s"},
                           {"unified_social_credit_code", "91"},
                           {"legal_person_name", "l"},
                           {"contact_person", "c"},
                           {"contact_phone", "2"},
                           {"company_address", "addr"},
                           {"industry", "i"},
                           {"enterprise_scale", "50"}};
    json profile = editable;
    profile.update(json{{"id", "u1"},
                        {"username", "admin"},
                        {"verified", false},
                        {"is_company_owner", true},
                        {"enterprise_id", "e1"}});
    const json bareProfile = {{"id", "u1"}, {"username", "admin"}};
    testing::checkGoldenFixtures<EnterpriseProfile>({profile, bareProfile, profile, bareProfile});
    EXPECT_EQ(EnterpriseProfileUpdate(EnterpriseProfile::decode(profile)).encode(), editable);
    // The fixture's keys must match the update schema's keys exactly.
    EXPECT_EQ(testing::fixtureKeyMismatches(editable, EnterpriseProfileUpdate::schema().keys()),
              std::vector<std::string>{});

    const json health = {{"status", "ready"}, {"checks", {{"database", "ready"}, {"schema", "ready"}}}};
    // The bare health record relies on "healthy", which needs no checks.
    const json bareHealth = {{"status", "healthy"}};
    testing::checkGoldenFixtures<EnterpriseServiceHealth>({health, bareHealth, health, bareHealth});
    const json metrics = {{"cases", 3}, {"evidences", 1}, {"employees", 0}, {"contracts", 9}};
    // Metrics have no optional keys, so all four fixtures are the same object.
    testing::checkGoldenFixtures<EnterpriseMetrics>({metrics, metrics, metrics, metrics});
    // Dropping `remark` and `phone` and adding `username` and `password` turns the editable set
    // into the twelve registration keys.
    json registration = editable;
    registration.erase("remark");
    registration.erase("phone");
    registration.update(json{{"username", "admin"}, {"password", "p"}});
    testing::checkGoldenFixtures<EnterpriseRegistration>(
        {registration, registration, registration, registration});
}

} // namespace
} // namespace brannoway
