#include "EnterpriseAIRouting.h"

#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"

namespace brannoway {

BRANNOWAY_RECORD_SCHEMA(AIRouteRequest)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("query", &R::query),
        required("task_type", &R::taskType),
        required("use_long_term_memory", &R::useLongTermMemory),
        required("use_short_term_memory", &R::useShortTermMemory),
    };
}

BRANNOWAY_RECORD_CODEC(AIRouteRequest)

BRANNOWAY_RECORD_SCHEMA(AIUsage)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},   optional("total_cost", &R::totalCost),
        optional("total_requests", &R::totalRequests), optional("total_calls", &R::totalCalls),
        optional("success_rate", &R::successRate),     optional("average_latency_ms", &R::averageLatencyMS),
    };
}

BRANNOWAY_RECORD_CODEC(AIUsage)

BRANNOWAY_RECORD_SCHEMA(RoutingModeResponse)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("routing_mode", &R::routingMode),
    };
}

BRANNOWAY_RECORD_DECODE(RoutingModeResponse)
BRANNOWAY_RECORD_EQUAL(RoutingModeResponse)

BRANNOWAY_RECORD_SCHEMA(ModelSourceResponse)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("model_source", &R::modelSource),
    };
}

BRANNOWAY_RECORD_DECODE(ModelSourceResponse)
BRANNOWAY_RECORD_EQUAL(ModelSourceResponse)

} // namespace brannoway
