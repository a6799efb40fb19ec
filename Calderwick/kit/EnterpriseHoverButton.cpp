/*
 * Drives the hover amount of a self-drawn button. Pointer enter and leave set the hover state.
 * That state eases the amount from wherever it stands toward 0 or 1 with a QVariantAnimation,
 * repainting at each step. Subclasses read hoverAmount when painting, and the optional action is
 * tied to clicked.
 */
#include "EnterpriseHoverButton.h"

#include "Calderwick/kit/EnterpriseAccessibility.h"

namespace calderwick {

EnterpriseHoverButton::EnterpriseHoverButton(std::function<void()> action, int hoverMilliseconds,
                                             QEasingCurve hoverCurve, QWidget *parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    m_hover.setDuration(hoverMilliseconds);
    m_hover.setEasingCurve(hoverCurve);
    // Each animation step stores its value and repaints, so painting needs no animation state of
    // its own.
    connect(&m_hover, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_hoverAmount = value.toReal();
        update();
    });
    // An empty action connects nothing, though the button still emits clicked.
    if (action)
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

void EnterpriseHoverButton::setHovered(bool hovered)
{
    // Repeating the current state leaves a running ease untouched.
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    const qreal target = hovered ? 1.0 : 0.0;
    // Stopped first so that a reversal starts from the current amount: leaving at 0.4 eases from
    // 0.4 down to 0.
    m_hover.stop();
    // With reduced motion the amount jumps to the target and no animation runs.
    if (EnterpriseAccessibility::instance().reduceMotion()) {
        m_hoverAmount = target;
        update();
        return;
    }
    m_hover.setStartValue(m_hoverAmount);
    m_hover.setEndValue(target);
    m_hover.start();
}

void EnterpriseHoverButton::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    setHovered(true);
}

void EnterpriseHoverButton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    setHovered(false);
}

} // namespace calderwick
