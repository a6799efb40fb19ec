#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalRecords.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brannoway {

// The dispute, crisis and exit family: cross-border dispute cases, regulatory crisis incidents,
// enforcement recovery plans and exit and wind-down plans of an outbound project. The client
// confirms no jurisdiction or law, files and serves nothing, executes no settlement, completes
// no wind-down, termination or deletion and repatriates no funds; a record whose flags state any
// of these crosses the decision boundary.
//
// Records are flat and travel both ways: the head (identity to workspace), the register's
// reference and facts, then the tail (rule basis, review state, the sixteen flags, timestamps),
// read and written in that order. Every list and flag is required; nothing defaults.

using EnterpriseDisputeRuleSourceReference =
    EnterpriseRegisterRuleSourceReference<EnterpriseRuleVersionPresence::Required>;
using EnterpriseDisputeEvidenceReference = EnterpriseRegisterEvidenceReference;

/// The sixteen flags every record of the family carries, each claiming an effect that only a
/// person or an authority may bring about; the client expects all of them false.
struct EnterpriseDisputeCrisisExitBoundaryRecord
{
    bool jurisdictionConfirmed = false;
    bool governingLawConfirmed = false;
    bool limitationPeriodConfirmed = false;
    bool filingOrServiceCompleted = false;
    bool interimReliefGranted = false;
    bool privilegeConfirmed = false;
    bool regulatoryNotificationSubmitted = false;
    bool judgmentOrAwardRecognized = false;
    bool enforcementOrRecoveryCompleted = false;
    bool settlementExecuted = false;
    bool windDownOrLiquidationCompleted = false;
    bool redundancyOrTerminationCompleted = false;
    bool contractTerminationCompleted = false;
    bool dataDeletionCompleted = false;
    bool fundsRepatriated = false;
    bool legalClearanceGranted = false;

    /// True when any of the sixteen flags is true; status and review markers take no part.
    [[nodiscard]] bool violatesDecisionBoundary() const;
    static const codec::RecordSchema<EnterpriseDisputeCrisisExitBoundaryRecord> &schema();
};

/// The keys every record of the family opens with.
struct EnterpriseDisputeRecordHead
{
    std::string id;
    std::string title;
    std::string status;
    std::int64_t version = 0;
    std::string projectID;
    std::optional<std::string> tenantID;
    std::optional<std::string> workspaceID;

    static const codec::RecordSchema<EnterpriseDisputeRecordHead> &schema();
};

/// The keys every record of the family closes with: its rule basis, the service's review state,
/// the sixteen flags and the service's statement of the boundary.
struct EnterpriseDisputeRecordTail : EnterpriseDisputeCrisisExitBoundaryRecord
{
    std::string jurisdictionCode;
    std::optional<std::string> rulePackID;
    std::optional<std::string> rulePackVersion;
    std::optional<std::string> ruleVersion;
    std::vector<EnterpriseDisputeRuleSourceReference> ruleSourceReferences;
    std::vector<EnterpriseDisputeEvidenceReference> evidenceReferences;
    bool reviewRequired = false;
    bool reassessmentRequired = false;
    std::vector<std::string> reassessmentTriggers;
    std::string inputSnapshotSHA256;
    std::optional<std::string> previousInputSnapshotSHA256;
    std::string decisionBoundary;
    std::string createdAt;
    std::string updatedAt;

    static const codec::RecordSchema<EnterpriseDisputeRecordTail> &schema();
};

/// One version in a record's history; encoded as received. Its `id` joins resource type,
/// resource identifier and version with ':'.
struct EnterpriseDisputeCrisisExitRevision
    : EnterpriseRegisterRevision<EnterpriseRevisionStyle{.separator = ':',
                                                         .resourceFields = true,
                                                         .changeTypesMayBeMissing = false,
                                                         .changeReasonFallback = false}>
{
    BRANNOWAY_RECORD(EnterpriseDisputeCrisisExitRevision);
};

/// What every body of the family sends after its kind's own terms: the jurisdiction and the
/// rules it rests on.
using EnterpriseDisputeBodyBasis =
    EnterpriseRegisterBodyBasis<EnterpriseDisputeRuleSourceReference, EnterpriseDisputeEvidenceReference>;

// Each kind's own terms are written once: its create body adds its reference and title, its
// reassessment the expected version and the reason (both with the body basis), and its record
// its identity and state.

// Cross-border dispute cases.

struct EnterpriseCrossBorderDisputeCaseTerms
{
    std::optional<std::string> contractID;
    /// The `id` of an investment transaction of the same project.
    std::optional<std::string> investmentTransactionID;
    std::string counterpartySubjectSHA256;
    std::string disputeType;
    std::string forumCategory;
    std::vector<std::string> jurisdictionCodes;
    std::string governingLawCandidate;
    std::string claimValueBand;
    std::string currencyCode;
    std::string caseStage;
    std::optional<std::string> eventDate;
    std::string evidenceIndexSHA256;
    std::optional<std::string> strategySnapshotSHA256;

