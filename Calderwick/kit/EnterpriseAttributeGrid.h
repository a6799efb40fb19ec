#pragma once

#include <QString>

class QFont;
class QGridLayout;
class QLabel;
class QWidget;

namespace calderwick {

/// The labels of one attribute and the grid row they go in.
struct EnterpriseAttributeLabels
{
    int row = 0;
    QLabel *name = nullptr;
    QLabel *value = nullptr;
};

/// Makes the labels of the attribute for the next row of `grid` (an empty grid still counts one
/// row): the name in secondary text, the value as plain text the user can select, both in
/// `font`. The caller places them.
EnterpriseAttributeLabels attributeLabels(const QGridLayout *grid, const QString &label, const QString &value,
                                          const QFont &font, QWidget *parent);

/// Appends one attribute to a sheet's two-column grid: the label in secondary text, the value
/// as plain text the user can select, both at the leading edge. Returns the value's label.
QLabel *addAttributeRow(QGridLayout *grid, const QString &label, const QString &value, QWidget *parent);

} // namespace calderwick
