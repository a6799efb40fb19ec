#pragma once

#include "Brannoway/globallegal/investment/EnterpriseDueDiligence.h"
#include "Brannoway/globallegal/investment/EnterpriseDueDiligenceEvidenceBinding.h"
#include "Brannoway/globallegal/investment/EnterpriseInvestment.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <stop_token>
#include <string>
#include <vector>

namespace brannoway::globallegal {

std::vector<EnterpriseInvestmentTransaction> globalLegalInvestmentTransactions(EnterpriseWorkspace &workspace,
                                                                               const std::string &projectID,
                                                                               std::stop_token stop = {});
EnterpriseInvestmentTransaction
createGlobalLegalInvestmentTransaction(EnterpriseWorkspace &workspace, const std::string &projectID,
                                       const EnterpriseInvestmentTransactionCreate &payload,
                                       std::stop_token stop = {});
EnterpriseInvestmentTransaction
reassessGlobalLegalInvestmentTransaction(EnterpriseWorkspace &workspace, const std::string &id,
                                         const EnterpriseInvestmentTransactionReassessment &payload,
                                         std::stop_token stop = {});
std::vector<EnterpriseInvestmentTransactionRevision>
globalLegalInvestmentTransactionRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                          std::stop_token stop = {});

std::vector<EnterpriseTransactionDueDiligenceReview>
globalLegalTransactionDueDiligenceReviews(EnterpriseWorkspace &workspace, const std::string &projectID,
                                          std::stop_token stop = {});
EnterpriseTransactionDueDiligenceReview
createGlobalLegalTransactionDueDiligenceReview(EnterpriseWorkspace &workspace, const std::string &projectID,
                                               const EnterpriseTransactionDueDiligenceReviewCreate &payload,
                                               std::stop_token stop = {});
EnterpriseTransactionDueDiligenceReview reassessGlobalLegalTransactionDueDiligenceReview(
    EnterpriseWorkspace &workspace, const std::string &id,
    const EnterpriseTransactionDueDiligenceReviewReassessment &payload, std::stop_token stop = {});
std::vector<EnterpriseInvestmentTransactionRevision>
globalLegalTransactionDueDiligenceReviewRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                                  std::stop_token stop = {});

/// The cells of the review `reviewID`.
std::vector<EnterpriseDueDiligenceCell> globalLegalDueDiligenceCells(EnterpriseWorkspace &workspace,
                                                                     const std::string &reviewID,
                                                                     std::stop_token stop = {});
EnterpriseDueDiligenceCell createGlobalLegalDueDiligenceCell(EnterpriseWorkspace &workspace,
                                                             const std::string &reviewID,
                                                             const EnterpriseDueDiligenceCellCreate &payload,
                                                             std::stop_token stop = {});
EnterpriseDueDiligenceCell
reassessGlobalLegalDueDiligenceCell(EnterpriseWorkspace &workspace, const std::string &id,
                                    const EnterpriseDueDiligenceCellReassessment &payload,
                                    std::stop_token stop = {});
/// Binds evidence to the cell `cellID`; the answer is the binding as stored.
EnterpriseDueDiligenceEvidenceBinding
bindGlobalLegalDueDiligenceEvidence(EnterpriseWorkspace &workspace, const std::string &cellID,
                                    const EnterpriseDueDiligenceEvidenceBindingCreate &payload,
                                    std::stop_token stop = {});

std::vector<EnterpriseInvestmentRegulatoryApprovalPlan>
globalLegalInvestmentRegulatoryApprovalPlans(EnterpriseWorkspace &workspace, const std::string &projectID,
                                             std::stop_token stop = {});
EnterpriseInvestmentRegulatoryApprovalPlan createGlobalLegalInvestmentRegulatoryApprovalPlan(
    EnterpriseWorkspace &workspace, const std::string &projectID,
    const EnterpriseInvestmentRegulatoryApprovalPlanCreate &payload, std::stop_token stop = {});
EnterpriseInvestmentRegulatoryApprovalPlan reassessGlobalLegalInvestmentRegulatoryApprovalPlan(
    EnterpriseWorkspace &workspace, const std::string &id,
    const EnterpriseInvestmentRegulatoryApprovalPlanReassessment &payload, std::stop_token stop = {});
std::vector<EnterpriseInvestmentTransactionRevision>
globalLegalInvestmentRegulatoryApprovalPlanRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                                     std::stop_token stop = {});

std::vector<EnterpriseTransactionClosingPlan>
globalLegalTransactionClosingPlans(EnterpriseWorkspace &workspace, const std::string &projectID,
                                   std::stop_token stop = {});
EnterpriseTransactionClosingPlan
createGlobalLegalTransactionClosingPlan(EnterpriseWorkspace &workspace, const std::string &projectID,
                                        const EnterpriseTransactionClosingPlanCreate &payload,
                                        std::stop_token stop = {});
EnterpriseTransactionClosingPlan
reassessGlobalLegalTransactionClosingPlan(EnterpriseWorkspace &workspace, const std::string &id,
                                          const EnterpriseTransactionClosingPlanReassessment &payload,
                                          std::stop_token stop = {});
std::vector<EnterpriseInvestmentTransactionRevision>
globalLegalTransactionClosingPlanRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                           std::stop_token stop = {});

} // namespace brannoway::globallegal
