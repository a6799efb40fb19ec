#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brannoway {

// The request log of the global legal assistant. The client never sends a question or its
// materials: a question is registered by SHA-256 digests, codes, a risk level and the
// jurisdiction contexts it concerns. The service expects to generate no answer; its records
// carry flags that must stay false (the jurisdiction context also one that must stay true),
// and `violatesDecisionBoundary()` reports a record that says otherwise. Such a record still
// decodes; the assistant screen treats it as an anomaly.

struct EnterpriseGlobalAssistantSessionCreate
{
    std::string sessionReference;
    std::string purpose;
    std::string inputLanguageCode;
    std::string outputLanguageCode;

    BRANNOWAY_RECORD(EnterpriseGlobalAssistantSessionCreate);
};

/// Withdraws a session at the version the user saw; the reason travels as its digest only.
struct EnterpriseGlobalAssistantSessionWithdraw
{
    std::int64_t expectedVersion = 0;
    std::string withdrawalReasonSHA256;

    BRANNOWAY_RECORD(EnterpriseGlobalAssistantSessionWithdraw);
};

/// The six claims of sessions and requests: a model ran, an answer was generated, a legal
/// conclusion confirmed, a human review completed, something released to the customer or an AI
/// delivery billed. None may be true.
struct EnterpriseGlobalAssistantDeliveryClaims
{
    bool modelExecutionAllowed = false;
    bool answerGenerated = false;
    bool legalConclusionConfirmed = false;
    bool humanReviewCompleted = false;
    bool customerReleased = false;
    bool billableAIDelivery = false;
};

struct EnterpriseGlobalAssistantSession : EnterpriseGlobalAssistantDeliveryClaims
{
    std::string id;
    std::optional<std::string> enterpriseID;
    std::string projectID;
    std::string sessionReference;
    std::string purpose;
    std::string inputLanguageCode;
    std::string outputLanguageCode;
    std::string status;
    std::int64_t version = 0;
    std::string createdAt;
    std::string updatedAt;

    /// True when any of the six flags is true.
    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterpriseGlobalAssistantSession);
};

/// One jurisdiction a question concerns, sent inside the question's body.
struct EnterpriseGlobalAssistantJurisdictionContextInput
{
    std::string contextLayer;
    std::string jurisdictionCode;
    std::string practiceArea;
    std::optional<std::string> jurisdictionPackID;

    BRANNOWAY_RECORD(EnterpriseGlobalAssistantJurisdictionContextInput);
};

/// Registers a question by the digests of the question and of its fact snapshots.
struct EnterpriseGlobalAssistantRequestCreate
{
    std::string requestReference;
    std::string originalQuestionSHA256;
    std::optional<std::string> translatedQuestionSHA256;
    std::optional<std::string> terminologyMappingSHA256;
    std::string verifiedFactSnapshotSHA256;
    std::string userStatementSnapshotSHA256;
    std::string inferenceBoundarySHA256;
    std::vector<std::string> businessActivityCodes;
    std::vector<std::string> subjectRoleCodes;
    std::vector<std::string> missingFactCodes;
    std::string asOfDate;
    std::string riskLevel;
    bool conflictDetected = false;
    std::vector<EnterpriseGlobalAssistantJurisdictionContextInput> jurisdictionContexts;

    BRANNOWAY_RECORD(EnterpriseGlobalAssistantRequestCreate);
};

/// A registered question. `conflictDetected` is a fact, not one of the six flags.
struct EnterpriseGlobalAssistantRequest : EnterpriseGlobalAssistantDeliveryClaims
{
    std::string id;
    std::string projectID;
    std::string sessionID;
    std::string requestReference;
    std::string originalQuestionSHA256;
    std::string riskLevel;
    bool conflictDetected = false;
    std::vector<std::string> decisionReasonCodes;
    std::string status;
    std::int64_t version = 0;
    std::string createdAt;
    std::optional<std::string> updatedAt;

    /// True when any of the six flags is true, as for a session.
    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterpriseGlobalAssistantRequest);
};

/// A jurisdiction context as the service recorded it for a question, with the pack applied.
struct EnterpriseGlobalAssistantJurisdictionContext
{
    std::string id;
    std::string projectID;
    std::string requestID;
    std::string contextLayer;
    std::string jurisdictionCode;
    std::string practiceArea;
    std::optional<std::string> jurisdictionPackID;
    /// Read and written under `pack_version_snapshot`.
    std::optional<std::string> jurisdictionPackVersion;
    /// Read and written under `pack_manifest_sha256`.
    std::optional<std::string> jurisdictionPackManifestSHA256;
    std::string coverageStatus;
    bool professionalReviewRequired = false;
    bool citationReuseAllowed = false;
    bool legalConclusionConfirmed = false;
    std::int64_t version = 0;
    std::string createdAt;

    /// True when citations may be reused or a conclusion is confirmed, and also when
    /// professional review is not required.
    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterpriseGlobalAssistantJurisdictionContext);
};

/// Escalates a question to a person in a named role, at the request version the user saw. The
/// reason is sent as text.
struct EnterpriseGlobalAssistantEscalationCreate
{
    std::int64_t expectedRequestVersion = 0;
    std::string escalationReference;
    std::string reason;
    std::string targetRole;
    std::string evidenceSHA256;

    BRANNOWAY_RECORD(EnterpriseGlobalAssistantEscalationCreate);
};

struct EnterpriseGlobalAssistantEscalation
{
    std::string id;
    std::string projectID;
    std::string requestID;
    std::string escalationReference;
    std::string reason;
    std::string targetRole;
    std::string evidenceSHA256;
    std::string status;
    bool legalConclusionConfirmed = false;
    bool humanReviewCompleted = false;
    bool customerReleased = false;
    std::int64_t version = 0;
    std::string createdAt;

    /// True when any of its three flags is true.
    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterpriseGlobalAssistantEscalation);
};

/// One entry of the assistant's audit log, whose previous hash may be missing.
using EnterpriseGlobalAssistantEvent = EnterpriseRegisterAuditEvent<std::optional<std::string>>;

} // namespace brannoway
