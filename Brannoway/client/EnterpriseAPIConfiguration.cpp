#include "EnterpriseAPIConfiguration.h"

#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/support/Text.h"
#include "Brannoway/support/WebLink.h"

#include <array>
#include <utility>

namespace brannoway {

namespace {

constexpr std::string_view kProductionBaseURL = "https://enterprise.quorvane.com/api/v1";
// Both `rawValue` and `httpMethodFromRaw` scan this one table, so a new enum value needs a row
// here and a larger array size.
constexpr std::array<std::pair<EnterpriseHTTPMethod, std::string_view>, 5> kMethods{{
    {EnterpriseHTTPMethod::Get, "GET"},
    {EnterpriseHTTPMethod::Post, "POST"},
    {EnterpriseHTTPMethod::Put, "PUT"},
    {EnterpriseHTTPMethod::Patch, "PATCH"},
    {EnterpriseHTTPMethod::Delete, "DELETE"},
}};

// This is the RFC 3986 unreserved set, and it is the only set left bare in query names and values.
bool isUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

bool isPathAllowed(unsigned char c)
{
    // '/' is allowed so path separators survive, but '?' and '#' are not, so they are escaped and
    // cannot start a query or fragment.
    static constexpr std::string_view kExtra = "!$&'()*+,;=:@/";
    return isUnreserved(c) || kExtra.find(static_cast<char>(c)) != std::string_view::npos;
}

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

void appendEscape(std::string &out, unsigned char c)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    out.push_back('%');
    // Writes the high nibble and then the low one; a space (0x20) becomes "%20".
    out.push_back(kHex[c >> 4]);
    out.push_back(kHex[c & 0x0f]);
}

/// Escapes what a path cannot carry, keeping escapes that are already there.
std::string pathEscaped(std::string_view path)
{
    std::string out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto c = static_cast<unsigned char>(path[i]);
        // A '%' followed by two hex digits is copied, so "a%2Fb" stays as it is. The two digits
        // are then copied by the next passes as unreserved characters. A lone or short '%' such as
        // "50%" becomes "%25".
        if (c == '%' && i + 2 < path.size() && isHex(path[i + 1]) && isHex(path[i + 2]))
            out.push_back('%');
        else if (isPathAllowed(c))
            out.push_back(static_cast<char>(c));
        else
            appendEscape(out, c);
    }
    return out;
}

/// The base URL split into "scheme://authority" and its path (without query or fragment).
/// A base without "://" has no origin.
struct BaseParts
{
    std::optional<std::string_view> origin;
    std::string_view path;
};

BaseParts splitBaseURL(std::string_view base)
{
    // Without "://" both fields stay empty, and `withPath` later throws.
    const auto schemeEnd = base.find("://");
    if (schemeEnd == std::string_view::npos)
        return {};
    const auto authorityEnd = base.find_first_of("/?#", schemeEnd + 3);
    BaseParts parts{base.substr(0, authorityEnd), {}};
    if (authorityEnd != std::string_view::npos && base[authorityEnd] == '/')
        parts.path = base.substr(authorityEnd, base.find_first_of("?#", authorityEnd) - authorityEnd);
    return parts;
}

} // namespace

std::string_view rawValue(EnterpriseHTTPMethod method)
{
    for (const auto &[item, text] : kMethods) {
        if (item == method)
            return text;
    }
    return "GET";
}

std::optional<EnterpriseHTTPMethod> httpMethodFromRaw(std::string_view raw)
{
    for (const auto &[item, text] : kMethods) {
        if (raw == text)
            return item;
    }
    return std::nullopt;
}

std::string enterpriseStrippedSlashes(std::string_view path)
{
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    while (!path.empty() && path.back() == '/')
        path.remove_suffix(1);
    return std::string(path);
}

std::string enterpriseQueryEscaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c))
            out.push_back(ch);
        else
            appendEscape(out, c);
    }
    return out;
}

