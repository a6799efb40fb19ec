#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalRecords.h"
#include "Brannoway/globallegal/EnterpriseGovernanceReferences.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brannoway {

// The legal knowledge family: the licensed source catalogue, regulatory changes, the
// subscriptions that watch them, impact candidates and their remediation, knowledge reports,
// training courses and records, and the audit events of these resources. Plain records: every
// type encodes and decodes its keys and compares all its fields; nothing is validated, and the
// screens check input before building a body. A returned record that claims an outcome only a
// person or an authority brings about (a notification sent, an approval, a confirmed
// conclusion, a completed training) still decodes; its `violatesDecisionBoundary()` is true.
// Texts are carried as received; report and training texts never travel, only digests.

/// One evidence reference as the client sends it, the governance registers' own: the digest
/// leads; the link goes to the service once and never comes back.
using EnterpriseLegalKnowledgeEvidenceInput = EnterpriseGovernanceEvidenceReference;

/// One evidence reference as the service returns it: no link (a `source_url` is ignored).
struct EnterpriseLegalKnowledgeEvidenceMetadata
{
    std::string sha256;
    std::optional<std::string> evidenceID;
    std::optional<std::string> reviewerID;

    BRANNOWAY_RECORD(EnterpriseLegalKnowledgeEvidenceMetadata);
};

/// An entry of the enterprise's licensed source catalogue; read only. The licence fields,
/// `maxQuoteChars`, `usageScope`, `status` and `actionable` are kept as received.
struct EnterpriseLegalSourceCatalogEntry
{
    std::string id;
    std::string sourceCode;
    std::string sourceType;
    std::string jurisdictionCode;
    std::string topicCode;
    std::vector<std::string> industryCodes;
    std::vector<std::string> languageCodes;
    std::string authorityCategory;
    std::string sourceURL;
    std::string sourceVersion;
    std::string sourceSHA256;
    std::string locatorScheme;
    std::string licenseType;
    std::string licenseReferenceSHA256;
    std::optional<std::string> licenseValidFrom;
    std::optional<std::string> licenseValidUntil;
    std::int64_t maxQuoteChars = 0;
    std::string usageScope;
    std::string status;
    bool actionable = false;
    std::int64_t version = 0;

    BRANNOWAY_RECORD(EnterpriseLegalSourceCatalogEntry);
};

/// A change in the law registered from a licensed source; the summary travels as a digest
/// only. The links to the catalogue entry and to other changes are not followed.
struct EnterpriseRegulatoryChange
{
    std::string id;
    std::string sourceCatalogEntryID;
    std::string jurisdictionPackID;
    std::string changeReference;
    std::string title;
    std::string changeType;
    std::string jurisdictionCode;
    std::string topicCode;
    std::vector<std::string> industryCodes;
    std::string sourceVersion;
    std::string changeSummarySHA256;
    std::string sourceLocator;
    std::optional<std::string> effectiveDate;
    std::optional<std::string> transitionEndDate;
    std::string status;
    std::string professionalReviewStatus;
    std::string packVersionSnapshot;
    std::optional<std::string> supersedesChangeID;
    std::optional<std::string> replacementChangeID;
    std::optional<std::string> publishedAt;
    std::optional<std::string> withdrawnAt;
    bool actionable = false;
    std::int64_t version = 0;

    BRANNOWAY_RECORD(EnterpriseRegulatoryChange);
};

/// Subscribes the enterprise, or one project, to the metadata of licensed sources.
struct EnterpriseRegulatoryChangeSubscriptionCreate
{
    std::string subscriptionReference;
    std::optional<std::string> projectID;
    std::vector<std::string> jurisdictionCodes;
    std::vector<std::string> topicCodes;
    std::vector<std::string> industryCodes;
    std::string applicabilityScope;

    BRANNOWAY_RECORD(EnterpriseRegulatoryChangeSubscriptionCreate);
};

