/*
 * Tests the keychain persistence against a live Secret Service session. Values are planted and
 * read through SecretStore, which goes around the client's rules, and the results are compared
 * with what the client does. The cases cover round trips of the session JTI, stored values that
 * loading deletes, refused saves, the allowed accounts, removal of legacy items, the device
 * identifier alone and under concurrency, the device header on requests, and a process with no
 * bus. The fixture clears every item these tests touch before and after each test, so the tests do
 * not depend on each other.
 */
#include "Brannoway/client/EnterpriseKeychainPersistence.h"
#include "Brannoway/client/EnterpriseAPIClient.h"
#include "SecretStoreFixture.h"
#include "tests/support/StandInClient.h"
#include "tests/support/StandInService.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <latch>
#include <regex>
#include <thread>

namespace brannoway {
namespace {

using KeychainPersistencePolicy = EnterpriseKeychainPolicy;
using testing::SecretStore;

const std::string kSessionJTI = "session-0123456789abcdef";
constexpr std::string_view kService = KeychainPersistencePolicy::kService;
constexpr std::string_view kSessionAccount = KeychainPersistencePolicy::kSessionAccount;
constexpr std::string_view kDeviceAccount = KeychainPersistencePolicy::kDeviceAccount;

// Passes only when the call throws an EnterpriseAPIError of kind InvalidResponse. A call that
// returns normally is recorded as a failure, and any other exception type leaves the test.
template <typename F> void expectInvalidResponse(F call)
{
    try {
        call();
        ADD_FAILURE() << "the call succeeded";
    } catch (const EnterpriseAPIError &error) {
        EXPECT_EQ(error.kind(), EnterpriseAPIError::Case::InvalidResponse);
    }
}

// "device-" is 7 characters and the hyphenated 8-4-4-4-12 lowercase hex form is 36, so a valid
// identifier has exactly 43. The size test rejects other lengths before the regex runs.
bool isDeviceIdentifier(const std::string &value)
{
    static const std::regex kForm("device-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    return value.size() == 43 && std::regex_match(value, kForm);
}

// Inherits the SetUp and TearDown that erase the client's accounts, the legacy items and the other
// planted items. Each test therefore starts from an empty store.
class EnterpriseKeychain : public testing::SecretStoreTest
{
};

TEST_F(EnterpriseKeychain, SaveLoadAndClearRoundTrip)
{
    EnterpriseKeychainPersistence persistence;
    EXPECT_EQ(persistence.loadSessionJTI(), std::nullopt);
    persistence.saveSessionJTI(kSessionJTI);
    EXPECT_EQ(persistence.loadSessionJTI(), kSessionJTI);
    EXPECT_EQ(SecretStore::get(kService, kSessionAccount), kSessionJTI);

    // A save replaces the item; it never adds a second one.
    persistence.saveSessionJTI("会话标识会话标识会话标识会话标识");
    // A new persistence object reads from the store, so this shows the value was written there and
    // is not held only in the first object.
    EXPECT_EQ(EnterpriseKeychainPersistence().loadSessionJTI(), "会话标识会话标识会话标识会话标识");
    EXPECT_EQ(SecretStore::count(kService, kSessionAccount), 1u);

    persistence.clearSessionJTI();
    EXPECT_EQ(persistence.loadSessionJTI(), std::nullopt);
    EXPECT_EQ(SecretStore::count(kService, kSessionAccount), 0u);
    // Clearing an account that is already empty must not throw.
    persistence.clearSessionJTI();
}

TEST_F(EnterpriseKeychain, InvalidStoredValuesAreDeletedOnLoad)
{
    // Each value is planted in both allowed accounts. The non-UTF-8 value is built with an
    // explicit length of 21 (2 bad bytes, a space and 18 characters).
    const std::vector<std::string> invalid = {
        "session-0123456",                              // 15 characters
        kSessionJTI + "\n",                             // trailing line break
        "session 0123456789abcdef",                     // white space
        std::string(257, 's'),                          // too long
        std::string("\xff\xfe session-0123456789", 21), // not UTF-8
    };
    for (const std::string &value : invalid) {
        for (std::string_view account : {kSessionAccount, kDeviceAccount}) {
            SecretStore::put(kService, account, value);
            // Loading through the policy returns nothing, and the count of 0 shows that the
            // unusable item was also deleted.
            EXPECT_EQ(KeychainPersistencePolicy::load(account), std::nullopt) << account;
            EXPECT_EQ(SecretStore::count(kService, account), 0u) << account;
        }
    }
}

TEST_F(EnterpriseKeychain, RefusedSavesLeaveTheStoredItem)
{
    EnterpriseKeychainPersistence persistence;
    persistence.saveSessionJTI(kSessionJTI);
    // The values are 257 characters, 11 characters and a trailing space. Each is refused before
    // any write, because the earlier item stays unchanged and single.
    for (const std::string &value : {std::string(257, 's'), std::string("short-value"), kSessionJTI + " "})
        expectInvalidResponse([&] { persistence.saveSessionJTI(value); });
    EXPECT_EQ(SecretStore::get(kService, kSessionAccount), kSessionJTI);
    EXPECT_EQ(SecretStore::count(kService, kSessionAccount), 1u);
}

TEST_F(EnterpriseKeychain, AccountsOutsideTheAllowedTwoAreNotTouched)
{
    constexpr std::string_view kOther = "company-session-token";
    SecretStore::put(kService, kOther, "x");
    EXPECT_EQ(KeychainPersistencePolicy::load(kOther), std::nullopt);
    // An account outside the two allowed ones is refused, just as the empty account on the next
    // line is.
    expectInvalidResponse([&] { KeychainPersistencePolicy::save(kSessionJTI, kOther); });
    expectInvalidResponse([&] { KeychainPersistencePolicy::save(kSessionJTI, ""); });
    // Neither the load (which deletes what it cannot use) nor the save reached the store.
    EXPECT_EQ(SecretStore::get(kService, kOther), "x");
    // A count of 0 under the empty account shows the refused save created no item.
    EXPECT_EQ(SecretStore::count(kService, ""), 0u);
}

// Plants every legacy item plus three items that must survive: another service with a similar
// account, an unrelated service and the current session account.
TEST_F(EnterpriseKeychain, CreationRemovesTheLegacyItemsAndNothingElse)
{
    for (const auto &item : KeychainPersistencePolicy::kLegacyItems)
        SecretStore::put(item.service, item.account, "legacy-value-0123456789");
    const std::vector<std::pair<std::string_view, std::string_view>> kept = {
        {"com.quorvane.calderwick", "company-session-jti"},
        {"com.quorvane.other", "company-session-token"},
        {kService, kSessionAccount},
    };
    for (const auto &[service, account] : kept)
        SecretStore::put(service, account, kSessionJTI);

    // Only the constructor runs here, so the legacy items are removed at construction.
    const EnterpriseKeychainPersistence persistence;
    for (const auto &item : KeychainPersistencePolicy::kLegacyItems)
        EXPECT_EQ(SecretStore::count(item.service, item.account), 0u) << item.service << " " << item.account;
    for (const auto &[service, account] : kept)
        EXPECT_EQ(SecretStore::get(service, account), kSessionJTI) << service << " " << account;
}

TEST_F(EnterpriseKeychain, DeviceIdentifierIsMadeOnceAndKept)
{
    const std::string first = enterpriseKeychainDeviceID();
    EXPECT_TRUE(isDeviceIdentifier(first)) << "unexpected form";
    // Constructing another persistence does not replace the identifier already stored.
    const EnterpriseKeychainPersistence another;
    EXPECT_EQ(enterpriseKeychainDeviceID(), first);
    EXPECT_EQ(SecretStore::get(kService, kDeviceAccount), first);

    // An unusable stored identifier is replaced by a new one.
    SecretStore::put(kService, kDeviceAccount, "device-short");
    const std::string replaced = enterpriseKeychainDeviceID();
    EXPECT_TRUE(isDeviceIdentifier(replaced));
    EXPECT_NE(replaced, first);
}

TEST_F(EnterpriseKeychain, ThreadsAskingAtOnceGetOneDeviceIdentifier)
{
    constexpr int kThreads = 8;
    std::vector<std::string> seen(kThreads);
    std::latch start(kThreads);
    {
        std::vector<std::jthread> threads;
        for (int index = 0; index < kThreads; ++index) {
            threads.emplace_back([&, index] {
                // Holds all eight threads until each one arrives, so their calls overlap as much
                // as possible.
                start.arrive_and_wait();
                seen[static_cast<std::size_t>(index)] = enterpriseKeychainDeviceID();
            });
        }
    }
    EXPECT_TRUE(isDeviceIdentifier(seen.front()));
    for (const std::string &value : seen)
        EXPECT_EQ(value, seen.front());
    // A single stored item shows the racing callers did not each store an identifier of their own.
    EXPECT_EQ(SecretStore::count(kService, kDeviceAccount), 1u);
    EXPECT_EQ(SecretStore::get(kService, kDeviceAccount), seen.front());
}

TEST_F(EnterpriseKeychain, RequestsSendTheStoredDeviceIdentifier)
{
    testing::StandInService service;
    service.on("GET", "/api/v1/company/profile", testing::ScriptedResponse::json({{"id", "u1"}}));
    // The client takes enterpriseKeychainDeviceID as its provider. Both requests carry the stored
    // value, so the identifier comes from the store and is not remade for each request.
    const EnterpriseAPIClient client =
        testing::makeStandInClient(service.baseURL(), {.deviceIDProvider = enterpriseKeychainDeviceID});
    client.get<JSONValue>("/company/profile", {}, kSessionJTI);
    client.get<JSONValue>("/company/profile", {}, kSessionJTI);
    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), 2u);
    const std::optional<std::string> stored = SecretStore::get(kService, kDeviceAccount);
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(isDeviceIdentifier(*stored));
    EXPECT_EQ(requests[0].header("X-Mirandel-Device-ID"), stored);
    EXPECT_EQ(requests[1].header("X-Mirandel-Device-ID"), stored);
}

TEST(EnterpriseKeychainWithoutService, NothingIsKept)
{
    // A fresh process pointed at a bus that does not exist: no connection is cached yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The body runs in a child process, so setenv and any connection it caches cannot reach the
    // other tests. The child exits with 0 only when the save is refused, nothing loads and the
    // device identifier call throws. The empty pattern accepts any output.
    EXPECT_EXIT(
        {
            setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
            EnterpriseKeychainPersistence persistence;
            bool refused = false;
            try {
                persistence.saveSessionJTI(kSessionJTI);
            } catch (const EnterpriseAPIError &error) {
                refused = error.kind() == EnterpriseAPIError::Case::InvalidResponse;
            }
            const bool nothingLoaded = !persistence.loadSessionJTI().has_value();
            bool deviceRefused = false;
            try {
                enterpriseKeychainDeviceID();
            } catch (const EnterpriseAPIError &) {
                deviceRefused = true;
            }
            std::exit(refused && nothingLoaded && deviceRefused ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace brannoway
