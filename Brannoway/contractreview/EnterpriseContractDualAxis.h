#pragma once

#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brannoway {

// The dual-axis rating of a contract analysis: legal risk and business friction, each a
// level and a structural health score, with the findings and the fixed method behind them.
// Every record is made only by decoding; a member set outside the record's keys is the
// exact-key decoding error, any other rule breach `EnterpriseAPIError::invalidResponse`.

enum class EnterpriseContractRiskLevel
{
    Low,
    Medium,
    High
};

inline constexpr std::array<std::pair<EnterpriseContractRiskLevel, std::string_view>, 3>
    kEnterpriseContractRiskLevels{{
        {EnterpriseContractRiskLevel::Low, "low"},
        {EnterpriseContractRiskLevel::Medium, "medium"},
        {EnterpriseContractRiskLevel::High, "high"},
    }};

template <> struct codec::RawValues<EnterpriseContractRiskLevel>
{
    static constexpr const auto &kTable = kEnterpriseContractRiskLevels;
};

/// "低", "中" or "高".
std::string_view label(EnterpriseContractRiskLevel level);
std::string_view rawValue(EnterpriseContractRiskLevel level);
/// Below 60 is high, 60 to 82 medium, 83 and above low.
EnterpriseContractRiskLevel enterpriseContractRiskLevel(std::int64_t healthScore);

struct EnterpriseContractAxisValue
{
    EnterpriseContractRiskLevel level = EnterpriseContractRiskLevel::Low;
    std::string levelText;
    /// 0 to 100; higher is healthier.
    std::int64_t healthScore = 0;
    std::int64_t findingCount = 0;

    BRANNOWAY_DECODED_RECORD(EnterpriseContractAxisValue);
};

struct EnterpriseContractAxisSummary
{
    EnterpriseContractAxisValue legalRisk;
    EnterpriseContractAxisValue businessFriction;

    BRANNOWAY_DECODED_RECORD(EnterpriseContractAxisSummary);
};

struct EnterpriseContractDualAxisFinding
{
    /// "FIND-" and a decimal number without leading zero.
    std::string findingRef;
    std::string sourceCheckID;
    std::string category;
    std::string title;
    std::string basis;
    EnterpriseContractRiskLevel legalRisk = EnterpriseContractRiskLevel::Low;
    EnterpriseContractRiskLevel businessFriction = EnterpriseContractRiskLevel::Low;

    BRANNOWAY_DECODED_RECORD(EnterpriseContractDualAxisFinding);
};

/// A deterministic screening of structure and expression under one fixed rule pack; it
/// never claims a legal conclusion or depends on legal authorities.
struct EnterpriseContractDualAxisMethodology
{
    std::string kind;
    std::string rulePackID;
    std::string rulePackVersion;
    std::string rulePackSHA256;
    std::string scoreSemantics;
    std::int64_t legalAuthorityDependencyCount = 0;
    bool legalConclusion = false;

    BRANNOWAY_DECODED_RECORD(EnterpriseContractDualAxisMethodology);
};

struct EnterpriseContractDualAxisAssessment
{
    std::string contract;
    std::int64_t contractVersion = 0;
    std::string contractContentSHA256;
    EnterpriseContractAxisSummary axisSummary;
    /// At most 64, as many as both axes count.
    std::vector<EnterpriseContractDualAxisFinding> findings;
    EnterpriseContractDualAxisMethodology methodology;
    std::string disclaimer;

    BRANNOWAY_DECODED_RECORD(EnterpriseContractDualAxisAssessment);
};

} // namespace brannoway
