#pragma once

#include "Brannoway/support/DecodingError.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brannoway {

/// A server-side capability of the legal IDE that can run on one entity.
struct EnterpriseLegalIDECapability
{
    std::string name;
    std::string capabilityCode;
    std::vector<std::string> contextKinds;
    std::optional<std::string> description;
    std::optional<std::string> availability;
    std::optional<std::string> status;
    std::optional<std::string> primarySurface;
    std::optional<std::string> billingNotice;
    std::optional<std::string> governanceNotice;
    std::optional<bool> enabled;
    std::optional<bool> reviewRequired;

    static EnterpriseLegalIDECapability decode(const nlohmann::json &json, const CodingPath &path = {});
    bool operator==(const EnterpriseLegalIDECapability &) const = default;
};

/// One page of capabilities, repeating the limit and offset it answers.
struct EnterpriseLegalIDECapabilityEnvelope
{
    std::vector<EnterpriseLegalIDECapability> items;
    std::int64_t total = 0;
    std::int64_t limit = 0;
    std::int64_t offset = 0;

    static EnterpriseLegalIDECapabilityEnvelope decode(const nlohmann::json &json, const CodingPath &path = {});
    bool operator==(const EnterpriseLegalIDECapabilityEnvelope &) const = default;
};

} // namespace brannoway
