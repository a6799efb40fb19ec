#pragma once

#include "Brannoway/ai/EnterpriseAIRouting.h"

#include <string>

namespace brannoway {

/// The AI routing's slice of the published state: usage figures and the two settings.
struct EnterpriseAISlice
{
    AIUsage usage;
    std::string routingMode = "auto";
    std::string modelSource = "official";

    bool operator==(const EnterpriseAISlice &) const = default;
};

} // namespace brannoway
