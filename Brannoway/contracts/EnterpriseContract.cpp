/*
 * Declares the wire schemas of the contract records and encodes the three that carry an amount
 * through encodeAmounts. The draft's constructor turns an optional stored contract into an
 * editable form. The generation request's schema writes its four fixed keys from the type's static
 * constants, not from members.
 */
#include "EnterpriseContract.h"

#include "Brannoway/client/EnterpriseRecordEncoding.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"

namespace brannoway {

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterpriseContract)
{
    // Only id, version and title are required here; every other key of a stored contract may be
    // absent.
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("id", &R::id),
        required("version", &R::version),
        required("title", &R::title),
        optional("amount", &R::amount),
        optional("currency", &R::currency),
        optional("content", &R::content),
        optional("status", &R::status),
        optional("contract_type", &R::contractType),
        optional("party_a", &R::partyA),
        optional("party_b", &R::partyB),
        optional("case_id", &R::caseID),
        optional("created_at", &R::createdAt),
    };
}

nlohmann::json EnterpriseContract::encode() const
{
    // Goes through encodeAmounts, like the draft and the generation request, the three records
    // holding an amount.
    return encodeAmounts(*this);
}

EnterpriseContractDraft::EnterpriseContractDraft(const std::optional<EnterpriseContract> &contract)
{
    // An absent contract leaves every member at its new-form default, the same as the default
    // constructor.
    if (!contract)
        return;
    id = contract->id;
    title = contract->title;
    // value_or replaces only absence: an absent type becomes kDefaultContractType, while an empty
    // string stays empty.
    contractType = contract->contractType.value_or(kDefaultContractType);
    partyA = contract->partyA.value_or("");
    partyB = contract->partyB.value_or("");
    // amount and caseID stay optional in the draft, so their absence carries over unchanged.
    amount = contract->amount;
    currency = contract->currency.value_or(kDefaultCurrency);
    content = contract->content.value_or("");
    caseID = contract->caseID;
}

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterpriseContractDraft)
{
    // Unlike the stored contract, the draft requires currency, content, type and both parties, so
    // a draft missing any of them fails to decode rather than taking a default.
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        optional("id", &R::id),
        required("title", &R::title),
        optional("amount", &R::amount),
        required("currency", &R::currency),
        required("content", &R::content),
        required("contract_type", &R::contractType),
        required("party_a", &R::partyA),
        required("party_b", &R::partyB),
        optional("case_id", &R::caseID),
    };
}

nlohmann::json EnterpriseContractDraft::encode() const
{
    return encodeAmounts(*this);
}

BRANNOWAY_RECORD_DEFINITION(AIGeneratedContract)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("success", &R::success),
        required("message", &R::message),
        optional("title", &R::title),
        optional("content", &R::content),
        optional("suggestions", &R::suggestions),
    };
}

BRANNOWAY_RECORD_DEFINITION(ContractTypesResponse)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("contract_types", &R::contractTypes),
    };
}

BRANNOWAY_DECODED_RECORD_DEFINITION(ContractGenerationRequest)
{
    // Each constant<R> entry writes the type's fixed value; consent is always false and currency
    // always CNY.
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("business_description", &R::businessDescription),
        required("contract_type", &R::contractType),
        constant<R>("our_role", R::kOurRole),
        constant<R>("contract_party_type", R::kContractPartyType),
        optional("party_a", &R::partyA),
        optional("party_b", &R::partyB),
        optional("amount", &R::amount),
        constant<R>("currency", R::kCurrency),
        constant<R>("model_processing_consent", R::kModelProcessingConsent),
    };
}

nlohmann::json ContractGenerationRequest::encode() const
{
    return encodeAmounts(*this);
}

} // namespace brannoway
