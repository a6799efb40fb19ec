#pragma once

#include <nlohmann/json.hpp>

namespace brannoway {

/// The body of a write that carries nothing: the empty JSON object "{}", sent as such also
/// with DELETE and PUT, never an absent body. The answer-side counterpart is `EmptyResponse`.
struct EmptyJSON
{
    [[nodiscard]] nlohmann::json encode() const { return nlohmann::json::object(); }
    bool operator==(const EmptyJSON &) const = default;
};

} // namespace brannoway
