#pragma once

#include "Brannoway/globallegal/EnterpriseRegisterEndpoint.h"
#include "Brannoway/globallegal/dataai/EnterpriseDataAIRecords.h"

#include <array>

namespace brannoway::globallegal {

// The three data and AI registers of an outbound project: data assets, data transfers and AI
// systems. Each register lists the project's records, creates one under the project, reassesses
// one on the record's own path and lists a record's revisions (see RegisterEndpoint). A record
// list is one request with the single query item limit=200 (no offset, never a second page, its
// length unchecked); a revision list is one request for one page of 200. Answers are returned as
// the records decode them, a record that crosses the decision boundary included.

/// Record lists ask for one page of 200 without an offset.
inline constexpr std::array<frame::QueryItem, 1> kDataAILimitOf200{{{"limit", "200"}}};

inline constexpr RegisterEndpoint<EnterpriseGlobalDataAsset, EnterpriseDataAssetCreate,
                                  EnterpriseDataAssetReassessment, EnterpriseGovernanceRevision>
    kDataAssets{{.collection = "data-assets", .listQuery = kDataAILimitOf200}};
inline constexpr RegisterEndpoint<EnterpriseGlobalDataTransfer, EnterpriseDataTransferCreate,
                                  EnterpriseDataTransferReassessment, EnterpriseGovernanceRevision>
    kDataTransfers{{.collection = "data-transfers", .listQuery = kDataAILimitOf200}};
inline constexpr RegisterEndpoint<EnterpriseGlobalAISystem, EnterpriseAISystemCreate,
                                  EnterpriseAISystemReassessment, EnterpriseGovernanceRevision>
    kAISystems{{.collection = "ai-systems", .listQuery = kDataAILimitOf200}};

BRANNOWAY_REGISTER_OPERATIONS(kDataAssets, globalLegalDataAssets, createGlobalLegalDataAsset,
                              reassessGlobalLegalDataAsset, globalLegalDataAssetRevisions)
BRANNOWAY_REGISTER_OPERATIONS(kDataTransfers, globalLegalDataTransfers, createGlobalLegalDataTransfer,
                              reassessGlobalLegalDataTransfer, globalLegalDataTransferRevisions)
BRANNOWAY_REGISTER_OPERATIONS(kAISystems, globalMirandelSystems, createGlobalMirandelSystem,
                              reassessGlobalMirandelSystem, globalMirandelSystemRevisions)

} // namespace brannoway::globallegal
