#pragma once

#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brannoway {

// The structured legal diff register of an outbound project: versioned artifacts (policies,
// playbooks, contracts) described node by node, with digests in place of text; the diffs the
// service computes between two versions; candidate reviews of a diff; and a metadata export
// receipt of the register. The client never computes or applies a diff and never approves or
// publishes anything.
//
// Records decode leniently: required keys present and typed, an optional key absent or null
// gives no value, unknown keys are ignored, one failing element fails its whole list, and no
// value is tested. A record that crosses the decision boundary still decodes; the screens
// refuse it by `violatesDecisionBoundary()`. Bodies check nothing and leave out an optional
// value they do not hold.

enum class EnterpriseStructuredArtifactKind
{
    Policy,
    Playbook,
    Contract
};
/// Every kind with its raw text, in the order the register screen offers them. Any other text
/// (a capital letter included) fails the record that holds it.
inline constexpr std::array<std::pair<EnterpriseStructuredArtifactKind, std::string_view>, 3>
    kEnterpriseStructuredArtifactKinds{{
        {EnterpriseStructuredArtifactKind::Policy, "policy"},
        {EnterpriseStructuredArtifactKind::Playbook, "playbook"},
        {EnterpriseStructuredArtifactKind::Contract, "contract"},
    }};
template <> struct codec::RawValues<EnterpriseStructuredArtifactKind>
{
    static constexpr const auto &kTable = kEnterpriseStructuredArtifactKinds;
};

/// Where a node sits in the controlled source it was taken from.
struct EnterpriseStructuredSourceLocator
{
    std::string kind;
    std::string sourceReference;
    std::string sourceVersion;
    std::optional<std::int64_t> pageNumber;
    std::optional<std::string> tableReference;
    std::optional<std::string> sheetName;
    std::optional<std::string> cellReference;
    std::optional<std::string> recordType;
    std::optional<std::string> recordID;
    std::optional<std::string> fieldName;

    BRANNOWAY_RECORD(EnterpriseStructuredSourceLocator);
};

/// One node of an artifact version; `nodeKey` is kept from version to version.
struct EnterpriseStructuredLegalNode
{
    std::string nodeKey;
    std::int64_t ordinal = 0;
    std::vector<std::string> headingPath;
    std::string semanticRole;
    std::string sourceTextSHA256;
    std::string normalizedTextSHA256;
    std::string evidenceSHA256;
    EnterpriseStructuredSourceLocator locator;
    std::optional<std::string> locatorSHA256;

    [[nodiscard]] const std::string &id() const { return nodeKey; }
    BRANNOWAY_RECORD(EnterpriseStructuredLegalNode);
};

/// The first version of a new artifact; inside the next-version body, every further version.
struct EnterpriseStructuredArtifactCreate
{
    std::string artifactReference;
    EnterpriseStructuredArtifactKind artifactKind = EnterpriseStructuredArtifactKind::Policy;
    std::string versionLabel;
    std::string sourceSnapshotSHA256;
    std::string normalizationProfile;
    std::string normalizationProfileSHA256;
    std::vector<EnterpriseStructuredLegalNode> nodes;

    BRANNOWAY_RECORD(EnterpriseStructuredArtifactCreate);
};

/// A further version of an artifact, appended against the version the user last saw: one flat
/// object, the artifact's keys and then `expected_version`.
struct EnterpriseStructuredArtifactNextVersion
{
    std::int64_t expectedVersion = 0;
    EnterpriseStructuredArtifactCreate artifact;

    BRANNOWAY_RECORD(EnterpriseStructuredArtifactNextVersion);
};

/// What every artifact version and diff the service keeps gives first: whose record it is and
/// which artifact it concerns.
struct EnterpriseStructuredArtifactOwnership
{
    std::string id;
    std::optional<std::string> tenantID;
    std::optional<std::string> enterpriseWorkspaceID;
    std::optional<std::string> enterpriseID;
    std::string projectID;
    std::string artifactReference;
    EnterpriseStructuredArtifactKind artifactKind = EnterpriseStructuredArtifactKind::Policy;
};

/// One artifact version as the service keeps it.
struct EnterpriseStructuredArtifactRecord : EnterpriseStructuredArtifactOwnership
{
    std::string versionLabel;
    std::string sourceSnapshotSHA256;
    std::string normalizationProfile;
    std::string normalizationProfileSHA256;
    std::string manifestSHA256;
    std::vector<EnterpriseStructuredLegalNode> nodes;
    /// As the service counts them, whatever `nodes` holds.
    std::int64_t nodeCount = 0;
    std::int64_t version = 0;
    std::optional<std::string> previousVersionID;
    bool professionalReviewRequired = false;
    bool artifactApproved = false;
    bool artifactPublished = false;
    std::string createdAt;

