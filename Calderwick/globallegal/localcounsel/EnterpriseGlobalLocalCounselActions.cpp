/*
 * Wires the local counsel action set to the model's store. Catalogue, service-order, milestone and
 * order-event calls are each bound with bindOperation. Engagements, opinions and events instead
 * get the endpoint call set of their register constant, built on the model's workspace.
 */
#include "EnterpriseGlobalLocalCounselActions.h"

#include "Brannoway/globallegal/localcounsel/EnterpriseLocalCounselOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"
#include "Calderwick/registers/RegisterOperations.h"

namespace calderwick {

namespace gl = brannoway::globallegal;

EnterpriseGlobalLocalCounselActions enterpriseGlobalLocalCounselActions(const WorkspaceModel &model)
{
    EnterpriseGlobalLocalCounselActions a;
    a.listProfiles = bindOperation(model, &gl::globalLocalCounselProfiles);
    a.listOfferings = bindOperation(model, &gl::globalLocalCounselServiceOfferings);
    // The three register endpoints share the same workspace handle, and each constant selects its
    // own calls.
    a.engagements = registerCalls(workspaceOf(model), gl::kLocalCounselEngagements);
    a.opinions = registerCalls(workspaceOf(model), gl::kLocalCounselOpinions);
    a.events = registerCalls(workspaceOf(model), gl::kLocalCounselEvents);
    a.createServiceOrder = bindOperation(model, &gl::createGlobalLocalCounselServiceOrder);
    a.getServiceOrder = bindOperation(model, &gl::globalLocalCounselServiceOrder);
    a.recoverServiceOrder = bindOperation(model, &gl::recoverGlobalLocalCounselServiceOrder);
    a.reviewMilestone = bindOperation(model, &gl::reviewGlobalLocalCounselMilestone);
    a.listOrderEvents = bindOperation(model, &gl::globalLocalCounselOrderEvents);
    return a;
}

} // namespace calderwick
