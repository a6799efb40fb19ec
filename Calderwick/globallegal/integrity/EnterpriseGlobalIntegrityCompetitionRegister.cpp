/*
 * Describes the integrity and competition register (F12) to the register kernel. Each kind is
 * built in two steps: `kind` sets up its form fields with the shared frame and `integrityChecks`,
 * then `bindRecordKind` attaches the store actions, the record reference, the row facts and the
 * mapping from form keys to body terms. The guard patterns are compiled once, into a static inside
 * `integrityChecks`, and reused by every kind. `enterpriseGlobalIntegrityCompetitionDescription`
 * lists the four kinds in the order of `F12Kind`, together with the entity and screening lookups.
 * The link pickers and the link check refer to those sources, and to the third-party kind, by
 * string key, so the keys here must stay in step.
 */
#include "EnterpriseGlobalIntegrityCompetitionRegister.h"

#include "Brannoway/support/Text.h"
#include "Calderwick/globallegal/integrity/EnterpriseGlobalIntegrityCompetitionActions.h"
#include "Calderwick/globallegal/kit/EnterpriseGovernanceKit.h"
#include "Calderwick/registers/RegisterChecks.h"
#include "Calderwick/registers/RegisterRecordKind.h"

#include <set>

namespace calderwick {

namespace f12 {

// The guard: raw investigation material, personal values, exact amounts and credentials
// anywhere in a value, and a link of any scheme.
const std::vector<std::string_view> kGuardPatterns = {
    R"((?i)(ubo|beneficial[_ -]?owner[_ -]?(name|details)|pep[_ -]?(name|details)|adverse[_ -]?media[_ -]?(text|content)|recipient[_ -]?(name|details)|witness[_ -]?(name|details)|allegation[_ -]?(text|details)|meeting[_ -]?(notes|minutes|transcript)|account[_ -]?(number|details)|exact[_ -]?amount|api[_ -]?key|token|password|private[_ -]?key|bearer\s+|姓名|证件|护照|电话|手机|邮箱|地址|账号|收件人|证人|指控原文|会议记录原文|精确金额|PII|凭据))",
    "://",
};

/// Comma lists are capped at this many items.
constexpr std::size_t kListMaximum = 50;

// Form

using fields::codes;
using fields::line;
using fields::link;

// Shared by the third-party and investigation forms, always on the key entityID, which the link
// check in `integrityChecks` pairs with the "entities" source.
RegisterField entityPicker(std::string label)
{
    return link("entityID", std::move(label), "entities", "无");
}

// Shared by the gift and investigation forms on the key thirdPartyID, which the link check pairs
// with the "thirdParty" kind key.
RegisterField thirdPartyPicker(std::string label)
{
    return link("thirdPartyID", std::move(label), "thirdParty", "无");
}

// The same key on the third-party and gift forms, mapped in both to
// `governmentTouchpointCandidate`.
RegisterField touchpoint()
{
    return fields::toggle("governmentTouchpoint", "候选政府接触点");
}

// Choice fields that start on "unassessed"; every caller lists "unassessed" among its options, so
// the starting value is always one of the choices.
RegisterField unassessedCodes(std::string key, std::string label,
                              std::initializer_list<std::string_view> options)
{
    return codes(std::move(key), std::move(label), "unassessed", options);
}

/// The frame of every kind's form.
const GovernanceFormFrame kFrame{
    .notice = "禁止 UBO/PEP/负面媒体原文、收件人、证人、指控、会议记录原文、账户、精确金额、PII、HTTP/"
              "userinfo 与凭据；仅填受控类别、真实关联和 SHA-256。",
    .reasonMaximumLines = 0};

// Checks

/// The checks of every kind, in order; `subject` adds the subject digest to the required values.
std::vector<RegisterCheck> integrityChecks(bool subject)
{
    // A function-local static, so the patterns are compiled on the first call only and then shared
    // by the checks of all four kinds.
    static const RegisterPatterns patterns = compilePatterns(kGuardPatterns, true);
    // These two requirements hold for every kind; the URL check covers both the source and the
    // evidence URL.
    std::vector<RegisterPredicate> required = {checks::nonBlank({"jurisdiction"}),
                                               checks::https({"sourceURL", "evidenceURL"})};
    // True for the third-party, competition and investigation kinds, whose forms have subjectSHA.
    // The gift kind passes false because its form has no subject digest, so a blank subjectSHA
    // never fails a gift.
    if (subject)
        required.push_back(checks::sha256("subjectSHA"));
    // The three comma-list fields are added to the guarded set, so banned words or "://" inside
    // any list item also block the save. The link check after the others names all three link keys
    // for every kind, whichever of them that kind's form actually shows.
    return governanceChecks(
        {.guarded = governanceGuardedFields({{"countries"}, {"marketCodes"}, {"dueDiligenceScopes"}}),
         .patterns = patterns,
         .guardForm = RegisterTextForm::Trimmed,
         .guardMessage = "检测到原始诚信调查内容、PII、HTTP URL 或凭据。",
         .basis = {{checks::allOf(std::move(required)),
                    "请填写辖区与所需的 64 位主题 SHA；URL 必须为无 userinfo 的 HTTPS。"}},
         .sourceVersionMessage = "规则来源必须同时登记版本。",
         .digestKeys = {"evidenceSHA", "meetingSHA", "evidencePreservationSHA"},
         .digestMessage = "摘要必须为 64 位 SHA-256。",
         .identityMessage = "请填写编号和摘要标题。",
         .after = {
             {.message = "关联只能选择当前项目真实记录。",
              .passesWithLinks = checks::offered(
                  {{"entityID", "entities"}, {"screeningID", "screenings"}, {"thirdPartyID", "thirdParty"}},
                  true)}}});
}

// Records

/// A list as sent: its items in code-point order, repeats dropped, at most the family's maximum.
std::vector<std::string> listOf(std::string_view typed)
{
    // The cap is applied inside the split, before `upperCodes` removes any case repeats, so an
    // upper-cased list can end up shorter than 50.
    return f12List(typed, kListMaximum);
}

/// Country or market codes as sent: the list's items upper-cased, a code repeated after
/// upper-casing dropped (the first kept).
std::vector<std::string> upperCodes(std::string_view typed)
{
    // Example: "us, US, de" is sorted by code point to "US", "de", "us". Upper-casing gives "US",
    // "DE", "US", and the second "US" is dropped, giving "US", "DE". The result is not re-sorted
    // after upper-casing.
    std::vector<std::string> codes;
    std::set<std::string> seen;
    for (const std::string &item : listOf(typed)) {
        std::string code = brannoway::text::uppercased(item);
        // The set key is the NFC form of the upper-cased code, but the kept value is the
        // upper-cased code as it is. Two spellings that normalise alike therefore count as one,
        // and the first one is kept.
        if (seen.insert(brannoway::text::nfc(code)).second)
            codes.push_back(std::move(code));
    }
    return codes;
}

// Bound once and appended to every kind's field list, so all four bodies take their jurisdiction
// block from the form the same way.
const auto kJurisdiction = governanceJurisdictionField<brannoway::EnterpriseIntegrityCompetitionBodyBasis,
                                                       brannoway::EnterpriseIntegrityCompetitionBoundary>();

// Fixes the revision type shared by all four kinds, so each kind only names its record, create and
// reassessment types.
template <typename Record, typename Create, typename Reassessment>
using IntegrityKind =
    RegisterRecordKind<Record, Create, Reassessment, brannoway::EnterpriseIntegrityCompetitionRevision>;

// Each call builds a fresh check list through `integrityChecks`. `prefix` becomes the kind's
// target prefix, and `subject` decides whether the subject digest is required.
RegisterKind kind(std::string key, std::string prefix, std::string createTitle, std::string sectionTitle,
                  std::string referenceLabel, std::string historySuffix,
                  std::vector<RegisterField> resourceFields, bool subject)
{
    return governanceKind({.key = std::move(key),
                           .createTitle = std::move(createTitle),
                           .sectionTitle = std::move(sectionTitle),
                           .referenceLabel = std::move(referenceLabel),
                           .historySuffix = std::move(historySuffix),
                           .targetPrefix = std::move(prefix)},
                          kFrame, std::move(resourceFields), integrityChecks(subject));
}

RegisterKind thirdPartyKind(const EnterpriseGlobalIntegrityCompetitionActions &actions)
{
    using Record = brannoway::EnterpriseThirdPartyRiskAssessment;
    using Create = brannoway::EnterpriseThirdPartyRiskAssessmentCreate;
    using Terms = brannoway::EnterpriseThirdPartyRiskAssessmentTerms;
    // The form lists subjectSHA first; `true` makes that digest required by the shared basis
    // check.
    RegisterKind result =
        kind("thirdParty", "third-", "第三方风险", "第三方风险", "风险评估编号", " · 第三方风险历史",
             {line("subjectSHA", "第三方主体 SHA-256"),
              codes("partyType", "第三方类别", "distributor",
                    {"distributor", "agent", "consultant", "supplier", "joint_venture_partner", "charity",
                     "sponsor", "customs_broker", "other"}),
              entityPicker("关系实体（可选）"),
              unassessedCodes("riskTier", "风险候选", {"low", "medium", "high", "critical", "unassessed"}),
              touchpoint(),
              unassessedCodes(
                  "commissionModel", "佣金模式",
                  {"none", "fixed_percentage", "success_fee", "retainer", "mixed", "other", "unassessed"}),
              line("countries", "国家/辖区代码（逗号分隔）"),
              link("screeningID", "真实 F06 筛查（可选）", "screenings", "无"),
              line("dueDiligenceScopes", "尽调范围分类（逗号分隔）")},
             true);
    // This is the only F12 kind bound with `.linked = true`.
    bindRecordKind(result,
                   IntegrityKind<Record, Create, brannoway::EnterpriseThirdPartyRiskAssessmentReassessment>{
                       .actions = actions.thirdParties,
                       .reference = &Record::assessmentReference,
                       .createReference = &Create::assessmentReference,
                       .facts =
                           [](const Record &record) {
                               // The row summary joins the reference, party type and risk tier
                               // candidate.
                               return joinedFacts(
                                   {record.assessmentReference, record.partyType, record.riskTierCandidate});
                           },
                       .linked = true,
                       .fields = {{"subjectSHA", &Terms::partySubjectSHA256, &sentDigest},
                                  {"partyType", &Terms::partyType},
                                  {"entityID", &Terms::relationshipEntityID},
                                  {"riskTier", &Terms::riskTierCandidate},
                                  {"governmentTouchpoint", &Terms::governmentTouchpointCandidate},
                                  {"commissionModel", &Terms::commissionModelCategory},
                                  {"screeningID", &Terms::screeningCaseID},
                                  kJurisdiction,
                                  {"countries", &Terms::countryCodes, FieldList{&upperCodes, ","}},
                                  {"dueDiligenceScopes", &Terms::dueDiligenceScopeCategories,
                                   FieldList{&listOf, ","}}}});
    return result;
}

RegisterKind giftKind(const EnterpriseGlobalIntegrityCompetitionActions &actions)
{
    using Record = brannoway::EnterpriseGiftHospitalityRequest;
    using Create = brannoway::EnterpriseGiftHospitalityRequestCreate;
    using Terms = brannoway::EnterpriseGiftHospitalityRequestTerms;
    // No subject digest field here, so `false` keeps the shared basis check from requiring one;
    // eventDate is free text.
    RegisterKind result = kind(
        "gift", "gift-", "礼品与招待", "礼品与招待", "请求编号", " · 礼品招待历史",
        {thirdPartyPicker("关联第三方风险（可选）"),
         codes("requestType", "请求类别", "hospitality",
               {"gift", "hospitality", "travel", "sponsorship", "donation", "commission",
                "facilitation_payment_candidate", "other"}),
         unassessedCodes("recipientCategory", "收受方类别",
                         {"private_party", "government_official_candidate",
                          "state_owned_enterprise_candidate", "customer", "supplier", "charity", "other",
                          "unassessed"}),
         unassessedCodes("valueBand", "价值区间", {"none", "micro", "low", "medium", "high", "unassessed"}),
         unassessedCodes("purposeCategory", "目的类别",
                         {"relationship", "marketing", "event", "travel", "charitable",
                          "business_development", "other", "unassessed"}),
         line("eventDate", "事件日期（可选）"),
         unassessedCodes("paymentMethod", "付款方式类别",
                         {"none", "company_card", "reimbursement", "bank_transfer", "cash_candidate",
                          "third_party_paid", "other", "unassessed"}),
         touchpoint()},
        false);
    // Only the third-party link is mapped; the gift body has no entity or screening link.
    bindRecordKind(
        result,
        IntegrityKind<Record, Create, brannoway::EnterpriseGiftHospitalityRequestReassessment>{
            .actions = actions.gifts,
            .reference = &Record::requestReference,
            .createReference = &Create::requestReference,
            .facts =
                [](const Record &record) {
                    // The row summary joins the reference, request type and value band.
                    return joinedFacts({record.requestReference, record.requestType, record.valueBand});
                },
            .fields = {{"thirdPartyID", &Terms::thirdPartyAssessmentID},
                       {"requestType", &Terms::requestType},
                       {"recipientCategory", &Terms::recipientCategory},
                       {"valueBand", &Terms::valueBand},
                       {"purposeCategory", &Terms::purposeCategory},
                       {"eventDate", &Terms::eventDate},
                       {"paymentMethod", &Terms::paymentMethodCategory},
                       {"governmentTouchpoint", &Terms::governmentTouchpointCandidate},
                       kJurisdiction}});
    return result;
}

RegisterKind competitionKind(const EnterpriseGlobalIntegrityCompetitionActions &actions)
{
    using Record = brannoway::EnterpriseCompetitionContactReview;
    using Create = brannoway::EnterpriseCompetitionContactReviewCreate;
    using Terms = brannoway::EnterpriseCompetitionContactReviewTerms;
    // The meeting digest is optional and is sent through `sentOptionalDigest`. Market codes are
    // upper-cased like the third-party kind's countries.
    RegisterKind result =
        kind("competition", "competition-", "竞争接触", "竞争接触", "竞争审查编号", " · 竞争接触历史",
             {codes("interactionType", "互动类别", "competitor_contact",
                    {"competitor_contact", "information_exchange", "distribution_restriction", "resale_price",
                     "exclusivity", "joint_bidding", "trade_association", "market_allocation",
                     "dominance_practice", "merger_filing_candidate", "foreign_investment_review_candidate",
                     "other"}),
              line("subjectSHA", "对方主体 SHA-256"), line("marketCodes", "市场范围代码（逗号分隔）"),
              unassessedCodes("informationCategory", "信息类别",
                              {"public", "aggregated_historical", "current_nonpublic", "pricing_strategy",
                               "customer_supplier", "production_capacity", "other", "unassessed"}),
              codes("restrictionCategory", "限制类别", "none",
                    {"none", "territorial", "customer", "online_sales", "resale_price", "non_compete",
                     "exclusive_supply", "exclusive_purchase", "other", "unassessed"}),
              line("interactionDate", "互动日期（可选）"), line("meetingSHA", "会议记录 SHA-256（可选）")},
             true);
    // The competition body carries no link, so only the guard and the basis check apply to its
    // links.
    bindRecordKind(result,
                   IntegrityKind<Record, Create, brannoway::EnterpriseCompetitionContactReviewReassessment>{
                       .actions = actions.competition,
                       .reference = &Record::reviewReference,
                       .createReference = &Create::reviewReference,
                       .facts =
                           [](const Record &record) {
                               // The row summary joins the reference, interaction type and
                               // information category.
                               return joinedFacts({record.reviewReference, record.interactionType,
                                                   record.informationCategory});
                           },
                       .fields = {{"interactionType", &Terms::interactionType},
                                  {"subjectSHA", &Terms::counterpartySubjectSHA256, &sentDigest},
                                  {"informationCategory", &Terms::informationCategory},
                                  {"restrictionCategory", &Terms::restrictionCategory},
                                  {"interactionDate", &Terms::interactionDate},
                                  kJurisdiction,
                                  {"marketCodes", &Terms::marketScopeCodes, FieldList{&upperCodes, ","}},
                                  {"meetingSHA", &Terms::meetingRecordSHA256, &sentOptionalDigest}}});
    return result;
}

RegisterKind investigationKind(const EnterpriseGlobalIntegrityCompetitionActions &actions)
{
    using Record = brannoway::EnterpriseInternalInvestigationCase;
    using Create = brannoway::EnterpriseInternalInvestigationCaseCreate;
    using Terms = brannoway::EnterpriseInternalInvestigationCaseTerms;
    // The only kind that carries both pickers, for an affected entity and for a related
    // third-party assessment.
    RegisterKind result = kind(
        "investigation", "investigation-", "内部调查", "内部调查", "调查编号", " · 内部调查历史",
        {codes("triggerType", "触发类别", "audit_anomaly",
               {"whistleblowing", "audit_anomaly", "third_party_issue", "books_records",
                "conflict_of_interest", "competition_concern", "retaliation_candidate", "other"}),
         line("subjectSHA", "指控主题 SHA-256"),
         unassessedCodes("severity", "严重程度候选", {"low", "medium", "high", "critical", "unassessed"}),
         entityPicker("受影响实体（可选）"), thirdPartyPicker("关联第三方风险（可选）"),
         line("evidencePreservationSHA", "证据保全 SHA-256（可选）"),
         unassessedCodes(
             "caseStatus", "案件状态",
             {"intake", "triage", "investigating", "remediation_pending", "closed_unverified", "unassessed"}),
         codes("confidentiality", "保密类别", "restricted",
               {"restricted", "privileged_candidate", "need_to_know", "other"})},
        true);
    // evidencePreservationSHA goes through `sentOptionalDigest`, so leaving it blank is allowed.
    bindRecordKind(
        result,
        IntegrityKind<Record, Create, brannoway::EnterpriseInternalInvestigationCaseReassessment>{
            .actions = actions.investigations,
            .reference = &Record::caseReference,
            .createReference = &Create::caseReference,
            .facts =
                [](const Record &record) {
                    // The row summary joins the reference, trigger type and case status.
                    return joinedFacts({record.caseReference, record.triggerType, record.caseStatusCategory});
                },
            .fields = {
                {"triggerType", &Terms::triggerType},
                {"subjectSHA", &Terms::allegationSubjectSHA256, &sentDigest},
                {"severity", &Terms::severityCandidate},
                {"entityID", &Terms::affectedEntityID},
                {"thirdPartyID", &Terms::relatedThirdPartyAssessmentID},
                {"caseStatus", &Terms::caseStatusCategory},
                {"confidentiality", &Terms::confidentialityCategory},
                kJurisdiction,
                {"evidencePreservationSHA", &Terms::evidencePreservationSHA256, &sentOptionalDigest}}});
    return result;
}

} // namespace f12

// Shared by `listOf` and callers of the header, so the editor's lists and the sent lists split the
// same way.
std::vector<std::string> f12List(std::string_view text, std::size_t maximum)
{
    // The separators are given as UTF-32 text. The comma is the only separator, and items are
    // sorted before the first `maximum` are kept.
    const RegisterSplitter splitter{.separators = U",", .sorted = true, .maximum = maximum};
    return splitter.split(text);
}

// The kinds are passed in `F12Kind` order, so an `F12Kind` value cast to its index selects the
// matching kind.
std::shared_ptr<const RegisterDescription>
enterpriseGlobalIntegrityCompetitionDescription(const EnterpriseGlobalIntegrityCompetitionActions &actions)
{
    // Unlike F14, the editor's minimum size goes in through this call, and nothing is changed
    // after it.
    return governanceDescription(
        {.featureNumber = "12",
         .notice = "仅登记受控类别、同项目真实实体/F06筛查/第三方关联、SHA-256 与 HTTPS 证据；禁止 "
                   "UBO、PEP、负面媒体、收件人、证人、指控、会议记录原文、账户、精确金额、PII "
                   "和凭据。九项外部/专业结论必须保持 false。",
         .noReadDescription = "企业子账号不会请求第三方诚信与竞争治理接口。",
         .emptySymbol = "checkmark.shield",
         .alarmText = "异常：服务端越过 F12 九项 false 边界，请停止操作",
         .historyNotice =
             "只显示资源类型、版本、变更类型、原因、时间与 snapshot_sha256；不读取 snapshot 正文。"},
        reviewStatusLabels(),
        {f12::thirdPartyKind(actions), f12::giftKind(actions), f12::competitionKind(actions),
         f12::investigationKind(actions)},
        {
            entitiesLookup(actions.listEntities),
            registerLookup<brannoway::EnterprisePartyScreening>(
                "screenings", actions.listScreenings,
                [](const brannoway::EnterprisePartyScreening &screening) {
                    // Each screening row is summarised by its id and match status only.
                    return joinedFacts({screening.id, screening.matchStatus});
                }),
        },
        {.minimumWidth = 780, .minimumHeight = 850});
}

} // namespace calderwick
