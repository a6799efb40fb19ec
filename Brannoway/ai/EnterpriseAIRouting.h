#pragma once

#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace brannoway {

/// One routing trial; a JSON array of them is the body of a batch trial. Texts are sent
/// unchanged and the record has no defaults.
struct AIRouteRequest
{
    std::string taskType;
    std::string query;
    bool useLongTermMemory = false;
    bool useShortTermMemory = false;

    /// Decoding requires all four keys; the flags have no default.
    BRANNOWAY_RECORD(AIRouteRequest);
};

/// The enterprise's AI usage as the service reports it, every figure optional and taken
/// without unit conversion. A value made with no arguments (all absent) is what the
/// workspace holds before its first refresh.
struct AIUsage
{
    std::optional<double> totalCost;
    std::optional<std::int64_t> totalRequests;
    std::optional<std::int64_t> totalCalls;
    std::optional<double> successRate;
    std::optional<double> averageLatencyMS;

    /// Encodes only the figures present.
    BRANNOWAY_RECORD(AIUsage);
};

/// The enterprise's AI routing mode ("routing_mode"), taken as the service sends it.
struct RoutingModeResponse
{
    std::string routingMode;

    BRANNOWAY_DECODED_RECORD(RoutingModeResponse);
};

/// The enterprise's model source ("model_source"), taken as the service sends it.
struct ModelSourceResponse
{
    std::string modelSource;

    BRANNOWAY_DECODED_RECORD(ModelSourceResponse);
};

} // namespace brannoway
