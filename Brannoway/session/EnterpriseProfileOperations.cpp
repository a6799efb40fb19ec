#include "EnterpriseProfileOperations.h"

#include "Brannoway/dashboard/EnterpriseDashboardOperations.h"
#include "Brannoway/workspace/EnterpriseAuthenticatedCalls.h"

namespace brannoway::session {

void saveProfile(EnterpriseWorkspace &workspace, const EnterpriseProfile &profile, std::stop_token stop)
{
    const nlohmann::json body = EnterpriseProfileUpdate(profile).encode();
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    EnterpriseProfile saved = authenticatedSend<EnterpriseProfile>(workspace, held, "/auth/company/profile",
                                                                   EnterpriseHTTPMethod::Put, body, stop);
    publishInSession(workspace, held, [&](EnterpriseWorkspace::Locked &locked) {
        dashboard::setProfile(locked, std::move(saved));
    });
}

} // namespace brannoway::session
