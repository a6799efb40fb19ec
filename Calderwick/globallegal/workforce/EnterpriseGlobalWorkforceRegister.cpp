/*
 * Describes the workforce register of feature 08 as three record kinds: engagements, immigration
 * cases and personnel safety plans. kind() builds each from a shared form layout and shared
 * checks, and bindWorkforceKind then binds it to its store actions. The kinds share one piece of
 * state, an EngagementDigests object made per description. The engagement kind's list fills it,
 * and the case and plan forms read it when the user picks an engagement, copying that engagement's
 * worker digest. A form can copy only a digest that some earlier engagement list returned.
 */
#include "EnterpriseGlobalWorkforceRegister.h"

#include "Calderwick/globallegal/kit/EnterpriseGovernanceKit.h"
#include "Calderwick/globallegal/workforce/EnterpriseGlobalWorkforceActions.h"
#include "Calderwick/registers/RegisterChecks.h"
#include "Calderwick/registers/RegisterRecordKind.h"

#include <map>
#include <mutex>

namespace calderwick {

namespace f08 {
namespace {

using State = RegisterFormState;
using Mode = RegisterModes;
namespace keys = fields::reference;
using fields::codes;
using fields::line;
using fields::link;

// The guard: an e-mail address, an 11-digit mobile number standing alone, and a label of
// personal data or of a credential followed by a colon or an equals sign.
const std::vector<std::string_view> kGuardPatterns = {
    kGuardEmailPattern,
    kGuardMobilePattern,
    R"((?i)(name|passport|phone|mobile|email|address|account|api[_ -]?key|access[_ -]?token|refresh[_ -]?token|password|private[_ -]?key|姓名|护照|手机|电话|邮箱|地址|账号|口令|私钥)\s*[:：=])",
};

/// The worker digests of the engagements the register listed, by id: choosing an engagement in
/// a case's or a plan's link picker copies its digest. An engagement's digest is fixed once it
/// is registered, so whichever load wrote an entry last, it holds the same value.
class EngagementDigests
{
public:
    // Reads each row as an engagement record and stores its worker digest under the row id,
    // overwriting any earlier entry. Entries are never removed, so an engagement missing from a
    // later load keeps its digest.
    void remember(const std::vector<RegisterRow> &rows)
    {
        // The lock keeps the list closure's writes apart from a form's change handler reading the
        // same shared object through digestOf.
        const std::lock_guard lock(m_mutex);
        for (const RegisterRow &row : rows)
            m_digests[row.id] = recordOf<brannoway::EnterpriseWorkforceEngagement>(row).workerSubjectSHA256;
    }

