/*
 * Keeps opaque identifiers, the session's JTI and a device identifier, as items of the Secret
 * Service through libsecret, one item per account under one service name. Reads go through
 * `EnterpriseKeychainPolicy::load`, which accepts only allowed accounts and well-formed values and
 * deletes whatever else it finds. Writes go through `save`, which checks the value, deletes the
 * old item and stores the new one. Creating `EnterpriseKeychainPersistence` first removes the
 * items of older releases, and `enterpriseKeychainDeviceID` creates the device identifier on first
 * use, under a lock.
 */
#include "EnterpriseKeychainPersistence.h"

#include "Brannoway/client/EnterpriseNativeTransport.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/support/Text.h"

#include <libsecret/secret.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace brannoway {

namespace {

// One schema for every item the client touches, its own and those of older releases. Items
// are matched on "service" and "account" alone, whatever schema name they were stored under.
const SecretSchema kSecretSchema = {
    "com.quorvane.mirandel.GenericPassword",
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

// These are the deleters for the unique_ptr types below, so each object from libsecret or GLib is
// released on every path, throws included.
struct GObjectRelease
{
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct HashTableRelease
{
    void operator()(GHashTable *table) const { g_hash_table_unref(table); }
};
struct SecretValueRelease
{
    void operator()(SecretValue *value) const { secret_value_unref(value); }
};

using ServicePtr = std::unique_ptr<SecretService, GObjectRelease>;
using AttributesPtr = std::unique_ptr<GHashTable, HashTableRelease>;
using ValuePtr = std::unique_ptr<SecretValue, SecretValueRelease>;

/// Owns the error a call of the store reports; only whether there was one matters here.
class StoreError
{
public:
    StoreError() = default;
    // g_clear_error frees the error and does nothing when none was set.
    ~StoreError() { g_clear_error(&m_error); }
    StoreError(const StoreError &) = delete;
    StoreError &operator=(const StoreError &) = delete;

    GError **out() { return &m_error; }
    [[nodiscard]] bool occurred() const { return m_error != nullptr; }

private:
    GError *m_error = nullptr;
};

// Only accounts listed in the policy are read or written: `load` returns nothing for any other
// account, and `save` throws.
bool isAllowed(std::string_view account)
{
    const auto &allowed = EnterpriseKeychainPolicy::kAllowedAccounts;
    return std::find(allowed.begin(), allowed.end(), account) != allowed.end();
}

/// The Secret Service of the session bus, or nothing when it cannot be reached.
ServicePtr secretService()
{
    StoreError error;
    // SECRET_SERVICE_NONE connects without opening a session or loading collections.
    SecretService *service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, error.out());
    if (error.occurred() && service) {
        g_object_unref(service);
        return nullptr;
    }
    return ServicePtr(service);
}

AttributesPtr baseQuery(std::string_view service, std::string_view account)
{
    const std::string serviceText(service);
    const std::string accountText(account);
    // The strings are copied first because views need not end in a null byte, and nullptr closes
    // the attribute list.
    return AttributesPtr(secret_attributes_build(&kSecretSchema, "service", serviceText.c_str(), "account",
                                                 accountText.c_str(), nullptr));
}

void deleteItems(std::string_view service, std::string_view account) noexcept
{
    const ServicePtr secrets = secretService();
    if (!secrets)
        return;
    StoreError ignored;
    const AttributesPtr query = baseQuery(service, account);
    // Clears every item that matches both attributes. Any failure is swallowed, so removal can
    // stay noexcept.
    secret_service_clear_sync(secrets.get(), &kSecretSchema, query.get(), nullptr, ignored.out());
}

/// The bytes of the first matching item, or nothing for no item or any failure.
std::optional<std::string> lookup(std::string_view account)
{
    const ServicePtr secrets = secretService();
    if (!secrets)
        return std::nullopt;
    StoreError error;
    const AttributesPtr query = baseQuery(EnterpriseKeychainPolicy::kService, account);
    const ValuePtr value(
        secret_service_lookup_sync(secrets.get(), &kSecretSchema, query.get(), nullptr, error.out()));
    if (error.occurred() || !value)
        return std::nullopt;
    // The length is taken from the value, so the bytes are copied whole rather than only up to a
    // null byte.
    gsize length = 0;
    const gchar *bytes = secret_value_get(value.get(), &length);
    if (!bytes)
        return std::nullopt;
    return std::string(bytes, length);
}

bool add(std::string_view value, std::string_view account)
{
    const ServicePtr secrets = secretService();
    if (!secrets)
        return false;
    const std::string label =
        std::string(EnterpriseKeychainPolicy::kService) + " (" + std::string(account) + ")";
    const ValuePtr secret(secret_value_new(value.data(), static_cast<gssize>(value.size()), "text/plain"));
    const AttributesPtr query = baseQuery(EnterpriseKeychainPolicy::kService, account);
    StoreError error;
    const gboolean stored =
        secret_service_store_sync(secrets.get(), &kSecretSchema, query.get(), SECRET_COLLECTION_DEFAULT,
                                  label.c_str(), secret.get(), nullptr, error.out());
    // Success needs both a true result and no reported error.
    return stored && !error.occurred();
}

} // namespace

std::string EnterpriseKeychainPolicy::validatedOpaque(std::string_view value)
{
    if (!enterpriseIsOpaqueIdentifier(value))
        throw EnterpriseAPIError::invalidResponse();
    return std::string(value);
}

std::optional<std::string> EnterpriseKeychainPolicy::load(std::string_view account)
{
    if (!isAllowed(account))
        return std::nullopt;
    // An unreachable store, a missing item and a malformed value all end in a removal, so a bad
    // item never survives a load. On a missing item, the removal simply finds nothing.
    std::optional<std::string> stored = lookup(account);
    if (stored && enterpriseIsOpaqueIdentifier(*stored))
        return stored;
    remove(account);
    return std::nullopt;
}

void EnterpriseKeychainPolicy::save(std::string_view value, std::string_view account)
{
    if (!isAllowed(account))
        throw EnterpriseAPIError::invalidResponse();
    // Only the throw matters here; the returned copy is dropped.
    validatedOpaque(value);
    // The old item goes first, so an account holds only one item. If storing then fails, the
    // account is left empty and the call throws.
    remove(account);
    if (!add(value, account))
        throw EnterpriseAPIError::invalidResponse();
}

void EnterpriseKeychainPolicy::remove(std::string_view account) noexcept
{
    deleteItems(kService, account);
}

void EnterpriseKeychainPolicy::deleteLegacyCredentials() noexcept
{
    for (const LegacyItem &item : kLegacyItems)
        deleteItems(item.service, item.account);
}

EnterpriseKeychainPersistence::EnterpriseKeychainPersistence()
{
    // Runs on every construction, so legacy items are gone before this object reads a session.
    EnterpriseKeychainPolicy::deleteLegacyCredentials();
}

std::optional<std::string> EnterpriseKeychainPersistence::loadSessionJTI()
{
    return EnterpriseKeychainPolicy::load(kAccount);
}

void EnterpriseKeychainPersistence::saveSessionJTI(const std::string &sessionJTI)
{
    EnterpriseKeychainPolicy::save(sessionJTI, kAccount);
}

void EnterpriseKeychainPersistence::clearSessionJTI() noexcept
{
    EnterpriseKeychainPolicy::remove(kAccount);
}

std::string enterpriseKeychainDeviceID()
{
    // Every read goes through one lock: a load that finds no item deletes what matches, so an
    // unguarded load could remove an identifier another thread has just stored and sent, and
    // two requests of a fresh installation would go out with different identifiers.
    static std::mutex access;
    const std::lock_guard lock(access);
    constexpr std::string_view kAccount = EnterpriseKeychainPolicy::kDeviceAccount;
    if (std::optional<std::string> stored = EnterpriseKeychainPolicy::load(kAccount))
        return *stored;
    // The new identifier passes through `save`, so it is checked like a stored one, and the call
    // throws if the store refuses it.
    std::string created = "device-" + randomUUID();
    EnterpriseKeychainPolicy::save(created, kAccount);
    return created;
}

} // namespace brannoway
