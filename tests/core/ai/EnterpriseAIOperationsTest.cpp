#include "Brannoway/ai/EnterpriseAIOperations.h"

#include "tests/core/workspace/WorkspaceTestSupport.h"

namespace brannoway::testing {
namespace {

using nlohmann::json;

const std::string kRoutingModePath = kAPI + "/ai/routing-mode";
const std::string kModelConfigsPath = kAPI + "/ai/model-configs";

class AIOperations : public WorkspaceTest
{
protected:
    // Every test starts with a restored session; a test that needs none calls startOver itself.
    void SetUp() override { restoreSignedIn(); }
};

TEST_F(AIOperations, ABatchTrialPostsFiveRequestsInTheFixedOrderWithBothFlags)
{
    service->on("POST", kAPI + "/ai/route/batch", ScriptedResponse::json({{"results", json::array()}}));

    // Whatever the service returns comes back unchanged: encoding the result gives the scripted
    // body again.
    EXPECT_EQ(ai::routeAllAITasks(*workspace, true, false).encode(), (json{{"results", json::array()}}));

    json expected = json::array();
    // The expected body is an array in this exact order, so a reordering of the five task types
    // fails the comparison. The flags passed as (true, false) must show up as long-term true and
    // short-term false in every element.
    for (const char *taskType :
         {"legal_qa", "document_generation", "evidence_analysis", "case_summary", "simple_chat"})
        expected.push_back({{"task_type", taskType},
                            {"query", "企业 AI 路由批量试算"},
                            {"use_long_term_memory", true},
                            {"use_short_term_memory", false}});
    EXPECT_EQ(service->lastRequest().json(), expected);
}

TEST_F(AIOperations, ASettingIsPublishedOnlyOnceTheServiceAcceptedIt)
{
    // The first PUT is accepted and the second gets a 500, so one route can test both the success
    // and the refusal.
    service->onSequence(
        "PUT", kRoutingModePath,
        {ScriptedResponse::json({{"ok", true}}), ScriptedResponse::json({{"detail", "暂不可用"}}, 500)});

    ai::setRoutingMode(*workspace, "price_first");

    const RecordedRequest request = service->lastRequest();
    // The mode travels in the query string, and the body is the empty object "{}".
    EXPECT_EQ(request.rawQuery, "mode=price_first");
    EXPECT_EQ(request.body, "{}");
    EXPECT_EQ(published<EnterpriseAISlice>().routingMode, "price_first");

    EXPECT_EQ(apiErrorCase(failureOf([&] { ai::setRoutingMode(*workspace, "speed_first"); })),
              EnterpriseAPIError::Case::Server);
    // After the 500 the slice still holds "price_first": a refused setting is never published.
    EXPECT_EQ(published<EnterpriseAISlice>().routingMode, "price_first");

    // An empty answer is enough for the model-source write to count as accepted and be published.
    service->on("PUT", kAPI + "/ai/model-source", ScriptedResponse::empty());
    ai::setModelSource(*workspace, "personal");
    EXPECT_EQ(service->lastRequest().rawQuery, "source=personal");
    EXPECT_EQ(published<EnterpriseAISlice>().modelSource, "personal");
}

TEST_F(AIOperations, ModelConfigurationsTravelAsTheyAreAndEmptyWritesSendAnEmptyObject)
{
    const json payload = {{"provider", "deepseek"}, {"api_base", "https://llm.example"}, {"enabled", true}};
    // The echo handler answers with the method and path it saw, so each row's result shows which
    // route actually answered.
    const Handler echo = [](const RecordedRequest &request) {
        return ScriptedResponse::json({{"method", request.method}, {"path", request.path}});
    };
    service->on("GET", kModelConfigsPath, echo);
    service->on("POST", kModelConfigsPath, echo);
    service->on("PUT", kModelConfigsPath + "/m1", echo);
    service->on("DELETE", kModelConfigsPath + "/m1", echo);
    service->on("POST", kModelConfigsPath + "/m1/test", echo);
    service->on("POST", kModelConfigsPath + "/test-all", echo);
    service->on("GET", kAPI + "/ai/cost-comparison/legal_qa", echo);
    service->on("POST", kAPI + "/ai/route", echo);

    struct Row
    {
        std::function<JSONValue()> call;
        std::string request; ///< method and path
        std::string body;
    };
    auto &w = *workspace;
    // Each row holds a call, the "METHOD path" the echo must report, and the body that must have
    // been sent. Reads send no body. Writes without a payload send "{}". Payload writes send the
    // payload unchanged. routeAI keeps the spaces around its query.
    const std::vector<Row> rows{
        {[&] { return ai::modelConfigurations(w); }, "GET " + kModelConfigsPath, ""},
        {[&] { return ai::createModelConfiguration(w, JSONValue::decode(payload)); },
         "POST " + kModelConfigsPath, payload.dump()},
        {[&] { return ai::updateModelConfiguration(w, "m1", JSONValue::decode(payload)); },
         "PUT " + kModelConfigsPath + "/m1", payload.dump()},
        {[&] { return ai::deleteModelConfiguration(w, "m1"); }, "DELETE " + kModelConfigsPath + "/m1", "{}"},
        {[&] { return ai::testModelConfiguration(w, "m1"); }, "POST " + kModelConfigsPath + "/m1/test", "{}"},
        {[&] { return ai::testAllModelConfigurations(w); }, "POST " + kModelConfigsPath + "/test-all", "{}"},
        {[&] { return ai::costComparison(w, "legal_qa"); }, "GET " + kAPI + "/ai/cost-comparison/legal_qa",
         ""},
        {[&] { return ai::routeAI(w, "legal_qa", " 问题 ", false, true); }, "POST " + kAPI + "/ai/route",
         json{{"task_type", "legal_qa"},
              {"query", " 问题 "},
              {"use_long_term_memory", false},
              {"use_short_term_memory", true}}
             .dump()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.request);
        const json answer = row.call().encode();
        const RecordedRequest request = service->lastRequest();
        // The echoed method and path are compared, not the recorded request's, so a wrong route
        // fails here even if some request was sent.
        EXPECT_EQ(answer.at("method").get<std::string>() + " " + answer.at("path").get<std::string>(),
                  row.request);
        if (row.body.empty())
            EXPECT_TRUE(request.body.empty());
        else
            EXPECT_EQ(json::parse(request.body), json::parse(row.body));
    }
}

TEST_F(AIOperations, WithoutASessionNothingIsSentAndNobodyIsSignedOut)
{
    // startOver removes the session. Both a read and a write then fail as Unauthenticated before
    // any request is sent.
    startOver();
    EXPECT_EQ(apiErrorCase(failureOf([&] { ai::modelConfigurations(*workspace); })),
              EnterpriseAPIError::Case::Unauthenticated);
    EXPECT_EQ(apiErrorCase(failureOf([&] { ai::setRoutingMode(*workspace, "price_first"); })),
              EnterpriseAPIError::Case::Unauthenticated);
    EXPECT_EQ(service->requestCount(), 0u);
    // No clear of persistence means the failure did not sign anyone out, and the slice keeps its
    // initial "auto" mode.
    EXPECT_EQ(persistence->clears(), 0);
    EXPECT_EQ(published<EnterpriseAISlice>().routingMode, "auto");
}

} // namespace
} // namespace brannoway::testing
