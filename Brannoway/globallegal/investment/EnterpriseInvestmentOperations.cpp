#include "EnterpriseInvestmentOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

#include <array>

namespace brannoway::globallegal {

namespace {

/// A review's cells: listed and created under the review, one page of 100, each cell on its
/// own path and reassessed there, no revisions.
constexpr std::array<frame::QueryItem, 2> kFirstPageOf100{{{"limit", "100"}, {"offset", "0"}}};
constexpr frame::RegisterRoute kCells{.collection = "cells",
                                      .parent = "due-diligence/reviews",
                                      .records = "due-diligence/cells",
                                      .listQuery = kFirstPageOf100,
                                      .revisionsQuery = std::nullopt,
                                      .reassessment = ""};

/// Evidence bound to a cell: created under the cell, never listed here or changed.
constexpr frame::RegisterRoute kBindings{.collection = "evidence-bindings",
                                         .parent = "due-diligence/cells",
                                         .revisionsQuery = std::nullopt,
                                         .reassessment = std::nullopt};

} // namespace

std::vector<EnterpriseDueDiligenceCell> globalLegalDueDiligenceCells(EnterpriseWorkspace &workspace,
                                                                     const std::string &reviewID,
                                                                     std::stop_token stop)
{
    return frame::list<EnterpriseDueDiligenceCell>(workspace, kCells, reviewID, stop);
}

EnterpriseDueDiligenceCell createGlobalLegalDueDiligenceCell(EnterpriseWorkspace &workspace,
                                                             const std::string &reviewID,
                                                             const EnterpriseDueDiligenceCellCreate &payload,
                                                             std::stop_token stop)
{
    return frame::create<EnterpriseDueDiligenceCell>(workspace, kCells, reviewID, payload, stop);
}

EnterpriseDueDiligenceCell
reassessGlobalLegalDueDiligenceCell(EnterpriseWorkspace &workspace, const std::string &id,
                                    const EnterpriseDueDiligenceCellReassessment &payload,
                                    std::stop_token stop)
{
    return frame::reassess<EnterpriseDueDiligenceCell>(workspace, kCells, id, payload, stop);
}

EnterpriseDueDiligenceEvidenceBinding
bindGlobalLegalDueDiligenceEvidence(EnterpriseWorkspace &workspace, const std::string &cellID,
                                    const EnterpriseDueDiligenceEvidenceBindingCreate &payload,
                                    std::stop_token stop)
{
    return frame::create<EnterpriseDueDiligenceEvidenceBinding>(workspace, kBindings, cellID, payload, stop);
}

template struct RegisterEndpoint<EnterpriseInvestmentTransaction, EnterpriseInvestmentTransactionCreate,
                                 EnterpriseInvestmentTransactionReassessment,
                                 EnterpriseInvestmentTransactionRevision>;
template struct RegisterEndpoint<
    EnterpriseTransactionDueDiligenceReview, EnterpriseTransactionDueDiligenceReviewCreate,
    EnterpriseTransactionDueDiligenceReviewReassessment, EnterpriseInvestmentTransactionRevision>;
template struct RegisterEndpoint<
    EnterpriseInvestmentRegulatoryApprovalPlan, EnterpriseInvestmentRegulatoryApprovalPlanCreate,
    EnterpriseInvestmentRegulatoryApprovalPlanReassessment, EnterpriseInvestmentTransactionRevision>;
template struct RegisterEndpoint<EnterpriseTransactionClosingPlan, EnterpriseTransactionClosingPlanCreate,
                                 EnterpriseTransactionClosingPlanReassessment,
                                 EnterpriseInvestmentTransactionRevision>;

} // namespace brannoway::globallegal
