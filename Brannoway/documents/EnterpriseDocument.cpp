/*
 * Defines how the generated-document records are read and written, and the client's view of one
 * document. A generation answer must carry exactly its metadata keys and pass `checkMetadata`;
 * `GeneratedDocument::fromMetadata` then keeps its seven shared fields without any text. A later
 * controlled read must carry exactly its own keys and pass `checkDetail`, and `attaching` joins
 * its text only when its identity fields match the document. `documentStateRows` and
 * `timestampChecks` are spliced into both answer schemas, so the two answers read those keys the
 * same way.
 */
#include "EnterpriseDocument.h"

#include "Brannoway/client/EnterpriseRecordEncoding.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/support/RecordCodecPolicies.h"
#include "Brannoway/support/RecordSchemaDefinition.h"
#include "Brannoway/support/Text.h"
#include "Brannoway/support/ValueRules.h"

namespace brannoway {

BRANNOWAY_RECORD_DEFINITION(DocumentStage)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("value", &R::value),
        required("label", &R::label),
    };
}

// "official_template" is optional, so a missing key leaves `officialTemplate` empty rather than
// false.
BRANNOWAY_RECORD_DEFINITION(DocumentType)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("value", &R::value),
        required("label", &R::label),
        optional("official_template", &R::officialTemplate),
    };
}

BRANNOWAY_RECORD_DEFINITION(DocumentOptions)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("stages", &R::stages),
        required("documents_by_stage", &R::documentsByStage),
    };
}

// The two constant rows take their values from the type, so an encoded body carries
// `kGenerationMode` and `kIdentityLabel` whatever the instance holds.
BRANNOWAY_DECODED_RECORD_DEFINITION(DocumentGenerationRequest)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},        required<R>("case_id", &R::caseID),
        required("document_type", &R::documentType),        required("case_stage", &R::caseStage),
        constant<R>("generation_mode", R::kGenerationMode), constant<R>("identity_label", R::kIdentityLabel),
        required("lawsuit_request", &R::lawsuitRequest),    required("facts_reasons", &R::factsReasons),
        optional("total_amount", &R::totalAmount),          required("notes", &R::notes),
    };
}

// Encoding goes through `encodeAmounts` rather than the plain record encoding, because
// "total_amount" is a floating value.
nlohmann::json DocumentGenerationRequest::encode() const
{
    return encodeAmounts(*this);
}

namespace {

// Turns a broken value rule into a data-corrupted decoding error with an empty coding path, so
// callers see it like any other failed decode.
void requireContract(bool condition, std::string_view description)
{
    if (!condition)
        throw DecodingError::dataCorrupted({}, std::string(description));
}

// `documentID` gets no length rule of its own; it passes only by being canonically equal to `id`,
// which must be 1 to 100 long. The other bounds are 1 to 100 for the case, 500 for the name, 120
// for the type and 40 for the status, and a version of 0 or less fails.
void checkMetadata(const CompanyDocumentGenerationMetadata &metadata)
{
    requireContract(
        text::canonicallyEqual(metadata.id, metadata.documentID) && isTrimmedPlainText(metadata.id, 1, 100) &&
            isTrimmedPlainText(metadata.caseID, 1, 100) && isTrimmedPlainText(metadata.name, 1, 500) &&
            isTrimmedPlainText(metadata.documentType, 1, 120) && isTrimmedPlainText(metadata.status, 1, 40) &&
            metadata.version > 0,
        CompanyDocumentGenerationMetadata::kContractFailure);
}

// Only the identifiers, the content and the version are checked; name, type and status only have
// to be present. For example, a 1,500,000-byte text passes on its size alone, while a
// 3,000,000-byte text of 3-byte characters is counted and passes at 1,000,000 characters.
void checkDetail(const EnterpriseDocumentDetail &detail)
{
    using Detail = EnterpriseDocumentDetail;
    // A text never has more characters than bytes, so only a long text needs counting.
    const bool contentFits = !detail.content.empty() &&
                             (detail.content.size() <= Detail::kMaximumContentCharacters ||
                              text::characterCount(detail.content) <= Detail::kMaximumContentCharacters);
    requireContract(isTrimmedPlainText(detail.id, 1, 100) && isTrimmedPlainText(detail.caseID, 1, 100) &&
                        contentFits && detail.version > 0,
                    Detail::kContractFailure);
}

/// The name, type, status and version that a generation's metadata and a controlled read
/// both carry, in that order.
template <typename R> codec::FieldRows<R> documentStateRows()
{
    using namespace codec;
    // The metadata and the detail both read the type from "doc_type", while the generation request
    // sends it as "document_type".
    return FieldRows<R>{
        required<R>("name", &R::name),
        required<R>("doc_type", &R::documentType),
        required<R>("status", &R::status),
        required<R>("version", &R::version),
    };
}

/// The two timestamps both answers carry, read for their types and dropped.
template <typename R> codec::FieldRows<R> timestampChecks()
{
    using namespace codec;
    return FieldRows<R>{
        checkedOnly<R, std::string>("created_at"),
        optionalCheckedOnly<R, std::string>("updated_at"),
    };
}

} // namespace

