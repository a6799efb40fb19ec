/*
 * Evidence bindings are checked in two directions. The create body's constructor runs the shared
 * rules on what the caller gives and refuses with EnterpriseBadURLError. A stored binding read
 * from the service runs the same rules, plus identifier, digest, purpose and time checks, and
 * fails as corrupted data. BindingFacts lets both types feed one set of rule functions without
 * copying their texts. The body fills its excerpt digest itself once the checks pass, so encode
 * always sends a digest of the excerpt it sends.
 */
#include "EnterpriseDueDiligenceEvidenceBinding.h"

#include "Brannoway/errors/EnterpriseBadURLError.h"
#include "Brannoway/globallegal/investment/EnterpriseDueDiligence.h"
#include "Brannoway/globallegal/investment/EnterpriseDueDiligenceSourceCheck.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"
#include "Brannoway/support/Text.h"
#include "Brannoway/support/ValueRules.h"

#include <algorithm>
#include <array>
#include <utility>

namespace brannoway {

using namespace codec;

namespace duediligence_binding_rules {

// The five binding purposes. isPurpose compares whole strings, so membership is exact and
// case-sensitive.
constexpr std::array<std::string_view, 5> kPurposes = {"primary", "corroborating", "exception", "remediation",
                                                       "context"};

/// The values the body and the record both carry, as the first eight rules read them.
struct BindingFacts
{
    // Views and references into the body or record the facts were built from, so a BindingFacts
    // must not outlive that object.
    std::string_view evidenceReference;
    std::string_view sourceVersion;
    const std::optional<std::string> &sourceURL;
    std::string_view evidenceSHA256;
    std::string_view sourceLocatorKind;
    std::optional<std::int64_t> pageNumber;
    const std::optional<std::string> &tableReference;
    const std::optional<std::string> &cellReference;
    std::string_view redactedExcerpt;
};

/// The kind's row of the locator rules: which of page, table and cell it holds, each present
/// reference a locator reference.
bool holdsLocatorRow(const BindingFacts &facts)
{
    using Contract = EnterpriseDueDiligenceContract;
    const bool page = facts.pageNumber.has_value();
    const bool table = facts.tableReference.has_value();
    const bool cell = facts.cellReference.has_value();
    const bool references = Contract::isLocatorReference(facts.tableReference) &&
                            Contract::isLocatorReference(facts.cellReference);
    // document_page needs a page and neither reference. table_cell needs both references to pass
    // the locator-reference rule. spreadsheet_cell also needs no page. record_field needs no page,
    // no table and a valid cell reference. Any other kind holds no row.
    if (facts.sourceLocatorKind == "document_page")
        return page && !table && !cell;
    if (facts.sourceLocatorKind == "table_cell")
        return references;
    if (facts.sourceLocatorKind == "spreadsheet_cell")
        return !page && references;
    if (facts.sourceLocatorKind == "record_field")
        return !page && !table && Contract::isLocatorReference(facts.cellReference);
    return false;
}

/// Rules 1 to 8 of a binding.
bool holdsBindingRules(const BindingFacts &facts)
{
    using Contract = EnterpriseDueDiligenceContract;
    // Short-circuits in the order the body's constructor documents, so the first failing rule ends
    // the check. An absent link passes; a present one must pass isSafeHTTPS. An absent page
    // passes; a present one must lie in 1 to 100000.
    return hasCharacterCount(facts.evidenceReference, 2, 160) &&
           hasCharacterCount(facts.sourceVersion, 1, 80) && isLowerHexSHA256(facts.evidenceSHA256) &&
           (!facts.sourceURL || Contract::isSafeHTTPS(facts.sourceURL)) &&
           Contract::locatorKinds().contains(facts.sourceLocatorKind) &&
           (!facts.pageNumber || (*facts.pageNumber >= 1 && *facts.pageNumber <= 100000)) &&
           holdsLocatorRow(facts) && Contract::isRedactedExcerpt(facts.redactedExcerpt);
}

bool isPurpose(std::string_view purpose)
{
    return std::find(kPurposes.begin(), kPurposes.end(), purpose) != kPurposes.end();
}

/// An internet date-time to the second with a zone: what a body may send as its capture time.
bool isCaptureTime(std::string_view text)
{
    // Index 19 is the first position after the seconds of the fixed date-time shape, so a '.'
    // there starts a fraction, which a body may not send. The parser is then told to refuse a text
    // with no zone.
    const bool fraction = text.size() > 19 && text[19] == '.';
    return !fraction && EnterpriseSourceCheckTimestamp::date(text, false, false).has_value();
}

/// Steps 2 to 7 of reading a binding.
void checkBinding(const EnterpriseDueDiligenceEvidenceBinding &binding)
{
    const BindingFacts facts{binding.evidenceReference, binding.sourceVersion,     binding.sourceURL,
                             binding.evidenceSHA256,    binding.sourceLocatorKind, binding.pageNumber,
                             binding.tableReference,    binding.cellReference,     binding.redactedExcerpt};
    // Recomputed from the record's own fields. It is absent when the canonical text cannot be
    // written, and an absent digest never equals the received string, so such a record fails.
    const std::optional<std::string> locator = EnterpriseDueDiligenceContract::locatorSHA256(
        binding.sourceLocatorKind, binding.pageNumber, binding.tableReference, binding.cellReference,
        binding.excerptSHA256);
    // A missing zone is read as UTC here and a fraction is allowed. This is wider than what a body
    // may send, so every capture time a body sends reads back.
    const auto readable = [](std::string_view time) {
        return EnterpriseSourceCheckTimestamp::date(time, true, false).has_value();
    };
    // One boolean for every rule, so the thrown error is the same whichever rule fails.
    const bool holds =
        isUUIDText(binding.id) && isUUIDText(binding.reviewID) && isUUIDText(binding.cellID) &&
        holdsBindingRules(facts) &&
        EnterpriseDueDiligenceContract::sha256(binding.redactedExcerpt) == binding.excerptSHA256 &&
        locator == binding.locatorSHA256 && isPurpose(binding.bindingPurpose) &&
        readable(binding.capturedAt) && readable(binding.createdAt);
    if (!holds) {
        throw DecodingError::dataCorrupted(
            CodingPath().key("locator_sha256"),
            std::string(EnterpriseDueDiligenceEvidenceBinding::kContractFailure));
    }
}

} // namespace duediligence_binding_rules

// Every argument is moved into its member first, so the checks run on the members that
// BindingFacts refers to. A failure throws before the digest is computed.
EnterpriseDueDiligenceEvidenceBindingCreate::EnterpriseDueDiligenceEvidenceBindingCreate(
    std::string evidenceReference, std::string sourceVersion, std::optional<std::string> sourceURL,
    std::string evidenceSHA256, std::string sourceLocatorKind, std::optional<std::int64_t> pageNumber,
    std::optional<std::string> tableReference, std::optional<std::string> cellReference,
    std::string redactedExcerpt, std::string bindingPurpose, std::string capturedAt)
    : m_evidenceReference(std::move(evidenceReference))
    , m_sourceVersion(std::move(sourceVersion))
    , m_sourceURL(std::move(sourceURL))
    , m_evidenceSHA256(std::move(evidenceSHA256))
    , m_sourceLocatorKind(std::move(sourceLocatorKind))
    , m_pageNumber(pageNumber)
    , m_tableReference(std::move(tableReference))
    , m_cellReference(std::move(cellReference))
    , m_redactedExcerpt(std::move(redactedExcerpt))
    , m_bindingPurpose(std::move(bindingPurpose))
    , m_capturedAt(std::move(capturedAt))
{
    namespace rules = duediligence_binding_rules;
    const rules::BindingFacts facts{m_evidenceReference, m_sourceVersion,     m_sourceURL,
                                    m_evidenceSHA256,    m_sourceLocatorKind, m_pageNumber,
                                    m_tableReference,    m_cellReference,     m_redactedExcerpt};
    if (!rules::holdsBindingRules(facts) || !rules::isPurpose(m_bindingPurpose) ||
        !rules::isCaptureTime(m_capturedAt))
        throw EnterpriseBadURLError{};
    // Computed only after the excerpt passed, from the same bytes that encode sends.
    m_excerptSHA256 = EnterpriseDueDiligenceContract::sha256(m_redactedExcerpt);
}

const RecordSchema<EnterpriseDueDiligenceEvidenceBindingCreate> &
EnterpriseDueDiligenceEvidenceBindingCreate::schema()
{
    using R = EnterpriseDueDiligenceEvidenceBindingCreate;
    // Built on first call and shared afterwards. excerpt_sha256 is sent even though the caller
    // never supplies it.
    static const RecordSchema<R> kSchema{
        required("evidence_reference", &R::m_evidenceReference),
        required("source_version", &R::m_sourceVersion),
        optional("source_url", &R::m_sourceURL),
        required("evidence_sha256", &R::m_evidenceSHA256),
        required("source_locator_kind", &R::m_sourceLocatorKind),
        optional("page_number", &R::m_pageNumber),
        optional("table_reference", &R::m_tableReference),
        optional("cell_reference", &R::m_cellReference),
        required("redacted_excerpt", &R::m_redactedExcerpt),
        required("excerpt_sha256", &R::m_excerptSHA256),
        required("binding_purpose", &R::m_bindingPurpose),
        required("captured_at", &R::m_capturedAt),
    };
    return kSchema;
}

nlohmann::json EnterpriseDueDiligenceEvidenceBindingCreate::encode() const
{
    return schema().encode(*this);
}

BRANNOWAY_RECORD_SCHEMA(EnterpriseDueDiligenceEvidenceBinding)
{
    // checkBinding is this schema's validate step, so every rule failure surfaces as the one
    // data-corrupted error at locator_sha256. Integers such as page_number are read strictly.
    return RecordSchema<R>{
        RecordRules<R>{.validate = &duediligence_binding_rules::checkBinding, .strictIntegers = true},
        required("id", &R::id),
        required("review_id", &R::reviewID),
        required("cell_id", &R::cellID),
        required("evidence_reference", &R::evidenceReference),
        required("source_version", &R::sourceVersion),
        optional("source_url", &R::sourceURL),
        required("evidence_sha256", &R::evidenceSHA256),
        required("source_locator_kind", &R::sourceLocatorKind),
        optional("page_number", &R::pageNumber),
        optional("table_reference", &R::tableReference),
        optional("cell_reference", &R::cellReference),
        required("redacted_excerpt", &R::redactedExcerpt),
        required("excerpt_sha256", &R::excerptSHA256),
        required("locator_sha256", &R::locatorSHA256),
        required("binding_purpose", &R::bindingPurpose),
        required("captured_at", &R::capturedAt),
        required("created_at", &R::createdAt),
    };
}

BRANNOWAY_RECORD_DECODE(EnterpriseDueDiligenceEvidenceBinding)

} // namespace brannoway
