#pragma once

#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <chrono>

class QWindow;

namespace calderwick {

/// The backdrop of the sign-in screen: a deep diagonal gradient with two soft glows that drift
/// slowly back and forth, or stand still at their first positions while motion is reduced.
/// It takes no input and is left out of keyboard focus.
///
/// It is meant to sit behind a whole screen for a long time, so it keeps its cost low: the
/// gradient and the blurred glows are rendered once per size (and palette) and only composed
/// afterwards; the glows move on a clock of at most `kFramesPerSecond` ticks, in steps of a
/// few pixels that their soft edges make invisible, and only where they moved and the screen
/// does not cover them is anything repainted; and the clock stops while the background is
/// not on screen (hidden, its window minimised or reported as not exposed), going on where it
/// stopped once it is back.
class EnterpriseAuroraBackground final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kFramesPerSecond = 12;

    explicit EnterpriseAuroraBackground(QWidget *parent = nullptr);
    ~EnterpriseAuroraBackground() override;

    /// Whether the glows are drifting (motion is not reduced), on screen or not.
    [[nodiscard]] bool isDrifting() const { return m_drifting; }
    /// Whether the glows are moving now: drifting and on screen.
    [[nodiscard]] bool isAnimating() const { return m_frames.isActive(); }
    /// How far the glows stand between their first (0) and second (1) positions.
    [[nodiscard]] qreal drift() const { return m_drift; }

    /// Where the screen lays a surface over the background that lets it show through by a
    /// trace at most: moving glows are not repainted there. Everything else that paints the
    /// background (a resize, an uncovering) still draws it whole.
    void setCoveredArea(const QRegion &area);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startMotionIfNeeded();
    /// Runs the clock exactly while drifting and on screen.
    void followScreenPresence();
    [[nodiscard]] bool isOnScreen() const;
    void watchWindow();
    void stopWatchingWindow();
    void advance();
    void renderLayers();
    /// Where each glow's layer stands at the current drift, in whole pixels.
    [[nodiscard]] QRect seafoamArea() const;
    [[nodiscard]] QRect whiteArea() const;

    bool m_drifting = false;
    bool m_shownOnce = false;
    qreal m_drift = 0.0;
    /// Time the glows have moved before the current run of the clock.
    std::chrono::milliseconds m_motionTime{0};
    QElapsedTimer m_run;
    QTimer m_frames;
    QPointer<QWindow> m_watchedWindow;
    QRegion m_covered;

    QPixmap m_ground;
    QPixmap m_seafoamLayer;
    QPixmap m_whiteLayer;
    QSize m_layersSize;
    qreal m_layersRatio = 0.0;
};

} // namespace calderwick
