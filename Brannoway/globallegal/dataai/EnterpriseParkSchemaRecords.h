#pragma once

#include "Brannoway/globallegal/EnterpriseGovernanceReferences.h"
#include "Brannoway/globallegal/dataai/EnterpriseDataAIRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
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
/// identity and project, the service's assessment, how every record of the register closes, and
/// the version. Each record's table places these where it reads them.
struct EnterpriseParkRecordState : EnterpriseDataAIRecordOutcome
{
    std::string id;
    std::string projectID;
    std::string status;
    bool reviewRequired = false;
    std::vector<std::string> latestChangeTypes;
    std::string inputSnapshotSHA256;
    std::int64_t version = 0;
};

/// The rules a park kind's terms rest on, after its own facts: the threshold rule version when
/// known, the rule sources and the evidence.
struct EnterpriseParkRuleReferences
{
    std::optional<std::string> thresholdRuleVersion;
    std::vector<EnterpriseGovernanceRuleSourceReference> sourceRefs;
    std::vector<EnterpriseGovernanceEvidenceReference> evidenceRefs;

    static const codec::RecordSchema<EnterpriseParkRuleReferences> &schema();
};

/// A reassessment of a park record: the version the user saw, the kind's terms restated, and
/// the reason for the change last. A kind names it once.
template <typename Terms> struct EnterpriseParkReassessment : Terms
{
    std::int64_t expectedVersion = 0;
    std::string changeReason;

    /// The version and the reason as given, the facts of `facts` (the kind's create body) as they
    /// stand.
    template <typename Create>
    static EnterpriseParkReassessment fromFacts(std::int64_t expectedVersion, std::string changeReason,
                                                const Create &facts)
    {
        return {static_cast<const Terms &>(facts), expectedVersion, std::move(changeReason)};
    }
    BRANNOWAY_RECORD(EnterpriseParkReassessment);
};

/// A park create body: what the kind fixes when it is registered (`Registration`, never
/// restated), then its terms. A kind names it once.
template <typename Registration, typename Terms> struct EnterpriseParkCreate : Registration, Terms
{
    BRANNOWAY_RECORD(EnterpriseParkCreate);
};

/// A park record of a kind whose boundary counts the two flags every park record carries: its
/// identity, status, version and scope, what it fixed when registered, its terms, whether review
/// is required, then the assessment. A kind names it once.
template <typename Registration, typename Terms>
struct EnterpriseParkRecord : EnterpriseParkRecordScope, EnterpriseParkRecordState, Registration, Terms
{
    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterpriseParkRecord);
};

/// A data asset's eleven facts, sent by its create body and its reassessment alike and returned
/// by its record.
struct EnterpriseParkDataAssetTerms : EnterpriseParkRuleReferences
{
    std::string jurisdictionCode;
    std::vector<std::string> dataCategories;
    std::vector<std::string> dataSubjectTypes;
    std::vector<std::string> storageJurisdictions;
    std::string processingPurpose;
    std::string retentionPolicy;
    std::string volumeBand;
    std::string sensitivityLevel;

    BRANNOWAY_RECORD(EnterpriseParkDataAssetTerms);
};

/// What a data asset fixes when registered.
struct EnterpriseParkDataAssetRegistration
{
    std::string assetReference;
    std::string name;

    BRANNOWAY_RECORD(EnterpriseParkDataAssetRegistration);
};

using EnterpriseParkDataAssetCreate =
    EnterpriseParkCreate<EnterpriseParkDataAssetRegistration, EnterpriseParkDataAssetTerms>;

/// Restates the asset's eleven facts, without its reference and name.
using EnterpriseParkDataAssetReassessment = EnterpriseParkReassessment<EnterpriseParkDataAssetTerms>;

using EnterpriseParkDataAsset =
    EnterpriseParkRecord<EnterpriseParkDataAssetRegistration, EnterpriseParkDataAssetTerms>;

/// A data flow's sixteen facts, sent by its create body and its reassessment alike and returned
/// by its record.
struct EnterpriseParkDataFlowTerms : EnterpriseParkRuleReferences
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

    BRANNOWAY_RECORD(EnterpriseParkDataFlowTerms);
};

/// What a data flow fixes when registered: the data asset it carries, its reference and title.
struct EnterpriseParkDataFlowRegistration
{
    std::string dataAssetID;
    std::string flowReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseParkDataFlowRegistration);
};

using EnterpriseParkDataFlowCreate =
    EnterpriseParkCreate<EnterpriseParkDataFlowRegistration, EnterpriseParkDataFlowTerms>;

/// Restates the flow's sixteen facts; the data asset, reference and title stay as registered.
using EnterpriseParkDataFlowReassessment = EnterpriseParkReassessment<EnterpriseParkDataFlowTerms>;

using EnterpriseParkDataFlow =
    EnterpriseParkRecord<EnterpriseParkDataFlowRegistration, EnterpriseParkDataFlowTerms>;

/// The ten facts of an AI system that a reassessment restates, sent by its create body too and
/// returned by its record.
struct EnterpriseParkAISystemTerms : EnterpriseParkRuleReferences
{
    std::string jurisdictionCode;
    std::vector<std::string> operatingJurisdictions;
    std::vector<std::string> aiUseCases;
    std::vector<std::string> dataCategories;
    std::string decisionRole;
    std::string humanOversight;
    std::string riskClassificationCandidate;

    BRANNOWAY_RECORD(EnterpriseParkAISystemTerms);
};

/// What an AI system fixes when registered: its reference, name, provider, model and deployment
/// context.
struct EnterpriseParkAISystemRegistration
{
    std::string systemReference;
    std::string name;
    std::string providerName;
    std::string modelIdentifier;
    std::string deploymentContext;

    BRANNOWAY_RECORD(EnterpriseParkAISystemRegistration);
};

using EnterpriseParkAISystemCreate =
    EnterpriseParkCreate<EnterpriseParkAISystemRegistration, EnterpriseParkAISystemTerms>;

/// Restates ten of the system's facts: reference, name, provider, model and deployment
/// context stay as registered.
using EnterpriseParkAISystemReassessment = EnterpriseParkReassessment<EnterpriseParkAISystemTerms>;

/// Its boundary counts a confirmed AI compliance beside the two flags of the other kinds.
struct EnterpriseParkAISystem : EnterpriseParkRecordScope,
                                EnterpriseParkRecordState,
                                EnterpriseParkAISystemRegistration,
                                EnterpriseParkAISystemTerms
{
    bool aiComplianceConfirmed = false;

    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterpriseParkAISystem);
};

} // namespace brannoway
