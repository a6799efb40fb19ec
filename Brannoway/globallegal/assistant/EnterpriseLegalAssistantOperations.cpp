/*
 * Instantiates the register endpoints that the header declares and defines the two operations its
 * list macros do not produce: reading one session by identifier, and listing a project's events
 * through a query filter. Both pass the workspace and the stop token straight to the frame
 * helpers, which send the request and decode the answer.
 */
#include "EnterpriseLegalAssistantOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

#include <array>

namespace brannoway::globallegal {

// Explicit instantiations put each endpoint template's members in this unit, one for each record,
// create-body and change-body combination the header declares.
template struct RegisterEndpoint<EnterpriseGlobalAssistantSession, EnterpriseGlobalAssistantSessionCreate,
                                 EnterpriseGlobalAssistantSessionWithdraw>;
template struct RegisterEndpoint<EnterpriseGlobalAssistantRequest, EnterpriseGlobalAssistantRequestCreate>;
template struct RegisterEndpoint<EnterpriseGlobalAssistantJurisdictionContext>;
template struct RegisterEndpoint<EnterpriseGlobalAssistantEscalation,
                                 EnterpriseGlobalAssistantEscalationCreate>;

namespace {

// The only query key; globalAssistantEvents supplies the one value, the project identifier, that
// goes with it.
constexpr std::array<std::string_view, 1> kAssistantEventFilters{"project_id"};

// An empty parent means the route is the bare collection, and only the filter narrows it to a
// project.
constexpr frame::RegisterRoute kAssistantEvents{
    .collection = "assistant-events", .parent = {}, .filters = kAssistantEventFilters};

} // namespace

EnterpriseGlobalAssistantSession globalAssistantSession(EnterpriseWorkspace &workspace, const std::string &id,
                                                        std::stop_token stop)
{
    // Uses the session endpoint's own route, so the single read goes to the same collection as the
    // session list and withdrawal.
    return frame::record<EnterpriseGlobalAssistantSession>(workspace, kAssistantSessions.route, id, stop);
}

std::vector<EnterpriseGlobalAssistantEvent>
globalAssistantEvents(EnterpriseWorkspace &workspace, const std::string &projectID, std::stop_token stop)
{
    // The one-element brace list gives the value for the route's single filter key.
    return frame::filteredList<EnterpriseGlobalAssistantEvent>(workspace, kAssistantEvents, {projectID},
                                                               stop);
}

} // namespace brannoway::globallegal
