#include "EnterpriseGlobalInvestmentRegister.h"

#include "Calderwick/globallegal/EnterpriseGovernanceKit.h"
#include "Calderwick/globallegal/investment/EnterpriseGlobalInvestmentActions.h"
#include "Calderwick/registers/RegisterRecordKind.h"

namespace calderwick {

namespace f14 {

using namespace brannoway;

const LabelTable kStatuses{{{"review_required", "待人工复核"}, {"information_insufficient", "信息不足"}}};

template <typename Record, typename Create, typename Reassessment>
using InvestmentKind =
    RegisterRecordKind<Record, Create, Reassessment, EnterpriseInvestmentTransactionRevision>;

/// Sets the kind's list and revisions from its typed actions: each record a row that carries it.
template <typename Record, typename Create, typename Reassessment>
void bindRows(RegisterKind &kind, InvestmentKind<Record, Create, Reassessment> typed)
{
    auto shared = std::make_shared<const InvestmentKind<Record, Create, Reassessment>>(std::move(typed));
    kind.list = [shared](const std::string &projectID, std::stop_token stop) {
        std::vector<RegisterRow> rows;
        for (Record &record : shared->actions.list(projectID, std::move(stop)))
            rows.push_back(recordRow(*shared, std::move(record)));
        return rows;
    };
    kind.revisions = [shared](const std::string &id, std::stop_token stop) {
        return revisionRows(shared->actions.revisions(id, std::move(stop)));
    };
}

RegisterKind kind(std::string key, std::string prefix, std::string createTitle, std::string referenceLabel,
                  std::string historySuffix)
{
    RegisterKind result{.key = std::move(key),
                        .targetPrefix = std::move(prefix),
                        .createTitle = std::move(createTitle),
                        .referenceLabel = std::move(referenceLabel),
                        .historySuffix = std::move(historySuffix)};
    // Until the kind's form is written the sheet offers nothing to confirm.
    result.form.confirmEnabled = [](const RegisterFormState &) { return false; };
    return result;
}

RegisterKind transactionKind(const EnterpriseGlobalInvestmentActions &actions)
{
    using Record = EnterpriseInvestmentTransaction;
    RegisterKind result = kind("transaction", "transaction-", "投资交易", "交易编号", " · 交易历史");
    bindRows(result, InvestmentKind<Record, EnterpriseInvestmentTransactionCreate,
                                    EnterpriseInvestmentTransactionReassessment>{
                         .actions = {actions.listTransactions, actions.createTransaction,
                                     actions.reassessTransaction, actions.transactionRevisions},
                         .reference = &Record::transactionReference,
                         .title = &Record::title,
                         .facts = [](const Record &record) {
                             return joinedFacts({record.transactionReference, record.transactionType,
                                                 record.transactionStage});
                         }});
    return result;
}

RegisterKind dueDiligenceKind(const EnterpriseGlobalInvestmentActions &actions)
{
    using Record = EnterpriseTransactionDueDiligenceReview;
    RegisterKind result = kind("dueDiligence", "due-", "尽调审查", "尽调编号", " · 尽调历史");
    result.rowExtraButton = "单元格证据矩阵";
    bindRows(result,
             InvestmentKind<Record, EnterpriseTransactionDueDiligenceReviewCreate,
                            EnterpriseTransactionDueDiligenceReviewReassessment>{
                 .actions = {actions.listDueDiligence, actions.createDueDiligence,
                             actions.reassessDueDiligence, actions.dueDiligenceRevisions},
                 .reference = &Record::reviewReference,
                 .title = &Record::title,
                 .facts = [](const Record &record) {
                     return joinedFacts({record.reviewReference, record.workstream, record.reviewStatus});
                 }});
    return result;
}

RegisterKind approvalKind(const EnterpriseGlobalInvestmentActions &actions)
{
    using Record = EnterpriseInvestmentRegulatoryApprovalPlan;
    RegisterKind result = kind("approval", "approval-", "审批计划", "审批计划编号", " · 审批计划历史");
    bindRows(result,
             InvestmentKind<Record, EnterpriseInvestmentRegulatoryApprovalPlanCreate,
                            EnterpriseInvestmentRegulatoryApprovalPlanReassessment>{
                 .actions = {actions.listApprovals, actions.createApproval, actions.reassessApproval,
                             actions.approvalRevisions},
                 .reference = &Record::planReference,
                 .title = &Record::title,
                 .facts = [](const Record &record) {
                     return joinedFacts({record.planReference, record.approvalType, record.triggerStatus});
                 }});
    return result;
}

RegisterKind closingKind(const EnterpriseGlobalInvestmentActions &actions)
{
    using Record = EnterpriseTransactionClosingPlan;
    RegisterKind result = kind("closing", "closing-", "交割计划", "交割计划编号", " · 交割计划历史");
    bindRows(result,
             InvestmentKind<Record, EnterpriseTransactionClosingPlanCreate,
                            EnterpriseTransactionClosingPlanReassessment>{
                 .actions = {actions.listClosings, actions.createClosing, actions.reassessClosing,
                             actions.closingRevisions},
                 .reference = &Record::planReference,
                 .title = &Record::title,
                 .facts = [](const Record &record) {
                     return joinedFacts({record.planReference, record.planType, record.progressStatus});
                 }});
    return result;
}

} // namespace f14

std::shared_ptr<const RegisterDescription>
enterpriseGlobalInvestmentDescription(const EnterpriseGlobalInvestmentActions &actions)
{
    auto description = std::make_shared<RegisterDescription>();
    description->featureNumber = "14";
    description->notice =
        "仅登记同项目真实实体/投资交易、受控类别与金额区间、SHA-256 和 HTTPS 证据；禁止原始交易或数据室材料、"
        "目标/股东/UBO/员工原值、精确金额、账户、资金路径、PII 与凭据。十二项尽调、审批、融资、签约、划款、"
        "交割、整合和法律结论固定为 false。";
    description->noReadDescription = "企业子账号不会请求跨境投资与并购接口。";
    description->emptySymbol = "building.columns";
    description->alarmText = "异常：服务端越过 F14 十二项 false 边界，请停止操作";
    description->statuses = f14::kStatuses;
    description->kinds = {f14::transactionKind(actions), f14::dueDiligenceKind(actions),
                          f14::approvalKind(actions), f14::closingKind(actions)};
    description->lookups = {entitiesLookup(actions.listEntities)};
    description->rows.versionNote = "仅记录/人工复核";
    description->options.errorHidesEmpty = true;
    return description;
}

} // namespace calderwick
