#include "EnterpriseGlobalProjectActions.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalOperations.h"
#include "Brannoway/globallegal/EnterpriseTaxFinanceOperations.h"
#include "Brannoway/globallegal/EnterpriseTradeOperations.h"
#include "Brannoway/globallegal/EnterpriseWorkforceOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"
#include "Calderwick/kit/WorkspaceModel.h"

namespace calderwick {

namespace gl = brannoway::globallegal;

EnterpriseGlobalTaxFinanceActions enterpriseGlobalTaxFinanceProjectActions(const WorkspaceModel &model)
{
    EnterpriseGlobalTaxFinanceActions a;
    a.listExposures = bindOperation(model, &gl::globalLegalTaxExposureAssessments);
    a.createExposure = bindOperation(model, &gl::createGlobalLegalTaxExposureAssessment);
    a.reassessExposure = bindOperation(model, &gl::reassessGlobalLegalTaxExposureAssessment);
    a.exposureRevisions = bindOperation(model, &gl::globalLegalTaxExposureAssessmentRevisions);
    a.listObligations = bindOperation(model, &gl::globalLegalTaxComplianceObligations);
    a.createObligation = bindOperation(model, &gl::createGlobalLegalTaxComplianceObligation);
    a.reassessObligation = bindOperation(model, &gl::reassessGlobalLegalTaxComplianceObligation);
    a.obligationRevisions = bindOperation(model, &gl::globalLegalTaxComplianceObligationRevisions);
    a.listArrangements = bindOperation(model, &gl::globalLegalTransferPricingArrangements);
    a.createArrangement = bindOperation(model, &gl::createGlobalLegalTransferPricingArrangement);
    a.reassessArrangement = bindOperation(model, &gl::reassessGlobalLegalTransferPricingArrangement);
    a.arrangementRevisions = bindOperation(model, &gl::globalLegalTransferPricingArrangementRevisions);
    a.listFundFlows = bindOperation(model, &gl::globalLegalFundFlowPlans);
    a.createFundFlow = bindOperation(model, &gl::createGlobalLegalFundFlowPlan);
    a.reassessFundFlow = bindOperation(model, &gl::reassessGlobalLegalFundFlowPlan);
    a.fundFlowRevisions = bindOperation(model, &gl::globalLegalFundFlowPlanRevisions);
    a.listEntities = bindOperation(model, &gl::globalLegalEntities);
    a.listEngagements = bindOperation(model, &gl::globalLegalWorkforceEngagements);
    a.listTransactions = bindOperation(model, &gl::globalLegalTradeTransactions);
    return a;
}

EnterpriseGlobalObligationUpdate enterpriseGlobalObligationUpdate(const WorkspaceModel &model,
                                                                  std::string projectID,
                                                                  EnterpriseGlobalObligationRefresh refresh)
{
    return [transition = bindOperation(model, &gl::transitionGlobalLegalObligation),
            projectID = std::move(projectID), refresh = std::move(refresh)](
               const brannoway::EnterpriseGlobalObligation &obligation,
               const brannoway::EnterpriseGlobalObligationTransition &payload, std::stop_token stop) {
        // The answer is dropped: the project read again carries the obligation as it now is.
        transition(obligation.id, payload, stop);
        refresh.openProject(projectID, stop);
        refresh.loadDashboard(stop);
    };
}

EnterpriseGlobalProjectActions enterpriseGlobalProjectActions(const WorkspaceModel &model,
                                                              std::string projectID,
                                                              EnterpriseGlobalObligationRefresh refresh)
{
    EnterpriseGlobalProjectActions actions;
    actions.lifecycle = enterpriseGlobalLegalLifecycleActions(model);
    actions.trade = enterpriseGlobalTradeActions(model);
    actions.dataAI = enterpriseGlobalDataAIActions(model);
    actions.workforce = enterpriseGlobalWorkforceActions(model);
    actions.taxFinance = enterpriseGlobalTaxFinanceProjectActions(model);
    actions.ip = enterpriseGlobalIPActions(model);
    actions.productConsumer = enterpriseGlobalProductConsumerActions(model);
    actions.integrityCompetition = enterpriseGlobalIntegrityCompetitionActions(model);
    actions.esgSupplyChain = enterpriseGlobalESGSupplyChainActions(model);
    actions.investment = enterpriseGlobalInvestmentActions(model);
    actions.disputeCrisisExit = enterpriseGlobalDisputeCrisisExitActions(model);
    actions.update = enterpriseGlobalObligationUpdate(model, std::move(projectID), std::move(refresh));
    return actions;
}

} // namespace calderwick
