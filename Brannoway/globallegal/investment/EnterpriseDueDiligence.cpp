/*
 * Checks and encodes the due-diligence cells of an investment review. duediligence_rules holds
 * byte-level text and URL tests, used by the contract's link and locator checks, by the two body
 * constructors and by checkCell. The contract offers fixed value sets built on first use, a link
 * test, locator tests and a locator digest. Each body constructor checks its arguments in order
 * and throws EnterpriseBadURLError at the first failure, so a built body has passed them all. A
 * decoded cell goes through checkCell as its schema's validate step, which turns any failed check
 * into one dataCorrupted error.
 */
#include "EnterpriseDueDiligence.h"

#include "Brannoway/errors/EnterpriseBadURLError.h"
#include "Brannoway/globallegal/EnterpriseRegisterRows.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"
#include "Brannoway/support/Text.h"
#include "Brannoway/support/ValueRules.h"

#include <utility>

namespace brannoway {

using namespace codec;

namespace duediligence_rules {

// Plain ASCII ranges rather than the locale's isalpha, so no byte of a multibyte UTF-8 character
// counts as a letter.
bool isAlpha(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Upper- and lower-case hex digits both pass.
bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool isUnreserved(char c)
{
    return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// A NUL byte is never found, since the view of the literal stops before its terminator.
bool isSubDelimiter(char c)
{
    return std::string_view("!$&'()*+,;=").find(c) != std::string_view::npos;
}

/// A path character of RFC 3986 other than a percent escape.
bool isPathCharacter(char c)
{
    return isUnreserved(c) || isSubDelimiter(c) || c == ':' || c == '@';
}

/// True when every character of `text` passes `allowed` or starts a well-formed percent escape.
template <typename Allowed> bool isEncoded(std::string_view text, Allowed allowed)
{
    // A % needs two hex digits inside the text. "a%2" fails because i + 2 reaches the size 3,
    // while "%41" passes and i skips past both digits. An empty text passes.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            if (i + 2 >= text.size() || !isHexDigit(text[i + 1]) || !isHexDigit(text[i + 2]))
                return false;
            i += 2;
        } else if (!allowed(text[i])) {
            return false;
        }
    }
    return true;
}

// A scheme starts with a letter, then takes letters, digits, +, - or ., and an empty scheme fails.
bool isScheme(std::string_view text)
{
    if (text.empty() || !isAlpha(text.front()))
        return false;
    for (char c : text) {
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

/// The host of an authority without user information, or nothing when the authority breaks
/// RFC 3986 (an empty host is returned empty).
std::optional<std::string_view> authorityHost(std::string_view authority)
{
    std::string_view host = authority;
    std::string_view port;
    // A bracketed literal keeps its brackets in the host. Its inside may hold only unreserved,
    // sub-delimiter and colon characters, with no percent escapes.
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        // A close of 1 is "[]", an empty literal.
        if (close == std::string_view::npos || close == 1)
            return std::nullopt;
        host = authority.substr(0, close + 1);
        const std::string_view inside = authority.substr(1, close - 1);
        for (char c : inside) {
            if (!isUnreserved(c) && !isSubDelimiter(c) && c != ':')
                return std::nullopt;
        }
        const std::string_view after = authority.substr(close + 1);
        // Only a colon and port may follow the bracket. "[::1]:443" gives host "[::1]" and port
        // "443", while "[::1]x" fails.
        if (!after.empty() && after.front() != ':')
            return std::nullopt;
        port = after.empty() ? after : after.substr(1);
    } else {
        // Otherwise the first colon splits host from port, so "h:8443" gives host "h". With no
        // colon, the whole authority is the host.
        const std::size_t colon = authority.find(':');
        if (colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
        }
        // The host may hold percent escapes, and an empty host passes here; isSafeHTTPS refuses
        // the empty host afterwards.
        if (!isEncoded(host, [](char c) { return isUnreserved(c) || isSubDelimiter(c); }))
            return std::nullopt;
    }
    // The port takes digits only, and an empty port passes, so "h:" is accepted. No numeric range
    // is checked, so "99999" passes too.
    for (char c : port) {
        if (!isDigit(c))
            return std::nullopt;
    }
    // The returned view points into authority and lives only as long as that text.
    return host;
}

/// 1 to `maximum` characters, nothing to trim at either end, no scalar below U+0020 or U+007F.
bool isBoundedLine(std::string_view text, std::size_t maximum)
{
    // Length is counted in characters after the UTF-8 check, so 120 characters may take more than
    // 120 bytes.
    if (!text::isValidUtf8(text))
        return false;
    const std::size_t length = text::characterCount(text);
    if (length < 1 || length > maximum || !text::isTrimmed(text))
        return false;
    // Every byte of a multibyte UTF-8 character is 0x80 or above, so this scan only catches C0
    // controls and DEL.
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f)
            return false;
    }
    return true;
}

// Unlike isBoundedLine, DEL does not count as a control here.
bool hasC0Control(std::string_view text)
{
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x20)
            return true;
    }
    return false;
}

