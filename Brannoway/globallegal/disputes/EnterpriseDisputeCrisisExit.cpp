/*
 * Builds the key tables for the dispute, crisis and exit register: cross-border dispute cases,
 * regulatory crisis incidents, enforcement recovery plans, and exit and wind-down plans. Every
 * kind's record is read as the shared head, then the kind's reference key, then its own terms,
 * then the shared tail, all put together by recordRows. Each create body comes from the register's
 * shared create helper, over the same terms and the dispute body basis. The tail splices in the
 * boundary record's sixteen flags, and violatesDecisionBoundary answers from those same flag rows.
 * The reassessment bodies come from the shared register template, which is instantiated at the end
 * for each kind's terms.
 */
#include "EnterpriseDisputeCrisisExit.h"

#include "Brannoway/globallegal/EnterpriseRegisterRows.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"

namespace brannoway {

using namespace codec;

namespace dispute_rows {

/// A record: the head, its reference, its kind's terms, the tail.
template <typename Terms, typename R>
FieldRows<R> recordRows(std::string_view referenceKey, std::string R::*reference)
{
    // The head comes first, so a dispute case's case_reference is read after workspace_id and
    // before its first term key, contract_id. The key and the member are passed together so each
    // kind names its own; the enforcement and exit plans both pass plan_reference.
    return FieldRows<R>{
        inherited<R>(EnterpriseDisputeRecordHead::schema()),
        required(referenceKey, reference),
        inherited<R>(Terms::schema()),
        inherited<R>(EnterpriseDisputeRecordTail::schema()),
    };
}

} // namespace dispute_rows

BRANNOWAY_RECORD_SCHEMA(EnterpriseDisputeCrisisExitBoundaryRecord)
{
    // Sixteen flag rows, ending with legal_clearance_granted. violatesDecisionBoundary reads all
    // of them through this table, so a row added here joins that check.
    return RecordSchema<R>{
        flag("jurisdiction_confirmed", &R::jurisdictionConfirmed),
        flag("governing_law_confirmed", &R::governingLawConfirmed),
        flag("limitation_period_confirmed", &R::limitationPeriodConfirmed),
        flag("filing_or_service_completed", &R::filingOrServiceCompleted),
        flag("interim_relief_granted", &R::interimReliefGranted),
        flag("privilege_confirmed", &R::privilegeConfirmed),
        flag("regulatory_notification_submitted", &R::regulatoryNotificationSubmitted),
        flag("judgment_or_award_recognized", &R::judgmentOrAwardRecognized),
        flag("enforcement_or_recovery_completed", &R::enforcementOrRecoveryCompleted),
        flag("settlement_executed", &R::settlementExecuted),
        flag("wind_down_or_liquidation_completed", &R::windDownOrLiquidationCompleted),
        flag("redundancy_or_termination_completed", &R::redundancyOrTerminationCompleted),
        flag("contract_termination_completed", &R::contractTerminationCompleted),
        flag("data_deletion_completed", &R::dataDeletionCompleted),
        flag("funds_repatriated", &R::fundsRepatriated),
        flag("legal_clearance_granted", &R::legalClearanceGranted),
    };
}

bool EnterpriseDisputeCrisisExitBoundaryRecord::violatesDecisionBoundary() const
{
    // Any single flag decides the result. For example, a record with only settlement_executed true
    // gives true, and one with all sixteen false gives false.
    return schema().anyFlag(*this);
}

BRANNOWAY_RECORD_SCHEMA(EnterpriseDisputeRecordHead)
{
    // id through project_id are required. tenant_id and workspace_id are optional rows, unlike the
    // park schema, where a record's tenant and workspace are required.
    return RecordSchema<R>{
        required("id", &R::id),
        required("title", &R::title),
        required("status", &R::status),
        required("version", &R::version),
        required("project_id", &R::projectID),
        optional("tenant_id", &R::tenantID),
        optional("workspace_id", &R::workspaceID),
    };
}

BRANNOWAY_RECORD_SCHEMA(EnterpriseDisputeRecordTail)
{
    // After the terms come the rule basis, then the assessment state, then the sixteen boundary
    // flags, with decision_boundary and the two times last. Inheriting the boundary schema keeps a
    // single flag list for both decoding and violatesDecisionBoundary.
    return RecordSchema<R>{
        registerrows::recordRuleBasis<R>(),
        registerrows::assessmentState<R>(),
        inherited<R>(EnterpriseDisputeCrisisExitBoundaryRecord::schema()),
        required("decision_boundary", &R::decisionBoundary),
        required("created_at", &R::createdAt),
        required("updated_at", &R::updatedAt),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseDisputeCrisisExitRevision)
{
    // R::EnterpriseRegisterRevision names the base class through its injected class name, so the
    // revision reads exactly the base revision's keys and adds none.
    return RecordSchema<R>{inherited<R>(R::EnterpriseRegisterRevision::schema())};
}

// What every body sends after its kind's terms.

// Cross-border dispute cases.

BRANNOWAY_RECORD_DEFINITION(EnterpriseCrossBorderDisputeCaseTerms)
{
    // contract_id and investment_transaction_id are both optional rows, so a case may name either,
    // both or neither. event_date and strategy_snapshot_sha256 may also be absent.
    return RecordSchema<R>{
        optional("contract_id", &R::contractID),
        optional("investment_transaction_id", &R::investmentTransactionID),
        required("counterparty_subject_sha256", &R::counterpartySubjectSHA256),
        required("dispute_type", &R::disputeType),
        required("forum_category", &R::forumCategory),
        required("jurisdiction_codes", &R::jurisdictionCodes),
        required("governing_law_candidate", &R::governingLawCandidate),
        required("claim_value_band", &R::claimValueBand),
        required("currency_code", &R::currencyCode),
        required("case_stage", &R::caseStage),
        optional("event_date", &R::eventDate),
        required("evidence_index_sha256", &R::evidenceIndexSHA256),
        optional("strategy_snapshot_sha256", &R::strategySnapshotSHA256),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseCrossBorderDisputeCaseCreate)
{
    // The shared helper lays out the create body over these terms and the dispute body basis,
    // under case_reference. The other three kinds make the same call with their own terms and
    // reference keys.
    return RecordSchema<R>{
        registerrows::createOverTerms<R, EnterpriseCrossBorderDisputeCaseTerms, EnterpriseDisputeBodyBasis>(
            "case_reference", &R::caseReference)};
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseCrossBorderDisputeCase)
{
    // Uses the same case_reference key as the create body, so a case's reference reads the same
    // way in both.
    return RecordSchema<R>{
        dispute_rows::recordRows<EnterpriseCrossBorderDisputeCaseTerms>("case_reference", &R::caseReference)};
}

// Regulatory crisis incidents.

BRANNOWAY_RECORD_DEFINITION(EnterpriseRegulatoryCrisisIncidentTerms)
{
    // entity_profile_id is required; internal_investigation_case_id and timeline_snapshot_sha256
    // may be absent.
    return RecordSchema<R>{
        required("entity_profile_id", &R::entityProfileID),
        optional("internal_investigation_case_id", &R::internalInvestigationCaseID),
        required("incident_subject_sha256", &R::incidentSubjectSHA256),
        required("incident_type", &R::incidentType),
        required("severity_candidate", &R::severityCandidate),
        required("affected_jurisdiction_codes", &R::affectedJurisdictionCodes),
        required("response_stage", &R::responseStage),
        required("privilege_candidate", &R::privilegeCandidate),
        required("communication_status", &R::communicationStatus),
        optional("timeline_snapshot_sha256", &R::timelineSnapshotSHA256),
        required("evidence_preservation_sha256", &R::evidencePreservationSHA256),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseRegulatoryCrisisIncidentCreate)
{
    return RecordSchema<R>{
        registerrows::createOverTerms<R, EnterpriseRegulatoryCrisisIncidentTerms, EnterpriseDisputeBodyBasis>(
            "incident_reference", &R::incidentReference)};
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseRegulatoryCrisisIncident)
{
    // The record and the create body both use incident_reference, so the two read the reference
    // under the same key.
    return RecordSchema<R>{dispute_rows::recordRows<EnterpriseRegulatoryCrisisIncidentTerms>(
        "incident_reference", &R::incidentReference)};
}

// Enforcement recovery plans.

BRANNOWAY_RECORD_DEFINITION(EnterpriseEnforcementRecoveryPlanTerms)
{
    // cross_border_dispute_case_id is required, so every recovery plan names a dispute case's id.
    // external_counsel_reference is the only term that may be absent.
    return RecordSchema<R>{
        required("cross_border_dispute_case_id", &R::crossBorderDisputeCaseID),
        required("enforcement_type", &R::enforcementType),
        required("target_subject_sha256", &R::targetSubjectSHA256),
        required("target_jurisdiction_codes", &R::targetJurisdictionCodes),
        required("recovery_value_band", &R::recoveryValueBand),
        required("currency_code", &R::currencyCode),
        required("asset_category", &R::assetCategory),
        required("action_stage", &R::actionStage),
        required("limitation_review_reference_sha256", &R::limitationReviewReferenceSHA256),
        optional("external_counsel_reference", &R::externalCounselReference),
        required("budget_band", &R::budgetBand),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseEnforcementRecoveryPlanCreate)
{
    // plan_reference is also the exit plan's key; the two kinds are told apart by their own terms
    // and types, not by this key.
    return RecordSchema<R>{
        registerrows::createOverTerms<R, EnterpriseEnforcementRecoveryPlanTerms, EnterpriseDisputeBodyBasis>(
            "plan_reference", &R::planReference)};
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseEnforcementRecoveryPlan)
{
    return RecordSchema<R>{dispute_rows::recordRows<EnterpriseEnforcementRecoveryPlanTerms>(
        "plan_reference", &R::planReference)};
}

// Exit and wind-down plans.

BRANNOWAY_RECORD_DEFINITION(EnterpriseExitWindDownPlanTerms)
{
    // investment_transaction_id and target_date are the only optional rows. entity_profile_id is
    // required, as in the crisis incident terms.
    return RecordSchema<R>{
        required("entity_profile_id", &R::entityProfileID),
        optional("investment_transaction_id", &R::investmentTransactionID),
        required("exit_type", &R::exitType),
        required("exit_scope", &R::exitScope),
        required("target_country_codes", &R::targetCountryCodes),
        optional("target_date", &R::targetDate),
        required("employee_impact_band", &R::employeeImpactBand),
        required("contract_termination_band", &R::contractTerminationBand),
        required("data_disposition_category", &R::dataDispositionCategory),
        required("funds_repatriation_category", &R::fundsRepatriationCategory),
        required("progress_status", &R::progressStatus),
        required("plan_snapshot_sha256", &R::planSnapshotSHA256),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseExitWindDownPlanCreate)
{
    return RecordSchema<R>{
        registerrows::createOverTerms<R, EnterpriseExitWindDownPlanTerms, EnterpriseDisputeBodyBasis>(
            "plan_reference", &R::planReference)};
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseExitWindDownPlan)
{
    // Same head and tail as the other three kinds; only the exit terms and plan_reference differ.
    return RecordSchema<R>{
        dispute_rows::recordRows<EnterpriseExitWindDownPlanTerms>("plan_reference", &R::planReference)};
}

// The reassessment body of each kind above, from the shared template.

template struct EnterpriseRegisterReassessment<EnterpriseCrossBorderDisputeCaseTerms,
                                               EnterpriseDisputeBodyBasis>;
// Together with the dispute-case line just above, these instantiate the shared reassessment
// template with the dispute body basis for all four kinds' terms, so its members are compiled here
// for other files to link against.
template struct EnterpriseRegisterReassessment<EnterpriseRegulatoryCrisisIncidentTerms,
                                               EnterpriseDisputeBodyBasis>;
template struct EnterpriseRegisterReassessment<EnterpriseEnforcementRecoveryPlanTerms,
                                               EnterpriseDisputeBodyBasis>;
template struct EnterpriseRegisterReassessment<EnterpriseExitWindDownPlanTerms, EnterpriseDisputeBodyBasis>;

} // namespace brannoway
