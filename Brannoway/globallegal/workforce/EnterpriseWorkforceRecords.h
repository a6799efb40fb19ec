#pragma once

#include "Brannoway/globallegal/EnterpriseGovernanceReferences.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brannoway {

// The workforce registers of an outbound project: engagements of personnel abroad, their
// immigration cases and their personnel safety plans. A worker is named only by a SHA-256
// digest. Each record is one flat JSON object: the kind's own facts beside the envelope the
// three share. Cases and plans link an engagement by its `id`; nothing here checks that the
// engagement exists or that its worker digest matches (the screens decide). The history of
// each record is a list of EnterpriseWorkforceRevision.

/// What the three workforce records carry alike: the governance basis, four flags that must come
/// back false, the version and the times. `violatesDecisionBoundary()` is true when any flag is
/// true; such a record still decodes.
struct EnterpriseWorkforceEnvelope
    : EnterpriseRegisterBasis<EnterpriseGovernanceRuleSourceReference, EnterpriseGovernanceEvidenceReference>
{
    bool governmentSubmissionPerformed = false;
    bool immigrationAuthorizationObtained = false;
    bool employmentComplianceConfirmed = false;
    bool legalClearanceGranted = false;
    std::string decisionBoundary;
    std::int64_t version = 0;
    std::string createdAt;
    std::string updatedAt;

    [[nodiscard]] bool violatesDecisionBoundary() const;
    static const codec::RecordSchema<EnterpriseWorkforceEnvelope> &schema();
};

/// What every workforce body sends after its kind's own terms: the jurisdiction and the rules
/// it rests on.
using EnterpriseWorkforceBodyBasis = EnterpriseRegisterBodyBasis<EnterpriseGovernanceRuleSourceReference,
                                                                 EnterpriseGovernanceEvidenceReference>;

// Each kind's own terms, written once: the facts a reassessment restates. Its create body adds
// the reference, the title and the worker, its reassessment the expected version and the
// reason (both with the body basis), and its record the envelope, identity, project, reference,
// title and worker.

struct EnterpriseWorkforceEngagementTerms
{
    std::string engagementMode;
    std::string homeCountry;
    std::string hostCountry;
    std::string startDate;
    std::optional<std::string> endDate;
    std::string roleCategory;
    std::optional<std::string> entityID;
    std::optional<std::string> contractID;

    BRANNOWAY_RECORD(EnterpriseWorkforceEngagementTerms);
};

/// The engagement link is a fact, so a reassessment may move the case to another engagement.
struct EnterpriseImmigrationCaseTerms
{
    std::string workforceEngagementID;
    std::optional<std::string> sponsoringEntityID;
    std::string countryCode;
    std::string visaCategory;
    std::string travelPurposeCategory;
    std::string intendedEntryDate;
    std::optional<std::string> intendedExitDate;

    BRANNOWAY_RECORD(EnterpriseImmigrationCaseTerms);
};

/// The engagement link is a fact, so a reassessment may move the plan to another engagement.
struct EnterprisePersonnelSafetyPlanTerms
{
    std::string workforceEngagementID;
    std::optional<std::string> entityID;
    std::vector<std::string> coveredCountries;
    std::string coverageStartDate;
    std::optional<std::string> coverageEndDate;
    std::vector<std::string> riskCategories;
    std::string emergencyServiceReference;

    BRANNOWAY_RECORD(EnterprisePersonnelSafetyPlanTerms);
};

struct EnterpriseWorkforceEngagementCreate : EnterpriseWorkforceEngagementTerms, EnterpriseWorkforceBodyBasis
{
    std::string engagementReference;
    std::string title;
    std::string workerSubjectSHA256;

    BRANNOWAY_RECORD(EnterpriseWorkforceEngagementCreate);
};

/// Restates every fact but the reference, the title and the worker, which are fixed.
using EnterpriseWorkforceEngagementReassessment =
    EnterpriseRegisterReassessment<EnterpriseWorkforceEngagementTerms, EnterpriseWorkforceBodyBasis>;

struct EnterpriseWorkforceEngagement : EnterpriseWorkforceEnvelope, EnterpriseWorkforceEngagementTerms
{
    std::string id;
    std::string projectID;
    std::string engagementReference;
    std::string title;
    std::string workerSubjectSHA256;

    BRANNOWAY_RECORD(EnterpriseWorkforceEngagement);
};

struct EnterpriseImmigrationCaseCreate : EnterpriseImmigrationCaseTerms, EnterpriseWorkforceBodyBasis
{
    std::string caseReference;
    std::string title;
    std::string workerSubjectSHA256;

    BRANNOWAY_RECORD(EnterpriseImmigrationCaseCreate);
};

/// Restates every fact but the reference, the title and the worker.
using EnterpriseImmigrationCaseReassessment =
    EnterpriseRegisterReassessment<EnterpriseImmigrationCaseTerms, EnterpriseWorkforceBodyBasis>;

struct EnterpriseImmigrationCase : EnterpriseWorkforceEnvelope, EnterpriseImmigrationCaseTerms
{
    std::string id;
    std::string projectID;
    std::string caseReference;
    std::string title;
    std::string workerSubjectSHA256;

    BRANNOWAY_RECORD(EnterpriseImmigrationCase);
};

struct EnterprisePersonnelSafetyPlanCreate : EnterprisePersonnelSafetyPlanTerms, EnterpriseWorkforceBodyBasis
{
    std::string planReference;
    std::string title;
    std::string workerSubjectSHA256;

    BRANNOWAY_RECORD(EnterprisePersonnelSafetyPlanCreate);
};

/// Restates every fact but the reference, the title and the worker.
using EnterprisePersonnelSafetyPlanReassessment =
    EnterpriseRegisterReassessment<EnterprisePersonnelSafetyPlanTerms, EnterpriseWorkforceBodyBasis>;

struct EnterprisePersonnelSafetyPlan : EnterpriseWorkforceEnvelope, EnterprisePersonnelSafetyPlanTerms
{
    std::string id;
    std::string projectID;
    std::string planReference;
    std::string title;
    std::string workerSubjectSHA256;

    BRANNOWAY_RECORD(EnterprisePersonnelSafetyPlan);
};

} // namespace brannoway
