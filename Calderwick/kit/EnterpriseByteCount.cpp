/*
 * Formats a signed byte count in decimal units. Zero gives "0 KB" and a negative count gets a
 * leading minus. Under 1000 shows whole bytes, and larger counts are divided by 1000 per unit
 * until the rounded figure drops below 1000 or the units run out.
 */
#include "EnterpriseByteCount.h"

#include <array>
#include <cmath>

namespace calderwick {

namespace {

struct Unit
{
    const char *name;
    int decimals;
};
constexpr std::array<Unit, 5> kUnits{{{"KB", 0}, {"MB", 1}, {"GB", 2}, {"TB", 2}, {"PB", 2}}};

QString magnitudeText(double bytes)
{
    if (bytes < 1000)
        return QString::number(static_cast<std::int64_t>(bytes)) + QStringLiteral(" 字节");
    double value = bytes / 1000;
    std::size_t unit = 0;
    // Rounding may carry a value up to the next unit ("999.96 KB" is "1 MB").
    while (unit + 1 < kUnits.size() &&
           std::round(value * std::pow(10, kUnits[unit].decimals)) / std::pow(10, kUnits[unit].decimals) >=
               1000) {
        value /= 1000;
        ++unit;
    }
    QString number = QString::number(value, 'f', kUnits[unit].decimals);
    // Trimming only after a decimal point keeps whole numbers such as "10" intact.
    if (number.contains(QLatin1Char('.'))) {
        while (number.endsWith(QLatin1Char('0')))
            number.chop(1);
        if (number.endsWith(QLatin1Char('.')))
            number.chop(1);
    }
    return number + QLatin1Char(' ') + QLatin1String(kUnits[unit].name);
}

} // namespace

QString enterpriseByteCountText(std::int64_t bytes)
{
    if (bytes == 0)
        return QStringLiteral("0 KB");
    const double magnitude = std::abs(static_cast<double>(bytes));
    return (bytes < 0 ? QStringLiteral("-") : QString()) + magnitudeText(magnitude);
}

} // namespace calderwick
