/*
 * Tests the lifecycle layer for enterprise preflight assessments: the shared split and evidence
 * helpers, the generic transition form, and the preflight register's labels, rows, create and
 * transition forms, checks, request bodies and sheets. Form state comes from typedInto, which
 * writes typed values over a form's defaults. Records come from assessment, which merge-patches
 * the shared fixture and decodes it. Checks run through firstFailure in Create mode, so each case
 * expects either the first failing message or none. Bodies are compared as encoded JSON, and the
 * sheet test records what the write closures receive instead of calling a service.
 */
#include "Calderwick/globallegal/lifecycle/EnterprisePreflightLifecycle.h"
#include "Calderwick/globallegal/lifecycle/LifecycleTransitionForm.h"
#include "tests/core/globallegal/GlobalLegalFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace calderwick {
namespace lifecycletest {

using brannoway::EnterprisePreflightAssessment;
using nlohmann::json;
namespace fixtures = brannoway::testing::globallegalfixtures;

// The transition body test expects this trimmed value to be sent as kLowerDigest, so the two must
// stay the same digest in different case.
const std::string kUpperDigest = "9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08";
// Its substr(1) leaves 63 characters, one short of a digest, which the transition checks reject.
const std::string kLowerDigest = fixtures::kDigest;

/// The form's defaults with `typed` written over them.
RegisterFormState typedInto(const RegisterForm &form, const std::map<std::string, std::string> &typed)
{
    // Untyped fields, such as pickers the test never touches, keep the values the form starts
    // with.
    RegisterFormState state = form.defaults();
    // Each key in the map is set once, so a test cannot type the same field twice.
    for (const auto &[key, value] : typed)
        state.set(key, value);
    return state;
}

// The default empty object makes merge_patch change nothing, so assessment() is the fixture as it
// stands. nlohmann merge_patch replaces the given keys and removes any key set to null.
EnterprisePreflightAssessment assessment(const json &changes = json::object())
{
    json record = fixtures::kPreflight;
    record.merge_patch(changes);
    return EnterprisePreflightAssessment::decode(record);
}

// The shared helpers

TEST(LifecycleHelpersTest, SplitCutsAtTheFiveSeparatorsOnly)
{
    // Each case pairs an input text with the exact pieces lifecycleSplit must return, in order.
    struct Case
    {
        const char *name;
        std::string text;
        std::vector<std::string> pieces;
    };
    // Only ASCII comma, full-width comma, full-width semicolon, ASCII semicolon and line feed
    // split. Pieces are trimmed and empty ones dropped. A repeat is dropped and the first spelling
    // kept, with case significant and canonically equal spellings counted as one. For example "a,
    // b；b\n;c" gives a, b, b, an empty piece and c, which becomes a, b, c.
    const std::vector<Case> cases = {
        {"the five separators, trimmed and without repeats", "a, b；b\n;c", {"a", "b", "c"}},
        {"full-width comma", "甲，乙", {"甲", "乙"}},
        {"empty text", "", {}},
        {"blank text", "  \t \n ", {}},
        {"separators only", ",，；;\n", {}},
        {"case counts", "A,a", {"A", "a"}},
        {"a tab inside a piece stays", "a\tb", {"a\tb"}},
        {"surrounding spaces collapse a repeat", "a, a ,a", {"a"}},
        {"the ideographic comma does not split", "甲、乙", {"甲、乙"}},
        {"a carriage return before a line feed goes", "a\r\nb", {"a", "b"}},
        {"canonically equal pieces are one", "\xC3\xA9,e\xCC\x81", {"\xC3\xA9"}},
    };
    for (const Case &test : cases)
        EXPECT_EQ(lifecycleSplit(test.text), test.pieces) << test.name;
}

// The helper does not validate the digest: any non-empty text, even "abc", becomes one ref whose
// encoding holds only the sha256 key. Empty text gives no refs.
TEST(LifecycleHelpersTest, EvidenceRefsCarryTheDigestAloneOrNothing)
{
    EXPECT_TRUE(lifecycleEvidenceRefs("").empty());
    const auto refs = lifecycleEvidenceRefs("abc");
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs.front().encode(), json({{"sha256", "abc"}}));
}

