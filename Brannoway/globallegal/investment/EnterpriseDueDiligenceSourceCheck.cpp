/*
 * Checks an evidence binding's excerpt against the imported source file it came from. A selection
 * is built from a cell, a binding and a file import record; it refuses any mismatch with
 * invalidSelection and yields the request path and body. The service's receipt is decoded with
 * exact keys and checked on its own, then validated against the selection, including a recomputed
 * selection digest; any failure there is invalidResponse. The check state and the paging state
 * hand out random tickets from begin and act only when accept or fail brings the current ticket
 * and context. A paging begin also clears the check state.
 */
#include "EnterpriseDueDiligenceSourceCheck.h"

#include "Brannoway/client/EnterprisePathSegment.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/globallegal/investment/EnterpriseDueDiligence.h"
#include "Brannoway/globallegal/investment/EnterpriseDueDiligenceEvidenceBinding.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"
#include "Brannoway/support/StrictJson.h"
#include "Brannoway/support/Text.h"
#include "Brannoway/support/TextSearch.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace brannoway {

using namespace codec;

namespace duediligence_sourcecheck {

using Contract = EnterpriseSourceCheckContract;
using Error = EnterpriseDueDiligenceSourceCheckError;

// Up to six fraction digits and an optional zone of Z or ±hh:mm. The longest match is 19 + 7 + 6 =
// 32 characters, the bound that date checks first.
constexpr std::string_view kTimestampPattern = "[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}"
                                               "(\\.[0-9]{1,6})?(Z|[+-][0-9]{2}:[0-9]{2})?";
// The highest offset a page may start at. Page requests, paging begin and nextOffset all share it.
constexpr std::int64_t kLastOffset = 10000;

bool isIdentifier(std::string_view text)
{
    // Letters, digits, hyphen and underscore, up to the contract's identifier maximum.
    return Contract::identifier(text, Contract::kIdentifierMaximum, true);
}

// A failure in what the caller chose is invalidSelection. A failure in what the service sent goes
// through requireResponse and is invalidResponse.
void requireSelection(bool holds)
{
    if (!holds)
        throw Error::invalidSelection();
}

void requireResponse(bool holds)
{
    if (!holds)
        throw Error::invalidResponse();
}

/// The identifier as one encoded path segment; one the encoder refuses is not a selection.
std::string pathSegment(std::string_view identifier)
{
    try {
        return enterpriseEncodedPathSegment(identifier);
    } catch (const EnterpriseAPIError &) {
        throw Error::invalidSelection();
    }
}

std::optional<std::string_view> view(const std::optional<std::string> &text)
{
    // The view points into the optional's string, so it lasts only as long as that optional.
    return text ? std::optional<std::string_view>(*text) : std::nullopt;
}

/// The compiled pattern: each is compiled once and searched from any thread.
const text::SearchPattern &compiled(std::string_view pattern)
{
    // One lock covers both the lookup and the insertion. The returned reference stays valid after
    // the lock is released because map nodes do not move when others are inserted and no entry is
    // ever erased. std::less<> lets a string_view be looked up without building a string.
    static std::mutex lock;
    static std::map<std::string, text::SearchPattern, std::less<>> patterns;
    const std::scoped_lock guard(lock);
    auto found = patterns.find(pattern);
    if (found == patterns.end())
        found = patterns.emplace(std::string(pattern), text::SearchPattern(pattern)).first;
    return found->second;
}

/// The source format a declared file format maps to, or nothing.
std::optional<std::string> sourceFormat(std::string_view declared)
{
    // pdf and docx keep their names and spreadsheet maps to xlsx. Any other declared format gives
    // no source format, and the selection is refused.
    if (declared == "pdf" || declared == "docx")
        return std::string(declared);
    if (declared == "spreadsheet")
        return "xlsx";
    return std::nullopt;
}

/// A spreadsheet cell address: at most column XFD (16384) and row 1048576.
bool isSpreadsheetCell(const std::optional<std::string> &reference)
{
    // The pattern guarantees letters followed by digits, so the loop can split them by character
    // class. Columns count in bijective base 26: AA is 1·26 + 1 = 27, and XFD is 24·676 + 6·26 + 4
    // = 16384. With at most three letters and seven digits, neither value can overflow.
    if (!Contract::exactPattern(view(reference), "[A-Z]{1,3}[1-9][0-9]{0,6}"))
        return false;
    std::int64_t column = 0;
    std::int64_t row = 0;
    for (char c : *reference) {
        if (c >= 'A' && c <= 'Z')
            column = column * 26 + (c - 'A' + 1);
        else
            row = row * 10 + (c - '0');
    }
    return column <= 16384 && row <= 1048576;
}

/// The locator row of the source format.
bool fitsFormat(std::string_view format, const EnterpriseDueDiligenceEvidenceBinding &binding)
{
    const bool page = binding.pageNumber.has_value();
    // PDF pages are bounded at 10000 here, tighter than the contract's 100000.
    if (format == "pdf") {
        return binding.sourceLocatorKind == "document_page" && page && *binding.pageNumber >= 1 &&
               *binding.pageNumber <= 10000 && !binding.tableReference && !binding.cellReference;
    }
    if (format == "docx") {
        // docx needs no page, a table reference such as table:3 and a cell reference such as R2C5.
        return binding.sourceLocatorKind == "table_cell" && !page &&
               Contract::exactPattern(view(binding.tableReference), "table:[1-9][0-9]{0,3}") &&
               Contract::exactPattern(view(binding.cellReference), "R[1-9][0-9]{0,4}C[1-9][0-9]{0,4}");
    }
    // Any other format is xlsx, the only one left by sourceFormat. It needs no page, a non-empty
    // table reference and an in-range cell address.
    return binding.sourceLocatorKind == "spreadsheet_cell" && !page && binding.tableReference &&
           !binding.tableReference->empty() && isSpreadsheetCell(binding.cellReference);
}

nlohmann::json textOrNull(const std::optional<std::string> &text)
{
    return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

/// SHA-256 of the canonical object tying the verification to the selection's locator: compact
/// JSON with sorted keys (byte order), plain integers, "/" and non-ASCII text as they are.
std::string selectionDigest(const EnterpriseDueDiligenceSourceVerification &verification,
                            const EnterpriseDueDiligenceSourceCheckSelection &selection)
{
    // nlohmann::json's default object keeps its keys sorted by byte order, so dump yields compact
    // text with sorted keys whatever the insertion order. The locator fields come from the
    // selection and every other value from the verification, so the service's selection_sha256
    // matches only if it was computed over this selection's locator.
    nlohmann::json canonical = nlohmann::json::object();
    canonical["cell_reference"] = textOrNull(selection.cellReference());
    canonical["char_end"] = verification.charEnd;
    canonical["char_start"] = verification.charStart;
    canonical["contract_version"] = verification.contractVersion;
    canonical["excerpt_sha256"] = verification.excerptSHA256;
    canonical["legal_clearance_granted"] = verification.legalClearanceGranted;
    canonical["ocr_performed"] = verification.ocrPerformed;
    canonical["page_number"] =
        selection.pageNumber() ? nlohmann::json(*selection.pageNumber()) : nlohmann::json(nullptr);
    canonical["parser_version"] = verification.parserVersion;
    canonical["professional_review_completed"] = verification.professionalReviewCompleted;
    canonical["source_format"] = verification.sourceFormat;
    canonical["source_locator_kind"] = selection.sourceLocatorKind();
    canonical["source_matched"] = verification.sourceMatched;
    canonical["source_sha256"] = verification.sourceSHA256;
    canonical["source_size_bytes"] = verification.sourceSizeBytes;
    canonical["source_unit_sha256"] = verification.sourceUnitSHA256;
    canonical["table_reference"] = textOrNull(selection.tableReference());
    try {
        return sha256Hex(canonical.dump());
    } catch (const nlohmann::json::type_error &) {
        // A text that is not UTF-8 has no canonical form, so nothing can match it.
        throw Error::invalidResponse();
    }
}

void checkVerification(const EnterpriseDueDiligenceSourceVerification &v)
{
    // Requires fixed contract and parser versions, a source of 1 to 67108864 bytes (64 MiB), and a
    // non-empty range ending at or below one million. The flags must read matched, no OCR, no
    // professional review completed and no clearance. Any other value refuses the whole answer.
    requireResponse(v.contractVersion == "due-diligence-source-excerpt.v1" &&
                    v.parserVersion == "due-diligence-source-parser.v1" &&
                    (v.sourceFormat == "pdf" || v.sourceFormat == "docx" || v.sourceFormat == "xlsx") &&
                    Contract::sha(v.sourceSHA256) && Contract::sha(v.sourceUnitSHA256) &&
                    Contract::sha(v.excerptSHA256) && Contract::sha(v.selectionSHA256) &&
                    v.sourceSizeBytes >= 1 && v.sourceSizeBytes <= 67108864 && v.charStart >= 0 &&
                    v.charStart < v.charEnd && v.charEnd <= 1000000 && v.sourceMatched && !v.ocrPerformed &&
                    !v.professionalReviewCompleted && !v.legalClearanceGranted);
}

void checkReceipt(const EnterpriseDueDiligenceSourceCheckReceipt &r)
{
    // checked_at must carry a UTC zone (Z or +00:00), unlike the binding times, which may omit a
    // zone.
    requireResponse(r.contractVersion == "due-diligence-source-check.v1" && r.edition == "base" &&
                    isIdentifier(r.cellID) && isIdentifier(r.bindingID) &&
                    isIdentifier(r.fileImportRecordID) && isIdentifier(r.sourceObjectID) &&
                    r.cellVersion >= 1 && r.fileImportVersion >= 1 && Contract::timestamp(r.checkedAt) &&
                    r.status == "matched_current_source" && r.validity == "checked_at_only");
}

} // namespace duediligence_sourcecheck

// The contract.

bool EnterpriseSourceCheckContract::identifier(std::string_view text, std::size_t maximum, bool underscore)
{
    // A maximum of zero would refuse every text; debug builds stop on it.
    assert(maximum >= 1);
    // Empty text never qualifies. Characters are tested byte by byte, so any non-ASCII byte fails.
    if (text.empty() || text.size() > maximum)
        return false;
    return std::all_of(text.begin(), text.end(), [underscore](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' ||
               (underscore && c == '_');
    });
}

bool EnterpriseSourceCheckContract::sha(std::string_view text)
{
    return isLowerHexSHA256(text);
}

std::string EnterpriseSourceCheckContract::hash(std::string_view bytes)
{
    return sha256Hex(bytes);
}

bool EnterpriseSourceCheckContract::exactPattern(std::optional<std::string_view> text,
                                                 std::string_view pattern)
{
    // An absent text is refused, and invalid UTF-8 is refused before the search runs. The first
    // match must span the whole text, so the pattern acts as if anchored at both ends.
    return text && text::isValidUtf8(*text) &&
           duediligence_sourcecheck::compiled(pattern).firstMatchIsWhole(*text);
}

bool EnterpriseSourceCheckContract::timestamp(std::string_view text)
{
    // A zone is required and must be UTC.
    return EnterpriseSourceCheckTimestamp::date(text, false, true).has_value();
}

void EnterpriseSourceCheckContract::refuseKeys()
{
    // Installed as the exactKeysError of both answer schemas, so a key mismatch reports as
    // invalidResponse.
    throw EnterpriseDueDiligenceSourceCheckError::invalidResponse();
}

std::optional<EnterpriseDate> EnterpriseSourceCheckTimestamp::date(std::string_view text, bool allowNaiveUTC,
                                                                   bool requireUTC)
{
    // 32 is the pattern's longest match, so a longer text is refused before the pattern runs.
    if (text.size() > 32 ||
        !EnterpriseSourceCheckContract::exactPattern(text, duediligence_sourcecheck::kTimestampPattern))
        return std::nullopt;
    // Year zero is refused even though the pattern admits it.
    if (text.starts_with("0000"))
        return std::nullopt;
    // The pattern fixed the shape: the fraction's digits follow a "." at position 19, and the
    // zone is whatever is left.
    std::size_t zoneStart = 19;
    if (text.size() > zoneStart && text[zoneStart] == '.') {
        ++zoneStart;
        while (zoneStart < text.size() && text[zoneStart] >= '0' && text[zoneStart] <= '9')
            ++zoneStart;
    }
    const std::string_view zone = text.substr(zoneStart);
    std::string zoned(text);
    // Without a zone, a caller that demands UTC or allows no naive time gets nothing. Otherwise Z
    // is appended so the reader sees UTC. With a zone, requireUTC passes only Z and +00:00, so for
    // example -00:00 is refused.
    if (zone.empty()) {
        if (!allowNaiveUTC || requireUTC)
            return std::nullopt;
        zoned += 'Z';
    } else if (requireUTC && zone != "Z" && zone != "+00:00") {
        return std::nullopt;
    }
    // The tree's reader keeps the calendar: real dates, no hour 24, no leap second, offsets
    // up to 23:59.
    return parseInternetDateTime(zoned, FractionRule::Optional);
}

// The request and the selection.

EnterpriseDueDiligenceSourceCheckRequest::EnterpriseDueDiligenceSourceCheckRequest(
    std::int64_t expectedCellVersion, std::string fileImportRecordID, std::int64_t expectedImportVersion)
    : m_expectedCellVersion(expectedCellVersion)
    , m_fileImportRecordID(std::move(fileImportRecordID))
    , m_expectedImportVersion(expectedImportVersion)
{
    // Both versions start at 1, and the record id must be a plain identifier; otherwise the
    // request is invalidSelection.
    duediligence_sourcecheck::requireSelection(m_expectedCellVersion >= 1 && m_expectedImportVersion >= 1 &&
                                               duediligence_sourcecheck::isIdentifier(m_fileImportRecordID));
}

const RecordSchema<EnterpriseDueDiligenceSourceCheckRequest> &
EnterpriseDueDiligenceSourceCheckRequest::schema()
{
    using R = EnterpriseDueDiligenceSourceCheckRequest;
    // Built on first call and shared afterwards.
    static const RecordSchema<R> kSchema{
        required("expected_cell_version", &R::m_expectedCellVersion),
        required("file_import_record_id", &R::m_fileImportRecordID),
        required("expected_import_version", &R::m_expectedImportVersion),
    };
    return kSchema;
}

nlohmann::json EnterpriseDueDiligenceSourceCheckRequest::encode() const
{
    return schema().encode(*this);
}

EnterpriseDueDiligenceSourceCheckSelection::EnterpriseDueDiligenceSourceCheckSelection(
    const EnterpriseDueDiligenceCell &cell, const EnterpriseDueDiligenceEvidenceBinding &binding,
    const EnterpriseFileImportRecord &record)
{
    namespace rules = duediligence_sourcecheck;
    using Contract = EnterpriseSourceCheckContract;
    // These checks run in this order and each throws invalidSelection. Cell and import record must
    // share the enterprise and the project. The binding must belong to this cell and review. Both
    // versions must be at least 1. The record's source must be evidence. The record's file digest
    // must equal the binding's evidence digest. The excerpt digest must recompute.
    rules::requireSelection(cell.enterpriseID == record.enterpriseID &&
                            rules::isIdentifier(cell.enterpriseID));
    rules::requireSelection(cell.projectID == record.projectID && rules::isIdentifier(cell.projectID));
    rules::requireSelection(binding.cellID == cell.id && binding.reviewID == cell.reviewID);
    rules::requireSelection(cell.version >= 1 && record.version >= 1);
    rules::requireSelection(record.sourceObjectType == "evidence" &&
                            rules::isIdentifier(record.sourceEvidenceID));
    rules::requireSelection(Contract::sha(record.sourceFileSHA256) &&
                            record.sourceFileSHA256 == binding.evidenceSHA256);
    rules::requireSelection(Contract::hash(binding.redactedExcerpt) == binding.excerptSHA256);
    // After the format, a discarded request is built to check the versions and the record id, so
    // request() later rebuilds one from the same values without throwing.
    const std::optional<std::string> format = rules::sourceFormat(record.declaredFileFormat);
    rules::requireSelection(format.has_value());
    (void)EnterpriseDueDiligenceSourceCheckRequest(cell.version, record.id, record.version);
    // The Unicode scalar count of the excerpt must lie in 1 to 4000. validated later requires the
    // receipt's char range to span exactly this many.
    const auto scalars = static_cast<std::int64_t>(text::scalarCount(binding.redactedExcerpt));
    rules::requireSelection(scalars >= 1 && scalars <= 4000);
    // After the locator row, both path segments are encoded once and discarded, so requestPath
    // cannot fail later for these identifiers.
    rules::requireSelection(rules::fitsFormat(*format, binding));
    (void)rules::pathSegment(cell.id);
    (void)rules::pathSegment(binding.id);

    // Copied, so the selection no longer depends on the three records it was built from.
    m_enterpriseID = cell.enterpriseID;
    m_projectID = cell.projectID;
    m_cellID = cell.id;
    m_bindingID = binding.id;
    m_cellVersion = cell.version;
    m_fileImportRecordID = record.id;
    m_fileImportVersion = record.version;
    m_sourceObjectID = record.sourceEvidenceID;
    m_sourceSHA256 = record.sourceFileSHA256;
    m_excerptSHA256 = binding.excerptSHA256;
    m_excerptCodePointCount = scalars;
    m_sourceFormat = *format;
    m_sourceLocatorKind = binding.sourceLocatorKind;
    m_pageNumber = binding.pageNumber;
    m_tableReference = binding.tableReference;
    m_cellReference = binding.cellReference;
}

std::string EnterpriseDueDiligenceSourceCheckSelection::requestPath() const
{
    // The constructor already proved that both segments encode.
    return "/company/global-legal/due-diligence/cells/" + duediligence_sourcecheck::pathSegment(m_cellID) +
           "/evidence-bindings/" + duediligence_sourcecheck::pathSegment(m_bindingID) + "/source-check";
}

EnterpriseDueDiligenceSourceCheckRequest EnterpriseDueDiligenceSourceCheckSelection::request() const
{
    // Rebuilt from values the constructor already checked.
    return {m_cellVersion, m_fileImportRecordID, m_fileImportVersion};
}

// The verification and the receipt.

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterpriseDueDiligenceSourceVerification)
{
    // Keys must match exactly, with a mismatch sent to refuseKeys. Integers are read strictly, and
    // checkVerification runs on the decoded value.
    return RecordSchema<R>{
        RecordRules<R>{.exactKeys = ExactKeys::EveryKey,
                       .validate = &duediligence_sourcecheck::checkVerification,
                       .equality = Equality::Bytes,
                       .strictIntegers = true,
                       .exactKeysError = &EnterpriseSourceCheckContract::refuseKeys},
        required("contract_version", &R::contractVersion),
        required("source_sha256", &R::sourceSHA256),
        required("source_size_bytes", &R::sourceSizeBytes),
        required("source_format", &R::sourceFormat),
        required("source_unit_sha256", &R::sourceUnitSHA256),
        required("excerpt_sha256", &R::excerptSHA256),
        required("char_start", &R::charStart),
        required("char_end", &R::charEnd),
        required("selection_sha256", &R::selectionSHA256),
        required("parser_version", &R::parserVersion),
        required("source_matched", &R::sourceMatched),
        required("ocr_performed", &R::ocrPerformed),
        required("professional_review_completed", &R::professionalReviewCompleted),
        required("legal_clearance_granted", &R::legalClearanceGranted),
    };
}

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterpriseDueDiligenceSourceCheckReceipt)
{
    // The same key, integer and validation rules as the verification; the nested verification is a
    // required member.
    return RecordSchema<R>{
        RecordRules<R>{.exactKeys = ExactKeys::EveryKey,
                       .validate = &duediligence_sourcecheck::checkReceipt,
                       .equality = Equality::Bytes,
                       .strictIntegers = true,
                       .exactKeysError = &EnterpriseSourceCheckContract::refuseKeys},
        required("contract_version", &R::contractVersion),
        required("edition", &R::edition),
        required("cell_id", &R::cellID),
        required("binding_id", &R::bindingID),
        required("cell_version", &R::cellVersion),
        required("file_import_record_id", &R::fileImportRecordID),
        required("file_import_version", &R::fileImportVersion),
        required("source_object_id", &R::sourceObjectID),
        required("checked_at", &R::checkedAt),
        required("status", &R::status),
        required("validity", &R::validity),
        required("verification", &R::verification),
    };
}

