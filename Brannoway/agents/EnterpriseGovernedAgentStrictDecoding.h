#pragma once

#include "Brannoway/agents/EnterpriseGovernedAgentContract.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/support/RecordCodec.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace brannoway::agents {

// The strict decoding of the payload-governance records, on their field tables. Private to
// the agents folder: the records include it in their sources only.

/// Which keys a strict decoder looks for before it reads any value; the first one missing, in
/// table order, is `EnterpriseAPIError::invalidResponse` rather than a decoding error.
enum class KeysBeforeValues
{
    /// None: a missing key fails where its row reads it.
    None,
    /// The keys of the optional fields: they must be present, though their value may be null.
    OptionalFields,
    /// Every key of the table.
    Every,
};

/// Refuses a key outside `schema` with the DecodingError of `rejectUnknownKeys`, then looks
/// for the keys `before` names, then reads the rows in table order with the strict reader's
/// errors. The record's own predicate is the caller's last step.
template <typename T>
T decodeStrictly(const codec::RecordSchema<T> &schema, const nlohmann::json &json, const CodingPath &path,
                 KeysBeforeValues before)
{
    static const std::vector<std::string_view> kKeys = schema.keys();
    static const std::set<std::string> kAllowed(kKeys.begin(), kKeys.end());
    static const std::vector<std::string_view> kRequired = schema.requiredKeys();
    EnterpriseGovernedAgentPayloadStrictDecoding::rejectUnknownKeys(json, path, kAllowed);
    if (before != KeysBeforeValues::None) {
        for (std::string_view key : kKeys) {
            const bool optional = std::find(kRequired.begin(), kRequired.end(), key) == kRequired.end();
            if ((optional || before == KeysBeforeValues::Every) && !json.contains(std::string(key)))
                throw EnterpriseAPIError::invalidResponse();
        }
    }
    return schema.decode(json, path);
}

} // namespace brannoway::agents
