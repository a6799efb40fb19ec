/*
 * Decodes fixed marker values: each decode returns an empty marker only when the JSON is exactly
 * false, true, the text "not_connected" or null, and otherwise throws a DecodingError at the given
 * path. Null reads as valueNotFound, a wrong JSON type as typeMismatch, and a right type with the
 * wrong value as dataCorrupted.
 */
#include "EnterpriseEntityDiligenceMarkers.h"

#include <nlohmann/json.hpp>

namespace brannoway {

namespace {

/// A Boolean marker: null and other types fail as the reader's kinds, the other Boolean as
/// data corrupted.
void expectBoolean(const nlohmann::json &json, const CodingPath &path, bool expected, const char *failure)
{
    // Null is tested before the type, so a null marker reports a missing value rather than a type
    // mismatch.
    if (json.is_null())
        throw DecodingError::valueNotFound(path, "Bool");
    if (!json.is_boolean())
        throw DecodingError::typeMismatch(path, "Bool");
    if (json.get<bool>() != expected)
        throw DecodingError::dataCorrupted(path, failure);
}

} // namespace

EnterpriseEntityRequiredFalse EnterpriseEntityRequiredFalse::decode(const nlohmann::json &json,
                                                                    const CodingPath &path)
{
    expectBoolean(json, path, false, "Expected false");
    return {};
}

EnterpriseEntityRequiredTrue EnterpriseEntityRequiredTrue::decode(const nlohmann::json &json,
                                                                  const CodingPath &path)
{
    expectBoolean(json, path, true, "Expected true");
    return {};
}

EnterpriseEntityRequiredNotConnected EnterpriseEntityRequiredNotConnected::decode(const nlohmann::json &json,
                                                                                  const CodingPath &path)
{
    if (json.is_null())
        throw DecodingError::valueNotFound(path, "String");
    if (!json.is_string())
        throw DecodingError::typeMismatch(path, "String");
    // The match is exact: "Not_connected" or " not_connected" fails as corrupted data.
    if (json.get_ref<const std::string &>() != "not_connected")
        throw DecodingError::dataCorrupted(path, "Expected not_connected");
    return {};
}

EnterpriseEntityRequiredNull EnterpriseEntityRequiredNull::decode(const nlohmann::json &json,
                                                                  const CodingPath &path)
{
    // Any non-null value, including false or an empty string, fails as corrupted data, never as a
    // type mismatch.
    if (!json.is_null())
        throw DecodingError::dataCorrupted(path, "Expected null");
    return {};
}

} // namespace brannoway
