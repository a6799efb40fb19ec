#include "EnterpriseTaxFinanceOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

namespace brannoway::globallegal {

template struct RegisterEndpoint<EnterpriseTaxExposureAssessment, EnterpriseTaxExposureAssessmentCreate,
                                 EnterpriseTaxExposureAssessmentReassessment, EnterpriseTaxFinanceRevision>;
template struct RegisterEndpoint<EnterpriseTaxComplianceObligation, EnterpriseTaxComplianceObligationCreate,
                                 EnterpriseTaxComplianceObligationReassessment, EnterpriseTaxFinanceRevision>;
template struct RegisterEndpoint<
    EnterpriseTransferPricingArrangement, EnterpriseTransferPricingArrangementCreate,
    EnterpriseTransferPricingArrangementReassessment, EnterpriseTaxFinanceRevision>;
template struct RegisterEndpoint<EnterpriseFundFlowPlan, EnterpriseFundFlowPlanCreate,
                                 EnterpriseFundFlowPlanReassessment, EnterpriseTaxFinanceRevision>;

} // namespace brannoway::globallegal
