#pragma once

#include "Brannoway/globallegal/privacy/EnterprisePrivacyGovernance.h"

#include <functional>
#include <stop_token>
#include <string>
#include <vector>

namespace calderwick {

class WorkspaceModel;

/// The privacy governance register's only road to the store. Each closure blocks until the
/// service has answered and may throw; the register runs it through `runTask`.
struct EnterprisePrivacyGovernanceActions
{
    template <typename Body>
    using Write = std::function<brannoway::EnterprisePrivacyGovernanceRecord(const std::string &,
                                                                             const Body &, std::stop_token)>;

    /// The versions of one kind (project id, kind).
    std::function<std::vector<brannoway::EnterprisePrivacyGovernanceRecord>(
        const std::string &, brannoway::EnterprisePrivacyResource, std::stop_token)>
        list;
    /// Creates take the project id, reassessments the id of the version reassessed.
    Write<brannoway::EnterpriseDPACreate> createDPA;
    Write<brannoway::EnterpriseDPAReassessment> reassessDPA;
    Write<brannoway::EnterpriseDSARCreate> createDSAR;
    Write<brannoway::EnterpriseDSARReassessment> reassessDSAR;
    Write<brannoway::EnterprisePIACreate> createPIA;
    Write<brannoway::EnterprisePIAReassessment> reassessPIA;
    /// A metadata export receipt of the project's whole register (project id).
    std::function<brannoway::EnterprisePrivacyExportReceipt(const std::string &, std::stop_token)>
        exportReceipt;
};

/// Wired to `model`'s store: each closure calls one store operation with its own arguments.
[[nodiscard]] EnterprisePrivacyGovernanceActions
enterprisePrivacyGovernanceActions(const WorkspaceModel &model);

} // namespace calderwick
