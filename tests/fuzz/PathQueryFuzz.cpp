// The path-segment and query encoders and the URL they build: an identifier becomes exactly
// one segment of unreserved bytes and escapes, query texts escape everything else, and the
// transport rule judges whatever URL comes out.

#include "Brannoway/client/EnterpriseAPIConfiguration.h"
#include "Brannoway/client/EnterprisePathSegment.h"
#include "FuzzSupport.h"

namespace brannoway::fuzz {
namespace {

bool isUnreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

/// Only unreserved bytes and "%XX" escapes, decoding back to `original`.
bool isEscapedForm(std::string_view escaped, std::string_view original)
{
    std::string decoded;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] == '%' && i + 2 < escaped.size() && isHex(escaped[i + 1]) && isHex(escaped[i + 2])) {
            decoded.push_back(
                static_cast<char>(std::stoi(std::string(escaped.substr(i + 1, 2)), nullptr, 16)));
            i += 2;
        } else if (isUnreserved(escaped[i])) {
            decoded.push_back(escaped[i]);
        } else {
            return false;
        }
    }
    return decoded == original;
}

} // namespace
} // namespace brannoway::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace brannoway;
    const std::string_view text = fuzz::bytes(data, size);
    fuzz::allowingRefusals([&] {
        const std::string segment = enterpriseEncodedPathSegment(text);
        fuzz::require(segment != "." && segment != "..", "a segment never climbs");
        fuzz::require(fuzz::isEscapedForm(segment, text), "a segment is its identifier escaped");
    });
    fuzz::require(fuzz::isEscapedForm(enterpriseQueryEscaped(text), text), "a query text is escaped");

    const EnterpriseAPIConfiguration configuration("https://svc.example/api/v1");
    const std::string url =
        configuration.url(text, {{std::string(text), std::string(text)}, {"flag", std::nullopt}});
    fuzz::require(url.rfind("https://svc.example/", 0) == 0, "an operation stays on the service's host");
    fuzz::require(url.find_first_of("#\r\n \"") == std::string::npos,
                  "the URL carries no fragment or white space");
    fuzz::allowingRefusals([&] { EnterpriseAPIConfiguration::checkTransport(text); });
    fuzz::allowingRefusals(
        [&] { (void)EnterpriseAPIConfiguration(std::string(text)).url("/company/cases"); });
    return 0;
}
