#include "EnterpriseInvestmentOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

#include <array>

namespace brannoway::globallegal {

namespace {

constexpr frame::RegisterRoute kInvestmentTransactions{.collection = "investment-transactions"};
constexpr frame::RegisterRoute kReviews{.collection = "transaction-due-diligence-reviews"};
constexpr frame::RegisterRoute kApprovals{.collection = "investment-regulatory-approval-plans"};
constexpr frame::RegisterRoute kClosings{.collection = "transaction-closing-plans"};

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

// Investment transactions

std::vector<EnterpriseInvestmentTransaction> globalLegalInvestmentTransactions(EnterpriseWorkspace &workspace,
                                                                               const std::string &projectID,
                                                                               std::stop_token stop)
{
    return frame::list<EnterpriseInvestmentTransaction>(workspace, kInvestmentTransactions, projectID, stop);
}

EnterpriseInvestmentTransaction
createGlobalLegalInvestmentTransaction(EnterpriseWorkspace &workspace, const std::string &projectID,
                                       const EnterpriseInvestmentTransactionCreate &payload,
                                       std::stop_token stop)
{
    return frame::create<EnterpriseInvestmentTransaction>(workspace, kInvestmentTransactions, projectID,
                                                          payload, stop);
}

EnterpriseInvestmentTransaction
reassessGlobalLegalInvestmentTransaction(EnterpriseWorkspace &workspace, const std::string &id,
                                         const EnterpriseInvestmentTransactionReassessment &payload,
                                         std::stop_token stop)
{
    return frame::reassess<EnterpriseInvestmentTransaction>(workspace, kInvestmentTransactions, id, payload,
                                                            stop);
}

std::vector<EnterpriseInvestmentTransactionRevision>
globalLegalInvestmentTransactionRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                          std::stop_token stop)
{
    return frame::revisions<EnterpriseInvestmentTransactionRevision>(workspace, kInvestmentTransactions, id,
                                                                     stop);
}

// Transaction due-diligence reviews

std::vector<EnterpriseTransactionDueDiligenceReview>
globalLegalTransactionDueDiligenceReviews(EnterpriseWorkspace &workspace, const std::string &projectID,
                                          std::stop_token stop)
{
    return frame::list<EnterpriseTransactionDueDiligenceReview>(workspace, kReviews, projectID, stop);
}

EnterpriseTransactionDueDiligenceReview
createGlobalLegalTransactionDueDiligenceReview(EnterpriseWorkspace &workspace, const std::string &projectID,
                                               const EnterpriseTransactionDueDiligenceReviewCreate &payload,
                                               std::stop_token stop)
{
    return frame::create<EnterpriseTransactionDueDiligenceReview>(workspace, kReviews, projectID, payload,
                                                                  stop);
}

EnterpriseTransactionDueDiligenceReview reassessGlobalLegalTransactionDueDiligenceReview(
    EnterpriseWorkspace &workspace, const std::string &id,
    const EnterpriseTransactionDueDiligenceReviewReassessment &payload, std::stop_token stop)
{
    return frame::reassess<EnterpriseTransactionDueDiligenceReview>(workspace, kReviews, id, payload, stop);
}

std::vector<EnterpriseInvestmentTransactionRevision>
globalLegalTransactionDueDiligenceReviewRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                                  std::stop_token stop)
{
    return frame::revisions<EnterpriseInvestmentTransactionRevision>(workspace, kReviews, id, stop);
}

// Due-diligence cells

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

// Regulatory approval plans

std::vector<EnterpriseInvestmentRegulatoryApprovalPlan>
globalLegalInvestmentRegulatoryApprovalPlans(EnterpriseWorkspace &workspace, const std::string &projectID,
                                             std::stop_token stop)
{
    return frame::list<EnterpriseInvestmentRegulatoryApprovalPlan>(workspace, kApprovals, projectID, stop);
}

EnterpriseInvestmentRegulatoryApprovalPlan createGlobalLegalInvestmentRegulatoryApprovalPlan(
    EnterpriseWorkspace &workspace, const std::string &projectID,
    const EnterpriseInvestmentRegulatoryApprovalPlanCreate &payload, std::stop_token stop)
{
    return frame::create<EnterpriseInvestmentRegulatoryApprovalPlan>(workspace, kApprovals, projectID,
                                                                     payload, stop);
}

EnterpriseInvestmentRegulatoryApprovalPlan reassessGlobalLegalInvestmentRegulatoryApprovalPlan(
    EnterpriseWorkspace &workspace, const std::string &id,
    const EnterpriseInvestmentRegulatoryApprovalPlanReassessment &payload, std::stop_token stop)
{
    return frame::reassess<EnterpriseInvestmentRegulatoryApprovalPlan>(workspace, kApprovals, id, payload,
                                                                       stop);
}

std::vector<EnterpriseInvestmentTransactionRevision>
globalLegalInvestmentRegulatoryApprovalPlanRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                                     std::stop_token stop)
{
    return frame::revisions<EnterpriseInvestmentTransactionRevision>(workspace, kApprovals, id, stop);
}

// Closing plans

std::vector<EnterpriseTransactionClosingPlan>
globalLegalTransactionClosingPlans(EnterpriseWorkspace &workspace, const std::string &projectID,
                                   std::stop_token stop)
{
    return frame::list<EnterpriseTransactionClosingPlan>(workspace, kClosings, projectID, stop);
}

EnterpriseTransactionClosingPlan
createGlobalLegalTransactionClosingPlan(EnterpriseWorkspace &workspace, const std::string &projectID,
                                        const EnterpriseTransactionClosingPlanCreate &payload,
                                        std::stop_token stop)
{
    return frame::create<EnterpriseTransactionClosingPlan>(workspace, kClosings, projectID, payload, stop);
}

EnterpriseTransactionClosingPlan
reassessGlobalLegalTransactionClosingPlan(EnterpriseWorkspace &workspace, const std::string &id,
                                          const EnterpriseTransactionClosingPlanReassessment &payload,
                                          std::stop_token stop)
{
    return frame::reassess<EnterpriseTransactionClosingPlan>(workspace, kClosings, id, payload, stop);
}

std::vector<EnterpriseInvestmentTransactionRevision>
globalLegalTransactionClosingPlanRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                           std::stop_token stop)
{
    return frame::revisions<EnterpriseInvestmentTransactionRevision>(workspace, kClosings, id, stop);
}

} // namespace brannoway::globallegal
