/*
 * Builds the trade register's editor sheets as data. Each sheet is made of four parts: a form of
 * sections whose fields are keyed by state names, an ordered list of checks paired with the
 * message shown when one fails, a function that reads the same keys back out of the form state
 * into a request body, and a description that ties these together. tradeSheetDescription makes
 * each description with a single "trade" kind, whose write builds the body from the state and
 * passes it to the caller's send. A key renamed in a form must also be renamed in its checks and
 * its body function, because all three address fields only by key.
 */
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

// Takes the field by value and returns the changed copy, so a factory result can get a default
// inline inside a section's brace list.
RegisterField tradeDefaulted(RegisterField field, std::string value)
{
    field.defaultValue = std::move(value);
    return field;
}

// Shared by the contract and transaction forms, so both write the code under "riskLevel" and both
// bodies read it back with text(). It starts on "unassessed", a code present in tradeRiskLevels.
RegisterField tradeRiskPicker()
{
    return fields::labelledCodes("riskLevel", "风险等级", "unassessed", tradeRiskLevels());
}

/// The eight clauses of a contract: state key, then label.
const std::vector<std::pair<std::string, std::string>> &tradeContractClauses()
{
    // A function-local static, built on first use. Its order fixes both the order of the clause
    // fields in contractCreateForm and the order of the clause keys that contractCreateChecks
    // appends. Each key must match the member that contractCreateBody fills.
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
    // Built mutable so it can be filled in, then returned as a pointer to const, so callers cannot
    // change a finished description.
    auto description = std::make_shared<RegisterDescription>();
    // Empties createWord, which leaves createConfirm as the only button wording this helper sets.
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
    // build and send move into the kind's closure. Each write then gets its own copy of send, so
    // buildWrite can be called more than once without using up the captured callables.
    kind.buildWrite = [build = std::move(build), send = std::move(send)](const RegisterEditorInput &input) {
        // The body is computed when buildWrite runs, in the init-capture, not when the write later
        // executes. The write therefore sends a snapshot of the state taken at that moment, and
        // build runs on the caller's thread.
        return RegisterWrite([send, body = build(input.state)](std::stop_token stop) {
            // If send throws, the exception leaves the write uncaught. On success the write yields
            // an empty RegisterRow, because these sheets create nothing the register shows from
            // the write itself.
            send(body, std::move(stop));
            return RegisterRow{};
        });
    };
    // Exactly one kind, so every sheet built here has a single form and a single write path.
    description->kinds.push_back(std::move(kind));
    return description;
}

/// A screening digest: exactly 64 of 0-9, a-f and A-F once trimmed.
bool tradeIsDigest(const RegisterFormState &state, const std::string &key)
{
    // sha256OrEmpty accepts a blank value, so the trimmed-emptiness test comes first to make the
    // digest mandatory. With it, a blank or all-space "evidenceSHA" fails this function even
    // though the library check alone would pass it.
    return !state.trimmed(key).empty() && checks::sha256OrEmpty(key)(state, RegisterEditorMode::Create);
}

/// Source checks run only for a formal source.
RegisterPredicate tradeForFormalSource(RegisterPredicate predicate)
{
    return [predicate = std::move(predicate)](const RegisterFormState &state, RegisterEditorMode mode) {
        // "none" short-circuits to true, so the wrapped check never runs without a formal source.
        // Any other value, including a code that is not in screeningSourceTypes, runs it.
        return state.text("dataSourceType") == "none" || predicate(state, mode);
    };
}

std::string tradeTargetLine(const EnterpriseProfessionalAssignmentTarget &target)
{
    // Example: title "A", resourceType "contract" and expectedVersion 3 give "A · contract · v3".
    return target.title + " · " + target.resourceType + " · v" + std::to_string(target.expectedVersion);
}

// Used by both the park assignment sheet and the contract review sheet. The single key
// "serviceOrderID" is what serviceOrderChecks tests and what parkAssignmentBody and
// contractReviewBody read.
RegisterForm tradeServiceOrderForm(std::string resourceLine, std::string notice)
{
    RegisterForm form;
    form.sections = {
        {"",
         {fields::caption(std::move(resourceLine)), fields::line("serviceOrderID", "真实服务订单 ID"),
          fields::notice(std::move(notice))}}};
    return form;
}

} // namespace

