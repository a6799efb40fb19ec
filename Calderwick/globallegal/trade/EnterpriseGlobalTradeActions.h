#pragma once

#include "Brannoway/globallegal/trade/EnterpriseTradeRecords.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalActionTypes.h"
#include "Calderwick/registers/RegisterKindActions.h"

namespace calderwick {

class WorkspaceModel;

/// The trade register's only road to the store: its contracts, transactions, party screenings
/// and professional assignments. The three assignment and review writes may be absent (empty
/// closures); the two flags say what the register offers.
struct EnterpriseGlobalTradeActions
{
    RegisterKindCalls<brannoway::EnterpriseCrossBorderContract,
                      brannoway::EnterpriseCrossBorderContractCreate>
        contracts;
    RegisterKindCalls<brannoway::EnterpriseTradeTransaction, brannoway::EnterpriseTradeTransactionCreate>
        transactions;
    /// Created under the trade transaction's identifier; the change records a disposition.
    RegisterKindCalls<brannoway::EnterprisePartyScreening, brannoway::EnterprisePartyScreeningCreate,
                      brannoway::EnterpriseScreeningDisposition>
        screenings;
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
