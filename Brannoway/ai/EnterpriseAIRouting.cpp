#include "EnterpriseAIRouting.h"

#include "Brannoway/support/RecordCodec.h"

namespace brannoway {

const codec::RecordSchema<AIRouteRequest> &AIRouteRequest::schema()
{
    using namespace codec;
    using R = AIRouteRequest;
    static const RecordSchema<R> kSchema{
        RecordRules<R>{.equality = Equality::Bytes},
        required("query", &R::query),
        required("task_type", &R::taskType),
        required("use_long_term_memory", &R::useLongTermMemory),
        required("use_short_term_memory", &R::useShortTermMemory),
    };
    return kSchema;
}

BRANNOWAY_RECORD_CODEC(AIRouteRequest)

const codec::RecordSchema<AIUsage> &AIUsage::schema()
{
    using namespace codec;
    using R = AIUsage;
    static const RecordSchema<R> kSchema{
        RecordRules<R>{.equality = Equality::Bytes},   optional("total_cost", &R::totalCost),
        optional("total_requests", &R::totalRequests), optional("total_calls", &R::totalCalls),
        optional("success_rate", &R::successRate),     optional("average_latency_ms", &R::averageLatencyMS),
    };
    return kSchema;
}

BRANNOWAY_RECORD_CODEC(AIUsage)

const codec::RecordSchema<RoutingModeResponse> &RoutingModeResponse::schema()
{
    using namespace codec;
    using R = RoutingModeResponse;
    static const RecordSchema<R> kSchema{
        RecordRules<R>{.equality = Equality::Bytes},
        required("routing_mode", &R::routingMode),
    };
    return kSchema;
}

BRANNOWAY_RECORD_DECODE(RoutingModeResponse)
BRANNOWAY_RECORD_EQUAL(RoutingModeResponse)

const codec::RecordSchema<ModelSourceResponse> &ModelSourceResponse::schema()
{
    using namespace codec;
    using R = ModelSourceResponse;
    static const RecordSchema<R> kSchema{
        RecordRules<R>{.equality = Equality::Bytes},
        required("model_source", &R::modelSource),
    };
    return kSchema;
}

BRANNOWAY_RECORD_DECODE(ModelSourceResponse)
BRANNOWAY_RECORD_EQUAL(ModelSourceResponse)

} // namespace brannoway
