/*
 * Creates evidence bindings under a due-diligence cell and expands the register-endpoint
 * definition macro once for each of the five endpoints declared in the header.
 */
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
    // The route's parent, due-diligence/cells, together with cellID, places the binding under that
    // cell; stop is handed to frame::create unchanged.
    return frame::create<EnterpriseDueDiligenceEvidenceBinding>(workspace, kBindings, cellID, payload, stop);
}

// There is one macro use for each inline constexpr endpoint in the header, and the cell register
// is one of them.
BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kDueDiligenceCells);
BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kInvestmentTransactions);
BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kTransactionDueDiligenceReviews);
BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kInvestmentRegulatoryApprovalPlans);
BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kTransactionClosingPlans);

} // namespace brannoway::globallegal
