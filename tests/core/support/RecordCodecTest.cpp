/*
 * Tests a table-driven JSON record codec. Each record type builds one function-local static
 * RecordSchema from field rows (required, optional, flag, embedded, inherited, nested and others)
 * and forwards decode, encode and equality to it. Most tests decode a fixture, change or drop one
 * key with the withKey and withoutKey helpers, and check the decoded values or the kind and dotted
 * coding path of the DecodingError thrown. A CodingPath passed to decode prefixes every reported
 * path, so a record decoded as element 2 of a list reports paths that start with [2]. The cases
 * cover key policies, JSON leaf types, number writing, canonical or byte equality of texts,
 * exact-key rules and strict integers.
 */
#include "Brannoway/support/RecordCodecPolicies.h"

#include "Brannoway/client/JSONValue.h"
#include "tests/core/support/FieldRulesDriver.h"
#include "tests/support/WrittenNumbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>

namespace brannoway {
namespace {

using RecordCodecKind = DecodingError::Kind;
using testing::KeyRule;
using namespace codec;

// Small records on the codec, each with the surface the tree's records keep.

struct RecordCodecItem
{
    // A required key: the path test below shows an absent key as KeyNotFound and a present null as
    // ValueNotFound, both at items[i].sha256.
    std::string sha256;
    std::optional<std::string> url;

    // Built once on the first call as a function-local static; decode, encode and operator== all
    // read this one table, so a row added here changes all three.
    static const RecordSchema<RecordCodecItem> &schema()
    {
        static const RecordSchema<RecordCodecItem> kSchema{
            required("sha256", &RecordCodecItem::sha256),
            optional("url", &RecordCodecItem::url),
        };
        return kSchema;
    }
    // The given path prefixes every failure path this decode reports; the default empty path makes
    // paths start at the record's own keys.
    static RecordCodecItem decode(const nlohmann::json &json, const CodingPath &path = {})
    {
        return schema().decode(json, path);
    }
    [[nodiscard]] nlohmann::json encode() const { return schema().encode(*this); }
    // Equality goes through the table, not member by member, so texts compare by canonical
    // equivalence, as TextsCompareByCanonicalEquivalence checks.
    bool operator==(const RecordCodecItem &other) const { return schema().equal(*this, other); }
};

/// A flat record: its lists are required and it encodes back to its keys.
struct Flat
{
    std::string title;
    // Takes any JSON number with no fractional part, so 3.0 and 3e2 decode, while 3.5, "3", true
    // and 2^63 are TypeMismatch.
    std::int64_t version = 0;
    // Optional: left out of the encoded object when empty, but an empty string is a value and is
    // written.
    std::optional<std::string> note;
    // A required list: an empty vector is written as [] rather than omitted, and each element must
    // be a string.
    std::vector<std::string> tags;
    std::vector<RecordCodecItem> items;
    // A flag row: only a JSON boolean decodes, so 0, 1 and "false" are type mismatches.
    bool filed = false;
    // Each map value must be a string; a number under a key fails at labels.<key>, and a null is
    // ValueNotFound there.
    std::map<std::string, std::string> labels;
    // A JSON integer such as 3 decodes to 3.0; NaN makes encode throw std::domain_error.
    std::optional<double> ratio;

