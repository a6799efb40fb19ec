// The download file-name rule: whatever name an answer suggests (in its Content-Disposition
// or its URL), the file is kept under a name the file system takes, with the extension the
// required media type asks for.

#include "Brannoway/client/EnterpriseDownloadedFile.h"
#include "Brannoway/client/EnterpriseMimeType.h"
#include "Brannoway/support/Text.h"
#include "FuzzSupport.h"

namespace brannoway::fuzz {
namespace {

// Builds the final name from the suggestion through `safeDownloadFileName` and then
// `enterpriseDownloadFileName`, and checks it against each promised rule; a broken rule aborts, so
// libFuzzer keeps the input.
void checkName(const std::optional<std::string> &suggested, const std::optional<std::string> &mediaType)
{
    const auto [name, fromAnswer] = enterpriseDownloadFileName(safeDownloadFileName(suggested), mediaType);
    require(!name.empty() && name != "." && name != "..", "a name is a name");
    require(name.size() <= EnterpriseDownloadedFile::kMaximumFileNameBytes, "a name fits the file system");
    require(text::characterCount(name) <= EnterpriseDownloadedFile::kMaximumFileNameCharacters,
            "a name keeps its character limit");
    // The view is built with length 2 so the NUL byte joins the search set; a bare "/\0" literal
    // would stop at the NUL and look only for '/'.
    require(name.find_first_of(std::string_view("/\0", 2)) == std::string::npos,
            "a name is one path component");
    require(text::isValidUtf8(name), "a name is UTF-8");
    if (mediaType) {
        // `rfind` takes the last dot, so for "a.tar.pdf" the extension checked is "pdf"; a name
        // with no dot fails whenever a media type is given.
        const std::size_t dot = name.rfind('.');
        require(dot != std::string::npos && enterpriseExtensionMatches(name.substr(dot + 1), *mediaType),
                "a required media type gives its extension");
    }
    (void)fromAnswer;
}

} // namespace
} // namespace brannoway::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace brannoway;
    const std::string text(fuzz::bytes(data, size));
    EnterpriseHTTPResponse response;
    response.status = 200;
    // The whole input goes in as the header value, unparsed, so malformed Content-Disposition
    // texts reach the suggestion code.
    response.headers = {{"Content-Disposition", text}};
    const std::optional<std::string> fromHeader =
        enterpriseSuggestedFileName(response, "https://h/files/report");
    // An empty response leaves the URL as the only source, with the input appended as its last
    // path segment.
    const std::optional<std::string> fromURL = enterpriseSuggestedFileName({}, "https://h/files/" + text);
    // Three suggestions: from the header, from the URL, and the raw input, which skips
    // `enterpriseSuggestedFileName` altogether.
    for (const std::optional<std::string> &suggested :
         {fromHeader, fromURL, std::optional<std::string>(text)}) {
        // Two common types, one made-up type, and no type at all are checked against each
        // suggestion.
        for (const char *type : {"application/pdf", "image/jpeg", "application/x-unknown"})
            fuzz::checkName(suggested, std::string(type));
        fuzz::checkName(suggested, std::nullopt);
    }
    return 0;
}
