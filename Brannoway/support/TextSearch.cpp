/*
 * Compiles a regular expression once, in the constructor, into an ICU pattern held behind a
 * private pointer. Each query converts the UTF-8 text to an ICU string, builds a fresh matcher
 * over it and asks it one question. A pattern ICU refuses throws `std::invalid_argument`, a
 * matcher that cannot be made throws `std::runtime_error`, and a failing status while matching
 * gives false.
 */
#include "TextSearch.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <stdexcept>

namespace brannoway::text {

struct SearchPattern::Compiled
{
    std::unique_ptr<icu::RegexPattern> pattern;
};

SearchPattern::SearchPattern(std::string_view pattern, bool caseInsensitive)
    : m_compiled(std::make_unique<Compiled>())
{
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    const icu::UnicodeString source =
        icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size())));
    m_compiled->pattern.reset(icu::RegexPattern::compile(
        source, caseInsensitive ? UREGEX_CASE_INSENSITIVE : 0, parseError, status));
    // A null pattern with a success status is refused too, so every constructed object holds a
    // pattern for the queries to dereference.
    if (U_FAILURE(status) || !m_compiled->pattern)
        throw std::invalid_argument("invalid search pattern");
}

SearchPattern::~SearchPattern() = default;
SearchPattern::SearchPattern(SearchPattern &&) noexcept = default;
SearchPattern &SearchPattern::operator=(SearchPattern &&) noexcept = default;

namespace {

// A matcher per search: ICU's matchers are not shared between threads, the pattern is.
std::unique_ptr<icu::RegexMatcher> matcherOver(const icu::RegexPattern &pattern,
                                               const icu::UnicodeString &text)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern.matcher(text, status));
    if (U_FAILURE(status) || !matcher)
        throw std::runtime_error("ICU regular expression matcher unavailable");
    return matcher;
}

icu::UnicodeString unicodeOf(std::string_view text)
{
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

} // namespace

bool SearchPattern::isFoundIn(std::string_view text) const
{
    // The ICU string is declared before the matcher, which refers to it, so the string outlives
    // the matcher in each query.
    const icu::UnicodeString unicode = unicodeOf(text);
    const std::unique_ptr<icu::RegexMatcher> matcher = matcherOver(*m_compiled->pattern, unicode);
    UErrorCode status = U_ZERO_ERROR;
    const bool found = matcher->find(0, status);
    return U_SUCCESS(status) && found;
}

bool SearchPattern::matchesWhole(std::string_view text) const
{
    const icu::UnicodeString unicode = unicodeOf(text);
    const std::unique_ptr<icu::RegexMatcher> matcher = matcherOver(*m_compiled->pattern, unicode);
    UErrorCode status = U_ZERO_ERROR;
    const bool matched = matcher->matches(status);
    return U_SUCCESS(status) && matched;
}

bool SearchPattern::firstMatchIsWhole(std::string_view text) const
{
    const icu::UnicodeString unicode = unicodeOf(text);
    const std::unique_ptr<icu::RegexMatcher> matcher = matcherOver(*m_compiled->pattern, unicode);
    UErrorCode status = U_ZERO_ERROR;
    if (!matcher->find(0, status) || U_FAILURE(status))
        return false;
    const int32_t start = matcher->start(status);
    const int32_t end = matcher->end(status);
    // Offsets are in UTF-16 units, the same units as `length()`. With the pattern "a|ab" over
    // "ab", the first match is "a" (0 to 1), so this gives false where `matchesWhole` gives true.
    return U_SUCCESS(status) && start == 0 && end == unicode.length();
}

} // namespace brannoway::text