TEST(LifecycleHelpersTest, TheTransitionFormHoldsItsRowsAndAnEmptyWarning)
{
    // The arguments are the sheet title, the status rows as code and label pairs, the current
    // status and the warning text, which is empty here.
    const auto description =
        lifecycleTransitionForm("更新海外实体", {{"planned", "规划中"}, {"active", "已激活"}}, "planned", "");
    EXPECT_EQ(description->editor.minimumWidth, 600);
    EXPECT_EQ(description->editor.minimumHeight, 430);
    EXPECT_EQ(description->editor.reassessConfirm, "更新");
    EXPECT_EQ(description->editor.createConfirm, "更新");
    // Both confirm labels are the same update word, so the sheet reads the same whether it opens
    // as create or reassess.
    EXPECT_EQ(description->editor.saveOrder, RegisterSaveOrder::ClosureThenDismiss);
    const RegisterKind &kind = description->kinds.front();
    EXPECT_EQ(kind.referenceLabel, "更新海外实体");
    EXPECT_EQ(kind.bodyStage, RegisterBodyStage::BeforeBusy);
    // The first section must hold four rows in this order: status picker, digest line, optional
    // reason box, and a notice carrying the warning.
    const std::vector<RegisterField> &rows = kind.form.sections.front().fields;
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].label, "目标状态");
    EXPECT_EQ(rows[0].codes, (std::vector<std::string>{"planned", "active"}));
    EXPECT_EQ(rows[1].label, "复核证据 SHA-256");
    EXPECT_EQ(rows[1].type, RegisterFieldType::Line);
    EXPECT_EQ(rows[2].label, "决定理由（可选）");
    // The optional reason box grows from 2 to 5 lines.
    EXPECT_EQ(std::pair(rows[2].minimumLines, rows[2].maximumLines), std::pair(2, 5));
    EXPECT_EQ(rows[3].type, RegisterFieldType::Notice);
    // The notice row keeps the empty warning rather than being dropped, so the row count stays 4.
    EXPECT_EQ(rows[3].label, "");
    // The current status passed in becomes the picker's default selection.
    EXPECT_EQ(kind.form.defaults().text(lifecycle::kTargetStatus), "planned");
}

// The preflight register

TEST(PreflightLifecycleTest, LabelsComeFromTheirTablesAndUnknownCodesShowAsThemselves)
{
    struct Case
    {
        // Each case names the label function to call, so one table covers all four label tables.
        std::string (*label)(const std::string &);
        std::string code;
        std::string shown;
    };
    // Known codes map to their table's labels. Unknown codes, codes in another case ("Blocked")
    // and the empty code come back unchanged. "provincial_commerce_department" is not in the route
    // table, so it shows raw.
    const std::vector<Case> cases = {
        {&preflightTypeLabel, "data_transfer", "数据出境"},
        {&preflightTypeLabel, "sanctions_conflict", "制裁冲突"},
        {&preflightStatusLabel, "ready_for_external_submission", "可转外部办理"},
        {&preflightStatusLabel, "blocked", "已阻塞"},
        {&applicabilityLabel, "possibly_applicable", "可能适用"},
        {&handlingRouteLabel, "standard_contract", "标准合同"},
        {&handlingRouteLabel, "information_insufficient", "信息不足"},
        {&handlingRouteLabel, "provincial_commerce_department", "provincial_commerce_department"},
        {&preflightStatusLabel, "Blocked", "Blocked"},
        {&applicabilityLabel, "", ""},
    };
    for (const Case &test : cases)
        EXPECT_EQ(test.label(test.code), test.shown) << test.code;
    // These sizes pin how many codes each picker offers. Adding or removing a code must update
    // them.
    EXPECT_EQ(preflightTypes().size(), 11u);
    EXPECT_EQ(applicabilities().size(), 4u);
    EXPECT_EQ(handlingRoutes().size(), 9u);
    EXPECT_EQ(preflightStatuses().size(), 7u);
}