/// Replaces the three code lists and the status at once; the reference, the project and the
/// scope stay.
struct EnterpriseRegulatoryChangeSubscriptionUpdate
{
    std::int64_t expectedVersion = 0;
    std::vector<std::string> jurisdictionCodes;
    std::vector<std::string> topicCodes;
    std::vector<std::string> industryCodes;
    std::string status;

    BRANNOWAY_RECORD(EnterpriseRegulatoryChangeSubscriptionUpdate);
};

struct EnterpriseRegulatoryChangeSubscription
{
    std::string id;
    std::string enterpriseID;
    std::optional<std::string> projectID;
    std::string subscriptionReference;
    std::vector<std::string> jurisdictionCodes;
    std::vector<std::string> topicCodes;
    std::vector<std::string> industryCodes;
    std::string applicabilityScope;
    std::string status;
    bool customerNotificationSent = false;
    /// Sent back as `expected_version` in an update.
    std::int64_t version = 0;
    std::string createdAt;
    std::string updatedAt;

    /// True exactly when a customer notification is claimed sent.
    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterpriseRegulatoryChangeSubscription);
};

/// Records that a regulatory change may affect an object of the project.
struct EnterpriseRegulatoryChangeImpactCandidateCreate
{
    std::string regulatoryChangeID;
    std::string subscriptionID;
    std::string affectedObjectType;
    std::string affectedObjectID;

    BRANNOWAY_RECORD(EnterpriseRegulatoryChangeImpactCandidateCreate);
};

/// Asks the service to prepare a remediation obligation for a candidate, as a candidate.
struct EnterpriseRegulatoryChangeRemediationCreate
{
    std::int64_t expectedVersion = 0;
    std::optional<std::string> dueDateCandidate;
    std::string criticalityCandidate;

    BRANNOWAY_RECORD(EnterpriseRegulatoryChangeRemediationCreate);
};

/// Unlike a subscription, a candidate always names its project.
struct EnterpriseRegulatoryChangeImpactCandidate : EnterpriseRegisterRecordOwner
{
    std::string regulatoryChangeID;
    std::string subscriptionID;
    std::string affectedObjectType;
    std::string affectedObjectID;
    std::string affectedObjectSnapshotSHA256;
    std::string impactSnapshotSHA256;
    std::string status;
    std::optional<std::string> professionalOpinionID;
    std::optional<std::string> professionalConfirmedAt;
    /// Absent until remediation was asked for.
    std::optional<std::string> remediationObligationID;
    bool legalApplicabilityConfirmed = false;
    bool customerNotificationSent = false;
    bool remediationObligationEffective = false;
    std::int64_t version = 0;
    std::string createdAt;
    std::string updatedAt;

    /// True when any of the three flags is true; digests, status and the professional fields
    /// play no part.
    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterpriseRegulatoryChangeImpactCandidate);
};

/// A citation of a licensed source by locator and count; never quoted text. The count is not
/// compared with the entry's quotation limit.
struct EnterpriseLegalKnowledgeReportCitation
{
    std::string regulatoryChangeID;
    std::string sourceCatalogEntryID;
    std::string sourceVersion;
    std::string locator;
    std::int64_t quotedCharCount = 0;

    BRANNOWAY_RECORD(EnterpriseLegalKnowledgeReportCitation);
};

/// The project travels in the path; status and flags are the service's.
struct EnterpriseLegalKnowledgeReportCreate
{
    std::string reportReference;
    std::string reportType;
    std::string reportingPeriodStart;
    std::string reportingPeriodEnd;
    std::string jurisdictionCode;
    std::string topicCode;
    std::vector<std::string> regulatoryChangeIDs;
    std::string summarySnapshotSHA256;
    std::vector<EnterpriseLegalKnowledgeReportCitation> citationReferences;
    std::vector<EnterpriseLegalKnowledgeEvidenceInput> evidenceReferences;

