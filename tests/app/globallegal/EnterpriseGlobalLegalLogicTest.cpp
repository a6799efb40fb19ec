/*
 * Tests the global-legal page logic: code labels, withholding jurisdiction packs that cross the
 * decision boundary, dashboard figures and rate rounding, the coverage notice, tile and row texts,
 * the join of three concurrent reads, and the project-create form's splitting, checks, body and
 * captions. pack builds a jurisdiction with only the fields the boundary rule reads. deliver feeds
 * the join a success or a failure for one read, and messageOf recovers a failure's text. The join
 * test checks the decision after every arrival, pinning both when the join decides and what it
 * decides.
 */
#include "Calderwick/globallegal/EnterpriseGlobalLegalLogic.h"
#include "Calderwick/globallegal/EnterpriseGlobalProjectCreateForm.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace calderwick {
namespace {

using brannoway::EnterpriseGlobalJurisdiction;
using brannoway::EnterpriseGlobalLegalDashboard;
using brannoway::EnterpriseOutboundProject;
using nlohmann::json;
using Strings = std::vector<std::string>;

TEST(EnterpriseGlobalLegalLogic, LabelsReadTheirTablesAndShowOtherCodesRaw)
{
    // Known practice codes map to labels. Unknown codes, the empty code and codes in another case
    // show raw.
    const std::vector<std::pair<std::string, std::string>> practices{
        {"general", "综合"},
        {"market_entry", "市场准入"},
        {"data_ai", "数据与 AI"},
        {"employment", "全球用工"},
        {"trade_sanctions", "贸易与制裁"},
        {"corporate", "corporate"},
        {"", ""},
        {"Market_Entry", "Market_Entry"},
    };
    for (const auto &[code, label] : practices)
        EXPECT_EQ(practiceLabel(code), label) << code;
    // in_progress and active share one label. Matching is case-sensitive, so "ACTIVE" shows raw.
    const std::vector<std::pair<std::string, std::string>> statuses{
        {"in_progress", "进行中"},
        {"active", "进行中"},
        {"waiver_pending", "豁免待复核"},
        {"overdue", "已逾期"},
        {"closed", "已关闭"},
        {"scoping", "scoping"},
        {"ACTIVE", "ACTIVE"},
        {"review_required", "待专业复核"},
    };
    for (const auto &[code, label] : statuses)
        EXPECT_EQ(statusLabel(code), label) << code;
}

// Review defaults to required and deterministic conclusions to not allowed, so a case spells out
// only the flags it breaks.
EnterpriseGlobalJurisdiction pack(std::string id, std::string coverage, bool workflow, bool review = true,
                                  bool deterministic = false)
{
    EnterpriseGlobalJurisdiction result;
    result.id = std::move(id);
    result.coverageLevel = std::move(coverage);
    result.workflowGenerationAllowed = workflow;
    result.reviewRequired = review;
    result.deterministicLegalConclusionAllowed = deterministic;
    return result;
}

TEST(EnterpriseGlobalLegalLogic, PacksCrossingTheDecisionBoundaryAreWithheld)
{
    struct Case
    {
        const char *name;
        EnterpriseGlobalJurisdiction pack;
        bool shown;
    };
    // A pack is withheld when its coverage is L0 in either case with workflow generation allowed,
    // when review is not required, or when a deterministic conclusion is allowed. Coverage is not
    // trimmed, so " L0" is not L0.
    const std::vector<Case> cases{
        {"L0 with workflow", pack("a", "L0", true), false},
        {"lower-case l0 with workflow", pack("a", "l0", true), false},
        {"L0 spaced is not L0", pack("a", " L0", true), true},
        {"L0 without workflow", pack("a", "L0", false), true},
        {"review not required", pack("a", "L2", false, false), false},
        {"deterministic conclusion", pack("a", "L3", true, true, true), false},
        {"reviewed L2 with workflow", pack("a", "L2", true), true},
    };
    for (const Case &c : cases) {
        const EnterpriseShownJurisdictions result = withholdBoundaryViolations({c.pack});
        EXPECT_EQ(result.shown.size(), c.shown ? 1u : 0u) << c.name;
        EXPECT_EQ(result.anyWithheld, !c.shown) << c.name;
    }

    // Shown packs keep their input order. anyWithheld is true when at least one pack was dropped,
    // and false for an empty input.
    const EnterpriseShownJurisdictions mixed =
        withholdBoundaryViolations({pack("a", "L2", true), pack("b", "L0", true), pack("c", "L0", false)});
    ASSERT_EQ(mixed.shown.size(), 2u);
    EXPECT_EQ(mixed.shown[0].id, "a");
    EXPECT_EQ(mixed.shown[1].id, "c");
    EXPECT_TRUE(mixed.anyWithheld);
    EXPECT_FALSE(withholdBoundaryViolations({}).anyWithheld);
}

TEST(EnterpriseGlobalLegalLogic, FiguresFromTheDashboardOrZerosWithoutOne)
{
    using Figure = EnterpriseGlobalLegalFigure;
    // Without a dashboard every value is 0, but the published-pack count passed in still fills the
    // jurisdiction caption.
    EXPECT_EQ(globalLegalFigures(std::nullopt, 3),
              (std::array<Figure, 4>{{{"出海项目", 0, "", "0 个进行中"},
                                      {"目标辖区", 0, "", "3 个已发布专题包"},
                                      {"开放义务", 0, "", "0 项待复核"},
                                      {"关键受控率", 0, "%", "以关键/高风险义务为口径"}}}));
    EnterpriseGlobalLegalDashboard dashboard;
    dashboard.projectCount = 12;
    dashboard.activeProjectCount = 7;
    dashboard.jurisdictionCount = 41;
    dashboard.openObligationCount = 23;
    dashboard.overdueObligationCount = 2;
    dashboard.reviewRequiredCount = 1005;
    dashboard.controlledProjectCount = 4;
    dashboard.controlledProjectRate = 0.125;
    // reviewRequiredCount feeds the open-obligation caption. Overdue and controlled-project counts
    // show nowhere in the figures. The rate 0.125 becomes 12.5, which rounds to 13.
    EXPECT_EQ(globalLegalFigures(dashboard, 0),
              (std::array<Figure, 4>{{{"出海项目", 12, "", "7 个进行中"},
                                      {"目标辖区", 41, "", "0 个已发布专题包"},
                                      {"开放义务", 23, "", "1005 项待复核"},
                                      {"关键受控率", 13, "%", "以关键/高风险义务为口径"}}}));

    // Halves round away from zero (0.125 to 13, -0.125 to -13) and 0.994 falls to 99. NaN and
    // infinity give 0, while finite rates beyond range clamp to the int64 limits.
    const std::vector<std::pair<double, std::int64_t>> rates{
        {0.125, 13},
        {0.5, 50},
        {1.0, 100},
        {0, 0},
        {0.994, 99},
        {-0.125, -13},
        {std::nan(""), 0},
        {std::numeric_limits<double>::infinity(), 0},
        {1e300, std::numeric_limits<std::int64_t>::max()},
        {-1e300, std::numeric_limits<std::int64_t>::min()},
    };
    for (const auto &[rate, percent] : rates)
        EXPECT_EQ(controlledRatePercent(rate), percent) << rate;
}

TEST(EnterpriseGlobalLegalLogic, CoverageNoticeIsTheServicesEvenWhenEmpty)
{
    EnterpriseGlobalLegalDashboard dashboard;
    EXPECT_EQ(coverageNoticeText(dashboard), "");
    dashboard.coverageNotice = "以服务公布为准";
    EXPECT_EQ(coverageNoticeText(dashboard), "以服务公布为准");
    EXPECT_EQ(coverageNoticeText(std::nullopt),
              "未发布或审核失效的辖区仅提供 L0 导航和人工升级，不输出确定性外国法结论。");
}

TEST(EnterpriseGlobalLegalLogic, TileAndRowTexts)
{
    EnterpriseGlobalJurisdiction tile = pack("p", "L2", true);
    tile.jurisdictionName = "Singapore";
    tile.jurisdictionCode = "SG";
    tile.practiceArea = "corporate";
    tile.version = "2024.3";
    tile.sourceCount = 18;
    // The sources line joins the source count, the version and a review notice, the last because
    // reviewRequired is true.
    const EnterpriseJurisdictionTileText text = jurisdictionTileText(tile);
    EXPECT_EQ(text.name, "Singapore");
    EXPECT_EQ(text.coverage, "L2");
    EXPECT_EQ(text.codeAndPractice, "SG · corporate");
    EXPECT_EQ(text.sources, "18 项来源 · 版本 2024.3 · 必须人工复核");

    struct Case
    {
        Strings targets;
        std::string status;
        std::string subtitle;
    };
    // The subtitle joins the project number, the targets joined by " / ", and the status label
    // with " · ". No targets leaves an empty slot between separators, and an unknown status shows
    // raw.
    for (const Case &c : std::vector<Case>{{{"SG", "US-CA"}, "active", "SEA-1 · SG / US-CA · 进行中"},
                                           {{}, "draft", "SEA-1 ·  · 草稿"},
                                           {{"JP"}, "archived", "SEA-1 · JP · archived"}}) {
        EnterpriseOutboundProject project;
        project.projectNo = "SEA-1";
        project.targetJurisdictions = c.targets;
        project.status = c.status;
        EXPECT_EQ(projectRowSubtitle(project), c.subtitle);
    }
}

// The join of the three reads

enum class Read
{
    // The join treats the reads as awaited in declaration order: dashboard, then jurisdictions,
    // then projects.
    Dashboard,
    Jurisdictions,
    Projects,
};

// Wraps the text in std::runtime_error so messageOf can read it back through what().
std::exception_ptr failure(const char *text)
{
    return std::make_exception_ptr(std::runtime_error(text));
}

// Successes carry values the ok branch checks: a dashboard with projectCount 5, one jurisdiction
// and two default projects. Failures carry only the error.
void deliver(EnterpriseGlobalLegalLoadJoin &join, Read read, std::exception_ptr error)
{
    switch (read) {
    case Read::Dashboard: {
        TaskOutcome<EnterpriseGlobalLegalDashboard> outcome;
        if (error)
            outcome.error = error;
        else
            outcome.value.emplace().projectCount = 5;
        join.receive(std::move(outcome));
        break;
    }
    case Read::Jurisdictions: {
        TaskOutcome<std::vector<EnterpriseGlobalJurisdiction>> outcome;
        if (error)
            outcome.error = error;
        else
            outcome.value.emplace(1, pack("p", "L2", true));
        join.receive(std::move(outcome));
        break;
    }
    case Read::Projects: {
        TaskOutcome<std::vector<EnterpriseOutboundProject>> outcome;
        if (error)
            outcome.error = error;
        else
            outcome.value.emplace(2);
        join.receive(std::move(outcome));
        break;
    }
    }
}

// Only errors derived from std::exception are caught, which every error built by failure is.
std::string messageOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &caught) {
        return caught.what();
    }
}

