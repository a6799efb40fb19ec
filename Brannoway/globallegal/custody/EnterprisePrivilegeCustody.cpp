/*
 * Checks and encodes the privilege custody bodies, and decodes the service's answers under strict
 * rules. Every decoded record must carry exactly its table's keys, with integers written plainly,
 * and must then pass a check for its type. Any failure throws the same invalid-response error. The
 * identifier, timestamp and digest rules live in one switch shared by the path builder, the
 * checked-text leaf types and the body constructors, so a body that breaks a rule cannot be built.
 * Paths place the matter identifier, checked first, as one encoded segment after the matter path.
 */
#include "EnterprisePrivilegeCustody.h"

#include "Brannoway/client/EnterprisePathSegment.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/globallegal/EnterpriseRegisterRows.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"
#include "Brannoway/support/Timestamps.h"
#include "Brannoway/support/ValueRules.h"

#include <algorithm>
#include <utility>

namespace brannoway {

using namespace codec;

namespace privilegecustody_rules {

// Only an upper bound: the count check accepts any shorter text and leaves the form to the date
// parser.
constexpr std::size_t kMaximumTimestampCharacters = 40;
// Each author or recipient label must be trimmed plain text of 1 to this many characters.
constexpr std::size_t kMaximumLabelCharacters = 100;
// The summary's bounds apply both to the entry body and to decoded entries and export items.
constexpr std::size_t kMinimumSummaryCharacters = 5;
constexpr std::size_t kMaximumSummaryCharacters = 500;
// Matters and exports must report exactly this edition; any other value is refused.
constexpr std::string_view kEdition = "base";

// Every failed check in this file raises this one error, including checks on bodies the client
// builds itself in the constructors below.
void require(bool holds)
{
    if (!holds)
        throw EnterpriseAPIError::invalidResponse();
}

// Given to the codec as the error for unexpected or missing keys, so a key mismatch raises the
// same error as a failed value check.
[[noreturn]] void refuseKeys()
{
    throw EnterpriseAPIError::invalidResponse();
}

// A linear search with exact comparison, so a status that differs only in letter case counts as
// absent.
template <std::size_t N> bool isOneOf(std::string_view value, const std::array<std::string_view, N> &values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Identifiers are trimmed plain text of 1 to 128 characters; timestamps must fit the length cap
// and parse as an internet date-time without fractional seconds; digests must be lower-case
// hexadecimal SHA-256.
bool passes(EnterprisePrivilegeCustodyRule rule, std::string_view text)
{
    switch (rule) {
    case EnterprisePrivilegeCustodyRule::Identifier:
        return isTrimmedPlainText(text, 1, 128);
    case EnterprisePrivilegeCustodyRule::Timestamp:
        return hasCharacterCount(text, 0, kMaximumTimestampCharacters) &&
               parseInternetDateTime(text, FractionRule::Forbidden).has_value();
    case EnterprisePrivilegeCustodyRule::SHA256:
        return isLowerHexSHA256(text);
    }
    // Reached only with a value outside the three enumerators, and such a value fails every check.
    return false;
}

void requireText(EnterprisePrivilegeCustodyRule rule, std::string_view text)
{
    require(passes(rule, text));
}

/// 1 to `maximum` labels, then each label in order; the first failing one ends the check.
void requireLabels(const std::vector<std::string> &labels, std::size_t maximum)
{
    // Example: an empty list fails here before any label is read, and with a maximum of 20, a list
    // of 21 fails even when every label is valid.
    require(!labels.empty() && labels.size() <= maximum);
    for (const std::string &label : labels)
        require(isTrimmedPlainText(label, 1, kMaximumLabelCharacters));
}

void requireSummaryLength(std::string_view summary)
{
    require(hasCharacterCount(summary, kMinimumSummaryCharacters, kMaximumSummaryCharacters));
}

void checkMatter(const EnterprisePrivilegeCustodyMatter &matter)
{
    // The checks run in this order, so a wrong edition is reported before the status or version is
    // looked at.
    require(matter.edition == kEdition);
    require(isOneOf(matter.status, EnterprisePrivilegeCustodyMatter::kStatuses));
    // Version must be positive, so a decoded matter with version 0 is refused.
    require(matter.version > 0);
}

void checkEntry(const EnterprisePrivilegeCustodyEntry &entry)
{
    requireSummaryLength(entry.subjectSummary);
    require(isOneOf(entry.reviewStatus, EnterprisePrivilegeCustodyEntry::kReviewStatuses));
    // Both legal outcomes must be false on every entry the service returns; a true one makes the
    // decode throw.
    require(!entry.legalPrivilegeEstablished && !entry.externalProductionCompleted);
}

void checkExportItem(const EnterprisePrivilegeCustodyExportItem &item)
{
    // The same two outcomes must be false on each export item before its outcome and summary are
    // checked.
    require(!item.legalPrivilegeEstablished && !item.externalProductionCompleted);
    require(isOneOf(item.professionalOutcome, EnterprisePrivilegeCustodyExportItem::kProfessionalOutcomes));
    requireSummaryLength(item.subjectSummary);
}

void checkExport(const EnterprisePrivilegeCustodyExport &exported)
{
    // metadataOnly repeats this version test and adds the per-item flag test, so the export check
    // also fails if any item claims privilege or production.
    require(exported.contractVersion == EnterprisePrivilegeCustodyContract::kExportContractVersion);
    require(exported.edition == kEdition && exported.reviewEventChainVerified);
    // At least one item and at most kMaximumItems, so an export with no items is refused.
    require(!exported.items.empty() &&
            exported.items.size() <= EnterprisePrivilegeCustodyExport::kMaximumItems);
    require(exported.metadataOnly());
}

/// Exactly the table's keys (a null value counts as present), refused with the family's own
/// error before any value is read; integers only as written without fraction or exponent.
template <typename T> RecordRules<T> strictRules(void (*validate)(const T &))
{
    // Every answer type uses these same settings; only the validate function passed in differs.
    return RecordRules<T>{.exactKeys = ExactKeys::EveryKey,
                          .validate = validate,
                          .strictIntegers = true,
                          .exactKeysError = &refuseKeys};
}

} // namespace privilegecustody_rules

// The contract.

std::string EnterprisePrivilegeCustodyContract::entriesPath(std::string_view matterID)
{
    // Example: a matter identifier m-1 gives kMatterPath followed by /m-1/entries. encodedSegment
    // checks the identifier first, so an invalid one throws before any path is built.
    return std::string(kMatterPath) + "/" + encodedSegment(matterID) + "/entries";
}

std::string EnterprisePrivilegeCustodyContract::exportPath(std::string_view matterID)
{
    // Built like entriesPath, with the same identifier check, ending in /exports instead.
    return std::string(kMatterPath) + "/" + encodedSegment(matterID) + "/exports";
}

std::string EnterprisePrivilegeCustodyContract::encodedSegment(std::string_view matterID)
{
    // Checking before encoding means an empty identifier, or one over 128 characters, throws
    // instead of producing an encoded segment.
    privilegecustody_rules::requireText(EnterprisePrivilegeCustodyRule::Identifier, matterID);
    return enterpriseEncodedPathSegment(matterID);
}

// The leaf types.

/// The check of a custody text as it is read.
static std::string checkedText(EnterprisePrivilegeCustodyRule rule, std::string text)
{
    // Returning the by-value parameter moves it out, so the check adds no copy of the text.
    privilegecustody_rules::requireText(rule, text);
    return text;
}

// One instantiation for each rule; these three are the only rules the passes switch handles.
template struct EnterpriseCheckedText<EnterprisePrivilegeCustodyRule::Identifier>;
template struct EnterpriseCheckedText<EnterprisePrivilegeCustodyRule::Timestamp>;
template struct EnterpriseCheckedText<EnterprisePrivilegeCustodyRule::SHA256>;

// Reads the array as strings first, then applies the count and per-label rules with this
// instantiation's maximum.
template <std::size_t Maximum>
EnterprisePrivilegeCustodyLabels<Maximum>
EnterprisePrivilegeCustodyLabels<Maximum>::decode(const nlohmann::json &json, const CodingPath &path)
{
    std::vector<std::string> labels = readStrings(json, path);
    privilegecustody_rules::requireLabels(labels, Maximum);
    return labels;
}

// 20 and 50 match the author and recipient caps that the entry body's constructor checks.
template struct EnterprisePrivilegeCustodyLabels<20>;
template struct EnterprisePrivilegeCustodyLabels<50>;

// The bodies.

EnterprisePrivilegeCustodyMatterCreate::EnterprisePrivilegeCustodyMatterCreate(std::string caseID)
    : m_caseID(std::move(caseID))
{
    // Checked after the move into the member, so the constructor throws on an invalid case
    // identifier and no such body is ever built.
    privilegecustody_rules::requireText(EnterprisePrivilegeCustodyRule::Identifier, m_caseID);
}

const RecordSchema<EnterprisePrivilegeCustodyMatterCreate> &EnterprisePrivilegeCustodyMatterCreate::schema()
{
    using R = EnterprisePrivilegeCustodyMatterCreate;
    // A function-local static, built once on first call; C++ makes that first initialization
    // thread-safe.
    static const RecordSchema<R> kSchema{
        required("case_id", &R::m_caseID),
    };
    return kSchema;
}

BRANNOWAY_RECORD_ENCODE(EnterprisePrivilegeCustodyMatterCreate)
BRANNOWAY_RECORD_EQUAL(EnterprisePrivilegeCustodyMatterCreate)

EnterprisePrivilegeCustodyEntryCreate::EnterprisePrivilegeCustodyEntryCreate(
    std::string evidenceID, std::string sourceVersionID, std::string documentSHA256,
    std::string communicationDate, std::vector<std::string> authorLabels,
    std::vector<std::string> recipientLabels, std::string subjectSummary,
    EnterprisePrivilegeBasis privilegeBasis, EnterprisePrivilegeTreatment requestedTreatment)
    : m_evidenceID(std::move(evidenceID))
    , m_sourceVersionID(std::move(sourceVersionID))
    , m_documentSHA256(std::move(documentSHA256))
    , m_communicationDate(std::move(communicationDate))
    , m_authorLabels(std::move(authorLabels))
    , m_recipientLabels(std::move(recipientLabels))
    , m_subjectSummary(std::move(subjectSummary))
    , m_privilegeBasis(privilegeBasis)
    , m_requestedTreatment(requestedTreatment)
{
    using Rule = EnterprisePrivilegeCustodyRule;
    namespace rules = privilegecustody_rules;
    // Checks run in member order and the first failure throws, so a later field is examined only
    // once the earlier ones pass.
    rules::requireText(Rule::Identifier, m_evidenceID);
    rules::requireText(Rule::Identifier, m_sourceVersionID);
    rules::requireText(Rule::SHA256, m_documentSHA256);
    rules::requireText(Rule::Timestamp, m_communicationDate);
    rules::requireLabels(m_authorLabels, 20);
    rules::requireLabels(m_recipientLabels, 50);
    // A text from the user may hold bytes that are no UTF-8, which no JSON body can carry.
    rules::require(text::isValidUtf8(m_subjectSummary) && text::isTrimmed(m_subjectSummary));
    // UTF-8 and trimming are checked before the length for this body only; decoded entries and
    // export items check the length alone.
    rules::requireSummaryLength(m_subjectSummary);
}

const RecordSchema<EnterprisePrivilegeCustodyEntryCreate> &EnterprisePrivilegeCustodyEntryCreate::schema()
{
    using R = EnterprisePrivilegeCustodyEntryCreate;
    static const RecordSchema<R> kSchema{
        required("evidence_id", &R::m_evidenceID),
        required("source_version_id", &R::m_sourceVersionID),
        required("document_sha256", &R::m_documentSHA256),
        required("communication_date", &R::m_communicationDate),
        required("author_labels", &R::m_authorLabels),
        required("recipient_labels", &R::m_recipientLabels),
        required("subject_summary", &R::m_subjectSummary),
        required("privilege_basis", &R::m_privilegeBasis),
        required("requested_treatment", &R::m_requestedTreatment),
    };
    return kSchema;
}

BRANNOWAY_RECORD_ENCODE(EnterprisePrivilegeCustodyEntryCreate)
BRANNOWAY_RECORD_EQUAL(EnterprisePrivilegeCustodyEntryCreate)

// The answers.

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterprisePrivilegeCustodyMatter)
{
    // Strict rules come first in the table; checkMatter then requires the base edition, a known
    // status and a positive version.
    return RecordSchema<R>{
        privilegecustody_rules::strictRules<R>(&privilegecustody_rules::checkMatter),
        required("id", &R::id),
        required("edition", &R::edition),
        required("scope_owner_user_id", &R::scopeOwnerUserID),
        required("case_id", &R::caseID),
        required("status", &R::status),
        required("version", &R::version),
        required("created_at", &R::createdAt),
        required("updated_at", &R::updatedAt),
    };
}

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterprisePrivilegeCustodyEntry)
{
    // Every key is required, so the two outcome flags must be present even though checkEntry then
    // insists that both are false.
    return RecordSchema<R>{
        privilegecustody_rules::strictRules<R>(&privilegecustody_rules::checkEntry),
        required("id", &R::id),
        required("matter_id", &R::matterID),
        required("evidence_id", &R::evidenceID),
        required("source_version_id", &R::sourceVersionID),
        required("document_sha256", &R::documentSHA256),
        required("communication_date", &R::communicationDate),
        required("author_labels", &R::authorLabels),
        required("recipient_labels", &R::recipientLabels),
        required("subject_summary", &R::subjectSummary),
        required("privilege_basis", &R::privilegeBasis),
        required("requested_treatment", &R::requestedTreatment),
        required("review_status", &R::reviewStatus),
        required("legal_privilege_established", &R::legalPrivilegeEstablished),
        required("external_production_completed", &R::externalProductionCompleted),
        required("created_at", &R::createdAt),
    };
}

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterprisePrivilegeCustodyExportItem)
{
    // An export item is flat: labels, digests, treatment and the professional outcome together,
    // with the entry referenced only by entry_id.
    return RecordSchema<R>{
        privilegecustody_rules::strictRules<R>(&privilegecustody_rules::checkExportItem),
        required("author_labels", &R::authorLabels),
        required("communication_date", &R::communicationDate),
        required("document_sha256", &R::documentSHA256),
        required("entry_id", &R::entryID),
        required("evidence_id", &R::evidenceID),
        required("external_production_completed", &R::externalProductionCompleted),
        required("legal_privilege_established", &R::legalPrivilegeEstablished),
        required("privilege_basis", &R::privilegeBasis),
        required("professional_evidence_sha256", &R::professionalEvidenceSHA256),
        required("professional_outcome", &R::professionalOutcome),
        required("professional_reasoning_sha256", &R::professionalReasoningSHA256),
        required("recipient_labels", &R::recipientLabels),
        required("requested_treatment", &R::requestedTreatment),
        required("source_version_id", &R::sourceVersionID),
        required("subject_summary", &R::subjectSummary),
        required("treatment_recommendation", &R::treatmentRecommendation),
    };
}

// True only when the contract version matches and no item claims privilege established or
// production completed. An empty item list passes this test, but checkExport refuses it
// separately.
bool EnterprisePrivilegeCustodyExport::metadataOnly() const
{
    return contractVersion == EnterprisePrivilegeCustodyContract::kExportContractVersion &&
           std::none_of(items.begin(), items.end(), [](const EnterprisePrivilegeCustodyExportItem &item) {
               return item.legalPrivilegeEstablished || item.externalProductionCompleted;
           });
}

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterprisePrivilegeCustodyExport)
{
    // The items key decodes each item with its own strict rules and check; checkExport then
    // validates the decoded export as a whole.
    return RecordSchema<R>{
        privilegecustody_rules::strictRules<R>(&privilegecustody_rules::checkExport),
        required("case_id", &R::caseID),
        required("contract_version", &R::contractVersion),
        required("edition", &R::edition),
        required("generated_at", &R::generatedAt),
        required("items", &R::items),
        required("matter_id", &R::matterID),
        required("review_event_chain_head_sha256", &R::reviewEventChainHeadSHA256),
        required("review_event_chain_verified", &R::reviewEventChainVerified),
        required("manifest_sha256", &R::manifestSHA256),
    };
}

} // namespace brannoway
