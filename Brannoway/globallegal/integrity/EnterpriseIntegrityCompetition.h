#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalRecords.h"
#include "Brannoway/globallegal/EnterpriseRegisterParts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brannoway {

// The integrity and competition family: risk assessments of third parties, gift and
// hospitality requests, competition contact reviews and internal investigation cases of an
// outbound project. People, documents and allegations travel only as SHA-256 digests. The
// client verifies no owner, clears no screening, approves no gift or payment, grants no
// clearance, confirms no disciplinary action and submits no report; a record whose boundary
// states any of these crosses the decision boundary.
//
// Each record is one flat JSON object: the kind's own keys, with its identity and version,
// beside the boundary's keys. The record's keys are read first, then the boundary's.

using EnterpriseIntegrityRuleSourceReference =
    EnterpriseRegisterRuleSourceReference<EnterpriseRuleVersionPresence::Required>;
using EnterpriseIntegrityEvidenceReference = EnterpriseRegisterEvidenceReference;
/// `change_types` is required; `reason` has no stand-in.
using EnterpriseIntegrityCompetitionRevision =
    EnterpriseRegisterRevision<EnterpriseRevisionStyle{.separator = ':',
                                                       .resourceFields = true,
                                                       .changeTypesMayBeMissing = false,
                                                       .changeReasonFallback = false}>;

/// The governance state the service attaches to every record of the family: the rule envelope
/// the body sent, the review state and nine act flags, all of which must come back false.
/// `review_required` and `reassessment_required` are not act flags.
struct EnterpriseIntegrityCompetitionBoundary
    : EnterpriseRegisterBasis<EnterpriseIntegrityRuleSourceReference, EnterpriseIntegrityEvidenceReference>
{
    bool beneficialOwnerVerified = false;
    bool pepOrAdverseMediaCleared = false;
    bool sanctionsCleared = false;
    bool giftOrHospitalityApproved = false;
    bool paymentApproved = false;
    bool competitionClearanceGranted = false;
    bool disciplinaryActionConfirmed = false;
    bool regulatoryReportSubmitted = false;
    bool legalClearanceGranted = false;
    std::string decisionBoundary;

    /// True when any of the nine act flags is true.
    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterpriseIntegrityCompetitionBoundary);
};

/// A record of the family: its own keys with its identity, project, title and version, and the
/// boundary.
using EnterpriseIntegrityCompetitionRecord =
    EnterpriseRegisterOwnedRecord<EnterpriseIntegrityCompetitionBoundary>;

/// What every body of the family sends after its kind's own terms: the jurisdiction and the
/// rules it rests on.
using EnterpriseIntegrityCompetitionBodyBasis =
    EnterpriseRegisterBodyBasis<EnterpriseIntegrityRuleSourceReference, EnterpriseIntegrityEvidenceReference>;

// Each kind's own terms are written once: its create body adds its reference and title, its
// reassessment the expected version and the reason (both with the body basis), and its record
// its identity and state.

// Risk assessments of third parties.

struct EnterpriseThirdPartyRiskAssessmentTerms
{
    std::string partySubjectSHA256;
    std::string partyType;
    std::optional<std::string> relationshipEntityID;
    std::string riskTierCandidate;
    /// A fact of the assessment, not an act flag.
    bool governmentTouchpointCandidate = false;
    std::string commissionModelCategory;
    std::vector<std::string> countryCodes;
    /// The `id` of a party screening of the project's trade registers.
    std::optional<std::string> screeningCaseID;
    std::vector<std::string> dueDiligenceScopeCategories;

    BRANNOWAY_RECORD(EnterpriseThirdPartyRiskAssessmentTerms);
};

struct EnterpriseThirdPartyRiskAssessmentCreate : EnterpriseThirdPartyRiskAssessmentTerms,
                                                  EnterpriseIntegrityCompetitionBodyBasis
{
    std::string assessmentReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseThirdPartyRiskAssessmentCreate);
};

/// A reassessment leaves out the assessment's reference and title.
using EnterpriseThirdPartyRiskAssessmentReassessment =
    EnterpriseRegisterReassessment<EnterpriseThirdPartyRiskAssessmentTerms,
                                   EnterpriseIntegrityCompetitionBodyBasis>;

