#pragma once

#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brannoway {

// The privacy governance register of an outbound project: data-processing agreements (DPA),
// data-subject access requests (DSAR) and privacy impact assessments (PIA), each kept by the
// service as a chain of immutable versions, and a metadata export receipt of the whole register.
// Records carry codes, times and SHA-256 digests as text, never documents or personal data.
//
// Records and receipts decode leniently: required keys present and typed, unknown keys ignored,
// no value tested. A record that claims a legal effect still decodes; the screens refuse it by
// `violatesDecisionBoundary()`. Bodies check nothing: the editor checks what the user typed
// before it builds one.

/// The register kind; its raw value is the path segment of the list call. It has no JSON form.
enum class EnterprisePrivacyResource
{
    Dpa,
    Dsar,
    Pia
};

/// Every kind, in the order the register view offers them.
inline constexpr std::array<EnterprisePrivacyResource, 3> kEnterprisePrivacyResources{
    EnterprisePrivacyResource::Dpa, EnterprisePrivacyResource::Dsar, EnterprisePrivacyResource::Pia};

/// "dpa", "dsar" or "pia".
std::string_view rawValue(EnterprisePrivacyResource resource);
/// The kind whose raw value is exactly `raw` (lower case); none for any other text.
std::optional<EnterprisePrivacyResource> enterprisePrivacyResource(std::string_view raw);

/// One immutable version of one DPA, DSAR or PIA; the fact fields of the other two kinds are
/// absent. Optional lists and Booleans keep a present empty list or a false as a value.
struct EnterprisePrivacyGovernanceRecord
{
    std::string id;
    std::optional<std::string> tenantID;
    std::optional<std::string> enterpriseWorkspaceID;
    std::string projectID;
    // DPA facts.
    std::optional<std::string> agreementReference;
    std::optional<std::string> processorSubjectSHA256;
    std::optional<std::string> agreementVersion;
    std::optional<std::string> roleScope;
    std::optional<std::vector<std::string>> dataCategories;
    std::optional<std::vector<std::string>> processingPurposes;
    std::optional<std::vector<std::string>> jurisdictionCodes;
    std::optional<std::string> subprocessorManifestSHA256;
    std::optional<std::string> securityTermsSHA256;
    std::optional<std::string> transferTermsSHA256;
    std::optional<std::string> contractSnapshotSHA256;
    std::optional<std::string> effectiveAt;
    std::optional<std::string> expiresAt;
    // DSAR facts.
    std::optional<std::string> caseReference;
    std::optional<std::string> requesterSubjectSHA256;
    std::optional<std::string> requestType;
    std::optional<std::string> jurisdictionCode;
    std::optional<std::string> verificationMethod;
    std::optional<std::string> verificationStatus;
    std::optional<std::string> verificationEvidenceSHA256;
    std::optional<std::string> receivedAt;
    std::optional<std::string> statutoryDueAt;
    std::optional<std::string> deadlinePolicySHA256;
    std::optional<std::string> scopeManifestSHA256;
    std::optional<std::string> exemptionDecision;
    std::optional<std::string> exemptionReasonSnapshotSHA256;
    std::optional<std::string> redactionManifestSHA256;
    std::optional<std::string> responsePackageSHA256;
    std::optional<std::string> deliveryChannel;
    std::optional<std::string> deliveryReceiptSHA256;
    std::optional<std::string> deliveredAt;
    // PIA facts.
    std::optional<std::string> assessmentReference;
    std::optional<std::string> activityReference;
    std::optional<std::string> triggerType;
    std::optional<std::vector<std::string>> subjectCategories;
    std::optional<std::string> necessityProportionalitySHA256;
    std::optional<std::string> riskRegisterSHA256;
    std::optional<std::string> mitigationPlanSHA256;
    std::optional<std::string> residualRiskCandidate;
    std::optional<bool> consultationRequired;
    std::optional<std::string> reassessmentDueAt;
    // The version.
    std::string policySnapshotSHA256;
    bool policyDriftDetected = false;
    std::string status;
    bool professionalReviewRequired = false;
    // The boundary: effects only a person or an authority may bring about.
    std::optional<bool> legalApprovalGranted;
    std::optional<bool> agreementExecuted;
    std::optional<bool> statutoryComplianceConfirmed;
    std::optional<bool> requestCompleted;
    std::optional<bool> privacyComplianceConfirmed;
    std::optional<bool> regulatorConsultationPerformed;
    std::int64_t version = 0;
    std::optional<std::string> previousVersionID;
    std::string createdAt;

