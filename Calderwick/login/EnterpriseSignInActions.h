#pragma once

#include "Brannoway/session/EnterpriseProfile.h"

#include <functional>
#include <stop_token>
#include <string>

namespace calderwick {

class WorkspaceModel;

/// What the root view, the sign-in screen and the registration sheet do to the workspace (see
/// kit/WorkspaceModel.h for the road). Each member blocks until done and is run off the GUI
/// thread through `runTask`; it publishes its effect on the workspace's state, which the
/// screens read from the `WorkspaceModel`, before it returns, and throws the error the user is
/// to be shown. Safe to call from several threads at once.
struct EnterpriseSignInActions
{
    using Registration = std::function<void(const brannoway::EnterpriseRegistration &, std::stop_token)>;

    /// Restores the kept session, if any; reports its outcome through the state only.
    std::function<void(std::stop_token)> restoreSession;
    std::function<void(const std::string &companyName, const std::string &username,
                       const std::string &password, std::stop_token)>
        signIn;
    std::function<void(std::stop_token)> startMFAEnrollment;
    std::function<void(const std::string &code, std::stop_token)> confirmMFAEnrollment;
    std::function<void(const std::string &code, std::stop_token)> verifyMFA;
    std::function<void(std::stop_token)> acknowledgeRecoveryCodes;
    /// Needs no session and changes nothing in the state.
    Registration registerEnterprise;
};

/// The sign-in actions wired to `model`'s store.
[[nodiscard]] EnterpriseSignInActions enterpriseSignInActions(const WorkspaceModel &model);

} // namespace calderwick
