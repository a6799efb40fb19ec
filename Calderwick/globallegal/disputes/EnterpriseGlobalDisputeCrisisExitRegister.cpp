/*
 * Describes the F15 register of cross-border disputes, regulatory crises, enforcement recovery
 * plans and exit plans to the register kernel, and provides f15List, the parser for its
 * comma-separated code fields. The four kinds share one form shell from form(), one draft of
 * defaults in kDraftDefaults that every form carries, and one list of checks before the busy flag.
 * kind() adds each kind's own section and after-busy checks, and bindRecordKind then ties record
 * members to form keys and store actions. The description wires entity, transaction and
 * investigation lookups for the link fields, while recovery plans link to the dispute kind.
 */
#include "EnterpriseGlobalDisputeCrisisExitRegister.h"

#include "Calderwick/globallegal/disputes/EnterpriseGlobalDisputeCrisisExitActions.h"
#include "Calderwick/globallegal/kit/EnterpriseGovernanceKit.h"
#include "Calderwick/registers/RegisterChecks.h"
#include "Calderwick/registers/RegisterRecordKind.h"

#include "Brannoway/support/Text.h"

#include <algorithm>

namespace calderwick {

namespace f15 {

using State = RegisterFormState;
using fields::line;

// Passed as the limit to sortedCodeList by f15List for every comma-separated code field.
constexpr std::size_t kListLimit = 50;

// Shared by the guard check and by the required-and-HTTPS check, so those failures read alike and
// do not say which field failed.
const std::string kGuardMessage = "受控字段或 HTTPS 来源不符合约束。";

// One pattern, searched anywhere in a value: raw case material, names of persons, evidence and
// privileged texts, exact amounts, bank and payment identifiers, credentials.
const std::vector<std::string_view> kGuardPatterns = {
    R"((?i)(case[_ -]?facts|claimant|respondent|counterparty[_ -]?name|employee[_ -]?name|witness|whistleblower|pleading|evidence[_ -]?(content|text)|privileged[_ -]?(material|communication)|exact[_ -]?(amount|claim|recovery|settlement|budget)|bank[_ -]?account|iban|swift|api[_ -]?key|password|secret|bearer\s+|案情正文|诉状正文|证据正文|特权材料|精确金额|账户|凭据))",
};

// The draft: every member of every kind, with its default, whichever kind the form shows.
const std::vector<std::pair<std::string, std::string>> kDraftDefaults = {
    {"reference", ""},
    {"title", ""},
    {"reason", ""},
    {"jurisdiction", ""},
    {"packID", ""},
    {"ruleVersion", ""},
    {"sourceID", ""},
    {"sourceRuleVersion", ""},
    {"sourceURL", ""},
    {"evidenceID", ""},
    {"evidenceSHA", ""},
    {"reviewerID", ""},
    {"evidenceURL", ""},
    {"contractID", ""},
    {"transactionID", ""},
    {"counterpartySHA", ""},
    {"disputeType", "commercial_litigation"},
    {"forum", "court"},
    {"countries", ""},
    {"governingLaw", ""},
    {"valueBand", "undisclosed"},
    {"currency", "USD"},
    {"stage", "notice"},
    {"eventDate", ""},
    {"evidenceIndexSHA", ""},
    {"strategySHA", ""},
    {"entityID", ""},
    {"investigationID", ""},
    {"incidentSHA", ""},
    {"incidentType", "regulatory_inquiry"},
    {"severity", "unassessed"},
    {"responseStage", "intake"},
    {"privilege", "false"},
    {"communicationStatus", "not_started"},
    {"timelineSHA", ""},
    {"preservationSHA", ""},
    {"disputeID", ""},
    {"enforcementType", "judgment_recognition"},
    {"targetSHA", ""},
    {"assetCategory", "unassessed"},
    {"actionStage", "assessment"},
    {"limitationSHA", ""},
    {"counselReference", ""},
    {"budgetBand", "undisclosed"},
    {"exitType", "voluntary_wind_down"},
    {"exitScope", "corporate"},
    {"targetDate", ""},
    {"employeeBand", "unassessed"},
    {"contractBand", "unassessed"},
    {"dataDisposition", "unassessed"},
    {"repatriation", "unassessed"},
    {"progress", "not_started"},
    {"planSHA", ""},
};

// A linear scan of the draft; a key it does not hold maps to the empty string.
const std::string &draftDefault(const std::string &key)
{
    // Static because the function returns a reference; a local would dangle.
    static const std::string none;
    const auto found = std::find_if(kDraftDefaults.begin(), kDraftDefaults.end(),
                                    [&](const auto &entry) { return entry.first == key; });
    return found == kDraftDefaults.end() ? none : found->second;
}

/// A picker over a constant option list, starting on the draft's default.
RegisterField option(std::string key, std::string label, std::span<const std::string_view> options)
{
    // Looked up in its own statement because key is moved in the call below, and the order of
    // argument evaluation is unspecified.
    std::string initial = draftDefault(key);
    return fields::codes(std::move(key), std::move(label), std::move(initial), options);
}

// Form

/// The amount band and the currency of the dispute and recovery sections.
std::vector<RegisterField> valueFields()
{
    // Both the dispute and recovery kinds bind valueBand and currency, so their sections share
    // these two fields and their draft defaults, undisclosed and USD.
    return {
        option("valueBand", "金额区间", brannoway::EnterpriseCrossBorderDisputeCaseCodes::kClaimValueBands),
        line("currency", "币种代码")};
}

RegisterField optionalTransactionPicker()
{
    // Links to the transactions lookup. The last argument labels the no-link entry, and
    // linkedOrNone accepts that empty choice in the exit kind.
    return fields::link("transactionID", "当前项目投资交易（可选）", "transactions", "不关联");
}

RegisterField entityPicker()
{
    // Links to the entities lookup; the crisis and exit kinds require a linked entity after busy.
    return fields::link("entityID", "当前项目真实实体", "entities", "请选择");
}

RegisterForm form(RegisterFormSection resourceFields)
{
    RegisterForm result;
    // The pack ID and rule version already have lines in the basic section, so their reference
    // labels are cleared and the rest take the F15 wording.
    fields::ReferenceLabels labels;
    labels.packID.clear();
    labels.ruleVersion.clear();
    labels.sourceID = "来源 ID（可选）";
    labels.sourceRuleVersion = "来源版本";
    labels.sourceURL = "来源 HTTPS URL";
    labels.evidenceID = "证据 ID（可选）";
    // Four sections: a notice, basic information, the kind's own section, then rules and evidence.
    // Only the third differs between kinds.
    result.sections = {
        {"",
         {fields::notice("失败关闭：不产生司法/监管提交、专业 release、执行完成、退出完成或任何本地 true "
                         "结论。仅输入受控元数据，URL 必须是无 userinfo 的 HTTPS。")}},
        {"基本信息",
         {line(fields::kReference, "受控编号", RegisterModes::CreateOnly),
          line(fields::kTitle, "摘要标题", RegisterModes::CreateOnly),
          line(fields::kReason, "重大变化复评原因", RegisterModes::ReassessOnly),
          line("jurisdiction", "辖区代码"), line(fields::reference::kPackID, "规则包 ID（可选）"),
          line(fields::reference::kRuleVersion, "规则版本（可选）")}},
        std::move(resourceFields),
        {"规则与证据", fields::references(labels)},
    };
    // Every field starts on the draft's default ("USD" in the currency field among them).
    for (RegisterFormSection &section : result.sections) {
        for (RegisterField &field : section.fields) {
            // A keyed field missing from the draft gets draftDefault's empty string.
            if (!field.key.empty())
                field.defaultValue = draftDefault(field.key);
        }
    }
    // carried is the whole draft, not just this kind's keys, so the form holds a value for every
    // key in kDraftDefaults.
    result.carried = kDraftDefaults;
    return result;
}

// Checks

/// Three capital Latin letters after trimming, nothing upper-cased first.
bool isCurrencyCode(const State &state, RegisterEditorMode)
{
    const std::string value = state.trimmed("currency");
    // " USD " passes after trimming; "usd" and "US" fail.
    return value.size() == 3 &&
           std::all_of(value.begin(), value.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

std::vector<RegisterCheck> checksBeforeBusy()
{
    // kind() calls checksBeforeBusy once per kind, four times in all, and this static keeps the
    // patterns compiled only once.
    static const RegisterPatterns patterns = compilePatterns(kGuardPatterns, false);
    using checks::allOf;
    using checks::onlyIn;
    // Every kind checks all ten digest keys, including those its form lacks. Those carry the
    // draft's empty default, which sha256OrEmpty lets through.
    std::vector<RegisterPredicate> digests;
    for (const char *key :
         {"counterpartySHA", "evidenceIndexSHA", "strategySHA", "incidentSHA", "timelineSHA",
          "preservationSHA", "targetSHA", "limitationSHA", "planSHA", "evidenceSHA"})
        digests.push_back(checks::sha256OrEmpty(key));
    // The currency test runs for the crisis and exit forms too, which show no currency line; the
    // carried draft value USD passes it.
    digests.push_back(isCurrencyCode);
    // Of the four checks, the third needs two characters for the reference and title on creation
    // and three for the reason on reassessment, so a title of "A" fails. The fourth puts every
    // digest and the currency under one message.
    return {
        // Only what a save sends is searched: a reassessment sends no reference or title.
        {checks::guard({{fields::kReference, RegisterModes::CreateOnly},
                        {fields::kTitle, RegisterModes::CreateOnly},
                        {fields::kReason, RegisterModes::ReassessOnly},
                        {"governingLaw"},
                        {"counselReference"},
                        {fields::reference::kRuleVersion},
                        {fields::reference::kSourceID},
                        {fields::reference::kSourceRuleVersion},
                        {fields::reference::kEvidenceID},
                        {fields::reference::kReviewerID}},
                       patterns),
         kGuardMessage},
        {allOf({checks::nonBlank({"jurisdiction"}), checks::https({fields::reference::kSourceURL}),
                checks::https({fields::reference::kEvidenceURL}),
                checks::requiredWith(fields::reference::kSourceID, fields::reference::kSourceRuleVersion)}),
         kGuardMessage},
        {allOf({onlyIn(RegisterModes::ReassessOnly, checks::atLeastCharacters(fields::kReason, 3)),
                onlyIn(RegisterModes::CreateOnly, checks::atLeastCharacters(fields::kReference, 2)),
                onlyIn(RegisterModes::CreateOnly, checks::atLeastCharacters(fields::kTitle, 2))}),
         "请补齐编号、标题或复评原因。"},
        {allOf(std::move(digests)), "摘要必须为 64 位 SHA-256，币种必须为三位大写代码。"},
    };
}

/// The kind's checks after the busy flag, in order, all failing with the kind's one message.
std::vector<RegisterCheck> kindChecks(const std::string &message, std::vector<RegisterCheck> checks)
{
    // Overwrites each message, so digest(), linkedTo() and linkedOrNone() can be built without
    // one.
    for (RegisterCheck &check : checks)
        check.message = message;
    return checks;
}

RegisterCheck digest(const char *key)
{
    // Strict sha256 here: a blank required digest passes sha256OrEmpty before busy and fails only
    // at this stage.
    return {checks::sha256(key), {}, {}};
}

RegisterCheck linkedTo(const char *key, const char *source)
{
    // The test goes in the third slot with no message of its own. The key must name a row of the
    // lookup or kind given by source.
    return {{}, {}, checks::linked(key, source)};
}

RegisterCheck linkedOrNone(const char *key, const char *source)
{
    // Like linkedTo, but an empty key also passes, for optional links.
    return {{}, {}, checks::linkedOrEmpty(key, source)};
}

// Records

const auto kJurisdiction = governanceJurisdictionField<brannoway::EnterpriseDisputeBodyBasis,
                                                       brannoway::EnterpriseDisputeRecordTail>();

// Fixes the revision type that all four F15 kinds share.
template <typename Record, typename Create, typename Reassessment>
using DisputeKind =
    RegisterRecordKind<Record, Create, Reassessment, brannoway::EnterpriseDisputeCrisisExitRevision>;

RegisterKind kind(std::string key, std::string prefix, std::string createTitle, std::string historySuffix,
                  RegisterFormSection section, std::vector<RegisterCheck> afterBusy)
{
    // createTitle is copied, not moved, because it fills both createTitle and sectionTitle. Each
    // kind gets its own form() and checksBeforeBusy() results.
    RegisterKind result{.key = std::move(key),
                        .targetPrefix = std::move(prefix),
                        .createTitle = createTitle,
                        .sectionTitle = createTitle,
                        .historySuffix = std::move(historySuffix),
                        .form = form(std::move(section)),
                        .checksBeforeBusy = checksBeforeBusy(),
                        .checksAfterBusy = std::move(afterBusy)};
    return result;
}

RegisterKind disputeKind(const EnterpriseGlobalDisputeCrisisExitActions &actions)
{
    using Record = brannoway::EnterpriseCrossBorderDisputeCase;
    using Create = brannoway::EnterpriseCrossBorderDisputeCaseCreate;
    using Terms = brannoway::EnterpriseCrossBorderDisputeCaseTerms;
    using Codes = brannoway::EnterpriseCrossBorderDisputeCaseCodes;
    // Built in three steps to splice valueFields() between the governing law and the case stage.
    std::vector<RegisterField> controls = {optionalTransactionPicker(),
                                           line("counterpartySHA", "对方主体 SHA-256"),
                                           option("disputeType", "争议类型", Codes::kDisputeTypes),
                                           option("forum", "机构分类", Codes::kForumCategories),
                                           line("countries", "辖区代码（逗号分隔）"),
                                           line("governingLaw", "适用法候选代码")};
    // The range-for keeps the returned vector alive for the loop, and each field is moved out of
    // it.
    for (RegisterField &field : valueFields())
        controls.push_back(std::move(field));
    controls.insert(controls.end(),
                    {option("stage", "案件阶段", Codes::kCaseStages), line("eventDate", "事件日期（可选）"),
                     line("evidenceIndexSHA", "证据索引 SHA-256"),
                     line("strategySHA", "策略摘要 SHA-256（可选）")});
    // Targets use the prefix d-, not the key plus a dash. After busy, both required digests must
    // be real SHA-256 under the one message.
    RegisterKind result = kind("dispute", "d-", "跨境争议", " · 争议历史", {"跨境争议", std::move(controls)},
                               kindChecks("请补齐争议主体与证据索引摘要。",
                                          {digest("counterpartySHA"), digest("evidenceIndexSHA")}));
    // Only this kind sets linked, and it is the kind that recovery plans link to. Digests are
    // lower-cased and trimmed, governing law and currency upper-cased, and countries parsed by
    // f15List. A reassessment copies the record's contractID because the form has no contract
    // field.
    bindRecordKind(
        result, DisputeKind<Record, Create, brannoway::EnterpriseCrossBorderDisputeCaseReassessment>{
                    .actions = actions.disputes,
                    .reference = &Record::caseReference,
                    .createReference = &Create::caseReference,
                    .facts = &joinedMembers<&Record::caseReference, &Record::disputeType, &Record::caseStage>,
                    .linked = true,
                    .fields = {{"transactionID", &Terms::investmentTransactionID},
                               {"counterpartySHA", &Terms::counterpartySubjectSHA256, &bound::lowerTrimmed},
                               {"disputeType", &Terms::disputeType},
                               {"forum", &Terms::forumCategory},
                               {"governingLaw", &Terms::governingLawCandidate, &bound::upperTrimmed},
                               {"valueBand", &Terms::claimValueBand},
                               {"currency", &Terms::currencyCode, &bound::upperTrimmed},
                               {"stage", &Terms::caseStage},
                               {"eventDate", &Terms::eventDate},
                               {"evidenceIndexSHA", &Terms::evidenceIndexSHA256, &bound::lowerTrimmed},
                               kJurisdiction,
                               {"countries", &Terms::jurisdictionCodes, FieldList{&f15List, ","}},
                               {"strategySHA", &Terms::strategySnapshotSHA256, &sentOptionalDigest}},
                    .fillReassessment = [](brannoway::EnterpriseCrossBorderDisputeCaseReassessment &body,
                                           const Record &record) { body.contractID = record.contractID; }});
    return result;
}

RegisterKind crisisKind(const EnterpriseGlobalDisputeCrisisExitActions &actions)
{
    using Record = brannoway::EnterpriseRegulatoryCrisisIncident;
    using Create = brannoway::EnterpriseRegulatoryCrisisIncidentCreate;
    using Terms = brannoway::EnterpriseRegulatoryCrisisIncidentTerms;
    using Codes = brannoway::EnterpriseRegulatoryCrisisIncidentCodes;
    // The entity is required and the investigation optional. privilege is a toggle whose draft
    // default is the string "false".
    RegisterKind result = kind(
        "crisis", "c-", "监管危机", " · 危机历史",
        {"监管危机",
         {entityPicker(),
          fields::link("investigationID", "当前项目 F12 调查（可选）", "investigations", "不关联"),
          line("incidentSHA", "事件主体 SHA-256"), option("incidentType", "事件类型", Codes::kIncidentTypes),
          option("severity", "严重度候选", Codes::kSeverityCandidates),
          line("countries", "影响辖区代码（逗号分隔）"),
          option("responseStage", "响应阶段", Codes::kResponseStages),
          fields::toggle("privilege", "特权候选（不代表已确认）"),
          option("communicationStatus", "沟通状态", Codes::kCommunicationStatuses),
          line("timelineSHA", "时间线摘要 SHA-256（可选）"), line("preservationSHA", "证据保全 SHA-256")}},
        kindChecks("请选择同项目真实实体/调查并补齐事件和保全摘要。",
                   {linkedTo("entityID", "entities"), digest("incidentSHA"), digest("preservationSHA"),
                    linkedOrNone("investigationID", "investigations")}));
    // Both digests are lower-cased and trimmed, the timeline digest goes through
    // sentOptionalDigest, and affected countries are parsed by f15List on commas.
    bindRecordKind(
        result,
        DisputeKind<Record, Create, brannoway::EnterpriseRegulatoryCrisisIncidentReassessment>{
            .actions = actions.crises,
            .reference = &Record::incidentReference,
            .createReference = &Create::incidentReference,
            .facts =
                &joinedMembers<&Record::incidentReference, &Record::incidentType, &Record::responseStage>,
            .fields = {{"entityID", &Terms::entityProfileID},
                       {"investigationID", &Terms::internalInvestigationCaseID},
                       {"incidentSHA", &Terms::incidentSubjectSHA256, &bound::lowerTrimmed},
                       {"incidentType", &Terms::incidentType},
                       {"severity", &Terms::severityCandidate},
                       {"responseStage", &Terms::responseStage},
                       {"privilege", &Terms::privilegeCandidate},
                       {"communicationStatus", &Terms::communicationStatus},
                       {"preservationSHA", &Terms::evidencePreservationSHA256, &bound::lowerTrimmed},
                       kJurisdiction,
                       {"countries", &Terms::affectedJurisdictionCodes, FieldList{&f15List, ","}},
                       {"timelineSHA", &Terms::timelineSnapshotSHA256, &sentOptionalDigest}}});
    return result;
}

RegisterKind recoveryKind(const EnterpriseGlobalDisputeCrisisExitActions &actions)
{
    using Record = brannoway::EnterpriseEnforcementRecoveryPlan;
    using Create = brannoway::EnterpriseEnforcementRecoveryPlanCreate;
    using Terms = brannoway::EnterpriseEnforcementRecoveryPlanTerms;
    using Codes = brannoway::EnterpriseEnforcementRecoveryPlanCodes;
    // disputeID links to the dispute kind's own records, not to one of description->lookups.
    std::vector<RegisterField> controls = {fields::link("disputeID", "当前项目真实争议", "dispute", "请选择"),
                                           option("enforcementType", "执行类型", Codes::kEnforcementTypes),
                                           line("targetSHA", "目标主体 SHA-256"),
                                           line("countries", "目标辖区代码（逗号分隔）")};
    for (RegisterField &field : valueFields())
        controls.push_back(std::move(field));
    controls.insert(controls.end(), {option("assetCategory", "资产分类", Codes::kAssetCategories),
                                     option("actionStage", "行动阶段", Codes::kActionStages),
                                     line("limitationSHA", "时效复核引用 SHA-256"),
                                     line("counselReference", "外部律师受控引用（可选）"),
                                     option("budgetBand", "预算区间", Codes::kBudgetBands)});
    // After busy, the plan needs a linked dispute plus real target and limitation digests.
    RegisterKind result =
        kind("recovery", "r-", "执行追偿", " · 执行追偿历史", {"执行追偿", std::move(controls)},
             kindChecks("请选择同项目真实争议并补齐目标与时效摘要。",
                        {linkedTo("disputeID", "dispute"), digest("targetSHA"), digest("limitationSHA")}));
    // counselReference has no transform binding; the guard before busy searches it for banned
    // terms.
    bindRecordKind(
        result,
        DisputeKind<Record, Create, brannoway::EnterpriseEnforcementRecoveryPlanReassessment>{
            .actions = actions.recoveries,
            .reference = &Record::planReference,
            .createReference = &Create::planReference,
            .facts = &joinedMembers<&Record::planReference, &Record::enforcementType, &Record::actionStage>,
            .fields = {{"disputeID", &Terms::crossBorderDisputeCaseID},
                       {"enforcementType", &Terms::enforcementType},
                       {"targetSHA", &Terms::targetSubjectSHA256, &bound::lowerTrimmed},
                       {"valueBand", &Terms::recoveryValueBand},
                       {"currency", &Terms::currencyCode, &bound::upperTrimmed},
                       {"assetCategory", &Terms::assetCategory},
                       {"actionStage", &Terms::actionStage},
                       {"limitationSHA", &Terms::limitationReviewReferenceSHA256, &bound::lowerTrimmed},
                       {"counselReference", &Terms::externalCounselReference},
                       {"budgetBand", &Terms::budgetBand},
                       kJurisdiction,
                       {"countries", &Terms::targetJurisdictionCodes, FieldList{&f15List, ","}}}});
    return result;
}

RegisterKind exitKind(const EnterpriseGlobalDisputeCrisisExitActions &actions)
{
    using Record = brannoway::EnterpriseExitWindDownPlan;
    using Create = brannoway::EnterpriseExitWindDownPlanCreate;
    using Terms = brannoway::EnterpriseExitWindDownPlanTerms;
    using Codes = brannoway::EnterpriseExitWindDownPlanCodes;
    // exitScope is a free comma line whose draft default is corporate, and employeeBand and
    // contractBand both pick from kImpactBands.
    RegisterKind result = kind(
        "exit", "e-", "退出清算", " · 退出清算历史",
        {"退出清算",
         {entityPicker(), optionalTransactionPicker(), option("exitType", "退出类型", Codes::kExitTypes),
          line("exitScope", "退出范围代码（逗号分隔）"), line("countries", "目标国家代码（逗号分隔）"),
          line("targetDate", "目标日期（可选）"), option("employeeBand", "员工影响区间", Codes::kImpactBands),
          option("contractBand", "合同终止区间", Codes::kImpactBands),
          option("dataDisposition", "数据处置分类", Codes::kDataDispositionCategories),
          option("repatriation", "资金汇回分类", Codes::kFundsRepatriationCategories),
          option("progress", "进度状态", Codes::kProgressStatuses), line("planSHA", "计划摘要 SHA-256")}},
        kindChecks("请选择同项目真实实体/交易并补齐计划摘要。",
                   {linkedTo("entityID", "entities"), linkedOrNone("transactionID", "transactions"),
                    digest("planSHA")}));
    // No linked flag and no fillReassessment; exitScope and countries both parse through f15List.
    bindRecordKind(
        result,
        DisputeKind<Record, Create, brannoway::EnterpriseExitWindDownPlanReassessment>{
            .actions = actions.exits,
            .reference = &Record::planReference,
            .createReference = &Create::planReference,
            .facts = &joinedMembers<&Record::planReference, &Record::exitType, &Record::progressStatus>,
            .fields = {{"entityID", &Terms::entityProfileID},
                       {"transactionID", &Terms::investmentTransactionID},
                       {"exitType", &Terms::exitType},
                       {"targetDate", &Terms::targetDate},
                       {"employeeBand", &Terms::employeeImpactBand},
                       {"contractBand", &Terms::contractTerminationBand},
                       {"dataDisposition", &Terms::dataDispositionCategory},
                       {"repatriation", &Terms::fundsRepatriationCategory},
                       {"progress", &Terms::progressStatus},
                       {"planSHA", &Terms::planSnapshotSHA256, &bound::lowerTrimmed},
                       kJurisdiction,
                       {"exitScope", &Terms::exitScope, FieldList{&f15List, ","}},
                       {"countries", &Terms::targetCountryCodes, FieldList{&f15List, ","}}}});
    return result;
}

} // namespace f15

std::vector<std::string> f15List(std::string_view text)
{
    // The comma is the only separator, with kListLimit as the cap. The result comes back in
    // sortedCodeList's order, not the typed order.
    return sortedCodeList(text, U",", true, f15::kListLimit);
}

std::shared_ptr<const RegisterDescription>
enterpriseGlobalDisputeCrisisExitDescription(const EnterpriseGlobalDisputeCrisisExitActions &actions)
{
    auto description = std::make_shared<RegisterDescription>();
    description->featureNumber = "15";
    description->notice =
        "仅登记同项目真实关联、受控分类/区间、SHA-256 与 HTTPS "
        "证据；禁止案情、诉状、证据/沟通/"
        "特权正文、身份信息、精确金额、账户和凭据。管辖、适用法、提交、保全、监管通知、承认执行、"
        "追偿、和解、退出及法律结论固定为 false。";
    description->noReadDescription = "企业子账号不会请求争议、危机、执行或退出接口。";
    description->emptySymbol = "exclamationmark.shield";
    description->alarmText = "异常：服务端返回越界结论，请停止操作。";
    // The order dispute, crisis, recovery, exit fixes each kind's index in the description.
    description->kinds = {f15::disputeKind(actions), f15::crisisKind(actions), f15::recoveryKind(actions),
                          f15::exitKind(actions)};
    // The transactions and investigations keys match the link fields and linked checks above; each
    // row reads the reference, then the title, via joinedFacts.
    description->lookups = {
        entitiesLookup(actions.listEntities),
        registerLookup<brannoway::EnterpriseInvestmentTransaction>(
            "transactions", actions.listTransactions,
            [](const brannoway::EnterpriseInvestmentTransaction &transaction) {
                return joinedFacts({transaction.transactionReference, transaction.title});
            }),
        registerLookup<brannoway::EnterpriseInternalInvestigationCase>(
            "investigations", actions.listInvestigations,
            [](const brannoway::EnterpriseInternalInvestigationCase &investigation) {
                return joinedFacts({investigation.caseReference, investigation.title});
            }),
    };
    RegisterOptions &options = description->options;
    options.lookupFailure = RegisterLookupFailure::Stop;
    RegisterRowOptions &rows = description->rows;
    rows.reassessWithoutWrite = RegisterReassessWithoutWrite::Disabled;
    rows.status = RegisterRowStatus::InVersionLine;
    rows.alarmSymbol = false;
    RegisterEditorOptions &editor = description->editor;
    editor.createWord = "登记 F15 受控台账";
    editor.reassessWord = "F15 重大变化复评";
    editor.createConfirm = "保存";
    editor.reassessConfirm = "保存";
    // The same save order as F07: reload, then dismiss the editor.
    editor.saveOrder = RegisterSaveOrder::ReloadThenDismiss;
    editor.minimumWidth = 720;
    editor.minimumHeight = 680;
    RegisterHistoryOptions &history = description->history;
    history.errorAboveRows = true;
    history.minimumHeight = 420;
    history.noReasonText = "无原因";
    history.changeTypeSeparator = ", ";
    history.digestPrefix = "SHA-256 · ";
    history.showsCreatedAt = true;
    return description;
}

} // namespace calderwick
