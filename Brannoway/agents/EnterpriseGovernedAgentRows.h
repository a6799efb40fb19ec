#pragma once

#include "Brannoway/support/RecordCodec.h"

namespace brannoway::agents {

// Rows that several governed-agent records place in their tables, written once; each names
// its record, so a member may stand in the record or in a base it shares. Private to the
// agents folder: the records include it in their sources only.

/// The agent and the catalogue and policy versions it was offered under.
template <typename R> codec::FieldRows<R> agentVersionRows()
{
    return codec::FieldRows<R>{
        codec::required<R>("agent_code", &R::agentCode),
        codec::required<R>("catalog_version", &R::catalogVersion),
        codec::required<R>("policy_version", &R::policyVersion),
    };
}

/// What the preview answer states and the plan-receipt answer repeats.
template <typename R> codec::FieldRows<R> previewAnswerRows()
{
    return codec::FieldRows<R>{
        agentVersionRows<R>(),
        codec::required<R>("request_sha256", &R::requestSHA256),
        codec::required<R>("requested_tools", &R::requestedTools),
        codec::required<R>("processing_disclosure", &R::processingDisclosure),
        codec::required<R>("scope", &R::scope),
    };
}

/// What a task states of itself ahead of its progress: its digest, the agent and versions, its
/// state and its payload's state.
template <typename R> codec::FieldRows<R> taskStateRows()
{
    return codec::FieldRows<R>{
        codec::required<R>("task_sha256", &R::taskSHA256),
        agentVersionRows<R>(),
        codec::required<R>("state", &R::state),
        codec::required<R>("payload_state", &R::payloadState),
    };
}

} // namespace brannoway::agents
