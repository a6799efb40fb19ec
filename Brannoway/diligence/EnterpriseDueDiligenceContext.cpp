/*
 * Builds the due-diligence source-check key from a single workspace snapshot: the store ID, the
 * store's source-check revision, the snapshot generation, the owner's profile and enterprise IDs
 * and the last refresh time, joined with "|". The key is absent unless a session is held, no
 * refresh is running, a signed-in owner with an enterprise is loaded and both IDs pass the
 * context-part test. The decimal formatter here renders the refresh time.
 */
#include "EnterpriseDueDiligenceContext.h"

#include "Brannoway/session/EnterpriseSignedInMember.h"
#include "Brannoway/workspace/EnterpriseStoreStatus.h"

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
    // Without a precision, fixed to_chars writes the shortest digits that read back exactly; 512
    // bytes hold the longest fixed double, about 309 integer digits.
    std::array<char, 512> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    if (error != std::errc())
        return "0.0";
    std::string text(buffer.data(), end);
    // Whole values get a fraction, so 1700000000 becomes "1700000000.0"; infinities and NaN are
    // left as written.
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
    const auto &status = snapshot.state.get<EnterpriseStoreStatus>();
    if (!snapshot.holdsSession || status.isRefreshing)
        return std::nullopt;
    const std::optional<EnterpriseProfile> &signedIn = session::signedInProfile(snapshot.state);
    if (!signedIn || !signedIn->enterpriseID)
        return std::nullopt;
    const EnterpriseProfile &profile = *signedIn;
    if (!session::isSignedIn(snapshot.state) || !profile.isOwner())
        return std::nullopt;
    // Only letters, digits, "_" and "-" pass, so neither ID can hold the "|" separator.
    if (!isContextPart(profile.id) || !isContextPart(*profile.enterpriseID))
        return std::nullopt;
    // No refresh yet leaves 0, written "0.0".
    double refreshedAt = 0;
    if (status.lastRefreshedAt)
        refreshedAt = std::chrono::duration<double>(status.lastRefreshedAt->time_since_epoch()).count();
    return storeID + "|" + status.sourceCheckRevision + "|" + std::to_string(snapshot.generation) + "|" +
           profile.id + "|" + *profile.enterpriseID + "|" + enterpriseShortestDecimalText(refreshedAt);
}

} // namespace diligence

} // namespace brannoway
