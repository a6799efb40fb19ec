#include "EnterpriseAIRouterActions.h"

#include "Brannoway/ai/EnterpriseAIOperations.h"
#include "Calderwick/ai/EnterpriseAIRouterView.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"
#include "Calderwick/kit/EnterpriseSectionScreenContext.h"
#include "Calderwick/kit/WorkspaceModel.h"

#include <nlohmann/json.hpp>

namespace calderwick {

EnterpriseAIRouterActions enterpriseAIRouterActions(const WorkspaceModel &model)
{
    namespace ai = brannoway::ai;
    using brannoway::EnterpriseWorkspace;
    using brannoway::JSONValue;
    using Create = JSONValue(EnterpriseWorkspace &, const nlohmann::json &, std::stop_token);
    using Update =
        JSONValue(EnterpriseWorkspace &, const std::string &, const nlohmann::json &, std::stop_token);
    EnterpriseAIRouterActions actions;
    actions.routeAI = bindOperation(model, &ai::routeAI);
    actions.routeAllAITasks = bindOperation(model, &ai::routeAllAITasks);
    actions.costComparison = bindOperation(model, &ai::costComparison);
    actions.setRoutingMode = bindOperation(model, &ai::setRoutingMode);
    actions.setModelSource = bindOperation(model, &ai::setModelSource);
    actions.models.modelConfigurations = bindOperation(model, &ai::modelConfigurations);
    actions.models.createModelConfiguration =
        bindOperation(model, static_cast<Create *>(&ai::createModelConfiguration));
    actions.models.updateModelConfiguration =
        bindOperation(model, static_cast<Update *>(&ai::updateModelConfiguration));
    actions.models.deleteModelConfiguration = bindOperation(model, &ai::deleteModelConfiguration);
    actions.models.testModelConfiguration = bindOperation(model, &ai::testModelConfiguration);
    actions.models.testAllModelConfigurations = bindOperation(model, &ai::testAllModelConfigurations);
    return actions;
}

QWidget *makeEnterpriseAIRouterScreen(const EnterpriseSectionScreenContext &context)
{
    return new EnterpriseAIRouterView(context.model, enterpriseAIRouterActions(*context.model),
                                      context.parent);
}

} // namespace calderwick
