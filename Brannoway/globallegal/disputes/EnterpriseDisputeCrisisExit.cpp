#include "EnterpriseDisputeCrisisExit.h"

#include "Brannoway/globallegal/EnterpriseRegisterRows.h"
#include "Brannoway/support/RecordCodec.h"

namespace brannoway {

using namespace codec;

namespace dispute_rows {

/// A record: the head, its reference, its kind's terms, the tail.
template <typename Terms, typename R>
FieldRows<R> recordRows(std::string_view referenceKey, std::string R::*reference)
{
    return FieldRows<R>{
        inherited<R>(EnterpriseDisputeRecordHead::schema()),
        required(referenceKey, reference),
        inherited<R>(Terms::schema()),
        inherited<R>(EnterpriseDisputeRecordTail::schema()),
    };
}

} // namespace dispute_rows

const RecordSchema<EnterpriseDisputeCrisisExitBoundaryRecord> &
EnterpriseDisputeCrisisExitBoundaryRecord::schema()
{
    using R = EnterpriseDisputeCrisisExitBoundaryRecord;
    static const RecordSchema<R> kSchema{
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
    return kSchema;
}

bool EnterpriseDisputeCrisisExitBoundaryRecord::violatesDecisionBoundary() const
{
    return schema().anyFlag(*this);
}

const RecordSchema<EnterpriseDisputeRecordHead> &EnterpriseDisputeRecordHead::schema()
{
    using R = EnterpriseDisputeRecordHead;
    static const RecordSchema<R> kSchema{
        required("id", &R::id),
        required("title", &R::title),
        required("status", &R::status),
        required("version", &R::version),
        required("project_id", &R::projectID),
        optional("tenant_id", &R::tenantID),
        optional("workspace_id", &R::workspaceID),
    };
    return kSchema;
}

const RecordSchema<EnterpriseDisputeRecordTail> &EnterpriseDisputeRecordTail::schema()
{
    using R = EnterpriseDisputeRecordTail;
    static const RecordSchema<R> kSchema{
        registerrows::recordRuleBasis<R>(),
        registerrows::assessmentState<R>(),
        inherited<R>(EnterpriseDisputeCrisisExitBoundaryRecord::schema()),
        required("decision_boundary", &R::decisionBoundary),
        required("created_at", &R::createdAt),
        required("updated_at", &R::updatedAt),
    };
    return kSchema;
}

const RecordSchema<EnterpriseDisputeCrisisExitRevision> &EnterpriseDisputeCrisisExitRevision::schema()
{
    using R = EnterpriseDisputeCrisisExitRevision;
    static const RecordSchema<R> kSchema{inherited<R>(R::EnterpriseRegisterRevision::schema())};
    return kSchema;
}

BRANNOWAY_RECORD_CODEC(EnterpriseDisputeCrisisExitRevision)

// What every body sends after its kind's terms.

// Cross-border dispute cases.

const RecordSchema<EnterpriseCrossBorderDisputeCaseTerms> &EnterpriseCrossBorderDisputeCaseTerms::schema()
{
    using R = EnterpriseCrossBorderDisputeCaseTerms;
    static const RecordSchema<R> kSchema{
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
    return kSchema;
}

const RecordSchema<EnterpriseCrossBorderDisputeCaseCreate> &EnterpriseCrossBorderDisputeCaseCreate::schema()
{
    using R = EnterpriseCrossBorderDisputeCaseCreate;
    static const RecordSchema<R> kSchema{
        registerrows::createOverTerms<R, EnterpriseCrossBorderDisputeCaseTerms, EnterpriseDisputeBodyBasis>(
            "case_reference", &R::caseReference)};
    return kSchema;
}

const RecordSchema<EnterpriseCrossBorderDisputeCase> &EnterpriseCrossBorderDisputeCase::schema()
{
    using R = EnterpriseCrossBorderDisputeCase;
    static const RecordSchema<R> kSchema{
        dispute_rows::recordRows<EnterpriseCrossBorderDisputeCaseTerms>("case_reference", &R::caseReference)};
    return kSchema;
}

// Regulatory crisis incidents.

const RecordSchema<EnterpriseRegulatoryCrisisIncidentTerms> &EnterpriseRegulatoryCrisisIncidentTerms::schema()
{
    using R = EnterpriseRegulatoryCrisisIncidentTerms;
    static const RecordSchema<R> kSchema{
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
    return kSchema;
}

const RecordSchema<EnterpriseRegulatoryCrisisIncidentCreate> &
EnterpriseRegulatoryCrisisIncidentCreate::schema()
{
    using R = EnterpriseRegulatoryCrisisIncidentCreate;
    static const RecordSchema<R> kSchema{
        registerrows::createOverTerms<R, EnterpriseRegulatoryCrisisIncidentTerms, EnterpriseDisputeBodyBasis>(
            "incident_reference", &R::incidentReference)};
    return kSchema;
}

const RecordSchema<EnterpriseRegulatoryCrisisIncident> &EnterpriseRegulatoryCrisisIncident::schema()
{
    using R = EnterpriseRegulatoryCrisisIncident;
    static const RecordSchema<R> kSchema{dispute_rows::recordRows<EnterpriseRegulatoryCrisisIncidentTerms>(
        "incident_reference", &R::incidentReference)};
    return kSchema;
}

// Enforcement recovery plans.

const RecordSchema<EnterpriseEnforcementRecoveryPlanTerms> &EnterpriseEnforcementRecoveryPlanTerms::schema()
{
    using R = EnterpriseEnforcementRecoveryPlanTerms;
    static const RecordSchema<R> kSchema{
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
    return kSchema;
}

const RecordSchema<EnterpriseEnforcementRecoveryPlanCreate> &EnterpriseEnforcementRecoveryPlanCreate::schema()
{
    using R = EnterpriseEnforcementRecoveryPlanCreate;
    static const RecordSchema<R> kSchema{
        registerrows::createOverTerms<R, EnterpriseEnforcementRecoveryPlanTerms, EnterpriseDisputeBodyBasis>(
            "plan_reference", &R::planReference)};
    return kSchema;
}

const RecordSchema<EnterpriseEnforcementRecoveryPlan> &EnterpriseEnforcementRecoveryPlan::schema()
{
    using R = EnterpriseEnforcementRecoveryPlan;
    static const RecordSchema<R> kSchema{dispute_rows::recordRows<EnterpriseEnforcementRecoveryPlanTerms>(
        "plan_reference", &R::planReference)};
    return kSchema;
}

// Exit and wind-down plans.

const RecordSchema<EnterpriseExitWindDownPlanTerms> &EnterpriseExitWindDownPlanTerms::schema()
{
    using R = EnterpriseExitWindDownPlanTerms;
    static const RecordSchema<R> kSchema{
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
    return kSchema;
}

const RecordSchema<EnterpriseExitWindDownPlanCreate> &EnterpriseExitWindDownPlanCreate::schema()
{
    using R = EnterpriseExitWindDownPlanCreate;
    static const RecordSchema<R> kSchema{
        registerrows::createOverTerms<R, EnterpriseExitWindDownPlanTerms, EnterpriseDisputeBodyBasis>(
            "plan_reference", &R::planReference)};
    return kSchema;
}

const RecordSchema<EnterpriseExitWindDownPlan> &EnterpriseExitWindDownPlan::schema()
{
    using R = EnterpriseExitWindDownPlan;
    static const RecordSchema<R> kSchema{
        dispute_rows::recordRows<EnterpriseExitWindDownPlanTerms>("plan_reference", &R::planReference)};
    return kSchema;
}

// The record surface of every type above, each on its own table.

BRANNOWAY_RECORD_CODEC(EnterpriseCrossBorderDisputeCaseTerms)
BRANNOWAY_RECORD_CODEC(EnterpriseRegulatoryCrisisIncidentTerms)
BRANNOWAY_RECORD_CODEC(EnterpriseEnforcementRecoveryPlanTerms)
BRANNOWAY_RECORD_CODEC(EnterpriseExitWindDownPlanTerms)
BRANNOWAY_RECORD_CODEC(EnterpriseCrossBorderDisputeCaseCreate)
template struct EnterpriseRegisterReassessment<EnterpriseCrossBorderDisputeCaseTerms,
                                               EnterpriseDisputeBodyBasis>;
BRANNOWAY_RECORD_CODEC(EnterpriseCrossBorderDisputeCase)
BRANNOWAY_RECORD_CODEC(EnterpriseRegulatoryCrisisIncidentCreate)
template struct EnterpriseRegisterReassessment<EnterpriseRegulatoryCrisisIncidentTerms,
                                               EnterpriseDisputeBodyBasis>;
BRANNOWAY_RECORD_CODEC(EnterpriseRegulatoryCrisisIncident)
BRANNOWAY_RECORD_CODEC(EnterpriseEnforcementRecoveryPlanCreate)
template struct EnterpriseRegisterReassessment<EnterpriseEnforcementRecoveryPlanTerms,
                                               EnterpriseDisputeBodyBasis>;
BRANNOWAY_RECORD_CODEC(EnterpriseEnforcementRecoveryPlan)
BRANNOWAY_RECORD_CODEC(EnterpriseExitWindDownPlanCreate)
template struct EnterpriseRegisterReassessment<EnterpriseExitWindDownPlanTerms, EnterpriseDisputeBodyBasis>;
BRANNOWAY_RECORD_CODEC(EnterpriseExitWindDownPlan)

} // namespace brannoway
