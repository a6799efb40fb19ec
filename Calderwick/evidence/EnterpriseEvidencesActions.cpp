#include "EnterpriseEvidencesActions.h"

#include "Brannoway/evidence/EnterpriseEvidenceOperations.h"
#include "Brannoway/evidence/EnterpriseEvidenceTransfers.h"
#include "Calderwick/evidence/EnterpriseEvidencesView.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"
#include "Calderwick/kit/EnterpriseDesktopServices.h"
#include "Calderwick/kit/EnterpriseSectionScreenContext.h"
#include "Calderwick/kit/WorkspaceModel.h"

namespace calderwick {

EnterpriseEvidencesActions enterpriseEvidencesActions(const WorkspaceModel &model)
{
    namespace evidence = brannoway::evidence;
    using brannoway::EnterpriseDownloadedFile;
    using brannoway::EnterpriseWorkspace;
    using Retry = EnterpriseDownloadedFile(EnterpriseWorkspace &, const std::string &, const std::string &,
                                           std::stop_token);
    using VisualRetry =
        EnterpriseDownloadedFile(EnterpriseWorkspace &, const std::string &, const std::string &,
                                 const brannoway::EnterpriseVisualDLPRequest &, std::stop_token);
    EnterpriseEvidencesActions actions;
    actions.uploadEvidence = bindOperation(model, &evidence::uploadEvidence);
    actions.deleteEvidence = bindOperation(model, &evidence::deleteEvidence);
    actions.downloadEvidence = bindOperation(model, &evidence::downloadEvidence);
    actions.previewEvidence = bindOperation(model, &evidence::previewEvidence);
    actions.retryEvidenceDownload =
        bindOperation(model, static_cast<Retry *>(&evidence::retryEvidenceDownload));
    actions.retryEvidencePreview =
        bindOperation(model, static_cast<Retry *>(&evidence::retryEvidencePreview));
    actions.retryEvidenceVisualDownload =
        bindOperation(model, static_cast<VisualRetry *>(&evidence::retryEvidenceDownload));
    actions.retryEvidenceVisualPreview =
        bindOperation(model, static_cast<VisualRetry *>(&evidence::retryEvidencePreview));
    actions.requestEvidenceVisualClearance = bindOperation(model, &evidence::requestEvidenceVisualClearance);
    actions.refreshEvidenceVisualClearance = bindOperation(model, &evidence::refreshEvidenceVisualClearance);
    actions.revokeEvidenceVisualClearance = bindOperation(model, &evidence::revokeEvidenceVisualClearance);
    actions.releaseDownloadedFile = bindOperation(model, &evidence::releaseDownloadedFile);
    actions.openLegalIDE = enterpriseLegalIDEOpening(model);
    return actions;
}

QWidget *makeEnterpriseEvidencesScreen(const EnterpriseSectionScreenContext &context)
{
    return new EnterpriseEvidencesView(context.model, enterpriseEvidencesActions(*context.model),
                                       systemDesktopServices(), context.parent);
}

} // namespace calderwick
