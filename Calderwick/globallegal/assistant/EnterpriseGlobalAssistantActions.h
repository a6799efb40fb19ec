#pragma once

#include "Brannoway/globallegal/assistant/EnterpriseLegalAssistantOperations.h"
#include "Brannoway/globallegal/assistant/EnterpriseLegalAssistantRecords.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalActionTypes.h"
#include "Calderwick/registers/RegisterKindActions.h"

namespace calderwick {

class WorkspaceModel;

/// The legal assistant's only road to the store: a project's sessions and events, a session's
/// requests, and a request's jurisdiction contexts and escalations.
struct EnterpriseGlobalAssistantActions
{
    /// The change withdraws a session.
    RegisterEndpointCalls<decltype(brannoway::globallegal::kAssistantSessions)> sessions;
    GlobalRead<brannoway::EnterpriseGlobalAssistantSession> getSession;
    /// Under the session's identifier.
    RegisterEndpointCalls<decltype(brannoway::globallegal::kAssistantRequests)> requests;
    /// Under the request's identifier, as are the escalations.
    RegisterEndpointCalls<decltype(brannoway::globallegal::kAssistantJurisdictionContexts)> contexts;
    RegisterEndpointCalls<decltype(brannoway::globallegal::kAssistantEscalations)> escalations;
    GlobalList<brannoway::EnterpriseGlobalAssistantEvent> listEvents;
};

/// Wired to `model`'s store: each closure calls one store operation with its own arguments.
[[nodiscard]] EnterpriseGlobalAssistantActions enterpriseGlobalAssistantActions(const WorkspaceModel &model);

} // namespace calderwick
