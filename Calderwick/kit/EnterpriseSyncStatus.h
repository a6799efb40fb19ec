#pragma once

#include "Brannoway/dashboard/EnterpriseDashboardSlice.h"
#include "Brannoway/workspace/EnterpriseStoreStatus.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <chrono>
#include <optional>
#include <string>

class QLabel;

namespace calderwick {

class EnterpriseProgressIndicator;
class EnterpriseSymbolView;

/// The one-line state of the online data, on a capsule of its tint: syncing, a failed health
/// check, a failed part of the last refresh, nothing known yet, or reachable with the time of
/// the last refresh. It never shows the error's own message.
class EnterpriseSyncStatus final : public QWidget
{
    Q_OBJECT

public:
    using TimePoint = std::chrono::system_clock::time_point;

    enum class Tint
    {
        Accent,
        Warning,
        Secondary,
        Seafoam
    };
    struct Presentation
    {
        QString text;
        std::string symbol;
        Tint tint = Tint::Secondary;
        bool operator==(const Presentation &) const = default;
    };

    /// The line for a state: the first rule that holds wins (refreshing, unhealthy service,
    /// non-empty error, no refresh yet, reachable). The time is in the user's short time format.
    static Presentation presentation(bool isRefreshing, const std::optional<TimePoint> &lastRefreshedAt,
                                     const std::optional<std::string> &error,
                                     const std::optional<brannoway::EnterpriseServiceHealth> &serviceHealth);

    explicit EnterpriseSyncStatus(QWidget *parent = nullptr);

    /// Callers pass the workspace's refreshing flag, last refresh time, last error and health.
    void setStatus(bool isRefreshing, std::optional<TimePoint> lastRefreshedAt,
                   std::optional<std::string> error,
                   std::optional<brannoway::EnterpriseServiceHealth> serviceHealth);
    /// The line for the dashboard's refreshing flag, last refresh time, last error and health.
    void setStatus(const brannoway::EnterpriseStoreStatus &status,
                   const brannoway::EnterpriseDashboardSlice &dashboard);

    [[nodiscard]] const Presentation &currentPresentation() const { return m_presentation; }
    /// True while the spinner stands in place of the symbol.
    [[nodiscard]] bool showsSpinner() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    [[nodiscard]] QColor tintColor() const;

    bool m_isRefreshing = false;
    std::optional<TimePoint> m_lastRefreshedAt;
    std::optional<std::string> m_error;
    std::optional<brannoway::EnterpriseServiceHealth> m_serviceHealth;
    Presentation m_presentation;
    EnterpriseProgressIndicator *m_spinner;
    EnterpriseSymbolView *m_symbol;
    QLabel *m_text;
};

} // namespace calderwick
