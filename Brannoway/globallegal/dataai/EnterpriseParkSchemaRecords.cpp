/*
 * Builds the key tables through which the park-schema create, reassessment and record bodies of
 * data assets, data flows and AI systems are read and written, and answers each record's
 * decision-boundary check from its table's flag rows. The shared pieces (record scope, rule
 * references, opening rows and closing rows) are defined once and spliced into each kind's table
 * with inherited rows. A kind's table is therefore its registration and then its terms, framed by
 * those pieces. The templated create, reassessment and record schemas are defined here rather than
 * in the header, so the explicit instantiations at the end must name every combination other files
 * use.
 */
#include "EnterpriseParkSchemaRecords.h"

#include "Brannoway/globallegal/EnterpriseRegisterRows.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"

namespace brannoway {

using namespace codec;

namespace park_rows {

/// What a record names first: its identity, status, version and where it lives.
template <typename R> FieldRows<R> recordOpening()
{
    // id, status, version and project_id are members of EnterpriseParkRecordState, so &R::id has
    // that base as its class. The explicit <R> makes each row a row of the full record instead.
    // The scope's four keys are read between version and project_id.
    return FieldRows<R>{
        required<R>("id", &R::id),
        required<R>("status", &R::status),
        required<R>("version", &R::version),
        inherited<R>(EnterpriseParkRecordScope::schema()),
        required<R>("project_id", &R::projectID),
    };
}

/// The service's assessment every park record ends with, and how it closes.
template <typename R> FieldRows<R> assessment()
{
    // Closes with the latest change types and the snapshot digest, then the shared outcome rows,
    // which carry the decision boundary, the times and the flags that anyFlag reads.
    return FieldRows<R>{
        required<R>("latest_change_types", &R::latestChangeTypes),
        required<R>("input_snapshot_sha256", &R::inputSnapshotSHA256),
        inherited<R>(EnterpriseDataAIRecordOutcome::schema()),
    };
}

} // namespace park_rows

BRANNOWAY_RECORD_SCHEMA(EnterpriseParkRecordScope)
{
    // source_pack_id and source_pack_version are std::optional members, so they get optional rows;
    // tenant and workspace are required.
    return RecordSchema<R>{
        required("tenant_id", &R::tenantID),
        required("workspace_id", &R::workspaceID),
        optional("source_pack_id", &R::sourcePackID),
        optional("source_pack_version", &R::sourcePackVersion),
    };
}

BRANNOWAY_RECORD_SCHEMA(EnterpriseParkRuleReferences)
{
    return RecordSchema<R>{
        optional("threshold_rule_version", &R::thresholdRuleVersion),
        required("source_refs", &R::sourceRefs),
        required("evidence_refs", &R::evidenceRefs),
    };
}

template <typename Terms>
const RecordSchema<EnterpriseParkReassessment<Terms>> &EnterpriseParkReassessment<Terms>::schema()
{
    using R = EnterpriseParkReassessment;
    // Built on the first call and reused after that. expected_version is read before the restated
    // terms and change_reason after them.
    static const RecordSchema<R> kSchema{
        required("expected_version", &R::expectedVersion),
        inherited<R>(Terms::schema()),
        required("change_reason", &R::changeReason),
    };
    return kSchema;
}

BRANNOWAY_TEMPLATE_RECORD_CODEC((template <typename Terms>), (EnterpriseParkReassessment<Terms>))

template <typename Registration, typename Terms>
const RecordSchema<EnterpriseParkCreate<Registration, Terms>> &
EnterpriseParkCreate<Registration, Terms>::schema()
{
    using R = EnterpriseParkCreate;
    // A create body adds no keys of its own: its table is exactly the registration rows followed
    // by the terms rows.
    static const RecordSchema<R> kSchema{
        inherited<R>(Registration::schema()),
        inherited<R>(Terms::schema()),
    };
    return kSchema;
}

BRANNOWAY_TEMPLATE_RECORD_CODEC((template <typename Registration, typename Terms>),
                                (EnterpriseParkCreate<Registration, Terms>))

template <typename Registration, typename Terms>
const RecordSchema<EnterpriseParkRecord<Registration, Terms>> &
EnterpriseParkRecord<Registration, Terms>::schema()
{
    using R = EnterpriseParkRecord;
    // Read order: identity, status, version, scope and project; then registration, terms and
    // review_required; then the assessment and outcome. The AI system table below repeats this
    // with one extra flag row.
    static const RecordSchema<R> kSchema{
        park_rows::recordOpening<R>(), inherited<R>(Registration::schema()),
        inherited<R>(Terms::schema()), required<R>("review_required", &R::reviewRequired),
        park_rows::assessment<R>(),
    };
    return kSchema;
}

template <typename Registration, typename Terms>
bool EnterpriseParkRecord<Registration, Terms>::violatesDecisionBoundary() const
{
    // Scans the same table that decodes the record, so a flag row added to the outcome schema is
    // counted here with no change to this method.
    return schema().anyFlag(*this);
}

BRANNOWAY_TEMPLATE_RECORD_CODEC((template <typename Registration, typename Terms>),
                                (EnterpriseParkRecord<Registration, Terms>))

// Data assets.

BRANNOWAY_RECORD_DEFINITION(EnterpriseParkDataAssetRegistration)
{
    // name is read before asset_reference, although the struct declares them the other way round;
    // the table, not the member order, sets the read order.
    return RecordSchema<R>{
        required("name", &R::name),
        required("asset_reference", &R::assetReference),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseParkDataAssetTerms)
{
    // Eight facts of its own, plus the three rule references spliced in last, make the eleven
    // facts a data asset restates.
    return RecordSchema<R>{
        required("jurisdiction_code", &R::jurisdictionCode),
        required("data_categories", &R::dataCategories),
        required("data_subject_types", &R::dataSubjectTypes),
        required("storage_jurisdictions", &R::storageJurisdictions),
        required("processing_purpose", &R::processingPurpose),
        required("retention_policy", &R::retentionPolicy),
        required("volume_band", &R::volumeBand),
        required("sensitivity_level", &R::sensitivityLevel),
        inherited<R>(EnterpriseParkRuleReferences::schema()),
    };
}

// Data flows.

BRANNOWAY_RECORD_DEFINITION(EnterpriseParkDataFlowRegistration)
{
    // data_asset_id ties the flow to one asset's id. It is fixed at registration, so a
    // reassessment cannot move the flow to another asset.
    return RecordSchema<R>{
        required("title", &R::title),
        required("data_asset_id", &R::dataAssetID),
        required("flow_reference", &R::flowReference),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseParkDataFlowTerms)
{
    // Thirteen facts of its own plus the three rule references give sixteen.
    return RecordSchema<R>{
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
        inherited<R>(EnterpriseParkRuleReferences::schema()),
    };
}

// AI systems.

BRANNOWAY_RECORD_DEFINITION(EnterpriseParkAISystemRegistration)
{
    // All five keys are required, and none of them appears in a reassessment.
    return RecordSchema<R>{
        required("name", &R::name),
        required("system_reference", &R::systemReference),
        required("provider_name", &R::providerName),
        required("model_identifier", &R::modelIdentifier),
        required("deployment_context", &R::deploymentContext),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseParkAISystemTerms)
{
    // Seven facts of its own plus the three rule references make the ten a reassessment restates.
    return RecordSchema<R>{
        required("jurisdiction_code", &R::jurisdictionCode),
        required("operating_jurisdictions", &R::operatingJurisdictions),
        required("ai_use_cases", &R::aiUseCases),
        required("data_categories", &R::dataCategories),
        required("decision_role", &R::decisionRole),
        required("human_oversight", &R::humanOversight),
        required("risk_classification_candidate", &R::riskClassificationCandidate),
        inherited<R>(EnterpriseParkRuleReferences::schema()),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseParkAISystem)
{
    // The ai_compliance_confirmed flag row sits after review_required and before the assessment.
    // Being a flag row, it joins the outcome's flags in anyFlag.
    return RecordSchema<R>{
        park_rows::recordOpening<R>(),
        inherited<R>(EnterpriseParkAISystemRegistration::schema()),
        inherited<R>(EnterpriseParkAISystemTerms::schema()),
        required<R>("review_required", &R::reviewRequired),
        flag("ai_compliance_confirmed", &R::aiComplianceConfirmed),
        park_rows::assessment<R>(),
    };
}

bool EnterpriseParkAISystem::violatesDecisionBoundary() const
{
    // Three flags count here: ai_compliance_confirmed and the two from the outcome rows. Any one
    // of them true gives true.
    return schema().anyFlag(*this);
}

// The create, reassessment and record bodies of each kind above, from the shared templates.

template struct EnterpriseParkCreate<EnterpriseParkDataAssetRegistration, EnterpriseParkDataAssetTerms>;
// These instantiations compile the templated schema members of each combination in this file,
// where their definitions live. The AI system needs no record instantiation because
// EnterpriseParkAISystem is a plain struct with its own table.
template struct EnterpriseParkReassessment<EnterpriseParkDataAssetTerms>;
template struct EnterpriseParkRecord<EnterpriseParkDataAssetRegistration, EnterpriseParkDataAssetTerms>;
template struct EnterpriseParkCreate<EnterpriseParkDataFlowRegistration, EnterpriseParkDataFlowTerms>;
template struct EnterpriseParkReassessment<EnterpriseParkDataFlowTerms>;
template struct EnterpriseParkRecord<EnterpriseParkDataFlowRegistration, EnterpriseParkDataFlowTerms>;
template struct EnterpriseParkCreate<EnterpriseParkAISystemRegistration, EnterpriseParkAISystemTerms>;
template struct EnterpriseParkReassessment<EnterpriseParkAISystemTerms>;

} // namespace brannoway
