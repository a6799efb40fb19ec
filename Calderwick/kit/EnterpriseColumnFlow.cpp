/*
 * Reflows widgets through a grid row by row, item i going to row i / columns and column i %
 * columns; with 3 columns the fifth item (index 4) lands in row 1, column 1.
 */
#include "EnterpriseColumnFlow.h"

#include <QGridLayout>
#include <QWidget>

namespace calderwick {

void flowIntoColumns(QGridLayout *grid, const std::vector<QWidget *> &items, int columns)
{
    for (QWidget *item : items)
        grid->removeWidget(item);
    for (int column = 0; column < grid->columnCount(); ++column)
        grid->setColumnStretch(column, 0);
    for (std::size_t index = 0; index < items.size(); ++index) {
        const int position = static_cast<int>(index);
        grid->addWidget(items[index], position / columns, position % columns);
    }
    for (int column = 0; column < columns; ++column)
        grid->setColumnStretch(column, 1);
}

} // namespace calderwick
