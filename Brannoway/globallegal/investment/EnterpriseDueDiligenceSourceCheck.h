#pragma once

#include "Brannoway/client/EnterpriseAPIConfiguration.h"
#include "Brannoway/errors/EnterpriseDueDiligenceSourceCheckError.h"
#include "Brannoway/globallegal/filedelivery/EnterpriseFileDelivery.h"
#include "Brannoway/support/RecordCodecFwd.h"
#include "Brannoway/support/Timestamps.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brannoway {

// The due-diligence source check: the user picks one evidence binding of a cell and the
// file-import record of its source file, the service re-reads the bound excerpt in the current
// source file, and its receipt is shown only after it echoes, field by field and through a
// canonical digest of the locator, what was asked. Texts and digests compare as exact bytes.
// Answers of asynchronous work are tied to their request by a random ticket and an opaque
// source-check context: a stale ticket is ignored, a changed context clears the state.

struct EnterpriseDueDiligenceCell;
struct EnterpriseDueDiligenceEvidenceBinding;

/// The strict checks every source-check step shares. The exact-key rule of the source check's
/// answers is the codec's (`RecordRules::exactKeys`, a null value counting as present, checked
/// before any value is read), failing with `invalidResponse`.
struct EnterpriseSourceCheckContract
{
    /// The bounds every caller gives `identifier`: what the source check calls an identifier.
    static constexpr std::size_t kIdentifierMaximum = 80;

    /// 1 to `maximum` UTF-8 bytes (at least 1), each an ASCII letter, digit or "-", or "_"
    /// where `underscore` allows it.
    static bool identifier(std::string_view text, std::size_t maximum = kIdentifierMaximum,
                           bool underscore = true);
    /// Exactly 64 bytes of "0123456789abcdef".
    static bool sha(std::string_view text);
    /// SHA-256 of the bytes, 64 lower-case hexadecimal digits.
    static std::string hash(std::string_view bytes);
    /// True when the first match of a regular-expression search (case-sensitive, no anchors
    /// added; leftmost, greedy) covers the whole text. A missing text fails.
    static bool exactPattern(std::optional<std::string_view> text, std::string_view pattern);
    /// A UTC timestamp: the strict parser with a zone of "Z" or "+00:00" required.
    static bool timestamp(std::string_view text);
    /// Throws `invalidResponse`: the exact-key rule's failure in the source check's tables.
    [[noreturn]] static void refuseKeys();
};

/// The strict ISO-8601 parser of the source check: at most 32 bytes, "yyyy-MM-ddTHH:mm:ss"
/// with an optional fraction of 1 to 6 digits and an optional zone ("Z" or ±hh:mm, hh up to 23,
/// mm up to 59), year at least 1, a real Gregorian date, no hour 24, no leap second.
struct EnterpriseSourceCheckTimestamp
{
    /// The instant, or nothing when a rule fails. A text without zone is read as UTC only when
    /// `allowNaiveUTC` is set and `requireUTC` is not; `requireUTC` accepts only "Z" and
    /// "+00:00".
    static std::optional<EnterpriseDate> date(std::string_view text, bool allowNaiveUTC, bool requireUTC);
};

/// The JSON body of a check: the versions the user saw and the file-import record to read.
class EnterpriseDueDiligenceSourceCheckRequest
{
public:
    /// Refuses (`invalidSelection`) a version below 1 or a record id that is not an identifier.
    EnterpriseDueDiligenceSourceCheckRequest(std::int64_t expectedCellVersion, std::string fileImportRecordID,
                                             std::int64_t expectedImportVersion);

    [[nodiscard]] std::int64_t expectedCellVersion() const { return m_expectedCellVersion; }
    [[nodiscard]] const std::string &fileImportRecordID() const { return m_fileImportRecordID; }
    [[nodiscard]] std::int64_t expectedImportVersion() const { return m_expectedImportVersion; }

