/*
 * Describes the outbound project creation sheet as data: a two-section form, two checks, a body
 * builder, and a register description with a single kind that writes through the caller's create
 * function. The body is built from the form state when the write is made. Create then runs off the
 * GUI thread and stores its result in a shared optional for the presenter to pick up. One splitter
 * drives both the list checks and the list fields of the body, so a list that passes a check
 * splits the same way when it is sent.
 */
#include "EnterpriseGlobalProjectCreateForm.h"

#include "Brannoway/support/Text.h"
#include "Calderwick/registers/RegisterChecks.h"
#include "Calderwick/registers/RegisterFields.h"

#include <utility>

namespace calderwick {

namespace {

using brannoway::EnterpriseOutboundProject;
using brannoway::EnterpriseOutboundProjectCreate;

// Every list field uses this splitter: ASCII and full-width comma and semicolon, plus line feeds.
// For example, "SG，US-CA;JP" gives three pieces.
const RegisterSplitter kProjectCreateValues{.separators = U",，;；\n"};

RegisterFormSection projectCreateFirstSection(const std::vector<std::string> &publishedCodes)
{
    // The project type picker starts on "software_saas". Its codes are listed in picker order,
    // each with its label.
    RegisterFormSection section{
        "项目",
        {fields::line("projectNo", "项目编号，例如 SEA-2026-001"), fields::line("title", "项目名称"),
         fields::codes("projectType", "项目类型", "software_saas",
                       {"new_entity", "distribution_export", "cross_border_ecommerce", "software_saas",
                        "overseas_project", "ma", "joint_venture", "employee_dispatch", "data_center",
                        "other"},
                       {{"new_entity", "新设实体"},
                        {"distribution_export", "经销/出口"},
                        {"cross_border_ecommerce", "跨境电商"},
                        {"software_saas", "软件/SaaS"},
                        {"overseas_project", "海外工程"},
                        {"ma", "并购"},
                        {"joint_venture", "合资"},
                        {"employee_dispatch", "员工派遣"},
                        {"data_center", "数据中心"},
                        {"other", "其他"}}),
         fields::line("jurisdictionCodes", "目标辖区代码，用逗号分隔，例如 SG,US-CA")}};
    // With no published codes, the caption is left out entirely rather than shown as a bare
    // "已发布：".
    if (!publishedCodes.empty()) {
        std::string published = "已发布：";
        // The separator goes only between codes: {"SG", "US-CA"} gives "已发布：SG、US-CA".
        for (std::size_t index = 0; index < publishedCodes.size(); ++index)
            published += (index == 0 ? "" : "、") + publishedCodes[index];
        section.fields.push_back(fields::caption(std::move(published)));
    }
    // The notice is always added, after the caption when there is one.
    section.fields.push_back(fields::notice("未覆盖代码仍可建档，但只生成 L0 导航与人工升级任务。"));
    return section;
}

} // namespace

std::vector<std::string> splitValues(std::string_view text)
{
    return kProjectCreateValues.split(text);
}

std::vector<std::string> targetJurisdictionCodes(std::string_view text)
{
    // Upper-casing maps no character to a separator or to white space, so upper-casing the
    // whole text first is upper-casing each piece before the repeats are compared.
    return splitValues(brannoway::text::uppercased(text));
}

RegisterForm projectCreateForm(const std::vector<std::string> &publishedCodes)
{
    RegisterForm form;
    // The second section holds the business scope. The launch date is free text and is not checked
    // against its YYYY-MM-DD hint here.
    form.sections = {
        projectCreateFirstSection(publishedCodes),
        {"业务范围",
         {fields::lines("activities", "业务活动，用逗号或换行分隔", 2, 4), fields::line("industry", "行业"),
          fields::line("product", "产品或服务"), fields::line("customerType", "客户类型"),
          fields::line("launchDate", "计划上线日期 YYYY-MM-DD（可选）"),
          fields::lines("fundingAndDataFlow", "资金路径与跨境数据流（未知可留空）", 2, 4),
          fields::lines("workforceAndTimeline", "人员安排与时间表（未知可留空）", 2, 4)}},
    };
    return form;
}

std::vector<RegisterCheck> projectCreateChecks()
{
    // Each entry pairs a predicate with the message shown when it fails. The list checks are given
    // the same splitter the body uses, so a field holding only separators such as " , " counts as
    // empty.
    return {
        {checks::allOf({checks::nonBlank({"projectNo", "title"}),
                        checks::nonEmptyList("jurisdictionCodes", kProjectCreateValues)}),
         "请填写项目编号、名称和至少一个目标辖区代码。"},
        {checks::allOf({checks::nonEmptyList("activities", kProjectCreateValues),
                        checks::nonBlank({"industry", "product", "customerType"})}),
         "请补齐业务活动、行业、产品或服务及客户类型。"},
    };
}

EnterpriseOutboundProjectCreate projectCreateBody(const RegisterFormState &state)
{
    // Each of these free-text fields fills two questionnaire keys. It is trimmed once and the same
    // text goes into both.
    const std::string fundingAndDataFlow = state.trimmed("fundingAndDataFlow");
    const std::string workforceAndTimeline = state.trimmed("workforceAndTimeline");
    EnterpriseOutboundProjectCreate body;
    // Only the project number is upper-cased as well as trimmed; the title and the questionnaire
    // answers keep their case.
    body.projectNo = state.upperTrimmed("projectNo");
    body.title = state.trimmed("title");
    // The project type is taken untrimmed because it comes from the code picker, not from typing.
    body.projectType = state.text("projectType");
    // The jurisdiction codes are upper-cased before repeats are dropped; the activities keep their
    // case, so "Sales, sales" stays two pieces.
    body.targetJurisdictions = targetJurisdictionCodes(state.text("jurisdictionCodes"));
    body.businessActivities = splitValues(state.text("activities"));
    body.questionnaire = {
        {"industry", state.trimmed("industry")},
        {"product_or_service", state.trimmed("product")},
        {"customer_type", state.trimmed("customerType")},
        {"funding_path", fundingAndDataFlow},
        {"data_flow", fundingAndDataFlow},
        {"workforce_plan", workforceAndTimeline},
        {"timeline", workforceAndTimeline},
    };
    // An empty launch date is sent as absent, not as an empty string.
    body.plannedLaunchDate = state.nilIfEmpty("launchDate");
    return body;
}

std::shared_ptr<const RegisterDescription>
projectCreateDescription(const std::vector<std::string> &publishedCodes, EnterpriseGlobalProjectCreate create,
                         std::shared_ptr<std::optional<EnterpriseOutboundProject>> created)
{
    auto description = std::make_shared<RegisterDescription>();
    description->editor.createWord = "建立";
    description->editor.createConfirm = "创建并识别范围";
    // The sheet does not close itself after the write; the presenter's save closure does.
    description->editor.saveOrder = RegisterSaveOrder::PresenterCloses;
    description->editor.minimumWidth = 650;
    description->editor.minimumHeight = 650;
    RegisterKind kind;
    kind.key = "project";
    kind.referenceLabel = "出海法律项目";
    kind.form = projectCreateForm(publishedCodes);
    kind.checksBeforeBusy = projectCreateChecks();
    // The body is taken from the form state when buildWrite runs and captured by value, so edits
    // made while the write is in flight do not change what is sent.
    kind.buildWrite = [create = std::move(create),
                       created = std::move(created)](const RegisterEditorInput &input) {
        // The write runs off the GUI thread; the flow reads `created` on the GUI thread only
        // after the write has returned, through the delivery of its outcome.
        return RegisterWrite([create, created, body = projectCreateBody(input.state)](std::stop_token stop) {
            *created = create(body, std::move(stop));
            // The row is empty because the created project travels through `created`. If create
            // throws, the assignment above never happens and `created` keeps its earlier value.
            return RegisterRow{};
        });
    };
    description->kinds.push_back(std::move(kind));
    return description;
}

} // namespace calderwick
