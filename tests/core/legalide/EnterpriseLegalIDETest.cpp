/*
 * Tests the legal IDE wire types: capabilities, pages of them, chat answers, chat requests and
 * legal-source registry receipts. Each test builds JSON from a small fixture and uses with and
 * removed to change one field. It then checks either the decode outcome, given as an error kind
 * plus the JSON path of the bad field, or a value derived from the decoded object, such as
 * isExecutable, text, isValid or displayText. Decoding judges only presence and type; the content
 * rules of a receipt are checked separately through isValid. Round trips through encode and the
 * golden fixtures check that encoding and decoding agree.
 */
#include "Brannoway/legalide/EnterpriseLegalIDE.h"
#include "tests/core/support/FieldRulesDriver.h"
#include "tests/support/RecordTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace brannoway {
namespace {

using testing::DecodeOutcome;
using testing::keysOf;
using testing::removed;
using testing::with;
using OutcomeKind = DecodeOutcome::Kind;
using nlohmann::json;

// Sixty-four lowercase hex characters, the form a current receipt needs to pass isValid; the
// validity table derives malformed digests from it by letter case, length and digit width.
const std::string kLegalIDEDigest = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
// Expected displayText of a receipt that decodes but fails isValid, as the receipt with
// contract_version "v0" shows below.
const std::string kFailureText = "法源版本回执校验失败，相关来源不可依赖";
// Expected displayText of the unknown receipt, whose sources are suppressed.
const std::string kHiddenText = "法源状态已变化或无法确认，相关来源已隐藏；请按当前规则重新生成";

json capability()
{
    return json::parse(
        R"({"name":"案情梳理","capability_code":"case.brief","context_kinds":["case"],"enabled":true})");
}

// A receipt that passes isValid: current and fresh, three sources, timestamps to whole seconds, no
// stale codes, sources not suppressed and a well-formed digest.
json currentReceipt()
{
    return json{{"contract_version", "base-qa-legal-source-registry.v1"},
                {"status", "current"},
                {"freshness_status", "fresh"},
                {"as_of", "2024-05-01T08:00:00Z"},
                {"freshness_valid_until", "2024-06-01T08:00:00+08:00"},
                {"source_count", 3},
                {"stale_reason_codes", json::array()},
                {"sources_suppressed", false},
                {"binding_set_sha256", kLegalIDEDigest}};
}

// A valid unknown receipt: no sources, no digest and no timestamps, one stale code, and sources
// suppressed; adding a digest or a source makes it invalid.
json unknownReceipt()
{
    return json{{"contract_version", "base-qa-legal-source-registry.v1"},
                {"status", "unknown"},
                {"freshness_status", "unknown"},
                {"source_count", 0},
                {"stale_reason_codes", {"registry_unreachable"}},
                {"sources_suppressed", true}};
}

TEST(EnterpriseLegalIDECapability, DecodingTable)
{
    const json base = capability();
    struct Row
    {
        const char *label;
        json input;
        DecodeOutcome outcome;
    };
    // An empty DecodeOutcome means decoding succeeds. An empty context_kinds array is accepted,
    // but a missing key, a wrong type or a null value each fail with the path of the offending
    // field, array elements indexed as in context_kinds[1].
    const Row rows[] = {
        {"valid", base, {}},
        {"empty kinds", with(base, "context_kinds", json::array()), {}},
        {"without kinds",
         with(base, "context_kinds", removed()),
         {OutcomeKind::KeyNotFound, "context_kinds"}},
        {"enabled as text", with(base, "enabled", "true"), {OutcomeKind::TypeMismatch, "enabled"}},
        {"kind as number",
         with(base, "context_kinds", {"case", 2}),
         {OutcomeKind::TypeMismatch, "context_kinds[1]"}},
        {"code null",
         with(base, "capability_code", nullptr),
         {OutcomeKind::ValueNotFound, "capability_code"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.label);
        testing::expectDecodeOutcome([](const json &j) { (void)EnterpriseLegalIDECapability::decode(j); },
                                     row.input, row.outcome);
    }
    // enabled may be absent: decoding then leaves it unset instead of failing, unlike a missing
    // context_kinds.
    EXPECT_FALSE(EnterpriseLegalIDECapability::decode(with(base, "enabled", removed())).enabled.has_value());
    const EnterpriseLegalIDECapability decoded = EnterpriseLegalIDECapability::decode(base);
    // Encoding a decoded value and decoding it again must give an equal value.
    EXPECT_EQ(EnterpriseLegalIDECapability::decode(decoded.encode()), decoded);

    const json page =
        json{{"items", {base, with(base, "name", 1)}}, {"total", 2}, {"limit", 100}, {"offset", 0}};
    auto decodePage = [](const json &j) { (void)EnterpriseLegalIDECapabilityEnvelope::decode(j); };
    // Errors inside a page carry the item index, so the bad name of the second item is reported as
    // items[1].name; a null offset fails with ValueNotFound even when items is empty.
    testing::expectDecodeOutcome(decodePage, page, {OutcomeKind::TypeMismatch, "items[1].name"});
    testing::expectDecodeOutcome(decodePage, with(with(page, "items", json::array()), "offset", nullptr),
                                 {OutcomeKind::ValueNotFound, "offset"});
}

TEST(EnterpriseLegalIDECapability, ExecutableOnlyWhenEnabledAndNotUnknown)
{
    struct Row
    {
        json changes;
        bool executable;
    };
    // Execution needs enabled to be true, so a null or false enabled blocks it. A status or
    // availability of "unknown" in any letter case blocks it, but " unknown" with a leading space
    // does not, so the comparison ignores case but not whitespace. Other values such as limited or
    // beta leave the capability executable.
    const Row rows[] = {
        {json::object(), true},
        {{{"enabled", nullptr}}, false},
        {{{"enabled", false}}, false},
        {{{"status", "UNKNOWN"}}, false},
        {{{"availability", "Unknown"}}, false},
        {{{"availability", "limited"}, {"status", "beta"}}, true},
        {{{"status", " unknown"}}, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.changes.dump());
        json input = capability();
        // update overwrites only the listed keys of the base capability, so each row changes just
        // one or two fields.
        input.update(row.changes);
        EXPECT_EQ(EnterpriseLegalIDECapability::decode(input).isExecutable(), row.executable);
    }
}

TEST(EnterpriseLegalIDEChatAnswer, TextTakesTheFirstPresentField)
{
    struct Row
    {
        json input;
        const char *text;
    };
    // text returns the first of answer, message and error that is present, and a fixed fallback
    // when none is. A present but empty message still counts, so a null answer with message ""
    // gives "", while a null answer itself is passed over.
    const Row rows[] = {
        {json::object(), "未返回内容"},
        {{{"answer", "答复"}, {"message", "m"}, {"error", "e"}}, "答复"},
        {{{"answer", nullptr}, {"message", ""}, {"error", "e"}}, ""},
        {{{"error", "服务繁忙"}}, "服务繁忙"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.input.dump());
        EXPECT_EQ(EnterpriseLegalIDEChatAnswer::decode(row.input).text(), row.text);
    }
    const EnterpriseLegalIDEChatAnswer empty = EnterpriseLegalIDEChatAnswer::decode(json::object());
    // An empty object leaves every optional member unset, the nested receipt included.
    EXPECT_FALSE(empty.answer || empty.message || empty.error || empty.legalSourceRegistry);
    // A nested receipt is decoded strictly: its missing sources_suppressed fails with the path
    // prefixed by legal_source_registry.
    testing::expectDecodeOutcome(
        [](const json &j) { (void)EnterpriseLegalIDEChatAnswer::decode(j); },
        json{{"answer", "a"},
             {"legal_source_registry", with(currentReceipt(), "sources_suppressed", removed())}},
        {OutcomeKind::KeyNotFound, "legal_source_registry.sources_suppressed"});
    const auto withReceipt =
        EnterpriseLegalIDEChatAnswer::decode(json{{"legal_source_registry", currentReceipt()}});
    ASSERT_TRUE(withReceipt.legalSourceRegistry.has_value());
    EXPECT_EQ(EnterpriseLegalIDEChatAnswer::decode(withReceipt.encode()), withReceipt);
}

TEST(EnterpriseQALegalSourceRegistryReceipt, DecodingChecksTypesOnly)
{
    auto decode = [](const json &j) { (void)EnterpriseQALegalSourceRegistryReceipt::decode(j); };
    // A status outside the known set and a two-character digest still decode, because their
    // content is judged only by isValid. A fractional source_count is a TypeMismatch, and a null
    // array is a ValueNotFound.
    testing::expectDecodeOutcome(
        decode, with(with(currentReceipt(), "status", "whatever"), "binding_set_sha256", "zz"), {});
    testing::expectDecodeOutcome(decode, with(currentReceipt(), "source_count", 2.5),
                                 {OutcomeKind::TypeMismatch, "source_count"});
    testing::expectDecodeOutcome(decode, with(currentReceipt(), "stale_reason_codes", nullptr),
                                 {OutcomeKind::ValueNotFound, "stale_reason_codes"});
}

TEST(EnterpriseQALegalSourceRegistryReceipt, ValidityTable)
{
    // A valid stale receipt needs at least one reason code and suppressed sources.
    const json stale = with(with(with(with(currentReceipt(), "status", "stale"), "freshness_status", "stale"),
                                 "stale_reason_codes", {"source_revised"}),
                            "sources_suppressed", true);
    // A valid not_applicable receipt has zero sources and no freshness_valid_until.
    const json notApplicable = with(
        with(with(with(currentReceipt(), "status", "not_applicable"), "freshness_status", "not_applicable"),
             "source_count", 0),
        "freshness_valid_until", removed());
    struct Row
    {
        const char *label;
        json input;
        bool valid;
    };
    // Bounds shown by the rows: a current receipt needs 1 to 32 sources (0 and 33 fail), the exact
    // contract version, and timestamps with whole seconds and a zone but no fraction or leading
    // space. It also needs a 64-character lowercase ASCII hex digest and sources that are not
    // suppressed. Stale codes must be distinct and non-empty, status must be in lower case, and a
    // negative count fails.
    const Row rows[] = {
        {"current", currentReceipt(), true},
        {"current with 32 sources", with(currentReceipt(), "source_count", 32), true},
        {"current with 33 sources", with(currentReceipt(), "source_count", 33), false},
        {"current with no source", with(currentReceipt(), "source_count", 0), false},
        {"other contract", with(currentReceipt(), "contract_version", "base-qa-legal-source-registry.v2"),
         false},
        {"fractional seconds", with(currentReceipt(), "as_of", "2024-05-01T08:00:00.123Z"), false},
        {"date only", with(currentReceipt(), "freshness_valid_until", "2024-06-01"), false},
        {"leading space", with(currentReceipt(), "as_of", " 2024-05-01T08:00:00Z"), false},
        {"upper-case digest",
         with(currentReceipt(), "binding_set_sha256", "ABCDEF" + kLegalIDEDigest.substr(6)), false},
        {"63-character digest", with(currentReceipt(), "binding_set_sha256", kLegalIDEDigest.substr(1)),
         false},
        {"full-width digits", with(currentReceipt(), "binding_set_sha256", "０" + kLegalIDEDigest.substr(1)),
         false},
        {"current but suppressed", with(currentReceipt(), "sources_suppressed", true), false},
        {"stale", stale, true},
        {"stale without codes", with(stale, "stale_reason_codes", json::array()), false},
        {"stale repeating a code", with(stale, "stale_reason_codes", {"a", "a"}), false},
        {"empty code", with(unknownReceipt(), "stale_reason_codes", {""}), false},
        {"unknown", unknownReceipt(), true},
        {"unknown with a digest", with(unknownReceipt(), "binding_set_sha256", kLegalIDEDigest), false},
        {"unknown with a source", with(unknownReceipt(), "source_count", 1), false},
        {"not applicable", notApplicable, true},
        {"not applicable with validity end",
         with(notApplicable, "freshness_valid_until", "2024-06-01T08:00:00Z"), false},
        {"negative count", with(unknownReceipt(), "source_count", -1), false},
        {"status in capitals", with(unknownReceipt(), "status", "Unknown"), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(EnterpriseQALegalSourceRegistryReceipt::decode(row.input).isValid(), row.valid);
    }
}

TEST(EnterpriseQALegalSourceRegistryReceipt, DisplayTextByStatus)
{
    using Receipt = EnterpriseQALegalSourceRegistryReceipt;
    // A valid current receipt puts its as_of value and its source count, here 3, into the text.
    EXPECT_EQ(Receipt::decode(currentReceipt()).displayText(),
              "法源版本已核验 · 截至 2024-05-01T08:00:00Z · 3 项");
    EXPECT_EQ(Receipt::decode(unknownReceipt()).displayText(), kHiddenText);
    // A receipt that fails isValid shows the failure text, even with status current.
    EXPECT_EQ(Receipt::decode(with(currentReceipt(), "contract_version", "v0")).displayText(), kFailureText);
    json notApplicable = currentReceipt();
    notApplicable.update(
        json{{"status", "not_applicable"}, {"freshness_status", "not_applicable"}, {"source_count", 0}});
    notApplicable.erase("freshness_valid_until");
    EXPECT_EQ(Receipt::decode(notApplicable).displayText(), "本回答未引用需绑定的本地法源");
}

TEST(EnterpriseLegalIDEIntent, EveryIntentIsNew)
{
    // make gives each intent a fresh 36-character id, so two intents with the same kind and entity
    // still compare unequal.
    const EnterpriseLegalIDEIntent first = EnterpriseLegalIDEIntent::make("contract", "k1");
    const EnterpriseLegalIDEIntent second = EnterpriseLegalIDEIntent::make("contract", "k1");
    EXPECT_EQ(first.contextKind, "contract");
    EXPECT_EQ(first.entityID, "k1");
    EXPECT_EQ(first.id.size(), 36u);
    EXPECT_NE(first, second);
}

TEST(EnterpriseLegalIDEChatRequest, AllSixTextsAreRequiredBothWays)
{
    // materials is empty here, yet it must still be encoded, and decoding requires its key.
    const EnterpriseLegalIDEChatRequest request{
        "这份合同有何风险？", "",         EnterpriseLegalIDEChatRequest::kExecuteIntent,
        "contract.risk",      "contract", "k1"};
    const json body = request.encode();
    // The body has exactly these six keys, and kExecuteIntent encodes as "ide.capability.execute".
    EXPECT_EQ(keysOf(body), (std::set<std::string>{"question", "materials", "action_intent",
                                                   "capability_code", "context_kind", "entity_id"}));
    EXPECT_EQ(body.at("action_intent"), "ide.capability.execute");
    EXPECT_EQ(EnterpriseLegalIDEChatRequest::decode(body), request);
    testing::expectDecodeOutcome([](const json &j) { (void)EnterpriseLegalIDEChatRequest::decode(j); },
                                 with(body, "materials", removed()), {OutcomeKind::KeyNotFound, "materials"});
}

TEST(EnterpriseLegalIDE, GoldenFixtures)
{
    const json fullCapability = json::parse(R"({"capability_code":"case.brief","name":"案情梳理",
        "description":"d","primary_surface":"case","context_kinds":["case"],"enabled":true,
        "availability":"available","status":"active","billing_notice":"b","governance_notice":"g",
        "review_required":false})");
    const json bareCapability = with(capability(), "enabled", removed());
    // Each type gets the same pair twice: here a capability with every optional field, and one
    // without enabled.
    testing::checkGoldenFixtures<EnterpriseLegalIDECapability>(
        {fullCapability, bareCapability, fullCapability, bareCapability});
    const json envelope = json{{"items", {fullCapability}}, {"total", 1}, {"limit", 20}, {"offset", 0}};
    const json emptyEnvelope = json{{"items", json::array()}, {"total", 0}, {"limit", 20}, {"offset", 0}};
    testing::checkGoldenFixtures<EnterpriseLegalIDECapabilityEnvelope>(
        {envelope, emptyEnvelope, envelope, emptyEnvelope});

    testing::checkGoldenFixtures<EnterpriseQALegalSourceRegistryReceipt>(
        {currentReceipt(), unknownReceipt(), currentReceipt(), unknownReceipt()});
    const json answer =
        json{{"answer", "a"}, {"message", "m"}, {"error", "e"}, {"legal_source_registry", currentReceipt()}};
    testing::checkGoldenFixtures<EnterpriseLegalIDEChatAnswer>(
        {answer, json::object(), answer, json::object()});
    const json request =
        json::parse(R"({"question":"q","materials":"m","action_intent":"ide.capability.execute",
        "capability_code":"case.brief","context_kind":"case","entity_id":"c1"})");
    // A request has no optional fields, so the same body fills all four places.
    testing::checkGoldenFixtures<EnterpriseLegalIDEChatRequest>({request, request, request, request});
}

} // namespace
} // namespace brannoway
