/*
 * Supplies the trade register's shared vocabulary and row presentation. It provides code-to-label
 * tables, splitting of multi-value text, optional trimmed values, the offer flags that decide
 * which actions a row offers, and row content for contracts, transactions, screenings and
 * assignments. tradeOffer reduces the available actions to booleans once. contractServiceAction,
 * assignmentSheet and the row builders read only that offer, so a row's buttons agree with the
 * sheet that can open. tradeRegisterDescription builds four list kinds from the actions' list
 * functions, and each turns fetched records into rows carrying id and version.
 */
#include "EnterpriseGlobalTradeLogic.h"

#include "Brannoway/support/Text.h"
#include "Calderwick/registers/RegisterChecks.h"
#include "Calderwick/registers/RegisterKindOf.h"

#include <utility>

namespace calderwick {

namespace {

namespace trade = brannoway;

// Separators include the ASCII comma, the full-width comma and the Unicode line-break characters.
// For example, "a，b\nc" splits into three values.
const RegisterSplitter kTradeValues{.separators = U",，\n\r\v\f\u0085\u2028\u2029",
                                    .repeats = RegisterRepeats::Kept};

// Covers the statuses of contracts, transactions and screenings alike. tradeStatusLabel passes the
// code to labelOf for any code not listed.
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
    // The list function is moved into the closure and called with the project and stop token; it
    // yields one row per fetched record.
    kind.list = [list = std::move(list)](const std::string &projectID, std::stop_token stop) {
        std::vector<Record> records = list(projectID, std::move(stop));
        std::vector<RegisterRow> rows;
        rows.reserve(records.size());
        for (Record &record : records) {
            // The id and version are copied before the record is moved into rowOf, so this line
            // has to stay ahead of the move.
            RegisterRow row{.id = record.id, .version = record.version};
            rows.push_back(rowOf(std::move(record), std::move(row)));
        }
        return rows;
    };
    return kind;
}

} // namespace

// Returns a reference into the table, which stays valid because the risk-level table is a
// function-local static.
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

// Trims, then returns nullopt for an empty result. For example, "  " gives no value and " a "
// gives "a".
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
    // Positional: resource type "contract", the id, the title as the display line, and the version
    // expected by the server.
    return {"contract", contract.id, contract.title, contract.version};
}

// Each has-flag is true exactly when the matching std::function in the actions is set. The row and
// sheet logic then never touches the callables themselves.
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
    // Without mutation rights, or when the contract does not need review, no button is offered at
    // all.
    if (!offer.canMutate || !contract.reviewRequired)
        return std::nullopt;
    // Park mode with a review action takes precedence over company assignment. With parkMode true
    // and no review action, a company assignment can still be offered when it is permitted.
    if (offer.parkMode && offer.hasContractReview)
        return TradeRowAction::RequestContractReview;
    if (offer.canCreateProfessionalAssignment && offer.hasCompanyAssignment)
        return TradeRowAction::CompanyAssignment;
    return std::nullopt;
}

TradeAssignmentSheet assignmentSheet(const TradeOffer &offer)
{
    // The park sheet needs both the action and park mode. Otherwise any company action wins, even
    // in park mode.
    if (offer.hasParkAssignment && offer.parkMode)
        return TradeAssignmentSheet::Park;
    if (offer.hasCompanyAssignment)
        return TradeAssignmentSheet::Company;
    return TradeAssignmentSheet::Empty;
}

bool reviewSheetAvailable(const TradeOffer &offer)
{
    // Depends only on whether the review action exists, not on park mode.
    return offer.hasContractReview;
}

std::vector<std::string> tradeBoundaryNotice(bool parkMode)
{
    std::vector<std::string> lines{
        "分类结果仅为候选辅助；客户端不执行报关、不授予法律放行，也不提供专业筛查放行操作。"};
    // Park mode adds a second notice line after the first, which is always present.
    if (parkMode)
        lines.emplace_back(
            "园区服务请求号仅用于登记协作，不代表律所专业结论；正式名单来源当前不会被客户端标记为已核验。");
    return lines;
}

