#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace calderwick {

/// The sheet on which a blocked read or download of a document asks for an exception: the
/// findings, a reason for a second person to review, "停止…" and "提交异人复核申请". The sheet
/// only reports: the screen decides when it closes. Escape and the window's close button ask
/// to stop, like "停止…".
class EnterpriseDocumentExceptionSheet final : public QDialog
{
    Q_OBJECT

public:
    enum class Kind
    {
        Download,
        Content,
    };

    EnterpriseDocumentExceptionSheet(Kind kind, const QString &findingSummary, QWidget *parent = nullptr);

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] QLabel *titleLabel() const { return m_title; }
    [[nodiscard]] QLabel *explanationLabel() const { return m_explanation; }
    [[nodiscard]] QPlainTextEdit *reasonEditor() const { return m_reason; }
    [[nodiscard]] QPushButton *stopButton() const { return m_stop; }
    [[nodiscard]] QPushButton *submitButton() const { return m_submit; }

    /// Closing by the user is a request to stop; the screen closes the sheet itself.
    void reject() override;

signals:
    void reasonEdited(const QString &reason);
    void stopRequested();
    void submitRequested();

private:
    Kind m_kind;
    QLabel *m_title;
    QLabel *m_explanation;
    QPlainTextEdit *m_reason;
    QPushButton *m_stop;
    QPushButton *m_submit;
};

} // namespace calderwick
