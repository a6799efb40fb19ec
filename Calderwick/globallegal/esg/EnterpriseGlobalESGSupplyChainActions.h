#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalCore.h"
#include "Brannoway/globallegal/esg/EnterpriseESGSupplyChainOperations.h"
#include "Brannoway/globallegal/integrity/EnterpriseIntegrityCompetition.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalActionTypes.h"
#include "Calderwick/registers/RegisterKindActions.h"

namespace calderwick {

class WorkspaceModel;

/// The ESG and supply-chain register's only road to the store: the four calls of each kind,
/// then the two lookups (project id).
struct EnterpriseGlobalESGSupplyChainActions
{
    RegisterEndpointActions<decltype(brannoway::globallegal::kSupplierDueDiligenceAssessments)> suppliers;
    RegisterEndpointActions<decltype(brannoway::globallegal::kEnvironmentalComplianceReviews)> environmental;
    RegisterEndpointActions<decltype(brannoway::globallegal::kSustainabilityDisclosureReviews)> disclosures;
    RegisterEndpointActions<decltype(brannoway::globallegal::kSupplyChainRemediationPlans)> remediations;
    GlobalList<brannoway::EnterpriseThirdPartyRiskAssessment> listThirdParties;
    GlobalList<brannoway::EnterpriseGlobalEntity> listEntities;
};

/// Wired to `model`'s store: each closure calls one store operation with its own arguments.
[[nodiscard]] EnterpriseGlobalESGSupplyChainActions
enterpriseGlobalESGSupplyChainActions(const WorkspaceModel &model);

} // namespace calderwick
