#include "EnterpriseInvestment.h"

#include "Brannoway/globallegal/EnterpriseRegisterRows.h"
#include "Brannoway/support/RecordCodec.h"

#include <utility>

namespace brannoway {

using namespace codec;

namespace investment_rows {

/// A facts record's table: the rule facts first, then the register's terms.
template <typename R, typename Terms> FieldRows<R> factsRows()
{
    return FieldRows<R>{
        embedded<R>(&R::rule, EnterpriseInvestmentRuleFacts::schema()),
        inherited<R>(Terms::schema()),
    };
}

EnterpriseInvestmentRuleFacts
ruleFacts(std::string jurisdictionCode, std::optional<std::string> rulePackID,
          std::optional<std::string> ruleVersion,
          std::vector<EnterpriseInvestmentRuleSourceReference> ruleSourceReferences,
          std::vector<EnterpriseInvestmentEvidenceReference> evidenceReferences)
{
    return {std::move(jurisdictionCode), std::move(rulePackID), std::move(ruleVersion),
            std::move(ruleSourceReferences), std::move(evidenceReferences)};
}

} // namespace investment_rows

// The terms of each register.

const RecordSchema<EnterpriseInvestmentTransactionTerms> &EnterpriseInvestmentTransactionTerms::schema()
{
    using R = EnterpriseInvestmentTransactionTerms;
    static const RecordSchema<R> kSchema{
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
    return kSchema;
}

const RecordSchema<EnterpriseDueDiligenceReviewTerms> &EnterpriseDueDiligenceReviewTerms::schema()
{
    using R = EnterpriseDueDiligenceReviewTerms;
    static const RecordSchema<R> kSchema{
        required("investment_transaction_id", &R::investmentTransactionID),
        required("workstream", &R::workstream),
        required("risk_tier_candidate", &R::riskTierCandidate),
        required("scope_snapshot_sha256", &R::scopeSnapshotSHA256),
        required("question_list_sha256", &R::questionListSHA256),
        required("red_flag_summary_sha256", &R::redFlagSummarySHA256),
        required("remediation_category", &R::remediationCategory),
        required("review_status", &R::reviewStatus),
    };
    return kSchema;
}

const RecordSchema<EnterpriseApprovalPlanTerms> &EnterpriseApprovalPlanTerms::schema()
{
    using R = EnterpriseApprovalPlanTerms;
    static const RecordSchema<R> kSchema{
        required("investment_transaction_id", &R::investmentTransactionID),
        required("approval_type", &R::approvalType),
        required("jurisdiction_codes", &R::jurisdictionCodes),
        required("trigger_status", &R::triggerStatus),
        required("authority_category", &R::authorityCategory),
        optional("filing_deadline", &R::filingDeadline),
        required("condition_category", &R::conditionCategory),
    };
    return kSchema;
}

const RecordSchema<EnterpriseClosingPlanTerms> &EnterpriseClosingPlanTerms::schema()
{
    using R = EnterpriseClosingPlanTerms;
    static const RecordSchema<R> kSchema{
        required("investment_transaction_id", &R::investmentTransactionID),
        required("plan_type", &R::planType),
        required("milestone_category", &R::milestoneCategory),
        required("owner_role_code", &R::ownerRoleCode),
        optional("target_date", &R::targetDate),
        required("prerequisite_sha256", &R::prerequisiteSHA256),
        required("progress_status", &R::progressStatus),
        optional("completion_evidence_sha256", &R::completionEvidenceSHA256),
    };
    return kSchema;
}

// The layers of a body.

const RecordSchema<EnterpriseInvestmentRuleFacts> &EnterpriseInvestmentRuleFacts::schema()
{
    static const RecordSchema<EnterpriseInvestmentRuleFacts> kSchema{
        registerrows::jurisdictionAndRuleBasis<EnterpriseInvestmentRuleFacts>()};
    return kSchema;
}

const RecordSchema<EnterpriseInvestmentFacts> &EnterpriseInvestmentFacts::schema()
{
    static const RecordSchema<EnterpriseInvestmentFacts> kSchema{
        investment_rows::factsRows<EnterpriseInvestmentFacts, EnterpriseInvestmentTransactionTerms>()};
    return kSchema;
}

const RecordSchema<EnterpriseDueDiligenceFacts> &EnterpriseDueDiligenceFacts::schema()
{
    static const RecordSchema<EnterpriseDueDiligenceFacts> kSchema{
        investment_rows::factsRows<EnterpriseDueDiligenceFacts, EnterpriseDueDiligenceReviewTerms>()};
    return kSchema;
}

const RecordSchema<EnterpriseApprovalFacts> &EnterpriseApprovalFacts::schema()
{
    static const RecordSchema<EnterpriseApprovalFacts> kSchema{
        investment_rows::factsRows<EnterpriseApprovalFacts, EnterpriseApprovalPlanTerms>()};
    return kSchema;
}

const RecordSchema<EnterpriseClosingFacts> &EnterpriseClosingFacts::schema()
{
    static const RecordSchema<EnterpriseClosingFacts> kSchema{
        investment_rows::factsRows<EnterpriseClosingFacts, EnterpriseClosingPlanTerms>()};
    return kSchema;
}

template <typename Facts>
EnterpriseInvestmentCreateBody<Facts>::EnterpriseInvestmentCreateBody(std::string reference,
                                                                      std::string title, Facts facts)
    : m_reference(std::move(reference))
    , m_title(std::move(title))
    , m_facts(std::move(facts))
{
}

template <typename Facts>
const RecordSchema<EnterpriseInvestmentCreateBody<Facts>> &EnterpriseInvestmentCreateBody<Facts>::schema()
{
    using R = EnterpriseInvestmentCreateBody;
    static const RecordSchema<R> kSchema{
        embedded<R>(&R::m_facts, Facts::schema()),
        required(Facts::kReferenceKey, &R::m_reference),
        required("title", &R::m_title),
    };
    return kSchema;
}

template <typename Facts> nlohmann::json EnterpriseInvestmentCreateBody<Facts>::encode() const
{
    return schema().encode(*this);
}

template <typename Facts>
EnterpriseInvestmentReassessmentBody<Facts>::EnterpriseInvestmentReassessmentBody(
    std::int64_t expectedVersion, std::string reason, Facts facts)
    : m_expectedVersion(expectedVersion)
    , m_reason(std::move(reason))
    , m_facts(std::move(facts))
{
}

template <typename Facts>
const RecordSchema<EnterpriseInvestmentReassessmentBody<Facts>> &
EnterpriseInvestmentReassessmentBody<Facts>::schema()
{
    using R = EnterpriseInvestmentReassessmentBody;
    static const RecordSchema<R> kSchema{
        embedded<R>(&R::m_facts, Facts::schema()),
        required("expected_version", &R::m_expectedVersion),
        required("reassessment_reason", &R::m_reason),
    };
    return kSchema;
}

template <typename Facts> nlohmann::json EnterpriseInvestmentReassessmentBody<Facts>::encode() const
{
    return schema().encode(*this);
}

template class EnterpriseInvestmentCreateBody<EnterpriseInvestmentFacts>;
template class EnterpriseInvestmentCreateBody<EnterpriseDueDiligenceFacts>;
template class EnterpriseInvestmentCreateBody<EnterpriseApprovalFacts>;
template class EnterpriseInvestmentCreateBody<EnterpriseClosingFacts>;
template class EnterpriseInvestmentReassessmentBody<EnterpriseInvestmentFacts>;
template class EnterpriseInvestmentReassessmentBody<EnterpriseDueDiligenceFacts>;
template class EnterpriseInvestmentReassessmentBody<EnterpriseApprovalFacts>;
template class EnterpriseInvestmentReassessmentBody<EnterpriseClosingFacts>;

// The eight bodies.

EnterpriseInvestmentTransactionCreate::EnterpriseInvestmentTransactionCreate(
    std::string transactionReference, std::string title, std::string buyerEntityProfileID,
    std::optional<std::string> targetEntityProfileID, std::string targetEntitySubjectSHA256,
    std::string transactionType, std::vector<std::string> targetCountryCodes, std::string industryCategory,
    std::string transactionStage, std::string considerationBand, std::string currencyCode,
    std::string fundingSourceCategory, std::optional<std::string> dataRoomIndexSHA256,
    std::optional<std::string> targetCloseDate, std::string jurisdictionCode,
    std::optional<std::string> rulePackID, std::optional<std::string> ruleVersion,
    std::vector<EnterpriseInvestmentRuleSourceReference> ruleSourceReferences,
    std::vector<EnterpriseInvestmentEvidenceReference> evidenceReferences)
    : EnterpriseInvestmentCreateBody(
          std::move(transactionReference), std::move(title),
          {{std::move(buyerEntityProfileID), std::move(targetEntityProfileID),
            std::move(targetEntitySubjectSHA256), std::move(transactionType), std::move(targetCountryCodes),
            std::move(industryCategory), std::move(transactionStage), std::move(considerationBand),
            std::move(currencyCode), std::move(fundingSourceCategory), std::move(dataRoomIndexSHA256),
            std::move(targetCloseDate)},
           investment_rows::ruleFacts(std::move(jurisdictionCode), std::move(rulePackID),
                                      std::move(ruleVersion), std::move(ruleSourceReferences),
                                      std::move(evidenceReferences))})
{
}

EnterpriseInvestmentTransactionReassessment::EnterpriseInvestmentTransactionReassessment(
    std::int64_t expectedVersion, std::string reassessmentReason, std::string buyerEntityProfileID,
    std::optional<std::string> targetEntityProfileID, std::string targetEntitySubjectSHA256,
    std::string transactionType, std::vector<std::string> targetCountryCodes, std::string industryCategory,
    std::string transactionStage, std::string considerationBand, std::string currencyCode,
    std::string fundingSourceCategory, std::optional<std::string> dataRoomIndexSHA256,
    std::optional<std::string> targetCloseDate, std::string jurisdictionCode,
    std::optional<std::string> rulePackID, std::optional<std::string> ruleVersion,
    std::vector<EnterpriseInvestmentRuleSourceReference> ruleSourceReferences,
    std::vector<EnterpriseInvestmentEvidenceReference> evidenceReferences)
    : EnterpriseInvestmentReassessmentBody(
          expectedVersion, std::move(reassessmentReason),
          {{std::move(buyerEntityProfileID), std::move(targetEntityProfileID),
            std::move(targetEntitySubjectSHA256), std::move(transactionType), std::move(targetCountryCodes),
            std::move(industryCategory), std::move(transactionStage), std::move(considerationBand),
            std::move(currencyCode), std::move(fundingSourceCategory), std::move(dataRoomIndexSHA256),
            std::move(targetCloseDate)},
           investment_rows::ruleFacts(std::move(jurisdictionCode), std::move(rulePackID),
                                      std::move(ruleVersion), std::move(ruleSourceReferences),
                                      std::move(evidenceReferences))})
{
}

EnterpriseTransactionDueDiligenceReviewCreate::EnterpriseTransactionDueDiligenceReviewCreate(
    std::string reviewReference, std::string title, std::string investmentTransactionID,
    std::string workstream, std::string riskTierCandidate, std::string scopeSnapshotSHA256,
    std::string questionListSHA256, std::string redFlagSummarySHA256, std::string remediationCategory,
    std::string reviewStatus, std::string jurisdictionCode, std::optional<std::string> rulePackID,
    std::optional<std::string> ruleVersion,
    std::vector<EnterpriseInvestmentRuleSourceReference> ruleSourceReferences,
    std::vector<EnterpriseInvestmentEvidenceReference> evidenceReferences)
    : EnterpriseInvestmentCreateBody(
          std::move(reviewReference), std::move(title),
          {{std::move(investmentTransactionID), std::move(workstream), std::move(riskTierCandidate),
            std::move(scopeSnapshotSHA256), std::move(questionListSHA256), std::move(redFlagSummarySHA256),
            std::move(remediationCategory), std::move(reviewStatus)},
           investment_rows::ruleFacts(std::move(jurisdictionCode), std::move(rulePackID),
                                      std::move(ruleVersion), std::move(ruleSourceReferences),
                                      std::move(evidenceReferences))})
{
}

EnterpriseTransactionDueDiligenceReviewReassessment::EnterpriseTransactionDueDiligenceReviewReassessment(
    std::int64_t expectedVersion, std::string reassessmentReason, std::string investmentTransactionID,
    std::string workstream, std::string riskTierCandidate, std::string scopeSnapshotSHA256,
    std::string questionListSHA256, std::string redFlagSummarySHA256, std::string remediationCategory,
    std::string reviewStatus, std::string jurisdictionCode, std::optional<std::string> rulePackID,
    std::optional<std::string> ruleVersion,
    std::vector<EnterpriseInvestmentRuleSourceReference> ruleSourceReferences,
    std::vector<EnterpriseInvestmentEvidenceReference> evidenceReferences)
    : EnterpriseInvestmentReassessmentBody(
          expectedVersion, std::move(reassessmentReason),
          {{std::move(investmentTransactionID), std::move(workstream), std::move(riskTierCandidate),
            std::move(scopeSnapshotSHA256), std::move(questionListSHA256), std::move(redFlagSummarySHA256),
            std::move(remediationCategory), std::move(reviewStatus)},
           investment_rows::ruleFacts(std::move(jurisdictionCode), std::move(rulePackID),
                                      std::move(ruleVersion), std::move(ruleSourceReferences),
                                      std::move(evidenceReferences))})
{
}

EnterpriseInvestmentRegulatoryApprovalPlanCreate::EnterpriseInvestmentRegulatoryApprovalPlanCreate(
    std::string planReference, std::string title, std::string investmentTransactionID,
    std::string approvalType, std::vector<std::string> jurisdictionCodes, std::string triggerStatus,
    std::string authorityCategory, std::optional<std::string> filingDeadline, std::string conditionCategory,
    std::string jurisdictionCode, std::optional<std::string> rulePackID,
    std::optional<std::string> ruleVersion,
    std::vector<EnterpriseInvestmentRuleSourceReference> ruleSourceReferences,
    std::vector<EnterpriseInvestmentEvidenceReference> evidenceReferences)
    : EnterpriseInvestmentCreateBody(
          std::move(planReference), std::move(title),
          {{std::move(investmentTransactionID), std::move(approvalType), std::move(jurisdictionCodes),
            std::move(triggerStatus), std::move(authorityCategory), std::move(filingDeadline),
            std::move(conditionCategory)},
           investment_rows::ruleFacts(std::move(jurisdictionCode), std::move(rulePackID),
                                      std::move(ruleVersion), std::move(ruleSourceReferences),
                                      std::move(evidenceReferences))})
{
}

EnterpriseInvestmentRegulatoryApprovalPlanReassessment::
    EnterpriseInvestmentRegulatoryApprovalPlanReassessment(
        std::int64_t expectedVersion, std::string reassessmentReason, std::string investmentTransactionID,
        std::string approvalType, std::vector<std::string> jurisdictionCodes, std::string triggerStatus,
        std::string authorityCategory, std::optional<std::string> filingDeadline,
        std::string conditionCategory, std::string jurisdictionCode, std::optional<std::string> rulePackID,
        std::optional<std::string> ruleVersion,
        std::vector<EnterpriseInvestmentRuleSourceReference> ruleSourceReferences,
        std::vector<EnterpriseInvestmentEvidenceReference> evidenceReferences)
    : EnterpriseInvestmentReassessmentBody(
          expectedVersion, std::move(reassessmentReason),
          {{std::move(investmentTransactionID), std::move(approvalType), std::move(jurisdictionCodes),
            std::move(triggerStatus), std::move(authorityCategory), std::move(filingDeadline),
            std::move(conditionCategory)},
           investment_rows::ruleFacts(std::move(jurisdictionCode), std::move(rulePackID),
                                      std::move(ruleVersion), std::move(ruleSourceReferences),
                                      std::move(evidenceReferences))})
{
}

EnterpriseTransactionClosingPlanCreate::EnterpriseTransactionClosingPlanCreate(
    std::string planReference, std::string title, std::string investmentTransactionID, std::string planType,
    std::string milestoneCategory, std::string ownerRoleCode, std::optional<std::string> targetDate,
    std::string prerequisiteSHA256, std::string progressStatus,
    std::optional<std::string> completionEvidenceSHA256, std::string jurisdictionCode,
    std::optional<std::string> rulePackID, std::optional<std::string> ruleVersion,
    std::vector<EnterpriseInvestmentRuleSourceReference> ruleSourceReferences,
    std::vector<EnterpriseInvestmentEvidenceReference> evidenceReferences)
    : EnterpriseInvestmentCreateBody(
          std::move(planReference), std::move(title),
          {{std::move(investmentTransactionID), std::move(planType), std::move(milestoneCategory),
            std::move(ownerRoleCode), std::move(targetDate), std::move(prerequisiteSHA256),
            std::move(progressStatus), std::move(completionEvidenceSHA256)},
           investment_rows::ruleFacts(std::move(jurisdictionCode), std::move(rulePackID),
                                      std::move(ruleVersion), std::move(ruleSourceReferences),
                                      std::move(evidenceReferences))})
{
}

EnterpriseTransactionClosingPlanReassessment::EnterpriseTransactionClosingPlanReassessment(
    std::int64_t expectedVersion, std::string reassessmentReason, std::string investmentTransactionID,
    std::string planType, std::string milestoneCategory, std::string ownerRoleCode,
    std::optional<std::string> targetDate, std::string prerequisiteSHA256, std::string progressStatus,
    std::optional<std::string> completionEvidenceSHA256, std::string jurisdictionCode,
    std::optional<std::string> rulePackID, std::optional<std::string> ruleVersion,
    std::vector<EnterpriseInvestmentRuleSourceReference> ruleSourceReferences,
    std::vector<EnterpriseInvestmentEvidenceReference> evidenceReferences)
    : EnterpriseInvestmentReassessmentBody(
          expectedVersion, std::move(reassessmentReason),
          {{std::move(investmentTransactionID), std::move(planType), std::move(milestoneCategory),
            std::move(ownerRoleCode), std::move(targetDate), std::move(prerequisiteSHA256),
            std::move(progressStatus), std::move(completionEvidenceSHA256)},
           investment_rows::ruleFacts(std::move(jurisdictionCode), std::move(rulePackID),
                                      std::move(ruleVersion), std::move(ruleSourceReferences),
                                      std::move(evidenceReferences))})
{
}

// The boundary, in its decoding order.

const RecordSchema<EnterpriseInvestmentDecisionBoundary> &EnterpriseInvestmentDecisionBoundary::schema()
{
    using R = EnterpriseInvestmentDecisionBoundary;
    static const RecordSchema<R> kSchema{
        registerrows::jurisdictionAndRuleBasis<R>(),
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
    return kSchema;
}

bool EnterpriseInvestmentDecisionBoundary::violatesDecisionBoundary() const
{
    return schema().anyFlag(*this);
}

// The records: identity, project, reference and title, the domain keys, the version, and the
// boundary from the same object.

const RecordSchema<EnterpriseInvestmentTransaction> &EnterpriseInvestmentTransaction::schema()
{
    using R = EnterpriseInvestmentTransaction;
    static const RecordSchema<R> kSchema{
        registerrows::recordRows("transaction_reference", &R::transactionReference,
                                 FieldRows<R>{inherited<R>(EnterpriseInvestmentTransactionTerms::schema())})};
    return kSchema;
}

const RecordSchema<EnterpriseTransactionDueDiligenceReview> &EnterpriseTransactionDueDiligenceReview::schema()
{
    using R = EnterpriseTransactionDueDiligenceReview;
    static const RecordSchema<R> kSchema{
        registerrows::recordRows("review_reference", &R::reviewReference,
                                 FieldRows<R>{inherited<R>(EnterpriseDueDiligenceReviewTerms::schema())})};
    return kSchema;
}

const RecordSchema<EnterpriseInvestmentRegulatoryApprovalPlan> &
EnterpriseInvestmentRegulatoryApprovalPlan::schema()
{
    using R = EnterpriseInvestmentRegulatoryApprovalPlan;
    static const RecordSchema<R> kSchema{
        registerrows::recordRows("plan_reference", &R::planReference,
                                 FieldRows<R>{inherited<R>(EnterpriseApprovalPlanTerms::schema())})};
    return kSchema;
}

const RecordSchema<EnterpriseTransactionClosingPlan> &EnterpriseTransactionClosingPlan::schema()
{
    using R = EnterpriseTransactionClosingPlan;
    static const RecordSchema<R> kSchema{
        registerrows::recordRows("plan_reference", &R::planReference,
                                 FieldRows<R>{inherited<R>(EnterpriseClosingPlanTerms::schema())})};
    return kSchema;
}

BRANNOWAY_RECORD_CODEC(EnterpriseInvestmentTransactionTerms)
BRANNOWAY_RECORD_CODEC(EnterpriseDueDiligenceReviewTerms)
BRANNOWAY_RECORD_CODEC(EnterpriseApprovalPlanTerms)
BRANNOWAY_RECORD_CODEC(EnterpriseClosingPlanTerms)
BRANNOWAY_RECORD_CODEC(EnterpriseInvestmentDecisionBoundary)
BRANNOWAY_RECORD_CODEC(EnterpriseInvestmentTransaction)
BRANNOWAY_RECORD_CODEC(EnterpriseTransactionDueDiligenceReview)
BRANNOWAY_RECORD_CODEC(EnterpriseInvestmentRegulatoryApprovalPlan)
BRANNOWAY_RECORD_CODEC(EnterpriseTransactionClosingPlan)

} // namespace brannoway