    static const RecordSchema<Flat> &schema()
    {
        static const RecordSchema<Flat> kSchema{
            required("title", &Flat::title),   required("version", &Flat::version),
            optional("note", &Flat::note),     required("tags", &Flat::tags),
            required("items", &Flat::items),   flag("filed", &Flat::filed),
            required("labels", &Flat::labels), optional("ratio", &Flat::ratio),
        };
        return kSchema;
    }
    static Flat decode(const nlohmann::json &json, const CodingPath &path = {})
    {
        return schema().decode(json, path);
    }
    [[nodiscard]] nlohmann::json encode() const { return schema().encode(*this); }
    bool operator==(const Flat &other) const { return schema().equal(*this, other); }
};

// Golden fixture holding every key of Flat. It must round-trip exactly, so its keys and values
// must match what encode writes.
const nlohmann::json kFlatFixture = nlohmann::json::parse(R"({
    "title": "Quarterly filing",
    "version": 4,
    "note": "checked",
    "tags": ["tax", "q3"],
    "items": [{"sha256": "aa", "url": "https://example.test/a"}, {"sha256": "bb"}],
    "filed": false,
    "labels": {"region": "north"},
    "ratio": 0.25
})");

TEST(RecordCodec, FlatRecordFollowsItsTable)
{
    // Each key of the fixture is listed with the policy its row in Flat's table uses; the lambda
    // lets the driver ask the schema's anyFlag about a decoded record.
    testing::checkKeyRules<Flat>(kFlatFixture,
                                 {
                                     {"title", KeyRule::Required},
                                     {"version", KeyRule::Required},
                                     {"note", KeyRule::Optional},
                                     {"tags", KeyRule::Required},
                                     {"items", KeyRule::Required},
                                     {"filed", KeyRule::Flag},
                                     {"labels", KeyRule::Required},
                                     {"ratio", KeyRule::Optional},
                                 },
                                 [](const Flat &flat) { return Flat::schema().anyFlag(flat); });
}

TEST(RecordCodec, FlatRecordEncodesEveryValueAndNoNull)
{
    const Flat full = Flat::decode(kFlatFixture);
    // nlohmann::json objects compare by content and ignore key order, so this checks the values
    // and the key set, not the order of writing.
    EXPECT_EQ(full.encode(), kFlatFixture);

    // Absent optionals are left out; empty lists and maps are written; "" is a value.
    const Flat minimal{.note = ""};
    // All fields are defaulted: title "", version 0, filed false, and the empty lists and map are
    // all written. ratio is empty and left out, and note is kept because it holds "".
    EXPECT_EQ(minimal.encode(), nlohmann::json::parse(R"({"title":"","version":0,"note":"","tags":[],
                                                        "items":[],"filed":false,"labels":{}})"));
    // The minimal encoding decodes back to an equal record, so every key it writes satisfies its
    // own row.
    EXPECT_TRUE(Flat::decode(minimal.encode()) == minimal);

    // JSON has no NaN: a body never carries one as null.
    const Flat notANumber{.ratio = std::numeric_limits<double>::quiet_NaN()};
    // NaN has no JSON form, so encode throws instead of writing null or a string.
    EXPECT_THROW((void)notANumber.encode(), std::domain_error);
}

TEST(RecordCodec, LeavesKeepTheirJSONTypes)
{
    struct Case
    {
        const char *key;
        nlohmann::json value;
        bool decodes;
    };
    // Each row replaces one key of the fixture, and decodes says whether that value is accepted.
    // 3e2 is the integer 300 and passes. 9223372036854775808.0 is 2^63, one above the largest
    // std::int64_t, and is refused rather than wrapped.
    const Case cases[] = {
        {"version", 3.0, true},
        {"version", 3e2, true},
        {"version", 3.5, false},
        {"version", "3", false},
        {"version", true, false},
        {"version", 9223372036854775808.0, false},
        {"filed", 0, false},
        {"filed", 1, false},
        {"filed", "false", false},
        {"title", 7, false},
        {"tags", nlohmann::json::parse(R"(["tax", 1])"), false},
        {"labels", nlohmann::json::parse(R"({"region": 1})"), false},
        {"ratio", 3, true},
        {"ratio", "0.5", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
        // Only this key differs from the valid fixture, so a failure can come only from the
        // replaced value.
        const nlohmann::json json = testing::withKey(kFlatFixture, c.key, c.value);
        if (c.decodes) {
            EXPECT_NO_THROW((void)Flat::decode(json));
        } else {
            try {
                (void)Flat::decode(json);
                ADD_FAILURE() << "decoded";
            } catch (const DecodingError &error) {
                EXPECT_EQ(error.kind(), RecordCodecKind::TypeMismatch);
                // rfind(key, 0) == 0 checks that the path starts with the key, so deeper paths
                // such as tags[1] or labels.region also pass.
                EXPECT_EQ(error.codingPath().str().rfind(c.key, 0), 0U) << error.codingPath().str();
            }
        }
    }
    // 3.0 is not only accepted but stored as the integer 3.
    EXPECT_EQ(Flat::decode(testing::withKey(kFlatFixture, "version", 3.0)).version, 3);
    // The JSON integer 3 is stored as the double 3.0.
    EXPECT_EQ(Flat::decode(testing::withKey(kFlatFixture, "ratio", 3)).ratio, 3.0);
}

/// A record whose amounts are doubles, required, optional and in a list.
struct Priced
{
    double amount = 0;
    std::optional<double> share;
    // Doubles inside a list follow the same writing and refusal rules as the scalar rows.
    std::vector<double> instalments;

    static const RecordSchema<Priced> &schema()
    {
        static const RecordSchema<Priced> kSchema{
            required("amount", &Priced::amount),
            optional("share", &Priced::share),
            required("instalments", &Priced::instalments),
        };
        return kSchema;
    }
    [[nodiscard]] nlohmann::json encode() const { return schema().encode(*this); }
};

TEST(RecordCodec, DoublesWriteAWholeNumberWithinTwoToTheFiftyThreeAsAnInteger)
{
    // kWrittenNumbers pairs a double with the exact text it must encode to. The expected dump
    // orders the keys amount, instalments, share because nlohmann::json keeps object keys sorted.
    for (const testing::WrittenNumber &c : testing::kWrittenNumbers) {
        SCOPED_TRACE(c.written);
        const std::string n = c.written;
        // The same number goes into a required, an optional and a list row, so all three row kinds
        // must write the same text.
        const Priced priced{.amount = c.number, .share = c.number, .instalments = {c.number, c.number}};
        EXPECT_EQ(priced.encode().dump(),
                  R"({"amount":)" + n + R"(,"instalments":[)" + n + "," + n + R"(],"share":)" + n + "}");
    }

    // JSON has no NaN or infinity: no row writes one (as null or otherwise).
    for (const double refused :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        // Each refused value is tried alone in a required row, then an optional row, then a list.
        EXPECT_THROW((void)Priced{.amount = refused}.encode(), std::domain_error);
        EXPECT_THROW((void)Priced{.share = refused}.encode(), std::domain_error);
        // The bad value is second, so a valid first element must not end the check early.
        const Priced listed{.instalments = {1, refused}};
        EXPECT_THROW((void)listed.encode(), std::domain_error);
    }
}

TEST(RecordCodec, FailuresCarryThePathOfTheValue)
{
    struct Case
    {
        const char *items;
        RecordCodecKind kind;
        const char *path;
    };
    // Each case swaps the items list and gives the expected kind and path. A missing key is
    // KeyNotFound, a present null ValueNotFound and a wrong JSON type TypeMismatch. An object
    // where a list belongs fails at items itself, and a non-object element fails at its index.
    const Case cases[] = {
        {R"([{"sha256":"aa"},{"url":"u"}])", RecordCodecKind::KeyNotFound, "[2].items[1].sha256"},
        {R"([{"sha256":"aa"},{"sha256":null}])", RecordCodecKind::ValueNotFound, "[2].items[1].sha256"},
        {R"([{"sha256":"aa","url":1}])", RecordCodecKind::TypeMismatch, "[2].items[0].url"},
        {R"([{"sha256":"aa"},"bb"])", RecordCodecKind::TypeMismatch, "[2].items[1]"},
        {R"([null])", RecordCodecKind::ValueNotFound, "[2].items[0]"},
        {R"({"sha256":"aa"})", RecordCodecKind::TypeMismatch, "[2].items"},
    };
    // Decodes as if the record were element 2 of an outer list, so every reported path must start
    // with [2].
    const CodingPath third = CodingPath().index(2);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        try {
            (void)Flat::decode(testing::withKey(kFlatFixture, "items", nlohmann::json::parse(c.items)),
                               third);
            ADD_FAILURE() << "decoded";
        } catch (const DecodingError &error) {
            EXPECT_EQ(error.kind(), c.kind);
            EXPECT_EQ(error.codingPath().str(), c.path);
            if (c.kind == RecordCodecKind::KeyNotFound) {
                // For a missing key the readable description must also contain the full path, not
                // only the codingPath value.
                EXPECT_NE(error.debugDescription().find(c.path), std::string::npos);
            }
        }
    }
    // A null map value is ValueNotFound, and its path runs through the map key: [2].labels.region.
    try {
        (void)Flat::decode(testing::withKey(kFlatFixture, "labels", {{"region", nullptr}}), third);
        ADD_FAILURE() << "decoded";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.kind(), RecordCodecKind::ValueNotFound);
        EXPECT_EQ(error.codingPath().str(), "[2].labels.region");
    }
}

