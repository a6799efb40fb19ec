/*
 * Makes push buttons that never become a dialog's default button, and recolours buttons with the
 * accent background and white text.
 */
#include "EnterpriseProminentButton.h"

#include "Calderwick/kit/EnterprisePalette.h"

#include <QAbstractButton>
#include <QPalette>
#include <QPushButton>

namespace calderwick {

void applyProminentButtonStyle(QAbstractButton *button)
{
    QPalette prominent = button->palette();
    // Only the Active and Inactive groups are recoloured; the Disabled group keeps whatever the
    // button already had, so a disabled button still shows the platform's disabled colours.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        prominent.setColor(group, QPalette::Button, EnterprisePalette::accent());
        prominent.setColor(group, QPalette::ButtonText, Qt::white);
    }
    button->setPalette(prominent);
}

QPushButton *plainPushButton(const QString &title, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setAutoDefault(false);
    return button;
}

QPushButton *prominentPushButton(const QString &title, QWidget *parent)
{
    QPushButton *button = plainPushButton(title, parent);
    applyProminentButtonStyle(button);
    return button;
}

} // namespace calderwick
