#include "EnterpriseAIRouting.h"

#include "Brannoway/support/RecordCodec.h"

namespace brannoway {

const codec::RecordSchema<AIRouteRequest> &AIRouteRequest::schema()
{
    using namespace codec;
    using R = AIRouteRequest;
    static const RecordSchema<R> kSchema{
        required("query", &R::query),
        required("task_type", &R::taskType),
        required("use_long_term_memory", &R::useLongTermMemory),
        required("use_short_term_memory", &R::useShortTermMemory),
    };
    return kSchema;
}

AIRouteRequest AIRouteRequest::decode(const nlohmann::json &json, const CodingPath &path)
{
    return schema().decode(json, path);
}

nlohmann::json AIRouteRequest::encode() const
{
    return schema().encode(*this);
}

const codec::RecordSchema<AIUsage> &AIUsage::schema()
{
    using namespace codec;
    using R = AIUsage;
    static const RecordSchema<R> kSchema{
        optional("total_cost", &R::totalCost),
        optional("total_requests", &R::totalRequests),
        optional("total_calls", &R::totalCalls),
        optional("success_rate", &R::successRate),
        optional("average_latency_ms", &R::averageLatencyMS),
    };
    return kSchema;
}

AIUsage AIUsage::decode(const nlohmann::json &json, const CodingPath &path)
{
    return schema().decode(json, path);
}

nlohmann::json AIUsage::encode() const
{
    return schema().encode(*this);
}

const codec::RecordSchema<RoutingModeResponse> &RoutingModeResponse::schema()
{
    using namespace codec;
    using R = RoutingModeResponse;
    static const RecordSchema<R> kSchema{
        required("routing_mode", &R::routingMode),
    };
    return kSchema;
}

RoutingModeResponse RoutingModeResponse::decode(const nlohmann::json &json, const CodingPath &path)
{
    return schema().decode(json, path);
}

const codec::RecordSchema<ModelSourceResponse> &ModelSourceResponse::schema()
{
    using namespace codec;
    using R = ModelSourceResponse;
    static const RecordSchema<R> kSchema{
        required("model_source", &R::modelSource),
    };
    return kSchema;
}

ModelSourceResponse ModelSourceResponse::decode(const nlohmann::json &json, const CodingPath &path)
{
    return schema().decode(json, path);
}

} // namespace brannoway
