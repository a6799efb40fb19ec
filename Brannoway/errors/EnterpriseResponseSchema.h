#pragma once

#include "Brannoway/support/RecordCodec.h"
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

/// The table rules of a record of the service's answer under the exact-key rule: by default
/// every key of its table present (null counts) and no other, then `validate` on its content;
/// `==` compares under `equality`.
template <typename T>
codec::RecordRules<T> enterpriseExactResponseRules(void (*validate)(const T &) = nullptr,
                                                   codec::ExactKeys keys = codec::ExactKeys::EveryKey,
                                                   codec::Equality equality = codec::Equality::Canonical)
{
    return {keys, kEnterpriseResponseSchemaFailure, validate, nullptr, equality};
}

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
    return requireExactKeySet(json, path, keys, kEnterpriseResponseSchemaFailure);
}

} // namespace brannoway
