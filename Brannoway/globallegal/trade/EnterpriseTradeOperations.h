#pragma once

#include "Brannoway/globallegal/trade/EnterpriseTradeRecords.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <stop_token>
#include <string>
#include <vector>

namespace brannoway::globallegal {

// The trade registers of an outbound project: cross-border contracts, professional assignments,
// trade transactions and the screenings of a transaction's parties. The four lists load
// single-flight, each in its own slot and keyed by the project identifier as passed, exactly as
// the lists of EnterpriseGlobalLegalOperations.h do (pages of 100, `listLimitExceeded(200)`
// beyond 200 records, a caller for another project stops the running load, a list of an ended
// session is `CancellationError`). Contracts, assignments and transactions are created under
// the project; a screening is listed per project but opened under its trade transaction, and
// its disposition is a PATCH on the screening's own "disposition" path. A successful create or
// disposition detaches the running load of its list, whatever project that load serves. Every
// other rule is the frame's: session test first, identifiers as one encoded segment each, a 401
// signs out, every other failure unchanged, nothing published.

std::vector<EnterpriseCrossBorderContract>
globalLegalContracts(EnterpriseWorkspace &workspace, const std::string &projectID, std::stop_token stop = {});
EnterpriseCrossBorderContract createGlobalLegalContract(EnterpriseWorkspace &workspace,
                                                        const std::string &projectID,
                                                        const EnterpriseCrossBorderContractCreate &payload,
                                                        std::stop_token stop = {});

std::vector<EnterpriseProfessionalAssignment>
globalLegalProfessionalAssignments(EnterpriseWorkspace &workspace, const std::string &projectID,
                                   std::stop_token stop = {});
/// The reviewed resource is named in the body, not in the path.
EnterpriseProfessionalAssignment
createGlobalLegalProfessionalAssignment(EnterpriseWorkspace &workspace, const std::string &projectID,
                                        const EnterpriseProfessionalAssignmentCreate &payload,
                                        std::stop_token stop = {});

std::vector<EnterpriseTradeTransaction> globalLegalTradeTransactions(EnterpriseWorkspace &workspace,
                                                                     const std::string &projectID,
                                                                     std::stop_token stop = {});
EnterpriseTradeTransaction createGlobalLegalTradeTransaction(EnterpriseWorkspace &workspace,
                                                             const std::string &projectID,
                                                             const EnterpriseTradeTransactionCreate &payload,
                                                             std::stop_token stop = {});

std::vector<EnterprisePartyScreening> globalLegalScreeningCases(EnterpriseWorkspace &workspace,
                                                                const std::string &projectID,
                                                                std::stop_token stop = {});
/// Opened under the trade transaction `transactionID`: the request names no project.
EnterprisePartyScreening createGlobalLegalScreeningCase(EnterpriseWorkspace &workspace,
                                                        const std::string &transactionID,
                                                        const EnterprisePartyScreeningCreate &payload,
                                                        std::stop_token stop = {});
EnterprisePartyScreening dispositionGlobalLegalScreeningCase(EnterpriseWorkspace &workspace,
                                                             const std::string &id,
                                                             const EnterpriseScreeningDisposition &payload,
                                                             std::stop_token stop = {});

} // namespace brannoway::globallegal
