/*
 * Holds the application-wide reduced-motion and increased-contrast flags and emits a signal only
 * when one really changes. After followDesktop the desktop watcher calls back on each change and
 * both flags are read again, reduced motion being the inverse of enabled animations.
 */
#include "EnterpriseAccessibility.h"

#include "Calderwick/kit/DesktopAccessibilitySettings.h"

namespace calderwick {

EnterpriseAccessibility &EnterpriseAccessibility::instance()
{
    static EnterpriseAccessibility settings;
    return settings;
}

EnterpriseAccessibility::EnterpriseAccessibility() = default;
EnterpriseAccessibility::~EnterpriseAccessibility() = default;

void EnterpriseAccessibility::setReduceMotion(bool reduceMotion)
{
    if (m_reduceMotion == reduceMotion)
        return;
    m_reduceMotion = reduceMotion;
    emit reduceMotionChanged(reduceMotion);
}

void EnterpriseAccessibility::setIncreasedContrast(bool increasedContrast)
{
    if (m_increasedContrast == increasedContrast)
        return;
    m_increasedContrast = increasedContrast;
    emit increasedContrastChanged(increasedContrast);
}

void EnterpriseAccessibility::followDesktop()
{
    // A repeated call keeps the first watcher.
    if (m_desktop)
        return;
    m_desktop = std::make_unique<DesktopAccessibilitySettings>([this] { takeDesktopSettings(); });
    // The watcher reports only later changes, so the current desktop values are taken here.
    takeDesktopSettings();
}

void EnterpriseAccessibility::takeDesktopSettings()
{
    setReduceMotion(!m_desktop->animationsEnabled());
    setIncreasedContrast(m_desktop->highContrast());
}

} // namespace calderwick
