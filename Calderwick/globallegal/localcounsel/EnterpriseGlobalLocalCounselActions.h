#pragma once

#include "Brannoway/globallegal/localcounsel/EnterpriseLocalCounsel.h"
#include "Brannoway/globallegal/localcounsel/EnterpriseLocalCounselOperations.h"
#include "Brannoway/globallegal/localcounsel/EnterpriseServiceOrders.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalActionTypes.h"
#include "Calderwick/registers/RegisterKindActions.h"

namespace calderwick {

class WorkspaceModel;

/// The local counsel register's and its service orders' only road to the store. The profiles
/// and offerings are tenant-wide; the rest hangs under a project, an engagement or an order.
struct EnterpriseGlobalLocalCounselActions
{
    GlobalCatalogue<brannoway::EnterpriseLocalCounselProfile> listProfiles;
    GlobalCatalogue<brannoway::EnterpriseLocalCounselServiceOffering> listOfferings;
    RegisterEndpointCalls<decltype(brannoway::globallegal::kLocalCounselEngagements)> engagements;
    /// Under the engagement's identifier, as are the events.
    RegisterEndpointCalls<decltype(brannoway::globallegal::kLocalCounselOpinions)> opinions;
    RegisterEndpointCalls<decltype(brannoway::globallegal::kLocalCounselEvents)> events;
    GlobalWrite<brannoway::EnterpriseLocalCounselServiceOrder,
                brannoway::EnterpriseLocalCounselServiceOrderCreate>
        createServiceOrder;
    GlobalRead<brannoway::EnterpriseLocalCounselServiceOrder> getServiceOrder;
    /// Under the engagement's identifier.
    GlobalRead<brannoway::EnterpriseLocalCounselServiceOrder> recoverServiceOrder;
    /// Order identifier, milestone identifier, review.
    std::function<brannoway::EnterpriseLocalCounselServiceOrder(
        const std::string &, const std::string &, const brannoway::EnterpriseLocalCounselMilestoneReview &,
        std::stop_token)>
        reviewMilestone;
    GlobalList<brannoway::EnterpriseLocalCounselOrderEvent> listOrderEvents;
};

/// Wired to `model`'s store: each closure calls one store operation with its own arguments.
[[nodiscard]] EnterpriseGlobalLocalCounselActions
enterpriseGlobalLocalCounselActions(const WorkspaceModel &model);

} // namespace calderwick
