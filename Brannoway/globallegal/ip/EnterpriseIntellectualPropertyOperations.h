#pragma once

#include "Brannoway/globallegal/ip/EnterpriseIntellectualProperty.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <stop_token>
#include <string>
#include <vector>

namespace brannoway::globallegal {

// The four IP registers of an outbound project: IP assets, IP protection actions, technology
// licence reviews and IP enforcement matters. Each register lists the project's records, creates
// one under the project, reassesses one on the record's own path and lists a record's revisions. A
// list or revision list is one request for one page of 200 (never a second page, its length
// unchecked); a create or reassessment sends the payload as the whole body, and nothing
// de-duplicates a write sent twice. The operations keep the frame of the global legal operations
// (see EnterpriseGlobalLegalOperations.h): session test first, identifiers as one encoded segment
// each, a 401 signs out, every other failure unchanged, nothing published or cached. Answers are
// returned as the records decode them, a record whose boundary flags are set included.

std::vector<EnterpriseIPAsset> globalLegalIPAssets(EnterpriseWorkspace &workspace,
                                                   const std::string &projectID, std::stop_token stop = {});
EnterpriseIPAsset createGlobalLegalIPAsset(EnterpriseWorkspace &workspace, const std::string &projectID,
                                           const EnterpriseIPAssetCreate &payload, std::stop_token stop = {});
EnterpriseIPAsset reassessGlobalLegalIPAsset(EnterpriseWorkspace &workspace, const std::string &id,
                                             const EnterpriseIPAssetReassessment &payload,
                                             std::stop_token stop = {});
std::vector<EnterpriseIPRevision>
globalLegalIPAssetRevisions(EnterpriseWorkspace &workspace, const std::string &id, std::stop_token stop = {});

std::vector<EnterpriseIPProtectionAction> globalLegalIPProtectionActions(EnterpriseWorkspace &workspace,
                                                                         const std::string &projectID,
                                                                         std::stop_token stop = {});
EnterpriseIPProtectionAction
createGlobalLegalIPProtectionAction(EnterpriseWorkspace &workspace, const std::string &projectID,
                                    const EnterpriseIPProtectionActionCreate &payload,
                                    std::stop_token stop = {});
EnterpriseIPProtectionAction
reassessGlobalLegalIPProtectionAction(EnterpriseWorkspace &workspace, const std::string &id,
                                      const EnterpriseIPProtectionActionReassessment &payload,
                                      std::stop_token stop = {});
std::vector<EnterpriseIPRevision> globalLegalIPProtectionActionRevisions(EnterpriseWorkspace &workspace,
                                                                         const std::string &id,
                                                                         std::stop_token stop = {});

std::vector<EnterpriseTechnologyLicenseReview>
globalLegalTechnologyLicenseReviews(EnterpriseWorkspace &workspace, const std::string &projectID,
                                    std::stop_token stop = {});
EnterpriseTechnologyLicenseReview
createGlobalLegalTechnologyLicenseReview(EnterpriseWorkspace &workspace, const std::string &projectID,
                                         const EnterpriseTechnologyLicenseReviewCreate &payload,
                                         std::stop_token stop = {});
EnterpriseTechnologyLicenseReview
reassessGlobalLegalTechnologyLicenseReview(EnterpriseWorkspace &workspace, const std::string &id,
                                           const EnterpriseTechnologyLicenseReviewReassessment &payload,
                                           std::stop_token stop = {});
std::vector<EnterpriseIPRevision> globalLegalTechnologyLicenseReviewRevisions(EnterpriseWorkspace &workspace,
                                                                              const std::string &id,
                                                                              std::stop_token stop = {});

std::vector<EnterpriseIPEnforcementMatter> globalLegalIPEnforcementMatters(EnterpriseWorkspace &workspace,
                                                                           const std::string &projectID,
                                                                           std::stop_token stop = {});
EnterpriseIPEnforcementMatter
createGlobalLegalIPEnforcementMatter(EnterpriseWorkspace &workspace, const std::string &projectID,
                                     const EnterpriseIPEnforcementMatterCreate &payload,
                                     std::stop_token stop = {});
EnterpriseIPEnforcementMatter
reassessGlobalLegalIPEnforcementMatter(EnterpriseWorkspace &workspace, const std::string &id,
                                       const EnterpriseIPEnforcementMatterReassessment &payload,
                                       std::stop_token stop = {});
std::vector<EnterpriseIPRevision> globalLegalIPEnforcementMatterRevisions(EnterpriseWorkspace &workspace,
                                                                          const std::string &id,
                                                                          std::stop_token stop = {});

} // namespace brannoway::globallegal
