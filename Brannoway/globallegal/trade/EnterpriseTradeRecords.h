#pragma once

#include "Brannoway/client/JSONValue.h"
#include "Brannoway/globallegal/EnterpriseGlobalLegalCore.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brannoway {

// The trade registers of an outbound project: cross-border contracts, trade transactions, the
// screening of a transaction's parties and the assignment of outside professional reviewers.
// Each record is one flat JSON object. What the service keeps unmodelled (contract terms,
// ownership snapshots, returned sources and evidence) is carried as JSON values. The records
// check nothing: a record whose flags claim a clearance or a declaration still decodes, and
// only the assignment judges its own flag; the trade screens read the others directly.

/// The contract types the contract register offers.
inline constexpr std::array<std::string_view, 13> kEnterpriseCrossBorderContractTypes{
    "sales",     "purchase",    "distribution",  "agency", "saas",  "technology_license", "nda", "employment",
    "logistics", "engineering", "joint_venture", "ma",     "other",
};

/// The risk levels the contract and transaction registers offer.
inline constexpr std::array<std::string_view, 5> kEnterpriseTradeRiskLevels{
    "unassessed", "low", "medium", "high", "critical",
};

/// Where a trade record lives: its identity, the tenant and workspace when the service names
/// them, and the project.
struct EnterpriseTradeRecordPlace
{
    std::string id;
    std::optional<std::string> tenantID;
    std::optional<std::string> workspaceID;
    std::string projectID;
};

/// A contract's or a screening's professional review: whether one is required, its state, the
/// reviewer's reference and the reason given for the decision.
struct EnterpriseTradeProfessionalReview
{
    bool reviewRequired = false;
    std::string reviewStatus;
    std::optional<std::string> professionalReviewRef;
    std::optional<std::string> decisionReason;
};

/// How a trade record closes: the decision boundary it states, the version and the times.
struct EnterpriseTradeRecordClose
{
    std::string decisionBoundary;
    std::int64_t version = 0;
    std::string createdAt;
    std::string updatedAt;
};

/// A contract as the user registers it, each term in a text of its own.
struct EnterpriseCrossBorderContractCreate
{
    std::string contractReference;
    std::string title;
    std::string contractType;
    std::vector<std::string> languages;
    std::string applicableLaw;
    std::string disputeResolution;
    std::optional<std::string> arbitrationInstitution;
    std::string governingLanguage;
    std::string taxTerms;
    std::string paymentTerms;
    std::string deliveryTerms;
    std::string sanctionsTerms;
    std::string exportControlTerms;
    std::string dataTerms;
    std::string ipTerms;
    std::string terminationTerms;
    std::string riskLevel;

    BRANNOWAY_RECORD(EnterpriseCrossBorderContractCreate);
};

/// A contract as the service holds it: its terms together in one unmodelled object.
/// `legalClearanceGranted` must come back false; the register raises its alarm otherwise.
struct EnterpriseCrossBorderContract : EnterpriseTradeRecordPlace,
                                       EnterpriseTradeProfessionalReview,
                                       EnterpriseTradeRecordClose
{
    std::string contractReference;
    std::string title;
    std::string contractType;
    std::vector<std::string> languages;
    JSONValue::Object structuredTerms;
    std::string riskLevel;
    std::string status;
    std::vector<JSONValue::Object> evidenceRefs;
    std::string inputSnapshotSHA256;
    bool legalClearanceGranted = false;

    BRANNOWAY_RECORD(EnterpriseCrossBorderContract);
};

/// Asks for a professional review of one contract under a service order (park mode). The
/// register hands it to its optional review action; no workspace operation sends it.
struct EnterpriseParkContractReviewRequest
{
    std::int64_t expectedVersion = 0;
    std::string serviceOrderID;

    BRANNOWAY_RECORD(EnterpriseParkContractReviewRequest);
};

/// A trade transaction's reference and facts, sent by its create body and returned by its record
/// alike. The classification codes are candidates, an aid only.
struct EnterpriseTradeTransactionTerms
{
    std::string transactionReference;
    std::string goodsOrService;
    std::string originCountry;
    std::string destinationCountry;
    std::string endUser;
    std::string endUse;
    std::optional<std::string> hsCodeCandidate;
    std::optional<std::string> exportControlCodeCandidate;
    std::optional<std::string> classificationBasis;
    std::string riskLevel;

    BRANNOWAY_RECORD(EnterpriseTradeTransactionTerms);
};

/// A trade transaction as the user registers it.
struct EnterpriseTradeTransactionCreate : EnterpriseTradeTransactionTerms
{
    std::string title;

    BRANNOWAY_RECORD(EnterpriseTradeTransactionCreate);
};

/// A trade transaction as the service holds it. Its three flags state that classification was
/// an aid only (true) and that no customs declaration and no legal clearance took place (false).
struct EnterpriseTradeTransaction : EnterpriseTradeRecordPlace,
                                    EnterpriseTradeTransactionTerms,
                                    EnterpriseTradeRecordClose
{
    std::string title;
    std::string status;
    bool classificationAssistanceOnly = false;
    bool customsDeclarationPerformed = false;
    bool legalClearanceGranted = false;
    std::string inputSnapshotSHA256;

    BRANNOWAY_RECORD(EnterpriseTradeTransaction);
};

/// One controlled list source consulted by a screening.
struct EnterpriseScreeningSourceReference
{
    std::string sourceID;
    std::optional<std::string> sourceURL;

    BRANNOWAY_RECORD(EnterpriseScreeningSourceReference);
};

