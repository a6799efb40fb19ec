#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalRecords.h"
#include "Brannoway/globallegal/EnterpriseRegisterParts.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brannoway {

// The investment family: investment transactions, transaction due-diligence reviews,
// regulatory approval plans and transaction closing plans of an outbound project. Targets,
// data rooms and findings travel as digests and codes. The client completes no data room or
// due diligence, confirms no approval or clearance, commits no financing, transfers no funds,
// signs and closes nothing and grants no legal clearance; a record whose boundary states any
// of these crosses the decision boundary.
//
// A body is one flat JSON object written by three layers of its own: the rule facts, the
// register's facts and the body's pair (reference and title, or expected version and reason).
// No key of one layer is a key of another. Bodies are only sent; records are only received,
// their own keys read first and the boundary's from the same object after them.

using EnterpriseInvestmentRuleSourceReference =
    EnterpriseRegisterRuleSourceReference<EnterpriseRuleVersionPresence::Required>;
using EnterpriseInvestmentEvidenceReference = EnterpriseRegisterEvidenceReference;
/// The history row of a record of any of the four registers.
using EnterpriseInvestmentTransactionRevision =
    EnterpriseRegisterRevision<EnterpriseRevisionStyle{.separator = ':',
                                                       .resourceFields = true,
                                                       .changeTypesMayBeMissing = false,
                                                       .changeReasonFallback = false}>;

/// The rule envelope of a body.
using EnterpriseInvestmentRuleFacts = EnterpriseRegisterBodyBasis<EnterpriseInvestmentRuleSourceReference,
                                                                  EnterpriseInvestmentEvidenceReference>;

/// The types of a register's terms in the order of its members: its bodies take them flat,
/// between their pair and the rule facts.
template <typename... Types> struct EnterpriseInvestmentTermArguments
{
};

// The domain fields of each register (its terms), written once: its bodies send them beside the
// rule facts, and its record reads them under the same keys. Each terms type names the key under
// which its create body sends the entry's reference, and its members' types as the bodies take
// them.

struct EnterpriseInvestmentTransactionTerms
{
    static constexpr std::string_view kReferenceKey = "transaction_reference";
    using Arguments =
        EnterpriseInvestmentTermArguments<std::string, std::optional<std::string>, std::string, std::string,
                                          std::vector<std::string>, std::string, std::string, std::string,
                                          std::string, std::string, std::optional<std::string>,
                                          std::optional<std::string>>;

    std::string buyerEntityProfileID;
    std::optional<std::string> targetEntityProfileID;
    std::string targetEntitySubjectSHA256;
    std::string transactionType;
    std::vector<std::string> targetCountryCodes;
    std::string industryCategory;
    std::string transactionStage;
    std::string considerationBand;
    std::string currencyCode;
    std::string fundingSourceCategory;
    std::optional<std::string> dataRoomIndexSHA256;
    std::optional<std::string> targetCloseDate;

    BRANNOWAY_RECORD(EnterpriseInvestmentTransactionTerms);
};

struct EnterpriseDueDiligenceReviewTerms
{
    static constexpr std::string_view kReferenceKey = "review_reference";
    using Arguments = EnterpriseInvestmentTermArguments<std::string, std::string, std::string, std::string,
                                                        std::string, std::string, std::string, std::string>;

    /// The `id` of the investment transaction under review.
    std::string investmentTransactionID;
    std::string workstream;
    std::string riskTierCandidate;
    std::string scopeSnapshotSHA256;
    std::string questionListSHA256;
    std::string redFlagSummarySHA256;
    std::string remediationCategory;
    /// The review's own status; the boundary's `status` is the governance state.
    std::string reviewStatus;

    BRANNOWAY_RECORD(EnterpriseDueDiligenceReviewTerms);
};

struct EnterpriseApprovalPlanTerms
{
    static constexpr std::string_view kReferenceKey = "plan_reference";
    using Arguments =
        EnterpriseInvestmentTermArguments<std::string, std::string, std::vector<std::string>, std::string,
                                          std::string, std::optional<std::string>, std::string>;

    std::string investmentTransactionID;
    std::string approvalType;
    /// The approval's jurisdictions, apart from the rule facts' one jurisdiction.
    std::vector<std::string> jurisdictionCodes;
    std::string triggerStatus;
    std::string authorityCategory;
    std::optional<std::string> filingDeadline;
    std::string conditionCategory;

    BRANNOWAY_RECORD(EnterpriseApprovalPlanTerms);
};

struct EnterpriseClosingPlanTerms
{
    static constexpr std::string_view kReferenceKey = "plan_reference";
    using Arguments = EnterpriseInvestmentTermArguments<std::string, std::string, std::string, std::string,
                                                        std::optional<std::string>, std::string, std::string,
                                                        std::optional<std::string>>;

    std::string investmentTransactionID;
    std::string planType;
    std::string milestoneCategory;
    std::string ownerRoleCode;
    std::optional<std::string> targetDate;
    std::string prerequisiteSHA256;
    /// The milestone's progress; the boundary's `status` is the governance state.
    std::string progressStatus;
    std::optional<std::string> completionEvidenceSHA256;

    BRANNOWAY_RECORD(EnterpriseClosingPlanTerms);
};

/// What a body of a register sends beside its pair: the rule facts, then the register's terms.
template <typename Terms> struct EnterpriseInvestmentFacts : Terms
{
    EnterpriseInvestmentRuleFacts rule;

    static const codec::RecordSchema<EnterpriseInvestmentFacts> &schema();
};

// The bodies of a register, built from flat arguments in the order of their fields: the pair,
// the terms' members, then the rule facts' five. They store what they are given and check
// nothing.

