#pragma once

#include "Brannoway/globallegal/structureddiff/EnterpriseStructuredLegalDiff.h"

#include <functional>
#include <stop_token>
#include <string>
#include <vector>

namespace calderwick {

class WorkspaceModel;

/// The structured legal diff register's only road to the store. Each closure blocks until the
/// service has answered and may throw; the view runs it through `runTask`.
struct EnterpriseStructuredLegalDiffActions
{
    /// Every artifact version of the project (project id).
    std::function<std::vector<brannoway::EnterpriseStructuredArtifactRecord>(const std::string &,
                                                                             std::stop_token)>
        listArtifacts;
    /// A first version (project id, body).
    std::function<brannoway::EnterpriseStructuredArtifactRecord(
        const std::string &, const brannoway::EnterpriseStructuredArtifactCreate &, std::stop_token)>
        createArtifact;
    /// A next version (the base version's id, body).
    std::function<brannoway::EnterpriseStructuredArtifactRecord(
        const std::string &, const brannoway::EnterpriseStructuredArtifactNextVersion &, std::stop_token)>
        createArtifactVersion;
    /// Every diff of the project (project id).
    std::function<std::vector<brannoway::EnterpriseStructuredDiffRecord>(const std::string &,
                                                                         std::stop_token)>
        listDiffs;
    /// A diff the service computes (project id, body).
    std::function<brannoway::EnterpriseStructuredDiffRecord(
        const std::string &, const brannoway::EnterpriseStructuredDiffCreate &, std::stop_token)>
        createDiff;
    /// A candidate review of a diff (diff id, body).
    std::function<brannoway::EnterpriseStructuredReviewRecord(
        const std::string &, const brannoway::EnterpriseStructuredReviewCreate &, std::stop_token)>
        createReview;
    /// A metadata export receipt of the register (project id).
    std::function<brannoway::EnterpriseStructuredDiffExportReceipt(const std::string &, std::stop_token)>
        exportReceipt;
};

/// Wired to `model`'s store: each closure calls one store operation with its own arguments.
[[nodiscard]] EnterpriseStructuredLegalDiffActions
enterpriseStructuredLegalDiffActions(const WorkspaceModel &model);

} // namespace calderwick