// An absent text has no control.
bool hasC0Control(const std::optional<std::string> &text)
{
    return text && hasC0Control(std::string_view(*text));
}

// Absence becomes JSON null rather than a missing key.
nlohmann::json textOrNull(const std::optional<std::string> &text)
{
    return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

// Absence passes; a present digest must pass isLowerHexSHA256.
bool isOptionalDigest(const std::optional<std::string> &digest)
{
    return !digest || isLowerHexSHA256(*digest);
}

// Every body rule fails with this one error type, whichever rule it was.
void require(bool holds)
{
    if (!holds)
        throw EnterpriseBadURLError{};
}

/// Steps 2 to 6 of reading a cell: anything outside the candidate state or the value sets
/// fails the whole cell with the one failure its contract names.
void checkCell(const EnterpriseDueDiligenceCell &cell)
{
    using Contract = EnterpriseDueDiligenceContract;
    // The id must be UUID text, and the cell must still be a candidate: review required, diligence
    // not completed, no clearance granted. Version 1 and evidence_count 0 are the lowest values
    // accepted, and an absent outcome or digest passes.
    const bool holds =
        isUUIDText(cell.id) && cell.version >= 1 && cell.evidenceCount >= 0 &&
        cell.professionalReviewRequired && !cell.dueDiligenceCompleted && !cell.legalClearanceGranted &&
        Contract::assessments().contains(cell.assessmentStatus) &&
        Contract::risks().contains(cell.riskCandidate) && isOptionalDigest(cell.conclusionSnapshotSHA256) &&
        (!cell.latestProfessionalOutcome || Contract::outcomes().contains(*cell.latestProfessionalOutcome));
    // Every failed check reports the same path, due_diligence_completed, and the same
    // kContractFailure text.
    if (!holds) {
        throw DecodingError::dataCorrupted(CodingPath().key("due_diligence_completed"),
                                           std::string(EnterpriseDueDiligenceCell::kContractFailure));
    }
}

} // namespace duediligence_rules

// The contract.

const EnterpriseDueDiligenceContract::Set &EnterpriseDueDiligenceContract::assessments()
{
    // Built on first call and kept for the life of the program; the other sets below work the same
    // way.
    static const Set kSet{"unassessed", "evidence_missing", "evidence_partial", "evidence_present",
                          "not_applicable_candidate"};
    return kSet;
}

const EnterpriseDueDiligenceContract::Set &EnterpriseDueDiligenceContract::risks()
{
    static const Set kSet{"unassessed", "low", "medium", "high", "critical"};
    return kSet;
}

const EnterpriseDueDiligenceContract::Set &EnterpriseDueDiligenceContract::outcomes()
{
    static const Set kSet{"evidence_sufficient_candidate", "evidence_insufficient",
                          "returned_for_information", "not_applicable_supported_candidate"};
    return kSet;
}

const EnterpriseDueDiligenceContract::Set &EnterpriseDueDiligenceContract::locatorKinds()
{
    static const Set kSet{"document_page", "table_cell", "spreadsheet_cell", "record_field"};
    return kSet;
}