TEST(RecordCodec, TextsCompareByCanonicalEquivalence)
{
    // U+00E9 in one piece and e followed by combining U+0301 are canonically equivalent but differ
    // in bytes.
    const std::string composed = "caf\u00e9";
    const std::string decomposed = "cafe\u0301";
    const Flat base = Flat::decode(kFlatFixture);
    Flat nfc = base;
    Flat nfd = base;
    nfc.title = composed;
    nfd.title = decomposed;
    nfc.tags = {composed};
    nfd.tags = {decomposed};
    // Each item's sha256 and url both hold the accented text, so nested records and optional
    // strings are compared too.
    nfc.items = {{composed, composed}};
    nfd.items = {{decomposed, decomposed}};
    nfc.labels = {{composed, composed}};
    nfd.labels = {{decomposed, decomposed}};
    // Title, list element, item members, and map keys and values all differ in bytes, yet the
    // records are equal.
    EXPECT_TRUE(nfc == nfd);

    // Plain "cafe" without the accent is a different text, so changing only one map value breaks
    // equality.
    nfd.labels = {{decomposed, "cafe"}};
    EXPECT_FALSE(nfc == nfd);
    nfd.labels = nfc.labels;
    // An absent optional url never equals a present one, whatever its text.
    nfd.items = {{decomposed, std::nullopt}};
    EXPECT_FALSE(nfc == nfd);
}

/// A record holding any JSON: null is a value of it, texts inside compare canonically.
struct Document
{
    // Any JSON value, including null: a required JSONValue takes null as a value, but its key must
    // still be there.
    JSONValue body;
    // An optional JSONValue reads null as absent: decoding gives nullopt and encode omits the key.
    std::optional<JSONValue> extra;
    std::map<std::string, JSONValue> fields;

    static const RecordSchema<Document> &schema()
    {
        static const RecordSchema<Document> kSchema{
            required("body", &Document::body),
            optional("extra", &Document::extra),
            required("fields", &Document::fields),
        };
        return kSchema;
    }
    static Document decode(const nlohmann::json &json, const CodingPath &path = {})
    {
        return schema().decode(json, path);
    }
    [[nodiscard]] nlohmann::json encode() const { return schema().encode(*this); }
    bool operator==(const Document &other) const { return schema().equal(*this, other); }
};

TEST(RecordCodec, JSONValueLeavesTakeNullAndCompareCanonically)
{
    const Document nullBody =
        Document::decode(nlohmann::json::parse(R"({"body":null,"extra":null,"fields":{}})"));
    EXPECT_TRUE(nullBody.body.isNull());
    EXPECT_FALSE(nullBody.extra.has_value());
    // The body's null is written back; the extra's absent value is not.
    EXPECT_EQ(nullBody.encode(), nlohmann::json::parse(R"({"body":null,"fields":{}})"));
    // Even though body may be null, leaving its key out is KeyNotFound at body.
    testing::expectDecodingFailure<Document>(nlohmann::json::parse(R"({"fields":{}})"),
                                             RecordCodecKind::KeyNotFound, "body");

    const Document nfc = Document::decode(nlohmann::json::parse(
        "{\"body\":{\"caf\u00e9\":[\"caf\u00e9\",1]},\"fields\":{\"caf\u00e9\":null,\"n\":2}}"));
    // This document differs from nfc in the composition of keys and strings, and writes 1.0 and
    // 2.0 where nfc writes 1 and 2.
    const Document nfd = Document::decode(nlohmann::json::parse(
        "{\"body\":{\"cafe\u0301\":[\"cafe\u0301\",1.0]},\"fields\":{\"cafe\u0301\":null,\"n\":2.0}}"));
    // The numbers compare by value and the texts canonically, so the two documents are equal.
    EXPECT_TRUE(nfc == nfd);
    // Losing the accent inside the nested array breaks equality.
    EXPECT_FALSE(nfc ==
                 Document::decode(nlohmann::json::parse(
                     "{\"body\":{\"caf\u00e9\":[\"cafe\",1]},\"fields\":{\"caf\u00e9\":null,\"n\":2}}")));
    // null and 0 are different JSON values, so replacing one field's null with 0 breaks equality.
    EXPECT_FALSE(nfc ==
                 Document::decode(nlohmann::json::parse(
                     "{\"body\":{\"caf\u00e9\":[\"caf\u00e9\",1]},\"fields\":{\"caf\u00e9\":0,\"n\":2}}")));
}

