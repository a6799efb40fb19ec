#pragma once

// What a row of the lifecycle registers shows, without widgets: a symbol, a title and lines
// under it, each in its size and colour.

#include "Calderwick/registers/RegisterTone.h"

#include <string>
#include <vector>

namespace calderwick {

using LifecycleTone = RegisterTone;

struct LifecycleRowLine
{
    std::string text;
    /// Caption size, or the smaller caption-2 size.
    bool small = false;
    LifecycleTone tone = LifecycleTone::Secondary;

    bool operator==(const LifecycleRowLine &) const = default;
};

struct LifecycleRowContent
{
    std::string symbol;
    LifecycleTone symbolTone = LifecycleTone::Accent;
    std::string title;
    std::vector<LifecycleRowLine> lines;

    bool operator==(const LifecycleRowContent &) const = default;
};

} // namespace calderwick
