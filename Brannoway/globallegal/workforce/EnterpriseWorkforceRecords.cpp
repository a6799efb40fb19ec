#include "EnterpriseWorkforceRecords.h"

#include "Brannoway/globallegal/EnterpriseRegisterRows.h"
#include "Brannoway/support/RecordCodec.h"

namespace brannoway {

using namespace codec;
using registerrows::reassessmentOpening;
using registerrows::ruleBasis;

namespace workforce_rows {

/// The engagement's facts that a reassessment restates.
template <typename R> FieldRows<R> engagementFacts()
{
    return FieldRows<R>{
        required("engagement_mode", &R::engagementMode),
        required("home_country", &R::homeCountry),
        required("host_country", &R::hostCountry),
        required("start_date", &R::startDate),
        optional("end_date", &R::endDate),
        required("role_category", &R::roleCategory),
        optional("entity_id", &R::entityID),
        optional("contract_id", &R::contractID),
    };
}

/// The immigration case's facts that a reassessment restates, the engagement link first.
template <typename R> FieldRows<R> caseFacts()
{
    return FieldRows<R>{
        required("workforce_engagement_id", &R::workforceEngagementID),
        optional("sponsoring_entity_id", &R::sponsoringEntityID),
        required("country_code", &R::countryCode),
        required("visa_category", &R::visaCategory),
        required("travel_purpose_category", &R::travelPurposeCategory),
        required("intended_entry_date", &R::intendedEntryDate),
        optional("intended_exit_date", &R::intendedExitDate),
    };
}

/// The safety plan's facts that a reassessment restates, the engagement link first.
template <typename R> FieldRows<R> planFacts()
{
    return FieldRows<R>{
        required("workforce_engagement_id", &R::workforceEngagementID),
        optional("entity_id", &R::entityID),
        required("covered_countries", &R::coveredCountries),
        required("coverage_start_date", &R::coverageStartDate),
        optional("coverage_end_date", &R::coverageEndDate),
        required("risk_categories", &R::riskCategories),
        required("emergency_service_reference", &R::emergencyServiceReference),
    };
}

/// The jurisdiction and the rules a body rests on, after the kind's facts.
template <typename R> FieldRows<R> bodyRules()
{
    return FieldRows<R>{
        required("jurisdiction_code", &R::jurisdictionCode),
        ruleBasis<R>(),
    };
}

/// What a record names before its facts: identity, title, project and the fixed facts.
template <typename R> FieldRows<R> recordHead(std::string_view referenceKey, std::string R::*reference)
{
    return FieldRows<R>{
        required("id", &R::id),
        required("title", &R::title),
        required("project_id", &R::projectID),
        required(referenceKey, reference),
        required("worker_subject_sha256", &R::workerSubjectSHA256),
    };
}

} // namespace workforce_rows

const RecordSchema<EnterpriseWorkforceEnvelope> &EnterpriseWorkforceEnvelope::schema()
{
    using R = EnterpriseWorkforceEnvelope;
    static const RecordSchema<R> kSchema{
        registerrows::recordRuleBasis<R>(),
        required("status", &R::status),
        registerrows::assessmentState<R>(),
        flag("government_submission_performed", &R::governmentSubmissionPerformed),
        flag("immigration_authorization_obtained", &R::immigrationAuthorizationObtained),
        flag("employment_compliance_confirmed", &R::employmentComplianceConfirmed),
        flag("legal_clearance_granted", &R::legalClearanceGranted),
        required("decision_boundary", &R::decisionBoundary),
        required("version", &R::version),
        required("created_at", &R::createdAt),
        required("updated_at", &R::updatedAt),
    };
    return kSchema;
}

bool EnterpriseWorkforceEnvelope::violatesDecisionBoundary() const
{
    return schema().anyFlag(*this);
}

// Workforce engagements.

const RecordSchema<EnterpriseWorkforceEngagementCreate> &EnterpriseWorkforceEngagementCreate::schema()
{
    using R = EnterpriseWorkforceEngagementCreate;
    static const RecordSchema<R> kSchema{
        required("title", &R::title),
        required("engagement_reference", &R::engagementReference),
        required("worker_subject_sha256", &R::workerSubjectSHA256),
        workforce_rows::engagementFacts<R>(),
        workforce_rows::bodyRules<R>(),
    };
    return kSchema;
}

const RecordSchema<EnterpriseWorkforceEngagementReassessment> &
EnterpriseWorkforceEngagementReassessment::schema()
{
    using R = EnterpriseWorkforceEngagementReassessment;
    static const RecordSchema<R> kSchema{
        reassessmentOpening<R>(),
        workforce_rows::engagementFacts<R>(),
        workforce_rows::bodyRules<R>(),
    };
    return kSchema;
}

const RecordSchema<EnterpriseWorkforceEngagement> &EnterpriseWorkforceEngagement::schema()
{
    using R = EnterpriseWorkforceEngagement;
    static const RecordSchema<R> kSchema{
        workforce_rows::recordHead<R>("engagement_reference", &R::engagementReference),
        workforce_rows::engagementFacts<R>(),
        inherited<R>(EnterpriseWorkforceEnvelope::schema()),
    };
    return kSchema;
}

// Immigration cases.

const RecordSchema<EnterpriseImmigrationCaseCreate> &EnterpriseImmigrationCaseCreate::schema()
{
    using R = EnterpriseImmigrationCaseCreate;
    static const RecordSchema<R> kSchema{
        required("title", &R::title),
        required("case_reference", &R::caseReference),
        required("worker_subject_sha256", &R::workerSubjectSHA256),
        workforce_rows::caseFacts<R>(),
        workforce_rows::bodyRules<R>(),
    };
    return kSchema;
}

const RecordSchema<EnterpriseImmigrationCaseReassessment> &EnterpriseImmigrationCaseReassessment::schema()
{
    using R = EnterpriseImmigrationCaseReassessment;
    static const RecordSchema<R> kSchema{
        reassessmentOpening<R>(),
        workforce_rows::caseFacts<R>(),
        workforce_rows::bodyRules<R>(),
    };
    return kSchema;
}

const RecordSchema<EnterpriseImmigrationCase> &EnterpriseImmigrationCase::schema()
{
    using R = EnterpriseImmigrationCase;
    static const RecordSchema<R> kSchema{
        workforce_rows::recordHead<R>("case_reference", &R::caseReference),
        workforce_rows::caseFacts<R>(),
        inherited<R>(EnterpriseWorkforceEnvelope::schema()),
    };
    return kSchema;
}

// Personnel safety plans.

const RecordSchema<EnterprisePersonnelSafetyPlanCreate> &EnterprisePersonnelSafetyPlanCreate::schema()
{
    using R = EnterprisePersonnelSafetyPlanCreate;
    static const RecordSchema<R> kSchema{
        required("title", &R::title),
        required("plan_reference", &R::planReference),
        required("worker_subject_sha256", &R::workerSubjectSHA256),
        workforce_rows::planFacts<R>(),
        workforce_rows::bodyRules<R>(),
    };
    return kSchema;
}

const RecordSchema<EnterprisePersonnelSafetyPlanReassessment> &
EnterprisePersonnelSafetyPlanReassessment::schema()
{
    using R = EnterprisePersonnelSafetyPlanReassessment;
    static const RecordSchema<R> kSchema{
        reassessmentOpening<R>(),
        workforce_rows::planFacts<R>(),
        workforce_rows::bodyRules<R>(),
    };
    return kSchema;
}

const RecordSchema<EnterprisePersonnelSafetyPlan> &EnterprisePersonnelSafetyPlan::schema()
{
    using R = EnterprisePersonnelSafetyPlan;
    static const RecordSchema<R> kSchema{
        workforce_rows::recordHead<R>("plan_reference", &R::planReference),
        workforce_rows::planFacts<R>(),
        inherited<R>(EnterpriseWorkforceEnvelope::schema()),
    };
    return kSchema;
}

// The record surface of every type above, each on its own table.

BRANNOWAY_RECORD_CODEC(EnterpriseWorkforceEngagementCreate)
BRANNOWAY_RECORD_CODEC(EnterpriseWorkforceEngagementReassessment)
BRANNOWAY_RECORD_CODEC(EnterpriseWorkforceEngagement)
BRANNOWAY_RECORD_CODEC(EnterpriseImmigrationCaseCreate)
BRANNOWAY_RECORD_CODEC(EnterpriseImmigrationCaseReassessment)
BRANNOWAY_RECORD_CODEC(EnterpriseImmigrationCase)
BRANNOWAY_RECORD_CODEC(EnterprisePersonnelSafetyPlanCreate)
BRANNOWAY_RECORD_CODEC(EnterprisePersonnelSafetyPlanReassessment)
BRANNOWAY_RECORD_CODEC(EnterprisePersonnelSafetyPlan)

} // namespace brannoway
