#pragma once

#include "Brannoway/dlp/EnterpriseDLPPreflight.h"
#include "Brannoway/errors/EnterpriseErrorPayloads.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <stop_token>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace calderwick {

/// The small window-modal question a protected download or preview asks: a headline, a
/// text, one field and two buttons. The first button accepts, the second rejects.
class EnterpriseEvidencePrompt final : public QDialog
{
    Q_OBJECT

public:
    struct Content
    {
        QString message;
        QString informativeText;
        QString placeholder;
        QString acceptTitle;
        /// The field hides what is typed (a one-time code).
        bool masked = false;
        QSize fieldSize;
    };

    EnterpriseEvidencePrompt(const Content &content, QWidget *parent);

    [[nodiscard]] QLabel *messageLabel() const { return m_message; }
    [[nodiscard]] QLabel *informativeLabel() const { return m_informative; }
    [[nodiscard]] QLineEdit *field() const { return m_field; }
    [[nodiscard]] QPushButton *acceptButton() const { return m_accept; }
    [[nodiscard]] QPushButton *cancelButton() const { return m_cancel; }

private:
    QLabel *m_message;
    QLabel *m_informative;
    QLineEdit *m_field;
    QPushButton *m_accept;
    QPushButton *m_cancel;
};

// The prompts a protected evidence download or preview passes to the store. The store calls
// them on its worker; each opens its prompt over `over`'s window on the GUI thread and waits
// for the answer. "取消", closing the prompt, `over` going away or a stop request end it with
// `CancellationError`; nothing typed ever leaves the prompt except the checked answer.

/// Opens a prompt of `content` over `over`'s window and returns the field's text as typed.
/// "取消", closing the prompt, `over` going away or a stop request end it with
/// `CancellationError`. Never call it on the GUI thread.
std::string enterprisePromptText(QPointer<QWidget> over, EnterpriseEvidencePrompt::Content content,
                                 std::stop_token stop);

/// The one-time code for a step-up: trimmed, six numeric characters (else the 422 of the rule).
std::string enterprisePromptEvidenceTOTP(QPointer<QWidget> over,
                                         const brannoway::EnterpriseEvidenceTextStepUpChallenge &challenge,
                                         std::stop_token stop);
/// The reason of an exception for a blocked preflight: trimmed, 8 to 500 characters (else the
/// 422 of the rule).
std::string
enterprisePromptEvidenceExceptionReason(QPointer<QWidget> over,
                                        const brannoway::EnterpriseEvidenceOriginalPreflight &preflight,
                                        std::stop_token stop);

} // namespace calderwick
