/*
 * Exercises the pure logic behind the enterprise global project detail sheet. It covers
 * permissions drawn from the profile's owner flag, the ordered register rows and the right each
 * needs, and collecting L0 jurisdictions. It also checks scope-row and obligation-line formatting,
 * and the obligation update form with its checks and the transition it builds. Each test passes
 * plain values to free functions and compares the results with expected values; the only shared
 * value is the constant digest. Table-driven cases use SCOPED_TRACE so that a failing row is named
 * in the output.
 */
#include "Calderwick/globallegal/EnterpriseGlobalProjectDetailLogic.h"
#include "Calderwick/globallegal/EnterpriseGlobalProjectSections.h"

#include <gtest/gtest.h>

namespace calderwick {
namespace {

using brannoway::EnterpriseGlobalObligation;
using brannoway::EnterpriseGlobalScope;
using brannoway::EnterpriseOutboundProject;

// A well-formed 64-character lowercase hex digest, used where a case needs a valid digest so that
// only the status or reason decides the outcome.
const std::string kUpdateDigest(64, 'a');

// Builds a profile whose owner flag is the given optional, so the tests can tell an absent flag
// from an explicit false.
std::optional<brannoway::EnterpriseProfile> profileOwning(std::optional<bool> owner)
{
    brannoway::EnterpriseProfile profile;
    profile.id = "u1";
    profile.isCompanyOwner = owner;
    return profile;
}

TEST(EnterpriseGlobalProjectDetailLogicTest, onlyAPresentTrueOwnerFlagOpensTheOwnerRegisters)
{
    const struct
    {
        const char *name;
        std::optional<brannoway::EnterpriseProfile> profile;
        bool owner;
    } cases[] = {
        {"no profile", std::nullopt, false},
        {"flag absent", profileOwning(std::nullopt), false},
        {"flag false", profileOwning(false), false},
        {"flag true", profileOwning(true), true},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // Only the last row is an owner; no profile and an absent flag both count as not owner,
        // the same as false.
        EXPECT_EQ(isCompanyOwner(row.profile), row.owner);
        const EnterpriseGlobalProjectPermissions permissions = projectPermissions(row.profile);
        // Mutation is granted in every row, even with no profile, so only the owner right depends
        // on the flag.
        EXPECT_TRUE(permissions.canMutate);
        EXPECT_EQ(permissions.owner, row.owner);
        EXPECT_TRUE(permissions.grants(EnterpriseGlobalProjectRight::Mutate));
        EXPECT_EQ(permissions.grants(EnterpriseGlobalProjectRight::Owner), row.owner);
    }
}

// The preflight, entity, trade and data and AI registers are written under the sheet's own
// right; the privacy governance and structured diff views and every later family follow the
// owner test. Only the data and AI row's section holds more than one row.
TEST(EnterpriseGlobalProjectDetailLogicTest, eachRowNamesTheRightItsRegisterNeeds)
{
    using enum EnterpriseGlobalProjectRight;
    const std::vector<std::pair<std::string, EnterpriseGlobalProjectRight>> expected{
        {"F03 · 中国出海前置", Mutate},
        {"F04 · 海外实体与许可证", Mutate},
        {"F05/F06 · 跨境合同、贸易与制裁控制", Mutate},
        {"F07 · 数据隐私与 AI 治理", Mutate},
        {"", Owner},
        {"", Owner},
        {"F08 · 全球用工、移民与人员安全", Owner},
        {"F09 · 全球财税、转让定价与资金流", Owner},
        {"F10 · 全球知识产权治理", Owner},
        {"F11 · 全球产品与消费者治理", Owner},
        {"F12 · 第三方诚信、反贿赂与竞争治理", Owner},
        {"F13 · ESG 与供应链治理", Owner},
        {"F14 · 跨境投资与并购", Owner},
        {"F15 · 争议、监管危机、执行追偿与退出清算", Owner},
        {"F16 · 当地律师网络", Owner},
        {"F17 · 法律更新、知识与培训", Owner},
        {"F18 · 翻译与文件交付", Owner},
        {"F20 · AI 全球法律助手（受控路由）", Owner},
        {"F22 · 集成、开放 API 与商业控制面", Owner},
    };
    std::vector<std::pair<std::string, EnterpriseGlobalProjectRight>> rows;
    for (const EnterpriseGlobalProjectSheetRow &row : enterpriseGlobalProjectRows()) {
        // A null title is recorded as an empty string, which is how the two untitled owner rows
        // appear in the expected list.
        rows.emplace_back(row.title != nullptr ? row.title : "", row.right);
        // Every row must carry both a make and an update callback; the title is streamed so that a
        // failing row can be identified.
        EXPECT_TRUE(row.make != nullptr && row.update != nullptr) << rows.back().first;
    }
    // Comparing whole vectors checks the order and count of the rows as well as each right.
    EXPECT_EQ(rows, expected);
}

// Workflow and deterministic flags default to false, and the fixed reason is what the scope row
// test expects to see copied through.
EnterpriseGlobalScope scopeAt(std::string jurisdiction, std::string coverage, bool workflow = false,
                              bool deterministic = false)
{
    EnterpriseGlobalScope made;
    made.jurisdiction = std::move(jurisdiction);
    made.coverageLevel = std::move(coverage);
    made.workflowGenerationAllowed = workflow;
    made.deterministicLegalConclusionAllowed = deterministic;
    made.reason = "只提供导航";
    return made;
}

TEST(EnterpriseGlobalProjectDetailLogicTest, theL0SetHoldsEachJurisdictionAtL0InAnyCaseOnce)
{
    EnterpriseOutboundProject project;
    // SG appears twice, as L0 and l0, yet yields one entry; US-CA at L2 is left out, and DE with a
    // leading space is left out too, so the match ignores case but not surrounding whitespace.
    project.scopeMatrix = {scopeAt("SG", "L0"), scopeAt("US-CA", "L2"), scopeAt("SG", "l0"),
                           scopeAt("JP", "l0"), scopeAt("DE", " L0")};
    EXPECT_EQ(l0Jurisdictions(project), (std::set<std::string>{"JP", "SG"}));
    project.scopeMatrix = {scopeAt("US-CA", "L2"), scopeAt("JP", "L1")};
    // A matrix with no L0 coverage gives an empty set rather than failing.
    EXPECT_TRUE(l0Jurisdictions(project).empty());
}

TEST(EnterpriseGlobalProjectDetailLogicTest, aScopeRowShowsItsWorkflowTextTintAndAlarm)
{
    const struct
    {
        EnterpriseGlobalScope scope;
        // Judging by the cases, the third value is true for L0 coverage in either case whatever
        // the workflow flag, and the last is true only when deterministic conclusions are allowed;
        // the heading keeps the coverage text as typed.
        ProjectScopeRow row;
    } cases[] = {
        {scopeAt("SG", "L2", true), {"SG · L2", "可生成受控工作流", false, "只提供导航", false}},
        {scopeAt("SG", "l0", false), {"SG · l0", "仅导航/人工升级", true, "只提供导航", false}},
        {scopeAt("JP", "L0", true), {"JP · L0", "可生成受控工作流", true, "只提供导航", false}},
        {scopeAt("US", "L1", false, true), {"US · L1", "仅导航/人工升级", false, "只提供导航", true}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.row.heading);
        EXPECT_EQ(projectScopeRow(row.scope), row.row);
    }
}

TEST(EnterpriseGlobalProjectDetailLogicTest, factsAreJoinedAndTheObligationLineNamesStatusAndVersion)
{
    // An empty list gives an empty string; otherwise the items are joined with the enumeration
    // comma and no trailing separator.
    EXPECT_EQ(missingFactsText({}), "");
    EXPECT_EQ(missingFactsText({"注册资本", "数据出境路径"}), "注册资本、数据出境路径");

    EnterpriseGlobalObligation obligation;
    obligation.jurisdictionCode = "SG";
    obligation.status = "waiting_external";
    obligation.version = 3;
    // A mapped status is shown by its label, while an unmapped one such as escalated falls through
    // as its raw code; the version gets a v prefix.
    EXPECT_EQ(obligationLine(obligation), "SG · 等待外部结果 · v3");
    obligation.status = "escalated";
    EXPECT_EQ(obligationLine(obligation), "SG · escalated · v3");
}

// Sets only the status, digest and reason fields; any other field stays at the state's default.
RegisterFormState obligationForm(const std::string &status, const std::string &digest,
                                 const std::string &reason = {})
{
    RegisterFormState state;
    state.set(kObligationTargetStatus, status);
    state.set(kObligationEvidenceSHA, digest);
    state.set(kObligationReason, reason);
    return state;
}

TEST(EnterpriseGlobalProjectDetailLogicTest, theUpdateChecksGiveTheFirstFailingMessage)
{
    const std::string completedMessage = "标记完成前必须提交有效的 64 位 SHA-256 证据摘要。";
    const std::string digestMessage = "证据摘要必须是 64 位十六进制 SHA-256。";
    const std::string waiverMessage = "申请豁免必须填写理由并进入人工复核。";
    // Completed needs a valid digest, and a padded upper-case one passes, so the check trims and
    // ignores case. Other statuses allow an empty digest, but a non-empty invalid one fails with
    // the digest message. A waiver needs a non-blank reason, yet the digest check is reported
    // first when both fail.
    const struct
    {
        const char *name;
        RegisterFormState state;
        std::optional<std::string> message;
    } cases[] = {
        {"completed, no digest", obligationForm("completed", ""), completedMessage},
        {"completed, 63 digits", obligationForm("completed", std::string(63, 'a')), completedMessage},
        {"completed, 65 digits", obligationForm("completed", std::string(65, 'a')), completedMessage},
        {"completed, one non-hex", obligationForm("completed", std::string(63, 'a') + "g"), completedMessage},
        {"completed, padded upper case", obligationForm("completed", "  " + std::string(64, 'A') + " "),
         std::nullopt},
        {"in progress, no digest", obligationForm("in_progress", ""), std::nullopt},
        {"in progress, bad digest", obligationForm("in_progress", "abc"), digestMessage},
        {"waiver, blank reason", obligationForm("waiver_pending", kUpdateDigest, "  \n"), waiverMessage},
        {"waiver, bad digest and no reason", obligationForm("waiver_pending", "xyz"), digestMessage},
        {"waiver, digest and reason", obligationForm("waiver_pending", kUpdateDigest, "不适用"),
         std::nullopt},
        {"waiver, reason alone", obligationForm("waiver_pending", "", "不适用"), std::nullopt},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // Create mode is passed in each case, and nullopt means every check passed.
        EXPECT_EQ(firstFailure(obligationUpdateChecks(), row.state, RegisterEditorMode::Create), row.message);
    }
}

TEST(EnterpriseGlobalProjectDetailLogicTest, theTransitionCarriesTheSeenVersionAndOnlyAGivenDigest)
{
    EnterpriseGlobalObligation obligation;
    obligation.id = "ob-1";
    obligation.status = "in_progress";
    obligation.version = 7;

    // The digest is padded and upper case, and the reason is padded, to show that the transition
    // trims both and lowercases the digest.
    RegisterFormState state =
        obligationForm("completed", "  " + std::string(64, 'A') + "\t", "  已取得批文 ");
    state.set(kObligationEvidenceID, " ev-9 ");
    // A whitespace-only reviewer ID turns into an absent value rather than an empty string.
    state.set(kObligationReviewerID, "  ");
    state.set(kObligationSourceURL, "https://example.test/a");
    brannoway::EnterpriseGlobalObligationTransition transition = obligationTransition(obligation, state);
    // expectedVersion comes straight from the obligation's own version, not from the form.
    EXPECT_EQ(transition.expectedVersion, 7);
    EXPECT_EQ(transition.targetStatus, "completed");
    ASSERT_EQ(transition.evidenceRefs.size(), 1u);
    EXPECT_EQ(transition.evidenceRefs[0].sha256, std::string(64, 'a'));
    EXPECT_EQ(transition.evidenceRefs[0].evidenceID, "ev-9");
    EXPECT_FALSE(transition.evidenceRefs[0].reviewerID.has_value());
    EXPECT_EQ(transition.evidenceRefs[0].sourceURL, "https://example.test/a");
    EXPECT_EQ(transition.decisionReason, "已取得批文");

    // Without a digest the references typed are not sent; the reason goes with any status.
    state = obligationForm("in_progress", " ", "外部结果待定");
    state.set(kObligationEvidenceID, "ev-9");
    state.set(kObligationReviewerID, "r-1");
    transition = obligationTransition(obligation, state);
    EXPECT_TRUE(transition.evidenceRefs.empty());
    EXPECT_EQ(transition.decisionReason, "外部结果待定");
    // An empty reason field leaves decisionReason absent rather than set to an empty string.
    EXPECT_FALSE(
        obligationTransition(obligation, obligationForm("in_progress", "")).decisionReason.has_value());
}

TEST(EnterpriseGlobalProjectDetailLogicTest, theFormStartsOnTheCurrentStatusWithTheSevenStatuses)
{
    EnterpriseGlobalObligation obligation;
    obligation.status = "review_required";
    const RegisterForm form = obligationUpdateForm(obligation);
    // The defaults start the target status on the obligation's current status and leave the digest
    // empty.
    const RegisterFormState state = form.defaults();
    EXPECT_EQ(state.text(kObligationTargetStatus), "review_required");
    EXPECT_EQ(state.text(kObligationEvidenceSHA), "");
    // Three sections are expected: status selection, evidence and decision notes. The first
    // field's codes list the seven statuses in this fixed order.
    ASSERT_EQ(form.sections.size(), 3u);
    EXPECT_EQ(form.sections[0].fields[0].codes,
              (std::vector<std::string>{"not_started", "in_progress", "waiting_external", "review_required",
                                        "completed", "waiver_pending", "overdue"}));
    EXPECT_EQ(form.sections[1].header, "证据（标记完成时必填）");
    EXPECT_EQ(form.sections[2].header, "决策说明");
}

} // namespace
} // namespace calderwick