    /// The object of exactly the three keys.
    [[nodiscard]] nlohmann::json encode() const;
    static const codec::RecordSchema<EnterpriseDueDiligenceSourceCheckRequest> &schema();

    bool operator==(const EnterpriseDueDiligenceSourceCheckRequest &) const = default;

private:
    std::int64_t m_expectedCellVersion = 0;
    std::string m_fileImportRecordID;
    std::int64_t m_expectedImportVersion = 0;
};

/// One evidence binding of one cell with the file-import record of its source file, made only
/// when every value agrees with every other and with the contract. It fixes the path and body
/// of the check and the values the receipt must echo.
class EnterpriseDueDiligenceSourceCheckSelection
{
public:
    /// Refuses (`invalidSelection`) a record of another enterprise or project, a binding of
    /// another cell or review, a version below 1, a source that is not evidence or whose digest
    /// is not the binding's, an excerpt digest that does not recompute, a format other than
    /// "pdf", "docx" and "spreadsheet" (read as "xlsx"), an excerpt of more than 4000 scalars,
    /// a locator that does not fit the format, and a cell or binding id the path-segment encoder
    /// refuses. The cell's enterprise and project, the record's id and source-evidence id are
    /// identifiers.
    EnterpriseDueDiligenceSourceCheckSelection(const EnterpriseDueDiligenceCell &cell,
                                               const EnterpriseDueDiligenceEvidenceBinding &binding,
                                               const EnterpriseFileImportRecord &record);

    [[nodiscard]] const std::string &enterpriseID() const { return m_enterpriseID; }
    [[nodiscard]] const std::string &projectID() const { return m_projectID; }
    [[nodiscard]] const std::string &cellID() const { return m_cellID; }
    [[nodiscard]] const std::string &bindingID() const { return m_bindingID; }
    [[nodiscard]] std::int64_t cellVersion() const { return m_cellVersion; }
    [[nodiscard]] const std::string &fileImportRecordID() const { return m_fileImportRecordID; }
    [[nodiscard]] std::int64_t fileImportVersion() const { return m_fileImportVersion; }
    [[nodiscard]] const std::string &sourceObjectID() const { return m_sourceObjectID; }
    [[nodiscard]] const std::string &sourceSHA256() const { return m_sourceSHA256; }
    [[nodiscard]] const std::string &excerptSHA256() const { return m_excerptSHA256; }
    /// Unicode scalars of the binding's excerpt.
    [[nodiscard]] std::int64_t excerptCodePointCount() const { return m_excerptCodePointCount; }
    /// "pdf", "docx" or "xlsx".
    [[nodiscard]] const std::string &sourceFormat() const { return m_sourceFormat; }
    [[nodiscard]] const std::string &sourceLocatorKind() const { return m_sourceLocatorKind; }
    [[nodiscard]] const std::optional<std::int64_t> &pageNumber() const { return m_pageNumber; }
    [[nodiscard]] const std::optional<std::string> &tableReference() const { return m_tableReference; }
    [[nodiscard]] const std::optional<std::string> &cellReference() const { return m_cellReference; }

    /// The path of the check, each identifier one encoded path segment.
    [[nodiscard]] std::string requestPath() const;
    /// The body of the check; never throws for a selection, which made the same request.
    [[nodiscard]] EnterpriseDueDiligenceSourceCheckRequest request() const;

    bool operator==(const EnterpriseDueDiligenceSourceCheckSelection &) const = default;

private:
    std::string m_enterpriseID;
    std::string m_projectID;
    std::string m_cellID;
    std::string m_bindingID;
    std::int64_t m_cellVersion = 0;
    std::string m_fileImportRecordID;
    std::int64_t m_fileImportVersion = 0;
    std::string m_sourceObjectID;
    std::string m_sourceSHA256;
    std::string m_excerptSHA256;
    std::int64_t m_excerptCodePointCount = 0;
    std::string m_sourceFormat;
    std::string m_sourceLocatorKind;
    std::optional<std::int64_t> m_pageNumber;
    std::optional<std::string> m_tableReference;
    std::optional<std::string> m_cellReference;
};

