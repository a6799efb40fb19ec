/*
 * Wires the legal assistant's actions to a model's store: four register endpoint families through
 * `registerCalls` on the model's workspace, and the session read and the event list through
 * `bindOperation`.
 */
#include "EnterpriseGlobalAssistantActions.h"

#include "Brannoway/globallegal/assistant/EnterpriseLegalAssistantOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"
#include "Calderwick/registers/RegisterOperations.h"

namespace calderwick {

namespace gl = brannoway::globallegal;

// Each call builds a new struct from `model`, so callers keep the one they were handed.
EnterpriseGlobalAssistantActions enterpriseGlobalAssistantActions(const WorkspaceModel &model)
{
    EnterpriseGlobalAssistantActions a;
    a.sessions = registerCalls(workspaceOf(model), gl::kAssistantSessions);
    a.requests = registerCalls(workspaceOf(model), gl::kAssistantRequests);
    a.contexts = registerCalls(workspaceOf(model), gl::kAssistantJurisdictionContexts);
    a.escalations = registerCalls(workspaceOf(model), gl::kAssistantEscalations);
    a.getSession = bindOperation(model, &gl::globalAssistantSession);
    a.listEvents = bindOperation(model, &gl::globalAssistantEvents);
    return a;
}

} // namespace calderwick
