#pragma once

#include "Brannoway/globallegal/EnterpriseDueDiligence.h"
#include "Brannoway/globallegal/EnterpriseDueDiligenceEvidenceBinding.h"
#include "Brannoway/globallegal/EnterpriseDueDiligenceSourceCheck.h"
#include "Brannoway/globallegal/EnterpriseFileDelivery.h"
#include "Brannoway/globallegal/EnterpriseGlobalLegalCore.h"
#include "Brannoway/globallegal/EnterpriseInvestment.h"
#include "Calderwick/globallegal/EnterpriseGlobalActionTypes.h"

#include <cstdint>

namespace calderwick {

class WorkspaceModel;

/// The three store operations of the due-diligence source check, which the check's section
/// calls itself: one page of the project's file-import records (project id, limit, offset),
/// one page of a cell's evidence bindings (cell id, limit, offset), and the check.
struct EnterpriseDueDiligenceSourceCheckActions
{
    std::function<std::vector<brannoway::EnterpriseFileImportRecord>(const std::string &, std::int64_t,
                                                                     std::int64_t, std::stop_token)>
        dueDiligenceSourceCheckImports;
    std::function<std::vector<brannoway::EnterpriseDueDiligenceEvidenceBinding>(
        const std::string &, std::int64_t, std::int64_t, std::stop_token)>
        globalLegalDueDiligenceEvidenceBindings;
    std::function<brannoway::EnterpriseDueDiligenceSourceCheckReceipt(
        const brannoway::EnterpriseDueDiligenceSourceCheckSelection &, std::stop_token)>
        checkGlobalLegalDueDiligenceSource;
};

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
    EnterpriseDueDiligenceSourceCheckActions sourceCheck;
};

/// Wired to `model`'s store; the source check's model is `model`, which must outlive the screens.
[[nodiscard]] EnterpriseGlobalInvestmentActions
enterpriseGlobalInvestmentActions(const WorkspaceModel &model);

} // namespace calderwick
