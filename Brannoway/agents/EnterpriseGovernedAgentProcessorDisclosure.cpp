/*
 * Decodes and judges the per-task processing disclosure, and extends the execution claims with a
 * flag for a recorded execution payload. A disclosure lists one to sixteen candidate chains; each
 * names a provider and a model family and lists one to sixteen processors. The disclosure
 * predicate checks the top-level fields first, then each candidate through `isSafeCandidate`,
 * which checks each processor through `isSafeDisclosure`. Decoding needs every listed key; the
 * predicates judge the values.
 */
#include "EnterpriseGovernedAgentProcessorDisclosure.h"

#include "Brannoway/agents/EnterpriseGovernedAgentContract.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"
#include "Brannoway/support/Text.h"

#include <algorithm>

namespace brannoway {

using namespace codec;

namespace {

using Contract = EnterpriseGovernedAgentContract;

// Caps both the candidate list and each candidate's processor list.
constexpr std::size_t kMaximumChainEntries = 16;
constexpr std::size_t kShortLength = 100;  // roles and regions
constexpr std::size_t kMediumLength = 160; // model families, providers and notice versions
constexpr std::size_t kLongLength = 200;   // processor names and retention terms
constexpr std::size_t kAgentCodeLength = 80;

// An empty list fails, and 17 entries fail.
template <typename T> bool holdsOneToSixteen(const std::vector<T> &entries)
{
    return !entries.empty() && entries.size() <= kMaximumChainEntries;
}

bool isSafeCandidate(const EnterpriseGovernedAgentProcessorCandidate &candidate)
{
    // One unsafe processor rejects its whole candidate.
    return Contract::isSafeIdentifier(candidate.providerName, kMediumLength) &&
           Contract::isSafeIdentifier(candidate.modelFamily, kMediumLength) &&
           holdsOneToSixteen(candidate.processors) &&
           std::all_of(candidate.processors.begin(), candidate.processors.end(),
                       [](const auto &processor) { return processor.isSafeDisclosure(); });
}

} // namespace

// The claims of a task-scoped answer.

BRANNOWAY_RECORD_SCHEMA(EnterpriseGovernedAgentTaskExecutionClaims)
{
    // The base claim rows plus one key, all read from the same object.
    return RecordSchema<R>{
        inherited<R>(EnterpriseGovernedAgentExecutionClaims::schema()),
        required("execution_payload_recorded", &R::executionPayloadRecorded),
    };
}

bool EnterpriseGovernedAgentTaskExecutionClaims::claimsNone() const
{
    // The base six claims and the payload flag must all be zero or false.
    return EnterpriseGovernedAgentExecutionClaims::claimsNone() && !executionPayloadRecorded;
}

// One processor.

BRANNOWAY_RECORD_DEFINITION(EnterpriseGovernedAgentProcessorDisclosure)
{
    // Every key is required; their values are judged only by `isSafeDisclosure`.
    return RecordSchema<R>{
        required("role", &R::role),
        required("processor_name", &R::processorName),
        required("model_family", &R::modelFamily),
        required("processing_region", &R::processingRegion),
        required("retention", &R::retention),
        required("training", &R::training),
        required("cross_border", &R::crossBorder),
        required("notice_version", &R::noticeVersion),
    };
}

bool EnterpriseGovernedAgentProcessorDisclosure::isSafeDisclosure() const
{
    return Contract::isSafeIdentifier(role, kShortLength) &&
           Contract::isSafeIdentifier(processorName, kLongLength) &&
           Contract::isSafeIdentifier(modelFamily, kMediumLength) &&
           Contract::isSafeIdentifier(processingRegion, kShortLength) &&
           Contract::isSafeIdentifier(retention, kLongLength) &&
           agents::isText(training, "not_declared_by_registry") &&
           agents::isOneOf(crossBorder, {"no", "potential"}) &&
           Contract::isSafeIdentifier(noticeVersion, kMediumLength);
}

// One candidate chain.

BRANNOWAY_RECORD_DEFINITION(EnterpriseGovernedAgentProcessorCandidate)
{
    return RecordSchema<R>{
        required("provider_name", &R::providerName),
        required("model_family", &R::modelFamily),
        required("processors", &R::processors),
    };
}

// The disclosure.

BRANNOWAY_RECORD_DEFINITION(EnterpriseGovernedAgentTaskProcessingDisclosure)
{
    // Every key is required; the claims are read from this object itself.
    return RecordSchema<R>{
        required("notice_version", &R::noticeVersion),
        required("disclosure_sha256", &R::disclosureSHA256),
        required("processor_manifest_set_sha256", &R::processorManifestSetSHA256),
        required("agent_code", &R::agentCode),
        required("route_task_type", &R::routeTaskType),
        required("candidates", &R::candidates),
        required("valid_until", &R::validUntil),
        required("confirmation_scope", &R::confirmationScope),
        embedded(&R::execution, EnterpriseGovernedAgentTaskExecutionClaims::schema()),
    };
}

bool EnterpriseGovernedAgentTaskProcessingDisclosure::isSafeTaskProcessorChainOnly() const
{
    if (!Contract::isSafeIdentifier(noticeVersion, kMediumLength) || !Contract::isSHA256(disclosureSHA256) ||
        !Contract::isSHA256(processorManifestSetSHA256) ||
        !Contract::isSafeIdentifier(agentCode, kAgentCodeLength))
        return false;
    // Only these three route task types are accepted.
    if (!agents::isOneOf(routeTaskType, {"legal_qa", "evidence_analysis", "document_generation"}))
        return false;
    // `std::all_of` is true for an empty list, so the size check is what rejects a disclosure with
    // no candidates.
    if (!holdsOneToSixteen(candidates) || !std::all_of(candidates.begin(), candidates.end(), isSafeCandidate))
        return false;
    // The validity is required to be non-blank but is never parsed as a time.
    return !text::isBlank(validUntil) && agents::isText(confirmationScope, "task_processor_chain_only") &&
           execution.claimsNone();
}

} // namespace brannoway
