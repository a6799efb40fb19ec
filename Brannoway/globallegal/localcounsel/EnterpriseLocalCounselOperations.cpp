/*
 * Implements the local counsel catalogue reads and the service order calls of the second interface
 * version. The catalogue lists go through frame::list with parentless routes. The engagement,
 * opinion and event endpoints declared in the header are instantiated here. The service order
 * calls share two helpers: each takes the held session, builds the path from
 * EnterpriseLocalCounselOrderContract, and then issues an authenticated GET or send. The events
 * read also checks the decoded page as one hash chain before returning it.
 */
#include "EnterpriseLocalCounselOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

#include <utility>

namespace brannoway::globallegal {

// These explicit instantiations compile the register endpoint code for the three records in this
// file. Only the engagement endpoint also takes a create body type.
template struct RegisterEndpoint<EnterpriseLocalCounselEngagement, EnterpriseLocalCounselEngagementCreate>;
template struct RegisterEndpoint<EnterpriseLocalCounselOpinion>;
template struct RegisterEndpoint<EnterpriseLocalCounselEvent>;

namespace {

// There is no parent segment, so the catalogue path carries no project or engagement.
constexpr frame::RegisterRoute kCounselProfiles{.collection = "local-counsel/profiles", .parent = {}};
constexpr frame::RegisterRoute kCounselOfferings{.collection = "local-counsel/service-offerings",
                                                 .parent = {}};

/// A read of an order path: the session test comes before `makePath`, which may refuse.
template <typename T, typename MakePath>
T readServiceOrder(EnterpriseWorkspace &workspace, MakePath makePath, frame::Query query,
                   std::stop_token stop)
{
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    std::string path = makePath();
    // The query becomes the request's query items. The single-order reads pass an empty query, and
    // the events read passes the first page of 200.
    return authenticatedGet<T>(workspace, held, std::move(path), frame::queryItems(query), stop);
}

template <typename Body, typename MakePath>
EnterpriseLocalCounselServiceOrder writeServiceOrder(EnterpriseWorkspace &workspace, MakePath makePath,
                                                     EnterpriseHTTPMethod method, const Body &payload,
                                                     std::stop_token stop)
{
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    std::string path = makePath();
    // The body is the payload's own encoding, and both bodies include their idempotency key. The
    // method is Post for the create and Patch for the review.
    return authenticatedSend<EnterpriseLocalCounselServiceOrder>(workspace, held, std::move(path), method,
                                                                 payload.encode(), stop);
}

} // namespace

std::vector<EnterpriseLocalCounselProfile> globalLocalCounselProfiles(EnterpriseWorkspace &workspace,
                                                                      std::stop_token stop)
{
    // This is one frame::list call on the fixed catalogue route, and its result is returned as
    // decoded.
    return frame::list<EnterpriseLocalCounselProfile>(workspace, kCounselProfiles, stop);
}

std::vector<EnterpriseLocalCounselServiceOffering>
globalLocalCounselServiceOfferings(EnterpriseWorkspace &workspace, std::stop_token stop)
{
    return frame::list<EnterpriseLocalCounselServiceOffering>(workspace, kCounselOfferings, stop);
}

// Service orders

EnterpriseLocalCounselServiceOrder
createGlobalLocalCounselServiceOrder(EnterpriseWorkspace &workspace, const std::string &engagementID,
                                     const EnterpriseLocalCounselServiceOrderCreate &payload,
                                     std::stop_token stop)
{
    // The lambda captures engagementID by reference. It runs inside writeServiceOrder before this
    // call returns, so the reference stays valid.
    return writeServiceOrder(
        workspace, [&] { return EnterpriseLocalCounselOrderContract::createOrderPath(engagementID); },
        EnterpriseHTTPMethod::Post, payload, stop);
}

EnterpriseLocalCounselServiceOrder globalLocalCounselServiceOrder(EnterpriseWorkspace &workspace,
                                                                  const std::string &orderID,
                                                                  std::stop_token stop)
{
    // A single order takes no paging, so the query is empty.
    return readServiceOrder<EnterpriseLocalCounselServiceOrder>(
        workspace, [&] { return EnterpriseLocalCounselOrderContract::orderPath(orderID); }, {}, stop);
}

EnterpriseLocalCounselServiceOrder recoverGlobalLocalCounselServiceOrder(EnterpriseWorkspace &workspace,
                                                                         const std::string &engagementID,
                                                                         std::stop_token stop)
{
    // Only a GET is sent, so this call can be repeated after a create whose answer was lost.
    return readServiceOrder<EnterpriseLocalCounselServiceOrder>(
        workspace, [&] { return EnterpriseLocalCounselOrderContract::recoverOrderPath(engagementID); }, {},
        stop);
}

EnterpriseLocalCounselServiceOrder
reviewGlobalLocalCounselMilestone(EnterpriseWorkspace &workspace, const std::string &orderID,
                                  const std::string &milestoneID,
                                  const EnterpriseLocalCounselMilestoneReview &payload, std::stop_token stop)
{
    // Patch is sent on the milestone's review path. The expected order and milestone versions
    // travel inside the body.
    return writeServiceOrder(
        workspace, [&] { return EnterpriseLocalCounselOrderContract::reviewPath(orderID, milestoneID); },
        EnterpriseHTTPMethod::Patch, payload, stop);
}

std::vector<EnterpriseLocalCounselOrderEvent> globalLocalCounselOrderEvents(EnterpriseWorkspace &workspace,
                                                                            const std::string &orderID,
                                                                            std::stop_token stop)
{
    std::vector<EnterpriseLocalCounselOrderEvent> events =
        readServiceOrder<std::vector<EnterpriseLocalCounselOrderEvent>>(
            workspace, [&] { return EnterpriseLocalCounselOrderContract::eventsPath(orderID); },
            frame::kFirstPageOf200, stop);
    // Each event has already passed checkEvent alone while decoding; this adds the links between
    // neighbours. If it throws, the return is skipped and the caller gets no events.
    EnterpriseLocalCounselOrderEvent::validateChain(events);
    return events;
}

} // namespace brannoway::globallegal
