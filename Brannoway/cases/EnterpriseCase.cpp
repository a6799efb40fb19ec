#include "EnterpriseCase.h"

#include "Brannoway/client/EnterpriseRecordEncoding.h"
#include "Brannoway/support/StrictJson.h"
#include "Brannoway/support/ValueRules.h"

namespace brannoway {

EnterpriseCase EnterpriseCase::decode(const nlohmann::json &json, const CodingPath &path)
{
    const ObjectReader in(json, path);
    EnterpriseCase record;
    record.id = in.string("id");
    record.name = in.optionalString("name");
    record.description = in.optionalString("description");
    record.status = in.optionalString("status");
    record.version = in.optionalInteger("version");
    record.userID = in.optionalString("user_id");
    record.caseNumber = in.optionalString("case_number");
    record.caseName = in.optionalString("case_name");
    record.caseType = in.optionalString("case_type");
    record.partyRole = in.optionalString("party_role");
    record.clientRole = in.optionalString("client_role");
    record.lawsuitRequest = in.optionalString("lawsuit_request");
    record.evidencesCount = in.optionalInteger("evidences_count");
    record.documentsCount = in.optionalInteger("documents_count");
    record.contractsCount = in.optionalInteger("contracts_count");
    record.createdAt = in.optionalString("created_at");
    return record;
}

nlohmann::json EnterpriseCase::encode() const
{
    nlohmann::json json = nlohmann::json::object();
    json["id"] = id;
    putOptional(json, "name", name);
    putOptional(json, "description", description);
    putOptional(json, "status", status);
    putOptional(json, "version", version);
    putOptional(json, "user_id", userID);
    putOptional(json, "case_number", caseNumber);
    putOptional(json, "case_name", caseName);
    putOptional(json, "case_type", caseType);
    putOptional(json, "party_role", partyRole);
    putOptional(json, "client_role", clientRole);
    putOptional(json, "lawsuit_request", lawsuitRequest);
    putOptional(json, "evidences_count", evidencesCount);
    putOptional(json, "documents_count", documentsCount);
    putOptional(json, "contracts_count", contractsCount);
    putOptional(json, "created_at", createdAt);
    return json;
}

namespace {

/// The first of two optional texts that is not blank, trimmed.
std::optional<std::string> firstNonBlank(const std::optional<std::string> &first,
                                         const std::optional<std::string> &second)
{
    if (first) {
        if (auto text = nonBlank(*first))
            return text;
    }
    if (second)
        return nonBlank(*second);
    return std::nullopt;
}

} // namespace

std::string EnterpriseCase::title() const
{
    return firstNonBlank(caseName, name).value_or("未命名案件");
}

std::string EnterpriseCase::enterpriseRole() const
{
    return firstNonBlank(partyRole, clientRole).value_or("未设置");
}

EnterpriseCaseDraft::EnterpriseCaseDraft(const std::optional<EnterpriseCase> &existing)
{
    if (!existing)
        return;
    id = existing->id;
    caseNumber = existing->caseNumber.value_or("");
    caseName = firstNonBlank(existing->caseName, existing->name).value_or("");
    caseType = existing->caseType.value_or(caseType);
    partyRole = firstNonBlank(existing->partyRole, existing->clientRole).value_or("");
    description = existing->description.value_or("");
    status = existing->status.value_or(status);
}

EnterpriseCaseDraft EnterpriseCaseDraft::decode(const nlohmann::json &json, const CodingPath &path)
{
    const ObjectReader in(json, path);
    EnterpriseCaseDraft draft;
    draft.id = in.optionalString("id");
    draft.description = in.string("description");
    draft.status = in.string("status");
    draft.caseNumber = in.string("case_number");
    draft.caseName = in.string("case_name");
    draft.caseType = in.string("case_type");
    draft.partyRole = in.string("party_role");
    return draft;
}

nlohmann::json EnterpriseCaseDraft::encode() const
{
    nlohmann::json json = nlohmann::json::object();
    putOptional(json, "id", id);
    json["description"] = description;
    json["status"] = status;
    json["case_number"] = caseNumber;
    json["case_name"] = caseName;
    json["case_type"] = caseType;
    json["party_role"] = partyRole;
    return json;
}

} // namespace brannoway
