/*
 * Defines the wire schemas of the three DLP preflight answers and their request bodies, and the
 * checks that decide whether a preflight is fit and which policy binding it carries. All three
 * answers inherit the policy fields of `EnterpriseDLPPolicyFields`. The two document preflights
 * hand their schema a check that runs `validated()` and turns its `invalidResponse` into a
 * data-corrupted decoding error. The evidence preflight gets no check and is judged only by
 * `validatedDLPBinding`. `policyBinding` is the strict policy test, and the binding it returns is
 * what the exception calls compare answers with.
 */
#include "EnterpriseDLPPreflight.h"

#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/errors/EnterpriseResponseSchema.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"
#include "Brannoway/support/Text.h"
#include "Brannoway/support/ValueRules.h"

#include <set>

namespace brannoway {

namespace {

// Findings per preflight may range from 0 to 256; blocked verdicts further need at least 1.
constexpr std::int64_t kMaximumFindingCount = 256;
constexpr std::size_t kMaximumFindingTypes = 64;

/// At most 64 kinds, each safe text of 1 to 80 characters, none twice (canonically equal
/// texts count as the same kind).
bool findingTypesAreValid(const std::vector<std::string> &types)
{
    // An empty list passes, even alongside a positive finding count.
    if (types.size() > kMaximumFindingTypes)
        return false;
    std::set<std::string> seen;
    for (const std::string &type : types) {
        // Each kind must be trimmed plain text of 1 to 80 characters and new in NFC form; for
        // example, the same text in composed and decomposed form fails at the second insert.
        if (!isTrimmedPlainText(type, 1, 80) || !seen.insert(text::nfc(type)).second)
            return false;
    }
    return true;
}

template <typename Preflight>
std::optional<EnterpriseDLPPolicyBinding> policyBinding(const Preflight &preflight)
{
    // Strict test: release identifier of 1 to 64 and release version of 3 to 80 characters of
    // trimmed plain text, scope and policy version equal to the fixed constants, and a lowercase
    // hex SHA-256 digest. Any miss gives no binding rather than a throw.
    if (!isTrimmedPlainText(preflight.policyReleaseID, 1, 64) ||
        !isTrimmedPlainText(preflight.policyReleaseVersion, 3, 80) ||
        preflight.policyScope != kEnterpriseDLPPolicyScope ||
        preflight.policyVersion != kEnterpriseDLPPolicyVersion || !isLowerHexSHA256(preflight.policySHA256))
        return std::nullopt;
    return EnterpriseDLPPolicyBinding{preflight.policyReleaseID, preflight.policyReleaseVersion,
                                      preflight.policyScope, preflight.policyVersion, preflight.policySHA256};
}

// Throwing form of `policyBinding`, used where a binding is required: a preflight without one is
// `invalidResponse`.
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
    // Tests lengths only, in characters. Unlike `policyBinding`, it checks neither trimming, plain
    // text nor the policy version, and both `validated()` methods also call `policyBinding`.
    const std::size_t releaseLength = text::characterCount(preflight.policyReleaseID);
    const std::size_t versionLength = text::characterCount(preflight.policyReleaseVersion);
    return releaseLength >= 1 && releaseLength <= 64 && versionLength >= 3 && versionLength <= 80 &&
           preflight.policyScope == kEnterpriseDLPPolicyScope && isLowerHexSHA256(preflight.policySHA256);
}

/// The verdict of a representation preflight: readable, blocked awaiting an exception, or
/// blocked but released by an approved exception. Nothing else.
bool representationVerdictIsValid(const DocumentRepresentationPreflight &preflight)
{
    // Approved needs no exception status and zero findings; blocked needs at least one finding and
    // either no exception status or "approved". For example, blocked with status "pending", or
    // blocked with zero findings, is refused.
    if (preflight.status == "approved")
        return !preflight.exceptionStatus && preflight.findingCount == 0;
    if (preflight.status == "blocked")
        return (!preflight.exceptionStatus || *preflight.exceptionStatus == "approved") &&
               preflight.findingCount >= 1;
    return false;
}

/// Checks a preflight with its own `validated()`; a refused one is the data-corrupted error
/// `description`.
template <typename Preflight> void checkPreflight(const Preflight &preflight, std::string_view description)
{
    // Only `EnterpriseAPIError` is translated; anything else thrown by `validated()` propagates
    // unchanged.
    try {
        (void)preflight.validated();
    } catch (const EnterpriseAPIError &) {
        throw DecodingError::dataCorrupted({}, std::string(description));
    }
}

void checkDownload(const DocumentDownloadPreflight &preflight)
{
    checkPreflight(preflight, "Invalid document DLP preflight response");
}

void checkRepresentation(const DocumentRepresentationPreflight &preflight)
{
    checkPreflight(preflight, "Invalid document representation DLP preflight response");
}

} // namespace

