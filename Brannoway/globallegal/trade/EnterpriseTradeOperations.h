#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalOperations.h"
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

inline constexpr LifecycleEndpoint<EnterpriseCrossBorderContract, EnterpriseCrossBorderContractCreate>
    kGlobalContracts{{.slot = GlobalLegalSlot::Contracts, .collection = "contracts"}};
/// The reviewed resource is named in the body, not in the path.
inline constexpr LifecycleEndpoint<EnterpriseProfessionalAssignment, EnterpriseProfessionalAssignmentCreate>
    kGlobalProfessionalAssignments{
        {.slot = GlobalLegalSlot::Assignments, .collection = "professional-assignments"}};
inline constexpr LifecycleEndpoint<EnterpriseTradeTransaction, EnterpriseTradeTransactionCreate>
    kGlobalTradeTransactions{{.slot = GlobalLegalSlot::Transactions, .collection = "trade-transactions"}};
/// Opened under the trade transaction `transactionID`, whose path segment is "transactions" (not
/// "trade-transactions"): the request names no project.
inline constexpr LifecycleEndpoint<EnterprisePartyScreening, EnterprisePartyScreeningCreate,
                                   EnterpriseScreeningDisposition>
    kGlobalScreeningCases{{.slot = GlobalLegalSlot::Screenings,
                           .collection = "screening-cases",
                           .createParent = "transactions",
                           .transition = "disposition"}};

BRANNOWAY_REGISTER_LIST_CREATE(kGlobalContracts, globalLegalContracts, createGlobalLegalContract)
BRANNOWAY_REGISTER_LIST_CREATE(kGlobalProfessionalAssignments, globalLegalProfessionalAssignments,
                               createGlobalLegalProfessionalAssignment)
BRANNOWAY_REGISTER_LIST_CREATE(kGlobalTradeTransactions, globalLegalTradeTransactions,
                               createGlobalLegalTradeTransaction)
BRANNOWAY_REGISTER_LIST_CREATE_CHANGE(kGlobalScreeningCases, globalLegalScreeningCases,
                                      createGlobalLegalScreeningCase, dispositionGlobalLegalScreeningCase)

} // namespace brannoway::globallegal
