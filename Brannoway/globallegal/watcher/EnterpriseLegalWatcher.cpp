/*
 * Checks the legal watcher's responses as they are decoded, and builds its request paths and
 * bodies. Each decoded record uses strictRules: an exact key set, strict integers, then a
 * per-record check such as checkCandidate or checkEnvelope, with every failure raising
 * EnterpriseAPIError::invalidResponse through require or refuseKeys. The kind table links each
 * watcher kind to its source record type and display title, serving both checkCandidate and the
 * contract's lookups. Request bodies check their arguments in the constructor, so an encoded body
 * holds only values that passed, and the path builders check identifiers and actions before
 * joining them.
 */
#include "EnterpriseLegalWatcher.h"

#include "Brannoway/client/EnterprisePathSegment.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/globallegal/EnterpriseRegisterRows.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"
#include "Brannoway/support/ValueRules.h"

#include <algorithm>
#include <utility>

namespace brannoway {

using namespace codec;

namespace legalwatcher_rules {

// One watcher kind, with the source record type its candidates must name and the title shown for
// it.
struct KindRow
{
    std::string_view kind;
    std::string_view sourceType;
    std::string_view title;
};

// kindRow searches these rows in order, so a repeated kind would never be reached past its first
// row.
constexpr std::array<KindRow, 5> kKinds{{
    {"case_deadline", "case", "案件期限"},
    {"contract_renewal", "contract", "合同续约"},
    {"data_room_update", "investment_transaction_data_room", "数据室更新"},
    {"product_release", "product_launch_review", "产品上线审查"},
    {"regulatory_change", "regulatory_change", "法规变化"},
}};

// Linear search by exact kind. It returns null for an unknown kind, which sourceType turns into
// nullopt and kindTitle turns into the kind's own text.
const KindRow *kindRow(std::string_view kind)
{
    const auto found =
        std::find_if(kKinds.begin(), kKinds.end(), [&](const KindRow &row) { return row.kind == kind; });
    return found == kKinds.end() ? nullptr : &*found;
}

// Exact, case-sensitive comparison against a fixed table.
template <std::size_t N> bool isOneOf(std::string_view value, const std::array<std::string_view, N> &values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Every check in this file funnels into this one error, so a caller learns only that a response or
// argument was refused, not which rule failed.
void require(bool holds)
{
    if (!holds)
        throw EnterpriseAPIError::invalidResponse();
}

// Given to strictRules as the key-set error, so a missing or extra key raises the same error as a
// failed value check.
[[noreturn]] void refuseKeys()
{
    throw EnterpriseAPIError::invalidResponse();
}

// Identifier and display text differ only in their length limits, 128 and 300 characters.
bool passes(EnterpriseLegalWatcherRule rule, std::string_view text)
{
    switch (rule) {
    case EnterpriseLegalWatcherRule::Identifier:
        return isTrimmedPlainText(text, 1, 128);
    case EnterpriseLegalWatcherRule::SHA256:
        return isLowerHexSHA256(text);
    case EnterpriseLegalWatcherRule::DisplayText:
        return isTrimmedPlainText(text, 1, 300);
    case EnterpriseLegalWatcherRule::Timestamp: {
        // UTF-8 validity is tested first, so the counting below runs only on valid text; a value
        // without a 'T' fails whatever its length.
        if (!text::isValidUtf8(text) || text.find('T') == std::string_view::npos)
            return false;
        // Lengths count characters, not bytes, so ten multibyte characters meet the lower bound of
        // 10.
        const std::size_t length = text::characterCount(text);
        const std::u32string scalars = text::toScalars(text);
        return length >= 10 && length <= 64 && std::none_of(scalars.begin(), scalars.end(), text::isControl);
    }
    }
    // Reached only for a rule value outside the four enumerators, which then fails.
    return false;
}

// The intent types a notification intent may carry; any other value is refused.
constexpr std::array<std::string_view, 3> kIntentTypes{"candidate_detected", "deadline_due",
                                                       "takeover_required"};
// The recalculation outcomes the client accepts.
constexpr std::array<std::string_view, 4> kRecalculationActions{"created", "duplicate", "recalculated",
                                                                "withdrawn"};
// The only external action mode a candidate or an intent may report.
constexpr std::string_view kForbidden = "forbidden";

/// C1 to C6, in their order.
void checkCandidate(const EnterpriseLegalWatcherCandidate &candidate)
{
    // C1: the kind must be known and must name the same source type. For example, contract_renewal
    // needs source_record_type "contract", and an unknown kind yields nullopt and fails.
    const std::optional<std::string> sourceType =
        EnterpriseLegalWatcherContract::sourceType(candidate.watcherKind);
    require(sourceType && *sourceType == candidate.sourceRecordType);
    // C2: the status must be one of the candidate's listed statuses.
    require(isOneOf(candidate.status, EnterpriseLegalWatcherCandidate::kStatuses));
    // C3: a data-room update never carries a confirmed deadline, whatever its status; any other
    // kind needs one once it is confirmed.
    if (candidate.watcherKind == "data_room_update")
        require(!candidate.confirmedDeadlineAt);
    else if (candidate.status == "confirmed")
        require(candidate.confirmedDeadlineAt.has_value());
    // C4: a reason code, when present, must map to a known dismissal reason, and a dismissed
    // candidate needs both the reason and the time.
    require(!candidate.dismissalReasonCode ||
            legalWatcherDismissReasonFromWire(*candidate.dismissalReasonCode).has_value());
    if (candidate.status == "dismissed")
        require(candidate.dismissalReasonCode && candidate.dismissedAt);
    // C5: versions start at 1, while a lease fence token of 0 is accepted.
    require(candidate.sourceVersion > 0 && candidate.version > 0 && candidate.leaseFenceToken >= 0);
    // C6: the candidate must report the forbidden external action mode and no confirmed delivery.
    require(candidate.externalActionMode == kForbidden && !candidate.externalDeliveryConfirmed);
}

void checkIntent(const EnterpriseLegalWatcherNotificationIntent &intent)
{
    // Intents are in-app only and must carry a listed delivery state; like candidates, they report
    // no external action.
    require(isOneOf(intent.intentType, kIntentTypes));
    require(intent.channel == "in_app");
    require(isOneOf(intent.deliveryState, EnterpriseLegalWatcherNotificationIntent::kDeliveryStates));
    require(intent.externalActionMode == kForbidden && !intent.externalDeliveryConfirmed);
}

template <typename Item> void checkEnvelope(const EnterpriseLegalWatcherListEnvelope<Item> &envelope)
{
    // count must equal the number of decoded items and stay within kMaximumListItems; for example,
    // three items with count 4 fail.
    const auto size = static_cast<std::int64_t>(envelope.items.size());
    require(envelope.count == size && size <= EnterpriseLegalWatcherContract::kMaximumListItems);
}

void checkRecalculation(const EnterpriseLegalWatcherRecalculation &recalculation)
{
    require(isOneOf(recalculation.action, kRecalculationActions));
}

/// Every member present (an absent value as null) and no other, under the watcher's own error;
/// integers only as written without fraction or exponent.
template <typename T> RecordRules<T> strictRules(void (*validate)(const T &))
{
    // Under EveryKey an optional row only permits null, so its key must still appear; a missing or
    // unknown key calls refuseKeys, and validate then runs the record's own check.
    return RecordRules<T>{.exactKeys = ExactKeys::EveryKey,
                          .validate = validate,
                          .strictIntegers = true,
                          .exactKeysError = &refuseKeys};
}

void requireVersion(std::int64_t expectedVersion)
{
    // Versions start at 1, so an expected version of 0 or below is refused before any body exists.
    require(expectedVersion >= 1);
}

void requireLease(std::int64_t leaseSeconds)
{
    // The bounds are inclusive: 30 and 3600 seconds pass, while 29 and 3601 fail.
    require(leaseSeconds >= 30 && leaseSeconds <= 3600);
}

std::string checkedDigest(std::string digest)
{
    // Returns the digest unchanged, but only if it is lower-case hex SHA-256.
    return enterpriseLegalWatcherChecked(EnterpriseLegalWatcherRule::SHA256, std::move(digest));
}

} // namespace legalwatcher_rules

// The contract.

std::optional<std::string> EnterpriseLegalWatcherContract::sourceType(std::string_view watcherKind)
{
    // Copies the table's source type out, or returns nullopt for an unknown kind.
    if (const legalwatcher_rules::KindRow *row = legalwatcher_rules::kindRow(watcherKind))
        return std::string(row->sourceType);
    return std::nullopt;
}

std::string EnterpriseLegalWatcherContract::kindTitle(std::string_view watcherKind)
{
    const legalwatcher_rules::KindRow *row = legalwatcher_rules::kindRow(watcherKind);
    // An unknown kind is shown as its own text rather than failing.
    return std::string(row != nullptr ? row->title : watcherKind);
}

std::string EnterpriseLegalWatcherContract::candidatesPath(const std::optional<std::string> &candidateID,
                                                           const std::optional<std::string> &action)
{
    // The identifier comes before the action, and an action is appended only if kActions lists it.
    // For example, id "c1" with no action gives kBasePath + "/candidates/c1".
    std::string path = std::string(kBasePath) + "/candidates";
    if (candidateID)
        path += "/" + encodedSegment(*candidateID);
    if (action) {
        legalwatcher_rules::require(legalwatcher_rules::isOneOf(*action, kActions));
        path += "/" + *action;
    }
    return path;
}

std::string
EnterpriseLegalWatcherContract::notificationIntentsPath(const std::optional<std::string> &intentID,
                                                        bool acknowledge)
{
    // The acknowledge suffix is appended only after an identifier.
    std::string path = std::string(kBasePath) + "/notification-intents";
    if (intentID) {
        path += "/" + encodedSegment(*intentID);
        if (acknowledge)
            path += "/acknowledge";
    }
    // Checked after the path is built: asking to acknowledge without an identifier throws instead
    // of returning the list path.
    legalwatcher_rules::require(intentID || !acknowledge);
    return path;
}

std::string EnterpriseLegalWatcherContract::encodedSegment(std::string_view identifier)
{
    // The identifier is checked before encoding, so an empty or untrimmed one throws rather than
    // producing an empty segment.
    legalwatcher_rules::require(isTrimmedPlainText(identifier, 1, 128));
    return enterpriseEncodedPathSegment(identifier);
}

// The field rules.

std::string enterpriseLegalWatcherChecked(EnterpriseLegalWatcherRule rule, std::string text)
{
    // Returns the text unchanged when it passes, so a caller can check and store a value in one
    // expression.
    legalwatcher_rules::require(legalwatcher_rules::passes(rule, text));
    return text;
}

/// The check of a watcher text as it is read.
static std::string checkedText(EnterpriseLegalWatcherRule rule, std::string text)
{
    // File-local wrapper over the same check.
    return enterpriseLegalWatcherChecked(rule, std::move(text));
}

// Explicit instantiations for all four rules, so that the template's definitions from this file
// exist for other translation units to link against.
template struct EnterpriseCheckedText<EnterpriseLegalWatcherRule::Identifier>;
template struct EnterpriseCheckedText<EnterpriseLegalWatcherRule::SHA256>;
template struct EnterpriseCheckedText<EnterpriseLegalWatcherRule::DisplayText>;
template struct EnterpriseCheckedText<EnterpriseLegalWatcherRule::Timestamp>;

// The records.

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterpriseLegalWatcherCandidate)
{
    // The rules entry comes first; the rows after it list every key a candidate response must
    // contain.
    return RecordSchema<R>{
        legalwatcher_rules::strictRules<R>(&legalwatcher_rules::checkCandidate),
        required("id", &R::id),
        required("watcher_kind", &R::watcherKind),
        required("source_record_type", &R::sourceRecordType),
        required("source_record_id", &R::sourceRecordID),
        required("source_version", &R::sourceVersion),
        required("source_snapshot_sha256", &R::sourceSnapshotSHA256),
        required("display_label", &R::displayLabel),
        required("candidate_at", &R::candidateAt),
        optional("confirmed_deadline_at", &R::confirmedDeadlineAt),
        required("status", &R::status),
        optional("dismissal_reason_code", &R::dismissalReasonCode),
        optional("dismissed_at", &R::dismissedAt),
        required("version", &R::version),
        optional("lease_owner_user_id", &R::leaseOwnerUserID),
        required("lease_fence_token", &R::leaseFenceToken),
        optional("lease_expires_at", &R::leaseExpiresAt),
        required("external_action_mode", &R::externalActionMode),
        required("external_delivery_confirmed", &R::externalDeliveryConfirmed),
        required("created_at", &R::createdAt),
        required("updated_at", &R::updatedAt),
    };
}

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterpriseLegalWatcherNotificationIntent)
{
    // acknowledged_at is the only optional key of an intent.
    return RecordSchema<R>{
        legalwatcher_rules::strictRules<R>(&legalwatcher_rules::checkIntent),
        required("id", &R::id),
        required("candidate_id", &R::candidateID),
        required("intent_type", &R::intentType),
        required("channel", &R::channel),
        required("delivery_state", &R::deliveryState),
        required("external_action_mode", &R::externalActionMode),
        required("external_delivery_confirmed", &R::externalDeliveryConfirmed),
        optional("acknowledged_at", &R::acknowledgedAt),
        required("created_at", &R::createdAt),
    };
}

