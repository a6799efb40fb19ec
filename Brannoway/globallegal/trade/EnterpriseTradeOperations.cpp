#include "EnterpriseTradeOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

namespace brannoway::globallegal {

namespace {

constexpr frame::LifecycleRoute kContracts{.slot = GlobalLegalSlot::Contracts, .collection = "contracts"};
constexpr frame::LifecycleRoute kAssignments{.slot = GlobalLegalSlot::Assignments,
                                             .collection = "professional-assignments"};
constexpr frame::LifecycleRoute kTradeTransactions{.slot = GlobalLegalSlot::Transactions,
                                                   .collection = "trade-transactions"};
/// Opened under the transaction's path segment "transactions", not "trade-transactions".
constexpr frame::LifecycleRoute kScreenings{.slot = GlobalLegalSlot::Screenings,
                                            .collection = "screening-cases",
                                            .createParent = "transactions",
                                            .transition = "disposition"};

} // namespace

// Cross-border contracts

std::vector<EnterpriseCrossBorderContract>
globalLegalContracts(EnterpriseWorkspace &workspace, const std::string &projectID, std::stop_token stop)
{
    return frame::list<EnterpriseCrossBorderContract>(workspace, kContracts, projectID, stop);
}

EnterpriseCrossBorderContract createGlobalLegalContract(EnterpriseWorkspace &workspace,
                                                        const std::string &projectID,
                                                        const EnterpriseCrossBorderContractCreate &payload,
                                                        std::stop_token stop)
{
    return frame::create<EnterpriseCrossBorderContract>(workspace, kContracts, projectID, payload, stop);
}

// Professional assignments

std::vector<EnterpriseProfessionalAssignment>
globalLegalProfessionalAssignments(EnterpriseWorkspace &workspace, const std::string &projectID,
                                   std::stop_token stop)
{
    return frame::list<EnterpriseProfessionalAssignment>(workspace, kAssignments, projectID, stop);
}

EnterpriseProfessionalAssignment
createGlobalLegalProfessionalAssignment(EnterpriseWorkspace &workspace, const std::string &projectID,
                                        const EnterpriseProfessionalAssignmentCreate &payload,
                                        std::stop_token stop)
{
    return frame::create<EnterpriseProfessionalAssignment>(workspace, kAssignments, projectID, payload, stop);
}

// Trade transactions

std::vector<EnterpriseTradeTransaction> globalLegalTradeTransactions(EnterpriseWorkspace &workspace,
                                                                     const std::string &projectID,
                                                                     std::stop_token stop)
{
    return frame::list<EnterpriseTradeTransaction>(workspace, kTradeTransactions, projectID, stop);
}

EnterpriseTradeTransaction createGlobalLegalTradeTransaction(EnterpriseWorkspace &workspace,
                                                             const std::string &projectID,
                                                             const EnterpriseTradeTransactionCreate &payload,
                                                             std::stop_token stop)
{
    return frame::create<EnterpriseTradeTransaction>(workspace, kTradeTransactions, projectID, payload, stop);
}

// Party screenings

std::vector<EnterprisePartyScreening>
globalLegalScreeningCases(EnterpriseWorkspace &workspace, const std::string &projectID, std::stop_token stop)
{
    return frame::list<EnterprisePartyScreening>(workspace, kScreenings, projectID, stop);
}

EnterprisePartyScreening createGlobalLegalScreeningCase(EnterpriseWorkspace &workspace,
                                                        const std::string &transactionID,
                                                        const EnterprisePartyScreeningCreate &payload,
                                                        std::stop_token stop)
{
    return frame::create<EnterprisePartyScreening>(workspace, kScreenings, transactionID, payload, stop);
}

EnterprisePartyScreening dispositionGlobalLegalScreeningCase(EnterpriseWorkspace &workspace,
                                                             const std::string &id,
                                                             const EnterpriseScreeningDisposition &payload,
                                                             std::stop_token stop)
{
    return frame::transition<EnterprisePartyScreening>(workspace, kScreenings, id, payload, stop);
}

} // namespace brannoway::globallegal
