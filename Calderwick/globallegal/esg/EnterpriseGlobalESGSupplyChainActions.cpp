#include "EnterpriseGlobalESGSupplyChainActions.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalOperations.h"
#include "Brannoway/globallegal/esg/EnterpriseESGSupplyChainOperations.h"
#include "Brannoway/globallegal/integrity/EnterpriseIntegrityCompetitionOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"
#include "Calderwick/registers/RegisterOperations.h"

namespace calderwick {

namespace gl = brannoway::globallegal;

EnterpriseGlobalESGSupplyChainActions enterpriseGlobalESGSupplyChainActions(const WorkspaceModel &model)
{
    EnterpriseGlobalESGSupplyChainActions a;
    registerOperations(workspaceOf(model), gl::kSupplierDueDiligenceAssessments)
        .assignTo(a.listSuppliers, a.createSupplier, a.reassessSupplier, a.supplierRevisions);
    registerOperations(workspaceOf(model), gl::kEnvironmentalComplianceReviews)
        .assignTo(a.listEnvironmental, a.createEnvironmental, a.reassessEnvironmental,
                  a.environmentalRevisions);
    registerOperations(workspaceOf(model), gl::kSustainabilityDisclosureReviews)
        .assignTo(a.listDisclosures, a.createDisclosure, a.reassessDisclosure, a.disclosureRevisions);
    registerOperations(workspaceOf(model), gl::kSupplyChainRemediationPlans)
        .assignTo(a.listRemediations, a.createRemediation, a.reassessRemediation, a.remediationRevisions);
    a.listThirdParties = bindOperation(model, &gl::globalLegalThirdPartyRiskAssessments);
    a.listEntities = bindOperation(model, &gl::globalLegalEntities);
    return a;
}

} // namespace calderwick
