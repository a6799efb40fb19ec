/*
 * Helpers for the contract-review tests. They load fixture JSON by name and turn it into
 * JSONValue, and they provide two predicates that run a call and report, as a gtest
 * AssertionResult, whether it was refused in the expected way. One expects an InvalidResponse API
 * error, the other the shared schema-failure DecodingError. Any other refusal is named in the
 * failure message, and acceptance fails too.
 */
#pragma once

#include "Brannoway/client/JSONValue.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/errors/EnterpriseResponseSchema.h"
#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/StrictJson.h"
#include "tests/support/FixturePaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace brannoway::testing {

/// A fixture file written by tests/fixtures/contract_review/make_fixtures.py.
inline nlohmann::json contractFixture(const std::string &name)
{
    std::ifstream file(fixturePath("contract_review/" + name));
    std::stringstream text;
    text << file.rdbuf();
    // A missing file gives empty text, which nlohmann::json::parse rejects by throwing.
    return nlohmann::json::parse(text.str());
}

inline JSONValue jsonValue(const nlohmann::json &json)
{
    return JSONValue::decode(json);
}

/// Runs `f` and reports whether it failed with `EnterpriseAPIError::invalidResponse`.
template <typename F>::testing::AssertionResult refusedAsInvalid(F &&f)
{
    try {
        f();
    } catch (const EnterpriseAPIError &error) {
        // Any other kind is named, so a refusal for the wrong reason is told apart from success.
        // Exceptions of other types propagate.
        if (error.kind() == EnterpriseAPIError::Case::InvalidResponse)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "failed with " << toString(error.kind());
    } catch (const DecodingError &error) {
        return ::testing::AssertionFailure() << "failed with decoding error " << error.what();
    }
    return ::testing::AssertionFailure() << "was accepted";
}

/// Runs `f` and reports whether it failed with the exact-key rule's decoding error.
template <typename F>::testing::AssertionResult refusedByExactKeys(F &&f)
{
    try {
        f();
    } catch (const DecodingError &error) {
        // Both the kind and the exact debug description must match; any other corrupt-data failure
        // counts as a mismatch.
        if (error.kind() == DecodingError::Kind::DataCorrupted &&
            error.debugDescription() == kEnterpriseResponseSchemaFailure)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "failed with decoding error " << error.what();
    } catch (const EnterpriseAPIError &error) {
        return ::testing::AssertionFailure() << "failed with " << toString(error.kind());
    }
    return ::testing::AssertionFailure() << "was accepted";
}

} // namespace brannoway::testing
