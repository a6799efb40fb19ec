#pragma once

#include "Calderwick/globallegal/trade/EnterpriseGlobalTradeLogic.h"

#include <QAbstractListModel>
#include <QFontMetrics>
#include <QStyledItemDelegate>

#include <vector>

namespace calderwick {

/// The rows of one trade section. `setRows` keeps the rows whose identifiers stand where they
/// stood: a row that shows the same is left alone, a changed one is one `dataChanged`; a list
/// of other identifiers or length replaces the rows.
class EnterpriseTradeRowModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setRows(std::vector<TradeRowContent> rows);
    [[nodiscard]] const TradeRowContent &content(int row) const
    {
        return m_rows.at(static_cast<std::size_t>(row));
    }

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    std::vector<TradeRowContent> m_rows;
};

/// Draws a trade row (the tinted symbol, the title with its trailing label, the lines in their
/// styles and colours, the buttons stacked at the trailing edge, the card when asked) and turns a
/// click on a drawn button into `buttonClicked`. Fonts are measured once.
class EnterpriseTradeRowDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit EnterpriseTradeRowDelegate(QObject *parent = nullptr);

    [[nodiscard]] int rowHeight(const TradeRowContent &content) const;
    /// Where the row's button `button` is drawn in a row of `rowRect`.
    [[nodiscard]] QRect buttonRect(const QRect &rowRect, const TradeRowContent &content, int button) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

signals:
    void buttonClicked(const QModelIndex &index, int button);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    [[nodiscard]] const QFontMetrics &metrics(TradeLineStyle style) const;
    [[nodiscard]] int buttonWidth(const TradeRowContent &content) const;

    QFontMetrics m_titleMetrics;
    QFontMetrics m_trailingMetrics;
    QFontMetrics m_captionMetrics;
    QFontMetrics m_smallMetrics;
    QFontMetrics m_monoMetrics;
    int m_buttonHeight = 0;
};

} // namespace calderwick
