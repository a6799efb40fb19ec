/*
 * Maps the preview command's request and answer to their JSON keys, and judges whether a preview
 * stayed a zero-execution plan within the frozen limits. `make` fills a request with the frozen
 * preview limits and the confirmation without checking the caller's values; the plan-receipt maker
 * checks them later. `isZeroExecution` combines the disclosure, the receipt's claims, the digest
 * lengths and the plan's upper bounds. `isSafeFrozenPlan` adds lower bounds and exact limits, and
 * both share `hasNodeCount` and `isPlanned`.
 */
#include "EnterpriseGovernedAgentPreview.h"

#include "Brannoway/agents/EnterpriseGovernedAgentContract.h"
#include "Brannoway/agents/EnterpriseGovernedAgentRows.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"

#include <algorithm>
#include <utility>

namespace brannoway {

using namespace codec;

namespace {

constexpr std::size_t kDigestLength = 64;
// The only bound on the number of plan nodes; `hasNodeCount` uses it.
constexpr std::int64_t kMaximumNodes = 4;
constexpr std::string_view kPlanned = "planned";

bool hasNodeCount(const EnterpriseGovernedAgentPlan &plan)
{
    // The bounds are tested before the cast, so a negative count never reaches the conversion to
    // `size_t`. A count of 3 must come with exactly 3 nodes.
    return plan.nodeCount >= 1 && plan.nodeCount <= kMaximumNodes &&
           static_cast<std::size_t>(plan.nodeCount) == plan.nodes.size();
}

bool isPlanned(const EnterpriseGovernedAgentPlanNode &node)
{
    // A node passes only with the status "planned"; no other status is accepted.
    return agents::isText(node.status, kPlanned);
}

} // namespace

// The claims of work done.

BRANNOWAY_RECORD_SCHEMA(EnterpriseGovernedAgentExecutionClaims)
{
    // These are the four counters and two flags that `claimsNone` requires to be zero or false.
    return RecordSchema<R>{
        required("network_calls", &R::networkCalls),
        required("model_calls", &R::modelCalls),
        required("tool_calls", &R::toolCalls),
        required("memory_reads", &R::memoryReads),
        required("raw_objective_recorded", &R::rawObjectiveRecorded),
        required("execution_permitted", &R::executionPermitted),
    };
}

bool EnterpriseGovernedAgentExecutionClaims::claimsNone() const
{
    // Any nonzero counter, or either flag set, fails. For example, a single memory read makes
    // `isZeroExecution` reject the preview.
    return networkCalls == 0 && modelCalls == 0 && toolCalls == 0 && memoryReads == 0 &&
           !rawObjectiveRecorded && !executionPermitted;
}

// The preview request.

BRANNOWAY_RECORD_DEFINITION(EnterpriseGovernedAgentPreviewRequest)
{
    return RecordSchema<R>{
        agents::agentVersionRows<R>(),
        required("objective", &R::objective),
        required("requested_tools", &R::requestedTools),
        required("limits", &R::limits),
        required("confirm_local_synthetic_preview", &R::confirmLocalSyntheticPreview),
    };
}

// Nothing supplied here is trimmed or checked. The plan-receipt request's `make` applies the
// checks before a receipt is sought.
EnterpriseGovernedAgentPreviewRequest
EnterpriseGovernedAgentPreviewRequest::make(std::string agentCode, std::string catalogVersion,
                                            std::string policyVersion, std::string objective,
                                            std::vector<std::string> requestedTools)
{
    EnterpriseGovernedAgentPreviewRequest request;
    request.agentCode = std::move(agentCode);
    request.catalogVersion = std::move(catalogVersion);
    request.policyVersion = std::move(policyVersion);
    request.objective = std::move(objective);
    request.requestedTools = std::move(requestedTools);
    // The limits and the confirmation are not parameters, so every request built here carries the
    // frozen preview limits and a set confirmation.
    request.limits = EnterpriseGovernedAgentPlanLimits::frozenPreview();
    request.confirmLocalSyntheticPreview = true;
    return request;
}

// The processing disclosure.

BRANNOWAY_RECORD_DEFINITION(EnterpriseGovernedAgentProcessingDisclosure)
{
    return RecordSchema<R>{
        required("processing_mode", &R::processingMode),
        required("external_processing", &R::externalProcessing),
        required("processors", &R::processors),
        required("confirmation_scope", &R::confirmationScope),
        required("execution_permitted", &R::executionPermitted),
    };
}

bool EnterpriseGovernedAgentProcessingDisclosure::isPreviewOnly() const
{
    // All five must hold: the local synthetic mode, no external processing, an empty processor
    // list, a preview-only confirmation scope and no execution permission.
    return agents::isText(processingMode, "local_synthetic_preview") && !externalProcessing &&
           processors.empty() && agents::isText(confirmationScope, "preview_only") && !executionPermitted;
}

// The scope.

BRANNOWAY_RECORD_DEFINITION(EnterpriseGovernedAgentScope)
{
    return RecordSchema<R>{
        required("scope_type", &R::scopeType),
        required("scope_sha256", &R::scopeSHA256),
    };
}

// The plan and its nodes.

BRANNOWAY_RECORD_DEFINITION(EnterpriseGovernedAgentPlanNode)
{
    return RecordSchema<R>{
        required("node_id", &R::nodeID),
        required("capability", &R::capability),
        required("dependencies", &R::dependencies),
        required("status", &R::status),
        required("budget_units", &R::budgetUnits),
        required("max_retries", &R::maxRetries),
        required("requires_human_review", &R::requiresHumanReview),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseGovernedAgentPlan)
{
    return RecordSchema<R>{
        required("nodes", &R::nodes),
        required("node_count", &R::nodeCount),
        required("max_depth", &R::maxDepth),
        required("max_parallelism", &R::maxParallelism),
        required("max_retries_per_node", &R::maxRetriesPerNode),
        required("budget_units", &R::budgetUnits),
    };
}

bool EnterpriseGovernedAgentPlan::isSafeFrozenPlan() const
{
    const EnterpriseGovernedAgentPlanLimits frozen = EnterpriseGovernedAgentPlanLimits::frozenPreview();
    // Depth may range from 1 up to the frozen maximum, whereas parallelism and retries below must
    // equal the frozen values exactly.
    if (!hasNodeCount(*this) || maxDepth < 1 || maxDepth > frozen.maxDepth)
        return false;
    if (maxParallelism != frozen.maxParallelism || maxRetriesPerNode != frozen.maxRetriesPerNode)
        return false;
    // The plan's budget must lie between 1 and the frozen maximum of budget units.
    if (budgetUnits < 1 || budgetUnits > frozen.maxBudgetUnits)
        return false;
    // Every node must be planned, repeat the frozen retry count and carry at least one budget
    // unit. Node identifiers, capabilities and dependencies are not read here.
    return std::all_of(nodes.begin(), nodes.end(), [&frozen](const EnterpriseGovernedAgentPlanNode &node) {
        return isPlanned(node) && node.maxRetries == frozen.maxRetriesPerNode && node.budgetUnits >= 1;
    });
}

// The receipt and the preview.

BRANNOWAY_RECORD_DEFINITION(EnterpriseGovernedAgentPreviewReceipt)
{
    return RecordSchema<R>{
        required("receipt_id", &R::receiptID),
        required("receipt_sha256", &R::receiptSHA256),
        required("created_at", &R::createdAt),
        required("edition", &R::edition),
        required("catalog_version", &R::catalogVersion),
        required("policy_version", &R::policyVersion),
        required("policy_sha256", &R::policySHA256),
        required("scope_sha256", &R::scopeSHA256),
        required("request_sha256", &R::requestSHA256),
        embedded(&R::execution, EnterpriseGovernedAgentExecutionClaims::schema()),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseGovernedAgentPreview)
{
    return RecordSchema<R>{
        agents::previewAnswerRows<R>(),
        required("plan", &R::plan),
        required("receipt", &R::receipt),
    };
}

bool EnterpriseGovernedAgentPreview::isZeroExecution() const
{
    // The disclosure and the claims are checked before the digests and the plan.
    if (!processingDisclosure.isPreviewOnly())
        return false;
    if (!receipt.execution.claimsNone())
        return false;
    // Only the length of each digest is checked here, 64 characters.
    if (!agents::hasCharacterCount(requestSHA256, kDigestLength) ||
        !agents::hasCharacterCount(receipt.receiptSHA256, kDigestLength) ||
        !agents::hasCharacterCount(scope.scopeSHA256, kDigestLength))
        return false;
    // Upper bounds only: the lower ones belong to `isSafeFrozenPlan`.
    const EnterpriseGovernedAgentPlanLimits frozen = EnterpriseGovernedAgentPlanLimits::frozenPreview();
    // A plan with depth 0 or a budget of 0 passes here but fails `isSafeFrozenPlan`. Parallelism
    // may be below the frozen value here but must equal it there, while retries per node must
    // equal it in both.
    if (!hasNodeCount(plan) || plan.maxDepth > frozen.maxDepth ||
        plan.maxParallelism > frozen.maxParallelism || plan.maxRetriesPerNode != frozen.maxRetriesPerNode ||
        plan.budgetUnits > frozen.maxBudgetUnits)
        return false;
    // Only each node's status is checked here; node retries and budgets are left to
    // `isSafeFrozenPlan`.
    return std::all_of(plan.nodes.begin(), plan.nodes.end(), isPlanned);
}

} // namespace brannoway
