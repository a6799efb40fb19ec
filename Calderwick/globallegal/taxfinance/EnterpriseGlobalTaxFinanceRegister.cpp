/*
 * Describes the F09 tax and finance register to the register kernel. There are four record kinds,
 * each built by kind() from a shared form, the shared guard and basis checks, and one check of its
 * own. Each exposureKind-style builder then adds its form section, any prerequisites, and the rows
 * that bind form keys to the service's record, create and reassessment types.
 * enterpriseGlobalTaxFinanceDescription bundles the kinds with the notices, the manual-review
 * status labels and three lookups that feed the link pickers.
 */
#include "EnterpriseGlobalTaxFinanceRegister.h"

#include "Calderwick/globallegal/kit/EnterpriseGovernanceKit.h"
#include "Calderwick/globallegal/taxfinance/EnterpriseGlobalTaxFinanceActions.h"
#include "Calderwick/registers/RegisterChecks.h"
#include "Calderwick/registers/RegisterRecordKind.h"

namespace calderwick {

namespace {

// The guard: an e-mail address, an 11-digit mobile number standing alone, and a label of an
// identifier, account, person, amount or credential followed by a colon or an equals sign.
const std::vector<std::string_view> kGuardPatterns = {
    kGuardEmailPattern,
    kGuardMobilePattern,
    R"((?i)(tax[_ -]?id|tin|vat[_ -]?id|bank[_ -]?account|account[_ -]?number|iban|swift|bic|ubo|beneficial[_ -]?owner|exact[_ -]?amount|api[_ -]?key|token|password|private[_ -]?key|税号|纳税人识别号|银行账号|账户|受益所有人|姓名|证件|护照|电话|手机|邮箱|地址|口令|私钥|精确金额)\s*[:：=])",
};

// Form

using fields::codes;
using fields::line;
using fields::link;

// Every kind's form keeps the same order: the notice, the identity fields under the kind's
// reference label, the kind's own section, then jurisdiction, currency and amount band, then rule
// and evidence references. Only the third section differs between kinds, and the band picker
// starts at "unassessed".
RegisterForm form(const std::string &referenceLabel, RegisterFormSection kindSection)
{
    RegisterForm result;
    result.sections = {
        {"",
         {fields::notice("仅填受控分类与金额区间；禁止税号、账户、IBAN、SWIFT、受益所有人、精确金额、HTTP/"
                         "userinfo 和凭据。")}},
        {"", fields::identity(referenceLabel, "标题（不得包含个人或金融标识）")},
        std::move(kindSection),
        {"辖区、币种与金额",
         {line("jurisdiction", "适用辖区代码"), line("currency", "币种代码"),
          codes("amountBand", "金额区间", "unassessed",
                {"unassessed", "under_50k", "50k_to_250k", "250k_to_1m", "1m_to_10m", "over_10m",
                 "undisclosed"})}},
        {"规则与证据", fields::references()},
    };
    return result;
}

// Shared by the exposure, obligation and arrangement forms. Its key is the one each of those
// kinds' nonBlank check and the common dateOrder check read.
RegisterField periodStart()
{
    return line("periodStart", "期间开始 YYYY-MM-DD");
}

// Optional end of the period; commonChecks pairs it with periodStart in its dateOrder check.
RegisterField periodEnd()
{
    return line("periodEnd", "期间结束（可选）");
}

// Checks

std::vector<RegisterCheck> commonChecks()
{
    // Compiled on the first call and reused afterwards, so the four kinds that each reach this
    // through kind() share one compiled set.
    static const RegisterPatterns patterns = compilePatterns(kGuardPatterns, true);
    // Reference and title are guarded only on create and reason only on reassessment; the other
    // guarded keys carry no mode. The basis checks require a jurisdiction, a currency code, and
    // HTTPS source and evidence URLs. The period order check sits in the later after group.
    return governanceChecks(
        {.guarded = {{"reference", RegisterModes::CreateOnly},
                     {"title", RegisterModes::CreateOnly},
                     {"reason", RegisterModes::ReassessOnly},
                     {"jurisdiction"},
                     {"currency"},
                     {"ruleVersion"},
                     {"sourceID"},
                     {"evidenceID"},
                     {"reviewerID"}},
         .patterns = patterns,
         .guardMessage = "检测到疑似税号、账户、个人值、精确金额或凭据。",
         .basis = {{checks::allOf({checks::currency("currency"), checks::nonBlank({"jurisdiction"})}),
                    "请填写辖区和 3 位币种代码。"},
                   {checks::https({"sourceURL", "evidenceURL"}), "URL 必须为无 userinfo 的 HTTPS。"}},
         .after = {{checks::dateOrder("periodStart", "periodEnd"), "结束日期不能早于开始日期。"}}});
}

// Records

template <typename Record, typename Create, typename Reassessment>
using TaxKind = RegisterRecordKind<Record, Create, Reassessment, brannoway::EnterpriseTaxFinanceRevision>;

/// The kind's own rows, then the jurisdiction, currency and band every tax and finance body
/// carries beside its rule basis.
template <typename Kind> std::vector<typename Kind::Field> withBand(std::vector<typename Kind::Field> rows)
{
    using Basis = brannoway::EnterpriseTaxFinanceBodyBasis;
    using Boundary = brannoway::EnterpriseTaxFinanceBoundary;
    // Appends the shared band rows after the kind's own rows, reusing the keys the form's
    // jurisdiction, currency and amount section uses. Each row pairs a form key with a basis
    // member and a boundary member. Jurisdiction and currency pass through bound::upperTrimmed;
    // amountBand has no binder.
    rows.insert(
        rows.end(),
        {{"jurisdiction", &Basis::jurisdictionCode, &Boundary::jurisdictionCode, &bound::upperTrimmed},
         {"currency", &Basis::currencyCode, &Boundary::currencyCode, &bound::upperTrimmed},
         {"amountBand", &Basis::amountBand, &Boundary::amountBand}});
    return rows;
}

// The key also forms the target prefix, so "exposure" yields "exposure-". The common checks run
// before the busy state and the kind's own check after it.
RegisterKind kind(std::string key, std::string createTitle, std::string referenceLabel,
                  std::string historySuffix, RegisterFormSection section, RegisterCheck kindCheck)
{
    // Designated initializers run in order, so createTitle is copied into .createTitle before it
    // is moved into .sectionTitle. referenceLabel is copied, not moved, because form() still reads
    // it afterwards.
    RegisterKind result{.key = key,
                        .targetPrefix = key + "-",
                        .createTitle = createTitle,
                        .sectionTitle = std::move(createTitle),
                        .referenceLabel = referenceLabel,
                        .historySuffix = std::move(historySuffix),
                        .form = form(referenceLabel, std::move(section)),
                        .checksBeforeBusy = commonChecks(),
                        .checksAfterBusy = {std::move(kindCheck)}};
    return result;
}

// Tax exposures need no other record first; they have no prerequisites. Their entity, engagement
// and transaction links are optional: each picker offers a "无" choice and binds through
// bound::selectionOrNil.
RegisterKind exposureKind(const EnterpriseGlobalTaxFinanceActions &actions)
{
    using Record = brannoway::EnterpriseTaxExposureAssessment;
    using Create = brannoway::EnterpriseTaxExposureAssessmentCreate;
    RegisterKind result =
        kind("exposure", "税务暴露", "暴露评估编号", " · 税务暴露历史",
             {"税务暴露",
              {codes("exposureType", "暴露类型", "corporate_income_tax",
                     {"corporate_income_tax", "indirect_tax", "withholding_tax", "payroll_tax",
                      "permanent_establishment", "customs_duty", "other"}),
               periodStart(), periodEnd(), link("entityID", "关联海外实体（可选）", "entities", "无"),
               link("workforceID", "关联用工台账（可选）", "engagements", "无"),
               link("transactionID", "关联贸易交易（可选）", "transactions", "无")}},
             {checks::nonBlank({"periodStart"}), "请填写税务期间。"});
    using Kind = TaxKind<Record, Create, brannoway::EnterpriseTaxExposureAssessmentReassessment>;
    using Terms = brannoway::EnterpriseTaxExposureTerms;
    bindRecordKind(
        result,
        Kind{.actions = actions.exposures,
             .reference = &Record::assessmentReference,
             .createReference = &Create::assessmentReference,
             .facts =
                 [](const Record &record) {
                     // The third fact joins currency and band with a slash; for example, "USD" and
                     // "under_50k" give "USD/under_50k".
                     return joinedFacts({record.assessmentReference, record.exposureType,
                                         record.boundary.currencyCode + "/" + record.boundary.amountBand});
                 },
             .linked = true,
             .fields =
                 withBand<Kind>({{"exposureType", &Terms::exposureType},
                                 {"periodStart", &Terms::taxPeriodStart, &bound::trimmed},
                                 {"periodEnd", &Terms::taxPeriodEnd},
                                 {"entityID", &Terms::entityID, &bound::selectionOrNil},
                                 {"workforceID", &Terms::workforceEngagementID, &bound::selectionOrNil},
                                 {"transactionID", &Terms::tradeTransactionID, &bound::selectionOrNil}})});
    return result;
}

// An obligation must point at a real exposure. Its picker reads the "exposure" kind's records, and
// the selected check together with the period check gate the save.
RegisterKind obligationKind(const EnterpriseGlobalTaxFinanceActions &actions)
{
    using Record = brannoway::EnterpriseTaxComplianceObligation;
    using Create = brannoway::EnterpriseTaxComplianceObligationCreate;
    RegisterKind result =
        kind("obligation", "税务义务", "义务编号", " · 税务义务历史",
             {"税务义务",
              {link("taxExposureID", "关联真实税务暴露", "exposure", "请选择"),
               codes("obligationType", "义务类型", "registration",
                     {"registration", "filing", "payment", "withholding", "reporting", "documentation",
                      "record_retention", "other"}),
               periodStart(), periodEnd()}},
             {checks::allOf({checks::selected("taxExposureID"), checks::nonBlank({"periodStart"})}),
              "请选择真实税务暴露并填写期间。"});
    // The prerequisite names the same source as the taxExposureID picker, with a count of 1. The
    // two-entity kinds below name "entities" with 2, matching their two pickers.
    result.prerequisites = {{"exposure", 1}};
    using Kind = TaxKind<Record, Create, brannoway::EnterpriseTaxComplianceObligationReassessment>;
    using Terms = brannoway::EnterpriseTaxComplianceObligationTerms;
    bindRecordKind(result,
                   Kind{.actions = actions.obligations,
                        .reference = &Record::obligationReference,
                        .createReference = &Create::obligationReference,
                        .facts =
                            [](const Record &record) {
                                // The exposure id is appended after joinedFacts, with its own " ·
                                // 暴露 " separator, rather than being passed in as a fact.
                                return joinedFacts({record.obligationReference, record.obligationType}) +
                                       " · 暴露 " + record.taxExposureID;
                            },
                        .fields = withBand<Kind>({{"taxExposureID", &Terms::taxExposureID},
                                                  {"obligationType", &Terms::obligationType},
                                                  {"periodStart", &Terms::periodStart, &bound::trimmed},
                                                  {"periodEnd", &Terms::periodEnd}})});
    return result;
}

// Source and counterparty come from the same entity lookup, and distinctSelections requires them
// to differ. The pricing method starts at "unassessed".
RegisterKind arrangementKind(const EnterpriseGlobalTaxFinanceActions &actions)
{
    using Record = brannoway::EnterpriseTransferPricingArrangement;
    using Create = brannoway::EnterpriseTransferPricingArrangementCreate;
    RegisterKind result =
        kind("arrangement", "转让定价", "安排编号", " · 转让定价历史",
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
    // Matches the two entity pickers that must hold different selections.
    result.prerequisites = {{"entities", 2}};
    using Kind = TaxKind<Record, Create, brannoway::EnterpriseTransferPricingArrangementReassessment>;
    using Terms = brannoway::EnterpriseTransferPricingArrangementTerms;
    bindRecordKind(result,
                   Kind{.actions = actions.arrangements,
                        .reference = &Record::arrangementReference,
                        .createReference = &Create::arrangementReference,
                        .facts =
                            [](const Record &record) {
                                return joinedFacts({record.arrangementReference, record.arrangementType,
                                                    record.pricingMethodCategory});
                            },
                        .fields = withBand<Kind>({{"sourceEntityID", &Terms::sourceEntityID},
                                                  {"counterpartyEntityID", &Terms::counterpartyEntityID},
                                                  {"arrangementType", &Terms::arrangementType},
                                                  {"pricingMethod", &Terms::pricingMethodCategory},
                                                  {"periodStart", &Terms::periodStart, &bound::trimmed},
                                                  {"periodEnd", &Terms::periodEnd}})});
    return result;
}

// Fund-flow plans use the key "fund", so their target prefix is "fund-". They carry a single
// trimmed plannedDate instead of the period fields, and require two distinct entities like
// arrangements.
RegisterKind fundFlowKind(const EnterpriseGlobalTaxFinanceActions &actions)
{
    using Record = brannoway::EnterpriseFundFlowPlan;
    using Create = brannoway::EnterpriseFundFlowPlanCreate;
    RegisterKind result =
        kind("fund", "资金流计划", "计划编号", " · 资金流计划历史",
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
    using Kind = TaxKind<Record, Create, brannoway::EnterpriseFundFlowPlanReassessment>;
    using Terms = brannoway::EnterpriseFundFlowPlanTerms;
    bindRecordKind(
        result, Kind{.actions = actions.fundFlows,
                     .reference = &Record::planReference,
                     .createReference = &Create::planReference,
                     .facts =
                         [](const Record &record) {
                             return joinedFacts({record.planReference, record.flowType, record.plannedDate});
                         },
                     .fields = withBand<Kind>({{"sourceEntityID", &Terms::sourceEntityID},
                                               {"destinationEntityID", &Terms::destinationEntityID},
                                               {"flowType", &Terms::flowType},
                                               {"bankingChannel", &Terms::bankingChannelCategory},
                                               {"plannedDate", &Terms::plannedDate, &bound::trimmed}})});
    return result;
}

} // namespace

// Kinds are listed in the order exposure, obligation, arrangement, fund flow. The lookup names
// "entities", "engagements" and "transactions" must match the sources the link fields name, or
// those pickers find no options.
std::shared_ptr<const RegisterDescription>
enterpriseGlobalTaxFinanceDescription(const EnterpriseGlobalTaxFinanceActions &actions)
{
    return governanceDescription(
        {.featureNumber = "09",
         .notice =
             "仅登记辖区、期间/日期、币种、金额区间、受控类别和 SHA/HTTPS "
             "证据；不保存税号、账户、IBAN/SWIFT、受益所有人、精确金额或凭据。六项执行结论必须保持 false。",
         .noReadDescription = "企业子账号不会请求财税与资金接口。",
         .emptySymbol = "banknote",
         .alarmText = "异常：服务端越过 F09 六项 false 边界，请停止操作",
         .historyNotice = "仅显示版本、变更类型、原因、时间与 SHA-256；客户端不读取快照正文。"},
        manualReviewStatusLabels(),
        {exposureKind(actions), obligationKind(actions), arrangementKind(actions), fundFlowKind(actions)},
        {
            entitiesLookup(actions.listEntities),
            registerLookup<brannoway::EnterpriseWorkforceEngagement>(
                "engagements", actions.listEngagements,
                [](const brannoway::EnterpriseWorkforceEngagement &engagement) {
                    // The picker label of an engagement is its reference and title, joined by
                    // joinedFacts.
                    return joinedFacts({engagement.engagementReference, engagement.title});
                }),
            registerLookup<brannoway::EnterpriseTradeTransaction>(
                "transactions", actions.listTransactions,
                [](const brannoway::EnterpriseTradeTransaction &transaction) {
                    // The picker label of a transaction is its reference and title, joined by
                    // joinedFacts.
                    return joinedFacts({transaction.transactionReference, transaction.title});
                }),
        });
}

} // namespace calderwick
