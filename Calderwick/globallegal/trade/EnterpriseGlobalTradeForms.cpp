#include "EnterpriseGlobalTradeForms.h"

#include "Calderwick/globallegal/trade/EnterpriseGlobalTradeLogic.h"
#include "Calderwick/registers/RegisterChecks.h"
#include "Calderwick/registers/RegisterFields.h"

#include <type_traits>
#include <utility>

namespace calderwick {

namespace {

using brannoway::EnterpriseCrossBorderContractCreate;
using brannoway::EnterpriseTradeTransactionCreate;

/// A picker over one of the register's (code, label) tables.
RegisterField tradePicker(std::string key, std::string label, std::string defaultValue,
                          const RegisterLabels &table)
{
    RegisterField field{.type = RegisterFieldType::CodePicker,
                        .key = std::move(key),
                        .label = std::move(label),
                        .defaultValue = std::move(defaultValue),
                        .codeLabels = table};
    for (const auto &[code, text] : table)
        field.codes.push_back(code);
    return field;
}

RegisterField tradeDefaulted(RegisterField field, std::string value)
{
    field.defaultValue = std::move(value);
    return field;
}

RegisterField tradeRiskPicker()
{
    return tradePicker("riskLevel", "风险等级", "unassessed", tradeRiskLevels());
}

/// The eight clauses of a contract: state key, then label.
const std::vector<std::pair<std::string, std::string>> &tradeContractClauses()
{
    static const std::vector<std::pair<std::string, std::string>> clauses{
        {"taxTerms", "税务条款"},       {"paymentTerms", "付款条款"},           {"deliveryTerms", "交付条款"},
        {"sanctionsTerms", "制裁条款"}, {"exportControlTerms", "出口管制条款"}, {"dataTerms", "数据条款"},
        {"ipTerms", "知识产权条款"},    {"terminationTerms", "终止条款"},
    };
    return clauses;
}

/// One kind that sends what `build` makes of the form through `send`.
template <typename Body>
std::shared_ptr<const RegisterDescription>
tradeSheetDescription(std::string title, std::string confirm, int width, int height, RegisterForm form,
                      std::vector<RegisterCheck> checks,
                      std::type_identity_t<std::function<Body(const RegisterFormState &)>> build,
                      TradeSend<Body> send)
{
    auto description = std::make_shared<RegisterDescription>();
    description->editor.createWord.clear();
    description->editor.createConfirm = std::move(confirm);
    description->editor.saveOrder = RegisterSaveOrder::ClosureThenDismiss;
    description->editor.minimumWidth = width;
    description->editor.minimumHeight = height;
    RegisterKind kind;
    kind.key = "trade";
    kind.referenceLabel = std::move(title);
    kind.form = std::move(form);
    kind.checksBeforeBusy = std::move(checks);
    kind.bodyStage = RegisterBodyStage::BeforeBusy;
    kind.buildWrite = [build = std::move(build), send = std::move(send)](const RegisterEditorInput &input) {
        return RegisterWrite([send, body = build(input.state)](std::stop_token stop) {
            send(body, std::move(stop));
            return RegisterRow{};
        });
    };
    description->kinds.push_back(std::move(kind));
    return description;
}

} // namespace

RegisterForm contractCreateForm()
{
    RegisterFormSection clauses{"结构化条款", {}};
    for (const auto &[key, label] : tradeContractClauses())
        clauses.fields.push_back(fields::lines(key, label, 2, 5));
    RegisterForm form;
    form.sections = {
        {"合同",
         {fields::line("reference", "合同编号"), fields::line("title", "合同名称"),
          tradePicker("contractType", "合同类型", "sales", contractTypes()),
          tradeDefaulted(fields::line("languages", "语言（逗号分隔）"), "zh-CN, en"), tradeRiskPicker()}},
        {"法律与争议",
         {fields::line("applicableLaw", "适用法"), fields::line("disputeResolution", "争议解决方式"),
          fields::line("arbitrationInstitution", "仲裁机构（可选）"),
          tradeDefaulted(fields::line("governingLanguage", "优先语言"), "zh-CN")}},
        std::move(clauses),
        {"", {fields::notice("高风险合同只进入专业复核流程；企业端不提供自助通过。")}},
    };
    return form;
}

std::vector<RegisterCheck> contractCreateChecks()
{
    std::vector<std::string> required{"reference", "title", "applicableLaw", "disputeResolution",
                                      "governingLanguage"};
    for (const auto &clause : tradeContractClauses())
        required.push_back(clause.first);
    return {
        {checks::nonBlank(std::move(required)), "请补齐所有必填合同字段。"},
        {[](const RegisterFormState &state, RegisterEditorMode) {
             return !splitTradeValues(state.text("languages")).empty();
         },
         "请至少填写一种合同语言。"},
    };
}

EnterpriseCrossBorderContractCreate contractCreateBody(const RegisterFormState &state)
{
    EnterpriseCrossBorderContractCreate body;
    body.contractReference = state.upperTrimmed("reference");
    body.title = state.trimmed("title");
    body.contractType = state.text("contractType");
    body.languages = splitTradeValues(state.text("languages"));
    body.applicableLaw = state.trimmed("applicableLaw");
    body.disputeResolution = state.trimmed("disputeResolution");
    body.arbitrationInstitution = f05NilIfEmpty(state.text("arbitrationInstitution"));
    body.governingLanguage = state.trimmed("governingLanguage");
    body.taxTerms = state.trimmed("taxTerms");
    body.paymentTerms = state.trimmed("paymentTerms");
    body.deliveryTerms = state.trimmed("deliveryTerms");
    body.sanctionsTerms = state.trimmed("sanctionsTerms");
    body.exportControlTerms = state.trimmed("exportControlTerms");
    body.dataTerms = state.trimmed("dataTerms");
    body.ipTerms = state.trimmed("ipTerms");
    body.terminationTerms = state.trimmed("terminationTerms");
    body.riskLevel = state.text("riskLevel");
    return body;
}

RegisterForm transactionCreateForm()
{
    RegisterForm form;
    form.sections = {
        {"",
         {fields::line("reference", "交易编号"), fields::line("title", "交易名称"),
          fields::lines("goods", "货物或服务", 2, 5),
          tradeDefaulted(fields::line("origin", "原产国/地区代码"), "CN"),
          fields::line("destination", "目的国/地区代码"), fields::line("endUser", "最终用户"),
          fields::lines("endUse", "最终用途", 2, 5), fields::line("hsCode", "HS 编码候选（可选）"),
          fields::line("exportCode", "出口管制编码候选（可选）"),
          fields::lines("basis", "分类依据（可选）", 2, 5), tradeRiskPicker(),
          fields::notice("编码仅为分类辅助，不执行海关申报或法律放行。")}},
    };
    return form;
}

std::vector<RegisterCheck> transactionCreateChecks()
{
    return {{checks::nonBlank({"reference", "title", "goods", "origin", "destination", "endUser", "endUse"}),
             "请补齐交易编号、名称、货物/服务、国家代码、最终用户和用途。"}};
}

EnterpriseTradeTransactionCreate transactionCreateBody(const RegisterFormState &state)
{
    EnterpriseTradeTransactionCreate body;
    body.transactionReference = state.upperTrimmed("reference");
    body.title = state.trimmed("title");
    body.goodsOrService = state.trimmed("goods");
    body.originCountry = state.upperTrimmed("origin");
    body.destinationCountry = state.upperTrimmed("destination");
    body.endUser = state.trimmed("endUser");
    body.endUse = state.trimmed("endUse");
    body.hsCodeCandidate = f05NilIfEmpty(state.text("hsCode"));
    body.exportControlCodeCandidate = f05NilIfEmpty(state.text("exportCode"));
    body.classificationBasis = f05NilIfEmpty(state.text("basis"));
    body.riskLevel = state.text("riskLevel");
    return body;
}

std::shared_ptr<const RegisterDescription>
contractCreateDescription(TradeSend<EnterpriseCrossBorderContractCreate> send)
{
    return tradeSheetDescription("新增跨境合同", "保存", 700, 760, contractCreateForm(),
                                 contractCreateChecks(), &contractCreateBody, std::move(send));
}

std::shared_ptr<const RegisterDescription>
transactionCreateDescription(TradeSend<EnterpriseTradeTransactionCreate> send)
{
    return tradeSheetDescription("新增贸易交易", "保存", 650, 650, transactionCreateForm(),
                                 transactionCreateChecks(), &transactionCreateBody, std::move(send));
}

} // namespace calderwick
