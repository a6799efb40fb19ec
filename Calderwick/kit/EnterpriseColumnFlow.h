#pragma once

#include <vector>

class QGridLayout;
class QWidget;

namespace calderwick {

/// Places `items` in `grid` row by row in `columns` columns of equal stretch, in place of the
/// arrangement the grid had (a column it no longer uses stops stretching).
void flowIntoColumns(QGridLayout *grid, const std::vector<QWidget *> &items, int columns);

} // namespace calderwick
