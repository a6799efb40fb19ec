#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalCore.h"
#include "Brannoway/globallegal/ip/EnterpriseIntellectualProperty.h"
#include "Brannoway/globallegal/trade/EnterpriseTradeRecords.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalActionTypes.h"

namespace calderwick {

class WorkspaceModel;

/// The IP register's only road to the store. Per kind: list (project id), create (project id,
/// body), reassess (record id, body), revisions (record id); then the two lookups (project id).
struct EnterpriseGlobalIPActions
{
    GlobalList<brannoway::EnterpriseIPAsset> listAssets;
    GlobalWrite<brannoway::EnterpriseIPAsset, brannoway::EnterpriseIPAssetCreate> createAsset;
    GlobalWrite<brannoway::EnterpriseIPAsset, brannoway::EnterpriseIPAssetReassessment> reassessAsset;
    GlobalList<brannoway::EnterpriseIPRevision> assetRevisions;
    GlobalList<brannoway::EnterpriseIPProtectionAction> listProtectionActions;
    GlobalWrite<brannoway::EnterpriseIPProtectionAction, brannoway::EnterpriseIPProtectionActionCreate>
        createProtectionAction;
    GlobalWrite<brannoway::EnterpriseIPProtectionAction, brannoway::EnterpriseIPProtectionActionReassessment>
        reassessProtectionAction;
    GlobalList<brannoway::EnterpriseIPRevision> protectionActionRevisions;
    GlobalList<brannoway::EnterpriseTechnologyLicenseReview> listTechnologyReviews;
    GlobalWrite<brannoway::EnterpriseTechnologyLicenseReview,
                brannoway::EnterpriseTechnologyLicenseReviewCreate>
        createTechnologyReview;
    GlobalWrite<brannoway::EnterpriseTechnologyLicenseReview,
                brannoway::EnterpriseTechnologyLicenseReviewReassessment>
        reassessTechnologyReview;
    GlobalList<brannoway::EnterpriseIPRevision> technologyReviewRevisions;
    GlobalList<brannoway::EnterpriseIPEnforcementMatter> listEnforcementMatters;
    GlobalWrite<brannoway::EnterpriseIPEnforcementMatter, brannoway::EnterpriseIPEnforcementMatterCreate>
        createEnforcementMatter;
    GlobalWrite<brannoway::EnterpriseIPEnforcementMatter,
                brannoway::EnterpriseIPEnforcementMatterReassessment>
        reassessEnforcementMatter;
    GlobalList<brannoway::EnterpriseIPRevision> enforcementMatterRevisions;
    GlobalList<brannoway::EnterpriseGlobalEntity> listEntities;
    GlobalList<brannoway::EnterpriseCrossBorderContract> listContracts;
};

/// Wired to `model`'s store: each closure calls one store operation with its own arguments.
[[nodiscard]] EnterpriseGlobalIPActions enterpriseGlobalIPActions(const WorkspaceModel &model);

} // namespace calderwick
