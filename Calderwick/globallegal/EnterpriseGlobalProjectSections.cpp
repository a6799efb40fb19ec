/*
 * Builds the ordered list of the register families' rows for the project sheet, one row from each
 * family's factory function, and hands out the same list on every call. The project detail view
 * looks a row up by its index in this list, so the order here is the order of the sheet.
 */
#include "EnterpriseGlobalProjectSections.h"

#include "Calderwick/globallegal/assistant/EnterpriseGlobalAssistantView.h"
#include "Calderwick/globallegal/dataai/EnterpriseGlobalDataAIView.h"
#include "Calderwick/globallegal/disputes/EnterpriseGlobalDisputeCrisisExitView.h"
#include "Calderwick/globallegal/esg/EnterpriseGlobalESGSupplyChainView.h"
#include "Calderwick/globallegal/filedelivery/EnterpriseGlobalFileDeliveryView.h"
#include "Calderwick/globallegal/integration/EnterpriseGlobalIntegrationCommercialView.h"
#include "Calderwick/globallegal/integrity/EnterpriseGlobalIntegrityCompetitionView.h"
#include "Calderwick/globallegal/investment/EnterpriseGlobalInvestmentView.h"
#include "Calderwick/globallegal/ip/EnterpriseGlobalIPView.h"
#include "Calderwick/globallegal/legalknowledge/EnterpriseGlobalLegalKnowledgeView.h"
#include "Calderwick/globallegal/lifecycle/EnterpriseEntityLicenseLifecycleView.h"
#include "Calderwick/globallegal/lifecycle/EnterprisePreflightLifecycleView.h"
#include "Calderwick/globallegal/localcounsel/EnterpriseGlobalLocalCounselView.h"
#include "Calderwick/globallegal/privacy/EnterprisePrivacyGovernanceLifecycleView.h"
#include "Calderwick/globallegal/productconsumer/EnterpriseGlobalProductConsumerView.h"
#include "Calderwick/globallegal/structureddiff/EnterpriseStructuredLegalDiffLifecycleView.h"
#include "Calderwick/globallegal/taxfinance/EnterpriseGlobalTaxFinanceView.h"
#include "Calderwick/globallegal/trade/EnterpriseGlobalTradeView.h"
#include "Calderwick/globallegal/workforce/EnterpriseGlobalWorkforceView.h"

namespace calderwick {

// The list is made once, on the first call, and the reference returned stays valid for the rest of
// the program.
const std::vector<EnterpriseGlobalProjectSheetRow> &enterpriseGlobalProjectRows()
{
    // A function-local static is initialised once even when first reached from several threads, so
    // every factory runs only once. Moving an entry shifts the index under which
    // `registerView(index)` finds that family's view.
    static const std::vector<EnterpriseGlobalProjectSheetRow> rows{
        enterprisePreflightRow(),
        enterpriseEntityLicenseRow(),
        enterpriseGlobalTradeRow(),
        enterpriseGlobalDataAIRow(),
        enterprisePrivacyGovernanceRow(),
        enterpriseStructuredLegalDiffRow(),
        enterpriseGlobalWorkforceRow(),
        enterpriseGlobalTaxFinanceRow(),
        enterpriseGlobalIPRow(),
        enterpriseGlobalProductConsumerRow(),
        enterpriseGlobalIntegrityCompetitionRow(),
        enterpriseGlobalESGSupplyChainRow(),
        enterpriseGlobalInvestmentRow(),
        enterpriseGlobalDisputeCrisisExitRow(),
        enterpriseGlobalLocalCounselRow(),
        enterpriseGlobalLegalKnowledgeRow(),
        enterpriseGlobalFileDeliveryRow(),
        enterpriseGlobalAssistantRow(),
        enterpriseGlobalIntegrationCommercialRow(),
    };
    // Every call returns this same vector, never a copy, so callers can keep the reference.
    return rows;
}

} // namespace calderwick
