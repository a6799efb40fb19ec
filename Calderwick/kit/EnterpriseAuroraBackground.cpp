#include "EnterpriseAuroraBackground.h"

#include "Calderwick/kit/EnterpriseAccessibility.h"
#include "Calderwick/kit/EnterprisePalette.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QWindow>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace calderwick {

namespace {

constexpr std::chrono::milliseconds kHalfCycle{8000};

struct Glow
{
    qreal diameter;
    qreal blur;
    QPointF restingOffset;
    QPointF driftedOffset;
};

constexpr Glow kSeafoamGlow{520, 70, {190, -120}, {280, -190}};
constexpr Glow kWhiteGlow{420, 92, {-240, 210}, {-310, 270}};

// The glows fade out over 140 and 184 pixels, so moving one by a few pixels changes no pixel by
// more than about one level in 255: they move in steps of that size, and most ticks draw nothing.
constexpr qreal kStepPixels = 4;

QColor seafoamGlowColor()
{
    return EnterprisePalette::withOpacity(EnterprisePalette::seafoam(), 0.2);
}

QColor whiteGlowColor()
{
    return EnterprisePalette::withOpacity(Qt::white, 0.08);
}

/// The side of the square a glow's layer covers: the disc and its blur.
qreal layerSide(const Glow &glow)
{
    return glow.diameter + 2 * glow.blur;
}

/// A filled circle seen through a blur, on a transparent square of its own: full colour inside,
/// fading to nothing across the blur.
QPixmap renderGlow(const Glow &glow, const QColor &color, qreal ratio)
{
    const qreal side = layerSide(glow);
    QPixmap layer(QSize(qCeil(side), qCeil(side)) * ratio);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = side / 2;
    const QPointF centre(radius, radius);
    QRadialGradient gradient(centre, radius);
    QColor clear = color;
    clear.setAlpha(0);
    gradient.setColorAt(0.0, color);
    gradient.setColorAt((glow.diameter / 2 - glow.blur) / radius, color);
    gradient.setColorAt(1.0, clear);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(centre, radius, radius);
    return layer;
}

/// The eased position between the two ends after `motionTime` of gliding forth and back.
qreal driftAt(std::chrono::milliseconds motionTime)
{
    const auto cycle = 2 * kHalfCycle.count();
    const auto within = motionTime.count() % cycle;
    const auto fromStart = within <= kHalfCycle.count() ? within : cycle - within;
    const qreal progress = static_cast<qreal>(fromStart) / static_cast<qreal>(kHalfCycle.count());
    return (1.0 - std::cos(std::numbers::pi * progress)) / 2.0;
}

qreal travel(const Glow &glow)
{
    const QPointF path = glow.driftedOffset - glow.restingOffset;
    return std::hypot(path.x(), path.y());
}

/// The drift rounded to the steps in which the glow that travels furthest moves `kStepPixels`.
qreal steppedDrift(qreal drift)
{
    static const qreal steps = std::ceil(std::max(travel(kSeafoamGlow), travel(kWhiteGlow)) / kStepPixels);
    return std::round(drift * steps) / steps;
}

QRect glowArea(const QRect &bounds, const Glow &glow, qreal drift)
{
    const QPointF centre =
        QRectF(bounds).center() + glow.restingOffset + (glow.driftedOffset - glow.restingOffset) * drift;
    const int side = qCeil(layerSide(glow));
    return {qRound(centre.x() - side / 2.0), qRound(centre.y() - side / 2.0), side, side};
}

} // namespace

EnterpriseAuroraBackground::EnterpriseAuroraBackground(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    m_frames.setInterval(1000 / kFramesPerSecond);
    connect(&m_frames, &QTimer::timeout, this, [this] { advance(); });
    connect(&EnterpriseAccessibility::instance(), &EnterpriseAccessibility::reduceMotionChanged, this,
            [this] {
                if (m_shownOnce)
                    startMotionIfNeeded();
            });
}

EnterpriseAuroraBackground::~EnterpriseAuroraBackground()
{
    // A background that is its own window closes that window only after this destructor:
    // what the window then reports must not reach this object any more.
    stopWatchingWindow();
}

void EnterpriseAuroraBackground::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    watchWindow();
    if (!m_shownOnce) {
        m_shownOnce = true;
        startMotionIfNeeded();
        return;
    }
    followScreenPresence();
}

void EnterpriseAuroraBackground::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    followScreenPresence();
}