std::string enterpriseQueryString(const std::vector<URLQueryItem> &query)
{
    std::string out;
    for (const URLQueryItem &item : query) {
        // An item without a value writes its name alone, and an empty-string value writes "name=".
        if (!out.empty())
            out.push_back('&');
        out += enterpriseQueryEscaped(item.name);
        if (item.value) {
            out.push_back('=');
            out += enterpriseQueryEscaped(*item.value);
        }
    }
    return out;
}

EnterpriseAPIConfiguration::EnterpriseAPIConfiguration(std::string baseURL)
    : m_baseURL(std::move(baseURL))
{
}

const EnterpriseAPIConfiguration &EnterpriseAPIConfiguration::production()
{
    // The object is built once, on first use; the language makes this static's initialisation safe
    // across threads.
    static const EnterpriseAPIConfiguration configuration{std::string(kProductionBaseURL)};
    return configuration;
}

std::string EnterpriseAPIConfiguration::withPath(const std::string &path,
                                                 const std::vector<URLQueryItem> &query) const
{
    // Built by hand, not through a URL library, so that escapes go out exactly as written here.
    const std::optional<std::string_view> origin = splitBaseURL(m_baseURL).origin;
    // A base without "://" fails here, on every URL built from it.
    if (!origin)
        throw EnterpriseAPIError::invalidResponse();
    std::string out(*origin);
    out += pathEscaped(path);
    if (!query.empty()) {
        out.push_back('?');
        out += enterpriseQueryString(query);
    }
    return out;
}

std::string EnterpriseAPIConfiguration::url(std::string_view path,
                                            const std::vector<URLQueryItem> &query) const
{
    const std::string basePath = enterpriseStrippedSlashes(splitBaseURL(m_baseURL).path);
    const std::string operation = enterpriseStrippedSlashes(path);
    std::string joined = "/";
    joined += basePath;
    // The separator goes in only between two non-empty parts. An empty operation gives "/api/v1",
    // and an empty base path gives "/users".
    if (!basePath.empty() && !operation.empty())
        joined += '/';
    joined += operation;
    return withPath(joined, query);
}

std::string EnterpriseAPIConfiguration::serviceURL(std::string_view path,
                                                   const std::vector<URLQueryItem> &query) const
{
    // The base path is skipped, so "health" becomes origin + "/health".
    std::string rooted(1, '/');
    rooted += enterpriseStrippedSlashes(path);
    return withPath(rooted, query);
}

namespace {

/// The host exactly as the URL writes it: the authority after "://" without user
/// information and port.
std::string_view writtenHost(std::string_view url)
{
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos)
        return {};
    std::string_view authority = url.substr(schemeEnd + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    // A bracketed IPv6 host is kept with its brackets.
    if (!authority.empty() && authority.front() == '[')
        return authority.substr(0, authority.find(']') + 1);
    return authority.substr(0, authority.find(':'));
}

/// The URL library rewrites numeric hosts ("127.1", "2130706433" and "0x7f000001" all read
/// 127.0.0.1), so the host it reads must also be the one written, letter for letter.
bool isLocalHost(const URLComponents &url, std::string_view text)
{
    const std::optional<std::string> host = url.host();
    return host && (*host == "localhost" || *host == "127.0.0.1") && *host == writtenHost(text);
}

} // namespace

bool EnterpriseAPIConfiguration::requiresSecureTransport(std::string_view url)
{
    const std::optional<URLComponents> parsed = URLComponents::parse(url);
    // A URL that cannot be parsed counts as needing HTTPS.
    return !(parsed && isLocalHost(*parsed, url));
}

void EnterpriseAPIConfiguration::checkTransport(std::string_view url)
{
    // Parsed once: this runs before every request.
    const std::optional<URLComponents> parsed = URLComponents::parse(url);
    if (parsed && isLocalHost(*parsed, url))
        return;
    const std::optional<std::string> scheme = parsed ? parsed->scheme() : std::nullopt;
    // The scheme is compared without letter case. A failed parse or a missing scheme gives "",
    // which throws.
    if (text::asciiLowercased(scheme.value_or("")) != "https")
        throw EnterpriseAPIError::insecureTransport();
}

} // namespace brannoway
