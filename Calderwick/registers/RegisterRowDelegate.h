#pragma once

#include "Calderwick/registers/RegisterKind.h"
#include "Calderwick/registers/RegisterTone.h"

#include <QFontMetrics>
#include <QStyledItemDelegate>

#include <functional>
#include <vector>

namespace calderwick {

/// The fonts of register rows. Each is made once: resolving a new font for every row measured or
/// drawn would cost a font-configuration lookup each time, which a list of hundreds of rows
/// cannot afford.
enum class RegisterRowFont
{
    /// Headline size.
    Title,
    /// Caption size, semibold.
    Status,
    Caption,
    /// One pixel under the caption size.
    SmallCaption,
};

[[nodiscard]] const QFont &registerRowFont(RegisterRowFont font);

/// The colour of `tone` on `palette`.
[[nodiscard]] QColor registerToneColor(RegisterTone tone, const QPalette &palette);

/// Draws a button of a row: `title` in the caption font (measured by `metrics`), raised, greyed
/// when not `enabled`.
void paintRegisterRowButton(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                            const QString &title, const QFontMetrics &metrics, bool enabled = true);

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
        /// The button on the line under the row, for a kind that has one.
        Extra,
    };

    /// Rows of the register's kinds, as its row options say: each kind's reassess caption (the
    /// button as wide as the widest), the alarm text and symbol, "历史", the version line.
    explicit RegisterRowDelegate(const RegisterDescription &description, QObject *parent = nullptr);

    /// Rows draw the reassess button only while this is on.
    void setReassessOffered(bool offered) { m_reassessOffered = offered; }
    /// Whether the reassess button of a row is on (off: drawn disabled, clicks ignored); none:
    /// always on.
    void setReassessEnabled(std::function<bool(const QModelIndex &)> enabled)
    {
        m_reassessEnabled = std::move(enabled);
    }
    [[nodiscard]] bool reassessEnabled(const QModelIndex &index) const
    {
        return m_reassessOn && (!m_reassessEnabled || m_reassessEnabled(index));
    }
    [[nodiscard]] bool reassessOffered() const { return m_reassessOffered; }
    /// An offered reassess button is drawn off and takes no click while this is off.
    void setReassessEnabled(bool enabled) { m_reassessOn = enabled; }
    [[nodiscard]] bool reassessEnabled() const { return m_reassessOn; }
    /// The caption of the button on the line under the row (RegisterKind::rowExtraButton);
    /// empty: the row has none.
    [[nodiscard]] const QString &rowExtraButton(const QModelIndex &index) const;
    /// The height of a row, with or without the alarm line and the line of its extra button.
    [[nodiscard]] int rowHeight(bool alarm, bool extra = false) const;
    [[nodiscard]] int rowHeight(const QModelIndex &index) const;
    /// Where the button is drawn in a row of `rowRect`; empty when the row has none.
    [[nodiscard]] QRect buttonRect(const QRect &rowRect, Button button) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

signals:
    void historyClicked(const QModelIndex &index);
    void reassessClicked(const QModelIndex &index);
    void extraClicked(const QModelIndex &index);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    [[nodiscard]] int versionLineTop(const QRect &rowRect) const
    {
        return rowRect.top() + m_versionLineOffset;
    }
    [[nodiscard]] const QString &reassessLabel(const QModelIndex &index) const;

    QString m_reassessLabel;
    QString m_alarmText;
    bool m_alarmSymbol = true;
    bool m_historyOffered = true;
    bool m_versionLineShown = true;
    bool m_reassessOffered = true;
    bool m_reassessOn = true;
    std::vector<QString> m_reassessLabels;
    /// Per kind: the caption of the button under its rows (empty: none).
    std::vector<QString> m_extraButtons;
    int m_extraWidth = 0;
    std::function<bool(const QModelIndex &)> m_reassessEnabled;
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