/// The facts of a match as the service reports them. Read strictly: exactly its 14 keys
/// (`invalidResponse` otherwise), every value of its type (the reader's error otherwise, a
/// fraction in an integer too), then the fixed versions, the format, four digest texts, the
/// size (1 byte to 64 MiB), the character range (0 ≤ start < end ≤ 1000000), a match and no
/// OCR, review or clearance claimed (`invalidResponse` otherwise).
struct EnterpriseDueDiligenceSourceVerification
{
    std::string contractVersion;
    std::string sourceSHA256;
    std::int64_t sourceSizeBytes = 0;
    std::string sourceFormat;
    std::string sourceUnitSHA256;
    std::string excerptSHA256;
    std::int64_t charStart = 0;
    std::int64_t charEnd = 0;
    /// The canonical digest tying the match to the selection's locator.
    std::string selectionSHA256;
    std::string parserVersion;
    bool sourceMatched = false;
    bool ocrPerformed = false;
    bool professionalReviewCompleted = false;
    bool legalClearanceGranted = false;

    static EnterpriseDueDiligenceSourceVerification decode(const nlohmann::json &json,
                                                           const CodingPath &path = {});
    bool operator==(const EnterpriseDueDiligenceSourceVerification &other) const;
    static const codec::RecordSchema<EnterpriseDueDiligenceSourceVerification> &schema();
};

/// The service's answer to a check. Read strictly like its verification (exactly its 12 keys,
/// the verification read last by its own decoder), then the fixed texts, the identifiers, the
/// versions and a UTC `checked_at`, held as received.
struct EnterpriseDueDiligenceSourceCheckReceipt
{
    std::string contractVersion;
    std::string edition;
    std::string cellID;
    std::string bindingID;
    std::int64_t cellVersion = 0;
    std::string fileImportRecordID;
    std::int64_t fileImportVersion = 0;
    std::string sourceObjectID;
    std::string checkedAt;
    std::string status;
    std::string validity;
    EnterpriseDueDiligenceSourceVerification verification;

    static EnterpriseDueDiligenceSourceCheckReceipt decode(const nlohmann::json &json,
                                                           const CodingPath &path = {});
    bool operator==(const EnterpriseDueDiligenceSourceCheckReceipt &other) const;
    static const codec::RecordSchema<EnterpriseDueDiligenceSourceCheckReceipt> &schema();

    /// The receipt, when it echoes `selection`: its ids and versions, the verification's format
    /// and digests, a character range as long as the excerpt, and the canonical selection
    /// digest; else `invalidResponse`.
    [[nodiscard]] EnterpriseDueDiligenceSourceCheckReceipt
    validated(const EnterpriseDueDiligenceSourceCheckSelection &selection) const;
};

/// The one check in flight and the receipt on screen, owned by one screen. A receipt is taken
/// only for the current ticket and the same source-check context, and only after it validates
/// against the pending selection.
class EnterpriseDueDiligenceSourceCheckState
{
public:
    /// The accepted, validated receipt on screen.
    [[nodiscard]] const std::optional<EnterpriseDueDiligenceSourceCheckReceipt> &receipt() const
    {
        return m_receipt;
    }

    /// Drops the receipt and the check in flight.
    void invalidate();
    /// Starts a check: drops the receipt and every older ticket and returns a new random
    /// ticket. With an empty context nothing is pending, so no receipt can be taken for it.
    std::string begin(const EnterpriseDueDiligenceSourceCheckSelection &selection,
                      std::string_view contextID);
    /// The check with this ticket failed: the state empties; a stale ticket changes nothing.
    void fail(std::string_view ticket);
    /// False, changing nothing, for a stale ticket; false, emptying the state, for another
    /// context; `invalidResponse`, emptying the state, for a receipt that does not validate.
    bool accept(const EnterpriseDueDiligenceSourceCheckReceipt &receipt, std::string_view ticket,
                std::string_view contextID);

private:
    struct Pending
    {
        std::string ticket;
        EnterpriseDueDiligenceSourceCheckSelection selection;
        std::string contextID;
    };

