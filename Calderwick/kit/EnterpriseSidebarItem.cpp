/*
 * Draws one sidebar entry as a checkable hover button whose checked state stands for selection;
 * the font weight, the fill and the ink all read it back through isSelected(). The size hints and
 * paintEvent use the same padding and symbol metrics, so the painted symbol and elided title fit
 * the hinted size. On unselected items the base class's hover amount fades in an accent wash.
 * Selection changes only through setSelected, because nextCheckState does nothing.
 */
#include "EnterpriseSidebarItem.h"

#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"

#include <QLinearGradient>
#include <QPainter>

namespace calderwick {

namespace {

// Side of the square symbol pixmap in logical pixels. It is also the lower bound of the content
// height and part of the offset where the title starts.
constexpr int kSidebarSymbolSize = 14;
constexpr qreal kSidebarItemCornerRadius = 11;

} // namespace

EnterpriseSidebarItem::EnterpriseSidebarItem(const QString &title, std::string symbol, bool isSelected,
                                             std::function<void()> action, QWidget *parent)
    : EnterpriseHoverButton(std::move(action), 260, QEasingCurve::InOutQuad, parent)
    , m_symbol(std::move(symbol))
{
    setText(title);
    // Checked carries the selected state to assistive technologies.
    setCheckable(true);
    setChecked(isSelected);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(title);
    // The description is a fixed prefix joined to the title.
    setAccessibleDescription(QStringLiteral("切换到") + title);
}

void EnterpriseSidebarItem::setSelected(bool selected)
{
    setChecked(selected);
    // Repaints because the fill, the ink and the font weight all follow the checked state.
    update();
}

QFont EnterpriseSidebarItem::titleFont() const
{
    // Selected items use DemiBold instead of Medium, so their width hint can grow slightly when
    // selected.
    return enterpriseFont(EnterpriseTextStyle::Subheadline, isSelected() ? QFont::DemiBold : QFont::Medium);
}

QSize EnterpriseSidebarItem::sizeHint() const
{
    const QFontMetrics metrics(titleFont());
    // Takes the taller of the text and the symbol, plus kSpace10 above and below, which matches
    // the vertical inset paintEvent uses.
    const int height = std::max(metrics.height(), kSidebarSymbolSize) + 2 * kSpace10;
    // kSpace12 padding on each side, the symbol, a kSpace8 gap and the full unelided title.
    return {2 * kSpace12 + kSidebarSymbolSize + kSpace8 + metrics.horizontalAdvance(text()), height};
}

QSize EnterpriseSidebarItem::minimumSizeHint() const
{
    // Keeps only the padding and the symbol, so the title can elide away entirely while the height
    // stays that of sizeHint.
    return {2 * kSpace12 + kSidebarSymbolSize, sizeHint().height()};
}

void EnterpriseSidebarItem::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body = rect();
    painter.setPen(Qt::NoPen);
    if (isSelected()) {
        QLinearGradient fill(body.topLeft(), body.topRight());
        fill.setColorAt(0.0, EnterprisePalette::accent());
        fill.setColorAt(1.0, EnterprisePalette::ocean());
        painter.setBrush(fill);
    } else {
        // The unselected fill is the accent at up to 8% opacity scaled by hoverAmount(). A hover
        // amount of 0.5 gives 4%, and 0 paints a fully transparent rect.
        painter.setBrush(EnterprisePalette::withOpacity(EnterprisePalette::accent(), 0.08 * hoverAmount()));
    }
    painter.drawRoundedRect(body, kSidebarItemCornerRadius, kSidebarItemCornerRadius);
    // The focus ring is inset by one pixel with a radius one smaller, so it follows the body's
    // curve just inside its edge.
    if (hasFocus()) {
        painter.setPen(QPen(EnterprisePalette::withOpacity(EnterprisePalette::accent(), 0.6), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(body.adjusted(1, 1, -1, -1), kSidebarItemCornerRadius - 1,
                                kSidebarItemCornerRadius - 1);
    }

    // White on the gradient, window text otherwise; the same colour tints both the symbol and the
    // title.
    const QColor ink = isSelected() ? QColor(Qt::white) : palette().color(QPalette::WindowText);
    const QRectF inner = body.adjusted(kSpace12, kSpace10, -kSpace12, -kSpace10);
    painter.drawPixmap(QPointF(inner.left(), inner.center().y() - kSidebarSymbolSize / 2.0),
                       EnterpriseSymbols::pixmap(m_symbol, ink, kSidebarSymbolSize, devicePixelRatioF()));
    const QFont font = titleFont();
    const qreal textLeft = inner.left() + kSidebarSymbolSize + kSpace8;
    painter.setFont(font);
    painter.setPen(ink);
    // The title is elided to the same width its rect gets: whatever is left after the symbol and
    // the gap.
    painter.drawText(QRectF(textLeft, inner.top(), inner.right() - textLeft, inner.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(text(), Qt::ElideRight, inner.right() - textLeft));
}

} // namespace calderwick
