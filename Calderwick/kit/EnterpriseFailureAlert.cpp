#include "EnterpriseFailureAlert.h"

#include <QMessageBox>
#include <QPushButton>

namespace calderwick {

void showFailureAlert(QPointer<QMessageBox> &alert, QWidget *over, const QString &message,
                      const QString &title)
{
    if (alert) {
        alert->setText(message);
        return;
    }
    alert = new QMessageBox(over);
    alert->setObjectName(QStringLiteral("failureAlert"));
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setIcon(QMessageBox::Warning);
    alert->setWindowTitle(title);
    alert->setTextFormat(Qt::PlainText);
    alert->setText(message);
    QPushButton *confirm = alert->addButton(QStringLiteral("确定"), QMessageBox::RejectRole);
    alert->setDefaultButton(confirm);
    alert->setEscapeButton(confirm);
    alert->setWindowModality(Qt::WindowModal);
    alert->open();
}

} // namespace calderwick