template <typename Item>
const RecordSchema<EnterpriseLegalWatcherListEnvelope<Item>> &
EnterpriseLegalWatcherListEnvelope<Item>::schema()
{
    using R = EnterpriseLegalWatcherListEnvelope<Item>;
    // Built once per item type on the first call and shared afterwards.
    static const RecordSchema<R> kSchema{
        legalwatcher_rules::strictRules<R>(&legalwatcher_rules::checkEnvelope<Item>),
        required("items", &R::items),
        required("count", &R::count),
    };
    return kSchema;
}

template <typename Item>
EnterpriseLegalWatcherListEnvelope<Item>
EnterpriseLegalWatcherListEnvelope<Item>::decode(const nlohmann::json &json, const CodingPath &path)
{
    // Delegates to the cached schema, so the key and count checks apply to every decode.
    return schema().decode(json, path);
}

// Explicit instantiation of both envelope types, since their member definitions exist only in this
// file.
template struct EnterpriseLegalWatcherListEnvelope<EnterpriseLegalWatcherCandidate>;
template struct EnterpriseLegalWatcherListEnvelope<EnterpriseLegalWatcherNotificationIntent>;

BRANNOWAY_RECORD_SCHEMA(EnterpriseLegalWatcherRecalculation)
{
    // Accepts exactly the action and candidate keys, and the action must be one of
    // kRecalculationActions.
    return RecordSchema<R>{
        legalwatcher_rules::strictRules<R>(&legalwatcher_rules::checkRecalculation),
        required("action", &R::action),
        required("candidate", &R::candidate),
    };
}