struct EnterpriseThirdPartyRiskAssessment : EnterpriseIntegrityCompetitionRecord,
                                            EnterpriseThirdPartyRiskAssessmentTerms
{
    std::string assessmentReference;

    BRANNOWAY_RECORD(EnterpriseThirdPartyRiskAssessment);
};

// Gift and hospitality requests.

struct EnterpriseGiftHospitalityRequestTerms
{
    /// The `id` of the risk assessment of the third party the benefit passes through.
    std::optional<std::string> thirdPartyAssessmentID;
    std::string requestType;
    std::string recipientCategory;
    std::string valueBand;
    std::string purposeCategory;
    /// Held as sent, not parsed.
    std::optional<std::string> eventDate;
    std::string paymentMethodCategory;
    bool governmentTouchpointCandidate = false;

    BRANNOWAY_RECORD(EnterpriseGiftHospitalityRequestTerms);
};

struct EnterpriseGiftHospitalityRequestCreate : EnterpriseGiftHospitalityRequestTerms,
                                                EnterpriseIntegrityCompetitionBodyBasis
{
    std::string requestReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseGiftHospitalityRequestCreate);
};

using EnterpriseGiftHospitalityRequestReassessment =
    EnterpriseRegisterReassessment<EnterpriseGiftHospitalityRequestTerms,
                                   EnterpriseIntegrityCompetitionBodyBasis>;

struct EnterpriseGiftHospitalityRequest : EnterpriseIntegrityCompetitionRecord,
                                          EnterpriseGiftHospitalityRequestTerms
{
    std::string requestReference;

    BRANNOWAY_RECORD(EnterpriseGiftHospitalityRequest);
};

// Competition contact reviews.

struct EnterpriseCompetitionContactReviewTerms
{
    std::string interactionType;
    std::string counterpartySubjectSHA256;
    std::vector<std::string> marketScopeCodes;
    std::string informationCategory;
    std::string restrictionCategory;
    std::optional<std::string> interactionDate;
    std::optional<std::string> meetingRecordSHA256;

    BRANNOWAY_RECORD(EnterpriseCompetitionContactReviewTerms);
};

struct EnterpriseCompetitionContactReviewCreate : EnterpriseCompetitionContactReviewTerms,
                                                  EnterpriseIntegrityCompetitionBodyBasis
{
    std::string reviewReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseCompetitionContactReviewCreate);
};

using EnterpriseCompetitionContactReviewReassessment =
    EnterpriseRegisterReassessment<EnterpriseCompetitionContactReviewTerms,
                                   EnterpriseIntegrityCompetitionBodyBasis>;

struct EnterpriseCompetitionContactReview : EnterpriseIntegrityCompetitionRecord,
                                            EnterpriseCompetitionContactReviewTerms
{
    std::string reviewReference;

    BRANNOWAY_RECORD(EnterpriseCompetitionContactReview);
};

// Internal investigation cases.

struct EnterpriseInternalInvestigationCaseTerms
{
    std::string triggerType;
    std::string allegationSubjectSHA256;
    std::string severityCandidate;
    std::optional<std::string> affectedEntityID;
    std::optional<std::string> relatedThirdPartyAssessmentID;
    std::optional<std::string> evidencePreservationSHA256;
    /// The case's own stage; the boundary's `status` is the governance state.
    std::string caseStatusCategory;
    std::string confidentialityCategory;

    BRANNOWAY_RECORD(EnterpriseInternalInvestigationCaseTerms);
};

struct EnterpriseInternalInvestigationCaseCreate : EnterpriseInternalInvestigationCaseTerms,
                                                   EnterpriseIntegrityCompetitionBodyBasis
{
    std::string caseReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseInternalInvestigationCaseCreate);
};

/// A change of the case's stage travels as a reassessment with a new `caseStatusCategory`.
using EnterpriseInternalInvestigationCaseReassessment =
    EnterpriseRegisterReassessment<EnterpriseInternalInvestigationCaseTerms,
                                   EnterpriseIntegrityCompetitionBodyBasis>;

struct EnterpriseInternalInvestigationCase : EnterpriseIntegrityCompetitionRecord,
                                             EnterpriseInternalInvestigationCaseTerms
{
    std::string caseReference;

    BRANNOWAY_RECORD(EnterpriseInternalInvestigationCase);
};

} // namespace brannoway
