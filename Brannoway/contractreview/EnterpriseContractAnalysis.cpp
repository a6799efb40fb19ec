/*
 * Decodes the service's contract analysis answer in one of two forms, checks that its parts agree,
 * and lets a caller bind it to a request and render it as text. `decode` reads the whole answer as
 * a `JSONValue` and picks version 2 when the "contract" key is present. It then decodes through
 * the matching schema table, whose whole-record check (`checkLegacy` or `checkVersionTwo`)
 * enforces the rules that cross members. For version 2, `decode` then reads the screening against
 * the decoded review context and recomputes the payload digest from the raw members.
 * `requiringBinding` and `presentationText` work on the decoded result.
 */
#include "EnterpriseContractAnalysis.h"

#include "Brannoway/contractreview/EnterpriseContractCanonicalJSON.h"
#include "Brannoway/contractreview/EnterpriseContractWireDecoder.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/errors/EnterpriseResponseSchema.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/support/RecordCodecPolicies.h"
#include "Brannoway/support/StrictJson.h"
#include "Brannoway/support/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

namespace brannoway {

namespace {

using Analysis = EnterpriseContractAnalysis;

/// Its presence marks version 2.
constexpr std::string_view kVersionTwoKey = "contract";
/// The one member the payload digest leaves out.
constexpr std::string_view kSnapshotKey = "analysis_snapshot";
/// Read once the review context it is checked against is known.
constexpr std::string_view kScreeningKey = "context_screening";

// Every rule breach in this file becomes `invalidResponse`; errors for wrong JSON types come from
// the codec instead.
void requireAnalysis(bool condition)
{
    if (!condition)
        throw EnterpriseAPIError::invalidResponse();
}

// Both bounds are inclusive and the length is measured with `text::scalarCount`. With bounds 1 and
// 80, lengths 1 and 80 pass, while 0 and 81 fail.
bool hasAnalysisLength(const std::string &value, std::size_t min, std::size_t max)
{
    const std::size_t length = text::scalarCount(value);
    return length >= min && length <= max;
}

// The analysis, its assessment and its snapshot must all name the same contract, content digest,
// contract version and rule pack. A snapshot or assessment taken from another contract therefore
// fails here.
void checkCommon(const Analysis &a)
{
    const EnterpriseContractDualAxisAssessment &assessment = a.dualAxisAssessment;
    const EnterpriseContractAnalysisSnapshot &snapshot = a.analysisSnapshot;
    requireAnalysis(!a.contractID.empty() && !a.contractTitle.empty() && !a.reviewSummary.empty());
    requireAnalysis(isLowerHexSHA256(a.contractContentSHA256));
    requireAnalysis(a.contractContentSHA256 == assessment.contractContentSHA256);
    requireAnalysis(a.contractID == snapshot.contractID);
    requireAnalysis(a.contractContentSHA256 == snapshot.contractContentSHA256);
    requireAnalysis(assessment.contract == snapshot.assessmentContract &&
                    assessment.contractVersion == snapshot.contractVersion);
    requireAnalysis(assessment.methodology.rulePackID == snapshot.rulePackID);
    requireAnalysis(assessment.methodology.rulePackVersion == snapshot.rulePackVersion);
    requireAnalysis(assessment.methodology.rulePackSHA256 == snapshot.rulePackSHA256);
}

void checkLegacy(const Analysis &a)
{
    // A legacy answer must carry a version-1 snapshot, so a version-2 snapshot cannot sit in an
    // answer decoded without its review context.
    requireAnalysis(a.analysisSnapshot.snapshotVersion == 1);
    checkCommon(a);
}

/// The version-2 rules on the decoded members; the screening and the payload digest, which
/// need the answer as sent, are checked by `decode`.
void checkVersionTwo(const Analysis &a)
{
    // The review context is optional in the table, so its presence is required here before it is
    // dereferenced below.
    requireAnalysis(a.reviewContext.has_value());
    requireAnalysis(hasAnalysisLength(a.contractID, 1, 80) && hasAnalysisLength(a.contractTitle, 1, 200) &&
                    hasAnalysisLength(a.reviewSummary, 1, 500));
    const EnterpriseContractReviewContext &context = *a.reviewContext;
    const EnterpriseContractAnalysisSnapshot &snapshot = a.analysisSnapshot;
    requireAnalysis(snapshot.snapshotVersion == 2);
    requireAnalysis(context.contractID == a.contractID &&
                    context.contractVersion == snapshot.contractVersion);
    requireAnalysis(context.contractContentSHA256 == a.contractContentSHA256);
    // This links the snapshot to the context: its review-context digest must be present and equal
    // the context's own digest.
    requireAnalysis(snapshot.reviewContextSHA256 && *snapshot.reviewContextSHA256 == context.contextSHA256);
    // The seal is recomputed with the scope user: the snapshot creator for enterprise scope,
    // otherwise the scope owner. A mismatch throws inside `requiringIntegrity`.
    snapshot.requiringIntegrity(context.scopeType == "enterprise" ? snapshot.createdByUserID
                                                                  : context.scopeOwnerUserID);
    Analysis::validateV2Summary(a);
    checkCommon(a);
}

/// The members of both forms, read by the strict reader.
const codec::RecordSchema<Analysis> &analysisCommonMembers()
{
    using namespace codec;
    using R = Analysis;
    // Summary, detail and keyword members are kept as raw JSON values. Only version 2 checks their
    // contents, in `validateV2Summary`; the legacy form accepts them as they are.
    static const RecordSchema<R> kSchema{
        required("contract_id", &R::contractID),
        required("contract_title", &R::contractTitle),
        required("contract_content_sha256", &R::contractContentSHA256),
        // Any JSON value, null included.
        required("analysis_summary", &R::analysisSummary),
        required("detailed_analysis", &R::detailedAnalysis),
        required("keyword_analysis", &R::keywordAnalysis),
        required("risk_points", &R::riskPoints),
        required("suggestions", &R::suggestions),
        required("dual_axis_assessment", &R::dualAxisAssessment),
        required(kSnapshotKey, &R::analysisSnapshot),
        required("review_summary", &R::reviewSummary),
    };
    return kSchema;
}

/// The members version 2 adds, read under the contract wire rules.
const codec::RecordSchema<Analysis> &versionTwoMembers()
{
    using namespace codec;
    using R = Analysis;
    // The fixed entries require these exact values. The context screening is not stored by the
    // table; `decode` reads it from the raw members once the review context is decoded.
    static const RecordSchema<R> kSchema{
        RecordRules<R>{ExactKeys::Off, {}, nullptr, &refuseContractAnswer},
        fixed<R>(kVersionTwoKey, "base-contract-analysis-response.v2"),
        fixed<R>("response_version", 2),
        fixed<R>("edition", "base"),
        optional("review_context", &R::reviewContext),
        checkedOnly<R, void>(kScreeningKey),
    };
    return kSchema;
}

// The version-2 summary and the elements of its detail lists, checked and not kept.

struct SummaryCounts
{
    // Only compared against the detail lists, then dropped.
    std::int64_t totalChecks = 0;
    std::int64_t passedChecks = 0;
    std::int64_t riskCount = 0;
    std::string riskLevel;
    std::string riskLevelText;
};

struct ComplianceCheck
{
    std::string id;
    std::string category;
    std::string question;
    std::string answer;
    bool isCompliant = false;
};

struct KeywordCheck
{
    std::string keyword;
    bool found = false;
    std::string importance;
};

const codec::RecordSchema<SummaryCounts> &summaryCounts()
{
    using namespace codec;
    using R = SummaryCounts;
    // The integer bounds are inclusive, 0 to 64, matching the caps on the lists they are compared
    // with.
    static const RecordSchema<R> kSchema{
        contractWireRules<R>(),
        boundedInteger("total_checks", &R::totalChecks, 0, 64),
        boundedInteger("passed_checks", &R::passedChecks, 0, 64),
        boundedInteger("risk_count", &R::riskCount, 0, 64),
        boundedText("risk_level", &R::riskLevel, 1, 500),
        boundedText("risk_level_text", &R::riskLevelText, 1, 500),
    };
    return kSchema;
}

const codec::RecordSchema<ComplianceCheck> &complianceChecks()
{
    using namespace codec;
    using R = ComplianceCheck;
    static const RecordSchema<R> kSchema{
        contractWireRules<R>(
            [](const R &check) { requireAnalysis(check.answer == "是" || check.answer == "否"); }),
        boundedText("id", &R::id, 1, 80),
        boundedText("category", &R::category, 1, 120),
        boundedText("question", &R::question, 1, 500),
        boundedText("answer", &R::answer, 1, 500),
        required("is_compliant", &R::isCompliant),
    };
    return kSchema;
}

const codec::RecordSchema<KeywordCheck> &keywordChecks()
{
    using namespace codec;
    using R = KeywordCheck;
    static const RecordSchema<R> kSchema{
        contractWireRules<R>([](const R &keyword) {
            // The importance must be one of exactly three literal levels.
            requireAnalysis(keyword.importance == "高" || keyword.importance == "中" ||
                            keyword.importance == "低");
        }),
        boundedText("keyword", &R::keyword, 1, 80),
        required("found", &R::found),
        boundedText("importance", &R::importance, 1, 500),
    };
    return kSchema;
}

template <typename T> T decodeWire(const codec::RecordSchema<T> &schema, const JSONValue &value)
{
    // The value is re-encoded so the strict wire reader applies to each element. The empty path
    // makes error paths start at the element, not at the answer root.
    return schema.decode(value.encode(), CodingPath{});
}

} // namespace

const codec::RecordSchema<EnterpriseContractAnalysis> &
EnterpriseContractAnalysis::schema(std::int64_t version)
{
    using namespace codec;
    using R = Analysis;
    // Built once on first use. The legacy table has only the common members and the legacy check.
    static const RecordSchema<R> kLegacy{
        enterpriseExactResponseRules(&checkLegacy),
        inherited<R>(analysisCommonMembers()),
    };
    static const RecordSchema<R> kVersionTwo{
        enterpriseExactResponseRules(&checkVersionTwo),
        inherited<R>(analysisCommonMembers()),
        inherited<R>(versionTwoMembers()),
    };
    // Any version other than 2, including 0 or 3, yields the legacy table.
    return version == 2 ? kVersionTwo : kLegacy;
}

EnterpriseContractAnalysis EnterpriseContractAnalysis::decode(const nlohmann::json &json,
                                                              const CodingPath &path)
{
    // Reading the answer as a plain value first gives the key test, the screening and the digest
    // input; a non-object fails before the schema runs.
    const JSONValue whole = JSONValue::decode(json, path);
    const JSONValue::Object *members = whole.asObject();
    requireAnalysis(members != nullptr);
    // The key's presence alone selects the form. A legacy answer carrying "contract" is decoded by
    // the version-2 table and fails its fixed value.
    const bool versionTwo = members->count(std::string(kVersionTwoKey)) == 1;
    // For version 2 this runs `checkVersionTwo`, which has already required `reviewContext`, so
    // the dereference below has a value.
    Analysis analysis = schema(versionTwo ? 2 : 1).decode(json, path);
    if (!versionTwo)
        return analysis;
    analysis.contextScreening = EnterpriseContractContextScreening::fromJSON(
        members->at(std::string(kScreeningKey)), *analysis.reviewContext);
    // The snapshot is removed because it holds the payload digest itself; all other members,
    // including the screening and review context, are hashed as sent.
    JSONValue::Object payload = *members;
    payload.erase(std::string(kSnapshotKey));
    requireAnalysis(EnterpriseContractCanonicalJSON::hash(JSONValue(JSONValue::Value{std::move(payload)})) ==
                    analysis.analysisSnapshot.analysisPayloadSHA256);
    return analysis;
}

void EnterpriseContractAnalysis::validateV2Summary(const EnterpriseContractAnalysis &analysis)
{
    // Exactly 4 compliance checks and 6 keyword checks are required; each element must then decode
    // under the wire rules.
    requireAnalysis(analysis.detailedAnalysis.size() == 4 && analysis.keywordAnalysis.size() == 6);
    const SummaryCounts summary = decodeWire(summaryCounts(), analysis.analysisSummary);
    std::int64_t compliant = 0;
    for (const JSONValue &check : analysis.detailedAnalysis)
        compliant += decodeWire(complianceChecks(), check).isCompliant ? 1 : 0;
    for (const JSONValue &keyword : analysis.keywordAnalysis)
        (void)decodeWire(keywordChecks(), keyword);
    // The cap of 64 matches the bounded `risk_count`, so the count comparison below cannot pass
    // with a longer list.
    requireAnalysis(analysis.riskPoints.size() <= 64 && analysis.suggestions.size() <= 64);
    const auto risks = static_cast<std::int64_t>(analysis.riskPoints.size());
    requireAnalysis(summary.totalChecks == 4);
    requireAnalysis(summary.passedChecks == compliant);
    requireAnalysis(summary.riskCount == risks);
    // Zero risks gives low, one or two give medium, three or more give high. For example, 3 risk
    // points gives index 2, so the summary must say "high" and its matching text.
    const int level = risks == 0 ? 0 : (risks <= 2 ? 1 : 2);
    constexpr std::array<std::string_view, 3> kLevels{"low", "medium", "high"};
    constexpr std::array<std::string_view, 3> kLevelTexts{"低风险", "中风险", "高风险"};
    requireAnalysis(summary.riskLevel == kLevels[level]);
    requireAnalysis(summary.riskLevelText == kLevelTexts[level]);
}

// Returns a copy of the analysis when every context member matches. A legacy analysis has no
// context or screening and always fails the first check.
EnterpriseContractAnalysis
EnterpriseContractAnalysis::requiringBinding(const EnterpriseContractReviewRequest &request,
                                             std::string_view enterpriseID) const
{
    requireAnalysis(reviewContext.has_value() && contextScreening.has_value());
    const EnterpriseContractReviewContext &c = *reviewContext;
    requireAnalysis(contractID == request.contractID);
    requireAnalysis(c.contractVersion == request.expectedVersion);
    requireAnalysis(c.contractType == request.contractType);
    requireAnalysis(c.stance == request.stance);
    // Only enterprise-scoped contexts bind, and the scope id must be the caller's enterprise.
    requireAnalysis(c.scopeType == "enterprise" && c.scopeID == enterpriseID);
    requireAnalysis(c.stateSequence == request.profile.stateSequence);
    requireAnalysis(c.effective == request.profile.effective);
    return *this;
}

namespace {

std::string axisLine(std::string_view name, const EnterpriseContractAxisValue &axis)
{
    // The axis name, the level's label and the score joined into one line; a health score of 72
    // ends the line with "72分".
    return std::string(name) + std::string(label(axis.level)) + "风险 · " + std::to_string(axis.healthScore) +
           "分";
}

std::string findingsText(const std::vector<EnterpriseContractDualAxisFinding> &findings)
{
    // With no findings, one fixed sentence is shown; otherwise a header is followed by one bullet
    // per finding, giving its category, title and both axis labels.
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
    // Lines in order: title, review summary, the two axes, the snapshot line, findings,
    // disclaimer, then the context and screening when both are present.
    std::string out = contractTitle + "\n" + reviewSummary;
    out += "\n" + axisLine("法律风险结构健康度：", axes.legalRisk);
    out += "\n" + axisLine("商业摩擦结构健康度：", axes.businessFriction);
    // Only the first 12 of the snapshot digest's 64 hex digits are shown, followed by an ellipsis.
    out += "\n不可变分析快照：第" + std::to_string(s.sequenceNumber) + "次 · " + s.snapshotID +
           " · SHA-256 " + s.snapshotSHA256.substr(0, 12) + "…";
    out += "\n" + findingsText(dualAxisAssessment.findings);
    out += "\n" + dualAxisAssessment.disclaimer;
    if (reviewContext && contextScreening)
        out += "\n" + reviewContext->presentationText() + "\n" + contextScreening->presentationText;
    return out;
}

} // namespace brannoway
