#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace brannoway {

/// An instant, to the microsecond (finer fractions are truncated).
using EnterpriseDate = std::chrono::sys_time<std::chrono::microseconds>;

enum class FractionRule
{
    Forbidden,
    Required,
    Optional
};

/// Reads the internet date-time form "2026-03-01T08:00:00Z" or "...+08:00", with a
/// fraction of one or more digits after the seconds as `fraction` says. The text is
/// read exactly as given: no white space, a "T" and a zone are required, and the date
/// and time must exist (no 30 February, no hour 24).
std::optional<EnterpriseDate> parseInternetDateTime(std::string_view text, FractionRule fraction);

/// Reads "yyyy-MM-ddTHH:mm:ss" followed by exactly `fractionDigits` digits of fraction
/// (none when 0), without a zone, as a UTC time.
std::optional<EnterpriseDate> parseZonelessDateTime(std::string_view text, int fractionDigits);

/// Writes "2026-03-01T08:00:00Z", or with three fraction digits when asked.
std::string formatInternetDateTime(EnterpriseDate date, bool withMilliseconds = false);

} // namespace brannoway
