#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalRecords.h"
#include "Brannoway/support/Text.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Privilege custody: the client side of the service's privilege log. A privilege-candidate
// matter belongs to one case and holds candidate log entries that describe a communication by
// metadata only, never by its body; an export of a matter is metadata only too. The answers
// are read strictly: exactly the documented keys (a null value counts as present), each value
// checked as it is read, then the record's own conditions. Every breach, of an answer or of
// the user's input to a body, is `EnterpriseAPIError::invalidResponse`; a value of the wrong
// JSON type, a null, or a text that is no raw value of an enumeration keeps the reader's own
// kind. No record is accepted that reports privilege as established or a production as done.
//
// Rules of the family: a character is a grapheme cluster; white space is the Unicode
// separators, tab, U+000A to U+000D and U+0085; a control character is one of category Cc or
// Cf; texts compare by canonical equivalence, case-sensitive and untrimmed.

namespace brannoway {

/// The custody paths, notices and export contract.
struct EnterprisePrivilegeCustodyContract
{
    static constexpr std::string_view kMatterPath = "/company/global-legal/privilege-custody/matters";
    static constexpr std::string_view kCandidateNotice = "仅为特权候选；不自主确立法律特权，不存储沟通正文。";
    static constexpr std::string_view kExportNotice =
        "元数据专用导出；POST 会追加不可变审计事件，不包含沟通正文。";
    static constexpr std::string_view kExportContractVersion = "base-privilege-log-export-v1";

