#pragma once

#include <QSequentialAnimationGroup>
#include <QWidget>

namespace calderwick {

/// The backdrop of the sign-in screen: a deep diagonal gradient with two soft glows that drift
/// slowly back and forth, or stand still at their first positions while motion is reduced.
/// It takes no input and is left out of keyboard focus.
class EnterpriseAuroraBackground : public QWidget
{
    Q_OBJECT

public:
    explicit EnterpriseAuroraBackground(QWidget *parent = nullptr);

    /// Whether the glows are drifting.
    [[nodiscard]] bool isDrifting() const { return m_drifting; }
    /// How far the glows stand between their first (0) and second (1) positions.
    [[nodiscard]] qreal drift() const { return m_drift; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void startMotionIfNeeded();
    void setDrift(qreal drift);

    bool m_drifting = false;
    qreal m_drift = 0.0;
    bool m_shownOnce = false;
    QSequentialAnimationGroup m_motion;
};

} // namespace calderwick
