#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class QFont;
class QGridLayout;
class QLabel;
class QWidget;

namespace calderwick {

/// One attribute row of a sheet: its label and its value as shown.
struct EnterpriseAttributeRow
{
    QString label;
    QString value;
    bool operator==(const EnterpriseAttributeRow &) const = default;
};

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

/// A sheet's two-column grid of `rows`, each appended as `addAttributeRow` does, the columns
/// `horizontalSpacing` and the rows `verticalSpacing` apart, the values taking the room to
/// spare. The value labels are added to `values` in order.
QGridLayout *attributeGrid(const std::vector<EnterpriseAttributeRow> &rows, int horizontalSpacing,
                           int verticalSpacing, std::vector<QLabel *> &values, QWidget *parent);

/// The texts of `labels`, in order.
[[nodiscard]] QStringList labelTexts(const std::vector<QLabel *> &labels);

} // namespace calderwick