    // Returns a copy taken under the lock, or nothing for an id no load has listed; callers then
    // leave the form unchanged.
    [[nodiscard]] std::optional<std::string> digestOf(const std::string &id) const
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_digests.find(id);
        if (found == m_digests.end())
            return std::nullopt;
        return found->second;
    }

private:
    // Mutable so that the const digestOf can still lock it.
    mutable std::mutex m_mutex;
    // The transparent comparator lets find take string-like keys without building a std::string.
    std::map<std::string, std::string, std::less<>> m_digests;
};

// Form

RegisterForm form(const std::string &referenceLabel, RegisterFormSection kindSection)
{
    // The worker digest is entered only on create and shown monospaced; a case's or plan's form
    // can also have it filled from the chosen engagement.
    RegisterField worker = line("workerSHA", "人员受控 SHA-256", Mode::CreateOnly);
    worker.monospaced = true;
    // The rule-and-evidence section opens with the jurisdiction line, and the shared reference
    // fields are moved in after it.
    std::vector<RegisterField> basis = {line(kGovernanceJurisdiction, "适用辖区代码")};
    for (RegisterField &field : fields::references({.evidenceID = "", .reviewerID = ""}))
        basis.push_back(std::move(field));
    // The sections come in a fixed order: the notice, the identity lines, the kind's own section,
    // then the rule basis. The identity lines show only on create and the reason lines only on
    // reassessment.
    RegisterForm result;
    result.sections = {
        {"",
         {fields::notice("只接受人员哈希和受控分类；不得填写姓名、护照、邮箱、手机、地址、账号或凭据。")}},
        {"",
         {line(fields::kReference, referenceLabel, Mode::CreateOnly),
          line(fields::kTitle, "台账标题（不得包含人员姓名）", Mode::CreateOnly), std::move(worker),
          fields::lines(fields::kReason, "复评原因", 2, 5, Mode::ReassessOnly)}},
        std::move(kindSection),
        {"规则与证据", std::move(basis)},
    };
    return result;
}

// The link field that names an engagement. Its key, workforceID, is what copyDigestOnChoice
// watches and what the case and plan kinds map to the engagement id.
RegisterField engagementPicker()
{
    return link("workforceID", "关联用工台账", "engagement", "请选择");
}

// Checks

std::vector<RegisterCheck> commonChecks()
{
    // As a function-local static, the patterns compile once and are shared by each kind's call to
    // commonChecks.
    static const RegisterPatterns patterns = compilePatterns(kGuardPatterns, true);
    // Passes only text that isGovernanceSHA256 accepts. It is wrapped below in onlyIn(CreateOnly)
    // because the worker field exists only on create.
    const RegisterPredicate workerDigest = [](const State &state, RegisterEditorMode) {
        return isGovernanceSHA256(state.text("workerSHA"));
    };
    // These run before the busy state, and kind() adds the required-field checks after it.
    // Reference and title are guarded only on create and the reason only on reassessment, the same
    // modes in which the form shows them.
    return {
        {checks::guard({{fields::kReference, Mode::CreateOnly},
                        {fields::kTitle, Mode::CreateOnly},
                        {fields::kReason, Mode::ReassessOnly},
                        {"homeCountry"},
                        {"hostCountry"},
                        {"roleCategory"},
                        {"countryCode"},
                        {"visaCategory"},
                        {"travelPurpose"},
                        {"coveredCountries"},
                        {"riskCategories"},
                        {"emergencyReference"},
                        {kGovernanceJurisdiction},
                        {keys::kRuleVersion},
                        {keys::kSourceID}},
                       patterns),
         "检测到疑似原始个人信息、账号或凭据。"},
        {checks::allOf(
             {checks::onlyIn(Mode::CreateOnly, workerDigest), checks::sha256OrEmpty(keys::kEvidenceSHA)}),
         "人员与证据摘要必须为 64 位 SHA-256。"},
        {checks::allOf({checks::nonBlank({kGovernanceJurisdiction}),
                        checks::https({keys::kSourceURL, keys::kEvidenceURL})}),
         "请填写辖区；URL 必须为无账号信息的 HTTPS。"},
        {checks::requiredWith(keys::kSourceID, keys::kSourceRuleVersion), "规则来源必须同时登记来源版本。"},
        {checks::onlyIn(Mode::ReassessOnly, checks::atLeastCharacters(fields::kReason, 3)),
         "复评原因至少 3 个字符。"},
    };
}

// Records

/// The rule basis every body carries beside its jurisdiction: one rule source with its own
/// version, one evidence item.
template <typename Body> void sendBasis(Body &body, const State &state)
{
    // The form holds one rule source and one evidence item, so the lists built here come from
    // those single lines. On reassessment, keepBasis adds back any further entries.
    body.rulePackID = state.nilIfEmpty(keys::kPackID);
    body.ruleVersion = state.nilIfEmpty(keys::kRuleVersion);
    // Each source entry carries the source rule version, which requiredWith makes mandatory once a
    // source id is entered.
    body.ruleSourceReferences = governanceRuleSources<brannoway::EnterpriseGovernanceRuleSourceReference>(
        state, keys::kSourceRuleVersion);
    body.evidenceReferences = governanceEvidence<brannoway::EnterpriseGovernanceEvidenceReference>(
        state, keys::kEvidenceSHA, keys::kEvidenceURL);
}

/// A reassessment sends back the record's further rule sources and evidence items, and the first
/// item's identifiers while its digest is unchanged.
template <typename Body, typename Record> void keepBasis(Body &body, const Record &record)
{
    // The form edits only the first rule source, so the record's later ones are appended back
    // rather than lost on reassessment.
    keepFurtherEntries(body.ruleSourceReferences, record.ruleSourceReferences);
    // Carries the first evidence item's identifiers over from the record while its digest is
    // unchanged. It runs before the record's further evidence is appended back.
    keepEvidenceIdentity(body.evidenceReferences, record.evidenceReferences);
    keepFurtherEntries(body.evidenceReferences, record.evidenceReferences);
}

template <typename Record> void populateWorker(const Record &record, State &state)
{
    // Fills the form's worker field from the record's stored digest.
    state.set("workerSHA", record.workerSubjectSHA256);
}

// One jurisdiction binding for the workforce body basis and envelope types, reused as the last
// field of all three kinds.
const auto kJurisdiction = governanceJurisdictionField<brannoway::EnterpriseWorkforceBodyBasis,
                                                       brannoway::EnterpriseWorkforceEnvelope>();

template <typename Create> void sendWorker(Create &body, const State &state)
{
    // Only create bodies carry the worker digest, since this function is installed only as
    // fillCreate.
    body.workerSubjectSHA256 = governanceDigest(state.text("workerSHA"));
}

template <typename Record, typename Create, typename Reassessment>
using WorkforceKind =
    RegisterRecordKind<Record, Create, Reassessment, brannoway::EnterpriseWorkforceRevision>;

/// Binds a kind with what every kind of the register writes beside its own rows: the worker
/// digest shown from the record and sent when creating, and the rule basis sent by the
/// register's own rule and kept by a reassessment.
template <typename Record, typename Create, typename Reassessment>
void bindWorkforceKind(RegisterKind &kind, WorkforceKind<Record, Create, Reassessment> typed)
{
    typed.populate = &populateWorker<Record>;
    typed.fillCreate = &sendWorker<Create>;
    typed.fillsReferences = true;
    // A reassessment keeps the record's extra sources and evidence instead of sending only what
    // the form holds.
    typed.fillReassessment = &keepBasis<Reassessment, Record>;
    // The generic lambda lets one callable send the basis for whichever body type bindRecordKind
    // passes to it.
    bindRecordKind(kind, std::move(typed), [](auto &body, const State &state) { sendBasis(body, state); });
}

RegisterKind kind(std::string key, std::string createTitle, std::string referenceLabel,
                  std::string historySuffix, RegisterFormSection section, RegisterCheck required)
{
    // key and referenceLabel are copied, not moved, because each is used twice. key also builds
    // the target prefix, for example "engagement-", and the label also names the form's reference
    // line.
    RegisterKind result{
        .key = key,
        .targetPrefix = key + "-",
        .createTitle = std::move(createTitle),
        .referenceLabel = referenceLabel,
        .historySuffix = std::move(historySuffix),
        .form = form(referenceLabel, std::move(section)),
        .checksBeforeBusy = commonChecks(),
        .checksAfterBusy = {
            std::move(required),
            {checks::onlyIn(Mode::CreateOnly, checks::nonBlank({fields::kReference, fields::kTitle})),
             "请填写编号和标题。"}}};
    return result;
}

RegisterKind engagementKind(const EnterpriseGlobalWorkforceActions &actions,
                            const std::shared_ptr<EngagementDigests> &digests)
{
    using Record = brannoway::EnterpriseWorkforceEngagement;
    using Create = brannoway::EnterpriseWorkforceEngagementCreate;
    using Terms = brannoway::EnterpriseWorkforceEngagementTerms;
    RegisterKind result =
        kind("engagement", "登记用工", "用工台账编号", " · 用工修订历史",
             {"用工分类",
              {codes("engagementMode", "用工模式", "employee",
                     {"employee", "contractor", "secondment", "agency", "employer_of_record",
                      "business_traveler", "other"}),
               [] {
                   // An immediately invoked lambda gives the field its default before it joins the
                   // section list.
                   RegisterField home = line("homeCountry", "常驻国家/地区");
                   home.defaultValue = "CN";
                   return home;
               }(),
               line("hostCountry", "工作国家/地区"), line("roleCategory", "岗位受控类别"),
               line("startDate", "开始日期 YYYY-MM-DD"), line("endDate", "结束日期（可选）"),
               line("entityID", "实体 ID（可选）"), line("contractID", "合同 ID（可选）")}},
             {checks::nonBlank({"homeCountry", "hostCountry", "startDate", "roleCategory"}),
              "请补齐用工国家、日期和岗位类别。"});
    // The list wrapper below captures result.list after this call, so it wraps whatever listing
    // the binding leaves in place.
    bindWorkforceKind(result,
                      WorkforceKind<Record, Create, brannoway::EnterpriseWorkforceEngagementReassessment>{
                          .actions = actions.engagements,
                          .reference = &Record::engagementReference,
                          .createReference = &Create::engagementReference,
                          .facts =
                              [](const Record &record) {
                                  // For example, reference E-7, home CN, host DE and mode employee
                                  // read "E-7 · CN → DE · employee".
                                  return record.engagementReference + " · " + record.homeCountry + " → " +
                                         record.hostCountry + " · " + record.engagementMode;
                              },
                          .linked = true,
                          .fields = {{"engagementMode", &Terms::engagementMode},
                                     {"homeCountry", &Terms::homeCountry, &bound::upperTrimmed},
                                     {"hostCountry", &Terms::hostCountry, &bound::upperTrimmed},
                                     {"startDate", &Terms::startDate, &bound::trimmed},
                                     {"endDate", &Terms::endDate},
                                     {"roleCategory", &Terms::roleCategory, &bound::trimmed},
                                     {"entityID", &Terms::entityID},
                                     {"contractID", &Terms::contractID},
                                     kJurisdiction}});
    // The engagements a case or a plan may link, with the digests their choice copies.
    result.list = [list = result.list, digests](const std::string &projectID, std::stop_token stop) {
        // Calls the captured listing with the project and stop token as given, then records the
        // digests of every returned row before handing the rows on.
        std::vector<RegisterRow> rows = list(projectID, std::move(stop));
        // The closure holds the shared digests object, so the object lives as long as this kind's
        // list.
        digests->remember(rows);
        return rows;
    };
    return result;
}

/// A case's or a plan's form copies the worker digest of the engagement the user chooses; an
/// engagement not listed (or "请选择") changes nothing.
void copyDigestOnChoice(RegisterKind &kind, const std::shared_ptr<EngagementDigests> &digests)
{
    kind.form.userChanged = [digests](const std::string &key, State &state) {
        // Only user edits of the engagement picker matter here; every other key returns at once.
        if (key != "workforceID")
            return;
        // A choice with no recorded digest, such as an engagement no list has returned, leaves the
        // worker field as it was.
        if (std::optional<std::string> digest = digests->digestOf(state.text(key)))
            state.set("workerSHA", std::move(*digest));
    };
    // Makes the engagement kind a prerequisite of this case or plan kind.
    kind.prerequisites = {{"engagement", 1}};
}

RegisterKind immigrationKind(const EnterpriseGlobalWorkforceActions &actions,
                             const std::shared_ptr<EngagementDigests> &digests)
{
    using Record = brannoway::EnterpriseImmigrationCase;
    using Create = brannoway::EnterpriseImmigrationCaseCreate;
    using Terms = brannoway::EnterpriseImmigrationCaseTerms;
    // The required check demands a selected engagement, so no case is created without its
    // engagement link.
    RegisterKind result = kind(
        "immigration", "登记移民事项", "移民事项编号", " · 移民修订历史",
        {"移民分类",
         {engagementPicker(), line("sponsoringEntityID", "担保实体 ID（可选）"),
          line("countryCode", "目的地代码"), line("visaCategory", "签证受控类别"),
          line("travelPurpose", "出行目的受控类别"), line("entryDate", "计划入境日期 YYYY-MM-DD"),
          line("exitDate", "计划离境日期（可选）")}},
        {checks::allOf({checks::selected("workforceID"),
                        checks::nonBlank({"countryCode", "visaCategory", "travelPurpose", "entryDate"})}),
         "请补齐关联用工、移民类别和日期。"});
    // Installs the change handler and the prerequisite before the kind's actions and fields are
    // bound.
    copyDigestOnChoice(result, digests);
    bindWorkforceKind(
        result,
        WorkforceKind<Record, Create, brannoway::EnterpriseImmigrationCaseReassessment>{
            .actions = actions.immigrationCases,
            .reference = &Record::caseReference,
            .createReference = &Create::caseReference,
            .facts = &joinedMembers<&Record::caseReference, &Record::countryCode, &Record::visaCategory>,
            .fields = {{"workforceID", &Terms::workforceEngagementID},
                       {"sponsoringEntityID", &Terms::sponsoringEntityID},
                       {"countryCode", &Terms::countryCode, &bound::upperTrimmed},
                       {"visaCategory", &Terms::visaCategory, &bound::trimmed},
                       {"travelPurpose", &Terms::travelPurposeCategory, &bound::trimmed},
                       {"entryDate", &Terms::intendedEntryDate, &bound::trimmed},
                       {"exitDate", &Terms::intendedExitDate},
                       kJurisdiction}});
    return result;
}

RegisterKind safetyKind(const EnterpriseGlobalWorkforceActions &actions,
                        const std::shared_ptr<EngagementDigests> &digests)
{
    using Record = brannoway::EnterprisePersonnelSafetyPlan;
    using Create = brannoway::EnterprisePersonnelSafetyPlanCreate;
    using Terms = brannoway::EnterprisePersonnelSafetyPlanTerms;
    // Both lists must split into at least one entry: countries with the code splitter and risk
    // categories with the plain one.
    RegisterKind result = kind(
        "safety", "登记安全计划", "安全计划编号", " · 安全计划修订历史",
        {"人员安全分类",
         {engagementPicker(), line("entityID", "关联实体 ID（可选）"),
          line("coveredCountries", "覆盖国家/地区（逗号分隔）"),
          line("riskCategories", "风险受控类别（逗号分隔）"),
          line("coverageStartDate", "覆盖开始日期 YYYY-MM-DD"),
          line("coverageEndDate", "覆盖结束日期（可选）"), line("emergencyReference", "紧急服务受控引用")}},
        {checks::allOf({checks::selected("workforceID"),
                        checks::nonEmptyList("coveredCountries", governanceCodeSplitter()),
                        checks::nonEmptyList("riskCategories", governanceSplitter()),
                        checks::nonBlank({"coverageStartDate", "emergencyReference"})}),
         "请补齐关联用工、覆盖国家、日期、风险类别和紧急服务引用。"});
    copyDigestOnChoice(result, digests);
    bindWorkforceKind(
        result,
        WorkforceKind<Record, Create, brannoway::EnterprisePersonnelSafetyPlanReassessment>{
            .actions = actions.safetyPlans,
            .reference = &Record::planReference,
            .createReference = &Create::planReference,
            .facts =
                [](const Record &record) {
                    // For example, plan P-3 over DE and FR with risks a and b joins the parts
                    // "P-3", "DE / FR" and "a、b".
                    return joinedFacts({record.planReference, joinedValues(record.coveredCountries, " / "),
                                        joinedValues(record.riskCategories, "、")});
                },
            .fields = {{"workforceID", &Terms::workforceEngagementID},
                       {"entityID", &Terms::entityID},
                       {"coveredCountries", &Terms::coveredCountries, FieldList{&splitGovernanceCodes, ","}},
                       {"riskCategories", &Terms::riskCategories, FieldList{&splitGovernanceValues, ","}},
                       {"coverageStartDate", &Terms::coverageStartDate, &bound::trimmed},
                       {"coverageEndDate", &Terms::coverageEndDate},
                       {"emergencyReference", &Terms::emergencyServiceReference, &bound::trimmed},
                       kJurisdiction}});
    return result;
}

} // namespace
} // namespace f08

