#include "EnterpriseAttributeGrid.h"

#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"

#include <QGridLayout>
#include <QLabel>

namespace calderwick {

QLabel *addAttributeRow(QGridLayout *grid, const QString &label, const QString &value, QWidget *parent)
{
    // An empty grid still counts one row.
    const int row = grid->count() == 0 ? 0 : grid->rowCount();
    QLabel *name = plainLabel(label, enterpriseFont(EnterpriseTextStyle::Body), parent);
    setTextColor(name, enterpriseSecondaryText(parent->palette()));
    QLabel *shown = plainLabel(value, enterpriseFont(EnterpriseTextStyle::Body), parent);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(name, row, 0, Qt::AlignLeft);
    grid->addWidget(shown, row, 1, Qt::AlignLeft);
    return shown;
}

} // namespace calderwick