bool contractAlarm(const trade::EnterpriseCrossBorderContract &contract)
{
    return contract.legalClearanceGranted;
}

// Any one of the three flags raises the alarm. A transaction that is no longer marked
// classification-assistance-only counts as an alarm too.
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
    // The first line joins the reference, the risk label, the status label and "vN" with
    // joinedFacts.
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
    // The button label follows the action chosen by contractServiceAction, so it stays in step
    // with assignmentSheet and reviewSheetAvailable.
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
    // For example, reference "T1", origin "CN", destination "DE" and risk low give "T1 · CN → DE ·
    // 低".
    row.lines.push_back({transaction.transactionReference + " · " + transaction.originCountry + " → " +
                             transaction.destinationCountry + " · " + tradeRiskLabel(transaction.riskLevel),
                         TradeLineStyle::Caption, TradeColor::Secondary});
    row.lines.push_back({"HS/出口管制编码均为候选辅助；未执行海关申报。", TradeLineStyle::SmallCaption,
                         TradeColor::Secondary});
    if (transactionAlarm(transaction))
        row.lines.push_back({"异常：服务端越过交易决策边界，请停止操作并复核。", TradeLineStyle::SmallCaption,
                             TradeColor::Red});
    // The screening button needs only mutation rights, with no further check on the offer.
    if (offer.canMutate)
        row.buttons.push_back({"筛查交易方", TradeRowAction::ScreenParties});
    return row;
}

const RegisterLabels &screeningMatchStatuses()
{
    static const RegisterLabels statuses{
        {"not_screened", "未筛查"},
        {"no_match", "无匹配"},
        {"possible_match", "可能匹配"},
        {"confirmed_match", "确认匹配"},
    };
    return statuses;
}

const RegisterLabels &screeningSubjectTypes()
{
    static const RegisterLabels types{
        {"company", "企业"}, {"individual", "个人"}, {"bank", "银行"},
        {"vessel", "船舶"},  {"director", "董事"},   {"beneficial_owner", "受益所有人"},
        {"other", "其他"},
    };
    return types;
}

const RegisterLabels &screeningSourceTypes()
{
    static const RegisterLabels types{
        {"none", "未登记正式来源"},
        {"licensed_official", "许可的官方来源"},
        {"enterprise_recorded_external", "企业登记的外部来源"},
    };
    return types;
}

const RegisterLabels &screeningDispositionTargets()
{
    static const RegisterLabels targets{
        {"hold", "暂停"},
        {"rejected", "拒绝"},
        {"rescreen_required", "要求重新筛查"},
    };
    return targets;
}

const std::string &professionalAssignmentStatusLabel(const std::string &code)
{
    static const RegisterLabels labels{
        {"active", "进行中"},  {"completed", "已完成"}, {"revoked", "已撤销"},
        {"expired", "已过期"}, {"blocked", "已阻断"},
    };
    return labelOf(labels, code);
}

const std::string &professionalConflictStatusLabel(const std::string &code)
{
    static const RegisterLabels labels{
        {"pending", "待律所检查"},
        {"cleared", "律所已登记无冲突"},
        {"blocked", "律所已登记冲突"},
    };
    return labelOf(labels, code);
}

std::string screeningSourceText(const trade::EnterprisePartyScreening &screening)
{
    // With source type "none", the fixed insufficient-information text replaces the list version
    // entirely.
    if (screening.dataSourceType == "none")
        return "信息不足：未登记正式名单来源";
    // A missing list version shows a placeholder label, followed by whether screening was
    // performed.
    return "名单 " + screening.listVersion.value_or("未登记版本") + " · " +
           (screening.screeningPerformed ? "已登记外部筛查结果" : "尚未形成正式筛查");
}

EnterpriseProfessionalAssignmentTarget professionalTarget(const trade::EnterprisePartyScreening &screening)
{
    return {"screening", screening.id, screening.subjectName, screening.version};
}