template <typename Terms, typename Arguments = typename Terms::Arguments>
class EnterpriseInvestmentCreateBody;
template <typename Terms, typename Arguments = typename Terms::Arguments>
class EnterpriseInvestmentReassessmentBody;

/// A create body: the entry's reference (under the terms' key) and title beside the facts.
template <typename Terms, typename... TermTypes>
class EnterpriseInvestmentCreateBody<Terms, EnterpriseInvestmentTermArguments<TermTypes...>>
{
public:
    EnterpriseInvestmentCreateBody(std::string reference, std::string title, TermTypes... terms,
                                   std::string jurisdictionCode, std::optional<std::string> rulePackID,
                                   std::optional<std::string> ruleVersion,
                                   std::vector<EnterpriseInvestmentRuleSourceReference> ruleSourceReferences,
                                   std::vector<EnterpriseInvestmentEvidenceReference> evidenceReferences);

    [[nodiscard]] nlohmann::json encode() const;
    static const codec::RecordSchema<EnterpriseInvestmentCreateBody> &schema();

private:
    std::string m_reference;
    std::string m_title;
    EnterpriseInvestmentFacts<Terms> m_facts;
};

/// A reassessment body: the version the user saw and the reason beside the facts; it never
/// changes the entry's reference or title.
template <typename Terms, typename... TermTypes>
class EnterpriseInvestmentReassessmentBody<Terms, EnterpriseInvestmentTermArguments<TermTypes...>>
{
public:
    EnterpriseInvestmentReassessmentBody(
        std::int64_t expectedVersion, std::string reassessmentReason, TermTypes... terms,
        std::string jurisdictionCode, std::optional<std::string> rulePackID,
        std::optional<std::string> ruleVersion,
        std::vector<EnterpriseInvestmentRuleSourceReference> ruleSourceReferences,
        std::vector<EnterpriseInvestmentEvidenceReference> evidenceReferences);

    [[nodiscard]] nlohmann::json encode() const;
    static const codec::RecordSchema<EnterpriseInvestmentReassessmentBody> &schema();

private:
    std::int64_t m_expectedVersion = 0;
    std::string m_reason;
    EnterpriseInvestmentFacts<Terms> m_facts;
};

using EnterpriseInvestmentTransactionCreate =
    EnterpriseInvestmentCreateBody<EnterpriseInvestmentTransactionTerms>;
using EnterpriseInvestmentTransactionReassessment =
    EnterpriseInvestmentReassessmentBody<EnterpriseInvestmentTransactionTerms>;
using EnterpriseTransactionDueDiligenceReviewCreate =
    EnterpriseInvestmentCreateBody<EnterpriseDueDiligenceReviewTerms>;
using EnterpriseTransactionDueDiligenceReviewReassessment =
    EnterpriseInvestmentReassessmentBody<EnterpriseDueDiligenceReviewTerms>;
using EnterpriseInvestmentRegulatoryApprovalPlanCreate =
    EnterpriseInvestmentCreateBody<EnterpriseApprovalPlanTerms>;
using EnterpriseInvestmentRegulatoryApprovalPlanReassessment =
    EnterpriseInvestmentReassessmentBody<EnterpriseApprovalPlanTerms>;
using EnterpriseTransactionClosingPlanCreate = EnterpriseInvestmentCreateBody<EnterpriseClosingPlanTerms>;
using EnterpriseTransactionClosingPlanReassessment =
    EnterpriseInvestmentReassessmentBody<EnterpriseClosingPlanTerms>;

/// The governance part of every record of the family: the rule envelope the service applied,
/// the governance status and twelve flags, all of which must come back false.
struct EnterpriseInvestmentDecisionBoundary : EnterpriseInvestmentRuleFacts
{
    std::string status;
    bool dataRoomComplete = false;
    bool dueDiligenceCompleted = false;
    bool investmentApprovalConfirmed = false;
    bool nationalSecurityClearanceConfirmed = false;
    bool mergerControlClearanceConfirmed = false;
    bool industryApprovalConfirmed = false;
    bool financingCommitted = false;
    bool fundsTransferCompleted = false;
    bool signingCompleted = false;
    bool closingCompleted = false;
    bool postClosingIntegrationCompleted = false;
    bool legalClearanceGranted = false;

    /// True when any of the twelve flags is true.
    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterpriseInvestmentDecisionBoundary);
};

/// A record of the family: its identity, project, title and version beside the boundary. The
/// register's reference is each kind's own.
using EnterpriseInvestmentRecord = EnterpriseRegisterOwnedRecord<EnterpriseInvestmentDecisionBoundary>;

struct EnterpriseInvestmentTransaction : EnterpriseInvestmentRecord, EnterpriseInvestmentTransactionTerms
{
    std::string transactionReference;

    BRANNOWAY_RECORD(EnterpriseInvestmentTransaction);
};

struct EnterpriseTransactionDueDiligenceReview : EnterpriseInvestmentRecord, EnterpriseDueDiligenceReviewTerms
{
    std::string reviewReference;

    BRANNOWAY_RECORD(EnterpriseTransactionDueDiligenceReview);
};

struct EnterpriseInvestmentRegulatoryApprovalPlan : EnterpriseInvestmentRecord, EnterpriseApprovalPlanTerms
{
    std::string planReference;

    BRANNOWAY_RECORD(EnterpriseInvestmentRegulatoryApprovalPlan);
};

struct EnterpriseTransactionClosingPlan : EnterpriseInvestmentRecord, EnterpriseClosingPlanTerms
{
    std::string planReference;

    BRANNOWAY_RECORD(EnterpriseTransactionClosingPlan);
};

} // namespace brannoway
