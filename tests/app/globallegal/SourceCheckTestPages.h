#pragma once

// Pages of evidence bindings and file-import records that the stand-in makes up at the asked
// offset, for the source check's tests.

#include "tests/support/StandInAnswers.h"
#include "tests/support/StandInService.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace calderwick::sourcechecktest {

/// The offset a page request asks for.
inline std::int64_t offsetOf(const brannoway::testing::RecordedRequest &request)
{
    const std::string::size_type at = request.rawQuery.find("offset=");
    return at == std::string::npos ? -1 : std::stoll(request.rawQuery.substr(at + 7));
}

/// The identifier of the `n`th made record: a UUID text for a binding, a plain one for an import.
inline std::string madeID(bool binding, std::int64_t n)
{
    const std::string digits = std::to_string(n);
    return binding ? "00000000-0000-4000-8000-" + std::string(12 - digits.size(), '0') + digits
                   : "r" + digits;
}

/// A page of `count` records at the request's offset: at offset 0 the record `first`, then
/// records of ids of their own, so that every page holds ids no other page holds.
inline brannoway::testing::Handler pagesOf(const nlohmann::json &first, int count = 50)
{
    const bool binding = first.contains("binding_purpose");
    return [first, count, binding](const brannoway::testing::RecordedRequest &request) {
        const std::int64_t offset = offsetOf(request);
        nlohmann::json page = nlohmann::json::array();
        for (int i = 0; i < count; ++i) {
            const bool original = offset == 0 && i == 0;
            page.push_back(
                original ? first : brannoway::testing::patched(first, {{"id", madeID(binding, offset + i)}}));
        }
        return brannoway::testing::ScriptedResponse::json(page);
    };
}

} // namespace calderwick::sourcechecktest