TEST(EnterpriseGlobalLegalLogic, TheLoadIsDecidedAsIfAwaitedInOrder)
{
    struct Arrival
    {
        Read read;
        const char *failure; // null: success
        /// What is decided once it has arrived: "" nothing yet, "ok", or the deciding failure.
        const char *decided;
    };
    struct Case
    {
        const char *name;
        std::vector<Arrival> arrivals;
    };
    // A failure decides only once every read before it in order has succeeded. The earliest
    // failing read in that order wins, whatever order the reads arrived in. A failure needs none
    // of the reads after it. Success needs all three reads.
    const std::vector<Case> cases{
        {"three successes in reverse order",
         {{Read::Projects, nullptr, ""},
          {Read::Jurisdictions, nullptr, ""},
          {Read::Dashboard, nullptr, "ok"}}},
        {"a failing dashboard decides at once",
         {{Read::Jurisdictions, nullptr, ""}, {Read::Dashboard, "dashboard", "dashboard"}}},
        {"an early failure of projects waits for the reads before it",
         {{Read::Projects, "projects", ""},
          {Read::Dashboard, nullptr, ""},
          {Read::Jurisdictions, nullptr, "projects"}}},
        {"of two failures the earlier in order decides, whenever it came",
         {{Read::Projects, "projects", ""},
          {Read::Jurisdictions, "jurisdictions", ""},
          {Read::Dashboard, nullptr, "jurisdictions"}}},
        {"a failure of jurisdictions needs no projects",
         {{Read::Jurisdictions, "jurisdictions", ""}, {Read::Dashboard, nullptr, "jurisdictions"}}},
    };
    for (const Case &c : cases) {
        EnterpriseGlobalLegalLoadJoin join;
        for (const Arrival &arrival : c.arrivals) {
            deliver(join, arrival.read, arrival.failure ? failure(arrival.failure) : nullptr);
            // The decision is polled after each arrival, so an early decision is caught as well as
            // a late one.
            const std::optional<TaskOutcome<EnterpriseGlobalLegalAnswers>> decided = join.decision();
            const std::string expected = arrival.decided;
            if (expected.empty()) {
                EXPECT_FALSE(decided.has_value()) << c.name;
            } else if (expected == "ok") {
                ASSERT_TRUE(decided.has_value()) << c.name;
                ASSERT_TRUE(decided->succeeded()) << c.name;
                EXPECT_EQ(decided->value->dashboard.projectCount, 5);
                EXPECT_EQ(decided->value->jurisdictions.size(), 1u);
                EXPECT_EQ(decided->value->projects.size(), 2u);
            } else {
                ASSERT_TRUE(decided.has_value()) << c.name;
                ASSERT_FALSE(decided->succeeded()) << c.name;
                EXPECT_EQ(messageOf(decided->error), expected) << c.name;
            }
        }
    }
}

