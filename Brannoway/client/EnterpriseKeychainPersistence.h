#pragma once

#include "Brannoway/client/EnterpriseSessionPersisting.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace brannoway {

/// The two identifiers the client keeps across launches live in the system's secret store
/// (the Secret Service on the session bus), as items of the default collection with the
/// attributes "service" and "account". Only the two allowed accounts are ever read or
/// written, and every value read or written passes the opaque-identifier rule. There is no
/// other store: without a reachable Secret Service nothing is kept, loads find nothing and
/// saves fail.
///
/// Secret Service items never leave the machine through synchronisation and are readable
/// only while their collection is unlocked, so no further protection attribute is needed.
class EnterpriseKeychainPolicy
{
public:
    EnterpriseKeychainPolicy() = delete;

    static constexpr std::string_view kService = "com.quorvane.mirandel.company.privileged-auth";
    static constexpr std::string_view kSessionAccount = "company-session-jti";
    static constexpr std::string_view kDeviceAccount = "company-device-id";
    static constexpr std::array<std::string_view, 2> kAllowedAccounts{kSessionAccount, kDeviceAccount};

    struct LegacyItem
    {
        std::string_view service;
        std::string_view account;
    };
    /// Items that older releases left behind; removed whenever a persistence is created.
    static constexpr std::array<LegacyItem, 3> kLegacyItems{{
        {"com.quorvane.calderwick", "company-session-token"},
        {"com.quorvane.calderwick.privileged-auth", "company-session-jti"},
        {"com.quorvane.calderwick.privileged-auth", "company-device-id"},
    }};

    /// Returns the value when it passes the opaque-identifier rule; otherwise throws
    /// `EnterpriseAPIError::invalidResponse`.
    static std::string validatedOpaque(std::string_view value);

    /// The stored value of an allowed account. An item that cannot be read as a valid value
    /// (not UTF-8, breaking the opaque-identifier rule, or any failure of the store) is
    /// deleted and none is returned. An account outside the allowed two gives none without
    /// touching the store. Never throws because of the store.
    static std::optional<std::string> load(std::string_view account);

    /// Replaces the item of an allowed account (delete, then add). An account outside the
    /// allowed two, or a value breaking the opaque-identifier rule, is refused before the
    /// store is touched; a refused add leaves no item. Every failure is
    /// `EnterpriseAPIError::invalidResponse`.
    static void save(std::string_view value, std::string_view account);

    static void deleteLegacyCredentials() noexcept;

private:
    friend class EnterpriseKeychainPersistence;

    /// Deletes the item of an account; a missing item is not an error.
    static void remove(std::string_view account) noexcept;
};

/// The keychain store of the session identifier.
class EnterpriseKeychainPersistence final : public EnterpriseSessionPersisting
{
public:
    static constexpr std::string_view kAccount = EnterpriseKeychainPolicy::kSessionAccount;

    /// Removes the items older releases left behind.
    EnterpriseKeychainPersistence();

    [[nodiscard]] std::string_view account() const { return kAccount; }

    std::optional<std::string> loadSessionJTI() override;
    /// Throws `EnterpriseAPIError::invalidResponse` for a value breaking the
    /// opaque-identifier rule (the stored item is then left as it was) or a failed store.
    void saveSessionJTI(const std::string &sessionJTI) override;
    void clearSessionJTI() noexcept override;
};

/// The device identifier from the secret store; on first use "device-" followed by a new
/// lower-case UUID is made and stored. The store is the only copy, read on every call;
/// calls are serialised, so threads that ask at once on a fresh installation all get the
/// one value that was stored. Throws `EnterpriseAPIError::invalidResponse` when a new
/// identifier cannot be stored. The application passes this as the client's
/// `deviceIDProvider`.
std::string enterpriseKeychainDeviceID();

} // namespace brannoway
