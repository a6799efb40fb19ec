#pragma once

#include <QObject>
#include <QVariantAnimation>

class QAbstractButton;
class QPainter;

namespace calderwick {

/// The look of a screen's main action: white semibold text on an accent-to-ocean gradient with
/// a soft accent shadow, pressed a little smaller and flatter, drawn at 0.46 opacity while
/// disabled. It restyles an existing button, which keeps its text, icon, enabled state and
/// signals; the icon (drawn as given, so made white by the caller) stands before the title, and
/// while "working" a small white spinner stands first. The button leaves a margin below and
/// beside its body for the shadow.
class EnterprisePrimaryActionStyle final : public QObject
{
    Q_OBJECT

public:
    /// Restyles the button; the style lives as the button's child.
    static EnterprisePrimaryActionStyle *apply(QAbstractButton *button);
    /// The style of a button it was applied to, else null.
    static EnterprisePrimaryActionStyle *of(const QAbstractButton *button);

    void setWorking(bool working);
    [[nodiscard]] bool isWorking() const { return m_working; }

    /// What the style draws for a button state; `pressAmount` runs from 0 (resting) to 1
    /// (pressed).
    struct Look
    {
        qreal opacity;
        qreal scale;
        qreal shadowOpacity;
        qreal shadowBlur;
        qreal shadowOffsetY;
    };
    static Look look(bool enabled, qreal pressAmount);
    [[nodiscard]] qreal pressAmount() const { return m_pressAmount; }
    /// The smallest size in which the button shows its current label whole, shadow room
    /// included; for buttons that are not stretched by their layout.
    [[nodiscard]] QSize fittingSize() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit EnterprisePrimaryActionStyle(QAbstractButton *button);
    void paint(QPainter &painter) const;
    void paintLabel(QPainter &painter, const QRectF &body) const;
    /// The width of what stands before the title: the spinner and the icon, with their gaps.
    [[nodiscard]] qreal leadingWidth() const;
    void pressChanged(bool down);

    QAbstractButton *m_button;
    bool m_working = false;
    qreal m_pressAmount = 0.0;
    QVariantAnimation m_press;
    QVariantAnimation m_spin;
};

} // namespace calderwick
