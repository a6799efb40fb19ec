#include "EnterpriseAuroraBackground.h"

#include "Calderwick/kit/EnterpriseAccessibility.h"
#include "Calderwick/kit/EnterprisePalette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QVariantAnimation>

namespace calderwick {

namespace {

constexpr int kHalfCycleMilliseconds = 8000;

struct Glow
{
    qreal diameter;
    qreal blur;
    QPointF restingOffset;
    QPointF driftedOffset;
};

constexpr Glow kSeafoamGlow{520, 70, {190, -120}, {280, -190}};
constexpr Glow kWhiteGlow{420, 92, {-240, 210}, {-310, 270}};

/// A filled circle seen through a blur: full colour inside, fading to nothing across the blur.
void paintGlow(QPainter &painter, const QPointF &centre, const Glow &glow, const QColor &color)
{
    const qreal radius = glow.diameter / 2 + glow.blur;
    QRadialGradient gradient(centre, radius);
    QColor clear = color;
    clear.setAlpha(0);
    gradient.setColorAt(0.0, color);
    gradient.setColorAt((glow.diameter / 2 - glow.blur) / radius, color);
    gradient.setColorAt(1.0, clear);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(centre, radius, radius);
}

QVariantAnimation *halfCycle(qreal from, qreal to)
{
    auto *animation = new QVariantAnimation;
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(kHalfCycleMilliseconds);
    animation->setEasingCurve(QEasingCurve::InOutSine);
    return animation;
}

} // namespace

EnterpriseAuroraBackground::EnterpriseAuroraBackground(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // Forth and back again, for ever: the glows glide between their two positions.
    for (auto *step : {halfCycle(0.0, 1.0), halfCycle(1.0, 0.0)}) {
        connect(step, &QVariantAnimation::valueChanged, this,
                [this](const QVariant &value) { setDrift(value.toReal()); });
        m_motion.addAnimation(step);
    }
    m_motion.setLoopCount(-1);
    connect(&EnterpriseAccessibility::instance(), &EnterpriseAccessibility::reduceMotionChanged, this,
            [this] {
                if (m_shownOnce)
                    startMotionIfNeeded();
            });
}

void EnterpriseAuroraBackground::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        startMotionIfNeeded();
    }
}

void EnterpriseAuroraBackground::startMotionIfNeeded()
{
    m_motion.stop();
    if (EnterpriseAccessibility::instance().reduceMotion()) {
        m_drifting = false;
        setDrift(0.0);
        return;
    }
    m_drifting = true;
    m_motion.start();
}

void EnterpriseAuroraBackground::setDrift(qreal drift)
{
    m_drift = drift;
    update();
}

void EnterpriseAuroraBackground::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient base(rect().topLeft(), rect().bottomRight());
    base.setColorAt(0.0, EnterprisePalette::deepInk());
    base.setColorAt(1.0, EnterprisePalette::ocean());
    painter.fillRect(rect(), base);

    const QPointF centre = QRectF(rect()).center();
    auto glowCentre = [&](const Glow &glow) {
        return centre + glow.restingOffset + (glow.driftedOffset - glow.restingOffset) * m_drift;
    };
    paintGlow(painter, glowCentre(kSeafoamGlow), kSeafoamGlow,
              EnterprisePalette::withOpacity(EnterprisePalette::seafoam(), 0.2));
    paintGlow(painter, glowCentre(kWhiteGlow), kWhiteGlow, EnterprisePalette::withOpacity(Qt::white, 0.08));
}

} // namespace calderwick
