/*
 * Describes the F07 register of data asset categories, cross-border data flows and AI systems to
 * the register kernel, and supplies the text of its boundary-violation error.
 * enterpriseGlobalDataAIDescription builds the three kinds in the order asset, transfer, ai, which
 * is the order GovernanceResourceKind indexes. Each kind function lays out form sections and lists
 * its checks before the busy flag and after the body is built. It then hands record-to-form
 * bindings and the store actions to bindRecordKind, with a trailing lambda for body members that
 * no binding covers. Shared helpers make the guard, the reason field and check, the supplier entry
 * and the rule basis, so the kinds treat these alike.
 */
#include "EnterpriseGlobalDataAIRegister.h"

#include "Calderwick/globallegal/dataai/EnterpriseGlobalDataAIActions.h"
#include "Calderwick/globallegal/kit/EnterpriseGovernanceKit.h"
#include "Calderwick/registers/RegisterChecks.h"
#include "Calderwick/registers/RegisterRecordKind.h"

namespace calderwick {

namespace {
// One message backs both description() and what(), so the register's alarm text and the exception
// text cannot drift apart.
constexpr const char *kBoundaryViolation = "服务端返回了越界的提交、放行或合规声明，客户端已拒绝显示。";
} // namespace

std::string GovernanceClientError::description() const
{
    return kBoundaryViolation;
}

// Returns the pointer of a string literal, which has static storage, so the text outlives the
// error object.
const char *GovernanceClientError::what() const noexcept
{
    return kBoundaryViolation;
}

namespace f07 {
namespace {

using State = RegisterFormState;
using Mode = RegisterModes;
namespace keys = fields::reference;
using fields::codes;
using fields::line;
using fields::lines;

// The guard: an e-mail address, a mainland mobile number, a resident identity number, a card or
// account number, a credential or a secret key ("sk-" and at least 16 key characters), and a
// field that is nothing but a self-granted approval.
const std::vector<std::string_view> kGuardPatterns = {
    kGuardEmailPattern,
    kGuardMobilePattern,
    R"((?<![0-9])[0-9]{17}[0-9X](?![0-9]))",
    R"((?<![0-9])[0-9]{16,19}(?![0-9]))",
    R"((?i)(api[_ -]?key|access[_ -]?token|refresh[_ -]?token|password|private[_ -]?key|bearer\s+|sk-[A-Za-z0-9_-]{16,}))",
    R"((?i)^(approved|cleared)$)",
};

// A function-local static: the patterns compile on the first call, and every later guard built by
// guard() reuses them.
const RegisterPatterns &guardPatterns()
{
    static const RegisterPatterns patterns = compilePatterns(kGuardPatterns, true);
    return patterns;
}

/// The guard over the fields in order: the reference and title only when they are sent (a
/// creation), the reason only when it is (a reassessment).
RegisterCheck guard(std::vector<std::string> guarded, std::string message)
{
    // Reference and title lead, the caller's keys follow in the given order, and the reason closes
    // the list. For assets that gives reference, title, categories, subjects, purposes, systems,
    // sourceReference, storage, reason.
    std::vector<RegisterGuardedField> fieldsInOrder = {{fields::kReference, Mode::CreateOnly},
                                                       {fields::kTitle, Mode::CreateOnly}};
    // The keys are moved out of the by-value parameter, which is not read again.
    for (std::string &key : guarded)
        fieldsInOrder.push_back({std::move(key)});
    fieldsInOrder.push_back({fields::kReason, Mode::ReassessOnly});
    // Each kind passes its own message, but all of them share the one compiled pattern set.
    return {checks::guard(std::move(fieldsInOrder), guardPatterns()), std::move(message)};
}

RegisterCheck reasonCheck()
{
    // Wrapped in onlyIn so that a creation, where the reason field is not shown, is never blocked
    // by a blank reason. On reassessment "ok" fails and "new" passes.
    return {checks::onlyIn(Mode::ReassessOnly, checks::atLeastCharacters(fields::kReason, 3)),
            "复评原因至少 3 个字符。"};
}

RegisterField reasonField()
{
    // Shown only when reassessing, the same mode in which reasonCheck and the guard look at the
    // reason, so the three must change together.
    return lines(fields::kReason, "复评原因", 2, 5, Mode::ReassessOnly);
}

RegisterField codesWithBlank(std::string key, std::string label,
                             std::initializer_list<std::string_view> options)
{
    // The initial code is the empty string, which is in no option list, so the picker starts on
    // the blank entry that emptyOption labels as pending.
    RegisterField field = codes(std::move(key), std::move(label), "", options);
    field.emptyOption = "待补";
    return field;
}

RegisterField supplierCategoryField()
{
    // Starts on "other", the same value populateSupplier restores when a record has no supplier,
    // so a fresh form and a reloaded form agree.
    return codes("supplierCategory", "供应商类别", "other",
                 {"cloud_service_provider", "model_service_provider", "data_processor", "subprocessor",
                  "professional_service", "other"});
}

/// The one picker that shows labels: each level as the register's status table names it.
RegisterField sensitivityField()
{
    // Starts on "unassessed", so a new asset never carries a guessed level.
    RegisterField field = codes("sensitivity", "敏感等级", "unassessed",
                                {"unassessed", "public", "internal", "confidential", "personal",
                                 "sensitive_personal", "important", "core"});
    field.codeLabels = governanceStatusLabels().entries;
    return field;
}

RegisterFormSection ruleEvidenceSection()
{
    // Only the transfer and AI system forms include this section, which is why only their bodies
    // go through sendRuleBasis.
    return {"规则与证据（缺失时保持信息不足）", governanceRuleEvidenceFields()};
}

// Texts of records and bodies

std::string version(std::int64_t value)
{
    // Suffix for the detail lines: version 3 yields " · v3".
    return " · v" + std::to_string(value);
}

std::vector<std::string> values(const State &state, const char *key)
{
    // Used for AI purposes, which have no FieldList binding and so are split here with
    // splitGovernanceValues.
    return splitGovernanceValues(state.text(key));
}

/// The first supplier of the form, none while its reference is blank.
std::vector<brannoway::EnterpriseGovernanceSupplierReference> supplier(const State &state)
{
    // nilIfEmpty serves only as the blank test: a blank reference yields an empty list whatever
    // category is picked.
    if (!state.nilIfEmpty("supplier"))
        return {};
    // The reference is sent trimmed, and the category as picked.
    return {{state.trimmed("supplier"), state.text("supplierCategory")}};
}

void populateSupplier(const std::vector<brannoway::EnterpriseGovernanceSupplierReference> &suppliers,
                      State &state)
{
    // Only the first supplier reaches the form. With no supplier the reference clears and the
    // category returns to the picker's default, so a previously loaded record's values are
    // overwritten.
    state.set("supplier", suppliers.empty() ? "" : suppliers.front().supplierReference);
    state.set("supplierCategory", suppliers.empty() ? "other" : suppliers.front().supplierCategory);
}

/// The rule basis the transfer and AI system bodies share: the pack, one rule source (its version is the
/// form's rule version) and one evidence item.
template <typename Body> void sendRuleBasis(Body &body, const State &state)
{
    // A blank pack ID goes through nilIfEmpty, so no empty string is sent.
    body.rulePackID = state.nilIfEmpty(keys::kPackID);
    body.ruleSourceReferences =
        governanceRuleSources<brannoway::EnterpriseGovernanceRuleSourceReference>(state, keys::kRuleVersion);
    // The evidence comes from the digest and URL keys. The before-busy checks restrict these to an
    // empty-or-64-character SHA-256 and to HTTPS.
    body.evidenceReferences = governanceEvidence<brannoway::EnterpriseGovernanceEvidenceReference>(
        state, keys::kEvidenceSHA, keys::kEvidenceURL);
}

/// What a reassessment sends back beside the form's first entries.
template <typename Body, typename Record> void keepRuleBasis(Body &body, const Record &record)
{
    keepFurtherEntries(body.supplierReferences, record.supplierReferences);
    keepFurtherEntries(body.ruleSourceReferences, record.ruleSourceReferences);
    // Evidence gets keepEvidenceIdentity before the record's further entries are appended, so it
    // sees only the item built from the form. Suppliers and rule sources get only the append.
    keepEvidenceIdentity(body.evidenceReferences, record.evidenceReferences);
    keepFurtherEntries(body.evidenceReferences, record.evidenceReferences);
}

// Fixes the revision type that all three F07 kinds share; only the record, create and reassessment
// types vary.
template <typename Record, typename Create, typename Reassessment>
using GovernanceKind =
    RegisterRecordKind<Record, Create, Reassessment, brannoway::EnterpriseGovernanceRevision>;

RegisterKind kind(std::string key, std::string createTitle, std::string sectionTitle, std::string emptyText,
                  std::string historySuffix, std::pair<std::string, std::string> editorTitles)
{
    // key is copied into .key, not moved, because designated initializers run in order and the
    // next one reads key again. "asset" gives the target prefix "asset-".
    RegisterKind result{.key = key,
                        .targetPrefix = key + "-",
                        .createTitle = std::move(createTitle),
                        .sectionTitle = std::move(sectionTitle),
                        .sectionEmptyText = std::move(emptyText),
                        .historySuffix = std::move(historySuffix),
                        .createEditorTitle = std::move(editorTitles.first),
                        .reassessEditorTitle = std::move(editorTitles.second)};
    // Every F07 kind is given this stage and fills checksBeforeBusy and checksAfterBody to go with
    // it.
    result.bodyStage = RegisterBodyStage::BeforeBusy;
    return result;
}

// Data asset categories

RegisterKind assetKind(const EnterpriseGlobalDataAIActions &actions)
{
    using Record = brannoway::EnterpriseGlobalDataAsset;
    using Create = brannoway::EnterpriseDataAssetCreate;
    using Terms = brannoway::EnterpriseDataAssetTerms;
    RegisterKind result = kind("asset", "登记数据资产", "数据资产", "尚未登记数据资产类别",
                               " · 数据资产修订历史", {"登记数据资产类别", "补充材料并复评数据资产"});
    // A single untitled section with no rule and evidence section, so the asset body carries no
    // rule basis.
    result.form.sections = {
        {"",
         {line(fields::kReference, "资产编号", Mode::CreateOnly),
          line(fields::kTitle, "资产名称", Mode::CreateOnly),
          lines("categories", "数据类别（逗号或换行分隔）", 2, 5), lines("subjects", "数据主体类别", 2, 5),
          sensitivityField(), lines("purposes", "处理目的", 2, 5), lines("systems", "系统受控引用", 2, 5),
          codes("sourceType", "来源类别", "internal_system",
                {"internal_system", "customer", "employee", "supplier", "public", "other"}),
          line("sourceReference", "来源受控引用"), line("sourceURL", "来源 HTTPS 地址（可选）"),
          lines("storage", "存储地域代码", 2, 5), reasonField(),
          fields::notice("不得填写姓名、邮箱、手机号、证件号、账号、原始字段值或凭据。")}},
    };
    // Only free-text keys are searched. sensitivity and sourceType are pickers, and sourceURL goes
    // to the HTTPS check, which also refuses a user name or password in the address.
    result.checksBeforeBusy = {
        guard({"categories", "subjects", "purposes", "systems", "sourceReference", "storage"},
              "检测到原始个人数据、凭据或自助批准状态，请改用分类元数据。"),
        {checks::https({"sourceURL"}), "来源地址必须使用 HTTPS，且不得包含用户名或口令。"},
    };
    const RegisterSplitter &split = governanceSplitter();
    // allOf joins every required list, the source reference and, on creation, the reference and
    // title under one message, so the user is not told which one is missing. nonEmptyList splits
    // each list with the splitter above rather than testing the raw text.
    result.checksAfterBody = {
        {checks::allOf(
             {checks::nonEmptyList("categories", split), checks::nonEmptyList("subjects", split),
              checks::nonEmptyList("purposes", split), checks::nonEmptyList("systems", split),
              checks::nonEmptyList("storage", split), checks::nonBlank({"sourceReference"}),
              checks::onlyIn(Mode::CreateOnly, checks::nonBlank({fields::kReference, fields::kTitle}))}),
         "请补齐必填的分类元数据与受控引用。"},
        reasonCheck(),
    };
    // The trailing lambda writes what the .fields bindings cannot: one source reference assembled
    // from three keys.
    bindRecordKind(
        result,
        GovernanceKind<Record, Create, brannoway::EnterpriseDataAssetReassessment>{
            .actions = actions.assets,
            .reference = &Record::assetReference,
            .createReference = &Create::assetReference,
            .facts =
                [](const Record &record) {
                    // Headline: the reference and the categories, joined with the ideographic
                    // comma.
                    return joinedFacts({record.assetReference, joinedValues(record.dataCategories, "、")});
                },
            .detail =
                [](const Record &record) {
                    // Opens with a fixed category-only label and never with a status. Regions CN
                    // and SG at version 2 read "CN / SG" followed by " · v2".
                    return joinedFacts({"仅类别台账", joinedValues(record.storageRegions, " / ")}) +
                           version(record.version);
                },
            .fields = {{"categories", &Terms::dataCategories, FieldList{&splitGovernanceValues, "\n"}},
                       {"subjects", &Terms::dataSubjectCategories, FieldList{&splitGovernanceValues, "\n"}},
                       {"sensitivity", &Terms::sensitivityLevel},
                       {"purposes", &Terms::processingPurposes, FieldList{&splitGovernanceValues, "\n"}},
                       {"systems", &Terms::systemReferences, FieldList{&splitGovernanceValues, "\n"}},
                       {"storage", &Terms::storageRegions, FieldList{&splitGovernanceCodes, "\n"}}},
            .populate =
                [](const Record &record, State &state) {
                    // Only the first source reference fills the form. With none, the three fields
                    // fall back to internal_system and two blanks, the values a new form starts
                    // with.
                    const auto *source =
                        record.sourceReferences.empty() ? nullptr : &record.sourceReferences.front();
                    state.set("sourceType", source ? source->sourceType : "internal_system");
                    state.set("sourceReference", source ? source->sourceReference : "");
                    state.set("sourceURL", source ? source->sourceURL.value_or("") : "");
                },
            .fillsReferences = true,
            .fillReassessment =
                [](brannoway::EnterpriseDataAssetReassessment &body, const Record &record) {
                    // The body holds the form's one source; the record's later sources are
                    // appended so that a reassessment keeps them.
                    keepFurtherEntries(body.sourceReferences, record.sourceReferences);
                }},
        [](auto &body, const State &state) {
            // There is always exactly one source, even when every source field is blank; the
            // after-body nonBlank check on sourceReference refuses that case.
            body.sourceReferences = {
                {state.text("sourceType"), state.trimmed("sourceReference"), state.nilIfEmpty("sourceURL")}};
        });
    return result;
}

// Cross-border data flows

RegisterKind transferKind(const EnterpriseGlobalDataAIActions &actions)
{
    using Record = brannoway::EnterpriseGlobalDataTransfer;
    using Create = brannoway::EnterpriseDataTransferCreate;
    using Terms = brannoway::EnterpriseDataTransferTerms;
    RegisterKind result = kind("transfer", "登记跨境数据流", "跨境数据流", "尚未登记跨境数据流",
                               " · 数据流修订历史", {"登记跨境数据流", "补充材料并复评跨境数据流"});
    RegisterField assetIDs = lines("assetIDs", "关联数据资产 ID", 2, 5);
    assetIDs.firstLinkDefault = "asset";
    RegisterField sender = line("sender", "发送地域");
    // The sender starts on CN and is bound through bound::upperOrNil.
    sender.defaultValue = "CN";
    // The reason sits in a last section, below the shared rule and evidence section.
    result.form.sections = {
        {"",
         {line(fields::kReference, "数据流编号", Mode::CreateOnly),
          line(fields::kTitle, "数据流名称", Mode::CreateOnly), assetIDs, sender,
          line("recipients", "接收地域"),
          codesWithBlank("recipientCategory", "接收方类别",
                         {"affiliate", "customer", "cloud_service_provider", "model_service_provider",
                          "data_processor", "subprocessor", "public_authority", "other"}),
          line("volume", "数量区间（不填原始明细）"), lines("categories", "敏感数据类别", 2, 5),
          lines("purpose", "处理目的", 2, 5),
          codes("mechanism", "传输机制候选", "undetermined",
                {"undetermined", "security_assessment_candidate", "standard_contract_candidate",
                 "certification_candidate", "exemption_candidate", "other"}),
          lines("contracts", "合同引用", 2, 5), lines("clouds", "云服务引用", 2, 5),
          line("supplier", "供应商受控引用"), supplierCategoryField()}},
        ruleEvidenceSection(),
        {"",
         {reasonField(),
          fields::notice("阈值不在客户端硬编码；材料齐全也仅进入待复核，系统不代办数据出境审批。")}},
    };
    // The pickers (recipientCategory, mechanism, supplierCategory) are left out; the jurisdiction
    // and the reference keys that take free text are searched.
    result.checksBeforeBusy = {
        guard({"assetIDs", "sender", "recipients", "volume", "categories", "purpose", "contracts", "clouds",
               "supplier", kGovernanceJurisdiction, keys::kPackID, keys::kRuleVersion, keys::kSourceID},
              "检测到原始个人数据、凭据或自助批准状态。"),
        {checks::https({keys::kSourceURL, keys::kEvidenceURL}),
         "来源和证据地址必须使用 HTTPS，且不得包含用户名或口令。"},
        {checks::sha256OrEmpty(keys::kEvidenceSHA), "证据摘要必须为 64 位 SHA-256。"},
    };
    // Unlike assets, a transfer requires only the reference and title, and only on creation; every
    // other field may stay blank.
    result.checksAfterBody = {
        {checks::onlyIn(Mode::CreateOnly, checks::nonBlank({fields::kReference, fields::kTitle})),
         "请填写数据流编号和名称。"},
        reasonCheck(),
    };
    // The ruleVersion key is bound to thresholdRuleVersion and is also handed to sendRuleBasis as
    // the rule source version, so one form field fills both.
    bindRecordKind(
        result,
        GovernanceKind<Record, Create, brannoway::EnterpriseDataTransferReassessment>{
            .actions = actions.transfers,
            .reference = &Record::transferReference,
            .createReference = &Create::transferReference,
            .facts =
                [](const Record &record) {
                    // A missing sender shows a pending placeholder instead of being dropped. T1
                    // from CN to DE and SG reads "T1 · CN → DE / SG".
                    return record.transferReference + " · " + record.senderRegion.value_or("发送地待补") +
                           " → " + joinedValues(record.recipientRegions, " / ");
                },
            .detail =
                [](const Record &record) {
                    // Status label, then the threshold rule version or a not-registered
                    // placeholder, then the version. Rule R2 at version 4 ends in R2 followed by "
                    // · v4".
                    return governanceStatusLabel(record.status) + " · 规则 " +
                           record.thresholdRuleVersion.value_or("未登记") + version(record.version);
                },
            .fields = {{"assetIDs", &Terms::dataAssetIDs, FieldList{&splitGovernanceValues, "\n"}},
                       {"recipients", &Terms::recipientRegions, FieldList{&splitGovernanceCodes, "\n"}},
                       {"recipientCategory", &Terms::recipientCategory},
                       {"volume", &Terms::volumeRange},
                       {"categories", &Terms::sensitiveDataCategories,
                        FieldList{&splitGovernanceValues, "\n"}},
                       {"purpose", &Terms::processingPurpose},
                       {"mechanism", &Terms::transferMechanism},
                       {"contracts", &Terms::contractReferences, FieldList{&splitGovernanceValues, "\n"}},
                       {"clouds", &Terms::cloudServiceReferences, FieldList{&splitGovernanceValues, "\n"}},
                       {"sender", &Terms::senderRegion, &bound::upperOrNil},
                       {kGovernanceJurisdiction, &Terms::jurisdictionCode, &bound::upperOrNil},
                       {keys::kRuleVersion, &Terms::thresholdRuleVersion}},
            .populate = [](const Record &record,
                           State &state) { populateSupplier(record.supplierReferences, state); },
            .fillsReferences = true,
            .fillReassessment = [](brannoway::EnterpriseDataTransferReassessment &body,
                                   const Record &record) { keepRuleBasis(body, record); }},
        [](auto &body, const State &state) {
            // The transfer body gets its suppliers and rule basis here because none of them has a
            // field binding.
            body.supplierReferences = supplier(state);
            sendRuleBasis(body, state);
        });
    return result;
}

// AI systems

RegisterKind aiKind(const EnterpriseGlobalDataAIActions &actions)
{
    using Record = brannoway::EnterpriseGlobalAISystem;
    using Create = brannoway::EnterpriseAISystemCreate;
    using Terms = brannoway::EnterpriseAISystemTerms;
    RegisterKind result = kind("ai", "登记 AI 系统", "AI 系统台账", "尚未登记 AI 系统", " · AI 系统修订历史",
                               {"登记 AI 系统台账", "补充材料并复评 AI 系统"});
    // The incident digest and URL sit in the kind's own section, apart from the shared rule
    // evidence, so a system can carry both evidence sets.
    result.form.sections = {
        {"",
         {line(fields::kReference, "AI 系统编号", Mode::CreateOnly),
          line(fields::kTitle, "AI 系统名称", Mode::CreateOnly), lines("purposes", "用途", 2, 5),
          codesWithBlank("deploymentRole", "部署角色",
                         {"provider", "deployer", "importer", "distributor", "product_manufacturer",
                          "operator", "other"}),
          line("modelIdentifier", "模型中性标识"), lines("categories", "数据类别", 2, 5),
          line("regions", "部署地域"),
          codes("risk", "风险候选", "unassessed", {"unassessed", "minimal", "limited", "high", "critical"}),
          lines("transparency", "透明度措施", 2, 5), lines("oversight", "人工监督措施", 2, 5),
          line("supplier", "供应商受控引用"), supplierCategoryField(),
          line("incidentSHA", "事件证据 SHA-256（可选）"),
          line("incidentURL", "事件证据 HTTPS 地址（可选）")}},
        ruleEvidenceSection(),
        {"", {reasonField(), fields::notice("不得填写 API Key、Token 或密码；台账不构成 AI 监管合规结论。")}},
    };
    // incidentURL joins the HTTPS check and incidentSHA the digest check under sha256OrEmpty, so
    // both may stay blank.
    result.checksBeforeBusy = {
        guard({"purposes", "modelIdentifier", "categories", "regions", "transparency", "oversight",
               "supplier", kGovernanceJurisdiction, keys::kPackID, keys::kRuleVersion, keys::kSourceID},
              "检测到原始个人数据、凭据或自助批准状态。"),
        {checks::https({keys::kSourceURL, keys::kEvidenceURL, "incidentURL"}),
         "来源和证据地址必须使用 HTTPS，且不得包含用户名或口令。"},
        {checks::allOf({checks::sha256OrEmpty(keys::kEvidenceSHA), checks::sha256OrEmpty("incidentSHA")}),
         "证据摘要必须为 64 位 SHA-256。"},
    };
    result.checksAfterBody = {
        {checks::onlyIn(Mode::CreateOnly, checks::nonBlank({fields::kReference, fields::kTitle})),
         "请填写 AI 系统编号和名称。"},
        reasonCheck(),
    };
    bindRecordKind(
        result,
        GovernanceKind<Record, Create, brannoway::EnterpriseAISystemReassessment>{
            .actions = actions.aiSystems,
            .reference = &Record::systemReference,
            .createReference = &Create::systemReference,
            .facts =
                [](const Record &record) {
                    // Headline: the reference and the purposes, joined with the ideographic comma.
                    return joinedFacts({record.systemReference, joinedValues(record.purposes, "、")});
                },
            .detail =
                [](const Record &record) {
                    // riskLevel is shown as its raw code, e.g. "high", while the status goes
                    // through its label.
                    return governanceStatusLabel(record.status) + " · 风险 " + record.riskLevel +
                           version(record.version);
                },
            .fields = {{"deploymentRole", &Terms::deploymentRole},
                       {"modelIdentifier", &Terms::modelIdentifier},
                       {"categories", &Terms::dataCategories, FieldList{&splitGovernanceValues, "\n"}},
                       {"regions", &Terms::deploymentRegions, FieldList{&splitGovernanceCodes, "\n"}},
                       {"risk", &Terms::riskLevel},
                       {"transparency", &Terms::transparencyMeasures,
                        FieldList{&splitGovernanceValues, "\n"}},
                       {"oversight", &Terms::humanOversightMeasures, FieldList{&splitGovernanceValues, "\n"}},
                       {kGovernanceJurisdiction, &Terms::jurisdictionCode, &bound::upperOrNil}},
            .populate =
                [](const Record &record, State &state) {
                    // Purposes have no field binding, so they are filled here, one per line.
                    state.set("purposes", joinedValues(record.purposes, "\n"));
                    populateSupplier(record.supplierReferences, state);
                    // Only the first incident reference fills the two incident fields; with none,
                    // both clear.
                    const auto *incident =
                        record.incidentReferences.empty() ? nullptr : &record.incidentReferences.front();
                    state.set("incidentSHA", incident ? incident->sha256 : "");
                    state.set("incidentURL", incident ? incident->sourceURL.value_or("") : "");
                },
            .fillsReferences = true,
            .fillReassessment =
                [](brannoway::EnterpriseAISystemReassessment &body, const Record &record) {
                    // Incidents get the same identity-then-append treatment that keepRuleBasis
                    // gives rule evidence.
                    keepRuleBasis(body, record);
                    keepEvidenceIdentity(body.incidentReferences, record.incidentReferences);
                    keepFurtherEntries(body.incidentReferences, record.incidentReferences);
                }},
        [](auto &body, const State &state) {
            // Purposes, incidents and ruleVersion are set here because none of them has a field
            // binding. ruleVersion reads the same key that sendRuleBasis uses for the rule source
            // version.
            body.purposes = values(state, "purposes");
            body.supplierReferences = supplier(state);
            body.incidentReferences = governanceEvidence<brannoway::EnterpriseGovernanceEvidenceReference>(
                state, "incidentSHA", "incidentURL");
            body.ruleVersion = state.nilIfEmpty(keys::kRuleVersion);
            sendRuleBasis(body, state);
        });
    return result;
}

} // namespace
} // namespace f07

std::shared_ptr<const RegisterDescription>
enterpriseGlobalDataAIDescription(const EnterpriseGlobalDataAIActions &actions)
{
    // A fresh description is built on each call and handed out as const.
    auto description = std::make_shared<RegisterDescription>();
    description->featureNumber = "07";
    description->notice = "仅登记分类元数据与受控引用，不保存原始个人数据或凭据。完整材料也只能进入待复核；"
                          "客户端不显示批准或合规结论。";
    // The alarm reuses the error's own text, so the banner and the error read the same.
    description->alarmText = GovernanceClientError::serverBoundaryViolation().description();
    description->statuses = governanceStatusLabels();
    // The order asset, transfer, ai must match GovernanceResourceKind, whose values index this
    // vector.
    description->kinds = {f07::assetKind(actions), f07::transferKind(actions), f07::aiKind(actions)};
    description->options = {.permissions = RegisterPermissions::MutateOnly,
                            .publishing = RegisterPublishing::AllTogether,
                            .boundary = RegisterBoundary::RefuseLoad,
                            .layout = RegisterLayout::Sections,
                            .targets = RegisterTargetIdentity::FreshUUID,
                            .sectionCount = RegisterSectionCount::AfterDot,
                            .sectionsOpen = false};
    description->rows.reassessLabel = "补材料并复评";
    // governanceForm() replaces the whole editor options, so saveOrder is set after it; set
    // before, it would be overwritten.
    description->editor = governanceForm();
    description->editor.saveOrder = RegisterSaveOrder::ReloadThenDismiss;
    description->history = {.spinner = true,
                            .emptyText = "暂无修订历史",
                            .errorAboveRows = true,
                            .closeAsConfirm = true,
                            .minimumWidth = 650,
                            .minimumHeight = 520,
                            .layout = RegisterRevisionLayout::FourLines};
    return description;
}

} // namespace calderwick
