/*
 * Tests JSONValue as built from nlohmann::json by decode. It checks that each JSON kind keeps its
 * own type, how stringValue() and description() render each kind, that encode() round-trips, and
 * that whole-valued numbers are written without a fraction. Numbers compare by value, so 1 and 1.0
 * decode equal, while 1 and true do not.
 */
#include "Brannoway/client/JSONValue.h"
#include "tests/support/WrittenNumbers.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include <gtest/gtest.h>

namespace brannoway {
namespace {

JSONValue parsed(const char *text)
{
    // Parses with nlohmann directly, so the nesting limit and repeated-key check of parseJson play
    // no part here.
    return JSONValue::decode(nlohmann::json::parse(text));
}

TEST(JSONValue, DecodesEachKindWithoutConversion)
{
    EXPECT_NE(parsed("true").asBool(), nullptr);
    EXPECT_EQ(parsed("true").asNumber(), nullptr);
    EXPECT_NE(parsed("1").asNumber(), nullptr);
    EXPECT_EQ(parsed("1").asBool(), nullptr);
    EXPECT_TRUE(parsed("null").isNull());
    EXPECT_EQ(parsed(R"({"a":[1,"x",null]})"), parsed(R"({"a":[1.0,"x",null]})"));
    EXPECT_NE(parsed(R"({"a":[1]})"), parsed(R"({"a":[true]})"));
    const JSONValue nan(JSONValue::Value{std::nan("")});
    // NaN is unequal to itself, so number equality follows floating-point comparison.
    EXPECT_NE(nan, nan);
}

TEST(JSONValue, TextForms)
{
    struct Case
    {
        const char *json;
        std::optional<std::string> stringValue;
        std::string description;
    };
    // Numbers are shown with a fraction or exponent, for example 1 as "1.0" and 1e16 as "1e+16".
    // Null has no string value and an empty description. Objects are described with sorted keys
    // and an unescaped slash.
    const Case cases[] = {
        {"1", "1.0", "1.0"},
        {"-2.5", "-2.5", "-2.5"},
        {"0.1", "0.1", "0.1"},
        {"1e16", "1e+16", "1e+16"},
        {"0.00001", "1e-05", "1e-05"},
        {"true", "true", "true"},
        {R"("文本")", "文本", "文本"},
        {"null", std::nullopt, ""},
        {R"({"b":1,"a":[true,null,"x/y"]})", std::nullopt,
         "{\n  \"a\" : [\n    true,\n    null,\n    \"x/y\"\n  ],\n  \"b\" : 1\n}"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const JSONValue value = parsed(c.json);
        EXPECT_EQ(value.stringValue(), c.stringValue);
        EXPECT_EQ(value.description(), c.description);
    }
}

TEST(JSONValue, EncodesBackToTheSameJSON)
{
    const auto json = nlohmann::json::parse(R"({"a":[1.5,"x",null,false],"b":{"c":{}}})");
    EXPECT_EQ(JSONValue::decode(json).encode(), json);
}

TEST(JSONValue, WritesWholeNumbersAsIntegers)
{
    for (const testing::WrittenNumber &c : testing::kWrittenNumbers) {
        SCOPED_TRACE(c.written);
        const JSONValue value(JSONValue::Value{c.number});
        EXPECT_EQ(value.encode().dump(), c.written);
        // Each written form must read back to a value equal to the one it was written from.
        EXPECT_EQ(JSONValue::decode(nlohmann::json::parse(c.written)), value);
    }
    // Nested values are written the same way, and a number typed as 51 goes out as 51.
    EXPECT_EQ(parsed(R"({"a":[51.0,{"b":-3.0}],"c":2.5})").encode().dump(), R"({"a":[51,{"b":-3}],"c":2.5})");
    // The pretty form of JSON as received writes those whole numbers the same way.
    EXPECT_EQ(enterprisePrettyJSON(nlohmann::json::parse("[51.0,-0.0,9007199254740992.0,2.5]")),
              "[\n  51,\n  0,\n  9007199254740992,\n  2.5\n]");
}

} // namespace
} // namespace brannoway
