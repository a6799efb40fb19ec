/*
 * Describes the investment register (F14) to the register kernel. Unlike F12, it binds kinds
 * through its own `bindKind`. Each kind supplies a populate lambda, which copies record facts into
 * the form, and a facts lambda, which returns the kind's body arguments as a tuple. Create bodies
 * are built from reference and title, then the facts, then the rule block; reassessments replace
 * reference and title with version and reason. Every form carries all of `kDraftDefaults`, so
 * `commonChecks` can read keys that other kinds own. The description's load, row and save options
 * are changed after `governanceDescription` returns.
 */
#include "EnterpriseGlobalInvestmentRegister.h"

#include "Calderwick/globallegal/investment/EnterpriseGlobalInvestmentActions.h"
#include "Calderwick/globallegal/kit/EnterpriseGovernanceKit.h"
#include "Calderwick/registers/RegisterChecks.h"
#include "Calderwick/registers/RegisterRecordKind.h"

#include <algorithm>
#include <tuple>

namespace calderwick {

namespace f14 {

using State = RegisterFormState;
using fields::codes;
using fields::line;
using fields::link;

/// Comma lists are capped at this many codes.
constexpr std::size_t kListMaximum = 50;

// Form

/// Every state key of the editor that some kind shows, with its starting value: a kind's form
/// carries the others, so that the checks of every kind read them at their start.
const std::vector<std::pair<std::string, std::string>> kDraftDefaults = {
    {"buyerID", ""},
    {"targetID", ""},
    {"targetSHA", ""},
    {"transactionType", "acquisition"},
    {"countryCodes", ""},
    {"industry", ""},
    {"stage", "screening"},
    {"consideration", "undisclosed"},
    {"currency", "USD"},
    {"funding", "unassessed"},
    {"dataRoomSHA", ""},
    {"closeDate", ""},
    {"transactionID", ""},
    {"workstream", "corporate"},
    {"riskTier", "unassessed"},
    {"scopeSHA", ""},
    {"questionsSHA", ""},
    {"redFlagsSHA", ""},
    {"remediation", "none"},
    {"reviewStatus", "not_started"},
    {"approvalType", "foreign_investment"},
    {"approvalJurisdictions", ""},
    {"triggerStatus", "unassessed"},
    {"authorityCategory", ""},
    {"filingDeadline", ""},
    {"conditionCategory", "pre_closing"},
    {"planType", "closing"},
    {"milestone", "regulatory_approval"},
    {"ownerRole", ""},
    {"targetDate", ""},
    {"prerequisiteSHA", ""},
    {"progressStatus", "not_started"},
    {"completionSHA", ""},
};

/// The frame of every kind's form.
const GovernanceFormFrame kFrame{
    .notice = "只能填写受控类别、同项目真实关联和 SHA-256；禁止原始 IP/交易/数据室内容、目标/股东/UBO/"
              "员工值、精确金额、账户、资金路径、PII、HTTP/userinfo 与凭据。",
    .reasonMaximumLines = 0};

// Every F14 entity picker draws on the "entities" source, which the link check in `commonChecks`
// expects for buyerID and targetID.
RegisterField entityPicker(std::string key, std::string label)
{
    return link(std::move(key), std::move(label), "entities", "请选择");
}

/// The currency code, typed, starting on "USD".
RegisterField currencyField()
{
    // A plain line, not a choice, so any text can be typed; `currencyAsTyped` then rejects
    // anything other than three capitals.
    RegisterField field = line("currency", "币种代码");
    // Set after `line` so the field opens on "USD", the same value `kDraftDefaults` carries for
    // forms of other kinds.
    field.defaultValue = "USD";
    return field;
}

RegisterField transactionPicker()
{
    // The key transactionID is paired with the "transaction" kind in the link check, and three
    // kinds require it to be selected.
    return link("transactionID", "真实同项目投资交易", "transaction", "请选择");
}

// Checks

// The guard: raw deal and data-room material, personal and account values, fund routes and
// credentials anywhere in a controlled value; then any link.
const std::vector<std::string_view> kGuardPatterns = {
    R"((?i)(target[_ -]?name|shareholder|ubo|employee[_ -]?name|data[_ -]?room[_ -]?(file|document|content)|transaction[_ -]?(file|document|content)|exact[_ -]?amount|bank[_ -]?account|funds?[_ -]?(route|path)|api[_ -]?key|token|password|private[_ -]?key|bearer\s+|目标名称|股东|受益所有人|员工姓名|数据室原文|交易文件|精确金额|银行账户|资金路径|PII|凭据))",
    "://",
};

// Shared by the guard, jurisdiction, HTTPS and source-version checks, so any of them failing shows
// this one message.
const char *const kControlledMessage = "受控字段、规则来源版本或 HTTPS 不符合约束。";
// Shared by the reason-length and reference/title checks.
const char *const kIdentityMessage = "请补齐编号、摘要或复评原因。";

/// The checks of every kind before the busy flag, in order.
std::vector<RegisterCheck> commonChecks()
{
    // A function-local static: compiled on the first call and reused by every kind's
    // `commonChecks`.
    static const RegisterPatterns patterns = compilePatterns(kGuardPatterns, false);
    // Each digest key passes when blank. The digests a kind requires are made mandatory by that
    // kind's own check, for example targetSHA by `checks::sha256` in `transactionKind`.
    std::vector<RegisterPredicate> digests;
    for (const char *key : {"targetSHA", "dataRoomSHA", "scopeSHA", "questionsSHA", "redFlagsSHA",
                            "prerequisiteSHA", "completionSHA", "evidenceSHA"})
        digests.push_back(checks::sha256OrEmpty(key));
    // Built outside the returned list and moved into the last check's lambda, so it is evaluated
    // together with the buyer-versus-target test.
    RegisterLinkPredicate offered = checks::offered(
        {{"buyerID", "entities"}, {"targetID", "entities"}, {"transactionID", "transaction"}}, true);
    // The checks are listed in the order they run. Reference and title are guarded only on create
    // and reason only on reassess, matching which of them `buildWrite` puts into each body.
    return {
        {checks::guard({{"reference", RegisterModes::CreateOnly},
                        {"title", RegisterModes::CreateOnly},
                        {"reason", RegisterModes::ReassessOnly},
                        {"jurisdiction"},
                        {"packID"},
                        {"ruleVersion"},
                        {"industry"},
                        {"authorityCategory"},
                        {"ownerRole"},
                        {"sourceID"},
                        {"sourceRuleVersion"},
                        {"evidenceID"},
                        {"reviewerID"}},
                       patterns, RegisterTextForm::Trimmed),
         kControlledMessage},
        {checks::nonBlank({"jurisdiction"}), kControlledMessage},
        {checks::https({"sourceURL", "evidenceURL"}), kControlledMessage},
        {checks::requiredWith("sourceID", "sourceRuleVersion"), kControlledMessage},
        {checks::onlyIn(RegisterModes::ReassessOnly, checks::atLeastCharacters("reason", 3)),
         kIdentityMessage},
        {checks::onlyIn(RegisterModes::CreateOnly, checks::nonBlank({"reference", "title"})),
         kIdentityMessage},
        {checks::allOf(std::move(digests)), "摘要必须为 64 位 SHA-256。"},
        {.message = "只能选择当前项目真实且互不冲突的实体/交易。",
         .passesWithLinks =
             [offered = std::move(offered)](const RegisterEditorInput &input) {
                 // A blank target passes. A target equal to the buyer fails: buyer "e1" with
                 // target "e1" is rejected, while target "" is allowed.
                 const std::string &target = input.state.text("targetID");
                 // `offered` runs first, so both ids must also be real same-project values.
                 return offered(input) && (target.empty() || target != input.state.text("buyerID"));
             }},
    };
}

/// Three capitals as typed, after trimming: a code typed in lower case fails.
RegisterPredicate currencyAsTyped(std::string key)
{
    // The mode is ignored, so the rule holds on create and reassess alike.
    return [key = std::move(key)](const State &state, RegisterEditorMode) {
        // The text is only trimmed, never upper-cased, so " USD " passes while "usd" and "US"
        // fail. This keeps what the body sends through `upperTrimmed` identical to what was typed.
        const std::string code = state.trimmed(key);
        return code.size() == 3 && std::all_of(code.begin(), code.end(),
                                               [](char letter) { return letter >= 'A' && letter <= 'Z'; });
    };
}

// Bodies

/// The rule block of a body as checked: the jurisdiction upper-cased, the pack and version
/// absent when blank, one rule source and one evidence item from the form.
struct RuleBlock
{
    // Filled by `ruleBlock` from the upper-cased, trimmed jurisdiction field.
    std::string jurisdictionCode;
    std::optional<std::string> rulePackID;
    std::optional<std::string> ruleVersion;
    std::vector<brannoway::EnterpriseInvestmentRuleSourceReference> ruleSourceReferences;
    std::vector<brannoway::EnterpriseInvestmentEvidenceReference> evidenceReferences;

