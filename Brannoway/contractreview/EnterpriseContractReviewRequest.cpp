/*
 * Builds and encodes the screening request. `make` accepts a version from 1 up to the largest
 * contract integer and a type found in `kContractTypes`. The identifier must be valid UTF-8, at
 * most 80 scalars, unchanged by path-segment encoding, and neither "." nor "..". `encode` writes
 * fixed request constants together with the profile's pin, passed through `wireJSON`, which sends
 * whole numbers as integers.
 */
#include "EnterpriseContractReviewRequest.h"

#include "Brannoway/client/EnterprisePathSegment.h"
#include "Brannoway/contractreview/EnterpriseContractWireDecoder.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/support/JSONNumber.h"
#include "Brannoway/support/StrictJson.h"
#include "Brannoway/support/Text.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace brannoway {

namespace {

/// The JSON of a value the client sends: whole numbers as integers, so the service never
/// sees the version it pins written as 3.0.
nlohmann::json wireJSON(const JSONValue &value)
{
    // Numbers are held as doubles. A whole value within plus or minus `kContractLargestInteger`
    // becomes an int64, so 3.0 goes out as 3. A fractional value such as 3.5, or one outside the
    // range, throws instead of being sent.
    if (const double *number = value.asNumber()) {
        const std::optional<std::int64_t> whole = jsonWholeNumber(*number);
        if (!whole || *whole < -kContractLargestInteger || *whole > kContractLargestInteger)
            throw EnterpriseAPIError::invalidResponse();
        return *whole;
    }
    // Objects and arrays are rebuilt member by member, so a number nested at any depth is
    // converted as well.
    if (const JSONValue::Object *object = value.asObject()) {
        nlohmann::json out = nlohmann::json::object();
        for (const auto &[key, member] : *object)
            out[key] = wireJSON(member);
        return out;
    }
    if (const JSONValue::Array *array = value.asArray()) {
        nlohmann::json out = nlohmann::json::array();
        for (const JSONValue &element : *array)
            out.push_back(wireJSON(element));
        return out;
    }
    // Strings, booleans and null keep their own encoding.
    return value.encode();
}

} // namespace

std::string_view rawValue(EnterpriseContractReviewStance stance)
{
    // Looks the stance up in the same table that `codec::RawValues` uses for decoding, so encoding
    // and decoding agree.
    return enumRaw(stance, kEnterpriseContractReviewStances);
}

std::string_view label(EnterpriseContractReviewStance stance)
{
    switch (stance) {
    case EnterpriseContractReviewStance::Balanced:
        return "双方平衡";
    case EnterpriseContractReviewStance::PartyA:
        return "合同甲方";
    case EnterpriseContractReviewStance::PartyB:
        return "合同乙方";
    }
    // Reached only for a value outside the three enumerators, and gives an empty label.
    return {};
}

EnterpriseContractReviewRequest EnterpriseContractReviewRequest::make(
    std::string_view contractID, std::int64_t version, const std::optional<std::string> &contractType,
    EnterpriseContractReviewStance stance, EnterpriseContractPracticeProfile profile)
{
    if (version < 1 || version > kContractLargestInteger)
        throw EnterpriseAPIError::invalidResponse();
    // A missing type is refused just like an unknown one; the match against the list is exact.
    if (!contractType || !contractCodesContain(kContractTypes, *contractType))
        throw EnterpriseAPIError::invalidResponse();
    // The 80 limit counts Unicode scalars, not bytes.
    if (!text::isValidUtf8(contractID) || text::scalarCount(contractID) > 80)
        throw EnterpriseAPIError::invalidResponse();
    // An identifier the encoder would alter needs escaping and is refused. "." and ".." would
    // change the meaning of the path, so they are refused too.
    if (enterpriseIdentifierSegment(contractID) != contractID || contractID == "." || contractID == "..")
        throw EnterpriseAPIError::invalidResponse();
    return {std::string(contractID), version, *contractType, stance, std::move(profile)};
}

nlohmann::json EnterpriseContractReviewRequest::encode() const
{
    // Only the version, type, stance and profile vary; every other member is a fixed constant.
    return {
        {"contract", "base-contract-review-request.v1"},
        {"edition", "base"},
        {"expected_contract_version", expectedVersion},
        {"contract_type", contractType},
        {"review_mode", "screening"},
        {"review_stance", rawValue(stance)},
        {"practice_profile",
         {
             {"source", "base_practice_profile_service"},
             {"state_sequence", profile.stateSequence},
             {"effective", wireJSON(profile.pin())},
         }},
    };
}

} // namespace brannoway
