#include "EnterpriseWorkforceRecords.h"

#include "Brannoway/globallegal/EnterpriseRegisterRows.h"
#include "Brannoway/support/RecordCodec.h"

namespace brannoway {

using namespace codec;
using registerrows::reassessmentOpening;

namespace {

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

/// What a create body names before its facts: the title, the reference and the worker.
template <typename R> FieldRows<R> createHead(std::string_view referenceKey, std::string R::*reference)
{
    return FieldRows<R>{
        required("title", &R::title),
        required(referenceKey, reference),
        required("worker_subject_sha256", &R::workerSubjectSHA256),
    };
}

} // namespace

const RecordSchema<EnterpriseWorkforceEnvelope> &EnterpriseWorkforceEnvelope::schema()
{
    using R = EnterpriseWorkforceEnvelope;
    static const RecordSchema<R> kSchema{
        registerrows::recordRuleBasis<R>(),
        required<R>("status", &R::status),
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

// What every body sends after its kind's terms.

// Workforce engagements.

const RecordSchema<EnterpriseWorkforceEngagementTerms> &EnterpriseWorkforceEngagementTerms::schema()
{
    using R = EnterpriseWorkforceEngagementTerms;
    static const RecordSchema<R> kSchema{
        required("engagement_mode", &R::engagementMode),
        required("home_country", &R::homeCountry),
        required("host_country", &R::hostCountry),
        required("start_date", &R::startDate),
        optional("end_date", &R::endDate),
        required("role_category", &R::roleCategory),
        optional("entity_id", &R::entityID),
        optional("contract_id", &R::contractID),
    };
    return kSchema;
}

const RecordSchema<EnterpriseWorkforceEngagementCreate> &EnterpriseWorkforceEngagementCreate::schema()
{
    using R = EnterpriseWorkforceEngagementCreate;
    static const RecordSchema<R> kSchema{
        createHead<R>("engagement_reference", &R::engagementReference),
        inherited<R>(EnterpriseWorkforceEngagementTerms::schema()),
        inherited<R>(EnterpriseWorkforceBodyBasis::schema()),
    };
    return kSchema;
}

const RecordSchema<EnterpriseWorkforceEngagement> &EnterpriseWorkforceEngagement::schema()
{
    using R = EnterpriseWorkforceEngagement;
    static const RecordSchema<R> kSchema{
        recordHead<R>("engagement_reference", &R::engagementReference),
        inherited<R>(EnterpriseWorkforceEngagementTerms::schema()),
        inherited<R>(EnterpriseWorkforceEnvelope::schema()),
    };
    return kSchema;
}

// Immigration cases.

const RecordSchema<EnterpriseImmigrationCaseTerms> &EnterpriseImmigrationCaseTerms::schema()
{
    using R = EnterpriseImmigrationCaseTerms;
    static const RecordSchema<R> kSchema{
        required("workforce_engagement_id", &R::workforceEngagementID),
        optional("sponsoring_entity_id", &R::sponsoringEntityID),
        required("country_code", &R::countryCode),
        required("visa_category", &R::visaCategory),
        required("travel_purpose_category", &R::travelPurposeCategory),
        required("intended_entry_date", &R::intendedEntryDate),
        optional("intended_exit_date", &R::intendedExitDate),
    };
    return kSchema;
}

const RecordSchema<EnterpriseImmigrationCaseCreate> &EnterpriseImmigrationCaseCreate::schema()
{
    using R = EnterpriseImmigrationCaseCreate;
    static const RecordSchema<R> kSchema{
        createHead<R>("case_reference", &R::caseReference),
        inherited<R>(EnterpriseImmigrationCaseTerms::schema()),
        inherited<R>(EnterpriseWorkforceBodyBasis::schema()),
    };
    return kSchema;
}

const RecordSchema<EnterpriseImmigrationCase> &EnterpriseImmigrationCase::schema()
{
    using R = EnterpriseImmigrationCase;
    static const RecordSchema<R> kSchema{
        recordHead<R>("case_reference", &R::caseReference),
        inherited<R>(EnterpriseImmigrationCaseTerms::schema()),
        inherited<R>(EnterpriseWorkforceEnvelope::schema()),
    };
    return kSchema;
}

// Personnel safety plans.

const RecordSchema<EnterprisePersonnelSafetyPlanTerms> &EnterprisePersonnelSafetyPlanTerms::schema()
{
    using R = EnterprisePersonnelSafetyPlanTerms;
    static const RecordSchema<R> kSchema{
        required("workforce_engagement_id", &R::workforceEngagementID),
        optional("entity_id", &R::entityID),
        required("covered_countries", &R::coveredCountries),
        required("coverage_start_date", &R::coverageStartDate),
        optional("coverage_end_date", &R::coverageEndDate),
        required("risk_categories", &R::riskCategories),
        required("emergency_service_reference", &R::emergencyServiceReference),
    };
    return kSchema;
}

const RecordSchema<EnterprisePersonnelSafetyPlanCreate> &EnterprisePersonnelSafetyPlanCreate::schema()
{
    using R = EnterprisePersonnelSafetyPlanCreate;
    static const RecordSchema<R> kSchema{
        createHead<R>("plan_reference", &R::planReference),
        inherited<R>(EnterprisePersonnelSafetyPlanTerms::schema()),
        inherited<R>(EnterpriseWorkforceBodyBasis::schema()),
    };
    return kSchema;
}

const RecordSchema<EnterprisePersonnelSafetyPlan> &EnterprisePersonnelSafetyPlan::schema()
{
    using R = EnterprisePersonnelSafetyPlan;
    static const RecordSchema<R> kSchema{
        recordHead<R>("plan_reference", &R::planReference),
        inherited<R>(EnterprisePersonnelSafetyPlanTerms::schema()),
        inherited<R>(EnterpriseWorkforceEnvelope::schema()),
    };
    return kSchema;
}

// The record surface of every type above, each on its own table.

BRANNOWAY_RECORD_CODEC(EnterpriseWorkforceEngagementTerms)
BRANNOWAY_RECORD_CODEC(EnterpriseImmigrationCaseTerms)
BRANNOWAY_RECORD_CODEC(EnterprisePersonnelSafetyPlanTerms)
BRANNOWAY_RECORD_CODEC(EnterpriseWorkforceEngagementCreate)
template struct EnterpriseRegisterReassessment<EnterpriseWorkforceEngagementTerms,
                                               EnterpriseWorkforceBodyBasis>;
BRANNOWAY_RECORD_CODEC(EnterpriseWorkforceEngagement)
BRANNOWAY_RECORD_CODEC(EnterpriseImmigrationCaseCreate)
template struct EnterpriseRegisterReassessment<EnterpriseImmigrationCaseTerms, EnterpriseWorkforceBodyBasis>;
BRANNOWAY_RECORD_CODEC(EnterpriseImmigrationCase)
BRANNOWAY_RECORD_CODEC(EnterprisePersonnelSafetyPlanCreate)
template struct EnterpriseRegisterReassessment<EnterprisePersonnelSafetyPlanTerms,
                                               EnterpriseWorkforceBodyBasis>;
BRANNOWAY_RECORD_CODEC(EnterprisePersonnelSafetyPlan)

} // namespace brannoway
