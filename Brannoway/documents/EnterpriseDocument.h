#pragma once

#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brannoway {

/// A case stage offered for document generation; `value` goes back in requests, `label` is shown.
struct DocumentStage
{
    std::string value;
    std::string label;

    BRANNOWAY_RECORD(DocumentStage);
};

/// A document type offered at a stage. An absent `officialTemplate` differs from false.
struct DocumentType
{
    std::string value;
    std::string label;
    std::optional<bool> officialTemplate;

    BRANNOWAY_RECORD(DocumentType);
};

/// The generation options of one case, in the service's order. No relation between the
/// stages and the keys of `documentsByStage` is required.
struct DocumentOptions
{
    std::vector<DocumentStage> stages;
    std::map<std::string, std::vector<DocumentType>> documentsByStage;

    BRANNOWAY_RECORD(DocumentOptions);
};

/// The body of a document generation. The generation mode and the identity label are
/// constants of the body: whatever it was built or decoded from, it carries these values.
struct DocumentGenerationRequest
{
    static constexpr const char *kGenerationMode = "template";
    static constexpr const char *kIdentityLabel = "企业方身份";

    std::string caseID;
    std::string documentType;
    std::string caseStage;
    std::string lawsuitRequest;
    std::string factsReasons;
    std::optional<double> totalAmount;
    std::string notes;

    [[nodiscard]] std::string generationMode() const { return kGenerationMode; }
    [[nodiscard]] std::string identityLabel() const { return kIdentityLabel; }

    /// Decoding reads the free fields; the two constant keys are not read. Encoding writes the
    /// eight texts always, "total_amount" only when present (a NaN or an infinite amount
    /// throws `EnterpriseAPIError::invalidResponse`).
    BRANNOWAY_RECORD(DocumentGenerationRequest);
};

/// The seven fields that describe a generated document, in its metadata answer and in the
/// client's view of it.
struct EnterpriseDocumentMetadataFields
{
    std::string id;
    std::string documentID;
    std::string caseID;
    std::string name;
    std::string documentType;
    std::string status;
    std::int64_t version = 0;

    bool operator==(const EnterpriseDocumentMetadataFields &) const = default;
};

/// The metadata-only answer to a generation: never any document text. Decoding demands
/// exactly its twelve keys, then safe short texts, `id` equal to `document_id` and a
/// positive version; a broken value rule is a data-corrupted decoding error described
/// `kContractFailure`.
struct CompanyDocumentGenerationMetadata : EnterpriseDocumentMetadataFields
{
    static constexpr std::string_view kContractFailure = "Invalid metadata-only document generation response";

    BRANNOWAY_DECODED_RECORD(CompanyDocumentGenerationMetadata);
};

/// The controlled read of one document, the only road by which its text reaches the client.
/// Decoding demands exactly its nine keys, safe identifiers, a positive version and a text of
/// 1 to 2,000,000 characters; a broken value rule is a data-corrupted decoding error
/// described `kContractFailure`.
struct EnterpriseDocumentDetail
{
    static constexpr std::string_view kContractFailure = "Invalid controlled document detail response";
    static constexpr std::size_t kMaximumContentCharacters = 2'000'000;

    std::string id;
    std::string caseID;
    std::string name;
    std::string documentType;
    std::string status;
    std::string content;
    std::int64_t version = 0;

    BRANNOWAY_DECODED_RECORD(EnterpriseDocumentDetail);
};

/// The client's view of one generated document: its metadata, and its text once a
/// controlled read of this very document supplied it.
struct GeneratedDocument : EnterpriseDocumentMetadataFields
{
    std::optional<std::string> content;

    /// The seven fields of the metadata, without text.
    static GeneratedDocument fromMetadata(const CompanyDocumentGenerationMetadata &metadata);

    /// The trimmed `id` when not blank, else the trimmed `documentID` when not blank, else nothing.
    [[nodiscard]] std::optional<std::string> resolvedID() const;
    /// The text, or the empty text before it was read.
    [[nodiscard]] std::string text() const;
    /// A copy carrying the detail's text when the detail has this document's identifier,
    /// case, name, type, status and version; otherwise `EnterpriseAPIError::invalidResponse`.
    [[nodiscard]] GeneratedDocument attaching(const EnterpriseDocumentDetail &detail) const;

    bool operator==(const GeneratedDocument &) const = default;
};

} // namespace brannoway
