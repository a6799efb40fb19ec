#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct Curl_URL;

namespace brannoway {

/// A URL read into its components by the URL library, the one parse every check of a link goes
/// through. Components are returned as the library reads them (it may normalise numeric hosts).
class URLComponents
{
public:
    enum class Schemes
    {
        /// Only schemes the transport speaks parse.
        Supported,
        /// Any scheme parses, kept as written so that a caller can fold its case.
        Any,
    };

    /// `text` read as a URL, or nullopt where it does not parse.
    static std::optional<URLComponents> parse(std::string_view text, Schemes schemes = Schemes::Supported);

    [[nodiscard]] std::optional<std::string> scheme() const;
    [[nodiscard]] std::optional<std::string> host() const;
    [[nodiscard]] std::optional<std::string> user() const;
    [[nodiscard]] std::optional<std::string> password() const;

private:
    struct Release
    {
        void operator()(Curl_URL *url) const;
    };
    explicit URLComponents(std::unique_ptr<Curl_URL, Release> url);
    [[nodiscard]] std::optional<std::string> part(int which) const;

    std::unique_ptr<Curl_URL, Release> m_url;
};

/// A link that a register may keep: after trimming, empty (no link), or text that parses as
/// URL components with the scheme "https" in any letter case, a host, and neither a user nor
/// a password. Port, path, query and fragment are not examined.
bool isEmptyOrHTTPSWithoutUserInfo(std::string_view link);

} // namespace brannoway
