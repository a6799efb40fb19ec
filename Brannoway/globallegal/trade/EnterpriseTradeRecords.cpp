/*
 * Describes how each trade record maps to its JSON keys: cross-border contracts, trade
 * transactions, party screenings with their sources and dispositions, and professional
 * assignments, plus the assignment's two helpers. Rows that several records share are built once
 * in trade_rows and spliced into each schema. The transaction terms schema is reused whole,
 * through inherited(), by both the create body and the stored transaction. Create bodies carry
 * only what the client sends, while stored records add identity, status, version, snapshots, flags
 * and times.
 */
#include "EnterpriseTradeRecords.h"

#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"

namespace brannoway {

using namespace codec;

namespace trade_rows {

/// The identity and place of a record that may name its tenant and workspace.
template <typename R> FieldRows<R> tenancy()
{
    // Tenant and workspace are optional so that records the service does not place in a tenant
    // still decode; the project is always required. The explicit <R> matters: these members are
    // declared in EnterpriseTradeRecordPlace, so &R::tenantID has that base as its class type, and
    // deduction alone would build rows for the base rather than for R.
    return FieldRows<R>{
        optional<R>("tenant_id", &R::tenantID),
        optional<R>("workspace_id", &R::workspaceID),
        required<R>("project_id", &R::projectID),
    };
}

/// The party a screening concerns and the sources consulted, as its create body sends them and
/// its record returns them.
template <typename R> FieldRows<R> screenedParty()
{
    // The same group serves the create body and the stored screening even though their members
    // differ in type: sourceRefs is a vector of EnterpriseScreeningSourceReference in one and a
    // vector of plain objects in the other. Each row takes its type from R's own member, and since
    // these members are declared in R itself no explicit <R> is needed.
    return FieldRows<R>{
        required("subject_type", &R::subjectType),
        required("subject_name", &R::subjectName),
        required("aliases", &R::aliases),
        required("ownership_snapshot", &R::ownershipSnapshot),
        required("data_source_type", &R::dataSourceType),
        optional("list_version", &R::listVersion),
        required("source_refs", &R::sourceRefs),
    };
}

/// A professional review's state, with the evidence that backs it under the record's own key.
template <typename R>
FieldRows<R> professionalReview(std::string_view evidenceKey, std::vector<JSONValue::Object> R::*evidence)
{
    // The evidence key and member are parameters because the contract stores its evidence as
    // evidence_refs and the screening stores it as professional_evidence_refs. The review members
    // come from EnterpriseTradeProfessionalReview, hence <R> on those rows; the evidence member is
    // R's own.
    return FieldRows<R>{
        required<R>("review_required", &R::reviewRequired),
        required<R>("review_status", &R::reviewStatus),
        optional<R>("professional_review_ref", &R::professionalReviewRef),
        required(evidenceKey, evidence),
        optional<R>("decision_reason", &R::decisionReason),
    };
}

} // namespace trade_rows

// Cross-border contracts.

BRANNOWAY_RECORD_DEFINITION(EnterpriseCrossBorderContractCreate)
{
    // Every term is its own required text except arbitration_institution, the one optional key;
    // the stored contract returns these terms collected in structured_terms instead.
    return RecordSchema<R>{
        required("title", &R::title),
        required("languages", &R::languages),
        required("contract_reference", &R::contractReference),
        required("contract_type", &R::contractType),
        required("applicable_law", &R::applicableLaw),
        required("dispute_resolution", &R::disputeResolution),
        optional("arbitration_institution", &R::arbitrationInstitution),
        required("governing_language", &R::governingLanguage),
        required("tax_terms", &R::taxTerms),
        required("payment_terms", &R::paymentTerms),
        required("delivery_terms", &R::deliveryTerms),
        required("sanctions_terms", &R::sanctionsTerms),
        required("export_control_terms", &R::exportControlTerms),
        required("data_terms", &R::dataTerms),
        required("ip_terms", &R::ipTerms),
        required("termination_terms", &R::terminationTerms),
        required("risk_level", &R::riskLevel),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseCrossBorderContract)
{
    // Identity, version and times belong to base structs and need <R>. legal_clearance_granted is
    // a required row rather than being left to the member's false default.
    return RecordSchema<R>{
        required<R>("id", &R::id),
        required("title", &R::title),
        required("languages", &R::languages),
        required("status", &R::status),
        required<R>("version", &R::version),
        trade_rows::tenancy<R>(),
        required("contract_reference", &R::contractReference),
        required("contract_type", &R::contractType),
        required("structured_terms", &R::structuredTerms),
        required("risk_level", &R::riskLevel),
        trade_rows::professionalReview<R>("evidence_refs", &R::evidenceRefs),
        required("input_snapshot_sha256", &R::inputSnapshotSHA256),
        required("legal_clearance_granted", &R::legalClearanceGranted),
        required<R>("decision_boundary", &R::decisionBoundary),
        required<R>("created_at", &R::createdAt),
        required<R>("updated_at", &R::updatedAt),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseParkContractReviewRequest)
{
    return RecordSchema<R>{
        required("expected_version", &R::expectedVersion),
        required("service_order_id", &R::serviceOrderID),
    };
}

// Trade transactions.

BRANNOWAY_RECORD_DEFINITION(EnterpriseTradeTransactionTerms)
{
    // One schema for the facts shared by the transaction create body and record; the two code
    // candidates and their basis are the only optional keys.
    return RecordSchema<R>{
        required("transaction_reference", &R::transactionReference),
        required("goods_or_service", &R::goodsOrService),
        required("origin_country", &R::originCountry),
        required("destination_country", &R::destinationCountry),
        required("end_user", &R::endUser),
        required("end_use", &R::endUse),
        optional("hs_code_candidate", &R::hsCodeCandidate),
        optional("export_control_code_candidate", &R::exportControlCodeCandidate),
        optional("classification_basis", &R::classificationBasis),
        required("risk_level", &R::riskLevel),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseTradeTransactionCreate)
{
    // inherited() splices the terms rows into this schema, which works because the create body
    // derives from EnterpriseTradeTransactionTerms. Its JSON is therefore the title plus the ten
    // terms keys in one flat object.
    return RecordSchema<R>{
        required("title", &R::title),
        inherited<R>(EnterpriseTradeTransactionTerms::schema()),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseTradeTransaction)
{
    // Both tenancy and terms are base-class members, so both groups are added with <R>; all three
    // flags are required keys.
    return RecordSchema<R>{
        required<R>("id", &R::id),
        required("title", &R::title),
        required("status", &R::status),
        required<R>("version", &R::version),
        trade_rows::tenancy<R>(),
        inherited<R>(EnterpriseTradeTransactionTerms::schema()),
        required("classification_assistance_only", &R::classificationAssistanceOnly),
        required("customs_declaration_performed", &R::customsDeclarationPerformed),
        required("legal_clearance_granted", &R::legalClearanceGranted),
        required("input_snapshot_sha256", &R::inputSnapshotSHA256),
        required<R>("decision_boundary", &R::decisionBoundary),
        required<R>("created_at", &R::createdAt),
        required<R>("updated_at", &R::updatedAt),
    };
}

// Party screenings.

BRANNOWAY_RECORD_DEFINITION(EnterpriseScreeningSourceReference)
{
    // Only the source identifier is required; the URL may be absent.
    return RecordSchema<R>{
        required("source_id", &R::sourceID),
        optional("source_url", &R::sourceURL),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterprisePartyScreeningCreate)
{
    // The external result's evidence is optional in the create body but required in the returned
    // record, which decodes it as a plain object.
    return RecordSchema<R>{
        trade_rows::screenedParty<R>(),
        optional("external_result_evidence", &R::externalResultEvidence),
        required("match_status", &R::matchStatus),
        required("match_reasons", &R::matchReasons),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterprisePartyScreening)
{
    // formal_source_verified is the one optional flag, kept as std::optional<bool> so that a
    // missing value stays distinct from false; the other flags are required.
    return RecordSchema<R>{
        required<R>("id", &R::id),
        trade_rows::tenancy<R>(),
        required("transaction_id", &R::transactionID),
        trade_rows::screenedParty<R>(),
        required("external_result_evidence", &R::externalResultEvidence),
        required("match_status", &R::matchStatus),
        required("match_reasons", &R::matchReasons),
        required("status", &R::status),
        required("screening_performed", &R::screeningPerformed),
        trade_rows::professionalReview<R>("professional_evidence_refs", &R::professionalEvidenceRefs),
        required("screening_input_snapshot_sha256", &R::screeningInputSnapshotSHA256),
        required("legal_clearance_granted", &R::legalClearanceGranted),
        optional("formal_source_verified", &R::formalSourceVerified),
        required<R>("decision_boundary", &R::decisionBoundary),
        required<R>("version", &R::version),
        required<R>("created_at", &R::createdAt),
        required<R>("updated_at", &R::updatedAt),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseScreeningDisposition)
{
    // All four keys are required, so a disposition always carries its evidence list and reason.
    return RecordSchema<R>{
        required("expected_version", &R::expectedVersion),
        required("target_status", &R::targetStatus),
        required("evidence_refs", &R::evidenceRefs),
        required("decision_reason", &R::decisionReason),
    };
}

// Professional assignments.

BRANNOWAY_RECORD_DEFINITION(EnterpriseProfessionalAssignmentCreate)
{
    // Enterprise mode names the law firm and the reviewer directly.
    return RecordSchema<R>{
        required("resource_type", &R::resourceType),
        required("resource_id", &R::resourceID),
        required("law_firm_id", &R::lawFirmID),
        required("assigned_reviewer_user_id", &R::assignedReviewerUserID),
        required("valid_until", &R::validUntil),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseParkProfessionalAssignmentCreate)
{
    // Park mode sends the service order and the resource version instead of a reviewer.
    return RecordSchema<R>{
        required("resource_type", &R::resourceType),
        required("resource_id", &R::resourceID),
        required("service_order_id", &R::serviceOrderID),
        required("expected_resource_version", &R::expectedResourceVersion),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseProfessionalAssignment)
{
    // Built row by row rather than from trade_rows, because the assignment derives from no shared
    // base and names its workspace enterprise_workspace_id. Only identity, project, resource,
    // reviewer, status, conflict status, resource snapshot, validity end, version and times are
    // required. The rest, including the clearance flag and the decision boundary, are optional.
    return RecordSchema<R>{
        required("id", &R::id),
        optional("tenant_id", &R::tenantID),
        optional("enterprise_workspace_id", &R::enterpriseWorkspaceID),
        optional("law_firm_workspace_id", &R::lawFirmWorkspaceID),
        optional("law_firm_organization_id", &R::lawFirmOrganizationID),
        required("project_id", &R::projectID),
        optional("matter_id", &R::matterID),
        optional("service_order_id", &R::serviceOrderID),
        optional("service_assignment_id", &R::serviceAssignmentID),
        required("resource_type", &R::resourceType),
        required("resource_id", &R::resourceID),
        optional("law_firm_id", &R::lawFirmID),
        required("assigned_reviewer_user_id", &R::assignedReviewerUserID),
        optional("provisioning_id", &R::provisioningID),
        required("status", &R::status),
        required("conflict_status", &R::conflictStatus),
        optional("conflict_reference", &R::conflictReference),
        optional("conflict_evidence_sha256", &R::conflictEvidenceSHA256),
        optional("conflict_rule_references", &R::conflictRuleReferences),
        optional("conflict_reviewed_by_user_id", &R::conflictReviewedByUserID),
        optional("conflict_reviewed_at", &R::conflictReviewedAt),
        optional("subject_snapshot_sha256", &R::subjectSnapshotSHA256),
        required("resource_input_snapshot_sha256", &R::resourceInputSnapshotSHA256),
        optional("resource_version_snapshot", &R::resourceVersionSnapshot),
        optional("list_version_snapshot", &R::listVersionSnapshot),
        optional("authorization_start_at", &R::authorizationStartAt),
        optional("authorization_end_at", &R::authorizationEndAt),
        optional("valid_from", &R::validFrom),
        required("valid_until", &R::validUntil),
        optional("enterprise_summary", &R::enterpriseSummary),
        optional("project_summary", &R::projectSummary),
        optional("resource_summary", &R::resourceSummary),
        optional("conflict_check_id", &R::conflictCheckID),
        optional("conflict_rule_version", &R::conflictRuleVersion),
        optional("conflict_party_snapshot_sha256", &R::conflictPartySnapshotSHA256),
        optional("screening_list_version", &R::screeningListVersion),
        optional("result_decision", &R::resultDecision),
        optional("result_reason", &R::resultReason),
        optional("result_evidence_refs", &R::resultEvidenceRefs),
        optional("legal_clearance_granted", &R::legalClearanceGranted),
        optional("decision_boundary", &R::decisionBoundary),
        required("version", &R::version),
        required("created_at", &R::createdAt),
        required("updated_at", &R::updatedAt),
    };
}

std::string EnterpriseProfessionalAssignment::displayTitle() const
{
    if (resourceSummary) {
        // The keys are tried in this order and the first one present wins. For example, a summary
        // holding only reference "C-7" yields "C-7", while an absent summary or one with neither
        // key falls through to resourceID.
        for (const char *key : {"title", "reference"}) {
            if (const auto entry = resourceSummary->find(key); entry != resourceSummary->end())
                return entry->second;
        }
    }
    return resourceID;
}

bool EnterpriseProfessionalAssignment::violatesDecisionBoundary() const
{
    // value_or(false) maps both an absent flag and an explicit false to false, so only a returned
    // true reports a violation.
    return legalClearanceGranted.value_or(false);
}

} // namespace brannoway
