#pragma once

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

std::vector<EnterpriseGlobalAssistantSession> globalAssistantSessions(EnterpriseWorkspace &workspace,
                                                                      const std::string &projectID,
                                                                      std::stop_token stop = {});
EnterpriseGlobalAssistantSession
createGlobalAssistantSession(EnterpriseWorkspace &workspace, const std::string &projectID,
                             const EnterpriseGlobalAssistantSessionCreate &payload,
                             std::stop_token stop = {});
EnterpriseGlobalAssistantSession globalAssistantSession(EnterpriseWorkspace &workspace, const std::string &id,
                                                        std::stop_token stop = {});
std::vector<EnterpriseGlobalAssistantRequest> globalAssistantRequests(EnterpriseWorkspace &workspace,
                                                                      const std::string &sessionID,
                                                                      std::stop_token stop = {});
EnterpriseGlobalAssistantRequest
createGlobalAssistantRequest(EnterpriseWorkspace &workspace, const std::string &sessionID,
                             const EnterpriseGlobalAssistantRequestCreate &payload,
                             std::stop_token stop = {});
std::vector<EnterpriseGlobalAssistantJurisdictionContext>
globalAssistantJurisdictionContexts(EnterpriseWorkspace &workspace, const std::string &requestID,
                                    std::stop_token stop = {});
std::vector<EnterpriseGlobalAssistantEscalation> globalAssistantEscalations(EnterpriseWorkspace &workspace,
                                                                            const std::string &requestID,
                                                                            std::stop_token stop = {});
EnterpriseGlobalAssistantEscalation
createGlobalAssistantEscalation(EnterpriseWorkspace &workspace, const std::string &requestID,
                                const EnterpriseGlobalAssistantEscalationCreate &payload,
                                std::stop_token stop = {});
EnterpriseGlobalAssistantSession
withdrawGlobalAssistantSession(EnterpriseWorkspace &workspace, const std::string &id,
                               const EnterpriseGlobalAssistantSessionWithdraw &payload,
                               std::stop_token stop = {});
/// The project travels only in the query, sent unchanged.
std::vector<EnterpriseGlobalAssistantEvent> globalAssistantEvents(EnterpriseWorkspace &workspace,
                                                                  const std::string &projectID,
                                                                  std::stop_token stop = {});

} // namespace brannoway::globallegal