bool enterpriseDLPExpiryIsReadable(std::string_view expiresAt)
{
    // Readable means only that the text parses as an internet or zoneless date time; whether that
    // time has passed is not checked here.
    return parseInternetOrZonelessDateTime(expiresAt).has_value();
}

// Fields shared by all three preflights, all required and compared byte for byte.
BRANNOWAY_RECORD_SCHEMA(EnterpriseDLPPolicyFields)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("clearance_id", &R::clearanceID),
        required("status", &R::status),
        required("policy_version", &R::policyVersion),
        required("policy_release_id", &R::policyReleaseID),
        required("policy_release_version", &R::policyReleaseVersion),
        required("policy_scope", &R::policyScope),
        required("policy_sha256", &R::policySHA256),
        required("expires_at", &R::expiresAt),
    };
}

// The rules get `checkDownload`, which turns a refusal by `validated()` into the data-corrupted
// error "Invalid document DLP preflight response".
BRANNOWAY_RECORD_DEFINITION(DocumentDownloadPreflight)
{
    return RecordSchema<R>{
        enterpriseExactResponseRules(&checkDownload, ExactKeys::EveryKey, Equality::Bytes),
        inherited<R>(EnterpriseDLPPolicyFields::schema()),
        required("document_snapshot_sha256", &R::documentSnapshotSHA256),
        required("export_format", &R::exportFormat),
        required("finding_count", &R::findingCount),
        required("finding_types", &R::findingTypes),
        required("scan_sha256", &R::scanSHA256),
    };
}

const DocumentDownloadPreflight &DocumentDownloadPreflight::validated() const
{
    // For example, status "blocked" with 0 findings, or "approved" with 2, fails here whatever the
    // other fields hold.
    const bool verdictFits =
        (status == "approved" && findingCount == 0) || (status == "blocked" && findingCount >= 1);
    const bool valid = isTrimmedPlainText(clearanceID, 1, 100) && verdictFits &&
                       policyVersion == kEnterpriseDLPPolicyVersion && hasVerifiedPolicyBinding() &&
                       enterpriseDLPExpiryIsReadable(expiresAt) && isLowerHexSHA256(documentSnapshotSHA256) &&
                       exportFormat == "txt" && findingCount >= 0 && findingCount <= kMaximumFindingCount &&
                       findingTypesAreValid(findingTypes) && isLowerHexSHA256(scanSHA256) &&
                       policyBinding(*this).has_value();
    if (!valid)
        throw EnterpriseAPIError::invalidResponse();
    return *this;
}

// Only the quick length, scope and digest test of `hasQuickPolicyBinding`.
bool DocumentDownloadPreflight::hasVerifiedPolicyBinding() const
{
    return hasQuickPolicyBinding(*this);
}

EnterpriseDLPPolicyBinding DocumentDownloadPreflight::dlpPolicyBinding() const
{
    return requiredPolicyBinding(*this);
}