std::shared_ptr<const RegisterDescription>
enterpriseGlobalWorkforceDescription(const EnterpriseGlobalWorkforceActions &actions)
{
    // One object for all three kinds: the engagement list fills it, and the case and plan pickers
    // read it.
    auto digests = std::make_shared<f08::EngagementDigests>();
    auto description = governanceDescription(
        {.featureNumber = "08",
         .notice = "仅保存人员 SHA-256、受控分类、规则版本和证据摘要；"
                   "不保存姓名、护照、联系方式、地址、账号或凭据。完整材料也只进入人工复核。",
         .emptySymbol = "person.text.rectangle",
         .alarmText = "异常：服务端越过 F08 全部 false 决策边界，请停止操作",
         .historyNotice = "仅显示版本、变更类型、原因、时间和 SHA-256；客户端不读取快照正文。"},
        manualReviewStatusLabels(),
        {f08::engagementKind(actions, digests), f08::immigrationKind(actions, digests),
         f08::safetyKind(actions, digests)},
        {});
    // Text for readers without read access; it names the company owner as the only reader and
    // writer.
    description->noReadLabel = "F08 人员类台账仅企业主可读写";
    // The editor sheet opens at least 720 wide and 760 tall.
    description->editor.minimumWidth = 720;
    description->editor.minimumHeight = 760;
    return description;
}

} // namespace calderwick
