#include "EnterpriseGlobalTradeRows.h"

#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>

#include <algorithm>

namespace calderwick {

namespace {

constexpr int kTradeInset = 3;
constexpr int kTradeCardInset = 10;
constexpr int kTradeSideInset = 4;
constexpr int kTradeSpacing = 10;
constexpr int kTradeLineSpacing = 3;
constexpr int kTradeButtonSpacing = 6;
constexpr int kTradeButtonPadding = 10;
constexpr int kTradeSymbolSize = 20;

// The fonts are made once: a list of hundreds of rows cannot resolve a font per row drawn.

const QFont &tradeTitleFont()
{
    static const QFont font = enterpriseFont(EnterpriseTextStyle::Headline);
    return font;
}

const QFont &tradeTrailingFont()
{
    static const QFont font = enterpriseFont(EnterpriseTextStyle::Caption, QFont::DemiBold);
    return font;
}

const QFont &tradeCaptionFont()
{
    static const QFont font = enterpriseFont(EnterpriseTextStyle::Caption);
    return font;
}

const QFont &tradeSmallCaptionFont()
{
    static const QFont font = [] {
        QFont smaller = enterpriseFont(EnterpriseTextStyle::Caption);
        smaller.setPixelSize(std::max(1, smaller.pixelSize() - 1));
        return smaller;
    }();
    return font;
}

const QFont &tradeMonoFont()
{
    static const QFont font = enterpriseMonospacedFont(EnterpriseTextStyle::Caption);
    return font;
}

const QFont &tradeFontOf(TradeLineStyle style)
{
    switch (style) {
    case TradeLineStyle::SmallCaption:
        return tradeSmallCaptionFont();
    case TradeLineStyle::Monospace:
        return tradeMonoFont();
    case TradeLineStyle::Caption:
        break;
    }
    return tradeCaptionFont();
}

QColor tradeColorOf(TradeColor color, const QPalette &palette)
{
    switch (color) {
    case TradeColor::Primary:
        return palette.color(QPalette::Text);
    case TradeColor::Secondary:
        return enterpriseSecondaryText(palette);
    case TradeColor::Orange:
        return enterpriseSystemOrange();
    case TradeColor::Red:
        return enterpriseSystemRed();
    case TradeColor::Accent:
        return EnterprisePalette::accent();
    case TradeColor::Seafoam:
        return EnterprisePalette::seafoam();
    }
    return palette.color(QPalette::Text);
}

const TradeRowContent &tradeContentOf(const QModelIndex &index)
{
    return static_cast<const EnterpriseTradeRowModel *>(index.model())->content(index.row());
}

} // namespace

void EnterpriseTradeRowModel::setRows(std::vector<TradeRowContent> rows)
{
    const bool sameRows = rows.size() == m_rows.size() &&
                          std::equal(rows.begin(), rows.end(), m_rows.begin(),
                                     [](const auto &next, const auto &shown) { return next.id == shown.id; });
    if (!sameRows) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        return;
    }
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rows[row] == m_rows[row])
            continue;
        m_rows[row] = std::move(rows[row]);
        emit dataChanged(index(static_cast<int>(row)), index(static_cast<int>(row)));
    }
}

int EnterpriseTradeRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant EnterpriseTradeRowModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return QString::fromStdString(content(index.row()).title);
    return {};
}

EnterpriseTradeRowDelegate::EnterpriseTradeRowDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , m_titleMetrics(tradeTitleFont())
    , m_trailingMetrics(tradeTrailingFont())
    , m_captionMetrics(tradeCaptionFont())
    , m_smallMetrics(tradeSmallCaptionFont())
    , m_monoMetrics(tradeMonoFont())
    , m_buttonHeight(m_captionMetrics.height() + 8)
{
}

const QFontMetrics &EnterpriseTradeRowDelegate::metrics(TradeLineStyle style) const
{
    switch (style) {
    case TradeLineStyle::SmallCaption:
        return m_smallMetrics;
    case TradeLineStyle::Monospace:
        return m_monoMetrics;
    case TradeLineStyle::Caption:
        break;
    }
    return m_captionMetrics;
}

int EnterpriseTradeRowDelegate::buttonWidth(const TradeRowContent &content) const
{
    int width = 0;
    for (const TradeRowButton &button : content.buttons)
        width = std::max(width, m_captionMetrics.horizontalAdvance(QString::fromStdString(button.title)) +
                                    2 * kTradeButtonPadding);
    return width;
}

int EnterpriseTradeRowDelegate::rowHeight(const TradeRowContent &content) const
{
    int text = m_titleMetrics.height();
    for (const TradeRowLine &line : content.lines)
        text += kTradeLineSpacing + metrics(line.style).height();
    const auto buttons = static_cast<int>(content.buttons.size());
    const int stack = buttons == 0 ? 0 : buttons * m_buttonHeight + (buttons - 1) * kTradeButtonSpacing;
    const int inset = content.card ? kTradeCardInset : kTradeInset;
    return std::max(text, stack) + 2 * inset + (content.card ? 2 * kTradeInset : 0);
}

