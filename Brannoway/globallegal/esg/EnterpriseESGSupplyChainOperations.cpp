#include "EnterpriseESGSupplyChainOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

namespace brannoway::globallegal {

namespace {

constexpr frame::RegisterRoute kSuppliers{.collection = "supplier-due-diligence-assessments"};
constexpr frame::RegisterRoute kEnvironmental{.collection = "environmental-compliance-reviews"};
constexpr frame::RegisterRoute kDisclosures{.collection = "sustainability-disclosure-reviews"};
constexpr frame::RegisterRoute kRemediations{.collection = "supply-chain-remediation-plans"};

} // namespace

// Supplier due-diligence assessments

std::vector<EnterpriseSupplierDueDiligenceAssessment>
globalLegalSupplierDueDiligenceAssessments(EnterpriseWorkspace &workspace, const std::string &projectID,
                                           std::stop_token stop)
{
    return frame::list<EnterpriseSupplierDueDiligenceAssessment>(workspace, kSuppliers, projectID, stop);
}

EnterpriseSupplierDueDiligenceAssessment
createGlobalLegalSupplierDueDiligenceAssessment(EnterpriseWorkspace &workspace, const std::string &projectID,
                                                const EnterpriseSupplierDueDiligenceAssessmentCreate &payload,
                                                std::stop_token stop)
{
    return frame::create<EnterpriseSupplierDueDiligenceAssessment>(workspace, kSuppliers, projectID, payload,
                                                                   stop);
}

EnterpriseSupplierDueDiligenceAssessment reassessGlobalLegalSupplierDueDiligenceAssessment(
    EnterpriseWorkspace &workspace, const std::string &id,
    const EnterpriseSupplierDueDiligenceAssessmentReassessment &payload, std::stop_token stop)
{
    return frame::reassess<EnterpriseSupplierDueDiligenceAssessment>(workspace, kSuppliers, id, payload,
                                                                     stop);
}

std::vector<EnterpriseESGSupplyChainRevision>
globalLegalSupplierDueDiligenceAssessmentRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                                   std::stop_token stop)
{
    return frame::revisions<EnterpriseESGSupplyChainRevision>(workspace, kSuppliers, id, stop);
}

// Environmental compliance reviews

std::vector<EnterpriseEnvironmentalComplianceReview>
globalLegalEnvironmentalComplianceReviews(EnterpriseWorkspace &workspace, const std::string &projectID,
                                          std::stop_token stop)
{
    return frame::list<EnterpriseEnvironmentalComplianceReview>(workspace, kEnvironmental, projectID, stop);
}

EnterpriseEnvironmentalComplianceReview
createGlobalLegalEnvironmentalComplianceReview(EnterpriseWorkspace &workspace, const std::string &projectID,
                                               const EnterpriseEnvironmentalComplianceReviewCreate &payload,
                                               std::stop_token stop)
{
    return frame::create<EnterpriseEnvironmentalComplianceReview>(workspace, kEnvironmental, projectID,
                                                                  payload, stop);
}

EnterpriseEnvironmentalComplianceReview reassessGlobalLegalEnvironmentalComplianceReview(
    EnterpriseWorkspace &workspace, const std::string &id,
    const EnterpriseEnvironmentalComplianceReviewReassessment &payload, std::stop_token stop)
{
    return frame::reassess<EnterpriseEnvironmentalComplianceReview>(workspace, kEnvironmental, id, payload,
                                                                    stop);
}

std::vector<EnterpriseESGSupplyChainRevision>
globalLegalEnvironmentalComplianceReviewRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                                  std::stop_token stop)
{
    return frame::revisions<EnterpriseESGSupplyChainRevision>(workspace, kEnvironmental, id, stop);
}

// Sustainability disclosure reviews

std::vector<EnterpriseSustainabilityDisclosureReview>
globalLegalSustainabilityDisclosureReviews(EnterpriseWorkspace &workspace, const std::string &projectID,
                                           std::stop_token stop)
{
    return frame::list<EnterpriseSustainabilityDisclosureReview>(workspace, kDisclosures, projectID, stop);
}

EnterpriseSustainabilityDisclosureReview
createGlobalLegalSustainabilityDisclosureReview(EnterpriseWorkspace &workspace, const std::string &projectID,
                                                const EnterpriseSustainabilityDisclosureReviewCreate &payload,
                                                std::stop_token stop)
{
    return frame::create<EnterpriseSustainabilityDisclosureReview>(workspace, kDisclosures, projectID,
                                                                   payload, stop);
}

EnterpriseSustainabilityDisclosureReview reassessGlobalLegalSustainabilityDisclosureReview(
    EnterpriseWorkspace &workspace, const std::string &id,
    const EnterpriseSustainabilityDisclosureReviewReassessment &payload, std::stop_token stop)
{
    return frame::reassess<EnterpriseSustainabilityDisclosureReview>(workspace, kDisclosures, id, payload,
                                                                     stop);
}

std::vector<EnterpriseESGSupplyChainRevision>
globalLegalSustainabilityDisclosureReviewRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                                   std::stop_token stop)
{
    return frame::revisions<EnterpriseESGSupplyChainRevision>(workspace, kDisclosures, id, stop);
}

// Supply-chain remediation plans

std::vector<EnterpriseSupplyChainRemediationPlan>
globalLegalSupplyChainRemediationPlans(EnterpriseWorkspace &workspace, const std::string &projectID,
                                       std::stop_token stop)
{
    return frame::list<EnterpriseSupplyChainRemediationPlan>(workspace, kRemediations, projectID, stop);
}

EnterpriseSupplyChainRemediationPlan
createGlobalLegalSupplyChainRemediationPlan(EnterpriseWorkspace &workspace, const std::string &projectID,
                                            const EnterpriseSupplyChainRemediationPlanCreate &payload,
                                            std::stop_token stop)
{
    return frame::create<EnterpriseSupplyChainRemediationPlan>(workspace, kRemediations, projectID, payload,
                                                               stop);
}

EnterpriseSupplyChainRemediationPlan
reassessGlobalLegalSupplyChainRemediationPlan(EnterpriseWorkspace &workspace, const std::string &id,
                                              const EnterpriseSupplyChainRemediationPlanReassessment &payload,
                                              std::stop_token stop)
{
    return frame::reassess<EnterpriseSupplyChainRemediationPlan>(workspace, kRemediations, id, payload, stop);
}

std::vector<EnterpriseESGSupplyChainRevision>
globalLegalSupplyChainRemediationPlanRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                               std::stop_token stop)
{
    return frame::revisions<EnterpriseESGSupplyChainRevision>(workspace, kRemediations, id, stop);
}

} // namespace brannoway::globallegal
