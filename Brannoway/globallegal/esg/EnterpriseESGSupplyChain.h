#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalRecords.h"
#include "Brannoway/globallegal/EnterpriseRegisterParts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brannoway {

// The ESG and supply-chain family: supplier due-diligence assessments, environmental
// compliance reviews, sustainability disclosure reviews and supply-chain remediation plans of
// an outbound project. The client clears no forced-labour, human-rights or conflict-minerals
// question, confirms no permit or compliance, approves no disclosure or green claim, completes
// no remediation and grants no import or legal clearance; a record whose boundary states any of
// these crosses the decision boundary.
//
// A record keeps its identity, project, reference, title, facts and version itself and reads its
// boundary from the same flat object after them: the rule basis a body sends comes back at the
// top level and lands in the boundary. A key named `boundary` is never read. Nothing defaults.

using EnterpriseESGRuleSourceReference =
    EnterpriseRegisterRuleSourceReference<EnterpriseRuleVersionPresence::Required>;
using EnterpriseESGEvidenceReference = EnterpriseRegisterEvidenceReference;
/// `change_types` is required; no other key stands in for `reason`.
using EnterpriseESGSupplyChainRevision =
    EnterpriseRegisterRevision<EnterpriseRevisionStyle{.separator = ':',
                                                       .resourceFields = true,
                                                       .changeTypesMayBeMissing = false,
                                                       .changeReasonFallback = false}>;

/// The governance part of every record of the family, decoded from the record's own object.
/// Its eleven flags are required and expected false.
struct EnterpriseESGSupplyChainBoundary
    : EnterpriseRegisterBasis<EnterpriseESGRuleSourceReference, EnterpriseESGEvidenceReference>
{
    bool forcedLaborCleared = false;
    bool humanRightsCleared = false;
    bool conflictMineralsCleared = false;
    bool responsibleSourcingConfirmed = false;
    bool environmentalPermitConfirmed = false;
    bool emissionsOrWasteComplianceConfirmed = false;
    bool sustainabilityDisclosureApproved = false;
    bool greenClaimApproved = false;
    bool remediationCompleted = false;
    bool importClearanceGranted = false;
    bool legalClearanceGranted = false;
    std::string decisionBoundary;

    /// True when any of the eleven flags is true; status and review markers take no part.
    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterpriseESGSupplyChainBoundary);
};

/// A record of the family: its own identity, project, title and version beside the boundary.
using EnterpriseESGSupplyChainRecord = EnterpriseRegisterOwnedRecord<EnterpriseESGSupplyChainBoundary>;

/// What every body of the family sends after its kind's own terms: the jurisdiction and the
/// rules it rests on.
using EnterpriseESGSupplyChainBodyBasis =
    EnterpriseRegisterBodyBasis<EnterpriseESGRuleSourceReference, EnterpriseESGEvidenceReference>;

// Each kind's own terms are written once: its create body adds its reference and title, its
// reassessment the expected version and the reason (both with the body basis), and its record
// its identity and state.

// Supplier due-diligence assessments.

struct EnterpriseSupplierDueDiligenceAssessmentTerms
{
    std::string thirdPartyRiskAssessmentID;
    std::string supplierSubjectSHA256;
    std::string supplierTier;
    std::vector<std::string> riskCountryCodes;
    std::string industryCategory;
    std::vector<std::string> materialCategories;
    std::vector<std::string> dueDiligenceScope;
    std::string riskTierCandidate;
    std::string responseStatus;

    BRANNOWAY_RECORD(EnterpriseSupplierDueDiligenceAssessmentTerms);
};

struct EnterpriseSupplierDueDiligenceAssessmentCreate : EnterpriseSupplierDueDiligenceAssessmentTerms,
                                                        EnterpriseESGSupplyChainBodyBasis
{
    std::string assessmentReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseSupplierDueDiligenceAssessmentCreate);
};

using EnterpriseSupplierDueDiligenceAssessmentReassessment =
    EnterpriseRegisterReassessment<EnterpriseSupplierDueDiligenceAssessmentTerms,
                                   EnterpriseESGSupplyChainBodyBasis>;

struct EnterpriseSupplierDueDiligenceAssessment : EnterpriseESGSupplyChainRecord,
                                                  EnterpriseSupplierDueDiligenceAssessmentTerms
{
    std::string assessmentReference;

    BRANNOWAY_RECORD(EnterpriseSupplierDueDiligenceAssessment);
};

