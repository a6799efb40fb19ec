/*
 * Turns AI router data into what the screen shows and sends, without widgets: the fixed picker
 * lists, usage figures, the model configuration template, parsing of typed configuration text and
 * a masked text form of answers. The option lists are function-local statics that are built on
 * first use and handed out by reference. Unparseable text gives an empty optional rather than an
 * exception, and a usage figure that is not finite becomes a dash.
 */
#include "EnterpriseAIRouterLogic.h"

#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/StrictJson.h"
#include "Brannoway/support/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace calderwick {

namespace {

const QString kUnavailableFigure = QStringLiteral("—");
const std::string kMaskedKey = "••••••";

// printf formatting of NaN or infinity would print words such as "nan", so those cases show the
// dash instead.
QString finiteOrDash(double value, const char *format)
{
    return std::isfinite(value) ? QString::asprintf(format, value) : kUnavailableFigure;
}

QString latencyText(double milliseconds)
{
    // Only what truncates into a signed 64-bit integer has a whole number to show.
    constexpr double kLimit = 9223372036854775808.0; // 2^63
    // Casting a double outside this range to qint64 is undefined, so the check runs before the
    // cast: -2^63 itself fits and passes, but 2^63 does not. For example, 12.9 gives "12 ms" and
    // -3.7 gives "-3 ms".
    if (!std::isfinite(milliseconds) || milliseconds < -kLimit || milliseconds >= kLimit)
        return kUnavailableFigure;
    return QString::number(static_cast<qint64>(std::trunc(milliseconds))) + QStringLiteral(" ms");
}

// Rebuilds objects and arrays depth-first as copies and returns any other value unchanged. A
// member keyed "api_key" is replaced whole, whatever its type, so an object stored under that key
// is never walked into.
brannoway::JSONValue masked(const brannoway::JSONValue &value)
{
    using brannoway::JSONValue;
    if (const JSONValue::Object *object = value.asObject()) {
        JSONValue::Object copy;
        for (const auto &[key, member] : *object)
            copy.emplace(key, key == "api_key" ? JSONValue(JSONValue::Value{kMaskedKey}) : masked(member));
        return JSONValue(JSONValue::Value{std::move(copy)});
    }
    if (const JSONValue::Array *array = value.asArray()) {
        JSONValue::Array copy;
        copy.reserve(array->size());
        for (const JSONValue &element : *array)
            copy.push_back(masked(element));
        return JSONValue(JSONValue::Value{std::move(copy)});
    }
    return value;
}

} // namespace

const AIPickerOptions &aiTaskTypeOptions()
{
    // Built once on the first call. Each pair is a label followed by the identifier sent to the
    // service, and the pairs' order is the picker's order.
    static const AIPickerOptions options{
        {QStringLiteral("法律问答"), QStringLiteral("legal_qa")},
        {QStringLiteral("文书生成"), QStringLiteral("document_generation")},
        {QStringLiteral("证据分析"), QStringLiteral("evidence_analysis")},
        {QStringLiteral("案件摘要"), QStringLiteral("case_summary")},
        {QStringLiteral("简单对话"), QStringLiteral("simple_chat")},
    };
    return options;
}

const AIPickerOptions &aiRoutingModeOptions()
{
    static const AIPickerOptions options{
        {QStringLiteral("智能自动"), QStringLiteral("auto")},
        {QStringLiteral("成本优先"), QStringLiteral("price_first")},
        {QStringLiteral("速度优先"), QStringLiteral("speed_first")},
        {QStringLiteral("稳定优先"), QStringLiteral("quality_first")},
    };
    return options;
}

const AIPickerOptions &aiModelSourceOptions()
{
    static const AIPickerOptions options{
        {QStringLiteral("官方模型"), QStringLiteral("official")},
        {QStringLiteral("企业自配模型"), QStringLiteral("personal")},
    };
    return options;
}

AIPickerOptions aiPickerOptions(const AIPickerOptions &options, const QString &published)
{
    // The published value is matched against each option's value, not its label. For example,
    // "price_first" is found and the list comes back as it was, while an unknown "cheapest" is
    // appended with itself as its label, so the picker can show it and keep it.
    AIPickerOptions result = options;
    const bool listed =
        std::any_of(options.begin(), options.end(),
                    [&](const EnterpriseValuePicker::Option &option) { return option.second == published; });
    if (!listed)
        result.emplace_back(published, published);
    return result;
}

bool aiRouteEnabled(const QString &query)
{
    return !brannoway::text::isBlank(query.toStdString());
}

std::vector<AIUsageFigure> aiUsageFigures(const brannoway::AIUsage &usage)
{
    // totalRequests wins when present, then totalCalls, then 0: with requests absent and calls at
    // 57, the figure reads "57".
    const std::int64_t calls = usage.totalRequests.value_or(usage.totalCalls.value_or(0));
    // successRate is scaled by 100 before formatting, so 0.9734 reads "97.3%".
    return {
        {QStringLiteral("调用量"), QString::number(calls)},
        {QStringLiteral("成功率"), finiteOrDash(usage.successRate.value_or(0) * 100, "%.1f%%")},
        {QStringLiteral("总成本"), finiteOrDash(usage.totalCost.value_or(0), "%.4f")},
        {QStringLiteral("平均延迟"), latencyText(usage.averageLatencyMS.value_or(0))},
    };
}

QString modelConfigurationTemplate()
{
    return QStringLiteral("{\n"
                          "  \"provider\": \"openai\",\n"
                          "  \"model_name\": \"\",\n"
                          "  \"model_display_name\": \"\",\n"
                          "  \"api_key\": \"\",\n"
                          "  \"api_base_url\": \"\",\n"
                          "  \"input_cost_per_1k\": 0,\n"
                          "  \"output_cost_per_1k\": 0,\n"
                          "  \"max_tokens\": 4096,\n"
                          "  \"is_enabled\": true\n"
                          "}");
}

QString modelConfigurationParseFailure()
{
    return QStringLiteral("配置 JSON 无法解析：请输入一个格式完整的 JSON 值，本次未发送。");
}

std::optional<nlohmann::json> parsedModelConfiguration(const QString &text)
{
    try {
        // Only a DecodingError becomes none; any other exception passes on to the caller.
        return brannoway::parseJson(text.toStdString());
    } catch (const brannoway::DecodingError &) {
        return std::nullopt;
    }
}

bool modelConfigurationIDGiven(const QString &id)
{
    return !id.isEmpty();
}

QString modelConfigurationResponseText(const brannoway::JSONValue &answer)
{
    return QString::fromStdString(masked(answer).description());
}

} // namespace calderwick
