#pragma once

#include "Brannoway/globallegal/EnterpriseGovernanceReferences.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brannoway {

// The data assets, data flows and AI systems of the data and AI register in the park schema:
// records of a tenant's workspace as well as of a project, carrying the source pack the
// service applied and the latest change types. Complete values beside the project schema
// (EnterpriseDataAIRecords.h); nothing in the client sends or reads them yet. A reassessment is
// built only from a create body and puts its change reason last. Each record carries flags that
// must come back false; `violatesDecisionBoundary()` is true when any is true, and such a
// record still decodes.

/// Where a park record lives and the source pack applied to it.
struct EnterpriseParkRecordScope
{
    std::string tenantID;
    std::string workspaceID;
    std::optional<std::string> sourcePackID;
    std::optional<std::string> sourcePackVersion;

    static const codec::RecordSchema<EnterpriseParkRecordScope> &schema();
};

/// What every park record carries beside its scope, its kind's own fields and terms: its
/// identity and project, the service's assessment, the two flags that must come back false, the
/// version and the times. Each record's table places these where it reads them.
struct EnterpriseParkRecordState
{
    std::string id;
    std::string projectID;
    std::string status;
    bool reviewRequired = false;
    std::vector<std::string> latestChangeTypes;
    std::string inputSnapshotSHA256;
    bool governmentSubmissionPerformed = false;
    bool legalClearanceGranted = false;
    std::string decisionBoundary;
    std::int64_t version = 0;
    std::string createdAt;
    std::string updatedAt;
};

/// A data asset's eleven facts, sent by its create body and its reassessment alike and returned
/// by its record.
struct EnterpriseParkDataAssetTerms
{
    std::string jurisdictionCode;
    std::vector<std::string> dataCategories;
    std::vector<std::string> dataSubjectTypes;
    std::vector<std::string> storageJurisdictions;
    std::string processingPurpose;
    std::string retentionPolicy;
    std::string volumeBand;
    std::string sensitivityLevel;
    std::optional<std::string> thresholdRuleVersion;
    std::vector<EnterpriseGovernanceRuleSourceReference> sourceRefs;
    std::vector<EnterpriseGovernanceEvidenceReference> evidenceRefs;

    BRANNOWAY_RECORD(EnterpriseParkDataAssetTerms);
};

struct EnterpriseParkDataAssetCreate : EnterpriseParkDataAssetTerms
{
    std::string assetReference;
    std::string name;

    BRANNOWAY_RECORD(EnterpriseParkDataAssetCreate);
};

/// Restates the asset's eleven facts, without its reference and name.
struct EnterpriseParkDataAssetReassessment : EnterpriseParkDataAssetTerms
{
    std::int64_t expectedVersion = 0;
    std::string changeReason;

    /// The version and the reason as given, the facts of `facts` as they stand.
    static EnterpriseParkDataAssetReassessment fromFacts(std::int64_t expectedVersion,
                                                         std::string changeReason,
                                                         const EnterpriseParkDataAssetCreate &facts);
    BRANNOWAY_RECORD(EnterpriseParkDataAssetReassessment);
};

struct EnterpriseParkDataAsset : EnterpriseParkRecordScope,
                                 EnterpriseParkRecordState,
                                 EnterpriseParkDataAssetTerms
{
    std::string assetReference;
    std::string name;

    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterpriseParkDataAsset);
};

/// A data flow's sixteen facts, sent by its create body and its reassessment alike and returned
/// by its record.
struct EnterpriseParkDataFlowTerms
{
    std::string jurisdictionCode;
    std::string exporterCountry;
    std::string recipientCountry;
    std::string recipientOrganization;
    std::string recipientType;
    std::string processingPurpose;
    std::string transferFrequency;
    std::vector<std::string> dataCategories;
    std::vector<std::string> dataSubjectTypes;
    std::string volumeBand;
    std::string transferMechanismCandidate;
    std::vector<std::string> securityMeasures;
    std::vector<std::string> aiUseCases;
    std::optional<std::string> thresholdRuleVersion;
    std::vector<EnterpriseGovernanceRuleSourceReference> sourceRefs;
    std::vector<EnterpriseGovernanceEvidenceReference> evidenceRefs;

    BRANNOWAY_RECORD(EnterpriseParkDataFlowTerms);
};

struct EnterpriseParkDataFlowCreate : EnterpriseParkDataFlowTerms
{
    std::string dataAssetID;
    std::string flowReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseParkDataFlowCreate);
};

/// Restates the flow's sixteen facts; the data asset, reference and title stay as registered.
struct EnterpriseParkDataFlowReassessment : EnterpriseParkDataFlowTerms
{
    std::int64_t expectedVersion = 0;
    std::string changeReason;

    /// The version and the reason as given, the facts of `facts` as they stand.
    static EnterpriseParkDataFlowReassessment fromFacts(std::int64_t expectedVersion,
                                                        std::string changeReason,
                                                        const EnterpriseParkDataFlowCreate &facts);
    BRANNOWAY_RECORD(EnterpriseParkDataFlowReassessment);
};

struct EnterpriseParkDataFlow : EnterpriseParkRecordScope,
                                EnterpriseParkRecordState,
                                EnterpriseParkDataFlowTerms
{
    std::string dataAssetID;
    std::string flowReference;
    std::string title;

    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterpriseParkDataFlow);
};

/// The ten facts of an AI system that a reassessment restates, sent by its create body too and
/// returned by its record.
struct EnterpriseParkAISystemTerms
{
    std::string jurisdictionCode;
    std::vector<std::string> operatingJurisdictions;
    std::vector<std::string> aiUseCases;
    std::vector<std::string> dataCategories;
    std::string decisionRole;
    std::string humanOversight;
    std::string riskClassificationCandidate;
    std::optional<std::string> thresholdRuleVersion;
    std::vector<EnterpriseGovernanceRuleSourceReference> sourceRefs;
    std::vector<EnterpriseGovernanceEvidenceReference> evidenceRefs;

    BRANNOWAY_RECORD(EnterpriseParkAISystemTerms);
};

struct EnterpriseParkAISystemCreate : EnterpriseParkAISystemTerms
{
    std::string systemReference;
    std::string name;
    std::string providerName;
    std::string modelIdentifier;
    std::string deploymentContext;

    BRANNOWAY_RECORD(EnterpriseParkAISystemCreate);
};

/// Restates ten of the system's facts: reference, name, provider, model and deployment
/// context stay as registered.
struct EnterpriseParkAISystemReassessment : EnterpriseParkAISystemTerms
{
    std::int64_t expectedVersion = 0;
    std::string changeReason;

    /// The version and the reason as given, the facts of `facts` as they stand.
    static EnterpriseParkAISystemReassessment fromFacts(std::int64_t expectedVersion,
                                                        std::string changeReason,
                                                        const EnterpriseParkAISystemCreate &facts);
    BRANNOWAY_RECORD(EnterpriseParkAISystemReassessment);
};

/// Its boundary counts a confirmed AI compliance beside the two flags of the other kinds.
struct EnterpriseParkAISystem : EnterpriseParkRecordScope,
                                EnterpriseParkRecordState,
                                EnterpriseParkAISystemTerms
{
    std::string systemReference;
    std::string name;
    std::string providerName;
    std::string modelIdentifier;
    std::string deploymentContext;
    bool aiComplianceConfirmed = false;

    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterpriseParkAISystem);
};

} // namespace brannoway
