/*
 * Takes over painting of one button and draws it as a gradient rounded body with a soft shadow, an
 * optional spinner and icon, and white elided text. The style is a direct child QObject of the
 * button, so apply reuses it and it is destroyed with the button. It paints from an event filter
 * that consumes the button's paint events. Pressing and releasing animate a press amount that look
 * turns into scale and shadow values, and setWorking runs a looping spin that repaints the button.
 */
#include "EnterprisePrimaryActionStyle.h"

#include "Calderwick/kit/EnterpriseAccessibility.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePainting.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace calderwick {

namespace {

constexpr qreal kActionCornerRadius = 12;
constexpr int kActionSpinnerSize = 12;
constexpr int kSpinnerSpacing = 8;
constexpr int kIconSpacing = 7;
// The room for the resting shadow (blur 9, 4 down): beside and below the body.
constexpr int kShadowSide = 5;
// These match shadowMargins(9, (0, 4)): 5 at each side and 5 + 4 below, with nothing above.
constexpr int kShadowBelow = 9;

} // namespace

EnterprisePrimaryActionStyle *EnterprisePrimaryActionStyle::apply(QAbstractButton *button)
{
    // Calling apply twice returns the attached style rather than adding a second filter and second
    // animations.
    if (auto *existing = of(button))
        return existing;
    return new EnterprisePrimaryActionStyle(button);
}

EnterprisePrimaryActionStyle *EnterprisePrimaryActionStyle::of(const QAbstractButton *button)
{
    // Only direct children are searched, so a style on a nested button is not found.
    return button->findChild<EnterprisePrimaryActionStyle *>(QString(), Qt::FindDirectChildrenOnly);
}

EnterprisePrimaryActionStyle::EnterprisePrimaryActionStyle(QAbstractButton *button)
    : QObject(button)
    , m_button(button)
{
    m_button->setFont(enterpriseFont(EnterpriseTextStyle::Headline, QFont::DemiBold));
    m_button->setAttribute(Qt::WA_Hover);
    m_button->setCursor(Qt::PointingHandCursor);
    const int textHeight = m_button->fontMetrics().height();
    // Text height plus 12 above and 12 below, plus 9 for the shadow; no room is kept above, since
    // the body's top is the widget's top.
    m_button->setMinimumHeight(textHeight + 2 * kSpace12 + kShadowBelow);
    // Without the filter, the button's own paint would run instead of paint.
    m_button->installEventFilter(this);

    // A quick, lightly damped settle, in the manner of a spring.
    m_press.setDuration(340);
    m_press.setEasingCurve(QEasingCurve(QEasingCurve::OutBack));
    // Each animation step stores the amount and repaints the button.
    connect(&m_press, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_pressAmount = value.toReal();
        m_button->update();
    });
    connect(m_button, &QAbstractButton::pressed, this, [this] { pressChanged(true); });
    connect(m_button, &QAbstractButton::released, this, [this] { pressChanged(false); });

    m_spin.setStartValue(0.0);
    m_spin.setEndValue(1.0);
    m_spin.setDuration(1000);
    // A loop count of −1 repeats until setWorking(false) stops it.
    m_spin.setLoopCount(-1);
    connect(&m_spin, &QVariantAnimation::valueChanged, this, [this] { m_button->update(); });
    m_button->update();
}

void EnterprisePrimaryActionStyle::setWorking(bool working)
{
    // The early return keeps a repeated true from restarting the spin mid-turn.
    if (m_working == working)
        return;
    m_working = working;
    if (working)
        m_spin.start();
    else
        m_spin.stop();
    m_button->update();
}

EnterprisePrimaryActionStyle::Look EnterprisePrimaryActionStyle::look(bool enabled, qreal pressAmount)
{
    // A disabled button ignores the press amount and is drawn at 0.46 opacity.
    const qreal pressed = enabled ? pressAmount : 0.0;
    auto between = [pressed](qreal resting, qreal down) { return resting + (down - resting) * pressed; };
    // At full press this gives scale 0.98, shadow alpha 0.08, blur 3 and drop 1, against 1.0,
    // 0.24, 9 and 4 at rest. Halfway gives scale 0.99 and blur 6.
    return {enabled ? 1.0 : 0.46, between(1.0, 0.98), between(0.24, 0.08), between(9, 3), between(4, 1)};
}

