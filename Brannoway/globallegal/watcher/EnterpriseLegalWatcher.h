#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalRecords.h"
#include "Brannoway/support/Text.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The legal watcher: a service-side process that proposes dated candidates on the enterprise's
// own records and in-app notification intents about them. Its answers are read strictly and
// every refusal of the watcher, of an answer or of the client's own input, is
// `EnterpriseAPIError::invalidResponse`; a value of the wrong JSON type, or null in a required
// member, keeps the reader's own kind.

namespace brannoway {

/// The watcher's constants, kinds and path builders.
struct EnterpriseLegalWatcherContract
{
    static constexpr std::string_view kBasePath = "/legal-watchers";
    /// The largest list a watcher list call asks for or accepts.
    static constexpr std::int64_t kMaximumListItems = 100;
    static constexpr std::string_view kCandidateNotice = "候选时间不等于法律期限；必须由独立复核人确认。";
    static constexpr std::string_view kEffectNotice = "仅生成站内意图；无外部送达，不提交、不取消、不发布。";
    static constexpr std::string_view kConfirmActionTitle = "确认候选";
    /// The candidate actions, each the last segment of a command path, in their order.
    static constexpr std::array<std::string_view, 7> kActions{
        "confirm", "dismiss", "claim", "takeover", "heartbeat", "release", "recalculate"};

    /// The one source record type a candidate of `watcherKind` may carry; nothing for a text
    /// that is no watcher kind (matched exactly).
    static std::optional<std::string> sourceType(std::string_view watcherKind);
    /// The title of a watcher kind; any other text comes back unchanged.
    static std::string kindTitle(std::string_view watcherKind);

    /// "/legal-watchers/candidates", then the encoded identifier when given, then the action
    /// when given (one of `kActions`, else refused).
    static std::string candidatesPath(const std::optional<std::string> &candidateID,
                                      const std::optional<std::string> &action);
    /// "/legal-watchers/notification-intents", then the encoded identifier and, when
    /// `acknowledge`, "/acknowledge"; `acknowledge` without an identifier is refused.
    static std::string notificationIntentsPath(const std::optional<std::string> &intentID, bool acknowledge);
    /// One identifier as one path segment: no white space at either end, 1 to 128 characters,
    /// no control character (Cc, Cf); then percent-encoded by the tree's segment encoder, which
    /// also refuses "." and "..". The URL builder keeps its escapes, so it is encoded once.
    static std::string encodedSegment(std::string_view identifier);
};

/// The watcher's field rules. White space is the Unicode separators, tab, U+000A to U+000D
/// and U+0085; a control character is one of category Cc or Cf; lengths are characters.
enum class EnterpriseLegalWatcherRule
{
    /// 1 to 128 characters, no white space at either end, no control character.
    Identifier,
    /// Exactly 64 characters of "0123456789abcdef"; nothing is trimmed or folded.
    SHA256,
    /// 1 to 300 characters, no white space at either end, no control character.
    DisplayText,
    /// 10 to 64 characters holding an upper-case "T" and no control character; no date is parsed.
    Timestamp,
};

/// `text` unchanged when it passes `rule`; otherwise `EnterpriseAPIError::invalidResponse`.
std::string enterpriseLegalWatcherChecked(EnterpriseLegalWatcherRule rule, std::string text);

/// A text of a watcher answer under one field rule, checked as soon as it is read (with
/// `enterpriseLegalWatcherChecked`), before the next member.
template <EnterpriseLegalWatcherRule Rule> using EnterpriseLegalWatcherText = EnterpriseCheckedText<Rule>;

extern template struct EnterpriseCheckedText<EnterpriseLegalWatcherRule::Identifier>;
extern template struct EnterpriseCheckedText<EnterpriseLegalWatcherRule::SHA256>;
extern template struct EnterpriseCheckedText<EnterpriseLegalWatcherRule::DisplayText>;
extern template struct EnterpriseCheckedText<EnterpriseLegalWatcherRule::Timestamp>;

using EnterpriseLegalWatcherIdentifier = EnterpriseLegalWatcherText<EnterpriseLegalWatcherRule::Identifier>;
using EnterpriseLegalWatcherSHA256 = EnterpriseLegalWatcherText<EnterpriseLegalWatcherRule::SHA256>;
using EnterpriseLegalWatcherDisplayText = EnterpriseLegalWatcherText<EnterpriseLegalWatcherRule::DisplayText>;
using EnterpriseLegalWatcherTimestamp = EnterpriseLegalWatcherText<EnterpriseLegalWatcherRule::Timestamp>;

/// One candidate a watcher proposed: a dated proposal on an enterprise record, never a legal
/// deadline, with its review state and lease. Decoded only; its identity is `id`.
struct EnterpriseLegalWatcherCandidate
{
    EnterpriseLegalWatcherIdentifier id;
    std::string watcherKind;
    std::string sourceRecordType;
    EnterpriseLegalWatcherIdentifier sourceRecordID;
    std::int64_t sourceVersion = 0;
    EnterpriseLegalWatcherSHA256 sourceSnapshotSHA256;
    EnterpriseLegalWatcherDisplayText displayLabel;
    EnterpriseLegalWatcherTimestamp candidateAt;
    std::optional<EnterpriseLegalWatcherTimestamp> confirmedDeadlineAt;
    std::string status;
    std::optional<std::string> dismissalReasonCode;
    std::optional<EnterpriseLegalWatcherTimestamp> dismissedAt;
    /// The candidate's own version, which every command sends as its expected version.
    std::int64_t version = 0;
    std::optional<EnterpriseLegalWatcherIdentifier> leaseOwnerUserID;
    std::int64_t leaseFenceToken = 0;
    std::optional<EnterpriseLegalWatcherTimestamp> leaseExpiresAt;
    std::string externalActionMode;
    bool externalDeliveryConfirmed = false;
    EnterpriseLegalWatcherTimestamp createdAt;
    EnterpriseLegalWatcherTimestamp updatedAt;

