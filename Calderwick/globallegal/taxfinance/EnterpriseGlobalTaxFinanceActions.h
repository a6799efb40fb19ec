#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalCore.h"
#include "Brannoway/globallegal/taxfinance/EnterpriseTaxFinance.h"
#include "Brannoway/globallegal/trade/EnterpriseTradeRecords.h"
#include "Brannoway/globallegal/workforce/EnterpriseWorkforceRecords.h"

#include <functional>
#include <stop_token>
#include <string>
#include <vector>

namespace calderwick {

class WorkspaceModel;

/// The closures of the tax and finance register, built by the screen that embeds it. Each
/// blocks until the service has answered and may throw; the register runs each through
/// `runTask`. Per kind: list (project id), create (project id, body), reassess (record id,
/// body), revisions (record id); then the three lookups (project id).
struct EnterpriseGlobalTaxFinanceActions
{
    template <typename Record>
    using List = std::function<std::vector<Record>(const std::string &, std::stop_token)>;
    template <typename Record, typename Body>
    using Write = std::function<Record(const std::string &, const Body &, std::stop_token)>;
    using Revisions = List<brannoway::EnterpriseTaxFinanceRevision>;

    List<brannoway::EnterpriseTaxExposureAssessment> listExposures;
    Write<brannoway::EnterpriseTaxExposureAssessment, brannoway::EnterpriseTaxExposureAssessmentCreate>
        createExposure;
    Write<brannoway::EnterpriseTaxExposureAssessment, brannoway::EnterpriseTaxExposureAssessmentReassessment>
        reassessExposure;
    Revisions exposureRevisions;
    List<brannoway::EnterpriseTaxComplianceObligation> listObligations;
    Write<brannoway::EnterpriseTaxComplianceObligation, brannoway::EnterpriseTaxComplianceObligationCreate>
        createObligation;
    Write<brannoway::EnterpriseTaxComplianceObligation,
          brannoway::EnterpriseTaxComplianceObligationReassessment>
        reassessObligation;
    Revisions obligationRevisions;
    List<brannoway::EnterpriseTransferPricingArrangement> listArrangements;
    Write<brannoway::EnterpriseTransferPricingArrangement,
          brannoway::EnterpriseTransferPricingArrangementCreate>
        createArrangement;
    Write<brannoway::EnterpriseTransferPricingArrangement,
          brannoway::EnterpriseTransferPricingArrangementReassessment>
        reassessArrangement;
    Revisions arrangementRevisions;
    List<brannoway::EnterpriseFundFlowPlan> listFundFlows;
    Write<brannoway::EnterpriseFundFlowPlan, brannoway::EnterpriseFundFlowPlanCreate> createFundFlow;
    Write<brannoway::EnterpriseFundFlowPlan, brannoway::EnterpriseFundFlowPlanReassessment> reassessFundFlow;
    Revisions fundFlowRevisions;
    List<brannoway::EnterpriseGlobalEntity> listEntities;
    List<brannoway::EnterpriseWorkforceEngagement> listEngagements;
    List<brannoway::EnterpriseTradeTransaction> listTransactions;
};

/// The actions wired to `model`'s store.
[[nodiscard]] EnterpriseGlobalTaxFinanceActions
enterpriseGlobalTaxFinanceActions(const WorkspaceModel &model);

} // namespace calderwick
