#pragma once

#include "Brannoway/support/StrictJson.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <string_view>

namespace brannoway {

/// The description of the data-corrupted decoding error of every exact-key check of the
/// service's answers, whatever the record's subject.
inline constexpr std::string_view kEnterpriseResponseSchemaFailure =
    "Unexpected privileged-session response schema";

/// The exact-key rule on a record of the service's answer; returns the keys present.
inline std::set<std::string> enterpriseRequireExactResponseKeys(const nlohmann::json &json,
                                                                const CodingPath &path,
                                                                const std::set<std::string> &required,
                                                                const std::set<std::string> &allowed)
{
    return requireExactKeys(json, path, required, allowed, kEnterpriseResponseSchemaFailure);
}

/// The exact-key rule with one set as both the required and the allowed keys.
inline std::set<std::string> enterpriseRequireExactResponseKeys(const nlohmann::json &json,
                                                                const CodingPath &path,
                                                                const std::set<std::string> &keys)
{
    return requireExactKeys(json, path, keys, kEnterpriseResponseSchemaFailure);
}

} // namespace brannoway