BRANNOWAY_RECORD_DECODE(EnterpriseLegalWatcherRecalculation)

// The dismissal reasons.

std::string_view wireText(EnterpriseLegalWatcherDismissReason reason)
{
    // Maps a reason to its wire text through the shared reason table.
    return enumRaw(reason, kEnterpriseLegalWatcherDismissReasons);
}

std::optional<EnterpriseLegalWatcherDismissReason> legalWatcherDismissReasonFromWire(std::string_view text)
{
    // Returns nullopt for text that is not in the table; checkCandidate relies on this to refuse
    // unknown reason codes.
    return enumFromRaw<EnterpriseLegalWatcherDismissReason>(text, kEnterpriseLegalWatcherDismissReasons);
}

// The bodies.

EnterpriseLegalWatcherConfirmRequest::EnterpriseLegalWatcherConfirmRequest(std::int64_t expectedVersion,
                                                                           std::string evidenceSHA256)
    : m_expectedVersion(expectedVersion)
{
    // The version is checked before the digest, and either failure throws from the constructor, so
    // no request object with an invalid field is ever built.
    legalwatcher_rules::requireVersion(expectedVersion);
    // The digest is stored only after it passes, which is why it is assigned here rather than in
    // the initializer list.
    m_evidenceSHA256 = legalwatcher_rules::checkedDigest(std::move(evidenceSHA256));
}

