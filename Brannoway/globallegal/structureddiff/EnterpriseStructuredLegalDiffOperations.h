#pragma once

#include "Brannoway/globallegal/EnterpriseRegisterEndpoint.h"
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

/// Artifact versions: listed and created under the project; a next version is posted under the
/// version it follows (the `id` of a change is that version). No revision list.
inline constexpr RegisterEndpoint<EnterpriseStructuredArtifactRecord, EnterpriseStructuredArtifactCreate,
                                  EnterpriseStructuredArtifactNextVersion>
    kStructuredLegalArtifacts{{.collection = "artifacts",
                               .parent = "structured-diff/projects",
                               .records = "structured-diff/artifacts",
                               .revisionsQuery = std::nullopt,
                               .reassessment = "versions",
                               .changeMethod = EnterpriseHTTPMethod::Post}};
/// Diffs: listed and created under the project; a review, posted under its diff, answers with
/// the review and has its own call below.
inline constexpr RegisterEndpoint<EnterpriseStructuredDiffRecord, EnterpriseStructuredDiffCreate>
    kStructuredLegalDiffs{{.collection = "diffs",
                           .parent = "structured-diff/projects",
                           .records = "structured-diff/diffs",
                           .revisionsQuery = std::nullopt,
                           .reassessment = "reviews",
                           .changeMethod = EnterpriseHTTPMethod::Post}};

BRANNOWAY_REGISTER_LIST_CREATE_CHANGE(kStructuredLegalArtifacts, structuredLegalArtifacts,
                                      createStructuredLegalArtifact, createStructuredLegalArtifactVersion)
BRANNOWAY_REGISTER_LIST_CREATE(kStructuredLegalDiffs, structuredLegalDiffs, createStructuredLegalDiff)

EnterpriseStructuredReviewRecord createStructuredLegalReview(EnterpriseWorkspace &workspace,
                                                             const std::string &diffID,
                                                             const EnterpriseStructuredReviewCreate &payload,
                                                             std::stop_token stop = {});

EnterpriseStructuredDiffExportReceipt createStructuredLegalDiffExportReceipt(EnterpriseWorkspace &workspace,
                                                                             const std::string &projectID,
                                                                             std::stop_token stop = {});

} // namespace brannoway::globallegal
