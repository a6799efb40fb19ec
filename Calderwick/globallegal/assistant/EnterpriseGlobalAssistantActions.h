#pragma once

#include "Brannoway/globallegal/assistant/EnterpriseLegalAssistantRecords.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalActionTypes.h"

namespace calderwick {

class WorkspaceModel;

/// The legal assistant's only road to the store: a project's sessions and events, a session's
/// requests, and a request's jurisdiction contexts and escalations.
struct EnterpriseGlobalAssistantActions
{
    GlobalList<brannoway::EnterpriseGlobalAssistantSession> listSessions;
    GlobalWrite<brannoway::EnterpriseGlobalAssistantSession,
                brannoway::EnterpriseGlobalAssistantSessionCreate>
        createSession;
    GlobalRead<brannoway::EnterpriseGlobalAssistantSession> getSession;
    GlobalList<brannoway::EnterpriseGlobalAssistantRequest> listRequests;
    GlobalWrite<brannoway::EnterpriseGlobalAssistantRequest,
                brannoway::EnterpriseGlobalAssistantRequestCreate>
        createRequest;
    GlobalList<brannoway::EnterpriseGlobalAssistantJurisdictionContext> listContexts;
    GlobalList<brannoway::EnterpriseGlobalAssistantEscalation> listEscalations;
    GlobalWrite<brannoway::EnterpriseGlobalAssistantEscalation,
                brannoway::EnterpriseGlobalAssistantEscalationCreate>
        createEscalation;
    GlobalWrite<brannoway::EnterpriseGlobalAssistantSession,
                brannoway::EnterpriseGlobalAssistantSessionWithdraw>
        withdrawSession;
    GlobalList<brannoway::EnterpriseGlobalAssistantEvent> listEvents;
};

/// Wired to `model`'s store: each closure calls one store operation with its own arguments.
[[nodiscard]] EnterpriseGlobalAssistantActions enterpriseGlobalAssistantActions(const WorkspaceModel &model);

} // namespace calderwick