    // Returns copies of the members in the order both body types expect after the kind's own
    // facts; `buildWrite` appends this tuple last.
    [[nodiscard]] auto arguments() const
    {
        return std::make_tuple(jurisdictionCode, rulePackID, ruleVersion, ruleSourceReferences,
                               evidenceReferences);
    }
};

// Only the jurisdiction is set here; `sendReferences` fills the pack, version and reference lists
// from the same state.
RuleBlock ruleBlock(const State &state)
{
    RuleBlock block;
    block.jurisdictionCode = state.upperTrimmed("jurisdiction");
    sendReferences(block, state);
    return block;
}

std::vector<std::string> codeList(const State &state, const std::string &key)
{
    // The raw field text is passed; the splitting, sorting and cap are left to `f14List`, and the
    // case of codes is not changed here.
    return f14List(state.text(key), kListMaximum);
}

// Sends nothing when `nilIfEmpty` yields nothing; otherwise sends the trimmed digest in lower
// case, so a digest typed in capitals is stored lower-cased.
std::optional<std::string> optionalDigest(const State &state, const std::string &key)
{
    if (!state.nilIfEmpty(key))
        return std::nullopt;
    return state.lowerTrimmed(key);
}

// Fixes the revision type shared by all four investment kinds.
template <typename Record, typename Create, typename Reassessment>
using InvestmentKind =
    RegisterRecordKind<Record, Create, Reassessment, brannoway::EnterpriseInvestmentTransactionRevision>;

/// The kind's list, revisions, populate and body builder. `facts` gives the kind's own
/// arguments of both bodies as a tuple, in the bodies' order; `populate` copies the record's
/// own facts into the form.
template <typename Record, typename Create, typename Reassessment, typename Populate, typename Facts>
void bindKind(RegisterKind &kind, InvestmentKind<Record, Create, Reassessment> typed, Populate populate,
              Facts facts)
{
    // The typed kind is moved into one shared const object. All four closures capture that
    // pointer, so they share a single copy that outlives this call.
    auto shared = std::make_shared<const InvestmentKind<Record, Create, Reassessment>>(std::move(typed));
    // Each fetched record is moved into a row; the stop token is handed on to the store call.
    kind.list = [shared](const std::string &projectID, std::stop_token stop) {
        std::vector<RegisterRow> rows;
        for (Record &record : shared->actions.list(projectID, std::move(stop)))
            rows.push_back(recordRow(*shared, std::move(record)));
        return rows;
    };
    // Revisions come straight from the store call and are turned into rows by `revisionRows`.
    kind.revisions = [shared](const std::string &id, std::stop_token stop) {
        return revisionRows(shared->actions.revisions(id, std::move(stop)));
    };
    // Reference and title are set first, then the kind's own fields, then the jurisdiction and
    // boundary references that every investment record has.
    kind.populate = [shared, populate](const RegisterRow &row, State &state) {
        const Record &record = recordOf<Record>(row);
        state.set(fields::kReference, record.*shared->reference);
        state.set(fields::kTitle, record.*shared->title);
        populate(record, state);
        state.set("jurisdiction", record.boundary.jurisdictionCode);
        populateReferences(record.boundary, state);
    };
    // The rule block is read from the form on both paths; on reassess it first passes through
    // `keepFurtherReferences`.
    kind.buildWrite = [shared, facts](const RegisterEditorInput &input) -> RegisterWrite {
        const State &state = input.state;
        RuleBlock rule = ruleBlock(state);
        // A null record means the editor is creating; otherwise it is reassessing that row's
        // record.
        if (input.record == nullptr) {
            // The tuple order must match the body's parameter order: reference (e.g. " tx-01 "
            // becomes "TX-01"), trimmed title, the kind's facts, then the rule block.
            auto body = std::make_shared<const Create>(std::make_from_tuple<Create>(std::tuple_cat(
                std::make_tuple(state.upperTrimmed(fields::kReference), state.trimmed(fields::kTitle)),
                facts(state), rule.arguments())));
            // The body is held by a shared pointer to const, so the returned write closure can run
            // after this call and still own its arguments; the project id is captured by value.
            return [shared, body, projectID = input.projectID](std::stop_token stop) {
                return recordRow(*shared, shared->actions.create(projectID, *body, std::move(stop)));
            };
        }
        const Record &record = recordOf<Record>(*input.record);
        // Runs before the body is built, so whatever it changes in `rule` is part of the
        // reassessment that is sent.
        keepFurtherReferences(rule, record.boundary);
        // A reassessment starts with the record's current version and the trimmed reason, followed
        // by the same facts and rule tuples as a create.
        auto body = std::make_shared<const Reassessment>(std::make_from_tuple<Reassessment>(
            std::tuple_cat(std::make_tuple(record.version, state.trimmed(fields::kReason)), facts(state),
                           rule.arguments())));
        // Captures the record id by value, because the row the record came from may be gone by the
        // time the write runs.
        return [shared, body, id = record.id](std::stop_token stop) {
            return recordRow(*shared, shared->actions.reassess(id, *body, std::move(stop)));
        };
    };
}

// Each kind gets the same common checks plus exactly one kind check, passed after them.
RegisterKind kind(std::string key, std::string prefix, std::string createTitle, std::string sectionTitle,
                  std::string referenceLabel, std::string historySuffix,
                  std::vector<RegisterField> resourceFields, RegisterCheck kindCheck)
{
    RegisterKind result =
        governanceKind({.key = std::move(key),
                        .createTitle = std::move(createTitle),
                        .sectionTitle = std::move(sectionTitle),
                        .referenceLabel = std::move(referenceLabel),
                        .historySuffix = std::move(historySuffix),
                        .targetPrefix = std::move(prefix)},
                       kFrame, std::move(resourceFields), commonChecks(), {std::move(kindCheck)});
    // Replaces the carried keys with the full default list, so every form holds every kind's keys.
    // For example, an approval form still has buyerID as "", which the link check in
    // `commonChecks` reads and accepts as blank.
    result.form.carried = kDraftDefaults;
    return result;
}

RegisterKind transactionKind(const EnterpriseGlobalInvestmentActions &actions)
{
    using Record = brannoway::EnterpriseInvestmentTransaction;
    // The kind check requires a selected buyer, a valid target digest, a non-blank industry and a
    // currency of three capitals; the target entity and the data-room digest stay optional.
    RegisterKind result = kind(
        "transaction", "transaction-", "投资交易", "投资交易", "交易编号", " · 交易历史",
        {entityPicker("buyerID", "真实买方实体"), entityPicker("targetID", "真实目标实体（可选）"),
         line("targetSHA", "目标主体 SHA-256"),
         codes("transactionType", "交易类型", "acquisition",
               {"acquisition", "merger", "joint_venture", "minority_investment", "financing",
                "project_investment", "asset_acquisition", "other"}),
         line("countryCodes", "目标国家/辖区（逗号分隔）"), line("industry", "行业分类"),
         codes("stage", "交易阶段", "screening",
               {"screening", "nda", "loi", "due_diligence", "signing", "conditions_precedent", "closing",
                "post_closing", "on_hold", "withdrawn"}),
         codes("consideration", "对价区间", "undisclosed",
               {"undisclosed", "under_1m", "1m_10m", "10m_100m", "100m_1b", "over_1b", "not_applicable"}),
         currencyField(),
         codes("funding", "资金来源分类", "unassessed",
               {"equity", "debt", "mixed", "project_finance", "other", "unassessed"}),
         line("dataRoomSHA", "数据室索引 SHA-256（可选）"), line("closeDate", "目标交割日期（可选）")},
        {checks::allOf({checks::selected("buyerID"), checks::sha256("targetSHA"),
                        checks::nonBlank({"industry"}), currencyAsTyped("currency")}),
         "请选择真实买方、填写目标主体 SHA、行业和三位币种代码。"});
    // The only F14 kind bound with `.linked = true`.
    bindKind(
        result,
        InvestmentKind<Record, brannoway::EnterpriseInvestmentTransactionCreate,
                       brannoway::EnterpriseInvestmentTransactionReassessment>{
            .actions = actions.transactions,
            .reference = &Record::transactionReference,
            .facts = &joinedMembers<&Record::transactionReference, &Record::transactionType,
                                    &Record::transactionStage>,
            .linked = true},
        [](const Record &record, State &state) {
            state.set("buyerID", record.buyerEntityProfileID);
            // An absent target becomes "", the same blank the draft default uses, so the link
            // check treats it as unselected.
            state.set("targetID", record.targetEntityProfileID.value_or(""));
            state.set("targetSHA", record.targetEntitySubjectSHA256);
            state.set("transactionType", record.transactionType);
            // Stored lists are joined with "," so that saving again splits them back into the same
            // items.
            state.set("countryCodes", joinedValues(record.targetCountryCodes, ","));
            state.set("industry", record.industryCategory);
            state.set("stage", record.transactionStage);
            state.set("consideration", record.considerationBand);
            state.set("currency", record.currencyCode);
            state.set("funding", record.fundingSourceCategory);
            state.set("dataRoomSHA", record.dataRoomIndexSHA256.value_or(""));
            state.set("closeDate", record.targetCloseDate.value_or(""));
        },
        [](const State &state) {
            // The order here must match the transaction body's parameters after the title. Country
            // codes are sent as `codeList` returns them and are not upper-cased here, unlike the
            // currency.
            return std::make_tuple(
                state.text("buyerID"), state.selectionOrNil("targetID"), state.lowerTrimmed("targetSHA"),
                state.text("transactionType"), codeList(state, "countryCodes"), state.trimmed("industry"),
                state.text("stage"), state.text("consideration"), state.upperTrimmed("currency"),
                state.text("funding"), optionalDigest(state, "dataRoomSHA"), state.nilIfEmpty("closeDate"));
        });
    return result;
}

// One of the four investment kinds.
RegisterKind dueDiligenceKind(const EnterpriseGlobalInvestmentActions &actions)
{
    using Record = brannoway::EnterpriseTransactionDueDiligenceReview;
    // Requires a selected transaction and three required digests; all three are lower-cased before
    // sending.
    RegisterKind result = kind(
        "dueDiligence", "due-", "尽调审查", "交易尽调", "尽调编号", " · 尽调历史",
        {transactionPicker(),
         codes("workstream", "工作流", "corporate",
               {"corporate", "permits", "contracts", "employment", "data", "ip", "tax", "litigation",
                "sanctions", "esg", "finance", "project", "other"}),
         codes("riskTier", "风险候选", "unassessed", {"unassessed", "low", "medium", "high", "critical"}),
         line("scopeSHA", "范围摘要 SHA-256"), line("questionsSHA", "问题清单 SHA-256"),
         line("redFlagsSHA", "红旗摘要 SHA-256"),
         codes("remediation", "整改分类", "none",
               {"none", "condition_precedent", "indemnity", "covenant", "price_adjustment",
                "structure_change", "exit", "other"}),
         codes("reviewStatus", "审查状态", "not_started",
               {"not_started", "in_progress", "evidence_pending", "ready_for_review", "on_hold"})},
        {checks::allOf({checks::selected("transactionID"), checks::sha256("scopeSHA"),
                        checks::sha256("questionsSHA"), checks::sha256("redFlagsSHA")}),
         "请选择真实交易并补齐三项 SHA。"});
    // Each row of this kind gets an extra button with this label.
    result.rowExtraButton = "单元格证据矩阵";
    bindKind(
        result,
        InvestmentKind<Record, brannoway::EnterpriseTransactionDueDiligenceReviewCreate,
                       brannoway::EnterpriseTransactionDueDiligenceReviewReassessment>{
            .actions = actions.dueDiligence,
            .reference = &Record::reviewReference,
            .facts = &joinedMembers<&Record::reviewReference, &Record::workstream, &Record::reviewStatus>},
        [](const Record &record, State &state) {
            // Every field of this form is copied back, so reopening a review shows exactly the
            // stored values.
            state.set("transactionID", record.investmentTransactionID);
            state.set("workstream", record.workstream);
            state.set("riskTier", record.riskTierCandidate);
            state.set("scopeSHA", record.scopeSnapshotSHA256);
            state.set("questionsSHA", record.questionListSHA256);
            state.set("redFlagsSHA", record.redFlagSummarySHA256);
            state.set("remediation", record.remediationCategory);
            state.set("reviewStatus", record.reviewStatus);
        },
        [](const State &state) {
            // Choice values go through `text` untrimmed, while the three digests go through
            // `lowerTrimmed`.
            return std::make_tuple(state.text("transactionID"), state.text("workstream"),
                                   state.text("riskTier"), state.lowerTrimmed("scopeSHA"),
                                   state.lowerTrimmed("questionsSHA"), state.lowerTrimmed("redFlagsSHA"),
                                   state.text("remediation"), state.text("reviewStatus"));
        });
    return result;
}

// One of the four investment kinds.
RegisterKind approvalKind(const EnterpriseGlobalInvestmentActions &actions)
{
    using Record = brannoway::EnterpriseInvestmentRegulatoryApprovalPlan;
    // Only a selected transaction and a non-blank authority category are required; jurisdictions
    // and the filing deadline may be blank.
    RegisterKind result = kind(
        "approval", "approval-", "审批计划", "监管审批计划", "审批计划编号", " · 审批计划历史",
        {transactionPicker(),
         codes("approvalType", "审批类型", "foreign_investment",
               {"foreign_investment", "national_security", "merger_control", "industry_license",
                "exchange_control", "tax_clearance", "public_procurement", "financing_consent", "other"}),
         line("approvalJurisdictions", "辖区代码（逗号分隔）"),
         codes("triggerStatus", "触发候选", "unassessed",
               {"unassessed", "possibly_triggered", "likely_triggered", "not_triggered_candidate"}),
         line("authorityCategory", "主管机关分类"), line("filingDeadline", "申报截止日（可选）"),
         codes("conditionCategory", "条件分类", "pre_closing",
               {"pre_signing", "pre_closing", "post_closing", "ongoing"})},
        {checks::allOf({checks::selected("transactionID"), checks::nonBlank({"authorityCategory"})}),
         "请选择真实交易并填写主管机关分类。"});
    bindKind(
        result,
        InvestmentKind<Record, brannoway::EnterpriseInvestmentRegulatoryApprovalPlanCreate,
                       brannoway::EnterpriseInvestmentRegulatoryApprovalPlanReassessment>{
            .actions = actions.approvals,
            .reference = &Record::planReference,
            .facts = &joinedMembers<&Record::planReference, &Record::approvalType, &Record::triggerStatus>},
        [](const Record &record, State &state) {
            state.set("transactionID", record.investmentTransactionID);
            state.set("approvalType", record.approvalType);
            // Jurisdiction codes are joined with "," so `codeList` can split them again on save.
            state.set("approvalJurisdictions", joinedValues(record.jurisdictionCodes, ","));
            state.set("triggerStatus", record.triggerStatus);
            state.set("authorityCategory", record.authorityCategory);
            state.set("filingDeadline", record.filingDeadline.value_or(""));
            state.set("conditionCategory", record.conditionCategory);
        },
        [](const State &state) {
            // A blank filing deadline is sent as absent through `nilIfEmpty`, and the jurisdiction
            // list is capped at 50.
            return std::make_tuple(state.text("transactionID"), state.text("approvalType"),
                                   codeList(state, "approvalJurisdictions"), state.text("triggerStatus"),
                                   state.trimmed("authorityCategory"), state.nilIfEmpty("filingDeadline"),
                                   state.text("conditionCategory"));
        });
    return result;
}

// One of the four investment kinds.
RegisterKind closingKind(const EnterpriseGlobalInvestmentActions &actions)
{
    using Record = brannoway::EnterpriseTransactionClosingPlan;
    // Requires a selected transaction, an owner role and a valid prerequisite digest; the
    // completion digest may stay blank.
    RegisterKind result =
        kind("closing", "closing-", "交割计划", "签约/交割计划", "交割计划编号", " · 交割计划历史",
             {transactionPicker(),
              codes("planType", "计划类型", "closing",
                    {"signing", "conditions_precedent", "closing", "post_closing_integration",
                     "project_mobilization", "exit"}),
              codes("milestone", "里程碑分类", "regulatory_approval",
                    {"corporate_approval", "regulatory_approval", "financing", "document_execution",
                     "funds_flow", "data_migration", "employee_transfer", "license_transfer",
                     "supplier_customer_consent", "integration", "other"}),
              line("ownerRole", "负责角色代码"), line("targetDate", "目标日期（可选）"),
              line("prerequisiteSHA", "前置条件 SHA-256"),
              codes("progressStatus", "进展状态", "not_started",
                    {"not_started", "in_progress", "evidence_pending", "ready_for_review", "on_hold"}),
              line("completionSHA", "完成证据 SHA-256（可选）")},
             {checks::allOf({checks::selected("transactionID"), checks::nonBlank({"ownerRole"}),
                             checks::sha256("prerequisiteSHA")}),
              "请选择真实交易并填写负责角色和前置条件 SHA。"});
    bindKind(
        result,
        InvestmentKind<Record, brannoway::EnterpriseTransactionClosingPlanCreate,
                       brannoway::EnterpriseTransactionClosingPlanReassessment>{
            .actions = actions.closings,
            .reference = &Record::planReference,
            .facts = &joinedMembers<&Record::planReference, &Record::planType, &Record::progressStatus>},
        [](const Record &record, State &state) {
            state.set("transactionID", record.investmentTransactionID);
            state.set("planType", record.planType);
            state.set("milestone", record.milestoneCategory);
            state.set("ownerRole", record.ownerRoleCode);
            // An absent target date becomes "", matching the draft default.
            state.set("targetDate", record.targetDate.value_or(""));
            state.set("prerequisiteSHA", record.prerequisiteSHA256);
            state.set("progressStatus", record.progressStatus);
            state.set("completionSHA", record.completionEvidenceSHA256.value_or(""));
        },
        [](const State &state) {
            // The completion digest goes through `optionalDigest`, so a blank one is sent as
            // absent while a filled one is lower-cased.
            return std::make_tuple(state.text("transactionID"), state.text("planType"),
                                   state.text("milestone"), state.trimmed("ownerRole"),
                                   state.nilIfEmpty("targetDate"), state.lowerTrimmed("prerequisiteSHA"),
                                   state.text("progressStatus"), optionalDigest(state, "completionSHA"));
        });
    return result;
}

} // namespace f14

// Comma-separated only; `sortedCodeList` does the splitting, sorting and the cap at `limit`.
std::vector<std::string> f14List(std::string_view text, std::size_t limit)
{
    return sortedCodeList(text, U",", true, limit);
}

std::shared_ptr<const RegisterDescription>
enterpriseGlobalInvestmentDescription(const EnterpriseGlobalInvestmentActions &actions)
{
    // The kinds are passed in this fixed order, and entities is the only lookup.
    auto description =
        governanceDescription({.featureNumber = "14",
                               .notice = "仅登记同项目真实实体/投资交易、受控类别与金额区间、SHA-256 和 "
                                         "HTTPS 证据；禁止原始交易或数据室材料、"
                                         "目标/股东/UBO/员工原值、精确金额、账户、资金路径、PII "
                                         "与凭据。十二项尽调、审批、融资、签约、划款、"
                                         "交割、整合和法律结论固定为 false。",
                               .noReadDescription = "企业子账号不会请求跨境投资与并购接口。",
                               .emptySymbol = "building.columns",
                               .alarmText = "异常：服务端越过 F14 十二项 false 边界，请停止操作",
                               .historyNotice = "只显示七字段审计元数据，不读取 snapshot 正文。"},
                              reviewStatusLabels(),
                              {f14::transactionKind(actions), f14::dueDiligenceKind(actions),
                               f14::approvalKind(actions), f14::closingKind(actions)},
                              {entitiesLookup(actions.listEntities)});

    // The description is still mutable here; these settings are applied before it is handed out as
    // a pointer to const.
    description->options.failedLoad = RegisterFailedLoad::KeepsRowsErrorAlone;
    description->rows.versionNote = "仅记录/人工复核";
    // After a save, the editor reloads the rows before it closes.
    description->editor.saveOrder = RegisterSaveOrder::ReloadThenDismiss;
    // The editor's minimum size is set here rather than passed into `governanceDescription`, as
    // F12 does.
    description->editor.minimumWidth = 820;
    description->editor.minimumHeight = 900;
    return description;
}

} // namespace calderwick
