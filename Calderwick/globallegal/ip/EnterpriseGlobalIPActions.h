#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalCore.h"
#include "Brannoway/globallegal/ip/EnterpriseIntellectualPropertyOperations.h"
#include "Brannoway/globallegal/trade/EnterpriseTradeRecords.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalActionTypes.h"
#include "Calderwick/registers/RegisterKindActions.h"

namespace calderwick {

class WorkspaceModel;

/// The IP register's only road to the store: the four calls of each kind, then the two lookups
/// (project id).
struct EnterpriseGlobalIPActions
{
    RegisterEndpointActions<decltype(brannoway::globallegal::kIPAssets)> assets;
    RegisterEndpointActions<decltype(brannoway::globallegal::kIPProtectionActions)> protectionActions;
    RegisterEndpointActions<decltype(brannoway::globallegal::kTechnologyLicenseReviews)> technologyReviews;
    RegisterEndpointActions<decltype(brannoway::globallegal::kIPEnforcementMatters)> enforcementMatters;
    GlobalList<brannoway::EnterpriseGlobalEntity> listEntities;
    GlobalList<brannoway::EnterpriseCrossBorderContract> listContracts;
};

/// Wired to `model`'s store: each closure calls one store operation with its own arguments.
[[nodiscard]] EnterpriseGlobalIPActions enterpriseGlobalIPActions(const WorkspaceModel &model);

} // namespace calderwick
