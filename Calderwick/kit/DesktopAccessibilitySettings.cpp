#include "DesktopAccessibilitySettings.h"

// GIO's headers name struct members `signals`, which Qt defines as a macro: a unity batch may
// have included Qt before this source.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <string>

namespace calderwick {

namespace {

/// The settings object of a schema, or null when the schema (or its key) is not installed:
/// GSettings aborts the process on an unknown schema, so it is looked up first.
GSettings *settingsWithKey(const char *schemaID, const char *key)
{
    GSettingsSchemaSource *source = g_settings_schema_source_get_default();
    if (source == nullptr)
        return nullptr;
    GSettingsSchema *schema = g_settings_schema_source_lookup(source, schemaID, TRUE);
    if (schema == nullptr)
        return nullptr;
    const bool hasKey = g_settings_schema_has_key(schema, key) != FALSE;
    g_settings_schema_unref(schema);
    return hasKey ? g_settings_new(schemaID) : nullptr;
}

} // namespace

struct DesktopAccessibilitySettings::Impl
{
    static constexpr const char *kAnimationsKey = "enable-animations";
    static constexpr const char *kContrastKey = "high-contrast";

    std::function<void()> onChange;
    GSettings *interface = nullptr;
    GSettings *accessibility = nullptr;

    static void changed(GSettings * /*settings*/, gchar * /*key*/, gpointer data)
    {
        static_cast<Impl *>(data)->onChange();
    }

    void watch(GSettings *settings, const char *key)
    {
        if (settings == nullptr)
            return;
        const std::string signal = std::string("changed::") + key;
        g_signal_connect(settings, signal.c_str(), G_CALLBACK(&Impl::changed), this);
    }

    static void release(GSettings *settings, Impl *owner)
    {
        if (settings == nullptr)
            return;
        g_signal_handlers_disconnect_by_data(settings, owner);
        g_object_unref(settings);
    }
};

DesktopAccessibilitySettings::DesktopAccessibilitySettings(std::function<void()> onChange)
    : m_impl(std::make_unique<Impl>())
{
    m_impl->onChange = std::move(onChange);
    m_impl->interface = settingsWithKey("org.gnome.desktop.interface", Impl::kAnimationsKey);
    m_impl->accessibility = settingsWithKey("org.gnome.desktop.a11y.interface", Impl::kContrastKey);
    m_impl->watch(m_impl->interface, Impl::kAnimationsKey);
    m_impl->watch(m_impl->accessibility, Impl::kContrastKey);
}

DesktopAccessibilitySettings::~DesktopAccessibilitySettings()
{
    Impl::release(m_impl->interface, m_impl.get());
    Impl::release(m_impl->accessibility, m_impl.get());
}

bool DesktopAccessibilitySettings::animationsEnabled() const
{
    if (m_impl->interface == nullptr)
        return true;
    return g_settings_get_boolean(m_impl->interface, Impl::kAnimationsKey) != FALSE;
}

bool DesktopAccessibilitySettings::highContrast() const
{
    if (m_impl->accessibility == nullptr)
        return false;
    return g_settings_get_boolean(m_impl->accessibility, Impl::kContrastKey) != FALSE;
}

} // namespace calderwick
