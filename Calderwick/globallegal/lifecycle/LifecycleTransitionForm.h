#pragma once

// What the lifecycle sheets of the preflight register and of the register of overseas entities
// and licences share: the two input helpers, the transition form and the sheet chrome, all as
// data of the register kernel. Widget-free.

#include "Brannoway/globallegal/EnterpriseGlobalLegalCore.h"
#include "Calderwick/registers/RegisterKind.h"
#include "Calderwick/registers/RegisterKindOf.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace calderwick {

/// A list typed as one text: split at ",", "，", "；", ";" and line feeds (nothing else, tabs
/// and U+3001 included), each piece trimmed, empty pieces dropped, a piece canonically equal to
/// an earlier one dropped (case counts); the rest in the order typed.
[[nodiscard]] std::vector<std::string> lifecycleSplit(std::string_view text);

/// No reference for an empty digest, else one that carries only `sha256`, which the caller has
/// trimmed, lower-cased and checked.
[[nodiscard]] std::vector<brannoway::EnterpriseGlobalEvidenceReference>
lifecycleEvidenceRefs(const std::string &sha256);

namespace lifecycle {

/// The state keys of the transition form.
inline constexpr const char *kTargetStatus = "targetStatus";
inline constexpr const char *kEvidenceSHA = "evidenceSHA";
inline constexpr const char *kReason = "reason";

/// The review digest as checked and sent: trimmed, then lower-cased.
[[nodiscard]] std::string digestOf(const RegisterFormState &state);

/// A code picker over `options` (codes and their labels, in order) starting on `initial`; an
/// initial code that is none of them shows no row and is kept.
[[nodiscard]] RegisterField picker(std::string key, std::string label, std::string initial,
                                   const RegisterLabels &options);

/// A core table of choices as labelled codes, in its order.
template <std::size_t Count>
[[nodiscard]] RegisterLabels labels(const std::array<brannoway::EnterpriseGlobalLegalChoice, Count> &choices)
{
    RegisterLabels result;
    result.reserve(Count);
    for (const brannoway::EnterpriseGlobalLegalChoice &choice : choices)
        result.emplace_back(choice.value, choice.label);
    return result;
}

/// The labels of a core table of choices, made once.
template <const auto &choices> [[nodiscard]] const RegisterLabels &labelTable()
{
    static const RegisterLabels table = labels(choices);
    return table;
}

/// The label of a code in the table `table` gives (exact match), or the code itself when the
/// table lacks it.
template <const RegisterLabels &(*table)()> [[nodiscard]] std::string labelIn(const std::string &code)
{
    return labelOf(table(), code);
}

/// A list action whose records come as rows that carry them, `facts` giving what a row shows.
template <typename Record, typename Facts>
[[nodiscard]] std::function<std::vector<RegisterRow>(const std::string &, std::stop_token)>
recordRows(std::function<std::vector<Record>(const std::string &, std::stop_token)> list, Facts facts)
{
    return [list = std::move(list), facts](const std::string &projectID, std::stop_token stop) {
        std::vector<RegisterRow> rows;
        for (Record &record : list(projectID, std::move(stop))) {
            RegisterRow row = facts(record);
            rows.push_back(rowOf(std::move(record), std::move(row)));
        }
        return rows;
    };
}

/// A row's line of facts, status and version: "a · b · <status> · v<version>".
[[nodiscard]] std::string statusLine(std::initializer_list<std::string_view> facts, const std::string &status,
                                     std::int64_t version);

/// The write of a sheet: `body` sent through `send` under the identifier `target`; the record
/// returned is not used (the register reloads its lists instead).
template <typename Send, typename Body>
[[nodiscard]] RegisterWrite sendDropping(Send send, std::string target, Body body)
{
    return
        [send = std::move(send), target = std::move(target), body = std::move(body)](std::stop_token stop) {
            send(target, body, std::move(stop));
            return RegisterRow{};
        };
}

/// A JSON object with the one key "summary" holding `text`, or an empty object for empty text.
[[nodiscard]] brannoway::JSONValue::Object summaryObject(const std::string &text);

} // namespace lifecycle

/// A lifecycle sheet as the kernel's editor description: one kind titled `title`, its confirm
/// button `confirm`, at least `width` × `height`. Checks and the body run before the busy flag
/// (a refusal sends nothing and leaves the flag alone); after a successful write the
/// presenter's closure runs, then the sheet closes. The caller fills the kind's form, checks
/// and write.
[[nodiscard]] std::shared_ptr<RegisterDescription> lifecycleSheet(std::string title, std::string confirm,
                                                                  int width, int height);

/// The transition form as a sheet: "目标状态" over `statuses` starting on `currentStatus`,
/// "复核证据 SHA-256", "决定理由（可选）" (2 to 5 lines) and `warning` in orange, shown even when
/// empty; the red line only when there is an error; "取消" and "更新" (off while sending);
/// 600 × 430. The owner adds the checks and the write.
[[nodiscard]] std::shared_ptr<RegisterDescription> lifecycleTransitionForm(std::string title,
                                                                           const RegisterLabels &statuses,
                                                                           std::string currentStatus,
                                                                           std::string warning);

} // namespace calderwick
