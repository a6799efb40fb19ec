/*
 * Shows a screen's failure alert, reusing the open one through the QPointer, which becomes null
 * once the self-deleting box is destroyed.
 */
#include "EnterpriseFailureAlert.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace calderwick {

void showFailureAlert(QPointer<QMessageBox> &alert, QWidget *screen, const QString &message,
                      const QString &title)
{
    // The open alert keeps its parent and title; only its message changes.
    if (alert) {
        alert->setText(message);
        return;
    }
    QWidget *over = QApplication::activeModalWidget();
    alert = new QMessageBox(over != nullptr ? over : screen);
    alert->setObjectName(QStringLiteral("failureAlert"));
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setIcon(QMessageBox::Warning);
    alert->setWindowTitle(title);
    alert->setTextFormat(Qt::PlainText);
    alert->setText(message);
    // With RejectRole, closing the window and pressing Escape both count as this one button.
    QPushButton *confirm = alert->addButton(QStringLiteral("确定"), QMessageBox::RejectRole);
    alert->setDefaultButton(confirm);
    alert->setEscapeButton(confirm);
    alert->setWindowModality(Qt::WindowModal);
    alert->open();
}

} // namespace calderwick