// The own-key form: the record's own keys first, then a block with its own key set, read
// from the same flat object. The block's lists are required.

struct Block
{
    std::string id;
    std::vector<std::string> triggers;
    // A flag row of the block; in the own-key form it is read from the outer object next to name
    // and note.
    bool transferred = false;

    static const RecordSchema<Block> &schema()
    {
        static const RecordSchema<Block> kSchema{
            required("id", &Block::id),
            required("triggers", &Block::triggers),
            flag("transferred", &Block::transferred),
        };
        return kSchema;
    }
};

struct OwnKeyRecord
{
    std::string name;
    std::optional<std::string> note;
    // Embedded, not nested: id, triggers and transferred sit in the same JSON object as name and
    // note.
    Block block;

    static const RecordSchema<OwnKeyRecord> &schema()
    {
        static const RecordSchema<OwnKeyRecord> kSchema{
            required("name", &OwnKeyRecord::name),
            optional("note", &OwnKeyRecord::note),
            embedded(&OwnKeyRecord::block, Block::schema()),
        };
        return kSchema;
    }
    static OwnKeyRecord decode(const nlohmann::json &json, const CodingPath &path = {})
    {
        return schema().decode(json, path);
    }
    [[nodiscard]] nlohmann::json encode() const { return schema().encode(*this); }
    bool operator==(const OwnKeyRecord &other) const { return schema().equal(*this, other); }
};

TEST(RecordCodec, OwnKeyFormReadsTheBlockLastFromTheSameObject)
{
    // One flat object holds both the record's keys and the block's keys.
    const nlohmann::json fixture = nlohmann::json::parse(
        R"({"name":"plan","note":"n","id":"r1","triggers":["fx"],"transferred":false})");
    testing::checkKeyRules<OwnKeyRecord>(
        fixture,
        {
            {"name", KeyRule::Required},
            {"note", KeyRule::Optional},
            {"id", KeyRule::Required},
            {"triggers", KeyRule::Required},
            {"transferred", KeyRule::Flag},
        },
        [](const OwnKeyRecord &r) { return OwnKeyRecord::schema().anyFlag(r); });

    const OwnKeyRecord record = OwnKeyRecord::decode(fixture);
    EXPECT_EQ(record.block.id, "r1");
    // Encoding writes the block's keys back into the same flat object, not under a sub-key.
    EXPECT_EQ(record.encode(), fixture);
    // keys() follows table order, with the block's keys spliced in where the embedded row stands.
    EXPECT_EQ(OwnKeyRecord::schema().keys(),
              (std::vector<std::string_view>{"name", "note", "id", "triggers", "transferred"}));
    // The own keys are read first.
    testing::expectDecodingFailure<OwnKeyRecord>(
        testing::withoutKey(testing::withoutKey(fixture, "id"), "name"), RecordCodecKind::KeyNotFound,
        "name");
}

/// A flag that an answer may leave out: left out or null, it still counts as a claim.
struct Clearance
{
    // Absent and null both decode to nullopt; otherwise the value is the boolean.
    std::optional<bool> granted;

    static const RecordSchema<Clearance> &schema()
    {
        static const RecordSchema<Clearance> kSchema{optionalFlag("granted", &Clearance::granted)};
        return kSchema;
    }
};

