/*
 * Checks how EnterpriseAPIConfiguration joins a base URL, an operation path and query items, and
 * which schemes and hosts it accepts. It also checks the client's transport behaviour: percent
 * escapes reach the service as written, plain HTTP to a host other than the two fixed local names
 * fails before any request, redirects are returned as errors instead of being followed, and
 * cookies from answers are never sent back.
 */
#include "Brannoway/client/EnterpriseAPIConfiguration.h"
#include "Brannoway/client/EnterpriseAPIClient.h"
#include "tests/support/StandInService.h"

#include <gtest/gtest.h>

namespace brannoway {
namespace {

using testing::ScriptedResponse;
using testing::StandInService;

TEST(EnterpriseAPIConfiguration, FormsOperationURLs)
{
    const EnterpriseAPIConfiguration api("https://svc.example/api/v1");
    struct Case
    {
        std::string path;
        std::vector<URLQueryItem> query;
        std::string expected;
    };
    // Outer slashes of the path are dropped, but an inner "//" is kept. An empty path yields the
    // base itself. An existing %2F stays as written, while a space, '?', '#' and UTF-8 bytes are
    // escaped. In query values, '+', ':', '/', '&' and space are escaped, and a nullopt value
    // leaves a bare name.
    const Case cases[] = {
        {"/company/cases", {}, "https://svc.example/api/v1/company/cases"},
        {"company/cases/", {}, "https://svc.example/api/v1/company/cases"},
        {"///company//cases///", {}, "https://svc.example/api/v1/company//cases"},
        {"", {}, "https://svc.example/api/v1"},
        {"/company/cases",
         {{"page", "1"}, {"page_size", "100"}},
         "https://svc.example/api/v1/company/cases?page=1&page_size=100"},
        {"/sessions/abcdefgh%2Fijklmnop", {}, "https://svc.example/api/v1/sessions/abcdefgh%2Fijklmnop"},
        {"/files/a b?c#d", {}, "https://svc.example/api/v1/files/a%20b%3Fc%23d"},
        {"/files/合同", {}, "https://svc.example/api/v1/files/%E5%90%88%E5%90%8C"},
        {"/x",
         {{"tz", "+08:00"}, {"flag", std::nullopt}, {"q", "a b/c&d"}},
         "https://svc.example/api/v1/x?tz=%2B08%3A00&flag&q=a%20b%2Fc%26d"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(api.url(c.path, c.query), c.expected);
    }
    // A base with or without a trailing slash gives the same URL.
    for (const char *base : {"https://svc.example", "https://svc.example/"}) {
        SCOPED_TRACE(base);
        EXPECT_EQ(EnterpriseAPIConfiguration(base).url("/company/cases/"),
                  "https://svc.example/company/cases");
    }
    // serviceURL resolves from the host root, so the /api/v1 prefix is not added.
    EXPECT_EQ(api.serviceURL("/health/ready"), "https://svc.example/health/ready");
    EXPECT_EQ(EnterpriseAPIConfiguration::production().url("/company/cases").rfind("https://", 0), 0u);
}

TEST(EnterpriseAPIConfiguration, PlainHTTPOnlyForTheLocalHost)
{
    struct Case
    {
        const char *url;
        bool accepted;
    };
    const Case cases[] = {
        {"http://localhost:8080/api/v1/x", true},
        {"http://127.0.0.1:1/api/v1/x", true},
        {"http://[::1]:8080/api/v1/x", false},
        {"http://svc.example/api/v1/x", false},
        {"HTTPS://svc.example/api/v1/x", true},
        {"https://svc.example/api/v1/x", true},
        {"ftp://svc.example/x", false},
        // Other spellings of the loopback address, which the URL library reads as 127.0.0.1.
        {"http://127.1/api/v1/x", false},
        {"http://2130706433/api/v1/x", false},
        {"http://0x7f000001/api/v1/x", false},
        {"http://127.000.000.001/api/v1/x", false},
        {"http://127.0.0.%31/api/v1/x", false},
        {"http://127.0.0.1@svc.example/api/v1/x", false},
        {"http://user@127.0.0.1:1/api/v1/x", true},
        {"https://127.1/api/v1/x", true},
        {"https://0x7f000001/api/v1/x", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        if (c.accepted) {
            EXPECT_NO_THROW(EnterpriseAPIConfiguration::checkTransport(c.url));
        } else {
            // Refused rows must fail with insecureTransport specifically, not just throw.
            try {
                EnterpriseAPIConfiguration::checkTransport(c.url);
                ADD_FAILURE() << "accepted";
            } catch (const EnterpriseAPIError &error) {
                EXPECT_EQ(error, EnterpriseAPIError::insecureTransport());
            }
        }
    }
}

TEST(EnterpriseAPIConfiguration, InsecureTransportFailsBeforeAnythingIsSent)
{
    StandInService service;
    // The IPv6 loopback is another name of the local machine, but only the two fixed names may use plain
    // HTTP.
    EnterpriseAPIClient client(
        EnterpriseAPIConfiguration("http://[::1]:" + std::to_string(service.port()) + "/api/v1"));
    EXPECT_THROW(client.performRaw({.path = "/company/profile"}), EnterpriseAPIError);
    // Zero recorded requests shows the transport check runs before any connection is made.
    EXPECT_EQ(service.requestCount(), 0u);
}

TEST(EnterpriseAPIConfiguration, EscapesReachTheServiceUnchanged)
{
    StandInService service;
    service.on("GET", "/api/v1/a%2Fb/c%20d", ScriptedResponse::json({}));
    EnterpriseAPIClient client{EnterpriseAPIConfiguration(service.baseURL())};
    // "%2F" must reach the service unchanged and the space must become %20. In the query, '+' and
    // ':' are escaped.
    client.performRaw({.path = "/a%2Fb/c d", .query = {{"tz", "+08:00"}}});
    const auto request = service.lastRequest();
    EXPECT_EQ(request.path, "/api/v1/a%2Fb/c%20d");
    EXPECT_EQ(request.rawQuery, "tz=%2B08%3A00");
}

TEST(EnterpriseAPIConfiguration, RedirectsAreNotFollowedAndCookiesNotReturned)
{
    StandInService service;
    service.on("GET", "/api/v1/moved",
               ScriptedResponse::empty(302).withHeader("Location", service.baseURL() + "/target"));
    service.on("GET", "/api/v1/target", ScriptedResponse::json({}));
    service.on("GET", "/api/v1/login",
               ScriptedResponse::json({}).withHeader("Set-Cookie", "sid=secret; Path=/"));
    EnterpriseAPIClient client{EnterpriseAPIConfiguration(service.baseURL())};

    try {
        // A 302 surfaces as a server error with a generic message that includes the status. The
        // zero count at 481 shows the Location target was never requested.
        client.performRaw({.path = "/moved"});
        ADD_FAILURE() << "redirect followed";
    } catch (const EnterpriseAPIError &error) {
        EXPECT_EQ(error, EnterpriseAPIError::server(302, "服务请求失败（HTTP 302）"));
    }
    EXPECT_EQ(service.requestCount("GET", "/api/v1/target"), 0u);

    // Two calls to an answer that sets a cookie. Neither call, nor any other recorded request,
    // carries a Cookie header.
    client.performRaw({.path = "/login"});
    client.performRaw({.path = "/login"});
    for (const auto &request : service.requests())
        EXPECT_FALSE(request.header("Cookie").has_value()) << request.path;
}

} // namespace
} // namespace brannoway