    BRANNOWAY_RECORD(EnterpriseLegalKnowledgeReportCreate);
};

struct EnterpriseLegalKnowledgeReport : EnterpriseRegisterRecordOwner
{
    std::string reportReference;
    std::string reportType;
    std::string reportingPeriodStart;
    std::string reportingPeriodEnd;
    std::string jurisdictionCode;
    std::string topicCode;
    std::vector<std::string> regulatoryChangeIDs;
    std::string summarySnapshotSHA256;
    std::vector<EnterpriseLegalKnowledgeReportCitation> citationReferences;
    std::vector<EnterpriseLegalKnowledgeEvidenceMetadata> evidenceReferences;
    std::string status;
    bool reportApproved = false;
    bool customerNotificationSent = false;
    bool legalConclusionConfirmed = false;
    std::int64_t version = 0;
    std::string createdAt;

    /// True when any of the three flags is true: a report is created for review.
    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterpriseLegalKnowledgeReport);
};

/// A course of the service's catalogue, described by codes and digests only. `actionable` is
/// the service's mark, not a boundary claim.
struct EnterpriseLegalTrainingCourse
{
    std::string id;
    std::string sourceCatalogEntryID;
    std::optional<std::string> regulatoryChangeID;
    std::string courseCode;
    std::string title;
    std::string jurisdictionCode;
    std::string topicCode;
    std::string languageCode;
    std::string lessonSnapshotSHA256;
    std::string quizBlueprintSHA256;
    std::string policySnapshotSHA256;
    std::string status;
    std::string professionalReviewStatus;
    std::optional<std::string> validFrom;
    std::optional<std::string> validUntil;
    bool actionable = false;
    std::int64_t version = 0;

    BRANNOWAY_RECORD(EnterpriseLegalTrainingCourse);
};

/// Assigns a course to a learner, named by a digest; the project travels in the path.
struct EnterpriseLegalTrainingRecordCreate
{
    std::string courseID;
    std::string recordReference;
    std::string learnerSubjectSHA256;
    std::string dueAt;

    BRANNOWAY_RECORD(EnterpriseLegalTrainingRecordCreate);
};

/// Registers evidence on a record; it confirms nothing.
struct EnterpriseLegalTrainingEvidenceSubmit
{
    std::int64_t expectedVersion = 0;
    std::string quizAttemptSummarySHA256;
    std::string policyAcknowledgementEvidenceSHA256;
    std::string completionEvidenceSHA256;
    std::vector<EnterpriseLegalKnowledgeEvidenceInput> evidenceReferences;

    BRANNOWAY_RECORD(EnterpriseLegalTrainingEvidenceSubmit);
};

struct EnterpriseLegalTrainingRecord : EnterpriseRegisterRecordOwner
{
    std::string courseID;
    std::string recordReference;
    std::string learnerSubjectSHA256;
    std::string assignedAt;
    std::string dueAt;
    std::optional<std::string> quizAttemptSummarySHA256;
    std::optional<std::string> policyAcknowledgementEvidenceSHA256;
    std::optional<std::string> completionEvidenceSHA256;
    std::vector<EnterpriseLegalKnowledgeEvidenceMetadata> evidenceReferences;
    std::optional<std::string> evidenceSubmittedAt;
    std::string status;
    bool trainingCompletionConfirmed = false;
    bool quizPassedConfirmed = false;
    bool policyAcknowledgementConfirmed = false;
    bool completionCertificateIssued = false;
    /// Echoed by the evidence body's `expected_version`.
    std::int64_t version = 0;
    std::string createdAt;
    std::string updatedAt;

    /// True when any of the four flags is true: an out-of-bounds completion claim.
    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterpriseLegalTrainingRecord);
};

/// An audit event of a legal knowledge resource.
using EnterpriseLegalKnowledgeEvent = EnterpriseRegisterAuditEvent<>;

} // namespace brannoway
