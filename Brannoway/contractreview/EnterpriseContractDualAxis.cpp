#include "EnterpriseContractDualAxis.h"

#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/errors/EnterpriseResponseSchema.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/support/StrictJson.h"

#include <nlohmann/json.hpp>

namespace brannoway {

namespace {

void require(bool condition)
{
    if (!condition)
        throw EnterpriseAPIError::invalidResponse();
}

EnterpriseContractRiskLevel readLevel(const ObjectReader &in, std::string_view key)
{
    return decodeRawEnum<EnterpriseContractRiskLevel>(in.required(key, "String"), in.at(key),
                                                      kEnterpriseContractRiskLevels);
}

bool isFindingRef(std::string_view ref)
{
    constexpr std::string_view kPrefix = "FIND-";
    if (ref.substr(0, kPrefix.size()) != kPrefix)
        return false;
    const std::string_view number = ref.substr(kPrefix.size());
    return !number.empty() && number.front() != '0' &&
           number.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace

std::string_view label(EnterpriseContractRiskLevel level)
{
    switch (level) {
    case EnterpriseContractRiskLevel::Low:
        return "低";
    case EnterpriseContractRiskLevel::Medium:
        return "中";
    case EnterpriseContractRiskLevel::High:
        return "高";
    }
    return {};
}

std::string_view rawValue(EnterpriseContractRiskLevel level)
{
    return enumRaw(level, kEnterpriseContractRiskLevels);
}

EnterpriseContractRiskLevel enterpriseContractRiskLevel(std::int64_t healthScore)
{
    if (healthScore < 60)
        return EnterpriseContractRiskLevel::High;
    if (healthScore < 83)
        return EnterpriseContractRiskLevel::Medium;
    return EnterpriseContractRiskLevel::Low;
}

EnterpriseContractAxisValue EnterpriseContractAxisValue::decode(const nlohmann::json &json,
                                                                const CodingPath &path)
{
    enterpriseRequireExactResponseKeys(json, path, {"level", "level_text", "health_score", "finding_count"});
    const ObjectReader in(json, path);
    EnterpriseContractAxisValue axis;
    axis.level = readLevel(in, "level");
    axis.levelText = in.string("level_text");
    axis.healthScore = in.integer("health_score");
    axis.findingCount = in.integer("finding_count");
    require(axis.healthScore >= 0 && axis.healthScore <= 100);
    require(axis.level == enterpriseContractRiskLevel(axis.healthScore) &&
            axis.levelText == label(axis.level));
    require(axis.findingCount >= 0);
    return axis;
}

EnterpriseContractAxisSummary EnterpriseContractAxisSummary::decode(const nlohmann::json &json,
                                                                    const CodingPath &path)
{
    enterpriseRequireExactResponseKeys(json, path, {"legal_risk", "business_friction"});
    const ObjectReader in(json, path);
    return {in.decode<EnterpriseContractAxisValue>("legal_risk"),
            in.decode<EnterpriseContractAxisValue>("business_friction")};
}

EnterpriseContractDualAxisFinding EnterpriseContractDualAxisFinding::decode(const nlohmann::json &json,
                                                                            const CodingPath &path)
{
    enterpriseRequireExactResponseKeys(
        json, path,
        {"finding_ref", "source_check_id", "category", "title", "basis", "legal_risk", "business_friction"});
    const ObjectReader in(json, path);
    EnterpriseContractDualAxisFinding finding;
    finding.findingRef = in.string("finding_ref");
    finding.sourceCheckID = in.string("source_check_id");
    finding.category = in.string("category");
    finding.title = in.string("title");
    finding.basis = in.string("basis");
    finding.legalRisk = readLevel(in, "legal_risk");
    finding.businessFriction = readLevel(in, "business_friction");
    require(isFindingRef(finding.findingRef));
    require(!finding.sourceCheckID.empty() && !finding.category.empty() && !finding.title.empty() &&
            !finding.basis.empty());
    return finding;
}

EnterpriseContractDualAxisMethodology
EnterpriseContractDualAxisMethodology::decode(const nlohmann::json &json, const CodingPath &path)
{
    enterpriseRequireExactResponseKeys(json, path,
                     {"kind", "rule_pack_id", "rule_pack_version", "rule_pack_sha256", "score_semantics",
                      "legal_authority_dependency_count", "legal_conclusion"});
    const ObjectReader in(json, path);
    EnterpriseContractDualAxisMethodology m;
    m.kind = in.string("kind");
    m.rulePackID = in.string("rule_pack_id");
    m.rulePackVersion = in.string("rule_pack_version");
    m.rulePackSHA256 = in.string("rule_pack_sha256");
    m.scoreSemantics = in.string("score_semantics");
    m.legalAuthorityDependencyCount = in.integer("legal_authority_dependency_count");
    m.legalConclusion = in.boolean("legal_conclusion");
    require(m.kind == "deterministic_structure_and_expression_screening" &&
            m.rulePackID == "base-contract-structure-expression-cn" && m.rulePackVersion == "1.0.0" &&
            m.scoreSemantics == "health_score_higher_is_healthier");
    require(isLowerHexSHA256(m.rulePackSHA256) && m.legalAuthorityDependencyCount == 0 && !m.legalConclusion);
    return m;
}

EnterpriseContractDualAxisAssessment EnterpriseContractDualAxisAssessment::decode(const nlohmann::json &json,
                                                                                  const CodingPath &path)
{
    enterpriseRequireExactResponseKeys(json, path,
                     {"contract", "contract_version", "contract_content_sha256", "axis_summary", "findings",
                      "methodology", "disclaimer"});
    const ObjectReader in(json, path);
    EnterpriseContractDualAxisAssessment a;
    a.contract = in.string("contract");
    a.contractVersion = in.integer("contract_version");
    a.contractContentSHA256 = in.string("contract_content_sha256");
    a.axisSummary = in.decode<EnterpriseContractAxisSummary>("axis_summary");
    a.findings = in.list<EnterpriseContractDualAxisFinding>("findings");
    a.methodology = in.decode<EnterpriseContractDualAxisMethodology>("methodology");
    a.disclaimer = in.string("disclaimer");
    require(a.contract == "base-contract-dual-axis.v1" && a.contractVersion > 0);
    require(isLowerHexSHA256(a.contractContentSHA256));
    require(a.findings.size() <= 64);
    const auto count = static_cast<std::int64_t>(a.findings.size());
    require(count == a.axisSummary.legalRisk.findingCount &&
            count == a.axisSummary.businessFriction.findingCount);
    require(!a.disclaimer.empty());
    return a;
}

} // namespace brannoway