TEST(RecordCodec, OptionalFlagCountsAsAClaimWhenMissing)
{
    struct Case
    {
        const char *json;
        std::optional<bool> granted;
        bool claims;
    };
    // claims is the anyFlag result: nullopt and true both count as set, and only an explicit false
    // does not.
    const Case cases[] = {
        {R"({})", std::nullopt, true},
        {R"({"granted":null})", std::nullopt, true},
        {R"({"granted":true})", true, true},
        {R"({"granted":false})", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const Clearance clearance = Clearance::schema().decode(nlohmann::json::parse(c.json), {});
        EXPECT_EQ(clearance.granted, c.granted);
        EXPECT_EQ(Clearance::schema().anyFlag(clearance), c.claims);
    }
    // A number is not a boolean even for an optional flag, so 0 is refused rather than read as
    // false.
    EXPECT_THROW((void)Clearance::schema().decode(nlohmann::json::parse(R"({"granted":0})"), {}),
                 DecodingError);
}

// Misspelt keys: a table row whose key is not the one the answers carry. A decode takes the
// misspelt optional key for an absent one; the golden-fixture check names it.

struct Misspelt
{
    std::string id;
    std::optional<std::string> note;
    std::optional<std::string> reason;
    std::vector<std::string> tags;
    std::optional<bool> granted;
    Block block;
};

TEST(RecordCodec, GoldenFixtureReportsAMisspeltKeyOfEveryPolicy)
{
    using R = Misspelt;
    // The fixture carries each true key, including both keys of the fallback row (reason and
    // change_reason), plus the block's id, triggers and transferred.
    const nlohmann::json fixture =
        nlohmann::json::parse(R"({"name":"r1","id":"b1","note":"n","reason":"r","change_reason":"c",
        "tags":["t"],"granted":false,"triggers":["fx"],"transferred":false})");
    struct Case
    {
        const char *policy;
        std::function<FieldRow<R>()> row;
        std::vector<std::string> mismatches;
    };
    // Each case misspells one row's key. fixtureKeyMismatches must report the misspelt key as
    // missing from the fixture and the true key as unread by the table.
    const Case cases[] = {
        {"required", [] { return required("nmae", &R::id); }, {"missing nmae", "unread name"}},
        {"optional", [] { return optional("nott", &R::note); }, {"missing nott", "unread note"}},
        {"optional with fallback",
         [] { return optionalWithFallback("reason", "change_reasn", &R::reason); },
         {"missing change_reasn", "unread change_reason"}},
        {"list or empty", [] { return listOrEmpty("tag", &R::tags); }, {"missing tag", "unread tags"}},
        {"optional flag",
         [] { return optionalFlag("grant", &R::granted); },
         {"missing grant", "unread granted"}},
    };
    for (const Case &c : cases) {
        // Only the row for this case's policy comes from c.row(); every other row keeps its true
        // key, so the only mismatches are the expected two.
        SCOPED_TRACE(c.policy);
        // Every row of the table but the misspelt one keeps its true key.
        const RecordSchema<R> schema{
            std::string_view(c.policy) == "required" ? c.row() : required("name", &R::id),
            std::string_view(c.policy) == "optional" ? c.row() : optional("note", &R::note),
            std::string_view(c.policy) == "optional with fallback"
                ? c.row()
                : optionalWithFallback("reason", "change_reason", &R::reason),
            std::string_view(c.policy) == "list or empty" ? c.row() : listOrEmpty("tags", &R::tags),
            std::string_view(c.policy) == "optional flag" ? c.row() : optionalFlag("granted", &R::granted),
            embedded(&R::block, Block::schema()),
        };
        // The check works from schema.keys(), so a fallback row must list both of its keys there
        // for change_reasn to be reported.
        auto mismatches = testing::fixtureKeyMismatches(fixture, schema.keys());
        // Sorting makes the check independent of the order the helper reports in; "missing"
        // entries sort before "unread" ones.
        std::sort(mismatches.begin(), mismatches.end());
        EXPECT_EQ(mismatches, c.mismatches);
    }
}

enum class Colour
{
    Red,
    Green
};
// Maps each Colour to its wire text; the test shows lookup is exact, so "Green" with a capital is
// DataCorrupted.
constexpr std::array<std::pair<Colour, std::string_view>, 2> kColours{
    {{Colour::Red, "red"}, {Colour::Green, "green"}}};

} // namespace

// Lets the codec map Colour through kColours. It is declared at brannoway scope because an
// explicit specialisation must sit in a namespace that encloses codec.
template <> struct codec::RawValues<Colour>
{
    static constexpr const auto &kTable = kColours;
};

namespace {

/// A record under the exact-key rule, with a content check, an enumeration, a constant, a key
/// checked and dropped and the keys the answer held.
struct Strict
{
    std::string id;
    Colour colour = Colour::Red;
    std::optional<std::string> note;
    // Filled with every key found in the received object, including created_at and kind, which
    // fill no field.
    std::set<std::string> present;

    // Runs after the rows decode. It is given an empty path, and the test sees its error at the
    // record's own path, strict.
    static void check(const Strict &strict)
    {
        if (strict.id.empty())
            throw DecodingError::dataCorrupted({}, "empty id");
    }
    static const RecordSchema<Strict> &schema()
    {
        // RequiredKeys rejects any key outside the table and any missing required key with
        // "unexpected keys", and this runs before any value's type is checked.
        static const RecordSchema<Strict> kSchema{
            RecordRules<Strict>{ExactKeys::RequiredKeys, "unexpected keys", &Strict::check},
            required("id", &Strict::id),
            required("colour", &Strict::colour),
            optional("note", &Strict::note),
            checkedOnly<Strict, std::string>("created_at"),
            constant<Strict>("kind", "strict"),
            presentKeys(&Strict::present),
        };
        return kSchema;
    }
};

TEST(RecordCodec, ExactKeysContentCheckAndClosedSets)
{
    const nlohmann::json fixture = nlohmann::json::parse(R"({"id":"s1","colour":"green","created_at":"t",
        "kind":"other"})");
    const Strict strict = Strict::schema().decode(fixture, {});
    EXPECT_EQ(strict.colour, Colour::Green);
    // present holds the raw keys, so created_at and kind appear although neither fills a field.
    EXPECT_EQ(strict.present, (std::set<std::string>{"id", "colour", "created_at", "kind"}));
    // created_at is checked and dropped, so it is never written; kind is written as its constant
    // "strict" although the input held "other".
    EXPECT_EQ(Strict::schema().encode(strict), nlohmann::json::parse(R"({"id":"s1","colour":"green",
        "kind":"strict"})"));
    // Unlike the plain encode, whose dump sorts keys, this dump keeps the rows' table order.
    EXPECT_EQ(Strict::schema().encodeInTableOrder(strict).dump(),
              R"({"id":"s1","colour":"green","kind":"strict"})");

