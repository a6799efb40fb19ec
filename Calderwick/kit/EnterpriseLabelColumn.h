#pragma once

#include <vector>

class QFormLayout;
class QWidget;

namespace calderwick {

/// Gives the labels one width, the widest's, so that the fields beside them start on one line.
void shareLabelWidth(const std::vector<QWidget *> &labels);
/// The same over the label column of every row of the sections (forms in separate boxes).
void shareLabelColumn(const std::vector<QFormLayout *> &sections);

} // namespace calderwick
