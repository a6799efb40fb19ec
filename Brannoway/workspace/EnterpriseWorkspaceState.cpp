#include "EnterpriseWorkspaceState.h"

#include "Brannoway/support/StrictJson.h"

#include <charconv>
#include <cmath>

namespace brannoway {

std::string_view rawValue(EnterpriseAuthenticationState state)
{
    return enumRaw(state, kEnterpriseAuthenticationStates);
}

std::optional<EnterpriseAuthenticationState> enterpriseAuthenticationState(std::string_view raw)
{
    return enumFromRaw<EnterpriseAuthenticationState>(raw, kEnterpriseAuthenticationStates);
}

std::string_view rawValue(EnterpriseSessionRevocationState state)
{
    return enumRaw(state, kEnterpriseSessionRevocationStates);
}

std::optional<EnterpriseSessionRevocationState> enterpriseSessionRevocationState(std::string_view raw)
{
    return enumFromRaw<EnterpriseSessionRevocationState>(raw, kEnterpriseSessionRevocationStates);
}

std::string enterpriseShortestDecimalText(double value)
{
    std::array<char, 512> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    if (error != std::errc())
        return "0.0";
    std::string text(buffer.data(), end);
    if (std::isfinite(value) && text.find('.') == std::string::npos)
        text += ".0";
    return text;
}

} // namespace brannoway
