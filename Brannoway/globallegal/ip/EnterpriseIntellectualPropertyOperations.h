#pragma once

#include "Brannoway/globallegal/EnterpriseRegisterEndpoint.h"
#include "Brannoway/globallegal/ip/EnterpriseIntellectualProperty.h"

namespace brannoway::globallegal {

// The four IP registers of an outbound project: IP assets, IP protection actions, technology licence
// reviews and IP enforcement matters. Each register lists the project's records, creates one under the
// project, reassesses one on the record's own path and lists a record's revisions (see
// RegisterEndpoint); nothing de-duplicates a write sent twice. Answers are returned as the records
// decode them, a record whose boundary flags are set included.

inline constexpr RegisterEndpoint<EnterpriseIPAsset, EnterpriseIPAssetCreate, EnterpriseIPAssetReassessment,
                                  EnterpriseIPRevision>
    kIPAssets{{.collection = "intellectual-property-assets"}};
inline constexpr RegisterEndpoint<EnterpriseIPProtectionAction, EnterpriseIPProtectionActionCreate,
                                  EnterpriseIPProtectionActionReassessment, EnterpriseIPRevision>
    kIPProtectionActions{{.collection = "ip-protection-actions"}};
inline constexpr RegisterEndpoint<EnterpriseTechnologyLicenseReview, EnterpriseTechnologyLicenseReviewCreate,
                                  EnterpriseTechnologyLicenseReviewReassessment, EnterpriseIPRevision>
    kTechnologyLicenseReviews{{.collection = "technology-license-reviews"}};
inline constexpr RegisterEndpoint<EnterpriseIPEnforcementMatter, EnterpriseIPEnforcementMatterCreate,
                                  EnterpriseIPEnforcementMatterReassessment, EnterpriseIPRevision>
    kIPEnforcementMatters{{.collection = "ip-enforcement-matters"}};

BRANNOWAY_REGISTER_OPERATIONS(kIPAssets, globalLegalIPAssets, createGlobalLegalIPAsset,
                              reassessGlobalLegalIPAsset, globalLegalIPAssetRevisions)
BRANNOWAY_REGISTER_OPERATIONS(kIPProtectionActions, globalLegalIPProtectionActions,
                              createGlobalLegalIPProtectionAction, reassessGlobalLegalIPProtectionAction,
                              globalLegalIPProtectionActionRevisions)
BRANNOWAY_REGISTER_OPERATIONS(kTechnologyLicenseReviews, globalLegalTechnologyLicenseReviews,
                              createGlobalLegalTechnologyLicenseReview,
                              reassessGlobalLegalTechnologyLicenseReview,
                              globalLegalTechnologyLicenseReviewRevisions)
BRANNOWAY_REGISTER_OPERATIONS(kIPEnforcementMatters, globalLegalIPEnforcementMatters,
                              createGlobalLegalIPEnforcementMatter, reassessGlobalLegalIPEnforcementMatter,
                              globalLegalIPEnforcementMatterRevisions)

} // namespace brannoway::globallegal
