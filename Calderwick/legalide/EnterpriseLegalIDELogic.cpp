/*
 * Holds the widget-free rules the legal IDE view applies to its catalogue. They cover narrowing
 * the capability list by a search keyword, choosing which capability stays selected, gating the
 * send button, and choosing a row's second line. Each function is pure and relies only on
 * capability equality, isExecutable and the record's fields.
 */
#include "EnterpriseLegalIDELogic.h"

#include "Brannoway/support/Text.h"

#include <algorithm>

namespace calderwick {

using brannoway::EnterpriseLegalIDECapability;

std::vector<EnterpriseLegalIDECapability>
filteredCapabilities(const std::vector<EnterpriseLegalIDECapability> &base, const QString &keyword)
{
    namespace text = brannoway::text;
    // The needle is trimmed and lower-cased once; each capability's name and code are lower-cased
    // per call. For example, the keyword " Contract " becomes "contract" and keeps a capability
    // whose code contains "contract".
    const std::string needle = text::lowercased(text::trimmed(keyword.toStdString()));
    // A blank keyword returns a copy of `base` in its original order.
    if (needle.empty())
        return base;
    std::vector<EnterpriseLegalIDECapability> kept;
    std::copy_if(base.begin(), base.end(), std::back_inserter(kept),
                 [&](const EnterpriseLegalIDECapability &capability) {
                     return text::lowercased(capability.name).find(needle) != std::string::npos ||
                            text::lowercased(capability.capabilityCode).find(needle) != std::string::npos;
                 });
    return kept;
}

std::optional<EnterpriseLegalIDECapability>
selectFirstRelevantCapability(const std::vector<EnterpriseLegalIDECapability> &filtered,
                              const std::optional<EnterpriseLegalIDECapability> &selected)
{
    // Equality compares whole records. A refreshed capability with any changed field no longer
    // counts as listed, so the selection falls to the first executable one.
    if (selected && selected->isExecutable() &&
        std::find(filtered.begin(), filtered.end(), *selected) != filtered.end())
        return selected;
    const auto first =
        std::find_if(filtered.begin(), filtered.end(),
                     [](const EnterpriseLegalIDECapability &item) { return item.isExecutable(); });
    if (first == filtered.end())
        return std::nullopt;
    return *first;
}

bool canExecute(const std::optional<EnterpriseLegalIDECapability> &selected, bool hasIntent,
                const QString &question, bool isSending)
{
    // Every condition must hold. isSending blocks a second send while one is running.
    return selected && selected->isExecutable() && hasIntent &&
           !brannoway::text::isBlank(question.toStdString()) && !isSending;
}

QString capabilityDetail(const EnterpriseLegalIDECapability &capability)
{
    // value_or applies only when the description is absent. A present but empty description shows
    // as empty rather than falling back to the code.
    return QString::fromStdString(capability.description.value_or(capability.capabilityCode));
}

} // namespace calderwick
