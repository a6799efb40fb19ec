#pragma once

#include "Brannoway/globallegal/EnterpriseRegisterEndpoint.h"
#include "Brannoway/globallegal/taxfinance/EnterpriseTaxFinance.h"

namespace brannoway::globallegal {

// The four tax and finance registers of an outbound project. Each register lists the
// project's records, creates one under the project, reassesses one on the record's own path
// and lists a record's revisions (see RegisterEndpoint). Answers are returned as the records
// decode them, a record that crosses the decision boundary included.

inline constexpr RegisterEndpoint<EnterpriseTaxExposureAssessment, EnterpriseTaxExposureAssessmentCreate,
                                  EnterpriseTaxExposureAssessmentReassessment, EnterpriseTaxFinanceRevision>
    kTaxExposureAssessments{{.collection = EnterpriseTaxExposureAssessment::kResourceName}};
inline constexpr RegisterEndpoint<EnterpriseTaxComplianceObligation, EnterpriseTaxComplianceObligationCreate,
                                  EnterpriseTaxComplianceObligationReassessment, EnterpriseTaxFinanceRevision>
    kTaxComplianceObligations{{.collection = EnterpriseTaxComplianceObligation::kResourceName}};
inline constexpr RegisterEndpoint<
    EnterpriseTransferPricingArrangement, EnterpriseTransferPricingArrangementCreate,
    EnterpriseTransferPricingArrangementReassessment, EnterpriseTaxFinanceRevision>
    kTransferPricingArrangements{{.collection = EnterpriseTransferPricingArrangement::kResourceName}};
inline constexpr RegisterEndpoint<EnterpriseFundFlowPlan, EnterpriseFundFlowPlanCreate,
                                  EnterpriseFundFlowPlanReassessment, EnterpriseTaxFinanceRevision>
    kFundFlowPlans{{.collection = EnterpriseFundFlowPlan::kResourceName}};

BRANNOWAY_REGISTER_OPERATIONS(kTaxExposureAssessments, globalLegalTaxExposureAssessments,
                              createGlobalLegalTaxExposureAssessment,
                              reassessGlobalLegalTaxExposureAssessment,
                              globalLegalTaxExposureAssessmentRevisions)
BRANNOWAY_REGISTER_OPERATIONS(kTaxComplianceObligations, globalLegalTaxComplianceObligations,
                              createGlobalLegalTaxComplianceObligation,
                              reassessGlobalLegalTaxComplianceObligation,
                              globalLegalTaxComplianceObligationRevisions)
BRANNOWAY_REGISTER_OPERATIONS(kTransferPricingArrangements, globalLegalTransferPricingArrangements,
                              createGlobalLegalTransferPricingArrangement,
                              reassessGlobalLegalTransferPricingArrangement,
                              globalLegalTransferPricingArrangementRevisions)
BRANNOWAY_REGISTER_OPERATIONS(kFundFlowPlans, globalLegalFundFlowPlans, createGlobalLegalFundFlowPlan,
                              reassessGlobalLegalFundFlowPlan, globalLegalFundFlowPlanRevisions)

} // namespace brannoway::globallegal
