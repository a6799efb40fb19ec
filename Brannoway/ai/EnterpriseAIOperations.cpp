/*
 * Carries out the AI routing trials and model-configuration calls over the workspace's
 * authenticated session, and supplies the AI slice's loads for a reload. Each call first takes the
 * held session from the workspace, then fetches or sends through it. Trials, reads and
 * configuration calls hand the decoded answer back to the caller. The two setting changes also
 * write into the shared `EnterpriseAISlice` through `publishInSession`, using the same held
 * session that made the request. The reload parts write the same slice, so a setting change and a
 * later reload both set `routingMode` and `modelSource`. The `JSONValue` create and update
 * overloads encode their body and forward to the `nlohmann::json` ones.
 */
#include "EnterpriseAIOperations.h"

#include "Brannoway/client/EmptyJSON.h"
#include "Brannoway/client/EnterprisePathSegment.h"
#include "Brannoway/workspace/EnterpriseAuthenticatedCalls.h"
#include "Brannoway/workspace/EnterpriseReloadTable.h"

#include <array>
#include <string_view>

namespace brannoway::ai {

namespace {

using Locked = EnterpriseWorkspace::Locked;

// Base of every configuration path: the list, the single-configuration paths and test-all all
// start from it.
const std::string kModelConfigsPath = "/ai/model-configs";

/// The task types of a batch trial, in the order the service expects them.
constexpr std::array<std::string_view, 5> kBatchTaskTypes{"legal_qa", "document_generation",
                                                          "evidence_analysis", "case_summary", "simple_chat"};
// Sent unchanged as the query of every trial in a batch.
constexpr const char *kBatchQuery = "企业 AI 路由批量试算";

// Gives "/ai/model-configs/" followed by the identifier, encoded as one segment. Callers build
// this path as an argument to `send`, so a refused identifier fails before the session is taken.
std::string configurationPath(const std::string &id)
{
    return kModelConfigsPath + "/" + enterpriseEncodedPathSegment(id);
}

// Fetches `path` with no query items through the session held at the moment of the call.
JSONValue get(EnterpriseWorkspace &workspace, std::string path, std::stop_token stop)
{
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    return authenticatedGet<JSONValue>(workspace, held, std::move(path), {}, stop);
}

// `body` goes out as given; DELETE and the test calls pass an empty JSON body rather than none.
JSONValue send(EnterpriseWorkspace &workspace, std::string path, EnterpriseHTTPMethod method,
               const nlohmann::json &body, std::stop_token stop)
{
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    return authenticatedSend<JSONValue>(workspace, held, std::move(path), method, body, stop);
}

/// PUTs one setting and publishes the value sent with `apply` once it is accepted.
void changeSetting(EnterpriseWorkspace &workspace, std::string path, URLQueryItem setting,
                   void (*apply)(EnterpriseAISlice &, std::string), std::stop_token stop)
{
    // The value is copied out before `setting` is moved into the request below. An absent value
    // would publish as empty text.
    std::string value = setting.value.value_or("");
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    // PUT with the setting as the only query item and an empty JSON body; the answer is discarded.
    // If this throws, the publish below never runs, so the slice keeps its previous value.
    authenticatedDiscard(workspace, held, std::move(path), EnterpriseHTTPMethod::Put, {std::move(setting)},
                         EmptyJSON{}.encode(), stop);
    // Publishes under the same `held` session that sent the change. The copied value is moved into
    // the slice field chosen by `apply`.
    publishInSession(workspace, held,
                     [&](Locked &locked) { apply(locked.edit<EnterpriseAISlice>(), std::move(value)); });
}

} // namespace

/// The reload publishes the usage figures and the two settings, last.
std::vector<EnterpriseReloadPart> reloadParts()
{
    // Each part fetches one path with no query items, decodes the answer as the named record and
    // writes one field of the AI slice under the lock. The usage figures are replaced as a whole,
    // so a figure missing from the answer becomes absent.
    return {
        reloadGet<AIUsage>(
            3, 0, "/ai/usage-statistics", {},
            [](Locked &locked, AIUsage usage) { locked.edit<EnterpriseAISlice>().usage = usage; }),
        reloadGet<RoutingModeResponse>(3, 1, "/ai/routing-mode", {},
                                       [](Locked &locked, RoutingModeResponse mode) {
                                           // The mode is moved out of the decoded answer and
                                           // stored as sent, with no check against known values.
                                           locked.edit<EnterpriseAISlice>().routingMode =
                                               std::move(mode.routingMode);
                                       }),
        reloadGet<ModelSourceResponse>(3, 2, "/ai/model-source", {},
                                       [](Locked &locked, ModelSourceResponse source) {
                                           locked.edit<EnterpriseAISlice>().modelSource =
                                               std::move(source.modelSource);
                                       }),
    };
}

JSONValue routeAI(EnterpriseWorkspace &workspace, const std::string &taskType, const std::string &query,
                  bool longTerm, bool shortTerm, std::stop_token stop)
{
    // Encodes the four route fields into the body; the task type and query are not checked or
    // trimmed here.
    return send(workspace, "/ai/route", EnterpriseHTTPMethod::Post,
                AIRouteRequest{taskType, query, longTerm, shortTerm}.encode(), stop);
}

JSONValue routeAllAITasks(EnterpriseWorkspace &workspace, bool longTerm, bool shortTerm, std::stop_token stop)
{
    // The batch body is a JSON array, not an object, with one encoded trial per task type in
    // `kBatchTaskTypes` order. That gives five entries, "legal_qa" first and "simple_chat" last,
    // all with the same query and flags.
    nlohmann::json body = nlohmann::json::array();
    for (const std::string_view taskType : kBatchTaskTypes)
        body.push_back(AIRouteRequest{std::string(taskType), kBatchQuery, longTerm, shortTerm}.encode());
    return send(workspace, "/ai/route/batch", EnterpriseHTTPMethod::Post, body, stop);
}

JSONValue costComparison(EnterpriseWorkspace &workspace, const std::string &taskType, std::stop_token stop)
{
    // The task type becomes one encoded path segment, so a refused type fails before the session
    // is taken.
    return get(workspace, "/ai/cost-comparison/" + enterpriseEncodedPathSegment(taskType), stop);
}

void setRoutingMode(EnterpriseWorkspace &workspace, const std::string &mode, std::stop_token stop)
{
    // Sent as the query item "mode"; the accepted text becomes the slice's routing mode.
    changeSetting(
        workspace, "/ai/routing-mode", {"mode", mode},
        [](EnterpriseAISlice &slice, std::string value) { slice.routingMode = std::move(value); }, stop);
}

void setModelSource(EnterpriseWorkspace &workspace, const std::string &source, std::stop_token stop)
{
    // Sent as the query item "source"; the accepted text becomes the slice's model source.
    changeSetting(
        workspace, "/ai/model-source", {"source", source},
        [](EnterpriseAISlice &slice, std::string value) { slice.modelSource = std::move(value); }, stop);
}

JSONValue modelConfigurations(EnterpriseWorkspace &workspace, std::stop_token stop)
{
    return get(workspace, kModelConfigsPath, stop);
}

JSONValue createModelConfiguration(EnterpriseWorkspace &workspace, const JSONValue &payload,
                                   std::stop_token stop)
{
    // Encodes the `JSONValue` and forwards it to the `nlohmann::json` overload, so numbers go out
    // as the `JSONValue` holds them.
    return createModelConfiguration(workspace, payload.encode(), stop);
}

JSONValue updateModelConfiguration(EnterpriseWorkspace &workspace, const std::string &id,
                                   const JSONValue &payload, std::stop_token stop)
{
    return updateModelConfiguration(workspace, id, payload.encode(), stop);
}

JSONValue createModelConfiguration(EnterpriseWorkspace &workspace, const nlohmann::json &payload,
                                   std::stop_token stop)
{
    return send(workspace, kModelConfigsPath, EnterpriseHTTPMethod::Post, payload, stop);
}

JSONValue updateModelConfiguration(EnterpriseWorkspace &workspace, const std::string &id,
                                   const nlohmann::json &payload, std::stop_token stop)
{
    // PUT to the configuration's own path, built from the encoded identifier.
    return send(workspace, configurationPath(id), EnterpriseHTTPMethod::Put, payload, stop);
}

JSONValue deleteModelConfiguration(EnterpriseWorkspace &workspace, const std::string &id,
                                   std::stop_token stop)
{
    return send(workspace, configurationPath(id), EnterpriseHTTPMethod::Delete, EmptyJSON{}.encode(), stop);
}

JSONValue testModelConfiguration(EnterpriseWorkspace &workspace, const std::string &id, std::stop_token stop)
{
    // "/test" follows the encoded identifier, so the identifier stays a single segment.
    return send(workspace, configurationPath(id) + "/test", EnterpriseHTTPMethod::Post, EmptyJSON{}.encode(),
                stop);
}

JSONValue testAllModelConfigurations(EnterpriseWorkspace &workspace, std::stop_token stop)
{
    // Tests the whole collection; no identifier enters the path.
    return send(workspace, kModelConfigsPath + "/test-all", EnterpriseHTTPMethod::Post, EmptyJSON{}.encode(),
                stop);
}

} // namespace brannoway::ai
