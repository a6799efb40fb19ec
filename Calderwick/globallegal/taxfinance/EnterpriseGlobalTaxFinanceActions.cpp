/*
 * Builds the tax and finance register's closures from one workspace model. The four record kinds
 * each get their endpoint actions from registerOperations, keyed by the matching endpoint
 * constant. The three lookups that fill the entity, engagement and transaction pickers are single
 * list operations bound to the same workspace.
 */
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
    // Every operation below is bound to this one workspace, so all seven closures reach the same
    // store as the model they were built from.
    const std::shared_ptr<brannoway::EnterpriseWorkspace> &workspace = workspaceOf(model);
    EnterpriseGlobalTaxFinanceActions actions;
    actions.exposures = registerOperations(workspace, kTaxExposureAssessments);
    actions.obligations = registerOperations(workspace, kTaxComplianceObligations);
    actions.arrangements = registerOperations(workspace, kTransferPricingArrangements);
    actions.fundFlows = registerOperations(workspace, kFundFlowPlans);
    actions.listEntities = bindOperation(workspace, &globalLegalEntities);
    actions.listEngagements = bindOperation(workspace, &globalLegalWorkforceEngagements);
    actions.listTransactions = bindOperation(workspace, &globalLegalTradeTransactions);
    return actions;
}

} // namespace calderwick
