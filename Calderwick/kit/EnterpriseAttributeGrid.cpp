#include "EnterpriseAttributeGrid.h"

#include "Calderwick/kit/EnterpriseTextStyle.h"

#include <QGridLayout>
#include <QLabel>

namespace calderwick {

EnterpriseAttributeLabels attributeLabels(const QGridLayout *grid, const QString &label, const QString &value,
                                          const QFont &font, QWidget *parent)
{
    EnterpriseAttributeLabels labels;
    // An empty grid still counts one row.
    labels.row = grid->count() == 0 ? 0 : grid->rowCount();
    labels.name = secondaryTextLabel(label, font, parent);
    labels.value = plainLabel(value, font, parent);
    labels.value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return labels;
}

QLabel *addAttributeRow(QGridLayout *grid, const QString &label, const QString &value, QWidget *parent)
{
    const EnterpriseAttributeLabels labels =
        attributeLabels(grid, label, value, enterpriseFont(EnterpriseTextStyle::Body), parent);
    grid->addWidget(labels.name, labels.row, 0, Qt::AlignLeft);
    grid->addWidget(labels.value, labels.row, 1, Qt::AlignLeft);
    return labels.value;
}

} // namespace calderwick
