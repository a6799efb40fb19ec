#include "WebLink.h"

#include "Brannoway/support/Text.h"

#include <curl/curl.h>

#include <string>

namespace brannoway {

void URLComponents::Release::operator()(Curl_URL *url) const
{
    curl_url_cleanup(url);
}

URLComponents::URLComponents(std::unique_ptr<Curl_URL, Release> url)
    : m_url(std::move(url))
{
}

std::optional<URLComponents> URLComponents::parse(std::string_view text, Schemes schemes)
{
    std::unique_ptr<Curl_URL, Release> url(curl_url());
    if (!url)
        return std::nullopt;
    const std::string copy(text);
    const unsigned int flags = schemes == Schemes::Any ? CURLU_NON_SUPPORT_SCHEME : 0;
    if (curl_url_set(url.get(), CURLUPART_URL, copy.c_str(), flags) != CURLUE_OK)
        return std::nullopt;
    return URLComponents(std::move(url));
}

std::optional<std::string> URLComponents::part(int which) const
{
    char *value = nullptr;
    if (curl_url_get(m_url.get(), static_cast<CURLUPart>(which), &value, 0) != CURLUE_OK || value == nullptr)
        return std::nullopt;
    std::string result(value);
    curl_free(value);
    return result;
}

std::optional<std::string> URLComponents::scheme() const
{
    return part(CURLUPART_SCHEME);
}

std::optional<std::string> URLComponents::host() const
{
    return part(CURLUPART_HOST);
}

std::optional<std::string> URLComponents::user() const
{
    return part(CURLUPART_USER);
}

std::optional<std::string> URLComponents::password() const
{
    return part(CURLUPART_PASSWORD);
}

bool isEmptyOrHTTPSWithoutUserInfo(std::string_view link)
{
    const std::string trimmedLink = text::trimmed(link);
    if (trimmedLink.empty())
        return true;
    // The parser would read "https:///path" as naming the host "path"; a link whose authority is
    // empty names no host.
    const std::size_t colon = trimmedLink.find(':');
    if (colon == std::string::npos || trimmedLink.compare(colon, 3, "://") != 0 ||
        trimmedLink.size() == colon + 3 || trimmedLink[colon + 3] == '/')
        return false;
    // Only a link that names its scheme is read; the parser guesses none and keeps the scheme
    // as written so that its case can be folded here.
    const std::optional<URLComponents> url = URLComponents::parse(trimmedLink, URLComponents::Schemes::Any);
    if (!url)
        return false;
    const auto present = [](const std::optional<std::string> &part) { return part && !part->empty(); };
    return text::asciiLowercased(url->scheme().value_or("")) == "https" && present(url->host()) &&
           !present(url->user()) && !present(url->password());
}

} // namespace brannoway
