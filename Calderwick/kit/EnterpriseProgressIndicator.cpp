/*
 * Paints a fixed-size square spinner through the shared paintSpinner helper, passing the current
 * fraction of a turn (0 to 1) from a looping one-second animation. Each animation step only
 * schedules a repaint, and the loop runs between showEvent and hideEvent, so a hidden indicator
 * drives no animation.
 */
#include "EnterpriseProgressIndicator.h"

#include "Calderwick/kit/EnterprisePainting.h"

#include <QPainter>

namespace calderwick {

EnterpriseProgressIndicator::EnterpriseProgressIndicator(int size, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
    , m_color(palette().color(QPalette::WindowText))
{
    setFixedSize(size, size);
    // Mouse events pass through to whatever lies beneath, so an indicator laid over a control does
    // not swallow its clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_turn.setStartValue(0.0);
    m_turn.setEndValue(1.0);
    m_turn.setDuration(1000);
    m_turn.setLoopCount(-1);
    connect(&m_turn, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void EnterpriseProgressIndicator::setColor(const QColor &color)
{
    m_color = color;
    update();
}

QSize EnterpriseProgressIndicator::sizeHint() const
{
    return {m_size, m_size};
}

void EnterpriseProgressIndicator::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    paintSpinner(painter, rect(), m_color, m_turn.currentValue().toReal());
}

void EnterpriseProgressIndicator::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_turn.start();
}

void EnterpriseProgressIndicator::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_turn.stop();
}

} // namespace calderwick