    /// The candidate statuses, in their order.
    static constexpr std::array<std::string_view, 5> kStatuses{
        "confirmed", "dismissed", "pending_confirmation", "superseded", "withdrawn"};

    /// Exactly the twenty members (an absent value as null), each read and checked in order,
    /// then the closing rules: kind and source type, status, the confirmed deadline, the
    /// dismissal reason, the dismissal and numbers, no external action or delivery.
    static EnterpriseLegalWatcherCandidate decode(const nlohmann::json &json, const CodingPath &path = {});
    bool operator==(const EnterpriseLegalWatcherCandidate &other) const;
    static const codec::RecordSchema<EnterpriseLegalWatcherCandidate> &schema();
};

/// One in-app notification intent about a candidate; nothing is delivered outside the
/// application. Decoded only; its identity is `id`.
struct EnterpriseLegalWatcherNotificationIntent
{
    EnterpriseLegalWatcherIdentifier id;
    EnterpriseLegalWatcherIdentifier candidateID;
    std::string intentType;
    std::string channel;
    std::string deliveryState;
    std::string externalActionMode;
    bool externalDeliveryConfirmed = false;
    std::optional<EnterpriseLegalWatcherTimestamp> acknowledgedAt;
    EnterpriseLegalWatcherTimestamp createdAt;

    /// The delivery states, also the filters of the intent list.
    static constexpr std::array<std::string_view, 3> kDeliveryStates{"acknowledged", "pending_local",
                                                                     "withdrawn"};

    static EnterpriseLegalWatcherNotificationIntent decode(const nlohmann::json &json,
                                                           const CodingPath &path = {});
    bool operator==(const EnterpriseLegalWatcherNotificationIntent &other) const;
    static const codec::RecordSchema<EnterpriseLegalWatcherNotificationIntent> &schema();
};

/// A watcher list answer: its items, each read by its own strict decoder, then a count that
/// must equal their number, which may not exceed `kMaximumListItems`. Decoded for candidates
/// and intents only.
template <typename Item> struct EnterpriseLegalWatcherListEnvelope
{
    std::vector<Item> items;
    std::int64_t count = 0;

    static EnterpriseLegalWatcherListEnvelope decode(const nlohmann::json &json, const CodingPath &path = {});
    static const codec::RecordSchema<EnterpriseLegalWatcherListEnvelope> &schema();
};

extern template struct EnterpriseLegalWatcherListEnvelope<EnterpriseLegalWatcherCandidate>;
extern template struct EnterpriseLegalWatcherListEnvelope<EnterpriseLegalWatcherNotificationIntent>;

/// The answer to a recalculation: what it did and the candidate as it now stands (read whole
/// before the action is checked).
struct EnterpriseLegalWatcherRecalculation
{
    std::string action;
    EnterpriseLegalWatcherCandidate candidate;

