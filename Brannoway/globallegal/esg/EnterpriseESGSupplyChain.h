#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalRecords.h"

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
{
    std::string jurisdictionCode;
    std::optional<std::string> rulePackID;
    std::optional<std::string> rulePackVersion;
    std::optional<std::string> ruleVersion;
    std::vector<EnterpriseESGRuleSourceReference> ruleSourceReferences;
    std::vector<EnterpriseESGEvidenceReference> evidenceReferences;
    std::string status;
    bool reviewRequired = false;
    bool reassessmentRequired = false;
    std::vector<std::string> reassessmentTriggers;
    std::string inputSnapshotSHA256;
    std::optional<std::string> previousInputSnapshotSHA256;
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

// Supplier due-diligence assessments.

struct EnterpriseSupplierDueDiligenceAssessmentCreate
{
    std::string assessmentReference;
    std::string title;
    std::string thirdPartyRiskAssessmentID;
    std::string supplierSubjectSHA256;
    std::string supplierTier;
    std::vector<std::string> riskCountryCodes;
    std::string industryCategory;
    std::vector<std::string> materialCategories;
    std::vector<std::string> dueDiligenceScope;
    std::string riskTierCandidate;
    std::string responseStatus;
    std::string jurisdictionCode;
    std::optional<std::string> rulePackID;
    std::optional<std::string> ruleVersion;
    std::vector<EnterpriseESGRuleSourceReference> ruleSourceReferences;
    std::vector<EnterpriseESGEvidenceReference> evidenceReferences;

    BRANNOWAY_RECORD(EnterpriseSupplierDueDiligenceAssessmentCreate);
};

struct EnterpriseSupplierDueDiligenceAssessmentReassessment
{
    std::int64_t expectedVersion = 0;
    std::string reassessmentReason;
    std::string thirdPartyRiskAssessmentID;
    std::string supplierSubjectSHA256;
    std::string supplierTier;
    std::vector<std::string> riskCountryCodes;
    std::string industryCategory;
    std::vector<std::string> materialCategories;
    std::vector<std::string> dueDiligenceScope;
    std::string riskTierCandidate;
    std::string responseStatus;
    std::string jurisdictionCode;
    std::optional<std::string> rulePackID;
    std::optional<std::string> ruleVersion;
    std::vector<EnterpriseESGRuleSourceReference> ruleSourceReferences;
    std::vector<EnterpriseESGEvidenceReference> evidenceReferences;

    BRANNOWAY_RECORD(EnterpriseSupplierDueDiligenceAssessmentReassessment);
};

struct EnterpriseSupplierDueDiligenceAssessment
    : EnterpriseComposedRecord<EnterpriseESGSupplyChainBoundary, EnterpriseComposedIdentity::Record>
{
    std::string id;
    std::string projectID;
    std::string assessmentReference;
    std::string title;
    std::string thirdPartyRiskAssessmentID;
    std::string supplierSubjectSHA256;
    std::string supplierTier;
    std::vector<std::string> riskCountryCodes;
    std::string industryCategory;
    std::vector<std::string> materialCategories;
    std::vector<std::string> dueDiligenceScope;
    std::string riskTierCandidate;
    std::string responseStatus;
    std::int64_t version = 0;

    BRANNOWAY_RECORD(EnterpriseSupplierDueDiligenceAssessment);
};

// Environmental compliance reviews.

struct EnterpriseEnvironmentalComplianceReviewCreate
{
    std::string reviewReference;
    std::string title;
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
    std::string jurisdictionCode;
    std::optional<std::string> rulePackID;
    std::optional<std::string> ruleVersion;
    std::vector<EnterpriseESGRuleSourceReference> ruleSourceReferences;
    std::vector<EnterpriseESGEvidenceReference> evidenceReferences;

    BRANNOWAY_RECORD(EnterpriseEnvironmentalComplianceReviewCreate);
};

struct EnterpriseEnvironmentalComplianceReviewReassessment
{
    std::int64_t expectedVersion = 0;
    std::string reassessmentReason;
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
    std::string jurisdictionCode;
    std::optional<std::string> rulePackID;
    std::optional<std::string> ruleVersion;
    std::vector<EnterpriseESGRuleSourceReference> ruleSourceReferences;
    std::vector<EnterpriseESGEvidenceReference> evidenceReferences;

    BRANNOWAY_RECORD(EnterpriseEnvironmentalComplianceReviewReassessment);
};

struct EnterpriseEnvironmentalComplianceReview
    : EnterpriseComposedRecord<EnterpriseESGSupplyChainBoundary, EnterpriseComposedIdentity::Record>
{
    std::string id;
    std::string projectID;
    std::string reviewReference;
    std::string title;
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
    std::int64_t version = 0;

    BRANNOWAY_RECORD(EnterpriseEnvironmentalComplianceReview);
};

// Sustainability disclosure reviews.

struct EnterpriseSustainabilityDisclosureReviewCreate
{
    std::string disclosureReference;
    std::string title;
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
    std::string jurisdictionCode;
    std::optional<std::string> rulePackID;
    std::optional<std::string> ruleVersion;
    std::vector<EnterpriseESGRuleSourceReference> ruleSourceReferences;
    std::vector<EnterpriseESGEvidenceReference> evidenceReferences;

    BRANNOWAY_RECORD(EnterpriseSustainabilityDisclosureReviewCreate);
};

struct EnterpriseSustainabilityDisclosureReviewReassessment
{
    std::int64_t expectedVersion = 0;
    std::string reassessmentReason;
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
    std::string jurisdictionCode;
    std::optional<std::string> rulePackID;
    std::optional<std::string> ruleVersion;
    std::vector<EnterpriseESGRuleSourceReference> ruleSourceReferences;
    std::vector<EnterpriseESGEvidenceReference> evidenceReferences;

    BRANNOWAY_RECORD(EnterpriseSustainabilityDisclosureReviewReassessment);
};

struct EnterpriseSustainabilityDisclosureReview
    : EnterpriseComposedRecord<EnterpriseESGSupplyChainBoundary, EnterpriseComposedIdentity::Record>
{
    std::string id;
    std::string projectID;
    std::string disclosureReference;
    std::string title;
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
    std::int64_t version = 0;

    BRANNOWAY_RECORD(EnterpriseSustainabilityDisclosureReview);
};

// Supply-chain remediation plans.

struct EnterpriseSupplyChainRemediationPlanCreate
{
    std::string planReference;
    std::string title;
    std::string supplierDueDiligenceAssessmentID;
    std::string issueCategory;
    std::string severity;
    std::string correctiveActionCategory;
    std::string ownerRoleCode;
    std::optional<std::string> targetDate;
    std::string progressStatus;
    std::optional<std::string> remediationEvidenceSHA256;
    std::string jurisdictionCode;
    std::optional<std::string> rulePackID;
    std::optional<std::string> ruleVersion;
    std::vector<EnterpriseESGRuleSourceReference> ruleSourceReferences;
    std::vector<EnterpriseESGEvidenceReference> evidenceReferences;

    BRANNOWAY_RECORD(EnterpriseSupplyChainRemediationPlanCreate);
};

struct EnterpriseSupplyChainRemediationPlanReassessment
{
    std::int64_t expectedVersion = 0;
    std::string reassessmentReason;
    std::string supplierDueDiligenceAssessmentID;
    std::string issueCategory;
    std::string severity;
    std::string correctiveActionCategory;
    std::string ownerRoleCode;
    std::optional<std::string> targetDate;
    std::string progressStatus;
    std::optional<std::string> remediationEvidenceSHA256;
    std::string jurisdictionCode;
    std::optional<std::string> rulePackID;
    std::optional<std::string> ruleVersion;
    std::vector<EnterpriseESGRuleSourceReference> ruleSourceReferences;
    std::vector<EnterpriseESGEvidenceReference> evidenceReferences;

    BRANNOWAY_RECORD(EnterpriseSupplyChainRemediationPlanReassessment);
};

struct EnterpriseSupplyChainRemediationPlan
    : EnterpriseComposedRecord<EnterpriseESGSupplyChainBoundary, EnterpriseComposedIdentity::Record>
{
    std::string id;
    std::string projectID;
    std::string planReference;
    std::string title;
    std::string supplierDueDiligenceAssessmentID;
    std::string issueCategory;
    std::string severity;
    std::string correctiveActionCategory;
    std::string ownerRoleCode;
    std::optional<std::string> targetDate;
    std::string progressStatus;
    std::optional<std::string> remediationEvidenceSHA256;
    std::int64_t version = 0;

    BRANNOWAY_RECORD(EnterpriseSupplyChainRemediationPlan);
};

} // namespace brannoway
