/*
 * Builds the codec schemas of the ESG and supply-chain family. These are the boundary record its
 * records share and, for each of four kinds, a terms schema, a create schema and a record schema.
 * Each terms schema lists the kind's own keys. The create schema is built from those terms, the
 * family's body basis and the kind's reference key. The record schema adds the reference key to
 * the inherited terms rows. The boundary's flag rows feed its violation check, and the
 * reassessment bodies are instantiated from the shared template at the end.
 */
#include "EnterpriseESGSupplyChain.h"

#include "Brannoway/globallegal/EnterpriseRegisterRows.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"

namespace brannoway {

using namespace codec;

BRANNOWAY_RECORD_DEFINITION(EnterpriseESGSupplyChainBoundary)
{
    // Eleven rows are declared with flag(), each claiming a clearance, approval or completion;
    // status and decision_boundary are declared with required instead, so they sit outside the
    // flag set even though they share this schema.
    return RecordSchema<R>{
        registerrows::recordRuleBasis<R>(),
        required<R>("status", &R::status),
        registerrows::assessmentState<R>(),
        flag("forced_labor_cleared", &R::forcedLaborCleared),
        flag("human_rights_cleared", &R::humanRightsCleared),
        flag("conflict_minerals_cleared", &R::conflictMineralsCleared),
        flag("responsible_sourcing_confirmed", &R::responsibleSourcingConfirmed),
        flag("environmental_permit_confirmed", &R::environmentalPermitConfirmed),
        flag("emissions_or_waste_compliance_confirmed", &R::emissionsOrWasteComplianceConfirmed),
        flag("sustainability_disclosure_approved", &R::sustainabilityDisclosureApproved),
        flag("green_claim_approved", &R::greenClaimApproved),
        flag("remediation_completed", &R::remediationCompleted),
        flag("import_clearance_granted", &R::importClearanceGranted),
        flag("legal_clearance_granted", &R::legalClearanceGranted),
        required("decision_boundary", &R::decisionBoundary),
    };
}

// Answers through the schema's anyFlag rather than naming members here, so the claims it weighs
// are set by the flag rows above; adding a claim means adding a flag row there, not editing this
// function.
bool EnterpriseESGSupplyChainBoundary::violatesDecisionBoundary() const
{
    return schema().anyFlag(*this);
}

// What every body sends after its kind's terms.

// Supplier due-diligence assessments.

BRANNOWAY_RECORD_DEFINITION(EnterpriseSupplierDueDiligenceAssessmentTerms)
{
    // Every key is required, the risk_country_codes, material_categories and due_diligence_scope
    // lists included; the risk assessment id is carried only as a value and nothing here checks
    // that it names an existing assessment.
    return RecordSchema<R>{
        required("third_party_risk_assessment_id", &R::thirdPartyRiskAssessmentID),
        required("supplier_subject_sha256", &R::supplierSubjectSHA256),
        required("supplier_tier", &R::supplierTier),
        required("risk_country_codes", &R::riskCountryCodes),
        required("industry_category", &R::industryCategory),
        required("material_categories", &R::materialCategories),
        required("due_diligence_scope", &R::dueDiligenceScope),
        required("risk_tier_candidate", &R::riskTierCandidate),
        required("response_status", &R::responseStatus),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseSupplierDueDiligenceAssessmentCreate)
{
    // The create body is built from the terms type and the family's body basis passed as template
    // arguments, with assessment_reference added, so the terms keys are not repeated in this
    // definition.
    return RecordSchema<R>{registerrows::createOverTerms<R, EnterpriseSupplierDueDiligenceAssessmentTerms,
                                                         EnterpriseESGSupplyChainBodyBasis>(
        "assessment_reference", &R::assessmentReference)};
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseSupplierDueDiligenceAssessment)
{
    // The record reuses the terms rows through inherited, so a key added to the terms schema above
    // reaches the record too; assessment_reference is named separately because the terms do not
    // carry it.
    return RecordSchema<R>{registerrows::recordRows(
        "assessment_reference", &R::assessmentReference,
        FieldRows<R>{inherited<R>(EnterpriseSupplierDueDiligenceAssessmentTerms::schema())})};
}

// Environmental compliance reviews.

BRANNOWAY_RECORD_DEFINITION(EnterpriseEnvironmentalComplianceReviewTerms)
{
    // Only the two reporting-period bounds are optional; nothing here requires one when the other
    // is present or checks that the start comes before the end.
    return RecordSchema<R>{
        required("entity_profile_id", &R::entityProfileID),
        required("site_subject_sha256", &R::siteSubjectSHA256),
        required("jurisdiction_codes", &R::jurisdictionCodes),
        required("activity_category", &R::activityCategory),
        required("review_scope", &R::reviewScope),
        required("permit_status_candidate", &R::permitStatusCandidate),
        required("emissions_band", &R::emissionsBand),
        required("waste_band", &R::wasteBand),
        optional("reporting_period_start", &R::reportingPeriodStart),
        optional("reporting_period_end", &R::reportingPeriodEnd),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseEnvironmentalComplianceReviewCreate)
{
    return RecordSchema<R>{registerrows::createOverTerms<R, EnterpriseEnvironmentalComplianceReviewTerms,
                                                         EnterpriseESGSupplyChainBodyBasis>(
        "review_reference", &R::reviewReference)};
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseEnvironmentalComplianceReview)
{
    return RecordSchema<R>{registerrows::recordRows(
        "review_reference", &R::reviewReference,
        FieldRows<R>{inherited<R>(EnterpriseEnvironmentalComplianceReviewTerms::schema())})};
}

// Sustainability disclosure reviews.

BRANNOWAY_RECORD_DEFINITION(EnterpriseSustainabilityDisclosureReviewTerms)
{
    // As in the environmental review, the reporting period is the only optional pair;
    // methodology_version and source_dataset_sha256 are required, so every disclosure body names
    // both.
    return RecordSchema<R>{
        required("entity_profile_id", &R::entityProfileID),
        required("disclosure_type", &R::disclosureType),
        optional("reporting_period_start", &R::reportingPeriodStart),
        optional("reporting_period_end", &R::reportingPeriodEnd),
        required("framework_codes", &R::frameworkCodes),
        required("data_scope", &R::dataScope),
        required("methodology_version", &R::methodologyVersion),
        required("source_dataset_sha256", &R::sourceDatasetSHA256),
        required("reviewer_responsibility_code", &R::reviewerResponsibilityCode),
        required("claim_risk_candidate", &R::claimRiskCandidate),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseSustainabilityDisclosureReviewCreate)
{
    return RecordSchema<R>{registerrows::createOverTerms<R, EnterpriseSustainabilityDisclosureReviewTerms,
                                                         EnterpriseESGSupplyChainBodyBasis>(
        "disclosure_reference", &R::disclosureReference)};
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseSustainabilityDisclosureReview)
{
    return RecordSchema<R>{registerrows::recordRows(
        "disclosure_reference", &R::disclosureReference,
        FieldRows<R>{inherited<R>(EnterpriseSustainabilityDisclosureReviewTerms::schema())})};
}

// Supply-chain remediation plans.

BRANNOWAY_RECORD_DEFINITION(EnterpriseSupplyChainRemediationPlanTerms)
{
    // target_date and remediation_evidence_sha256 are optional, so a plan can state any
    // progress_status with no evidence digest; the supplier due-diligence assessment id is
    // required, so each plan carries one.
    return RecordSchema<R>{
        required("supplier_due_diligence_assessment_id", &R::supplierDueDiligenceAssessmentID),
        required("issue_category", &R::issueCategory),
        required("severity", &R::severity),
        required("corrective_action_category", &R::correctiveActionCategory),
        required("owner_role_code", &R::ownerRoleCode),
        optional("target_date", &R::targetDate),
        required("progress_status", &R::progressStatus),
        optional("remediation_evidence_sha256", &R::remediationEvidenceSHA256),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseSupplyChainRemediationPlanCreate)
{
    return RecordSchema<R>{registerrows::createOverTerms<R, EnterpriseSupplyChainRemediationPlanTerms,
                                                         EnterpriseESGSupplyChainBodyBasis>(
        "plan_reference", &R::planReference)};
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseSupplyChainRemediationPlan)
{
    return RecordSchema<R>{registerrows::recordRows(
        "plan_reference", &R::planReference,
        FieldRows<R>{inherited<R>(EnterpriseSupplyChainRemediationPlanTerms::schema())})};
}

// The reassessment body of each kind above, from the shared template.

template struct EnterpriseRegisterReassessment<EnterpriseSupplierDueDiligenceAssessmentTerms,
                                               EnterpriseESGSupplyChainBodyBasis>;
// These explicit instantiation definitions, like the one just above, compile each reassessment
// body's members in this translation unit, so other files can use them without instantiating the
// template themselves.
template struct EnterpriseRegisterReassessment<EnterpriseEnvironmentalComplianceReviewTerms,
                                               EnterpriseESGSupplyChainBodyBasis>;
template struct EnterpriseRegisterReassessment<EnterpriseSustainabilityDisclosureReviewTerms,
                                               EnterpriseESGSupplyChainBodyBasis>;
template struct EnterpriseRegisterReassessment<EnterpriseSupplyChainRemediationPlanTerms,
                                               EnterpriseESGSupplyChainBodyBasis>;

} // namespace brannoway
