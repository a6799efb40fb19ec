#pragma once

#include "Brannoway/globallegal/privacy/EnterprisePrivacyGovernance.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <stop_token>
#include <string>
#include <vector>

namespace brannoway::globallegal {

// The privacy governance register of an outbound project. The list asks once for the first
// 200 versions of one kind (never a second page, its length unchecked); a create posts under the
// project, a reassessment patches the version the user saw on the kind's own path, and the
// export receipt posts an empty object. The operations keep the frame of the global legal
// operations (see EnterpriseGlobalLegalOperations.h): session test first, identifiers as one
// encoded segment each, a 401 signs out, every other failure unchanged, nothing published or
// cached. A record or receipt that crosses the decision boundary is returned as decoded.

std::vector<EnterprisePrivacyGovernanceRecord> privacyGovernanceRecords(EnterpriseWorkspace &workspace,
                                                                        const std::string &projectID,
                                                                        EnterprisePrivacyResource resource,
                                                                        std::stop_token stop = {});

EnterprisePrivacyGovernanceRecord createPrivacyDPA(EnterpriseWorkspace &workspace,
                                                   const std::string &projectID,
                                                   const EnterpriseDPACreate &payload,
                                                   std::stop_token stop = {});
EnterprisePrivacyGovernanceRecord reassessPrivacyDPA(EnterpriseWorkspace &workspace, const std::string &id,
                                                     const EnterpriseDPAReassessment &payload,
                                                     std::stop_token stop = {});

EnterprisePrivacyGovernanceRecord createPrivacyDSAR(EnterpriseWorkspace &workspace,
                                                    const std::string &projectID,
                                                    const EnterpriseDSARCreate &payload,
                                                    std::stop_token stop = {});
EnterprisePrivacyGovernanceRecord reassessPrivacyDSAR(EnterpriseWorkspace &workspace, const std::string &id,
                                                      const EnterpriseDSARReassessment &payload,
                                                      std::stop_token stop = {});

EnterprisePrivacyGovernanceRecord createPrivacyPIA(EnterpriseWorkspace &workspace,
                                                   const std::string &projectID,
                                                   const EnterprisePIACreate &payload,
                                                   std::stop_token stop = {});
EnterprisePrivacyGovernanceRecord reassessPrivacyPIA(EnterpriseWorkspace &workspace, const std::string &id,
                                                     const EnterprisePIAReassessment &payload,
                                                     std::stop_token stop = {});

EnterprisePrivacyExportReceipt createPrivacyGovernanceExportReceipt(EnterpriseWorkspace &workspace,
                                                                    const std::string &projectID,
                                                                    std::stop_token stop = {});

} // namespace brannoway::globallegal
