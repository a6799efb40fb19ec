#include "EnterpriseLegalAssistantOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

#include <array>

namespace brannoway::globallegal {

namespace {

constexpr std::array<std::string_view, 1> kAssistantEventFilters{"project_id"};

constexpr frame::RegisterRoute kAssistantSessions{.collection = "assistant-sessions",
                                                  .reassessment = "withdraw"};
constexpr frame::RegisterRoute kAssistantRequests{.collection = "requests", .parent = "assistant-sessions"};
constexpr frame::RegisterRoute kAssistantContexts{.collection = "jurisdiction-contexts",
                                                  .parent = "assistant-requests"};
constexpr frame::RegisterRoute kAssistantEscalations{.collection = "human-escalations",
                                                     .parent = "assistant-requests"};
constexpr frame::RegisterRoute kAssistantEvents{
    .collection = "assistant-events", .parent = {}, .filters = kAssistantEventFilters};

} // namespace

// Sessions

std::vector<EnterpriseGlobalAssistantSession>
globalAssistantSessions(EnterpriseWorkspace &workspace, const std::string &projectID, std::stop_token stop)
{
    return frame::list<EnterpriseGlobalAssistantSession>(workspace, kAssistantSessions, projectID, stop);
}

EnterpriseGlobalAssistantSession
createGlobalAssistantSession(EnterpriseWorkspace &workspace, const std::string &projectID,
                             const EnterpriseGlobalAssistantSessionCreate &payload, std::stop_token stop)
{
    return frame::create<EnterpriseGlobalAssistantSession>(workspace, kAssistantSessions, projectID, payload,
                                                           stop);
}

EnterpriseGlobalAssistantSession globalAssistantSession(EnterpriseWorkspace &workspace, const std::string &id,
                                                        std::stop_token stop)
{
    return frame::record<EnterpriseGlobalAssistantSession>(workspace, kAssistantSessions, id, stop);
}

EnterpriseGlobalAssistantSession
withdrawGlobalAssistantSession(EnterpriseWorkspace &workspace, const std::string &id,
                               const EnterpriseGlobalAssistantSessionWithdraw &payload, std::stop_token stop)
{
    return frame::reassess<EnterpriseGlobalAssistantSession>(workspace, kAssistantSessions, id, payload,
                                                             stop);
}

// Requests, their jurisdiction contexts and escalations

std::vector<EnterpriseGlobalAssistantRequest>
globalAssistantRequests(EnterpriseWorkspace &workspace, const std::string &sessionID, std::stop_token stop)
{
    return frame::list<EnterpriseGlobalAssistantRequest>(workspace, kAssistantRequests, sessionID, stop);
}

EnterpriseGlobalAssistantRequest
createGlobalAssistantRequest(EnterpriseWorkspace &workspace, const std::string &sessionID,
                             const EnterpriseGlobalAssistantRequestCreate &payload, std::stop_token stop)
{
    return frame::create<EnterpriseGlobalAssistantRequest>(workspace, kAssistantRequests, sessionID, payload,
                                                           stop);
}

std::vector<EnterpriseGlobalAssistantJurisdictionContext>
globalAssistantJurisdictionContexts(EnterpriseWorkspace &workspace, const std::string &requestID,
                                    std::stop_token stop)
{
    return frame::list<EnterpriseGlobalAssistantJurisdictionContext>(workspace, kAssistantContexts, requestID,
                                                                     stop);
}

std::vector<EnterpriseGlobalAssistantEscalation>
globalAssistantEscalations(EnterpriseWorkspace &workspace, const std::string &requestID, std::stop_token stop)
{
    return frame::list<EnterpriseGlobalAssistantEscalation>(workspace, kAssistantEscalations, requestID,
                                                            stop);
}

EnterpriseGlobalAssistantEscalation
createGlobalAssistantEscalation(EnterpriseWorkspace &workspace, const std::string &requestID,
                                const EnterpriseGlobalAssistantEscalationCreate &payload,
                                std::stop_token stop)
{
    return frame::create<EnterpriseGlobalAssistantEscalation>(workspace, kAssistantEscalations, requestID,
                                                              payload, stop);
}

std::vector<EnterpriseGlobalAssistantEvent>
globalAssistantEvents(EnterpriseWorkspace &workspace, const std::string &projectID, std::stop_token stop)
{
    return frame::filteredList<EnterpriseGlobalAssistantEvent>(workspace, kAssistantEvents, {projectID},
                                                               stop);
}

} // namespace brannoway::globallegal
