#pragma once

#include "Brannoway/globallegal/dataai/EnterpriseDataAIRecords.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <stop_token>
#include <string>
#include <vector>

namespace brannoway::globallegal {

// The three data and AI registers of an outbound project: data assets, data transfers and AI
// systems. Each register lists the project's records, creates one under the project, reassesses
// one on the record's own path and lists a record's revisions. A record list is one request with
// the single query item limit=200 (no offset, never a second page, its length unchecked); a
// revision list is one request for one page of 200. A create or reassessment sends the payload as
// the whole body. The operations keep the frame of the global legal operations (see
// EnterpriseGlobalLegalOperations.h): session test first, identifiers as one encoded segment
// each, a 401 signs out, every other failure unchanged, nothing published or cached. Answers are
// returned as the records decode them, a record that crosses the decision boundary included.

std::vector<EnterpriseGlobalDataAsset> globalLegalDataAssets(EnterpriseWorkspace &workspace,
                                                             const std::string &projectID,
                                                             std::stop_token stop = {});
EnterpriseGlobalDataAsset createGlobalLegalDataAsset(EnterpriseWorkspace &workspace,
                                                     const std::string &projectID,
                                                     const EnterpriseDataAssetCreate &payload,
                                                     std::stop_token stop = {});
EnterpriseGlobalDataAsset reassessGlobalLegalDataAsset(EnterpriseWorkspace &workspace, const std::string &id,
                                                       const EnterpriseDataAssetReassessment &payload,
                                                       std::stop_token stop = {});
std::vector<EnterpriseGovernanceRevision> globalLegalDataAssetRevisions(EnterpriseWorkspace &workspace,
                                                                        const std::string &id,
                                                                        std::stop_token stop = {});

std::vector<EnterpriseGlobalDataTransfer> globalLegalDataTransfers(EnterpriseWorkspace &workspace,
                                                                   const std::string &projectID,
                                                                   std::stop_token stop = {});
EnterpriseGlobalDataTransfer createGlobalLegalDataTransfer(EnterpriseWorkspace &workspace,
                                                           const std::string &projectID,
                                                           const EnterpriseDataTransferCreate &payload,
                                                           std::stop_token stop = {});
EnterpriseGlobalDataTransfer
reassessGlobalLegalDataTransfer(EnterpriseWorkspace &workspace, const std::string &id,
                                const EnterpriseDataTransferReassessment &payload, std::stop_token stop = {});
std::vector<EnterpriseGovernanceRevision> globalLegalDataTransferRevisions(EnterpriseWorkspace &workspace,
                                                                           const std::string &id,
                                                                           std::stop_token stop = {});

std::vector<EnterpriseGlobalAISystem> globalMirandelSystems(EnterpriseWorkspace &workspace,
                                                            const std::string &projectID,
                                                            std::stop_token stop = {});
EnterpriseGlobalAISystem createGlobalMirandelSystem(EnterpriseWorkspace &workspace,
                                                    const std::string &projectID,
                                                    const EnterpriseAISystemCreate &payload,
                                                    std::stop_token stop = {});
EnterpriseGlobalAISystem reassessGlobalMirandelSystem(EnterpriseWorkspace &workspace, const std::string &id,
                                                      const EnterpriseAISystemReassessment &payload,
                                                      std::stop_token stop = {});
std::vector<EnterpriseGovernanceRevision> globalMirandelSystemRevisions(EnterpriseWorkspace &workspace,
                                                                        const std::string &id,
                                                                        std::stop_token stop = {});

} // namespace brannoway::globallegal
