/*
 * Draws a fixed-size capsule around one line of text. The constructor fixes font, size policy and
 * accessible name. sizeHint measures the text in that font and adds padding. paintEvent fills the
 * rounded rectangle with a faint tint of the colour and writes the text in the full colour.
 * setColor only repaints, because the size depends on the text and font alone.
 */
#include "EnterpriseEntityPill.h"

#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"

#include <QPainter>

#include <cmath>

namespace calderwick {

EnterpriseEntityPill::EnterpriseEntityPill(QString text, QColor color, QWidget *parent)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_color(std::move(color))
{
    setFont(enterpriseFont(EnterpriseTextStyle::Caption, QFont::DemiBold));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(m_text);
}

void EnterpriseEntityPill::setColor(const QColor &color)
{
    m_color = color;
    update();
}

QSize EnterpriseEntityPill::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // Rounds the text's advance and height up, then adds kSpace8 on each side and kSpace4 above
    // and below; paintEvent insets the text by the same kSpace8.
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(m_text))) + 2 * kSpace8,
            static_cast<int>(std::ceil(metrics.height())) + 2 * kSpace4};
}

void EnterpriseEntityPill::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel edge on pixel centres so it is not cut at the widget's
    // border, and a radius of half the height makes both ends fully round.
    const QRectF capsule = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = capsule.height() / 2;
    painter.setBrush(EnterprisePalette::withOpacity(m_color, 0.1));
    painter.setPen(QPen(EnterprisePalette::withOpacity(m_color, 0.18), 1));
    painter.drawRoundedRect(capsule, radius, radius);
    painter.setPen(m_color);
    painter.setFont(font());
    painter.drawText(rect().adjusted(kSpace8, 0, -kSpace8, 0), Qt::AlignCenter, m_text);
}

} // namespace calderwick
