#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace brannoway {

// Helpers of the record encoders (not part of the public API).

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
