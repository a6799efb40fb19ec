#include "EnterpriseGlobalInvestmentActions.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalOperations.h"
#include "Brannoway/globallegal/investment/EnterpriseInvestmentOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"

namespace calderwick {

namespace gl = brannoway::globallegal;

EnterpriseGlobalInvestmentActions enterpriseGlobalInvestmentActions(const WorkspaceModel &model)
{
    EnterpriseGlobalInvestmentActions a;
    a.listTransactions = bindOperation(model, &gl::globalLegalInvestmentTransactions);
    a.createTransaction = bindOperation(model, &gl::createGlobalLegalInvestmentTransaction);
    a.reassessTransaction = bindOperation(model, &gl::reassessGlobalLegalInvestmentTransaction);
    a.transactionRevisions = bindOperation(model, &gl::globalLegalInvestmentTransactionRevisions);
    a.listDueDiligence = bindOperation(model, &gl::globalLegalTransactionDueDiligenceReviews);
    a.createDueDiligence = bindOperation(model, &gl::createGlobalLegalTransactionDueDiligenceReview);
    a.reassessDueDiligence = bindOperation(model, &gl::reassessGlobalLegalTransactionDueDiligenceReview);
    a.dueDiligenceRevisions = bindOperation(model, &gl::globalLegalTransactionDueDiligenceReviewRevisions);
    a.listDueDiligenceCells = bindOperation(model, &gl::globalLegalDueDiligenceCells);
    a.createDueDiligenceCell = bindOperation(model, &gl::createGlobalLegalDueDiligenceCell);
    a.reassessDueDiligenceCell = bindOperation(model, &gl::reassessGlobalLegalDueDiligenceCell);
    a.bindDueDiligenceEvidence = bindOperation(model, &gl::bindGlobalLegalDueDiligenceEvidence);
    a.listApprovals = bindOperation(model, &gl::globalLegalInvestmentRegulatoryApprovalPlans);
    a.createApproval = bindOperation(model, &gl::createGlobalLegalInvestmentRegulatoryApprovalPlan);
    a.reassessApproval = bindOperation(model, &gl::reassessGlobalLegalInvestmentRegulatoryApprovalPlan);
    a.approvalRevisions = bindOperation(model, &gl::globalLegalInvestmentRegulatoryApprovalPlanRevisions);
    a.listClosings = bindOperation(model, &gl::globalLegalTransactionClosingPlans);
    a.createClosing = bindOperation(model, &gl::createGlobalLegalTransactionClosingPlan);
    a.reassessClosing = bindOperation(model, &gl::reassessGlobalLegalTransactionClosingPlan);
    a.closingRevisions = bindOperation(model, &gl::globalLegalTransactionClosingPlanRevisions);
    a.listEntities = bindOperation(model, &gl::globalLegalEntities);
    a.sourceCheckModel = &model;
    a.sourceCheck = f14SourceCheckActions(model);
    return a;
}

} // namespace calderwick