// Environmental compliance reviews.

struct EnterpriseEnvironmentalComplianceReviewTerms
{
    std::string entityProfileID;
    std::string siteSubjectSHA256;
    std::vector<std::string> jurisdictionCodes;
    std::string activityCategory;
    std::vector<std::string> reviewScope;
    std::string permitStatusCandidate;
    std::string emissionsBand;
    std::string wasteBand;
    std::optional<std::string> reportingPeriodStart;
    std::optional<std::string> reportingPeriodEnd;

    BRANNOWAY_RECORD(EnterpriseEnvironmentalComplianceReviewTerms);
};

struct EnterpriseEnvironmentalComplianceReviewCreate : EnterpriseEnvironmentalComplianceReviewTerms,
                                                       EnterpriseESGSupplyChainBodyBasis
{
    std::string reviewReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseEnvironmentalComplianceReviewCreate);
};

using EnterpriseEnvironmentalComplianceReviewReassessment =
    EnterpriseRegisterReassessment<EnterpriseEnvironmentalComplianceReviewTerms,
                                   EnterpriseESGSupplyChainBodyBasis>;

struct EnterpriseEnvironmentalComplianceReview : EnterpriseESGSupplyChainRecord,
                                                 EnterpriseEnvironmentalComplianceReviewTerms
{
    std::string reviewReference;

    BRANNOWAY_RECORD(EnterpriseEnvironmentalComplianceReview);
};

// Sustainability disclosure reviews.

struct EnterpriseSustainabilityDisclosureReviewTerms
{
    std::string entityProfileID;
    std::string disclosureType;
    std::optional<std::string> reportingPeriodStart;
    std::optional<std::string> reportingPeriodEnd;
    std::vector<std::string> frameworkCodes;
    std::vector<std::string> dataScope;
    std::string methodologyVersion;
    std::string sourceDatasetSHA256;
    std::string reviewerResponsibilityCode;
    std::string claimRiskCandidate;

    BRANNOWAY_RECORD(EnterpriseSustainabilityDisclosureReviewTerms);
};

struct EnterpriseSustainabilityDisclosureReviewCreate : EnterpriseSustainabilityDisclosureReviewTerms,
                                                        EnterpriseESGSupplyChainBodyBasis
{
    std::string disclosureReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseSustainabilityDisclosureReviewCreate);
};

using EnterpriseSustainabilityDisclosureReviewReassessment =
    EnterpriseRegisterReassessment<EnterpriseSustainabilityDisclosureReviewTerms,
                                   EnterpriseESGSupplyChainBodyBasis>;

struct EnterpriseSustainabilityDisclosureReview : EnterpriseESGSupplyChainRecord,
                                                  EnterpriseSustainabilityDisclosureReviewTerms
{
    std::string disclosureReference;

    BRANNOWAY_RECORD(EnterpriseSustainabilityDisclosureReview);
};

// Supply-chain remediation plans.

struct EnterpriseSupplyChainRemediationPlanTerms
{
    std::string supplierDueDiligenceAssessmentID;
    std::string issueCategory;
    std::string severity;
    std::string correctiveActionCategory;
    std::string ownerRoleCode;
    std::optional<std::string> targetDate;
    std::string progressStatus;
    std::optional<std::string> remediationEvidenceSHA256;

    BRANNOWAY_RECORD(EnterpriseSupplyChainRemediationPlanTerms);
};

struct EnterpriseSupplyChainRemediationPlanCreate : EnterpriseSupplyChainRemediationPlanTerms,
                                                    EnterpriseESGSupplyChainBodyBasis
{
    std::string planReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseSupplyChainRemediationPlanCreate);
};

using EnterpriseSupplyChainRemediationPlanReassessment =
    EnterpriseRegisterReassessment<EnterpriseSupplyChainRemediationPlanTerms,
                                   EnterpriseESGSupplyChainBodyBasis>;

struct EnterpriseSupplyChainRemediationPlan : EnterpriseESGSupplyChainRecord,
                                              EnterpriseSupplyChainRemediationPlanTerms
{
    std::string planReference;

    BRANNOWAY_RECORD(EnterpriseSupplyChainRemediationPlan);
};

} // namespace brannoway
