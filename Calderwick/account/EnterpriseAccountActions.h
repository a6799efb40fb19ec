#pragma once

#include "Brannoway/employees/EnterpriseEmployee.h"
#include "Brannoway/session/EnterpriseProfile.h"
#include "Calderwick/kit/EnterpriseLegalIDECapabilityEntry.h"

#include <functional>
#include <optional>
#include <stop_token>
#include <string>

class QWidget;

namespace calderwick {

class WorkspaceModel;
struct EnterpriseSectionScreenContext;

/// The sub-account screen. Saves and deletes publish the changed list; a reset publishes nothing.
struct EnterpriseEmployeesActions
{
    /// `initialPassword` is absent for an existing account.
    std::function<void(const brannoway::EnterpriseEmployeeDraft &,
                       const std::optional<std::string> &initialPassword, std::stop_token)>
        saveEmployee;
    std::function<void(const std::string &id, const std::string &password, std::stop_token)>
        resetEmployeePassword;
    std::function<void(const brannoway::EnterpriseEmployee &, std::stop_token)> deleteEmployee;
    EnterpriseLegalIDEOpening openLegalIDE;
};

/// The session and device panel. Each member publishes the list or the revocation state it
/// changes; a sign-out that follows from one takes the panel away with the shell.
struct EnterpriseSessionSecurityActions
{
    std::function<void(std::stop_token)> loadManagedSessions;
    std::function<void(std::stop_token)> rotatePrivilegedSession;
    std::function<void(std::stop_token)> logoutAll;
    std::function<void(const std::string &id, std::stop_token)> revokeManagedSession;
    std::function<void(const std::string &representativeSessionID, std::stop_token)> revokeManagedDevice;
};

/// The enterprise settings screen: the profile save publishes the service's answer.
struct EnterpriseProfileActions
{
    std::function<void(const brannoway::EnterpriseProfile &, std::stop_token)> saveProfile;
    EnterpriseSessionSecurityActions sessions;
};

/// The actions wired to `model`'s store.
[[nodiscard]] EnterpriseEmployeesActions enterpriseEmployeesActions(const WorkspaceModel &model);
[[nodiscard]] EnterpriseProfileActions enterpriseProfileActions(const WorkspaceModel &model);

/// The screen of the downloads page, as its row of the section table makes it.
[[nodiscard]] QWidget *makeEnterpriseDownloadsScreen(const EnterpriseSectionScreenContext &context);
/// The screen of the sub-accounts section, as its row of the section table makes it.
[[nodiscard]] QWidget *makeEnterpriseEmployeesScreen(const EnterpriseSectionScreenContext &context);
/// The screen of the enterprise settings, as its row of the section table makes it.
[[nodiscard]] QWidget *makeEnterpriseProfileScreen(const EnterpriseSectionScreenContext &context);

} // namespace calderwick