// The clause section is filled first, from the same list the checks use, so that it can be moved
// in as the third of the four sections.
RegisterForm contractCreateForm()
{
    RegisterFormSection clauses{"结构化条款", {}};
    for (const auto &[key, label] : tradeContractClauses())
        clauses.fields.push_back(fields::lines(key, label, 2, 5));
    // The defaults "zh-CN, en" for languages and "zh-CN" for governingLanguage let a contract pass
    // both checks without the user typing those fields.
    RegisterForm form;
    form.sections = {
        {"合同",
         {fields::line("reference", "合同编号"), fields::line("title", "合同名称"),
          fields::labelledCodes("contractType", "合同类型", "sales", contractTypes()),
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
    // Five named keys plus the eight clause keys. A clause added to tradeContractClauses therefore
    // becomes required with no edit here.
    std::vector<std::string> required{"reference", "title", "applicableLaw", "disputeResolution",
                                      "governingLanguage"};
    for (const auto &clause : tradeContractClauses())
        required.push_back(clause.first);
    return {
        {checks::nonBlank(std::move(required)), "请补齐所有必填合同字段。"},
        {[](const RegisterFormState &state, RegisterEditorMode) {
             // Tests the split list rather than the raw text, so this check agrees with what
             // contractCreateBody sends as languages.
             return !splitTradeValues(state.text("languages")).empty();
         },
         "请至少填写一种合同语言。"},
    };
}

EnterpriseCrossBorderContractCreate contractCreateBody(const RegisterFormState &state)
{
    EnterpriseCrossBorderContractCreate body;
    // Only the reference goes through upperTrimmed. Free-text fields are just trimmed, and the
    // picker codes in contractType and riskLevel are read untouched with text().
    body.contractReference = state.upperTrimmed("reference");
    body.title = state.trimmed("title");
    body.contractType = state.text("contractType");
    body.languages = splitTradeValues(state.text("languages"));
    body.applicableLaw = state.trimmed("applicableLaw");
    body.disputeResolution = state.trimmed("disputeResolution");
    // f05NilIfEmpty trims first, so an all-space entry is sent as no value rather than an empty
    // string.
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

// A single untitled section. origin starts as "CN", so the required origin check passes unless the
// user clears it.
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
    // The HS code, export code and basis keys are left out, and the body sends those three as
    // optional values.
    return {{checks::nonBlank({"reference", "title", "goods", "origin", "destination", "endUser", "endUse"}),
             "请补齐交易编号、名称、货物/服务、国家代码、最终用户和用途。"}};
}

EnterpriseTradeTransactionCreate transactionCreateBody(const RegisterFormState &state)
{
    EnterpriseTradeTransactionCreate body;
    // The reference and both country codes are upper-cased after trimming. For example, " cn "
    // becomes "CN".
    body.transactionReference = state.upperTrimmed("reference");
    body.title = state.trimmed("title");
    body.goodsOrService = state.trimmed("goods");
    body.originCountry = state.upperTrimmed("origin");
    body.destinationCountry = state.upperTrimmed("destination");
    body.endUser = state.trimmed("endUser");
    body.endUse = state.trimmed("endUse");
    // Each optional candidate becomes nullopt when it is blank after trimming, and the trimmed
    // text otherwise.
    body.hsCodeCandidate = f05NilIfEmpty(state.text("hsCode"));
    body.exportControlCodeCandidate = f05NilIfEmpty(state.text("exportCode"));
    body.classificationBasis = f05NilIfEmpty(state.text("basis"));
    body.riskLevel = state.text("riskLevel");
    return body;
}

RegisterForm screeningCreateForm(const brannoway::EnterpriseTradeTransaction &transaction, bool parkMode)
{
    // The visibility lists every source code except "none", so a source type added to
    // screeningSourceTypes shows the formal fields with no change here.
    RegisterVisibility formalOnly{.field = "dataSourceType"};
    for (const auto &[code, label] : screeningSourceTypes()) {
        if (code != "none")
            formalOnly.values.push_back(code);
    }
    // Captures formalOnly by reference. It is only called within the initializer below, while
    // formalOnly is still alive, and each call copies the visibility into its field.
    const auto formal = [&formalOnly](RegisterField field) {
        field.visibility = formalOnly;
        return field;
    };
    RegisterForm form;
    form.sections = {
        {"筛查主体",
         {fields::caption("交易：" + transaction.transactionReference + " · " + transaction.title),
          fields::labelledCodes("subjectType", "主体类型", "company", screeningSubjectTypes()),
          fields::line("subjectName", "主体名称"), fields::line("aliases", "别名（逗号分隔）"),
          fields::lines("ownership", "所有权摘要（可选）", 2, 5)}},
        {"受控来源",
         {fields::labelledCodes("dataSourceType", "数据来源类型", "none", screeningSourceTypes()),
          formal(fields::line("listVersion", "名单版本")), formal(fields::line("sourceID", "受控来源编号")),
          formal(fields::line("sourceURL", "来源 HTTPS URL（可选）")),
          formal(fields::line("evidenceSHA", "外部结果 SHA-256")),
          fields::labelledCodes("matchStatus", "匹配状态", "not_screened", screeningMatchStatuses()),
          fields::lines("matchReasons", "匹配理由（逗号或换行分隔）", 2, 5)}},
        {"",
         {fields::notice(
             parkMode ? "园区端 formal_source_verified 固定为 false；服务请求或外部记录不代表专业结论。"
                      : "缺少名单版本、受控来源或外部结果摘要时，只能登记为信息不足。")}},
    };
    return form;
}

std::vector<RegisterCheck> screeningCreateChecks()
{
    // The checks run in this order: the subject name first, then the formal-source identifiers and
    // digest, then the address. Each failure has its own message.
    return {
        {checks::nonBlank({"subjectName"}), "请填写筛查主体名称。"},
        {tradeForFormalSource([](const RegisterFormState &state, RegisterEditorMode mode) {
             // Both identifiers and a valid digest are required together, so one message covers a
             // failure in any of the three.
             return checks::nonBlank({"listVersion", "sourceID"})(state, mode) &&
                    tradeIsDigest(state, "evidenceSHA");
         }),
         "正式筛查必须填写名单版本、受控来源编号和有效的外部结果 SHA-256。"},
        {tradeForFormalSource([](const RegisterFormState &state, RegisterEditorMode mode) {
             // The scheme is matched as written; the kernel's test adds a host and no user information.
             const std::string url = state.trimmed("sourceURL");
             // Inside tradeForFormalSource, so with source type "none" a typed address is never
             // tested. screeningCreateBody drops it in that case as well.
             return url.empty() || (url.starts_with("https://") && checks::https({"sourceURL"})(state, mode));
         }),
         "名单来源地址必须使用 HTTPS。"},
    };
}

brannoway::EnterprisePartyScreeningCreate screeningCreateBody(const RegisterFormState &state)
{
    brannoway::EnterprisePartyScreeningCreate body;
    body.subjectType = state.text("subjectType");
    body.subjectName = state.trimmed("subjectName");
    body.aliases = splitTradeValues(state.text("aliases"));
    // Ownership is sent only when non-blank, as a JSON string under the single key "summary".
    // Otherwise ownershipSnapshot stays untouched.
    if (const std::string ownership = state.trimmed("ownership"); !ownership.empty())
        body.ownershipSnapshot.emplace("summary",
                                       brannoway::JSONValue(brannoway::JSONValue::Value(ownership)));
    body.dataSourceType = state.text("dataSourceType");
    // The list version is read whatever the source type. Only the source reference and the
    // evidence below depend on the type being something other than "none".
    body.listVersion = f05NilIfEmpty(state.text("listVersion"));
    if (body.dataSourceType != "none") {
        // sourceID is trimmed, and the address becomes nullopt when blank, so an optional address
        // never reaches the service as an empty string.
        body.sourceRefs.push_back({state.trimmed("sourceID"), f05NilIfEmpty(state.text("sourceURL"))});
        brannoway::EnterpriseGlobalEvidenceReference evidence;
        // Lower-cased after trimming, so a digest accepted in mixed case is sent in one canonical
        // form.
        evidence.sha256 = state.lowerTrimmed("evidenceSHA");
        body.externalResultEvidence = std::move(evidence);
    }
    body.matchStatus = state.text("matchStatus");
    body.matchReasons = splitTradeValues(state.text("matchReasons"));
    return body;
}

// The caption shows the subject, the match-status label and the version, for example "X · 无匹配 ·
// v2" for no_match at version 2.
RegisterForm screeningDispositionForm(const brannoway::EnterprisePartyScreening &item)
{
    RegisterForm form;
    form.sections = {
        {"",
         {fields::caption(item.subjectName + " · " + labelOf(screeningMatchStatuses(), item.matchStatus) +
                          " · v" + std::to_string(item.version)),
          fields::labelledCodes("targetStatus", "企业处置", "hold", screeningDispositionTargets()),
          fields::line("evidenceSHA", "证据 SHA-256（可选）"), fields::lines("reason", "处置理由", 2, 5),
          fields::notice("企业处置不包含专业放行；confirmed_match 不能被本客户端放行。")}},
    };
    return form;
}

std::vector<RegisterCheck> screeningDispositionChecks()
{
    // The reason's length is checked before the optional digest, so a short reason is reported
    // first.
    return {
        {checks::atLeastCharacters("reason", 3), "处置理由至少 3 个字符。"},
        {checks::sha256OrEmpty("evidenceSHA"), "证据摘要必须是 64 位 SHA-256。"},
    };
}

// expectedVersion comes from the caller; screeningDispositionDescription fixes it from the item
// when the description is built.
brannoway::EnterpriseScreeningDisposition screeningDispositionBody(const RegisterFormState &state,
                                                                   std::int64_t expectedVersion)
{
    brannoway::EnterpriseScreeningDisposition body;
    body.expectedVersion = expectedVersion;
    body.targetStatus = state.text("targetStatus");
    // A blank digest leaves evidenceRefs empty. Otherwise it holds exactly one reference with the
    // lower-cased digest.
    if (const std::string digest = state.lowerTrimmed("evidenceSHA"); !digest.empty()) {
        brannoway::EnterpriseGlobalEvidenceReference evidence;
        evidence.sha256 = digest;
        body.evidenceRefs.push_back(std::move(evidence));
    }
    body.decisionReason = state.trimmed("reason");
    return body;
}

RegisterForm companyAssignmentForm(const EnterpriseProfessionalAssignmentTarget &target,
                                   std::string validUntil)
{
    // Built directly as a DateTime field, because the fields helpers shown only make text lines.
    // The caller's string seeds it.
    RegisterField validity{.type = RegisterFieldType::DateTime,
                           .key = "validUntil",
                           .label = "分派有效期",
                           .defaultValue = std::move(validUntil)};
    RegisterForm form;
    form.sections = {{"",
                      {fields::caption(tradeTargetLine(target)), fields::line("lawFirmID", "已核验律所 ID"),
                       fields::line("reviewerID", "在职复核人用户 ID"), std::move(validity),
                       fields::notice("仅企业主可以创建。服务端会重新核验律所、在期 provisioning 与 active "
                                      "reviewer，并返回真实 assignment.id。")}}};
    return form;
}

std::vector<RegisterCheck> companyAssignmentChecks()
{
    // allOf combines the two length checks under one message, so either identifier's failure shows
    // the same text.
    return {{checks::allOf(
                 {checks::exactlyCharacters("lawFirmID", 36), checks::exactlyCharacters("reviewerID", 36)}),
             "律所 ID 与复核人用户 ID 必须是 36 位服务器标识。"}};
}

brannoway::EnterpriseProfessionalAssignmentCreate
companyAssignmentBody(const RegisterFormState &state, const EnterpriseProfessionalAssignmentTarget &target)
{
    // Positional initialization: the resource type and identifier come from the target, then both
    // trimmed identifiers, then validUntil read untrimmed with text().
    return {target.resourceType, target.resourceID, state.trimmed("lawFirmID"), state.trimmed("reviewerID"),
            state.text("validUntil")};
}

std::vector<RegisterCheck> serviceOrderChecks()
{
    // The trimmed identifier must be non-blank and at most 36 characters, unlike the exact 36
    // required for the company assignment's identifiers.
    return {{checks::allOf(
                 {checks::nonBlank({"serviceOrderID"}), checks::atMostCharacters("serviceOrderID", 36)}),
             "请填写不超过 36 个字符的真实服务订单 ID。"}};
}

RegisterForm parkAssignmentForm(const EnterpriseProfessionalAssignmentTarget &target)
{
    return tradeServiceOrderForm(tradeTargetLine(target),
                                 "复核人由 ServiceOrder、LegalMatter 和唯一 active ServiceAssignment "
                                 "在服务端派生；客户端不能指定律师。");
}

RegisterForm contractReviewForm(const brannoway::EnterpriseCrossBorderContract &item)
{
    return tradeServiceOrderForm(
        item.contractReference + " · " + item.title + " · v" + std::to_string(item.version),
        "服务端从真实订单、事项和唯一 active "
        "主办律师分派派生复核人；订单号只代表协作请求，不代表律所已复核、已通过或已放行。");
}

brannoway::EnterpriseParkProfessionalAssignmentCreate
parkAssignmentBody(const RegisterFormState &state, const EnterpriseProfessionalAssignmentTarget &target)
{
    // The version sent is the target's expectedVersion, taken when the description was built, not
    // anything read from the form.
    return {target.resourceType, target.resourceID, state.trimmed("serviceOrderID"), target.expectedVersion};
}

brannoway::EnterpriseParkContractReviewRequest contractReviewBody(const RegisterFormState &state,
                                                                  std::int64_t expectedVersion)
{
    // Positional: the version first, then the trimmed service order identifier.
    return {expectedVersion, state.trimmed("serviceOrderID")};
}

std::shared_ptr<const RegisterDescription>
contractCreateDescription(TradeSend<EnterpriseCrossBorderContractCreate> send)
{
    // The address of contractCreateBody converts to the std::function parameter because
    // type_identity_t keeps build out of template deduction. Body is deduced from send's type
    // alone.
    return tradeSheetDescription("新增跨境合同", "保存", 700, 760, contractCreateForm(),
                                 contractCreateChecks(), &contractCreateBody, std::move(send));
}

std::shared_ptr<const RegisterDescription>
transactionCreateDescription(TradeSend<EnterpriseTradeTransactionCreate> send)
{
    return tradeSheetDescription("新增贸易交易", "保存", 650, 650, transactionCreateForm(),
                                 transactionCreateChecks(), &transactionCreateBody, std::move(send));
}

std::shared_ptr<const RegisterDescription>
screeningCreateDescription(const brannoway::EnterpriseTradeTransaction &transaction, bool parkMode,
                           TradeSend<brannoway::EnterprisePartyScreeningCreate> send)
{
    return tradeSheetDescription("新建交易方筛查", "保存", 680, 680,
                                 screeningCreateForm(transaction, parkMode), screeningCreateChecks(),
                                 &screeningCreateBody, std::move(send));
}

std::shared_ptr<const RegisterDescription>
screeningDispositionDescription(const brannoway::EnterprisePartyScreening &item,
                                TradeSend<brannoway::EnterpriseScreeningDisposition> send)
{
    // The lambda copies item.version when the description is made, so the disposition carries that
    // version even if the list refreshes while the sheet is open.
    return tradeSheetDescription(
        "交易方筛查处置", "提交", 560, 420, screeningDispositionForm(item), screeningDispositionChecks(),
        [version = item.version](const RegisterFormState &state) {
            return screeningDispositionBody(state, version);
        },
        std::move(send));
}

std::shared_ptr<const RegisterDescription>
companyAssignmentDescription(const EnterpriseProfessionalAssignmentTarget &target, std::string validUntil,
                             TradeSend<brannoway::EnterpriseProfessionalAssignmentCreate> send)
{
    // The target is copied into the lambda, so the body still has its resource type and identifier
    // after the caller's target is gone.
    return tradeSheetDescription(
        "建立专业分派", "创建", 620, 470, companyAssignmentForm(target, std::move(validUntil)),
        companyAssignmentChecks(),
        [target](const RegisterFormState &state) { return companyAssignmentBody(state, target); },
        std::move(send));
}

std::shared_ptr<const RegisterDescription>
parkAssignmentDescription(const EnterpriseProfessionalAssignmentTarget &target,
                          TradeSend<brannoway::EnterpriseParkProfessionalAssignmentCreate> send)
{
    // The same single-field form and checks as the contract review sheet; only the body builder
    // and the notice differ.
    return tradeSheetDescription(
        "请求专业服务", "提交请求", 600, 390, parkAssignmentForm(target), serviceOrderChecks(),
        [target](const RegisterFormState &state) { return parkAssignmentBody(state, target); },
        std::move(send));
}

std::shared_ptr<const RegisterDescription>
contractReviewDescription(const brannoway::EnterpriseCrossBorderContract &item,
                          TradeSend<brannoway::EnterpriseParkContractReviewRequest> send)
{
    // The version is captured by value from the contract, as in the disposition sheet.
    return tradeSheetDescription(
        "发起专业服务请求", "提交请求", 580, 430, contractReviewForm(item), serviceOrderChecks(),
        [version = item.version](const RegisterFormState &state) {
            return contractReviewBody(state, version);
        },
        std::move(send));
}

} // namespace calderwick
