/*
 * Gives a set of form labels one shared minimum width, the widest preferred width among them, so
 * the fields beside them start on one line. shareLabelColumn first collects the label widget of
 * every row across several form layouts, then hands them to shareLabelWidth.
 */
#include "EnterpriseLabelColumn.h"

#include <QFormLayout>
#include <QWidget>

#include <algorithm>

namespace calderwick {

void shareLabelWidth(const std::vector<QWidget *> &labels)
{
    // With an empty list the widest stays 0 and no label is touched.
    int widest = 0;
    for (const QWidget *label : labels)
        widest = std::max(widest, label->sizeHint().width());
    for (QWidget *label : labels)
        label->setMinimumWidth(widest);
}

void shareLabelColumn(const std::vector<QFormLayout *> &sections)
{
    std::vector<QWidget *> labels;
    for (const QFormLayout *section : sections) {
        for (int row = 0; row < section->rowCount(); ++row) {
            // Rows with no label item, or whose label item holds no widget, are skipped.
            if (QLayoutItem *item = section->itemAt(row, QFormLayout::LabelRole); item && item->widget())
                labels.push_back(item->widget());
        }
    }
    shareLabelWidth(labels);
}

} // namespace calderwick
