#include "EnterpriseAIRouting.h"

#include "Brannoway/client/EnterpriseRecordEncoding.h"

#include "Brannoway/support/StrictJson.h"

namespace brannoway {

AIRouteRequest AIRouteRequest::decode(const nlohmann::json &json, const CodingPath &path)
{
    const ObjectReader in(json, path);
    AIRouteRequest request;
    request.query = in.string("query");
    request.taskType = in.string("task_type");
    request.useLongTermMemory = in.boolean("use_long_term_memory");
    request.useShortTermMemory = in.boolean("use_short_term_memory");
    return request;
}

nlohmann::json AIRouteRequest::encode() const
{
    return {{"task_type", taskType},
            {"query", query},
            {"use_long_term_memory", useLongTermMemory},
            {"use_short_term_memory", useShortTermMemory}};
}

AIUsage AIUsage::decode(const nlohmann::json &json, const CodingPath &path)
{
    const ObjectReader in(json, path);
    AIUsage usage;
    usage.totalCost = in.optionalNumber("total_cost");
    usage.totalRequests = in.optionalInteger("total_requests");
    usage.totalCalls = in.optionalInteger("total_calls");
    usage.successRate = in.optionalNumber("success_rate");
    usage.averageLatencyMS = in.optionalNumber("average_latency_ms");
    return usage;
}

nlohmann::json AIUsage::encode() const
{
    nlohmann::json json = nlohmann::json::object();
    putOptional(json, "total_cost", totalCost);
    putOptional(json, "total_requests", totalRequests);
    putOptional(json, "total_calls", totalCalls);
    putOptional(json, "success_rate", successRate);
    putOptional(json, "average_latency_ms", averageLatencyMS);
    return json;
}

RoutingModeResponse RoutingModeResponse::decode(const nlohmann::json &json, const CodingPath &path)
{
    return {ObjectReader(json, path).string("routing_mode")};
}

ModelSourceResponse ModelSourceResponse::decode(const nlohmann::json &json, const CodingPath &path)
{
    return {ObjectReader(json, path).string("model_source")};
}

} // namespace brannoway
