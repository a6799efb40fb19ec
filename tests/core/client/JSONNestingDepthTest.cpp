/*
 * Checks that every JSON reading path of the client refuses nesting deeper than 512 levels with a
 * DecodingError of kind dataCorrupted. The first test runs one table of depths through four
 * readers. One of them is a full GET through EnterpriseAPIClient to a StandInService route that
 * builds its reply from the depth query parameter. The other tests cover how
 * enterpriseFailedAnswerMessage treats deep or large detail bodies, and how parseJson reports
 * repeated keys.
 */
#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/client/EnterpriseServerError.h"
#include "Brannoway/contractreview/EnterpriseContractWireDecoder.h"
#include "tests/support/StandInClient.h"
#include "tests/support/StandInService.h"

#include <functional>

#include <gtest/gtest.h>

namespace brannoway {
namespace {

using testing::ScriptedResponse;
using testing::StandInService;

/// Arrays nested `depth` levels deep, optionally wrapped in `{"detail": ...}` (one more level).
std::string nested(std::size_t depth, bool asErrorBody = false)
{
    // The wrapper object counts as one level, so it takes one array fewer to keep the total at
    // depth. For example, nested(3, true) is {"detail":[[]]}.
    const std::size_t arrays = asErrorBody ? depth - 1 : depth;
    std::string text = asErrorBody ? R"({"detail":)" : "";
    text += std::string(arrays, '[') + std::string(arrays, ']');
    if (asErrorBody)
        text += '}';
    return text;
}

/// Runs `read` and tells how it ended: "ok", or the kind of its decoding error.
std::string outcome(const std::function<void()> &read)
{
    // Only DecodingError is turned into a result; any other exception propagates and fails the
    // test.
    try {
        read();
    } catch (const DecodingError &error) {
        return std::string(toString(error.kind()));
    }
    return "ok";
}

TEST(JSONNestingDepth, EveryReaderRefusesMoreThan512LevelsAsCorruptData)
{
    StandInService service;
    const EnterpriseAPIClient client = testing::makeStandInClient(service);
    service.on("GET", "/api/v1/deep", [](const testing::RecordedRequest &request) {
        // Takes the number after the first "=", so "depth=513" gives 513.
        const std::size_t depth = std::stoul(request.rawQuery.substr(request.rawQuery.find('=') + 1));
        return ScriptedResponse::text(nested(depth), 200, "application/json");
    });

    struct Road
    {
        const char *name;
        std::function<void(std::size_t depth)> read;
    };
    const Road roads[] = {
        {"success body", [](std::size_t depth) { (void)JSONValue::decode(parseJson(nested(depth))); }},
        {"error body", [](std::size_t depth) { (void)ServerErrorPayload::decode(nested(depth, true)); }},
        {"contract review wire decoder",
         [](std::size_t depth) { (void)EnterpriseContractWireDecoder::parse(nested(depth)); }},
        {"client call",
         [&](std::size_t depth) {
             (void)client.get<JSONValue>("/deep", {{"depth", std::to_string(depth)}},
                                         testing::kTestSessionJTI);
         }},
    };
    const std::pair<std::size_t, const char *> depths[] = {
        {511, "ok"}, {512, "ok"}, {513, "dataCorrupted"}, {100'000, "dataCorrupted"}};
    for (const Road &road : roads) {
        for (const auto &[depth, expected] : depths) {
            SCOPED_TRACE(std::string(road.name) + " at depth " + std::to_string(depth));
            EXPECT_EQ(outcome([&road, levels = depth] { road.read(levels); }), expected);
        }
    }
}

TEST(JSONNestingDepth, FailedAnswerMessageStaysBoundedWhateverTheErrorBodyHolds)
{
    EnterpriseHTTPResponse response;
    response.status = 500;
    // Every element of a deep array is indented by its depth: thousands of bytes per element.
    std::string deepList = R"({"detail":)" + std::string(500, '[') + "0";
    // Appends ",0" elements until the text reaches 15,000 bytes. Each element sits 500 levels
    // deep, so the pretty form would far exceed the 16,384-byte bound checked below.
    while (deepList.size() < 15'000)
        deepList += ",0";
    deepList += std::string(500, ']') + "}";
    const std::string message = enterpriseFailedAnswerMessage(response, deepList);
    EXPECT_LE(message.size(), 16'384U);
    // The cut message ends with an ellipsis and must stay valid UTF-8, so the cut never splits a
    // multibyte character.
    EXPECT_TRUE(message.ends_with("…"));
    EXPECT_TRUE(text::isValidUtf8(message));

    // A detail too deep to parse is not shown; the message falls back to the fixed text carrying
    // the HTTP status.
    EXPECT_EQ(enterpriseFailedAnswerMessage(response, nested(513, true)), "服务请求失败（HTTP 500）");
    const std::string shallow = R"({"detail":{"code":"e"}})";
    // A parsable detail object is shown in pretty form, with two-space indent and " : " between
    // key and value.
    EXPECT_EQ(enterpriseFailedAnswerMessage(response, shallow), "{\n  \"code\" : \"e\"\n}");
}

TEST(JSONNestingDepth, RepeatedKeysAreNotedPerObject)
{
    // Starting from true proves that parseJson resets the flag: the same key in two sibling
    // objects is not a repeat.
    bool repeated = true;
    (void)parseJson(R"({"a":{"k":1},"b":{"k":2}})", repeated);
    EXPECT_FALSE(repeated);
    const nlohmann::json last = parseJson(R"({"a":[{"k":1,"k":2}]})", repeated);
    EXPECT_TRUE(repeated);
    // Within one object a repeated key is noted, and its last value is kept.
    EXPECT_EQ(last.at("a").at(0).at("k"), 2);
}

} // namespace
} // namespace brannoway
