/*
 * Paints a rounded box in a fill colour with an optional one-pixel outline; its children are laid
 * out by a vertical layout whose margins and spacing come from the constructor.
 */
#include "EnterpriseTintedBox.h"

#include <QPainter>
#include <QVBoxLayout>

namespace calderwick {

EnterpriseTintedBox::EnterpriseTintedBox(const QColor &fill, const std::optional<QColor> &outline,
                                         int padding, int spacing, QWidget *parent)
    : QWidget(parent)
    , m_fill(fill)
    , m_outline(outline)
    , m_stack(new QVBoxLayout(this))
{
    m_stack->setContentsMargins(padding, padding, padding, padding);
    m_stack->setSpacing(spacing);
}

void EnterpriseTintedBox::setCornerRadius(qreal radius)
{
    m_cornerRadius = radius;
    // Only painting reads the radius, so a repaint is enough.
    update();
}

void EnterpriseTintedBox::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(m_outline ? QPen(*m_outline, 1) : Qt::NoPen);
    painter.setBrush(m_fill);
    // Inset by half a pixel so the one-pixel outline is drawn on pixel centres inside the widget
    // rather than half clipped at its edges.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_cornerRadius, m_cornerRadius);
}

} // namespace calderwick
