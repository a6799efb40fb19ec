#pragma once

#include "Brannoway/globallegal/EnterpriseRegisterEndpoint.h"
#include "Brannoway/globallegal/workforce/EnterpriseWorkforceRecords.h"

namespace brannoway::globallegal {

// The three workforce registers of an outbound project: workforce engagements, immigration
// cases and personnel safety plans. Each register lists the project's records, creates one under
// the project, reassesses one on the record's own path and lists a record's revisions (see
// RegisterEndpoint). Answers are returned as the records decode them, a record that crosses the
// decision boundary included.

inline constexpr RegisterEndpoint<EnterpriseWorkforceEngagement, EnterpriseWorkforceEngagementCreate,
                                  EnterpriseWorkforceEngagementReassessment, EnterpriseWorkforceRevision>
    kWorkforceEngagements{{.collection = "workforce-engagements"}};
inline constexpr RegisterEndpoint<EnterpriseImmigrationCase, EnterpriseImmigrationCaseCreate,
                                  EnterpriseImmigrationCaseReassessment, EnterpriseWorkforceRevision>
    kImmigrationCases{{.collection = "immigration-cases"}};
inline constexpr RegisterEndpoint<EnterprisePersonnelSafetyPlan, EnterprisePersonnelSafetyPlanCreate,
                                  EnterprisePersonnelSafetyPlanReassessment, EnterpriseWorkforceRevision>
    kPersonnelSafetyPlans{{.collection = "personnel-safety-plans"}};

BRANNOWAY_REGISTER_OPERATIONS(kWorkforceEngagements, globalLegalWorkforceEngagements,
                              createGlobalLegalWorkforceEngagement, reassessGlobalLegalWorkforceEngagement,
                              globalLegalWorkforceEngagementRevisions)
BRANNOWAY_REGISTER_OPERATIONS(kImmigrationCases, globalLegalImmigrationCases,
                              createGlobalLegalImmigrationCase, reassessGlobalLegalImmigrationCase,
                              globalLegalImmigrationCaseRevisions)
BRANNOWAY_REGISTER_OPERATIONS(kPersonnelSafetyPlans, globalLegalPersonnelSafetyPlans,
                              createGlobalLegalPersonnelSafetyPlan, reassessGlobalLegalPersonnelSafetyPlan,
                              globalLegalPersonnelSafetyPlanRevisions)

} // namespace brannoway::globallegal
