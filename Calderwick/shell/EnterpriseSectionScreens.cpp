#include "EnterpriseSectionScreens.h"

#include "Calderwick/account/EnterpriseDownloadsView.h"
#include "Calderwick/account/EnterpriseEmployeesView.h"
#include "Calderwick/account/EnterpriseProfileView.h"
#include "Calderwick/ai/EnterpriseAIRouterView.h"
#include "Calderwick/cases/EnterpriseCasesView.h"
#include "Calderwick/contracts/EnterpriseContractsView.h"
#include "Calderwick/diligence/EnterpriseEntityDiligenceWorkbenchView.h"
#include "Calderwick/documents/EnterpriseDocumentsView.h"
#include "Calderwick/evidence/EnterpriseEvidencesView.h"
#include "Calderwick/kit/EnterpriseDesktopServices.h"
#include "Calderwick/kit/WorkspaceModel.h"
#include "Calderwick/legalide/EnterpriseLegalIDEView.h"
#include "Calderwick/shell/EnterpriseDashboardView.h"

#include <QWidget>

namespace calderwick {

namespace {

/// An empty screen standing where a section's own screen goes until it exists.
QWidget *placeholderScreen(EnterpriseSection section, QWidget *parent)
{
    auto *screen = new QWidget(parent);
    screen->setObjectName(sectionObjectName("sectionScreen.", section));
    return screen;
}

} // namespace

QWidget *makeSectionScreen(EnterpriseSection section, WorkspaceModel *model,
                           std::function<void(EnterpriseSection)> select, QWidget *parent)
{
    switch (section) {
    case EnterpriseSection::Dashboard:
        return new EnterpriseDashboardView(model, EnterpriseDashboardActions{std::move(select)}, parent);
    case EnterpriseSection::Cases:
        return new EnterpriseCasesView(model, enterpriseCasesActions(model->workspace()), parent);
    case EnterpriseSection::Evidences:
        return new EnterpriseEvidencesView(model, enterpriseEvidencesActions(model->workspace()),
                                           systemDesktopServices(), parent);
    case EnterpriseSection::EntityDiligence:
        return new EnterpriseEntityDiligenceWorkbenchView(model->workspace(), parent);
    case EnterpriseSection::Documents:
        return new EnterpriseDocumentsView(model, enterpriseDocumentsActions(model->workspace()),
                                           systemDesktopServices(), parent);
    case EnterpriseSection::Contracts:
        return new EnterpriseContractsView(model, enterpriseContractsActions(model->workspace()), parent);
    case EnterpriseSection::Downloads:
        return new EnterpriseDownloadsView(parent);
    case EnterpriseSection::Employees:
        return new EnterpriseEmployeesView(model, enterpriseEmployeesActions(model->workspace()), parent);
    case EnterpriseSection::Profile:
        return new EnterpriseProfileView(model, enterpriseProfileActions(model->workspace()), parent);
    case EnterpriseSection::AIRouter:
        return new EnterpriseAIRouterView(model, enterpriseAIRouterActions(model->workspace()), parent);
    case EnterpriseSection::LegalIDE:
        return new EnterpriseLegalIDEView(model, enterpriseLegalIDEActions(model->workspace()), parent);
    case EnterpriseSection::GlobalLegal:
    case EnterpriseSection::LegalWatcher:
        break;
    }
    return placeholderScreen(section, parent);
}

} // namespace calderwick
