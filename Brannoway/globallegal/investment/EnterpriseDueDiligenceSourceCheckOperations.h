#pragma once

#include "Brannoway/globallegal/filedelivery/EnterpriseFileDelivery.h"
#include "Brannoway/globallegal/investment/EnterpriseDueDiligenceEvidenceBinding.h"
#include "Brannoway/globallegal/investment/EnterpriseDueDiligenceSourceCheck.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <cstdint>
#include <stop_token>
#include <string>
#include <vector>

namespace brannoway::globallegal {

// The source check's store operations, guarded by the workspace's source-check context: each
// reads the context (and the profile) in one section before its request and the context again
// after the answer, and hands back a result only while the context is unchanged. They fail
// with `EnterpriseDueDiligenceSourceCheckError`: `accessDenied` without a context or for
// arguments outside the signed-in enterprise, `invalidSelection` for a request that cannot be
// built, `invalidResponse` for an answer that breaks the contract, `staleContext` for a context
// that changed, or a stop seen, once the answer was in. Nothing is sent unless the arguments
// pass; the service's failures pass as the frame passes them (a 401 signs out the held
// session), and a stop that ends the transfer is `CancellationError`.

/// One page of the project's file-import records: `limit` 1 to 200, `offset` 0 to 10000; every
/// record of the project `projectID` and of the profile's enterprise, in the service's order.
std::vector<EnterpriseFileImportRecord>
dueDiligenceSourceCheckImports(EnterpriseWorkspace &workspace, const std::string &projectID,
                               std::int64_t limit, std::int64_t offset, std::stop_token stop = {});

/// One page of the evidence bindings of the cell `cellID` (a UUID text): `limit` 1 to 100,
/// `offset` 0 to 10000; every binding of exactly that cell identifier, in the service's order.
std::vector<EnterpriseDueDiligenceEvidenceBinding>
globalLegalDueDiligenceEvidenceBindings(EnterpriseWorkspace &workspace, const std::string &cellID,
                                        std::int64_t limit, std::int64_t offset, std::stop_token stop = {});

/// Has the service re-read the selection's excerpt in the file-import record's current source;
/// the receipt only when it echoes the selection (of the profile's enterprise).
EnterpriseDueDiligenceSourceCheckReceipt
checkGlobalLegalDueDiligenceSource(EnterpriseWorkspace &workspace,
                                   const EnterpriseDueDiligenceSourceCheckSelection &selection,
                                   std::stop_token stop = {});

} // namespace brannoway::globallegal
