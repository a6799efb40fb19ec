/*
 * Defines the decoding schemas for the dual-axis assessment records and the cross-member checks
 * passed to them. A failed check throws `invalidResponse` through `requireAssessment`. Each axis
 * must carry the level that its health score maps to and the Chinese label of that level. Each
 * finding reference must have the "FIND-" form. The methodology must name one exact rule pack. The
 * assessment's number of findings must equal the count reported on both axes. The level helpers
 * are used both by these checks and by callers.
 */
#include "EnterpriseContractDualAxis.h"

#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/errors/EnterpriseResponseSchema.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"

namespace brannoway {

namespace {

void requireAssessment(bool condition)
{
    if (!condition)
        throw EnterpriseAPIError::invalidResponse();
}

bool isFindingRef(std::string_view ref)
{
    // `substr(0, n)` on a shorter string yields the whole string, so a short reference simply
    // fails the comparison. For example, "FIND-12" passes, while "FIND-012", "FIND-" and "FIND-1a"
    // fail.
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
    // Reached only by a value outside the three enumerators; the result is then an empty view.
    return {};
}

std::string_view rawValue(EnterpriseContractRiskLevel level)
{
    // Gives the wire text ("low", "medium" or "high") by looking it up in
    // `kEnterpriseContractRiskLevels`.
    return enumRaw(level, kEnterpriseContractRiskLevels);
}

EnterpriseContractRiskLevel enterpriseContractRiskLevel(std::int64_t healthScore)
{
    // For example, 59 maps to High, 60 and 82 map to Medium, and 83 maps to Low. A negative score
    // also maps to High; the 0–100 range is enforced separately in `checkAxis`.
    if (healthScore < 60)
        return EnterpriseContractRiskLevel::High;
    if (healthScore < 83)
        return EnterpriseContractRiskLevel::Medium;
    return EnterpriseContractRiskLevel::Low;
}

namespace {

void checkAxis(const EnterpriseContractAxisValue &axis)
{
    requireAssessment(axis.healthScore >= 0 && axis.healthScore <= 100);
    // Both the level and its text must agree with the score. A score of 70 passes only with level
    // medium and text "中".
    requireAssessment(axis.level == enterpriseContractRiskLevel(axis.healthScore) &&
                      axis.levelText == label(axis.level));
    requireAssessment(axis.findingCount >= 0);
}

void checkFinding(const EnterpriseContractDualAxisFinding &finding)
{
    requireAssessment(isFindingRef(finding.findingRef));
    // Every descriptive text of a finding must be non-empty.
    requireAssessment(!finding.sourceCheckID.empty() && !finding.category.empty() && !finding.title.empty() &&
                      !finding.basis.empty());
}

void checkMethodology(const EnterpriseContractDualAxisMethodology &m)
{
    // Any other method, rule pack ID, version or score meaning is refused rather than interpreted.
    requireAssessment(m.kind == "deterministic_structure_and_expression_screening" &&
                      m.rulePackID == "base-contract-structure-expression-cn" &&
                      m.rulePackVersion == "1.0.0" && m.scoreSemantics == "health_score_higher_is_healthier");
    // The method must depend on no legal authority and must not claim a legal conclusion.
    requireAssessment(isLowerHexSHA256(m.rulePackSHA256) && m.legalAuthorityDependencyCount == 0 &&
                      !m.legalConclusion);
}

void checkAssessment(const EnterpriseContractDualAxisAssessment &a)
{
    requireAssessment(a.contract == "base-contract-dual-axis.v1" && a.contractVersion > 0);
    requireAssessment(isLowerHexSHA256(a.contractContentSHA256));
    requireAssessment(a.findings.size() <= 64);
    const auto count = static_cast<std::int64_t>(a.findings.size());
    // For example, three findings require `finding_count` to be 3 on both the legal-risk axis and
    // the business-friction axis.
    requireAssessment(count == a.axisSummary.legalRisk.findingCount &&
                      count == a.axisSummary.businessFriction.findingCount);
    requireAssessment(!a.disclaimer.empty());
}

} // namespace

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterpriseContractAxisValue)
{
    return RecordSchema<R>{
        enterpriseExactResponseRules<R>(&checkAxis, ExactKeys::EveryKey, Equality::Bytes),
        required("level", &R::level),
        required("level_text", &R::levelText),
        required("health_score", &R::healthScore),
        required("finding_count", &R::findingCount),
    };
}

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterpriseContractAxisSummary)
{
    return RecordSchema<R>{
        enterpriseExactResponseRules<R>(nullptr, ExactKeys::EveryKey, Equality::Bytes),
        required("legal_risk", &R::legalRisk),
        required("business_friction", &R::businessFriction),
    };
}

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterpriseContractDualAxisFinding)
{
    return RecordSchema<R>{
        enterpriseExactResponseRules<R>(&checkFinding, ExactKeys::EveryKey, Equality::Bytes),
        required("finding_ref", &R::findingRef),
        required("source_check_id", &R::sourceCheckID),
        required("category", &R::category),
        required("title", &R::title),
        required("basis", &R::basis),
        required("legal_risk", &R::legalRisk),
        required("business_friction", &R::businessFriction),
    };
}

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterpriseContractDualAxisMethodology)
{
    return RecordSchema<R>{
        enterpriseExactResponseRules<R>(&checkMethodology, ExactKeys::EveryKey, Equality::Bytes),
        required("kind", &R::kind),
        required("rule_pack_id", &R::rulePackID),
        required("rule_pack_version", &R::rulePackVersion),
        required("rule_pack_sha256", &R::rulePackSHA256),
        required("score_semantics", &R::scoreSemantics),
        required("legal_authority_dependency_count", &R::legalAuthorityDependencyCount),
        required("legal_conclusion", &R::legalConclusion),
    };
}

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterpriseContractDualAxisAssessment)
{
    // Every listed key is required. Members outside the list, or missing ones, are decoding
    // errors, and `checkAssessment` runs on the decoded record.
    return RecordSchema<R>{
        enterpriseExactResponseRules<R>(&checkAssessment, ExactKeys::EveryKey, Equality::Bytes),
        required("contract", &R::contract),
        required("contract_version", &R::contractVersion),
        required("contract_content_sha256", &R::contractContentSHA256),
        required("axis_summary", &R::axisSummary),
        required("findings", &R::findings),
        required("methodology", &R::methodology),
        required("disclaimer", &R::disclaimer),
    };
}

} // namespace brannoway
