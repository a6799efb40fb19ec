#pragma once

#include "Brannoway/client/JSONValue.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <stop_token>
#include <string>

class QWidget;

namespace calderwick {

class WorkspaceModel;
struct EnterpriseSectionScreenContext;

/// The model configuration sheet: each member returns the service's answer and publishes
/// nothing. Bodies go as parsed from the typed text.
struct EnterpriseModelConfigurationActions
{
    std::function<brannoway::JSONValue(std::stop_token)> modelConfigurations;
    std::function<brannoway::JSONValue(const nlohmann::json &payload, std::stop_token)>
        createModelConfiguration;
    std::function<brannoway::JSONValue(const std::string &id, const nlohmann::json &payload, std::stop_token)>
        updateModelConfiguration;
    std::function<brannoway::JSONValue(const std::string &id, std::stop_token)> deleteModelConfiguration;
    std::function<brannoway::JSONValue(const std::string &id, std::stop_token)> testModelConfiguration;
    std::function<brannoway::JSONValue(std::stop_token)> testAllModelConfigurations;
};

/// The AI router screen. Trials return the service's answer; the two settings publish the
/// value the service accepted.
struct EnterpriseAIRouterActions
{
    std::function<brannoway::JSONValue(const std::string &taskType, const std::string &query, bool longTerm,
                                       bool shortTerm, std::stop_token)>
        routeAI;
    std::function<brannoway::JSONValue(bool longTerm, bool shortTerm, std::stop_token)> routeAllAITasks;
    std::function<brannoway::JSONValue(const std::string &taskType, std::stop_token)> costComparison;
    std::function<void(const std::string &mode, std::stop_token)> setRoutingMode;
    std::function<void(const std::string &source, std::stop_token)> setModelSource;
    EnterpriseModelConfigurationActions models;
};

/// The actions wired to `model`'s store.
[[nodiscard]] EnterpriseAIRouterActions enterpriseAIRouterActions(const WorkspaceModel &model);

/// The screen of the AI routing section, as its row of the section table makes it.
[[nodiscard]] QWidget *makeEnterpriseAIRouterScreen(const EnterpriseSectionScreenContext &context);

} // namespace calderwick
