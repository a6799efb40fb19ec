/*
 * Describes the ESG and supply-chain register (feature 13) from its actions bundle: four record
 * kinds plus lookups of third-party assessments and entities. Each kind builder lists its controls
 * and its own after-busy checks and passes them to kind(). kind() adds the shared before-busy
 * checks and the common editor state. Each builder then binds its kind to its store calls, mapping
 * each form key to a member of the record's terms. Comma-typed code lists pass through f13List
 * both when sent and when checked.
 */
#include "EnterpriseGlobalESGSupplyChainRegister.h"

#include "Calderwick/globallegal/esg/EnterpriseGlobalESGSupplyChainActions.h"
#include "Calderwick/globallegal/kit/EnterpriseGovernanceKit.h"
#include "Calderwick/registers/RegisterChecks.h"
#include "Calderwick/registers/RegisterRecordKind.h"

#include "Brannoway/support/Text.h"

#include <algorithm>
#include <limits>
#include <set>

namespace calderwick {

namespace f13 {

using State = RegisterFormState;
using fields::codes;
using fields::line;

// Cap on free code lists: countries, materials, jurisdiction codes, framework codes and data
// scope. The two scope lists are capped by their count of allowed values instead.
constexpr std::size_t kListLimit = 50;

// Shown both for a guard-pattern match and for a failed basis check, such as a blank jurisdiction
// or a source or evidence link failing checks::https.
const std::string kGuardMessage = "检测到 ESG 原始内容/PII/凭据，或 HTTPS 不符合约束。";
// Shared by the mandatory subject digest check and the evidenceSHA and remediationSHA digest
// checks.
const std::string kDigestMessage = "所需摘要必须为 64 位 SHA-256。";

// Raw supplier, worker and audit material, exact figures, contract and financing terms,
// accounts and credentials, searched anywhere in a value; and any link outside the two link
// fields.
const std::vector<std::string_view> kGuardPatterns = {
    R"((?i)(supplier[_ -]?contact|worker[_ -]?(name|details|record)|beneficiary[_ -]?(name|details|record)|interview[_ -]?(text|transcript|notes)|audit[_ -]?(text|report|working[_ -]?paper)|questionnaire[_ -]?(text|response|answer)|wage[_ -]?(value|record|detail)|working[_ -]?hours?[_ -]?(value|record|detail)|health[_ -]?(value|record|detail)|minor[_ -]?(value|record|detail)|exact[_ -]?(emission|emissions|waste|carbon|amount)|customer[_ -]?contract[_ -]?(text|terms)|financing[_ -]?terms?[_ -]?(text|content)|account[_ -]?(number|details)|api[_ -]?key|token|password|private[_ -]?key|bearer\s+|供应商联系人|工人姓名|受益所有人|访谈原文|审计记录原文|问卷原文|工资原值|工时原值|健康信息|未成年人信息|精确环境数值|合同条款|融资条款|账户|精确金额|PII|凭据))",
    "://",
};

// The only due-diligence scope values withinScope accepts. Their count, 8, is also the cap
// dueDiligenceScopeOf passes to f13List.
const std::vector<std::string> kDueDiligenceScopes = {
    "modern_slavery",       "forced_labor",        "human_rights",          "conflict_minerals",
    "responsible_sourcing", "import_restrictions", "customer_requirements", "financier_requirements"};
// The only environmental review scope values accepted. Their count, 6, caps reviewScopeOf.
const std::vector<std::string> kReviewScopes = {
    "environmental_permits", "emissions", "waste", "carbon", "product_environmental_declaration",
    "green_claims"};

// The editor's state: every member of every kind, with its default, whichever kind the form
// shows.
const std::vector<std::pair<std::string, std::string>> kStateDefaults = {
    {"reference", ""},
    {"title", ""},
    {"reason", ""},
    {"jurisdiction", ""},
    {"thirdPartyID", ""},
    {"subjectSHA", ""},
    {"supplierTier", "unknown"},
    {"riskCountries", ""},
    {"industryCategory", ""},
    {"materialCategories", ""},
    {"dueDiligenceScope", ""},
    {"riskTier", "unassessed"},
    {"responseStatus", "not_requested"},
    {"entityID", ""},
    {"jurisdictionCodes", ""},
    {"activityCategory", ""},
    {"reviewScope", ""},
    {"permitStatus", "unknown"},
    {"emissionsBand", "not_assessed"},
    {"wasteBand", "not_assessed"},
    {"periodStart", ""},
    {"periodEnd", ""},
    {"disclosureType", "sustainability_report"},
    {"frameworkCodes", ""},
    {"dataScope", ""},
    {"methodologyVersion", ""},
    {"reviewerResponsibilityCode", ""},
    {"claimRisk", "unassessed"},
    {"supplierID", ""},
    {"issueCategory", "forced_labor"},
    {"severity", "unassessed"},
    {"correctiveAction", "policy"},
    {"ownerRoleCode", ""},
    {"targetDate", ""},
    {"progressStatus", "not_started"},
    {"remediationSHA", ""},
    {"packID", ""},
    {"ruleVersion", ""},
    {"sourceID", ""},
    {"sourceRuleVersion", ""},
    {"sourceURL", ""},
    {"evidenceID", ""},
    {"evidenceSHA", ""},
    {"reviewerID", ""},
    {"evidenceURL", ""},
};

// Form

/// The reporting period of the environmental and disclosure sections.
std::vector<RegisterField> periodFields()
{
    // Built fresh on each call, so the environmental and disclosure kinds can each move the two
    // fields into their own control lists.
    return {line("periodStart", "报告期开始（可选）"), line("periodEnd", "报告期结束（可选）")};
}

// Its source key "entities" is the key the entityID link check uses, so a chosen id is checked
// against that same list.
RegisterField entityPicker()
{
    return fields::link("entityID", "真实同项目实体", "entities", "请选择");
}

/// The frame of every kind's form.
const GovernanceFormFrame kFrame{
    .notice = "禁止供应商问卷、工人/受益所有人、访谈、审计记录、工资工时健康未成年人原值、精确环境数值、"
              "合同/融资条款、账户、精确金额、PII、HTTP/userinfo 与凭据；只填受控类别、真实关联和 "
              "SHA-256。"};

// Checks

std::vector<RegisterCheck> checksBeforeBusy(bool needsSubject)
{
    // Compiled on the first call and kept for later ones, so all four kinds share one compiled
    // set.
    static const RegisterPatterns patterns = compilePatterns(kGuardPatterns, false);
    // Guarded fields are free text only. Picker ids, code selections, digests, dates and the two
    // URL fields are not searched, so "://" in sourceURL or evidenceURL is judged only by the
    // HTTPS basis check.
    std::vector<RegisterGuardedField> guarded;
    for (const char *key : {"reference",
                            "title",
                            "reason",
                            "jurisdiction",
                            "packID",
                            "ruleVersion",
                            "riskCountries",
                            "industryCategory",
                            "materialCategories",
                            "dueDiligenceScope",
                            "jurisdictionCodes",
                            "activityCategory",
                            "reviewScope",
                            "frameworkCodes",
                            "dataScope",
                            "methodologyVersion",
                            "reviewerResponsibilityCode",
                            "ownerRoleCode",
                            "sourceID",
                            "sourceRuleVersion",
                            "evidenceID",
                            "reviewerID"}) {
        // Only what a save sends is searched: a reassessment sends no reference or title.
        const bool identity =
            std::string_view(key) == fields::kReference || std::string_view(key) == fields::kTitle;
        // A reassessment sends no reference or title, so those two keys are searched only on
        // create. Every other key is searched in both modes.
        guarded.push_back({key, identity ? RegisterModes::CreateOnly : RegisterModes::Both});
    }
    // Used for both the reason check and the identity check.
    const std::string identityMessage = "请填写编号、摘要标题或至少 3 个字符的复评原因。";
    const std::string linkMessage = "关联只能选择当前项目真实记录。";
    // Only the remediation kind passes needsSubject as false, so subjectSHA must be a SHA-256
    // digest in the other three kinds.
    std::vector<RegisterCheck> subject;
    if (needsSubject)
        subject.push_back({checks::sha256("subjectSHA"), kDigestMessage});
    // Values are searched after trimming. The basis needs a non-blank jurisdiction and both URL
    // fields passing checks::https. The three link checks run in every kind; a kind whose form
    // lacks a picker leaves that key at its blank default from kStateDefaults.
    return governanceChecks(
        {.guarded = std::move(guarded),
         .patterns = patterns,
         .guardForm = RegisterTextForm::Trimmed,
         .guardMessage = kGuardMessage,
         .basis = {{checks::allOf({checks::nonBlank({"jurisdiction"}), checks::https({"sourceURL"}),
                                   checks::https({"evidenceURL"})}),
                    kGuardMessage}},
         .sourceVersionMessage = "规则来源必须同时登记版本。",
         .subject = std::move(subject),
         .digestKeys = {"evidenceSHA", "remediationSHA"},
         .digestMessage = kDigestMessage,
         .reasonMessage = identityMessage,
         .identityMessage = identityMessage,
         .after = {{{}, linkMessage, checks::linkedOrEmpty("thirdPartyID", "thirdParties")},
                   {{}, linkMessage, checks::linkedOrEmpty("entityID", "entities")},
                   {{}, linkMessage, checks::linkedOrEmpty("supplierID", "supplier")}}});
}

// Records

/// The lists as sent: at most the family's limit, a scope list at most its number of scopes.
std::vector<std::string> listOf(std::string_view typed)
{
    // Example: with 60 codes typed, only 50 remain after f13List has sorted and cut the list.
    return f13List(typed, kListLimit);
}

// Sends at most 8 scopes. An out-of-list value is rejected first by withinScope, which reads the
// uncapped list.
std::vector<std::string> dueDiligenceScopeOf(std::string_view typed)
{
    return f13List(typed, kDueDiligenceScopes.size());
}

// Sends at most 6 scopes, the size of kReviewScopes.
std::vector<std::string> reviewScopeOf(std::string_view typed)
{
    return f13List(typed, kReviewScopes.size());
}

/// A code list sent upper-cased: the sorted set of the typed codes, each upper-cased, a code
/// repeated by upper-casing dropped after its first place.
std::vector<std::string> upperCodes(std::string_view typed)
{
    // Repeats are found by the upper-cased value, after listOf has already applied the 50 cap.
    std::vector<std::string> codes;
    std::set<std::string> seen;
    // Example: if listOf returns both "cn" and "CN", the second upper-cases to "CN" and fails the
    // set insert. The result then holds fewer codes than listOf gave, and the survivors stay in
    // listOf's order of first appearance.
    for (const std::string &item : listOf(typed)) {
        std::string code = brannoway::text::uppercased(item);
        if (seen.insert(code).second)
            codes.push_back(std::move(code));
    }
    return codes;
}

/// The jurisdiction of the record's boundary (the kernel copies the rest of the rule basis).
const auto kJurisdiction = governanceJurisdictionField<brannoway::EnterpriseESGSupplyChainBodyBasis,
                                                       brannoway::EnterpriseESGSupplyChainBoundary>();

// All four kinds share the same revision type; only the record, create and reassessment types
// vary.
template <typename Record, typename Create, typename Reassessment>
using ESGKind = RegisterRecordKind<Record, Create, Reassessment, brannoway::EnterpriseESGSupplyChainRevision>;

// The per-kind labels passed to governanceKind. The key also decides whether the subject digest
// check is added.
struct KindTexts
{
    std::string key;
    std::string button;
    std::string section;
    std::string numberLabel;
    std::string historySuffix;
};

// The shape common to every kind: the shared frame, the kind's own controls and after-busy checks,
// and the before-busy checks from checksBeforeBusy.
RegisterKind kind(const KindTexts &texts, std::vector<RegisterField> controls,
                  std::vector<RegisterCheck> afterBusy)
{
    // "remediation" is the one key whose form has no subjectSHA control, so it alone skips the
    // mandatory digest.
    const bool needsSubject = texts.key != "remediation";
    RegisterKind result =
        governanceKind({.key = texts.key,
                        .createTitle = texts.button,
                        .sectionTitle = texts.section,
                        .referenceLabel = texts.numberLabel,
                        .historySuffix = texts.historySuffix},
                       kFrame, std::move(controls), checksBeforeBusy(needsSubject), std::move(afterBusy));
    // Assigned after governanceKind returns, so it replaces any carried state set there. Each
    // kind's state then holds every key of all four kinds with the defaults of the shared table,
    // for example riskTier "unassessed", matching the defaults of the codes controls.
    result.form.carried = kStateDefaults;
    return result;
}

/// Every value of the typed list is one of `allowed`, wherever it would sort.
RegisterPredicate withinScope(const char *key, const std::vector<std::string> &allowed)
{
    // Captures allowed by value, so the predicate owns its own copy. The editor mode is ignored,
    // so creates and reassessments are checked alike.
    return [key, allowed](const State &state, RegisterEditorMode) {
        // The list is uncapped. Example: with 9 due-diligence scopes typed and the bad one sorting
        // last, dueDiligenceScopeOf would cut it at 8, but here all 9 are read and the save fails.
        // A blank field yields no values, so all_of passes.
        const std::vector<std::string> values =
            f13List(state.text(key), std::numeric_limits<std::size_t>::max());
        return std::all_of(values.begin(), values.end(), [&](const std::string &value) {
            return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
        });
    };
}

RegisterKind supplierKind(const EnterpriseGlobalESGSupplyChainActions &actions)
{
    using Record = brannoway::EnterpriseSupplierDueDiligenceAssessment;
    using Create = brannoway::EnterpriseSupplierDueDiligenceAssessmentCreate;
    using Terms = brannoway::EnterpriseSupplierDueDiligenceAssessmentTerms;
    // After-busy checks need a third-party record selected, a non-blank industry category and
    // every scope within kDueDiligenceScopes.
    RegisterKind result = kind(
        {"supplier", "供应商尽调", "供应商尽调", "尽调编号", " · 供应商尽调历史"},
        {fields::link("thirdPartyID", "真实 F12 第三方风险", "thirdParties", "请选择"),
         line("subjectSHA", "供应商主体 SHA-256"),
         codes("supplierTier", "供应商层级", "unknown",
               {"direct", "tier_2", "tier_3", "indirect", "unknown"}),
         line("riskCountries", "风险国家/辖区（逗号分隔）"), line("industryCategory", "行业分类"),
         line("materialCategories", "材料分类（逗号分隔）"),
         line("dueDiligenceScope", "尽调范围（逗号分隔）"),
         codes("riskTier", "风险候选", "unassessed", {"unassessed", "low", "medium", "high", "critical"}),
         codes("responseStatus", "响应状态", "not_requested",
               {"not_requested", "requested", "partial", "complete", "unavailable"})},
        {{checks::allOf({checks::selected("thirdPartyID"), checks::nonBlank({"industryCategory"})}),
          "请选择真实 F12 第三方风险并填写行业分类。"},
         {withinScope("dueDiligenceScope", kDueDiligenceScopes), "尽调范围必须使用受控枚举。"}});
    // The subject digest is sent lowercased and trimmed. Risk countries go through upperCodes,
    // materials through listOf (50 cap) and scope through dueDiligenceScopeOf (8 cap). This is the
    // one kind here that sets linked.
    bindRecordKind(result,
                   ESGKind<Record, Create, brannoway::EnterpriseSupplierDueDiligenceAssessmentReassessment>{
                       .actions = actions.suppliers,
                       .reference = &Record::assessmentReference,
                       .createReference = &Create::assessmentReference,
                       .facts =
                           [](const Record &record) {
                               // The record's summary: its reference, supplier tier and risk-tier
                               // candidate.
                               return joinedFacts({record.assessmentReference, record.supplierTier,
                                                   record.riskTierCandidate});
                           },
                       .linked = true,
                       .fields = {{"thirdPartyID", &Terms::thirdPartyRiskAssessmentID},
                                  {"subjectSHA", &Terms::supplierSubjectSHA256, &bound::lowerTrimmed},
                                  {"supplierTier", &Terms::supplierTier},
                                  {"industryCategory", &Terms::industryCategory, &bound::trimmed},
                                  {"riskTier", &Terms::riskTierCandidate},
                                  {"responseStatus", &Terms::responseStatus},
                                  kJurisdiction,
                                  {"riskCountries", &Terms::riskCountryCodes, FieldList{&upperCodes, ","}},
                                  {"materialCategories", &Terms::materialCategories, FieldList{&listOf, ","}},
                                  {"dueDiligenceScope", &Terms::dueDiligenceScope,
                                   FieldList{&dueDiligenceScopeOf, ","}}}});
    return result;
}

RegisterKind environmentalKind(const EnterpriseGlobalESGSupplyChainActions &actions)
{
    using Record = brannoway::EnterpriseEnvironmentalComplianceReview;
    using Create = brannoway::EnterpriseEnvironmentalComplianceReviewCreate;
    using Terms = brannoway::EnterpriseEnvironmentalComplianceReviewTerms;
    // One band list serves both emissionsBand and wasteBand, so the two controls offer the same
    // values.
    const std::initializer_list<std::string_view> bands = {"not_assessed", "low", "medium", "high",
                                                           "not_applicable"};
    // Entity picker first; the two period fields are appended after the waste band.
    std::vector<RegisterField> controls = {
        entityPicker(),
        line("subjectSHA", "场所主体 SHA-256"),
        line("jurisdictionCodes", "涉及辖区（逗号分隔）"),
        line("activityCategory", "活动分类"),
        line("reviewScope", "审查范围（逗号分隔）"),
        codes("permitStatus", "许可证材料状态", "unknown",
              {"unknown", "not_provided", "provided", "pending", "expired", "renewal_required"}),
        codes("emissionsBand", "排放区间", "not_assessed", bands),
        codes("wasteBand", "废物区间", "not_assessed", bands)};
    for (RegisterField &field : periodFields())
        controls.push_back(std::move(field));
    // Needs an entity selected and a non-blank activity category. Every review scope must be in
    // kReviewScopes.
    RegisterKind result = kind(
        {"environmental", "环境审查", "环境合规审查", "环境审查编号", " · 环境审查历史"}, std::move(controls),
        {{checks::allOf({checks::selected("entityID"), checks::nonBlank({"activityCategory"})}),
          "请选择真实实体并填写活动分类。"},
         {withinScope("reviewScope", kReviewScopes), "环境审查范围必须使用受控枚举。"}});
    // Jurisdiction codes are sent upper-cased through upperCodes, and review scope is capped at 6.
    // The period fields are bound with no converter.
    bindRecordKind(
        result, ESGKind<Record, Create, brannoway::EnterpriseEnvironmentalComplianceReviewReassessment>{
                    .actions = actions.environmental,
                    .reference = &Record::reviewReference,
                    .createReference = &Create::reviewReference,
                    .facts =
                        [](const Record &record) {
                            // Summary: reference, activity category and permit status candidate.
                            return joinedFacts({record.reviewReference, record.activityCategory,
                                                record.permitStatusCandidate});
                        },
                    .fields = {{"entityID", &Terms::entityProfileID},
                               {"subjectSHA", &Terms::siteSubjectSHA256, &bound::lowerTrimmed},
                               {"activityCategory", &Terms::activityCategory, &bound::trimmed},
                               {"permitStatus", &Terms::permitStatusCandidate},
                               {"emissionsBand", &Terms::emissionsBand},
                               {"wasteBand", &Terms::wasteBand},
                               {"periodStart", &Terms::reportingPeriodStart},
                               {"periodEnd", &Terms::reportingPeriodEnd},
                               kJurisdiction,
                               {"jurisdictionCodes", &Terms::jurisdictionCodes, FieldList{&upperCodes, ","}},
                               {"reviewScope", &Terms::reviewScope, FieldList{&reviewScopeOf, ","}}}});
    return result;
}

RegisterKind disclosureKind(const EnterpriseGlobalESGSupplyChainActions &actions)
{
    using Record = brannoway::EnterpriseSustainabilityDisclosureReview;
    using Create = brannoway::EnterpriseSustainabilityDisclosureReviewCreate;
    using Terms = brannoway::EnterpriseSustainabilityDisclosureReviewTerms;
    // Control order: entity picker and disclosure type, then the period fields, then the rest.
    // Here subjectSHA labels the source dataset digest.
    std::vector<RegisterField> controls = {
        entityPicker(),
        codes("disclosureType", "披露类型", "sustainability_report",
              {"sustainability_report", "supply_chain_questionnaire", "customer_response",
               "financier_response", "product_environmental_declaration", "green_claim", "other"})};
    for (RegisterField &field : periodFields())
        controls.push_back(std::move(field));
    controls.insert(
        controls.end(),
        {line("frameworkCodes", "框架代码（逗号分隔）"), line("dataScope", "数据范围分类（逗号分隔）"),
         line("methodologyVersion", "方法版本"), line("subjectSHA", "来源数据集 SHA-256"),
         line("reviewerResponsibilityCode", "复核职责代码"),
         codes("claimRisk", "声明风险候选", "unassessed", {"unassessed", "low", "medium", "high"})});
    // Has no scope check. Needs an entity plus a non-blank methodology version and reviewer
    // responsibility code.
    RegisterKind result = kind(
        {"disclosure", "可持续披露", "可持续披露审查", "披露编号", " · 可持续披露历史"}, std::move(controls),
        {{checks::allOf({checks::selected("entityID"),
                         checks::nonBlank({"methodologyVersion", "reviewerResponsibilityCode"})}),
          "请选择真实实体并填写方法版本与复核职责代码。"}});
    // Framework codes and data scope go through listOf, so they keep their typed case, unlike
    // upperCodes lists. subjectSHA maps to the source dataset digest.
    bindRecordKind(
        result,
        ESGKind<Record, Create, brannoway::EnterpriseSustainabilityDisclosureReviewReassessment>{
            .actions = actions.disclosures,
            .reference = &Record::disclosureReference,
            .createReference = &Create::disclosureReference,
            .facts =
                [](const Record &record) {
                    // Summary: reference, disclosure type and claim risk candidate.
                    return joinedFacts(
                        {record.disclosureReference, record.disclosureType, record.claimRiskCandidate});
                },
            .fields = {{"entityID", &Terms::entityProfileID},
                       {"disclosureType", &Terms::disclosureType},
                       {"periodStart", &Terms::reportingPeriodStart},
                       {"periodEnd", &Terms::reportingPeriodEnd},
                       {"methodologyVersion", &Terms::methodologyVersion, &bound::trimmed},
                       {"subjectSHA", &Terms::sourceDatasetSHA256, &bound::lowerTrimmed},
                       {"reviewerResponsibilityCode", &Terms::reviewerResponsibilityCode, &bound::trimmed},
                       {"claimRisk", &Terms::claimRiskCandidate},
                       kJurisdiction,
                       {"frameworkCodes", &Terms::frameworkCodes, FieldList{&listOf, ","}},
                       {"dataScope", &Terms::dataScope, FieldList{&listOf, ","}}}});
    return result;
}

RegisterKind remediationKind(const EnterpriseGlobalESGSupplyChainActions &actions)
{
    using Record = brannoway::EnterpriseSupplyChainRemediationPlan;
    using Create = brannoway::EnterpriseSupplyChainRemediationPlanCreate;
    using Terms = brannoway::EnterpriseSupplyChainRemediationPlanTerms;
    // The picker's source key "supplier" is the key the supplierID link check uses. There is no
    // subjectSHA control; remediationSHA is optional and checked as a digest through digestKeys.
    RegisterKind result = kind(
        {"remediation", "整改计划", "供应链整改计划", "整改计划编号", " · 供应链整改历史"},
        {fields::link("supplierID", "真实供应商尽调", "supplier", "请选择"),
         codes("issueCategory", "问题分类", "forced_labor",
               {"forced_labor", "human_rights", "conflict_minerals", "responsible_sourcing",
                "environmental_permit", "emissions", "waste", "disclosure", "green_claims",
                "import_restriction", "other"}),
         codes("severity", "严重程度", "unassessed", {"unassessed", "low", "medium", "high", "critical"}),
         codes("correctiveAction", "整改动作分类", "policy",
               {"policy", "documentation", "audit", "training", "supplier_engagement", "contractual_control",
                "sourcing_change", "import_hold", "escalation", "other"}),
         line("ownerRoleCode", "负责角色代码"), line("targetDate", "目标日期（可选）"),
         codes("progressStatus", "进展状态", "not_started",
               {"not_started", "in_progress", "evidence_pending", "ready_for_review", "on_hold"}),
         line("remediationSHA", "整改证据 SHA-256（可选）")},
        {{checks::allOf({checks::selected("supplierID"), checks::nonBlank({"ownerRoleCode"})}),
          "请选择真实供应商尽调并填写负责角色代码。"}});
    // Has no list fields. The evidence digest goes through sentOptionalDigest.
    bindRecordKind(
        result,
        ESGKind<Record, Create, brannoway::EnterpriseSupplyChainRemediationPlanReassessment>{
            .actions = actions.remediations,
            .reference = &Record::planReference,
            .createReference = &Create::planReference,
            .facts =
                [](const Record &record) {
                    // Summary: plan reference, issue category and progress status.
                    return joinedFacts({record.planReference, record.issueCategory, record.progressStatus});
                },
            .fields = {{"supplierID", &Terms::supplierDueDiligenceAssessmentID},
                       {"issueCategory", &Terms::issueCategory},
                       {"severity", &Terms::severity},
                       {"correctiveAction", &Terms::correctiveActionCategory},
                       {"ownerRoleCode", &Terms::ownerRoleCode, &bound::trimmed},
                       {"targetDate", &Terms::targetDate},
                       {"progressStatus", &Terms::progressStatus},
                       kJurisdiction,
                       {"remediationSHA", &Terms::remediationEvidenceSHA256, &sentOptionalDigest}}});
    return result;
}

} // namespace f13

// Splits at commas through sortedCodeList, cut to limit. Callers pass 50, a scope count, or the
// size_t maximum for an uncapped list.
std::vector<std::string> f13List(std::string_view text, std::size_t limit)
{
    return sortedCodeList(text, U",", false, limit);
}

std::shared_ptr<const RegisterDescription>
enterpriseGlobalESGSupplyChainDescription(const EnterpriseGlobalESGSupplyChainActions &actions)
{
    // Feature "13" with the review status labels. The kinds are passed in the order supplier,
    // environmental, disclosure, remediation. The "thirdParties" lookup matches the supplier
    // picker and its link check, and labels each assessment by its reference and title.
    return governanceDescription(
        {.featureNumber = "13",
         .notice = "仅登记受控 ESG 类别、当前项目真实 F12 第三方风险/实体/供应商尽调关联、SHA-256 与 HTTPS "
                   "证据；禁止问卷、工人/受益所有人、访谈审计、工资工时健康未成年人原值、精确环境数值、"
                   "合同融资条款、PII、账户、精确金额和凭据。十一项外部/专业结论必须保持 false。",
         .noReadDescription = "企业子账号不会请求 ESG 与供应链治理接口。",
         .emptySymbol = "leaf",
         .alarmText = "异常：服务端越过 F13 十一项 false 边界，请停止操作",
         .historyNotice =
             "只显示资源类型、版本、变更类型、原因、时间与 snapshot_sha256；不读取 snapshot 正文。"},
        reviewStatusLabels(),
        {f13::supplierKind(actions), f13::environmentalKind(actions), f13::disclosureKind(actions),
         f13::remediationKind(actions)},
        {
            registerLookup<brannoway::EnterpriseThirdPartyRiskAssessment>(
                "thirdParties", actions.listThirdParties,
                [](const brannoway::EnterpriseThirdPartyRiskAssessment &assessment) {
                    return joinedFacts({assessment.assessmentReference, assessment.title});
                }),
            entitiesLookup(actions.listEntities),
        },
        {.minimumWidth = 800, .minimumHeight = 880});
}

} // namespace calderwick