bool EnterpriseDueDiligenceContract::isSafeHTTPS(const std::optional<std::string> &link)
{
    namespace rules = duediligence_rules;
    if (!link)
        return false;
    std::string_view rest = *link;
    // The scheme is everything before the first colon. It is compared with "https" only at the
    // very end, after every other part has passed.
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos || !rules::isScheme(rest.substr(0, colon)))
        return false;
    const std::string_view scheme = rest.substr(0, colon);
    rest.remove_prefix(colon + 1);
    // Query and fragment take path characters, "/" and "?".
    const std::size_t tail = rest.find_first_of("?#");
    if (tail != std::string_view::npos) {
        std::string_view after = rest.substr(tail + 1);
        const std::size_t hash = rest[tail] == '?' ? after.find('#') : std::string_view::npos;
        const auto queryCharacter = [](char c) { return rules::isPathCharacter(c) || c == '/' || c == '?'; };
        if (hash != std::string_view::npos) {
            if (!rules::isEncoded(after.substr(0, hash), queryCharacter))
                return false;
            after = after.substr(hash + 1);
        }
        if (!rules::isEncoded(after, queryCharacter))
            return false;
        rest = rest.substr(0, tail);
    }
    // Without // there is no authority, so "https:h" fails.
    if (!rest.starts_with("//"))
        return false;
    rest.remove_prefix(2);
    // The authority runs to the first /, or to the end of the text, which leaves the path empty.
    const std::size_t slash = rest.find('/');
    const std::string_view authority = rest.substr(0, slash);
    const std::string_view path = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    if (!rules::isEncoded(path, [](char c) { return rules::isPathCharacter(c) || c == '/'; }))
        return false;
    // Any @ means user information and is refused.
    if (authority.find('@') != std::string_view::npos)
        return false;
    const std::optional<std::string_view> host = rules::authorityHost(authority);
    return host && !host->empty() && scheme == "https";
}

bool EnterpriseDueDiligenceContract::isLocatorReference(const std::optional<std::string> &reference)
{
    // 1 to 120 characters; unlike an optional digest, an absent reference fails.
    return reference && duediligence_rules::isBoundedLine(*reference, 120);
}

bool EnterpriseDueDiligenceContract::isRedactedExcerpt(std::string_view excerpt)
{
    // 1 to 500 characters.
    return duediligence_rules::isBoundedLine(excerpt, 500);
}

std::string EnterpriseDueDiligenceContract::sha256(std::string_view text)
{
    // Hex digest of the text's bytes as given, through sha256Hex.
    return sha256Hex(text);
}

std::optional<std::string>
EnterpriseDueDiligenceContract::locatorSHA256(std::string_view kind, std::optional<std::int64_t> pageNumber,
                                              const std::optional<std::string> &tableReference,
                                              const std::optional<std::string> &cellReference,
                                              std::string_view excerptSHA256)
{
    namespace rules = duediligence_rules;
    // Controls are refused first, so the dump below has only the quotation mark and the reverse
    // solidus left to escape; DEL is not refused.
    if (rules::hasC0Control(kind) || rules::hasC0Control(tableReference) ||
        rules::hasC0Control(cellReference) || rules::hasC0Control(excerptSHA256))
        return std::nullopt;
    // The object's keys are kept sorted by byte; the compact dump writes no white space, plain
    // integers, non-ASCII text as its bytes and escapes only the quotation mark and the reverse
    // solidus of these texts.
    nlohmann::json locator = nlohmann::json::object();
    locator["source_locator_kind"] = std::string(kind);
    // An absent page is written as null, so every locator has the same five keys.
    locator["page_number"] = pageNumber ? nlohmann::json(*pageNumber) : nlohmann::json(nullptr);
    locator["table_reference"] = rules::textOrNull(tableReference);
    locator["cell_reference"] = rules::textOrNull(cellReference);
    locator["excerpt_sha256"] = std::string(excerptSHA256);
    // dump throws type_error on text that is not valid UTF-8, and that case returns no digest
    // instead of an exception.
    try {
        return sha256Hex(locator.dump());
    } catch (const nlohmann::json::type_error &) {
        return std::nullopt;
    }
}

// The cell bodies.

EnterpriseDueDiligenceCellCreate::EnterpriseDueDiligenceCellCreate(
    std::string requirementCode, std::string requirementTitle, std::string requirementCategory,
    std::string assessmentStatus, std::string riskCandidate, std::string ownerRoleCode,
    std::optional<std::string> conclusionSnapshotSHA256)
    : m_requirementCode(std::move(requirementCode))
    , m_requirementTitle(std::move(requirementTitle))
    , m_requirementCategory(std::move(requirementCategory))
    , m_assessmentStatus(std::move(assessmentStatus))
    , m_riskCandidate(std::move(riskCandidate))
    , m_ownerRoleCode(std::move(ownerRoleCode))
    , m_conclusionSnapshotSHA256(std::move(conclusionSnapshotSHA256))
{
    // Each require throws at the first rule that fails. requirement_category and owner_role_code
    // are taken as given.
    duediligence_rules::require(hasCharacterCount(m_requirementCode, 2, 80));
    duediligence_rules::require(hasCharacterCount(m_requirementTitle, 2, 300));
    duediligence_rules::require(EnterpriseDueDiligenceContract::assessments().contains(m_assessmentStatus));
    duediligence_rules::require(EnterpriseDueDiligenceContract::risks().contains(m_riskCandidate));
    duediligence_rules::require(duediligence_rules::isOptionalDigest(m_conclusionSnapshotSHA256));
}

