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
    EnterpriseGlobalTradeActions a;
    a.listContracts = bindOperation(model, &gl::globalLegalContracts);
    a.createContract = bindOperation(model, &gl::createGlobalLegalContract);
    a.listTransactions = bindOperation(model, &gl::globalLegalTradeTransactions);
    a.createTransaction = bindOperation(model, &gl::createGlobalLegalTradeTransaction);
    a.listScreenings = bindOperation(model, &gl::globalLegalScreeningCases);
    a.createScreening = bindOperation(model, &gl::createGlobalLegalScreeningCase);
    a.dispositionScreening = bindOperation(model, &gl::dispositionGlobalLegalScreeningCase);
    a.listProfessionalAssignments = bindOperation(model, &gl::globalLegalProfessionalAssignments);
    a.createCompanyProfessionalAssignment =
        bindOperation(model, &gl::createGlobalLegalProfessionalAssignment);
    a.canCreateProfessionalAssignment =
        isCompanyOwner(model.slice<brannoway::EnterpriseSessionSlice>().profile);
    a.parkMode = false;
    return a;
}

} // namespace calderwick