    struct Case
    {
        const char *label;
        nlohmann::json json;
        RecordCodecKind kind;
        const char *path;
        const char *description;
    };
    // Every failure path below starts with strict.
    const CodingPath at = CodingPath().key("strict");
    // A missing id is reported as the key-set failure, not KeyNotFound, because the key-set check
    // runs first. A wrong type for a dropped key is still a TypeMismatch at that key.
    const Case cases[] = {
        {"a key outside the table", testing::withKey(fixture, "extra", 1), RecordCodecKind::DataCorrupted,
         "strict", "unexpected keys"},
        {"a required key missing, before its type", testing::withoutKey(fixture, "id"),
         RecordCodecKind::DataCorrupted, "strict", "unexpected keys"},
        {"an unknown raw value", testing::withKey(fixture, "colour", "Green"), RecordCodecKind::DataCorrupted,
         "strict.colour", nullptr},
        {"a dropped key keeps its type", testing::withKey(fixture, "created_at", 1),
         RecordCodecKind::TypeMismatch, "strict.created_at", nullptr},
        {"the content check, at the record", testing::withKey(fixture, "id", ""),
         RecordCodecKind::DataCorrupted, "strict", "empty id"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        try {
            (void)Strict::schema().decode(c.json, at);
            ADD_FAILURE() << "decoded";
        } catch (const DecodingError &error) {
            EXPECT_EQ(error.kind(), c.kind);
            EXPECT_EQ(error.codingPath().str(), c.path);
            if (c.description != nullptr) {
                EXPECT_EQ(error.debugDescription(), c.description);
            }
        }
    }
    // Dropping kind also passes the key-set check, so a constant's key is not required.
    EXPECT_NO_THROW((void)Strict::schema().decode(testing::withoutKey(fixture, "kind"), at))
        << "a constant is written, never read";
    // Lists id, colour and the checked-only created_at, but not the optional note, the constant or
    // presentKeys.
    EXPECT_EQ(Strict::schema().requiredKeys(), (std::vector<std::string_view>{"id", "colour", "created_at"}));
}

/// Two records that share their fields through a base, each writing the base's keys once.
struct Shared
{
    std::string name;
    static const RecordSchema<Shared> &schema()
    {
        static const RecordSchema<Shared> kSchema{required("name", &Shared::name)};
        return kSchema;
    }
};

struct WithSecret : Shared
{
    std::string secret;
    static const RecordSchema<WithSecret> &schema()
    {
        // The base table's rows are spliced in here, so keys() puts secret before name and both
        // are read from the same object.
        static const RecordSchema<WithSecret> kSchema{
            required("secret", &WithSecret::secret),
            inherited<WithSecret>(Shared::schema()),
        };
        return kSchema;
    }
};

TEST(RecordCodec, InheritedTableReadsTheBaseFromTheSameObject)
{
    const nlohmann::json fixture = nlohmann::json::parse(R"({"name":"n","secret":"s"})");
    const WithSecret record = WithSecret::schema().decode(fixture, {});
    EXPECT_EQ(record.name, "n");
    EXPECT_EQ(WithSecret::schema().encode(record), fixture);
    EXPECT_EQ(WithSecret::schema().keys(), (std::vector<std::string_view>{"secret", "name"}));
    try {
        (void)WithSecret::schema().decode(testing::withoutKey(fixture, "name"), CodingPath().index(1));
        ADD_FAILURE() << "decoded";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.kind(), RecordCodecKind::KeyNotFound);
        EXPECT_EQ(error.codingPath().str(), "[1].name");
    }
}

/// Two bodies that send the same terms, written once as a group (holding a group) and placed
/// in both tables; the second compares texts byte for byte.
template <typename R> FieldRows<R> sharedTerms()
{
    // A group may hold another group; both flatten where the group is placed, giving title then
    // note after the record's own first key.
    return FieldRows<R>{
        required("title", &R::title),
        FieldRows<R>{optional("note", &R::note)},
    };
}

struct TermsCreate
{
    std::string reference;
    std::string title;
    std::optional<std::string> note;
    // The macro must declare the schema() defined out of line below, along with the decode, encode
    // and equality the test calls.
    BRANNOWAY_RECORD(TermsCreate);
};

struct TermsChange
{
    std::int64_t expectedVersion = 0;
    std::string title;
    std::optional<std::string> note;
    BRANNOWAY_RECORD(TermsChange);
};

const RecordSchema<TermsCreate> &TermsCreate::schema()
{
    static const RecordSchema<TermsCreate> kSchema{
        required("reference", &TermsCreate::reference),
        sharedTerms<TermsCreate>(),
    };
    return kSchema;
}

const RecordSchema<TermsChange> &TermsChange::schema()
{
    static const RecordSchema<TermsChange> kSchema{
        RecordRules<TermsChange>{.equality = Equality::Bytes},
        required("expected_version", &TermsChange::expectedVersion),
        sharedTerms<TermsChange>(),
    };
    return kSchema;
}

BRANNOWAY_RECORD_CODEC(TermsCreate)
BRANNOWAY_RECORD_CODEC(TermsChange)

