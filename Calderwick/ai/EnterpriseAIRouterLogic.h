#pragma once

#include "Brannoway/ai/EnterpriseAIRouting.h"
#include "Brannoway/client/JSONValue.h"
#include "Calderwick/kit/EnterpriseValuePicker.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>
#include <vector>

namespace calderwick {

// What the AI router and its model configuration sheet show and send, without widgets.

using AIPickerOptions = std::vector<EnterpriseValuePicker::Option>;

/// The five task types of a trial, in the picker's order ("legal_qa" first).
[[nodiscard]] const AIPickerOptions &aiTaskTypeOptions();
/// "auto", "price_first", "speed_first", "quality_first".
[[nodiscard]] const AIPickerOptions &aiRoutingModeOptions();
/// "official", "personal".
[[nodiscard]] const AIPickerOptions &aiModelSourceOptions();
/// `options`, and after them `published` as its own raw text when it is none of them, so a
/// value the service holds can be seen and kept.
[[nodiscard]] AIPickerOptions aiPickerOptions(const AIPickerOptions &options, const QString &published);

/// A single trial needs a query that is not blank; it is sent as typed.
[[nodiscard]] bool aiRouteEnabled(const QString &query);

/// One figure of the usage card: its title and the text of its value.
struct AIUsageFigure
{
    QString title;
    QString value;
    bool operator==(const AIUsageFigure &) const = default;
};
/// "调用量" (requests, else calls, else 0), "成功率" (one decimal percent), "总成本" (four
/// decimals) and "平均延迟" (whole milliseconds, cut toward zero), an absent figure read as 0.
/// A figure that is not finite, or a latency beyond a 64-bit integer, reads "—".
[[nodiscard]] std::vector<AIUsageFigure> aiUsageFigures(const brannoway::AIUsage &usage);

/// The text a new configuration starts from.
[[nodiscard]] QString modelConfigurationTemplate();
/// The message shown for a configuration text that is not one well-formed JSON value.
[[nodiscard]] QString modelConfigurationParseFailure();
/// The typed text as one JSON value, numbers kept as written; none when it is not JSON.
[[nodiscard]] std::optional<nlohmann::json> parsedModelConfiguration(const QString &text);
/// Update, delete and test need an identifier; any character counts, a space too.
[[nodiscard]] bool modelConfigurationIDGiven(const QString &id);
/// The text form of an answer, with the value of every "api_key" member, at any depth, shown
/// as "••••••": a provider key is never echoed on screen.
[[nodiscard]] QString modelConfigurationResponseText(const brannoway::JSONValue &answer);

} // namespace calderwick
