/*
 * Checks the widget-free helpers behind the AI router screen. It covers how usage numbers become
 * display text, how a picker gains an option for an unlisted published value, when a route query
 * counts as given, and the exact model configuration template. It also covers parsing
 * configuration text into one JSON value and masking API keys in answers. Each test calls a helper
 * directly and compares text or parsed JSON, so any change to a format shows up here.
 */
#include "Calderwick/ai/EnterpriseAIRouterLogic.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace calderwick {
namespace {

using brannoway::AIUsage;
using brannoway::JSONValue;
using nlohmann::json;

// Keeps only the value texts, in the order aiUsageFigures returns them, so each row compares
// against one four-entry list.
std::vector<std::string> figureTexts(const AIUsage &usage)
{
    std::vector<std::string> texts;
    for (const AIUsageFigure &figure : aiUsageFigures(usage))
        texts.push_back(figure.value.toStdString());
    return texts;
}

TEST(EnterpriseAIRouterLogic, UsageFiguresReadAbsentAsZeroAndUnshowableAsDash)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    struct Row
    {
        const char *name;
        AIUsage usage;
        std::vector<std::string> texts; ///< calls, success rate, cost, latency
    };
    // The rows trace the formatting rules. An absent count reads 0, and totalRequests takes
    // precedence over totalCalls. The rate is multiplied by 100 and shown with one decimal (0.9876
    // gives 98.8%), and cost gets four decimals (1.23456 gives 1.2346). Latency is cut toward zero
    // to an integer (123.9 gives 123, -2.7 gives -2). A dash replaces any non-finite value, a rate
    // that overflows once times 100, and latency outside the signed 64-bit range, where -2^63
    // still fits but +2^63 does not.
    const std::vector<Row> rows{
        {"all absent", {}, {"0", "0.0%", "0.0000", "0 ms"}},
        {"calls alone", {.totalCalls = 7}, {"7", "0.0%", "0.0000", "0 ms"}},
        {"requests win over calls", {.totalRequests = 12, .totalCalls = 7}, {"12", "0.0%", "0.0000", "0 ms"}},
        {"rate, cost and latency",
         {.totalCost = 1.23456, .successRate = 0.9876, .averageLatencyMS = 123.9},
         {"0", "98.8%", "1.2346", "123 ms"}},
        {"negative latency cuts toward zero", {.averageLatencyMS = -2.7}, {"0", "0.0%", "0.0000", "-2 ms"}},
        {"NaN everywhere",
         {.totalCost = kNaN, .successRate = kNaN, .averageLatencyMS = kNaN},
         {"0", "—", "—", "—"}},
        {"infinity everywhere",
         {.totalCost = kInfinity, .successRate = -kInfinity, .averageLatencyMS = kInfinity},
         {"0", "—", "—", "—"}},
        {"a rate that overflows once in percent", {.successRate = 1e308}, {"0", "—", "0.0000", "0 ms"}},
        {"latency beyond 64 bits", {.averageLatencyMS = 1e300}, {"0", "0.0%", "0.0000", "—"}},
        {"latency at the edge of 64 bits",
         {.averageLatencyMS = -9223372036854775808.0},
         {"0", "0.0%", "0.0000", "-9223372036854775808 ms"}},
        {"latency just past it", {.averageLatencyMS = 9223372036854775808.0}, {"0", "0.0%", "0.0000", "—"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(figureTexts(row.usage), row.texts);
    }
    // The titles come from an all-absent usage, so they are fixed text that does not depend on the
    // values.
    std::vector<std::string> titles;
    for (const AIUsageFigure &figure : aiUsageFigures({}))
        titles.push_back(figure.title.toStdString());
    EXPECT_EQ(titles, (std::vector<std::string>{"调用量", "成功率", "总成本", "平均延迟"}));
}

TEST(EnterpriseAIRouterLogic, PickerShowsAnUnlistedPublishedValueAsAnExtraRawOption)
{
    // A value already in the list leaves it unchanged. An unlisted value is appended with itself
    // as both value and label, so the two source options become three.
    EXPECT_EQ(aiPickerOptions(aiRoutingModeOptions(), QStringLiteral("speed_first")), aiRoutingModeOptions());
    const AIPickerOptions extended = aiPickerOptions(aiModelSourceOptions(), QStringLiteral("legacy_pool"));
    ASSERT_EQ(extended.size(), 3u);
    EXPECT_EQ(extended.back(),
              (EnterpriseValuePicker::Option{QStringLiteral("legacy_pool"), QStringLiteral("legacy_pool")}));
    // Values compare exactly: a label or another letter case is not the option.
    EXPECT_EQ(aiPickerOptions(aiRoutingModeOptions(), QStringLiteral("AUTO")).size(), 5u);
    // The routing list has four options, so a size of five means the label text was treated as an
    // unlisted value and appended.
    EXPECT_EQ(aiPickerOptions(aiRoutingModeOptions(), QStringLiteral("智能自动")).size(), 5u);
}

TEST(EnterpriseAIRouterLogic, RouteNeedsAQueryThatIsNotBlank)
{
    // Blank means empty or made only of whitespace, including newline, tab and the ideographic
    // space U+3000. A query with spaces around a letter still counts.
    EXPECT_FALSE(aiRouteEnabled(QString()));
    EXPECT_FALSE(aiRouteEnabled(QStringLiteral(" \n\t\u3000")));
    EXPECT_TRUE(aiRouteEnabled(QStringLiteral(" q ")));
}

TEST(EnterpriseAIRouterLogic, TemplateIsTheElevenLineObjectOf210Bytes)
{
    // The size is counted in UTF-8 bytes. Ten newlines and no trailing newline pin the exact
    // layout, while the parse below pins the keys and values regardless of spacing.
    const QByteArray bytes = modelConfigurationTemplate().toUtf8();
    EXPECT_EQ(bytes.size(), 210);
    EXPECT_EQ(bytes.count('\n'), 10);
    EXPECT_FALSE(bytes.endsWith('\n'));
    const json expected = {{"provider", "openai"},    {"model_name", ""},   {"model_display_name", ""},
                           {"api_key", ""},           {"api_base_url", ""}, {"input_cost_per_1k", 0},
                           {"output_cost_per_1k", 0}, {"max_tokens", 4096}, {"is_enabled", true}};
    EXPECT_EQ(json::parse(bytes.toStdString()), expected);
}

TEST(EnterpriseAIRouterLogic, ConfigurationTextIsOneJSONValueKeptAsWritten)
{
    struct Row
    {
        const char *text;
        const char *sent; ///< the body as it goes out, or null for text that is not JSON
    };
    // A text is accepted only when it parses as exactly one JSON value of any top-level kind.
    // Surrounding whitespace is dropped, and numbers keep their written form (4096.0 stays
    // 4096.0). Empty text, an unclosed object, a trailing comma, a second value or NaN yields no
    // value.
    const std::vector<Row> rows{
        {"[]", "[]"},         {"null", "null"},
        {" 3 ", "3"},         {"{\"max_tokens\": 4096}", "{\"max_tokens\":4096}"},
        {"4096.0", "4096.0"}, {"\"文本\"", "\"文本\""},
        {"", nullptr},        {"   ", nullptr},
        {"{", nullptr},       {"[1,]", nullptr},
        {"1 2", nullptr},     {"{\"a\": NaN}", nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        const std::optional<json> parsed = parsedModelConfiguration(QString::fromUtf8(row.text));
        const std::optional<std::string> sent =
            parsed ? std::optional<std::string>(parsed->dump()) : std::nullopt;
        EXPECT_EQ(sent, row.sent == nullptr ? std::nullopt : std::optional<std::string>(row.sent));
    }
    // Nesting 600 arrays deep is refused, so parsing stops at some depth below 600.
    const std::string deep = std::string(600, '[') + std::string(600, ']');
    EXPECT_FALSE(parsedModelConfiguration(QString::fromStdString(deep)).has_value());
}

TEST(EnterpriseAIRouterLogic, AnyCharacterGivesAnID)
{
    // Only emptiness is tested: a single space already counts as an ID, unlike the route query.
    EXPECT_FALSE(modelConfigurationIDGiven(QString()));
    EXPECT_TRUE(modelConfigurationIDGiven(QStringLiteral(" ")));
}

TEST(EnterpriseAIRouterLogic, ResponseMasksEveryAPIKeyAtAnyDepth)
{
    // api_key appears at the top level, in list items and inside a nested object, holding a
    // string, null, a number and an object. api_key_hint is a different key and must stay as it
    // is.
    const json answer = {
        {"items",
         {{{"id", "m1"}, {"api_key", "sk-secret"}, {"nested", {{"api_key", {{"value", "sk-deep"}}}}}},
          {{"id", "m2"}, {"api_key", nullptr}, {"api_key_hint", "sk-…9"}}}},
        {"api_key", 42}};
    // The whole text is searched, so no former key value may survive anywhere, including the bare
    // number 42.
    const std::string text = modelConfigurationResponseText(JSONValue::decode(answer)).toStdString();
    EXPECT_EQ(text.find("sk-secret"), std::string::npos);
    EXPECT_EQ(text.find("sk-deep"), std::string::npos);
    EXPECT_EQ(text.find("42"), std::string::npos);
    json masked = answer;
    masked["api_key"] = "••••••";
    masked["items"][0]["api_key"] = "••••••";
    masked["items"][0]["nested"]["api_key"] = "••••••";
    masked["items"][1]["api_key"] = "••••••";
    EXPECT_EQ(json::parse(text), masked);
    // Scalars keep the shared text form: no quotes around a string, null as nothing.
    EXPECT_EQ(modelConfigurationResponseText(JSONValue::decode(json("已删除"))), QStringLiteral("已删除"));
    EXPECT_EQ(modelConfigurationResponseText(JSONValue::decode(nullptr)), QString());
}

} // namespace
} // namespace calderwick
