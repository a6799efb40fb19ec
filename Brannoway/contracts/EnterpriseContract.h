#pragma once

#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brannoway {

// Contracts of the ledger and contract generation. Texts are kept exactly as received or
// typed; amounts are doubles beside a separate currency text. Encoders refuse a NaN or an
// infinite amount with `EnterpriseAPIError::invalidResponse`.

/// A stored contract as the service returns it.
struct EnterpriseContract
{
    std::string id;
    /// The service's revision of the contract, carried back by a review request.
    std::int64_t version = 0;
    std::string title;
    std::optional<std::string> contractType;
    std::optional<std::string> partyA;
    std::optional<std::string> partyB;
    std::optional<double> amount;
    std::optional<std::string> currency;
    std::optional<std::string> content;
    std::optional<std::string> status;
    std::optional<std::string> caseID;
    std::optional<std::string> createdAt;

    BRANNOWAY_RECORD(EnterpriseContract);
};

/// The editable form of a contract and the body of its create (no `id`) and update.
struct EnterpriseContractDraft
{
    static constexpr const char *kDefaultContractType = "服务合同";
    static constexpr const char *kDefaultCurrency = "CNY";

    std::optional<std::string> id;
    std::string title;
    std::string contractType = kDefaultContractType;
    std::string partyA;
    std::string partyB;
    std::optional<double> amount;
    std::string currency = kDefaultCurrency;
    std::string content;
    std::optional<std::string> caseID;

    /// The form of a new contract.
    EnterpriseContractDraft() = default;
    /// The form for editing `contract`: only an absent value takes the default (an empty
    /// type or currency stays empty); version, status and creation time stay with the service.
    explicit EnterpriseContractDraft(const std::optional<EnterpriseContract> &contract);

    /// Decoding: no default fills a missing key.
    BRANNOWAY_RECORD(EnterpriseContractDraft);
};

/// The service's answer to a contract generation; `success` false is a normal answer.
struct AIGeneratedContract
{
    bool success = false;
    std::string message;
    std::optional<std::string> title;
    std::optional<std::string> content;
    std::optional<std::vector<std::string>> suggestions;

    BRANNOWAY_RECORD(AIGeneratedContract);
};

/// The contract type names the service offers, in its order.
struct ContractTypesResponse
{
    std::vector<std::string> contractTypes;

    BRANNOWAY_RECORD(ContractTypesResponse);
};

/// The body of a contract generation. Our role, the party type, the currency and the
/// model-processing consent are constants of the body: whatever it was built or decoded
/// from, it always carries and writes these values.
struct ContractGenerationRequest
{
    static constexpr const char *kOurRole = "party_a";
    static constexpr const char *kContractPartyType = "two_party";
    static constexpr const char *kCurrency = "CNY";
    static constexpr bool kModelProcessingConsent = false;

    std::string businessDescription;
    std::string contractType;
    std::optional<std::string> partyA;
    std::optional<std::string> partyB;
    std::optional<double> amount;

    [[nodiscard]] std::string ourRole() const { return kOurRole; }
    [[nodiscard]] std::string contractPartyType() const { return kContractPartyType; }
    [[nodiscard]] std::string currency() const { return kCurrency; }
    [[nodiscard]] bool modelProcessingConsent() const { return kModelProcessingConsent; }

    /// Decoding reads the free fields; the four constant keys are not read.
    BRANNOWAY_RECORD(ContractGenerationRequest);
};

} // namespace brannoway
