#pragma once

#include "Brannoway/globallegal/EnterpriseRegisterEndpoint.h"
#include "Brannoway/globallegal/localcounsel/EnterpriseLocalCounsel.h"
#include "Brannoway/globallegal/localcounsel/EnterpriseServiceOrders.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <stop_token>
#include <string>
#include <vector>

namespace brannoway::globallegal {

// Local counsel: the tenant's catalogue of counsel and their offerings (the same whichever
// project asks), the engagements of a project and the opinions and events of one engagement.
// Every list is one request for one page of 200 (never a second page, its length unchecked), an
// engagement is created under its project, and the engagement events come back as decoded, their
// hash chain unchecked. The operations keep the frame of the global legal operations (see
// EnterpriseGlobalLegalOperations.h): session test first, identifiers as one encoded segment
// each, a 401 signs out, every other failure unchanged, no idempotency key, nothing published.

std::vector<EnterpriseLocalCounselProfile> globalLocalCounselProfiles(EnterpriseWorkspace &workspace,
                                                                      std::stop_token stop = {});
std::vector<EnterpriseLocalCounselServiceOffering>
globalLocalCounselServiceOfferings(EnterpriseWorkspace &workspace, std::stop_token stop = {});

inline constexpr RegisterEndpoint<EnterpriseLocalCounselEngagement, EnterpriseLocalCounselEngagementCreate>
    kLocalCounselEngagements{{.collection = "local-counsel-engagements"}};
inline constexpr RegisterEndpoint<EnterpriseLocalCounselOpinion> kLocalCounselOpinions{
    {.collection = "opinions", .parent = "local-counsel/engagements"}};
inline constexpr RegisterEndpoint<EnterpriseLocalCounselEvent> kLocalCounselEvents{
    {.collection = "events", .parent = "local-counsel/engagements"}};

BRANNOWAY_REGISTER_LIST_CREATE(kLocalCounselEngagements, globalLocalCounselEngagements,
                               createGlobalLocalCounselEngagement)
BRANNOWAY_REGISTER_LIST(kLocalCounselOpinions, globalLocalCounselOpinions)
BRANNOWAY_REGISTER_LIST(kLocalCounselEvents, globalLocalCounselEvents)

// The service order of an engagement, on the second version of the interface: the same frame,
// with the paths of `EnterpriseLocalCounselOrderContract`, built after the session test (so an
// identifier it refuses is `invalidResponse`, with nothing sent and no sign-out). The create and
// the review carry the caller's idempotency key in their bodies, never as a header; every answer
// decodes strictly and a breach is its decoder's error. Nothing compares what comes back with the
// identifiers asked for.

EnterpriseLocalCounselServiceOrder
createGlobalLocalCounselServiceOrder(EnterpriseWorkspace &workspace, const std::string &engagementID,
                                     const EnterpriseLocalCounselServiceOrderCreate &payload,
                                     std::stop_token stop = {});
EnterpriseLocalCounselServiceOrder globalLocalCounselServiceOrder(EnterpriseWorkspace &workspace,
                                                                  const std::string &orderID,
                                                                  std::stop_token stop = {});
/// The order the service holds for the engagement, whatever became of an earlier create.
EnterpriseLocalCounselServiceOrder recoverGlobalLocalCounselServiceOrder(EnterpriseWorkspace &workspace,
                                                                         const std::string &engagementID,
                                                                         std::stop_token stop = {});
/// Answered by the whole order after the review.
EnterpriseLocalCounselServiceOrder reviewGlobalLocalCounselMilestone(
    EnterpriseWorkspace &workspace, const std::string &orderID, const std::string &milestoneID,
    const EnterpriseLocalCounselMilestoneReview &payload, std::stop_token stop = {});
/// One page of 200 in the order sent, checked as one chain
/// (`EnterpriseLocalCounselOrderEvent::validateChain`): a broken page is that check's
/// DecodingError, no events, and the session stays.
std::vector<EnterpriseLocalCounselOrderEvent> globalLocalCounselOrderEvents(EnterpriseWorkspace &workspace,
                                                                            const std::string &orderID,
                                                                            std::stop_token stop = {});

} // namespace brannoway::globallegal
