#include "EnterpriseESGSupplyChainOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

namespace brannoway::globallegal {

template struct RegisterEndpoint<
    EnterpriseSupplierDueDiligenceAssessment, EnterpriseSupplierDueDiligenceAssessmentCreate,
    EnterpriseSupplierDueDiligenceAssessmentReassessment, EnterpriseESGSupplyChainRevision>;
template struct RegisterEndpoint<
    EnterpriseEnvironmentalComplianceReview, EnterpriseEnvironmentalComplianceReviewCreate,
    EnterpriseEnvironmentalComplianceReviewReassessment, EnterpriseESGSupplyChainRevision>;
template struct RegisterEndpoint<
    EnterpriseSustainabilityDisclosureReview, EnterpriseSustainabilityDisclosureReviewCreate,
    EnterpriseSustainabilityDisclosureReviewReassessment, EnterpriseESGSupplyChainRevision>;
template struct RegisterEndpoint<
    EnterpriseSupplyChainRemediationPlan, EnterpriseSupplyChainRemediationPlanCreate,
    EnterpriseSupplyChainRemediationPlanReassessment, EnterpriseESGSupplyChainRevision>;

} // namespace brannoway::globallegal
