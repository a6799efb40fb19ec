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
    : EnterpriseRegisterEnvelope<EnterpriseIPRuleSourceReference, EnterpriseIPEvidenceReference>
{
    bool officialSearchPerformed = false;
    bool applicationSubmitted = false;
    bool registrationOrRenewalConfirmed = false;
    bool customsRecordalCompleted = false;
    bool licenseOrAssignmentEffective = false;
    bool takedownOrRemedyConfirmed = false;
    bool legalClearanceGranted = false;

    /// True when any of the seven act flags is true; status and review markers take no part.
    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterpriseIPBoundary);
};

/// What every body of the family sends after its kind's own terms: the jurisdiction and the
/// rules it rests on.
using EnterpriseIPBodyBasis =
    EnterpriseRegisterBodyBasis<EnterpriseIPRuleSourceReference, EnterpriseIPEvidenceReference>;

// Each kind's own terms are written once: its create body adds its reference and title, its
// reassessment the expected version and the reason (both with the body basis), and its record
// its identity and state.

// IP assets.

struct EnterpriseIPAssetTerms
{
    std::string assetType;
    std::string assetSubjectSHA256;
    std::optional<std::string> ownerEntityID;
    std::string assetStatusCategory;
    std::vector<std::string> classificationCategories;
    std::optional<std::string> registryReference;

    BRANNOWAY_RECORD(EnterpriseIPAssetTerms);
};

struct EnterpriseIPAssetCreate : EnterpriseIPAssetTerms, EnterpriseIPBodyBasis
{
    std::string assetReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseIPAssetCreate);
};

using EnterpriseIPAssetReassessment =
    EnterpriseRegisterReassessment<EnterpriseIPAssetTerms, EnterpriseIPBodyBasis>;

struct EnterpriseIPAsset : EnterpriseComposedRecord<EnterpriseIPBoundary>, EnterpriseIPAssetTerms
{
    std::string assetReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseIPAsset);
};

// IP protection actions.

struct EnterpriseIPProtectionActionTerms
{
    std::string ipAssetID;
    std::string actionType;
    std::string actionStatusCategory;
    std::optional<std::string> targetDate;
    std::optional<std::string> externalProviderReference;

    BRANNOWAY_RECORD(EnterpriseIPProtectionActionTerms);
};

struct EnterpriseIPProtectionActionCreate : EnterpriseIPProtectionActionTerms, EnterpriseIPBodyBasis
{
    std::string actionReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseIPProtectionActionCreate);
};

using EnterpriseIPProtectionActionReassessment =
    EnterpriseRegisterReassessment<EnterpriseIPProtectionActionTerms, EnterpriseIPBodyBasis>;

struct EnterpriseIPProtectionAction : EnterpriseComposedRecord<EnterpriseIPBoundary>,
                                      EnterpriseIPProtectionActionTerms
{
    std::string actionReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseIPProtectionAction);
};

// Technology licence reviews.

struct EnterpriseTechnologyLicenseReviewTerms
{
    std::string licensorEntityID;
    std::string licenseeEntityID;
    std::optional<std::string> contractID;
    std::string arrangementType;
    std::string technologySubjectSHA256;
    std::string licenseScopeCategory;
    std::vector<std::string> openSourceLicenseIdentifiers;
    bool exportTechnologyCandidate = false;

    BRANNOWAY_RECORD(EnterpriseTechnologyLicenseReviewTerms);
};

struct EnterpriseTechnologyLicenseReviewCreate : EnterpriseTechnologyLicenseReviewTerms, EnterpriseIPBodyBasis
{
    std::string reviewReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseTechnologyLicenseReviewCreate);
};

using EnterpriseTechnologyLicenseReviewReassessment =
    EnterpriseRegisterReassessment<EnterpriseTechnologyLicenseReviewTerms, EnterpriseIPBodyBasis>;

struct EnterpriseTechnologyLicenseReview : EnterpriseComposedRecord<EnterpriseIPBoundary>,
                                           EnterpriseTechnologyLicenseReviewTerms
{
    std::string reviewReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseTechnologyLicenseReview);
};

// IP enforcement matters.

struct EnterpriseIPEnforcementMatterTerms
{
    std::string ipAssetID;
    std::string issueType;
    std::string channelCategory;
    std::string targetReferenceSHA256;
    std::string actionCategory;
    std::optional<std::string> incidentDate;

    BRANNOWAY_RECORD(EnterpriseIPEnforcementMatterTerms);
};

struct EnterpriseIPEnforcementMatterCreate : EnterpriseIPEnforcementMatterTerms, EnterpriseIPBodyBasis
{
    std::string matterReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseIPEnforcementMatterCreate);
};

using EnterpriseIPEnforcementMatterReassessment =
    EnterpriseRegisterReassessment<EnterpriseIPEnforcementMatterTerms, EnterpriseIPBodyBasis>;

struct EnterpriseIPEnforcementMatter : EnterpriseComposedRecord<EnterpriseIPBoundary>,
                                       EnterpriseIPEnforcementMatterTerms
{
    std::string matterReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseIPEnforcementMatter);
};

} // namespace brannoway
