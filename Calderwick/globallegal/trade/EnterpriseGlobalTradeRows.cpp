/*
 * Lays out and paints each trade row from its prepared TradeRowContent, and turns clicks back into
 * button numbers. The constructor measures each font once. rowHeight, buttonRect and paint share
 * the same pixel constants, so the height a list reserves, the place a button is drawn and the
 * place that takes its click stay in step. Content is read through the index's model, so every
 * index handed to this delegate must come from an EnterpriseTradeRowModel. editorEvent checks a
 * left-button release against each buttonRect and emits buttonClicked with that button's position.
 * Other events go to the base delegate.
 */
#include "EnterpriseGlobalTradeRows.h"

#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/registers/RegisterRowDelegate.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace calderwick {

namespace {

// Pixel sizes used both for measuring (rowHeight) and for drawing (paint, buttonRect). Changing
// one moves the reserved height and the drawing together.
constexpr int kTradeInset = 3;
constexpr int kTradeCardInset = 10;
constexpr int kTradeSideInset = 4;
constexpr int kTradeSpacing = 10;
constexpr int kTradeLineSpacing = 3;
constexpr int kTradeButtonSpacing = 6;
constexpr int kTradeButtonPadding = 10;
constexpr int kTradeSymbolSize = 20;

// Built on the first call and kept for the program's life, so every Monospace line is drawn and
// measured with the same font object.
const QFont &tradeMonoFont()
{
    static const QFont font = enterpriseMonospacedFont(EnterpriseTextStyle::Caption);
    return font;
}

// Caption, and any value not listed, falls through to the caption font.
const QFont &tradeFontOf(TradeLineStyle style)
{
    switch (style) {
    case TradeLineStyle::SmallCaption:
        return registerRowFont(RegisterRowFont::SmallCaption);
    case TradeLineStyle::Monospace:
        return tradeMonoFont();
    case TradeLineStyle::Caption:
        break;
    }
    return registerRowFont(RegisterRowFont::Caption);
}

// The cast is unchecked: the index's model must be an EnterpriseTradeRowModel, which holds one
// TradeRowContent per row.
const TradeRowContent &tradeContentOf(const QModelIndex &index)
{
    return static_cast<const EnterpriseTradeRowModel *>(index.model())->content(index.row());
}

} // namespace

// The line metrics are stored in the enum's order (Caption 0, SmallCaption 1, Monospace 2), and
// metrics() indexes by that value. A button is the caption height plus 8, so a 16 px caption gives
// 24 px buttons.
EnterpriseTradeRowDelegate::EnterpriseTradeRowDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , m_titleMetrics(registerRowFont(RegisterRowFont::Title))
    , m_trailingMetrics(registerRowFont(RegisterRowFont::Status))
    , m_captionMetrics(registerRowFont(RegisterRowFont::Caption))
    , m_lineMetrics{QFontMetrics(tradeFontOf(TradeLineStyle::Caption)),
                    QFontMetrics(tradeFontOf(TradeLineStyle::SmallCaption)),
                    QFontMetrics(tradeFontOf(TradeLineStyle::Monospace))}
    , m_buttonHeight(m_captionMetrics.height() + 8)
{
}

const QFontMetrics &EnterpriseTradeRowDelegate::metrics(TradeLineStyle style) const
{
    // at() throws std::out_of_range for a value outside the three styles, rather than reading past
    // the array.
    return m_lineMetrics.at(static_cast<std::size_t>(style));
}

// Every button of a row takes the width of the widest title plus padding on both sides. Titles
// measuring 40 and 64 px give 64 + 20 = 84 px for each button. A row with no buttons gives 0.
int EnterpriseTradeRowDelegate::buttonWidth(const TradeRowContent &content) const
{
    int width = 0;
    for (const TradeRowButton &button : content.buttons)
        width = std::max(width, m_captionMetrics.horizontalAdvance(QString::fromStdString(button.title)) +
                                    2 * kTradeButtonPadding);
    return width;
}

