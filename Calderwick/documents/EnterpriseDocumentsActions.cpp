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
    EnterpriseDocumentsActions actions;
    actions.documentOptions = bindOperation(model, &documents::documentOptions);
    actions.generateDocument = bindOperation(model, &documents::generateDocument);
    actions.prepareDocumentContent = bindOperation(model, &documents::prepareDocumentContent);
    actions.readDocumentContent = bindOperation(model, &documents::readDocumentContent);
    actions.prepareDocumentDownload = bindOperation(model, &documents::prepareDocumentDownload);
    actions.downloadDocument = bindOperation(model, &documents::downloadDocument);
    actions.requestDocumentContentException = bindOperation(model, &dlp::requestDocumentContentException);
    actions.requestDocumentDownloadException = bindOperation(model, &dlp::requestDocumentDownloadException);
    // Downloaded files are kept by the store's transfers, whichever area fetched them.
    actions.releaseDownloadedFile = bindOperation(model, &brannoway::evidence::releaseDownloadedFile);
    actions.openLegalIDE = enterpriseLegalIDEOpening(model);
    actions.review.pendingDLPExceptions = bindOperation(model, &dlp::pendingDLPExceptions);
    actions.review.approveDLPException = bindOperation(model, &dlp::approveDLPException);
    actions.review.rejectDLPException = bindOperation(model, &dlp::rejectDLPException);
    actions.review.revokeDLPException = bindOperation(model, &dlp::revokeDLPException);
    return actions;
}

QWidget *makeEnterpriseDocumentsScreen(const EnterpriseSectionScreenContext &context)
{
    return new EnterpriseDocumentsView(context.model, enterpriseDocumentsActions(*context.model),
                                       systemDesktopServices(), context.parent);
}

} // namespace calderwick
