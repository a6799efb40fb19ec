/*
 * Unicode text helpers for UTF-8 strings, built on ICU. User-perceived characters come from a
 * per-thread ICU character break iterator over a UTF-16 copy of the text. Scalar-level work
 * decodes UTF-8 with U8_NEXT, where ill-formed bytes become negative values and then U+FFFD.
 * Trimming and the whitespace and category tests go by Unicode properties. Canonical equality goes
 * through NFC normalisation, and case mapping uses the root locale.
 */
#include "Text.h"

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <memory>
#include <stdexcept>

namespace brannoway::text {

namespace {

icu::UnicodeString toUnicode(std::string_view text)
{
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string toUtf8(const icu::UnicodeString &text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

/// The calling thread's character break iterator over `text`. Making one loads and parses the
/// break rules, which costs far more than counting a short text; each thread keeps its own, as
/// an iterator is not safe across threads. The text must outlive the iterator's use.
icu::BreakIterator &characterIterator(const icu::UnicodeString &text)
{
    // Created once per thread on first use; a failure leaves it empty, so the next call tries
    // again.
    thread_local std::unique_ptr<icu::BreakIterator> iterator;
    if (!iterator) {
        UErrorCode status = U_ZERO_ERROR;
        iterator.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status) || !iterator) {
            iterator.reset();
            throw std::runtime_error("ICU character break iterator unavailable");
        }
    }
    // setText points the iterator at the new text, so each caller must finish with it before the
    // same thread calls here again.
    iterator->setText(text);
    return *iterator;
}

/// Calls `visit` with each scalar of `text` in order, a negative value standing for an
/// ill-formed sequence, until it returns false; tells whether every scalar was visited.
template <typename Visit> bool visitScalars(std::string_view text, Visit visit)
{
    int32_t offset = 0;
    const auto length = static_cast<int32_t>(text.size());
    const auto *bytes = reinterpret_cast<const uint8_t *>(text.data());
    while (offset < length) {
        UChar32 scalar = 0;
        // U8_NEXT moves offset past one sequence and yields a negative scalar when the bytes are
        // ill-formed.
        U8_NEXT(bytes, offset, length, scalar);
        if (!visit(scalar))
            return false;
    }
    return true;
}

} // namespace

bool isValidUtf8(std::string_view text)
{
    return visitScalars(text, [](UChar32 scalar) { return scalar >= 0; });
}

std::size_t characterCount(std::string_view text)
{
    if (text.empty())
        return 0;
    const icu::UnicodeString unicode = toUnicode(text);
    icu::BreakIterator &iterator = characterIterator(unicode);
    std::size_t count = 0;
    iterator.first();
    // Each boundary after the first ends one character; "e" followed by U+0301 is two scalars but
    // only one boundary, so it counts as 1.
    while (iterator.next() != icu::BreakIterator::DONE)
        ++count;
    return count;
}

std::string characterPrefix(std::string_view text, std::size_t maximum)
{
    return characterPrefix(text, maximum, std::string_view::npos);
}

std::string characterPrefix(std::string_view text, std::size_t maximumCharacters, std::size_t maximumBytes)
{
    const icu::UnicodeString unicode = toUnicode(text);
    icu::BreakIterator &iterator = characterIterator(unicode);
    int32_t end = iterator.first();
    std::size_t bytes = 0;
    for (std::size_t count = 0; count < maximumCharacters; ++count) {
        const int32_t next = iterator.next();
        if (next == icu::BreakIterator::DONE)
            break;
        // Sums the UTF-8 length of each code point between the two boundaries, stepping by its
        // UTF-16 length; é (U+00E9) adds 2.
        for (int32_t i = end; i < next; i += U16_LENGTH(unicode.char32At(i)))
            bytes += static_cast<std::size_t>(U8_LENGTH(unicode.char32At(i)));
        // A character that would pass the byte limit is left out whole: with 3 bytes allowed,
        // "aéb" gives "aé", since b would make 4.
        if (bytes > maximumBytes)
            break;
        end = next;
    }
    return toUtf8(unicode.tempSubString(0, end));
}

std::vector<std::string> characters(std::string_view text)
{
    std::vector<std::string> out;
    const icu::UnicodeString unicode = toUnicode(text);
    icu::BreakIterator &iterator = characterIterator(unicode);
    int32_t start = iterator.first();
    // Each pair of consecutive boundaries encloses one character, which is converted back to
    // UTF-8.
    for (int32_t end = iterator.next(); end != icu::BreakIterator::DONE; start = end, end = iterator.next())
        out.push_back(toUtf8(unicode.tempSubStringBetween(start, end)));
    return out;
}

std::u32string toScalars(std::string_view text)
{
    std::u32string scalars;
    // Each scalar takes at least one byte, so the byte count bounds the scalar count.
    scalars.reserve(text.size());
    visitScalars(text, [&scalars](UChar32 scalar) {
        scalars.push_back(scalar < 0 ? U'\uFFFD' : static_cast<char32_t>(scalar));
        return true;
    });
    return scalars;
}

std::size_t scalarCount(std::string_view text)
{
    return toScalars(text).size();
}

std::string fromScalars(std::u32string_view scalars)
{
    std::string out;
    out.reserve(scalars.size());
    for (char32_t scalar : scalars) {
        uint8_t buffer[4];
        int32_t length = 0;
        UBool error = false;
        // U8_APPEND flags surrogates and values beyond U+10FFFF as errors; such scalars are
        // dropped rather than written.
        U8_APPEND(buffer, length, 4, static_cast<UChar32>(scalar), error);
        if (!error)
            out.append(reinterpret_cast<const char *>(buffer), static_cast<std::size_t>(length));
    }
    return out;
}

bool isWhitespaceOrNewline(char32_t scalar)
{
    // Unicode White_Space covers the separators (Zs, Zl, Zp), tab, line feed, the
    // vertical tab, form feed, carriage return and U+0085.
    return u_hasBinaryProperty(static_cast<UChar32>(scalar), UCHAR_WHITE_SPACE);
}

// Letters, marks and numbers by general category, so a combining accent counts as alphanumeric.
bool isAlphanumeric(char32_t scalar)
{
    const int32_t mask = U_GET_GC_MASK(static_cast<UChar32>(scalar));
    return (mask & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

bool isLetter(char32_t scalar)
{
    return (U_GET_GC_MASK(static_cast<UChar32>(scalar)) & U_GC_L_MASK) != 0;
}

bool isNumber(char32_t scalar)
{
    return (U_GET_GC_MASK(static_cast<UChar32>(scalar)) & U_GC_N_MASK) != 0;
}

// Goes by the Numeric_Type property, not by the general category that isNumber tests.
bool hasNumericType(char32_t scalar)
{
    return u_getIntPropertyValue(static_cast<UChar32>(scalar), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

// Control (Cc) and format (Cf) characters, such as U+200B zero width space, which is not
// White_Space.
bool isControl(char32_t scalar)
{
    return (U_GET_GC_MASK(static_cast<UChar32>(scalar)) & (U_GC_CC_MASK | U_GC_CF_MASK)) != 0;
}

std::string trimmed(std::string_view text)
{
    const std::u32string scalars = toScalars(text);
    std::size_t begin = 0;
    std::size_t end = scalars.size();
    while (begin < end && isWhitespaceOrNewline(scalars[begin]))
        ++begin;
    while (end > begin && isWhitespaceOrNewline(scalars[end - 1]))
        --end;
    // Returns the input bytes untouched when nothing was trimmed and they are valid UTF-8.
    // Otherwise it rebuilds from scalars, so ill-formed bytes come back as U+FFFD. Two spaces,
    // then a, then a newline gives begin 2 and end 3, hence "a".
    if (begin == 0 && end == scalars.size() && isValidUtf8(text))
        return std::string(text);
    return fromScalars(std::u32string_view(scalars).substr(begin, end - begin));
}

bool isTrimmed(std::string_view text)
{
    const std::u32string scalars = toScalars(text);
    // Empty text counts as trimmed.
    return scalars.empty() ||
           (!isWhitespaceOrNewline(scalars.front()) && !isWhitespaceOrNewline(scalars.back()));
}

bool isBlank(std::string_view text)
{
    // True for empty text and for text made only of White_Space scalars.
    return trimmed(text).empty();
}

bool containsWhitespaceOrControl(std::string_view text)
{
    for (char32_t scalar : toScalars(text)) {
        if (isWhitespaceOrNewline(scalar) || isControl(scalar))
            return true;
    }
    return false;
}

namespace {

/// ICU makes its NFC instance once and safely, but inside a library that ThreadSanitizer does
/// not see: two first calls on two threads look like a race on the instance. Taken through a
/// static of our own, the first call's ordering is visible to it as well.
const icu::Normalizer2 &nfcNormalizer()
{
    static const icu::Normalizer2 *const normalizer = [] {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2 *instance = icu::Normalizer2::getNFCInstance(status);
        if (U_FAILURE(status))
            throw std::runtime_error("ICU NFC normaliser unavailable");
        return instance;
    }();
    return *normalizer;
}

} // namespace

std::string nfc(std::string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString normalized = nfcNormalizer().normalize(toUnicode(text), status);
    if (U_FAILURE(status))
        throw std::runtime_error("ICU normalisation failed");
    return toUtf8(normalized);
}

bool canonicallyEqual(std::string_view a, std::string_view b)
{
    // Byte-equal texts skip both normalisations; otherwise precomposed é (U+00E9) equals e
    // followed by U+0301, because both normalise to U+00E9.
    return a == b || nfc(a) == nfc(b);
}

std::string lowercased(std::string_view text)
{
    icu::UnicodeString unicode = toUnicode(text);
    // The root locale gives language-neutral mapping, so no Turkish dotless-i rule applies.
    return toUtf8(unicode.toLower(icu::Locale::getRoot()));
}

std::string uppercased(std::string_view text)
{
    icu::UnicodeString unicode = toUnicode(text);
    return toUtf8(unicode.toUpper(icu::Locale::getRoot()));
}

std::string asciiLowercased(std::string_view text)
{
    // Only A to Z change; every other byte, including those of multibyte UTF-8 sequences, is
    // copied as is.
    std::string out(text);
    for (char &c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

} // namespace brannoway::text
