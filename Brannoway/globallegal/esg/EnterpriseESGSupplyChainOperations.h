#pragma once

#include "Brannoway/globallegal/EnterpriseRegisterEndpoint.h"
#include "Brannoway/globallegal/esg/EnterpriseESGSupplyChain.h"

namespace brannoway::globallegal {

// The four ESG and supply-chain registers of an outbound project: supplier due-diligence assessments,
// environmental compliance reviews, sustainability disclosure reviews and supply-chain remediation
// plans. Each register lists the project's records, creates one under the project, reassesses one on
// the record's own path and lists a record's revisions (see RegisterEndpoint); nothing de-duplicates a
// write sent twice. Answers are returned as the records decode them, a record whose boundary flags are
// set included.

inline constexpr RegisterEndpoint<
    EnterpriseSupplierDueDiligenceAssessment, EnterpriseSupplierDueDiligenceAssessmentCreate,
    EnterpriseSupplierDueDiligenceAssessmentReassessment, EnterpriseESGSupplyChainRevision>
    kSupplierDueDiligenceAssessments{{.collection = "supplier-due-diligence-assessments"}};
inline constexpr RegisterEndpoint<
    EnterpriseEnvironmentalComplianceReview, EnterpriseEnvironmentalComplianceReviewCreate,
    EnterpriseEnvironmentalComplianceReviewReassessment, EnterpriseESGSupplyChainRevision>
    kEnvironmentalComplianceReviews{{.collection = "environmental-compliance-reviews"}};
inline constexpr RegisterEndpoint<
    EnterpriseSustainabilityDisclosureReview, EnterpriseSustainabilityDisclosureReviewCreate,
    EnterpriseSustainabilityDisclosureReviewReassessment, EnterpriseESGSupplyChainRevision>
    kSustainabilityDisclosureReviews{{.collection = "sustainability-disclosure-reviews"}};
inline constexpr RegisterEndpoint<
    EnterpriseSupplyChainRemediationPlan, EnterpriseSupplyChainRemediationPlanCreate,
    EnterpriseSupplyChainRemediationPlanReassessment, EnterpriseESGSupplyChainRevision>
    kSupplyChainRemediationPlans{{.collection = "supply-chain-remediation-plans"}};

BRANNOWAY_REGISTER_OPERATIONS(kSupplierDueDiligenceAssessments, globalLegalSupplierDueDiligenceAssessments,
                              createGlobalLegalSupplierDueDiligenceAssessment,
                              reassessGlobalLegalSupplierDueDiligenceAssessment,
                              globalLegalSupplierDueDiligenceAssessmentRevisions)
BRANNOWAY_REGISTER_OPERATIONS(kEnvironmentalComplianceReviews, globalLegalEnvironmentalComplianceReviews,
                              createGlobalLegalEnvironmentalComplianceReview,
                              reassessGlobalLegalEnvironmentalComplianceReview,
                              globalLegalEnvironmentalComplianceReviewRevisions)
BRANNOWAY_REGISTER_OPERATIONS(kSustainabilityDisclosureReviews, globalLegalSustainabilityDisclosureReviews,
                              createGlobalLegalSustainabilityDisclosureReview,
                              reassessGlobalLegalSustainabilityDisclosureReview,
                              globalLegalSustainabilityDisclosureReviewRevisions)
BRANNOWAY_REGISTER_OPERATIONS(kSupplyChainRemediationPlans, globalLegalSupplyChainRemediationPlans,
                              createGlobalLegalSupplyChainRemediationPlan,
                              reassessGlobalLegalSupplyChainRemediationPlan,
                              globalLegalSupplyChainRemediationPlanRevisions)

} // namespace brannoway::globallegal
