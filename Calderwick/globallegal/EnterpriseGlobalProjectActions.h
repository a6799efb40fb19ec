#pragma once

#include "Calderwick/globallegal/EnterpriseGlobalObligationUpdate.h"
#include "Calderwick/globallegal/assistant/EnterpriseGlobalAssistantActions.h"
#include "Calderwick/globallegal/dataai/EnterpriseGlobalDataAIActions.h"
#include "Calderwick/globallegal/disputes/EnterpriseGlobalDisputeCrisisExitActions.h"
#include "Calderwick/globallegal/esg/EnterpriseGlobalESGSupplyChainActions.h"
#include "Calderwick/globallegal/filedelivery/EnterpriseGlobalFileDeliveryActions.h"
#include "Calderwick/globallegal/integration/EnterpriseGlobalIntegrationCommercialActions.h"
#include "Calderwick/globallegal/integrity/EnterpriseGlobalIntegrityCompetitionActions.h"
#include "Calderwick/globallegal/investment/EnterpriseGlobalInvestmentActions.h"
#include "Calderwick/globallegal/ip/EnterpriseGlobalIPActions.h"
#include "Calderwick/globallegal/legalknowledge/EnterpriseGlobalLegalKnowledgeActions.h"
#include "Calderwick/globallegal/lifecycle/EnterpriseGlobalLegalLifecycleActions.h"
#include "Calderwick/globallegal/localcounsel/EnterpriseGlobalLocalCounselActions.h"
#include "Calderwick/globallegal/privacy/EnterprisePrivacyGovernanceActions.h"
#include "Calderwick/globallegal/productconsumer/EnterpriseGlobalProductConsumerActions.h"
#include "Calderwick/globallegal/structureddiff/EnterpriseStructuredLegalDiffActions.h"
#include "Calderwick/globallegal/taxfinance/EnterpriseGlobalTaxFinanceActions.h"
#include "Calderwick/globallegal/trade/EnterpriseGlobalTradeActions.h"
#include "Calderwick/globallegal/workforce/EnterpriseGlobalWorkforceActions.h"

#include <functional>
#include <stop_token>
#include <string>

namespace calderwick {

class WorkspaceModel;

/// The page's part of an obligation update. Each reads again and hands its answer, or its
/// failure, to the page itself; neither throws.
struct EnterpriseGlobalObligationRefresh
{
    std::function<void(const std::string &projectID, std::stop_token)> openProject;
    std::function<void(std::stop_token)> loadDashboard;
};

/// What the project sheet hands its register views: one actions record per family, and the
/// obligation update of the project it was made for.
struct EnterpriseGlobalProjectActions
{
    EnterpriseGlobalLegalLifecycleActions lifecycle;
    EnterpriseGlobalTradeActions trade;
    EnterpriseGlobalDataAIActions dataAI;
    EnterprisePrivacyGovernanceActions privacyGovernance;
    EnterpriseStructuredLegalDiffActions structuredDiff;
    EnterpriseGlobalWorkforceActions workforce;
    EnterpriseGlobalTaxFinanceActions taxFinance;
    EnterpriseGlobalIPActions ip;
    EnterpriseGlobalProductConsumerActions productConsumer;
    EnterpriseGlobalIntegrityCompetitionActions integrityCompetition;
    EnterpriseGlobalESGSupplyChainActions esgSupplyChain;
    EnterpriseGlobalInvestmentActions investment;
    EnterpriseGlobalDisputeCrisisExitActions disputeCrisisExit;
    EnterpriseGlobalLocalCounselActions localCounsel;
    EnterpriseGlobalLegalKnowledgeActions legalKnowledge;
    EnterpriseGlobalFileDeliveryActions fileDelivery;
    EnterpriseGlobalAssistantActions assistant;
    EnterpriseGlobalIntegrationCommercialActions integrationCommercial;
    EnterpriseGlobalObligationUpdate update;
};

/// The transition of the obligation's `id`, then `refresh` for the project `projectID`.
[[nodiscard]] EnterpriseGlobalObligationUpdate
enterpriseGlobalObligationUpdate(const WorkspaceModel &model, std::string projectID,
                                 EnterpriseGlobalObligationRefresh refresh);

/// Every record of the sheet of the project `projectID`, each wired to `model`'s store: every
/// closure calls one store operation with its own arguments and stop token and hands back its
/// answer or its error unchanged; a lookup that another register owns calls that register's
/// own list.
[[nodiscard]] EnterpriseGlobalProjectActions
enterpriseGlobalProjectActions(const WorkspaceModel &model, std::string projectID,
                               EnterpriseGlobalObligationRefresh refresh);

} // namespace calderwick