EnterpriseDueDiligenceSourceCheckReceipt EnterpriseDueDiligenceSourceCheckReceipt::validated(
    const EnterpriseDueDiligenceSourceCheckSelection &selection) const
{
    // Checks what checkReceipt cannot: agreement with the selection that was asked about.
    const EnterpriseDueDiligenceSourceVerification &v = verification;
    const bool echoes =
        cellID == selection.cellID() && bindingID == selection.bindingID() &&
        cellVersion == selection.cellVersion() && fileImportRecordID == selection.fileImportRecordID() &&
        fileImportVersion == selection.fileImportVersion() && sourceObjectID == selection.sourceObjectID();
    // The format and both digests must equal the selection's.
    const bool facts = v.sourceFormat == selection.sourceFormat() &&
                       v.sourceSHA256 == selection.sourceSHA256() &&
                       v.excerptSHA256 == selection.excerptSHA256();
    // Both bounds first, so the length is taken only where it cannot overflow.
    const bool range = v.charStart >= 0 && v.charEnd >= v.charStart &&
                       v.charEnd - v.charStart == selection.excerptCodePointCount();
    duediligence_sourcecheck::requireResponse(echoes && facts && range);
    // The digest is recomputed only after the cheaper comparisons pass.
    duediligence_sourcecheck::requireResponse(duediligence_sourcecheck::selectionDigest(v, selection) ==
                                              v.selectionSHA256);
    // Returns a copy; the receipt itself is left unchanged.
    return *this;
}

