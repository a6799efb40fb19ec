/*
 * Small checks built on the text helpers and the timestamp parsers, each returning a trimmed
 * value, an instant, or a yes or no.
 */
#include "ValueRules.h"

#include "Brannoway/support/Text.h"

namespace brannoway {

std::optional<std::string> nonBlank(std::string_view text)
{
    std::string result = text::trimmed(text);
    if (result.empty())
        return std::nullopt;
    return result;
}

bool isInternetDateTime(std::string_view text)
{
    // Between them, the two fraction rules accept a fraction or none.
    return parseInternetDateTime(text, FractionRule::Forbidden).has_value() ||
           parseInternetDateTime(text, FractionRule::Required).has_value();
}

std::optional<EnterpriseDate> parseInternetOrZonelessDateTime(std::string_view text)
{
    const std::string trimmedText = text::trimmed(text);
    // Comparing with the trimmed copy refuses any surrounding white space rather than removing it.
    if (trimmedText.empty() || trimmedText != text)
        return std::nullopt;
    if (text::characterCount(text) > 40)
        return std::nullopt;
    if (auto date = parseInternetDateTime(text, FractionRule::Required))
        return date;
    if (auto date = parseInternetDateTime(text, FractionRule::Forbidden))
        return date;
    // Each zoneless form needs an exact digit count, so "2026-03-01T08:00:00.123" fails with 6 and
    // succeeds with 3.
    for (const int digits : {6, 3, 0}) {
        if (auto date = parseZonelessDateTime(text, digits))
            return date;
    }
    return std::nullopt;
}

std::optional<std::string> identifierSegment(std::string_view value)
{
    std::string segment = text::trimmed(value);
    // The 128 limit counts bytes of the trimmed value, not characters.
    if (segment.empty() || segment.size() > 128 || segment == "." || segment == ".." ||
        !text::isValidUtf8(segment))
        return std::nullopt;
    for (char32_t scalar : text::toScalars(segment)) {
        // Only these four ASCII marks may join the letters, marks and numbers of any script.
        const bool mark = scalar == U'-' || scalar == U'.' || scalar == U'_' || scalar == U':';
        if (!mark && !text::isAlphanumeric(scalar))
            return std::nullopt;
    }
    return segment;
}

bool hasCharacterCount(std::string_view text, std::size_t minimum, std::size_t maximum)
{
    const std::size_t length = text::characterCount(text);
    return length >= minimum && length <= maximum;
}

bool isTrimmedPlainText(std::string_view text, std::size_t minimum, std::size_t maximum)
{
    // UTF-8 validity is checked before the text is split into scalars.
    if (!text::isValidUtf8(text) || !text::isTrimmed(text) || !hasCharacterCount(text, minimum, maximum))
        return false;
    for (char32_t scalar : text::toScalars(text)) {
        // Scalars of category Cc or Cf anywhere in the text are refused.
        if (text::isControl(scalar))
            return false;
    }
    return true;
}

} // namespace brannoway
