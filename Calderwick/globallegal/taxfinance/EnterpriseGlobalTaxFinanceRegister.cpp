#include "EnterpriseGlobalTaxFinanceRegister.h"

#include "Brannoway/support/Text.h"
#include "Calderwick/globallegal/taxfinance/EnterpriseGlobalTaxFinanceActions.h"
#include "Calderwick/registers/RegisterChecks.h"
#include "Calderwick/registers/RegisterKindOf.h"

namespace calderwick {

namespace {

using namespace brannoway;
using State = RegisterFormState;
using Field = RegisterField;
using Type = RegisterFieldType;

const LabelTable kStatuses{{{"inventory_only", "仅台账"},
                            {"information_insufficient", "信息不足"},
                            {"review_required", "待人工复核"}}};

// The guard: an e-mail address, an 11-digit mobile number standing alone, and a label of an
// identifier, account, person, amount or credential followed by a colon or an equals sign.
const std::vector<std::string_view> kGuardPatterns = {
    R"([A-Z0-9._%+-]+@[A-Z0-9.-]+\.[A-Z]{2,})",
    R"((?<![0-9])1[3-9][0-9]{9}(?![0-9]))",
    R"((?i)(tax[_ -]?id|tin|vat[_ -]?id|bank[_ -]?account|account[_ -]?number|iban|swift|bic|ubo|beneficial[_ -]?owner|exact[_ -]?amount|api[_ -]?key|token|password|private[_ -]?key|税号|纳税人识别号|银行账号|账户|受益所有人|姓名|证件|护照|电话|手机|邮箱|地址|口令|私钥|精确金额)\s*[:：=])",
};

// Form

Field line(std::string key, std::string label, RegisterModes modes = RegisterModes::Both)
{
    Field field{.type = Type::Line, .key = std::move(key), .label = std::move(label)};
    field.visibility.modes = modes;
    return field;
}

Field codes(std::string key, std::string label, std::string defaultValue, std::vector<std::string> options)
{
    return {.type = Type::CodePicker,
            .key = std::move(key),
            .label = std::move(label),
            .defaultValue = std::move(defaultValue),
            .codes = std::move(options)};
}

Field link(std::string key, std::string label, std::string source, std::string emptyOption)
{
    return {.type = Type::LinkPicker,
            .key = std::move(key),
            .label = std::move(label),
            .emptyOption = std::move(emptyOption),
            .linkSource = std::move(source)};
}

Field periodStart()
{
    return line("periodStart", "期间开始 YYYY-MM-DD");
}

Field periodEnd()
{
    return line("periodEnd", "期间结束（可选）");
}

RegisterForm form(const std::string &referenceLabel, RegisterFormSection kindSection)
{
    Field reason{
        .type = Type::Lines, .key = "reason", .label = "复评原因", .minimumLines = 2, .maximumLines = 5};
    reason.visibility.modes = RegisterModes::ReassessOnly;
    RegisterForm result;
    result.sections = {
        {"",
         {{.type = Type::Notice,
           .label = "仅填受控分类与金额区间；禁止税号、账户、IBAN、SWIFT、受益所有人、精确金额、HTTP/"
                    "userinfo 和凭据。"}}},
        {"",
         {line("reference", referenceLabel, RegisterModes::CreateOnly),
          line("title", "标题（不得包含个人或金融标识）", RegisterModes::CreateOnly), reason}},
        std::move(kindSection),
        {"辖区、币种与金额",
         {line("jurisdiction", "适用辖区代码"), line("currency", "币种代码"),
          codes("amountBand", "金额区间", "unassessed",
                {"unassessed", "under_50k", "50k_to_250k", "250k_to_1m", "1m_to_10m", "over_10m",
                 "undisclosed"})}},
        {"规则与证据",
         {line("packID", "规则包 ID（可选）"), line("ruleVersion", "规则版本（可选）"),
          line("sourceID", "规则来源 ID（可选）"), line("sourceRuleVersion", "规则来源版本"),
          line("sourceURL", "规则来源 HTTPS URL"), line("evidenceID", "证据受控 ID（可选）"),
          line("evidenceSHA", "证据 SHA-256（可选）"), line("reviewerID", "复核人受控 ID（可选）"),
          line("evidenceURL", "证据 HTTPS URL")}},
    };
    return result;
}

// Checks

std::vector<RegisterCheck> commonChecks()
{
    static const RegisterPatterns patterns = compilePatterns(kGuardPatterns, true);
    using checks::allOf;
    using checks::onlyIn;
    return {
        {checks::guard({{"reference", RegisterModes::CreateOnly},
                        {"title", RegisterModes::CreateOnly},
                        {"reason", RegisterModes::ReassessOnly},
                        {"jurisdiction"},
                        {"currency"},
                        {"ruleVersion"},
                        {"sourceID"},
                        {"evidenceID"},
                        {"reviewerID"}},
                       patterns),
         "检测到疑似税号、账户、个人值、精确金额或凭据。"},
        {allOf({checks::currency("currency"), checks::nonBlank({"jurisdiction"})}),
         "请填写辖区和 3 位币种代码。"},
        {checks::https({"sourceURL", "evidenceURL"}), "URL 必须为无 userinfo 的 HTTPS。"},
        {checks::requiredWith("sourceID", "sourceRuleVersion"), "规则来源必须同时登记来源版本。"},
        {checks::sha256OrEmpty("evidenceSHA"), "证据摘要必须为 64 位 SHA-256。"},
        {onlyIn(RegisterModes::ReassessOnly, checks::atLeastCharacters("reason", 3)),
         "复评原因至少 3 个字符。"},
        {onlyIn(RegisterModes::CreateOnly, checks::nonBlank({"reference", "title"})), "请填写编号和标题。"},
        {checks::dateOrder("periodStart", "periodEnd"), "结束日期不能早于开始日期。"},
    };
}

// Bodies

/// The rule basis every body closes with: jurisdiction, currency, band, pack, version and the
/// two reference lists. A reassessment sends back the references the form does not show: the
/// form edits the first, the rest follow.
struct Basis
{
    std::string jurisdictionCode;
    std::string currencyCode;
    std::string amountBand;
    std::optional<std::string> rulePackID;
    std::optional<std::string> ruleVersion;
    std::vector<EnterpriseTaxFinanceRuleSourceReference> ruleSourceReferences;
    std::vector<EnterpriseTaxFinanceEvidenceReference> evidenceReferences;
};

Basis basis(const State &state, const EnterpriseTaxFinanceBoundary *kept)
{
    Basis result{state.upperTrimmed("jurisdiction"),
                 state.upperTrimmed("currency"),
                 state.text("amountBand"),
                 state.nilIfEmpty("packID"),
                 state.nilIfEmpty("ruleVersion"),
                 {},
                 {}};
    if (!state.trimmed("sourceID").empty())
        result.ruleSourceReferences.push_back(
            {state.trimmed("sourceID"), state.trimmed("sourceRuleVersion"), state.nilIfEmpty("sourceURL")});
    if (!state.trimmed("evidenceSHA").empty())
        result.evidenceReferences.push_back(
            {state.nilIfEmpty("evidenceID"), brannoway::text::asciiLowercased(state.trimmed("evidenceSHA")),
             state.nilIfEmpty("reviewerID"), state.nilIfEmpty("evidenceURL")});
    if (kept != nullptr) {
        const auto follow = [](auto &into, const auto &from) {
            if (from.size() > 1)
                into.insert(into.end(), from.begin() + 1, from.end());
        };
        follow(result.ruleSourceReferences, kept->ruleSourceReferences);
        follow(result.evidenceReferences, kept->evidenceReferences);
    }
    return result;
}

template <typename Body> void closeWith(Body &body, Basis basis)
{
    body.jurisdictionCode = std::move(basis.jurisdictionCode);
    body.currencyCode = std::move(basis.currencyCode);
    body.amountBand = std::move(basis.amountBand);
    body.rulePackID = std::move(basis.rulePackID);
    body.ruleVersion = std::move(basis.ruleVersion);
    body.ruleSourceReferences = std::move(basis.ruleSourceReferences);
    body.evidenceReferences = std::move(basis.evidenceReferences);
}

template <typename Body> void openReassessment(Body &body, const State &state, std::int64_t version)
{
    body.expectedVersion = version;
    body.reassessmentReason = state.trimmed("reason");
}

/// The body of the mode from `facts(body)`, bound to the kind's create or reassess action.
template <typename Record, typename Create, typename Reassessment, typename Facts>
std::function<RegisterWrite(const RegisterEditorInput &)>
writes(std::function<Record(const std::string &, const Create &, std::stop_token)> create,
       std::function<Record(const std::string &, const Reassessment &, std::stop_token)> reassess,
       RegisterRowFacts<Record> rowFacts, Facts facts)
{
    return [=](const RegisterEditorInput &input) -> RegisterWrite {
        const State &state = input.state;
        const auto saved = [rowFacts](Record record) {
            RegisterRow row = rowFacts(record);
            return rowOf(std::move(record), std::move(row));
        };
        if (input.record == nullptr) {
            Create body;
            facts(body, state);
            closeWith(body, basis(state, nullptr));
            return [=, projectID = input.projectID](std::stop_token stop) {
                return saved(create(projectID, body, std::move(stop)));
            };
        }
        const Record &record = recordOf<Record>(*input.record);
        Reassessment body;
        openReassessment(body, state, record.boundary.version);
        facts(body, state);
        closeWith(body, basis(state, &record.boundary));
        return [=, id = record.boundary.id](std::stop_token stop) { return saved(reassess(id, body, stop)); };
    };
}

/// Copies the boundary's part of a record into the form.
void populateBoundary(const EnterpriseTaxFinanceBoundary &boundary, State &state)
{
    state.set("jurisdiction", boundary.jurisdictionCode);
    state.set("currency", boundary.currencyCode);
    state.set("amountBand", boundary.amountBand);
    state.set("packID", boundary.rulePackID.value_or(""));
    state.set("ruleVersion", boundary.ruleVersion.value_or(""));
    const auto *source =
        boundary.ruleSourceReferences.empty() ? nullptr : &boundary.ruleSourceReferences.front();
    state.set("sourceID", source ? source->sourceID : "");
    state.set("sourceRuleVersion", source ? source->ruleVersion : "");
    state.set("sourceURL", source ? source->sourceURL.value_or("") : "");
    const auto *evidence =
        boundary.evidenceReferences.empty() ? nullptr : &boundary.evidenceReferences.front();
    state.set("evidenceID", evidence ? evidence->evidenceID.value_or("") : "");
    state.set("evidenceSHA", evidence ? evidence->sha256 : "");
    state.set("reviewerID", evidence ? evidence->reviewerID.value_or("") : "");
    state.set("evidenceURL", evidence ? evidence->sourceURL.value_or("") : "");
}

template <typename Record> RegisterRow boundaryRow(const Record &record, std::string title, std::string facts)
{
    return {.id = record.boundary.id,
            .title = std::move(title),
            .facts = std::move(facts),
            .statusCode = record.boundary.status,
            .version = record.boundary.version,
            .alarm = record.boundary.violatesDecisionBoundary()};
}

RegisterKind kind(std::string key, std::string prefix, std::string createTitle, std::string referenceLabel,
                  std::string historySuffix, RegisterFormSection section, RegisterCheck kindCheck)
{
    RegisterKind result;
    result.key = std::move(key);
    result.targetPrefix = std::move(prefix);
    result.createTitle = createTitle;
    result.sectionTitle = std::move(createTitle);
    result.referenceLabel = referenceLabel;
    result.historySuffix = std::move(historySuffix);
    result.form = form(referenceLabel, std::move(section));
    result.checksBeforeBusy = commonChecks();
    result.checksAfterBusy = {std::move(kindCheck)};
    result.bodyStage = RegisterBodyStage::AfterBusy;
    return result;
}

RegisterKind exposureKind(const EnterpriseGlobalTaxFinanceActions &actions)
{
    using Record = EnterpriseTaxExposureAssessment;
    RegisterKind result =
        kind("exposure", "exposure-", "税务暴露", "暴露评估编号", " · 税务暴露历史",
             {"税务暴露",
              {codes("exposureType", "暴露类型", "corporate_income_tax",
                     {"corporate_income_tax", "indirect_tax", "withholding_tax", "payroll_tax",
                      "permanent_establishment", "customs_duty", "other"}),
               periodStart(), periodEnd(), link("entityID", "关联海外实体（可选）", "entities", "无"),
               link("workforceID", "关联用工台账（可选）", "engagements", "无"),
               link("transactionID", "关联贸易交易（可选）", "transactions", "无")}},
             {checks::nonBlank({"periodStart"}), "请填写税务期间。"});
    const RegisterRowFacts<Record> facts = [](const Record &record) {
        RegisterRow row =
            boundaryRow(record, record.title,
                        joinedFacts({record.assessmentReference, record.exposureType,
                                     record.boundary.currencyCode + "/" + record.boundary.amountBand}));
        row.linkLabel = joinedFacts({record.assessmentReference, record.title});
        return row;
    };
    bindRegisterKind<Record, EnterpriseTaxFinanceRevision>(result, actions.listExposures,
                                                           actions.exposureRevisions, facts);
    result.populate = [](const RegisterRow &row, State &state) {
        const Record &record = recordOf<Record>(row);
        state.set("reference", record.assessmentReference);
        state.set("title", record.title);
        state.set("exposureType", record.exposureType);
        state.set("periodStart", record.taxPeriodStart);
        state.set("periodEnd", record.taxPeriodEnd.value_or(""));
        state.set("entityID", record.entityID.value_or(""));
        state.set("workforceID", record.workforceEngagementID.value_or(""));
        state.set("transactionID", record.tradeTransactionID.value_or(""));
        populateBoundary(record.boundary, state);
    };
    result.buildWrite = writes<Record>(actions.createExposure, actions.reassessExposure, facts,
                                       [](auto &body, const State &state) {
                                           if constexpr (requires { body.title; }) {
                                               body.assessmentReference = state.upperTrimmed("reference");
                                               body.title = state.trimmed("title");
                                           }
                                           body.exposureType = state.text("exposureType");
                                           body.taxPeriodStart = state.trimmed("periodStart");
                                           body.taxPeriodEnd = state.nilIfEmpty("periodEnd");
                                           body.entityID = state.selectionOrNil("entityID");
                                           body.workforceEngagementID = state.selectionOrNil("workforceID");
                                           body.tradeTransactionID = state.selectionOrNil("transactionID");
                                       });
    return result;
}

RegisterKind obligationKind(const EnterpriseGlobalTaxFinanceActions &actions)
{
    using Record = EnterpriseTaxComplianceObligation;
    RegisterKind result =
        kind("obligation", "obligation-", "税务义务", "义务编号", " · 税务义务历史",
             {"税务义务",
              {link("taxExposureID", "关联真实税务暴露", "exposure", "请选择"),
               codes("obligationType", "义务类型", "registration",
                     {"registration", "filing", "payment", "withholding", "reporting", "documentation",
                      "record_retention", "other"}),
               periodStart(), periodEnd()}},
             {checks::allOf({checks::selected("taxExposureID"), checks::nonBlank({"periodStart"})}),
              "请选择真实税务暴露并填写期间。"});
    result.prerequisites = {{"exposure", 1}};
    const RegisterRowFacts<Record> facts = [](const Record &record) {
        return boundaryRow(record, record.title,
                           joinedFacts({record.obligationReference, record.obligationType}) + " · 暴露 " +
                               record.taxExposureID);
    };
    bindRegisterKind<Record, EnterpriseTaxFinanceRevision>(result, actions.listObligations,
                                                           actions.obligationRevisions, facts);
    result.populate = [](const RegisterRow &row, State &state) {
        const Record &record = recordOf<Record>(row);
        state.set("reference", record.obligationReference);
        state.set("title", record.title);
        state.set("taxExposureID", record.taxExposureID);
        state.set("obligationType", record.obligationType);
        state.set("periodStart", record.periodStart);
        state.set("periodEnd", record.periodEnd.value_or(""));
        populateBoundary(record.boundary, state);
    };
    result.buildWrite = writes<Record>(actions.createObligation, actions.reassessObligation, facts,
                                       [](auto &body, const State &state) {
                                           if constexpr (requires { body.title; }) {
                                               body.obligationReference = state.upperTrimmed("reference");
                                               body.title = state.trimmed("title");
                                           }
                                           body.taxExposureID = state.text("taxExposureID");
                                           body.obligationType = state.text("obligationType");
                                           body.periodStart = state.trimmed("periodStart");
                                           body.periodEnd = state.nilIfEmpty("periodEnd");
                                       });
    return result;
}

RegisterKind arrangementKind(const EnterpriseGlobalTaxFinanceActions &actions)
{
    using Record = EnterpriseTransferPricingArrangement;
    RegisterKind result =
        kind("arrangement", "arrangement-", "转让定价", "安排编号", " · 转让定价历史",
             {"转让定价安排",
              {link("sourceEntityID", "来源实体", "entities", "请选择"),
               link("counterpartyEntityID", "交易对方实体（必须不同）", "entities", "请选择"),
               codes("arrangementType", "安排类型", "services",
                     {"goods", "services", "financing", "intellectual_property", "cost_sharing", "guarantee",
                      "other"}),
               codes("pricingMethod", "定价方法类别", "unassessed",
                     {"cup", "resale_price", "cost_plus", "tnm", "profit_split", "other", "unassessed"}),
               periodStart(), periodEnd()}},
             {checks::allOf({checks::distinctSelections("sourceEntityID", "counterpartyEntityID"),
                             checks::nonBlank({"periodStart"})}),
              "请选择同项目中两个不同实体并填写期间。"});
    result.prerequisites = {{"entities", 2}};
    const RegisterRowFacts<Record> facts = [](const Record &record) {
        return boundaryRow(
            record, record.title,
            joinedFacts({record.arrangementReference, record.arrangementType, record.pricingMethodCategory}));
    };
    bindRegisterKind<Record, EnterpriseTaxFinanceRevision>(result, actions.listArrangements,
                                                           actions.arrangementRevisions, facts);
    result.populate = [](const RegisterRow &row, State &state) {
        const Record &record = recordOf<Record>(row);
        state.set("reference", record.arrangementReference);
        state.set("title", record.title);
        state.set("sourceEntityID", record.sourceEntityID);
        state.set("counterpartyEntityID", record.counterpartyEntityID);
        state.set("arrangementType", record.arrangementType);
        state.set("pricingMethod", record.pricingMethodCategory);
        state.set("periodStart", record.periodStart);
        state.set("periodEnd", record.periodEnd.value_or(""));
        populateBoundary(record.boundary, state);
    };
    result.buildWrite = writes<Record>(actions.createArrangement, actions.reassessArrangement, facts,
                                       [](auto &body, const State &state) {
                                           if constexpr (requires { body.title; }) {
                                               body.arrangementReference = state.upperTrimmed("reference");
                                               body.title = state.trimmed("title");
                                           }
                                           body.sourceEntityID = state.text("sourceEntityID");
                                           body.counterpartyEntityID = state.text("counterpartyEntityID");
                                           body.arrangementType = state.text("arrangementType");
                                           body.pricingMethodCategory = state.text("pricingMethod");
                                           body.periodStart = state.trimmed("periodStart");
                                           body.periodEnd = state.nilIfEmpty("periodEnd");
                                       });
    return result;
}

RegisterKind fundFlowKind(const EnterpriseGlobalTaxFinanceActions &actions)
{
    using Record = EnterpriseFundFlowPlan;
    RegisterKind result =
        kind("fund", "fund-", "资金流计划", "计划编号", " · 资金流计划历史",
             {"资金流计划",
              {link("sourceEntityID", "来源实体", "entities", "请选择"),
               link("destinationEntityID", "目的实体", "entities", "请选择"),
               codes("flowType", "资金流类型", "trade_payment",
                     {"capital_contribution", "dividend", "intercompany_loan", "service_fee", "royalty",
                      "trade_payment", "reimbursement", "other"}),
               codes("bankingChannel", "银行通道类别", "unassessed",
                     {"commercial_bank", "payment_institution", "treasury_center", "escrow", "other",
                      "unassessed"}),
               line("plannedDate", "计划日期 YYYY-MM-DD")}},
             {checks::allOf({checks::distinctSelections("sourceEntityID", "destinationEntityID"),
                             checks::nonBlank({"plannedDate"})}),
              "请选择同项目中两个不同实体并填写计划日期。"});
    result.prerequisites = {{"entities", 2}};
    const RegisterRowFacts<Record> facts = [](const Record &record) {
        return boundaryRow(record, record.title,
                           joinedFacts({record.planReference, record.flowType, record.plannedDate}));
    };
    bindRegisterKind<Record, EnterpriseTaxFinanceRevision>(result, actions.listFundFlows,
                                                           actions.fundFlowRevisions, facts);
    result.populate = [](const RegisterRow &row, State &state) {
        const Record &record = recordOf<Record>(row);
        state.set("reference", record.planReference);
        state.set("title", record.title);
        state.set("sourceEntityID", record.sourceEntityID);
        state.set("destinationEntityID", record.destinationEntityID);
        state.set("flowType", record.flowType);
        state.set("bankingChannel", record.bankingChannelCategory);
        state.set("plannedDate", record.plannedDate);
        populateBoundary(record.boundary, state);
    };
    result.buildWrite = writes<Record>(actions.createFundFlow, actions.reassessFundFlow, facts,
                                       [](auto &body, const State &state) {
                                           if constexpr (requires { body.title; }) {
                                               body.planReference = state.upperTrimmed("reference");
                                               body.title = state.trimmed("title");
                                           }
                                           body.sourceEntityID = state.text("sourceEntityID");
                                           body.destinationEntityID = state.text("destinationEntityID");
                                           body.flowType = state.text("flowType");
                                           body.bankingChannelCategory = state.text("bankingChannel");
                                           body.plannedDate = state.trimmed("plannedDate");
                                       });
    return result;
}

} // namespace

std::string f09Status(const std::string &code)
{
    return kStatuses.labelOf(code);
}

std::shared_ptr<const RegisterDescription>
enterpriseGlobalTaxFinanceDescription(const EnterpriseGlobalTaxFinanceActions &actions)
{
    auto description = std::make_shared<RegisterDescription>();
    description->featureNumber = "09";
    description->notice =
        "仅登记辖区、期间/日期、币种、金额区间、受控类别和 SHA/HTTPS "
        "证据；不保存税号、账户、IBAN/SWIFT、受益所有人、精确金额或凭据。六项执行结论必须保持 false。";
    description->noReadDescription = "企业子账号不会请求财税与资金接口。";
    description->emptySymbol = "banknote";
    description->alarmText = "异常：服务端越过 F09 六项 false 边界，请停止操作";
    description->statuses = kStatuses;
    description->kinds = {exposureKind(actions), obligationKind(actions), arrangementKind(actions),
                          fundFlowKind(actions)};
    description->lookups = {
        registerLookup<EnterpriseGlobalEntity>(
            "entities", actions.listEntities,
            [](const EnterpriseGlobalEntity &entity) {
                return joinedFacts({entity.entityReference, entity.entityName});
            }),
        registerLookup<EnterpriseWorkforceEngagement>(
            "engagements", actions.listEngagements,
            [](const EnterpriseWorkforceEngagement &engagement) {
                return joinedFacts({engagement.engagementReference, engagement.title});
            }),
        registerLookup<EnterpriseTradeTransaction>(
            "transactions", actions.listTransactions,
            [](const EnterpriseTradeTransaction &transaction) {
                return joinedFacts({transaction.transactionReference, transaction.title});
            }),
    };
    description->history.notice = "仅显示版本、变更类型、原因、时间与 SHA-256；客户端不读取快照正文。";
    return description;
}

} // namespace calderwick
