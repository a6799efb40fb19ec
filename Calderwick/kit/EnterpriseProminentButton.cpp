#include "EnterpriseProminentButton.h"

#include "Calderwick/kit/EnterprisePalette.h"

#include <QAbstractButton>
#include <QPalette>

namespace calderwick {

void applyProminentButtonStyle(QAbstractButton *button)
{
    QPalette prominent = button->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        prominent.setColor(group, QPalette::Button, EnterprisePalette::accent());
        prominent.setColor(group, QPalette::ButtonText, Qt::white);
    }
    button->setPalette(prominent);
}

} // namespace calderwick
