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
    registerOperations(workspace, gl::kInvestmentTransactions)
        .assignTo(a.listTransactions, a.createTransaction, a.reassessTransaction, a.transactionRevisions);
    registerOperations(workspace, gl::kTransactionDueDiligenceReviews)
        .assignTo(a.listDueDiligence, a.createDueDiligence, a.reassessDueDiligence, a.dueDiligenceRevisions);
    a.listDueDiligenceCells = bindOperation(model, &gl::globalLegalDueDiligenceCells);
    a.createDueDiligenceCell = bindOperation(model, &gl::createGlobalLegalDueDiligenceCell);
    a.reassessDueDiligenceCell = bindOperation(model, &gl::reassessGlobalLegalDueDiligenceCell);
    a.bindDueDiligenceEvidence = bindOperation(model, &gl::bindGlobalLegalDueDiligenceEvidence);
    registerOperations(workspace, gl::kInvestmentRegulatoryApprovalPlans)
        .assignTo(a.listApprovals, a.createApproval, a.reassessApproval, a.approvalRevisions);
    registerOperations(workspace, gl::kTransactionClosingPlans)
        .assignTo(a.listClosings, a.createClosing, a.reassessClosing, a.closingRevisions);
    a.listEntities = bindOperation(model, &gl::globalLegalEntities);
    a.sourceCheckModel = &model;
    a.sourceCheck = f14SourceCheckActions(model);
    return a;
}

} // namespace calderwick
