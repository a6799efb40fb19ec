/*
 * Gives each global legal record its JSON field table and defines the few computed members the
 * header declares. Every table is a RecordSchema listing required and optional rows, each pairing
 * a key with a member. Row groups that several tables share live in core_rows as templates over
 * the record type. A group placed inside a table adds its rows at that point, so a create body and
 * the record it yields name those keys from one list. The catalogue's boundary test and a scope
 * row's L0 test both go through isCoverageL0, so the two agree on what counts as L0.
 */
#include "EnterpriseGlobalLegalCore.h"

#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"
#include "Brannoway/support/Text.h"

namespace brannoway {

using namespace codec;

namespace {

/// Coverage "L0" (navigation and manual escalation only), by Unicode upper-casing and
/// without trimming: "l0" is L0, " L0" is not.
bool isCoverageL0(std::string_view coverageLevel)
{
    // The comparison is exact after upper-casing, so "L0 " and "L00" are not L0. Scope rows and
    // catalogue packs share this test, so they cannot disagree on a value.
    return text::uppercased(coverageLevel) == "L0";
}

} // namespace

namespace core_rows {

// Rows that a create body and its record share, or that several records close with, written
// once and placed in each table.

/// Rows of a preflight assessment's body that its record returns after its identity.
template <typename R> FieldRows<R> preflightTerms()
{
    // The create body lists these rows first; the record puts its id and project_id ahead of them.
    // A key changed here changes both tables at once.
    return FieldRows<R>{
        required("assessment_type", &R::assessmentType),
        required("title", &R::title),
        required("applicability_status", &R::applicabilityStatus),
        required("handling_route", &R::handlingRoute),
        optional("authority_name", &R::authorityName),
        required("trigger_facts", &R::triggerFacts),
        required("material_requirements", &R::materialRequirements),
        required("source_refs", &R::sourceRefs),
    };
}

/// Which foreign entity a body or record names and how it enters its jurisdiction.
template <typename R> FieldRows<R> entityIdentity()
{
    // Shared by the entity's create body and record. The record puts its status row after this
    // group, before the structure rows.
    return FieldRows<R>{
        required("entity_reference", &R::entityReference),
        required("entity_name", &R::entityName),
        required("jurisdiction_code", &R::jurisdictionCode),
        required("entry_mode", &R::entryMode),
    };
}

/// How a foreign entity is owned, governed and represented.
template <typename R> FieldRows<R> entityStructure()
{
    // The rows after an entity's status; a change here reaches both the create body and the
    // record.
    return FieldRows<R>{
        required("ownership_snapshot", &R::ownershipSnapshot),
        required("beneficial_owners", &R::beneficialOwners),
        required("governance_requirements", &R::governanceRequirements),
        optional("registered_address", &R::registeredAddress),
        optional("capital_summary", &R::capitalSummary),
        required("local_representative_requirement", &R::localRepresentativeRequirement),
    };
}

/// Which licence a body or record names, and its authority.
template <typename R> FieldRows<R> licenseKind()
{
    // The licence record puts id, project, entity and jurisdiction before this group and its
    // status after it.
    return FieldRows<R>{
        required("license_type", &R::licenseType),
        required("title", &R::title),
        optional("authority_name", &R::authorityName),
    };
}

/// When a licence is issued and expires, how early its renewal is noticed, and its conditions.
template <typename R> FieldRows<R> licenseTerm()
{
    // Ends the licence create body; in the record, evidence_refs and the ledger closing follow it.
    return FieldRows<R>{
        optional("issue_date", &R::issueDate),
        optional("expiry_date", &R::expiryDate),
        required("renewal_notice_days", &R::renewalNoticeDays),
        required("conditions", &R::conditions),
    };
}

/// The jurisdiction pack whose rules the service applied, when one did.
template <typename R> FieldRows<R> sourcePack()
{
    // The obligation table places these two rows directly; entities and licences get them through
    // sourcePackReviewedVersion.
    return FieldRows<R>{
        optional<R>("source_pack_id", &R::sourcePackID),
        optional<R>("source_pack_version", &R::sourcePackVersion),
    };
}

/// How a record closes: its version and times.
template <typename R> FieldRows<R> versionAndTimes()
{
    // The closing rows of a project and a preflight assessment, and through reviewedVersion of
    // obligations, entities and licences.
    return FieldRows<R>{
        required<R>("version", &R::version),
        required<R>("created_at", &R::createdAt),
        required<R>("updated_at", &R::updatedAt),
    };
}

/// How a reviewed record closes: its review status, then its version and times.
template <typename R> FieldRows<R> reviewedVersion()
{
    // The nested group adds its three rows after review_status, so the table reads review_status,
    // version, created_at, updated_at.
    return FieldRows<R>{
        required<R>("review_status", &R::reviewStatus),
        versionAndTimes<R>(),
    };
}

/// How a ledger entry closes: the pack applied, its review status, version and times.
template <typename R> FieldRows<R> sourcePackReviewedVersion()
{
    // Matches the fields of EnterpriseGlobalLedgerEntry, so entities and licences decode their
    // base from the same six rows.
    return FieldRows<R>{
        sourcePack<R>(),
        reviewedVersion<R>(),
    };
}

} // namespace core_rows

// The dashboard, the jurisdiction catalogue and scope rows.

BRANNOWAY_RECORD_DEFINITION(EnterpriseGlobalLegalDashboard)
{
    // controlled_project_rate is decoded into a double; the other figures are integers.
    return RecordSchema<R>{
        required("project_count", &R::projectCount),
        required("active_project_count", &R::activeProjectCount),
        required("jurisdiction_count", &R::jurisdictionCount),
        required("open_obligation_count", &R::openObligationCount),
        required("overdue_obligation_count", &R::overdueObligationCount),
        required("review_required_count", &R::reviewRequiredCount),
        required("controlled_project_count", &R::controlledProjectCount),
        required("controlled_project_rate", &R::controlledProjectRate),
        required("coverage_notice", &R::coverageNotice),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseGlobalJurisdiction)
{
    return RecordSchema<R>{
        required("id", &R::id),
        required("jurisdiction_code", &R::jurisdictionCode),
        required("jurisdiction_name", &R::jurisdictionName),
        required("practice_area", &R::practiceArea),
        required("version", &R::version),
        required("coverage_level", &R::coverageLevel),
        required("languages", &R::languages),
        required("source_count", &R::sourceCount),
        optional("effective_from", &R::effectiveFrom),
        optional("effective_until", &R::effectiveUntil),
        required("workflow_generation_allowed", &R::workflowGenerationAllowed),
        required("deterministic_legal_conclusion_allowed", &R::deterministicLegalConclusionAllowed),
        required("review_required", &R::reviewRequired),
    };
}

// Example: id " pk-1 " gives "pk-1". An id of spaces trims to empty and falls back, so code " CN",
// area "data " and version "2" give "CN|data|2".
std::string EnterpriseGlobalJurisdiction::paginationKey() const
{
    std::string key = text::trimmed(id);
    if (!key.empty())
        return key;
    return text::trimmed(jurisdictionCode) + '|' + text::trimmed(practiceArea) + '|' + text::trimmed(version);
}

// Example: conclusion false, review required and coverage "l0" with workflow allowed gives true.
// The same pack with coverage "L1" gives false.
bool EnterpriseGlobalJurisdiction::violatesDecisionBoundary() const
{
    return deterministicLegalConclusionAllowed || !reviewRequired ||
           (isCoverageL0(coverageLevel) && workflowGenerationAllowed);
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseGlobalScope)
{
    return RecordSchema<R>{
        required("jurisdiction", &R::jurisdiction),
        required("coverage_level", &R::coverageLevel),
        required("applicability", &R::applicability),
        optional("pack_id", &R::packID),
        optional("pack_version", &R::packVersion),
        required("workflow_generation_allowed", &R::workflowGenerationAllowed),
        required("deterministic_legal_conclusion_allowed", &R::deterministicLegalConclusionAllowed),
        required("review_required", &R::reviewRequired),
        required("reason", &R::reason),
    };
}

// Example: jurisdiction "SG" with pack "pk9" gives "SG-pk9", and without a pack "SG-L0". A present
// but empty pack gives "SG-", because value_or only fills in an absent one.
std::string EnterpriseGlobalScope::id() const
{
    return jurisdiction + '-' + packID.value_or("L0");
}

// Shares the catalogue's test, so a row and a pack with the same coverage text agree.
bool EnterpriseGlobalScope::isL0() const
{
    return isCoverageL0(coverageLevel);
}

// Outbound projects, their obligations and status changes.

BRANNOWAY_RECORD_DEFINITION(EnterpriseOutboundProjectCreate)
{
    // The whole questionnaire map goes out under one key. The project record returns only
    // questionnaire_version.
    return RecordSchema<R>{
        required("project_no", &R::projectNo),
        required("title", &R::title),
        required("project_type", &R::projectType),
        required("target_jurisdictions", &R::targetJurisdictions),
        required("business_activities", &R::businessActivities),
        required("questionnaire", &R::questionnaire),
        optional("planned_launch_date", &R::plannedLaunchDate),
        optional("matter_id", &R::matterID),
    };
}

// The pack rows stand between timezone and source_refs. The reviewed closing ends the table after
// decision_reason.
BRANNOWAY_RECORD_DEFINITION(EnterpriseGlobalObligation)
{
    return RecordSchema<R>{
        required("id", &R::id),
        required("project_id", &R::projectID),
        required("jurisdiction_code", &R::jurisdictionCode),
        required("practice_area", &R::practiceArea),
        required("title", &R::title),
        required("action", &R::action),
        required("applicability_status", &R::applicabilityStatus),
        required("criticality", &R::criticality),
        required("status", &R::status),
        optional("assignee_type", &R::assigneeType),
        optional("assignee_id", &R::assigneeID),
        optional("due_date", &R::dueDate),
        required("timezone", &R::timezone),
        core_rows::sourcePack<R>(),
        required("source_refs", &R::sourceRefs),
        required("evidence_requirements", &R::evidenceRequirements),
        required("evidence_refs", &R::evidenceRefs),
        optional("decision_reason", &R::decisionReason),
        core_rows::reviewedVersion<R>(),
    };
}

// scope_matrix and obligations decode through the scope and obligation tables, so one bad row
// fails the whole project. The version and time rows come before obligations.
BRANNOWAY_RECORD_DEFINITION(EnterpriseOutboundProject)
{
    return RecordSchema<R>{
        required("id", &R::id),
        optional("enterprise_id", &R::enterpriseID),
        optional("tenant_id", &R::tenantID),
        optional("workspace_id", &R::workspaceID),
        optional("matter_id", &R::matterID),
        required("project_no", &R::projectNo),
        required("title", &R::title),
        required("project_type", &R::projectType),
        required("status", &R::status),
        required("risk_level", &R::riskLevel),
        required("target_jurisdictions", &R::targetJurisdictions),
        required("business_activities", &R::businessActivities),
        required("questionnaire_version", &R::questionnaireVersion),
        required("scope_matrix", &R::scopeMatrix),
        required("missing_facts", &R::missingFacts),
        optional("planned_launch_date", &R::plannedLaunchDate),
        core_rows::versionAndTimes<R>(),
        required("obligations", &R::obligations),
    };
}

// Shared by obligation and entity transitions. expected_version carries the record's version, and
// evidence_refs is required even when empty.
BRANNOWAY_RECORD_DEFINITION(EnterpriseGlobalStatusTransition)
{
    return RecordSchema<R>{
        required("expected_version", &R::expectedVersion),
        required("target_status", &R::targetStatus),
        required("evidence_refs", &R::evidenceRefs),
        optional("decision_reason", &R::decisionReason),
    };
}

// Preflight assessments.

BRANNOWAY_RECORD_DEFINITION(EnterprisePreflightAssessmentCreate)
{
    // due_date follows the shared terms. The record inserts status between them and due_date.
    return RecordSchema<R>{
        core_rows::preflightTerms<R>(),
        optional("due_date", &R::dueDate),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterprisePreflightAssessment)
{
    // id and project_id precede the shared terms. government_submission_performed is read as the
    // service's boolean.
    return RecordSchema<R>{
        required("id", &R::id),
        required("project_id", &R::projectID),
        core_rows::preflightTerms<R>(),
        required("status", &R::status),
        optional("due_date", &R::dueDate),
        optional("external_authorization_ref", &R::externalAuthorizationRef),
        required("external_result_ref", &R::externalResultRef),
        required("evidence_refs", &R::evidenceRefs),
        required("review_status", &R::reviewStatus),
        required("government_submission_performed", &R::governmentSubmissionPerformed),
        core_rows::versionAndTimes<R>(),
    };
}

// external_result_ref is required, so an empty object still goes out as {}.
BRANNOWAY_RECORD_DEFINITION(EnterprisePreflightAssessmentTransition)
{
    return RecordSchema<R>{
        required("expected_version", &R::expectedVersion),
        required("target_status", &R::targetStatus),
        required("evidence_refs", &R::evidenceRefs),
        optional("external_authorization_ref", &R::externalAuthorizationRef),
        required("external_result_ref", &R::externalResultRef),
        optional("decision_reason", &R::decisionReason),
    };
}

// Foreign entities and licences.

BRANNOWAY_RECORD_DEFINITION(EnterpriseGlobalEntityCreate)
{
    // Only the two shared groups, in the same order the entity record uses around its status.
    return RecordSchema<R>{
        core_rows::entityIdentity<R>(),
        core_rows::entityStructure<R>(),
    };
}

// The record adds its identity rows in front and the ledger closing at the end.
BRANNOWAY_RECORD_DEFINITION(EnterpriseGlobalEntity)
{
    return RecordSchema<R>{
        required("id", &R::id),
        required("project_id", &R::projectID),
        core_rows::entityIdentity<R>(),
        // The entity's state stands between the two runs of keys its body sent.
        required("status", &R::status),
        core_rows::entityStructure<R>(),
        core_rows::sourcePackReviewedVersion<R>(),
    };
}

// The licence create body is just the two shared groups; the service supplies the entity, the
// project and the jurisdiction.
BRANNOWAY_RECORD_DEFINITION(EnterpriseGlobalLicenseCreate)
{
    return RecordSchema<R>{
        core_rows::licenseKind<R>(),
        core_rows::licenseTerm<R>(),
    };
}

// status stands between the kind and term groups, and evidence_refs comes before the ledger
// closing.
BRANNOWAY_RECORD_DEFINITION(EnterpriseGlobalLicense)
{
    return RecordSchema<R>{
        required("id", &R::id),
        required("project_id", &R::projectID),
        required("entity_id", &R::entityID),
        required("jurisdiction_code", &R::jurisdictionCode),
        core_rows::licenseKind<R>(),
        required("status", &R::status),
        core_rows::licenseTerm<R>(),
        required("evidence_refs", &R::evidenceRefs),
        core_rows::sourcePackReviewedVersion<R>(),
    };
}

// The issue and expiry dates are optional rows here, as in the licence's term group.
BRANNOWAY_RECORD_DEFINITION(EnterpriseGlobalLicenseTransition)
{
    return RecordSchema<R>{
        required("expected_version", &R::expectedVersion),
        required("target_status", &R::targetStatus),
        optional("issue_date", &R::issueDate),
        optional("expiry_date", &R::expiryDate),
        required("evidence_refs", &R::evidenceRefs),
        optional("decision_reason", &R::decisionReason),
    };
}

} // namespace brannoway