// The check state and the access rule.

void EnterpriseDueDiligenceSourceCheckState::invalidate()
{
    // Clears both the receipt and any pending check.
    m_receipt.reset();
    m_pending.reset();
}

std::string
EnterpriseDueDiligenceSourceCheckState::begin(const EnterpriseDueDiligenceSourceCheckSelection &selection,
                                              std::string_view contextID)
{
    // Any earlier receipt or pending check is dropped first, so answers to older tickets are
    // ignored. With an empty context nothing is held, so accept for this ticket returns false.
    invalidate();
    std::string ticket = randomUUID();
    if (!contextID.empty())
        m_pending = Pending{ticket, selection, std::string(contextID)};
    return ticket;
}

void EnterpriseDueDiligenceSourceCheckState::fail(std::string_view ticket)
{
    // A stale or unknown ticket is ignored and leaves the current check alone.
    if (m_pending && m_pending->ticket == ticket)
        invalidate();
}

bool EnterpriseDueDiligenceSourceCheckState::accept(const EnterpriseDueDiligenceSourceCheckReceipt &receipt,
                                                    std::string_view ticket, std::string_view contextID)
{
    // A stale ticket returns false and leaves the state untouched.
    if (!m_pending || m_pending->ticket != ticket)
        return false;
    // A changed context drops everything, including the pending check.
    if (m_pending->contextID != contextID) {
        invalidate();
        return false;
    }
    // Any exception from validation clears the state and is rethrown as invalidResponse.
    try {
        m_receipt = receipt.validated(m_pending->selection);
    } catch (...) {
        invalidate();
        throw EnterpriseDueDiligenceSourceCheckError::invalidResponse();
    }
    // Pending is cleared, so the same ticket cannot be accepted twice.
    m_pending.reset();
    return true;
}