    /// The matter's entries: `kMatterPath`, the matter as one segment, "/entries".
    static std::string entriesPath(std::string_view matterID);
    /// The matter's exports: `kMatterPath`, the matter as one segment, "/exports".
    static std::string exportPath(std::string_view matterID);

private:
    /// The matter identifier under the identifier rule, then percent-encoded by the tree's one
    /// segment encoder (which also refuses "." and ".."): every byte outside the unreserved
    /// characters is escaped, and the URL builder keeps the escapes, so it goes out encoded
    /// once.
    static std::string encodedSegment(std::string_view matterID);
};

/// The privilege a candidate entry claims.
enum class EnterprisePrivilegeBasis
{
    AttorneyClient,
    WorkProduct,
    CommonInterest,
    Other,
};

/// Every basis with its raw text, in declaration order.
inline constexpr std::array<std::pair<EnterprisePrivilegeBasis, std::string_view>, 4>
    kEnterprisePrivilegeBases{{
        {EnterprisePrivilegeBasis::AttorneyClient, "attorney_client"},
        {EnterprisePrivilegeBasis::WorkProduct, "work_product"},
        {EnterprisePrivilegeBasis::CommonInterest, "common_interest"},
        {EnterprisePrivilegeBasis::Other, "other"},
    }};

/// The treatment requested for, or recommended to, a communication.
enum class EnterprisePrivilegeTreatment
{
    WithholdRecommended,
    RedactRecommended,
    ProduceRecommended,
    Undetermined,
};

/// Every treatment with its raw text, in declaration order.
inline constexpr std::array<std::pair<EnterprisePrivilegeTreatment, std::string_view>, 4>
    kEnterprisePrivilegeTreatments{{
        {EnterprisePrivilegeTreatment::WithholdRecommended, "withhold_recommended"},
        {EnterprisePrivilegeTreatment::RedactRecommended, "redact_recommended"},
        {EnterprisePrivilegeTreatment::ProduceRecommended, "produce_recommended"},
        {EnterprisePrivilegeTreatment::Undetermined, "undetermined"},
    }};

namespace codec {
template <> struct RawValues<EnterprisePrivilegeBasis>
{
    static constexpr const auto &kTable = kEnterprisePrivilegeBases;
};
template <> struct RawValues<EnterprisePrivilegeTreatment>
{
    static constexpr const auto &kTable = kEnterprisePrivilegeTreatments;
};
} // namespace codec

/// The custody field rules of a text.
enum class EnterprisePrivilegeCustodyRule
{
    /// No white space at either end, 1 to 128 characters, no control character.
    Identifier,
    /// At most 40 characters, an internet date-time without fraction ("Z" or a numeric offset).
    Timestamp,
    /// Exactly 64 characters of "0123456789abcdef".
    SHA256,
};

/// A text of a custody answer under one rule, checked as it is read, before the next member; a
/// text that breaks the rule fails with `invalidResponse`.
template <EnterprisePrivilegeCustodyRule Rule>
using EnterprisePrivilegeCustodyText = EnterpriseCheckedText<Rule>;

extern template struct EnterpriseCheckedText<EnterprisePrivilegeCustodyRule::Identifier>;
extern template struct EnterpriseCheckedText<EnterprisePrivilegeCustodyRule::Timestamp>;
extern template struct EnterpriseCheckedText<EnterprisePrivilegeCustodyRule::SHA256>;

using EnterprisePrivilegeCustodyIdentifier =
    EnterprisePrivilegeCustodyText<EnterprisePrivilegeCustodyRule::Identifier>;
using EnterprisePrivilegeCustodyTimestamp =
    EnterprisePrivilegeCustodyText<EnterprisePrivilegeCustodyRule::Timestamp>;
using EnterprisePrivilegeCustodySHA256 =
    EnterprisePrivilegeCustodyText<EnterprisePrivilegeCustodyRule::SHA256>;

/// A list of 1 to `Maximum` labels, each without white space at either end, of 1 to 100
/// characters and without a control character; checked as it is read.
template <std::size_t Maximum> struct EnterprisePrivilegeCustodyLabels : std::vector<std::string>
{
    EnterprisePrivilegeCustodyLabels() = default;
    EnterprisePrivilegeCustodyLabels(std::vector<std::string> labels)
        : std::vector<std::string>(std::move(labels))
    {
    }

    /// A JSON array of strings that passes the rule; another JSON type or null, here or at an
    /// element, fails as the reader's own error, a list that breaks the rule with
    /// `invalidResponse`.
    static EnterprisePrivilegeCustodyLabels decode(const nlohmann::json &json, const CodingPath &path = {});
};

extern template struct EnterprisePrivilegeCustodyLabels<20>;
extern template struct EnterprisePrivilegeCustodyLabels<50>;

using EnterprisePrivilegeCustodyAuthorLabels = EnterprisePrivilegeCustodyLabels<20>;
using EnterprisePrivilegeCustodyRecipientLabels = EnterprisePrivilegeCustodyLabels<50>;

namespace codec {
/// As the checked texts: a null reaches the decoder (expected an Array); labels compare one by
/// one.
template <std::size_t Maximum> struct ValueTraits<EnterprisePrivilegeCustodyLabels<Maximum>>
{
    static constexpr bool kNullIsValue = true;
    static bool equal(const std::vector<std::string> &a, const std::vector<std::string> &b)
    {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!text::canonicallyEqual(a[i], b[i]))
                return false;
        }
        return true;
    }
};
} // namespace codec

// The request bodies. Each exists only as checked: its constructor runs its checks in argument
// order and refuses the first failing value with `invalidResponse`, before anything is sent;
// it keeps the values unchanged. Encoding writes every key.

/// Opens the matter of a case.
class EnterprisePrivilegeCustodyMatterCreate
{
public:
    /// `caseID` an identifier.
    explicit EnterprisePrivilegeCustodyMatterCreate(std::string caseID);

    [[nodiscard]] const std::string &caseID() const { return m_caseID; }

    [[nodiscard]] nlohmann::json encode() const;
    bool operator==(const EnterprisePrivilegeCustodyMatterCreate &other) const;
    static const codec::RecordSchema<EnterprisePrivilegeCustodyMatterCreate> &schema();

private:
    std::string m_caseID;
};

