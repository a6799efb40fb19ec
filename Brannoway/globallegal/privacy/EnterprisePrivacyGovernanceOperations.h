#pragma once

#include "Brannoway/globallegal/EnterpriseRegisterEndpoint.h"
#include "Brannoway/globallegal/privacy/EnterprisePrivacyGovernance.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <stop_token>
#include <string>
#include <string_view>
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

/// A kind's record is the register's one record; it lists and creates under the project and is
/// reassessed on its own path with nothing after the identifier. It has no revision list.
template <typename Create, typename Reassessment>
using EnterprisePrivacyEndpoint = RegisterEndpoint<EnterprisePrivacyGovernanceRecord, Create, Reassessment>;

constexpr frame::RegisterRoute privacyKindRoute(std::string_view collection, std::string_view records)
{
    return {.collection = collection,
            .parent = "privacy-governance/projects",
            .records = records,
            .revisionsQuery = std::nullopt,
            .reassessment = ""};
}

inline constexpr EnterprisePrivacyEndpoint<EnterpriseDPACreate, EnterpriseDPAReassessment> kPrivacyDPA{
    privacyKindRoute("dpa", "privacy-governance/dpa")};
inline constexpr EnterprisePrivacyEndpoint<EnterpriseDSARCreate, EnterpriseDSARReassessment> kPrivacyDSAR{
    privacyKindRoute("dsar", "privacy-governance/dsar")};
inline constexpr EnterprisePrivacyEndpoint<EnterprisePIACreate, EnterprisePIAReassessment> kPrivacyPIA{
    privacyKindRoute("pia", "privacy-governance/pia")};

BRANNOWAY_REGISTER_CREATE(kPrivacyDPA, createPrivacyDPA)
BRANNOWAY_REGISTER_CHANGE(kPrivacyDPA, reassessPrivacyDPA)
BRANNOWAY_REGISTER_CREATE(kPrivacyDSAR, createPrivacyDSAR)
BRANNOWAY_REGISTER_CHANGE(kPrivacyDSAR, reassessPrivacyDSAR)
BRANNOWAY_REGISTER_CREATE(kPrivacyPIA, createPrivacyPIA)
BRANNOWAY_REGISTER_CHANGE(kPrivacyPIA, reassessPrivacyPIA)

EnterprisePrivacyExportReceipt createPrivacyGovernanceExportReceipt(EnterpriseWorkspace &workspace,
                                                                    const std::string &projectID,
                                                                    std::stop_token stop = {});

} // namespace brannoway::globallegal