bool EnterpriseDueDiligenceSourceCheckAccess::allows(bool isAuthenticated, bool isCompanyOwner,
                                                     const std::optional<std::string> &actorID,
                                                     const std::optional<std::string> &enterpriseID)
{
    // Every condition must hold; an absent actor or enterprise id is refused.
    return isAuthenticated && isCompanyOwner && actorID && enterpriseID && isIdentifier(*actorID) &&
           isIdentifier(*enterpriseID);
}

bool EnterpriseDueDiligenceSourceCheckAccess::isIdentifier(std::string_view text)
{
    return duediligence_sourcecheck::isIdentifier(text);
}

// Paging.

EnterpriseDueDiligenceSourcePageRequest::EnterpriseDueDiligenceSourcePageRequest(const Resource &resource,
                                                                                 std::int64_t limit,
                                                                                 std::int64_t offset)
    : m_limit(limit)
    , m_offset(offset)
{
    namespace rules = duediligence_sourcecheck;
    // The offset must lie in 0 to 10000. An import list takes an identifier and 1 to 200 per page;
    // a binding list takes a UUID cell id and 1 to 100.
    rules::requireSelection(offset >= 0 && offset <= rules::kLastOffset);
    if (resource.kind == Resource::Kind::Imports) {
        rules::requireSelection(rules::isIdentifier(resource.identifier) && limit >= 1 && limit <= 200);
        m_path = "/company/global-legal/projects/" + rules::pathSegment(resource.identifier) +
                 "/file-import-records";
    } else {
        rules::requireSelection(isUUIDText(resource.identifier) && limit >= 1 && limit <= 100);
        m_path = "/company/global-legal/due-diligence/cells/" + rules::pathSegment(resource.identifier) +
                 "/evidence-bindings";
    }
}

