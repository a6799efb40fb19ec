#include "EnterpriseDocument.h"

#include "Brannoway/client/EnterpriseRecordEncoding.h"
#include "Brannoway/errors/EnterpriseResponseSchema.h"
#include "Brannoway/support/StrictJson.h"
#include "Brannoway/support/ValueRules.h"

#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/support/Text.h"

namespace brannoway {

DocumentStage DocumentStage::decode(const nlohmann::json &json, const CodingPath &path)
{
    const ObjectReader in(json, path);
    DocumentStage stage;
    stage.value = in.string("value");
    stage.label = in.string("label");
    return stage;
}

nlohmann::json DocumentStage::encode() const
{
    return {{"value", value}, {"label", label}};
}

DocumentType DocumentType::decode(const nlohmann::json &json, const CodingPath &path)
{
    const ObjectReader in(json, path);
    DocumentType type;
    type.value = in.string("value");
    type.label = in.string("label");
    type.officialTemplate = in.optionalBoolean("official_template");
    return type;
}

nlohmann::json DocumentType::encode() const
{
    nlohmann::json json = {{"value", value}, {"label", label}};
    putOptional(json, "official_template", officialTemplate);
    return json;
}

DocumentOptions DocumentOptions::decode(const nlohmann::json &json, const CodingPath &path)
{
    const ObjectReader in(json, path);
    DocumentOptions options;
    options.stages = in.list<DocumentStage>("stages");
    const ObjectReader byStage = in.object("documents_by_stage");
    for (const auto &member : byStage.json().items())
        options.documentsByStage[member.key()] = byStage.list<DocumentType>(member.key());
    return options;
}

nlohmann::json DocumentOptions::encode() const
{
    nlohmann::json stageArray = nlohmann::json::array();
    for (const DocumentStage &stage : stages)
        stageArray.push_back(stage.encode());
    nlohmann::json byStage = nlohmann::json::object();
    for (const auto &[stage, types] : documentsByStage) {
        nlohmann::json typeArray = nlohmann::json::array();
        for (const DocumentType &type : types)
            typeArray.push_back(type.encode());
        byStage[stage] = std::move(typeArray);
    }
    return {{"stages", std::move(stageArray)}, {"documents_by_stage", std::move(byStage)}};
}

DocumentGenerationRequest DocumentGenerationRequest::decode(const nlohmann::json &json,
                                                            const CodingPath &path)
{
    const ObjectReader in(json, path);
    DocumentGenerationRequest request;
    request.caseID = in.string("case_id");
    request.documentType = in.string("document_type");
    request.caseStage = in.string("case_stage");
    request.lawsuitRequest = in.string("lawsuit_request");
    request.factsReasons = in.string("facts_reasons");
    request.totalAmount = in.optionalNumber("total_amount");
    request.notes = in.string("notes");
    return request;
}

nlohmann::json DocumentGenerationRequest::encode() const
{
    nlohmann::json json = nlohmann::json::object();
    json["case_id"] = caseID;
    json["document_type"] = documentType;
    json["case_stage"] = caseStage;
    json["generation_mode"] = kGenerationMode;
    json["identity_label"] = kIdentityLabel;
    json["lawsuit_request"] = lawsuitRequest;
    json["facts_reasons"] = factsReasons;
    putOptionalAmount(json, "total_amount", totalAmount);
    json["notes"] = notes;
    return json;
}

namespace {

void requireContract(bool condition, const CodingPath &path, std::string_view description)
{
    if (!condition)
        throw DecodingError::dataCorrupted(path, std::string(description));
}

bool metadataHolds(const CompanyDocumentGenerationMetadata &metadata)
{
    return text::canonicallyEqual(metadata.id, metadata.documentID) &&
           isTrimmedPlainText(metadata.id, 1, 100) && isTrimmedPlainText(metadata.caseID, 1, 100) &&
           isTrimmedPlainText(metadata.name, 1, 500) &&
           isTrimmedPlainText(metadata.documentType, 1, 120) &&
           isTrimmedPlainText(metadata.status, 1, 40) && metadata.version > 0;
}

} // namespace

CompanyDocumentGenerationMetadata CompanyDocumentGenerationMetadata::decode(const nlohmann::json &json,
                                                                            const CodingPath &path)
{
    enterpriseRequireExactResponseKeys(json, path,
                     {"id", "document_id", "case_id", "name", "doc_type", "status", "version", "created_at",
                      "updated_at", "generation_source", "billing", "model_processing_receipt"});
    const ObjectReader in(json, path);
    CompanyDocumentGenerationMetadata metadata;
    metadata.id = in.string("id");
    metadata.documentID = in.string("document_id");
    metadata.caseID = in.string("case_id");
    metadata.name = in.string("name");
    metadata.documentType = in.string("doc_type");
    metadata.status = in.string("status");
    metadata.version = in.integer("version");
    // Read for their types and dropped; "billing" and "model_processing_receipt" may hold
    // any JSON value, null included, and their presence is settled by the key rule.
    (void)in.string("created_at");
    (void)in.optionalString("updated_at");
    (void)in.string("generation_source");
    requireContract(metadataHolds(metadata), path, kContractFailure);
    return metadata;
}

EnterpriseDocumentDetail EnterpriseDocumentDetail::decode(const nlohmann::json &json, const CodingPath &path)
{
    enterpriseRequireExactResponseKeys(
        json, path,
        {"id", "case_id", "name", "doc_type", "status", "version", "created_at", "updated_at", "content"});
    const ObjectReader in(json, path);
    EnterpriseDocumentDetail detail;
    detail.id = in.string("id");
    detail.caseID = in.string("case_id");
    detail.name = in.string("name");
    detail.documentType = in.string("doc_type");
    detail.status = in.string("status");
    detail.version = in.integer("version");
    detail.content = in.string("content");
    (void)in.string("created_at");
    (void)in.optionalString("updated_at");
    // A text never has more characters than bytes, so only a long text needs counting.
    const bool contentFits =
        !detail.content.empty() && (detail.content.size() <= kMaximumContentCharacters ||
                                    text::characterCount(detail.content) <= kMaximumContentCharacters);
    requireContract(isTrimmedPlainText(detail.id, 1, 100) &&
                        isTrimmedPlainText(detail.caseID, 1, 100) && contentFits && detail.version > 0,
                    path, kContractFailure);
    return detail;
}

GeneratedDocument GeneratedDocument::fromMetadata(const CompanyDocumentGenerationMetadata &metadata)
{
    GeneratedDocument document;
    document.id = metadata.id;
    document.documentID = metadata.documentID;
    document.caseID = metadata.caseID;
    document.name = metadata.name;
    document.documentType = metadata.documentType;
    document.status = metadata.status;
    document.version = metadata.version;
    return document;
}

std::optional<std::string> GeneratedDocument::resolvedID() const
{
    if (auto resolved = nonBlank(id))
        return resolved;
    return nonBlank(documentID);
}

std::string GeneratedDocument::text() const
{
    return content.value_or("");
}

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
