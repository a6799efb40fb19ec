#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace brannoway::testing {

/// Reads and writes items of the test session's Secret Service directly, bypassing the
/// client's own rules, so tests can plant values the client would never store.
class SecretStore
{
public:
    /// Makes the bytes (any content) the only item under the two attributes.
    static void put(std::string_view service, std::string_view account, std::string_view bytes);
    static std::optional<std::string> get(std::string_view service, std::string_view account);
    static std::size_t count(std::string_view service, std::string_view account);
    static void erase(std::string_view service, std::string_view account);
};

/// Starts every test with no item of the client's service or of older releases, and skips
/// when no session bus is configured (the test script always provides one).
class SecretStoreTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static void eraseAll();
};

} // namespace brannoway::testing
