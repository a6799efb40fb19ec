/*
 * Defines the JSON schemas of the investment family: the four terms types, the layered facts of a
 * body, the create and reassessment bodies, the decision boundary and the four records. A body's
 * schema embeds its facts, whose schema embeds the rule facts and inherits the terms' schema, and
 * then adds the body's pair, so encode writes one flat object. The record schemas come from
 * recordOverTerms, which combines the terms' schema, the record's reference member and the shared
 * register rows. The eight bodies are explicitly instantiated at the end, since their template
 * members are defined only in this file.
 */
#include "EnterpriseInvestment.h"

#include "Brannoway/globallegal/EnterpriseRegisterRows.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"

#include <utility>

namespace brannoway {

using namespace codec;

namespace investment_rows {

/// A record's table: its identity, project, reference (under its terms' key) and title, its
/// terms, the version, then the boundary.
template <typename Terms, typename R> FieldRows<R> recordOverTerms(std::string R::*reference)
{
    // The terms' key is passed as the reference key, so a record reads its reference under the
    // same key its create body sends it. The terms' rows are passed as inherited because each
    // record type derives from its terms type.
    return registerrows::recordRows(Terms::kReferenceKey, reference,
                                    FieldRows<R>{inherited<R>(Terms::schema())});
}

} // namespace investment_rows

// The terms of each register.

BRANNOWAY_RECORD_DEFINITION(EnterpriseInvestmentTransactionTerms)
{
    // There are twelve keys, one per member. The three optional keys are exactly the std::optional
    // members, so a change here must go together with the member types and the Arguments list.
    return RecordSchema<R>{
        required("buyer_entity_profile_id", &R::buyerEntityProfileID),
        optional("target_entity_profile_id", &R::targetEntityProfileID),
        required("target_entity_subject_sha256", &R::targetEntitySubjectSHA256),
        required("transaction_type", &R::transactionType),
        required("target_country_codes", &R::targetCountryCodes),
        required("industry_category", &R::industryCategory),
        required("transaction_stage", &R::transactionStage),
        required("consideration_band", &R::considerationBand),
        required("currency_code", &R::currencyCode),
        required("funding_source_category", &R::fundingSourceCategory),
        optional("data_room_index_sha256", &R::dataRoomIndexSHA256),
        optional("target_close_date", &R::targetCloseDate),
    };
}

// All eight keys are required, matching the eight plain std::string members and the eight types of
// Arguments.
BRANNOWAY_RECORD_DEFINITION(EnterpriseDueDiligenceReviewTerms)
{
    return RecordSchema<R>{
        required("investment_transaction_id", &R::investmentTransactionID),
        required("workstream", &R::workstream),
        required("risk_tier_candidate", &R::riskTierCandidate),
        required("scope_snapshot_sha256", &R::scopeSnapshotSHA256),
        required("question_list_sha256", &R::questionListSHA256),
        required("red_flag_summary_sha256", &R::redFlagSummarySHA256),
        required("remediation_category", &R::remediationCategory),
        required("review_status", &R::reviewStatus),
    };
}

// filing_deadline is the only optional key, matching the plan terms' one std::optional member.
BRANNOWAY_RECORD_DEFINITION(EnterpriseApprovalPlanTerms)
{
    return RecordSchema<R>{
        required("investment_transaction_id", &R::investmentTransactionID),
        required("approval_type", &R::approvalType),
        required("jurisdiction_codes", &R::jurisdictionCodes),
        required("trigger_status", &R::triggerStatus),
        required("authority_category", &R::authorityCategory),
        optional("filing_deadline", &R::filingDeadline),
        required("condition_category", &R::conditionCategory),
    };
}

// target_date and completion_evidence_sha256 are optional, matching the two std::optional members;
// every other key is required.
BRANNOWAY_RECORD_DEFINITION(EnterpriseClosingPlanTerms)
{
    return RecordSchema<R>{
        required("investment_transaction_id", &R::investmentTransactionID),
        required("plan_type", &R::planType),
        required("milestone_category", &R::milestoneCategory),
        required("owner_role_code", &R::ownerRoleCode),
        optional("target_date", &R::targetDate),
        required("prerequisite_sha256", &R::prerequisiteSHA256),
        required("progress_status", &R::progressStatus),
        optional("completion_evidence_sha256", &R::completionEvidenceSHA256),
    };
}

// The layers of a body.

template <typename Terms>
const RecordSchema<EnterpriseInvestmentFacts<Terms>> &EnterpriseInvestmentFacts<Terms>::schema()
{
    using R = EnterpriseInvestmentFacts;
    // The schema is built once on first use and reused by both bodies of this register. The rule
    // facts are written from the `rule` member, and the terms' keys from the base class.
    static const RecordSchema<R> kSchema{
        embedded<R>(&R::rule, EnterpriseInvestmentRuleFacts::schema()),
        inherited<R>(Terms::schema()),
    };
    return kSchema;
}

// The terms' values arrive flat in TermTypes order and are moved into Terms by aggregate
// initialization, so Arguments must list the types in the terms' member order. The five rule
// values follow in the rule facts' member order.
template <typename Terms, typename... TermTypes>
EnterpriseInvestmentCreateBody<Terms, EnterpriseInvestmentTermArguments<TermTypes...>>::
    EnterpriseInvestmentCreateBody(std::string reference, std::string title, TermTypes... terms,
                                   std::string jurisdictionCode, std::optional<std::string> rulePackID,
                                   std::optional<std::string> ruleVersion,
                                   std::vector<EnterpriseInvestmentRuleSourceReference> ruleSourceReferences,
                                   std::vector<EnterpriseInvestmentEvidenceReference> evidenceReferences)
    : m_reference(std::move(reference))
    , m_title(std::move(title))
    , m_facts{Terms{std::move(terms)...},
              {std::move(jurisdictionCode), std::move(rulePackID), std::move(ruleVersion),
               std::move(ruleSourceReferences), std::move(evidenceReferences)}}
{
}

template <typename Terms, typename... TermTypes>
const RecordSchema<EnterpriseInvestmentCreateBody<Terms, EnterpriseInvestmentTermArguments<TermTypes...>>> &
EnterpriseInvestmentCreateBody<Terms, EnterpriseInvestmentTermArguments<TermTypes...>>::schema()
{
    using R = EnterpriseInvestmentCreateBody;
    // The reference goes under the terms' key, for example `transaction_reference` for
    // transactions, or `plan_reference` for both plan registers.
    static const RecordSchema<R> kSchema{
        embedded<R>(&R::m_facts, EnterpriseInvestmentFacts<Terms>::schema()),
        required(Terms::kReferenceKey, &R::m_reference),
        required("title", &R::m_title),
    };
    return kSchema;
}

template <typename Terms, typename... TermTypes>
nlohmann::json
EnterpriseInvestmentCreateBody<Terms, EnterpriseInvestmentTermArguments<TermTypes...>>::encode() const
{
    // Writes through the shared static schema; nothing is validated here, as the constructor
    // checks nothing either.
    return schema().encode(*this);
}

template <typename Terms, typename... TermTypes>
EnterpriseInvestmentReassessmentBody<Terms, EnterpriseInvestmentTermArguments<TermTypes...>>::
    EnterpriseInvestmentReassessmentBody(
        std::int64_t expectedVersion, std::string reassessmentReason, TermTypes... terms,
        std::string jurisdictionCode, std::optional<std::string> rulePackID,
        std::optional<std::string> ruleVersion,
        std::vector<EnterpriseInvestmentRuleSourceReference> ruleSourceReferences,
        std::vector<EnterpriseInvestmentEvidenceReference> evidenceReferences)
    : m_expectedVersion(expectedVersion)
    , m_reason(std::move(reassessmentReason))
    , m_facts{Terms{std::move(terms)...},
              {std::move(jurisdictionCode), std::move(rulePackID), std::move(ruleVersion),
               std::move(ruleSourceReferences), std::move(evidenceReferences)}}
{
}

template <typename Terms, typename... TermTypes>
const RecordSchema<
    EnterpriseInvestmentReassessmentBody<Terms, EnterpriseInvestmentTermArguments<TermTypes...>>> &
EnterpriseInvestmentReassessmentBody<Terms, EnterpriseInvestmentTermArguments<TermTypes...>>::schema()
{
    using R = EnterpriseInvestmentReassessmentBody;
    // This uses the same facts layer as the create body, but the pair is the expected version and
    // the reason, so no reference or title key is ever written.
    static const RecordSchema<R> kSchema{
        embedded<R>(&R::m_facts, EnterpriseInvestmentFacts<Terms>::schema()),
        required("expected_version", &R::m_expectedVersion),
        required("reassessment_reason", &R::m_reason),
    };
    return kSchema;
}

template <typename Terms, typename... TermTypes>
nlohmann::json
EnterpriseInvestmentReassessmentBody<Terms, EnterpriseInvestmentTermArguments<TermTypes...>>::encode() const
{
    return schema().encode(*this);
}

// The eight bodies.

template class EnterpriseInvestmentCreateBody<EnterpriseInvestmentTransactionTerms>;
template class EnterpriseInvestmentCreateBody<EnterpriseDueDiligenceReviewTerms>;
template class EnterpriseInvestmentCreateBody<EnterpriseApprovalPlanTerms>;
template class EnterpriseInvestmentCreateBody<EnterpriseClosingPlanTerms>;
template class EnterpriseInvestmentReassessmentBody<EnterpriseInvestmentTransactionTerms>;
template class EnterpriseInvestmentReassessmentBody<EnterpriseDueDiligenceReviewTerms>;
template class EnterpriseInvestmentReassessmentBody<EnterpriseApprovalPlanTerms>;
template class EnterpriseInvestmentReassessmentBody<EnterpriseClosingPlanTerms>;

// The boundary, in its decoding order.

BRANNOWAY_RECORD_DEFINITION(EnterpriseInvestmentDecisionBoundary)
{
    // The rule facts are read first through the inherited schema, then the status, then the twelve
    // flags. Each flag row is what anyFlag below inspects.
    return RecordSchema<R>{
        inherited<R>(EnterpriseInvestmentRuleFacts::schema()),
        required("status", &R::status),
        flag("data_room_complete", &R::dataRoomComplete),
        flag("due_diligence_completed", &R::dueDiligenceCompleted),
        flag("investment_approval_confirmed", &R::investmentApprovalConfirmed),
        flag("national_security_clearance_confirmed", &R::nationalSecurityClearanceConfirmed),
        flag("merger_control_clearance_confirmed", &R::mergerControlClearanceConfirmed),
        flag("industry_approval_confirmed", &R::industryApprovalConfirmed),
        flag("financing_committed", &R::financingCommitted),
        flag("funds_transfer_completed", &R::fundsTransferCompleted),
        flag("signing_completed", &R::signingCompleted),
        flag("closing_completed", &R::closingCompleted),
        flag("post_closing_integration_completed", &R::postClosingIntegrationCompleted),
        flag("legal_clearance_granted", &R::legalClearanceGranted),
    };
}

bool EnterpriseInvestmentDecisionBoundary::violatesDecisionBoundary() const
{
    // Returns true as soon as any flag row reads true on this object; for example, a record with
    // only signingCompleted set returns true. A new bool member counts only once it has a flag row
    // in the schema above.
    return schema().anyFlag(*this);
}

// The records: identity, project, reference and title, the domain keys, the version, and the
// boundary from the same object.

BRANNOWAY_RECORD_DEFINITION(EnterpriseInvestmentTransaction)
{
    // Each record's schema is just the rows recordOverTerms builds, given the member that holds
    // that kind's reference.
    return RecordSchema<R>{
        investment_rows::recordOverTerms<EnterpriseInvestmentTransactionTerms>(&R::transactionReference)};
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseTransactionDueDiligenceReview)
{
    return RecordSchema<R>{
        investment_rows::recordOverTerms<EnterpriseDueDiligenceReviewTerms>(&R::reviewReference)};
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseInvestmentRegulatoryApprovalPlan)
{
    // Both plan registers use the key plan_reference, but each reads it into its own planReference
    // member.
    return RecordSchema<R>{investment_rows::recordOverTerms<EnterpriseApprovalPlanTerms>(&R::planReference)};
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseTransactionClosingPlan)
{
    return RecordSchema<R>{investment_rows::recordOverTerms<EnterpriseClosingPlanTerms>(&R::planReference)};
}

} // namespace brannoway
