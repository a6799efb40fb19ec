#pragma once

#include "Brannoway/globallegal/EnterpriseRegisterEndpoint.h"
#include "Brannoway/globallegal/assistant/EnterpriseLegalAssistantRecords.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <stop_token>
#include <string>
#include <vector>

namespace brannoway::globallegal {

// The legal assistant's question log of a project, a tree that the paths follow: a project holds
// sessions, a session requests, a request its jurisdiction contexts and human escalations. Each
// is listed and created under its parent; a session is also read alone (no query) and withdrawn
// on its own path; the project's events are one list asked for by `project_id` in the query.
// Every list is one request for one page of 200 (never a second page, its length unchecked),
// returned in the order sent, the events' hash chain unchecked and no boundary flag inspected.
// The operations keep the frame of the global legal operations (see
// EnterpriseGlobalLegalOperations.h): session test first, identifiers as one encoded segment
// each, a 401 signs out, every other failure unchanged, no idempotency key, nothing published.

inline constexpr RegisterEndpoint<EnterpriseGlobalAssistantSession, EnterpriseGlobalAssistantSessionCreate,
                                  EnterpriseGlobalAssistantSessionWithdraw>
    kAssistantSessions{{.collection = "assistant-sessions", .reassessment = "withdraw"}};
inline constexpr RegisterEndpoint<EnterpriseGlobalAssistantRequest, EnterpriseGlobalAssistantRequestCreate>
    kAssistantRequests{{.collection = "requests", .parent = "assistant-sessions"}};
inline constexpr RegisterEndpoint<EnterpriseGlobalAssistantJurisdictionContext>
    kAssistantJurisdictionContexts{{.collection = "jurisdiction-contexts", .parent = "assistant-requests"}};
inline constexpr RegisterEndpoint<EnterpriseGlobalAssistantEscalation,
                                  EnterpriseGlobalAssistantEscalationCreate>
    kAssistantEscalations{{.collection = "human-escalations", .parent = "assistant-requests"}};

BRANNOWAY_REGISTER_LIST_CREATE_CHANGE(kAssistantSessions, globalAssistantSessions,
                                      createGlobalAssistantSession, withdrawGlobalAssistantSession)
BRANNOWAY_REGISTER_LIST_CREATE(kAssistantRequests, globalAssistantRequests, createGlobalAssistantRequest)
BRANNOWAY_REGISTER_LIST(kAssistantJurisdictionContexts, globalAssistantJurisdictionContexts)
BRANNOWAY_REGISTER_LIST_CREATE(kAssistantEscalations, globalAssistantEscalations,
                               createGlobalAssistantEscalation)

EnterpriseGlobalAssistantSession globalAssistantSession(EnterpriseWorkspace &workspace, const std::string &id,
                                                        std::stop_token stop = {});
/// The project travels only in the query, sent unchanged.
std::vector<EnterpriseGlobalAssistantEvent> globalAssistantEvents(EnterpriseWorkspace &workspace,
                                                                  const std::string &projectID,
                                                                  std::stop_token stop = {});

} // namespace brannoway::globallegal
