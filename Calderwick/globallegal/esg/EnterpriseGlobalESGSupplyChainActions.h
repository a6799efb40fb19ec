#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalCore.h"
#include "Brannoway/globallegal/esg/EnterpriseESGSupplyChain.h"
#include "Brannoway/globallegal/integrity/EnterpriseIntegrityCompetition.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalActionTypes.h"

namespace calderwick {

class WorkspaceModel;

/// The ESG and supply-chain register's only road to the store. Per kind: list (project id),
/// create (project id, body), reassess (record id, body), revisions (record id); then the two
/// lookups (project id).
struct EnterpriseGlobalESGSupplyChainActions
{
    GlobalList<brannoway::EnterpriseSupplierDueDiligenceAssessment> listSuppliers;
    GlobalWrite<brannoway::EnterpriseSupplierDueDiligenceAssessment,
                brannoway::EnterpriseSupplierDueDiligenceAssessmentCreate>
        createSupplier;
    GlobalWrite<brannoway::EnterpriseSupplierDueDiligenceAssessment,
                brannoway::EnterpriseSupplierDueDiligenceAssessmentReassessment>
        reassessSupplier;
    GlobalList<brannoway::EnterpriseESGSupplyChainRevision> supplierRevisions;
    GlobalList<brannoway::EnterpriseEnvironmentalComplianceReview> listEnvironmental;
    GlobalWrite<brannoway::EnterpriseEnvironmentalComplianceReview,
                brannoway::EnterpriseEnvironmentalComplianceReviewCreate>
        createEnvironmental;
    GlobalWrite<brannoway::EnterpriseEnvironmentalComplianceReview,
                brannoway::EnterpriseEnvironmentalComplianceReviewReassessment>
        reassessEnvironmental;
    GlobalList<brannoway::EnterpriseESGSupplyChainRevision> environmentalRevisions;
    GlobalList<brannoway::EnterpriseSustainabilityDisclosureReview> listDisclosures;
    GlobalWrite<brannoway::EnterpriseSustainabilityDisclosureReview,
                brannoway::EnterpriseSustainabilityDisclosureReviewCreate>
        createDisclosure;
    GlobalWrite<brannoway::EnterpriseSustainabilityDisclosureReview,
                brannoway::EnterpriseSustainabilityDisclosureReviewReassessment>
        reassessDisclosure;
    GlobalList<brannoway::EnterpriseESGSupplyChainRevision> disclosureRevisions;
    GlobalList<brannoway::EnterpriseSupplyChainRemediationPlan> listRemediations;
    GlobalWrite<brannoway::EnterpriseSupplyChainRemediationPlan,
                brannoway::EnterpriseSupplyChainRemediationPlanCreate>
        createRemediation;
    GlobalWrite<brannoway::EnterpriseSupplyChainRemediationPlan,
                brannoway::EnterpriseSupplyChainRemediationPlanReassessment>
        reassessRemediation;
    GlobalList<brannoway::EnterpriseESGSupplyChainRevision> remediationRevisions;
    GlobalList<brannoway::EnterpriseThirdPartyRiskAssessment> listThirdParties;
    GlobalList<brannoway::EnterpriseGlobalEntity> listEntities;
};

/// Wired to `model`'s store: each closure calls one store operation with its own arguments.
[[nodiscard]] EnterpriseGlobalESGSupplyChainActions
enterpriseGlobalESGSupplyChainActions(const WorkspaceModel &model);

} // namespace calderwick
