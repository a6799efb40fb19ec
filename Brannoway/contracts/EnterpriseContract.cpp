#include "EnterpriseContract.h"

#include "Brannoway/client/EnterpriseRecordEncoding.h"

#include "Brannoway/support/StrictJson.h"

namespace brannoway {

EnterpriseContract EnterpriseContract::decode(const nlohmann::json &json, const CodingPath &path)
{
    const ObjectReader in(json, path);
    EnterpriseContract contract;
    contract.id = in.string("id");
    contract.version = in.integer("version");
    contract.title = in.string("title");
    contract.amount = in.optionalNumber("amount");
    contract.currency = in.optionalString("currency");
    contract.content = in.optionalString("content");
    contract.status = in.optionalString("status");
    contract.contractType = in.optionalString("contract_type");
    contract.partyA = in.optionalString("party_a");
    contract.partyB = in.optionalString("party_b");
    contract.caseID = in.optionalString("case_id");
    contract.createdAt = in.optionalString("created_at");
    return contract;
}

nlohmann::json EnterpriseContract::encode() const
{
    nlohmann::json json = nlohmann::json::object();
    json["id"] = id;
    json["version"] = version;
    json["title"] = title;
    putOptional(json, "contract_type", contractType);
    putOptional(json, "party_a", partyA);
    putOptional(json, "party_b", partyB);
    putOptionalAmount(json, "amount", amount);
    putOptional(json, "currency", currency);
    putOptional(json, "content", content);
    putOptional(json, "status", status);
    putOptional(json, "case_id", caseID);
    putOptional(json, "created_at", createdAt);
    return json;
}

EnterpriseContractDraft::EnterpriseContractDraft(const std::optional<EnterpriseContract> &contract)
{
    if (!contract)
        return;
    id = contract->id;
    title = contract->title;
    contractType = contract->contractType.value_or(kDefaultContractType);
    partyA = contract->partyA.value_or("");
    partyB = contract->partyB.value_or("");
    amount = contract->amount;
    currency = contract->currency.value_or(kDefaultCurrency);
    content = contract->content.value_or("");
    caseID = contract->caseID;
}

EnterpriseContractDraft EnterpriseContractDraft::decode(const nlohmann::json &json, const CodingPath &path)
{
    const ObjectReader in(json, path);
    EnterpriseContractDraft draft;
    draft.id = in.optionalString("id");
    draft.title = in.string("title");
    draft.amount = in.optionalNumber("amount");
    draft.currency = in.string("currency");
    draft.content = in.string("content");
    draft.contractType = in.string("contract_type");
    draft.partyA = in.string("party_a");
    draft.partyB = in.string("party_b");
    draft.caseID = in.optionalString("case_id");
    return draft;
}

nlohmann::json EnterpriseContractDraft::encode() const
{
    nlohmann::json json = nlohmann::json::object();
    putOptional(json, "id", id);
    json["title"] = title;
    json["contract_type"] = contractType;
    json["party_a"] = partyA;
    json["party_b"] = partyB;
    putOptionalAmount(json, "amount", amount);
    json["currency"] = currency;
    json["content"] = content;
    putOptional(json, "case_id", caseID);
    return json;
}

AIGeneratedContract AIGeneratedContract::decode(const nlohmann::json &json, const CodingPath &path)
{
    const ObjectReader in(json, path);
    AIGeneratedContract answer;
    answer.success = in.boolean("success");
    answer.message = in.string("message");
    answer.title = in.optionalString("title");
    answer.content = in.optionalString("content");
    answer.suggestions = in.optionalStrings("suggestions");
    return answer;
}

nlohmann::json AIGeneratedContract::encode() const
{
    nlohmann::json json = nlohmann::json::object();
    json["success"] = success;
    json["message"] = message;
    putOptional(json, "title", title);
    putOptional(json, "content", content);
    putOptional(json, "suggestions", suggestions);
    return json;
}

ContractTypesResponse ContractTypesResponse::decode(const nlohmann::json &json, const CodingPath &path)
{
    const ObjectReader in(json, path);
    return {in.strings("contract_types")};
}

nlohmann::json ContractTypesResponse::encode() const
{
    nlohmann::json json = nlohmann::json::object();
    json["contract_types"] = contractTypes;
    return json;
}

ContractGenerationRequest ContractGenerationRequest::decode(const nlohmann::json &json,
                                                            const CodingPath &path)
{
    const ObjectReader in(json, path);
    ContractGenerationRequest request;
    request.businessDescription = in.string("business_description");
    request.contractType = in.string("contract_type");
    request.partyA = in.optionalString("party_a");
    request.partyB = in.optionalString("party_b");
    request.amount = in.optionalNumber("amount");
    return request;
}

nlohmann::json ContractGenerationRequest::encode() const
{
    nlohmann::json json = nlohmann::json::object();
    json["business_description"] = businessDescription;
    json["contract_type"] = contractType;
    json["our_role"] = kOurRole;
    json["contract_party_type"] = kContractPartyType;
    putOptional(json, "party_a", partyA);
    putOptional(json, "party_b", partyB);
    putOptionalAmount(json, "amount", amount);
    json["currency"] = kCurrency;
    json["model_processing_consent"] = kModelProcessingConsent;
    return json;
}

} // namespace brannoway
