#pragma once

#include "Brannoway/globallegal/structureddiff/EnterpriseStructuredLegalDiff.h"
#include "Brannoway/globallegal/structureddiff/EnterpriseStructuredLegalDiffOperations.h"
#include "Calderwick/registers/RegisterKindActions.h"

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
    /// Every artifact version of the project; a first version is created under the project, a
    /// next one (the change) under the base version's id.
    RegisterEndpointCalls<decltype(brannoway::globallegal::kStructuredLegalArtifacts)> artifacts;
    /// Every diff of the project, and a diff the service computes.
    RegisterEndpointCalls<decltype(brannoway::globallegal::kStructuredLegalDiffs)> diffs;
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
