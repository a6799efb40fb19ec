#include "WebLink.h"

#include "Brannoway/support/Text.h"

#include <curl/curl.h>

#include <memory>
#include <string>

namespace brannoway {

namespace {

struct WebLinkDeleter
{
    void operator()(CURLU *url) const { curl_url_cleanup(url); }
};

bool hasPart(CURLU *url, CURLUPart part)
{
    char *value = nullptr;
    const CURLUcode code = curl_url_get(url, part, &value, 0);
    const bool present = code == CURLUE_OK && value != nullptr && *value != '\0';
    curl_free(value);
    return present;
}

} // namespace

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
    const std::unique_ptr<CURLU, WebLinkDeleter> url(curl_url());
    if (!url)
        return false;
    // Only a link that names its scheme is read; the parser guesses none and keeps the scheme
    // as written so that its case can be folded here.
    if (curl_url_set(url.get(), CURLUPART_URL, trimmedLink.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return false;
    char *scheme = nullptr;
    if (curl_url_get(url.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || scheme == nullptr)
        return false;
    const bool https = text::asciiLowercased(scheme) == "https";
    curl_free(scheme);
    return https && hasPart(url.get(), CURLUPART_HOST) && !hasPart(url.get(), CURLUPART_USER) &&
           !hasPart(url.get(), CURLUPART_PASSWORD);
}

} // namespace brannoway
