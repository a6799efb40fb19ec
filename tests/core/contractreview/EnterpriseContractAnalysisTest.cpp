/*
 * Tests decoding, validation, request binding and display text for contract analysis answers in
 * two forms. Version 2 carries a review context, a context screening and a sealed snapshot, while
 * the legacy version 1 has none of these. Most tests load a JSON fixture, change one member
 * through a Mutation, and expect the decode to succeed or be refused. A changed version-2 input is
 * first passed through resealed, which recomputes the payload digest and then the snapshot seal,
 * so a refusal can only come from the rule the case targets. Binding tests build requests from a
 * shared fixture and expect every single mismatch to be refused.
 */
#include "Brannoway/contractreview/EnterpriseContractAnalysis.h"
#include "Brannoway/contractreview/EnterpriseContractCanonicalJSON.h"
#include "ContractReviewFixtures.h"
#include "tests/core/support/FieldRulesDriver.h"

#include <gtest/gtest.h>

#include <functional>

namespace brannoway {
namespace {

using testing::contractFixture;
using testing::jsonValue;
using testing::refusedAsInvalid;
using testing::refusedByExactKeys;
using Analysis = EnterpriseContractAnalysis;
using Mutation = std::function<void(nlohmann::json &)>;

Analysis decode(const nlohmann::json &json)
{
    return Analysis::decode(json);
}

/// Reseals a changed version-2 answer: a new payload digest, and a new snapshot seal over
/// it. Used only on inputs, so a refusal that follows comes from the rule under test.
nlohmann::json resealed(nlohmann::json answer)
{
    // The payload digest is taken over the whole answer minus its snapshot, so a change to any
    // other member shows up in it.
    nlohmann::json payload = answer;
    payload.erase("analysis_snapshot");
    nlohmann::json &s = answer["analysis_snapshot"];
    // This must come before the seal is built, because analysis_payload_sha256 is one of the keys
    // copied into the seal below; in the other order the seal would cover the stale digest.
    s["analysis_payload_sha256"] = EnterpriseContractCanonicalJSON::hash(jsonValue(payload));
    const nlohmann::json &context = answer.at("review_context");
    // The sealed user depends on the scope: an enterprise scope uses the snapshot's creator, and
    // any other scope type uses the context's scope owner, which the law-firm fixture exercises.
    const nlohmann::json scopeUser = context.at("scope_type") == "enterprise"
                                         ? s.at("created_by_user_id")
                                         : context.at("scope_owner_user_id");
    // The seal mixes renamed members (id, snapshot_contract), a fixed snapshot version of 2 and a
    // canonicalized creation time with the members copied verbatim below; its canonical hash
    // becomes snapshot_sha256.
    nlohmann::json seal = {{"id", s.at("snapshot_id")},
                           {"snapshot_contract", s.at("contract")},
                           {"snapshot_version", 2},
                           {"scope_user_id", scopeUser},
                           {"created_at", EnterpriseContractAnalysisSnapshot::canonicalCreatedAt(
                                              s.at("created_at").get<std::string>())}};
    // created_by_user_id is among the copied keys, so changing the creator breaks the seal even
    // when the sealed scope user is the owner.
    for (const char *key :
         {"contract_id", "contract_version", "contract_content_sha256", "assessment_contract", "rule_pack_id",
          "rule_pack_version", "rule_pack_sha256", "analysis_payload_sha256", "sequence_no",
          "previous_snapshot_sha256", "created_by_user_id", "review_context_sha256"})
        seal[key] = s.at(key);
    // This is written last. The seal covers the payload digest just updated, and snapshot_sha256
    // itself is not one of the sealed keys.
    s["snapshot_sha256"] = EnterpriseContractCanonicalJSON::hash(jsonValue(seal));
    return answer;
}

TEST(EnterpriseContractAnalysis, DecodesBothForms)
{
    // The version-2 fixture is decoded untouched, so its stored digests and seal must already
    // match its content.
    const Analysis two = decode(contractFixture("analysis_v2.json"));
    EXPECT_EQ(two.contractID, "ct-1001");
    EXPECT_EQ(two.riskPoints.size(), 2u);
    EXPECT_EQ(two.detailedAnalysis.size(), 4u);
    ASSERT_TRUE(two.reviewContext.has_value());
    EXPECT_TRUE(two.contextScreening.has_value());
    EXPECT_EQ(two.reviewContext->scopeID, "ent-42");

    // A law-firm context seals the snapshot with the scope owner instead of its creator.
    EXPECT_EQ(decode(contractFixture("analysis_v2_law_firm.json")).reviewContext->scopeType, "law_firm");
    // A fixture without a practice profile still decodes, with a null effective profile in its
    // context.
    EXPECT_TRUE(decode(contractFixture("analysis_v2_no_profile.json")).reviewContext->effective.isNull());

    const Analysis one = decode(contractFixture("analysis_v1.json"));
    EXPECT_FALSE(one.reviewContext.has_value());
    EXPECT_FALSE(one.contextScreening.has_value());
    // The legacy summary is kept as arbitrary JSON and is not checked against the version-2
    // summary rules.
    EXPECT_EQ(one.analysisSummary, jsonValue({{"legacy", true}}));

    nlohmann::json nullSummary = contractFixture("analysis_v1.json");
    nullSummary["analysis_summary"] = nullptr;
    EXPECT_TRUE(decode(nullSummary).analysisSummary.isNull()) << "a legacy summary may be any value";
}

TEST(EnterpriseContractAnalysis, MemberSetsAndTypes)
{
    // A version-1 answer given a review_context is refused on its key set, because the context
    // member belongs only to the version-2 table.
    nlohmann::json contextWithoutVersion = contractFixture("analysis_v1.json");
    contextWithoutVersion["review_context"] = contractFixture("analysis_v2.json").at("review_context");
    EXPECT_TRUE(refusedByExactKeys([&] { (void)decode(contextWithoutVersion); }));

    // Version 2 requires context_screening even though the decoded field is optional.
    nlohmann::json noScreening = contractFixture("analysis_v2.json");
    noScreening.erase("context_screening");
    EXPECT_TRUE(refusedByExactKeys([&] { (void)decode(noScreening); }));

    nlohmann::json wrongType = contractFixture("analysis_v1.json");
    // A non-string element in risk_points is a type error, reported as DecodingError rather than
    // through refusedAsInvalid.
    wrongType["risk_points"] = {"付款", 1};
    EXPECT_THROW((void)decode(wrongType), DecodingError);

    EXPECT_TRUE(refusedAsInvalid([] { (void)decode(nlohmann::json::array()); }));
}

TEST(EnterpriseContractAnalysis, SnapshotVersionMatchesTheForm)
{
    // Each form's snapshot is refused inside the other form, so the snapshot must match the
    // answer's form.
    nlohmann::json legacy = contractFixture("analysis_v1.json");
    legacy["analysis_snapshot"] = contractFixture("analysis_v2.json").at("analysis_snapshot");
    EXPECT_TRUE(refusedAsInvalid([&] { (void)decode(legacy); }));

    nlohmann::json current = contractFixture("analysis_v2.json");
    current["analysis_snapshot"] = contractFixture("analysis_v1.json").at("analysis_snapshot");
    EXPECT_TRUE(refusedAsInvalid([&] { (void)decode(current); }));
}

TEST(EnterpriseContractAnalysis, PayloadDigestCoversEveryMemberButTheSnapshot)
{
    // Each case changes one member outside the snapshot. It must break the payload digest when
    // unresealed and decode again once resealed, which shows that the digest covers that member.
    const std::pair<const char *, Mutation> cases[] = {
        {"a suggestion more", [](auto &a) { a["suggestions"].push_back("补充争议解决条款"); }},
        {"a risk point reworded", [](auto &a) { a["risk_points"][0] = "付款期限含糊"; }},
        {"the title", [](auto &a) { a["contract_title"] = "设备采购合同（修订）"; }},
        {"the review summary", [](auto &a) { a["review_summary"] = "发现两处条款。"; }},
        {"a question", [](auto &a) { a["detailed_analysis"][0]["question"] = "条款是否齐备？"; }},
        {"an answer", [](auto &a) { a["detailed_analysis"][3]["answer"] = "否"; }},
        {"a keyword found", [](auto &a) { a["keyword_analysis"][0]["found"] = false; }},
        {"the disclaimer", [](auto &a) { a["dual_axis_assessment"]["disclaimer"] = "仅供参考。"; }},
        {"a finding title", [](auto &a) { a["dual_axis_assessment"]["findings"][0]["title"] = "付款期限"; }},
        {"a limitation", [](auto &a) { a["context_screening"]["limitations"][0] = "仅检查词语。"; }},
        {"a check found", [](auto &a) { a["context_screening"]["checks"][1]["expression_found"] = true; }},
    };
    for (const auto &[name, mutate] : cases) {
        nlohmann::json json = contractFixture("analysis_v2.json");
        mutate(json);
        EXPECT_TRUE(refusedAsInvalid([&] { (void)decode(json); })) << name;
        EXPECT_NO_THROW((void)decode(resealed(json))) << name;
    }
    // This one is deliberately not resealed. Only the snapshot's creator changes, which leaves the
    // payload digest intact, so the refusal comes from snapshot_sha256, whose seal includes
    // created_by_user_id.
    nlohmann::json otherCreator = contractFixture("analysis_v2.json");
    otherCreator["analysis_snapshot"]["created_by_user_id"] = "user-8";
    EXPECT_TRUE(refusedAsInvalid([&] { (void)decode(otherCreator); })) << "the snapshot's own seal";
}

/// `risks` risk points, with the summary that goes with them.
Mutation risks(int count, const char *level, const char *text)
{
    // Sets risk_points and the three matching summary members together, so a case varies only the
    // count-to-level rule while the other summary members stay as in the fixture.
    return [=](nlohmann::json &a) {
        a["risk_points"] = std::vector<std::string>(static_cast<std::size_t>(count), "风险");
        a["analysis_summary"]["risk_count"] = count;
        a["analysis_summary"]["risk_level"] = level;
        a["analysis_summary"]["risk_level_text"] = text;
    };
}

TEST(EnterpriseContractAnalysis, VersionTwoSummaryRules)
{
    // Per these cases, zero risks go with low, one with medium, and three or 64 with high, and 64
    // is the largest count accepted. A check answer that contradicts its is_compliant flag is also
    // accepted.
    const std::pair<const char *, Mutation> accepted[] = {
        {"no risk", risks(0, "low", "低风险")},
        {"one risk", risks(1, "medium", "中风险")},
        {"three risks", risks(3, "high", "高风险")},
        {"64 risks", risks(64, "high", "高风险")},
        {"an answer that disagrees with compliance",
         [](auto &a) { a["detailed_analysis"][2]["answer"] = "是"; }},
    };
    for (const auto &[name, mutate] : accepted) {
        nlohmann::json json = contractFixture("analysis_v2.json");
        mutate(json);
        EXPECT_NO_THROW((void)decode(resealed(json))) << name;
    }
    // Every refused case is resealed first, so the refusal comes from the rule named and not from
    // a stale digest. The cases show that the summary has exactly five keys and that its counts
    // must agree with the four check answers, one of which fails. Answers are exact words, there
    // are exactly six keywords, keywords are capped at 80 characters, suggestions and risks at 64,
    // titles at 200 and summaries at 500. The response version and contract are fixed, and
    // cross-member digests and versions must agree.
    const std::pair<const char *, Mutation> refused[] = {
        {"medium for three risks", risks(3, "medium", "中风险")},
        {"a text of another level", risks(0, "low", "中风险")},
        {"65 risks", risks(65, "high", "高风险")},
        {"a risk count that disagrees", [](auto &a) { a["analysis_summary"]["risk_count"] = 1; }},
        {"four passed with one failing", [](auto &a) { a["analysis_summary"]["passed_checks"] = 4; }},
        {"five total checks", [](auto &a) { a["analysis_summary"]["total_checks"] = 5; }},
        {"a sixth summary key", [](auto &a) { a["analysis_summary"]["note"] = ""; }},
        {"an answer with more", [](auto &a) { a["detailed_analysis"][0]["answer"] = "是的"; }},
        {"three check answers", [](auto &a) { a["detailed_analysis"].erase(3); }},
        {"five check answers", [](auto &a) { a["detailed_analysis"].push_back(a["detailed_analysis"][0]); }},
        {"a check answer key more", [](auto &a) { a["detailed_analysis"][0]["note"] = ""; }},
        {"a compliance that is not a Boolean",
         [](auto &a) { a["detailed_analysis"][0]["is_compliant"] = "true"; }},
        {"five keywords", [](auto &a) { a["keyword_analysis"].erase(5); }},
        {"seven keywords", [](auto &a) { a["keyword_analysis"].push_back(a["keyword_analysis"][0]); }},
        {"another importance", [](auto &a) { a["keyword_analysis"][0]["importance"] = "极高"; }},
        {"a keyword of 81", [](auto &a) { a["keyword_analysis"][0]["keyword"] = std::string(81, 'k'); }},
        {"65 suggestions", [](auto &a) { a["suggestions"] = std::vector<std::string>(65, "建议"); }},
        {"response version 1", [](auto &a) { a["response_version"] = 1; }},
        {"response version 3", [](auto &a) { a["response_version"] = 3; }},
        {"another response contract", [](auto &a) { a["contract"] = "base-contract-analysis-response.v3"; }},
        {"another edition", [](auto &a) { a["edition"] = "pro"; }},
        {"a title of 201", [](auto &a) { a["contract_title"] = std::string(201, 't'); }},
        {"a summary of 501", [](auto &a) { a["review_summary"] = std::string(501, 's'); }},
        {"another context digest in the snapshot",
         [](auto &a) { a["analysis_snapshot"]["review_context_sha256"] = std::string(64, 'c'); }},
        {"another assessment content digest",
         [](auto &a) { a["dual_axis_assessment"]["contract_content_sha256"] = std::string(64, 'c'); }},
        {"another rule pack digest",
         [](auto &a) {
             // Only the methodology copy changes. resealed takes rule_pack_sha256 from the
             // snapshot, so after resealing the two still disagree and the answer is refused.
             a["dual_axis_assessment"]["methodology"]["rule_pack_sha256"] = std::string(64, 'c');
         }},
        {"another snapshot contract version",
         [](auto &a) { a["analysis_snapshot"]["contract_version"] = 4; }},
    };
    for (const auto &[name, mutate] : refused) {
        nlohmann::json json = contractFixture("analysis_v2.json");
        mutate(json);
        EXPECT_TRUE(refusedAsInvalid([&] { (void)decode(resealed(json)); })) << name;
    }
}

TEST(EnterpriseContractAnalysis, LegacyFormChecksOnlyTheCommonRules)
{
    // Legacy answers decode with no resealing, and a 201-character title passes, so the version-2
    // length limits do not apply to them.
    nlohmann::json longTitle = contractFixture("analysis_v1.json");
    longTitle["contract_title"] = std::string(201, 't');
    EXPECT_NO_THROW((void)decode(longTitle));

    // The common rules still hold: a non-empty identifier, title and summary, lower-case digests,
    // and a snapshot and assessment that agree with the answer's contract, content, version and
    // rule pack.
    const std::pair<const char *, Mutation> refused[] = {
        {"an empty identifier", [](auto &a) { a["contract_id"] = ""; }},
        {"an empty title", [](auto &a) { a["contract_title"] = ""; }},
        {"an empty summary", [](auto &a) { a["review_summary"] = ""; }},
        {"an upper-case content digest",
         [](auto &a) {
             // template is required because the lambda's parameter is auto, which makes get a
             // dependent member template.
             std::string digest = a["contract_content_sha256"].template get<std::string>();
             // The cast to unsigned char is needed because std::toupper is undefined for negative
             // char values.
             for (char &c : digest)
                 c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
             a["contract_content_sha256"] = digest;
         }},
        {"another snapshot contract", [](auto &a) { a["analysis_snapshot"]["contract_id"] = "ct-1002"; }},
        {"another snapshot content",
         [](auto &a) { a["analysis_snapshot"]["contract_content_sha256"] = std::string(64, 'c'); }},
        {"another assessment version", [](auto &a) { a["dual_axis_assessment"]["contract_version"] = 4; }},
        {"another rule pack digest",
         [](auto &a) { a["analysis_snapshot"]["rule_pack_sha256"] = std::string(64, 'c'); }},
    };
    for (const auto &[name, mutate] : refused) {
        nlohmann::json json = contractFixture("analysis_v1.json");
        mutate(json);
        EXPECT_TRUE(refusedAsInvalid([&] { (void)decode(json); })) << name;
    }
}

// ---- Binding ----

struct BindingFixture
{
    // Every binding case starts from the version-2 fixture, whose context names enterprise ent-42
    // and whose contract is ct-1001.
    Analysis analysis = decode(contractFixture("analysis_v2.json"));
    // The base practice profile is embedded in every request the fixture builds.
    EnterpriseContractPracticeProfile profile =
        EnterpriseContractPracticeProfile::decode(contractFixture("profiles.json").at("base"));

