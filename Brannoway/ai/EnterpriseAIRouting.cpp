/*
 * Maps the AI routing records to and from JSON keys: the route trial, the usage figures and the
 * two one-key setting answers the reload decodes. Every schema uses byte equality.
 */
#include "EnterpriseAIRouting.h"

#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"

namespace brannoway {

BRANNOWAY_RECORD_DEFINITION(AIRouteRequest)
{
    // All four keys are required, so a trial missing either flag does not decode.
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("query", &R::query),
        required("task_type", &R::taskType),
        required("use_long_term_memory", &R::useLongTermMemory),
        required("use_short_term_memory", &R::useShortTermMemory),
    };
}

BRANNOWAY_RECORD_DEFINITION(AIUsage)
{
    // Every figure is optional, so a usage answer lacking some figures still decodes, with those
    // figures left absent.
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},   optional("total_cost", &R::totalCost),
        optional("total_requests", &R::totalRequests), optional("total_calls", &R::totalCalls),
        optional("success_rate", &R::successRate),     optional("average_latency_ms", &R::averageLatencyMS),
    };
}

// Decode only; an answer without "routing_mode" fails to decode, and the reload part then never
// writes the slice.
BRANNOWAY_DECODED_RECORD_DEFINITION(RoutingModeResponse)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("routing_mode", &R::routingMode),
    };
}

BRANNOWAY_DECODED_RECORD_DEFINITION(ModelSourceResponse)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("model_source", &R::modelSource),
    };
}

} // namespace brannoway