std::vector<URLQueryItem> EnterpriseDueDiligenceSourcePageRequest::queryItems() const
{
    // Both values are sent as decimal text.
    return {{"limit", std::to_string(m_limit)}, {"offset", std::to_string(m_offset)}};
}

bool EnterpriseDueDiligenceSourcePageRequest::isValidPage(const std::vector<std::string_view> &ids,
                                                          std::int64_t limit)
{
    // An empty page passes. A duplicate id makes the set smaller than the list, so the page fails.
    const std::set<std::string_view> distinct(ids.begin(), ids.end());
    return static_cast<std::int64_t>(ids.size()) <= limit && distinct.size() == ids.size() &&
           std::all_of(ids.begin(), ids.end(), duediligence_sourcecheck::isIdentifier);
}

EnterpriseDueDiligenceSourceImportList
EnterpriseDueDiligenceSourceImportList::decode(const nlohmann::json &json, const CodingPath &path)
{
    EnterpriseDueDiligenceSourceImportList list;
    // Each element is decoded with its own path, so a failure names the element.
    list.records = readList(json, path, [](const nlohmann::json &element, const CodingPath &elementPath) {
        return EnterpriseFileImportRecord::decode(element, elementPath);
    });
    const auto readable = [](std::string_view time) {
        return EnterpriseSourceCheckTimestamp::date(time, true, false).has_value();
    };
    // At most 200 records are allowed. Each record's three times must read, with a missing zone
    // taken as UTC.
    duediligence_sourcecheck::requireResponse(list.records.size() <= 200);
    for (const EnterpriseFileImportRecord &record : list.records) {
        duediligence_sourcecheck::requireResponse(readable(record.createdAt) && readable(record.updatedAt) &&
                                                  readable(record.sourceObjectUpdatedAtSnapshot));
    }
    return list;
}