    /// The first of the agreement, case and assessment references that is present (an empty
    /// text counts), else `id`.
    [[nodiscard]] const std::string &reference() const;
    /// True when one of the six boundary flags is true; false or absent claims nothing, and
    /// drift, review and consultation play no part.
    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterprisePrivacyGovernanceRecord);
};

struct EnterpriseDPACreate
{
    std::string agreementReference;
    std::string processorSubjectSHA256;
    std::string agreementVersion;
    std::string roleScope;
    std::vector<std::string> dataCategories;
    std::vector<std::string> processingPurposes;
    std::vector<std::string> jurisdictionCodes;
    std::string subprocessorManifestSHA256;
    std::string securityTermsSHA256;
    std::string transferTermsSHA256;
    std::string contractSnapshotSHA256;
    std::string policySnapshotSHA256;
    std::string effectiveAt;
    std::optional<std::string> expiresAt;

    BRANNOWAY_RECORD(EnterpriseDPACreate);
};

struct EnterpriseDSARCreate
{
    std::string caseReference;
    std::string requesterSubjectSHA256;
    std::string requestType;
    std::string jurisdictionCode;
    std::string verificationMethod;
    std::string receivedAt;
    std::string statutoryDueAt;
    std::string deadlinePolicySHA256;
    std::string policySnapshotSHA256;

    BRANNOWAY_RECORD(EnterpriseDSARCreate);
};

struct EnterprisePIACreate
{
    std::string assessmentReference;
    std::string activityReference;
    std::string triggerType;
    std::vector<std::string> dataCategories;
    std::vector<std::string> subjectCategories;
    std::vector<std::string> jurisdictionCodes;
    std::string necessityProportionalitySHA256;
    std::string riskRegisterSHA256;
    std::string mitigationPlanSHA256;
    std::string policySnapshotSHA256;
    std::string residualRiskCandidate;
    bool consultationRequired = false;
    std::string reassessmentDueAt;

    BRANNOWAY_RECORD(EnterprisePIACreate);
};

/// The next version of a DPA or PIA: the version the user saw and the complete new facts,
/// written as one flat object (the facts' keys beside `expected_version`,
/// `policy_drift_detected` and `retire_candidate`). The drift flag is set only here: true when
/// the new facts' policy digest differs from the previous one as text (untrimmed, case kept).
/// The previous digest is neither kept nor sent.
template <typename Facts> class EnterprisePrivacyFactsReassessment
{
public:
    EnterprisePrivacyFactsReassessment(std::int64_t expectedVersion, Facts facts,
                                       const std::string &previousPolicySHA256, bool retireCandidate);

    [[nodiscard]] std::int64_t expectedVersion() const { return m_expectedVersion; }
    [[nodiscard]] const Facts &facts() const { return m_facts; }
    [[nodiscard]] bool policyDriftDetected() const { return m_policyDriftDetected; }
    [[nodiscard]] bool retireCandidate() const { return m_retireCandidate; }

    [[nodiscard]] nlohmann::json encode() const;
    bool operator==(const EnterprisePrivacyFactsReassessment &other) const;
    static const codec::RecordSchema<EnterprisePrivacyFactsReassessment> &schema();

private:
    std::int64_t m_expectedVersion = 0;
    Facts m_facts;
    bool m_policyDriftDetected = false;
    bool m_retireCandidate = false;
};

using EnterpriseDPAReassessment = EnterprisePrivacyFactsReassessment<EnterpriseDPACreate>;
using EnterprisePIAReassessment = EnterprisePrivacyFactsReassessment<EnterprisePIACreate>;

