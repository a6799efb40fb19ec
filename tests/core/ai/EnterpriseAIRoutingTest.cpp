/*
 * Checks how the AI routing records map to and from JSON. AIUsage has only optional, typed
 * figures, and AIRouteRequest needs all four of its keys. For each bad input, the tests check
 * which key the decode failure names. Round trips and golden fixtures cover AIUsage,
 * AIRouteRequest, RoutingModeResponse and ModelSourceResponse.
 */
#include "Brannoway/ai/EnterpriseAIRouting.h"
#include "tests/core/support/FieldRulesDriver.h"
#include "tests/support/RecordTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace brannoway {
namespace {

using testing::DecodeOutcome;
using testing::expectDecodeOutcome;
using testing::removed;
using testing::with;
using Kind = DecodeOutcome::Kind;
using nlohmann::json;

TEST(AIUsage, EveryFigureIsOptionalButTyped)
{
    // A missing key and an explicit null both decode to an absent figure, so both inputs give the
    // default value.
    EXPECT_EQ(AIUsage::decode(json::object()), AIUsage{});
    EXPECT_EQ(AIUsage::decode(json::parse(R"({"total_cost":null,"total_requests":null,"total_calls":null,
        "success_rate":null,"average_latency_ms":null})")),
              AIUsage{});
    // The unknown key "other" is ignored rather than refused.
    const AIUsage usage = AIUsage::decode(json::parse(R"({"total_cost":12.5,"total_calls":12,"success_rate":1,
        "average_latency_ms":830.25,"other":"x"})"));
    EXPECT_EQ(usage.totalCalls, 12);
    // An integer success_rate of 1 is accepted for a floating-point figure and reads as 1.0.
    EXPECT_EQ(usage.successRate, 1.0);
    EXPECT_FALSE(usage.totalRequests.has_value());
    EXPECT_EQ(AIUsage::decode(usage.encode()), usage);
    // Absent figures are left out when encoding, so a default AIUsage encodes to an empty object
    // and round-trips.
    EXPECT_EQ(AIUsage{}.encode(), json::object());

    struct Row
    {
        const char *label;
        json input;
        DecodeOutcome outcome;
    };
    // The integer counts refuse a fraction and a string, and the cost refuses a bool. In each case
    // the failure names that key. A non-object input fails with an empty key path.
    const Row rows[] = {
        {"requests with a fraction", json{{"total_requests", 12.5}}, {Kind::TypeMismatch, "total_requests"}},
        {"calls as text", json{{"total_calls", "12"}}, {Kind::TypeMismatch, "total_calls"}},
        {"cost as bool", json{{"total_cost", true}}, {Kind::TypeMismatch, "total_cost"}},
        {"not an object", json::array(), {Kind::TypeMismatch, ""}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.label);
        expectDecodeOutcome([](const json &j) { (void)AIUsage::decode(j); }, row.input, row.outcome);
    }
}

TEST(AIRouteRequest, AllFourKeysBothWays)
{
    const AIRouteRequest request{"legal_qa", " 合同违约怎么办 ", true, false};
    const json body = request.encode();
    EXPECT_EQ(body,
              json::parse(R"({"task_type":"legal_qa","query":" 合同违约怎么办 ","use_long_term_memory":true,
        "use_short_term_memory":false})"));
    EXPECT_EQ(AIRouteRequest::decode(body), request);
    auto decode = [](const json &j) { (void)AIRouteRequest::decode(j); };
    // With use_short_term_memory removed the decode reports KeyNotFound, and with the number 1
    // given for a bool it reports TypeMismatch. Both failures name the key involved.
    expectDecodeOutcome(decode, with(body, "use_short_term_memory", removed()),
                        {Kind::KeyNotFound, "use_short_term_memory"});
    expectDecodeOutcome(decode, with(body, "use_long_term_memory", 1),
                        {Kind::TypeMismatch, "use_long_term_memory"});
}

TEST(EnterpriseAIRouting, GoldenFixtures)
{
    const json usage = json::parse(R"({"total_cost":12.5,"total_requests":20,"total_calls":12,
        "success_rate":0.75,"average_latency_ms":830.25})");
    // The AIUsage fixtures include both the full record and an empty object, and both must hold
    // through the golden checks.
    testing::checkGoldenFixtures<AIUsage>({usage, json::object(), usage, json::object()});
    const json request =
        json::parse(R"({"task_type":"contract_review","query":"审查","use_long_term_memory":true,
        "use_short_term_memory":false})");
    testing::checkGoldenFixtures<AIRouteRequest>({request, request, request, request});
    const json mode = json{{"routing_mode", "balanced"}};
    testing::checkGoldenFixtures<RoutingModeResponse>({mode, mode});
    const json source = json{{"model_source", "platform"}};
    testing::checkGoldenFixtures<ModelSourceResponse>({source, source});
}

} // namespace
} // namespace brannoway
