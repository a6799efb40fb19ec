/*
 * Implements SecretStore and the test fixture over libsecret's synchronous calls. Each SecretStore
 * method opens a Secret Service reference and builds a service-and-account attribute table under a
 * schema of its own. It makes one call, releases what it acquired and turns any GError into
 * std::runtime_error. put erases before storing, so a planted item is the only one under its
 * attributes. The fixture skips when no session bus is set; otherwise eraseAll clears the allowed
 * accounts, the legacy items and kOtherItems before each test, and again after it unless the test
 * was skipped.
 */
#include "SecretStoreFixture.h"

#include "Brannoway/client/EnterpriseKeychainPersistence.h"

#include <libsecret/secret.h>

#include <cstdlib>
#include <stdexcept>

namespace brannoway::testing {

namespace {

// Stored under a schema name of its own: the client matches on service and account only.
const SecretSchema kPlantSchema = {
    "org.example.PlantedItem",
    SECRET_SCHEMA_DONT_MATCH_NAME,
    {
        {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
        {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
        {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
    },
    0,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

// Items the tests plant outside the client's allowed accounts. They are listed here because
// eraseAll removes only the items it names; the third sits under the client's own service with an
// account it refuses.
const std::string_view kOtherItems[][2] = {
    {"com.quorvane.calderwick", "company-session-jti"},
    {"com.quorvane.other", "company-session-token"},
    {EnterpriseKeychainPolicy::kService, "company-session-token"},
};

// Returns a reference that the caller must unref. On error it frees the error and any returned
// object before throwing, so a failed connection leaks nothing.
SecretService *service()
{
    GError *error = nullptr;
    SecretService *secrets = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
    if (error) {
        const std::string message = error->message;
        g_error_free(error);
        if (secrets)
            g_object_unref(secrets);
        throw std::runtime_error("Secret Service unreachable: " + message);
    }
    return secrets;
}

// The views are copied into std::string because secret_attributes_build takes NUL-terminated C
// strings, and a string_view carries no terminator.
GHashTable *attributes(std::string_view service, std::string_view account)
{
    const std::string s(service);
    const std::string a(account);
    return secret_attributes_build(&kPlantSchema, "service", s.c_str(), "account", a.c_str(), nullptr);
}

// A null error means success. Otherwise the message is copied, the GError is freed, and a
// runtime_error is thrown.
void check(GError *error)
{
    if (!error)
        return;
    const std::string message = error->message;
    g_error_free(error);
    throw std::runtime_error("Secret Service call failed: " + message);
}

} // namespace

void SecretStore::put(std::string_view serviceName, std::string_view account, std::string_view bytes)
{
    // Erasing first keeps put from adding a second item under the same attributes, which count
    // would then report as 2.
    erase(serviceName, account);
    SecretService *secrets = service();
    GHashTable *query = attributes(serviceName, account);
    // The bytes go in with an explicit length, so content that is not UTF-8 and any embedded NUL
    // survive.
    SecretValue *value =
        secret_value_new(bytes.data(), static_cast<gssize>(bytes.size()), "application/octet-stream");
    GError *error = nullptr;
    secret_service_store_sync(secrets, &kPlantSchema, query, SECRET_COLLECTION_DEFAULT, "planted", value,
                              nullptr, &error);
    // Everything is released before check, so a throw from check leaks nothing.
    secret_value_unref(value);
    g_hash_table_unref(query);
    g_object_unref(secrets);
    check(error);
}

std::optional<std::string> SecretStore::get(std::string_view serviceName, std::string_view account)
{
    SecretService *secrets = service();
    GHashTable *query = attributes(serviceName, account);
    GError *error = nullptr;
    SecretValue *value = secret_service_lookup_sync(secrets, &kPlantSchema, query, nullptr, &error);
    g_hash_table_unref(query);
    g_object_unref(secrets);
    check(error);
    // A null value means no matching item. Otherwise the bytes are copied with the returned
    // length, then the value is released.
    if (!value)
        return std::nullopt;
    gsize length = 0;
    const gchar *bytes = secret_value_get(value, &length);
    std::string result(bytes, length);
    secret_value_unref(value);
    return result;
}

std::size_t SecretStore::count(std::string_view serviceName, std::string_view account)
{
    SecretService *secrets = service();
    GHashTable *query = attributes(serviceName, account);
    GError *error = nullptr;
    // SECRET_SEARCH_ALL returns every match rather than only the first, so duplicate items show as
    // a count above 1.
    GList *items =
        secret_service_search_sync(secrets, &kPlantSchema, query, SECRET_SEARCH_ALL, nullptr, &error);
    g_hash_table_unref(query);
    g_object_unref(secrets);
    check(error);
    const std::size_t found = g_list_length(items);
    g_list_free_full(items, g_object_unref);
    return found;
}

void SecretStore::erase(std::string_view serviceName, std::string_view account)
{
    SecretService *secrets = service();
    GHashTable *query = attributes(serviceName, account);
    GError *error = nullptr;
    secret_service_clear_sync(secrets, &kPlantSchema, query, nullptr, &error);
    g_hash_table_unref(query);
    g_object_unref(secrets);
    check(error);
}

void SecretStoreTest::SetUp()
{
    const char *bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // The tests need a session bus. When the address is unset or empty, the test is skipped before
    // any call can fail.
    if (!bus || !*bus)
        GTEST_SKIP()
            << "No D-Bus session bus: scripts/test.sh runs these tests against a private Secret Service.";
    eraseAll();
}

void SecretStoreTest::TearDown()
{
    // A skipped test never reached the store, so it is not touched on the way out.
    if (!IsSkipped())
        eraseAll();
}

void SecretStoreTest::eraseAll()
{
    for (std::string_view account : EnterpriseKeychainPolicy::kAllowedAccounts)
        SecretStore::erase(EnterpriseKeychainPolicy::kService, account);
    for (const auto &item : EnterpriseKeychainPolicy::kLegacyItems)
        SecretStore::erase(item.service, item.account);
    for (const auto &item : kOtherItems)
        SecretStore::erase(item[0], item[1]);
}

} // namespace brannoway::testing
