#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalCore.h"
#include "Brannoway/globallegal/investment/EnterpriseDueDiligence.h"
#include "Brannoway/globallegal/investment/EnterpriseDueDiligenceEvidenceBinding.h"
#include "Brannoway/globallegal/investment/EnterpriseInvestment.h"
#include "Calderwick/globallegal/investment/F14SourceCheckActions.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalActionTypes.h"

namespace calderwick {

class WorkspaceModel;

/// The investment register's only road to the store. Per kind: list (project id), create
/// (project id, body), reassess (record id, body), revisions (record id); the review's cells
/// under the review's and the cell's identifiers; the entity lookup. In place of the store, the
/// source check gets the model (whose profile and session decide its context) and its own three
/// operations.
struct EnterpriseGlobalInvestmentActions
{
    GlobalList<brannoway::EnterpriseInvestmentTransaction> listTransactions;
    GlobalWrite<brannoway::EnterpriseInvestmentTransaction, brannoway::EnterpriseInvestmentTransactionCreate>
        createTransaction;
    GlobalWrite<brannoway::EnterpriseInvestmentTransaction,
                brannoway::EnterpriseInvestmentTransactionReassessment>
        reassessTransaction;
    GlobalList<brannoway::EnterpriseInvestmentTransactionRevision> transactionRevisions;
    GlobalList<brannoway::EnterpriseTransactionDueDiligenceReview> listDueDiligence;
    GlobalWrite<brannoway::EnterpriseTransactionDueDiligenceReview,
                brannoway::EnterpriseTransactionDueDiligenceReviewCreate>
        createDueDiligence;
    GlobalWrite<brannoway::EnterpriseTransactionDueDiligenceReview,
                brannoway::EnterpriseTransactionDueDiligenceReviewReassessment>
        reassessDueDiligence;
    GlobalList<brannoway::EnterpriseInvestmentTransactionRevision> dueDiligenceRevisions;
    GlobalList<brannoway::EnterpriseDueDiligenceCell> listDueDiligenceCells;
    GlobalWrite<brannoway::EnterpriseDueDiligenceCell, brannoway::EnterpriseDueDiligenceCellCreate>
        createDueDiligenceCell;
    GlobalWrite<brannoway::EnterpriseDueDiligenceCell, brannoway::EnterpriseDueDiligenceCellReassessment>
        reassessDueDiligenceCell;
    GlobalWrite<brannoway::EnterpriseDueDiligenceEvidenceBinding,
                brannoway::EnterpriseDueDiligenceEvidenceBindingCreate>
        bindDueDiligenceEvidence;
    GlobalList<brannoway::EnterpriseInvestmentRegulatoryApprovalPlan> listApprovals;
    GlobalWrite<brannoway::EnterpriseInvestmentRegulatoryApprovalPlan,
                brannoway::EnterpriseInvestmentRegulatoryApprovalPlanCreate>
        createApproval;
    GlobalWrite<brannoway::EnterpriseInvestmentRegulatoryApprovalPlan,
                brannoway::EnterpriseInvestmentRegulatoryApprovalPlanReassessment>
        reassessApproval;
    GlobalList<brannoway::EnterpriseInvestmentTransactionRevision> approvalRevisions;
    GlobalList<brannoway::EnterpriseTransactionClosingPlan> listClosings;
    GlobalWrite<brannoway::EnterpriseTransactionClosingPlan,
                brannoway::EnterpriseTransactionClosingPlanCreate>
        createClosing;
    GlobalWrite<brannoway::EnterpriseTransactionClosingPlan,
                brannoway::EnterpriseTransactionClosingPlanReassessment>
        reassessClosing;
    GlobalList<brannoway::EnterpriseInvestmentTransactionRevision> closingRevisions;
    GlobalList<brannoway::EnterpriseGlobalEntity> listEntities;
    /// Never null on the project sheet; the model outlives every screen.
    const WorkspaceModel *sourceCheckModel = nullptr;
    F14SourceCheckActions sourceCheck;
};

/// Wired to `model`'s store; the source check's model is `model`, which must outlive the screens.
[[nodiscard]] EnterpriseGlobalInvestmentActions
enterpriseGlobalInvestmentActions(const WorkspaceModel &model);

} // namespace calderwick
