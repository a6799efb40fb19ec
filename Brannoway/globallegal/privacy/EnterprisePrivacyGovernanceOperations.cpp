/*
 * Connects the privacy register to the shared register frame. The three kind endpoints declared in
 * the header are defined here, the list call picks one of them by kind, and the export receipt is
 * created through a route of its own. Records and receipts come back as the frame decodes them.
 */
#include "EnterprisePrivacyGovernanceOperations.h"

#include "Brannoway/client/EmptyJSON.h"
#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

namespace brannoway::globallegal {

BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kPrivacyDPA);
BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kPrivacyDSAR);
BRANNOWAY_DEFINE_REGISTER_ENDPOINT(kPrivacyPIA);

namespace privacyroutes {

// The export receipt route is used only to create under a project. It has no revisions query and
// no reassessment path, and its records path keeps its default member value.
constexpr frame::RegisterRoute kExportReceipts{.collection = "export-receipts",
                                               .parent = "privacy-governance/projects",
                                               .revisionsQuery = std::nullopt,
                                               .reassessment = std::nullopt};

} // namespace privacyroutes

std::vector<EnterprisePrivacyGovernanceRecord> privacyGovernanceRecords(EnterpriseWorkspace &workspace,
                                                                        const std::string &projectID,
                                                                        EnterprisePrivacyResource resource,
                                                                        std::stop_token stop)
{
    // Dsar and Pia return from inside the switch, while Dpa breaks out to the list after it. So
    // any enum value the cases do not name, such as one cast from an unchecked integer, also lists
    // DPAs, and the function always returns.
    switch (resource) {
    case EnterprisePrivacyResource::Dsar:
        return kPrivacyDSAR.list(workspace, projectID, stop);
    case EnterprisePrivacyResource::Pia:
        return kPrivacyPIA.list(workspace, projectID, stop);
    case EnterprisePrivacyResource::Dpa:
        break;
    }
    return kPrivacyDPA.list(workspace, projectID, stop);
}

EnterprisePrivacyExportReceipt createPrivacyGovernanceExportReceipt(EnterpriseWorkspace &workspace,
                                                                    const std::string &projectID,
                                                                    std::stop_token stop)
{
    return frame::create<EnterprisePrivacyExportReceipt>(workspace, privacyroutes::kExportReceipts, projectID,
                                                         EmptyJSON{}, stop);
}

} // namespace brannoway::globallegal
