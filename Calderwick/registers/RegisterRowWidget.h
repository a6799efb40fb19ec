#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace calderwick {

/// The boundary alarm of a register record: the warning symbol and the text, caption size, red.
class RegisterAlarmLine final : public QWidget
{
    Q_OBJECT

public:
    explicit RegisterAlarmLine(const QString &text, QWidget *parent = nullptr);

    [[nodiscard]] QLabel *textLabel() const { return m_text; }

private:
    QLabel *m_text;
};

/// A register row as widgets, for the short lists of views that do not follow the register
/// pattern whole: title and status; key facts; the version line with "历史" and, when offered,
/// the reassess button; the alarm line when due. Long lists use the row delegate instead.
class RegisterRowWidget final : public QWidget
{
    Q_OBJECT

public:
    struct Content
    {
        QString title;
        QString status;
        QString facts;
        QString versionLine;
        /// No reassess button when empty.
        QString reassessLabel;
        /// No alarm line when empty.
        QString alarmText;
    };

    explicit RegisterRowWidget(const Content &content, QWidget *parent = nullptr);

    [[nodiscard]] QPushButton *historyButton() const { return m_history; }
    [[nodiscard]] QPushButton *reassessButton() const { return m_reassess; }
    [[nodiscard]] RegisterAlarmLine *alarmLine() const { return m_alarm; }

signals:
    void historyClicked();
    void reassessClicked();

private:
    QPushButton *m_history = nullptr;
    QPushButton *m_reassess = nullptr;
    RegisterAlarmLine *m_alarm = nullptr;
};

} // namespace calderwick
