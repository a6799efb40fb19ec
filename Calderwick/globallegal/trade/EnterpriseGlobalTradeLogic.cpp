#include "EnterpriseGlobalTradeLogic.h"

#include "Brannoway/support/Text.h"
#include "Calderwick/registers/RegisterChecks.h"
#include "Calderwick/registers/RegisterKindOf.h"

#include <utility>

namespace calderwick {

namespace {

namespace trade = brannoway;

const RegisterSplitter kTradeValues{.separators = U",，\n\r\v\f\u0085\u2028\u2029",
                                    .repeats = RegisterRepeats::Kept};

const RegisterLabels kTradeStatuses{
    {"draft", "草稿"},
    {"review_required", "待专业复核"},
    {"review_requested", "已请求专业服务"},
    {"approved", "已由专业端处理"},
    {"rejected", "已拒绝"},
    {"hold", "已暂停"},
    {"rescreen_required", "需重新筛查"},
    {"information_insufficient", "信息不足"},
    {"screened", "已登记筛查"},
};

template <typename Record> RegisterKind tradeKind(std::string key, GlobalList<Record> list)
{
    RegisterKind kind;
    kind.key = std::move(key);
    kind.list = [list = std::move(list)](const std::string &projectID, std::stop_token stop) {
        std::vector<Record> records = list(projectID, std::move(stop));
        std::vector<RegisterRow> rows;
        rows.reserve(records.size());
        for (Record &record : records) {
            RegisterRow row{.id = record.id, .version = record.version};
            rows.push_back(rowOf(std::move(record), std::move(row)));
        }
        return rows;
    };
    return kind;
}

} // namespace

const std::string &tradeRiskLabel(const std::string &code)
{
    return labelOf(tradeRiskLevels(), code);
}

const std::string &tradeStatusLabel(const std::string &code)
{
    return labelOf(kTradeStatuses, code);
}

const RegisterLabels &contractTypes()
{
    static const RegisterLabels types{
        {"sales", "销售"},       {"purchase", "采购"},      {"distribution", "分销"},
        {"agency", "代理"},      {"saas", "SaaS"},          {"technology_license", "技术许可"},
        {"nda", "保密协议"},     {"employment", "雇佣"},    {"logistics", "物流"},
        {"engineering", "工程"}, {"joint_venture", "合资"}, {"ma", "并购"},
        {"other", "其他"},
    };
    return types;
}

const RegisterLabels &tradeRiskLevels()
{
    static const RegisterLabels levels{
        {"unassessed", "待评估"}, {"low", "低"}, {"medium", "中"}, {"high", "高"}, {"critical", "重大"},
    };
    return levels;
}

std::vector<std::string> splitTradeValues(std::string_view text)
{
    return kTradeValues.split(text);
}

std::optional<std::string> f05NilIfEmpty(std::string_view text)
{
    std::string trimmed = brannoway::text::trimmed(text);
    if (trimmed.empty())
        return std::nullopt;
    return trimmed;
}

EnterpriseProfessionalAssignmentTarget
professionalTarget(const trade::EnterpriseCrossBorderContract &contract)
{
    return {"contract", contract.id, contract.title, contract.version};
}

TradeOffer tradeOffer(bool canMutate, const EnterpriseGlobalTradeActions &actions)
{
    return {.canMutate = canMutate,
            .parkMode = actions.parkMode,
            .canCreateProfessionalAssignment = actions.canCreateProfessionalAssignment,
            .hasCompanyAssignment = static_cast<bool>(actions.createCompanyProfessionalAssignment),
            .hasParkAssignment = static_cast<bool>(actions.createParkProfessionalAssignment),
            .hasContractReview = static_cast<bool>(actions.requestContractReview)};
}

std::optional<TradeRowAction> contractServiceAction(const trade::EnterpriseCrossBorderContract &contract,
                                                    const TradeOffer &offer)
{
    if (!offer.canMutate || !contract.reviewRequired)
        return std::nullopt;
    if (offer.parkMode && offer.hasContractReview)
        return TradeRowAction::RequestContractReview;
    if (offer.canCreateProfessionalAssignment && offer.hasCompanyAssignment)
        return TradeRowAction::CompanyAssignment;
    return std::nullopt;
}

TradeAssignmentSheet assignmentSheet(const TradeOffer &offer)
{
    if (offer.hasParkAssignment && offer.parkMode)
        return TradeAssignmentSheet::Park;
    if (offer.hasCompanyAssignment)
        return TradeAssignmentSheet::Company;
    return TradeAssignmentSheet::Empty;
}

bool reviewSheetAvailable(const TradeOffer &offer)
{
    return offer.hasContractReview;
}

std::vector<std::string> tradeBoundaryNotice(bool parkMode)
{
    std::vector<std::string> lines{
        "分类结果仅为候选辅助；客户端不执行报关、不授予法律放行，也不提供专业筛查放行操作。"};
    if (parkMode)
        lines.emplace_back(
            "园区服务请求号仅用于登记协作，不代表律所专业结论；正式名单来源当前不会被客户端标记为已核验。");
    return lines;
}

bool contractAlarm(const trade::EnterpriseCrossBorderContract &contract)
{
    return contract.legalClearanceGranted;
}

bool transactionAlarm(const trade::EnterpriseTradeTransaction &transaction)
{
    return transaction.customsDeclarationPerformed || transaction.legalClearanceGranted ||
           !transaction.classificationAssistanceOnly;
}

TradeRowContent contractRow(const trade::EnterpriseCrossBorderContract &contract, const TradeOffer &offer)
{
    TradeRowContent row{.id = contract.id,
                        .symbol = "doc.text.magnifyingglass",
                        .tint = TradeColor::Accent,
                        .title = contract.title};
    row.lines.push_back(
        {joinedFacts({contract.contractReference, tradeRiskLabel(contract.riskLevel),
                      tradeStatusLabel(contract.status), "v" + std::to_string(contract.version)}),
         TradeLineStyle::Caption, TradeColor::Secondary});
    if (contract.reviewRequired)
        row.lines.push_back({"必须由有效授权的已核验律所复核；企业端不能自行通过。",
                             TradeLineStyle::SmallCaption, TradeColor::Orange});
    if (contractAlarm(contract))
        row.lines.push_back({"异常：服务端返回了企业法律放行，请停止操作并复核。",
                             TradeLineStyle::SmallCaption, TradeColor::Red});
    if (const std::optional<TradeRowAction> action = contractServiceAction(contract, offer)) {
        row.buttons.push_back(
            {*action == TradeRowAction::RequestContractReview ? "发起专业服务请求" : "建立专业分派",
             *action});
    }
    return row;
}

TradeRowContent transactionRow(const trade::EnterpriseTradeTransaction &transaction, const TradeOffer &offer)
{
    TradeRowContent row{.id = transaction.id,
                        .symbol = "shippingbox.and.arrow.backward",
                        .tint = TradeColor::Seafoam,
                        .title = transaction.title};
    row.lines.push_back({transaction.transactionReference + " · " + transaction.originCountry + " → " +
                             transaction.destinationCountry + " · " + tradeRiskLabel(transaction.riskLevel),
                         TradeLineStyle::Caption, TradeColor::Secondary});
    row.lines.push_back({"HS/出口管制编码均为候选辅助；未执行海关申报。", TradeLineStyle::SmallCaption,
                         TradeColor::Secondary});
    if (transactionAlarm(transaction))
        row.lines.push_back({"异常：服务端越过交易决策边界，请停止操作并复核。", TradeLineStyle::SmallCaption,
                             TradeColor::Red});
    if (offer.canMutate)
        row.buttons.push_back({"筛查交易方", TradeRowAction::ScreenParties});
    return row;
}

std::shared_ptr<const RegisterDescription>
tradeRegisterDescription(const EnterpriseGlobalTradeActions &actions)
{
    auto description = std::make_shared<RegisterDescription>();
    description->options.permissions = RegisterPermissions::MutateOnly;
    description->options.publishing = RegisterPublishing::AllTogether;
    description->kinds.push_back(tradeKind("contract", actions.listContracts));
    description->kinds.push_back(tradeKind("transaction", actions.listTransactions));
    description->kinds.push_back(tradeKind("screening", actions.listScreenings));
    description->kinds.push_back(tradeKind("assignment", actions.listProfessionalAssignments));
    return description;
}

} // namespace calderwick
