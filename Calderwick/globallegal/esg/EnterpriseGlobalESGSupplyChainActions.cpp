#include "EnterpriseGlobalESGSupplyChainActions.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalOperations.h"
#include "Brannoway/globallegal/esg/EnterpriseESGSupplyChainOperations.h"
#include "Brannoway/globallegal/integrity/EnterpriseIntegrityCompetitionOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"

namespace calderwick {

namespace gl = brannoway::globallegal;

EnterpriseGlobalESGSupplyChainActions enterpriseGlobalESGSupplyChainActions(const WorkspaceModel &model)
{
    EnterpriseGlobalESGSupplyChainActions a;
    a.listSuppliers = bindOperation(model, &gl::globalLegalSupplierDueDiligenceAssessments);
    a.createSupplier = bindOperation(model, &gl::createGlobalLegalSupplierDueDiligenceAssessment);
    a.reassessSupplier = bindOperation(model, &gl::reassessGlobalLegalSupplierDueDiligenceAssessment);
    a.supplierRevisions = bindOperation(model, &gl::globalLegalSupplierDueDiligenceAssessmentRevisions);
    a.listEnvironmental = bindOperation(model, &gl::globalLegalEnvironmentalComplianceReviews);
    a.createEnvironmental = bindOperation(model, &gl::createGlobalLegalEnvironmentalComplianceReview);
    a.reassessEnvironmental = bindOperation(model, &gl::reassessGlobalLegalEnvironmentalComplianceReview);
    a.environmentalRevisions = bindOperation(model, &gl::globalLegalEnvironmentalComplianceReviewRevisions);
    a.listDisclosures = bindOperation(model, &gl::globalLegalSustainabilityDisclosureReviews);
    a.createDisclosure = bindOperation(model, &gl::createGlobalLegalSustainabilityDisclosureReview);
    a.reassessDisclosure = bindOperation(model, &gl::reassessGlobalLegalSustainabilityDisclosureReview);
    a.disclosureRevisions = bindOperation(model, &gl::globalLegalSustainabilityDisclosureReviewRevisions);
    a.listRemediations = bindOperation(model, &gl::globalLegalSupplyChainRemediationPlans);
    a.createRemediation = bindOperation(model, &gl::createGlobalLegalSupplyChainRemediationPlan);
    a.reassessRemediation = bindOperation(model, &gl::reassessGlobalLegalSupplyChainRemediationPlan);
    a.remediationRevisions = bindOperation(model, &gl::globalLegalSupplyChainRemediationPlanRevisions);
    a.listThirdParties = bindOperation(model, &gl::globalLegalThirdPartyRiskAssessments);
    a.listEntities = bindOperation(model, &gl::globalLegalEntities);
    return a;
}

} // namespace calderwick
