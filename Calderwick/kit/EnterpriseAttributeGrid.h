#pragma once

#include <QString>

class QGridLayout;
class QLabel;
class QWidget;

namespace calderwick {

/// Appends one attribute to a sheet's two-column grid: the label in secondary text, the value
/// as plain text the user can select, both at the leading edge. Returns the value's label.
QLabel *addAttributeRow(QGridLayout *grid, const QString &label, const QString &value, QWidget *parent);

} // namespace calderwick
