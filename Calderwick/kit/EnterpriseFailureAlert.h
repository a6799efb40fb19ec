#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>

class QWidget;

namespace calderwick {

/// The alert "操作未完成" with the single button "确定" that the screens show for a failed
/// action, window-modal and opened without a nested event loop; it deletes itself once closed.
/// It opens over the front-most modal sheet (`QApplication::activeModalWidget()`), the one the
/// user is looking at, else over `screen`, so it is never hidden behind a sheet. A screen has
/// one such alert at a time: while `alert` is still open, a later failure replaces its
/// message. `message` is shown as plain text. A screen whose alert is named otherwise
/// ("保存未完成") gives its own `title`.
void showFailureAlert(QPointer<QMessageBox> &alert, QWidget *screen, const QString &message,
                      const QString &title = QStringLiteral("操作未完成"));

} // namespace calderwick
