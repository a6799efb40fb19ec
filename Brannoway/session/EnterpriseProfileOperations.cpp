/*
 * Loads and saves the member's profile and publishes it in the session slice. Both the reload and
 * the save publish through setProfile, so the source-check revision is renewed with every profile
 * they set.
 */
#include "EnterpriseProfileOperations.h"

#include "Brannoway/session/EnterpriseSessionSlice.h"
#include "Brannoway/workspace/EnterpriseAuthenticatedCalls.h"
#include "Brannoway/workspace/EnterpriseReloadTable.h"
#include "Brannoway/workspace/EnterpriseStoreStatus.h"

namespace brannoway::session {

/// The reload starts with the profile, alone: a session the service no longer knows ends there,
/// before any list is asked for.
std::vector<EnterpriseReloadPart> reloadParts()
{
    EnterpriseReloadPart part = reloadGet<EnterpriseProfile>(
        0, 0, "/auth/company/me", {}, [](EnterpriseWorkspace::Locked &locked, EnterpriseProfile profile) {
            setProfile(locked, std::move(profile));
        });
    // This flag makes the profile request's unauthenticated answer end the whole reload.
    part.endsReloadOnUnauthenticated = true;
    return {std::move(part)};
}

void setProfile(EnterpriseWorkspace::Locked &locked, std::optional<EnterpriseProfile> profile)
{
    locked.edit<EnterpriseSessionSlice>().profile = std::move(profile);
    renewSourceCheckRevision(locked);
}

void saveProfile(EnterpriseWorkspace &workspace, const EnterpriseProfile &profile, std::stop_token stop)
{
    // The body is encoded before the session is required, and the service's answer, not profile,
    // is what gets published.
    const nlohmann::json body = EnterpriseProfileUpdate(profile).encode();
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    EnterpriseProfile saved = authenticatedSend<EnterpriseProfile>(workspace, held, "/auth/company/profile",
                                                                   EnterpriseHTTPMethod::Put, body, stop);
    // publishInSession receives the session held before the request, so an answer that arrives
    // after that session ended is not published.
    publishInSession(workspace, held,
                     [&](EnterpriseWorkspace::Locked &locked) { setProfile(locked, std::move(saved)); });
}

} // namespace brannoway::session
