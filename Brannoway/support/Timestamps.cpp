/*
 * Parses and writes timestamps by hand, with a small cursor over the text. `readDateAndTime` reads
 * the fixed-width fields. `parseInternetDateTime` and `parseZonelessDateTime` then take a fraction
 * and, for the first, a zone, and both require the end of the text. `toDate` checks that the date
 * and time exist and shifts the local time by the offset into a UTC instant. Any failure yields
 * nullopt, and a cursor is abandoned after its first failed step.
 */
#include "Timestamps.h"

#include <cstdio>

namespace brannoway {

namespace {

class Cursor
{
public:
    explicit Cursor(std::string_view text)
        : m_text(text)
    {
    }

    // The length is checked first, so a short text is never read past its end. A non-digit returns
    // false after advancing and leaves `value` half-built; callers discard it, since they stop at
    // the first failure.
    bool digits(int count, int &value)
    {
        if (m_position + static_cast<std::size_t>(count) > m_text.size())
            return false;
        value = 0;
        for (int i = 0; i < count; ++i) {
            const char c = m_text[m_position++];
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + (c - '0');
        }
        return true;
    }

    bool literal(char expected)
    {
        if (m_position >= m_text.size() || m_text[m_position] != expected)
            return false;
        ++m_position;
        return true;
    }

    bool peek(char expected) const { return m_position < m_text.size() && m_text[m_position] == expected; }
    [[nodiscard]] bool atEnd() const { return m_position == m_text.size(); }

    /// Reads one or more digits of a fraction; returns the digit count (0 when none).
    int fraction(std::int64_t &micros)
    {
        int count = 0;
        micros = 0;
        // Digits beyond the sixth are consumed but dropped, which truncates to microseconds, and
        // shorter fractions are scaled up. ".5" gives 500000, and ".1234567" gives 123456 with a
        // count of 7.
        while (m_position < m_text.size() && m_text[m_position] >= '0' && m_text[m_position] <= '9') {
            if (count < 6)
                micros = micros * 10 + (m_text[m_position] - '0');
            ++count;
            ++m_position;
        }
        for (int i = count; i < 6; ++i)
            micros *= 10;
        return count;
    }

private:
    std::string_view m_text;
    std::size_t m_position = 0;
};

struct LocalTime
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

bool readDateAndTime(Cursor &cursor, LocalTime &t)
{
    return cursor.digits(4, t.year) && cursor.literal('-') && cursor.digits(2, t.month) &&
           cursor.literal('-') && cursor.digits(2, t.day) && cursor.literal('T') &&
           cursor.digits(2, t.hour) && cursor.literal(':') && cursor.digits(2, t.minute) &&
           cursor.literal(':') && cursor.digits(2, t.second);
}

std::optional<EnterpriseDate> toDate(const LocalTime &t, std::int64_t micros, int offsetMinutes)
{
    using namespace std::chrono;
    const year_month_day ymd{year{t.year}, month{static_cast<unsigned>(t.month)},
                             day{static_cast<unsigned>(t.day)}};
    // `ok()` refuses dates such as 30 February. Each time field comes from two digits, so only the
    // upper bounds need checking, and second 60 is refused.
    if (!ymd.ok() || t.hour > 23 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    const auto local = sys_days{ymd} + hours{t.hour} + minutes{t.minute} + seconds{t.second};
    // Subtracting the offset turns local time into UTC: "08:00:00+08:00" becomes 00:00:00Z.
    return EnterpriseDate{local - minutes{offsetMinutes}} + microseconds{micros};
}

} // namespace

std::optional<EnterpriseDate> parseInternetDateTime(std::string_view text, FractionRule fraction)
{
    Cursor cursor(text);
    LocalTime t;
    if (!readDateAndTime(cursor, t))
        return std::nullopt;
    std::int64_t micros = 0;
    if (cursor.literal('.')) {
        if (fraction == FractionRule::Forbidden)
            return std::nullopt;
        const int count = cursor.fraction(micros);
        if (count < 1)
            return std::nullopt;
    } else if (fraction == FractionRule::Required) {
        return std::nullopt;
    }
    int offsetMinutes = 0;
    if (!cursor.literal('Z')) {
        // The sign is peeked before it is consumed, because the literal checks below advance past
        // it.
        const bool negative = cursor.peek('-');
        if (!cursor.literal('+') && !cursor.literal('-'))
            return std::nullopt;
        int hours = 0;
        int minutes = 0;
        if (!cursor.digits(2, hours) || !cursor.literal(':') || !cursor.digits(2, minutes) || hours > 23 ||
            minutes > 59)
            return std::nullopt;
        // "-05:30" gives -330, and subtracting -330 minutes in `toDate` adds five and a half
        // hours.
        offsetMinutes = (negative ? -1 : 1) * (hours * 60 + minutes);
    }
    if (!cursor.atEnd())
        return std::nullopt;
    return toDate(t, micros, offsetMinutes);
}

std::optional<EnterpriseDate> parseZonelessDateTime(std::string_view text, int fractionDigits)
{
    Cursor cursor(text);
    LocalTime t;
    if (!readDateAndTime(cursor, t))
        return std::nullopt;
    std::int64_t micros = 0;
    if (fractionDigits > 0) {
        // The fraction must have exactly `fractionDigits` digits: with 3, ".123456" counts 6 and
        // is refused. With 0 or fewer, a '.' is left unread and the end check refuses it.
        if (!cursor.literal('.') || cursor.fraction(micros) != fractionDigits)
            return std::nullopt;
    }
    if (!cursor.atEnd())
        return std::nullopt;
    return toDate(t, micros, 0);
}

std::string formatInternetDateTime(EnterpriseDate date, bool withMilliseconds)
{
    using namespace std::chrono;
    // Flooring to days keeps the time of day non-negative for instants before 1970.
    const auto days = floor<std::chrono::days>(date);
    const year_month_day ymd{days};
    const hh_mm_ss<microseconds> time{date - days};
    char buffer[40];
    const int year = static_cast<int>(ymd.year());
    if (withMilliseconds) {
        // Milliseconds are the microseconds truncated, so 123456 gives 123.
        std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", year,
                      static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                      static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                      static_cast<int>(time.seconds().count()),
                      static_cast<int>(time.subseconds().count() / 1000));
    } else {
        std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02dZ", year,
                      static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                      static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                      static_cast<int>(time.seconds().count()));
    }
    return buffer;
}

} // namespace brannoway
