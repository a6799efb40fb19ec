#pragma once

#include "Brannoway/contractreview/EnterpriseContractPracticeProfile.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace brannoway {

enum class EnterpriseContractReviewStance
{
    Balanced,
    PartyA,
    PartyB
};

inline constexpr std::array<std::pair<EnterpriseContractReviewStance, std::string_view>, 3>
    kEnterpriseContractReviewStances{{
        {EnterpriseContractReviewStance::Balanced, "balanced"},
        {EnterpriseContractReviewStance::PartyA, "party_a"},
        {EnterpriseContractReviewStance::PartyB, "party_b"},
    }};

std::string_view rawValue(EnterpriseContractReviewStance stance);
/// "双方平衡", "合同甲方" or "合同乙方".
std::string_view label(EnterpriseContractReviewStance stance);

/// A screening asked for one version of one contract, under one stance and the practice
/// profile the user was shown. Made only by `make`, which checks the contract first, so
/// the contract identifier is always safe as one path segment.
struct EnterpriseContractReviewRequest
{
    /// The contract types that may be reviewed, in their order of declaration.
    static constexpr std::array<std::string_view, 11> kContractTypes{
        "买卖合同", "租赁合同", "服务合同", "借款合同", "劳动合同", "合作协议",
        "保密协议", "技术合同", "委托合同", "担保合同", "其他"};

    std::string contractID;
    std::int64_t expectedVersion = 0;
    std::string contractType;
    EnterpriseContractReviewStance stance = EnterpriseContractReviewStance::Balanced;
    EnterpriseContractPracticeProfile profile;

    /// Checks the contract's identifier, version and type; throws
    /// `EnterpriseAPIError::invalidResponse` before anything is sent.
    static EnterpriseContractReviewRequest make(std::string_view contractID, std::int64_t version,
                                                const std::optional<std::string> &contractType,
                                                EnterpriseContractReviewStance stance,
                                                EnterpriseContractPracticeProfile profile);

    /// The same from a contract record (its `id`, `version` and `contractType`).
    template <typename Contract>
    static EnterpriseContractReviewRequest make(const Contract &contract,
                                                EnterpriseContractReviewStance stance,
                                                EnterpriseContractPracticeProfile profile)
    {
        return make(contract.id, contract.version, contract.contractType, stance, std::move(profile));
    }

    /// The request body: the request, the screening mode and the profile's pin.
    [[nodiscard]] nlohmann::json encode() const;

    bool operator==(const EnterpriseContractReviewRequest &) const = default;
};

} // namespace brannoway
