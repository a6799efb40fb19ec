#pragma once

#include "Brannoway/agents/EnterpriseGovernedAgentPreview.h"
#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace brannoway {

// The processor chain the service discloses for a task before the user may consent to its
// processing: for the task's agent and route, the candidate providers and the real
// processors behind each. Decoding is plain (every key required, other keys ignored) and
// checks nothing; the callers apply `isSafeTaskProcessorChainOnly`.

/// The claims of a task-scoped answer: those of every governed-agent answer, and no execution
/// payload recorded either.
struct EnterpriseGovernedAgentTaskExecutionClaims : EnterpriseGovernedAgentExecutionClaims
{
    bool executionPayloadRecorded = false;

    /// The base claims none, and no execution payload is recorded.
    [[nodiscard]] bool claimsNone() const;

    bool operator==(const EnterpriseGovernedAgentTaskExecutionClaims &) const = default;
    static const codec::RecordSchema<EnterpriseGovernedAgentTaskExecutionClaims> &schema();
};

/// One real processor in a candidate chain.
struct EnterpriseGovernedAgentProcessorDisclosure
{
    std::string role;
    std::string processorName;
    std::string modelFamily;
    std::string processingRegion;
    std::string retention;
    /// "not_declared_by_registry": the registry declares no training use.
    std::string training;
    /// "no" or "potential".
    std::string crossBorder;
    std::string noticeVersion;

    /// Role and region identifiers of at most 100 characters, name and retention of at most
    /// 200, model family and notice version of at most 160; no declared training use; a known
    /// cross-border value. Nothing is compared with the candidate or the disclosure.
    [[nodiscard]] bool isSafeDisclosure() const;

    BRANNOWAY_RECORD(EnterpriseGovernedAgentProcessorDisclosure);
};

/// One candidate provider chain; its rule is part of the disclosure's.
struct EnterpriseGovernedAgentProcessorCandidate
{
    std::string providerName;
    std::string modelFamily;
    std::vector<EnterpriseGovernedAgentProcessorDisclosure> processors;

    BRANNOWAY_RECORD(EnterpriseGovernedAgentProcessorCandidate);
};

/// The disclosure of one task's processor chain.
struct EnterpriseGovernedAgentTaskProcessingDisclosure
{
    std::string noticeVersion;
    std::string disclosureSHA256;
    std::string processorManifestSetSHA256;
    std::string agentCode;
    /// "legal_qa", "evidence_analysis" or "document_generation".
    std::string routeTaskType;
    std::vector<EnterpriseGovernedAgentProcessorCandidate> candidates;
    /// As the service wrote it; only required to be non-blank, never parsed.
    std::string validUntil;
    std::string confirmationScope;
    EnterpriseGovernedAgentTaskExecutionClaims execution;

    /// A well-formed disclosure that confirms the processor chain and nothing more: a notice
    /// version of at most 160 characters, two digests, an agent code of at most 80, a known
    /// route, 1 to 16 candidates each named (at most 160 characters for provider and model
    /// family) with 1 to 16 safe processors, a non-blank validity, the scope
    /// "task_processor_chain_only", and no execution, call or recording claimed.
    [[nodiscard]] bool isSafeTaskProcessorChainOnly() const;

    BRANNOWAY_RECORD(EnterpriseGovernedAgentTaskProcessingDisclosure);
};

} // namespace brannoway