    // The defaults reproduce the request the fixture is bound to, and each case overrides one
    // argument.
    [[nodiscard]] EnterpriseContractReviewRequest
    request(std::string id = "ct-1001", std::int64_t version = 3, std::string type = "买卖合同",
            EnterpriseContractReviewStance stance = EnterpriseContractReviewStance::PartyA) const
    {
        return EnterpriseContractReviewRequest::make(id, version, type, stance, profile);
    }
};

TEST(EnterpriseContractAnalysis, BindsOnlyToItsRequestAndEnterprise)
{
    const BindingFixture f;
    // A matching request and enterprise return the analysis unchanged.
    EXPECT_EQ(f.analysis.requiringBinding(f.request(), "ent-42"), f.analysis);

    using ReviewStance = EnterpriseContractReviewStance;
    using ContractRequest = EnterpriseContractReviewRequest;
    // Copies the default request and edits only its profile.
    const auto withProfile = [&](const std::function<void(EnterpriseContractPracticeProfile &)> &change) {
        ContractRequest r = f.request();
        change(r.profile);
        return r;
    };
    struct Case
    {
        const char *name;
        Analysis analysis;
        ContractRequest request;
        std::string enterpriseID = "ent-42";
    };
    // Copies the analysis and edits its review context. The dereference holds because the
    // version-2 fixture decodes with a context.
    const auto withContext = [&](const std::function<void(EnterpriseContractReviewContext &)> &change) {
        Analysis a = f.analysis;
        change(*a.reviewContext);
        return a;
    };
    // Screening removed from an otherwise valid analysis must also be refused, so binding needs
    // both a context and a screening.
    Analysis noScreening = f.analysis;
    noScreening.contextScreening.reset();
    // Taken together, binding needs the version-2 form and the same contract id, version, type and
    // stance. It also needs an enterprise scope with the given id, the same profile state
    // sequence, and an effective profile of the same version.
    const Case cases[] = {
        {"a legacy analysis", decode(contractFixture("analysis_v1.json")), f.request()},
        {"no screening", noScreening, f.request()},
        {"another contract", f.analysis, f.request("ct-1002")},
        {"another version", f.analysis, f.request("ct-1001", 4)},
        {"another type", f.analysis, f.request("ct-1001", 3, "租赁合同")},
        {"another stance", f.analysis, f.request("ct-1001", 3, "买卖合同", ReviewStance::PartyB)},
        {"a law-firm scope", withContext([](auto &c) { c.scopeType = "law_firm"; }), f.request()},
        {"an individual scope", withContext([](auto &c) { c.scopeType = "individual"; }), f.request()},
        {"another enterprise", f.analysis, f.request(), "ent-43"},
        {"a state sequence one more", f.analysis, withProfile([](auto &p) { p.stateSequence += 1; })},
        {"no effective profile", f.analysis, withProfile([](auto &p) { p.effective = JSONValue(); })},
        {"another profile version", f.analysis, withProfile([](auto &p) {
             // Copies the effective profile's object, replaces its version number (stored as a
             // double), and wraps it again as the effective profile.
             auto object = *p.effective.asObject();
             object["version"] = JSONValue(JSONValue::Value{8.0});
             p.effective = JSONValue(JSONValue::Value{object});
         })},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(refusedAsInvalid([&] { (void)c.analysis.requiringBinding(c.request, c.enterpriseID); }))
            << c.name;

    // The history count is not part of the binding.
    EXPECT_NO_THROW(
        (void)f.analysis.requiringBinding(withProfile([](auto &p) { p.historyCount += 5; }), "ent-42"));
}

// ---- Presentation ----

TEST(EnterpriseContractAnalysis, PresentationText)
{
    const nlohmann::json json = contractFixture("analysis_v2.json");
    const Analysis a = decode(json);
    // The display shows only the first 12 characters of this seal, followed by an ellipsis.
    const std::string seal = json.at("analysis_snapshot").at("snapshot_sha256").get<std::string>();
    // The expected order is title, review summary, one line per axis with level text and health
    // score, then the snapshot line with its sequence number, id and shortened seal. One bullet
    // per finding and the disclaimer follow, then the context and screening texts. The tab and the
    // unit separator in the summary appear as they stand.
    EXPECT_EQ(a.presentationText(), "设备采购合同\n"
                                    "发现两处需要关注的条款。\n请复核\t付款/责任条款\x1f。\n"
                                    "法律风险结构健康度：中风险 · 72分\n"
                                    "商业摩擦结构健康度：低风险 · 90分\n"
                                    "不可变分析快照：第2次 · snap-0002 · SHA-256 " +
                                        seal.substr(0, 12) +
                                        "…\n"
                                        "双轴问题：\n"
                                        "• [付款] 付款期限不明确（法律风险 中；商业摩擦 低）\n"
                                        "• [责任] 违约责任缺少上限（法律风险 高；商业摩擦 中）\n"
                                        "本结果仅为结构与表达筛查，不构成法律意见。\n" +
                                        a.reviewContext->presentationText() + "\n" +
                                        a.contextScreening->presentationText);

    // With no findings, the findings heading and bullets are replaced by a single sentence.
    const std::string bare = decode(contractFixture("analysis_v2_no_profile.json")).presentationText();
    EXPECT_NE(bare.find("\n未识别到结构或表达层面的双轴问题。\n"), std::string::npos);
    EXPECT_EQ(bare.find("双轴问题："), std::string::npos);

    // A legacy analysis ends at the disclaimer, since it has no context or screening to append.
    const std::string legacy = decode(contractFixture("analysis_v1.json")).presentationText();
    EXPECT_EQ(legacy.substr(legacy.rfind('\n') + 1), "本结果仅为结构与表达筛查，不构成法律意见。")
        << "a legacy analysis has no context lines";
}

TEST(EnterpriseContractAnalysis, GoldenFixtures)
{
    // Every key of version 2 is required (a context and a screening in every answer); the
    // legacy form's table is the common members alone.
    const nlohmann::json two = contractFixture("analysis_v2.json");
    ::brannoway::testing::checkGoldenFixtures<Analysis>({two, two});
    // The legacy fixture must carry exactly the keys of the version-1 schema, no more and no
    // fewer.
    EXPECT_EQ(::brannoway::testing::fixtureKeyMismatches(contractFixture("analysis_v1.json"),
                                                         Analysis::schema(1).keys()),
              std::vector<std::string>{});
}

} // namespace
} // namespace brannoway