TEST(RecordCodec, RowGroupsStandWhereTheyArePlacedAndEqualityFollowsTheTable)
{
    EXPECT_EQ(TermsCreate::schema().keys(), (std::vector<std::string_view>{"reference", "title", "note"}));
    EXPECT_EQ(TermsChange::schema().keys(),
              (std::vector<std::string_view>{"expected_version", "title", "note"}));
    const nlohmann::json fixture = nlohmann::json::parse(R"({"reference":"r","title":"t","note":"n"})");
    const TermsCreate create = TermsCreate::decode(fixture);
    EXPECT_EQ(create.encode(), fixture);
    // An empty note is left out even though its row comes from the shared group.
    EXPECT_EQ((TermsChange{2, "t", std::nullopt}).encode(),
              nlohmann::json::parse(R"({"expected_version":2,"title":"t"})"));
    try {
        (void)TermsChange::decode(nlohmann::json::parse(R"({"expected_version":2})"), CodingPath().index(3));
        ADD_FAILURE() << "decoded";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.kind(), RecordCodecKind::KeyNotFound);
        EXPECT_EQ(error.codingPath().str(), "[3].title");
    }

    const std::string composed = "caf\u00e9";
    const std::string decomposed = "cafe\u0301";
    // TermsCreate compares canonically, so composed and decomposed texts are equal.
    EXPECT_TRUE((TermsCreate{"r", composed, composed}) == (TermsCreate{"r", decomposed, decomposed}));
    // Under byte equality the two forms differ, whether in the required title or the optional
    // note.
    EXPECT_FALSE((TermsChange{1, composed, composed}) == (TermsChange{1, decomposed, composed}));
    EXPECT_FALSE((TermsChange{1, composed, composed}) == (TermsChange{1, composed, decomposed}));
    EXPECT_TRUE((TermsChange{1, composed, composed}) == (TermsChange{1, composed, composed}));
    EXPECT_FALSE((TermsChange{1, composed, composed}) == (TermsChange{1, composed, std::nullopt}));
}

/// A record of the wire rows: a fixed value, bounded members, members under a nested key read
/// into the record itself, the object as received, and a part whose failures its table reports.
struct Wired
{
    std::string name;
    std::int64_t count = 0;
    std::string mode;
    // Receives the whole input object, here its four keys, including the nested inner.
    std::map<std::string, JSONValue> received;
};

// An exception outside DecodingError, so the tests can tell a table's own error from the reader's
// failures.
struct Refused
{
};

// Error callback for tables that report their own failures; it always throws Refused.
[[noreturn]] void refuseWired()
{
    throw Refused{};
}

const RecordSchema<Wired> &wiredInner()
{
    // EveryKey makes the inner object hold exactly the table's keys, only count here, so an extra
    // key fails at inner. count must lie in 0..9.
    static const RecordSchema<Wired> kSchema{
        RecordRules<Wired>{ExactKeys::EveryKey, "inner keys"},
        boundedInteger("count", &Wired::count, 0, 9),
    };
    return kSchema;
}

const RecordSchema<Wired> &wiredPart()
{
    // Off skips the key-set check, and refuseWired is this table's error, so a wrong type for mode
    // or a missing mode surfaces as Refused.
    static const RecordSchema<Wired> kSchema{
        RecordRules<Wired>{ExactKeys::Off, {}, nullptr, &refuseWired},
        required("mode", &Wired::mode),
    };
    return kSchema;
}

const RecordSchema<Wired> &wired()
{
    // version must equal 2, name must have a length of 1 to 2, inner's object is read into this
    // same Wired, and the whole input goes to received.
    static const RecordSchema<Wired> kSchema{
        fixed<Wired>("version", 2),    boundedText("name", &Wired::name, 1, 2), nested("inner", wiredInner()),
        inherited<Wired>(wiredPart()), wholeObject(&Wired::received),
    };
    return kSchema;
}

TEST(RecordCodec, WireRowsAndATableThatReportsItsOwnFailures)
{
    // The name has two characters but six UTF-8 bytes, and it passes, so the text bound does not
    // count bytes.
    const nlohmann::json fixture =
        nlohmann::json::parse(R"({"version":2,"name":"合同","inner":{"count":3},"mode":"m"})");
    const Wired record = wired().decode(fixture, {});
    EXPECT_EQ(record.count, 3);
    // received holds version, name, inner and mode.
    EXPECT_EQ(record.received.size(), 4u);
    EXPECT_EQ(record.received.at("inner"), JSONValue::decode(fixture.at("inner")));
    EXPECT_EQ(wired().encode(record), testing::withoutKey(fixture, "received"));
    // The whole-object row adds no key to keys() and writes nothing back on encode.
    EXPECT_EQ(wired().keys(), (std::vector<std::string_view>{"version", "name", "inner", "mode"}));
    nlohmann::json sameNumber = fixture;
    // The fixed value compares as a number, so 2.0 matches 2 while true does not.
    sameNumber["version"] = 2.0;
    EXPECT_NO_THROW((void)wired().decode(sameNumber, {}));

    struct Failure
    {
        const char *key;
        nlohmann::json value;
        RecordCodecKind kind;
        const char *path;
    };
    // Out-of-bound values are DataCorrupted at their key; a fractional count is still a
    // TypeMismatch, and an extra inner key fails at inner.
    const Failure failures[] = {
        {"version", true, RecordCodecKind::DataCorrupted, "version"},
        {"name", "abc", RecordCodecKind::DataCorrupted, "name"},
        {"name", "", RecordCodecKind::DataCorrupted, "name"},
        {"inner", {{"count", 10}}, RecordCodecKind::DataCorrupted, "inner.count"},
        {"inner", {{"count", 1.5}}, RecordCodecKind::TypeMismatch, "inner.count"},
        {"inner", {{"count", 1}, {"more", 1}}, RecordCodecKind::DataCorrupted, "inner"},
    };
    for (const Failure &failure : failures) {
        nlohmann::json broken = fixture;
        broken[failure.key] = failure.value;
        try {
            (void)wired().decode(broken, {});
            ADD_FAILURE() << "decoded " << broken.dump();
        } catch (const DecodingError &error) {
            EXPECT_EQ(error.kind(), failure.kind) << broken.dump();
            EXPECT_EQ(error.codingPath().str(), failure.path) << broken.dump();
        }
    }
    nlohmann::json wrongMode = fixture;
    wrongMode["mode"] = 1;
    // The part's own error replaces the TypeMismatch and KeyNotFound the reader would otherwise
    // report.
    EXPECT_THROW((void)wired().decode(wrongMode, {}), Refused) << "the part's own failure";
    EXPECT_THROW((void)wired().decode(testing::withoutKey(fixture, "mode"), {}), Refused);
}

