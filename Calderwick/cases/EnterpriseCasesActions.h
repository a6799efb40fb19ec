#pragma once

#include "Brannoway/cases/EnterpriseCase.h"
#include "Brannoway/cases/EnterpriseCaseAccess.h"
#include "Brannoway/support/Timestamps.h"
#include "Calderwick/kit/EnterpriseLegalIDECapabilityEntry.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

class QWidget;

namespace calderwick {

class WorkspaceModel;
struct EnterpriseSectionScreenContext;

/// The case access administration sheet of one case. Each member blocks; the store publishes
/// the administration the sheet shows, so only failures come back to it.
struct EnterpriseCaseAccessActions
{
    std::function<void(const std::string &caseID, std::stop_token)> load;
    std::function<void(const std::string &caseID, const std::string &principalUserID,
                       brannoway::EnterpriseCaseAccessPermission, const std::string &conflictEvidenceSHA256,
                       std::optional<brannoway::EnterpriseDate> expiresAt, std::int64_t expectedCaseVersion,
                       std::stop_token)>
        create;
    std::function<void(const std::string &caseID, const std::string &assignmentID,
                       brannoway::EnterpriseCaseAccessPermission, const std::string &conflictEvidenceSHA256,
                       std::optional<brannoway::EnterpriseDate> expiresAt, std::int64_t expectedCaseVersion,
                       std::int64_t expectedAssignmentVersion, std::stop_token)>
        update;
    std::function<void(const std::string &caseID, const std::string &assignmentID, const std::string &reason,
                       std::int64_t expectedCaseVersion, std::int64_t expectedAssignmentVersion,
                       std::stop_token)>
        revoke;
};

/// The cases screen and the sheets it opens. Saves and deletes publish the changed list.
struct EnterpriseCasesActions
{
    /// Fetches one case afresh; publishes nothing.
    std::function<brannoway::EnterpriseCase(const std::string &id, std::stop_token)> caseDetail;
    std::function<void(const brannoway::EnterpriseCaseDraft &, std::stop_token)> saveCase;
    std::function<void(const brannoway::EnterpriseCase &, std::stop_token)> deleteCase;
    EnterpriseLegalIDEOpening openLegalIDE;
    EnterpriseCaseAccessActions access;
};

/// The actions wired to `model`'s store.
[[nodiscard]] EnterpriseCasesActions enterpriseCasesActions(const WorkspaceModel &model);

/// The screen of the cases section, as its row of the section table makes it.
[[nodiscard]] QWidget *makeEnterpriseCasesScreen(const EnterpriseSectionScreenContext &context);

} // namespace calderwick
