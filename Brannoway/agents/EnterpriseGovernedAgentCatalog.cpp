/*
 * Defines how the plan limits, catalogue items and catalogue are decoded, and the two tests that
 * judge a decoded catalogue. Every listed key is required when decoding. isSafePreviewCatalog
 * checks the catalogue's own fields, then that agent codes are distinct, then each agent with
 * isSafePreviewDescriptor.
 */
#include "EnterpriseGovernedAgentCatalog.h"

#include "Brannoway/agents/EnterpriseGovernedAgentContract.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"

#include <algorithm>

namespace brannoway {

using namespace codec;

namespace {

// The catalogue's member `agents` hides the helpers' namespace inside its own members.
namespace rules = brannoway::agents;

// Both the catalogue and every agent must have this processing mode. It is compared by canonical
// equivalence.
constexpr std::string_view kLocalSyntheticPreview = "local_synthetic_preview";
// An agent with five tools fails isSafePreviewDescriptor.
constexpr std::size_t kMaximumCatalogTools = 4;
// A catalogue of 17 agents is refused whole.
constexpr std::size_t kMaximumAgents = 16;
constexpr std::size_t kCatalogDigestLength = 64;

} // namespace

// These bounds are decoded but never tested by either predicate.
BRANNOWAY_RECORD_DEFINITION(EnterpriseGovernedAgentPlanLimits)
{
    return RecordSchema<R>{
        required("max_nodes", &R::maxNodes),
        required("max_depth", &R::maxDepth),
        required("max_parallelism", &R::maxParallelism),
        required("max_retries_per_node", &R::maxRetriesPerNode),
        required("max_budget_units", &R::maxBudgetUnits),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseGovernedAgentCatalogItem)
{
    return RecordSchema<R>{
        required("code", &R::code),
        required("name", &R::name),
        required("summary", &R::summary),
        required("catalog_version", &R::catalogVersion),
        required("policy_version", &R::policyVersion),
        required("allowed_scope_types", &R::allowedScopeTypes),
        required("allowed_tools", &R::allowedTools),
        required("max_limits", &R::maxLimits),
        required("processing_mode", &R::processingMode),
        required("external_processing", &R::externalProcessing),
        required("human_review_required_for_execution", &R::humanReviewRequiredForExecution),
    };
}

bool EnterpriseGovernedAgentCatalogItem::isSafePreviewDescriptor() const
{
    // Every condition must hold. Tools ["a","b","a"] fail areDistinct even though the count is
    // within 1 to 4.
    return rules::isText(processingMode, kLocalSyntheticPreview) && !externalProcessing &&
           humanReviewRequiredForExecution && !allowedTools.empty() &&
           allowedTools.size() <= kMaximumCatalogTools && rules::areDistinct(allowedTools);
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseGovernedAgentCatalog)
{
    return RecordSchema<R>{
        required("catalog_version", &R::catalogVersion),
        required("policy_version", &R::policyVersion),
        required("policy_sha256", &R::policySHA256),
        required("processing_mode", &R::processingMode),
        required("external_processing", &R::externalProcessing),
        required("agents", &R::agents),
    };
}

bool EnterpriseGovernedAgentCatalog::isSafePreviewCatalog() const
{
    if (!rules::isText(processingMode, kLocalSyntheticPreview) || externalProcessing)
        return false;
    // Only the character count is checked, so 64 characters of any kind pass; isSHA256 is not
    // applied here.
    if (!rules::hasCharacterCount(policySHA256, kCatalogDigestLength))
        return false;
    // An empty agent list is refused, as well as an oversized one.
    if (agents.empty() || agents.size() > kMaximumAgents)
        return false;
    // The codes are copied out so that areDistinct can compare their NFC forms. Two codes that
    // differ only in normalization count as duplicates.
    std::vector<std::string> codes;
    codes.reserve(agents.size());
    for (const EnterpriseGovernedAgentCatalogItem &agent : agents)
        codes.push_back(agent.code);
    if (!rules::areDistinct(codes))
        return false;
    // This runs after the cheaper tests above, and all_of stops at the first agent that fails.
    return std::all_of(agents.begin(), agents.end(), [](const EnterpriseGovernedAgentCatalogItem &agent) {
        return agent.isSafePreviewDescriptor();
    });
}

} // namespace brannoway
