#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalCore.h"
#include "Brannoway/globallegal/productconsumer/EnterpriseProductConsumerOperations.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalActionTypes.h"
#include "Calderwick/registers/RegisterKindActions.h"

namespace calderwick {

class WorkspaceModel;

/// The product and consumer register's only road to the store: the four calls of each kind,
/// then the entity lookup (project id).
struct EnterpriseGlobalProductConsumerActions
{
    RegisterEndpointActions<decltype(brannoway::globallegal::kProductLaunchReviews)> launchReviews;
    RegisterEndpointActions<decltype(brannoway::globallegal::kConsumerPracticeReviews)> practiceReviews;
    RegisterEndpointActions<decltype(brannoway::globallegal::kMarketingContentReviews)> marketingReviews;
    RegisterEndpointActions<decltype(brannoway::globallegal::kProductIncidentCases)> incidentCases;
    GlobalList<brannoway::EnterpriseGlobalEntity> listEntities;
};

/// Wired to `model`'s store: each closure calls one store operation with its own arguments.
[[nodiscard]] EnterpriseGlobalProductConsumerActions
enterpriseGlobalProductConsumerActions(const WorkspaceModel &model);

} // namespace calderwick
