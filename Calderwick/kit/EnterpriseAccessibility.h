#pragma once

#include <QObject>

#include <memory>

namespace calderwick {

class DesktopAccessibilitySettings;

/// The two accessibility settings the visual kit follows: reduced motion (transitions, hover
/// and press animations and the drifting background stand still) and increased contrast.
/// They start as motion on and standard contrast; the application calls `followDesktop()` so
/// that they track the desktop's settings. GUI thread only.
class EnterpriseAccessibility final : public QObject
{
    Q_OBJECT

public:
    static EnterpriseAccessibility &instance();
    ~EnterpriseAccessibility() override;

    [[nodiscard]] bool reduceMotion() const { return m_reduceMotion; }
    [[nodiscard]] bool increasedContrast() const { return m_increasedContrast; }
    void setReduceMotion(bool reduceMotion);
    void setIncreasedContrast(bool increasedContrast);

    /// Takes the desktop's settings now and whenever they change.
    void followDesktop();

signals:
    void reduceMotionChanged(bool reduceMotion);
    void increasedContrastChanged(bool increasedContrast);

private:
    EnterpriseAccessibility();
    void takeDesktopSettings();

    bool m_reduceMotion = false;
    bool m_increasedContrast = false;
    std::unique_ptr<DesktopAccessibilitySettings> m_desktop;
};

} // namespace calderwick
