#include "EnterpriseIntellectualPropertyOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

namespace brannoway::globallegal {

namespace {

constexpr frame::RegisterRoute kIPAssets{.collection = "intellectual-property-assets"};
constexpr frame::RegisterRoute kProtectionActions{.collection = "ip-protection-actions"};
constexpr frame::RegisterRoute kLicenseReviews{.collection = "technology-license-reviews"};
constexpr frame::RegisterRoute kEnforcementMatters{.collection = "ip-enforcement-matters"};

} // namespace

// IP assets

std::vector<EnterpriseIPAsset> globalLegalIPAssets(EnterpriseWorkspace &workspace,
                                                   const std::string &projectID, std::stop_token stop)
{
    return frame::list<EnterpriseIPAsset>(workspace, kIPAssets, projectID, stop);
}

EnterpriseIPAsset createGlobalLegalIPAsset(EnterpriseWorkspace &workspace, const std::string &projectID,
                                           const EnterpriseIPAssetCreate &payload, std::stop_token stop)
{
    return frame::create<EnterpriseIPAsset>(workspace, kIPAssets, projectID, payload, stop);
}

EnterpriseIPAsset reassessGlobalLegalIPAsset(EnterpriseWorkspace &workspace, const std::string &id,
                                             const EnterpriseIPAssetReassessment &payload,
                                             std::stop_token stop)
{
    return frame::reassess<EnterpriseIPAsset>(workspace, kIPAssets, id, payload, stop);
}

std::vector<EnterpriseIPRevision> globalLegalIPAssetRevisions(EnterpriseWorkspace &workspace,
                                                              const std::string &id, std::stop_token stop)
{
    return frame::revisions<EnterpriseIPRevision>(workspace, kIPAssets, id, stop);
}

// IP protection actions

std::vector<EnterpriseIPProtectionAction> globalLegalIPProtectionActions(EnterpriseWorkspace &workspace,
                                                                         const std::string &projectID,
                                                                         std::stop_token stop)
{
    return frame::list<EnterpriseIPProtectionAction>(workspace, kProtectionActions, projectID, stop);
}

EnterpriseIPProtectionAction
createGlobalLegalIPProtectionAction(EnterpriseWorkspace &workspace, const std::string &projectID,
                                    const EnterpriseIPProtectionActionCreate &payload, std::stop_token stop)
{
    return frame::create<EnterpriseIPProtectionAction>(workspace, kProtectionActions, projectID, payload,
                                                       stop);
}

EnterpriseIPProtectionAction
reassessGlobalLegalIPProtectionAction(EnterpriseWorkspace &workspace, const std::string &id,
                                      const EnterpriseIPProtectionActionReassessment &payload,
                                      std::stop_token stop)
{
    return frame::reassess<EnterpriseIPProtectionAction>(workspace, kProtectionActions, id, payload, stop);
}

std::vector<EnterpriseIPRevision> globalLegalIPProtectionActionRevisions(EnterpriseWorkspace &workspace,
                                                                         const std::string &id,
                                                                         std::stop_token stop)
{
    return frame::revisions<EnterpriseIPRevision>(workspace, kProtectionActions, id, stop);
}

// Technology licence reviews

std::vector<EnterpriseTechnologyLicenseReview>
globalLegalTechnologyLicenseReviews(EnterpriseWorkspace &workspace, const std::string &projectID,
                                    std::stop_token stop)
{
    return frame::list<EnterpriseTechnologyLicenseReview>(workspace, kLicenseReviews, projectID, stop);
}

EnterpriseTechnologyLicenseReview
createGlobalLegalTechnologyLicenseReview(EnterpriseWorkspace &workspace, const std::string &projectID,
                                         const EnterpriseTechnologyLicenseReviewCreate &payload,
                                         std::stop_token stop)
{
    return frame::create<EnterpriseTechnologyLicenseReview>(workspace, kLicenseReviews, projectID, payload,
                                                            stop);
}

EnterpriseTechnologyLicenseReview
reassessGlobalLegalTechnologyLicenseReview(EnterpriseWorkspace &workspace, const std::string &id,
                                           const EnterpriseTechnologyLicenseReviewReassessment &payload,
                                           std::stop_token stop)
{
    return frame::reassess<EnterpriseTechnologyLicenseReview>(workspace, kLicenseReviews, id, payload, stop);
}

std::vector<EnterpriseIPRevision> globalLegalTechnologyLicenseReviewRevisions(EnterpriseWorkspace &workspace,
                                                                              const std::string &id,
                                                                              std::stop_token stop)
{
    return frame::revisions<EnterpriseIPRevision>(workspace, kLicenseReviews, id, stop);
}

// IP enforcement matters

std::vector<EnterpriseIPEnforcementMatter> globalLegalIPEnforcementMatters(EnterpriseWorkspace &workspace,
                                                                           const std::string &projectID,
                                                                           std::stop_token stop)
{
    return frame::list<EnterpriseIPEnforcementMatter>(workspace, kEnforcementMatters, projectID, stop);
}

EnterpriseIPEnforcementMatter
createGlobalLegalIPEnforcementMatter(EnterpriseWorkspace &workspace, const std::string &projectID,
                                     const EnterpriseIPEnforcementMatterCreate &payload, std::stop_token stop)
{
    return frame::create<EnterpriseIPEnforcementMatter>(workspace, kEnforcementMatters, projectID, payload,
                                                        stop);
}

EnterpriseIPEnforcementMatter
reassessGlobalLegalIPEnforcementMatter(EnterpriseWorkspace &workspace, const std::string &id,
                                       const EnterpriseIPEnforcementMatterReassessment &payload,
                                       std::stop_token stop)
{
    return frame::reassess<EnterpriseIPEnforcementMatter>(workspace, kEnforcementMatters, id, payload, stop);
}

std::vector<EnterpriseIPRevision> globalLegalIPEnforcementMatterRevisions(EnterpriseWorkspace &workspace,
                                                                          const std::string &id,
                                                                          std::stop_token stop)
{
    return frame::revisions<EnterpriseIPRevision>(workspace, kEnforcementMatters, id, stop);
}

} // namespace brannoway::globallegal