    BRANNOWAY_RECORD(EnterpriseCrossBorderDisputeCaseTerms);
};

struct EnterpriseCrossBorderDisputeCaseCreate : EnterpriseCrossBorderDisputeCaseTerms,
                                                EnterpriseDisputeBodyBasis
{
    std::string caseReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseCrossBorderDisputeCaseCreate);
};

/// A reassessment leaves out the case's reference and title.
using EnterpriseCrossBorderDisputeCaseReassessment =
    EnterpriseRegisterReassessment<EnterpriseCrossBorderDisputeCaseTerms, EnterpriseDisputeBodyBasis>;

struct EnterpriseCrossBorderDisputeCase : EnterpriseDisputeRecordHead,
                                          EnterpriseDisputeRecordTail,
                                          EnterpriseCrossBorderDisputeCaseTerms
{
    std::string caseReference;

    BRANNOWAY_RECORD(EnterpriseCrossBorderDisputeCase);
};

/// The codes the register screen's editor offers; a record carries any text.
struct EnterpriseCrossBorderDisputeCaseCodes
{
    static constexpr std::array<std::string_view, 9> kDisputeTypes{"commercial_litigation",
                                                                   "international_arbitration",
                                                                   "mediation",
                                                                   "investment_dispute",
                                                                   "employment",
                                                                   "ip",
                                                                   "tax",
                                                                   "regulatory",
                                                                   "other"};
    static constexpr std::array<std::string_view, 6> kForumCategories{
        "court",     "arbitral_institution", "mediation_body", "investment_tribunal", "administrative",
        "unassessed"};
    static constexpr std::array<std::string_view, 7> kClaimValueBands{
        "undisclosed", "under_100k", "100k_1m", "1m_10m", "10m_100m", "over_100m", "not_applicable"};
    static constexpr std::array<std::string_view, 11> kCaseStages{
        "notice",           "pre_action",        "filed",       "service",     "interim_relief",
        "hearing",          "award_or_judgment", "recognition", "enforcement", "settlement",
        "closed_unverified"};
};

// Regulatory crisis incidents.

struct EnterpriseRegulatoryCrisisIncidentTerms
{
    std::string entityProfileID;
    /// The `id` of an internal investigation case of the same project.
    std::optional<std::string> internalInvestigationCaseID;
    std::string incidentSubjectSHA256;
    std::string incidentType;
    std::string severityCandidate;
    std::vector<std::string> affectedJurisdictionCodes;
    std::string responseStage;
    /// Privilege may apply; unlike `privilegeConfirmed` it claims nothing.
    bool privilegeCandidate = false;
    std::string communicationStatus;
    std::optional<std::string> timelineSnapshotSHA256;
    std::string evidencePreservationSHA256;

    BRANNOWAY_RECORD(EnterpriseRegulatoryCrisisIncidentTerms);
};

struct EnterpriseRegulatoryCrisisIncidentCreate : EnterpriseRegulatoryCrisisIncidentTerms,
                                                  EnterpriseDisputeBodyBasis
{
    std::string incidentReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseRegulatoryCrisisIncidentCreate);
};

using EnterpriseRegulatoryCrisisIncidentReassessment =
    EnterpriseRegisterReassessment<EnterpriseRegulatoryCrisisIncidentTerms, EnterpriseDisputeBodyBasis>;

struct EnterpriseRegulatoryCrisisIncident : EnterpriseDisputeRecordHead,
                                            EnterpriseDisputeRecordTail,
                                            EnterpriseRegulatoryCrisisIncidentTerms
{
    std::string incidentReference;

    BRANNOWAY_RECORD(EnterpriseRegulatoryCrisisIncident);
};

struct EnterpriseRegulatoryCrisisIncidentCodes
{
    static constexpr std::array<std::string_view, 9> kIncidentTypes{"regulatory_inquiry",
                                                                    "dawn_raid",
                                                                    "data_breach",
                                                                    "sanctions_match",
                                                                    "workplace_fatality_or_injury",
                                                                    "public_relations",
                                                                    "product_safety",
                                                                    "cybersecurity",
                                                                    "other"};
    static constexpr std::array<std::string_view, 5> kSeverityCandidates{"unassessed", "low", "medium",
                                                                         "high", "critical"};
    static constexpr std::array<std::string_view, 8> kResponseStages{
        "intake",      "triage",     "containment",      "investigation", "notification_assessment",
        "remediation", "monitoring", "closed_unverified"};
    static constexpr std::array<std::string_view, 5> kCommunicationStatuses{
        "not_started", "draft", "review_required", "withheld", "released_unverified"};
};

// Enforcement recovery plans.

