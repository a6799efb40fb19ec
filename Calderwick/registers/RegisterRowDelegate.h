#pragma once

#include <QStyledItemDelegate>

namespace calderwick {

/// Draws a register row (title and status; key facts; version line with the buttons "历史" and
/// the reassess button; the alarm line when due) and turns a click on a drawn button into
/// `historyClicked` or `reassessClicked`. Text is drawn as plain text.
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
    [[nodiscard]] int versionLineTop(const QRect &rowRect) const;
    void paintButton(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                     const QString &title) const;

    QString m_reassessLabel;
    QString m_alarmText;
    bool m_reassessOffered = true;
};

} // namespace calderwick
