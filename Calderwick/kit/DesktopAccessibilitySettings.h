#pragma once

#include <functional>
#include <memory>

namespace calderwick {

/// The desktop's animation and contrast settings, read and watched through GSettings
/// ("org.gnome.desktop.interface" enable-animations, "org.gnome.desktop.a11y.interface"
/// high-contrast). Where a schema is not installed its setting reads as the default: animations
/// on, standard contrast. Changes are reported on the thread that runs the GLib main context
/// (the GUI thread under Qt's GLib event dispatcher). Kept free of Qt so that GLib's headers
/// and Qt's keywords never meet.
class DesktopAccessibilitySettings
{
public:
    explicit DesktopAccessibilitySettings(std::function<void()> onChange);
    ~DesktopAccessibilitySettings();
    DesktopAccessibilitySettings(const DesktopAccessibilitySettings &) = delete;
    DesktopAccessibilitySettings &operator=(const DesktopAccessibilitySettings &) = delete;

    [[nodiscard]] bool animationsEnabled() const;
    [[nodiscard]] bool highContrast() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace calderwick
