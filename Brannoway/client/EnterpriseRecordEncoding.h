#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace brannoway {

// Helpers of the record encoders (not part of the public API).

/// Writes the key only when the value is present: an absent field is never written as null.
template <typename T>
void putOptional(nlohmann::json &json, std::string_view key, const std::optional<T> &value)
{
    if (value)
        json[std::string(key)] = *value;
}

/// `putOptional` for an amount. A NaN or an infinite amount throws
/// `EnterpriseAPIError::invalidResponse`: JSON has no such numbers and the encoder would
/// silently write null, so a body carrying one is refused before anything is sent.
void putOptionalAmount(nlohmann::json &json, std::string_view key, const std::optional<double> &amount);

/// Throws `EnterpriseAPIError::invalidResponse`.
[[noreturn]] void refuseNonFiniteAmount();

/// The record's encoding by its field table, for a body that carries amounts. A NaN or an
/// infinite amount throws `EnterpriseAPIError::invalidResponse`: JSON has no such numbers, so a
/// body carrying one is refused before anything is sent.
template <typename T> nlohmann::json encodeAmounts(const T &record)
{
    try {
        return T::schema().encode(record);
    } catch (const std::domain_error &) {
        refuseNonFiniteAmount();
    }
}

} // namespace brannoway
