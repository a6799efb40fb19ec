#pragma once

#include "Brannoway/ai/EnterpriseAISlice.h"
#include "Brannoway/client/JSONValue.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <nlohmann/json_fwd.hpp>

#include <stop_token>
#include <string>
#include <vector>

namespace brannoway {
struct EnterpriseReloadPart;
} // namespace brannoway

namespace brannoway::ai {

// AI routing and the enterprise's model configurations. The service's answers are handed
// back unmodelled. A task type or configuration identifier goes into the path as one encoded
// segment; one the path-segment encoder refuses fails with `invalidResponse` before anything is sent.

/// One routing trial.
JSONValue routeAI(EnterpriseWorkspace &workspace, const std::string &taskType, const std::string &query,
                  bool longTerm, bool shortTerm, std::stop_token stop = {});
/// One request trying every task type, in a fixed order, with a fixed query text.
JSONValue routeAllAITasks(EnterpriseWorkspace &workspace, bool longTerm, bool shortTerm,
                          std::stop_token stop = {});
JSONValue costComparison(EnterpriseWorkspace &workspace, const std::string &taskType,
                         std::stop_token stop = {});

// The two settings publish the value sent once the service has accepted it, and only while
// the session that sent it lasts (otherwise `unauthenticated`); a refused change leaves the
// published value alone.

void setRoutingMode(EnterpriseWorkspace &workspace, const std::string &mode, std::stop_token stop = {});
void setModelSource(EnterpriseWorkspace &workspace, const std::string &source, std::stop_token stop = {});

JSONValue modelConfigurations(EnterpriseWorkspace &workspace, std::stop_token stop = {});
JSONValue createModelConfiguration(EnterpriseWorkspace &workspace, const JSONValue &payload,
                                   std::stop_token stop = {});
JSONValue updateModelConfiguration(EnterpriseWorkspace &workspace, const std::string &id,
                                   const JSONValue &payload, std::stop_token stop = {});
/// The same two with the body as parsed from text: its numbers go out as written (4096 stays
/// 4096, where a `JSONValue` would carry it as 4096.0).
JSONValue createModelConfiguration(EnterpriseWorkspace &workspace, const nlohmann::json &payload,
                                   std::stop_token stop = {});
JSONValue updateModelConfiguration(EnterpriseWorkspace &workspace, const std::string &id,
                                   const nlohmann::json &payload, std::stop_token stop = {});
JSONValue deleteModelConfiguration(EnterpriseWorkspace &workspace, const std::string &id,
                                   std::stop_token stop = {});
JSONValue testModelConfiguration(EnterpriseWorkspace &workspace, const std::string &id,
                                 std::stop_token stop = {});
JSONValue testAllModelConfigurations(EnterpriseWorkspace &workspace, std::stop_token stop = {});

/// The reload's loads of the usage figures and the two settings, last.
std::vector<EnterpriseReloadPart> reloadParts();

} // namespace brannoway::ai
