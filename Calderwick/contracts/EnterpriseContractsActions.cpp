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
    EnterpriseContractsActions actions;
    actions.reloadContracts = bindOperation(model, &contracts::reloadContracts);
    actions.saveContract = bindOperation(model, &contracts::saveContract);
    actions.deleteContract = bindOperation(model, &contracts::deleteContract);
    actions.contractDetail = bindOperation(model, &contracts::contractDetail);
    actions.contractReviews = bindOperation(model, &contracts::contractReviews);
    actions.contractSummary = bindOperation(model, &contracts::contractSummary);
    actions.startContractReview = bindOperation(model, &contractreview::startContractReview);
    actions.createSignature = bindOperation(model, &contracts::createSignature);
    actions.signatures.signatures = bindOperation(model, &contracts::signatures);
    actions.signatures.completeSignature = bindOperation(model, &contracts::completeSignature);
    actions.openLegalIDE = enterpriseLegalIDEOpening(model);
    actions.uploadContract = bindOperation(model, &contracts::uploadContract);
    actions.generateContractTemplate = bindOperation(model, &contracts::generateContractTemplate);
    actions.screening.currentContractPracticeProfile =
        bindOperation(model, &contractreview::currentContractPracticeProfile);
    actions.screening.analyzeContract =
        bindOperation(model, static_cast<Analysis *>(&contractreview::analyzeContract));
    actions.submitContractReview = bindOperation(model, &contractreview::submitContractReview);
    return actions;
}

QWidget *makeEnterpriseContractsScreen(const EnterpriseSectionScreenContext &context)
{
    return new EnterpriseContractsView(context.model, enterpriseContractsActions(*context.model),
                                       context.parent);
}

} // namespace calderwick