// The twelve keys are these rows plus the two timestamps. Because every key must match exactly, an
// answer that also carries a "content" key fails here, and that keeps the generation answer free
// of text.
BRANNOWAY_DECODED_RECORD_DEFINITION(CompanyDocumentGenerationMetadata)
{
    return RecordSchema<R>{
        // A missing or extra key breaks the metadata-only contract like a bad value does.
        RecordRules<R>{.exactKeys = ExactKeys::EveryKey,
                       .exactKeysFailure = R::kContractFailure,
                       .validate = &checkMetadata,
                       .equality = Equality::Bytes},
        required<R>("id", &R::id),
        required<R>("document_id", &R::documentID),
        required<R>("case_id", &R::caseID),
        documentStateRows<R>(),
        // Read for their types and dropped; "billing" and "model_processing_receipt" may hold
        // any JSON value, null included, and their presence is settled by the key rule.
        timestampChecks<R>(),
        checkedOnly<R, std::string>("generation_source"),
        checkedOnly<R, void>("billing"),
        checkedOnly<R, void>("model_processing_receipt"),
    };
}

// These are nine keys with no "document_id", so a detail answer with that key fails to decode.
BRANNOWAY_DECODED_RECORD_DEFINITION(EnterpriseDocumentDetail)
{
    return RecordSchema<R>{
        RecordRules<R>{.exactKeys = ExactKeys::EveryKey,
                       .exactKeysFailure = R::kContractFailure,
                       .validate = &checkDetail,
                       .equality = Equality::Bytes},
        required<R>("id", &R::id),
        required<R>("case_id", &R::caseID),
        documentStateRows<R>(),
        required("content", &R::content),
        timestampChecks<R>(),
    };
}

GeneratedDocument GeneratedDocument::fromMetadata(const CompanyDocumentGenerationMetadata &metadata)
{
    GeneratedDocument document;
    // Assigning through the base reference copies only the seven shared fields, so `content` stays
    // empty.
    static_cast<EnterpriseDocumentMetadataFields &>(document) = metadata;
    return document;
}

// A blank `id` falls through to `documentID`. When both are blank the result is empty, and
// `readDocumentContent` turns that into `invalidResponse` before it sends anything.
std::optional<std::string> GeneratedDocument::resolvedID() const
{
    if (auto resolved = nonBlank(id))
        return resolved;
    return nonBlank(documentID);
}

// There is no separate state for "not yet read": an unread document and an empty text give the
// same result.
std::string GeneratedDocument::text() const
{
    return content.value_or("");
}

// The detail is compared with this document's `id` field, not with `documentID` or the resolved
// identifier, and the version must match exactly. `*this` is never changed: on success a copy
// carries the text.
GeneratedDocument GeneratedDocument::attaching(const EnterpriseDocumentDetail &detail) const
{
    const bool belongs = text::canonicallyEqual(detail.id, id) &&
                         text::canonicallyEqual(detail.caseID, caseID) &&
                         text::canonicallyEqual(detail.name, name) &&
                         text::canonicallyEqual(detail.documentType, documentType) &&
                         text::canonicallyEqual(detail.status, status) && detail.version == version;
    if (!belongs)
        throw EnterpriseAPIError::invalidResponse();
    GeneratedDocument document = *this;
    document.content = detail.content;
    return document;
}

} // namespace brannoway
