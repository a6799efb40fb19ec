/*
 * Turns the refreshing flag, last refresh time, last error and service health into one status line
 * with a symbol and a tint, and draws it on a capsule of that tint. `setStatus` stores the four
 * inputs and calls `refresh`, which recomputes the presentation through the static
 * `presentation()` and pushes tint, symbol, text and accessible name into the spinner, symbol view
 * and label. The spinner and symbol take turns, chosen by `showsSpinner`, which also follows the
 * reduce-motion setting. `paintEvent` reads the same tint.
 */
#include "EnterpriseSyncStatus.h"

#include "Calderwick/kit/EnterpriseAccessibility.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>

namespace calderwick {

namespace {

// Both the spinner and the symbol view get this size, so the row keeps its height whichever of
// them is visible.
constexpr int kIconSize = 12;

QString shortTime(EnterpriseSyncStatus::TimePoint time)
{
    // Milliseconds since the epoch are truncated from the clock's finer ticks, then taken as local
    // time.
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch());
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(milliseconds.count());
    // Only the time of day is shown, so a refresh yesterday at 14:05 reads the same as one today
    // at 14:05.
    return QLocale::system().toString(local.time(), QLocale::ShortFormat);
}

} // namespace

EnterpriseSyncStatus::Presentation
EnterpriseSyncStatus::presentation(bool isRefreshing, const std::optional<TimePoint> &lastRefreshedAt,
                                   const std::optional<std::string> &error,
                                   const std::optional<brannoway::EnterpriseServiceHealth> &serviceHealth)
{
    // The checks run in order and the first match wins: while refreshing, an unhealthy service or
    // an error is not shown until the refresh ends.
    if (isRefreshing)
        return {QStringLiteral("正在同步真实数据"), "arrow.triangle.2.circlepath", Tint::Accent};
    if (serviceHealth && !serviceHealth->isHealthy())
        return {QStringLiteral("服务健康检查未通过"), "exclamationmark.triangle.fill", Tint::Warning};
    // An error that holds an empty string counts as no error.
    if (error && !error->empty())
        return {QStringLiteral("部分数据同步异常"), "exclamationmark.triangle.fill", Tint::Warning};
    // Reached only when healthy or unchecked and without error; with no refresh time yet there is
    // no time to show.
    if (!lastRefreshedAt)
        return {QStringLiteral("等待服务检测"), "clock", Tint::Secondary};
    return {QStringLiteral("线上服务可达 · ") + shortTime(*lastRefreshedAt), "checkmark.circle.fill",
            Tint::Seafoam};
}

// The symbol starts as a clock with a default colour; the `refresh` at the end of the constructor
// replaces both.
EnterpriseSyncStatus::EnterpriseSyncStatus(QWidget *parent)
    : QWidget(parent)
    , m_spinner(new EnterpriseProgressIndicator(kIconSize, this))
    , m_symbol(new EnterpriseSymbolView("clock", kIconSize, QColor(), this))
    , m_text(new QLabel(this))
{
    // Plain text keeps a time or message from being read as markup.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setFont(enterpriseFont(EnterpriseTextStyle::Caption, QFont::DemiBold));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 7, 10, 7);
    layout->setSpacing(6);
    layout->addWidget(m_spinner);
    layout->addWidget(m_symbol);
    layout->addWidget(m_text);
    // Maximum horizontal policy keeps the capsule no wider than its contents; the height stays
    // fixed.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // Turning reduce motion on or off while refreshing swaps the spinner for the symbol, so the
    // view is rebuilt.
    connect(&EnterpriseAccessibility::instance(), &EnterpriseAccessibility::reduceMotionChanged, this,
            [this] { refresh(); });
    refresh();
}

void EnterpriseSyncStatus::setStatus(bool isRefreshing, std::optional<TimePoint> lastRefreshedAt,
                                     std::optional<std::string> error,
                                     std::optional<brannoway::EnterpriseServiceHealth> serviceHealth)
{
    m_isRefreshing = isRefreshing;
    m_lastRefreshedAt = lastRefreshedAt;
    m_error = std::move(error);
    m_serviceHealth = std::move(serviceHealth);
    refresh();
}

void EnterpriseSyncStatus::setStatus(const brannoway::EnterpriseStoreStatus &status,
                                     const brannoway::EnterpriseDashboardSlice &dashboard)
{
    // Empty stays empty; otherwise the stored time is assigned into a `TimePoint`.
    std::optional<TimePoint> refreshedAt;
    if (status.lastRefreshedAt)
        refreshedAt = *status.lastRefreshedAt;
    setStatus(status.isRefreshing, refreshedAt, status.lastError, dashboard.serviceHealth);
}

bool EnterpriseSyncStatus::showsSpinner() const
{
    // With reduce motion on, a refresh shows the accent-tinted symbol instead of the spinner.
    return m_isRefreshing && !EnterpriseAccessibility::instance().reduceMotion();
}

QColor EnterpriseSyncStatus::tintColor() const
{
    // Secondary has no fixed palette colour; it falls through to the secondary text colour of this
    // widget's own palette.
    switch (m_presentation.tint) {
    case Tint::Accent:
        return EnterprisePalette::accent();
    case Tint::Warning:
        return EnterprisePalette::warning();
    case Tint::Seafoam:
        return EnterprisePalette::seafoam();
    case Tint::Secondary:
        break;
    }
    return enterpriseSecondaryText(palette());
}

void EnterpriseSyncStatus::refresh()
{
    // Must come first: `tintColor` and `showsSpinner` callers below read `m_presentation`.
    m_presentation = presentation(m_isRefreshing, m_lastRefreshedAt, m_error, m_serviceHealth);
    const QColor tint = tintColor();
    m_spinner->setColor(tint);
    m_spinner->setVisible(showsSpinner());
    m_symbol->setSymbol(m_presentation.symbol);
    m_symbol->setColor(tint);
    // The symbol is visible exactly when the spinner is not.
    m_symbol->setVisible(!showsSpinner());
    m_text->setText(m_presentation.text);
    QPalette textPalette = m_text->palette();
    textPalette.setColor(QPalette::WindowText, tint);
    m_text->setPalette(textPalette);
    setAccessibleName(QStringLiteral("线上数据状态：") + m_presentation.text);
    // The capsule fill depends on the tint, so it is repainted.
    update();
}

void EnterpriseSyncStatus::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The tint at 11% opacity fills the whole capsule behind the coloured text.
    painter.setBrush(EnterprisePalette::withOpacity(tintColor(), 0.11));
    // Half the height makes the ends semicircles: a 26-pixel-high widget gets a radius of 13.
    const qreal radius = height() / 2.0;
    painter.drawRoundedRect(rect(), radius, radius);
}

} // namespace calderwick
