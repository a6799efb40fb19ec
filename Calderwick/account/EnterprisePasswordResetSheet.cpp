/*
 * Builds a modal, fixed-width dialog with one masked password field, a rule caption, and cancel
 * and reset buttons. Typing copies the text into m_password and rechecks passwordResetCanSubmit,
 * and setSubmitting keeps the button off while the owner's reset runs. The reset button only calls
 * the given action, cancel rejects the dialog, and done clears both the stored password and the
 * field on every close.
 */
#include "EnterprisePasswordResetSheet.h"

#include "Calderwick/account/EnterpriseAccountLogic.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace calderwick {

namespace {

constexpr int kSheetWidth = 430;

} // namespace

EnterprisePasswordResetSheet::EnterprisePasswordResetSheet(brannoway::EnterpriseEmployee employee,
                                                           std::function<void()> reset, QWidget *parent)
    : QDialog(parent)
    , m_employee(std::move(employee))
    , m_resetAction(std::move(reset))
{
    setModal(true);
    setFixedWidth(kSheetWidth);
    // The same title text serves as the window title and the heading label.
    const QString title = passwordResetTitle(m_employee);
    setWindowTitle(title);

    m_title = plainLabel(title, enterpriseFont(EnterpriseTextStyle::Title3, QFont::DemiBold), this);
    m_field = new QLineEdit(this);
    m_field->setEchoMode(QLineEdit::Password);
    m_field->setPlaceholderText(QStringLiteral("新密码"));
    m_field->setAccessibleName(QStringLiteral("新密码"));
    // Only user typing updates the stored password; clearing the field in done does not fire this
    // signal.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_password = text.toStdString();
        updateResetButton();
    });
    QLabel *rule = secondaryTextLabel(QStringLiteral("服务端要求至少 8 位且包含大小写字母与数字。"),
                                      enterpriseFont(EnterpriseTextStyle::Caption), this);

    m_cancel = plainPushButton(QStringLiteral("取消"), this);
    // reject also passes through done, so cancelling clears the password too.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_reset = prominentPushButton(QStringLiteral("重置密码"), this);
    connect(m_reset, &QPushButton::clicked, this, [this] { m_resetAction(); });
    auto *buttons = trailingRow({m_cancel, m_reset});

    auto *layout = paddedColumn(this, kSpace20, kSpace12);
    layout->addWidget(m_title);
    layout->addWidget(m_field);
    layout->addWidget(rule);
    layout->addLayout(buttons);
    // Sets the button for the empty field before anything is typed.
    updateResetButton();
}

void EnterprisePasswordResetSheet::setSubmitting(bool submitting)
{
    m_submitting = submitting;
    updateResetButton();
}

void EnterprisePasswordResetSheet::done(int result)
{
    m_password.clear();
    m_field->clear();
    QDialog::done(result);
}

void EnterprisePasswordResetSheet::updateResetButton()
{
    // Both checks must pass: no reset running, and the typed password meeting
    // passwordResetCanSubmit.
    m_reset->setEnabled(!m_submitting && passwordResetCanSubmit(m_password));
}

} // namespace calderwick
