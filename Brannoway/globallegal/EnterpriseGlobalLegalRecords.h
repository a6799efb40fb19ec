#pragma once

#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace brannoway {

/// The reassessment body of a kind whose terms and family body basis are its bases: the
/// version the user saw and why it changes, then the terms, then the basis. It never changes
/// the entry's reference or title. A family names it for each kind with its two bases; its
/// table is written once (EnterpriseRegisterRows.h) and instantiated in the family's source.
template <typename Terms, typename Basis> struct EnterpriseRegisterReassessment : Terms, Basis
{
    std::int64_t expectedVersion = 0;
    std::string reassessmentReason;

    BRANNOWAY_RECORD(EnterpriseRegisterReassessment);
};

template <typename Source, typename Evidence> struct EnterpriseRegisterBasis;

/// The envelope of a family whose records carry the governance basis (EnterpriseRegisterBasis)
/// with their identity, project, decision boundary text, version and times. A boundary extends
/// it with its own keys and flags; its table places the rows where the family reads them.
template <typename Source, typename Evidence>
struct EnterpriseRegisterEnvelope : EnterpriseRegisterBasis<Source, Evidence>
{
    std::string id;
    std::string projectID;
    std::string decisionBoundary;
    std::int64_t version = 0;
    std::string createdAt;
    std::string updatedAt;
};

// The register-record shape every global legal family follows. A family names its types on
// it: its two references (aliases of the types below), its create and reassessment bodies,
// its record (flat, or composed of the family's boundary and the kind's own fields), and its
// revision row (EnterpriseRegisterRevision for the family's style). Records, boundaries and
// revision rows come only from the service's answers and are never encoded; bodies and
// references check nothing, the register screens check input before building them. Every
// act and clearance flag of a record must come back false: `violatesDecisionBoundary()` is
// true when any of them is true, and a record that crosses it still decodes.

/// Whether a family's rule-source reference requires `rule_version`.
enum class EnterpriseRuleVersionPresence
{
    Required,
    Optional
};

/// A rule source the record relies on.
template <EnterpriseRuleVersionPresence Presence> struct EnterpriseRegisterRuleSourceReference
{
    using RuleVersion = std::conditional_t<Presence == EnterpriseRuleVersionPresence::Required, std::string,
                                           std::optional<std::string>>;

    std::string sourceID;
    RuleVersion ruleVersion{};
    std::optional<std::string> sourceURL;

    static EnterpriseRegisterRuleSourceReference decode(const nlohmann::json &json,
                                                        const CodingPath &path = {});
    [[nodiscard]] nlohmann::json encode() const;
    bool operator==(const EnterpriseRegisterRuleSourceReference &other) const;
    static const codec::RecordSchema<EnterpriseRegisterRuleSourceReference> &schema();
};

/// An evidence item the record relies on, by its SHA-256 digest.
struct EnterpriseRegisterEvidenceReference
{
    std::optional<std::string> evidenceID;
    std::string sha256;
    std::optional<std::string> reviewerID;
    std::optional<std::string> sourceURL;

    BRANNOWAY_RECORD(EnterpriseRegisterEvidenceReference);
};

/// The governance basis a register record comes back with, shared by the boundaries and
/// envelopes of the families: the jurisdiction, the rule pack, its version and the rule version
/// when known, the rule sources and evidence, the status, whether review and reassessment are
/// required and what triggered the latter, and the digests of the current and the previous
/// input. A boundary extends it with its own keys and flags; its table places the basis rows
/// (`recordRuleBasis`, `assessmentState` of EnterpriseRegisterRows.h, or rows of its own where a
/// family reads them with other rules) where the family reads them.
template <typename Source, typename Evidence> struct EnterpriseRegisterBasis
{
    std::string jurisdictionCode;
    std::optional<std::string> rulePackID;
    std::optional<std::string> rulePackVersion;
    std::optional<std::string> ruleVersion;
    std::vector<Source> ruleSourceReferences;
    std::vector<Evidence> evidenceReferences;
    std::string status;
    bool reviewRequired = false;
    bool reassessmentRequired = false;
    std::vector<std::string> reassessmentTriggers;
    std::string inputSnapshotSHA256;
    std::optional<std::string> previousInputSnapshotSHA256;
};

