/*
 * Works out the name a downloaded file is kept under and checks the headers a download requires. A
 * suggested name comes from Content-Disposition, read by a small parser of its parameters that
 * handles quoted values and UTF-8 extended values, or else from the last path segment of the
 * request URL. `safeDownloadFileName` then replaces unsafe characters, and
 * `enterpriseDownloadFileName` fits the result to the length limits with its extension whole, or
 * falls back to "download". The header helpers join repeated fields and compare types and
 * Cache-Control directives without regard to case.
 */
#include "EnterpriseDownloadedFile.h"

#include "Brannoway/client/EnterpriseMimeType.h"
#include "Brannoway/client/EnterprisePrivateTemporaryRoot.h"
#include "Brannoway/support/Text.h"

#include <utility>
#include <vector>

namespace brannoway {

namespace {

constexpr std::string_view kFallbackStem = "download";

std::string_view trimmedSpaces(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Returns -1 for anything but a hexadecimal digit, which lets `percentDecoded` leave a malformed
// escape as it is.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string percentDecoded(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A "%" is decoded only when two hex digits follow it: "a%20b" gives "a b", while "100%"
        // and "%zz" are copied unchanged.
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

/// Reads one parameter value at `i`: a quoted string (with backslash escapes) or a token.
std::string parameterValue(std::string_view value, std::size_t &i)
{
    std::string out;
    // Inside quotes a backslash takes the next character literally, so "a\"b" yields a"b. Anything
    // after the closing quote, up to the next ";", is skipped.
    if (i < value.size() && value[i] == '"') {
        for (++i; i < value.size() && value[i] != '"'; ++i) {
            if (value[i] == '\\' && i + 1 < value.size())
                ++i;
            out.push_back(value[i]);
        }
        const std::size_t end = value.find(';', i);
        i = end == std::string_view::npos ? value.size() : end;
        return out;
    }
    const std::size_t end = value.find(';', i);
    const std::size_t stop = end == std::string_view::npos ? value.size() : end;
    out = std::string(trimmedSpaces(value.substr(i, stop - i)));
    i = stop;
    return out;
}

/// The parameters of a Content-Disposition value, names lower-cased, in order.
std::vector<std::pair<std::string, std::string>> dispositionParameters(std::string_view value)
{
    std::vector<std::pair<std::string, std::string>> parameters;
    // Parameters start after the first ";", so the type before it, such as "attachment", is never
    // read as a parameter.
    std::size_t i = value.find(';');
    while (i != std::string_view::npos && i < value.size()) {
        ++i; // past ";"
        const std::size_t equals = value.find('=', i);
        const std::size_t semicolon = value.find(';', i);
        // A piece with no "=" before the next ";" is skipped, for example the "x" in "attachment;
        // x; filename=a".
        if (equals == std::string_view::npos || (semicolon != std::string_view::npos && semicolon < equals)) {
            i = semicolon;
            continue;
        }
        const std::string name = text::asciiLowercased(trimmedSpaces(value.substr(i, equals - i)));
        i = equals + 1;
        while (i < value.size() && (value[i] == ' ' || value[i] == '\t'))
            ++i;
        std::string parameter = parameterValue(value, i);
        parameters.emplace_back(name, std::move(parameter));
    }
    return parameters;
}

/// An extended value "charset'language'percent-encoded"; only UTF-8 is read.
std::optional<std::string> extendedValue(std::string_view value)
{
    // Example: "UTF-8'en'my%20file.txt" gives "my file.txt". A charset other than UTF-8, or fewer
    // than two quotes, gives nothing, and the caller looks further.
    const std::size_t first = value.find('\'');
    const std::size_t second = first == std::string_view::npos ? first : value.find('\'', first + 1);
    if (second == std::string_view::npos || text::asciiLowercased(value.substr(0, first)) != "utf-8")
        return std::nullopt;
    return percentDecoded(value.substr(second + 1));
}

std::optional<std::string> dispositionFileName(std::string_view value)
{
    std::optional<std::string> plain;
    // A usable "filename*" wins wherever it stands; otherwise the first "filename" is kept and any
    // later ones are ignored.
    for (const auto &[name, parameter] : dispositionParameters(value)) {
        if (name == "filename*") {
            if (std::optional<std::string> decoded = extendedValue(parameter))
                return decoded;
        } else if (name == "filename" && !plain) {
            plain = parameter;
        }
    }
    return plain;
}

std::optional<std::string> lastPathSegment(std::string_view url)
{
    url = url.substr(0, url.find_first_of("?#"));
    const std::size_t scheme = url.find("://");
    if (scheme != std::string_view::npos) {
        const std::size_t pathStart = url.find('/', scheme + 3);
        url = pathStart == std::string_view::npos ? std::string_view() : url.substr(pathStart);
    }
    const std::size_t slash = url.rfind('/');
    const std::string_view segment = slash == std::string_view::npos ? url : url.substr(slash + 1);
    if (segment.empty())
        return std::nullopt;
    return percentDecoded(segment);
}

/// The stem cut to whole characters so that it fits beside `suffix` within the name limits,
/// then the suffix; empty when no character of the stem fits.
std::string fitted(std::string_view stem, std::string_view suffix)
{
    // Gives the room left under a limit, or 0 when the suffix alone fills it. Example: the suffix
    // ".pdf" leaves the stem 124 characters and 251 bytes.
    const auto room = [](std::size_t limit, std::size_t used) { return used < limit ? limit - used : 0; };
    const std::string kept = text::characterPrefix(
        stem, room(EnterpriseDownloadedFile::kMaximumFileNameCharacters, text::characterCount(suffix)),
        room(EnterpriseDownloadedFile::kMaximumFileNameBytes, suffix.size()));
    // With no stem there is no name, so a bare suffix such as ".pdf" is never returned.
    return kept.empty() ? std::string() : kept + std::string(suffix);
}

/// The name within the limits, its extension kept whole (one matching the media type, when
/// one is required); empty when nothing of the name fits.
std::string fittedName(const std::string &name, const std::optional<std::string> &mediaType)
{
    const std::size_t dot = name.rfind('.');
    // A dot at the start, as in ".profile", marks a hidden name rather than an extension.
    const bool hasExtension = dot != std::string::npos && dot > 0;
    // With a required type, a name whose extension does not match keeps that extension as part of
    // its stem, so "notes.txt" becomes "notes.txt" followed by the type's extension.
    if (mediaType && !(hasExtension && enterpriseExtensionMatches(name.substr(dot + 1), *mediaType)))
        return fitted(name, "." + enterpriseFileExtension(*mediaType));
    if (!hasExtension)
        return fitted(name, "");
    std::string kept = fitted(std::string_view(name).substr(0, dot), std::string_view(name).substr(dot));
    // Without a required type, an extension too long to leave room for any stem is not kept whole;
    // the whole name is cut instead.
    return kept.empty() && !mediaType ? fitted(name, "") : kept;
}

} // namespace

// Removes the whole task folder, so the file and anything else in the folder go together.
void EnterpriseDownloadedFile::cleanup() const
{
    enterpriseRemoveTaskDirectory(taskDirectoryURL);
}

std::optional<std::string> safeDownloadFileName(const std::optional<std::string> &name)
{
    if (!name)
        return std::nullopt;
    std::u32string scalars = text::toScalars(*name);
    for (char32_t &scalar : scalars) {
        // Each Unicode scalar is tested on its own, so "a/b" becomes "a_b" and no path separator
        // is left in the name.
        const bool kept = scalar == U'.' || scalar == U'-' || scalar == U'_' || scalar == U' ' ||
                          text::isAlphanumeric(scalar);
        if (!kept)
            scalar = U'_';
    }
    const std::string safe = text::trimmed(text::fromScalars(scalars));
    // The check comes after trimming, so a name that trims to "." or ".." cannot name the current
    // or parent folder.
    if (safe.empty() || safe == "." || safe == "..")
        return std::nullopt;
    return text::characterPrefix(safe, EnterpriseDownloadedFile::kMaximumFileNameCharacters);
}

std::optional<std::string> enterpriseSuggestedFileName(const EnterpriseHTTPResponse &response,
                                                       std::string_view requestURL)
{
    if (const std::optional<std::string> disposition = response.header("Content-Disposition")) {
        // An empty filename falls through to the URL instead of ending the search.
        if (std::optional<std::string> name = dispositionFileName(*disposition); name && !name->empty())
            return name;
    }
    return lastPathSegment(requestURL);
}

std::pair<std::string, bool> enterpriseDownloadFileName(const std::optional<std::string> &suggested,
                                                        const std::optional<std::string> &requiredMediaType)
{
    if (suggested) {
        std::string name = fittedName(*suggested, requiredMediaType);
        // A cut may leave only dots of a name that went on with characters too long to fit.
        if (!name.empty() && name != "." && name != "..")
            return {std::move(name), true};
    }
    // Example: no usable name and no required type give "download.bin".
    const std::string extension = requiredMediaType ? enterpriseFileExtension(*requiredMediaType) : "bin";
    return {std::string(kFallbackStem) + "." + extension, false};
}

bool enterpriseHeaderTypeMatches(const std::optional<std::string> &value, std::string_view required)
{
    if (!value)
        return false;
    // The first non-empty piece between semicolons is the type.
    const std::string_view field = *value;
    std::size_t start = 0;
    std::string_view piece;
    // Example: ";attachment; filename=a" skips the empty first piece and compares "attachment". A
    // value made only of semicolons matches nothing.
    for (;;) {
        const std::size_t semicolon = field.find(';', start);
        piece = field.substr(start, semicolon == std::string_view::npos ? std::string_view::npos
                                                                        : semicolon - start);
        if (!piece.empty())
            break;
        if (semicolon == std::string_view::npos)
            return false;
        start = semicolon + 1;
    }
    return text::lowercased(text::trimmed(piece)) == text::lowercased(required);
}

bool enterpriseHasNoStoreDirective(const std::optional<std::string> &cacheControl)
{
    const std::string_view field = cacheControl ? std::string_view(*cacheControl) : std::string_view();
    std::size_t start = 0;
    // The `<=` lets an empty field, or the empty piece after a trailing comma, be read once before
    // the loop stops. Example: "private, No-Store" holds the directive, while "no-store=1" does
    // not.
    while (start <= field.size()) {
        const std::size_t comma = field.find(',', start);
        const std::string_view piece =
            field.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (!piece.empty() && text::lowercased(text::trimmed(piece)) == "no-store")
            return true;
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return false;
}

std::optional<std::string> enterpriseCombinedHeader(const EnterpriseHTTPResponse &response,
                                                    std::string_view name)
{
    const std::string lowered = text::asciiLowercased(name);
    std::optional<std::string> combined;
    for (const auto &[field, value] : response.headers) {
        if (text::asciiLowercased(field) != lowered)
            continue;
        // Fields are joined in the order they were received: "Cache-Control: private" followed by
        // "Cache-Control: no-store" gives "private, no-store".
        combined = combined ? *combined + ", " + value : value;
    }
    return combined;
}

} // namespace brannoway
