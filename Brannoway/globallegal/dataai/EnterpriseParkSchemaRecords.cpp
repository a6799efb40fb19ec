#include "EnterpriseParkSchemaRecords.h"

#include "Brannoway/support/RecordCodec.h"

namespace brannoway {

using namespace codec;

namespace park_rows {

/// What a record names first: its identity, status, version and where it lives.
template <typename R> FieldRows<R> recordOpening()
{
    return FieldRows<R>{
        required<R>("id", &R::id),
        required<R>("status", &R::status),
        required<R>("version", &R::version),
        inherited<R>(EnterpriseParkRecordScope::schema()),
        required<R>("project_id", &R::projectID),
    };
}

/// The service's assessment and the two flags every park record ends with.
template <typename R> FieldRows<R> assessment()
{
    return FieldRows<R>{
        required<R>("latest_change_types", &R::latestChangeTypes),
        required<R>("input_snapshot_sha256", &R::inputSnapshotSHA256),
        flag<R>("government_submission_performed", &R::governmentSubmissionPerformed),
        flag<R>("legal_clearance_granted", &R::legalClearanceGranted),
        required<R>("decision_boundary", &R::decisionBoundary),
        required<R>("created_at", &R::createdAt),
        required<R>("updated_at", &R::updatedAt),
    };
}

} // namespace park_rows

const RecordSchema<EnterpriseParkRecordScope> &EnterpriseParkRecordScope::schema()
{
    using R = EnterpriseParkRecordScope;
    static const RecordSchema<R> kSchema{
        required("tenant_id", &R::tenantID),
        required("workspace_id", &R::workspaceID),
        optional("source_pack_id", &R::sourcePackID),
        optional("source_pack_version", &R::sourcePackVersion),
    };
    return kSchema;
}

// Data assets.

const RecordSchema<EnterpriseParkDataAssetTerms> &EnterpriseParkDataAssetTerms::schema()
{
    using R = EnterpriseParkDataAssetTerms;
    static const RecordSchema<R> kSchema{
        required("jurisdiction_code", &R::jurisdictionCode),
        required("data_categories", &R::dataCategories),
        required("data_subject_types", &R::dataSubjectTypes),
        required("storage_jurisdictions", &R::storageJurisdictions),
        required("processing_purpose", &R::processingPurpose),
        required("retention_policy", &R::retentionPolicy),
        required("volume_band", &R::volumeBand),
        required("sensitivity_level", &R::sensitivityLevel),
        optional("threshold_rule_version", &R::thresholdRuleVersion),
        required("source_refs", &R::sourceRefs),
        required("evidence_refs", &R::evidenceRefs),
    };
    return kSchema;
}

const RecordSchema<EnterpriseParkDataAssetCreate> &EnterpriseParkDataAssetCreate::schema()
{
    using R = EnterpriseParkDataAssetCreate;
    static const RecordSchema<R> kSchema{
        required("name", &R::name),
        required("asset_reference", &R::assetReference),
        inherited<R>(EnterpriseParkDataAssetTerms::schema()),
    };
    return kSchema;
}

const RecordSchema<EnterpriseParkDataAssetReassessment> &EnterpriseParkDataAssetReassessment::schema()
{
    using R = EnterpriseParkDataAssetReassessment;
    static const RecordSchema<R> kSchema{
        required("expected_version", &R::expectedVersion),
        inherited<R>(EnterpriseParkDataAssetTerms::schema()),
        required("change_reason", &R::changeReason),
    };
    return kSchema;
}

EnterpriseParkDataAssetReassessment
EnterpriseParkDataAssetReassessment::fromFacts(std::int64_t expectedVersion, std::string changeReason,
                                               const EnterpriseParkDataAssetCreate &facts)
{
    return {static_cast<const EnterpriseParkDataAssetTerms &>(facts), expectedVersion,
            std::move(changeReason)};
}

const RecordSchema<EnterpriseParkDataAsset> &EnterpriseParkDataAsset::schema()
{
    using R = EnterpriseParkDataAsset;
    static const RecordSchema<R> kSchema{
        park_rows::recordOpening<R>(),
        required("name", &R::name),
        required("asset_reference", &R::assetReference),
        inherited<R>(EnterpriseParkDataAssetTerms::schema()),
        required<R>("review_required", &R::reviewRequired),
        park_rows::assessment<R>(),
    };
    return kSchema;
}

bool EnterpriseParkDataAsset::violatesDecisionBoundary() const
{
    return schema().anyFlag(*this);
}

// Data flows.

const RecordSchema<EnterpriseParkDataFlowTerms> &EnterpriseParkDataFlowTerms::schema()
{
    using R = EnterpriseParkDataFlowTerms;
    static const RecordSchema<R> kSchema{
        required("jurisdiction_code", &R::jurisdictionCode),
        required("exporter_country", &R::exporterCountry),
        required("recipient_country", &R::recipientCountry),
        required("recipient_organization", &R::recipientOrganization),
        required("recipient_type", &R::recipientType),
        required("processing_purpose", &R::processingPurpose),
        required("transfer_frequency", &R::transferFrequency),
        required("data_categories", &R::dataCategories),
        required("data_subject_types", &R::dataSubjectTypes),
        required("volume_band", &R::volumeBand),
        required("transfer_mechanism_candidate", &R::transferMechanismCandidate),
        required("security_measures", &R::securityMeasures),
        required("ai_use_cases", &R::aiUseCases),
        optional("threshold_rule_version", &R::thresholdRuleVersion),
        required("source_refs", &R::sourceRefs),
        required("evidence_refs", &R::evidenceRefs),
    };
    return kSchema;
}

const RecordSchema<EnterpriseParkDataFlowCreate> &EnterpriseParkDataFlowCreate::schema()
{
    using R = EnterpriseParkDataFlowCreate;
    static const RecordSchema<R> kSchema{
        required("title", &R::title),
        required("data_asset_id", &R::dataAssetID),
        required("flow_reference", &R::flowReference),
        inherited<R>(EnterpriseParkDataFlowTerms::schema()),
    };
    return kSchema;
}

const RecordSchema<EnterpriseParkDataFlowReassessment> &EnterpriseParkDataFlowReassessment::schema()
{
    using R = EnterpriseParkDataFlowReassessment;
    static const RecordSchema<R> kSchema{
        required("expected_version", &R::expectedVersion),
        inherited<R>(EnterpriseParkDataFlowTerms::schema()),
        required("change_reason", &R::changeReason),
    };
    return kSchema;
}

EnterpriseParkDataFlowReassessment
EnterpriseParkDataFlowReassessment::fromFacts(std::int64_t expectedVersion, std::string changeReason,
                                              const EnterpriseParkDataFlowCreate &facts)
{
    return {static_cast<const EnterpriseParkDataFlowTerms &>(facts), expectedVersion,
            std::move(changeReason)};
}

const RecordSchema<EnterpriseParkDataFlow> &EnterpriseParkDataFlow::schema()
{
    using R = EnterpriseParkDataFlow;
    static const RecordSchema<R> kSchema{
        park_rows::recordOpening<R>(),
        required("title", &R::title),
        required("data_asset_id", &R::dataAssetID),
        required("flow_reference", &R::flowReference),
        inherited<R>(EnterpriseParkDataFlowTerms::schema()),
        required<R>("review_required", &R::reviewRequired),
        park_rows::assessment<R>(),
    };
    return kSchema;
}

bool EnterpriseParkDataFlow::violatesDecisionBoundary() const
{
    return schema().anyFlag(*this);
}

// AI systems.

const RecordSchema<EnterpriseParkAISystemTerms> &EnterpriseParkAISystemTerms::schema()
{
    using R = EnterpriseParkAISystemTerms;
    static const RecordSchema<R> kSchema{
        required("jurisdiction_code", &R::jurisdictionCode),
        required("operating_jurisdictions", &R::operatingJurisdictions),
        required("ai_use_cases", &R::aiUseCases),
        required("data_categories", &R::dataCategories),
        required("decision_role", &R::decisionRole),
        required("human_oversight", &R::humanOversight),
        required("risk_classification_candidate", &R::riskClassificationCandidate),
        optional("threshold_rule_version", &R::thresholdRuleVersion),
        required("source_refs", &R::sourceRefs),
        required("evidence_refs", &R::evidenceRefs),
    };
    return kSchema;
}

const RecordSchema<EnterpriseParkAISystemCreate> &EnterpriseParkAISystemCreate::schema()
{
    using R = EnterpriseParkAISystemCreate;
    static const RecordSchema<R> kSchema{
        required("name", &R::name),
        required("system_reference", &R::systemReference),
        required("provider_name", &R::providerName),
        required("model_identifier", &R::modelIdentifier),
        required("deployment_context", &R::deploymentContext),
        inherited<R>(EnterpriseParkAISystemTerms::schema()),
    };
    return kSchema;
}

const RecordSchema<EnterpriseParkAISystemReassessment> &EnterpriseParkAISystemReassessment::schema()
{
    using R = EnterpriseParkAISystemReassessment;
    static const RecordSchema<R> kSchema{
        required("expected_version", &R::expectedVersion),
        inherited<R>(EnterpriseParkAISystemTerms::schema()),
        required("change_reason", &R::changeReason),
    };
    return kSchema;
}

EnterpriseParkAISystemReassessment
EnterpriseParkAISystemReassessment::fromFacts(std::int64_t expectedVersion, std::string changeReason,
                                              const EnterpriseParkAISystemCreate &facts)
{
    return {static_cast<const EnterpriseParkAISystemTerms &>(facts), expectedVersion,
            std::move(changeReason)};
}

const RecordSchema<EnterpriseParkAISystem> &EnterpriseParkAISystem::schema()
{
    using R = EnterpriseParkAISystem;
    static const RecordSchema<R> kSchema{
        park_rows::recordOpening<R>(),
        required("name", &R::name),
        required("system_reference", &R::systemReference),
        required("provider_name", &R::providerName),
        required("model_identifier", &R::modelIdentifier),
        required("deployment_context", &R::deploymentContext),
        inherited<R>(EnterpriseParkAISystemTerms::schema()),
        required<R>("review_required", &R::reviewRequired),
        flag("ai_compliance_confirmed", &R::aiComplianceConfirmed),
        park_rows::assessment<R>(),
    };
    return kSchema;
}

bool EnterpriseParkAISystem::violatesDecisionBoundary() const
{
    return schema().anyFlag(*this);
}

// The record surface of every type above, each on its own table.

BRANNOWAY_RECORD_CODEC(EnterpriseParkDataAssetTerms)
BRANNOWAY_RECORD_CODEC(EnterpriseParkDataAssetCreate)
BRANNOWAY_RECORD_CODEC(EnterpriseParkDataAssetReassessment)
BRANNOWAY_RECORD_CODEC(EnterpriseParkDataAsset)
BRANNOWAY_RECORD_CODEC(EnterpriseParkDataFlowTerms)
BRANNOWAY_RECORD_CODEC(EnterpriseParkDataFlowCreate)
BRANNOWAY_RECORD_CODEC(EnterpriseParkDataFlowReassessment)
BRANNOWAY_RECORD_CODEC(EnterpriseParkDataFlow)
BRANNOWAY_RECORD_CODEC(EnterpriseParkAISystemTerms)
BRANNOWAY_RECORD_CODEC(EnterpriseParkAISystemCreate)
BRANNOWAY_RECORD_CODEC(EnterpriseParkAISystemReassessment)
BRANNOWAY_RECORD_CODEC(EnterpriseParkAISystem)

} // namespace brannoway