EnterpriseDueDiligenceSourcePaging::EnterpriseDueDiligenceSourcePaging(std::int64_t limit)
    : m_limit(limit)
{
    // The limit must lie in 1 to 200.
    duediligence_sourcecheck::requireSelection(limit >= 1 && limit <= 200);
}

std::optional<std::int64_t> EnterpriseDueDiligenceSourcePaging::previousOffset() const
{
    // begin keeps offsets at multiples of the limit. For example, offset 40 with limit 20 gives
    // 20, and offset 0 gives nothing; max keeps the result from going below 0.
    if (m_offset <= 0)
        return std::nullopt;
    return std::max<std::int64_t>(0, m_offset - m_limit);
}

std::optional<std::int64_t> EnterpriseDueDiligenceSourcePaging::nextOffset() const
{
    // Compared as offset > 10000 − limit so the sum is never formed past the bound. With limit
    // 200, offset 9800 gives 10000 and offset 10000 gives nothing.
    if (!m_hasNext || m_offset > duediligence_sourcecheck::kLastOffset - m_limit)
        return std::nullopt;
    return m_offset + m_limit;
}

void EnterpriseDueDiligenceSourcePaging::invalidate()
{
    // Resets every field, including the ids remembered for earlier pages.
    m_offset = 0;
    m_hasNext = false;
    m_requestID.reset();
    m_context.reset();
    m_pending.reset();
    m_pageIDs.clear();
}