/// Adds a candidate entry to a matter.
class EnterprisePrivilegeCustodyEntryCreate
{
public:
    /// Two identifiers, a digest, a timestamp, 1 to 20 author and 1 to 50 recipient labels, and
    /// a summary without white space at either end of 5 to 500 characters (control characters
    /// allowed).
    EnterprisePrivilegeCustodyEntryCreate(std::string evidenceID, std::string sourceVersionID,
                                          std::string documentSHA256, std::string communicationDate,
                                          std::vector<std::string> authorLabels,
                                          std::vector<std::string> recipientLabels,
                                          std::string subjectSummary, EnterprisePrivilegeBasis privilegeBasis,
                                          EnterprisePrivilegeTreatment requestedTreatment);

    [[nodiscard]] const std::string &evidenceID() const { return m_evidenceID; }
    [[nodiscard]] const std::string &sourceVersionID() const { return m_sourceVersionID; }
    [[nodiscard]] const std::string &documentSHA256() const { return m_documentSHA256; }
    [[nodiscard]] const std::string &communicationDate() const { return m_communicationDate; }
    [[nodiscard]] const std::vector<std::string> &authorLabels() const { return m_authorLabels; }
    [[nodiscard]] const std::vector<std::string> &recipientLabels() const { return m_recipientLabels; }
    [[nodiscard]] const std::string &subjectSummary() const { return m_subjectSummary; }
    [[nodiscard]] EnterprisePrivilegeBasis privilegeBasis() const { return m_privilegeBasis; }
    [[nodiscard]] EnterprisePrivilegeTreatment requestedTreatment() const { return m_requestedTreatment; }

    [[nodiscard]] nlohmann::json encode() const;
    bool operator==(const EnterprisePrivilegeCustodyEntryCreate &other) const;
    static const codec::RecordSchema<EnterprisePrivilegeCustodyEntryCreate> &schema();

private:
    std::string m_evidenceID;
    std::string m_sourceVersionID;
    std::string m_documentSHA256;
    std::string m_communicationDate;
    std::vector<std::string> m_authorLabels;
    std::vector<std::string> m_recipientLabels;
    std::string m_subjectSummary;
    EnterprisePrivilegeBasis m_privilegeBasis = EnterprisePrivilegeBasis::Other;
    EnterprisePrivilegeTreatment m_requestedTreatment = EnterprisePrivilegeTreatment::Undetermined;
};

// The answers, decoded only; `==` compares every member.

/// The privilege-candidate matter of one case; its identity is `id`.
struct EnterprisePrivilegeCustodyMatter
{
    EnterprisePrivilegeCustodyIdentifier id;
    std::string edition;
    EnterprisePrivilegeCustodyIdentifier scopeOwnerUserID;
    EnterprisePrivilegeCustodyIdentifier caseID;
    std::string status;
    std::int64_t version = 0;
    EnterprisePrivilegeCustodyTimestamp createdAt;
    EnterprisePrivilegeCustodyTimestamp updatedAt;

    static constexpr std::array<std::string_view, 4> kStatuses{"candidate_open", "under_professional_review",
                                                               "reviewed", "closed"};

    /// The eight members, then: edition "base", a known status, a version above 0.
    static EnterprisePrivilegeCustodyMatter decode(const nlohmann::json &json, const CodingPath &path = {});
    bool operator==(const EnterprisePrivilegeCustodyMatter &other) const;
    static const codec::RecordSchema<EnterprisePrivilegeCustodyMatter> &schema();
};

/// One candidate privilege-log entry; its identity is `id`.
struct EnterprisePrivilegeCustodyEntry
{
    EnterprisePrivilegeCustodyIdentifier id;
    EnterprisePrivilegeCustodyIdentifier matterID;
    EnterprisePrivilegeCustodyIdentifier evidenceID;
    EnterprisePrivilegeCustodyIdentifier sourceVersionID;
    EnterprisePrivilegeCustodySHA256 documentSHA256;
    EnterprisePrivilegeCustodyTimestamp communicationDate;
    EnterprisePrivilegeCustodyAuthorLabels authorLabels;
    EnterprisePrivilegeCustodyRecipientLabels recipientLabels;
    std::string subjectSummary;
    EnterprisePrivilegeBasis privilegeBasis = EnterprisePrivilegeBasis::Other;
    EnterprisePrivilegeTreatment requestedTreatment = EnterprisePrivilegeTreatment::Undetermined;
    std::string reviewStatus;
    bool legalPrivilegeEstablished = false;
    bool externalProductionCompleted = false;
    EnterprisePrivilegeCustodyTimestamp createdAt;