const RecordSchema<EnterpriseLegalWatcherConfirmRequest> &EnterpriseLegalWatcherConfirmRequest::schema()
{
    using R = EnterpriseLegalWatcherConfirmRequest;
    // The schema reads the private members directly and is built once on first use.
    static const RecordSchema<R> kSchema{
        required("expected_version", &R::m_expectedVersion),
        required("evidence_sha256", &R::m_evidenceSHA256),
    };
    return kSchema;
}

BRANNOWAY_RECORD_ENCODE(EnterpriseLegalWatcherConfirmRequest)

EnterpriseLegalWatcherDismissRequest::EnterpriseLegalWatcherDismissRequest(
    std::int64_t expectedVersion, std::string evidenceSHA256, EnterpriseLegalWatcherDismissReason reasonCode)
    : m_expectedVersion(expectedVersion)
    , m_reasonCode(reasonCode)
{
    // The same checks as the confirm body; the reason code is an enumerator, so it needs no text
    // check.
    legalwatcher_rules::requireVersion(expectedVersion);
    m_evidenceSHA256 = legalwatcher_rules::checkedDigest(std::move(evidenceSHA256));
}

const RecordSchema<EnterpriseLegalWatcherDismissRequest> &EnterpriseLegalWatcherDismissRequest::schema()
{
    using R = EnterpriseLegalWatcherDismissRequest;
    static const RecordSchema<R> kSchema{
        required("expected_version", &R::m_expectedVersion),
        required("evidence_sha256", &R::m_evidenceSHA256),
        required("reason_code", &R::m_reasonCode),
    };
    return kSchema;
}

