// Local counsel and its service orders, legal knowledge, the legal assistant, file delivery and
// integration: what their operations do beyond the frame's rules, which the wire tables and the
// sweeps of EnterpriseGlobalLegalOperationsTest.cpp check for every operation.

#include "tests/core/globallegal/GlobalLegalOperationsSupport.h"
#include "tests/core/globallegal/IntegrationCommercialFixtures.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace brannoway::testing {
namespace {

using nlohmann::json;
using namespace globallegalfixtures;
namespace gl = globallegal;

// Order o1's own path; its events and milestone review paths extend it.
const std::string kOrderPath = kAPI + "/company/global-legal/local-counsel/v2/service-orders/o1";

class GlobalLegalCollaboration : public WorkspaceTest
{
protected:
    // Restores the signed-in session and clears recorded requests, so each test counts only its
    // own requests.
    void SetUp() override
    {
        restoreSignedIn();
        service->clearRequests();
    }

    // Read after a failure to show that a decoding error leaves the session authenticated.
    [[nodiscard]] bool signedIn() const
    {
        return published<EnterpriseSessionSlice>().authenticationState ==
               EnterpriseAuthenticationState::Authenticated;
    }
};

// Service orders

TEST_F(GlobalLegalCollaboration, AnOrderWriteCarriesItsKeyInTheBodyAndIsAnsweredByTheWholeOrder)
{
    // The keys are set on the bodies; the test expects them in the JSON body and never as a header
    // or in the query.
    EnterpriseLocalCounselServiceOrderCreate create;
    create.idempotencyKey = "company-order-3f2504e0-4f89-41d3-9a0c-0305e82c3301";
    EnterpriseLocalCounselMilestoneReview review;
    review.idempotencyKey = "company-review-1b4e28ba-2fa1-41d2-883f-0016d3cca427";
    service->on("POST", kAPI + "/company/global-legal/local-counsel/v2/engagements/e1/service-orders",
                ScriptedResponse::json(kServiceOrder));
    service->on("PATCH", kOrderPath + "/milestones/m1/review", ScriptedResponse::json(kServiceOrder));
    const EnterpriseLocalCounselServiceOrder order =
        EnterpriseLocalCounselServiceOrder::decode(kServiceOrder);

    // Both writes answer with the whole order, compared with a direct decode of the same JSON.
    EXPECT_EQ(gl::createGlobalLocalCounselServiceOrder(*workspace, "e1", create), order);
    EXPECT_EQ(gl::reviewGlobalLocalCounselMilestone(*workspace, "o1", "m1", review), order);

    const std::vector<RecordedRequest> sent = service->requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].json().at("idempotency_key"), create.idempotencyKey);
    EXPECT_EQ(sent[1].json().at("idempotency_key"), review.idempotencyKey);
    for (const RecordedRequest &request : sent) {
        EXPECT_EQ(request.headerCount("Idempotency-Key"), 0u);
        EXPECT_EQ(request.rawQuery, "");
    }
}

TEST_F(GlobalLegalCollaboration, AnOrderBreakingItsContractIsItsDecodersError)
{
    json settled = kServiceOrder;
    // One external completion flag set to true breaks the order's contract on every operation that
    // answers with an order.
    settled["payment_settled"] = true;
    for (const char *name : {"createGlobalLocalCounselServiceOrder", "globalLocalCounselServiceOrder",
                             "recoverGlobalLocalCounselServiceOrder", "reviewGlobalLocalCounselMilestone"}) {
        SCOPED_TRACE(name);
        const GlobalLegalOperation &row = globalLegalOperation(name);
        // Each row is scripted at its own method and path with the broken order.
        service->on(row.method, row.pathWith("o1"), ScriptedResponse::json(settled));

        const std::exception_ptr failure = failureOf([&] { row.call(*workspace, "o1"); });
        // The failure is the order decoder's DataCorrupted error with its own message, not an API
        // error.
        ASSERT_TRUE(isFailure<DecodingError>(failure));
        try {
            std::rethrow_exception(failure);
        } catch (const DecodingError &error) {
            EXPECT_EQ(error.kind(), DecodingError::Kind::DataCorrupted);
            EXPECT_EQ(error.description(), "外部完成状态必须全部为 false");
        }
        // A contract break leaves the user signed in.
        EXPECT_TRUE(signedIn());
    }
}

