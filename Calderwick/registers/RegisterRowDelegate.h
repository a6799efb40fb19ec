#pragma once

#include <QFontMetrics>
#include <QStyledItemDelegate>

namespace calderwick {

/// Draws a register row (title and status; key facts; version line with the buttons "历史" and
/// the reassess button; the alarm line when due) and turns a click on a drawn button into
/// `historyClicked` or `reassessClicked`. Text is drawn as plain text. The fonts are measured
/// once, when the delegate is made: painting and sizing a row only read the measures.
class RegisterRowDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    enum class Button
    {
        History,
        Reassess,
    };

    RegisterRowDelegate(QString reassessLabel, QString alarmText, QObject *parent = nullptr);

    /// Rows draw the reassess button only while this is on.
    void setReassessOffered(bool offered) { m_reassessOffered = offered; }
    [[nodiscard]] bool reassessOffered() const { return m_reassessOffered; }
    /// An offered reassess button is drawn off and takes no click while this is off.
    void setReassessEnabled(bool enabled) { m_reassessEnabled = enabled; }
    [[nodiscard]] bool reassessEnabled() const { return m_reassessEnabled; }
    /// The alarm line starts with the warning symbol.
    void setAlarmSymbol(bool shown) { m_alarmSymbol = shown; }
    /// The height of a row, with or without the alarm line.
    [[nodiscard]] int rowHeight(bool alarm) const;
    /// Where the button is drawn in a row of `rowRect`; empty when the row has none.
    [[nodiscard]] QRect buttonRect(const QRect &rowRect, Button button) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

signals:
    void historyClicked(const QModelIndex &index);
    void reassessClicked(const QModelIndex &index);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    [[nodiscard]] int versionLineTop(const QRect &rowRect) const
    {
        return rowRect.top() + m_versionLineOffset;
    }
    void paintButton(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                     const QString &title, bool enabled = true) const;

    QString m_reassessLabel;
    QString m_alarmText;
    bool m_reassessOffered = true;
    bool m_reassessEnabled = true;
    bool m_alarmSymbol = true;
    QFontMetrics m_titleMetrics;
    QFontMetrics m_statusMetrics;
    QFontMetrics m_captionMetrics;
    int m_buttonHeight = 0;
    int m_historyWidth = 0;
    int m_reassessWidth = 0;
    /// From the top of a row to its version line.
    int m_versionLineOffset = 0;
};

} // namespace calderwick
