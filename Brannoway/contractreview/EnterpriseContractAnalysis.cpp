#include "EnterpriseContractAnalysis.h"

#include "Brannoway/contractreview/EnterpriseContractCanonicalJSON.h"
#include "Brannoway/contractreview/EnterpriseContractWireDecoder.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/errors/EnterpriseResponseSchema.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/support/StrictJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <set>

namespace brannoway {

namespace {

using Analysis = EnterpriseContractAnalysis;

const std::set<std::string> &legacyKeys()
{
    static const std::set<std::string> keys{
        "contract_id",       "contract_title",    "contract_content_sha256",
        "analysis_summary",  "detailed_analysis", "keyword_analysis",
        "risk_points",       "suggestions",       "dual_axis_assessment",
        "analysis_snapshot", "review_summary"};
    return keys;
}

const std::set<std::string> &versionTwoKeys()
{
    static const std::set<std::string> keys = [] {
        std::set<std::string> all = legacyKeys();
        all.insert({"contract", "response_version", "edition", "review_context", "context_screening"});
        return all;
    }();
    return keys;
}

void require(bool condition)
{
    if (!condition)
        throw EnterpriseAPIError::invalidResponse();
}

std::vector<JSONValue> readValues(const ObjectReader &in, std::string_view key)
{
    return readList(in.required(key, "array"), in.at(key),
                    [](const nlohmann::json &element, const CodingPath &path) {
                        return JSONValue::decode(element, path);
                    });
}

Analysis readCommonMembers(const ObjectReader &in)
{
    Analysis a;
    a.contractID = in.string("contract_id");
    a.contractTitle = in.string("contract_title");
    a.contractContentSHA256 = in.string("contract_content_sha256");
    // Any JSON value, null included.
    if (!in.contains("analysis_summary"))
        throw DecodingError::keyNotFound(in.at("analysis_summary"));
    a.analysisSummary = JSONValue::decode(in.json().at("analysis_summary"), in.at("analysis_summary"));
    a.detailedAnalysis = readValues(in, "detailed_analysis");
    a.keywordAnalysis = readValues(in, "keyword_analysis");
    a.riskPoints = in.strings("risk_points");
    a.suggestions = in.strings("suggestions");
    a.dualAxisAssessment = in.decode<EnterpriseContractDualAxisAssessment>("dual_axis_assessment");
    a.analysisSnapshot = in.decode<EnterpriseContractAnalysisSnapshot>("analysis_snapshot");
    a.reviewSummary = in.string("review_summary");
    return a;
}

void checkVersionTwo(Analysis &a, const ContractWire &wire)
{
    require(wire.string("contract", 1, 500) == "base-contract-analysis-response.v2");
    require(wire.string("edition", 1, 500) == "base");
    (void)wire.integer("response_version", 2, 2);
    (void)wire.string("contract_id", 1, 80);
    (void)wire.string("contract_title", 1, 200);
    (void)wire.string("review_summary", 1, 500);
    const auto context = EnterpriseContractReviewContext::fromJSON(wire.at("review_context"));
    auto screening = EnterpriseContractContextScreening::fromJSON(wire.at("context_screening"), context);

    const EnterpriseContractAnalysisSnapshot &snapshot = a.analysisSnapshot;
    require(snapshot.snapshotVersion == 2);
    require(context.contractID == a.contractID && context.contractVersion == snapshot.contractVersion);
    const auto content = context.fields.find("contract_content_sha256");
    require(content != context.fields.end() && content->second.asString() != nullptr &&
            *content->second.asString() == a.contractContentSHA256);
    require(snapshot.reviewContextSHA256 && *snapshot.reviewContextSHA256 == context.contextSHA256);

    JSONValue::Object payload = wire.members();
    payload.erase("analysis_snapshot");
    require(EnterpriseContractCanonicalJSON::hash(JSONValue(JSONValue::Value{std::move(payload)})) ==
            snapshot.analysisPayloadSHA256);
    snapshot.requiringIntegrity(context.scopeType == "enterprise" ? snapshot.createdByUserID
                                                                  : context.scopeOwnerUserID);
    Analysis::validateV2Summary(wire.members());
    a.reviewContext = context;
    a.contextScreening = std::move(screening);
}

void checkCommon(const Analysis &a)
{
    const EnterpriseContractDualAxisAssessment &assessment = a.dualAxisAssessment;
    const EnterpriseContractAnalysisSnapshot &snapshot = a.analysisSnapshot;
    require(!a.contractID.empty() && !a.contractTitle.empty() && !a.reviewSummary.empty());
    require(isLowerHexSHA256(a.contractContentSHA256));
    require(a.contractContentSHA256 == assessment.contractContentSHA256);
    require(a.contractID == snapshot.contractID);
    require(a.contractContentSHA256 == snapshot.contractContentSHA256);
    require(assessment.contract == snapshot.assessmentContract &&
            assessment.contractVersion == snapshot.contractVersion);
    require(assessment.methodology.rulePackID == snapshot.rulePackID);
    require(assessment.methodology.rulePackVersion == snapshot.rulePackVersion);
    require(assessment.methodology.rulePackSHA256 == snapshot.rulePackSHA256);
}

/// The members of each element of the array `key`, which must hold exactly `count`.
std::vector<ContractWire> exactElements(const ContractWire &wire, std::string_view key, std::size_t count,
                                        std::initializer_list<std::string_view> elementKeys)
{
    const JSONValue::Array *array = wire.at(key).asArray();
    require(array != nullptr && array->size() == count);
    std::vector<ContractWire> elements;
    elements.reserve(count);
    for (const JSONValue &element : *array)
        elements.push_back(ContractWire::exactly(element, elementKeys));
    return elements;
}

std::string oneOf(const ContractWire &wire, std::string_view key,
                  std::initializer_list<std::string_view> values)
{
    std::string value = wire.string(key, 1, 500);
    require(std::find(values.begin(), values.end(), value) != values.end());
    return value;
}

} // namespace

EnterpriseContractAnalysis EnterpriseContractAnalysis::decode(const nlohmann::json &json,
                                                              const CodingPath &path)
{
    const JSONValue whole = JSONValue::decode(json, path);
    const JSONValue::Object *members = whole.asObject();
    require(members != nullptr);
    const bool versionTwo = members->count("contract") == 1;
    enterpriseRequireExactResponseKeys(json, path, versionTwo ? versionTwoKeys() : legacyKeys());
    Analysis analysis = readCommonMembers(ObjectReader(json, path));
    if (versionTwo)
        checkVersionTwo(analysis, ContractWire(*members));
    else
        require(analysis.analysisSnapshot.snapshotVersion == 1);
    checkCommon(analysis);
    return analysis;
}

void EnterpriseContractAnalysis::validateV2Summary(const JSONValue::Object &members)
{
    const ContractWire wire(members);
    const ContractWire summary =
        ContractWire::exactly(wire.at("analysis_summary"), {"total_checks", "passed_checks", "risk_count",
                                                            "risk_level", "risk_level_text"});
    std::int64_t compliant = 0;
    for (const ContractWire &check : exactElements(
             wire, "detailed_analysis", 4, {"id", "category", "question", "answer", "is_compliant"})) {
        (void)check.string("id", 1, 80);
        (void)check.string("category", 1, 120);
        (void)check.string("question", 1, 500);
        (void)oneOf(check, "answer", {"是", "否"});
        compliant += check.boolean("is_compliant") ? 1 : 0;
    }
    for (const ContractWire &keyword :
         exactElements(wire, "keyword_analysis", 6, {"keyword", "found", "importance"})) {
        (void)keyword.string("keyword", 1, 80);
        (void)keyword.boolean("found");
        (void)oneOf(keyword, "importance", {"高", "中", "低"});
    }
    const auto risks = static_cast<std::int64_t>(wire.strings("risk_points", 0, 64).size());
    (void)wire.strings("suggestions", 0, 64);
    require(summary.integer("total_checks", 0, 64) == 4);
    require(summary.integer("passed_checks", 0, 64) == compliant);
    require(summary.integer("risk_count", 0, 64) == risks);
    const int level = risks == 0 ? 0 : (risks <= 2 ? 1 : 2);
    constexpr std::array<std::string_view, 3> kLevels{"low", "medium", "high"};
    constexpr std::array<std::string_view, 3> kLevelTexts{"低风险", "中风险", "高风险"};
    require(summary.string("risk_level", 1, 500) == kLevels[level]);
    require(summary.string("risk_level_text", 1, 500) == kLevelTexts[level]);
}

EnterpriseContractAnalysis
EnterpriseContractAnalysis::requiringBinding(const EnterpriseContractReviewRequest &request,
                                             std::string_view enterpriseID) const
{
    require(reviewContext.has_value() && contextScreening.has_value());
    const EnterpriseContractReviewContext &c = *reviewContext;
    require(contractID == request.contractID);
    require(c.contractVersion == request.expectedVersion);
    require(c.contractType == request.contractType);
    require(c.stance == request.stance);
    require(c.scopeType == "enterprise" && c.scopeID == enterpriseID);
    require(c.stateSequence == request.profile.stateSequence);
    require(c.effective == request.profile.effective);
    return *this;
}

namespace {

std::string axisLine(std::string_view name, const EnterpriseContractAxisValue &axis)
{
    return std::string(name) + std::string(label(axis.level)) + "风险 · " + std::to_string(axis.healthScore) +
           "分";
}

std::string findingsText(const std::vector<EnterpriseContractDualAxisFinding> &findings)
{
    if (findings.empty())
        return "未识别到结构或表达层面的双轴问题。";
    std::string out = "双轴问题：";
    for (const EnterpriseContractDualAxisFinding &f : findings) {
        out += "\n• [" + f.category + "] " + f.title + "（法律风险 " + std::string(label(f.legalRisk)) +
               "；商业摩擦 " + std::string(label(f.businessFriction)) + "）";
    }
    return out;
}

} // namespace

std::string EnterpriseContractAnalysis::presentationText() const
{
    const EnterpriseContractAnalysisSnapshot &s = analysisSnapshot;
    const EnterpriseContractAxisSummary &axes = dualAxisAssessment.axisSummary;
    std::string out = contractTitle + "\n" + reviewSummary;
    out += "\n" + axisLine("法律风险结构健康度：", axes.legalRisk);
    out += "\n" + axisLine("商业摩擦结构健康度：", axes.businessFriction);
    out += "\n不可变分析快照：第" + std::to_string(s.sequenceNumber) + "次 · " + s.snapshotID +
           " · SHA-256 " + s.snapshotSHA256.substr(0, 12) + "…";
    out += "\n" + findingsText(dualAxisAssessment.findings);
    out += "\n" + dualAxisAssessment.disclaimer;
    if (reviewContext && contextScreening)
        out += "\n" + reviewContext->presentationText() + "\n" + contextScreening->presentationText;
    return out;
}

} // namespace brannoway
