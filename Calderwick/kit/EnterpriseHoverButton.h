#pragma once

#include <QAbstractButton>
#include <QEasingCurve>
#include <QVariantAnimation>

#include <functional>

namespace calderwick {

/// A chromeless button that draws itself and eases a hover amount from 0 to 1 while the pointer
/// is over it (at once while motion is reduced). Choosing it, by click, keyboard or assistive
/// technology, runs its action once. The base of the kit's metric card, quick action row and
/// sidebar item.
class EnterpriseHoverButton : public QAbstractButton
{
    Q_OBJECT

public:
    EnterpriseHoverButton(std::function<void()> action, int hoverMilliseconds, QEasingCurve hoverCurve,
                          QWidget *parent = nullptr);

    [[nodiscard]] bool isHovered() const { return m_hovered; }
    /// 0 resting, 1 hovered; in between while easing.
    [[nodiscard]] qreal hoverAmount() const { return m_hoverAmount; }
    /// Sets the hover state as the pointer would (also used by tests).
    void setHovered(bool hovered);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool m_hovered = false;
    qreal m_hoverAmount = 0.0;
    QVariantAnimation m_hover;
};

} // namespace calderwick