    static constexpr std::array<std::string_view, 2> kReviewStatuses{"candidate_pending",
                                                                     "professionally_reviewed"};

    /// The fifteen members, then: a summary of 5 to 500 characters (untrimmed, controls
    /// allowed), a known review status, neither flag set.
    static EnterprisePrivilegeCustodyEntry decode(const nlohmann::json &json, const CodingPath &path = {});
    bool operator==(const EnterprisePrivilegeCustodyEntry &other) const;
    static const codec::RecordSchema<EnterprisePrivilegeCustodyEntry> &schema();
};

/// One line of an export, its members in the alphabetical order of their keys.
struct EnterprisePrivilegeCustodyExportItem
{
    EnterprisePrivilegeCustodyAuthorLabels authorLabels;
    EnterprisePrivilegeCustodyTimestamp communicationDate;
    EnterprisePrivilegeCustodySHA256 documentSHA256;
    EnterprisePrivilegeCustodyIdentifier entryID;
    EnterprisePrivilegeCustodyIdentifier evidenceID;
    bool externalProductionCompleted = false;
    bool legalPrivilegeEstablished = false;
    EnterprisePrivilegeBasis privilegeBasis = EnterprisePrivilegeBasis::Other;
    EnterprisePrivilegeCustodySHA256 professionalEvidenceSHA256;
    std::string professionalOutcome;
    EnterprisePrivilegeCustodySHA256 professionalReasoningSHA256;
    EnterprisePrivilegeCustodyRecipientLabels recipientLabels;
    EnterprisePrivilegeTreatment requestedTreatment = EnterprisePrivilegeTreatment::Undetermined;
    EnterprisePrivilegeCustodyIdentifier sourceVersionID;
    std::string subjectSummary;
    EnterprisePrivilegeTreatment treatmentRecommendation = EnterprisePrivilegeTreatment::Undetermined;

    static constexpr std::array<std::string_view, 3> kProfessionalOutcomes{
        "claim_supported", "claim_not_supported", "needs_information"};

    /// The sixteen members, then: neither flag set, a known outcome, a summary of 5 to 500
    /// characters.
    static EnterprisePrivilegeCustodyExportItem decode(const nlohmann::json &json,
                                                       const CodingPath &path = {});
    bool operator==(const EnterprisePrivilegeCustodyExportItem &other) const;
    static const codec::RecordSchema<EnterprisePrivilegeCustodyExportItem> &schema();
};

/// The metadata-only privilege-log export of a matter.
struct EnterprisePrivilegeCustodyExport
{
    EnterprisePrivilegeCustodyIdentifier caseID;
    std::string contractVersion;
    std::string edition;
    EnterprisePrivilegeCustodyTimestamp generatedAt;
    std::vector<EnterprisePrivilegeCustodyExportItem> items;
    EnterprisePrivilegeCustodyIdentifier matterID;
    EnterprisePrivilegeCustodySHA256 reviewEventChainHeadSHA256;
    bool reviewEventChainVerified = false;
    EnterprisePrivilegeCustodySHA256 manifestSHA256;

    /// The largest export accepted.
    static constexpr std::size_t kMaximumItems = 200;

    /// True when the export is of the contract's version and no item claims an established
    /// privilege or a completed production (an export without items too). Every decoded
    /// export is.
    [[nodiscard]] bool metadataOnly() const;

    /// The nine members (each item by its own decoder), then: the contract's version, edition
    /// "base", a verified event chain, 1 to 200 items, none with a flag set.
    static EnterprisePrivilegeCustodyExport decode(const nlohmann::json &json, const CodingPath &path = {});
    bool operator==(const EnterprisePrivilegeCustodyExport &other) const;
    static const codec::RecordSchema<EnterprisePrivilegeCustodyExport> &schema();
};

} // namespace brannoway
