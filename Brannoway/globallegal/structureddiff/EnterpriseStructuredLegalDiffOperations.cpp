#include "EnterpriseStructuredLegalDiffOperations.h"

#include "Brannoway/client/EmptyJSON.h"
#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

namespace brannoway::globallegal {

namespace structureddiffroutes {

/// Artifact versions: a next version is posted under the version it follows.
constexpr frame::RegisterRoute kArtifacts{.collection = "artifacts",
                                          .parent = "structured-diff/projects",
                                          .records = "structured-diff/artifacts",
                                          .revisionsQuery = std::nullopt,
                                          .reassessment = "versions",
                                          .changeMethod = EnterpriseHTTPMethod::Post};
/// Diffs: a review is posted under its diff.
constexpr frame::RegisterRoute kDiffs{.collection = "diffs",
                                      .parent = "structured-diff/projects",
                                      .records = "structured-diff/diffs",
                                      .revisionsQuery = std::nullopt,
                                      .reassessment = "reviews",
                                      .changeMethod = EnterpriseHTTPMethod::Post};
constexpr frame::RegisterRoute kExportReceipts{.collection = "export-receipts",
                                               .parent = "structured-diff/projects",
                                               .revisionsQuery = std::nullopt,
                                               .reassessment = std::nullopt};

} // namespace structureddiffroutes

std::vector<EnterpriseStructuredArtifactRecord>
structuredLegalArtifacts(EnterpriseWorkspace &workspace, const std::string &projectID, std::stop_token stop)
{
    return frame::list<EnterpriseStructuredArtifactRecord>(workspace, structureddiffroutes::kArtifacts,
                                                           projectID, stop);
}

EnterpriseStructuredArtifactRecord
createStructuredLegalArtifact(EnterpriseWorkspace &workspace, const std::string &projectID,
                              const EnterpriseStructuredArtifactCreate &payload, std::stop_token stop)
{
    return frame::create<EnterpriseStructuredArtifactRecord>(workspace, structureddiffroutes::kArtifacts,
                                                             projectID, payload, stop);
}

EnterpriseStructuredArtifactRecord
createStructuredLegalArtifactVersion(EnterpriseWorkspace &workspace, const std::string &id,
                                     const EnterpriseStructuredArtifactNextVersion &payload,
                                     std::stop_token stop)
{
    return frame::reassess<EnterpriseStructuredArtifactRecord>(workspace, structureddiffroutes::kArtifacts,
                                                               id, payload, stop);
}

std::vector<EnterpriseStructuredDiffRecord>
structuredLegalDiffs(EnterpriseWorkspace &workspace, const std::string &projectID, std::stop_token stop)
{
    return frame::list<EnterpriseStructuredDiffRecord>(workspace, structureddiffroutes::kDiffs, projectID,
                                                       stop);
}

EnterpriseStructuredDiffRecord createStructuredLegalDiff(EnterpriseWorkspace &workspace,
                                                         const std::string &projectID,
                                                         const EnterpriseStructuredDiffCreate &payload,
                                                         std::stop_token stop)
{
    return frame::create<EnterpriseStructuredDiffRecord>(workspace, structureddiffroutes::kDiffs, projectID,
                                                         payload, stop);
}

EnterpriseStructuredReviewRecord createStructuredLegalReview(EnterpriseWorkspace &workspace,
                                                             const std::string &diffID,
                                                             const EnterpriseStructuredReviewCreate &payload,
                                                             std::stop_token stop)
{
    return frame::reassess<EnterpriseStructuredReviewRecord>(workspace, structureddiffroutes::kDiffs, diffID,
                                                             payload, stop);
}

EnterpriseStructuredDiffExportReceipt createStructuredLegalDiffExportReceipt(EnterpriseWorkspace &workspace,
                                                                             const std::string &projectID,
                                                                             std::stop_token stop)
{
    return frame::create<EnterpriseStructuredDiffExportReceipt>(
        workspace, structureddiffroutes::kExportReceipts, projectID, EmptyJSON{}, stop);
}

} // namespace brannoway::globallegal