    std::optional<EnterpriseDueDiligenceSourceCheckReceipt> m_receipt;
    std::optional<Pending> m_pending;
};

/// Who may run source checks: a signed-in company owner whose actor and enterprise are
/// identifiers. Sub-accounts and signed-out states may not.
struct EnterpriseDueDiligenceSourceCheckAccess
{
    static bool allows(bool isAuthenticated, bool isCompanyOwner, const std::optional<std::string> &actorID,
                       const std::optional<std::string> &enterpriseID);
    static bool isIdentifier(std::string_view text);
};

/// One page of a cell's evidence bindings or of a project's file-import records.
class EnterpriseDueDiligenceSourcePageRequest
{
public:
    /// The list to page.
    struct Resource
    {
        enum class Kind
        {
            /// A cell's evidence bindings, by the cell's UUID; pages of 1 to 100.
            Bindings,
            /// A project's file-import records, by the project's identifier; pages of 1 to 200.
            Imports,
        };
        Kind kind = Kind::Bindings;
        std::string identifier;

        static Resource bindings(std::string cellID) { return {Kind::Bindings, std::move(cellID)}; }
        static Resource imports(std::string projectID) { return {Kind::Imports, std::move(projectID)}; }
    };

    /// Refuses (`invalidSelection`) an offset outside 0 to 10000, a cell id that is not a UUID,
    /// a project id that is not an identifier and a limit outside the list's range.
    EnterpriseDueDiligenceSourcePageRequest(const Resource &resource, std::int64_t limit,
                                            std::int64_t offset);

    /// The list's path, its identifier one encoded path segment.
    [[nodiscard]] const std::string &path() const { return m_path; }
    [[nodiscard]] std::int64_t limit() const { return m_limit; }
    [[nodiscard]] std::int64_t offset() const { return m_offset; }
    /// "limit" then "offset", each the decimal value.
    [[nodiscard]] std::vector<URLQueryItem> queryItems() const;

    /// The page unchanged when it has at most `limit` records, no id twice and every id an
    /// identifier; else `invalidResponse`.
    template <typename Record> std::vector<Record> validated(std::vector<Record> records) const
    {
        std::vector<std::string_view> ids;
        ids.reserve(records.size());
        for (const Record &record : records)
            ids.push_back(record.id);
        if (!isValidPage(ids, m_limit))
            throw EnterpriseDueDiligenceSourceCheckError::invalidResponse();
        return records;
    }

    /// At most `limit` ids, none twice, each an identifier.
    static bool isValidPage(const std::vector<std::string_view> &ids, std::int64_t limit);

private:
    std::string m_path;
    std::int64_t m_limit = 0;
    std::int64_t m_offset = 0;
};

/// A page of a project's file-import records: a JSON array of records, each read by its own
/// decoder, then at most 200 of them, each with created, updated and source-object-updated
/// times the strict parser accepts (without zone read as UTC), else `invalidResponse`.
struct EnterpriseDueDiligenceSourceImportList
{
    std::vector<EnterpriseFileImportRecord> records;

    static EnterpriseDueDiligenceSourceImportList decode(const nlohmann::json &json,
                                                         const CodingPath &path = {});
};

/// The paging of one list apart from its records: offsets, tickets, the context and the ids of
/// every page accepted in that context (EnterpriseDueDiligenceSourcePageState adds the records).
class EnterpriseDueDiligenceSourcePaging
{
public:
    /// Limit 1 to 200, else `invalidSelection`.
    explicit EnterpriseDueDiligenceSourcePaging(std::int64_t limit = 50);

