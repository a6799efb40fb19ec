#include "EnterpriseDueDiligenceContext.h"

#include "Brannoway/dashboard/EnterpriseDashboardSlice.h"
#include "Brannoway/session/EnterpriseSessionSlice.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>

namespace brannoway {

namespace {

constexpr std::size_t kMaximumContextPartLength = 80;

/// 1 to 80 characters, each of A-Z, a-z, 0-9, "_" and "-".
bool isContextPart(const std::string &text)
{
    if (text.empty() || text.size() > kMaximumContextPartLength)
        return false;
    for (const char c : text) {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                             c == '_' || c == '-';
        if (!allowed)
            return false;
    }
    return true;
}

} // namespace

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

namespace diligence {

std::optional<std::string> dueDiligenceSourceCheckContextID(const EnterpriseWorkspace &workspace)
{
    return dueDiligenceSourceCheckContextID(workspace.storeID(), workspace.snapshot());
}

std::optional<std::string> dueDiligenceSourceCheckContextID(const std::string &storeID,
                                                            const EnterpriseWorkspaceSnapshot &snapshot)
{
    const auto &dashboard = snapshot.state.get<EnterpriseDashboardSlice>();
    if (!snapshot.holdsSession || dashboard.isRefreshing)
        return std::nullopt;
    if (!dashboard.profile || !dashboard.profile->enterpriseID)
        return std::nullopt;
    const EnterpriseProfile &profile = *dashboard.profile;
    if (!snapshot.state.get<EnterpriseSessionSlice>().isAuthenticated || !profile.isOwner())
        return std::nullopt;
    if (!isContextPart(profile.id) || !isContextPart(*profile.enterpriseID))
        return std::nullopt;
    double refreshedAt = 0;
    if (dashboard.lastRefreshedAt)
        refreshedAt = std::chrono::duration<double>(dashboard.lastRefreshedAt->time_since_epoch()).count();
    return storeID + "|" + dashboard.sourceCheckRevision + "|" + std::to_string(snapshot.generation) + "|" +
           profile.id + "|" + *profile.enterpriseID + "|" + enterpriseShortestDecimalText(refreshedAt);
}

} // namespace diligence

} // namespace brannoway
