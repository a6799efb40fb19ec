#pragma once

#include "Brannoway/client/JSONValue.h"
#include "Brannoway/globallegal/EnterpriseGlobalLegalRecords.h"
#include "Brannoway/globallegal/EnterpriseGovernanceReferences.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brannoway {

// Local counsel: the tenant's catalogue of verified foreign counsel (profiles and the services
// they offer), the engagements an outbound project asks for, and the opinions and audit events
// the counsel's side produces. The client only reads the catalogue, creates engagements and
// reads the rest. Every record is plain: it checks nothing, and an engagement or opinion that
// claims a payment, a submission to an authority, an authorised representation or a guaranteed
// outcome still decodes and crosses the decision boundary.

/// A legal source an engagement relies on; `rule_version` is required.
using EnterpriseLocalCounselSourceReference =
    EnterpriseRegisterRuleSourceReference<EnterpriseRuleVersionPresence::Required>;

/// An evidence item an engagement relies on, by its SHA-256 digest (which leads).
using EnterpriseLocalCounselEvidenceReference = EnterpriseGovernanceEvidenceReference;

/// A verified counsel: a member of a law firm admitted in one jurisdiction.
struct EnterpriseLocalCounselProfile
{
    std::string id;
    std::string lawFirmID;
    std::string lawFirmName;
    std::string memberID;
    std::string jurisdictionCode;
    std::optional<std::string> subdivisionCode;
    std::string qualificationType;
    std::string qualificationReferenceSHA256;
    std::optional<std::string> qualificationValidFrom;
    std::string qualificationValidUntil;
    std::string insuranceEvidenceSHA256;
    std::string insuranceValidUntil;
    std::vector<std::string> practiceAreas;
    std::vector<std::string> industryCategories;
    std::vector<std::string> languageCodes;
    std::string serviceTimezone;
    std::int64_t version = 0;

    BRANNOWAY_RECORD(EnterpriseLocalCounselProfile);
};

/// A service one profile offers; an engagement names it by `id`.
struct EnterpriseLocalCounselServiceOffering
{
    std::string id;
    /// The offering counsel's profile; it may match no profile of the catalogue.
    std::string profileID;
    std::string lawFirmID;
    std::string lawFirmName;
    std::string serviceReference;
    std::string title;
    std::string serviceType;
    std::string jurisdictionCode;
    std::string practiceArea;
    std::vector<std::string> languageCodes;
    std::vector<std::string> industryCategories;
    std::string budgetBand;
    std::int64_t slaBusinessHours = 0;
    std::string scopeSnapshotSHA256;
    std::string termsSnapshotSHA256;
    std::string validFrom;
    std::string validUntil;
    std::int64_t version = 0;

    BRANNOWAY_RECORD(EnterpriseLocalCounselServiceOffering);
};

/// The body that asks for an engagement of one offering. Built from its other twelve fields in
/// order, it sends the non-disclosure agreement as accepted; a decoded body keeps what it read.
struct EnterpriseLocalCounselEngagementCreate
{
    static constexpr std::string_view kAcceptedNDAStatus = "accepted";

    std::string engagementReference;
    std::string title;
    std::string offeringID;
    std::string ndaSnapshotSHA256;
    std::string inputSnapshotSHA256;
    std::string questionListSnapshotSHA256;
    std::string legalSourceSnapshotSHA256;
    std::string evidenceBundleSnapshotSHA256;
    std::vector<EnterpriseLocalCounselSourceReference> sourceReferences;
    std::vector<EnterpriseLocalCounselEvidenceReference> evidenceReferences;
    std::string budgetBand;
    std::string validUntil;
    /// Last, so that building the body from the other fields leaves it accepted.
    std::string ndaStatus{kAcceptedNDAStatus};

    BRANNOWAY_RECORD(EnterpriseLocalCounselEngagementCreate);
};

/// The service's engagement record. Its references are kept as the objects the service sent;
/// nothing reads into them. Status, conflict status and NDA status are the service's texts.
struct EnterpriseLocalCounselEngagement
{
    std::string id;
    std::string enterpriseID;
    std::string projectID;
    std::string engagementReference;
    std::string title;
    std::string offeringID;
    std::string profileID;
    std::string lawFirmID;
    std::string assignedReviewerUserID;
    std::string provisioningID;
    std::string authorizationStartAt;
    std::string authorizationEndAt;
    std::int64_t profileVersionSnapshot = 0;
    std::int64_t offeringVersionSnapshot = 0;
    std::string offeringScopeSnapshotSHA256;
    std::string qualificationSnapshotSHA256;
    std::string ndaStatus;
    std::string ndaSnapshotSHA256;
    std::string inputSnapshotSHA256;
    std::string questionListSnapshotSHA256;
    std::string legalSourceSnapshotSHA256;
    std::string evidenceBundleSnapshotSHA256;
    std::vector<JSONValue::Object> sourceReferences;
    std::vector<JSONValue::Object> evidenceReferences;
    std::string budgetBand;
    std::string slaDueAt;
    std::string validUntil;
    std::string status;
    std::string conflictStatus;
    std::optional<std::string> conflictReference;
    std::optional<std::string> conflictSubjectSHA256;
    std::optional<std::string> conflictCheckedByUserID;
    std::optional<std::string> conflictCheckedAt;
    bool paymentSettled = false;
    bool governmentSubmissionPerformed = false;
    bool representationAuthorized = false;
    bool outcomeGuaranteed = false;
    std::int64_t version = 0;
    std::string createdAt;
    std::string updatedAt;

    /// True when any of the four act flags is true, whatever the status.
    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterpriseLocalCounselEngagement);
};

/// A professional opinion issued under an engagement; a withdrawn one is told only by its status
/// and withdrawal fields, which the client does not interpret.
struct EnterpriseLocalCounselOpinion
{
    std::string id;
    std::string engagementID;
    std::string enterpriseID;
    std::string projectID;
    std::string lawFirmID;
    std::string reviewerUserID;
    std::string profileID;
    std::string decision;
    std::string opinionSnapshotSHA256;
    std::optional<std::string> conditionsSnapshotSHA256;
    std::string qualificationSnapshotSHA256;
    std::string jurisdictionCode;
    std::string qualificationValidUntil;
    std::string inputSnapshotSHA256;
    std::vector<JSONValue::Object> sourceReferences;
    std::vector<JSONValue::Object> evidenceReferences;
    std::string validUntil;
    std::string status;
    std::optional<std::string> withdrawalReasonSHA256;
    std::optional<std::string> withdrawnAt;
    bool paymentSettled = false;
    bool governmentSubmissionPerformed = false;
    bool representationAuthorized = false;
    bool outcomeGuaranteed = false;
    std::int64_t version = 0;
    std::string issuedAt;
    std::string updatedAt;

    /// True when any of the four act flags is true, whatever the status or withdrawal.
    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterpriseLocalCounselOpinion);
};

/// An entry of an engagement's append-only audit trail. The chain is carried, never checked: no
/// hash is recomputed, no link compared, and a list keeps the service's order.
struct EnterpriseLocalCounselEvent
{
    std::string engagementID;
    std::int64_t engagementVersion = 0;
    std::string eventType;
    std::string actorUserID;
    std::string snapshotSHA256;
    std::string previousHash;
    std::string eventHash;
    std::string createdAt;

    /// The identity in lists: the event hash (no `id` key is read or written).
    [[nodiscard]] const std::string &id() const { return eventHash; }
    BRANNOWAY_RECORD(EnterpriseLocalCounselEvent);
};

} // namespace brannoway
