/*
 * Builds and runs the small modal text prompts that a protected evidence fetch uses to ask for a
 * one-time code or an exception reason. A worker calls enterprisePromptEvidenceTOTP or
 * enterprisePromptEvidenceExceptionReason. Each fills a Content, passes it to
 * enterprisePromptText, and runs the returned text through the checks in EnterpriseEvidenceLogic.
 * enterprisePromptText relies on askText, which creates the dialog on the GUI thread through
 * askOnGuiThread; a missing answer becomes CancellationError. The dialog class itself only lays
 * out its labels, field and buttons, and maps the two buttons to accept and reject.
 */
#include "EnterpriseEvidencePrompts.h"

#include "Calderwick/evidence/EnterpriseEvidenceLogic.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/GuiQuestion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace calderwick {

namespace {

// These are fixed sizes for the line edit. The informative text is also capped at the field's
// width, so these sizes set the prompt's width.
constexpr QSize kCodeFieldSize{320, 24};
constexpr QSize kPromptReasonFieldSize{420, 48};

/// Opens the prompt over `over`'s window and waits for its text; none when it was not accepted.
std::optional<QString> askText(QPointer<QWidget> over, EnterpriseEvidencePrompt::Content content,
                               std::stop_token stop)
{
    return askOnGuiThread<std::optional<QString>>(
        [over, content = std::move(content)](const GuiReply<std::optional<QString>> &reply) {
            // If the owner widget is already gone, the question is answered with none and no
            // dialog is created; the caller turns that into CancellationError.
            if (!over)
                return reply.answer(std::nullopt);
            // The prompt is parented to the owner's top-level window, so the window-modal prompt
            // blocks that whole window; WA_DeleteOnClose frees it once it closes.
            auto *prompt = new EnterpriseEvidencePrompt(content, over->window());
            prompt->setAttribute(Qt::WA_DeleteOnClose);
            // The text is read when finished fires, before the dialog is deleted, and only on
            // Accepted. Reject, Escape and closing the window all give none.
            QObject::connect(prompt, &QDialog::finished, prompt, [prompt, reply](int result) {
                reply.answer(result == QDialog::Accepted ? std::optional(prompt->field()->text())
                                                         : std::nullopt);
            });
            // This covers a dialog destroyed without finishing, as when its parent window is
            // deleted. It also fires after every normal finish, following the answer given there.
            QObject::connect(prompt, &QObject::destroyed, prompt, [reply] { reply.answer(std::nullopt); });
            // When the reply is abandoned, the prompt is rejected if it still exists, which
            // answers none through finished.
            reply.onAbandoned([guard = QPointer(prompt)] {
                if (guard)
                    guard->reject();
            });
            // open() shows the dialog without a nested event loop. The lambda returns at once, and
            // the answer arrives later through the connections above.
            prompt->open();
        },
        stop);
}

} // namespace

std::string enterprisePromptText(QPointer<QWidget> over, EnterpriseEvidencePrompt::Content content,
                                 std::stop_token stop)
{
    const std::optional<QString> answer = askText(std::move(over), std::move(content), stop);
    // The text is returned untrimmed and unchecked; the two prompt functions below apply their own
    // checks.
    if (!answer)
        throw brannoway::CancellationError();
    return answer->toStdString();
}

EnterpriseEvidencePrompt::EnterpriseEvidencePrompt(const Content &content, QWidget *parent)
    : QDialog(parent)
    , m_message(
          plainLabel(content.message, enterpriseFont(EnterpriseTextStyle::Headline, QFont::DemiBold), this))
    , m_informative(plainLabel(content.informativeText, enterpriseFont(EnterpriseTextStyle::Body), this))
    , m_field(new QLineEdit(this))
    , m_accept(new QPushButton(content.acceptTitle, this))
    , m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    setObjectName(QStringLiteral("evidencePrompt"));
    // The headline is also used as the window title.
    setWindowTitle(content.message);
    setWindowModality(Qt::WindowModal);
    m_informative->setWordWrap(true);
    m_informative->setMaximumWidth(content.fieldSize.width());
    m_field->setPlaceholderText(content.placeholder);
    m_field->setFixedSize(content.fieldSize);
    if (content.masked)
        m_field->setEchoMode(QLineEdit::Password);
    // The accept button is the default, so Enter in the field accepts. The cancel button is kept
    // from becoming the default when it gets focus.
    m_accept->setDefault(true);
    applyProminentButtonStyle(m_accept);
    m_cancel->setAutoDefault(false);
    connect(m_accept, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = trailingRow({m_cancel, m_accept});
    auto *layout = paddedColumn(this, kSpace20, kSpace12);
    layout->addWidget(m_message);
    layout->addWidget(m_informative);
    layout->addWidget(m_field);
    layout->addLayout(buttons);
    // SetFixedSize sizes the dialog to its contents and prevents resizing.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

std::string enterprisePromptEvidenceTOTP(QPointer<QWidget> over,
                                         const brannoway::EnterpriseEvidenceTextStepUpChallenge &challenge,
                                         std::stop_token stop)
{
    EnterpriseEvidencePrompt::Content content{QStringLiteral("重新验证证据原件访问"),
                                              evidenceTOTPPromptText(challenge),
                                              QStringLiteral("6 位动态验证码"),
                                              QStringLiteral("验证"),
                                              true,
                                              kCodeFieldSize};
    // A code that fails the check throws the 422 after the prompt has already closed; the prompt
    // is not shown again here.
    return checkedEvidenceTOTP(enterprisePromptText(std::move(over), std::move(content), stop));
}

std::string
enterprisePromptEvidenceExceptionReason(QPointer<QWidget> over,
                                        const brannoway::EnterpriseEvidenceOriginalPreflight &preflight,
                                        std::stop_token stop)
{
    EnterpriseEvidencePrompt::Content content{QStringLiteral("证据原件包含敏感标识"),
                                              evidenceExceptionReasonPromptText(preflight),
                                              QStringLiteral("至少 8 个字，不超过 500 个字"),
                                              QStringLiteral("提交异人复核申请"),
                                              false,
                                              kPromptReasonFieldSize};
    // A reason outside 8 to 500 characters likewise throws only after the prompt has closed.
    return checkedEvidenceExceptionReason(enterprisePromptText(std::move(over), std::move(content), stop));
}

} // namespace calderwick
