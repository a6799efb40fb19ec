#include "EnterpriseESGSupplyChain.h"

#include "Brannoway/globallegal/EnterpriseRegisterRows.h"
#include "Brannoway/support/RecordCodec.h"

namespace brannoway {

using namespace codec;

const RecordSchema<EnterpriseESGSupplyChainBoundary> &EnterpriseESGSupplyChainBoundary::schema()
{
    using R = EnterpriseESGSupplyChainBoundary;
    static const RecordSchema<R> kSchema{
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
    return kSchema;
}

BRANNOWAY_RECORD_CODEC(EnterpriseESGSupplyChainBoundary)

bool EnterpriseESGSupplyChainBoundary::violatesDecisionBoundary() const
{
    return schema().anyFlag(*this);
}

// What every body sends after its kind's terms.

// Supplier due-diligence assessments.

const RecordSchema<EnterpriseSupplierDueDiligenceAssessmentTerms> &
EnterpriseSupplierDueDiligenceAssessmentTerms::schema()
{
    using R = EnterpriseSupplierDueDiligenceAssessmentTerms;
    static const RecordSchema<R> kSchema{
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
    return kSchema;
}

const RecordSchema<EnterpriseSupplierDueDiligenceAssessmentCreate> &
EnterpriseSupplierDueDiligenceAssessmentCreate::schema()
{
    using R = EnterpriseSupplierDueDiligenceAssessmentCreate;
    static const RecordSchema<R> kSchema{
        registerrows::createOverTerms<R, EnterpriseSupplierDueDiligenceAssessmentTerms,
                                      EnterpriseESGSupplyChainBodyBasis>("assessment_reference",
                                                                         &R::assessmentReference)};
    return kSchema;
}

const RecordSchema<EnterpriseSupplierDueDiligenceAssessment> &
EnterpriseSupplierDueDiligenceAssessment::schema()
{
    using R = EnterpriseSupplierDueDiligenceAssessment;
    static const RecordSchema<R> kSchema{registerrows::recordRows(
        "assessment_reference", &R::assessmentReference,
        FieldRows<R>{inherited<R>(EnterpriseSupplierDueDiligenceAssessmentTerms::schema())})};
    return kSchema;
}

// Environmental compliance reviews.

const RecordSchema<EnterpriseEnvironmentalComplianceReviewTerms> &
EnterpriseEnvironmentalComplianceReviewTerms::schema()
{
    using R = EnterpriseEnvironmentalComplianceReviewTerms;
    static const RecordSchema<R> kSchema{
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
    return kSchema;
}

const RecordSchema<EnterpriseEnvironmentalComplianceReviewCreate> &
EnterpriseEnvironmentalComplianceReviewCreate::schema()
{
    using R = EnterpriseEnvironmentalComplianceReviewCreate;
    static const RecordSchema<R> kSchema{
        registerrows::createOverTerms<R, EnterpriseEnvironmentalComplianceReviewTerms,
                                      EnterpriseESGSupplyChainBodyBasis>("review_reference",
                                                                         &R::reviewReference)};
    return kSchema;
}

const RecordSchema<EnterpriseEnvironmentalComplianceReview> &EnterpriseEnvironmentalComplianceReview::schema()
{
    using R = EnterpriseEnvironmentalComplianceReview;
    static const RecordSchema<R> kSchema{registerrows::recordRows(
        "review_reference", &R::reviewReference,
        FieldRows<R>{inherited<R>(EnterpriseEnvironmentalComplianceReviewTerms::schema())})};
    return kSchema;
}

// Sustainability disclosure reviews.

const RecordSchema<EnterpriseSustainabilityDisclosureReviewTerms> &
EnterpriseSustainabilityDisclosureReviewTerms::schema()
{
    using R = EnterpriseSustainabilityDisclosureReviewTerms;
    static const RecordSchema<R> kSchema{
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
    return kSchema;
}

const RecordSchema<EnterpriseSustainabilityDisclosureReviewCreate> &
EnterpriseSustainabilityDisclosureReviewCreate::schema()
{
    using R = EnterpriseSustainabilityDisclosureReviewCreate;
    static const RecordSchema<R> kSchema{
        registerrows::createOverTerms<R, EnterpriseSustainabilityDisclosureReviewTerms,
                                      EnterpriseESGSupplyChainBodyBasis>("disclosure_reference",
                                                                         &R::disclosureReference)};
    return kSchema;
}

const RecordSchema<EnterpriseSustainabilityDisclosureReview> &
EnterpriseSustainabilityDisclosureReview::schema()
{
    using R = EnterpriseSustainabilityDisclosureReview;
    static const RecordSchema<R> kSchema{registerrows::recordRows(
        "disclosure_reference", &R::disclosureReference,
        FieldRows<R>{inherited<R>(EnterpriseSustainabilityDisclosureReviewTerms::schema())})};
    return kSchema;
}

// Supply-chain remediation plans.

const RecordSchema<EnterpriseSupplyChainRemediationPlanTerms> &
EnterpriseSupplyChainRemediationPlanTerms::schema()
{
    using R = EnterpriseSupplyChainRemediationPlanTerms;
    static const RecordSchema<R> kSchema{
        required("supplier_due_diligence_assessment_id", &R::supplierDueDiligenceAssessmentID),
        required("issue_category", &R::issueCategory),
        required("severity", &R::severity),
        required("corrective_action_category", &R::correctiveActionCategory),
        required("owner_role_code", &R::ownerRoleCode),
        optional("target_date", &R::targetDate),
        required("progress_status", &R::progressStatus),
        optional("remediation_evidence_sha256", &R::remediationEvidenceSHA256),
    };
    return kSchema;
}

const RecordSchema<EnterpriseSupplyChainRemediationPlanCreate> &
EnterpriseSupplyChainRemediationPlanCreate::schema()
{
    using R = EnterpriseSupplyChainRemediationPlanCreate;
    static const RecordSchema<R> kSchema{
        registerrows::createOverTerms<R, EnterpriseSupplyChainRemediationPlanTerms,
                                      EnterpriseESGSupplyChainBodyBasis>("plan_reference",
                                                                         &R::planReference)};
    return kSchema;
}

const RecordSchema<EnterpriseSupplyChainRemediationPlan> &EnterpriseSupplyChainRemediationPlan::schema()
{
    using R = EnterpriseSupplyChainRemediationPlan;
    static const RecordSchema<R> kSchema{registerrows::recordRows(
        "plan_reference", &R::planReference,
        FieldRows<R>{inherited<R>(EnterpriseSupplyChainRemediationPlanTerms::schema())})};
    return kSchema;
}

// The record surface of every type above, each on its own table.

BRANNOWAY_RECORD_CODEC(EnterpriseSupplierDueDiligenceAssessmentTerms)
BRANNOWAY_RECORD_CODEC(EnterpriseEnvironmentalComplianceReviewTerms)
BRANNOWAY_RECORD_CODEC(EnterpriseSustainabilityDisclosureReviewTerms)
BRANNOWAY_RECORD_CODEC(EnterpriseSupplyChainRemediationPlanTerms)
BRANNOWAY_RECORD_CODEC(EnterpriseSupplierDueDiligenceAssessmentCreate)
template struct EnterpriseRegisterReassessment<EnterpriseSupplierDueDiligenceAssessmentTerms,
                                               EnterpriseESGSupplyChainBodyBasis>;
BRANNOWAY_RECORD_CODEC(EnterpriseSupplierDueDiligenceAssessment)
BRANNOWAY_RECORD_CODEC(EnterpriseEnvironmentalComplianceReviewCreate)
template struct EnterpriseRegisterReassessment<EnterpriseEnvironmentalComplianceReviewTerms,
                                               EnterpriseESGSupplyChainBodyBasis>;
BRANNOWAY_RECORD_CODEC(EnterpriseEnvironmentalComplianceReview)
BRANNOWAY_RECORD_CODEC(EnterpriseSustainabilityDisclosureReviewCreate)
template struct EnterpriseRegisterReassessment<EnterpriseSustainabilityDisclosureReviewTerms,
                                               EnterpriseESGSupplyChainBodyBasis>;
BRANNOWAY_RECORD_CODEC(EnterpriseSustainabilityDisclosureReview)
BRANNOWAY_RECORD_CODEC(EnterpriseSupplyChainRemediationPlanCreate)
template struct EnterpriseRegisterReassessment<EnterpriseSupplyChainRemediationPlanTerms,
                                               EnterpriseESGSupplyChainBodyBasis>;
BRANNOWAY_RECORD_CODEC(EnterpriseSupplyChainRemediationPlan)

} // namespace brannoway
