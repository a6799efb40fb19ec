/*
 * Builds the documents screen's actions by binding brannoway document, DLP and evidence operations
 * to the workspace model's store, and hands the builder to the generic actions-screen factory. The
 * legal IDE opening comes from its own factory over the same model. The review panel's four
 * operations form a nested set, which the view passes to the panel as one member.
 */
#include "EnterpriseDocumentsActions.h"

#include "Brannoway/dlp/EnterpriseDLPExceptionOperations.h"
#include "Brannoway/documents/EnterpriseDocumentOperations.h"
#include "Brannoway/evidence/EnterpriseEvidenceTransfers.h"
#include "Calderwick/documents/EnterpriseDocumentsView.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"
#include "Calderwick/kit/EnterpriseDesktopServices.h"
#include "Calderwick/kit/EnterpriseSectionScreenContext.h"
#include "Calderwick/kit/WorkspaceModel.h"

namespace calderwick {

EnterpriseDocumentsActions enterpriseDocumentsActions(const WorkspaceModel &model)
{
    namespace documents = brannoway::documents;
    namespace dlp = brannoway::dlp;
    // One binder over `model` makes every bound member below, so all of them reach the same
    // model's store.
    const EnterpriseOperationBinder bind(model);
    EnterpriseDocumentsActions actions;
    actions.documentOptions = bind(&documents::documentOptions);
    actions.generateDocument = bind(&documents::generateDocument);
    actions.prepareDocumentContent = bind(&documents::prepareDocumentContent);
    actions.readDocumentContent = bind(&documents::readDocumentContent);
    actions.prepareDocumentDownload = bind(&documents::prepareDocumentDownload);
    actions.downloadDocument = bind(&documents::downloadDocument);
    actions.requestDocumentContentException = bind(&dlp::requestDocumentContentException);
    actions.requestDocumentDownloadException = bind(&dlp::requestDocumentDownloadException);
    // Downloaded files are kept by the store's transfers, whichever area fetched them.
    actions.releaseDownloadedFile = bind(&brannoway::evidence::releaseDownloadedFile);
    // The legal IDE entry is not a plain bound operation; its opening function is built from the
    // model by its own factory.
    actions.openLegalIDE = enterpriseLegalIDEOpening(model);
    // The review operations go into `actions.review`, which the view hands whole to the DLP
    // exception review panel.
    actions.review.pendingDLPExceptions = bind(&dlp::pendingDLPExceptions);
    actions.review.approveDLPException = bind(&dlp::approveDLPException);
    actions.review.rejectDLPException = bind(&dlp::rejectDLPException);
    actions.review.revokeDLPException = bind(&dlp::revokeDLPException);
    return actions;
}

QWidget *makeEnterpriseDocumentsScreen(const EnterpriseSectionScreenContext &context)
{
    // The factory receives the builder function rather than built actions, together with the
    // desktop services the view later uses for save dialogs.
    return makeActionsScreen<EnterpriseDocumentsView>(context, &enterpriseDocumentsActions,
                                                      systemDesktopServices());
}

} // namespace calderwick
