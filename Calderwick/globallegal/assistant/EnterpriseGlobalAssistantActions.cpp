#include "EnterpriseGlobalAssistantActions.h"

#include "Brannoway/globallegal/assistant/EnterpriseLegalAssistantOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"

namespace calderwick {

namespace gl = brannoway::globallegal;

EnterpriseGlobalAssistantActions enterpriseGlobalAssistantActions(const WorkspaceModel &model)
{
    EnterpriseGlobalAssistantActions a;
    a.listSessions = bindOperation(model, &gl::globalAssistantSessions);
    a.createSession = bindOperation(model, &gl::createGlobalAssistantSession);
    a.getSession = bindOperation(model, &gl::globalAssistantSession);
    a.listRequests = bindOperation(model, &gl::globalAssistantRequests);
    a.createRequest = bindOperation(model, &gl::createGlobalAssistantRequest);
    a.listContexts = bindOperation(model, &gl::globalAssistantJurisdictionContexts);
    a.listEscalations = bindOperation(model, &gl::globalAssistantEscalations);
    a.createEscalation = bindOperation(model, &gl::createGlobalAssistantEscalation);
    a.withdrawSession = bindOperation(model, &gl::withdrawGlobalAssistantSession);
    a.listEvents = bindOperation(model, &gl::globalAssistantEvents);
    return a;
}

} // namespace calderwick
