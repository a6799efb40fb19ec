/*
 * Builds the request bodies for the entity due-diligence writes and checks them before any is
 * sent. Each make tests every text argument for valid UTF-8, then applies that command's field
 * rules in order, and throws invalidCommand with the command's single message at the first
 * failure. Only after all checks pass does it fill a body from the moved arguments, keeping
 * trimmed, deduplicated or dropped values where the rules call for them. Each schema() returns a
 * static table, built on first call, that binds wire field names to members as required or
 * optional.
 */
#include "EnterpriseEntityDiligenceCommands.h"

#include "Brannoway/diligence/EnterpriseEntityDiligenceContract.h"
#include "Brannoway/errors/EnterpriseEntityDiligenceContractError.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/Text.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <utility>

namespace brannoway {

using namespace codec;

namespace {

// Each command has one message, passed to invalidCommand for every check of that command, so the
// message tells which command failed but not which field.
constexpr std::string_view kSubjectRefusal = "请完整填写主体并确认仅作人工登记。";
constexpr std::string_view kAuthorizationRefusal = "请补齐授权依据、期限和最小化确认。";
constexpr std::string_view kRevocationRefusal = "撤销授权需要当前版本、原因、证据摘要与无外部副作用确认。";
constexpr std::string_view kSnapshotRefusal = "来源快照必须绑定有效授权、受控文档摘要和溯源说明。";
constexpr std::string_view kRelationshipRefusal =
    "关系必须绑定授权、来源快照和唯一的关联主体标识，且不得由系统推断。";
constexpr std::string_view kCorrectionRefusal = "更正申请必须绑定来源、说明、证据摘要并确认不静默覆盖。";
constexpr std::string_view kResolutionRefusal = "更正复核需要当前版本、决定、证据摘要与历史保留确认。";

// The only entity types a subject may name, matched byte for byte.
constexpr std::array<std::string_view, 5> kEntityTypes = {"company", "law_firm", "nonprofit",
                                                          "government_body", "other_organization"};
// Default upper bound of hasCommandLength, so callers giving only a minimum get no maximum.
constexpr std::size_t kUnbounded = std::numeric_limits<std::size_t>::max();

void refuseUnless(bool holds, std::string_view refusal)
{
    // The error carries only the message given; each make stops at its first failed check and
    // builds nothing.
    if (!holds)
        throw EnterpriseEntityDiligenceContractError::invalidCommand(std::string(refusal));
}

/// `minimum` to `maximum` characters (grapheme clusters), measured as given.
bool hasCommandLength(std::string_view text, std::size_t minimum, std::size_t maximum = kUnbounded)
{
    // Counts grapheme clusters of the text as passed, with no trimming; callers that trim do so
    // before calling.
    const std::size_t length = text::characterCount(text);
    return length >= minimum && length <= maximum;
}

// Two overloads let fixed argument lists and vector fields, such as aliases and categories, share
// one UTF-8 test.
bool validTexts(std::initializer_list<std::string_view> texts)
{
    return std::all_of(texts.begin(), texts.end(), [](std::string_view t) { return text::isValidUtf8(t); });
}

bool validTexts(const std::vector<std::string> &texts)
{
    return std::all_of(texts.begin(), texts.end(), [](const std::string &t) { return text::isValidUtf8(t); });
}

bool validText(const std::optional<std::string> &text)
{
    // An absent optional counts as valid; only a present value is tested.
    return !text || text::isValidUtf8(*text);
}

bool isCommandInstant(std::string_view text)
{
    // Every timestamp in a command is held to the contract's ISO 8601 test and kept as the
    // caller's text.
    return EnterpriseEntityDiligenceContract::isISO8601(text);
}

/// The Unicode Uppercase property (capital letters of any script).
bool isUppercase(char32_t scalar)
{
    // Asks ICU's u_hasBinaryProperty, so capitals of non-Latin scripts pass too.
    return u_hasBinaryProperty(static_cast<UChar32>(scalar), UCHAR_UPPERCASE);
}

/// 2 to 32 characters; the first scalar upper-case; every scalar upper-case, of a Unicode
/// numeric type, or "-".
bool isJurisdictionCode(std::string_view code)
{
    // The length check comes first and guarantees at least two clusters, so scalars.front() below
    // is never read from an empty string.
    if (!hasCommandLength(code, 2, 32))
        return false;
    const std::u32string scalars = text::toScalars(code);
    // Examples: "US" and "GB-ENG" pass; "us" fails here, and so does "1A" because a digit leads.
    if (!isUppercase(scalars.front()))
        return false;
    return std::all_of(scalars.begin(), scalars.end(), [](char32_t scalar) {
        // Digits of any script count through hasNumericType; "-" is the only punctuation let
        // through.
        return scalar == U'-' || isUppercase(scalar) || text::hasNumericType(scalar);
    });
}

/// Canonically equal categories are one (the first given is kept), sorted by the scalars of
/// their canonical forms.
std::vector<std::string> uniqueSortedCategories(std::vector<std::string> categories)
{
    // Each category is paired with its NFC form, which is the key for both sorting and duplicate
    // removal, while the original text is what survives.
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(categories.size());
    for (std::string &category : categories)
        keyed.emplace_back(text::nfc(category), std::move(category));
    // UTF-8 byte order is scalar order; a stable sort keeps the first of equal forms in front.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    // std::unique keeps the first of each run of equal keys, which the stable sort left in given
    // order: ["b", "a", "b"] becomes ["a", "b"], and a precomposed "é" given before "e" plus a
    // combining accent keeps the precomposed one.
    keyed.erase(std::unique(keyed.begin(), keyed.end(),
                            [](const auto &a, const auto &b) { return a.first == b.first; }),
                keyed.end());
    // The categories come back in their original spelling, not as their NFC keys.
    std::vector<std::string> result;
    result.reserve(keyed.size());
    for (auto &[form, category] : keyed)
        result.push_back(std::move(category));
    return result;
}

} // namespace

// Subject.

const RecordSchema<EnterpriseEntitySubjectCreate> &EnterpriseEntitySubjectCreate::schema()
{
    using R = EnterpriseEntitySubjectCreate;
    // Built on first call and reused; each entry binds a wire field name to a member, and all
    // seven subject fields are required.
    static const RecordSchema<R> kSchema{
        required("entity_type", &R::m_entityType),
        required("legal_name", &R::m_legalName),
        required("jurisdiction_code", &R::m_jurisdictionCode),
        required("registration_identifier_sha256", &R::m_registrationIdentifierSHA256),
        required("registration_identifier_masked", &R::m_registrationIdentifierMasked),
        required("aliases", &R::m_aliases),
        required("confirm_manual_record_only", &R::m_confirmManualRecordOnly),
    };
    return kSchema;
}

EnterpriseEntitySubjectCreate
EnterpriseEntitySubjectCreate::make(std::string entityType, std::string legalName,
                                    std::string jurisdictionCode, std::string registrationIdentifierSHA256,
                                    std::string registrationIdentifierMasked,
                                    std::vector<std::string> aliases, bool confirmManualRecordOnly)
{
    // UTF-8 is checked first so the character counting and scalar splitting below only see
    // well-formed text.
    refuseUnless(validTexts({entityType, legalName, jurisdictionCode, registrationIdentifierSHA256,
                             registrationIdentifierMasked}) &&
                     validTexts(aliases),
                 kSubjectRefusal);
    // Exact match against the five entity types, with no case folding or trimming.
    refuseUnless(std::find(kEntityTypes.begin(), kEntityTypes.end(), entityType) != kEntityTypes.end(),
                 kSubjectRefusal);
    // The name is trimmed before measuring and the trimmed form is what the body keeps; "  A  "
    // has one character after trimming and is refused.
    std::string trimmedName = text::trimmed(legalName);
    refuseUnless(hasCommandLength(trimmedName, 2, 200), kSubjectRefusal);
    // The jurisdiction code is measured as given, untrimmed.
    refuseUnless(isJurisdictionCode(jurisdictionCode), kSubjectRefusal);
    // The registration identifier arrives only as a digest that must pass isLowerHexSHA256, beside
    // a masked form; neither body field holds it raw.
    refuseUnless(isLowerHexSHA256(registrationIdentifierSHA256), kSubjectRefusal);
    // The masked identifier must be 4 to 64 characters; only its length is checked.
    refuseUnless(hasCommandLength(registrationIdentifierMasked, 4, 64), kSubjectRefusal);
    // Up to 20 aliases; each alias only has to be valid UTF-8, and order and duplicates are kept.
    refuseUnless(aliases.size() <= 20, kSubjectRefusal);
    // The confirmation must be true; a false one is refused.
    refuseUnless(confirmManualRecordOnly, kSubjectRefusal);

    // The body is filled only after every check has passed, from the moved arguments.
    EnterpriseEntitySubjectCreate body;
    body.m_entityType = std::move(entityType);
    body.m_legalName = std::move(trimmedName);
    body.m_jurisdictionCode = std::move(jurisdictionCode);
    body.m_registrationIdentifierSHA256 = std::move(registrationIdentifierSHA256);
    body.m_registrationIdentifierMasked = std::move(registrationIdentifierMasked);
    body.m_aliases = std::move(aliases);
    body.m_confirmManualRecordOnly = confirmManualRecordOnly;
    return body;
}

BRANNOWAY_RECORD_ENCODE(EnterpriseEntitySubjectCreate)
BRANNOWAY_RECORD_EQUAL(EnterpriseEntitySubjectCreate)

// Authorization.

const RecordSchema<EnterpriseEntityAuthorizationCreate> &EnterpriseEntityAuthorizationCreate::schema()
{
    using R = EnterpriseEntityAuthorizationCreate;
    // Ten required fields; allowed_categories holds the order uniqueSortedCategories gives, not
    // the caller's.
    static const RecordSchema<R> kSchema{
        required("lawful_purpose", &R::m_lawfulPurpose),
        required("legal_basis_code", &R::m_legalBasisCode),
        required("purpose_description", &R::m_purposeDescription),
        required("allowed_categories", &R::m_allowedCategories),
        required("authorization_evidence_sha256", &R::m_authorizationEvidenceSHA256),
        required("data_subject_notice_state", &R::m_dataSubjectNoticeState),
        required("valid_from", &R::m_validFrom),
        required("expires_at", &R::m_expiresAt),
        required("retention_until", &R::m_retentionUntil),
        required("confirm_scope_and_minimization", &R::m_confirmScopeAndMinimization),
    };
    return kSchema;
}

EnterpriseEntityAuthorizationCreate EnterpriseEntityAuthorizationCreate::make(
    std::string lawfulPurpose, std::string legalBasisCode, std::string purposeDescription,
    std::vector<std::string> allowedCategories, std::string authorizationEvidenceSHA256,
    std::string dataSubjectNoticeState, std::string validFrom, std::string expiresAt,
    std::string retentionUntil, bool confirmScopeAndMinimization)
{
    // Lawful purpose, legal basis code and notice state are checked only as UTF-8.
    refuseUnless(validTexts({lawfulPurpose, legalBasisCode, purposeDescription, authorizationEvidenceSHA256,
                             dataSubjectNoticeState, validFrom, expiresAt, retentionUntil}) &&
                     validTexts(allowedCategories),
                 kAuthorizationRefusal);
    // The description must have something left after trimming, and the trimmed text is kept; a
    // description of only spaces is refused.
    std::string trimmedDescription = text::trimmed(purposeDescription);
    refuseUnless(!trimmedDescription.empty(), kAuthorizationRefusal);
    // Emptiness is tested before deduplication, but duplicates cannot empty a non-empty list, so
    // at least one category remains.
    refuseUnless(!allowedCategories.empty(), kAuthorizationRefusal);
    refuseUnless(isLowerHexSHA256(authorizationEvidenceSHA256), kAuthorizationRefusal);
    // All three instants must pass the ISO 8601 test; their order relative to each other is not
    // compared here.
    refuseUnless(isCommandInstant(validFrom) && isCommandInstant(expiresAt) &&
                     isCommandInstant(retentionUntil),
                 kAuthorizationRefusal);
    refuseUnless(confirmScopeAndMinimization, kAuthorizationRefusal);

    EnterpriseEntityAuthorizationCreate body;
    body.m_lawfulPurpose = std::move(lawfulPurpose);
    body.m_legalBasisCode = std::move(legalBasisCode);
    body.m_purposeDescription = std::move(trimmedDescription);
    // Duplicates by canonical form are dropped and the rest sorted, e.g. ["kyc", "aml", "kyc"]
    // becomes ["aml", "kyc"].
    body.m_allowedCategories = uniqueSortedCategories(std::move(allowedCategories));
    body.m_authorizationEvidenceSHA256 = std::move(authorizationEvidenceSHA256);
    body.m_dataSubjectNoticeState = std::move(dataSubjectNoticeState);
    body.m_validFrom = std::move(validFrom);
    body.m_expiresAt = std::move(expiresAt);
    body.m_retentionUntil = std::move(retentionUntil);
    body.m_confirmScopeAndMinimization = confirmScopeAndMinimization;
    return body;
}

BRANNOWAY_RECORD_ENCODE(EnterpriseEntityAuthorizationCreate)
BRANNOWAY_RECORD_EQUAL(EnterpriseEntityAuthorizationCreate)

// Revocation.

const RecordSchema<EnterpriseEntityAuthorizationRevoke> &EnterpriseEntityAuthorizationRevoke::schema()
{
    using R = EnterpriseEntityAuthorizationRevoke;
    static const RecordSchema<R> kSchema{
        required("expected_version", &R::m_expectedVersion),
        required("revocation_reason", &R::m_revocationReason),
        required("revocation_evidence_sha256", &R::m_revocationEvidenceSHA256),
        required("confirm_no_external_revocation_side_effect", &R::m_confirmNoExternalRevocationSideEffect),
    };
    return kSchema;
}

EnterpriseEntityAuthorizationRevoke
EnterpriseEntityAuthorizationRevoke::make(std::int64_t expectedVersion, std::string revocationReason,
                                          std::string revocationEvidenceSHA256,
                                          bool confirmNoExternalRevocationSideEffect)
{
    refuseUnless(validTexts({revocationReason, revocationEvidenceSHA256}), kRevocationRefusal);
    // Versions start at 1; 0 or a negative value is refused.
    refuseUnless(expectedVersion >= 1, kRevocationRefusal);
    // The reason is measured after trimming but kept as given: " x " (one character once trimmed)
    // is refused, while "  ok  " passes and keeps its spaces.
    refuseUnless(hasCommandLength(text::trimmed(revocationReason), 2), kRevocationRefusal);
    refuseUnless(isLowerHexSHA256(revocationEvidenceSHA256), kRevocationRefusal);
    refuseUnless(confirmNoExternalRevocationSideEffect, kRevocationRefusal);

    EnterpriseEntityAuthorizationRevoke body;
    body.m_expectedVersion = expectedVersion;
    body.m_revocationReason = std::move(revocationReason);
    body.m_revocationEvidenceSHA256 = std::move(revocationEvidenceSHA256);
    body.m_confirmNoExternalRevocationSideEffect = confirmNoExternalRevocationSideEffect;
    return body;
}

BRANNOWAY_RECORD_ENCODE(EnterpriseEntityAuthorizationRevoke)
BRANNOWAY_RECORD_EQUAL(EnterpriseEntityAuthorizationRevoke)

// Snapshot.

const RecordSchema<EnterpriseEntitySnapshotCreate> &EnterpriseEntitySnapshotCreate::schema()
{
    using R = EnterpriseEntitySnapshotCreate;
    // Thirteen fields; effective_at is the only optional one.
    static const RecordSchema<R> kSchema{
        required("authorization_id", &R::m_authorizationID),
        required("category", &R::m_category),
        required("source_type", &R::m_sourceType),
        required("source_publisher", &R::m_sourcePublisher),
        required("source_reference_sha256", &R::m_sourceReferenceSHA256),
        required("source_receipt_sha256", &R::m_sourceReceiptSHA256),
        required("payload_sha256", &R::m_payloadSHA256),
        required("captured_at", &R::m_capturedAt),
        optional("effective_at", &R::m_effectiveAt),
        required("expires_at", &R::m_expiresAt),
        required("verification_state", &R::m_verificationState),
        required("provenance_note", &R::m_provenanceNote),
        required("confirm_document_import_only", &R::m_confirmDocumentImportOnly),
    };
    return kSchema;
}

EnterpriseEntitySnapshotCreate EnterpriseEntitySnapshotCreate::make(
    std::string authorizationID, std::string category, std::string sourceType, std::string sourcePublisher,
    std::string sourceReferenceSHA256, std::string sourceReceiptSHA256, std::string payloadSHA256,
    std::string capturedAt, std::optional<std::string> effectiveAt, std::string expiresAt,
    std::string verificationState, std::string provenanceNote, bool confirmDocumentImportOnly)
{
    // effectiveAt is tested for UTF-8 only when present.
    refuseUnless(validTexts({authorizationID, category, sourceType, sourcePublisher, sourceReferenceSHA256,
                             sourceReceiptSHA256, payloadSHA256, capturedAt, expiresAt, verificationState,
                             provenanceNote}) &&
                     validText(effectiveAt),
                 kSnapshotRefusal);
    // The authorization ID only has to be non-empty; no further format is checked.
    refuseUnless(!authorizationID.empty(), kSnapshotRefusal);
    // Minimum lengths count characters without trimming: a publisher needs 2 and the provenance
    // note 8.
    refuseUnless(hasCommandLength(sourcePublisher, 2), kSnapshotRefusal);
    // The reference, receipt and payload digests must each pass the lower-case hex SHA-256 test.
    refuseUnless(isLowerHexSHA256(sourceReferenceSHA256) && isLowerHexSHA256(sourceReceiptSHA256) &&
                     isLowerHexSHA256(payloadSHA256),
                 kSnapshotRefusal);
    refuseUnless(isCommandInstant(capturedAt), kSnapshotRefusal);
    // An absent effective time passes; a present one must be an ISO 8601 instant like the others.
    refuseUnless(!effectiveAt || isCommandInstant(*effectiveAt), kSnapshotRefusal);
    refuseUnless(isCommandInstant(expiresAt), kSnapshotRefusal);
    refuseUnless(hasCommandLength(provenanceNote, 8), kSnapshotRefusal);
    // Category, source type and verification state are checked only as UTF-8 before this point.
    refuseUnless(confirmDocumentImportOnly, kSnapshotRefusal);

    EnterpriseEntitySnapshotCreate body;
    body.m_authorizationID = std::move(authorizationID);
    body.m_category = std::move(category);
    body.m_sourceType = std::move(sourceType);
    body.m_sourcePublisher = std::move(sourcePublisher);
    body.m_sourceReferenceSHA256 = std::move(sourceReferenceSHA256);
    body.m_sourceReceiptSHA256 = std::move(sourceReceiptSHA256);
    body.m_payloadSHA256 = std::move(payloadSHA256);
    body.m_capturedAt = std::move(capturedAt);
    body.m_effectiveAt = std::move(effectiveAt);
    body.m_expiresAt = std::move(expiresAt);
    body.m_verificationState = std::move(verificationState);
    body.m_provenanceNote = std::move(provenanceNote);
    body.m_confirmDocumentImportOnly = confirmDocumentImportOnly;
    return body;
}

BRANNOWAY_RECORD_ENCODE(EnterpriseEntitySnapshotCreate)
BRANNOWAY_RECORD_EQUAL(EnterpriseEntitySnapshotCreate)

// Relationship.

const RecordSchema<EnterpriseEntityRelationshipCreate> &EnterpriseEntityRelationshipCreate::schema()
{
    using R = EnterpriseEntityRelationshipCreate;
    // make assigns only one of the two related-party members.
    static const RecordSchema<R> kSchema{
        required("authorization_id", &R::m_authorizationID),
        required("source_snapshot_id", &R::m_sourceSnapshotID),
        optional("related_subject_id", &R::m_relatedSubjectID),
        optional("related_party_reference_sha256", &R::m_relatedPartyReferenceSHA256),
        required("related_party_display_name", &R::m_relatedPartyDisplayName),
        required("relationship_type", &R::m_relationshipType),
        optional("ownership_basis_points", &R::m_ownershipBasisPoints),
        optional("valid_from", &R::m_validFrom),
        optional("valid_until", &R::m_validUntil),
        required("confirm_no_inference", &R::m_confirmNoInference),
    };
    return kSchema;
}

EnterpriseEntityRelationshipCreate EnterpriseEntityRelationshipCreate::make(
    std::string authorizationID, std::string sourceSnapshotID, std::optional<std::string> relatedSubjectID,
    std::optional<std::string> relatedPartyReferenceSHA256, std::string relatedPartyDisplayName,
    std::string relationshipType, std::optional<std::int64_t> ownershipBasisPoints,
    std::optional<std::string> validFrom, std::optional<std::string> validUntil, bool confirmNoInference)
{
    refuseUnless(validTexts({authorizationID, sourceSnapshotID, relatedPartyDisplayName, relationshipType}) &&
                     validText(relatedSubjectID) && validText(relatedPartyReferenceSHA256) &&
                     validText(validFrom) && validText(validUntil),
                 kRelationshipRefusal);
    // A subject counts as given only when non-empty, and a reference only when it is well-formed
    // lower-case hex SHA-256.
    const bool subjectGiven = relatedSubjectID && !relatedSubjectID->empty();
    const bool referenceGiven = relatedPartyReferenceSHA256 && isLowerHexSHA256(*relatedPartyReferenceSHA256);
    refuseUnless(!authorizationID.empty(), kRelationshipRefusal);
    refuseUnless(!sourceSnapshotID.empty(), kRelationshipRefusal);
    // Exactly one must count as given: subject "s2" with no reference passes, and both valid is
    // refused. A malformed reference with no subject is refused, while with a subject a malformed
    // reference is accepted and dropped below.
    refuseUnless(subjectGiven != referenceGiven, kRelationshipRefusal);
    // The display name needs 2 characters counted untrimmed, and the no-inference confirmation
    // must be true.
    refuseUnless(hasCommandLength(relatedPartyDisplayName, 2) && confirmNoInference, kRelationshipRefusal);

    EnterpriseEntityRelationshipCreate body;
    body.m_authorizationID = std::move(authorizationID);
    body.m_sourceSnapshotID = std::move(sourceSnapshotID);
    // Only the side that counted as given is copied; the other member is left as the default body
    // had it.
    if (subjectGiven)
        body.m_relatedSubjectID = std::move(relatedSubjectID);
    else
        body.m_relatedPartyReferenceSHA256 = std::move(relatedPartyReferenceSHA256);
    body.m_relatedPartyDisplayName = std::move(relatedPartyDisplayName);
    body.m_relationshipType = std::move(relationshipType);
    // Ownership basis points are copied as given; make places no range on them.
    body.m_ownershipBasisPoints = ownershipBasisPoints;
    body.m_validFrom = std::move(validFrom);
    body.m_validUntil = std::move(validUntil);
    body.m_confirmNoInference = confirmNoInference;
    return body;
}

BRANNOWAY_RECORD_ENCODE(EnterpriseEntityRelationshipCreate)
BRANNOWAY_RECORD_EQUAL(EnterpriseEntityRelationshipCreate)

// Correction request.

const RecordSchema<EnterpriseEntityCorrectionCreate> &EnterpriseEntityCorrectionCreate::schema()
{
    using R = EnterpriseEntityCorrectionCreate;
    static const RecordSchema<R> kSchema{
        required("source_snapshot_id", &R::m_sourceSnapshotID),
        required("reason_category", &R::m_reasonCategory),
        required("statement", &R::m_statement),
        required("evidence_sha256", &R::m_evidenceSHA256),
        required("confirm_no_silent_overwrite", &R::m_confirmNoSilentOverwrite),
    };
    return kSchema;
}

EnterpriseEntityCorrectionCreate EnterpriseEntityCorrectionCreate::make(std::string sourceSnapshotID,
                                                                        std::string reasonCategory,
                                                                        std::string statement,
                                                                        std::string evidenceSHA256,
                                                                        bool confirmNoSilentOverwrite)
{
    refuseUnless(validTexts({sourceSnapshotID, reasonCategory, statement, evidenceSHA256}),
                 kCorrectionRefusal);
    // The snapshot ID must be non-empty and the statement at least 8 characters counted untrimmed;
    // the reason category is only UTF-8-checked.
    refuseUnless(!sourceSnapshotID.empty(), kCorrectionRefusal);
    refuseUnless(hasCommandLength(statement, 8), kCorrectionRefusal);
    refuseUnless(isLowerHexSHA256(evidenceSHA256), kCorrectionRefusal);
    refuseUnless(confirmNoSilentOverwrite, kCorrectionRefusal);

    EnterpriseEntityCorrectionCreate body;
    body.m_sourceSnapshotID = std::move(sourceSnapshotID);
    body.m_reasonCategory = std::move(reasonCategory);
    body.m_statement = std::move(statement);
    body.m_evidenceSHA256 = std::move(evidenceSHA256);
    body.m_confirmNoSilentOverwrite = confirmNoSilentOverwrite;
    return body;
}

BRANNOWAY_RECORD_ENCODE(EnterpriseEntityCorrectionCreate)
BRANNOWAY_RECORD_EQUAL(EnterpriseEntityCorrectionCreate)

// Correction review.

const RecordSchema<EnterpriseEntityCorrectionResolve> &EnterpriseEntityCorrectionResolve::schema()
{
    using R = EnterpriseEntityCorrectionResolve;
    // replacement_snapshot_id is the only optional field, and make leaves it unset when given
    // empty.
    static const RecordSchema<R> kSchema{
        required("expected_version", &R::m_expectedVersion),
        required("decision", &R::m_decision),
        required("resolution_note", &R::m_resolutionNote),
        required("resolution_evidence_sha256", &R::m_resolutionEvidenceSHA256),
        optional("replacement_snapshot_id", &R::m_replacementSnapshotID),
        required("confirm_historical_snapshot_preserved", &R::m_confirmHistoricalSnapshotPreserved),
    };
    return kSchema;
}

EnterpriseEntityCorrectionResolve
EnterpriseEntityCorrectionResolve::make(std::int64_t expectedVersion, std::string decision,
                                        std::string resolutionNote, std::string resolutionEvidenceSHA256,
                                        std::optional<std::string> replacementSnapshotID,
                                        bool confirmHistoricalSnapshotPreserved)
{
    refuseUnless(validTexts({decision, resolutionNote, resolutionEvidenceSHA256}) &&
                     validText(replacementSnapshotID),
                 kResolutionRefusal);
    // expectedVersion must be at least 1, as for revocation.
    refuseUnless(expectedVersion >= 1, kResolutionRefusal);
    // The decision must be one of two exact lower-case words; "Accept" or " accept" is refused.
    refuseUnless(decision == "accept" || decision == "reject", kResolutionRefusal);
    // The note needs 2 characters, counted untrimmed.
    refuseUnless(hasCommandLength(resolutionNote, 2), kResolutionRefusal);
    // The evidence digest must pass the same lower-case hex SHA-256 test as every other digest
    // here.
    refuseUnless(isLowerHexSHA256(resolutionEvidenceSHA256), kResolutionRefusal);
    refuseUnless(confirmHistoricalSnapshotPreserved, kResolutionRefusal);

    EnterpriseEntityCorrectionResolve body;
    body.m_expectedVersion = expectedVersion;
    body.m_decision = std::move(decision);
    body.m_resolutionNote = std::move(resolutionNote);
    body.m_resolutionEvidenceSHA256 = std::move(resolutionEvidenceSHA256);
    // An empty replacement ID is treated as absent: neither std::nullopt nor "" is copied, while
    // "snap-1" is kept.
    if (replacementSnapshotID && !replacementSnapshotID->empty())
        body.m_replacementSnapshotID = std::move(replacementSnapshotID);
    body.m_confirmHistoricalSnapshotPreserved = confirmHistoricalSnapshotPreserved;
    return body;
}

BRANNOWAY_RECORD_ENCODE(EnterpriseEntityCorrectionResolve)
BRANNOWAY_RECORD_EQUAL(EnterpriseEntityCorrectionResolve)

} // namespace brannoway
