/*
 * Builds the AI router screen's actions by binding each brannoway::ai operation to one workspace
 * model, then hands that builder to the shared screen factory. Every member, the model
 * configuration ones included, goes through the same binder, so all of them reach the store of the
 * model passed in.
 */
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
    const EnterpriseOperationBinder bind(model);
    EnterpriseAIRouterActions actions;
    actions.routeAI = bind(&ai::routeAI);
    actions.routeAllAITasks = bind(&ai::routeAllAITasks);
    actions.costComparison = bind(&ai::costComparison);
    actions.setRoutingMode = bind(&ai::setRoutingMode);
    actions.setModelSource = bind(&ai::setModelSource);
    actions.models.modelConfigurations = bind(&ai::modelConfigurations);
    // The casts name the exact signatures Create and Update, so the binder receives the function
    // that takes a parsed nlohmann::json body and a stop token.
    actions.models.createModelConfiguration = bind(static_cast<Create *>(&ai::createModelConfiguration));
    actions.models.updateModelConfiguration = bind(static_cast<Update *>(&ai::updateModelConfiguration));
    actions.models.deleteModelConfiguration = bind(&ai::deleteModelConfiguration);
    actions.models.testModelConfiguration = bind(&ai::testModelConfiguration);
    actions.models.testAllModelConfigurations = bind(&ai::testAllModelConfigurations);
    return actions;
}

QWidget *makeEnterpriseAIRouterScreen(const EnterpriseSectionScreenContext &context)
{
    // The builder is passed uncalled, which leaves it to the screen factory to apply it.
    return makeActionsScreen<EnterpriseAIRouterView>(context, &enterpriseAIRouterActions);
}

} // namespace calderwick