    [[nodiscard]] std::int64_t limit() const { return m_limit; }
    [[nodiscard]] std::int64_t offset() const { return m_offset; }
    [[nodiscard]] bool hasNext() const { return m_hasNext; }
    [[nodiscard]] const std::optional<std::string> &requestID() const { return m_requestID; }
    [[nodiscard]] bool isLoading() const { return m_pending.has_value(); }
    [[nodiscard]] std::optional<std::int64_t> previousOffset() const;
    [[nodiscard]] std::optional<std::int64_t> nextOffset() const;

    void invalidate();
    /// Invalidates `checkState` and empties the page whatever follows; then refuses
    /// (`invalidSelection`) an empty context or an offset outside 0 to 10000 or not a multiple
    /// of the limit; forgets the page ids of another context; returns the new ticket.
    std::string begin(std::int64_t offset, std::string_view contextID,
                      EnterpriseDueDiligenceSourceCheckState &checkState);
    /// True, ending the load with an empty page, when `ticket` is the pending one.
    bool fail(std::string_view ticket);
    /// Whether the page with these ids is taken (the caller then keeps its records): false for
    /// a stale ticket, false after invalidating for another context; a page too long, with an
    /// id twice or not an identifier, or with an id of a page at another offset of this
    /// context fails the load and throws `invalidResponse`.
    bool accept(const std::vector<std::string_view> &ids, std::string_view ticket,
                std::string_view contextID);

private:
    std::int64_t m_limit = 50;
    std::int64_t m_offset = 0;
    bool m_hasNext = false;
    std::optional<std::string> m_requestID;
    std::optional<std::string> m_context;
    std::optional<std::string> m_pending;
    std::map<std::int64_t, std::set<std::string>> m_pageIDs;
};

/// The paging state a screen keeps for one list of records with a text `id` (evidence bindings
/// or file-import records): the accepted page and the tickets that tie each load's answer to it.
/// The records are empty whenever a load is pending, so only `invalidate`, `begin` and an
/// accepted page change them.
template <typename Record> class EnterpriseDueDiligenceSourcePageState
{
public:
    /// A page size of 50.
    EnterpriseDueDiligenceSourcePageState() = default;
    /// A page size of 1 to 200, else `invalidSelection`.
    explicit EnterpriseDueDiligenceSourcePageState(std::int64_t limit)
        : m_paging(limit)
    {
    }

    [[nodiscard]] std::int64_t limit() const { return m_paging.limit(); }
    [[nodiscard]] std::int64_t offset() const { return m_paging.offset(); }
    [[nodiscard]] const std::vector<Record> &records() const { return m_records; }
    [[nodiscard]] bool hasNext() const { return m_paging.hasNext(); }
    [[nodiscard]] const std::optional<std::string> &requestID() const { return m_paging.requestID(); }
    [[nodiscard]] bool isLoading() const { return m_paging.isLoading(); }
    [[nodiscard]] std::optional<std::int64_t> previousOffset() const { return m_paging.previousOffset(); }
    [[nodiscard]] std::optional<std::int64_t> nextOffset() const { return m_paging.nextOffset(); }

    void invalidate()
    {
        m_paging.invalidate();
        m_records.clear();
    }

    std::string begin(std::int64_t offset, std::string_view contextID,
                      EnterpriseDueDiligenceSourceCheckState &checkState)
    {
        m_records.clear();
        return m_paging.begin(offset, contextID, checkState);
    }

    bool fail(std::string_view ticket) { return m_paging.fail(ticket); }

    bool accept(std::vector<Record> page, std::string_view ticket, std::string_view contextID)
    {
        std::vector<std::string_view> ids;
        ids.reserve(page.size());
        for (const Record &record : page)
            ids.push_back(record.id);
        if (!m_paging.accept(ids, ticket, contextID))
            return false;
        m_records = std::move(page);
        return true;
    }

private:
    EnterpriseDueDiligenceSourcePaging m_paging;
    std::vector<Record> m_records;
};

} // namespace brannoway
