/*
 * Builds the record of closures the project sheet hands its register views. Each family's actions
 * come from that family's own factory over the same model, and the obligation update is put
 * together here. The update closure runs the store's transition, then rereads the project and then
 * the dashboard through the page's refresh callbacks, all under one stop token. Both factories
 * take the project ID and the refresh by value and move them into the closure, so the record owns
 * its copies.
 */
#include "EnterpriseGlobalProjectActions.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"

namespace calderwick {

namespace gl = brannoway::globallegal;

EnterpriseGlobalObligationUpdate enterpriseGlobalObligationUpdate(const WorkspaceModel &model,
                                                                  std::string projectID,
                                                                  EnterpriseGlobalObligationRefresh refresh)
{
    // The closure owns the bound operation, the project ID and the refresh, all moved in, so it
    // stays usable after this function returns.
    return [transition = bindOperation(model, &gl::transitionGlobalLegalObligation),
            projectID = std::move(projectID), refresh = std::move(refresh)](
               const brannoway::EnterpriseGlobalObligation &obligation,
               const brannoway::EnterpriseGlobalObligationTransition &payload, std::stop_token stop) {
        // The answer is dropped: the project read again carries the obligation as it now is.
        transition(obligation.id, payload, stop);
        // The transition runs before either read, so the reread project carries the change. If the
        // transition throws, neither read runs, because nothing here catches.
        refresh.openProject(projectID, stop);
        refresh.loadDashboard(stop);
    };
}

EnterpriseGlobalProjectActions enterpriseGlobalProjectActions(const WorkspaceModel &model,
                                                              std::string projectID,
                                                              EnterpriseGlobalObligationRefresh refresh)
{
    EnterpriseGlobalProjectActions actions;
    // Each family factory gets only the model; the project ID and the refresh go to the update
    // alone.
    actions.lifecycle = enterpriseGlobalLegalLifecycleActions(model);
    actions.trade = enterpriseGlobalTradeActions(model);
    actions.dataAI = enterpriseGlobalDataAIActions(model);
    actions.privacyGovernance = enterprisePrivacyGovernanceActions(model);
    actions.structuredDiff = enterpriseStructuredLegalDiffActions(model);
    actions.workforce = enterpriseGlobalWorkforceActions(model);
    actions.taxFinance = enterpriseGlobalTaxFinanceActions(model);
    actions.ip = enterpriseGlobalIPActions(model);
    actions.productConsumer = enterpriseGlobalProductConsumerActions(model);
    actions.integrityCompetition = enterpriseGlobalIntegrityCompetitionActions(model);
    actions.esgSupplyChain = enterpriseGlobalESGSupplyChainActions(model);
    actions.investment = enterpriseGlobalInvestmentActions(model);
    actions.disputeCrisisExit = enterpriseGlobalDisputeCrisisExitActions(model);
    actions.localCounsel = enterpriseGlobalLocalCounselActions(model);
    actions.legalKnowledge = enterpriseGlobalLegalKnowledgeActions(model);
    actions.fileDelivery = enterpriseGlobalFileDeliveryActions(model);
    actions.assistant = enterpriseGlobalAssistantActions(model);
    actions.integrationCommercial = enterpriseGlobalIntegrationCommercialActions(model);
    // The project ID and the refresh are moved here, last, so nothing after this line may read
    // them.
    actions.update = enterpriseGlobalObligationUpdate(model, std::move(projectID), std::move(refresh));
    return actions;
}

} // namespace calderwick
