#pragma once

#include "Calderwick/globallegal/trade/EnterpriseGlobalTradeLogic.h"
#include "Calderwick/registers/RegisterRowListModel.h"

#include <QFontMetrics>
#include <QStyledItemDelegate>

#include <array>

namespace calderwick {

/// The rows of one trade section: the register's list model, each row carrying what it shows.
using EnterpriseTradeRowModel = RegisterContentListModel<TradeRowContent>;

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
    /// By line style, in the order of TradeLineStyle.
    std::array<QFontMetrics, 3> m_lineMetrics;
    int m_buttonHeight = 0;
};

} // namespace calderwick