/// Opens a screening case for one party of a transaction (the transaction is in the path).
struct EnterprisePartyScreeningCreate
{
    std::string subjectType;
    std::string subjectName;
    std::vector<std::string> aliases;
    JSONValue::Object ownershipSnapshot;
    std::string dataSourceType;
    std::optional<std::string> listVersion;
    std::vector<EnterpriseScreeningSourceReference> sourceRefs;
    std::optional<EnterpriseGlobalEvidenceReference> externalResultEvidence;
    std::string matchStatus;
    std::vector<std::string> matchReasons;

    BRANNOWAY_RECORD(EnterprisePartyScreeningCreate);
};

/// A screening case as the service returns it. The sources and the external result's evidence
/// come back as plain objects, the evidence required (at least {}). `formalSourceVerified`
/// has three states: absent is not false.
struct EnterprisePartyScreening : EnterpriseTradeRecordPlace,
                                  EnterpriseTradeProfessionalReview,
                                  EnterpriseTradeRecordClose
{
    std::string transactionID;
    std::string subjectType;
    std::string subjectName;
    std::vector<std::string> aliases;
    JSONValue::Object ownershipSnapshot;
    std::string dataSourceType;
    std::optional<std::string> listVersion;
    std::vector<JSONValue::Object> sourceRefs;
    JSONValue::Object externalResultEvidence;
    std::string matchStatus;
    std::vector<std::string> matchReasons;
    std::string status;
    bool screeningPerformed = false;
    std::vector<JSONValue::Object> professionalEvidenceRefs;
    std::string screeningInputSnapshotSHA256;
    bool legalClearanceGranted = false;
    std::optional<bool> formalSourceVerified;

    BRANNOWAY_RECORD(EnterprisePartyScreening);
};

/// Disposes of a screening case at the version the user saw; the reason is always sent.
struct EnterpriseScreeningDisposition
{
    std::int64_t expectedVersion = 0;
    std::string targetStatus;
    std::vector<EnterpriseGlobalEvidenceReference> evidenceRefs;
    std::string decisionReason;

    BRANNOWAY_RECORD(EnterpriseScreeningDisposition);
};

/// Assigns a resource to a named reviewer of a verified law firm (enterprise mode).
struct EnterpriseProfessionalAssignmentCreate
{
    std::string resourceType;
    std::string resourceID;
    std::string lawFirmID;
    std::string assignedReviewerUserID;
    std::string validUntil;

    BRANNOWAY_RECORD(EnterpriseProfessionalAssignmentCreate);
};

/// Assigns a resource under a service order (park mode): the service derives the reviewer, the
/// client cannot choose one. Built by the trade screens for an optional register action.
struct EnterpriseParkProfessionalAssignmentCreate
{
    std::string resourceType;
    std::string resourceID;
    std::string serviceOrderID;
    std::int64_t expectedResourceVersion = 0;

    BRANNOWAY_RECORD(EnterpriseParkProfessionalAssignmentCreate);
};

/// A professional assignment as the service returns it. The facts only one mode supplies are
/// optional; so are the clearance flag and the decision boundary.
struct EnterpriseProfessionalAssignment
{
    using Summary = std::map<std::string, std::string>;

    std::string id;
    std::optional<std::string> tenantID;
    std::optional<std::string> enterpriseWorkspaceID;
    std::optional<std::string> lawFirmWorkspaceID;
    std::optional<std::string> lawFirmOrganizationID;
    std::string projectID;
    std::optional<std::string> matterID;
    std::optional<std::string> serviceOrderID;
    std::optional<std::string> serviceAssignmentID;
    std::string resourceType;
    std::string resourceID;
    std::optional<std::string> lawFirmID;
    std::string assignedReviewerUserID;
    std::optional<std::string> provisioningID;
    std::string status;
    std::string conflictStatus;
    std::optional<std::string> conflictReference;
    std::optional<std::vector<std::string>> conflictEvidenceSHA256;
    std::optional<std::vector<JSONValue::Object>> conflictRuleReferences;
    std::optional<std::string> conflictReviewedByUserID;
    std::optional<std::string> conflictReviewedAt;
    std::optional<std::string> subjectSnapshotSHA256;
    std::string resourceInputSnapshotSHA256;
    std::optional<std::int64_t> resourceVersionSnapshot;
    std::optional<std::string> listVersionSnapshot;
    std::optional<std::string> authorizationStartAt;
    std::optional<std::string> authorizationEndAt;
    std::optional<std::string> validFrom;
    std::string validUntil;
    std::optional<Summary> enterpriseSummary;
    std::optional<Summary> projectSummary;
    /// Its "title" and "reference" entries name the assignment on screen.
    std::optional<Summary> resourceSummary;
    std::optional<std::string> conflictCheckID;
    std::optional<std::string> conflictRuleVersion;
    std::optional<std::string> conflictPartySnapshotSHA256;
    std::optional<std::string> screeningListVersion;
    std::optional<std::string> resultDecision;
    std::optional<std::string> resultReason;
    std::optional<std::vector<JSONValue::Object>> resultEvidenceRefs;
    std::optional<bool> legalClearanceGranted;
    std::optional<std::string> decisionBoundary;
    std::int64_t version = 0;
    std::string createdAt;
    std::string updatedAt;

    /// The resource summary's "title" entry (even ""), else its "reference" entry, else the
    /// resource identifier; keys match exactly.
    [[nodiscard]] std::string displayTitle() const;
    /// True only when the service returned a clearance: a missing or null flag is no claim.
    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterpriseProfessionalAssignment);
};

} // namespace brannoway