std::string EnterpriseDueDiligenceSourcePaging::begin(std::int64_t offset, std::string_view contextID,
                                                      EnterpriseDueDiligenceSourceCheckState &checkState)
{
    // The check state is cleared first, so a receipt obtained on the old page cannot outlive a
    // page change. The old ticket is dropped before validation, so even a refused begin leaves no
    // pending request.
    checkState.invalidate();
    m_hasNext = false;
    m_pending.reset();
    m_requestID.reset();
    // m_limit is at least 1, so the modulo is defined; the offset must start a page.
    duediligence_sourcecheck::requireSelection(!contextID.empty() && offset >= 0 &&
                                               offset <= duediligence_sourcecheck::kLastOffset &&
                                               offset % m_limit == 0);
    // A new context forgets the ids of earlier pages; the same context keeps them for the
    // duplicate check.
    if (m_context != contextID)
        m_pageIDs.clear();
    m_context = std::string(contextID);
    m_offset = offset;
    // One ticket serves as both the request id and the pending marker.
    std::string ticket = randomUUID();
    m_requestID = ticket;
    m_pending = ticket;
    return ticket;
}

bool EnterpriseDueDiligenceSourcePaging::fail(std::string_view ticket)
{
    // No pending ticket compares unequal to any ticket, so fail returns false.
    if (m_pending != ticket)
        return false;
    m_pending.reset();
    // With the request failed, no next page is offered.
    m_hasNext = false;
    return true;
}