void EnterprisePrimaryActionStyle::pressChanged(bool down)
{
    const qreal target = down ? 1.0 : 0.0;
    // The animation restarts from the current amount, so a release mid-press turns back from where
    // it is without a jump.
    m_press.stop();
    // With reduced motion, the amount jumps straight to its target.
    if (EnterpriseAccessibility::instance().reduceMotion()) {
        m_pressAmount = target;
        m_button->update();
        return;
    }
    m_press.setStartValue(m_pressAmount);
    m_press.setEndValue(target);
    m_press.start();
}

bool EnterprisePrimaryActionStyle::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_button && event->type() == QEvent::Paint) {
        QPainter painter(m_button);
        paint(painter);
        // Returning true stops the button's own painting.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void EnterprisePrimaryActionStyle::paint(QPainter &painter) const
{
    const Look current = look(m_button->isEnabled(), m_pressAmount);
    // The body leaves 5 px at each side and 9 px below for the shadow.
    const QRectF body = QRectF(m_button->rect()).adjusted(kShadowSide, 0, -kShadowSide, -kShadowBelow);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(current.opacity);
    // The scale is applied about the body's centre, so a press shrinks the button in place.
    painter.translate(body.center());
    painter.scale(current.scale, current.scale);
    painter.translate(-body.center());

    paintSoftShadow(painter, body, kActionCornerRadius,
                    EnterprisePalette::withOpacity(EnterprisePalette::accent(), current.shadowOpacity),
                    current.shadowBlur, QPointF(0, current.shadowOffsetY));
    QLinearGradient fill(body.topLeft(), body.bottomRight());
    fill.setColorAt(0.0, EnterprisePalette::accent());
    fill.setColorAt(1.0, EnterprisePalette::ocean());
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(body, kActionCornerRadius, kActionCornerRadius);
    // A focus ring 2 px inside the body, with the radius reduced by 2 so the ring stays parallel
    // to the edge.
    if (m_button->hasFocus()) {
        painter.setPen(QPen(EnterprisePalette::withOpacity(Qt::white, 0.7), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(body.adjusted(2, 2, -2, -2), kActionCornerRadius - 2,
                                kActionCornerRadius - 2);
    }
    paintLabel(painter, body);
}

qreal EnterprisePrimaryActionStyle::leadingWidth() const
{
    // The spinner's slot counts only while working, and the icon's slot only when an icon is set.
    qreal width = m_working ? kActionSpinnerSize + kSpinnerSpacing : 0;
    if (!m_button->icon().isNull())
        width += m_button->iconSize().width() + kIconSpacing;
    return width;
}

QSize EnterprisePrimaryActionStyle::fittingSize() const
{
    const QFontMetricsF metrics(m_button->font());
    const qreal label = leadingWidth() + metrics.horizontalAdvance(m_button->text());
    // The content width is rounded up, then 18 px of padding per side, 5 px of shadow per side and
    // 1 px of slack are added.
    return {static_cast<int>(std::ceil(label)) + 2 * kSpace18 + 2 * kShadowSide + 1,
            m_button->minimumHeight()};
}

void EnterprisePrimaryActionStyle::paintLabel(QPainter &painter, const QRectF &body) const
{
    const QFontMetricsF metrics(m_button->font());
    const QRectF inner = body.adjusted(kSpace18, kSpace12, -kSpace18, -kSpace12);
    const qreal leading = leadingWidth();
    // The title is elided to whatever width is left after the spinner and the icon.
    const QString title = metrics.elidedText(m_button->text(), Qt::ElideRight, inner.width() - leading);
    const qreal textWidth = metrics.horizontalAdvance(title);
    // The spinner, icon and text are centred as one group.
    qreal x = inner.center().x() - (leading + textWidth) / 2;
    if (m_working) {
        const QRectF spinner(x, inner.center().y() - kActionSpinnerSize / 2.0, kActionSpinnerSize,
                             kActionSpinnerSize);
        paintSpinner(painter, spinner, Qt::white, m_spin.currentValue().toReal());
        x += kActionSpinnerSize + kSpinnerSpacing;
    }
    if (!m_button->icon().isNull()) {
        const QSize iconSize = m_button->iconSize();
        const QPixmap icon = m_button->icon().pixmap(iconSize, m_button->devicePixelRatioF());
        painter.drawPixmap(QPointF(x, inner.center().y() - iconSize.height() / 2.0), icon);
        x += iconSize.width() + kIconSpacing;
    }
    painter.setPen(Qt::white);
    painter.setFont(m_button->font());
    // One extra pixel keeps fractional text widths from clipping the last glyph.
    painter.drawText(QRectF(x, inner.top(), textWidth + 1, inner.height()), Qt::AlignVCenter | Qt::AlignLeft,
                     title);
}

} // namespace calderwick
