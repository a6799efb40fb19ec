/*
 * Tests how the enterprise contract records are read from and written to JSON: the contract, the
 * editable draft, the AI generation request and its answer, the contract-type list and the
 * signature. Most checks pass a JSON object to a type's `decode`, often a base object with one key
 * changed through `with`. `expectDecodeOutcome` then checks either that decoding succeeds or which
 * failure kind and key it reports. Encoding checks cover which optional keys are left out, which
 * defaults and fixed fields a draft or request writes, and that non-finite amounts throw before
 * any JSON is produced. Golden fixtures round-trip a full and a bare object of each type.
 */
#include "Brannoway/contracts/EnterpriseContract.h"
#include "Brannoway/contracts/EnterpriseContractSignature.h"
#include "Brannoway/documents/EnterpriseDocument.h"
#include "tests/core/support/FieldRulesDriver.h"
#include "tests/support/RecordTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>

namespace brannoway {
namespace {

using testing::DecodeOutcome;
using testing::expectDecodeOutcome;
using testing::keysOf;
using testing::removed;
using testing::with;
using Kind = DecodeOutcome::Kind;
using nlohmann::json;

// One table row: the label is shown as the failure trace, `input` is decoded, and `outcome` is the
// expected result. Rows given `{}` are the inputs the test expects to decode.
struct ContractRow
{
    const char *label;
    json input;
    DecodeOutcome outcome;
};

TEST(EnterpriseContract, DecodingTable)
{
    // Besides the contract fields, the base carries an extra `unknown` key, so every row built
    // from it also decodes with that key present. Only the altered field should decide the
    // outcome.
    const json base =
        json::parse(R"({"id":"k1","version":3,"title":"服务协议","amount":1200.5,"unknown":{}})");
    // The rows separate the three failure kinds. A missing key is KeyNotFound and a null required
    // text is ValueNotFound, while a wrong JSON type is TypeMismatch. The integer `version`
    // refuses both "3" and 3.5. A null `amount` passes as absent, but text does not. `party_a` is
    // not in the base, yet a number there still fails, so optional keys are type-checked whenever
    // they appear.
    const ContractRow rows[] = {
        {"id, version and title only", json::parse(R"({"id":"k1","version":3,"title":"t"})"), {}},
        {"without version", with(base, "version", removed()), {Kind::KeyNotFound, "version"}},
        {"version as text", with(base, "version", "3"), {Kind::TypeMismatch, "version"}},
        {"version with a fraction", with(base, "version", 3.5), {Kind::TypeMismatch, "version"}},
        {"title null", with(base, "title", nullptr), {Kind::ValueNotFound, "title"}},
        {"amount null", with(base, "amount", nullptr), {}},
        {"amount as text", with(base, "amount", "1200"), {Kind::TypeMismatch, "amount"}},
        {"party as number", with(base, "party_a", 1), {Kind::TypeMismatch, "party_a"}},
    };
    for (const ContractRow &row : rows) {
        SCOPED_TRACE(row.label);
        // The decoded value is discarded, because only whether and how `decode` throws matters
        // here.
        expectDecodeOutcome([](const json &j) { (void)EnterpriseContract::decode(j); }, row.input,
                            row.outcome);
    }
    // An integer 1200 is accepted for the floating amount and reads back as 1200.0, whereas the
    // text "1200" above is refused.
    EXPECT_EQ(EnterpriseContract::decode(with(base, "amount", 1200)).amount, 1200.0);
    const EnterpriseContract bare =
        EnterpriseContract::decode(json::parse(R"({"id":"k1","version":3,"title":"t"})"));
    // Absent optional fields are not written back, not even as null, so a three-key contract
    // encodes to exactly those three keys.
    EXPECT_EQ(keysOf(bare.encode()), (std::set<std::string>{"id", "version", "title"}));
}

TEST(EnterpriseContractDraft, DefaultsForANewContractAndFromAContract)
{
    // A new draft writes only the six form texts. Contract type and currency start from fixed
    // defaults, and the other four start empty. `id`, `amount` and `case_id` are left out.
    EXPECT_EQ(EnterpriseContractDraft().encode(),
              json::parse(R"({"title":"","contract_type":"服务合同","party_a":"",
        "party_b":"","currency":"CNY","content":""})"));

    // The contract lacks type, parties, content and currency, so the draft takes the same defaults
    // as a new draft. It keeps `id`, `case_id` and an amount of 0, which shows that zero is not
    // treated as absent. It drops `version` and `status`.
    const EnterpriseContract sparse = EnterpriseContract::decode(
        json::parse(R"({"id":"k1","version":4,"title":"租赁","status":"signed","amount":0,"case_id":"c1"})"));
    const EnterpriseContractDraft fromSparse(sparse);
    EXPECT_EQ(fromSparse.encode(),
              json::parse(R"({"id":"k1","title":"租赁","contract_type":"服务合同","party_a":"",
        "party_b":"","amount":0.0,"currency":"CNY","content":"","case_id":"c1"})"));

    // Defaults apply only to missing keys: an empty `contract_type` that the contract carries
    // stays empty, and its USD currency replaces the CNY default.
    const EnterpriseContractDraft fromEmpty(EnterpriseContract::decode(
        json::parse(R"({"id":"k1","version":4,"title":"t","contract_type":"","currency":"USD"})")));
    EXPECT_EQ(fromEmpty.contractType, "") << "an empty type from the service stays empty";
    EXPECT_EQ(fromEmpty.currency, "USD");
}

TEST(EnterpriseContractDraft, DecodingRequiresTheFormTexts)
{
    // The default draft's encoding serves as a valid body. Removing `currency` shows the form
    // texts are required, and the last check shows the body decodes back to an equal default
    // draft.
    const json body = EnterpriseContractDraft().encode();
    auto decode = [](const json &j) { (void)EnterpriseContractDraft::decode(j); };
    expectDecodeOutcome(decode, with(body, "currency", removed()), {Kind::KeyNotFound, "currency"});
    expectDecodeOutcome(decode, with(body, "amount", "12"), {Kind::TypeMismatch, "amount"});
    EXPECT_EQ(EnterpriseContractDraft::decode(body), EnterpriseContractDraft());
}

TEST(EnterpriseContractAmounts, NonFiniteAmountsAreRefusedBeforeSending)
{
    // NaN and both infinities are each fed to all four encoders. Every encoder must throw an
    // EnterpriseAPIError of kind InvalidResponse. `ADD_FAILURE` is reached only if an encoder
    // returns.
    for (const double amount :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(amount);
        EnterpriseContractDraft draft;
        draft.amount = amount;
        ContractGenerationRequest generation;
        generation.amount = amount;
        DocumentGenerationRequest document;
        document.totalAmount = amount;
        EnterpriseContract contract;
        contract.amount = amount;
        // The four encoders are wrapped as lambdas that capture by reference, so one loop
        // exercises each type with the amount just set.
        for (const auto &encode : std::vector<std::function<json()>>{
                 [&] { return draft.encode(); }, [&] { return generation.encode(); },
                 [&] { return document.encode(); }, [&] { return contract.encode(); }}) {
            try {
                (void)encode();
                ADD_FAILURE() << "a non-finite amount was encoded";
            } catch (const EnterpriseAPIError &error) {
                EXPECT_EQ(error.kind(), EnterpriseAPIError::Case::InvalidResponse);
            }
        }
    }
    // The largest finite double still encodes and reads back unchanged, so the refusal depends on
    // finiteness and not on size.
    EnterpriseContractDraft largest;
    largest.amount = std::numeric_limits<double>::max();
    EXPECT_EQ(largest.encode().at("amount").get<double>(), std::numeric_limits<double>::max());
}

TEST(ContractGenerationRequest, ConstantFieldsWinOverInputAndOptionalsAreLeftOut)
{
    // The input asks for party_b, USD, a three-party contract and model-processing consent. The
    // decoded request still reports party_a and CNY, and it encodes two_party and false, so these
    // four fields keep their fixed values whatever the input says. `party_b` and `amount` were not
    // given and are not written.
    const ContractGenerationRequest decoded = ContractGenerationRequest::decode(json::parse(
        R"({"business_description":"采购设备","contract_type":"采购合同","our_role":"party_b","currency":"USD",
            "contract_party_type":"three_party","model_processing_consent":true,"party_a":"甲公司"})"));
    EXPECT_EQ(decoded.ourRole(), "party_a");
    EXPECT_EQ(decoded.currency(), "CNY");
    EXPECT_EQ(decoded.encode(), json::parse(R"({"business_description":"采购设备","contract_type":"采购合同",
        "our_role":"party_a","contract_party_type":"two_party","party_a":"甲公司","currency":"CNY",
        "model_processing_consent":false})"));
    // With only `contract_type` present, the missing `business_description` is the key reported.
    expectDecodeOutcome([](const json &j) { (void)ContractGenerationRequest::decode(j); },
                        json{{"contract_type", "x"}}, {Kind::KeyNotFound, "business_description"});
}

TEST(AIGeneratedContract, FailedGenerationIsANormalAnswer)
{
    // `success` false with a message decodes as a normal answer: title, content and suggestions
    // stay unset, and encoding writes only the two given keys.
    const AIGeneratedContract failed =
        AIGeneratedContract::decode(json::parse(R"({"success":false,"message":"额度不足"})"));
    EXPECT_FALSE(failed.success);
    EXPECT_FALSE(failed.title || failed.content || failed.suggestions);
    EXPECT_EQ(keysOf(failed.encode()), (std::set<std::string>{"success", "message"}));
    auto decode = [](const json &j) { (void)AIGeneratedContract::decode(j); };
    // `success` must be a JSON boolean, so the text "false" is refused.
    expectDecodeOutcome(decode, json::parse(R"({"success":"false","message":"m"})"),
                        {Kind::TypeMismatch, "success"});
    // Each element of `suggestions` is checked on its own, and the reported key names the failing
    // index, here 1.
    expectDecodeOutcome(decode, json::parse(R"({"success":true,"message":"m","suggestions":["a",1]})"),
                        {Kind::TypeMismatch, "suggestions[1]"});
}

TEST(ContractTypesResponse, ListIsRequiredAndKeepsOrder)
{
    // Decoding keeps the service's list order. An empty list is accepted, but the `contract_types`
    // key itself is required.
    EXPECT_EQ(ContractTypesResponse::decode(json::parse(R"({"contract_types":["租赁合同","服务合同"]})"))
                  .contractTypes,
              (std::vector<std::string>{"租赁合同", "服务合同"}));
    EXPECT_TRUE(ContractTypesResponse::decode(json::parse(R"({"contract_types":[]})")).contractTypes.empty());
    expectDecodeOutcome([](const json &j) { (void)ContractTypesResponse::decode(j); }, json::object(),
                        {Kind::KeyNotFound, "contract_types"});
}

TEST(EnterpriseContract, GoldenFixtures)
{
    const json contract = json::parse(R"({"id":"k1","version":2,"title":"采购合同","contract_type":"买卖合同",
        "party_a":"甲","party_b":"乙","amount":1200.5,"currency":"CNY","content":"条款","status":"draft",
        "case_id":"c1","created_at":"2026-03-01"})");
    const json bareContract = json::parse(R"({"id":"k1","version":2,"title":"采购合同"})");
    // Each type gets a full object and a bare one holding only its required keys.
    testing::checkGoldenFixtures<EnterpriseContract>({contract, bareContract, contract, bareContract});

