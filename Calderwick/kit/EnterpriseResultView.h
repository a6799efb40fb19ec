#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace calderwick {

/// A modal sheet of fixed size that shows a raw result text (a service answer as JSON, for
/// instance) for reading and copying: the title with "关闭" beside it, then the text in a
/// monospaced, read-only, selectable area that scrolls while the title row stays in place.
/// What is copied is the text exactly as given, the selected part of it or all of it.
class EnterpriseResultView final : public QDialog
{
    Q_OBJECT

public:
    EnterpriseResultView(const QString &title, const QString &text, QWidget *parent = nullptr);

    [[nodiscard]] QLabel *titleLabel() const { return m_title; }
    [[nodiscard]] QPlainTextEdit *textArea() const { return m_text; }
    [[nodiscard]] QPushButton *closeButton() const { return m_close; }

private:
    QLabel *m_title;
    QPlainTextEdit *m_text;
    QPushButton *m_close;
};

} // namespace calderwick
