#include "EnterpriseDLPPreflight.h"

#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/errors/EnterpriseResponseSchema.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/support/StrictJson.h"
#include "Brannoway/support/Text.h"
#include "Brannoway/support/ValueRules.h"

#include <nlohmann/json.hpp>

#include <set>

namespace brannoway {

namespace {

constexpr std::int64_t kMaximumFindingCount = 256;
constexpr std::size_t kMaximumFindingTypes = 64;

bool isTimestamp(std::string_view text)
{
    return parseInternetOrZonelessDateTime(text).has_value();
}

/// At most 64 kinds, each safe text of 1 to 80 characters, none twice (canonically equal
/// texts count as the same kind).
bool findingTypesAreValid(const std::vector<std::string> &types)
{
    if (types.size() > kMaximumFindingTypes)
        return false;
    std::set<std::string> seen;
    for (const std::string &type : types) {
        if (!isTrimmedPlainText(type, 1, 80) || !seen.insert(text::nfc(type)).second)
            return false;
    }
    return true;
}

template <typename Preflight>
std::optional<EnterpriseDLPPolicyBinding> policyBinding(const Preflight &preflight)
{
    if (!isTrimmedPlainText(preflight.policyReleaseID, 1, 64) ||
        !isTrimmedPlainText(preflight.policyReleaseVersion, 3, 80) ||
        preflight.policyScope != kEnterpriseDLPPolicyScope ||
        preflight.policyVersion != kEnterpriseDLPPolicyVersion || !isLowerHexSHA256(preflight.policySHA256))
        return std::nullopt;
    return EnterpriseDLPPolicyBinding{preflight.policyReleaseID, preflight.policyReleaseVersion,
                                      preflight.policyScope, preflight.policyVersion, preflight.policySHA256};
}

template <typename Preflight> EnterpriseDLPPolicyBinding requiredPolicyBinding(const Preflight &preflight)
{
    std::optional<EnterpriseDLPPolicyBinding> binding = policyBinding(preflight);
    if (!binding)
        throw EnterpriseAPIError::invalidResponse();
    return *binding;
}

/// The quick policy test shared by both document preflights.
template <typename Preflight> bool hasQuickPolicyBinding(const Preflight &preflight)
{
    const std::size_t releaseLength = text::characterCount(preflight.policyReleaseID);
    const std::size_t versionLength = text::characterCount(preflight.policyReleaseVersion);
    return releaseLength >= 1 && releaseLength <= 64 && versionLength >= 3 && versionLength <= 80 &&
           preflight.policyScope == kEnterpriseDLPPolicyScope && isLowerHexSHA256(preflight.policySHA256);
}

const std::set<std::string> kDownloadKeys{
    "clearance_id",  "status",        "policy_version", "policy_release_id",        "policy_release_version",
    "policy_scope",  "policy_sha256", "expires_at",     "document_snapshot_sha256", "export_format",
    "finding_count", "finding_types", "scan_sha256",
};

std::set<std::string> representationKeys()
{
    std::set<std::string> keys = kDownloadKeys;
    keys.insert({"representation", "recipient_user_id", "resource_selector", "exception_status"});
    return keys;
}

const std::set<std::string> kEvidenceOriginalKeys{
    "clearance_id", "status",        "policy_version",       "policy_release_id", "policy_release_version",
    "policy_scope", "policy_sha256", "expires_at",           "evidence_id",       "representation",
    "purpose",      "selection",     "text_snapshot_sha256", "finding_count",     "finding_types",
    "scan_sha256",
};

/// The verdict of a representation preflight: readable, blocked awaiting an exception, or
/// blocked but released by an approved exception. Nothing else.
bool representationVerdictIsValid(const DocumentRepresentationPreflight &preflight)
{
    if (preflight.status == "approved")
        return !preflight.exceptionStatus && preflight.findingCount == 0;
    if (preflight.status == "blocked")
        return (!preflight.exceptionStatus || *preflight.exceptionStatus == "approved") &&
               preflight.findingCount >= 1;
    return false;
}

} // namespace

void EnterpriseDLPPolicyFields::read(const ObjectReader &in)
{
    clearanceID = in.string("clearance_id");
    status = in.string("status");
    policyVersion = in.string("policy_version");
    policyReleaseID = in.string("policy_release_id");
    policyReleaseVersion = in.string("policy_release_version");
    policyScope = in.string("policy_scope");
    policySHA256 = in.string("policy_sha256");
    expiresAt = in.string("expires_at");
}

void EnterpriseDLPPolicyFields::encodeInto(nlohmann::json &json) const
{
    json["clearance_id"] = clearanceID;
    json["status"] = status;
    json["policy_version"] = policyVersion;
    json["policy_release_id"] = policyReleaseID;
    json["policy_release_version"] = policyReleaseVersion;
    json["policy_scope"] = policyScope;
    json["policy_sha256"] = policySHA256;
    json["expires_at"] = expiresAt;
}

DocumentDownloadPreflight DocumentDownloadPreflight::decode(const nlohmann::json &json,
                                                            const CodingPath &path)
{
    enterpriseRequireExactResponseKeys(json, path, kDownloadKeys);
    const ObjectReader in(json, path);
    DocumentDownloadPreflight preflight;
    preflight.read(in);
    preflight.documentSnapshotSHA256 = in.string("document_snapshot_sha256");
    preflight.exportFormat = in.string("export_format");
    preflight.findingCount = in.integer("finding_count");
    preflight.findingTypes = in.strings("finding_types");
    preflight.scanSHA256 = in.string("scan_sha256");
    try {
        (void)preflight.validated();
    } catch (const EnterpriseAPIError &) {
        throw DecodingError::dataCorrupted(path, "Invalid document DLP preflight response");
    }
    return preflight;
}

nlohmann::json DocumentDownloadPreflight::encode() const
{
    nlohmann::json json = nlohmann::json::object();
    encodeInto(json);
    json["document_snapshot_sha256"] = documentSnapshotSHA256;
    json["export_format"] = exportFormat;
    json["finding_count"] = findingCount;
    json["finding_types"] = findingTypes;
    json["scan_sha256"] = scanSHA256;
    return json;
}

const DocumentDownloadPreflight &DocumentDownloadPreflight::validated() const
{
    const bool verdictFits =
        (status == "approved" && findingCount == 0) || (status == "blocked" && findingCount >= 1);
    const bool valid = isTrimmedPlainText(clearanceID, 1, 100) && verdictFits &&
                       policyVersion == kEnterpriseDLPPolicyVersion && hasVerifiedPolicyBinding() &&
                       isTimestamp(expiresAt) && isLowerHexSHA256(documentSnapshotSHA256) &&
                       exportFormat == "txt" && findingCount >= 0 && findingCount <= kMaximumFindingCount &&
                       findingTypesAreValid(findingTypes) && isLowerHexSHA256(scanSHA256) &&
                       policyBinding(*this).has_value();
    if (!valid)
        throw EnterpriseAPIError::invalidResponse();
    return *this;
}

bool DocumentDownloadPreflight::hasVerifiedPolicyBinding() const
{
    return hasQuickPolicyBinding(*this);
}

EnterpriseDLPPolicyBinding DocumentDownloadPreflight::dlpPolicyBinding() const
{
    return requiredPolicyBinding(*this);
}

DocumentRepresentationPreflight DocumentRepresentationPreflight::decode(const nlohmann::json &json,
                                                                        const CodingPath &path)
{
    static const std::set<std::string> keys = representationKeys();
    enterpriseRequireExactResponseKeys(json, path, keys);
    const ObjectReader in(json, path);
    DocumentRepresentationPreflight preflight;
    preflight.read(in);
    preflight.documentSnapshotSHA256 = in.string("document_snapshot_sha256");
    preflight.exportFormat = in.string("export_format");
    preflight.representation = in.string("representation");
    preflight.recipientUserID = in.string("recipient_user_id");
    preflight.resourceSelector = in.string("resource_selector");
    preflight.findingCount = in.integer("finding_count");
    preflight.findingTypes = in.strings("finding_types");
    preflight.scanSHA256 = in.string("scan_sha256");
    preflight.exceptionStatus = in.optionalString("exception_status");
    try {
        (void)preflight.validated();
    } catch (const EnterpriseAPIError &) {
        throw DecodingError::dataCorrupted(path, "Invalid document representation DLP preflight response");
    }
    return preflight;
}

const DocumentRepresentationPreflight &DocumentRepresentationPreflight::validated() const
{
    const bool valid = representationVerdictIsValid(*this) && isTrimmedPlainText(clearanceID, 1, 100) &&
                       policyVersion == kEnterpriseDLPPolicyVersion && hasQuickPolicyBinding(*this) &&
                       isTimestamp(expiresAt) && isLowerHexSHA256(documentSnapshotSHA256) &&
                       exportFormat == "json_content" && representation == "json_content" &&
                       isTrimmedPlainText(recipientUserID, 1, 120) && resourceSelector == "document" &&
                       findingCount >= 0 && findingCount <= kMaximumFindingCount &&
                       findingTypesAreValid(findingTypes) && isLowerHexSHA256(scanSHA256) &&
                       policyBinding(*this).has_value();
    if (!valid)
        throw EnterpriseAPIError::invalidResponse();
    return *this;
}

bool DocumentRepresentationPreflight::requiresExceptionApproval() const
{
    return status == "blocked" && !exceptionStatus;
}

bool DocumentRepresentationPreflight::isReadAuthorized() const
{
    return status == "approved" || exceptionStatus == "approved";
}

EnterpriseDLPPolicyBinding DocumentRepresentationPreflight::dlpPolicyBinding() const
{
    return requiredPolicyBinding(*this);
}

EnterpriseEvidenceOriginalPreflight EnterpriseEvidenceOriginalPreflight::decode(const nlohmann::json &json,
                                                                                const CodingPath &path)
{
    enterpriseRequireExactResponseKeys(json, path, kEvidenceOriginalKeys);
    const ObjectReader in(json, path);
    EnterpriseEvidenceOriginalPreflight preflight;
    preflight.read(in);
    preflight.evidenceID = in.string("evidence_id");
    preflight.representation = in.string("representation");
    preflight.purpose = in.string("purpose");
    const CodingPath selectionPath = in.at("selection");
    for (const auto &member : readObject(in.required("selection", "object"), selectionPath).items())
        preflight.selection.emplace(member.key(),
                                    JSONValue::decode(member.value(), selectionPath.key(member.key())));
    preflight.textSnapshotSHA256 = in.string("text_snapshot_sha256");
    preflight.findingCount = in.integer("finding_count");
    preflight.findingTypes = in.strings("finding_types");
    preflight.scanSHA256 = in.string("scan_sha256");
    return preflight;
}

nlohmann::json EnterpriseEvidenceOriginalPreflight::encode() const
{
    nlohmann::json json = nlohmann::json::object();
    encodeInto(json);
    json["evidence_id"] = evidenceID;
    json["representation"] = representation;
    json["purpose"] = purpose;
    json["selection"] = JSONValue(JSONValue::Value{selection}).encode();
    json["text_snapshot_sha256"] = textSnapshotSHA256;
    json["finding_count"] = findingCount;
    json["finding_types"] = findingTypes;
    json["scan_sha256"] = scanSHA256;
    return json;
}

EnterpriseDLPPolicyBinding EnterpriseEvidenceOriginalPreflight::validatedDLPBinding() const
{
    const bool valid = status == "blocked" && findingCount >= 1 && findingCount <= kMaximumFindingCount &&
                       findingTypesAreValid(findingTypes) && isTrimmedPlainText(clearanceID, 1, 100) &&
                       isTimestamp(expiresAt) && isLowerHexSHA256(textSnapshotSHA256) &&
                       isLowerHexSHA256(scanSHA256);
    if (!valid)
        throw EnterpriseAPIError::invalidResponse();
    return requiredPolicyBinding(*this);
}

DocumentDownloadPreflightRequest DocumentDownloadPreflightRequest::decode(const nlohmann::json &json,
                                                                          const CodingPath &path)
{
    const ObjectReader in(json, path);
    return DocumentDownloadPreflightRequest{in.string("export_format")};
}

nlohmann::json DocumentDownloadPreflightRequest::encode() const
{
    return nlohmann::json{{"export_format", exportFormat}};
}

nlohmann::json DocumentRepresentationPreflightRequest::encode() const
{
    return nlohmann::json{{"representation", representation}};
}

} // namespace brannoway
