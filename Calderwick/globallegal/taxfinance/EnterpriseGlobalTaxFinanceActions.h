#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalCore.h"
#include "Brannoway/globallegal/taxfinance/EnterpriseTaxFinanceOperations.h"
#include "Brannoway/globallegal/trade/EnterpriseTradeRecords.h"
#include "Brannoway/globallegal/workforce/EnterpriseWorkforceRecords.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalActionTypes.h"
#include "Calderwick/registers/RegisterKindActions.h"

namespace calderwick {

class WorkspaceModel;

/// The closures of the tax and finance register, built by the screen that embeds it. Each
/// blocks until the service has answered and may throw; the register runs each through
/// `runTask`. The four calls of each kind, then the three lookups (project id).
struct EnterpriseGlobalTaxFinanceActions
{
    template <typename Record> using List = GlobalList<Record>;

    RegisterEndpointActions<decltype(brannoway::globallegal::kTaxExposureAssessments)> exposures;
    RegisterEndpointActions<decltype(brannoway::globallegal::kTaxComplianceObligations)> obligations;
    RegisterEndpointActions<decltype(brannoway::globallegal::kTransferPricingArrangements)> arrangements;
    RegisterEndpointActions<decltype(brannoway::globallegal::kFundFlowPlans)> fundFlows;
    GlobalList<brannoway::EnterpriseGlobalEntity> listEntities;
    GlobalList<brannoway::EnterpriseWorkforceEngagement> listEngagements;
    GlobalList<brannoway::EnterpriseTradeTransaction> listTransactions;
};

/// The actions wired to `model`'s store.
[[nodiscard]] EnterpriseGlobalTaxFinanceActions
enterpriseGlobalTaxFinanceActions(const WorkspaceModel &model);

} // namespace calderwick
