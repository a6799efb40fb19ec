/*
 * Holds the two structured-diff calls that have no macro-made form: a review posted under a diff
 * and an export receipt posted under a project. It also instantiates RegisterEndpoint for the
 * artifact and diff endpoint types the header builds, so their template code is compiled in this
 * one translation unit.
 */
#include "EnterpriseStructuredLegalDiffOperations.h"

#include "Brannoway/client/EmptyJSON.h"
#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

namespace brannoway::globallegal {

// Three type arguments: the artifact endpoint has a change body, the next version, but no revision
// type.
template struct RegisterEndpoint<EnterpriseStructuredArtifactRecord, EnterpriseStructuredArtifactCreate,
                                 EnterpriseStructuredArtifactNextVersion>;
template struct RegisterEndpoint<EnterpriseStructuredDiffRecord, EnterpriseStructuredDiffCreate>;

namespace structureddiffroutes {

// A namespace-scope constexpr has internal linkage, so this route is seen only here; it names no
// records path and no reassessment, since a receipt is only ever created.
constexpr frame::RegisterRoute kExportReceipts{.collection = "export-receipts",
                                               .parent = "structured-diff/projects",
                                               .revisionsQuery = std::nullopt,
                                               .reassessment = std::nullopt};

} // namespace structureddiffroutes

EnterpriseStructuredReviewRecord createStructuredLegalReview(EnterpriseWorkspace &workspace,
                                                             const std::string &diffID,
                                                             const EnterpriseStructuredReviewCreate &payload,
                                                             std::stop_token stop)
{
    // Reuses the diff route's "reviews" reassessment under the diff, but decodes the answer as a
    // review record, not as a diff.
    return frame::reassess<EnterpriseStructuredReviewRecord>(workspace, kStructuredLegalDiffs.route, diffID,
                                                             payload, stop);
}

EnterpriseStructuredDiffExportReceipt createStructuredLegalDiffExportReceipt(EnterpriseWorkspace &workspace,
                                                                             const std::string &projectID,
                                                                             std::stop_token stop)
{
    // The project is the parent segment and EmptyJSON{} supplies the empty object that is posted,
    // so callers pass no payload.
    return frame::create<EnterpriseStructuredDiffExportReceipt>(
        workspace, structureddiffroutes::kExportReceipts, projectID, EmptyJSON{}, stop);
}

} // namespace brannoway::globallegal
