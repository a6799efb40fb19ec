/*
 * Hides the parts of an empty-list placeholder while a load has failed, and judges from the
 * store's status whether it failed.
 */
#include "EnterpriseEmptyListText.h"

#include "Brannoway/workspace/EnterpriseStoreStatus.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterpriseSymbols.h"

#include <QLabel>

namespace calderwick {

void showEmptyListText(EnterpriseContentUnavailableView *placeholder, bool loadFailed)
{
    placeholder->symbolView()->setVisible(!loadFailed);
    placeholder->titleLabel()->setVisible(!loadFailed);
    // The description comes back only when it has text, so an empty one stays hidden even after a
    // later successful load.
    placeholder->descriptionLabel()->setVisible(!loadFailed &&
                                                !placeholder->descriptionLabel()->text().isEmpty());
}

bool storeListsFailedToLoad(const brannoway::EnterpriseStoreStatus &status)
{
    // An error that is present but empty counts as no failure.
    return status.lastError.has_value() && !status.lastError->empty();
}

} // namespace calderwick