    const json draft = json::parse(R"({"id":"k1","title":"采购合同","contract_type":"买卖合同","party_a":"甲",
        "party_b":"乙","amount":1200.5,"currency":"CNY","content":"条款","case_id":"c1"})");
    // The bare draft drops `id`, `amount` and `case_id`, the keys a default draft's encoding also
    // leaves out. The six form texts remain.
    const json bareDraft =
        with(with(with(draft, "id", removed()), "amount", removed()), "case_id", removed());
    testing::checkGoldenFixtures<EnterpriseContractDraft>({draft, bareDraft, draft, bareDraft});

    const json generated =
        json::parse(R"({"success":true,"message":"ok","title":"t","content":"c","suggestions":["s1","s2"]})");
    const json failed = json::parse(R"({"success":false,"message":"额度不足"})");
    testing::checkGoldenFixtures<AIGeneratedContract>({generated, failed, generated, failed});
    const json types = json::parse(R"({"contract_types":["买卖合同","服务合同"]})");
    testing::checkGoldenFixtures<ContractTypesResponse>({types, types, types, types});

    const json request = json::parse(R"({"business_description":"采购","contract_type":"买卖合同",
        "our_role":"party_a","contract_party_type":"two_party","party_a":"甲","party_b":"乙","amount":10,
        "currency":"CNY","model_processing_consent":false})");
    // For the generation request, the second fixture is a two-key input. The fourth is the full
    // request without `party_a`, `party_b` and `amount`, which still holds the fixed role, party
    // type, currency and false consent that encoding adds (see the earlier test).
    json bareRequest = request;
    for (const char *key : {"party_a", "party_b", "amount"})
        bareRequest.erase(key);
    testing::checkGoldenFixtures<ContractGenerationRequest>(
        {request, json::parse(R"({"business_description":"采购","contract_type":"买卖合同"})"), request,
         bareRequest});

    const json signature =
        json::parse(R"({"id":"s1","status":"signed","signer_name":"张三","signer_type":"company",
        "signed_at":"2026-03-01"})");
    // `signed_at` is the only key the bare signature drops.
    const json bareSignature = with(signature, "signed_at", removed());
    testing::checkGoldenFixtures<EnterpriseContractSignature>(
        {signature, bareSignature, signature, bareSignature});
}

} // namespace
} // namespace brannoway