/// A record of a wire decoder that takes integers only as written without fraction or exponent,
/// holding records whose own tables take the reader's rule.
struct Tally
{
    std::int64_t count = 0;
    std::optional<std::int64_t> total;
    std::vector<Flat> entries;

    static const RecordSchema<Tally> &schema()
    {
        // Integers must be written with no fraction or exponent. The rule reaches the nested Flat
        // entries, whose own tables accept 4.0 otherwise.
        static const RecordSchema<Tally> kSchema{
            RecordRules<Tally>{.strictIntegers = true},
            required("count", &Tally::count),
            optional("total", &Tally::total),
            required("entries", &Tally::entries),
        };
        return kSchema;
    }
    static Tally decode(const nlohmann::json &json, const CodingPath &path = {})
    {
        return schema().decode(json, path);
    }
};

TEST(RecordCodec, StrictIntegersRefuseAFractionOrExponentDownToNestedValues)
{
    const nlohmann::json fixture = {
        {"count", -4}, {"total", 9}, {"entries", nlohmann::json::array({kFlatFixture})}};
    const Tally tally = Tally::schema().decode(fixture, {});
    EXPECT_EQ(tally.count, -4);
    EXPECT_EQ(tally.total, 9);
    EXPECT_EQ(tally.entries.at(0).version, 4);
    // The largest std::int64_t is accepted exactly.
    EXPECT_EQ(Tally::schema().decode(testing::withKey(fixture, "count", 9223372036854775807LL), {}).count,
              std::numeric_limits<std::int64_t>::max());

    nlohmann::json nestedFraction = fixture;
    // Only the nested version is written as 4.0, so a failure here can come only from the rule
    // reaching into entries.
    nestedFraction["entries"][0]["version"] = 4.0;
    struct Case
    {
        nlohmann::json json;
        const char *path;
    };
    // 3e2 is refused for its exponent. -0.0 is refused although its value is zero, because it is
    // written with a fraction.
    const Case cases[] = {
        {testing::withKey(fixture, "count", 3.0), "count"},
        {testing::withKey(fixture, "count", nlohmann::json::parse("3e2")), "count"},
        {testing::withKey(fixture, "count", nlohmann::json::parse("-0.0")), "count"},
        {testing::withKey(fixture, "total", 1.0), "total"},
        {nestedFraction, "entries[0].version"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json.dump());
        testing::expectDecodingFailure<Tally>(c.json, RecordCodecKind::TypeMismatch, c.path);
    }
    // Outside a strict decode (after a failed one too) the reader's rule holds again.
    EXPECT_EQ(Flat::decode(nestedFraction.at("entries").at(0)).version, 4);
}

/// A record whose contract names its own error for a wrong key set and leaves every other
/// failure to the reader.
struct KeyedOnly
{
    std::string id;
    std::optional<std::int64_t> count;

    static const RecordSchema<KeyedOnly> &schema()
    {
        // Every key must be present, but a missing or extra key throws Refused, while type errors
        // inside the rows keep their DecodingError kinds.
        static const RecordSchema<KeyedOnly> kSchema{
            RecordRules<KeyedOnly>{.exactKeys = ExactKeys::EveryKey,
                                   .exactKeysFailure = "unexpected keys",
                                   .exactKeysError = &refuseWired},
            required("id", &KeyedOnly::id),
            optional("count", &KeyedOnly::count),
        };
        return kSchema;
    }
};

TEST(RecordCodec, ExactKeysMayFailWithTheirOwnErrorWhileTypeErrorsKeepTheirKind)
{
    const nlohmann::json fixture = {{"id", "k1"}, {"count", nullptr}};
    EXPECT_EQ(KeyedOnly::schema().decode(fixture, {}).count, std::nullopt) << "null counts as present";
    EXPECT_THROW((void)KeyedOnly::schema().decode(testing::withoutKey(fixture, "count"), {}), Refused);
    EXPECT_THROW((void)KeyedOnly::schema().decode(testing::withKey(fixture, "extra", 1), {}), Refused);

    struct Case
    {
        nlohmann::json json;
        RecordCodecKind kind;
        const char *path;
    };
    // An array where the object belongs is a TypeMismatch at the record's own path k, not the
    // Refused key-set error.
    const Case cases[] = {
        {testing::withKey(fixture, "id", 1), RecordCodecKind::TypeMismatch, "k.id"},
        {testing::withKey(fixture, "id", nullptr), RecordCodecKind::ValueNotFound, "k.id"},
        {nlohmann::json::array(), RecordCodecKind::TypeMismatch, "k"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json.dump());
        try {
            (void)KeyedOnly::schema().decode(c.json, CodingPath().key("k"));
            ADD_FAILURE() << "decoded";
        } catch (const DecodingError &error) {
            EXPECT_EQ(error.kind(), c.kind);
            EXPECT_EQ(error.codingPath().str(), c.path);
        }
    }
}

} // namespace
} // namespace brannoway
