#pragma once

#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace brannoway {

// The records that describe the service and the enterprise's figures. They carry what the
// service sends, unchecked: any text, number or flag that decodes is kept.

/// The answer of the service's readiness probe.
struct EnterpriseServiceHealth
{
    std::string status;
    /// The state of each checked component, by component name.
    std::optional<std::map<std::string, std::string>> checks;

    /// "healthy" (any case, surrounding white space ignored) whatever the checks say; or
    /// "ready" with both "database" and "schema" reporting exactly "ready".
    [[nodiscard]] bool isHealthy() const;

    BRANNOWAY_RECORD(EnterpriseServiceHealth);
};

/// The four counters of the home page, as the service reports them.
struct EnterpriseMetrics
{
    std::int64_t cases = 0;
    std::int64_t evidences = 0;
    std::int64_t employees = 0;
    std::int64_t contracts = 0;

    BRANNOWAY_RECORD(EnterpriseMetrics);
};

} // namespace brannoway
