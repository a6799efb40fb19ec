/*
 * Builds a sheet's two-column attribute grids. attributeLabels makes the name and selectable value
 * labels and picks their row, addAttributeRow places them in columns 0 and 1 in body text, and
 * attributeGrid appends rows in order while collecting the value labels, whose texts labelTexts
 * reads back.
 */
#include "EnterpriseAttributeGrid.h"

#include "Calderwick/kit/EnterpriseTextStyle.h"

#include <QGridLayout>
#include <QLabel>

namespace calderwick {

EnterpriseAttributeLabels attributeLabels(const QGridLayout *grid, const QString &label, const QString &value,
                                          const QFont &font, QWidget *parent)
{
    // QGridLayout reports rowCount 1 even when empty, hence the count check; after two rows
    // rowCount is 2, so the third row goes in row 2.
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

QGridLayout *attributeGrid(const std::vector<EnterpriseAttributeRow> &rows, int horizontalSpacing,
                           int verticalSpacing, std::vector<QLabel *> &values, QWidget *parent)
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(horizontalSpacing);
    grid->setVerticalSpacing(verticalSpacing);
    // Each row lands below the last, and the new value labels follow whatever values already held.
    for (const EnterpriseAttributeRow &row : rows)
        values.push_back(addAttributeRow(grid, row.label, row.value, parent));
    grid->setColumnStretch(1, 1);
    return grid;
}

QStringList labelTexts(const std::vector<QLabel *> &labels)
{
    QStringList texts;
    for (const QLabel *label : labels)
        texts << label->text();
    return texts;
}

} // namespace calderwick
