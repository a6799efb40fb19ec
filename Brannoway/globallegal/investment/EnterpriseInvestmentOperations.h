#pragma once

#include "Brannoway/globallegal/EnterpriseRegisterEndpoint.h"
#include "Brannoway/globallegal/investment/EnterpriseDueDiligence.h"
#include "Brannoway/globallegal/investment/EnterpriseDueDiligenceEvidenceBinding.h"
#include "Brannoway/globallegal/investment/EnterpriseInvestment.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <array>
#include <stop_token>
#include <string>
#include <vector>

namespace brannoway::globallegal {

// The four registers of the investment family under an outbound project. Each lists the
// project's records, creates one under the project, reassesses one on the record's own path and
// lists a record's revisions (see RegisterEndpoint).

inline constexpr RegisterEndpoint<EnterpriseInvestmentTransaction, EnterpriseInvestmentTransactionCreate,
                                  EnterpriseInvestmentTransactionReassessment,
                                  EnterpriseInvestmentTransactionRevision>
    kInvestmentTransactions{{.collection = "investment-transactions"}};
inline constexpr RegisterEndpoint<
    EnterpriseTransactionDueDiligenceReview, EnterpriseTransactionDueDiligenceReviewCreate,
    EnterpriseTransactionDueDiligenceReviewReassessment, EnterpriseInvestmentTransactionRevision>
    kTransactionDueDiligenceReviews{{.collection = "transaction-due-diligence-reviews"}};
inline constexpr RegisterEndpoint<
    EnterpriseInvestmentRegulatoryApprovalPlan, EnterpriseInvestmentRegulatoryApprovalPlanCreate,
    EnterpriseInvestmentRegulatoryApprovalPlanReassessment, EnterpriseInvestmentTransactionRevision>
    kInvestmentRegulatoryApprovalPlans{{.collection = "investment-regulatory-approval-plans"}};
inline constexpr RegisterEndpoint<EnterpriseTransactionClosingPlan, EnterpriseTransactionClosingPlanCreate,
                                  EnterpriseTransactionClosingPlanReassessment,
                                  EnterpriseInvestmentTransactionRevision>
    kTransactionClosingPlans{{.collection = "transaction-closing-plans"}};

BRANNOWAY_REGISTER_OPERATIONS(kInvestmentTransactions, globalLegalInvestmentTransactions,
                              createGlobalLegalInvestmentTransaction,
                              reassessGlobalLegalInvestmentTransaction,
                              globalLegalInvestmentTransactionRevisions)
BRANNOWAY_REGISTER_OPERATIONS(kTransactionDueDiligenceReviews, globalLegalTransactionDueDiligenceReviews,
                              createGlobalLegalTransactionDueDiligenceReview,
                              reassessGlobalLegalTransactionDueDiligenceReview,
                              globalLegalTransactionDueDiligenceReviewRevisions)
BRANNOWAY_REGISTER_OPERATIONS(kInvestmentRegulatoryApprovalPlans,
                              globalLegalInvestmentRegulatoryApprovalPlans,
                              createGlobalLegalInvestmentRegulatoryApprovalPlan,
                              reassessGlobalLegalInvestmentRegulatoryApprovalPlan,
                              globalLegalInvestmentRegulatoryApprovalPlanRevisions)
BRANNOWAY_REGISTER_OPERATIONS(kTransactionClosingPlans, globalLegalTransactionClosingPlans,
                              createGlobalLegalTransactionClosingPlan,
                              reassessGlobalLegalTransactionClosingPlan,
                              globalLegalTransactionClosingPlanRevisions)

// A review's due-diligence cells and the evidence bound to a cell.

/// The cells of a review: listed and created under the review, one page of 100, each cell on
/// its own path and reassessed there, no revisions.
inline constexpr std::array<frame::QueryItem, 2> kDueDiligenceCellPage{{{"limit", "100"}, {"offset", "0"}}};
inline constexpr RegisterEndpoint<EnterpriseDueDiligenceCell, EnterpriseDueDiligenceCellCreate,
                                  EnterpriseDueDiligenceCellReassessment>
    kDueDiligenceCells{{.collection = "cells",
                        .parent = "due-diligence/reviews",
                        .records = "due-diligence/cells",
                        .listQuery = kDueDiligenceCellPage,
                        .revisionsQuery = std::nullopt,
                        .reassessment = ""}};

BRANNOWAY_REGISTER_LIST(kDueDiligenceCells, globalLegalDueDiligenceCells)
BRANNOWAY_REGISTER_CREATE(kDueDiligenceCells, createGlobalLegalDueDiligenceCell)
BRANNOWAY_REGISTER_CHANGE(kDueDiligenceCells, reassessGlobalLegalDueDiligenceCell)

/// Binds evidence to the cell `cellID`; the answer is the binding as stored.
EnterpriseDueDiligenceEvidenceBinding
bindGlobalLegalDueDiligenceEvidence(EnterpriseWorkspace &workspace, const std::string &cellID,
                                    const EnterpriseDueDiligenceEvidenceBindingCreate &payload,
                                    std::stop_token stop = {});

} // namespace brannoway::globallegal
