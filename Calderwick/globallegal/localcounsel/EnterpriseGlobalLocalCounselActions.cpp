#include "EnterpriseGlobalLocalCounselActions.h"

#include "Brannoway/globallegal/localcounsel/EnterpriseLocalCounselOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"

namespace calderwick {

namespace gl = brannoway::globallegal;

EnterpriseGlobalLocalCounselActions enterpriseGlobalLocalCounselActions(const WorkspaceModel &model)
{
    EnterpriseGlobalLocalCounselActions a;
    a.listProfiles = bindOperation(model, &gl::globalLocalCounselProfiles);
    a.listOfferings = bindOperation(model, &gl::globalLocalCounselServiceOfferings);
    a.listEngagements = bindOperation(model, &gl::globalLocalCounselEngagements);
    a.createEngagement = bindOperation(model, &gl::createGlobalLocalCounselEngagement);
    a.listOpinions = bindOperation(model, &gl::globalLocalCounselOpinions);
    a.listEvents = bindOperation(model, &gl::globalLocalCounselEvents);
    a.createServiceOrder = bindOperation(model, &gl::createGlobalLocalCounselServiceOrder);
    a.getServiceOrder = bindOperation(model, &gl::globalLocalCounselServiceOrder);
    a.recoverServiceOrder = bindOperation(model, &gl::recoverGlobalLocalCounselServiceOrder);
    a.reviewMilestone = bindOperation(model, &gl::reviewGlobalLocalCounselMilestone);
    a.listOrderEvents = bindOperation(model, &gl::globalLocalCounselOrderEvents);
    return a;
}

} // namespace calderwick
