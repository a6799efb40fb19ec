#pragma once

#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace brannoway {

/// The value sets and checks of the due-diligence matrix of a transaction review, shared by
/// its cells and evidence bindings. Membership is exact: case-sensitive, nothing trimmed or
/// normalised. Characters are user-perceived characters; white space and line breaks are the
/// tree's trimming set; a control scalar is one below U+0020, or U+007F.
struct EnterpriseDueDiligenceContract
{
    using Set = std::set<std::string, std::less<>>;

    /// Assessment status of a cell.
    static const Set &assessments();
    /// Risk candidate of a cell.
    static const Set &risks();
    /// Latest professional outcome of a cell.
    static const Set &outcomes();
    /// Kind of fact locator of an evidence binding.
    static const Set &locatorKinds();

    /// True for an RFC 3986 URI, judged as written, whose scheme is exactly "https", with a
    /// non-empty host and no user information (an empty user name counts as one). Absent is
    /// refused.
    static bool isSafeHTTPS(const std::optional<std::string> &link);
    /// 1 to 120 characters, nothing to trim at either end, no control scalar.
    static bool isLocatorReference(const std::optional<std::string> &reference);
    /// 1 to 500 characters, nothing to trim at either end, no control scalar: one line.
    static bool isRedactedExcerpt(std::string_view excerpt);
    /// SHA-256 of the UTF-8 bytes, 64 lower-case hexadecimal digits.
    static std::string sha256(std::string_view text);
    /// The digest of a fact locator: SHA-256 of its canonical text, the compact JSON object of
    /// its five members with sorted keys, absent values as null, "/" and non-ASCII text written
    /// as they are. The service stores the same digest with each binding, so the text is fixed
    /// byte for byte. Absent when the text cannot be written (a text that is not UTF-8 or holds
    /// a control character the canonical form does not define).
    static std::optional<std::string> locatorSHA256(std::string_view kind,
                                                    std::optional<std::int64_t> pageNumber,
                                                    const std::optional<std::string> &tableReference,
                                                    const std::optional<std::string> &cellReference,
                                                    std::string_view excerptSHA256);
};

struct EnterpriseDueDiligenceCell;

/// The body of a new cell of a review's matrix. It exists only as checked: its constructor
/// refuses a value outside the contract with EnterpriseBadURLError before anything is sent.
class EnterpriseDueDiligenceCellCreate
{
public:
    /// Checks, in this order: the code has 2 to 80 characters, the title 2 to 300, the status
    /// and the risk are members of their sets, a digest is 64 lower-case hexadecimal digits.
    /// The category and the owner role are free text.
    EnterpriseDueDiligenceCellCreate(std::string requirementCode, std::string requirementTitle,
                                     std::string requirementCategory, std::string assessmentStatus,
                                     std::string riskCandidate, std::string ownerRoleCode,
                                     std::optional<std::string> conclusionSnapshotSHA256);

    [[nodiscard]] nlohmann::json encode() const;
    static const codec::RecordSchema<EnterpriseDueDiligenceCellCreate> &schema();

private:
    std::string m_requirementCode;
    std::string m_requirementTitle;
    std::string m_requirementCategory;
    std::string m_assessmentStatus;
    std::string m_riskCandidate;
    std::string m_ownerRoleCode;
    std::optional<std::string> m_conclusionSnapshotSHA256;
};

/// The body that changes the assessment of a cell, naming the version of the cell the user
/// saw; it never changes the requirement. Checked as the create body is.
class EnterpriseDueDiligenceCellReassessment
{
public:
    /// Checks, in this order: the status and the risk are members of their sets, a digest is
    /// 64 lower-case hexadecimal digits, the reason code has 2 to 80 characters.
    EnterpriseDueDiligenceCellReassessment(const EnterpriseDueDiligenceCell &cell,
                                           std::string assessmentStatus, std::string riskCandidate,
                                           std::string ownerRoleCode,
                                           std::optional<std::string> conclusionSnapshotSHA256,
                                           std::string reasonCode);

    [[nodiscard]] nlohmann::json encode() const;
    static const codec::RecordSchema<EnterpriseDueDiligenceCellReassessment> &schema();

private:
    std::int64_t m_expectedVersion = 0;
    std::string m_assessmentStatus;
    std::string m_riskCandidate;
    std::string m_ownerRoleCode;
    std::optional<std::string> m_conclusionSnapshotSHA256;
    std::string m_reasonCode;
};

/// A cell as the service stores it, accepted only in its candidate state: a professional
/// review still required, due diligence not completed, no legal clearance. Its integers are
/// read strictly; any answer that claims more or breaks the contract fails whole with the
/// data-corrupted error at `due_diligence_completed`, which does not say which rule failed.
struct EnterpriseDueDiligenceCell
{
    static constexpr std::string_view kContractFailure = "F14 尽调单元格越过候选态或失败关闭边界";

    /// A UUID.
    std::string id;
    std::string enterpriseID;
    std::string projectID;
    /// The `id` of the transaction due-diligence review the cell belongs to.
    std::string reviewID;
    std::string investmentTransactionID;
    std::string requirementCode;
    std::string requirementTitle;
    std::string requirementCategory;
    std::string assessmentStatus;
    std::string riskCandidate;
    std::string ownerRoleCode;
    std::optional<std::string> conclusionSnapshotSHA256;
    bool professionalReviewRequired = true;
    bool dueDiligenceCompleted = false;
    bool legalClearanceGranted = false;
    std::int64_t evidenceCount = 0;
    std::optional<std::string> latestProfessionalOutcome;
    std::int64_t version = 0;
    /// Held as received, not parsed.
    std::string createdAt;
    std::string updatedAt;

    static EnterpriseDueDiligenceCell decode(const nlohmann::json &json, const CodingPath &path = {});
    bool operator==(const EnterpriseDueDiligenceCell &other) const;
    static const codec::RecordSchema<EnterpriseDueDiligenceCell> &schema();
};

} // namespace brannoway
