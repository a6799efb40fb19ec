#include "EnterpriseGlobalIPActions.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalOperations.h"
#include "Brannoway/globallegal/ip/EnterpriseIntellectualPropertyOperations.h"
#include "Brannoway/globallegal/trade/EnterpriseTradeOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"

namespace calderwick {

namespace gl = brannoway::globallegal;

EnterpriseGlobalIPActions enterpriseGlobalIPActions(const WorkspaceModel &model)
{
    EnterpriseGlobalIPActions a;
    a.listAssets = bindOperation(model, &gl::globalLegalIPAssets);
    a.createAsset = bindOperation(model, &gl::createGlobalLegalIPAsset);
    a.reassessAsset = bindOperation(model, &gl::reassessGlobalLegalIPAsset);
    a.assetRevisions = bindOperation(model, &gl::globalLegalIPAssetRevisions);
    a.listProtectionActions = bindOperation(model, &gl::globalLegalIPProtectionActions);
    a.createProtectionAction = bindOperation(model, &gl::createGlobalLegalIPProtectionAction);
    a.reassessProtectionAction = bindOperation(model, &gl::reassessGlobalLegalIPProtectionAction);
    a.protectionActionRevisions = bindOperation(model, &gl::globalLegalIPProtectionActionRevisions);
    a.listTechnologyReviews = bindOperation(model, &gl::globalLegalTechnologyLicenseReviews);
    a.createTechnologyReview = bindOperation(model, &gl::createGlobalLegalTechnologyLicenseReview);
    a.reassessTechnologyReview = bindOperation(model, &gl::reassessGlobalLegalTechnologyLicenseReview);
    a.technologyReviewRevisions = bindOperation(model, &gl::globalLegalTechnologyLicenseReviewRevisions);
    a.listEnforcementMatters = bindOperation(model, &gl::globalLegalIPEnforcementMatters);
    a.createEnforcementMatter = bindOperation(model, &gl::createGlobalLegalIPEnforcementMatter);
    a.reassessEnforcementMatter = bindOperation(model, &gl::reassessGlobalLegalIPEnforcementMatter);
    a.enforcementMatterRevisions = bindOperation(model, &gl::globalLegalIPEnforcementMatterRevisions);
    a.listEntities = bindOperation(model, &gl::globalLegalEntities);
    a.listContracts = bindOperation(model, &gl::globalLegalContracts);
    return a;
}

} // namespace calderwick