// The height is the taller of the text column and the button stack, plus insets. With a 20 px
// title, two 16 px caption lines and two 24 px buttons: text = 20 + 2×(3+16) = 58 and stack = 48 +
// 6 = 54. Without a card the row is 58 + 6 = 64; with a card it is 58 + 20 + 6 = 84.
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
    // An index out of range gives an empty QRect, which contains no point, so no click can land on
    // it.
    if (button < 0 || button >= static_cast<int>(content.buttons.size()))
        return {};
    const int width = buttonWidth(content);
    // right() is the last pixel column, hence the +1 when aligning to the right edge. Button 1
    // starts 3 + (24 + 6) = 33 px below the row's top when buttons are 24 px tall.
    return {rowRect.right() - kTradeSideInset - width + 1,
            rowRect.top() + kTradeInset + button * (m_buttonHeight + kTradeButtonSpacing), width,
            m_buttonHeight};
}

void EnterpriseTradeRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    const TradeRowContent &content = tradeContentOf(index);
    const QPalette &palette = option.palette;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    // The selection highlight and the card both fill this same rounded area inside the row's
    // insets.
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
        // The card's content shrinks by kTradeCardInset on each side, the same amount rowHeight
        // adds for a card.
        area = area.adjusted(kTradeCardInset, kTradeCardInset, -kTradeCardInset, -kTradeCardInset);
    }
    int left = area.left();
    // The symbol column exists only for a non-empty symbol; the text then starts 20 + 10 = 30 px
    // further right.
    if (!content.symbol.empty()) {
        painter->drawPixmap(
            QRect(left, area.top(), kTradeSymbolSize, kTradeSymbolSize),
            EnterpriseSymbols::pixmap(content.symbol, registerToneColor(content.tint, palette),
                                      kTradeSymbolSize, painter->device()->devicePixelRatioF()));
        left += kTradeSymbolSize + kTradeSpacing;
    }
    const int buttons = buttonWidth(content);
    // The text column stops kTradeSpacing short of the button stack. The width is clamped at zero,
    // so a too-narrow row elides its text to nothing instead of using a negative rectangle.
    const int right = buttons > 0 ? area.right() - buttons - kTradeSpacing : area.right();
    const int width = std::max(0, right - left + 1);

    int trailingWidth = 0;
    // The trailing label is drawn right-aligned on the title's line and is not elided. Its width
    // plus spacing is taken away from the title, which is elided instead.
    if (!content.trailing.empty()) {
        const QString trailing = QString::fromStdString(content.trailing);
        trailingWidth = m_trailingMetrics.horizontalAdvance(trailing);
        painter->setFont(registerRowFont(RegisterRowFont::Status));
        painter->setPen(registerToneColor(TradeColor::Primary, palette));
        painter->drawText(
            QRect(right - trailingWidth + 1, area.top(), trailingWidth, m_titleMetrics.height()),
            Qt::AlignRight | Qt::AlignVCenter, trailing);
        trailingWidth += kTradeSpacing;
    }
    const int titleWidth = std::max(0, width - trailingWidth);
    painter->setFont(registerRowFont(RegisterRowFont::Title));
    painter->setPen(registerToneColor(TradeColor::Primary, palette));
    painter->drawText(
        QRect(left, area.top(), titleWidth, m_titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        m_titleMetrics.elidedText(QString::fromStdString(content.title), Qt::ElideRight, titleWidth));

    // Lines step down by the same spacing and heights that rowHeight adds up, so the drawing fits
    // the height that was reserved.
    int top = area.top() + m_titleMetrics.height();
    for (const TradeRowLine &line : content.lines) {
        const QFontMetrics &lineMetrics = metrics(line.style);
        top += kTradeLineSpacing;
        painter->setFont(tradeFontOf(line.style));
        painter->setPen(registerToneColor(line.color, palette));
        painter->drawText(QRect(left, top, width, lineMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          lineMetrics.elidedText(QString::fromStdString(line.text), Qt::ElideRight, width));
        top += lineMetrics.height();
    }

    // Buttons are placed from option.rect through buttonRect, the same rectangles editorEvent
    // tests, so what is drawn is what can be clicked.
    for (int button = 0; button < static_cast<int>(content.buttons.size()); ++button)
        paintRegisterRowButton(
            painter, option, buttonRect(option.rect, content, button),
            QString::fromStdString(content.buttons[static_cast<std::size_t>(button)].title),
            m_captionMetrics);
    painter->restore();
}

QSize EnterpriseTradeRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Rows are at least 320 px wide; the height comes from the content alone.
    return {std::max(option.rect.width(), 320), rowHeight(tradeContentOf(index))};
}

bool EnterpriseTradeRowDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                             const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // Only a left-button release over a drawn button is consumed; returning true keeps the base
    // delegate from handling it.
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
    // Any other event, button or position goes to the default handling.
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace calderwick
