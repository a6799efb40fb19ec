#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalRecords.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brannoway {

// The IP family: IP assets, IP protection actions, technology licence reviews and IP
// enforcement matters of an outbound project. The client performs no official search, submits
// no application, confirms no registration, renewal, recordal, licence, assignment, takedown or
// remedy and grants no legal clearance; a record whose boundary states any of these crosses the
// decision boundary.
//
// Each record is one flat JSON object: the boundary's keys beside the kind's own. The boundary
// is read first. The boundary's lists and the records' lists read as [] when missing or null
// (a value of another type still fails); the bodies require every list.

using EnterpriseIPRuleSourceReference =
    EnterpriseRegisterRuleSourceReference<EnterpriseRuleVersionPresence::Required>;
using EnterpriseIPEvidenceReference = EnterpriseRegisterEvidenceReference;
/// `change_types` may be missing; `change_reason` stands in for a missing `reason`.
using EnterpriseIPRevision = EnterpriseRegisterRevision<EnterpriseRevisionStyle{
    .separator = '-', .resourceFields = true, .changeTypesMayBeMissing = true, .changeReasonFallback = true}>;

/// Every JSON key that the four records, their boundary and the revision row read.
struct EnterpriseIPResponseKeys
{
    static const std::array<std::string_view, 60> kAll;
};

/// The envelope of every IP record, decoded from the record's own object. Its seven act flags
/// are required and expected false.
struct EnterpriseIPBoundary
{
    std::string id;
    std::string projectID;
    std::string jurisdictionCode;
    std::optional<std::string> rulePackID;
    std::optional<std::string> rulePackVersion;
    std::optional<std::string> ruleVersion;
    std::vector<EnterpriseIPRuleSourceReference> ruleSourceReferences;
    std::vector<EnterpriseIPEvidenceReference> evidenceReferences;
    std::string status;
    bool reviewRequired = false;
    bool reassessmentRequired = false;
    std::vector<std::string> reassessmentTriggers;
    std::string inputSnapshotSHA256;
    std::optional<std::string> previousInputSnapshotSHA256;
    bool officialSearchPerformed = false;
    bool applicationSubmitted = false;
    bool registrationOrRenewalConfirmed = false;
    bool customsRecordalCompleted = false;
    bool licenseOrAssignmentEffective = false;
    bool takedownOrRemedyConfirmed = false;
    bool legalClearanceGranted = false;
    std::string decisionBoundary;
    std::int64_t version = 0;
    std::string createdAt;
    std::string updatedAt;

    /// True when any of the seven act flags is true; status and review markers take no part.
    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterpriseIPBoundary);
};

// IP assets.

struct EnterpriseIPAssetCreate
{
    std::string assetReference;
    std::string title;
    std::string assetType;
    std::string assetSubjectSHA256;
    std::optional<std::string> ownerEntityID;
    std::string assetStatusCategory;
    std::vector<std::string> classificationCategories;
    std::optional<std::string> registryReference;
    std::string jurisdictionCode;
    std::optional<std::string> rulePackID;
    std::optional<std::string> ruleVersion;
    std::vector<EnterpriseIPRuleSourceReference> ruleSourceReferences;
    std::vector<EnterpriseIPEvidenceReference> evidenceReferences;

    BRANNOWAY_RECORD(EnterpriseIPAssetCreate);
};

struct EnterpriseIPAssetReassessment
{
    std::int64_t expectedVersion = 0;
    std::string reassessmentReason;
    std::string assetType;
    std::string assetSubjectSHA256;
    std::optional<std::string> ownerEntityID;
    std::string assetStatusCategory;
    std::vector<std::string> classificationCategories;
    std::optional<std::string> registryReference;
    std::string jurisdictionCode;
    std::optional<std::string> rulePackID;
    std::optional<std::string> ruleVersion;
    std::vector<EnterpriseIPRuleSourceReference> ruleSourceReferences;
    std::vector<EnterpriseIPEvidenceReference> evidenceReferences;

    BRANNOWAY_RECORD(EnterpriseIPAssetReassessment);
};

struct EnterpriseIPAsset : EnterpriseComposedRecord<EnterpriseIPBoundary>
{
    std::string assetReference;
    std::string title;
    std::string assetType;
    std::string assetSubjectSHA256;
    std::optional<std::string> ownerEntityID;
    std::string assetStatusCategory;
    std::vector<std::string> classificationCategories;
    std::optional<std::string> registryReference;

    BRANNOWAY_RECORD(EnterpriseIPAsset);
};

// IP protection actions.

struct EnterpriseIPProtectionActionCreate
{
    std::string actionReference;
    std::string title;
    std::string ipAssetID;
    std::string actionType;
    std::string actionStatusCategory;
    std::optional<std::string> targetDate;
    std::optional<std::string> externalProviderReference;
    std::string jurisdictionCode;
    std::optional<std::string> rulePackID;
    std::optional<std::string> ruleVersion;
    std::vector<EnterpriseIPRuleSourceReference> ruleSourceReferences;
    std::vector<EnterpriseIPEvidenceReference> evidenceReferences;

    BRANNOWAY_RECORD(EnterpriseIPProtectionActionCreate);
};

