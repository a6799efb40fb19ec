#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalCore.h"
#include "Brannoway/globallegal/integrity/EnterpriseIntegrityCompetitionOperations.h"
#include "Brannoway/globallegal/trade/EnterpriseTradeRecords.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalActionTypes.h"
#include "Calderwick/registers/RegisterKindActions.h"

namespace calderwick {

class WorkspaceModel;

/// The integrity and competition register's only road to the store: the four calls of each
/// kind, then the two lookups (project id).
struct EnterpriseGlobalIntegrityCompetitionActions
{
    RegisterEndpointActions<decltype(brannoway::globallegal::kThirdPartyRiskAssessments)> thirdParties;
    RegisterEndpointActions<decltype(brannoway::globallegal::kGiftHospitalityRequests)> gifts;
    RegisterEndpointActions<decltype(brannoway::globallegal::kCompetitionContactReviews)> competition;
    RegisterEndpointActions<decltype(brannoway::globallegal::kInternalInvestigationCases)> investigations;
    GlobalList<brannoway::EnterpriseGlobalEntity> listEntities;
    GlobalList<brannoway::EnterprisePartyScreening> listScreenings;
};

/// Wired to `model`'s store: each closure calls one store operation with its own arguments.
[[nodiscard]] EnterpriseGlobalIntegrityCompetitionActions
enterpriseGlobalIntegrityCompetitionActions(const WorkspaceModel &model);

} // namespace calderwick