// Project creation

TEST(EnterpriseGlobalProjectCreate, TypedListsAreSplitTrimmedAndFreedOfRepeats)
{
    struct Case
    {
        const char *typed;
        Strings values;
        Strings codes;
    };
    // splitValues trims, drops empty pieces and drops repeats case-sensitively, so "sg, SG" keeps
    // both. targetJurisdictionCodes upper-cases before dropping repeats, so the same input gives
    // one "SG". Canonically equal spellings collapse to the first one typed.
    const std::vector<Case> cases{
        {"sg，us-ca；JP", {"sg", "us-ca", "JP"}, {"SG", "US-CA", "JP"}},
        {"SG, SG\nUS-CA", {"SG", "US-CA"}, {"SG", "US-CA"}},
        {"sg, SG", {"sg", "SG"}, {"SG"}},
        {" , ；\n ;", {}, {}},
        {"sales ,  hiring ", {"sales", "hiring"}, {"SALES", "HIRING"}},
        // Canonically equivalent spellings are one value, kept as first typed.
        {"Cafe\xCC\x81;Caf\xC3\xA9", {"Cafe\xCC\x81"}, {"CAFE\xCC\x81"}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(splitValues(c.typed), c.values) << c.typed;
        EXPECT_EQ(targetJurisdictionCodes(c.typed), c.codes) << c.typed;
    }
}

// Builds a form that passes every check. Padding and a repeated activity show trimming and
// de-duplication. Launch date and workforceAndTimeline keep their defaults.
RegisterFormState filledForm()
{
    RegisterFormState state = projectCreateForm({}).defaults();
    for (const auto &[key, value] : std::vector<std::pair<std::string, std::string>>{
             {"projectNo", " sea-2026-001 "},
             {"title", " Singapore Launch "},
             {"jurisdictionCodes", "sg，us-ca；JP"},
             {"activities", "sales, hiring\nsales"},
             {"industry", " SaaS "},
             {"product", "CRM"},
             {"customerType", "B2B"},
             {"fundingAndDataFlow", "  HK holding; EU data stays in EU \n"},
         })
        state.set(key, value);
    return state;
}

TEST(EnterpriseGlobalProjectCreate, ChecksStopAtTheFirstFailure)
{
    const std::vector<RegisterCheck> checks = projectCreateChecks();
    const std::string checkA = "请填写项目编号、名称和至少一个目标辖区代码。";
    const std::string checkB = "请补齐业务活动、行业、产品或服务及客户类型。";
    struct Case
    {
        const char *name;
        std::vector<std::pair<std::string, std::string>> changes;
        std::optional<std::string> message;
    };
    // Check A covers number, title and codes; check B covers activities, industry, product and
    // customer type. firstFailure reports only the first failing message, so a form failing both
    // reports check A. Codes or activities of separators alone count as missing.
    const std::vector<Case> cases{
        {"complete", {}, std::nullopt},
        {"blank number", {{"projectNo", " \n"}}, checkA},
        {"blank name", {{"title", ""}}, checkA},
        {"separators only as codes", {{"jurisdictionCodes", " ,，;； \n"}}, checkA},
        {"no number and no activities: only check A", {{"projectNo", ""}, {"activities", ""}}, checkA},
        {"activities of separators only", {{"activities", "，\n"}}, checkB},
        {"blank industry", {{"industry", "  "}}, checkB},
        {"blank product", {{"product", ""}}, checkB},
        {"blank customer type", {{"customerType", "\t"}}, checkB},
        {"launch date and the two boxes are optional",
         {{"launchDate", ""}, {"fundingAndDataFlow", ""}, {"workforceAndTimeline", ""}},
         std::nullopt},
    };
    for (const Case &c : cases) {
        RegisterFormState state = filledForm();
        for (const auto &[key, value] : c.changes)
            state.set(key, value);
        EXPECT_EQ(firstFailure(checks, state, RegisterEditorMode::Create), c.message) << c.name;
    }
}

TEST(EnterpriseGlobalProjectCreate, BodyIsBuiltFromTheTrimmedForm)
{
    // The project number is upper-cased, turning " sea-2026-001 " into "SEA-2026-001".
    // project_type takes the form default. The one funding-and-data box fills both funding_path
    // and data_flow, and the empty workforce box gives "" for both workforce_plan and timeline. An
    // empty launch date leaves its key out.
    EXPECT_EQ(projectCreateBody(filledForm()).encode(), json::parse(R"({
        "project_no": "SEA-2026-001",
        "title": "Singapore Launch",
        "project_type": "software_saas",
        "target_jurisdictions": ["SG", "US-CA", "JP"],
        "business_activities": ["sales", "hiring"],
        "questionnaire": {
            "industry": "SaaS",
            "product_or_service": "CRM",
            "customer_type": "B2B",
            "funding_path": "HK holding; EU data stays in EU",
            "data_flow": "HK holding; EU data stays in EU",
            "workforce_plan": "",
            "timeline": ""
        }
    })"));

    RegisterFormState state = filledForm();
    // The launch date is trimmed but not validated, and the project type is sent as picked. No
    // matter ID is set.
    state.set("launchDate", " 2026-13-45 ");
    state.set("projectType", "ma");
    const brannoway::EnterpriseOutboundProjectCreate body = projectCreateBody(state);
    EXPECT_EQ(body.plannedLaunchDate, "2026-13-45");
    EXPECT_EQ(body.projectType, "ma");
    EXPECT_FALSE(body.matterID.has_value());
}

TEST(EnterpriseGlobalProjectCreate, PublishedCodesLineOnlyWithPacks)
{
    // Collects the labels of caption and notice rows in the first section, in form order.
    const auto captions = [](const RegisterForm &form) {
        Strings texts;
        for (const RegisterField &field : form.sections.at(0).fields) {
            if (field.type == RegisterFieldType::Caption || field.type == RegisterFieldType::Notice)
                texts.push_back(field.label);
        }
        return texts;
    };
    const std::string orange = "未覆盖代码仍可建档，但只生成 L0 导航与人工升级任务。";
    EXPECT_EQ(captions(projectCreateForm({})), (Strings{orange}));
    // With packs, a published-codes line comes first, joining the codes with "、" in their given
    // order, duplicates included. The notice about uncovered codes always follows it.
    EXPECT_EQ(captions(projectCreateForm({"SG", "JP", "SG"})), (Strings{"已发布：SG、JP、SG", orange}));
}

} // namespace
} // namespace calderwick