/// What every create and reassessment body of a family sends after its kind's own terms: the
/// jurisdiction and the rules it rests on. A family names it with its two references.
template <typename Source, typename Evidence> struct EnterpriseRegisterBodyBasis
{
    std::string jurisdictionCode;
    std::optional<std::string> rulePackID;
    std::optional<std::string> ruleVersion;
    std::vector<Source> ruleSourceReferences;
    std::vector<Evidence> evidenceReferences;

    BRANNOWAY_RECORD(EnterpriseRegisterBodyBasis);
};

/// Where a composed record's identity and version live.
enum class EnterpriseComposedIdentity
{
    /// In the boundary: the record reads `id()` and `version()` through it.
    Boundary,
    /// In the record's own fields (`id`, `version` data members of the deriving type), beside a
    /// boundary that carries neither.
    Record
};

/// A record of the composed layout: the family's boundary (the envelope, read from the record's
/// own flat object), then the kind's own fields in the deriving type. Status and the boundary
/// rule are the boundary's; identity and version too unless the family keeps them in the record.
template <typename Boundary, EnterpriseComposedIdentity Identity = EnterpriseComposedIdentity::Boundary>
struct EnterpriseComposedRecord
{
    Boundary boundary;

    [[nodiscard]] const std::string &id() const requires(Identity == EnterpriseComposedIdentity::Boundary)
    {
        return boundary.id;
    }
    [[nodiscard]] std::int64_t version() const requires(Identity == EnterpriseComposedIdentity::Boundary)
    {
        return boundary.version;
    }
    [[nodiscard]] const std::string &status() const { return boundary.status; }
    [[nodiscard]] bool violatesDecisionBoundary() const { return boundary.violatesDecisionBoundary(); }
};

/// The choices a family makes for its revision row. Every combination is built; a row without
/// resource fields keeps the separator '-'.
struct EnterpriseRevisionStyle
{
    /// Joins resource type, resource identifier and version in the row's `id`: '-' or ':'.
    char separator = '-';
    /// False for a row without `resource_type` and `resource_id`; its `id` is then the version,
    /// "-" and the snapshot digest.
    bool resourceFields = true;
    /// `change_types` missing or null reads as []; otherwise the key is required.
    bool changeTypesMayBeMissing = false;
    /// `change_reason` is read when `reason` is missing or null (and never otherwise).
    bool changeReasonFallback = false;
};

/// One version in a record's revision list. (The second parameter picks the row's shape; it is
/// never written by hand.)
template <EnterpriseRevisionStyle Style, bool ResourceFields = Style.resourceFields>
struct EnterpriseRegisterRevision
{
    std::string resourceType;
    std::string resourceID;
    std::int64_t version = 0;
    std::vector<std::string> changeTypes;
    std::optional<std::string> reason;
    std::string snapshotSHA256;
    std::string createdAt;

    static EnterpriseRegisterRevision decode(const nlohmann::json &json, const CodingPath &path = {});
    /// Resource type, the separator, resource identifier, the separator, the version in decimal
    /// digits. Two rows can share it (("t-a", "b", 1) and ("t", "a-b", 1) with "-"), so nothing
    /// keys a collection by it alone.
    [[nodiscard]] std::string id() const;
    bool operator==(const EnterpriseRegisterRevision &other) const;
    static const codec::RecordSchema<EnterpriseRegisterRevision> &schema();
};

/// The revision row of a family whose rows name no resource.
template <EnterpriseRevisionStyle Style> struct EnterpriseRegisterRevision<Style, false>
{
    std::int64_t version = 0;
    std::vector<std::string> changeTypes;
    std::optional<std::string> reason;
    std::string snapshotSHA256;
    std::string createdAt;

    static EnterpriseRegisterRevision decode(const nlohmann::json &json, const CodingPath &path = {});
    /// The version in decimal digits, "-", and the snapshot digest.
    [[nodiscard]] std::string id() const;
    bool operator==(const EnterpriseRegisterRevision &other) const;
    static const codec::RecordSchema<EnterpriseRegisterRevision> &schema();
};

} // namespace brannoway
