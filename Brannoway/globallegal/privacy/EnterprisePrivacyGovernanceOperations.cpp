#include "EnterprisePrivacyGovernanceOperations.h"

#include "Brannoway/client/EmptyJSON.h"
#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

namespace brannoway::globallegal {

namespace privacyroutes {

/// A kind lives under the project for its list and creates, and on its own path, with nothing
/// after the identifier, for a reassessment.
constexpr frame::RegisterRoute kind(std::string_view raw, std::string_view records)
{
    return {.collection = raw,
            .parent = "privacy-governance/projects",
            .records = records,
            .revisionsQuery = std::nullopt,
            .reassessment = ""};
}

constexpr frame::RegisterRoute kDPA = kind("dpa", "privacy-governance/dpa");
constexpr frame::RegisterRoute kDSAR = kind("dsar", "privacy-governance/dsar");
constexpr frame::RegisterRoute kPIA = kind("pia", "privacy-governance/pia");
constexpr frame::RegisterRoute kExportReceipts{.collection = "export-receipts",
                                               .parent = "privacy-governance/projects",
                                               .revisionsQuery = std::nullopt,
                                               .reassessment = std::nullopt};

const frame::RegisterRoute &route(EnterprisePrivacyResource resource)
{
    switch (resource) {
    case EnterprisePrivacyResource::Dsar:
        return kDSAR;
    case EnterprisePrivacyResource::Pia:
        return kPIA;
    case EnterprisePrivacyResource::Dpa:
        break;
    }
    return kDPA;
}

} // namespace privacyroutes

std::vector<EnterprisePrivacyGovernanceRecord> privacyGovernanceRecords(EnterpriseWorkspace &workspace,
                                                                        const std::string &projectID,
                                                                        EnterprisePrivacyResource resource,
                                                                        std::stop_token stop)
{
    return frame::list<EnterprisePrivacyGovernanceRecord>(workspace, privacyroutes::route(resource),
                                                          projectID, stop);
}

EnterprisePrivacyGovernanceRecord createPrivacyDPA(EnterpriseWorkspace &workspace,
                                                   const std::string &projectID,
                                                   const EnterpriseDPACreate &payload, std::stop_token stop)
{
    return frame::create<EnterprisePrivacyGovernanceRecord>(workspace, privacyroutes::kDPA, projectID,
                                                            payload, stop);
}

EnterprisePrivacyGovernanceRecord reassessPrivacyDPA(EnterpriseWorkspace &workspace, const std::string &id,
                                                     const EnterpriseDPAReassessment &payload,
                                                     std::stop_token stop)
{
    return frame::reassess<EnterprisePrivacyGovernanceRecord>(workspace, privacyroutes::kDPA, id, payload,
                                                              stop);
}

EnterprisePrivacyGovernanceRecord createPrivacyDSAR(EnterpriseWorkspace &workspace,
                                                    const std::string &projectID,
                                                    const EnterpriseDSARCreate &payload, std::stop_token stop)
{
    return frame::create<EnterprisePrivacyGovernanceRecord>(workspace, privacyroutes::kDSAR, projectID,
                                                            payload, stop);
}

EnterprisePrivacyGovernanceRecord reassessPrivacyDSAR(EnterpriseWorkspace &workspace, const std::string &id,
                                                      const EnterpriseDSARReassessment &payload,
                                                      std::stop_token stop)
{
    return frame::reassess<EnterprisePrivacyGovernanceRecord>(workspace, privacyroutes::kDSAR, id, payload,
                                                              stop);
}

EnterprisePrivacyGovernanceRecord createPrivacyPIA(EnterpriseWorkspace &workspace,
                                                   const std::string &projectID,
                                                   const EnterprisePIACreate &payload, std::stop_token stop)
{
    return frame::create<EnterprisePrivacyGovernanceRecord>(workspace, privacyroutes::kPIA, projectID,
                                                            payload, stop);
}

EnterprisePrivacyGovernanceRecord reassessPrivacyPIA(EnterpriseWorkspace &workspace, const std::string &id,
                                                     const EnterprisePIAReassessment &payload,
                                                     std::stop_token stop)
{
    return frame::reassess<EnterprisePrivacyGovernanceRecord>(workspace, privacyroutes::kPIA, id, payload,
                                                              stop);
}

EnterprisePrivacyExportReceipt createPrivacyGovernanceExportReceipt(EnterpriseWorkspace &workspace,
                                                                    const std::string &projectID,
                                                                    std::stop_token stop)
{
    return frame::create<EnterprisePrivacyExportReceipt>(workspace, privacyroutes::kExportReceipts, projectID,
                                                         EmptyJSON{}, stop);
}

} // namespace brannoway::globallegal
