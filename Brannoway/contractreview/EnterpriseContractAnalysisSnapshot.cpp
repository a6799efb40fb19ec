/*
 * Decodes a contract analysis snapshot, checks each of its members, and recomputes its version-2
 * seal. `decode` reads "snapshot_version" first to choose a table, and `checkMembers` then applies
 * the whole-record rules. `requiringIntegrity` rebuilds a seal object from the decoded members
 * plus a caller-given scope user, hashes it with the canonical JSON digest and compares the result
 * with `snapshotSHA256`. The seal's creation time comes from `canonicalCreatedAt`, which splits
 * the sent text, converts it to UTC and pads the fraction.
 */
#include "EnterpriseContractAnalysisSnapshot.h"

#include "Brannoway/client/JSONValue.h"
#include "Brannoway/contractreview/EnterpriseContractCanonicalJSON.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/errors/EnterpriseResponseSchema.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/support/StrictJson.h"
#include "Brannoway/support/Text.h"
#include "Brannoway/support/Timestamps.h"
#include "Brannoway/support/ValueRules.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>

namespace brannoway {

namespace {

using Snapshot = EnterpriseContractAnalysisSnapshot;

// The contract value is this prefix followed by the snapshot version, e.g. "…snapshot.v2".
constexpr std::string_view kSnapshotContractPrefix = "base-contract-analysis-snapshot.v";
constexpr std::string_view kAssessmentContract = "base-contract-dual-axis.v1";
constexpr std::string_view kRulePackID = "base-contract-structure-expression-cn";
constexpr std::string_view kRulePackVersion = "1.0.0";

// Marked no-return so paths in functions that return a value can end with it.
[[noreturn]] void refuseSnapshot()
{
    throw EnterpriseAPIError::invalidResponse();
}

void requireSnapshot(bool condition)
{
    if (!condition)
        refuseSnapshot();
}

/// Read first: it chooses the member set.
constexpr std::string_view kVersionKey = "snapshot_version";

/// The members of both versions.
const codec::RecordSchema<Snapshot> &snapshotCommonMembers()
{
    using namespace codec;
    using R = Snapshot;
    // Shared by both versions. "previous_snapshot_sha256" may be null, and the chain rules in
    // `checkMembers` decide when it must be.
    static const RecordSchema<R> kSchema{
        required("contract", &R::contract),
        required(kVersionKey, &R::snapshotVersion),
        required("snapshot_id", &R::snapshotID),
        required("contract_id", &R::contractID),
        required("contract_version", &R::contractVersion),
        required("contract_content_sha256", &R::contractContentSHA256),
        required("assessment_contract", &R::assessmentContract),
        required("rule_pack_id", &R::rulePackID),
        required("rule_pack_version", &R::rulePackVersion),
        required("rule_pack_sha256", &R::rulePackSHA256),
        required("analysis_payload_sha256", &R::analysisPayloadSHA256),
        required("sequence_no", &R::sequenceNumber),
        optional("previous_snapshot_sha256", &R::previousSnapshotSHA256),
        required("snapshot_sha256", &R::snapshotSHA256),
        required("created_by_user_id", &R::createdByUserID),
        required("created_at", &R::createdAt),
    };
    return kSchema;
}

void checkMembers(const Snapshot &s)
{
    // The length limits apply only to version 2.
    if (s.snapshotVersion == 2)
        requireSnapshot(text::scalarCount(s.snapshotID) <= 36 && text::scalarCount(s.createdByUserID) <= 255);
    // For an unknown version such as 3 the contract text would still match, so the next line
    // rejects every version except 1 and 2.
    requireSnapshot(s.contract == std::string(kSnapshotContractPrefix) + std::to_string(s.snapshotVersion));
    requireSnapshot(s.snapshotVersion == 1 || s.snapshotVersion == 2);
    // The review-context digest is present exactly in version 2.
    if (s.snapshotVersion == 2)
        requireSnapshot(s.reviewContextSHA256 && isLowerHexSHA256(*s.reviewContextSHA256));
    else
        requireSnapshot(!s.reviewContextSHA256);
    requireSnapshot(!s.snapshotID.empty() && !s.contractID.empty() && s.contractVersion > 0);
    requireSnapshot(isLowerHexSHA256(s.contractContentSHA256) && s.assessmentContract == kAssessmentContract);
    requireSnapshot(s.rulePackID == kRulePackID && s.rulePackVersion == kRulePackVersion);
    requireSnapshot(isLowerHexSHA256(s.rulePackSHA256) && isLowerHexSHA256(s.analysisPayloadSHA256));
    requireSnapshot(s.sequenceNumber > 0);
    // The first link of the chain has no predecessor; every later link must name its predecessor's
    // digest.
    if (s.sequenceNumber == 1)
        requireSnapshot(!s.previousSnapshotSHA256);
    else
        requireSnapshot(s.previousSnapshotSHA256 && isLowerHexSHA256(*s.previousSnapshotSHA256));
    requireSnapshot(isLowerHexSHA256(s.snapshotSHA256) && !s.createdByUserID.empty());
    requireSnapshot(isInternetDateTime(s.createdAt));
}

bool isDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

/// Splits "date-and-time[.fraction]zone" by the one accepted shape; false for any other.
bool splitCreatedAt(std::string_view text, std::string_view &dateTime, std::string_view &fraction,
                    std::string_view &zone)
{
    // A '0' in the shape stands for any digit; every other character must match exactly. Text
    // shorter than 19 characters fails at once.
    constexpr std::string_view kShape = "0000-00-00T00:00:00";
    if (text.size() < kShape.size())
        return false;
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        const bool digitExpected = kShape[i] == '0';
        const char c = text[i];
        if (digitExpected ? !(c >= '0' && c <= '9') : c != kShape[i])
            return false;
    }
    dateTime = text.substr(0, kShape.size());
    std::string_view rest = text.substr(kShape.size());
    fraction = {};
    if (!rest.empty() && rest.front() == '.') {
        // `find_first_not_of` returns `npos` when only digits follow, and `min` clamps that to the
        // end. For example, ".5Z" gives fraction "5" and zone "Z", while seven fraction digits
        // fail.
        const std::size_t end = std::min(rest.find_first_not_of("0123456789", 1), rest.size());
        fraction = rest.substr(1, end - 1);
        if (fraction.empty() || fraction.size() > 6)
            return false;
        rest = rest.substr(end);
    }
    zone = rest;
    if (zone == "Z")
        return true;
    // Besides "Z", only a six-character "±hh:mm" zone passes; "+0800" has five characters and
    // fails.
    return zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && isDigits(zone.substr(1, 2)) &&
           zone[3] == ':' && isDigits(zone.substr(4, 2));
}

std::string formatUTC(EnterpriseDate date)
{
    using namespace std::chrono;
    // Seconds are floored because the fraction comes from the sent text, not from the parsed time.
    const auto day = floor<days>(date);
    const year_month_day ymd{day};
    const hh_mm_ss<seconds> time{floor<seconds>(date - day)};
    const int year = static_cast<int>(ymd.year());
    // Years outside 1..9999 are refused because "%04d" would then not give exactly four digits.
    if (year < 1 || year > 9999)
        refuseSnapshot();
    char out[32];
    std::snprintf(out, sizeof out, "%04d-%02u-%02uT%02d:%02d:%02d", year, static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
    return out;
}

JSONValue snapshotText(std::string value)
{
    return JSONValue(JSONValue::Value{std::move(value)});
}

JSONValue number(std::int64_t value)
{
    // Integers are stored as doubles, as `JSONValue` holds every number.
    return JSONValue(JSONValue::Value{static_cast<double>(value)});
}

JSONValue optionalText(const std::optional<std::string> &value)
{
    // An absent value becomes null, so the seal always has the key.
    return value ? snapshotText(*value) : JSONValue();
}

} // namespace

const codec::RecordSchema<EnterpriseContractAnalysisSnapshot> &
EnterpriseContractAnalysisSnapshot::schema(std::int64_t version)
{
    using namespace codec;
    using R = Snapshot;
    // Both under the exact-key rule: an optional key is present, if only as null.
    static const RecordSchema<R> kVersionOne{
        enterpriseExactResponseRules(&checkMembers),
        inherited<R>(snapshotCommonMembers()),
    };
    static const RecordSchema<R> kVersionTwo{
        enterpriseExactResponseRules(&checkMembers),
        inherited<R>(snapshotCommonMembers()),
        optional("review_context_sha256", &R::reviewContextSHA256),
    };
    // Any version other than 2 gets the version-1 table, and `checkMembers` then rejects it.
    return version == 2 ? kVersionTwo : kVersionOne;
}

EnterpriseContractAnalysisSnapshot EnterpriseContractAnalysisSnapshot::decode(const nlohmann::json &json,
                                                                              const CodingPath &path)
{
    // The version is read before decoding because it selects which table decodes the record.
    const std::int64_t version = ObjectReader(json, path).integer(kVersionKey);
    return schema(version).decode(json, path);
}

std::string EnterpriseContractAnalysisSnapshot::canonicalCreatedAt(std::string_view createdAt)
{
    std::string_view dateTime;
    std::string_view fraction;
    std::string_view zone;
    if (!splitCreatedAt(createdAt, dateTime, fraction, zone))
        refuseSnapshot();
    const std::string zoned = std::string(dateTime) + std::string(zone);
    // The time is parsed without its fraction, which is kept as text so it is never rounded; the
    // zone offset is applied here.
    const std::optional<EnterpriseDate> date = parseInternetDateTime(zoned, FractionRule::Forbidden);
    // A sent year of 0000 is refused by its text. `formatUTC` checks only the UTC year, and a
    // negative offset can move year 0000 into year 1.
    if (!date || zoned.compare(0, 4, "0000") == 0)
        refuseSnapshot();
    std::string digits(fraction);
    // The fraction is padded with zeros to six digits: ".5" becomes "500000", and no fraction
    // becomes "000000".
    digits.resize(6, '0');
    return formatUTC(*date) + "." + digits;
}

void EnterpriseContractAnalysisSnapshot::requiringIntegrity(std::string_view scopeUserID) const
{
    // Only version 2 has a seal, and an empty scope user is refused.
    requireSnapshot(snapshotVersion == 2 && !scopeUserID.empty());
    // The seal uses its own key names ("id", "snapshot_contract") and leaves out `snapshotSHA256`,
    // the value it is compared against.
    JSONValue::Object seal{
        {"id", snapshotText(snapshotID)},
        {"snapshot_contract", snapshotText(contract)},
        {"snapshot_version", number(2)},
        {"scope_user_id", snapshotText(std::string(scopeUserID))},
        {"contract_id", snapshotText(contractID)},
        {"contract_version", number(contractVersion)},
        {"contract_content_sha256", snapshotText(contractContentSHA256)},
        {"assessment_contract", snapshotText(assessmentContract)},
        {"rule_pack_id", snapshotText(rulePackID)},
        {"rule_pack_version", snapshotText(rulePackVersion)},
        {"rule_pack_sha256", snapshotText(rulePackSHA256)},
        {"analysis_payload_sha256", snapshotText(analysisPayloadSHA256)},
        {"sequence_no", number(sequenceNumber)},
        {"previous_snapshot_sha256", optionalText(previousSnapshotSHA256)},
        {"created_by_user_id", snapshotText(createdByUserID)},
        {"created_at", snapshotText(canonicalCreatedAt(createdAt))},
        {"review_context_sha256", optionalText(reviewContextSHA256)},
    };
    requireSnapshot(EnterpriseContractCanonicalJSON::hash(JSONValue(JSONValue::Value{std::move(seal)})) ==
                    snapshotSHA256);
}

} // namespace brannoway
