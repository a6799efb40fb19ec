#pragma once

#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodec.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brannoway {

/// The reader of every contract review answer. It accepts integers only: a number written
/// with a fraction or an exponent anywhere in the answer refuses the whole answer, so no
/// digest is ever computed over a number the service and the client could write apart.
/// A key repeated in one object refuses it too, since each side could keep another value.
namespace EnterpriseContractWireDecoder {

/// The answer as JSON. Throws `EnterpriseAPIError::invalidResponse` for empty data, data
/// over 262,144 bytes, a number with ".", "e" or "E", or a repeated key; malformed JSON, or
/// JSON nested too deeply, is the strict reader's data-corrupted decoding error.
nlohmann::json parse(std::string_view data);

/// `parse`, then the record's own decoder; its errors pass on unchanged.
template <typename T> T decode(std::string_view data)
{
    return T::decode(parse(data), CodingPath{});
}

} // namespace EnterpriseContractWireDecoder

/// A closed set of codes a contract review member is drawn from.
using ContractCodes = std::span<const std::string_view>;

/// The largest integer the contract records carry, 2^53 - 1.
inline constexpr std::int64_t kContractLargestInteger = 9'007'199'254'740'991;

/// Throws `EnterpriseAPIError::invalidResponse`, the one failure of a contract review answer.
[[noreturn]] void refuseContractAnswer();

/// The rules of a contract review record's table: exactly the table's keys, every decoding
/// failure reported as `EnterpriseAPIError::invalidResponse`, then `validate`; `==` under
/// `equality`.
template <typename T>
codec::RecordRules<T> contractWireRules(void (*validate)(const T &) = nullptr,
                                        codec::Equality equality = codec::Equality::Canonical)
{
    return {codec::ExactKeys::EveryKey, "Unexpected contract review answer", validate, &refuseContractAnswer,
            equality};
}

/// True when `value` is one of `codes`.
bool contractCodesContain(ContractCodes codes, std::string_view value);
/// True when `values` holds `min` to `max` of `codes`, none twice.
bool contractCodeList(const std::vector<std::string> &values, std::size_t min, std::size_t max,
                      ContractCodes codes);

} // namespace brannoway
