/*
 * Defines the JSON field tables that encode and decode the assistant's bodies and records, one
 * schema for each type. The tables are built from shared row groups, so a body and the matching
 * service record use the same keys. Each decision-boundary check asks its own schema whether any
 * row declared with flag is true. The flags a record checks are therefore exactly the flag rows in
 * its table, and only the jurisdiction context adds a test of its own.
 */
#include "EnterpriseLegalAssistantRecords.h"

#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"

namespace brannoway {

using namespace codec;

namespace assistant_rows {

/// The six flags of sessions and requests, none of which may be true.
template <typename R> FieldRows<R> deliveryFlags()
{
    // Each row binds a wire key to a member that R inherits from the delivery-claims base. These
    // are the rows anyFlag inspects, so a claim added here also joins the session and request
    // checks.
    return FieldRows<R>{
        flag<R>("model_execution_allowed", &R::modelExecutionAllowed),
        flag<R>("answer_generated", &R::answerGenerated),
        flag<R>("legal_conclusion_confirmed", &R::legalConclusionConfirmed),
        flag<R>("human_review_completed", &R::humanReviewCompleted),
        flag<R>("customer_released", &R::customerReleased),
        flag<R>("billable_ai_delivery", &R::billableAIDelivery),
    };
}

/// The jurisdiction a context names, in the question's body and in the service's record alike.
template <typename R> FieldRows<R> jurisdiction()
{
    // Shared by the context input and the recorded context, so both read and write the same four
    // keys; only the pack identifier may be absent.
    return FieldRows<R>{
        required("context_layer", &R::contextLayer),
        required("jurisdiction_code", &R::jurisdictionCode),
        required("practice_area", &R::practiceArea),
        optional("jurisdiction_pack_id", &R::jurisdictionPackID),
    };
}

/// What an escalation states, in its body and in the service's record alike.
template <typename R> FieldRows<R> escalationFacts()
{
    // Shared by the escalation body and the escalation record; all four keys are required in both.
    return FieldRows<R>{
        required("escalation_reference", &R::escalationReference),
        required("reason", &R::reason),
        required("target_role", &R::targetRole),
        required("evidence_sha256", &R::evidenceSHA256),
    };
}

} // namespace assistant_rows

// Sessions.

BRANNOWAY_RECORD_DEFINITION(EnterpriseGlobalAssistantSessionCreate)
{
    return RecordSchema<R>{
        required("session_reference", &R::sessionReference),
        required("purpose", &R::purpose),
        required("input_language_code", &R::inputLanguageCode),
        required("output_language_code", &R::outputLanguageCode),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseGlobalAssistantSessionWithdraw)
{
    // Both keys are required, so a withdrawal always carries the version and the reason digest.
    return RecordSchema<R>{
        required("expected_version", &R::expectedVersion),
        required("withdrawal_reason_sha256", &R::withdrawalReasonSHA256),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseGlobalAssistantSession)
{
    // The six delivery flag rows sit in the middle of the table; enterprise_id is the only
    // optional key of a session.
    return RecordSchema<R>{
        required("id", &R::id),
        optional("enterprise_id", &R::enterpriseID),
        required("project_id", &R::projectID),
        required("session_reference", &R::sessionReference),
        required("purpose", &R::purpose),
        required("input_language_code", &R::inputLanguageCode),
        required("output_language_code", &R::outputLanguageCode),
        required("status", &R::status),
        assistant_rows::deliveryFlags<R>(),
        required("version", &R::version),
        required("created_at", &R::createdAt),
        required("updated_at", &R::updatedAt),
    };
}

bool EnterpriseGlobalAssistantSession::violatesDecisionBoundary() const
{
    // anyFlag walks this schema's flag rows, here the six delivery claims, and returns true as
    // soon as one of them holds.
    return schema().anyFlag(*this);
}

// Requests.

BRANNOWAY_RECORD_DEFINITION(EnterpriseGlobalAssistantJurisdictionContextInput)
{
    // The schema is only the shared jurisdiction rows, so each element of a request's
    // jurisdiction_contexts array encodes as those four keys.
    return RecordSchema<R>{assistant_rows::jurisdiction<R>()};
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseGlobalAssistantRequestCreate)
{
    // The three code lists and the context list are required keys, and conflict_detected is a
    // plain required row, not a flag.
    return RecordSchema<R>{
        required("request_reference", &R::requestReference),
        required("original_question_sha256", &R::originalQuestionSHA256),
        optional("translated_question_sha256", &R::translatedQuestionSHA256),
        optional("terminology_mapping_sha256", &R::terminologyMappingSHA256),
        required("verified_fact_snapshot_sha256", &R::verifiedFactSnapshotSHA256),
        required("user_statement_snapshot_sha256", &R::userStatementSnapshotSHA256),
        required("inference_boundary_sha256", &R::inferenceBoundarySHA256),
        required("business_activity_codes", &R::businessActivityCodes),
        required("subject_role_codes", &R::subjectRoleCodes),
        required("missing_fact_codes", &R::missingFactCodes),
        required("as_of_date", &R::asOfDate),
        required("risk_level", &R::riskLevel),
        required("conflict_detected", &R::conflictDetected),
        required("jurisdiction_contexts", &R::jurisdictionContexts),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseGlobalAssistantRequest)
{
    // conflict_detected is a required row rather than a flag, so a true value never affects
    // violatesDecisionBoundary. Unlike on a session, updated_at is optional here.
    return RecordSchema<R>{
        required("id", &R::id),
        required("project_id", &R::projectID),
        required("session_id", &R::sessionID),
        required("request_reference", &R::requestReference),
        required("original_question_sha256", &R::originalQuestionSHA256),
        required("risk_level", &R::riskLevel),
        required("conflict_detected", &R::conflictDetected),
        required("decision_reason_codes", &R::decisionReasonCodes),
        required("status", &R::status),
        assistant_rows::deliveryFlags<R>(),
        required("version", &R::version),
        required("created_at", &R::createdAt),
        optional("updated_at", &R::updatedAt),
    };
}

bool EnterpriseGlobalAssistantRequest::violatesDecisionBoundary() const
{
    // The same six delivery flags as the session check, because both tables spread the same row
    // group.
    return schema().anyFlag(*this);
}

// Jurisdiction contexts.

BRANNOWAY_RECORD_DEFINITION(EnterpriseGlobalAssistantJurisdictionContext)
{
    // Only citation_reuse_allowed and legal_conclusion_confirmed are flag rows for anyFlag.
    // professional_review_required is a plain required row because it must be true, not false. The
    // two pack fields use wire keys that differ from their member names.
    return RecordSchema<R>{
        required("id", &R::id),
        required("project_id", &R::projectID),
        required("request_id", &R::requestID),
        assistant_rows::jurisdiction<R>(),
        optional("pack_version_snapshot", &R::jurisdictionPackVersion),
        optional("pack_manifest_sha256", &R::jurisdictionPackManifestSHA256),
        required("coverage_status", &R::coverageStatus),
        required("professional_review_required", &R::professionalReviewRequired),
        flag("citation_reuse_allowed", &R::citationReuseAllowed),
        flag("legal_conclusion_confirmed", &R::legalConclusionConfirmed),
        required("version", &R::version),
        required("created_at", &R::createdAt),
    };
}

bool EnterpriseGlobalAssistantJurisdictionContext::violatesDecisionBoundary() const
{
    // Example: with both flags false but professionalReviewRequired false, the expression is false
    // || true, so the record still violates the boundary.
    return schema().anyFlag(*this) || !professionalReviewRequired;
}

// Escalations and events.

BRANNOWAY_RECORD_DEFINITION(EnterpriseGlobalAssistantEscalationCreate)
{
    // The expected request version comes first, followed by the four shared escalation facts.
    return RecordSchema<R>{
        required("expected_request_version", &R::expectedRequestVersion),
        assistant_rows::escalationFacts<R>(),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseGlobalAssistantEscalation)
{
    // Three flag rows follow the facts and the status; the record has no delivery-claims base, so
    // only these three count.
    return RecordSchema<R>{
        required("id", &R::id),
        required("project_id", &R::projectID),
        required("request_id", &R::requestID),
        assistant_rows::escalationFacts<R>(),
        required("status", &R::status),
        flag("legal_conclusion_confirmed", &R::legalConclusionConfirmed),
        flag("human_review_completed", &R::humanReviewCompleted),
        flag("customer_released", &R::customerReleased),
        required("version", &R::version),
        required("created_at", &R::createdAt),
    };
}

bool EnterpriseGlobalAssistantEscalation::violatesDecisionBoundary() const
{
    // Checks only the three flag rows of this table: conclusion confirmed, review completed and
    // customer released.
    return schema().anyFlag(*this);
}

} // namespace brannoway
