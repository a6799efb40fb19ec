/*
 * Builds the contract screen's action table by binding store operations from the brannoway
 * `contracts` and `contractreview` namespaces to the given model through
 * `EnterpriseOperationBinder`. It then makes the ledger screen from that table.
 */
#include "EnterpriseContractsActions.h"

#include "Brannoway/contractreview/EnterpriseContractReviewOperations.h"
#include "Brannoway/contracts/EnterpriseContractOperations.h"
#include "Calderwick/contracts/EnterpriseContractsView.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"
#include "Calderwick/kit/EnterpriseSectionScreenContext.h"
#include "Calderwick/kit/WorkspaceModel.h"

namespace calderwick {

EnterpriseContractsActions enterpriseContractsActions(const WorkspaceModel &model)
{
    namespace contracts = brannoway::contracts;
    namespace contractreview = brannoway::contractreview;
    using Analysis = brannoway::EnterpriseContractAnalysis(brannoway::EnterpriseWorkspace &,
                                                           const brannoway::EnterpriseContractReviewRequest &,
                                                           std::stop_token);
    const EnterpriseOperationBinder bind(model);
    EnterpriseContractsActions actions;
    actions.reloadContracts = bind(&contracts::reloadContracts);
    actions.saveContract = bind(&contracts::saveContract);
    actions.deleteContract = bind(&contracts::deleteContract);
    actions.contractDetail = bind(&contracts::contractDetail);
    actions.contractReviews = bind(&contracts::contractReviews);
    actions.contractSummary = bind(&contracts::contractSummary);
    actions.startContractReview = bind(&contractreview::startContractReview);
    actions.createSignature = bind(&contracts::createSignature);
    actions.signatures.signatures = bind(&contracts::signatures);
    actions.signatures.completeSignature = bind(&contracts::completeSignature);
    // Opening the Legal IDE comes from `enterpriseLegalIDEOpening` on the model, not from a bound
    // store operation.
    actions.openLegalIDE = enterpriseLegalIDEOpening(model);
    actions.uploadContract = bind(&contracts::uploadContract);
    actions.generateContractTemplate = bind(&contracts::generateContractTemplate);
    actions.screening.currentContractPracticeProfile = bind(&contractreview::currentContractPracticeProfile);
    // The cast to `Analysis *` selects exactly that `analyzeContract`, so `bind` receives a single
    // function pointer.
    actions.screening.analyzeContract = bind(static_cast<Analysis *>(&contractreview::analyzeContract));
    actions.submitContractReview = bind(&contractreview::submitContractReview);
    return actions;
}

QWidget *makeEnterpriseContractsScreen(const EnterpriseSectionScreenContext &context)
{
    // `makeActionsScreen` receives the builder itself, not a finished table, together with the
    // context.
    return makeActionsScreen<EnterpriseContractsView>(context, &enterpriseContractsActions);
}

} // namespace calderwick
