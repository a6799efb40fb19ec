/*
 * Builds the field schemas of the data asset, data transfer and AI system records and of their
 * create and reassessment bodies. Each schema is a list of key rows. Shared groups come from small
 * row helpers, and `inherited` splices in another record's whole schema, so a terms schema serves
 * both a body and the matching record. A record's `violatesDecisionBoundary` asks its own schema
 * whether any flag row is set, which includes the two flags that every record gets from the
 * outcome schema.
 */
#include "EnterpriseDataAIRecords.h"

#include "Brannoway/globallegal/EnterpriseRegisterRows.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"

namespace brannoway {

using namespace codec;

namespace dataai_rows {

/// A transfer's facts up to its rule pack (the record names the pack's version next).
template <typename R> FieldRows<R> transferFacts()
{
    // The transfer facts are split from `transferRules` so that the transfer record can place
    // `rule_pack_version` between them. The terms schema uses both halves with nothing in between,
    // so create and reassessment bodies carry no pack version.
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
    // This group is shared by the transfer terms and the transfer record, so a key change here
    // reaches both the bodies and the decoded record.
    return FieldRows<R>{
        optional<R>("threshold_rule_version", &R::thresholdRuleVersion),
        required<R>("rule_source_references", &R::ruleSourceReferences),
        required<R>("evidence_references", &R::evidenceReferences),
    };
}

/// An AI system's facts between its purposes and its rule pack.
template <typename R> FieldRows<R> aiDeployment()
{
    // Shared by the AI system terms and the AI system record. `purposes` is left out because each
    // of them places it at a different point.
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
    // Every one of the three records ends here, so the flag rows that `violatesDecisionBoundary`
    // reads come in through this group.
    return FieldRows<R>{
        registerrows::assessmentState<R>(),
        inherited<R>(EnterpriseDataAIRecordOutcome::schema()),
    };
}

/// What the three records begin with.
template <typename R> FieldRows<R> recordOpening()
{
    // The bodies have no `id`, so they list `title` themselves instead of using this group.
    return FieldRows<R>{
        required<R>("id", &R::id),
        required<R>("title", &R::title),
    };
}

template <typename R> FieldRows<R> statusAndVersion()
{
    // `project_id` sits with status and version here, so the records carry it while the create
    // bodies (which go under the project's path) do not.
    return FieldRows<R>{
        required<R>("status", &R::status),
        required<R>("version", &R::version),
        required<R>("project_id", &R::projectID),
    };
}

} // namespace dataai_rows

// These are the only flag rows this file defines. Setting either of them makes
// `violatesDecisionBoundary` true for any of the three records.
BRANNOWAY_RECORD_SCHEMA(EnterpriseDataAIRecordOutcome)
{
    return RecordSchema<R>{
        flag("government_submission_performed", &R::governmentSubmissionPerformed),
        flag("legal_clearance_granted", &R::legalClearanceGranted),
        required("decision_boundary", &R::decisionBoundary),
        required("created_at", &R::createdAt),
        required("updated_at", &R::updatedAt),
    };
}

// Data assets.

BRANNOWAY_RECORD_DEFINITION(EnterpriseDataAssetTerms)
{
    // The asset's terms are shared by the create body, the record and the reassessment
    // instantiated at the end of the file.
    return RecordSchema<R>{
        required("data_categories", &R::dataCategories),
        required("data_subject_categories", &R::dataSubjectCategories),
        required("sensitivity_level", &R::sensitivityLevel),
        required("processing_purposes", &R::processingPurposes),
        required("system_references", &R::systemReferences),
        required("source_references", &R::sourceReferences),
        required("storage_regions", &R::storageRegions),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseDataAssetCreate)
{
    return RecordSchema<R>{
        required("title", &R::title),
        required("asset_reference", &R::assetReference),
        inherited<R>(EnterpriseDataAssetTerms::schema()),
    };
}

// The asset record is the body's fields with `id`, `status`, `version` and `project_id` added,
// followed by the assessment and outcome rows.
BRANNOWAY_RECORD_DEFINITION(EnterpriseGlobalDataAsset)
{
    return RecordSchema<R>{
        dataai_rows::recordOpening<R>(),
        dataai_rows::statusAndVersion<R>(),
        required("asset_reference", &R::assetReference),
        inherited<R>(EnterpriseDataAssetTerms::schema()),
        dataai_rows::assessmentOutcome<R>(),
    };
}

// The result is true when any row declared as a flag in this schema holds true, for example
// `legal_clearance_granted`.
bool EnterpriseGlobalDataAsset::violatesDecisionBoundary() const
{
    return schema().anyFlag(*this);
}

// Data transfers.

BRANNOWAY_RECORD_DEFINITION(EnterpriseDataTransferTerms)
{
    return RecordSchema<R>{
        dataai_rows::transferFacts<R>(),
        dataai_rows::transferRules<R>(),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseDataTransferCreate)
{
    return RecordSchema<R>{
        required("title", &R::title),
        required("transfer_reference", &R::transferReference),
        inherited<R>(EnterpriseDataTransferTerms::schema()),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseGlobalDataTransfer)
{
    return RecordSchema<R>{
        dataai_rows::recordOpening<R>(),
        dataai_rows::statusAndVersion<R>(),
        required("transfer_reference", &R::transferReference),
        dataai_rows::transferFacts<R>(),
        optional("rule_pack_version", &R::rulePackVersion),
        dataai_rows::transferRules<R>(),
        dataai_rows::assessmentOutcome<R>(),
    };
}

bool EnterpriseGlobalDataTransfer::violatesDecisionBoundary() const
{
    return schema().anyFlag(*this);
}

// AI systems.

BRANNOWAY_RECORD_DEFINITION(EnterpriseAISystemTerms)
{
    return RecordSchema<R>{
        dataai_rows::aiDeployment<R>(),
        registerrows::ruleBasis<R>(),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseAISystemCreate)
{
    // `purposes` is kept out of the AI terms, so the reassessment can list it after its own
    // opening rows while still reusing the terms.
    return RecordSchema<R>{
        required("title", &R::title),
        required("purposes", &R::purposes),
        required("system_reference", &R::systemReference),
        inherited<R>(EnterpriseAISystemTerms::schema()),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseAISystemReassessment)
{
    // The reassessment puts its opening rows first, then `purposes`, then the shared terms. The
    // decoded key order of the body follows this list.
    return RecordSchema<R>{
        registerrows::reassessmentOpening<R>(),
        required("purposes", &R::purposes),
        inherited<R>(EnterpriseAISystemTerms::schema()),
    };
}

EnterpriseAISystemReassessment
EnterpriseAISystemReassessment::fromFacts(std::int64_t expectedVersion, std::string reassessmentReason,
                                          const EnterpriseAISystemCreate &facts)
{
    // The create body is sliced to its terms base and copied, and `purposes` is copied on its own
    // because it is not part of the terms. `title` and `system_reference` are dropped. The
    // initializer order must match the struct: the terms base, then version, reason and purposes.
    return {static_cast<const EnterpriseAISystemTerms &>(facts), expectedVersion,
            std::move(reassessmentReason), facts.purposes};
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseGlobalAISystem)
{
    // The AI record places `purposes` right after `title`. Its rule rows are spelled out one by
    // one after the deployment group, rather than through `ruleBasis`.
    return RecordSchema<R>{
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
}

bool EnterpriseGlobalAISystem::violatesDecisionBoundary() const
{
    return schema().anyFlag(*this);
}

// The reassessment body of each kind above, from the shared template.

template struct EnterpriseRegisterReassessment<EnterpriseDataAssetTerms>;
// Only the asset and transfer terms are instantiated through the template; the AI system
// reassessment's schema is the one defined above, with `purposes` between its opening and its
// terms.
template struct EnterpriseRegisterReassessment<EnterpriseDataTransferTerms>;

} // namespace brannoway