TEST(PreflightLifecycleTest, RowsShowTheLabelsAndTheAlarmOfAClaimedSubmission)
{
    // With status review_required and version 4, the first line joins the type label, the status
    // label and "v4" with " · ". The second line shows the applicability label and the fixture's
    // raw route code, and has its second member set.
    const LifecycleRowContent plain =
        preflightRow(assessment({{"status", "review_required"}, {"version", 4}}));
    EXPECT_EQ(plain.symbol, "checklist");
    EXPECT_EQ(plain.symbolTone, LifecycleTone::Accent);
    EXPECT_EQ(plain.title, "ODI filing");
    EXPECT_EQ(plain.lines, (std::vector<LifecycleRowLine>{
                               {"境外投资 · 待复核 · v4"},
                               {"适用 · provincial_commerce_department", true},
                           }));

    const LifecycleRowContent alarmed =
        preflightRow(assessment({{"government_submission_performed", true}, {"handling_route", "filing"}}));
    EXPECT_EQ(alarmed.symbol, "exclamationmark.triangle.fill");
    EXPECT_EQ(alarmed.symbolTone, LifecycleTone::Red);
    ASSERT_EQ(alarmed.lines.size(), 3u);
    EXPECT_EQ(alarmed.lines[1].text, "适用 · 备案");
    EXPECT_EQ(alarmed.lines[2], (LifecycleRowLine{"异常：服务端声称已执行政务提交，请停止操作并复核。", false,
                                                  LifecycleTone::Red}));
}

TEST(PreflightLifecycleTest, CreateBodies)
{
    namespace keys = preflight;
    struct Case
    {
        const char *name;
        std::map<std::string, std::string> typed;
        json body;
    };
    // This is the body when only the title is typed: the form's starting type, applicability and
    // route, an empty trigger-facts object, and empty materials and source lists. Authority and
    // due date are absent altogether.
    const json base = {{"assessment_type", "outbound_investment"},
                       {"title", "境外投资备案"},
                       {"applicability_status", "information_insufficient"},
                       {"handling_route", "information_insufficient"},
                       {"trigger_facts", json::object()},
                       {"material_requirements", json::array()},
                       {"source_refs", json::array()}};
    // Patches a case's changes over base, so each case lists only the keys it alters.
    const auto with = [&](const json &changes) {
        json body = base;
        body.merge_patch(changes);
        return body;
    };
    // "not_applicable" forces the route to "not_applicable" whatever route was picked.
    // "applicable" keeps the picked route. Trigger facts nest under "summary". Materials split by
    // the shared helper rules, so the second "营业执照" is dropped. The due date is only trimmed,
    // never parsed. Blank optional texts leave their key out or the facts object empty.
    const std::vector<Case> cases = {
        {"untouched pickers, the title trimmed", {{keys::kTitle, " 境外投资备案 \n"}}, base},
        {"a matter that does not apply takes no route",
         {{keys::kTitle, "境外投资备案"},
          {keys::kApplicability, "not_applicable"},
          {keys::kHandlingRoute, "filing"}},
         with({{"applicability_status", "not_applicable"}, {"handling_route", "not_applicable"}})},
        {"an applicable matter takes the route picked",
         {{keys::kTitle, "境外投资备案"},
          {keys::kAssessmentType, "data_transfer"},
          {keys::kApplicability, "applicable"},
          {keys::kHandlingRoute, "filing"}},
         with({{"assessment_type", "data_transfer"},
               {"applicability_status", "applicable"},
               {"handling_route", "filing"}})},
        {"every optional text, trimmed; materials split in order",
         {{keys::kTitle, "境外投资备案"},
          {keys::kAuthority, " 商务部门 "},
          {keys::kTriggerFacts, " 新设子公司 \n"},
          {keys::kMaterials, "营业执照, 董事会决议；审计报告\n营业执照"},
          {keys::kDueDate, " 2024/8/1 "}},
         with({{"authority_name", "商务部门"},
               {"trigger_facts", {{"summary", "新设子公司"}}},
               {"material_requirements", {"营业执照", "董事会决议", "审计报告"}},
               {"due_date", "2024/8/1"}})},
        {"blank authority and date are left out",
         {{keys::kTitle, "境外投资备案"},
          {keys::kAuthority, "  "},
          {keys::kDueDate, "\n"},
          {keys::kTriggerFacts, " "}},
         base},
    };
    for (const Case &test : cases) {
        // Every case must also pass the create checks, so the expected bodies are only ever built
        // from valid forms.
        const RegisterFormState state = typedInto(preflightCreateForm(), test.typed);
        EXPECT_EQ(firstFailure(preflightCreateChecks(), state, RegisterEditorMode::Create), std::nullopt)
            << test.name;
        EXPECT_EQ(preflightCreateBody(state).encode(), test.body) << test.name;
    }
    // A title of spaces alone is blank after trimming and fails the title check.
    const RegisterFormState blank = typedInto(preflightCreateForm(), {{keys::kTitle, "   "}});
    EXPECT_EQ(firstFailure(preflightCreateChecks(), blank, RegisterEditorMode::Create), "请填写事项标题。");
}

