#pragma once

#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace brannoway {

// The service's catalogue of governed agents and the bounds of a plan. The client has no
// catalogue of its own: it offers only the agents the service lists, and only from a catalogue
// that passes `isSafePreviewCatalog`. Decoding examines no value (every listed key required,
// others ignored); the predicates do, and never throw.

/// The five bounds of a plan.
struct EnterpriseGovernedAgentPlanLimits
{
    std::int64_t maxNodes = 0;
    std::int64_t maxDepth = 0;
    std::int64_t maxParallelism = 0;
    std::int64_t maxRetriesPerNode = 0;
    std::int64_t maxBudgetUnits = 0;

    /// The one value the client ever sends: 4 nodes, depth 3, parallelism 1, no retry,
    /// 40 budget units.
    static constexpr EnterpriseGovernedAgentPlanLimits frozenPreview() { return {4, 3, 1, 0, 40}; }

    /// True exactly when every field equals `frozenPreview()`'s (smaller bounds too are false).
    [[nodiscard]] bool isFrozenPreviewLimit() const { return *this == frozenPreview(); }

    BRANNOWAY_RECORD(EnterpriseGovernedAgentPlanLimits);
};

/// One agent of the catalogue; its identity is its code.
struct EnterpriseGovernedAgentCatalogItem
{
    std::string code;
    std::string name;
    std::string summary;
    std::string catalogVersion;
    std::string policyVersion;
    /// Carried, not examined by the client.
    std::vector<std::string> allowedScopeTypes;
    std::vector<std::string> allowedTools;
    /// The service's bounds for the agent; carried, not examined: a preview always sends
    /// the frozen ones.
    EnterpriseGovernedAgentPlanLimits maxLimits;
    std::string processingMode;
    bool externalProcessing = false;
    bool humanReviewRequiredForExecution = false;

    [[nodiscard]] const std::string &id() const { return code; }
    /// Local synthetic processing with no external processor, human review required for a
    /// real execution, and 1 to 4 distinct tools. Code, names, versions, scope types and
    /// limits play no part.
    [[nodiscard]] bool isSafePreviewDescriptor() const;

    BRANNOWAY_RECORD(EnterpriseGovernedAgentCatalogItem);
};

/// The answer of the catalogue call.
struct EnterpriseGovernedAgentCatalog
{
    std::string catalogVersion;
    std::string policyVersion;
    /// Only its length (64 characters) is examined.
    std::string policySHA256;
    std::string processingMode;
    bool externalProcessing = false;
    std::vector<EnterpriseGovernedAgentCatalogItem> agents;

    /// Local synthetic processing with no external processor, a 64-character policy digest,
    /// 1 to 16 agents of distinct codes, each `isSafePreviewDescriptor`. A catalogue that
    /// fails is discarded whole. The versions are not examined.
    [[nodiscard]] bool isSafePreviewCatalog() const;

    BRANNOWAY_RECORD(EnterpriseGovernedAgentCatalog);
};

} // namespace brannoway
