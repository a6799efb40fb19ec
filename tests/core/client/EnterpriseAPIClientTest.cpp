#include "Brannoway/client/EnterpriseAPIClient.h"
#include "tests/support/StandInService.h"

#include <gtest/gtest.h>

namespace brannoway {
namespace {

using testing::ScriptedResponse;
using testing::StandInService;

TEST(EnterpriseAPIClientSmoke, GetsAJSONValue)
{
    StandInService service;
    service.on("GET", "/api/v1/company/profile", ScriptedResponse::json({{"a", 1}}));
    EnterpriseAPIClient client(EnterpriseAPIConfiguration(service.baseURL()),
                               {.uploadTemporaryRoot = {},
                                .downloadTemporaryRoot = {},
                                .deviceIDProvider = [] { return std::string("device-0123456789abcdef"); }});
    const JSONValue value = client.get<JSONValue>("/company/profile", {}, "session-0123456789abcdef");
    EXPECT_EQ(value.description(), "{\n  \"a\" : 1\n}");
    const auto request = service.lastRequest();
    EXPECT_EQ(request.header("X-Mirandel-Session-JTI"), "session-0123456789abcdef");
    EXPECT_EQ(request.header("Accept"), "application/json");
}

} // namespace
} // namespace brannoway