TEST(PreflightLifecycleTest, TransitionChecksInOrder)
{
    namespace keys = preflight;
    const std::string needsDigest = "该状态必须提交有效的 64 位 SHA-256 复核证据。";
    const std::string badDigest = "证据摘要格式无效。";
    const std::string needsResult = "登记外部结果必须同时填写授权引用和结果摘要。";
    struct Case
    {
        std::string status;
        std::string digest;
        std::string reference;
        std::string summary;
        std::optional<std::string> message;
    };
    // Sixty-four full-width digits must fail as a bad digest, so only ASCII hex passes the format
    // check.
    const std::string fullWidthDigits = [] {
        std::string digits;
        for (int i = 0; i < 64; ++i)
            digits += "\xEF\xBC\x90"; // U+FF10, a digit of another script
        return digits;
    }();
    // ready_for_external_submission and external_result_recorded require a valid digest: a missing
    // or 63-character one gives needsDigest. Other statuses accept no digest but reject a
    // malformed one with badDigest. Upper case with surrounding whitespace is valid.
    // external_result_recorded also needs a non-blank reference and summary, checked after the
    // digest, so the third case reports needsDigest.
    const std::vector<Case> cases = {
        {"ready_for_external_submission", "", "", "", needsDigest},
        {"ready_for_external_submission", kLowerDigest.substr(1), "", "", needsDigest},
        {"external_result_recorded", "", "AUTH-1", "通过", needsDigest},
        {"ready_for_external_submission", " " + kUpperDigest + "\n", "", "", std::nullopt},
        {"review_required", "", "", "", std::nullopt},
        {"review_required", kLowerDigest.substr(1), "", "", badDigest},
        {"review_required", std::string(64, 'g'), "", "", badDigest},
        {"review_required", fullWidthDigits, "", "", badDigest},
        {"external_result_recorded", kLowerDigest, "AUTH-1", "", needsResult},
        {"external_result_recorded", kLowerDigest, " ", "通过", needsResult},
        {"external_result_recorded", kLowerDigest, "AUTH-1", "通过", std::nullopt},
        {"blocked", "", "", "", std::nullopt},
    };
    for (const Case &test : cases) {
        const RegisterFormState state =
            typedInto(preflightTransitionForm("facts_required"), {{lifecycle::kTargetStatus, test.status},
                                                                  {lifecycle::kEvidenceSHA, test.digest},
                                                                  {keys::kAuthorizationRef, test.reference},
                                                                  {keys::kResultSummary, test.summary}});
        EXPECT_EQ(firstFailure(preflightTransitionChecks(), state, RegisterEditorMode::Create), test.message)
            << test.status << " / " << test.digest;
    }
}