TEST_F(GlobalLegalCollaboration, AnOrderEventPageIsOneUnbrokenChain)
{
    // The third event links to this hash.
    const std::string secondHash = kSecondOrderEvent.at("event_hash").get<std::string>();
    std::string offByOne = kFirstOrderEvent.at("event_hash").get<std::string>();
    // Changing the last character to 'b' if it is 'a', and to 'a' otherwise, always gives a hash
    // one character off.
    offByOne.back() = offByOne.back() == 'a' ? 'b' : 'a';
    // Version 3 after the second event, linked to its hash, with a new hash of 64 'c' characters.
    const json third =
        patched(kSecondOrderEvent,
                {{"order_version", 3}, {"previous_hash", secondHash}, {"event_hash", std::string(64, 'c')}});
    struct Case
    {
        const char *name;
        json page;
        bool chained;
    };
    // An empty page and a lone event count as chained; a lone event's previous_hash is not checked
    // against anything.
    const Case cases[] = {
        {"no event", json::array(), true},
        {"one event, linked to nothing", json::array({kSecondOrderEvent}), true},
        {"two linked events", json::array({kFirstOrderEvent, kSecondOrderEvent}), true},
        {"version 3 after 1",
         json::array({kFirstOrderEvent, patched(kSecondOrderEvent, {{"order_version", 3}})}), false},
        {"a previous hash one character off",
         json::array({kFirstOrderEvent, patched(kSecondOrderEvent, {{"previous_hash", offByOne}})}), false},
        {"an event of another order",
         json::array({kFirstOrderEvent, patched(kSecondOrderEvent, {{"order_id", "ord-2"}})}), false},
        // The page's order is not compared with the one asked for.
        {"a chained page of another order than asked",
         json::array({kFirstOrderEvent, kSecondOrderEvent, third}), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service->on("GET", kOrderPath + "/events", ScriptedResponse::json(c.page));
        std::vector<EnterpriseLocalCounselOrderEvent> events;
        const std::exception_ptr failure =
            failureOf([&] { events = gl::globalLocalCounselOrderEvents(*workspace, "o1"); });

        // A chained page returns every event, in page order, equal to its own decode.
        if (c.chained) {
            ASSERT_EQ(failure, nullptr) << enterpriseFailureDescription(failure);
            ASSERT_EQ(events.size(), c.page.size());
            for (std::size_t i = 0; i < events.size(); ++i)
                EXPECT_EQ(events[i], EnterpriseLocalCounselOrderEvent::decode(c.page.at(i))) << i;
        } else {
            // A broken page fails as a whole: the coding path is empty rather than an index.
            ASSERT_TRUE(isFailure<DecodingError>(failure));
            try {
                std::rethrow_exception(failure);
            } catch (const DecodingError &error) {
                EXPECT_EQ(error.kind(), DecodingError::Kind::DataCorrupted);
                EXPECT_EQ(error.codingPath().str(), "");
                EXPECT_EQ(error.description(), "事件页内版本必须连续且哈希链必须衔接");
            }
            // events stays empty because the assignment never runs when the call throws.
            EXPECT_TRUE(events.empty());
        }
        EXPECT_TRUE(signedIn());
    }
    // No page failure cleared the stored session.
    EXPECT_EQ(persistence->clears(), 0);
}

// The families' lists

TEST_F(GlobalLegalCollaboration, UnlinkedEventsComeBackInTheOrderSent)
{
    // The knowledge events list takes a resource type as well, so it is wrapped to fit the one-id
    // form.
    const TypedList lists[] = {
        typedList("globalLocalCounselEvents", 0, gl::globalLocalCounselEvents),
        typedListOf<EnterpriseLegalKnowledgeEvent>("globalLegalKnowledgeEvents", 0,
                                                   [](EnterpriseWorkspace &w, const std::string &id) {
                                                       return gl::globalLegalKnowledgeEvents(
                                                           w, "impact_candidate", id);
                                                   }),
        typedList("globalAssistantEvents", 0, gl::globalAssistantEvents),
        typedList("globalFileDeliveryEvents", 0, gl::globalFileDeliveryEvents),
        typedList("globalIntegrationCommercialEvents", 0, gl::globalIntegrationCommercialEvents),
    };
    for (const TypedList &list : lists) {
        SCOPED_TRACE(list.name);
        const GlobalLegalOperation &row = globalLegalOperation(list.name);
        json events = json::array();
        // Hashes c, a, b, with every previous_hash set to 64 'f', form no chain; the list must
        // come back as c, a, b unchanged.
        for (const char hash : {'c', 'a', 'b'})
            events.push_back(patched(row.answer.at(0), {{"event_hash", std::string(64, hash)},
                                                        {"previous_hash", std::string(64, 'f')}}));
        service->on(row.method, row.pathWith("p1"), ScriptedResponse::json(events));

        list.returnsAsDecoded(*workspace, "p1", events);
    }
}

/// A raw query as a form reader on the service side takes it apart: "&" splits pairs, the
/// first "=" splits a pair, "+" is a space and "%XY" a byte.
std::vector<std::pair<std::string, std::string>> formPairs(std::string_view rawQuery)
{
    // A '%' with fewer than two characters after it is copied as is. For example, "a+b%26c"
    // decodes to "a b&c".
    const auto decoded = [](std::string_view text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '%' && i + 2 < text.size()) {
                out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
                i += 2;
            } else {
                out += text[i] == '+' ? ' ' : text[i];
            }
        }
        return out;
    };
    std::vector<std::pair<std::string, std::string>> pairs;
    // find returns npos for the last pair, so substr takes the rest, and min stops remove_prefix
    // from running past the end.
    while (!rawQuery.empty()) {
        const std::string_view pair = rawQuery.substr(0, rawQuery.find('&'));
        rawQuery.remove_prefix(std::min(rawQuery.size(), pair.size() + 1));
        // A pair without '=' gets an empty value; "a=b&c" gives ("a","b") and ("c","").
        const std::size_t equals = pair.find('=');
        pairs.emplace_back(decoded(pair.substr(0, equals)),
                           equals == std::string_view::npos ? "" : decoded(pair.substr(equals + 1)));
    }
    return pairs;
}

