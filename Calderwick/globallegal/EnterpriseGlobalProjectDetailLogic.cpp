/*
 * Widget-free rules for the project sheet: which jurisdictions sit at L0, what each scope row and
 * obligation line shows, and the obligation update's form, checks and transition body. The update
 * pieces share the header's field keys, so the form's inputs, the checks and the transition all
 * read the same state entries. The transition carries the version of the obligation the sheet was
 * opened with; nothing here reads it again.
 */
#include "EnterpriseGlobalProjectDetailLogic.h"

#include "Brannoway/support/Text.h"
#include "Calderwick/globallegal/EnterpriseGlobalLegalLogic.h"
#include "Calderwick/registers/RegisterChecks.h"
#include "Calderwick/registers/RegisterFields.h"

#include <algorithm>

namespace calderwick {

std::set<std::string> l0Jurisdictions(const brannoway::EnterpriseOutboundProject &project)
{
    // A set keeps each jurisdiction once and sorted. Two L0 scopes for "SG" give one entry, and
    // comparing two sets ignores the order of the scopes.
    std::set<std::string> jurisdictions;
    for (const brannoway::EnterpriseGlobalScope &scope : project.scopeMatrix) {
        if (scope.isL0())
            jurisdictions.insert(scope.jurisdiction);
    }
    return jurisdictions;
}

ProjectScopeRow projectScopeRow(const brannoway::EnterpriseGlobalScope &scope)
{
    // The fields follow ProjectScopeRow's order. For example, "SG" at "L1" with workflow allowed
    // gives "SG · L1" and "可生成受控工作流". The alarm is copied straight from
    // deterministicLegalConclusionAllowed.
    return {scope.jurisdiction + " · " + scope.coverageLevel,
            scope.workflowGenerationAllowed ? "可生成受控工作流" : "仅导航/人工升级", scope.isL0(),
            scope.reason, scope.deterministicLegalConclusionAllowed};
}

std::string missingFactsText(const std::vector<std::string> &facts)
{
    std::string text;
    for (const std::string &fact : facts) {
        // The separator goes only between facts: {"a", "b", "c"} gives "a、b、c", and an empty list
        // gives an empty string.
        if (!text.empty())
            text += "、";
        text += fact;
    }
    return text;
}

const LabelTable &obligationStatuses()
{
    // The function-local static is built once, on the first call. Its entry order is the picker
    // order.
    static const LabelTable table{{
        {"not_started", "未开始"},
        {"in_progress", "进行中"},
        {"waiting_external", "等待外部结果"},
        {"review_required", "待专业复核"},
        {"completed", "已完成"},
        {"waiver_pending", "豁免待复核"},
        {"overdue", "已逾期"},
    }};
    return table;
}

std::string obligationLine(const brannoway::EnterpriseGlobalObligation &obligation)
{
    return obligation.jurisdictionCode + " · " + statusLabel(obligation.status) + " · v" +
           std::to_string(obligation.version);
}

RegisterForm obligationUpdateForm(const brannoway::EnterpriseGlobalObligation &obligation)
{
    RegisterField status{.type = RegisterFieldType::CodePicker,
                         .key = kObligationTargetStatus,
                         .label = "目标状态",
                         .defaultValue = obligation.status};
    // Codes and labels are both copied from the table, so the seven known statuses come first, in
    // table order.
    for (const auto &[code, label] : obligationStatuses().entries)
        status.codes.push_back(code);
    status.codeLabels = obligationStatuses().entries;
    // The sheet starts on the current status, whatever the service calls it: one of the seven
    // offers none, so it is offered as it came, after them, and kept unless the user picks another.
    if (!obligation.status.empty() &&
        std::find(status.codes.begin(), status.codes.end(), obligation.status) == status.codes.end())
        status.codes.push_back(obligation.status);
    // There are three sections: an untitled one holding only the picker, the evidence section and
    // the reason section. The trailing braces leave the form's remaining member empty.
    return {{{"", {status}},
             {"证据（标记完成时必填）",
              {fields::line(kObligationEvidenceSHA, "SHA-256（64 位十六进制）"),
               fields::line(kObligationEvidenceID, "证据编号（可选）"),
               fields::line(kObligationReviewerID, "复核人编号（可选）"),
               fields::line(kObligationSourceURL, "来源 URL（可选）")}},
             {"决策说明", {fields::lines(kObligationReason, "申请豁免时必须填写理由", 2, 5)}}},
            {}};
}

std::vector<RegisterCheck> obligationUpdateChecks()
{
    // An empty field passes this predicate, so it rejects only a digest that was typed wrongly.
    // Whether a digest is required is decided by the completion check.
    const RegisterPredicate digestValid = checks::sha256OrEmpty(kObligationEvidenceSHA);
    // statusIsNot(s, p) passes whenever the target status is not s and otherwise defers to p, so p
    // applies to that one status only.
    const auto statusIsNot = [](std::string status, RegisterPredicate otherwise) -> RegisterPredicate {
        return [status = std::move(status), otherwise = std::move(otherwise)](const RegisterFormState &state,
                                                                              RegisterEditorMode mode) {
            return state.text(kObligationTargetStatus) != status || otherwise(state, mode);
        };
    };
    // The checks run in order. With target "completed" and digest "abc", the first check fails
    // with the completion message. With target "in_progress" and "abc", the first passes and the
    // second fails.
    return {
        {statusIsNot("completed", checks::allOf({checks::nonBlank({kObligationEvidenceSHA}), digestValid})),
         "标记完成前必须提交有效的 64 位 SHA-256 证据摘要。"},
        {digestValid, "证据摘要必须是 64 位十六进制 SHA-256。"},
        {statusIsNot("waiver_pending", checks::nonBlank({kObligationReason})),
         "申请豁免必须填写理由并进入人工复核。"},
    };
}

brannoway::EnterpriseGlobalObligationTransition
obligationTransition(const brannoway::EnterpriseGlobalObligation &obligation, const RegisterFormState &state)
{
    brannoway::EnterpriseGlobalObligationTransition transition;
    transition.expectedVersion = obligation.version;
    transition.targetStatus = state.text(kObligationTargetStatus);
    // The digest is trimmed, then lower-cased in ASCII, before it is sent.
    const std::string digest = brannoway::text::asciiLowercased(state.trimmed(kObligationEvidenceSHA));
    // Without a digest there is no evidence reference at all, so an evidence ID, reviewer or URL
    // typed alone is not sent.
    if (!digest.empty()) {
        transition.evidenceRefs.push_back({state.nilIfEmpty(kObligationEvidenceID), digest,
                                           state.nilIfEmpty(kObligationReviewerID),
                                           state.nilIfEmpty(kObligationSourceURL)});
    }
    // The reason is sent whatever the target status is, and is absent when blank.
    transition.decisionReason = state.nilIfEmpty(kObligationReason);
    return transition;
}

} // namespace calderwick