struct EnterpriseIPProtectionActionReassessment
{
    std::int64_t expectedVersion = 0;
    std::string reassessmentReason;
    std::string ipAssetID;
    std::string actionType;
    std::string actionStatusCategory;
    std::optional<std::string> targetDate;
    std::optional<std::string> externalProviderReference;
    std::string jurisdictionCode;
    std::optional<std::string> rulePackID;
    std::optional<std::string> ruleVersion;
    std::vector<EnterpriseIPRuleSourceReference> ruleSourceReferences;
    std::vector<EnterpriseIPEvidenceReference> evidenceReferences;

    BRANNOWAY_RECORD(EnterpriseIPProtectionActionReassessment);
};

struct EnterpriseIPProtectionAction : EnterpriseComposedRecord<EnterpriseIPBoundary>
{
    std::string actionReference;
    std::string title;
    std::string ipAssetID;
    std::string actionType;
    std::string actionStatusCategory;
    std::optional<std::string> targetDate;
    std::optional<std::string> externalProviderReference;

    BRANNOWAY_RECORD(EnterpriseIPProtectionAction);
};

// Technology licence reviews.

struct EnterpriseTechnologyLicenseReviewCreate
{
    std::string reviewReference;
    std::string title;
    std::string licensorEntityID;
    std::string licenseeEntityID;
    std::optional<std::string> contractID;
    std::string arrangementType;
    std::string technologySubjectSHA256;
    std::string licenseScopeCategory;
    std::vector<std::string> openSourceLicenseIdentifiers;
    bool exportTechnologyCandidate = false;
    std::string jurisdictionCode;
    std::optional<std::string> rulePackID;
    std::optional<std::string> ruleVersion;
    std::vector<EnterpriseIPRuleSourceReference> ruleSourceReferences;
    std::vector<EnterpriseIPEvidenceReference> evidenceReferences;

    BRANNOWAY_RECORD(EnterpriseTechnologyLicenseReviewCreate);
};

struct EnterpriseTechnologyLicenseReviewReassessment
{
    std::int64_t expectedVersion = 0;
    std::string reassessmentReason;
    std::string licensorEntityID;
    std::string licenseeEntityID;
    std::optional<std::string> contractID;
    std::string arrangementType;
    std::string technologySubjectSHA256;
    std::string licenseScopeCategory;
    std::vector<std::string> openSourceLicenseIdentifiers;
    bool exportTechnologyCandidate = false;
    std::string jurisdictionCode;
    std::optional<std::string> rulePackID;
    std::optional<std::string> ruleVersion;
    std::vector<EnterpriseIPRuleSourceReference> ruleSourceReferences;
    std::vector<EnterpriseIPEvidenceReference> evidenceReferences;

    BRANNOWAY_RECORD(EnterpriseTechnologyLicenseReviewReassessment);
};

struct EnterpriseTechnologyLicenseReview : EnterpriseComposedRecord<EnterpriseIPBoundary>
{
    std::string reviewReference;
    std::string title;
    std::string licensorEntityID;
    std::string licenseeEntityID;
    std::optional<std::string> contractID;
    std::string arrangementType;
    std::string technologySubjectSHA256;
    std::string licenseScopeCategory;
    std::vector<std::string> openSourceLicenseIdentifiers;
    bool exportTechnologyCandidate = false;

    BRANNOWAY_RECORD(EnterpriseTechnologyLicenseReview);
};

// IP enforcement matters.

struct EnterpriseIPEnforcementMatterCreate
{
    std::string matterReference;
    std::string title;
    std::string ipAssetID;
    std::string issueType;
    std::string channelCategory;
    std::string targetReferenceSHA256;
    std::string actionCategory;
    std::optional<std::string> incidentDate;
    std::string jurisdictionCode;
    std::optional<std::string> rulePackID;
    std::optional<std::string> ruleVersion;
    std::vector<EnterpriseIPRuleSourceReference> ruleSourceReferences;
    std::vector<EnterpriseIPEvidenceReference> evidenceReferences;

    BRANNOWAY_RECORD(EnterpriseIPEnforcementMatterCreate);
};

struct EnterpriseIPEnforcementMatterReassessment
{
    std::int64_t expectedVersion = 0;
    std::string reassessmentReason;
    std::string ipAssetID;
    std::string issueType;
    std::string channelCategory;
    std::string targetReferenceSHA256;
    std::string actionCategory;
    std::optional<std::string> incidentDate;
    std::string jurisdictionCode;
    std::optional<std::string> rulePackID;
    std::optional<std::string> ruleVersion;
    std::vector<EnterpriseIPRuleSourceReference> ruleSourceReferences;
    std::vector<EnterpriseIPEvidenceReference> evidenceReferences;

    BRANNOWAY_RECORD(EnterpriseIPEnforcementMatterReassessment);
};

struct EnterpriseIPEnforcementMatter : EnterpriseComposedRecord<EnterpriseIPBoundary>
{
    std::string matterReference;
    std::string title;
    std::string ipAssetID;
    std::string issueType;
    std::string channelCategory;
    std::string targetReferenceSHA256;
    std::string actionCategory;
    std::optional<std::string> incidentDate;

    BRANNOWAY_RECORD(EnterpriseIPEnforcementMatter);
};

} // namespace brannoway
