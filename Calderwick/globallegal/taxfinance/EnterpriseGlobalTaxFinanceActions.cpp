#include "EnterpriseGlobalTaxFinanceActions.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalOperations.h"
#include "Brannoway/globallegal/taxfinance/EnterpriseTaxFinanceOperations.h"
#include "Brannoway/globallegal/trade/EnterpriseTradeOperations.h"
#include "Brannoway/globallegal/workforce/EnterpriseWorkforceOperations.h"
#include "Calderwick/registers/RegisterOperations.h"

namespace calderwick {

EnterpriseGlobalTaxFinanceActions enterpriseGlobalTaxFinanceActions(const WorkspaceModel &model)
{
    using namespace brannoway::globallegal;
    const std::shared_ptr<brannoway::EnterpriseWorkspace> &workspace = workspaceOf(model);
    EnterpriseGlobalTaxFinanceActions actions;
    registerOperations(workspace, kTaxExposureAssessments)
        .assignTo(actions.listExposures, actions.createExposure, actions.reassessExposure,
                  actions.exposureRevisions);
    registerOperations(workspace, kTaxComplianceObligations)
        .assignTo(actions.listObligations, actions.createObligation, actions.reassessObligation,
                  actions.obligationRevisions);
    registerOperations(workspace, kTransferPricingArrangements)
        .assignTo(actions.listArrangements, actions.createArrangement, actions.reassessArrangement,
                  actions.arrangementRevisions);
    registerOperations(workspace, kFundFlowPlans)
        .assignTo(actions.listFundFlows, actions.createFundFlow, actions.reassessFundFlow,
                  actions.fundFlowRevisions);
    actions.listEntities = bindOperation(workspace, &globalLegalEntities);
    actions.listEngagements = bindOperation(workspace, &globalLegalWorkforceEngagements);
    actions.listTransactions = bindOperation(workspace, &globalLegalTradeTransactions);
    return actions;
}

} // namespace calderwick