struct EnterpriseEnforcementRecoveryPlanTerms
{
    /// The `id` of a cross-border dispute case of the same project.
    std::string crossBorderDisputeCaseID;
    std::string enforcementType;
    std::string targetSubjectSHA256;
    std::vector<std::string> targetJurisdictionCodes;
    std::string recoveryValueBand;
    std::string currencyCode;
    std::string assetCategory;
    std::string actionStage;
    std::string limitationReviewReferenceSHA256;
    std::optional<std::string> externalCounselReference;
    std::string budgetBand;

    BRANNOWAY_RECORD(EnterpriseEnforcementRecoveryPlanTerms);
};

struct EnterpriseEnforcementRecoveryPlanCreate : EnterpriseEnforcementRecoveryPlanTerms,
                                                 EnterpriseDisputeBodyBasis
{
    std::string planReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseEnforcementRecoveryPlanCreate);
};

using EnterpriseEnforcementRecoveryPlanReassessment =
    EnterpriseRegisterReassessment<EnterpriseEnforcementRecoveryPlanTerms, EnterpriseDisputeBodyBasis>;

struct EnterpriseEnforcementRecoveryPlan : EnterpriseDisputeRecordHead,
                                           EnterpriseDisputeRecordTail,
                                           EnterpriseEnforcementRecoveryPlanTerms
{
    std::string planReference;

    BRANNOWAY_RECORD(EnterpriseEnforcementRecoveryPlan);
};

struct EnterpriseEnforcementRecoveryPlanCodes
{
    static constexpr std::array<std::string_view, 7> kEnforcementTypes{"judgment_recognition",
                                                                       "award_recognition",
                                                                       "asset_preservation",
                                                                       "debt_recovery",
                                                                       "settlement_recovery",
                                                                       "insolvency_claim",
                                                                       "other"};
    static constexpr std::array<std::string_view, 7> kRecoveryValueBands{
        "undisclosed", "under_100k", "100k_1m", "1m_10m", "10m_100m", "over_100m", "not_applicable"};
    static constexpr std::array<std::string_view, 8> kAssetCategories{
        "bank_account_candidate", "real_property", "shares",    "receivables", "movables",
        "intellectual_property",  "other",         "unassessed"};
    static constexpr std::array<std::string_view, 8> kActionStages{
        "assessment",  "filing_preparation", "service",    "recognition",
        "enforcement", "recovery",           "settlement", "closed_unverified"};
    static constexpr std::array<std::string_view, 6> kBudgetBands{"undisclosed", "micro", "low",
                                                                  "medium",      "high",  "not_applicable"};
};

// Exit and wind-down plans.

struct EnterpriseExitWindDownPlanTerms
{
    /// The `id` of a foreign entity of the same project.
    std::string entityProfileID;
    std::optional<std::string> investmentTransactionID;
    std::string exitType;
    std::vector<std::string> exitScope;
    std::vector<std::string> targetCountryCodes;
    std::optional<std::string> targetDate;
    std::string employeeImpactBand;
    std::string contractTerminationBand;
    std::string dataDispositionCategory;
    std::string fundsRepatriationCategory;
    /// The plan's progress as the user states it; no flag.
    std::string progressStatus;
    std::string planSnapshotSHA256;

    BRANNOWAY_RECORD(EnterpriseExitWindDownPlanTerms);
};

struct EnterpriseExitWindDownPlanCreate : EnterpriseExitWindDownPlanTerms, EnterpriseDisputeBodyBasis
{
    std::string planReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseExitWindDownPlanCreate);
};

using EnterpriseExitWindDownPlanReassessment =
    EnterpriseRegisterReassessment<EnterpriseExitWindDownPlanTerms, EnterpriseDisputeBodyBasis>;

struct EnterpriseExitWindDownPlan : EnterpriseDisputeRecordHead,
                                    EnterpriseDisputeRecordTail,
                                    EnterpriseExitWindDownPlanTerms
{
    std::string planReference;

    BRANNOWAY_RECORD(EnterpriseExitWindDownPlan);
};

struct EnterpriseExitWindDownPlanCodes
{
    static constexpr std::array<std::string_view, 8> kExitTypes{
        "voluntary_wind_down", "liquidation",      "business_sale", "asset_sale",
        "joint_venture_exit",  "project_closeout", "market_exit",   "other"};
    /// Offered for the employee impact band and the contract termination band alike.
    static constexpr std::array<std::string_view, 6> kImpactBands{"none",   "under_10", "10_49",
                                                                  "50_249", "250_plus", "unassessed"};
    static constexpr std::array<std::string_view, 6> kDataDispositionCategories{
        "retain", "delete_candidate", "transfer_candidate", "archive", "mixed", "unassessed"};
    static constexpr std::array<std::string_view, 7> kFundsRepatriationCategories{
        "none",
        "dividend_candidate",
        "capital_reduction_candidate",
        "liquidation_distribution_candidate",
        "intercompany_settlement_candidate",
        "other",
        "unassessed"};
    static constexpr std::array<std::string_view, 5> kProgressStatuses{
        "not_started", "in_progress", "evidence_pending", "ready_for_review", "on_hold"};
};

} // namespace brannoway