    static EnterpriseLegalWatcherRecalculation decode(const nlohmann::json &json,
                                                      const CodingPath &path = {});
    static const codec::RecordSchema<EnterpriseLegalWatcherRecalculation> &schema();
};

/// Why a candidate is dismissed.
enum class EnterpriseLegalWatcherDismissReason
{
    DuplicateBusinessEvent,
    NotActionable,
    SourceCorrected,
};

inline constexpr std::array<std::pair<EnterpriseLegalWatcherDismissReason, std::string_view>, 3>
    kEnterpriseLegalWatcherDismissReasons{{
        {EnterpriseLegalWatcherDismissReason::DuplicateBusinessEvent, "duplicate_business_event"},
        {EnterpriseLegalWatcherDismissReason::NotActionable, "not_actionable"},
        {EnterpriseLegalWatcherDismissReason::SourceCorrected, "source_corrected"},
    }};

namespace codec {
template <> struct RawValues<EnterpriseLegalWatcherDismissReason>
{
    static constexpr const auto &kTable = kEnterpriseLegalWatcherDismissReasons;
};
} // namespace codec

std::string_view wireText(EnterpriseLegalWatcherDismissReason reason);
/// The reason of a wire text, matched exactly; nothing for any other text.
std::optional<EnterpriseLegalWatcherDismissReason> legalWatcherDismissReasonFromWire(std::string_view text);

// The command bodies. Each exists only as checked: its constructor refuses a value outside its
// limits with `EnterpriseAPIError::invalidResponse`, before anything is sent (the integer
// limits first, then the digest, which is neither trimmed nor folded). Encoding writes every
// member.

/// An independent confirmation with an evidence digest.
class EnterpriseLegalWatcherConfirmRequest
{
public:
    /// `expectedVersion` at least 1; `evidenceSHA256` 64 lower-case hexadecimal digits.
    EnterpriseLegalWatcherConfirmRequest(std::int64_t expectedVersion, std::string evidenceSHA256);

    [[nodiscard]] nlohmann::json encode() const;
    bool operator==(const EnterpriseLegalWatcherConfirmRequest &) const = default;
    static const codec::RecordSchema<EnterpriseLegalWatcherConfirmRequest> &schema();

private:
    std::int64_t m_expectedVersion = 0;
    std::string m_evidenceSHA256;
};

/// A dismissal with an evidence digest and a reason.
class EnterpriseLegalWatcherDismissRequest
{
public:
    EnterpriseLegalWatcherDismissRequest(std::int64_t expectedVersion, std::string evidenceSHA256,
                                         EnterpriseLegalWatcherDismissReason reasonCode);

    [[nodiscard]] nlohmann::json encode() const;
    bool operator==(const EnterpriseLegalWatcherDismissRequest &) const = default;
    static const codec::RecordSchema<EnterpriseLegalWatcherDismissRequest> &schema();

private:
    std::int64_t m_expectedVersion = 0;
    std::string m_evidenceSHA256;
    EnterpriseLegalWatcherDismissReason m_reasonCode = EnterpriseLegalWatcherDismissReason::NotActionable;
};

/// A review lease taken (claim) or taken over (takeover) for 30 to 3600 seconds.
class EnterpriseLegalWatcherLeaseRequest
{
public:
    EnterpriseLegalWatcherLeaseRequest(std::int64_t expectedVersion, std::int64_t leaseSeconds);

    [[nodiscard]] nlohmann::json encode() const;
    bool operator==(const EnterpriseLegalWatcherLeaseRequest &) const = default;
    static const codec::RecordSchema<EnterpriseLegalWatcherLeaseRequest> &schema();

private:
    std::int64_t m_expectedVersion = 0;
    std::int64_t m_leaseSeconds = 0;
};

/// The caller's lease extended, proven by its fence token (at least 1).
class EnterpriseLegalWatcherHeartbeatRequest
{
public:
    EnterpriseLegalWatcherHeartbeatRequest(std::int64_t expectedVersion, std::int64_t fenceToken,
                                           std::int64_t leaseSeconds);

    [[nodiscard]] nlohmann::json encode() const;
    bool operator==(const EnterpriseLegalWatcherHeartbeatRequest &) const = default;
    static const codec::RecordSchema<EnterpriseLegalWatcherHeartbeatRequest> &schema();

private:
    std::int64_t m_expectedVersion = 0;
    std::int64_t m_fenceToken = 0;
    std::int64_t m_leaseSeconds = 0;
};

/// The caller's lease given back, proven by its fence token (at least 1).
class EnterpriseLegalWatcherReleaseRequest
{
public:
    EnterpriseLegalWatcherReleaseRequest(std::int64_t expectedVersion, std::int64_t fenceToken);

    [[nodiscard]] nlohmann::json encode() const;
    bool operator==(const EnterpriseLegalWatcherReleaseRequest &) const = default;
    static const codec::RecordSchema<EnterpriseLegalWatcherReleaseRequest> &schema();

private:
    std::int64_t m_expectedVersion = 0;
    std::int64_t m_fenceToken = 0;
};

} // namespace brannoway
