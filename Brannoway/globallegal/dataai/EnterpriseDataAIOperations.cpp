#include "EnterpriseDataAIOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

#include <array>

namespace brannoway::globallegal {

namespace {

/// Record lists ask for one page of 200 without an offset.
constexpr std::array<frame::QueryItem, 1> kLimitOf200{{{"limit", "200"}}};

constexpr frame::RegisterRoute kDataAssets{.collection = "data-assets", .listQuery = kLimitOf200};
constexpr frame::RegisterRoute kTransfers{.collection = "data-transfers", .listQuery = kLimitOf200};
constexpr frame::RegisterRoute kSystems{.collection = "ai-systems", .listQuery = kLimitOf200};

} // namespace

// Data assets

std::vector<EnterpriseGlobalDataAsset>
globalLegalDataAssets(EnterpriseWorkspace &workspace, const std::string &projectID, std::stop_token stop)
{
    return frame::list<EnterpriseGlobalDataAsset>(workspace, kDataAssets, projectID, stop);
}

EnterpriseGlobalDataAsset createGlobalLegalDataAsset(EnterpriseWorkspace &workspace,
                                                     const std::string &projectID,
                                                     const EnterpriseDataAssetCreate &payload,
                                                     std::stop_token stop)
{
    return frame::create<EnterpriseGlobalDataAsset>(workspace, kDataAssets, projectID, payload, stop);
}

EnterpriseGlobalDataAsset reassessGlobalLegalDataAsset(EnterpriseWorkspace &workspace, const std::string &id,
                                                       const EnterpriseDataAssetReassessment &payload,
                                                       std::stop_token stop)
{
    return frame::reassess<EnterpriseGlobalDataAsset>(workspace, kDataAssets, id, payload, stop);
}

std::vector<EnterpriseGovernanceRevision>
globalLegalDataAssetRevisions(EnterpriseWorkspace &workspace, const std::string &id, std::stop_token stop)
{
    return frame::revisions<EnterpriseGovernanceRevision>(workspace, kDataAssets, id, stop);
}

// Data transfers

std::vector<EnterpriseGlobalDataTransfer>
globalLegalDataTransfers(EnterpriseWorkspace &workspace, const std::string &projectID, std::stop_token stop)
{
    return frame::list<EnterpriseGlobalDataTransfer>(workspace, kTransfers, projectID, stop);
}

EnterpriseGlobalDataTransfer createGlobalLegalDataTransfer(EnterpriseWorkspace &workspace,
                                                           const std::string &projectID,
                                                           const EnterpriseDataTransferCreate &payload,
                                                           std::stop_token stop)
{
    return frame::create<EnterpriseGlobalDataTransfer>(workspace, kTransfers, projectID, payload, stop);
}

EnterpriseGlobalDataTransfer
reassessGlobalLegalDataTransfer(EnterpriseWorkspace &workspace, const std::string &id,
                                const EnterpriseDataTransferReassessment &payload, std::stop_token stop)
{
    return frame::reassess<EnterpriseGlobalDataTransfer>(workspace, kTransfers, id, payload, stop);
}

std::vector<EnterpriseGovernanceRevision>
globalLegalDataTransferRevisions(EnterpriseWorkspace &workspace, const std::string &id, std::stop_token stop)
{
    return frame::revisions<EnterpriseGovernanceRevision>(workspace, kTransfers, id, stop);
}

// AI systems

std::vector<EnterpriseGlobalAISystem>
globalMirandelSystems(EnterpriseWorkspace &workspace, const std::string &projectID, std::stop_token stop)
{
    return frame::list<EnterpriseGlobalAISystem>(workspace, kSystems, projectID, stop);
}

EnterpriseGlobalAISystem createGlobalMirandelSystem(EnterpriseWorkspace &workspace,
                                                    const std::string &projectID,
                                                    const EnterpriseAISystemCreate &payload,
                                                    std::stop_token stop)
{
    return frame::create<EnterpriseGlobalAISystem>(workspace, kSystems, projectID, payload, stop);
}

EnterpriseGlobalAISystem reassessGlobalMirandelSystem(EnterpriseWorkspace &workspace, const std::string &id,
                                                      const EnterpriseAISystemReassessment &payload,
                                                      std::stop_token stop)
{
    return frame::reassess<EnterpriseGlobalAISystem>(workspace, kSystems, id, payload, stop);
}

std::vector<EnterpriseGovernanceRevision>
globalMirandelSystemRevisions(EnterpriseWorkspace &workspace, const std::string &id, std::stop_token stop)
{
    return frame::revisions<EnterpriseGovernanceRevision>(workspace, kSystems, id, stop);
}

} // namespace brannoway::globallegal