/// The next stage of a DSAR as a new version: its own fields (no create body inside, no
/// retirement), the drift flag set from the previous policy digest as for the other kinds.
class EnterpriseDSARReassessment
{
public:
    EnterpriseDSARReassessment(std::int64_t expectedVersion, std::string verificationStatus,
                               std::optional<std::string> verificationEvidenceSHA256,
                               std::optional<std::string> scopeManifestSHA256, std::string statutoryDueAt,
                               std::string deadlinePolicySHA256, std::string policySnapshotSHA256,
                               const std::string &previousPolicySHA256, std::string exemptionDecision,
                               std::optional<std::string> exemptionReasonSnapshotSHA256,
                               std::optional<std::string> redactionManifestSHA256,
                               std::optional<std::string> responsePackageSHA256, std::string deliveryChannel,
                               std::optional<std::string> deliveryReceiptSHA256,
                               std::optional<std::string> deliveredAt);

    [[nodiscard]] std::int64_t expectedVersion() const { return m_expectedVersion; }
    [[nodiscard]] const std::string &verificationStatus() const { return m_verificationStatus; }
    [[nodiscard]] const std::optional<std::string> &verificationEvidenceSHA256() const
    {
        return m_verificationEvidenceSHA256;
    }
    [[nodiscard]] const std::optional<std::string> &scopeManifestSHA256() const
    {
        return m_scopeManifestSHA256;
    }
    [[nodiscard]] const std::string &statutoryDueAt() const { return m_statutoryDueAt; }
    [[nodiscard]] const std::string &deadlinePolicySHA256() const { return m_deadlinePolicySHA256; }
    [[nodiscard]] const std::string &policySnapshotSHA256() const { return m_policySnapshotSHA256; }
    [[nodiscard]] bool policyDriftDetected() const { return m_policyDriftDetected; }
    [[nodiscard]] const std::string &exemptionDecision() const { return m_exemptionDecision; }
    [[nodiscard]] const std::optional<std::string> &exemptionReasonSnapshotSHA256() const
    {
        return m_exemptionReasonSnapshotSHA256;
    }
    [[nodiscard]] const std::optional<std::string> &redactionManifestSHA256() const
    {
        return m_redactionManifestSHA256;
    }
    [[nodiscard]] const std::optional<std::string> &responsePackageSHA256() const
    {
        return m_responsePackageSHA256;
    }
    [[nodiscard]] const std::string &deliveryChannel() const { return m_deliveryChannel; }
    [[nodiscard]] const std::optional<std::string> &deliveryReceiptSHA256() const
    {
        return m_deliveryReceiptSHA256;
    }
    [[nodiscard]] const std::optional<std::string> &deliveredAt() const { return m_deliveredAt; }

    [[nodiscard]] nlohmann::json encode() const;
    bool operator==(const EnterpriseDSARReassessment &other) const;
    static const codec::RecordSchema<EnterpriseDSARReassessment> &schema();

private:
    std::int64_t m_expectedVersion = 0;
    std::string m_verificationStatus;
    std::optional<std::string> m_verificationEvidenceSHA256;
    std::optional<std::string> m_scopeManifestSHA256;
    std::string m_statutoryDueAt;
    std::string m_deadlinePolicySHA256;
    std::string m_policySnapshotSHA256;
    bool m_policyDriftDetected = false;
    std::string m_exemptionDecision;
    std::optional<std::string> m_exemptionReasonSnapshotSHA256;
    std::optional<std::string> m_redactionManifestSHA256;
    std::optional<std::string> m_responsePackageSHA256;
    std::string m_deliveryChannel;
    std::optional<std::string> m_deliveryReceiptSHA256;
    std::optional<std::string> m_deliveredAt;
};

/// The service's receipt for a metadata export of the project's whole privacy register.
struct EnterprisePrivacyExportReceipt
{
    std::string projectID;
    std::int64_t dpaCount = 0;
    std::int64_t dsarCount = 0;
    std::int64_t piaCount = 0;
    std::string snapshotSHA256;
    std::int64_t eventSequence = 0;
    std::string eventSHA256;
    bool legalEffectConfirmed = false;

    /// The receipt claims a legal effect for the export.
    [[nodiscard]] bool violatesDecisionBoundary() const { return legalEffectConfirmed; }
    BRANNOWAY_RECORD(EnterprisePrivacyExportReceipt);
};

} // namespace brannoway
