#pragma once

#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <functional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace brannoway::globallegal {

/// The eight lists of the global legal centre that load single-flight, each in a task slot
/// of its own.
enum class GlobalLegalSlot
{
    Projects,
    Preflight,
    Entities,
    Licenses,
    Contracts,
    Assignments,
    Transactions,
    Screenings
};

/// The names of the slots share this prefix.
inline constexpr std::string_view kSlotPrefix = "globallegal.";

/// The name of the task slot of `slot`.
std::string slotName(GlobalLegalSlot slot);

/// Loads a list of the global legal centre single-flight in its slot (see
/// `EnterpriseWorkspace::runSingleFlight`).
template <typename T>
std::vector<T> runGlobalLegalSingleFlight(EnterpriseWorkspace &workspace, GlobalLegalSlot slot,
                                          const std::string &key,
                                          std::function<std::vector<T>(std::stop_token)> operation,
                                          std::stop_token stop = {})
{
    return workspace.runSingleFlight<T>(slotName(slot), key, std::move(operation), stop);
}

} // namespace brannoway::globallegal