QRect EnterpriseTradeRowDelegate::buttonRect(const QRect &rowRect, const TradeRowContent &content,
                                             int button) const
{
    if (button < 0 || button >= static_cast<int>(content.buttons.size()))
        return {};
    const int width = buttonWidth(content);
    return {rowRect.right() - kTradeSideInset - width + 1,
            rowRect.top() + kTradeInset + button * (m_buttonHeight + kTradeButtonSpacing), width,
            m_buttonHeight};
}

void EnterpriseTradeRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    const TradeRowContent &content = tradeContentOf(index);
    const QPalette &palette = option.palette;
    const QWidget *widget = option.widget;
    QStyle *style = widget != nullptr ? widget->style() : QApplication::style();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    QRect area = option.rect.adjusted(kTradeSideInset, kTradeInset, -kTradeSideInset, -kTradeInset);
    if (option.state.testFlag(QStyle::State_Selected)) {
        QPainterPath chosen;
        chosen.addRoundedRect(QRectF(area), 10, 10);
        painter->fillPath(chosen, EnterprisePalette::withOpacity(palette.color(QPalette::Highlight), 0.15));
    }
    if (content.card) {
        QPainterPath card;
        card.addRoundedRect(QRectF(area), 10, 10);
        painter->fillPath(card, EnterprisePalette::withOpacity(palette.color(QPalette::Text), 0.035));
        area = area.adjusted(kTradeCardInset, kTradeCardInset, -kTradeCardInset, -kTradeCardInset);
    }
    int left = area.left();
    if (!content.symbol.empty()) {
        painter->drawPixmap(QRect(left, area.top(), kTradeSymbolSize, kTradeSymbolSize),
                            EnterpriseSymbols::pixmap(content.symbol, tradeColorOf(content.tint, palette),
                                                      kTradeSymbolSize,
                                                      painter->device()->devicePixelRatioF()));
        left += kTradeSymbolSize + kTradeSpacing;
    }
    const int buttons = buttonWidth(content);
    const int right = buttons > 0 ? area.right() - buttons - kTradeSpacing : area.right();
    const int width = std::max(0, right - left + 1);

    int trailingWidth = 0;
    if (!content.trailing.empty()) {
        const QString trailing = QString::fromStdString(content.trailing);
        trailingWidth = m_trailingMetrics.horizontalAdvance(trailing);
        painter->setFont(tradeTrailingFont());
        painter->setPen(tradeColorOf(TradeColor::Primary, palette));
        painter->drawText(
            QRect(right - trailingWidth + 1, area.top(), trailingWidth, m_titleMetrics.height()),
            Qt::AlignRight | Qt::AlignVCenter, trailing);
        trailingWidth += kTradeSpacing;
    }
    const int titleWidth = std::max(0, width - trailingWidth);
    painter->setFont(tradeTitleFont());
    painter->setPen(tradeColorOf(TradeColor::Primary, palette));
    painter->drawText(
        QRect(left, area.top(), titleWidth, m_titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        m_titleMetrics.elidedText(QString::fromStdString(content.title), Qt::ElideRight, titleWidth));

    int top = area.top() + m_titleMetrics.height();
    for (const TradeRowLine &line : content.lines) {
        const QFontMetrics &lineMetrics = metrics(line.style);
        top += kTradeLineSpacing;
        painter->setFont(tradeFontOf(line.style));
        painter->setPen(tradeColorOf(line.color, palette));
        painter->drawText(QRect(left, top, width, lineMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          lineMetrics.elidedText(QString::fromStdString(line.text), Qt::ElideRight, width));
        top += lineMetrics.height();
    }

    for (int button = 0; button < static_cast<int>(content.buttons.size()); ++button) {
        QStyleOptionButton drawn;
        drawn.rect = buttonRect(option.rect, content, button);
        drawn.text = QString::fromStdString(content.buttons[static_cast<std::size_t>(button)].title);
        drawn.state = QStyle::State_Enabled | QStyle::State_Raised;
        drawn.palette = palette;
        drawn.fontMetrics = m_captionMetrics;
        painter->setFont(tradeCaptionFont());
        style->drawControl(QStyle::CE_PushButton, &drawn, painter, widget);
    }
    painter->restore();
}

QSize EnterpriseTradeRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return {std::max(option.rect.width(), 320), rowHeight(tradeContentOf(index))};
}

bool EnterpriseTradeRowDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                             const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const TradeRowContent &content = tradeContentOf(index);
        for (int button = 0;
             mouse->button() == Qt::LeftButton && button < static_cast<int>(content.buttons.size());
             ++button) {
            if (buttonRect(option.rect, content, button).contains(mouse->position().toPoint())) {
                emit buttonClicked(index, button);
                return true;
            }
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace calderwick