const RecordSchema<EnterpriseDueDiligenceCellCreate> &EnterpriseDueDiligenceCellCreate::schema()
{
    using R = EnterpriseDueDiligenceCellCreate;
    // Built once on first call and shared by every encode.
    static const RecordSchema<R> kSchema{
        required("requirement_code", &R::m_requirementCode),
        required("requirement_title", &R::m_requirementTitle),
        required("requirement_category", &R::m_requirementCategory),
        required("assessment_status", &R::m_assessmentStatus),
        required("risk_candidate", &R::m_riskCandidate),
        required("owner_role_code", &R::m_ownerRoleCode),
        optional("conclusion_snapshot_sha256", &R::m_conclusionSnapshotSHA256),
    };
    return kSchema;
}

nlohmann::json EnterpriseDueDiligenceCellCreate::encode() const
{
    return schema().encode(*this);
}

EnterpriseDueDiligenceCellReassessment::EnterpriseDueDiligenceCellReassessment(
    const EnterpriseDueDiligenceCell &cell, std::string assessmentStatus, std::string riskCandidate,
    std::string ownerRoleCode, std::optional<std::string> conclusionSnapshotSHA256, std::string reasonCode)
    : m_expectedVersion(cell.version)
    , m_assessmentStatus(std::move(assessmentStatus))
    , m_riskCandidate(std::move(riskCandidate))
    , m_ownerRoleCode(std::move(ownerRoleCode))
    , m_conclusionSnapshotSHA256(std::move(conclusionSnapshotSHA256))
    , m_reasonCode(std::move(reasonCode))
{
    // expected_version comes from the given cell's version. The requirement code, title and
    // category cannot be sent in this body, and reason_code must be 2 to 80 characters.
    duediligence_rules::require(EnterpriseDueDiligenceContract::assessments().contains(m_assessmentStatus));
    duediligence_rules::require(EnterpriseDueDiligenceContract::risks().contains(m_riskCandidate));
    duediligence_rules::require(duediligence_rules::isOptionalDigest(m_conclusionSnapshotSHA256));
    duediligence_rules::require(hasCharacterCount(m_reasonCode, 2, 80));
}

const RecordSchema<EnterpriseDueDiligenceCellReassessment> &EnterpriseDueDiligenceCellReassessment::schema()
{
    using R = EnterpriseDueDiligenceCellReassessment;
    static const RecordSchema<R> kSchema{
        required("expected_version", &R::m_expectedVersion),
        required("assessment_status", &R::m_assessmentStatus),
        required("risk_candidate", &R::m_riskCandidate),
        required("owner_role_code", &R::m_ownerRoleCode),
        optional("conclusion_snapshot_sha256", &R::m_conclusionSnapshotSHA256),
        required("reason_code", &R::m_reasonCode),
    };
    return kSchema;
}

nlohmann::json EnterpriseDueDiligenceCellReassessment::encode() const
{
    return schema().encode(*this);
}

// The cell.

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterpriseDueDiligenceCell)
{
    // checkCell runs as the validate step, so a cell whose keys all decode still fails when it
    // leaves the candidate state. The three state flags are required keys and are never defaulted.
    return RecordSchema<R>{
        RecordRules<R>{.validate = &duediligence_rules::checkCell, .strictIntegers = true},
        registerrows::recordOwner<R>(),
        required("review_id", &R::reviewID),
        required("investment_transaction_id", &R::investmentTransactionID),
        required("requirement_code", &R::requirementCode),
        required("requirement_title", &R::requirementTitle),
        required("requirement_category", &R::requirementCategory),
        required("assessment_status", &R::assessmentStatus),
        required("risk_candidate", &R::riskCandidate),
        required("owner_role_code", &R::ownerRoleCode),
        optional("conclusion_snapshot_sha256", &R::conclusionSnapshotSHA256),
        required("professional_review_required", &R::professionalReviewRequired),
        required("due_diligence_completed", &R::dueDiligenceCompleted),
        required("legal_clearance_granted", &R::legalClearanceGranted),
        required("evidence_count", &R::evidenceCount),
        optional("latest_professional_outcome", &R::latestProfessionalOutcome),
        required("version", &R::version),
        required("created_at", &R::createdAt),
        required("updated_at", &R::updatedAt),
    };
}

} // namespace brannoway
