#pragma once

#include <QString>

class QMessageBox;
class QWidget;

namespace calderwick {

/// The alert "操作未完成" with the single button "确定" that the section screens show for a
/// failed action, window-modal over `over` and opened without a nested event loop. It deletes
/// itself once closed. `message` is shown as plain text.
QMessageBox *openFailureAlert(QWidget *over, const QString &message);

} // namespace calderwick