BRANNOWAY_DECODED_RECORD_DEFINITION(DocumentRepresentationPreflight)
{
    return RecordSchema<R>{
        enterpriseExactResponseRules<R>(&checkRepresentation, ExactKeys::EveryKey, Equality::Bytes),
        inherited<R>(EnterpriseDLPPolicyFields::schema()),
        required("document_snapshot_sha256", &R::documentSnapshotSHA256),
        required("export_format", &R::exportFormat),
        required("representation", &R::representation),
        required("recipient_user_id", &R::recipientUserID),
        required("resource_selector", &R::resourceSelector),
        required("finding_count", &R::findingCount),
        required("finding_types", &R::findingTypes),
        required("scan_sha256", &R::scanSHA256),
        optional("exception_status", &R::exceptionStatus),
    };
}

const DocumentRepresentationPreflight &DocumentRepresentationPreflight::validated() const
{
    // A read preflight must name "json_content" as both export format and representation, target
    // the "document" selector, and name a recipient of 1 to 120 characters, the field the
    // workspace request compares with the member.
    const bool valid = representationVerdictIsValid(*this) && isTrimmedPlainText(clearanceID, 1, 100) &&
                       policyVersion == kEnterpriseDLPPolicyVersion && hasQuickPolicyBinding(*this) &&
                       enterpriseDLPExpiryIsReadable(expiresAt) && isLowerHexSHA256(documentSnapshotSHA256) &&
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
    // True for exactly the read preflights that `requestDLPException` accepts for filing: blocked
    // and without an exception status.
    return status == "blocked" && !exceptionStatus;
}

bool DocumentRepresentationPreflight::isReadAuthorized() const
{
    // An absent `exceptionStatus` compares unequal to "approved", so a blocked preflight reads
    // only once its exception is approved; blocked with "approved" gives true, blocked with none
    // gives false.
    return status == "approved" || exceptionStatus == "approved";
}

EnterpriseDLPPolicyBinding DocumentRepresentationPreflight::dlpPolicyBinding() const
{
    return requiredPolicyBinding(*this);
}

// No check is handed to the rules (`nullptr`), so decoding does not judge the verdict;
// `validatedDLPBinding` does that when an exception is filed.
BRANNOWAY_RECORD_DEFINITION(EnterpriseEvidenceOriginalPreflight)
{
    return RecordSchema<R>{
        enterpriseExactResponseRules<R>(nullptr, ExactKeys::EveryKey, Equality::Bytes),
        inherited<R>(EnterpriseDLPPolicyFields::schema()),
        required("evidence_id", &R::evidenceID),
        required("representation", &R::representation),
        required("purpose", &R::purpose),
        required("selection", &R::selection),
        required("text_snapshot_sha256", &R::textSnapshotSHA256),
        required("finding_count", &R::findingCount),
        required("finding_types", &R::findingTypes),
        required("scan_sha256", &R::scanSHA256),
    };
}

EnterpriseDLPPolicyBinding EnterpriseEvidenceOriginalPreflight::validatedDLPBinding() const
{
    // Only a blocked evidence preflight passes: 1 to 256 findings, valid kinds, a readable expiry
    // and lowercase hex digests. `requiredPolicyBinding` then checks the policy fields and throws
    // `invalidResponse` on a miss.
    const bool valid = status == "blocked" && findingCount >= 1 && findingCount <= kMaximumFindingCount &&
                       findingTypesAreValid(findingTypes) && isTrimmedPlainText(clearanceID, 1, 100) &&
                       enterpriseDLPExpiryIsReadable(expiresAt) && isLowerHexSHA256(textSnapshotSHA256) &&
                       isLowerHexSHA256(scanSHA256);
    if (!valid)
        throw EnterpriseAPIError::invalidResponse();
    return requiredPolicyBinding(*this);
}

// Body asking for a download preflight: only `export_format`.
BRANNOWAY_RECORD_DEFINITION(DocumentDownloadPreflightRequest)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("export_format", &R::exportFormat),
    };
}

// Body asking for a read preflight: only `representation`.
BRANNOWAY_SENT_RECORD_DEFINITION(DocumentRepresentationPreflightRequest)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("representation", &R::representation),
    };
}

} // namespace brannoway
