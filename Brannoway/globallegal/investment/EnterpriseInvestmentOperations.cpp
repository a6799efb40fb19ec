#include "EnterpriseInvestmentOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

namespace brannoway::globallegal {

namespace {

/// Evidence bound to a cell: created under the cell, never listed here or changed.
constexpr frame::RegisterRoute kBindings{.collection = "evidence-bindings",
                                         .parent = "due-diligence/cells",
                                         .revisionsQuery = std::nullopt,
                                         .reassessment = std::nullopt};

} // namespace

EnterpriseDueDiligenceEvidenceBinding
bindGlobalLegalDueDiligenceEvidence(EnterpriseWorkspace &workspace, const std::string &cellID,
                                    const EnterpriseDueDiligenceEvidenceBindingCreate &payload,
                                    std::stop_token stop)
{
    return frame::create<EnterpriseDueDiligenceEvidenceBinding>(workspace, kBindings, cellID, payload, stop);
}

template struct RegisterEndpoint<EnterpriseDueDiligenceCell, EnterpriseDueDiligenceCellCreate,
                                 EnterpriseDueDiligenceCellReassessment>;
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
