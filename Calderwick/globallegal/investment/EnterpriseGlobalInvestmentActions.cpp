/*
 * Builds the investment register's action bundle from a workspace model. The four kinds' endpoint
 * groups are bound to the workspace pointer, while the due-diligence cell operations and the
 * entity lookup are bound through the model itself. The bundle also keeps the model's address for
 * the source check, so the model must outlive every copy of the bundle.
 */
#include "EnterpriseGlobalInvestmentActions.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalOperations.h"
#include "Brannoway/globallegal/investment/EnterpriseInvestmentOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"
#include "Calderwick/registers/RegisterOperations.h"

namespace calderwick {

namespace gl = brannoway::globallegal;

EnterpriseGlobalInvestmentActions enterpriseGlobalInvestmentActions(const WorkspaceModel &model)
{
    EnterpriseGlobalInvestmentActions a;
    const std::shared_ptr<brannoway::EnterpriseWorkspace> &workspace = workspaceOf(model);
    a.transactions = registerOperations(workspace, gl::kInvestmentTransactions);
    a.dueDiligence = registerOperations(workspace, gl::kTransactionDueDiligenceReviews);
    // These four cell operations and the entity lookup take `model`, not `workspace`, so they are
    // bound through the model's own overload of `bindOperation`.
    a.listDueDiligenceCells = bindOperation(model, &gl::globalLegalDueDiligenceCells);
    a.createDueDiligenceCell = bindOperation(model, &gl::createGlobalLegalDueDiligenceCell);
    a.reassessDueDiligenceCell = bindOperation(model, &gl::reassessGlobalLegalDueDiligenceCell);
    a.bindDueDiligenceEvidence = bindOperation(model, &gl::bindGlobalLegalDueDiligenceEvidence);
    a.approvals = registerOperations(workspace, gl::kInvestmentRegulatoryApprovalPlans);
    a.closings = registerOperations(workspace, gl::kTransactionClosingPlans);
    a.listEntities = bindOperation(model, &gl::globalLegalEntities);
    // Only the address is stored, and nothing here keeps the model alive; a bundle used after its
    // model is gone holds a dangling pointer.
    a.sourceCheckModel = &model;
    a.sourceCheck = f14SourceCheckActions(model);
    return a;
}

} // namespace calderwick