TEST_F(GlobalLegalCollaboration, AFilterValueStaysOneValueWhateverItHolds)
{
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    struct Filtered
    {
        const char *name;
        std::function<void(EnterpriseWorkspace &, const std::string &)> call;
        std::function<Pairs(const std::string &)> sent;
    };
    // Project-filtered lists send the value as project_id, followed by limit 200 and offset 0.
    const auto projectFilter = [](const std::string &value) {
        return Pairs{{"project_id", value}, {"limit", "200"}, {"offset", "0"}};
    };
    const Filtered lists[] = {
        {"globalLegalKnowledgeEvents",
         [](EnterpriseWorkspace &w, const std::string &value) {
             gl::globalLegalKnowledgeEvents(w, value, value);
         },
         [](const std::string &value) {
             return Pairs{
                 {"resource_type", value}, {"resource_id", value}, {"limit", "200"}, {"offset", "0"}};
         }},
        {"globalFileDeliveryEvents",
         [](EnterpriseWorkspace &w, const std::string &value) { gl::globalFileDeliveryEvents(w, value); },
         projectFilter},
        {"globalAssistantEvents",
         [](EnterpriseWorkspace &w, const std::string &value) { gl::globalAssistantEvents(w, value); },
         projectFilter},
        {"globalIntegrationCommercialEvents",
         [](EnterpriseWorkspace &w, const std::string &value) {
             gl::globalIntegrationCommercialEvents(w, value);
         },
         projectFilter},
    };
    // Each value holds a character a form reader would split or change; after formPairs it must
    // come back whole as one value, with no extra pair such as a second limit.
    const std::string values[] = {"p1&limit=1", "a=b", "a+b", "p1#frag", "a b&c=d+e#f"};
    for (const Filtered &list : lists) {
        const GlobalLegalOperation &row = globalLegalOperation(list.name);
        service->on(row.method, row.pathWith("p1"), ScriptedResponse::json(json::array()));
        for (const std::string &value : values) {
            SCOPED_TRACE(std::string(list.name) + ": " + value);
            // Cleared per value so that lastRequest is this call's request.
            service->clearRequests();
            EXPECT_NO_THROW(list.call(*workspace, value));
            ASSERT_EQ(service->requestCount(), 1u);
            // The expected pairs come in the order the list is expected to write them.
            EXPECT_EQ(formPairs(service->lastRequest().rawQuery), list.sent(value));
        }
    }
}