bool EnterpriseDueDiligenceSourcePaging::accept(const std::vector<std::string_view> &ids,
                                                std::string_view ticket, std::string_view contextID)
{
    // A stale ticket returns false and changes nothing.
    if (m_pending != ticket)
        return false;
    // A changed context resets the whole paging state.
    if (m_context != contextID) {
        invalidate();
        return false;
    }
    std::set<std::string> page(ids.begin(), ids.end());
    bool seenElsewhere = false;
    // An id already recorded under a different offset means the list shifted between pages. This
    // offset's own earlier entry is skipped, so a page can be reloaded.
    for (const auto &[offset, seen] : m_pageIDs) {
        for (const std::string &id : page)
            seenElsewhere = seenElsewhere || (offset != m_offset && seen.contains(id));
    }
    if (!EnterpriseDueDiligenceSourcePageRequest::isValidPage(ids, m_limit) || seenElsewhere) {
        // fail keeps the pages already seen but drops the pending request and the next page; the
        // answer is then refused.
        fail(ticket);
        throw EnterpriseDueDiligenceSourceCheckError::invalidResponse();
    }
    // Replaces any earlier record of this offset.
    m_pageIDs[m_offset] = std::move(page);
    m_pending.reset();
    // A full page suggests more: with limit 20, 20 ids allow a next page and 19 end the list.
    m_hasNext = static_cast<std::int64_t>(ids.size()) == m_limit;
    return true;
}

} // namespace brannoway
