/*
 * Wires the ESG and supply-chain register to the model's workspace. Each of the four kinds gets
 * its store calls from registerOperations with that kind's endpoint constant. The two pickers'
 * lists are store functions bound to the same workspace.
 */
#include "EnterpriseGlobalESGSupplyChainActions.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalOperations.h"
#include "Brannoway/globallegal/integrity/EnterpriseIntegrityCompetitionOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"
#include "Calderwick/registers/RegisterOperations.h"

namespace calderwick {

namespace gl = brannoway::globallegal;

EnterpriseGlobalESGSupplyChainActions enterpriseGlobalESGSupplyChainActions(const WorkspaceModel &model)
{
    // Taken once and shared by all six bindings, so every closure reaches the same workspace
    // store.
    const std::shared_ptr<brannoway::EnterpriseWorkspace> &workspace = workspaceOf(model);
    EnterpriseGlobalESGSupplyChainActions a;
    // Each endpoint constant picks the store resource, so swapping two of these lines would send
    // one kind's records to another kind's endpoint.
    a.suppliers = registerOperations(workspace, gl::kSupplierDueDiligenceAssessments);
    a.environmental = registerOperations(workspace, gl::kEnvironmentalComplianceReviews);
    a.disclosures = registerOperations(workspace, gl::kSustainabilityDisclosureReviews);
    a.remediations = registerOperations(workspace, gl::kSupplyChainRemediationPlans);
    // Feeds the "thirdParties" lookup that the supplier kind's picker and link check read.
    a.listThirdParties = bindOperation(workspace, &gl::globalLegalThirdPartyRiskAssessments);
    a.listEntities = bindOperation(workspace, &gl::globalLegalEntities);
    return a;
}

} // namespace calderwick
