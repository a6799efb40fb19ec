#pragma once

#include "Brannoway/globallegal/structureddiff/EnterpriseStructuredLegalDiff.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <stop_token>
#include <string>
#include <vector>

namespace brannoway::globallegal {

// The structured legal diff register of an outbound project. Each list asks once for the first
// 200 records (never a second page, its length unchecked); artifacts and diffs are created under
// the project, a next version is posted under the artifact version it follows, a review under
// its diff, and the export receipt posts an empty object. The operations keep the frame of the
// global legal operations (see EnterpriseGlobalLegalOperations.h): session test first,
// identifiers as one encoded segment each, a 401 signs out, every other failure unchanged,
// nothing published or cached. Bodies go as built and records come back as decoded, a record
// that crosses the decision boundary included.

std::vector<EnterpriseStructuredArtifactRecord> structuredLegalArtifacts(EnterpriseWorkspace &workspace,
                                                                         const std::string &projectID,
                                                                         std::stop_token stop = {});
EnterpriseStructuredArtifactRecord
createStructuredLegalArtifact(EnterpriseWorkspace &workspace, const std::string &projectID,
                              const EnterpriseStructuredArtifactCreate &payload, std::stop_token stop = {});
/// `id` is the artifact version the new one follows.
EnterpriseStructuredArtifactRecord
createStructuredLegalArtifactVersion(EnterpriseWorkspace &workspace, const std::string &id,
                                     const EnterpriseStructuredArtifactNextVersion &payload,
                                     std::stop_token stop = {});

std::vector<EnterpriseStructuredDiffRecord>
structuredLegalDiffs(EnterpriseWorkspace &workspace, const std::string &projectID, std::stop_token stop = {});
EnterpriseStructuredDiffRecord createStructuredLegalDiff(EnterpriseWorkspace &workspace,
                                                         const std::string &projectID,
                                                         const EnterpriseStructuredDiffCreate &payload,
                                                         std::stop_token stop = {});
EnterpriseStructuredReviewRecord createStructuredLegalReview(EnterpriseWorkspace &workspace,
                                                             const std::string &diffID,
                                                             const EnterpriseStructuredReviewCreate &payload,
                                                             std::stop_token stop = {});

EnterpriseStructuredDiffExportReceipt createStructuredLegalDiffExportReceipt(EnterpriseWorkspace &workspace,
                                                                             const std::string &projectID,
                                                                             std::stop_token stop = {});

} // namespace brannoway::globallegal
