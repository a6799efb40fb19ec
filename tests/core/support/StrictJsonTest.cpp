/*
 * Tests the strict JSON readers through ObjectReader and a small Sample record. Each failure must
 * keep its kind and the coding path of the field that failed, even inside a list. Whole numbers
 * written as floats read as integers, and optional fields may be missing or null. The exact-key
 * helpers turn any key set that differs from the one given into a single fixed DataCorrupted
 * error; decodeFailure runs a body and hands back the DecodingError it throws.
 */
#include "Brannoway/support/StrictJson.h"
#include "Brannoway/errors/EnterpriseResponseSchema.h"

#include <gtest/gtest.h>

namespace brannoway {
namespace {

using StrictJsonKind = DecodingError::Kind;

// One required 64-bit integer and one optional string, decoded at the path the caller passes, so
// errors inside a list name the element.
struct Sample
{
    std::int64_t version = 0;
    std::optional<std::string> note;

    static Sample decode(const nlohmann::json &json, const CodingPath &path)
    {
        const ObjectReader in(json, path);
        return {in.integer("version"), in.optionalString("note")};
    }
};

// Catches only DecodingError, so other exceptions still escape to the test. When nothing is thrown
// it records a failure and returns a placeholder error, so the caller's comparisons can still run.
DecodingError decodeFailure(const std::function<void()> &body)
{
    try {
        body();
    } catch (const DecodingError &error) {
        return error;
    }
    ADD_FAILURE() << "no decoding error";
    return DecodingError::dataCorrupted({}, "none");
}

TEST(StrictJson, FieldRulesKeepKindAndCodingPath)
{
    struct Case
    {
        const char *json;
        StrictJsonKind kind;
        const char *path;
    };
    // The path joins the list key and the element index: the third element lacks "version", which
    // gives "items[2].version". A string, 3.5, true and 9223372036854775808 (one past the int64
    // maximum) are all type mismatches, not conversions.
    const Case cases[] = {
        {R"({"items":[{"version":1},{"version":2},{}]})", StrictJsonKind::KeyNotFound, "items[2].version"},
        {R"({"items":[{"version":null}]})", StrictJsonKind::ValueNotFound, "items[0].version"},
        {R"({"items":[{"version":"3"}]})", StrictJsonKind::TypeMismatch, "items[0].version"},
        {R"({"items":[{"version":3.5}]})", StrictJsonKind::TypeMismatch, "items[0].version"},
        {R"({"items":[{"version":true}]})", StrictJsonKind::TypeMismatch, "items[0].version"},
        {R"({"items":[{"version":9223372036854775808}]})", StrictJsonKind::TypeMismatch, "items[0].version"},
        {R"({"items":[{"version":1,"note":7}]})", StrictJsonKind::TypeMismatch, "items[0].note"},
        {R"({"items":{}})", StrictJsonKind::TypeMismatch, "items"},
        {R"({})", StrictJsonKind::KeyNotFound, "items"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const DecodingError error = decodeFailure([&] {
            const nlohmann::json json = nlohmann::json::parse(c.json);
            const ObjectReader in(json);
            (void)in.list<Sample>("items");
        });
        EXPECT_EQ(error.kind(), c.kind);
        EXPECT_EQ(error.codingPath().str(), c.path);
    }
}

TEST(StrictJson, WholeNumbersReadAsIntegersAndOptionalsMayBeMissingOrNull)
{
    // 3.0 and 3e0 both read as the integer 3, and an explicit null note is treated as a missing
    // one.
    for (const char *text : {R"({"version":3})", R"({"version":3.0})", R"({"version":3e0,"note":null})"}) {
        SCOPED_TRACE(text);
        const Sample sample = Sample::decode(nlohmann::json::parse(text), {});
        EXPECT_EQ(sample.version, 3);
        EXPECT_FALSE(sample.note.has_value());
    }
    // The int64 minimum, -9223372036854775808, still fits, unlike its positive counterpart in the
    // table above.
    EXPECT_EQ(Sample::decode(nlohmann::json::parse(R"({"version":-9223372036854775808})"), {}).version,
              std::numeric_limits<std::int64_t>::min());
}

TEST(StrictJson, ExactKeyRuleHasOneFixedFailure)
{
    const std::set<std::string> keys{"status", "transport_kind", "session_jti"};
    // A key whose value is null still counts as present, so session_jti is in the returned set.
    const auto present = enterpriseRequireExactResponseKeys(
        nlohmann::json::parse(R"({"status":"ok","transport_kind":"native","session_jti":null})"), {}, keys);
    EXPECT_EQ(present, keys);

    // A missing key, an extra key and a key differing only in case all give the same error and
    // message, at the path the caller passed.
    for (const char *text : {R"({"status":"ok","transport_kind":"native"})",
                             R"({"status":"ok","transport_kind":"native","session_jti":"x","extra":1})",
                             R"({"status":"ok","transport_kind":"native","session_JTI":"x"})"}) {
        SCOPED_TRACE(text);
        const DecodingError error = decodeFailure([&] {
            (void)enterpriseRequireExactResponseKeys(nlohmann::json::parse(text), CodingPath{}.key("session"),
                                                     keys);
        });
        EXPECT_EQ(error.kind(), StrictJsonKind::DataCorrupted);
        EXPECT_EQ(error.debugDescription(), "Unexpected privileged-session response schema");
        EXPECT_EQ(error.codingPath().str(), "session");
    }
    // A value that is not an object fails earlier, as TypeMismatch, not with the fixed schema
    // message.
    EXPECT_EQ(decodeFailure([&] {
                  (void)enterpriseRequireExactResponseKeys(nlohmann::json::array(), {}, keys);
              }).kind(),
              StrictJsonKind::TypeMismatch);
}

/// True when four arguments with two braced lists of texts find a function; with a one-set form
/// of the same name they would, the second list becoming a `std::string_view` of two pointers.
template <typename Json> constexpr bool kTwoBracedListsCallAnOverload = requires(const Json &value)
{
    requireExactKeys(value, CodingPath{}, {"id"}, {"id", "a"});
};

TEST(StrictJson, ExactKeyCallFormsCannotTakeABracedListAsTheDescription)
{
    static_assert(!kTwoBracedListsCallAnOverload<nlohmann::json>);
    const nlohmann::json both = nlohmann::json::parse(R"({"id":"1","a":null})");
    // With both lists and a description, an object holding "id" and a null "a" passes, and the
    // keys present come back.
    EXPECT_EQ(requireExactKeys(both, {}, {"id"}, {"id", "a"}, "bad keys"),
              (std::set<std::string>{"a", "id"}));
    // The single-set form accepts only {"id"}, so the extra "a" fails, and the description passed
    // becomes the error's debug description.
    EXPECT_EQ(
        decodeFailure([&] { (void)requireExactKeySet(both, {}, {"id"}, "bad keys"); }).debugDescription(),
        "bad keys");
    // Lacking "id" fails as DataCorrupted even though "a" is allowed.
    EXPECT_EQ(
        decodeFailure([&] {
            (void)requireExactKeys(nlohmann::json::parse(R"({"a":1})"), {}, {"id"}, {"id", "a"}, "bad keys");
        }).kind(),
        StrictJsonKind::DataCorrupted);
}

} // namespace
} // namespace brannoway
