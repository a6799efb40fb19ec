#pragma once

#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"
#include "Brannoway/support/Text.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace brannoway {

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

// Shapes that several families' records share whole.

/// An audit event of a register family's trail: the changed resource and the version it
/// reached, the kind of change, the digests of the actor and of the snapshot, and the time. The
/// chain fields are carried, never checked: no hash is recomputed, no link compared, and a list
/// keeps the service's order. Every key is required, the previous hash too unless the family
/// reads it as optional (`PreviousHash` an optional text).
template <typename PreviousHash = std::string> struct EnterpriseRegisterAuditEvent
{
    std::string resourceType;
    std::string resourceID;
    std::int64_t resourceVersion = 0;
    std::string eventType;
    std::string actorSubjectSHA256;
    std::string snapshotSHA256;
    PreviousHash previousHash;
    std::string eventHash;
    std::string createdAt;

    /// The identity in lists: the event hash (no `id` key is read or written).
    [[nodiscard]] const std::string &id() const { return eventHash; }
    BRANNOWAY_RECORD(EnterpriseRegisterAuditEvent);
};

/// Whose record a project register returns: its identifier, the owning enterprise and the
/// project (read by `registerrows::recordOwner`).
struct EnterpriseRegisterRecordOwner
{
    std::string id;
    std::string enterpriseID;
    std::string projectID;
};

/// A reassessment body of a kind whose terms its create body and record share: the version the
/// user saw and why it changes, then its bases' keys in order (the kind's terms, and the family's
/// body basis where every body sends one). A family names it once per kind.
template <typename... Bases> struct EnterpriseRegisterReassessment : Bases...
{
    std::int64_t expectedVersion = 0;
    std::string reassessmentReason;

    /// The version and the reason as given, every base's members of `facts` (the kind's create
    /// body) as they stand.
    template <typename Create>
    static EnterpriseRegisterReassessment fromFacts(std::int64_t expectedVersion,
                                                    std::string reassessmentReason, const Create &facts)
    {
        return {static_cast<const Bases &>(facts)..., expectedVersion, std::move(reassessmentReason)};
    }
    BRANNOWAY_RECORD(EnterpriseRegisterReassessment);
};

/// A text of a strictly read answer under one field rule of its family (`Rule`, a value of the
/// family's rule enumeration), checked as soon as it is read, before the next member. It is the
/// text itself: it compares, prints and passes on as a std::string. A family instantiates it for
/// its rules in its source, beside the check of its rules (EnterpriseRegisterRows.h).
template <auto Rule> struct EnterpriseCheckedText : std::string
{
    EnterpriseCheckedText() = default;
    EnterpriseCheckedText(std::string text)
        : std::string(std::move(text))
    {
    }
    EnterpriseCheckedText(const char *text)
        : std::string(text)
    {
    }

    /// A JSON string that passes the rule; another JSON type or null fails as the reader's own
    /// error, a text that breaks the rule as the family's check fails.
    static EnterpriseCheckedText decode(const nlohmann::json &json, const CodingPath &path = {});
};

namespace codec {
/// A null reaches the decoder, which refuses it as the reader does (value not found, expected a
/// String); texts compare by canonical equivalence like every text of a record.
template <auto Rule> struct ValueTraits<EnterpriseCheckedText<Rule>>
{
    static constexpr bool kNullIsValue = true;
    static bool equal(const std::string &a, const std::string &b) { return text::canonicallyEqual(a, b); }
};
} // namespace codec

} // namespace brannoway
