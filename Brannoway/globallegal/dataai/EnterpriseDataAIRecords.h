#pragma once

#include "Brannoway/globallegal/EnterpriseGovernanceReferences.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brannoway {

// The data assets, data transfers and AI systems of an outbound project (the project schema
// of the data and AI register). Each record is one flat JSON object and carries two flags
// that must come back false: a submission to a government authority and a legal clearance.
// `violatesDecisionBoundary()` is true when either is true; such a record still decodes, and
// the register refuses it. The bodies carry what the editor built, unchecked.

/// A data asset's seven facts, described by categories and references only, never by the data:
/// sent by its create body and its reassessment alike and returned by its record.
struct EnterpriseDataAssetTerms
{
    std::vector<std::string> dataCategories;
    std::vector<std::string> dataSubjectCategories;
    std::string sensitivityLevel;
    std::vector<std::string> processingPurposes;
    std::vector<std::string> systemReferences;
    std::vector<EnterpriseDataAssetSourceReference> sourceReferences;
    std::vector<std::string> storageRegions;

    BRANNOWAY_RECORD(EnterpriseDataAssetTerms);
};

struct EnterpriseDataAssetCreate : EnterpriseDataAssetTerms
{
    std::string assetReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseDataAssetCreate);
};

/// Restates a data asset's seven facts, without its reference and title.
using EnterpriseDataAssetReassessment = EnterpriseRegisterReassessment<EnterpriseDataAssetTerms>;

/// How every record of the data and AI register closes, in the project schema and in the park
/// schema alike: the decision boundary it states, the times, and the two flags that must come
/// back false. Its table reads the flags first, after the record's assessment.
struct EnterpriseDataAIRecordOutcome
{
    std::string decisionBoundary;
    std::string createdAt;
    std::string updatedAt;
    bool governmentSubmissionPerformed = false;
    bool legalClearanceGranted = false;

    static const codec::RecordSchema<EnterpriseDataAIRecordOutcome> &schema();
};

/// What every record of the register carries beside its kind's reference and terms: its
/// identity, project and title, the service's assessment, how it closes, and the version. Each
/// record's table places these where it reads them.
struct EnterpriseDataAIRecordState : EnterpriseDataAIRecordOutcome
{
    std::string id;
    std::string projectID;
    std::string title;
    std::int64_t version = 0;
    std::string status;
    bool reviewRequired = false;
    bool reassessmentRequired = false;
    std::vector<std::string> reassessmentTriggers;
    std::string inputSnapshotSHA256;
    std::optional<std::string> previousInputSnapshotSHA256;
};

struct EnterpriseGlobalDataAsset : EnterpriseDataAIRecordState, EnterpriseDataAssetTerms
{
    std::string assetReference;

    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterpriseGlobalDataAsset);
};

/// A transfer's sixteen facts, sent by its create body and its reassessment alike.
struct EnterpriseDataTransferTerms
{
    /// The `id`s of the project's data assets the transfer carries.
    std::vector<std::string> dataAssetIDs;
    std::optional<std::string> senderRegion;
    std::vector<std::string> recipientRegions;
    std::optional<std::string> recipientCategory;
    std::optional<std::string> volumeRange;
    std::vector<std::string> sensitiveDataCategories;
    std::optional<std::string> processingPurpose;
    std::string transferMechanism;
    std::vector<std::string> contractReferences;
    std::vector<std::string> cloudServiceReferences;
    std::vector<EnterpriseGovernanceSupplierReference> supplierReferences;
    std::optional<std::string> jurisdictionCode;
    std::optional<std::string> rulePackID;
    std::optional<std::string> thresholdRuleVersion;
    std::vector<EnterpriseGovernanceRuleSourceReference> ruleSourceReferences;
    std::vector<EnterpriseGovernanceEvidenceReference> evidenceReferences;

    BRANNOWAY_RECORD(EnterpriseDataTransferTerms);
};

struct EnterpriseDataTransferCreate : EnterpriseDataTransferTerms
{
    std::string transferReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseDataTransferCreate);
};

/// Restates a transfer's sixteen facts, without its reference and title; built from the create
/// body the editor made for the record.
using EnterpriseDataTransferReassessment = EnterpriseRegisterReassessment<EnterpriseDataTransferTerms>;

/// Its terms are the create body's; the service adds the version of the rule pack it applied.
struct EnterpriseGlobalDataTransfer : EnterpriseDataAIRecordState, EnterpriseDataTransferTerms
{
    std::string transferReference;
    std::optional<std::string> rulePackVersion;

    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterpriseGlobalDataTransfer);
};

/// An AI system's facts after its purposes, sent by its create body and its reassessment alike.
struct EnterpriseAISystemTerms
{
    std::optional<std::string> deploymentRole;
    std::optional<std::string> modelIdentifier;
    std::vector<std::string> dataCategories;
    std::vector<std::string> deploymentRegions;
    std::string riskLevel;
    std::vector<std::string> transparencyMeasures;
    std::vector<std::string> humanOversightMeasures;
    std::vector<EnterpriseGovernanceSupplierReference> supplierReferences;
    std::vector<EnterpriseGovernanceEvidenceReference> incidentReferences;
    std::optional<std::string> jurisdictionCode;
    std::optional<std::string> rulePackID;
    std::optional<std::string> ruleVersion;
    std::vector<EnterpriseGovernanceRuleSourceReference> ruleSourceReferences;
    std::vector<EnterpriseGovernanceEvidenceReference> evidenceReferences;

    BRANNOWAY_RECORD(EnterpriseAISystemTerms);
};

/// The purposes stand apart from the other terms: the create body's table reads its reference
/// between them.
struct EnterpriseAISystemCreate : EnterpriseAISystemTerms
{
    std::string systemReference;
    std::string title;
    std::vector<std::string> purposes;

    BRANNOWAY_RECORD(EnterpriseAISystemCreate);
};

/// Restates an AI system's fifteen facts in full, without its reference and title; built from
/// the create body the editor made for the record.
struct EnterpriseAISystemReassessment : EnterpriseAISystemTerms
{
    std::int64_t expectedVersion = 0;
    std::string reassessmentReason;
    std::vector<std::string> purposes;

    /// The version and the reason as given, every fact of `facts` as it stands.
    static EnterpriseAISystemReassessment fromFacts(std::int64_t expectedVersion,
                                                    std::string reassessmentReason,
                                                    const EnterpriseAISystemCreate &facts);
    BRANNOWAY_RECORD(EnterpriseAISystemReassessment);
};

/// Its terms and purposes are the create body's; the service adds the version of the rule pack
/// it applied.
struct EnterpriseGlobalAISystem : EnterpriseDataAIRecordState, EnterpriseAISystemTerms
{
    std::string systemReference;
    std::vector<std::string> purposes;
    std::optional<std::string> rulePackVersion;

    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterpriseGlobalAISystem);
};

} // namespace brannoway
