#include "EnterpriseTaxFinanceOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

namespace brannoway::globallegal {

namespace {

constexpr frame::RegisterRoute kExposures{.collection = EnterpriseTaxExposureAssessment::kResourceName};
constexpr frame::RegisterRoute kObligations{.collection = EnterpriseTaxComplianceObligation::kResourceName};
constexpr frame::RegisterRoute kArrangements{.collection =
                                                 EnterpriseTransferPricingArrangement::kResourceName};
constexpr frame::RegisterRoute kFundFlows{.collection = EnterpriseFundFlowPlan::kResourceName};

} // namespace

// Tax exposure assessments

std::vector<EnterpriseTaxExposureAssessment> globalLegalTaxExposureAssessments(EnterpriseWorkspace &workspace,
                                                                               const std::string &projectID,
                                                                               std::stop_token stop)
{
    return frame::list<EnterpriseTaxExposureAssessment>(workspace, kExposures, projectID, stop);
}

EnterpriseTaxExposureAssessment
createGlobalLegalTaxExposureAssessment(EnterpriseWorkspace &workspace, const std::string &projectID,
                                       const EnterpriseTaxExposureAssessmentCreate &payload,
                                       std::stop_token stop)
{
    return frame::create<EnterpriseTaxExposureAssessment>(workspace, kExposures, projectID, payload, stop);
}

EnterpriseTaxExposureAssessment
reassessGlobalLegalTaxExposureAssessment(EnterpriseWorkspace &workspace, const std::string &id,
                                         const EnterpriseTaxExposureAssessmentReassessment &payload,
                                         std::stop_token stop)
{
    return frame::reassess<EnterpriseTaxExposureAssessment>(workspace, kExposures, id, payload, stop);
}

std::vector<EnterpriseTaxFinanceRevision>
globalLegalTaxExposureAssessmentRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                          std::stop_token stop)
{
    return frame::revisions<EnterpriseTaxFinanceRevision>(workspace, kExposures, id, stop);
}

// Tax compliance obligations

std::vector<EnterpriseTaxComplianceObligation>
globalLegalTaxComplianceObligations(EnterpriseWorkspace &workspace, const std::string &projectID,
                                    std::stop_token stop)
{
    return frame::list<EnterpriseTaxComplianceObligation>(workspace, kObligations, projectID, stop);
}

EnterpriseTaxComplianceObligation
createGlobalLegalTaxComplianceObligation(EnterpriseWorkspace &workspace, const std::string &projectID,
                                         const EnterpriseTaxComplianceObligationCreate &payload,
                                         std::stop_token stop)
{
    return frame::create<EnterpriseTaxComplianceObligation>(workspace, kObligations, projectID, payload,
                                                            stop);
}

EnterpriseTaxComplianceObligation
reassessGlobalLegalTaxComplianceObligation(EnterpriseWorkspace &workspace, const std::string &id,
                                           const EnterpriseTaxComplianceObligationReassessment &payload,
                                           std::stop_token stop)
{
    return frame::reassess<EnterpriseTaxComplianceObligation>(workspace, kObligations, id, payload, stop);
}

std::vector<EnterpriseTaxFinanceRevision>
globalLegalTaxComplianceObligationRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                            std::stop_token stop)
{
    return frame::revisions<EnterpriseTaxFinanceRevision>(workspace, kObligations, id, stop);
}

// Transfer pricing arrangements

std::vector<EnterpriseTransferPricingArrangement>
globalLegalTransferPricingArrangements(EnterpriseWorkspace &workspace, const std::string &projectID,
                                       std::stop_token stop)
{
    return frame::list<EnterpriseTransferPricingArrangement>(workspace, kArrangements, projectID, stop);
}

EnterpriseTransferPricingArrangement
createGlobalLegalTransferPricingArrangement(EnterpriseWorkspace &workspace, const std::string &projectID,
                                            const EnterpriseTransferPricingArrangementCreate &payload,
                                            std::stop_token stop)
{
    return frame::create<EnterpriseTransferPricingArrangement>(workspace, kArrangements, projectID, payload,
                                                               stop);
}

EnterpriseTransferPricingArrangement
reassessGlobalLegalTransferPricingArrangement(EnterpriseWorkspace &workspace, const std::string &id,
                                              const EnterpriseTransferPricingArrangementReassessment &payload,
                                              std::stop_token stop)
{
    return frame::reassess<EnterpriseTransferPricingArrangement>(workspace, kArrangements, id, payload, stop);
}

std::vector<EnterpriseTaxFinanceRevision>
globalLegalTransferPricingArrangementRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                               std::stop_token stop)
{
    return frame::revisions<EnterpriseTaxFinanceRevision>(workspace, kArrangements, id, stop);
}

// Fund-flow plans

std::vector<EnterpriseFundFlowPlan>
globalLegalFundFlowPlans(EnterpriseWorkspace &workspace, const std::string &projectID, std::stop_token stop)
{
    return frame::list<EnterpriseFundFlowPlan>(workspace, kFundFlows, projectID, stop);
}

EnterpriseFundFlowPlan createGlobalLegalFundFlowPlan(EnterpriseWorkspace &workspace,
                                                     const std::string &projectID,
                                                     const EnterpriseFundFlowPlanCreate &payload,
                                                     std::stop_token stop)
{
    return frame::create<EnterpriseFundFlowPlan>(workspace, kFundFlows, projectID, payload, stop);
}

EnterpriseFundFlowPlan reassessGlobalLegalFundFlowPlan(EnterpriseWorkspace &workspace, const std::string &id,
                                                       const EnterpriseFundFlowPlanReassessment &payload,
                                                       std::stop_token stop)
{
    return frame::reassess<EnterpriseFundFlowPlan>(workspace, kFundFlows, id, payload, stop);
}

std::vector<EnterpriseTaxFinanceRevision>
globalLegalFundFlowPlanRevisions(EnterpriseWorkspace &workspace, const std::string &id, std::stop_token stop)
{
    return frame::revisions<EnterpriseTaxFinanceRevision>(workspace, kFundFlows, id, stop);
}

} // namespace brannoway::globallegal
