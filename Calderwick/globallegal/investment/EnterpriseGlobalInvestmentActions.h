#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalCore.h"
#include "Brannoway/globallegal/investment/EnterpriseInvestmentOperations.h"
#include "Calderwick/globallegal/investment/F14SourceCheckActions.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalActionTypes.h"
#include "Calderwick/registers/RegisterKindActions.h"

namespace calderwick {

class WorkspaceModel;

/// The investment register's only road to the store: the four actions of each kind; the
/// review's cells under the review's and the cell's identifiers; the entity lookup. In place of the store,
/// the source check gets the model (whose profile and session decide its context) and its own three
/// operations.
struct EnterpriseGlobalInvestmentActions
{
    RegisterEndpointActions<decltype(brannoway::globallegal::kInvestmentTransactions)> transactions;
    RegisterEndpointActions<decltype(brannoway::globallegal::kTransactionDueDiligenceReviews)> dueDiligence;
    GlobalList<brannoway::EnterpriseDueDiligenceCell> listDueDiligenceCells;
    GlobalWrite<brannoway::EnterpriseDueDiligenceCell, brannoway::EnterpriseDueDiligenceCellCreate>
        createDueDiligenceCell;
    GlobalWrite<brannoway::EnterpriseDueDiligenceCell, brannoway::EnterpriseDueDiligenceCellReassessment>
        reassessDueDiligenceCell;
    GlobalWrite<brannoway::EnterpriseDueDiligenceEvidenceBinding,
                brannoway::EnterpriseDueDiligenceEvidenceBindingCreate>
        bindDueDiligenceEvidence;
    RegisterEndpointActions<decltype(brannoway::globallegal::kInvestmentRegulatoryApprovalPlans)> approvals;
    RegisterEndpointActions<decltype(brannoway::globallegal::kTransactionClosingPlans)> closings;
    GlobalList<brannoway::EnterpriseGlobalEntity> listEntities;
    /// Never null on the project sheet; the model outlives every screen.
    const WorkspaceModel *sourceCheckModel = nullptr;
    F14SourceCheckActions sourceCheck;
};

/// Wired to `model`'s store; the source check's model is `model`, which must outlive the screens.
[[nodiscard]] EnterpriseGlobalInvestmentActions
enterpriseGlobalInvestmentActions(const WorkspaceModel &model);

} // namespace calderwick
