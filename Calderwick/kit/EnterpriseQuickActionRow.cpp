/*
 * Paints a shortcut row whose look follows the hover state from EnterpriseHoverButton, which
 * animates over 260 ms with an in-out curve. hoverAmount sets the strength of a tinted rounded
 * background and the chevron's shift, and isHovered sets the chevron's colour. A symbol badge sits
 * at the left and the chevron at the right, with the title and description elided between them.
 * The row has a fixed height: the badge plus kSpace9 above and below.
 */
#include "EnterpriseQuickActionRow.h"

#include "Calderwick/kit/EnterpriseAccessibility.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"

#include <QPainter>

namespace calderwick {

namespace {

constexpr int kBadgeSize = 34;
constexpr int kChevronSize = 10;
// The chevron's largest shift in pixels, reached at full hover.
constexpr qreal kChevronStep = 2;

} // namespace

EnterpriseQuickActionRow::EnterpriseQuickActionRow(const QString &title, const QString &description,
                                                   std::string symbol, QColor tint,
                                                   std::function<void()> action, QWidget *parent)
    : EnterpriseHoverButton(std::move(action), 260, QEasingCurve::InOutQuad, parent)
    , m_title(title)
    , m_description(description)
    , m_symbol(std::move(symbol))
    , m_tint(std::move(tint))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(title);
    setAccessibleDescription(QStringLiteral("打开") + title);
}

qreal EnterpriseQuickActionRow::chevronShift() const
{
    // With reduced motion the chevron stays at rest; otherwise the shift grows with hover, so at
    // hoverAmount 0.5 the chevron sits 1 px right.
    return EnterpriseAccessibility::instance().reduceMotion() ? 0.0 : kChevronStep * hoverAmount();
}

QSize EnterpriseQuickActionRow::sizeHint() const
{
    return {320, kBadgeSize + 2 * kSpace9};
}

QSize EnterpriseQuickActionRow::minimumSizeHint() const
{
    return {160, kBadgeSize + 2 * kSpace9};
}

void EnterpriseQuickActionRow::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body = rect();
    painter.setPen(Qt::NoPen);
    // At full hover the tint is drawn at 7.5% opacity, and at rest it is fully transparent.
    painter.setBrush(EnterprisePalette::withOpacity(m_tint, 0.075 * hoverAmount()));
    painter.drawRoundedRect(body, 12, 12);

    const QRectF inner = body.adjusted(kSpace10, kSpace9, -kSpace10, -kSpace9);
    paintSymbolBadge(painter,
                     QRectF(inner.left(), inner.center().y() - kBadgeSize / 2.0, kBadgeSize, kBadgeSize),
                     {m_symbol, m_tint, 0.1, 10, 13});

    const QColor chevron = isHovered() ? m_tint : EnterprisePalette::tertiaryText();
    // The resting place is kChevronStep left of the inner edge, so at full hover the chevron's
    // right edge meets inner.right() exactly.
    const qreal chevronX = inner.right() - kChevronSize - kChevronStep + chevronShift();
    painter.drawPixmap(
        QPointF(chevronX, inner.center().y() - kChevronSize / 2.0),
        EnterpriseSymbols::pixmap("chevron.right", chevron, kChevronSize, devicePixelRatioF()));

    const qreal textLeft = inner.left() + kBadgeSize + kSpace12;
    // The text stops 8 px before the chevron's current position. The width is clamped at 0, so on
    // a very narrow row elidedText gets no negative width.
    const qreal textWidth = std::max<qreal>(0, chevronX - 8 - textLeft);
    const QFont titleFont = enterpriseFont(EnterpriseTextStyle::Subheadline, QFont::DemiBold);
    const QFont descriptionFont = enterpriseFont(EnterpriseTextStyle::Caption);
    const qreal titleHeight = QFontMetricsF(titleFont).height();
    const qreal descriptionHeight = QFontMetricsF(descriptionFont).height();
    // The title and description, 3 px apart, are centred together as one block on the row's
    // vertical middle.
    qreal y = inner.center().y() - (titleHeight + 3 + descriptionHeight) / 2;
    painter.setFont(titleFont);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRectF(textLeft, y, textWidth, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(titleFont).elidedText(m_title, Qt::ElideRight, textWidth));
    y += titleHeight + 3;
    painter.setFont(descriptionFont);
    painter.setPen(enterpriseSecondaryText(palette()));
    painter.drawText(QRectF(textLeft, y, textWidth, descriptionHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(descriptionFont).elidedText(m_description, Qt::ElideRight, textWidth));
}

} // namespace calderwick
