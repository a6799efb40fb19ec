#include "EnterpriseDataAIRecords.h"

#include "Brannoway/globallegal/EnterpriseRegisterRows.h"
#include "Brannoway/support/RecordCodec.h"

namespace brannoway {

using namespace codec;

namespace dataai_rows {

/// A transfer's facts up to its rule pack (the record names the pack's version next).
template <typename R> FieldRows<R> transferFacts()
{
    return FieldRows<R>{
        required<R>("data_asset_ids", &R::dataAssetIDs),
        optional<R>("sender_region", &R::senderRegion),
        required<R>("recipient_regions", &R::recipientRegions),
        optional<R>("recipient_category", &R::recipientCategory),
        optional<R>("volume_range", &R::volumeRange),
        required<R>("sensitive_data_categories", &R::sensitiveDataCategories),
        optional<R>("processing_purpose", &R::processingPurpose),
        required<R>("transfer_mechanism", &R::transferMechanism),
        required<R>("contract_references", &R::contractReferences),
        required<R>("cloud_service_references", &R::cloudServiceReferences),
        required<R>("supplier_references", &R::supplierReferences),
        optional<R>("jurisdiction_code", &R::jurisdictionCode),
        optional<R>("rule_pack_id", &R::rulePackID),
    };
}

/// A transfer's facts after its rule pack.
template <typename R> FieldRows<R> transferRules()
{
    return FieldRows<R>{
        optional<R>("threshold_rule_version", &R::thresholdRuleVersion),
        required<R>("rule_source_references", &R::ruleSourceReferences),
        required<R>("evidence_references", &R::evidenceReferences),
    };
}

/// An AI system's facts between its purposes and its rule pack.
template <typename R> FieldRows<R> aiDeployment()
{
    return FieldRows<R>{
        optional<R>("deployment_role", &R::deploymentRole),
        optional<R>("model_identifier", &R::modelIdentifier),
        required<R>("data_categories", &R::dataCategories),
        required<R>("deployment_regions", &R::deploymentRegions),
        required<R>("risk_level", &R::riskLevel),
        required<R>("transparency_measures", &R::transparencyMeasures),
        required<R>("human_oversight_measures", &R::humanOversightMeasures),
        required<R>("supplier_references", &R::supplierReferences),
        required<R>("incident_references", &R::incidentReferences),
        optional<R>("jurisdiction_code", &R::jurisdictionCode),
    };
}

/// What the three records end with: the service's assessment, then how they close.
template <typename R> FieldRows<R> assessmentOutcome()
{
    return FieldRows<R>{
        registerrows::assessmentState<R>(),
        inherited<R>(EnterpriseDataAIRecordOutcome::schema()),
    };
}

/// What the three records begin with.
template <typename R> FieldRows<R> recordOpening()
{
    return FieldRows<R>{
        required<R>("id", &R::id),
        required<R>("title", &R::title),
    };
}

template <typename R> FieldRows<R> statusAndVersion()
{
    return FieldRows<R>{
        required<R>("status", &R::status),
        required<R>("version", &R::version),
        required<R>("project_id", &R::projectID),
    };
}

} // namespace dataai_rows

const RecordSchema<EnterpriseDataAIRecordOutcome> &EnterpriseDataAIRecordOutcome::schema()
{
    using R = EnterpriseDataAIRecordOutcome;
    static const RecordSchema<R> kSchema{
        flag("government_submission_performed", &R::governmentSubmissionPerformed),
        flag("legal_clearance_granted", &R::legalClearanceGranted),
        required("decision_boundary", &R::decisionBoundary),
        required("created_at", &R::createdAt),
        required("updated_at", &R::updatedAt),
    };
    return kSchema;
}

// Data assets.

const RecordSchema<EnterpriseDataAssetTerms> &EnterpriseDataAssetTerms::schema()
{
    using R = EnterpriseDataAssetTerms;
    static const RecordSchema<R> kSchema{
        required("data_categories", &R::dataCategories),
        required("data_subject_categories", &R::dataSubjectCategories),
        required("sensitivity_level", &R::sensitivityLevel),
        required("processing_purposes", &R::processingPurposes),
        required("system_references", &R::systemReferences),
        required("source_references", &R::sourceReferences),
        required("storage_regions", &R::storageRegions),
    };
    return kSchema;
}

const RecordSchema<EnterpriseDataAssetCreate> &EnterpriseDataAssetCreate::schema()
{
    using R = EnterpriseDataAssetCreate;
    static const RecordSchema<R> kSchema{
        required("title", &R::title),
        required("asset_reference", &R::assetReference),
        inherited<R>(EnterpriseDataAssetTerms::schema()),
    };
    return kSchema;
}

const RecordSchema<EnterpriseGlobalDataAsset> &EnterpriseGlobalDataAsset::schema()
{
    using R = EnterpriseGlobalDataAsset;
    static const RecordSchema<R> kSchema{
        dataai_rows::recordOpening<R>(),
        dataai_rows::statusAndVersion<R>(),
        required("asset_reference", &R::assetReference),
        inherited<R>(EnterpriseDataAssetTerms::schema()),
        dataai_rows::assessmentOutcome<R>(),
    };
    return kSchema;
}

bool EnterpriseGlobalDataAsset::violatesDecisionBoundary() const
{
    return schema().anyFlag(*this);
}

// Data transfers.

const RecordSchema<EnterpriseDataTransferTerms> &EnterpriseDataTransferTerms::schema()
{
    using R = EnterpriseDataTransferTerms;
    static const RecordSchema<R> kSchema{
        dataai_rows::transferFacts<R>(),
        dataai_rows::transferRules<R>(),
    };
    return kSchema;
}

const RecordSchema<EnterpriseDataTransferCreate> &EnterpriseDataTransferCreate::schema()
{
    using R = EnterpriseDataTransferCreate;
    static const RecordSchema<R> kSchema{
        required("title", &R::title),
        required("transfer_reference", &R::transferReference),
        inherited<R>(EnterpriseDataTransferTerms::schema()),
    };
    return kSchema;
}

const RecordSchema<EnterpriseGlobalDataTransfer> &EnterpriseGlobalDataTransfer::schema()
{
    using R = EnterpriseGlobalDataTransfer;
    static const RecordSchema<R> kSchema{
        dataai_rows::recordOpening<R>(),
        dataai_rows::statusAndVersion<R>(),
        required("transfer_reference", &R::transferReference),
        dataai_rows::transferFacts<R>(),
        optional("rule_pack_version", &R::rulePackVersion),
        dataai_rows::transferRules<R>(),
        dataai_rows::assessmentOutcome<R>(),
    };
    return kSchema;
}

bool EnterpriseGlobalDataTransfer::violatesDecisionBoundary() const
{
    return schema().anyFlag(*this);
}

// AI systems.

const RecordSchema<EnterpriseAISystemTerms> &EnterpriseAISystemTerms::schema()
{
    using R = EnterpriseAISystemTerms;
    static const RecordSchema<R> kSchema{
        dataai_rows::aiDeployment<R>(),
        registerrows::ruleBasis<R>(),
    };
    return kSchema;
}

const RecordSchema<EnterpriseAISystemCreate> &EnterpriseAISystemCreate::schema()
{
    using R = EnterpriseAISystemCreate;
    static const RecordSchema<R> kSchema{
        required("title", &R::title),
        required("purposes", &R::purposes),
        required("system_reference", &R::systemReference),
        inherited<R>(EnterpriseAISystemTerms::schema()),
    };
    return kSchema;
}

const RecordSchema<EnterpriseAISystemReassessment> &EnterpriseAISystemReassessment::schema()
{
    using R = EnterpriseAISystemReassessment;
    static const RecordSchema<R> kSchema{
        registerrows::reassessmentOpening<R>(),
        required("purposes", &R::purposes),
        inherited<R>(EnterpriseAISystemTerms::schema()),
    };
    return kSchema;
}

EnterpriseAISystemReassessment
EnterpriseAISystemReassessment::fromFacts(std::int64_t expectedVersion, std::string reassessmentReason,
                                          const EnterpriseAISystemCreate &facts)
{
    return {static_cast<const EnterpriseAISystemTerms &>(facts), expectedVersion,
            std::move(reassessmentReason), facts.purposes};
}

const RecordSchema<EnterpriseGlobalAISystem> &EnterpriseGlobalAISystem::schema()
{
    using R = EnterpriseGlobalAISystem;
    static const RecordSchema<R> kSchema{
        dataai_rows::recordOpening<R>(),
        required("purposes", &R::purposes),
        dataai_rows::statusAndVersion<R>(),
        required("system_reference", &R::systemReference),
        dataai_rows::aiDeployment<R>(),
        optional<R>("rule_pack_id", &R::rulePackID),
        optional("rule_pack_version", &R::rulePackVersion),
        optional<R>("rule_version", &R::ruleVersion),
        required<R>("rule_source_references", &R::ruleSourceReferences),
        required<R>("evidence_references", &R::evidenceReferences),
        dataai_rows::assessmentOutcome<R>(),
    };
    return kSchema;
}

bool EnterpriseGlobalAISystem::violatesDecisionBoundary() const
{
    return schema().anyFlag(*this);
}

// The record surface of every type above, each on its own table.

BRANNOWAY_RECORD_CODEC(EnterpriseDataAssetTerms)
BRANNOWAY_RECORD_CODEC(EnterpriseDataTransferTerms)
BRANNOWAY_RECORD_CODEC(EnterpriseAISystemTerms)
BRANNOWAY_RECORD_CODEC(EnterpriseDataAssetCreate)
template struct EnterpriseRegisterReassessment<EnterpriseDataAssetTerms>;
BRANNOWAY_RECORD_CODEC(EnterpriseGlobalDataAsset)
BRANNOWAY_RECORD_CODEC(EnterpriseDataTransferCreate)
template struct EnterpriseRegisterReassessment<EnterpriseDataTransferTerms>;
BRANNOWAY_RECORD_CODEC(EnterpriseGlobalDataTransfer)
BRANNOWAY_RECORD_CODEC(EnterpriseAISystemCreate)
BRANNOWAY_RECORD_CODEC(EnterpriseAISystemReassessment)
BRANNOWAY_RECORD_CODEC(EnterpriseGlobalAISystem)

} // namespace brannoway
