/*
 * Describes the preflight register without widgets: the handling-route table, the list description
 * whose rows carry each assessment, the row content, and the create and transition sheets. Each
 * sheet starts from lifecycleSheet and gets three things: its form, the checks that run before it
 * turns busy, and a buildWrite closure. That closure turns the form state into a body and sends it
 * through the matching action: create with the project identifier, change with the item's
 * identifier. The transition form shows the authorization and result fields only for the
 * external_result_recorded target, and its checks require those fields and a SHA-256 digest for
 * that status.
 */
#include "EnterprisePreflightLifecycle.h"

#include "Calderwick/globallegal/lifecycle/LifecycleTransitionForm.h"
#include "Calderwick/registers/RegisterChecks.h"
#include "Calderwick/registers/RegisterFields.h"
#include "Calderwick/registers/RegisterKindOf.h"

namespace calderwick {

namespace {

using brannoway::EnterprisePreflightAssessment;
using brannoway::EnterprisePreflightAssessmentCreate;
using brannoway::EnterprisePreflightAssessmentTransition;
namespace preflightKeys = preflight;

// The transition form's visibility rule and its checks both use this one constant, so they key on
// the same text.
constexpr const char *kExternalResultRecorded = "external_result_recorded";

/// A field shown only while the target status is "external_result_recorded".
RegisterField whileRecordingResult(RegisterField field)
{
    // The field is taken by value and returned changed, so the forms can wrap a fields::line or
    // fields::lines call inline.
    field.visibility.field = lifecycle::kTargetStatus;
    field.visibility.values = {kExternalResultRecorded};
    return field;
}

} // namespace

// A function-local static built on the first call. The header passes this function's address to
// labelIn, while the other three tables come from brannoway's code arrays.
const RegisterLabels &handlingRoutes()
{
    // The last two codes are spelled like applicability statuses, so the judgement that
    // preflightCreateBody sends as the route is still a code in this table.
    static const RegisterLabels kTable{{"filing", "备案"},
                                       {"approval", "审批"},
                                       {"assessment", "评估"},
                                       {"standard_contract", "标准合同"},
                                       {"certification", "认证"},
                                       {"exemption", "豁免"},
                                       {"manual_review", "人工复核"},
                                       {"not_applicable", "不适用"},
                                       {"information_insufficient", "信息不足"}};
    return kTable;
}

std::shared_ptr<const RegisterDescription>
preflightRegister(const EnterpriseGlobalLegalLifecycleActions &actions)
{
    auto description = std::make_shared<RegisterDescription>();
    description->options.permissions = RegisterPermissions::MutateOnly;
    RegisterKind kind;
    kind.key = "preflight";
    // recordRows wraps the list call and maps each assessment to a row. alarm copies
    // governmentSubmissionPerformed, the same flag that preflightRow turns into the red triangle.
    kind.list = lifecycle::recordRows(actions.preflight.list, [](const EnterprisePreflightAssessment &item) {
        return RegisterRow{.id = item.id,
                           .title = item.title,
                           .statusCode = item.status,
                           .version = item.version,
                           .alarm = item.governmentSubmissionPerformed};
    });
    description->kinds.push_back(std::move(kind));
    return description;
}

LifecycleRowContent preflightRow(const EnterprisePreflightAssessment &item)
{
    // The first line joins the type label, status label and version through statusLine. The
    // second, in the small size, is applicability and route joined by " · ".
    LifecycleRowContent row{.symbol = "checklist", .symbolTone = LifecycleTone::Accent, .title = item.title};
    row.lines.push_back({lifecycle::statusLine({preflightTypeLabel(item.assessmentType)},
                                               preflightStatusLabel(item.status), item.version)});
    row.lines.push_back(
        {applicabilityLabel(item.applicabilityStatus) + " · " + handlingRouteLabel(item.handlingRoute),
         true});
    // The alarm replaces the symbol and its tone and appends a third, red line, so a flagged row
    // has three lines and any other row has two.
    if (item.governmentSubmissionPerformed) {
        row.symbol = "exclamationmark.triangle.fill";
        row.symbolTone = LifecycleTone::Red;
        row.lines.push_back(
            {"异常：服务端声称已执行政务提交，请停止操作并复核。", false, LifecycleTone::Red});
    }
    return row;
}

RegisterForm preflightCreateForm()
{
    using lifecycle::picker;
    RegisterForm form;
    // One untitled section. The pickers start on outbound_investment and information_insufficient,
    // so an untouched form is routeless.
    form.sections = {
        {"",
         {picker(preflightKeys::kAssessmentType, "事项类型", "outbound_investment", preflightTypes()),
          fields::line(preflightKeys::kTitle, "事项标题"),
          picker(preflightKeys::kApplicability, "适用判断", "information_insufficient", applicabilities()),
          picker(preflightKeys::kHandlingRoute, "办理路径", "information_insufficient", handlingRoutes()),
          fields::line(preflightKeys::kAuthority, "主管机关（可选）"),
          fields::lines(preflightKeys::kTriggerFacts, "触发事实摘要", 2, 5),
          fields::lines(preflightKeys::kMaterials, "材料要求，用逗号或换行分隔", 2, 5),
          fields::line(preflightKeys::kDueDate, "计划日期 YYYY-MM-DD（可选）"),
          fields::notice("此处仅建立导航与材料清单，不执行政务提交。")}}};
    return form;
}

std::vector<RegisterCheck> preflightCreateChecks()
{
    // Only the title is checked: every picker has a default, and the other text fields may stay
    // empty.
    return {{checks::nonBlank({preflightKeys::kTitle}), "请填写事项标题。"}};
}

EnterprisePreflightAssessmentCreate preflightCreateBody(const RegisterFormState &state)
{
    EnterprisePreflightAssessmentCreate body;
    body.assessmentType = state.text(preflightKeys::kAssessmentType);
    body.title = state.trimmed(preflightKeys::kTitle);
    // Picker values are read as they are; typed text is trimmed or turned into absent when empty.
    body.applicabilityStatus = state.text(preflightKeys::kApplicability);
    // A matter that does not apply, or cannot be judged yet, takes no route: the judgement is sent as one.
    const bool routeless = body.applicabilityStatus == "not_applicable" ||
                           body.applicabilityStatus == "information_insufficient";
    // Example: applicability not_applicable with route filing picked sends handlingRoute
    // not_applicable. Any other applicability sends the route that was picked.
    body.handlingRoute = routeless ? body.applicabilityStatus : state.text(preflightKeys::kHandlingRoute);
    // An empty authority becomes absent rather than an empty string, and so does an empty due date
    // below.
    body.authorityName = state.nilIfEmpty(preflightKeys::kAuthority);
    body.triggerFacts = lifecycle::summaryObject(state.trimmed(preflightKeys::kTriggerFacts));
    // The materials text is split into a list; the field's label asks for commas or line breaks
    // between entries.
    body.materialRequirements = lifecycleSplit(state.text(preflightKeys::kMaterials));
    body.dueDate = state.nilIfEmpty(preflightKeys::kDueDate);
    return body;
}

RegisterForm preflightTransitionForm(const std::string &currentStatus)
{
    RegisterForm form;
    form.sections = {
        {"",
         {lifecycle::picker(lifecycle::kTargetStatus, "目标状态", currentStatus, preflightStatuses()),
          fields::line(lifecycle::kEvidenceSHA, "复核证据 SHA-256"),
          whileRecordingResult(fields::line(preflightKeys::kAuthorizationRef, "外部办理授权引用")),
          whileRecordingResult(fields::lines(preflightKeys::kResultSummary, "外部结果摘要", 2, 5)),
          fields::lines(lifecycle::kReason, "决定理由（可选）", 2, 5),
          fields::notice("“外部结果已登记”仅记录外部机关结果，不代表客户端执行过提交。")}}};
    return form;
}

std::vector<RegisterCheck> preflightTransitionChecks()
{
    using checks::when;
    return {
        {when(lifecycle::kTargetStatus, {"ready_for_external_submission", kExternalResultRecorded},
              checks::sha256(lifecycle::kEvidenceSHA)),
         "该状态必须提交有效的 64 位 SHA-256 复核证据。"},
        {checks::sha256OrEmpty(lifecycle::kEvidenceSHA), "证据摘要格式无效。"},
        {when(lifecycle::kTargetStatus, {kExternalResultRecorded},
              checks::nonBlank({preflightKeys::kAuthorizationRef, preflightKeys::kResultSummary})),
         "登记外部结果必须同时填写授权引用和结果摘要。"},
    };
}

EnterprisePreflightAssessmentTransition preflightTransitionBody(const RegisterFormState &state,
                                                                const EnterprisePreflightAssessment &item)
{
    EnterprisePreflightAssessmentTransition body;
    // The version of the record the sheet was opened on is sent as the expected version.
    body.expectedVersion = item.version;
    body.targetStatus = state.text(lifecycle::kTargetStatus);
    // The evidence comes from the digest field, which may be empty for targets other than the two
    // checked ones.
    body.evidenceRefs = lifecycleEvidenceRefs(lifecycle::digestOf(state));
    // Typed while "external_result_recorded" was picked, these travel whatever status is picked last.
    body.externalAuthorizationRef = state.nilIfEmpty(preflightKeys::kAuthorizationRef);
    body.externalResultRef = lifecycle::summaryObject(state.trimmed(preflightKeys::kResultSummary));
    body.decisionReason = state.nilIfEmpty(lifecycle::kReason);
    return body;
}

std::shared_ptr<const RegisterDescription>
preflightCreateSheet(const EnterpriseGlobalLegalLifecycleActions &actions)
{
    // lifecycleSheet yields a description with one kind, here given the title, the save label and
    // the two size figures; front() relies on that single kind.
    auto description = lifecycleSheet("新增出海前置事项", "保存", 620, 590);
    RegisterKind &kind = description->kinds.front();
    kind.form = preflightCreateForm();
    kind.checksBeforeBusy = preflightCreateChecks();
    // The closure keeps its own copy of the create call, and sendDropping sends the body without
    // using the record the store returns.
    kind.buildWrite = [create = actions.preflight.create](const RegisterEditorInput &input) -> RegisterWrite {
        return lifecycle::sendDropping(create, input.projectID, preflightCreateBody(input.state));
    };
    return description;
}

std::shared_ptr<const RegisterDescription>
preflightTransitionSheet(const EnterpriseGlobalLegalLifecycleActions &actions,
                         const EnterprisePreflightAssessment &item)
{
    auto description = lifecycleSheet("更新前置事项", "更新", 600, 480);
    RegisterKind &kind = description->kinds.front();
    kind.form = preflightTransitionForm(item.status);
    kind.checksBeforeBusy = preflightTransitionChecks();
    // item is copied into the closure, so the body uses the identifier and version from when the
    // sheet opened, even if the list reloads meanwhile.
    kind.buildWrite = [update = actions.preflight.change,
                       item](const RegisterEditorInput &input) -> RegisterWrite {
        return lifecycle::sendDropping(update, item.id, preflightTransitionBody(input.state, item));
    };
    return description;
}

} // namespace calderwick
