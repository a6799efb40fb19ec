#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brannoway {

struct URLQueryItem
{
    std::string name;
    std::optional<std::string> value;
    bool operator==(const URLQueryItem &) const = default;
};

enum class EnterpriseHTTPMethod
{
    Get,
    Post,
    Put,
    Patch,
    Delete
};
std::string_view rawValue(EnterpriseHTTPMethod method);
/// Matches the five method names exactly (case-sensitive).
std::optional<EnterpriseHTTPMethod> httpMethodFromRaw(std::string_view raw);

/// Where the service lives. The application uses `production()`; tests point a
/// configuration at the stand-in service on the loopback interface.
class EnterpriseAPIConfiguration
{
public:
    explicit EnterpriseAPIConfiguration(std::string baseURL);

    static const EnterpriseAPIConfiguration &production();

    [[nodiscard]] const std::string &baseURL() const { return m_baseURL; }

    /// The URL of an operation under the base path. Slashes are stripped from both ends of
    /// `path` (inner ones kept); existing percent escapes are kept, every other byte a path
    /// cannot carry is escaped. Query names and values are escaped outside the unreserved
    /// set ("+" included); an empty query adds no "?".
    [[nodiscard]] std::string url(std::string_view path, const std::vector<URLQueryItem> &query = {}) const;
    /// The same at the host's root, outside the base path (the readiness probe).
    [[nodiscard]] std::string serviceURL(std::string_view path,
                                         const std::vector<URLQueryItem> &query = {}) const;

    /// False only for the hosts "localhost" and "127.0.0.1", written exactly so.
    [[nodiscard]] static bool requiresSecureTransport(std::string_view url);
    /// Throws `EnterpriseAPIError::insecureTransport` unless the URL may be used as it is.
    static void checkTransport(std::string_view url);

    bool operator==(const EnterpriseAPIConfiguration &) const = default;

private:
    [[nodiscard]] std::string withPath(const std::string &path, const std::vector<URLQueryItem> &query) const;

    std::string m_baseURL;
};

/// Strips every leading and trailing "/".
std::string enterpriseStrippedSlashes(std::string_view path);
/// Escapes a query name or value: everything outside A-Z a-z 0-9 "-._~".
std::string enterpriseQueryEscaped(std::string_view text);
std::string enterpriseQueryString(const std::vector<URLQueryItem> &query);

} // namespace brannoway
