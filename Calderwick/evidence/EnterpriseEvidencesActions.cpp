/*
 * Wires the evidence screen's action table to the workspace store and builds that screen. Each
 * field is filled by binding a brannoway::evidence operation through EnterpriseOperationBinder,
 * and the result is assigned to a field of the matching std::function type. The Legal IDE opener
 * comes from its own helper instead. makeEnterpriseEvidencesScreen passes this builder function,
 * not a finished table, to makeActionsScreen along with the system desktop services.
 */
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
    // One binder, built from the model, serves every operation below.
    const EnterpriseOperationBinder bind(model);
    EnterpriseEvidencesActions actions;
    actions.uploadEvidence = bind(&evidence::uploadEvidence);
    actions.deleteEvidence = bind(&evidence::deleteEvidence);
    actions.downloadEvidence = bind(&evidence::downloadEvidence);
    actions.previewEvidence = bind(&evidence::previewEvidence);
    // retryEvidenceDownload and retryEvidencePreview are both overloaded. The casts pick the form
    // taking only a clearance ID here, and the form that also takes a visual DLP request for the
    // two visual fields.
    actions.retryEvidenceDownload = bind(static_cast<Retry *>(&evidence::retryEvidenceDownload));
    actions.retryEvidencePreview = bind(static_cast<Retry *>(&evidence::retryEvidencePreview));
    actions.retryEvidenceVisualDownload = bind(static_cast<VisualRetry *>(&evidence::retryEvidenceDownload));
    actions.retryEvidenceVisualPreview = bind(static_cast<VisualRetry *>(&evidence::retryEvidencePreview));
    // Request and refresh share the VisualClearance shape: evidence ID, permission and stop token.
    actions.requestEvidenceVisualClearance = bind(&evidence::requestEvidenceVisualClearance);
    actions.refreshEvidenceVisualClearance = bind(&evidence::refreshEvidenceVisualClearance);
    actions.revokeEvidenceVisualClearance = bind(&evidence::revokeEvidenceVisualClearance);
    actions.releaseDownloadedFile = bind(&evidence::releaseDownloadedFile);
    // This is not a store operation, so it is made from the model directly instead of being bound.
    actions.openLegalIDE = enterpriseLegalIDEOpening(model);
    return actions;
}

QWidget *makeEnterpriseEvidencesScreen(const EnterpriseSectionScreenContext &context)
{
    return makeActionsScreen<EnterpriseEvidencesView>(context, &enterpriseEvidencesActions,
                                                      systemDesktopServices());
}

} // namespace calderwick
