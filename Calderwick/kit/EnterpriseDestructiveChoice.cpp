/*
 * Adds a confirmation's destroying button and its keeping button to a message box, so that the
 * keeping one answers both Return and Escape.
 */
#include "EnterpriseDestructiveChoice.h"

#include <QMessageBox>
#include <QPushButton>

namespace calderwick {

QPushButton *addDestructiveChoice(QMessageBox *dialog, const QString &act, const QString &keep)
{
    QPushButton *destroy = dialog->addButton(act, QMessageBox::DestructiveRole);
    // Cleared so the destructive button does not turn into the default merely by taking keyboard
    // focus.
    destroy->setAutoDefault(false);
    QPushButton *kept = dialog->addButton(keep, QMessageBox::RejectRole);
    dialog->setDefaultButton(kept);
    dialog->setEscapeButton(kept);
    return destroy;
}

} // namespace calderwick