TEST(PreflightLifecycleTest, TransitionBodies)
{
    namespace keys = preflight;
    // The record's version 5 must come back as expected_version, and its status is the picker
    // default.
    const EnterprisePreflightAssessment item =
        assessment({{"status", "materials_preparing"}, {"version", 5}});
    struct Case
    {
        const char *name;
        std::map<std::string, std::string> typed;
        json body;
    };
    // An untouched form sends the current status, no evidence and an empty result object. A digest
    // is trimmed and lower-cased. A blank reason is left out. A reference and summary are trimmed
    // and sent whatever status is picked, and external_authorization_ref appears only when one was
    // typed.
    const std::vector<Case> cases = {
        {"untouched: the current status, no evidence, an empty result",
         {},
         {{"expected_version", 5},
          {"target_status", "materials_preparing"},
          {"evidence_refs", json::array()},
          {"external_result_ref", json::object()}}},
        {"an upper-case digest is sent lower-case; a blank reason is left out",
         {{lifecycle::kTargetStatus, "ready_for_external_submission"},
          {lifecycle::kEvidenceSHA, " " + kUpperDigest + " "},
          {lifecycle::kReason, " \n "}},
         {{"expected_version", 5},
          {"target_status", "ready_for_external_submission"},
          {"evidence_refs", {{{"sha256", kLowerDigest}}}},
          {"external_result_ref", json::object()}}},
        {"the result typed before another status was picked still travels",
         {{lifecycle::kTargetStatus, "review_required"},
          {keys::kAuthorizationRef, " AUTH-77 "},
          {keys::kResultSummary, " 已受理 "},
          {lifecycle::kReason, " 复核完毕 "}},
         {{"expected_version", 5},
          {"target_status", "review_required"},
          {"evidence_refs", json::array()},
          {"external_authorization_ref", "AUTH-77"},
          {"external_result_ref", {{"summary", "已受理"}}},
          {"decision_reason", "复核完毕"}}},
    };
    for (const Case &test : cases) {
        const RegisterFormState state = typedInto(preflightTransitionForm(item.status), test.typed);
        EXPECT_EQ(preflightTransitionBody(state, item).encode(), test.body) << test.name;
    }
    // A status none of the seven is sent back as it came when nothing is picked.
    const EnterprisePreflightAssessment odd = assessment({{"status", "archived"}});
    EXPECT_EQ(preflightTransitionBody(preflightTransitionForm(odd.status).defaults(), odd).targetStatus,
              "archived");
}

TEST(PreflightLifecycleTest, SheetsSendToTheirClosuresAndUseNothingReturned)
{
    // Holds each closure call's id and encoded body in call order, so the test can check that each
    // sheet reached its own closure.
    std::vector<std::pair<std::string, json>> sent;
    EnterpriseGlobalLegalLifecycleActions actions;
    actions.preflight.create = [&](const std::string &projectID,
                                   const brannoway::EnterprisePreflightAssessmentCreate &body,
                                   std::stop_token) {
        sent.emplace_back(projectID, body.encode());
        // The returned record is never examined by the assertions below.
        return assessment();
    };
    actions.preflight.change = [&](const std::string &id,
                                   const brannoway::EnterprisePreflightAssessmentTransition &body,
                                   std::stop_token) {
        sent.emplace_back(id, body.encode());
        return assessment();
    };
    const std::string projectID = "proj-9";

    const auto create = preflightCreateSheet(actions);
    EXPECT_EQ(create->kinds.front().referenceLabel, "新增出海前置事项");
    EXPECT_EQ(create->editor.createConfirm, "保存");
    EXPECT_EQ(std::pair(create->editor.minimumWidth, create->editor.minimumHeight), std::pair(620, 590));
    const RegisterFormState typed =
        typedInto(create->kinds.front().form, {{preflight::kTitle, "境外投资备案"}});
    // buildWrite takes the typed state, a null second member and the project id. The write it
    // returns is called at once with {}, so the create closure has run before the size check.
    create->kinds.front().buildWrite({typed, nullptr, projectID})({});

    const auto transition = preflightTransitionSheet(actions, assessment());
    EXPECT_EQ(transition->kinds.front().referenceLabel, "更新前置事项");
    EXPECT_EQ(std::pair(transition->editor.minimumWidth, transition->editor.minimumHeight),
              std::pair(600, 480));
    // Untouched defaults still yield a body. The transition sheet is handed the project id, yet
    // sends to the assessment's id.
    transition->kinds.front().buildWrite({transition->kinds.front().form.defaults(), nullptr, projectID})({});

    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, "proj-9");
    EXPECT_EQ(sent[0].second.at("title"), "境外投资备案");
    // "pf-1" and version 2 are the fixture record's own id and version, so the transition is keyed
    // by the assessment and carries its version, not the project id.
    EXPECT_EQ(sent[1].first, "pf-1");
    EXPECT_EQ(sent[1].second.at("expected_version"), 2);
}

} // namespace lifecycletest
} // namespace calderwick