void EnterpriseAuroraBackground::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        m_layersSize = QSize();
        m_seafoamLayer = QPixmap();
        update();
    }
}

bool EnterpriseAuroraBackground::eventFilter(QObject *watched, QEvent *event)
{
    // The window tells of being covered or uncovered only through its expose events.
    if (watched == m_watchedWindow && event->type() == QEvent::Expose)
        followScreenPresence();
    return QWidget::eventFilter(watched, event);
}

void EnterpriseAuroraBackground::watchWindow()
{
    QWindow *handle = window()->windowHandle();
    if (handle == m_watchedWindow)
        return;
    stopWatchingWindow();
    m_watchedWindow = handle;
    if (!handle)
        return;
    handle->installEventFilter(this);
    // Shown, hidden, minimised or restored: the window's own state comes after this widget's
    // show and hide events.
    connect(handle, &QWindow::visibilityChanged, this, [this] { followScreenPresence(); });
}

void EnterpriseAuroraBackground::stopWatchingWindow()
{
    if (!m_watchedWindow)
        return;
    m_watchedWindow->removeEventFilter(this);
    disconnect(m_watchedWindow, nullptr, this, nullptr);
    m_watchedWindow = nullptr;
}

bool EnterpriseAuroraBackground::isOnScreen() const
{
    const QWindow *handle = window()->windowHandle();
    if (!isVisible() || !handle || !handle->isExposed())
        return false;
    const QWindow::Visibility visibility = handle->visibility();
    return visibility != QWindow::Hidden && visibility != QWindow::Minimized;
}

void EnterpriseAuroraBackground::startMotionIfNeeded()
{
    m_frames.stop();
    m_run.invalidate();
    m_motionTime = std::chrono::milliseconds(0);
    m_drift = 0.0;
    m_drifting = !EnterpriseAccessibility::instance().reduceMotion();
    update();
    followScreenPresence();
}

void EnterpriseAuroraBackground::followScreenPresence()
{
    const bool animate = m_drifting && isOnScreen();
    if (animate == m_frames.isActive())
        return;
    if (animate) {
        m_run.start();
        m_frames.start();
        return;
    }
    m_frames.stop();
    m_motionTime += std::chrono::milliseconds(m_run.elapsed());
    m_run.invalidate();
}

void EnterpriseAuroraBackground::setCoveredArea(const QRegion &area)
{
    m_covered = area;
}

void EnterpriseAuroraBackground::advance()
{
    const qreal drift = steppedDrift(driftAt(m_motionTime + std::chrono::milliseconds(m_run.elapsed())));
    if (drift == m_drift)
        return;
    QRegion changed = QRegion(seafoamArea()) + QRegion(whiteArea());
    m_drift = drift;
    changed += QRegion(seafoamArea()) + QRegion(whiteArea());
    update(changed - m_covered);
}

QRect EnterpriseAuroraBackground::seafoamArea() const
{
    return glowArea(rect(), kSeafoamGlow, m_drift);
}

QRect EnterpriseAuroraBackground::whiteArea() const
{
    return glowArea(rect(), kWhiteGlow, m_drift);
}

void EnterpriseAuroraBackground::renderLayers()
{
    const qreal ratio = devicePixelRatioF();
    m_ground = QPixmap(size() * ratio);
    m_ground.setDevicePixelRatio(ratio);
    QPainter painter(&m_ground);
    QLinearGradient base(rect().topLeft(), rect().bottomRight());
    base.setColorAt(0.0, EnterprisePalette::deepInk());
    base.setColorAt(1.0, EnterprisePalette::ocean());
    painter.fillRect(rect(), base);
    painter.end();
    if (ratio != m_layersRatio || m_seafoamLayer.isNull()) {
        m_seafoamLayer = renderGlow(kSeafoamGlow, seafoamGlowColor(), ratio);
        m_whiteLayer = renderGlow(kWhiteGlow, whiteGlowColor(), ratio);
    }
    m_layersSize = size();
    m_layersRatio = ratio;
}

void EnterpriseAuroraBackground::paintEvent(QPaintEvent * /*event*/)
{
    if (m_layersSize != size() || m_layersRatio != devicePixelRatioF())
        renderLayers();
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_ground);
    painter.drawPixmap(seafoamArea().topLeft(), m_seafoamLayer);
    painter.drawPixmap(whiteArea().topLeft(), m_whiteLayer);
}

} // namespace calderwick
