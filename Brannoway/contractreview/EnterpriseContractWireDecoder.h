#pragma once

#include "Brannoway/client/JSONValue.h"
#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodec.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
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

/// The members of one JSON object of a contract review answer, read under the contract
/// wire rules: texts bounded in Unicode scalars, integers that are whole numbers within
/// bounds, lists of texts drawn from a closed code set without repeats. A missing member
/// fails like a wrong one; every failure is `EnterpriseAPIError::invalidResponse`.
class ContractWire
{
public:
    using Codes = std::span<const std::string_view>;

    explicit ContractWire(const JSONValue::Object &members)
        : m_members(&members)
    {
    }
    ContractWire(JSONValue::Object &&) = delete;

    /// The members of `value`, which must be an object with exactly `keys`.
    static ContractWire exactly(const JSONValue &value, std::initializer_list<std::string_view> keys);
    static bool hasExactKeys(const JSONValue::Object &members, std::initializer_list<std::string_view> keys);

    [[nodiscard]] const JSONValue::Object &members() const { return *m_members; }
    /// The member's value, or nullptr when it is missing.
    [[nodiscard]] const JSONValue *find(std::string_view key) const;
    /// The member's value; a missing member fails.
    [[nodiscard]] const JSONValue &at(std::string_view key) const;

    [[nodiscard]] std::string string(std::string_view key, std::size_t min, std::size_t max) const;
    [[nodiscard]] std::int64_t integer(std::string_view key, std::int64_t min, std::int64_t max) const;
    [[nodiscard]] std::vector<std::string> strings(std::string_view key, std::size_t min, std::size_t max,
                                                   std::optional<Codes> codes = std::nullopt) const;
    [[nodiscard]] bool boolean(std::string_view key) const;
    /// A text of 1 to 64 scalars that is exactly 64 of "0123456789abcdef".
    [[nodiscard]] std::string digest(std::string_view key) const;

private:
    const JSONValue::Object *m_members;
};

/// The largest integer the contract records carry, 2^53 - 1.
inline constexpr std::int64_t kContractLargestInteger = 9'007'199'254'740'991;

/// Throws `EnterpriseAPIError::invalidResponse`, the one failure of a contract review answer.
[[noreturn]] void refuseContractAnswer();

/// The rules of a contract review record's table: exactly the table's keys, every decoding
/// failure reported as `EnterpriseAPIError::invalidResponse`, then `validate`.
template <typename T> codec::RecordRules<T> contractWireRules(void (*validate)(const T &) = nullptr)
{
    return {codec::ExactKeys::EveryKey, "Unexpected contract review answer", validate, &refuseContractAnswer};
}

/// True when `value` is one of `codes`.
bool contractCodesContain(ContractWire::Codes codes, std::string_view value);
/// True when `values` holds `min` to `max` of `codes`, none twice.
bool contractCodeList(const std::vector<std::string> &values, std::size_t min, std::size_t max,
                      ContractWire::Codes codes);

} // namespace brannoway
