/*
 * Builds the codec schemas for the three workforce record kinds. Each kind's terms schema is
 * written once and inherited twice. The create body puts it after `createHead` and the body basis.
 * The record puts it after `recordHead` and the shared envelope. Changing a terms row therefore
 * changes the create body, the record and the reassessment together. The envelope schema also
 * serves as the boundary test: `violatesDecisionBoundary` asks it whether any flag is set. The
 * explicit instantiations at the end give the three reassessment aliases their definitions.
 */
#include "EnterpriseWorkforceRecords.h"

#include "Brannoway/globallegal/EnterpriseRegisterRows.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"

namespace brannoway {

using namespace codec;
using registerrows::reassessmentOpening;

namespace {

/// What a record names before its facts: identity, title, project and the fixed facts.
template <typename R> FieldRows<R> recordHead(std::string_view referenceKey, std::string R::*reference)
{
    // The rows are templated on `R`, so all three records share them. Only the reference key and
    // member differ per kind, for example "case_reference" with `&R::caseReference` for
    // immigration cases.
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
    // Unlike `recordHead`, there are no `id` or `project_id` rows here, so a create body never
    // carries either one.
    return FieldRows<R>{
        required("title", &R::title),
        required(referenceKey, reference),
        required("worker_subject_sha256", &R::workerSubjectSHA256),
    };
}

} // namespace

BRANNOWAY_RECORD_SCHEMA(EnterpriseWorkforceEnvelope)
{
    // The registerrows helpers add the rule basis and assessment state. The four `flag` rows below
    // are the booleans that `violatesDecisionBoundary` tests.
    return RecordSchema<R>{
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
}

bool EnterpriseWorkforceEnvelope::violatesDecisionBoundary() const
{
    // Evaluated through the envelope's own schema, so any record type deriving from the envelope
    // gets the same test. For example, a record with only `legal_clearance_granted` true yields
    // true.
    return schema().anyFlag(*this);
}

// What every body sends after its kind's terms.

// Workforce engagements.

BRANNOWAY_RECORD_DEFINITION(EnterpriseWorkforceEngagementTerms)
{
    // `end_date`, `entity_id` and `contract_id` are optional and stay `nullopt` when absent. The
    // other five keys are required.
    return RecordSchema<R>{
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

BRANNOWAY_RECORD_DEFINITION(EnterpriseWorkforceEngagementCreate)
{
    // Row order: the head (title, reference, worker), then the terms, then the body basis.
    return RecordSchema<R>{
        createHead<R>("engagement_reference", &R::engagementReference),
        inherited<R>(EnterpriseWorkforceEngagementTerms::schema()),
        inherited<R>(EnterpriseWorkforceBodyBasis::schema()),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseWorkforceEngagement)
{
    // The record takes the envelope, not the body basis, so it carries status, flags, version and
    // times that no create body has.
    return RecordSchema<R>{
        recordHead<R>("engagement_reference", &R::engagementReference),
        inherited<R>(EnterpriseWorkforceEngagementTerms::schema()),
        inherited<R>(EnterpriseWorkforceEnvelope::schema()),
    };
}

// Immigration cases.

BRANNOWAY_RECORD_DEFINITION(EnterpriseImmigrationCaseTerms)
{
    // The engagement link is a required plain string. The sponsoring entity and exit date are
    // optional.
    return RecordSchema<R>{
        required("workforce_engagement_id", &R::workforceEngagementID),
        optional("sponsoring_entity_id", &R::sponsoringEntityID),
        required("country_code", &R::countryCode),
        required("visa_category", &R::visaCategory),
        required("travel_purpose_category", &R::travelPurposeCategory),
        required("intended_entry_date", &R::intendedEntryDate),
        optional("intended_exit_date", &R::intendedExitDate),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseImmigrationCaseCreate)
{
    // Same layout as the engagement create body, with "case_reference" as the reference key.
    return RecordSchema<R>{
        createHead<R>("case_reference", &R::caseReference),
        inherited<R>(EnterpriseImmigrationCaseTerms::schema()),
        inherited<R>(EnterpriseWorkforceBodyBasis::schema()),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseImmigrationCase)
{
    // Same layout as the engagement record, keyed by "case_reference".
    return RecordSchema<R>{
        recordHead<R>("case_reference", &R::caseReference),
        inherited<R>(EnterpriseImmigrationCaseTerms::schema()),
        inherited<R>(EnterpriseWorkforceEnvelope::schema()),
    };
}

// Personnel safety plans.

BRANNOWAY_RECORD_DEFINITION(EnterprisePersonnelSafetyPlanTerms)
{
    // `covered_countries` and `risk_categories` are required list rows decoded into string
    // vectors. Entity and coverage end are optional.
    return RecordSchema<R>{
        required("workforce_engagement_id", &R::workforceEngagementID),
        optional("entity_id", &R::entityID),
        required("covered_countries", &R::coveredCountries),
        required("coverage_start_date", &R::coverageStartDate),
        optional("coverage_end_date", &R::coverageEndDate),
        required("risk_categories", &R::riskCategories),
        required("emergency_service_reference", &R::emergencyServiceReference),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterprisePersonnelSafetyPlanCreate)
{
    // Same layout as the other create bodies, keyed by "plan_reference".
    return RecordSchema<R>{
        createHead<R>("plan_reference", &R::planReference),
        inherited<R>(EnterprisePersonnelSafetyPlanTerms::schema()),
        inherited<R>(EnterpriseWorkforceBodyBasis::schema()),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterprisePersonnelSafetyPlan)
{
    // Same layout as the other records, keyed by "plan_reference".
    return RecordSchema<R>{
        recordHead<R>("plan_reference", &R::planReference),
        inherited<R>(EnterprisePersonnelSafetyPlanTerms::schema()),
        inherited<R>(EnterpriseWorkforceEnvelope::schema()),
    };
}

// The reassessment body of each kind above, from the shared template.

template struct EnterpriseRegisterReassessment<EnterpriseWorkforceEngagementTerms,
                                               EnterpriseWorkforceBodyBasis>;
// Explicit instantiation definitions. They emit each reassessment template's members in this
// translation unit for the aliases declared in the header.
template struct EnterpriseRegisterReassessment<EnterpriseImmigrationCaseTerms, EnterpriseWorkforceBodyBasis>;
template struct EnterpriseRegisterReassessment<EnterprisePersonnelSafetyPlanTerms,
                                               EnterpriseWorkforceBodyBasis>;

} // namespace brannoway