TradeRowContent screeningRow(const trade::EnterprisePartyScreening &screening, const TradeOffer &offer)
{
    const bool confirmed = screening.matchStatus == "confirmed_match";
    // The symbol follows the match status: confirmed_match gets the octagon and a red tint,
    // no_match gets the shield, and any other status gets the generic card.
    TradeRowContent row{.id = screening.id,
                        .symbol = confirmed                             ? "exclamationmark.octagon.fill"
                                  : screening.matchStatus == "no_match" ? "checkmark.shield.fill"
                                                                        : "person.text.rectangle",
                        .tint = confirmed ? TradeColor::Red : TradeColor::Accent,
                        .title = screening.subjectName};
    row.lines.push_back({labelOf(screeningMatchStatuses(), screening.matchStatus) + " · " +
                             tradeStatusLabel(screening.status) + " · v" + std::to_string(screening.version),
                         TradeLineStyle::Caption, TradeColor::Secondary});
    row.lines.push_back(
        {screeningSourceText(screening), TradeLineStyle::SmallCaption, TradeColor::Secondary});
    // Any value other than exactly true shows the orange warning, but only in park mode.
    if (offer.parkMode && screening.formalSourceVerified != true)
        row.lines.push_back({"正式来源未核验；任何服务请求或外部结果均不构成专业结论。",
                             TradeLineStyle::SmallCaption, TradeColor::Orange});
    if (screening.legalClearanceGranted)
        row.lines.push_back({"异常：企业客户端收到法律放行标记，请停止操作并复核。",
                             TradeLineStyle::SmallCaption, TradeColor::Red});
    // Without mutation rights the row has no buttons at all.
    if (!offer.canMutate)
        return row;
    // The disposition button comes before the status test, so a released or rejected screening
    // still offers it.
    row.buttons.push_back({"企业处置", TradeRowAction::Disposition});
    if (screening.status == "released" || screening.status == "rejected")
        return row;
    // Park assignment is preferred in park mode. Otherwise a company assignment is offered when
    // permitted, and at most one service button is added.
    if (offer.parkMode && offer.hasParkAssignment)
        row.buttons.push_back({"请求专业服务", TradeRowAction::ParkAssignment});
    else if (offer.canCreateProfessionalAssignment && offer.hasCompanyAssignment)
        row.buttons.push_back({"建立专业分派", TradeRowAction::CompanyAssignment});
    return row;
}

TradeRowContent assignmentRow(const trade::EnterpriseProfessionalAssignment &assignment)
{
    // Assignment rows are cards with the status label on the trailing side, and no actions.
    TradeRowContent row{.id = assignment.id,
                        .title = assignment.displayTitle(),
                        .trailing = professionalAssignmentStatusLabel(assignment.status),
                        .card = true};
    row.lines.push_back({"assignment.id " + assignment.id + " · " + assignment.resourceType + " · v" +
                             std::to_string(assignment.version),
                         TradeLineStyle::Monospace, TradeColor::Secondary});
    row.lines.push_back({"复核人 " + assignment.assignedReviewerUserID + " · 冲突状态 " +
                             professionalConflictStatusLabel(assignment.conflictStatus) + " · 有效至 " +
                             assignment.validUntil,
                         TradeLineStyle::SmallCaption, TradeColor::Secondary});
    if (assignment.legalClearanceGranted == true)
        row.lines.push_back({"异常：服务端返回 legal_clearance_granted=true，请停止操作并复核。",
                             TradeLineStyle::SmallCaption, TradeColor::Red});
    return row;
}

std::shared_ptr<const RegisterDescription>
tradeRegisterDescription(const EnterpriseGlobalTradeActions &actions)
{
    auto description = std::make_shared<RegisterDescription>();
    // Set to MutateOnly and AllTogether. The four kinds are added in a fixed order: contracts,
    // transactions, screenings, then assignments.
    description->options.permissions = RegisterPermissions::MutateOnly;
    description->options.publishing = RegisterPublishing::AllTogether;
    description->kinds.push_back(tradeKind("contract", actions.contracts.list));
    description->kinds.push_back(tradeKind("transaction", actions.transactions.list));
    description->kinds.push_back(tradeKind("screening", actions.screenings.list));
    description->kinds.push_back(tradeKind("assignment", actions.listProfessionalAssignments));
    return description;
}

} // namespace calderwick