TEST_F(GlobalLegalCollaboration, BindingsAndWebhooksAreCreatedUnderTheProjectWhateverApplicationTheyName)
{
    EnterpriseConnectorBindingCreate binding;
    binding.applicationID = "app-9";
    EnterpriseWebhookSubscriptionCreate webhook;
    webhook.applicationID = "app-9";
    // Both writes go under the project path; the named application travels only in the body.
    const std::string project = kAPI + "/company/global-legal/projects/p1";
    service->on("POST", project + "/connector-bindings",
                ScriptedResponse::json(integrationfixtures::kBinding));
    service->on("POST", project + "/webhook-subscriptions",
                ScriptedResponse::json(integrationfixtures::kWebhook));

    gl::createGlobalConnectorBinding(*workspace, "p1", binding);
    gl::createGlobalWebhookSubscription(*workspace, "p1", webhook);

    for (const RecordedRequest &sent : service->requests())
        EXPECT_EQ(sent.json().at("application_id"), "app-9");
    // Exactly the two writes were sent.
    EXPECT_EQ(service->requestCount(), 2u);
}

// Under ThreadSanitizer in CI: plain reads and writes of these families across threads.

TEST_F(GlobalLegalCollaboration, MixedCallsAcrossASignOutEndWithAValueOrUnauthenticated)
{
    // Sixteen operations run mixed with a sign-out, giving 32 outcomes, twice the number of names.
    const MixedCalls seen = callMixedAcrossASignOut(*workspace, *service,
                                                    {
                                                        "globalLocalCounselProfiles",
                                                        "createGlobalLocalCounselEngagement",
                                                        "globalLocalCounselServiceOrder",
                                                        "reviewGlobalLocalCounselMilestone",
                                                        "globalLocalCounselOrderEvents",
                                                        "updateGlobalRegulatoryChangeSubscription",
                                                        "globalLegalKnowledgeEvents",
                                                        "globalAssistantSession",
                                                        "withdrawGlobalAssistantSession",
                                                        "globalAssistantEvents",
                                                        "createGlobalDeliveryGrant",
                                                        "controlGlobalDeliveryGrant",
                                                        "globalConnectorBindings",
                                                        "revokeGlobalIntegrationApplication",
                                                        "createGlobalIdempotentAPIReceipt",
                                                        "globalIntegrationCommercialEvents",
                                                    });

    ASSERT_EQ(seen.outcomes.size(), 32u);
    int values = 0;
    for (const std::exception_ptr &outcome : seen.outcomes) {
        // Each outcome is either a value or an Unauthenticated API error; nothing else is allowed.
        const bool expected =
            outcome == nullptr || apiErrorCase(outcome) == EnterpriseAPIError::Case::Unauthenticated;
        EXPECT_TRUE(expected) << enterpriseFailureDescription(outcome);
        values += outcome == nullptr ? 1 : 0;
    }
    // At least one value and at least one failure show that the sign-out landed mid-run.
    EXPECT_GT(values, 0);
    EXPECT_LT(values, 32);
    // The request gate's limit on active requests held at the busiest moment.
    EXPECT_LE(seen.mostOnTheWire, EnterpriseRequestGate::kMaximumActive);
    // Every answering call eventually finishes.
    EXPECT_TRUE(eventually([&] { return seen.answering->load() == 0; }));
}

} // namespace
} // namespace brannoway::testing