BRANNOWAY_RECORD_ENCODE(EnterpriseLegalWatcherDismissRequest)

EnterpriseLegalWatcherLeaseRequest::EnterpriseLegalWatcherLeaseRequest(std::int64_t expectedVersion,
                                                                       std::int64_t leaseSeconds)
    : m_expectedVersion(expectedVersion)
    , m_leaseSeconds(leaseSeconds)
{
    legalwatcher_rules::requireVersion(expectedVersion);
    // The lease length must fall within the same 30 to 3600 second range that the heartbeat uses.
    legalwatcher_rules::requireLease(leaseSeconds);
}

const RecordSchema<EnterpriseLegalWatcherLeaseRequest> &EnterpriseLegalWatcherLeaseRequest::schema()
{
    using R = EnterpriseLegalWatcherLeaseRequest;
    static const RecordSchema<R> kSchema{
        required("expected_version", &R::m_expectedVersion),
        required("lease_seconds", &R::m_leaseSeconds),
    };
    return kSchema;
}

BRANNOWAY_RECORD_ENCODE(EnterpriseLegalWatcherLeaseRequest)

EnterpriseLegalWatcherHeartbeatRequest::EnterpriseLegalWatcherHeartbeatRequest(std::int64_t expectedVersion,
                                                                               std::int64_t fenceToken,
                                                                               std::int64_t leaseSeconds)
    : m_expectedVersion(expectedVersion)
    , m_fenceToken(fenceToken)
    , m_leaseSeconds(leaseSeconds)
{
    legalwatcher_rules::requireVersion(expectedVersion);
    // A heartbeat needs a fence token of at least 1, which is stricter than the 0 a decoded
    // candidate may report.
    legalwatcher_rules::require(fenceToken >= 1);
    legalwatcher_rules::requireLease(leaseSeconds);
}

const RecordSchema<EnterpriseLegalWatcherHeartbeatRequest> &EnterpriseLegalWatcherHeartbeatRequest::schema()
{
    using R = EnterpriseLegalWatcherHeartbeatRequest;
    static const RecordSchema<R> kSchema{
        required("expected_version", &R::m_expectedVersion),
        required("fence_token", &R::m_fenceToken),
        required("lease_seconds", &R::m_leaseSeconds),
    };
    return kSchema;
}

BRANNOWAY_RECORD_ENCODE(EnterpriseLegalWatcherHeartbeatRequest)

EnterpriseLegalWatcherReleaseRequest::EnterpriseLegalWatcherReleaseRequest(std::int64_t expectedVersion,
                                                                           std::int64_t fenceToken)
    : m_expectedVersion(expectedVersion)
    , m_fenceToken(fenceToken)
{
    legalwatcher_rules::requireVersion(expectedVersion);
    // A release, like a heartbeat, must present a fence token of at least 1.
    legalwatcher_rules::require(fenceToken >= 1);
}

const RecordSchema<EnterpriseLegalWatcherReleaseRequest> &EnterpriseLegalWatcherReleaseRequest::schema()
{
    using R = EnterpriseLegalWatcherReleaseRequest;
    static const RecordSchema<R> kSchema{
        required("expected_version", &R::m_expectedVersion),
        required("fence_token", &R::m_fenceToken),
    };
    return kSchema;
}

BRANNOWAY_RECORD_ENCODE(EnterpriseLegalWatcherReleaseRequest)

} // namespace brannoway
