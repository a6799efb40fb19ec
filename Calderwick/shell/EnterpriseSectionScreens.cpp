/*
 * Maps each enterprise section to the function that builds its screen, and builds screens from
 * that map. makeSectionScreen walks the constant table kSectionScreens in order. It hands the
 * maker of the first matching row a context made of the model, the selection callback and the
 * parent. A section with no row gets an empty placeholder widget instead. The table is the one
 * place in this file that ties a section to the screen maker of its area.
 */
#include "EnterpriseSectionScreens.h"

#include "Calderwick/account/EnterpriseAccountActions.h"
#include "Calderwick/ai/EnterpriseAIRouterActions.h"
#include "Calderwick/cases/EnterpriseCasesActions.h"
#include "Calderwick/contracts/EnterpriseContractsActions.h"
#include "Calderwick/diligence/EnterpriseEntityDiligenceActions.h"
#include "Calderwick/documents/EnterpriseDocumentsActions.h"
#include "Calderwick/evidence/EnterpriseEvidencesActions.h"
#include "Calderwick/globallegal/EnterpriseGlobalLegalActions.h"
#include "Calderwick/legalide/EnterpriseLegalIDEActions.h"
#include "Calderwick/shell/EnterpriseShellActions.h"
#include "Calderwick/watcher/EnterpriseLegalWatcherActions.h"

#include <QWidget>

#include <array>
#include <utility>

namespace calderwick {

namespace {

// One table entry, pairing a section with the maker that receives an
// EnterpriseSectionScreenContext for it.
struct SectionScreenRow
{
    EnterpriseSection section;
    EnterpriseSectionScreenMaker make;
};

/// Each area's row: the section and the maker its actions header declares.
constexpr std::array kSectionScreens{
    SectionScreenRow{EnterpriseSection::Dashboard, &makeEnterpriseDashboardScreen},
    SectionScreenRow{EnterpriseSection::Cases, &makeEnterpriseCasesScreen},
    SectionScreenRow{EnterpriseSection::Evidences, &makeEnterpriseEvidencesScreen},
    SectionScreenRow{EnterpriseSection::EntityDiligence, &makeEnterpriseEntityDiligenceScreen},
    SectionScreenRow{EnterpriseSection::Documents, &makeEnterpriseDocumentsScreen},
    SectionScreenRow{EnterpriseSection::Contracts, &makeEnterpriseContractsScreen},
    SectionScreenRow{EnterpriseSection::Downloads, &makeEnterpriseDownloadsScreen},
    SectionScreenRow{EnterpriseSection::Employees, &makeEnterpriseEmployeesScreen},
    SectionScreenRow{EnterpriseSection::Profile, &makeEnterpriseProfileScreen},
    SectionScreenRow{EnterpriseSection::AIRouter, &makeEnterpriseAIRouterScreen},
    SectionScreenRow{EnterpriseSection::LegalIDE, &makeEnterpriseLegalIDEScreen},
    SectionScreenRow{EnterpriseSection::GlobalLegal, &makeEnterpriseGlobalLegalScreen},
    SectionScreenRow{EnterpriseSection::LegalWatcher, &makeEnterpriseLegalWatcherScreen},
};

/// An empty screen standing where a section's own screen goes until it exists.
QWidget *placeholderScreen(EnterpriseSection section, QWidget *parent)
{
    auto *screen = new QWidget(parent);
    // Named from the "sectionScreen." prefix and the section, as sectionObjectName builds it, so
    // the placeholder of a given section can be found by name.
    screen->setObjectName(sectionObjectName("sectionScreen.", section));
    return screen;
}

} // namespace

QWidget *makeSectionScreen(EnterpriseSection section, WorkspaceModel *model,
                           std::function<void(EnterpriseSection)> select, QWidget *parent)
{
    // A linear search over the thirteen rows. If a section appeared twice, only its first row
    // would ever be used.
    for (const SectionScreenRow &row : kSectionScreens) {
        // `select` is moved into the context only on the match that returns, so it is moved at
        // most once.
        if (row.section == section)
            return row.make({model, std::move(select), parent});
    }
    // Reached only for a section with no row. The placeholder is still a child of `parent`, like a
    // real screen.
    return placeholderScreen(section, parent);
}

} // namespace calderwick
