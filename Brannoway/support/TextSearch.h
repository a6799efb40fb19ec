#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace brannoway::text {

/// A regular expression in ICU's syntax, compiled once and searched anywhere in a text (not
/// anchored), as the platform's text search does. Safe to search from several threads.
class SearchPattern
{
public:
    /// Throws `std::invalid_argument` for a pattern ICU refuses (a programming error).
    explicit SearchPattern(std::string_view pattern, bool caseInsensitive = false);
    ~SearchPattern();
    SearchPattern(SearchPattern &&) noexcept;
    SearchPattern &operator=(SearchPattern &&) noexcept;

    /// True when the pattern matches somewhere in `text`. Text that is not valid UTF-8 is read
    /// with replacement characters.
    [[nodiscard]] bool isFoundIn(std::string_view text) const;
    /// True when the pattern matches the whole of `text`. `$` does not accept a trailing line
    /// break here.
    [[nodiscard]] bool matchesWhole(std::string_view text) const;
    /// True when the first match found in `text` covers all of it: stricter than `matchesWhole`
    /// for a pattern whose alternatives could also match a prefix.
    [[nodiscard]] bool firstMatchIsWhole(std::string_view text) const;

private:
    struct Compiled;
    std::unique_ptr<Compiled> m_compiled;
};

} // namespace brannoway::text
