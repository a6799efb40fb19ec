/*
 * Gives the privacy-governance records their wire form: the enterprise privacy resource names, the
 * stored record read back from the service, the create bodies for a DPA, a DSAR and a PIA, their
 * reassessment bodies and the export receipt. Each type's schema lists its keys in order, and
 * encoding and equality both go through that schema. One record type holds the fields of all three
 * resources, and its helpers pick a display reference and look for a claimed legal outcome. A
 * reassessment compares the new policy digest with the previous one once, at construction, and
 * carries the result as policy_drift_detected. The reassessment template is built here only for
 * the DPA and PIA facts.
 */
#include "EnterprisePrivacyGovernance.h"

#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"
#include "Brannoway/support/Text.h"

#include <utility>

namespace brannoway {

using namespace codec;

namespace privacygovernance {

// Both rawValue and enterprisePrivacyResource read this one table, so a new resource needs a row
// here and a larger array size, or it has no wire name in either direction.
constexpr std::array<std::pair<EnterprisePrivacyResource, std::string_view>, 3> kResourceRaw{{
    {EnterprisePrivacyResource::Dpa, "dpa"},
    {EnterprisePrivacyResource::Dsar, "dsar"},
    {EnterprisePrivacyResource::Pia, "pia"},
}};

/// A new version drifts when its policy digest is not the previous one, compared as text.
bool drifted(const std::string &policySnapshotSHA256, const std::string &previousPolicySHA256)
{
    // The result is negated equality, so identical digests give false and any difference counts as
    // drift; the reassessment constructors call this once and store the answer.
    return !text::canonicallyEqual(policySnapshotSHA256, previousPolicySHA256);
}

} // namespace privacygovernance

// Looks the case up in kResourceRaw, so the text it returns is exactly that table's entry.
std::string_view rawValue(EnterprisePrivacyResource resource)
{
    return enumRaw(resource, privacygovernance::kResourceRaw);
}

// The reverse of rawValue over the same table; the optional result leaves room for text that
// matches no row.
std::optional<EnterprisePrivacyResource> enterprisePrivacyResource(std::string_view raw)
{
    return enumFromRaw<EnterprisePrivacyResource>(raw, privacygovernance::kResourceRaw);
}

// The record, in the order of its fields.

BRANNOWAY_RECORD_DEFINITION(EnterprisePrivacyGovernanceRecord)
{
    // Only the identity, project, policy digest, drift, status, review, version and creation keys
    // are required. The fields of all three create bodies appear as optional, because one record
    // type serves DPAs, DSARs and PIAs.
    return RecordSchema<R>{
        required("id", &R::id),
        optional("tenant_id", &R::tenantID),
        optional("enterprise_workspace_id", &R::enterpriseWorkspaceID),
        required("project_id", &R::projectID),
        optional("agreement_reference", &R::agreementReference),
        optional("processor_subject_sha256", &R::processorSubjectSHA256),
        optional("agreement_version", &R::agreementVersion),
        optional("role_scope", &R::roleScope),
        optional("data_categories", &R::dataCategories),
        optional("processing_purposes", &R::processingPurposes),
        optional("jurisdiction_codes", &R::jurisdictionCodes),
        optional("subprocessor_manifest_sha256", &R::subprocessorManifestSHA256),
        optional("security_terms_sha256", &R::securityTermsSHA256),
        optional("transfer_terms_sha256", &R::transferTermsSHA256),
        optional("contract_snapshot_sha256", &R::contractSnapshotSHA256),
        optional("effective_at", &R::effectiveAt),
        optional("expires_at", &R::expiresAt),
        optional("case_reference", &R::caseReference),
        optional("requester_subject_sha256", &R::requesterSubjectSHA256),
        optional("request_type", &R::requestType),
        optional("jurisdiction_code", &R::jurisdictionCode),
        optional("verification_method", &R::verificationMethod),
        optional("verification_status", &R::verificationStatus),
        optional("verification_evidence_sha256", &R::verificationEvidenceSHA256),
        optional("received_at", &R::receivedAt),
        optional("statutory_due_at", &R::statutoryDueAt),
        optional("deadline_policy_sha256", &R::deadlinePolicySHA256),
        optional("scope_manifest_sha256", &R::scopeManifestSHA256),
        optional("exemption_decision", &R::exemptionDecision),
        optional("exemption_reason_snapshot_sha256", &R::exemptionReasonSnapshotSHA256),
        optional("redaction_manifest_sha256", &R::redactionManifestSHA256),
        optional("response_package_sha256", &R::responsePackageSHA256),
        optional("delivery_channel", &R::deliveryChannel),
        optional("delivery_receipt_sha256", &R::deliveryReceiptSHA256),
        optional("delivered_at", &R::deliveredAt),
        optional("assessment_reference", &R::assessmentReference),
        optional("activity_reference", &R::activityReference),
        optional("trigger_type", &R::triggerType),
        optional("subject_categories", &R::subjectCategories),
        optional("necessity_proportionality_sha256", &R::necessityProportionalitySHA256),
        optional("risk_register_sha256", &R::riskRegisterSHA256),
        optional("mitigation_plan_sha256", &R::mitigationPlanSHA256),
        optional("residual_risk_candidate", &R::residualRiskCandidate),
        optional("consultation_required", &R::consultationRequired),
        optional("reassessment_due_at", &R::reassessmentDueAt),
        required("policy_snapshot_sha256", &R::policySnapshotSHA256),
        required("policy_drift_detected", &R::policyDriftDetected),
        required("status", &R::status),
        required("professional_review_required", &R::professionalReviewRequired),
        // An absent boundary flag claims nothing here, so these are plain optional Booleans
        // and the record's own predicate reads them (the codec's optional flag would count an
        // absent one as a claim).
        optional("legal_approval_granted", &R::legalApprovalGranted),
        optional("agreement_executed", &R::agreementExecuted),
        optional("statutory_compliance_confirmed", &R::statutoryComplianceConfirmed),
        optional("request_completed", &R::requestCompleted),
        optional("privacy_compliance_confirmed", &R::privacyComplianceConfirmed),
        optional("regulator_consultation_performed", &R::regulatorConsultationPerformed),
        required("version", &R::version),
        optional("previous_version_id", &R::previousVersionID),
        required("created_at", &R::createdAt),
    };
}

// Returns the first reference present, checking agreement, then case, then assessment, and falls
// back to id. For example, a DSAR with caseReference "C-7" and no agreementReference gives "C-7".
// The result refers into this record, so it lives only as long as the record does.
const std::string &EnterprisePrivacyGovernanceRecord::reference() const
{
    // The order of this list decides the winner when a record has more than one reference.
    for (const std::optional<std::string> *candidate :
         {&agreementReference, &caseReference, &assessmentReference}) {
        if (candidate->has_value())
            return **candidate;
    }
    return id;
}

// True as soon as any of the six outcome flags is present and true. An absent flag and an explicit
// false both claim nothing, so legalApprovalGranted false with requestCompleted true still gives
// true.
bool EnterprisePrivacyGovernanceRecord::violatesDecisionBoundary() const
{
    for (const std::optional<bool> *flag :
         {&legalApprovalGranted, &agreementExecuted, &statutoryComplianceConfirmed, &requestCompleted,
          &privacyComplianceConfirmed, &regulatorConsultationPerformed}) {
        if (flag->value_or(false))
            return true;
    }
    return false;
}

// The create bodies.

BRANNOWAY_RECORD_DEFINITION(EnterpriseDPACreate)
{
    // Every key is required except expires_at, so an open-ended agreement simply has no expiry.
    return RecordSchema<R>{
        required("agreement_reference", &R::agreementReference),
        required("processor_subject_sha256", &R::processorSubjectSHA256),
        required("agreement_version", &R::agreementVersion),
        required("role_scope", &R::roleScope),
        required("data_categories", &R::dataCategories),
        required("processing_purposes", &R::processingPurposes),
        required("jurisdiction_codes", &R::jurisdictionCodes),
        required("subprocessor_manifest_sha256", &R::subprocessorManifestSHA256),
        required("security_terms_sha256", &R::securityTermsSHA256),
        required("transfer_terms_sha256", &R::transferTermsSHA256),
        required("contract_snapshot_sha256", &R::contractSnapshotSHA256),
        required("policy_snapshot_sha256", &R::policySnapshotSHA256),
        required("effective_at", &R::effectiveAt),
        optional("expires_at", &R::expiresAt),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseDSARCreate)
{
    // All nine keys are required; the verification status, the exemption and the delivery fields
    // only appear later, in the DSAR reassessment.
    return RecordSchema<R>{
        required("case_reference", &R::caseReference),
        required("requester_subject_sha256", &R::requesterSubjectSHA256),
        required("request_type", &R::requestType),
        required("jurisdiction_code", &R::jurisdictionCode),
        required("verification_method", &R::verificationMethod),
        required("received_at", &R::receivedAt),
        required("statutory_due_at", &R::statutoryDueAt),
        required("deadline_policy_sha256", &R::deadlinePolicySHA256),
        required("policy_snapshot_sha256", &R::policySnapshotSHA256),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterprisePIACreate)
{
    // All keys are required, including the residual-risk and consultation answers.
    return RecordSchema<R>{
        required("assessment_reference", &R::assessmentReference),
        required("activity_reference", &R::activityReference),
        required("trigger_type", &R::triggerType),
        required("data_categories", &R::dataCategories),
        required("subject_categories", &R::subjectCategories),
        required("jurisdiction_codes", &R::jurisdictionCodes),
        required("necessity_proportionality_sha256", &R::necessityProportionalitySHA256),
        required("risk_register_sha256", &R::riskRegisterSHA256),
        required("mitigation_plan_sha256", &R::mitigationPlanSHA256),
        required("policy_snapshot_sha256", &R::policySnapshotSHA256),
        required("residual_risk_candidate", &R::residualRiskCandidate),
        required("consultation_required", &R::consultationRequired),
        required("reassessment_due_at", &R::reassessmentDueAt),
    };
}

// The reassessments.

template <typename Facts>
EnterprisePrivacyFactsReassessment<Facts>::EnterprisePrivacyFactsReassessment(
    std::int64_t expectedVersion, Facts facts, const std::string &previousPolicySHA256, bool retireCandidate)
    : m_expectedVersion(expectedVersion)
    , m_facts(std::move(facts))
    , m_policyDriftDetected(privacygovernance::drifted(m_facts.policySnapshotSHA256, previousPolicySHA256))
    , m_retireCandidate(retireCandidate)
{
}

// Built once per instantiation on first use. The facts' own schema is embedded between
// expected_version and the two flags, so the body carries the create body's keys next to the
// reassessment's.
template <typename Facts>
const RecordSchema<EnterprisePrivacyFactsReassessment<Facts>> &
EnterprisePrivacyFactsReassessment<Facts>::schema()
{
    using R = EnterprisePrivacyFactsReassessment;
    static const RecordSchema<R> kSchema{
        required("expected_version", &R::m_expectedVersion),
        embedded(&R::m_facts, Facts::schema()),
        required("policy_drift_detected", &R::m_policyDriftDetected),
        required("retire_candidate", &R::m_retireCandidate),
    };
    return kSchema;
}

// Encodes through the schema, so a field added to the class but not to kSchema is never sent.
template <typename Facts> nlohmann::json EnterprisePrivacyFactsReassessment<Facts>::encode() const
{
    return schema().encode(*this);
}

// Compares only what the schema lists, the embedded facts included.
template <typename Facts>
bool EnterprisePrivacyFactsReassessment<Facts>::operator==(
    const EnterprisePrivacyFactsReassessment &other) const
{
    return schema().equal(*this, other);
}

// The template members are defined in this source file, so only these two explicit instantiations
// exist. Any other Facts type fails to link unless a line is added here.
template class EnterprisePrivacyFactsReassessment<EnterpriseDPACreate>;
template class EnterprisePrivacyFactsReassessment<EnterprisePIACreate>;

// The drift initializer reads m_policySnapshotSHA256 after that member has been moved in. Members
// initialize in declaration order, so the snapshot member must stay declared before
// m_policyDriftDetected. The template's m_facts must likewise come before its drift flag.
EnterpriseDSARReassessment::EnterpriseDSARReassessment(
    std::int64_t expectedVersion, std::string verificationStatus,
    std::optional<std::string> verificationEvidenceSHA256, std::optional<std::string> scopeManifestSHA256,
    std::string statutoryDueAt, std::string deadlinePolicySHA256, std::string policySnapshotSHA256,
    const std::string &previousPolicySHA256, std::string exemptionDecision,
    std::optional<std::string> exemptionReasonSnapshotSHA256,
    std::optional<std::string> redactionManifestSHA256, std::optional<std::string> responsePackageSHA256,
    std::string deliveryChannel, std::optional<std::string> deliveryReceiptSHA256,
    std::optional<std::string> deliveredAt)
    : m_expectedVersion(expectedVersion)
    , m_verificationStatus(std::move(verificationStatus))
    , m_verificationEvidenceSHA256(std::move(verificationEvidenceSHA256))
    , m_scopeManifestSHA256(std::move(scopeManifestSHA256))
    , m_statutoryDueAt(std::move(statutoryDueAt))
    , m_deadlinePolicySHA256(std::move(deadlinePolicySHA256))
    , m_policySnapshotSHA256(std::move(policySnapshotSHA256))
    , m_policyDriftDetected(privacygovernance::drifted(m_policySnapshotSHA256, previousPolicySHA256))
    , m_exemptionDecision(std::move(exemptionDecision))
    , m_exemptionReasonSnapshotSHA256(std::move(exemptionReasonSnapshotSHA256))
    , m_redactionManifestSHA256(std::move(redactionManifestSHA256))
    , m_responsePackageSHA256(std::move(responsePackageSHA256))
    , m_deliveryChannel(std::move(deliveryChannel))
    , m_deliveryReceiptSHA256(std::move(deliveryReceiptSHA256))
    , m_deliveredAt(std::move(deliveredAt))
{
}

// DSAR reassessment has its own class because its keys differ from its create body. It adds
// verification, exemption, redaction and delivery fields, and it does not resend the case facts.
const RecordSchema<EnterpriseDSARReassessment> &EnterpriseDSARReassessment::schema()
{
    using R = EnterpriseDSARReassessment;
    // Required keys are always written. The optional digests and delivered_at are for evidence
    // that may not exist yet at this step.
    static const RecordSchema<R> kSchema{
        required("expected_version", &R::m_expectedVersion),
        required("verification_status", &R::m_verificationStatus),
        optional("verification_evidence_sha256", &R::m_verificationEvidenceSHA256),
        optional("scope_manifest_sha256", &R::m_scopeManifestSHA256),
        required("statutory_due_at", &R::m_statutoryDueAt),
        required("deadline_policy_sha256", &R::m_deadlinePolicySHA256),
        required("policy_snapshot_sha256", &R::m_policySnapshotSHA256),
        required("policy_drift_detected", &R::m_policyDriftDetected),
        required("exemption_decision", &R::m_exemptionDecision),
        optional("exemption_reason_snapshot_sha256", &R::m_exemptionReasonSnapshotSHA256),
        optional("redaction_manifest_sha256", &R::m_redactionManifestSHA256),
        optional("response_package_sha256", &R::m_responsePackageSHA256),
        required("delivery_channel", &R::m_deliveryChannel),
        optional("delivery_receipt_sha256", &R::m_deliveryReceiptSHA256),
        optional("delivered_at", &R::m_deliveredAt),
    };
    return kSchema;
}

// Encoding and equality come from the macros, both built on schema() above.
BRANNOWAY_RECORD_ENCODE(EnterpriseDSARReassessment)
BRANNOWAY_RECORD_EQUAL(EnterpriseDSARReassessment)

// The export receipt.

BRANNOWAY_RECORD_DEFINITION(EnterprisePrivacyExportReceipt)
{
    // Gives one count per resource kind, plus the snapshot and event digests of the export.
    // legal_effect_confirmed uses the codec's flag field, unlike the record's boundary flags,
    // which are plain optionals read by violatesDecisionBoundary.
    return RecordSchema<R>{
        required("project_id", &R::projectID),
        required("dpa_count", &R::dpaCount),
        required("dsar_count", &R::dsarCount),
        required("pia_count", &R::piaCount),
        required("snapshot_sha256", &R::snapshotSHA256),
        required("event_sequence", &R::eventSequence),
        required("event_sha256", &R::eventSHA256),
        flag("legal_effect_confirmed", &R::legalEffectConfirmed),
    };
}

} // namespace brannoway