    /// Review no longer required, or the version approved or published.
    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterpriseStructuredArtifactRecord);
};

/// A diff between two artifact versions, under the named diff contract.
struct EnterpriseStructuredDiffCreate
{
    std::string fromVersionID;
    std::string toVersionID;
    std::string algorithmVersion;

    BRANNOWAY_RECORD(EnterpriseStructuredDiffCreate);
};

/// One changed node of a diff; a value of a side is absent when the service gives none.
struct EnterpriseStructuredDiffItem
{
    std::string itemSHA256;
    std::string nodeKey;
    std::string changeKind;
    std::optional<std::int64_t> beforeOrdinal;
    std::optional<std::int64_t> afterOrdinal;
    std::optional<std::vector<std::string>> beforeHeadingPath;
    std::optional<std::vector<std::string>> afterHeadingPath;
    std::optional<std::string> beforeSourceTextSHA256;
    std::optional<std::string> afterSourceTextSHA256;
    std::optional<std::string> beforeNormalizedTextSHA256;
    std::optional<std::string> afterNormalizedTextSHA256;
    std::optional<std::string> beforeEvidenceSHA256;
    std::optional<std::string> afterEvidenceSHA256;
    std::optional<std::string> beforeLocatorSHA256;
    std::optional<std::string> afterLocatorSHA256;
    bool professionalReviewRequired = false;
    std::string riskCandidate;
    bool legalEffectConfirmed = false;

    [[nodiscard]] const std::string &id() const { return itemSHA256; }
    BRANNOWAY_RECORD(EnterpriseStructuredDiffItem);
};

/// One diff as the service keeps it; its items and their count are carried as sent.
struct EnterpriseStructuredDiffRecord : EnterpriseStructuredArtifactOwnership
{
    std::string fromVersionID;
    std::string toVersionID;
    std::string fromManifestSHA256;
    std::string toManifestSHA256;
    std::string algorithmVersion;
    std::vector<EnterpriseStructuredDiffItem> items;
    std::int64_t itemCount = 0;
    std::string diffSHA256;
    std::string status;
    bool professionalReviewRequired = false;
    bool legalEffectConfirmed = false;
    bool autoApplyPerformed = false;
    std::string createdAt;

    /// Review no longer required, a legal effect confirmed, or the diff applied automatically.
    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterpriseStructuredDiffRecord);
};

/// One candidate assessment of one diff item, inside a review body.
struct EnterpriseStructuredDiffAssessment
{
    std::string itemSHA256;
    std::string riskCandidate;
    std::string dispositionCandidate;
    std::string rationaleSHA256;
    std::string evidenceSHA256;
    std::optional<std::string> remediationActionCode;
    std::optional<std::string> remediationDueAt;

    BRANNOWAY_RECORD(EnterpriseStructuredDiffAssessment);
};

/// A review of one diff, bound to its content by the diff digest the user saw.
struct EnterpriseStructuredReviewCreate
{
    std::string reviewReference;
    std::string reviewScope;
    std::string expectedDiffSHA256;
    std::string reviewerQualificationEvidenceSHA256;
    /// In the order given.
    std::vector<EnterpriseStructuredDiffAssessment> assessments;

    BRANNOWAY_RECORD(EnterpriseStructuredReviewCreate);
};

struct EnterpriseStructuredReviewRecord
{
    std::string id;
    std::string projectID;
    std::string diffID;
    std::string reviewReference;
    std::string reviewScope;
    std::string coverageSHA256;
    std::string highestRiskCandidate;
    std::string status;
    std::int64_t version = 0;
    bool professionalReviewRequired = false;
    bool externalProfessionalReviewCompleted = false;
    bool legalEffectConfirmed = false;
    bool remediationCompleted = false;

    /// Review no longer required, or an outside review, a legal effect or the remediation
    /// claimed as complete.
    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterpriseStructuredReviewRecord);
};

/// The register's metadata export receipt: counts and digests only.
struct EnterpriseStructuredDiffExportReceipt
{
    std::string projectID;
    std::int64_t artifactVersionCount = 0;
    std::int64_t diffCount = 0;
    std::int64_t reviewVersionCount = 0;
    std::int64_t eventCount = 0;
    std::string snapshotSHA256;
    std::string lastEventSHA256;
    bool legalEffectConfirmed = false;
    std::string generatedAt;

    [[nodiscard]] bool violatesDecisionBoundary() const { return legalEffectConfirmed; }
    BRANNOWAY_RECORD(EnterpriseStructuredDiffExportReceipt);
};

} // namespace brannoway
