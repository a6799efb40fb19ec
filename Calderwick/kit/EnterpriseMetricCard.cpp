/*
 * Draws a home-page figure as a clickable card whose visible body sits inside a fixed margin of
 * shadow room, so the widget's rect is larger than the card. The base button's hover amount drives
 * paintEvent, which blends it into shadow strength, blur and drop, border colour and an upward
 * lift of the body. setValue refreshes the accessible name and schedules a repaint. The figure
 * shrinks to the body's inner width instead of being elided.
 */
#include "EnterpriseMetricCard.h"

#include "Calderwick/kit/EnterpriseAccessibility.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePainting.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace calderwick {

namespace {

constexpr qreal kMetricCardCornerRadius = 18;
constexpr int kMinimumBodyHeight = 148;
constexpr qreal kHoverLift = 3;
constexpr int kSmallestValuePixelSize = 10;
// Room for the hovered shadow (blur 16, 7 down) and the lift.
const QMargins kShadowRoom = QMargins(8, 8 + 3, 8, 8 + 7);

QFont valueFont()
{
    return enterpriseSystemFont(32, QFont::Bold);
}

// Linear blend between the resting and hovered values: between(10, 16, 0.5) gives 13.
qreal between(qreal resting, qreal hovered, qreal amount)
{
    return resting + (hovered - resting) * amount;
}

} // namespace

EnterpriseMetricCard::EnterpriseMetricCard(const QString &title, std::int64_t value, std::string symbol,
                                           QColor tint, std::function<void()> action, QWidget *parent)
    : EnterpriseHoverButton(std::move(action), 340, QEasingCurve::OutBack, parent)
    , m_title(title)
    , m_value(value)
    , m_symbol(std::move(symbol))
    , m_tint(std::move(tint))
{
    // Expanding across but fixed in height, so cards in a row share the width while each keeps the
    // height of sizeHint.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    updateAccessibility();
}

void EnterpriseMetricCard::setValue(std::int64_t value)
{
    m_value = value;
    updateAccessibility();
    update();
}

QString EnterpriseMetricCard::valueText(std::int64_t value)
{
    return QString::number(value);
}

int EnterpriseMetricCard::valuePixelSize(std::int64_t value, qreal width)
{
    const QFont font = valueFont();
    const qreal advance = QFontMetricsF(font).horizontalAdvance(valueText(value));
    // Full size when the text fits, or when it measures nothing; otherwise the size is scaled by
    // width/advance, floored, and held at 10 or more. At a full pixel size of 32, text measuring
    // 240 in a width of 180 gives floor(32 * 180 / 240) = 24.
    if (advance <= width || advance <= 0)
        return font.pixelSize();
    // Smaller rather than cut: a figure that lost digits would read as another number.
    return std::max(kSmallestValuePixelSize,
                    static_cast<int>(std::floor(font.pixelSize() * width / advance)));
}

qreal EnterpriseMetricCard::lift() const
{
    // Up to 3 px, scaled by the hover amount; paintEvent moves the body up by this much.
    return EnterpriseAccessibility::instance().reduceMotion() ? 0.0 : kHoverLift * hoverAmount();
}

QMargins EnterpriseMetricCard::shadowRoom()
{
    return kShadowRoom;
}

void EnterpriseMetricCard::updateAccessibility()
{
    // Rebuilt on every value change, so assistive tools read the current figure together with the
    // title.
    setAccessibleName(m_title + QStringLiteral("，") + valueText(m_value) + QStringLiteral(" 项"));
    setAccessibleDescription(QStringLiteral("打开") + m_title + QStringLiteral("管理"));
}

QSize EnterpriseMetricCard::sizeHint() const
{
    // Both hints add the shadow room of 8 left, 11 top, 8 right and 15 below: 220 by 148 becomes
    // 236 by 174, and the minimum 140 by 148 becomes 156 by 174.
    return QSize(220, kMinimumBodyHeight).grownBy(kShadowRoom);
}

QSize EnterpriseMetricCard::minimumSizeHint() const
{
    return QSize(140, kMinimumBodyHeight).grownBy(kShadowRoom);
}

void EnterpriseMetricCard::paintEvent(QPaintEvent * /*event*/)
{
    const qreal hover = hoverAmount();
    // The top margin of 11 includes 3 for the lift, so a fully lifted body still stays inside the
    // widget.
    const QRectF body = QRectF(rect()).marginsRemoved(QMarginsF(kShadowRoom)).translated(0, -lift());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Shadow alpha, blur and drop go from 0.05, 10 and 4 at rest to 0.16, 16 and 7 when fully
    // hovered.
    paintSoftShadow(painter, body, kMetricCardCornerRadius,
                    EnterprisePalette::withOpacity(m_tint, between(0.05, 0.16, hover)),
                    between(10, 16, hover), QPointF(0, between(4, 7, hover)));
    const QColor restingEdge = EnterprisePalette::withOpacity(EnterprisePalette::separator(), 0.52);
    const QColor hoveredEdge = EnterprisePalette::withOpacity(m_tint, 0.42);
    painter.setBrush(enterpriseWindowBackground(palette()));
    painter.setPen(QPen(enterpriseMixedColor(restingEdge, hoveredEdge, hover), 1));
    // Inset by half a pixel so the 1 px border lands on pixel centres and stays within the body.
    painter.drawRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), kMetricCardCornerRadius,
                            kMetricCardCornerRadius);

    // The badge, the arrow and both lines of text are laid out inside 18 px of padding.
    const QRectF inner = body.adjusted(kSpace18, kSpace18, -kSpace18, -kSpace18);
    paintSymbolBadge(painter, QRectF(inner.topLeft(), QSizeF(34, 34)), {m_symbol, m_tint, 0.11, 10, 15});
    const QColor arrow = isHovered() ? m_tint : EnterprisePalette::tertiaryText();
    const QPixmap arrowSymbol = EnterpriseSymbols::pixmap("arrow.up.right", arrow, 10, devicePixelRatioF());
    painter.drawPixmap(QPointF(inner.right() - 10, inner.top() + 12), arrowSymbol);

    // The figure starts below the 34 px badge plus a 14 px gap.
    qreal y = inner.top() + 34 + 14;
    // The row height comes from the full-size value font even when the figure is drawn smaller, so
    // the title sits at the same height on every card.
    const qreal figureHeight = QFontMetricsF(valueFont()).height();
    QFont figure = valueFont();
    figure.setPixelSize(valuePixelSize(m_value, inner.width()));
    painter.setFont(figure);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRectF(inner.left(), y, inner.width(), figureHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     valueText(m_value));
    y += figureHeight + 14;
    const QFont caption = enterpriseFont(EnterpriseTextStyle::Subheadline);
    painter.setFont(caption);
    painter.setPen(enterpriseSecondaryText(palette()));
    painter.drawText(QRectF(inner.left(), y, inner.width(), QFontMetricsF(caption).height()),
                     Qt::AlignLeft | Qt::AlignVCenter, m_title);
}

} // namespace calderwick
