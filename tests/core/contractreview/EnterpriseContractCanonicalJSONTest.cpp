/*
 * Tests the canonical JSON writer whose bytes are hashed for contract digests, the strict wire
 * parser for contract data, and the contract wire rules for bounded text, integers and code lists.
 * Canonical cases cover key order, escaping, number form, refused numbers and the 256 KiB size
 * limit. Wire cases check that only integer numbers and unique keys pass and that input is capped
 * at the same size.
 */
#include "Brannoway/contractreview/EnterpriseContractCanonicalJSON.h"
#include "Brannoway/contractreview/EnterpriseContractWireDecoder.h"
#include "Brannoway/support/RecordCodecPolicies.h"
#include "ContractReviewFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace brannoway {
namespace {

using testing::jsonValue;
using testing::refusedAsInvalid;

// Parsing goes through nlohmann first, so white space and key order in the input are already gone
// when the canonical writer sees the value.
std::string canonical(std::string_view json)
{
    return EnterpriseContractCanonicalJSON::bytes(jsonValue(nlohmann::json::parse(json)));
}

JSONValue number(double value)
{
    return JSONValue(JSONValue::Value{value});
}

TEST(EnterpriseContractCanonicalJSON, WritesTheCanonicalForm)
{
    struct Case
    {
        std::string_view json;
        std::string_view expected;
    };
    const Case cases[] = {
        {R"({"b":1,"a":[true,null,"x"]})", R"({"a":[true,null,"x"],"b":1})"},
        {R"({ "b" : { "d" : [ ], "c" : { } } , "a" : false })", R"({"a":false,"b":{"c":{},"d":[]}})"},
        // A key that is a prefix of another comes first; non-ASCII keys follow ASCII ones.
        {R"({"é":1,"z":2,"aa":3,"b":4,"a":5})", "{\"a\":5,\"aa\":3,\"b\":4,\"z\":2,\"\xC3\xA9\":1}"},
        // Code-point order, not UTF-16 order: U+FF61 precedes U+1F600 (a surrogate pair in UTF-16).
        {R"({"😀":1,"｡":2})", "{\"\xEF\xBD\xA1\":2,\"\xF0\x9F\x98\x80\":1}"},
        {R"(["\u0001","\u001F","\n\t\b\f\r","/","中","\u007f","\"\\"])",
         "[\"\\u0001\",\"\\u001f\",\"\\n\\t\\b\\f\\r\",\"/\",\"\xE4\xB8\xAD\",\"\x7F\",\"\\\"\\\\\"]"},
        {"[3.0, -9007199254740991, 9007199254740991, -0.0, 0, 300e-2]",
         "[3,-9007199254740991,9007199254740991,0,0,3]"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(canonical(c.json), c.expected) << c.json;
}

TEST(EnterpriseContractCanonicalJSON, RefusesNumbersThatAreNotSafeIntegers)
{
    // Only integers within ±(2^53 − 1) are accepted. 2^53 of either sign, fractions, infinities,
    // NaN and huge values are refused when hashed.
    const double refused[] = {1.5,
                              9007199254740992.0,
                              -9007199254740992.0,
                              std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN(),
                              1e300};
    for (const double value : refused) {
        JSONValue::Object object{{"n", number(value)}};
        EXPECT_TRUE(refusedAsInvalid([&] {
            (void)EnterpriseContractCanonicalJSON::hash(JSONValue(JSONValue::Value{object}));
        })) << value;
    }
}

TEST(EnterpriseContractCanonicalJSON, HashIsTheLowerCaseDigestOfTheBytes)
{
    // The digest comes back as 64 lower-case hex characters.
    EXPECT_EQ(EnterpriseContractCanonicalJSON::hash(JSONValue(JSONValue::Value{JSONValue::Object{}})),
              "44136fa355b3678a1146ad16f7e8649e94fb4fc21fe77e8310c060f61caaff8a");
}

TEST(EnterpriseContractCanonicalJSON, LimitsTheFormTo256KiB)
{
    // {"a":"…"} spends 8 bytes around the text.
    const auto form = [](std::size_t textBytes) {
        return JSONValue(JSONValue::Value{
            JSONValue::Object{{"a", JSONValue(JSONValue::Value{std::string(textBytes, 'x')})}}});
    };
    // A text of 262,136 bytes gives exactly 262,144 canonical bytes and is accepted, while one
    // byte more is refused, so the limit is inclusive.
    EXPECT_EQ(EnterpriseContractCanonicalJSON::bytes(form(262'144 - 8)).size(), 262'144u);
    EXPECT_TRUE(refusedAsInvalid([&] { (void)EnterpriseContractCanonicalJSON::bytes(form(262'144 - 7)); }));
}

TEST(EnterpriseContractWireDecoder, RefusesFractionsExponentsAndRepeatedKeys)
{
    // Fractions and exponents of either case are refused even when the value is whole, like 1.0,
    // and repeated keys are refused at any depth. In the last non-empty case, an escaped quote
    // must not hide the fraction that follows it. Empty input is refused as well.
    const std::string_view refused[] = {
        R"({"a":1.0})",
        R"({"a":1e2})",
        R"({"a":-2E3})",
        R"([0, 1.5])",
        R"({"a":1E+2})",
        R"({"a":1,"a":1})",
        R"({"o":{"k":1,"k":"2"}})",
        R"({"a":"x\"","b":2.50})",
        "",
    };
    for (const std::string_view data : refused)
        EXPECT_TRUE(refusedAsInvalid([&] { (void)EnterpriseContractWireDecoder::parse(data); })) << data;
}

TEST(EnterpriseContractWireDecoder, AcceptsIntegersAndNumberLikeTexts)
{
    // Number-like text inside strings is accepted, even after escaped quotes or an escaped
    // backslash, and -0 counts as an integer. The same key in separate objects is not a
    // repetition.
    const std::string_view accepted[] = {
        R"({"a":0,"b":-0,"c":-12})", R"({"a":"1.5"})",       R"({"a":"say \"1.5e3\" twice","b":2})",
        R"({"a":"\\","b":"1e2"})",   R"([{"k":1},{"k":2}])",
    };
    for (const std::string_view data : accepted)
        EXPECT_NO_THROW((void)EnterpriseContractWireDecoder::parse(data)) << data;
    // The string comes back with its escaped quotes intact.
    EXPECT_EQ(
        EnterpriseContractWireDecoder::parse(R"({"a":"say \"1.5e3\" twice"})").at("a").get<std::string>(),
        "say \"1.5e3\" twice");
}

TEST(EnterpriseContractWireDecoder, LimitsTheDataTo256KiB)
{
    // A JSON text padded with white space to the size wanted.
    const auto data = [](std::size_t size) { return std::string("{}") + std::string(size - 2, ' '); };
    // 262,144 bytes is accepted and 262,145 refused, so the limit counts raw input bytes, white
    // space included.
    EXPECT_NO_THROW((void)EnterpriseContractWireDecoder::parse(data(262'144)));
    EXPECT_TRUE(refusedAsInvalid([&] { (void)EnterpriseContractWireDecoder::parse(data(262'145)); }));
}

TEST(EnterpriseContractWireDecoder, MalformedJSONIsADecodingError)
{
    // Malformed JSON and invalid UTF-8 surface as DecodingError rather than through
    // refusedAsInvalid.
    EXPECT_THROW((void)EnterpriseContractWireDecoder::parse(R"({"a":})"), DecodingError);
    EXPECT_THROW((void)EnterpriseContractWireDecoder::parse("{\"a\":\"\xFF\"}"), DecodingError);
}

struct WireProbe
{
    std::string text;
    std::int64_t number = 0;
};

/// Decodes {"value": value} by the one-row table `row` under the contract wire rules.
WireProbe probe(codec::FieldRow<WireProbe> row, nlohmann::json value)
{
    // The schema joins the contract wire rules with the single row, so each case is judged by both
    // the row's bounds and the shared rules.
    const codec::RecordSchema<WireProbe> schema{contractWireRules<WireProbe>(), std::move(row)};
    return schema.decode(nlohmann::json{{"value", std::move(value)}}, CodingPath{});
}

TEST(ContractWire, ReadsMembersUnderBoundsAndCodes)
{
    const auto text = [](nlohmann::json value, std::int64_t min, std::int64_t max) {
        return probe(codec::boundedText("value", &WireProbe::text, min, max), std::move(value)).text;
    };
    const auto number = [](nlohmann::json value, std::int64_t min, std::int64_t max) {
        return probe(codec::boundedInteger("value", &WireProbe::number, min, max), std::move(value)).number;
    };
    // Length bounds count Unicode scalars. Two CJK characters fit 2..2, while e plus a combining
    // accent counts as 2 and fails a maximum of 1.
    EXPECT_EQ(text("合同", 2, 2), "合同");
    EXPECT_TRUE(refusedAsInvalid([&] { (void)text("e\u0301", 1, 1); })) << "two scalars, one character";
    // A number where text is expected is refused.
    EXPECT_TRUE(refusedAsInvalid([&] { (void)text(7, 0, 10); }));
    EXPECT_TRUE(refusedAsInvalid([] {
        const codec::RecordSchema<WireProbe> schema{contractWireRules<WireProbe>(),
                                                    codec::boundedText("value", &WireProbe::text, 0, 10)};
        (void)schema.decode(nlohmann::json{{"other", "x"}}, CodingPath{});
    })) << "a missing member";

    // Integer bounds are inclusive, and a fraction or a numeric string is refused.
    EXPECT_EQ(number(7, 7, 7), 7);
    EXPECT_TRUE(refusedAsInvalid([&] { (void)number(7, 8, 10); }));
    EXPECT_TRUE(refusedAsInvalid([&] { (void)number(7.5, 0, 10); }));
    EXPECT_TRUE(refusedAsInvalid([&] { (void)number("7", 0, 10); }));

    constexpr std::string_view kStyles[] = {"irac", "concise"};
    using Texts = std::vector<std::string>;
    // A code list passes only when its codes come from the allowed set in exact case, none
    // repeats, and the count lies within min..max.
    EXPECT_TRUE(contractCodeList(Texts{"irac", "concise"}, 2, 2, kStyles));
    EXPECT_FALSE(contractCodeList(Texts{"irac", "irac"}, 0, 2, kStyles)) << "a code twice";
    EXPECT_FALSE(contractCodeList(Texts{"irac", "IRAC"}, 0, 2, kStyles));
    EXPECT_FALSE(contractCodeList(Texts{"irac", "concise"}, 0, 1, kStyles));
}

} // namespace
} // namespace brannoway
