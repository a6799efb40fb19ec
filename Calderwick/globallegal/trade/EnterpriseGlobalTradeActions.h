#pragma once

#include "Brannoway/globallegal/trade/EnterpriseTradeRecords.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalActionTypes.h"

namespace calderwick {

class WorkspaceModel;

/// The trade register's only road to the store: its contracts, transactions, party screenings
/// and professional assignments. The three assignment and review writes may be absent (empty
/// closures); the two flags say what the register offers.
struct EnterpriseGlobalTradeActions
{
    GlobalList<brannoway::EnterpriseCrossBorderContract> listContracts;
    GlobalWrite<brannoway::EnterpriseCrossBorderContract, brannoway::EnterpriseCrossBorderContractCreate>
        createContract;
    GlobalList<brannoway::EnterpriseTradeTransaction> listTransactions;
    GlobalWrite<brannoway::EnterpriseTradeTransaction, brannoway::EnterpriseTradeTransactionCreate>
        createTransaction;
    GlobalList<brannoway::EnterprisePartyScreening> listScreenings;
    /// Under the trade transaction's identifier.
    GlobalWrite<brannoway::EnterprisePartyScreening, brannoway::EnterprisePartyScreeningCreate>
        createScreening;
    GlobalWrite<brannoway::EnterprisePartyScreening, brannoway::EnterpriseScreeningDisposition>
        dispositionScreening;
    GlobalList<brannoway::EnterpriseProfessionalAssignment> listProfessionalAssignments;
    GlobalWrite<brannoway::EnterpriseProfessionalAssignment,
                brannoway::EnterpriseProfessionalAssignmentCreate>
        createCompanyProfessionalAssignment;
    std::function<brannoway::EnterpriseProfessionalAssignment(
        const brannoway::EnterpriseParkProfessionalAssignmentCreate &, std::stop_token)>
        createParkProfessionalAssignment;
    GlobalWrite<brannoway::EnterpriseProfessionalAssignment, brannoway::EnterpriseParkContractReviewRequest>
        requestContractReview;
    bool canCreateProfessionalAssignment = false;
    bool parkMode = false;
};

/// Wired to `model`'s store. The park-mode writes stay empty; the assignment flag is the owner
/// test at this moment.
[[nodiscard]] EnterpriseGlobalTradeActions enterpriseGlobalTradeActions(const WorkspaceModel &model);

} // namespace calderwick
