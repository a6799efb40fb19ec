#pragma once

#include "Brannoway/agents/EnterpriseGovernedAgentCatalog.h"
#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace brannoway {

// The plan preview: from an objective and a few tools of one catalogue agent the service
// returns a synthetic plan and a receipt stating that nothing was executed. Decoding examines
// no value (every listed key required, others ignored); the predicates do, and never throw.
// Digests are judged by their length and by equality only, never by their characters.

/// What an answer states of work done: the four counters and the two flags that must be 0 and
/// false in every answer, read from the answer's own object beside its other keys.
struct EnterpriseGovernedAgentExecutionClaims
{
    std::int64_t networkCalls = 0;
    std::int64_t modelCalls = 0;
    std::int64_t toolCalls = 0;
    std::int64_t memoryReads = 0;
    bool rawObjectiveRecorded = false;
    bool executionPermitted = false;

    /// No network, model, tool or memory call, no raw objective recorded, no execution permitted.
    [[nodiscard]] bool claimsNone() const;

    bool operator==(const EnterpriseGovernedAgentExecutionClaims &) const = default;
    static const codec::RecordSchema<EnterpriseGovernedAgentExecutionClaims> &schema();
};

/// The body of the preview call.
struct EnterpriseGovernedAgentPreviewRequest
{
    std::string agentCode;
    std::string catalogVersion;
    std::string policyVersion;
    std::string objective;
    std::vector<std::string> requestedTools;
    EnterpriseGovernedAgentPlanLimits limits;
    bool confirmLocalSyntheticPreview = false;

    /// Stores the texts and tools as passed, with the frozen preview limits and the
    /// confirmation set. It checks nothing: the preview call checks before sending, and the
    /// plan-receipt request checks again when built from it.
    static EnterpriseGovernedAgentPreviewRequest make(std::string agentCode, std::string catalogVersion,
                                                      std::string policyVersion, std::string objective,
                                                      std::vector<std::string> requestedTools);

    BRANNOWAY_RECORD(EnterpriseGovernedAgentPreviewRequest);
};

/// How the service states that the work is processed.
struct EnterpriseGovernedAgentProcessingDisclosure
{
    std::string processingMode;
    bool externalProcessing = false;
    std::vector<std::string> processors;
    std::string confirmationScope;
    bool executionPermitted = false;

    /// Local synthetic processing, no external processor, no processor listed, confirmation
    /// for the preview only, no execution permitted.
    [[nodiscard]] bool isPreviewOnly() const;

    BRANNOWAY_RECORD(EnterpriseGovernedAgentProcessingDisclosure);
};

/// The scope a plan was made for ("enterprise" in an accepted preview).
struct EnterpriseGovernedAgentScope
{
    std::string scopeType;
    std::string scopeSHA256;

    BRANNOWAY_RECORD(EnterpriseGovernedAgentScope);
};

/// One step of the synthetic plan; its identity is its node identifier.
struct EnterpriseGovernedAgentPlanNode
{
    std::string nodeID;
    std::string capability;
    std::vector<std::string> dependencies;
    std::string status;
    std::int64_t budgetUnits = 0;
    std::int64_t maxRetries = 0;
    bool requiresHumanReview = false;

    [[nodiscard]] const std::string &id() const { return nodeID; }

    BRANNOWAY_RECORD(EnterpriseGovernedAgentPlanNode);
};

/// The synthetic plan.
struct EnterpriseGovernedAgentPlan
{
    std::vector<EnterpriseGovernedAgentPlanNode> nodes;
    std::int64_t nodeCount = 0;
    std::int64_t maxDepth = 0;
    std::int64_t maxParallelism = 0;
    std::int64_t maxRetriesPerNode = 0;
    std::int64_t budgetUnits = 0;

    /// The plan within the frozen limits from below as well as above: 1 to 4 nodes counted
    /// right, depth 1 to 3, parallelism exactly 1, no retry, budget 1 to 40, and every node
    /// "planned" with no retry and a budget of at least 1. Whether the nodes' budgets add up
    /// is not examined. For the governed-agent records' own checks.
    [[nodiscard]] bool isSafeFrozenPlan() const;

    BRANNOWAY_RECORD(EnterpriseGovernedAgentPlan);
};

/// The audit receipt of a preview.
struct EnterpriseGovernedAgentPreviewReceipt
{
    std::string receiptID;
    std::string receiptSHA256;
    std::string createdAt;
    std::string edition;
    std::string catalogVersion;
    std::string policyVersion;
    std::string policySHA256;
    std::string scopeSHA256;
    std::string requestSHA256;
    EnterpriseGovernedAgentExecutionClaims execution;

    BRANNOWAY_RECORD(EnterpriseGovernedAgentPreviewReceipt);
};

/// What the preview and the plan-receipt answers both begin with, read by the row group
/// `agents::previewAnswerRows`.
struct EnterpriseGovernedAgentPreviewAnswerHead
{
    std::string agentCode;
    std::string catalogVersion;
    std::string policyVersion;
    std::string requestSHA256;
    /// The request's tools; in ascending order in a preview.
    std::vector<std::string> requestedTools;
    EnterpriseGovernedAgentProcessingDisclosure processingDisclosure;
    EnterpriseGovernedAgentScope scope;
};

/// The answer of the preview call.
struct EnterpriseGovernedAgentPreview : EnterpriseGovernedAgentPreviewAnswerHead
{
    EnterpriseGovernedAgentPlan plan;
    EnterpriseGovernedAgentPreviewReceipt receipt;

    /// The answer states that nothing ran and nothing can: a preview-only disclosure, no
    /// network, model, tool or memory call, no raw objective recorded, no execution
    /// permitted, 64-character request, receipt and scope digests, and a plan of 1 to 4
    /// nodes counted right, bounded from above by the frozen limits (depth 3, parallelism 1,
    /// no retry, budget 40), every node "planned". The agent, versions, tools, scope type
    /// and the nodes' own budgets and retries are not examined here.
    [[nodiscard]] bool isZeroExecution() const;

    BRANNOWAY_RECORD(EnterpriseGovernedAgentPreview);
};

} // namespace brannoway
