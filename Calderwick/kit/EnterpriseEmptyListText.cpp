#include "EnterpriseEmptyListText.h"

#include "Brannoway/dashboard/EnterpriseDashboardSlice.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterpriseSymbols.h"

#include <QLabel>

namespace calderwick {

void showEmptyListText(EnterpriseContentUnavailableView *placeholder, bool loadFailed)
{
    placeholder->symbolView()->setVisible(!loadFailed);
    placeholder->titleLabel()->setVisible(!loadFailed);
    placeholder->descriptionLabel()->setVisible(!loadFailed &&
                                                !placeholder->descriptionLabel()->text().isEmpty());
}

bool storeListsFailedToLoad(const brannoway::EnterpriseDashboardSlice &dashboard)
{
    return dashboard.lastError.has_value() && !dashboard.lastError->empty();
}

} // namespace calderwick
