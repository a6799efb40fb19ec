#pragma once

#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brannoway {

// An evidence binding ties one piece of evidence to one cell of a due-diligence matrix through
// a fact locator (a document page, a table cell, a spreadsheet cell or a record field) and a
// short redacted excerpt. The locator's kind fixes which of page, table reference and cell
// reference it holds; absent means absent, so an empty reference counts as present.

/// The body of a new binding. It exists only as checked: its constructor refuses a value
/// outside the contract with EnterpriseBadURLError before anything is sent, and computes the
/// excerpt's digest itself.
class EnterpriseDueDiligenceEvidenceBindingCreate
{
public:
    /// Checks, in this order: the reference has 2 to 160 characters, the source version 1 to
    /// 80, the evidence digest is 64 lower-case hexadecimal digits, a link is safe HTTPS, the
    /// kind is a locator kind, a page lies in 1 to 100000, the kind's locator row holds, the
    /// excerpt is one redacted line, the purpose is one of the five, and the capture time is an
    /// internet date-time to the second with a zone and no fraction (so the record's decoder
    /// accepts every capture time a body sends). The texts are sent as given.
    EnterpriseDueDiligenceEvidenceBindingCreate(
        std::string evidenceReference, std::string sourceVersion, std::optional<std::string> sourceURL,
        std::string evidenceSHA256, std::string sourceLocatorKind, std::optional<std::int64_t> pageNumber,
        std::optional<std::string> tableReference, std::optional<std::string> cellReference,
        std::string redactedExcerpt, std::string bindingPurpose, std::string capturedAt);

    [[nodiscard]] nlohmann::json encode() const;
    static const codec::RecordSchema<EnterpriseDueDiligenceEvidenceBindingCreate> &schema();

private:
    std::string m_evidenceReference;
    std::string m_sourceVersion;
    std::optional<std::string> m_sourceURL;
    std::string m_evidenceSHA256;
    std::string m_sourceLocatorKind;
    std::optional<std::int64_t> m_pageNumber;
    std::optional<std::string> m_tableReference;
    std::optional<std::string> m_cellReference;
    std::string m_redactedExcerpt;
    std::string m_excerptSHA256;
    std::string m_bindingPurpose;
    std::string m_capturedAt;
};

/// A binding as the service stores it. Its integers are read strictly; an answer whose
/// identifiers are not UUIDs, whose values break the body's rules, whose excerpt or locator
/// digest does not recompute exactly, or whose times the source check's parser refuses fails
/// whole with the data-corrupted error at `locator_sha256`, which does not say which rule
/// failed. The texts are kept as received.
struct EnterpriseDueDiligenceEvidenceBinding
{
    static constexpr std::string_view kContractFailure = "F14 事实定位响应摘要或结构不一致";

    std::string id;
    std::string reviewID;
    std::string cellID;
    std::string evidenceReference;
    std::string sourceVersion;
    std::optional<std::string> sourceURL;
    std::string evidenceSHA256;
    std::string sourceLocatorKind;
    std::optional<std::int64_t> pageNumber;
    std::optional<std::string> tableReference;
    std::optional<std::string> cellReference;
    std::string redactedExcerpt;
    std::string excerptSHA256;
    /// The canonical locator digest of the due-diligence contract.
    std::string locatorSHA256;
    std::string bindingPurpose;
    std::string capturedAt;
    std::string createdAt;

    static EnterpriseDueDiligenceEvidenceBinding decode(const nlohmann::json &json,
                                                        const CodingPath &path = {});
    static const codec::RecordSchema<EnterpriseDueDiligenceEvidenceBinding> &schema();
};

} // namespace brannoway
