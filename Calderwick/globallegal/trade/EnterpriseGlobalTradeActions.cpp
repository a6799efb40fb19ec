/*
 * Wires the trade register's calls to a workspace model through one EnterpriseOperationBinder.
 * Contracts and transactions get a list and a create; screenings also get a disposition change.
 * The professional assignment list and the company create are bound directly to the model. The
 * park-mode writes are left empty, and the two flags record the owner test and the non-park mode.
 */
#include "EnterpriseGlobalTradeActions.h"

#include "Brannoway/globallegal/trade/EnterpriseTradeOperations.h"
#include "Brannoway/session/EnterpriseSessionSlice.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetRow.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"
#include "Calderwick/kit/WorkspaceModel.h"

namespace calderwick {

namespace gl = brannoway::globallegal;

EnterpriseGlobalTradeActions enterpriseGlobalTradeActions(const WorkspaceModel &model)
{
    const EnterpriseOperationBinder bind(model);
    EnterpriseGlobalTradeActions a;
    a.contracts = {bind(&gl::globalLegalContracts), bind(&gl::createGlobalLegalContract)};
    a.transactions = {bind(&gl::globalLegalTradeTransactions), bind(&gl::createGlobalLegalTradeTransaction)};
    a.screenings = {bind(&gl::globalLegalScreeningCases), bind(&gl::createGlobalLegalScreeningCase),
                    bind(&gl::dispositionGlobalLegalScreeningCase)};
    a.listProfessionalAssignments = bindOperation(model, &gl::globalLegalProfessionalAssignments);
    a.createCompanyProfessionalAssignment =
        bindOperation(model, &gl::createGlobalLegalProfessionalAssignment);
    // Computed once, at build time, from the session profile; a later profile change does not
    // update this flag until the actions are built again.
    a.canCreateProfessionalAssignment =
        isCompanyOwner(model.slice<brannoway::EnterpriseSessionSlice>().profile);
    // With park mode off, createParkProfessionalAssignment and requestContractReview stay as empty
    // closures.
    a.parkMode = false;
    return a;
}

} // namespace calderwick
