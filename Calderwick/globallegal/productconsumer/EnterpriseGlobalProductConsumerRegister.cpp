/*
 * Describes the F11 product and consumer register to the register kernel as four kinds: launch
 * reviews, consumer practice reviews, marketing content reviews and product incident cases. Each
 * kind is built through `kind`, which carries the shared form frame and `commonChecks`, plus its
 * own fields and checks. `bindRecordKind` then ties each kind to its endpoint actions and maps
 * each form key to a member of the kind's terms. Practice, marketing and incident rows pick a
 * launch review through the "launch" lookup and carry `kNeedsLaunch`. The launch review picks its
 * responsible entity through the "entities" lookup. `enterpriseGlobalProductConsumerDescription`
 * assembles the four kinds, the entity lookup and the window size into one description.
 */
#include "EnterpriseGlobalProductConsumerRegister.h"

#include "Calderwick/globallegal/kit/EnterpriseGovernanceKit.h"
#include "Calderwick/globallegal/productconsumer/EnterpriseGlobalProductConsumerActions.h"
#include "Calderwick/registers/RegisterChecks.h"
#include "Calderwick/registers/RegisterRecordKind.h"

namespace calderwick {

namespace f11 {

// The guard: product and consumer material, personal values and credentials anywhere in a
// value, and a link of any scheme.
const std::vector<std::string_view> kGuardPatterns = {
    R"((?i)(product[_ -]?(file|document|content)|产品文件|label[_ -]?(text|content)|标签原文|instruction[_ -]?(text|content)|说明书原文|advertis(ing|ement)[_ -]?(copy|text|content)|广告文案|consumer[_ -]?(terms|contract)[_ -]?(text|content)|消费者条款|complaint[_ -]?(text|body|content)|投诉正文|health[_ -]?(data|value)|健康原值|minor[_ -]?(data|value)|未成年人原值|api[_ -]?key|token|password|passwd|private[_ -]?key|bearer\s+|姓名|证件|护照|电话|手机|邮箱|地址|账号|PII|凭据))",
    "://",
};

// The caps of the typed lists.
constexpr std::size_t kRegulatedSectorLimit = 20;
// Each cap is the `limit` handed to the list parsers, so the list is cut after it is split,
// deduplicated and sorted. For example, 55 distinct certification codes send only the 50 that sort
// first.
constexpr std::size_t kCertificationLimit = 50;
constexpr std::size_t kLabelLanguageLimit = 20;
constexpr std::size_t kMarketLimit = 50;

// Form

using fields::codes;
using fields::line;
using fields::link;

// Shared by the practice, marketing and incident forms. The key "productLaunchReviewID" is the key
// their field maps and their `offered` checks use. The lookup "launch" is the launch kind's own
// key, so the choices are the register's launch reviews.
RegisterField launchPicker()
{
    return link("productLaunchReviewID", "关联真实上市审查", "launch", "请选择");
}

// The practice and marketing forms share the key "audience", the default "unassessed" and the
// audience code list. Only the label differs between them.
RegisterField audiencePicker(std::string label)
{
    return codes("audience", std::move(label), "unassessed", brannoway::kEnterpriseConsumerAudienceCodes);
}

/// The frame of every kind's form.
const GovernanceFormFrame kFrame{
    .notice = "禁止产品文件、标签/说明书、广告文案、消费者条款、投诉正文、健康或未成年人原值、PII、"
              "HTTP/userinfo 与凭据；仅填写受控类别、真实关联 ID 和 SHA-256。",
    .jurisdictionLabel = "适用辖区代码"};

// Checks

std::vector<RegisterCheck> commonChecks()
{
    // Compiled once, on the first call, and reused by every kind built afterwards.
    static const RegisterPatterns patterns = compilePatterns(kGuardPatterns, true);
    // The four comma-separated list fields are guarded, and the guard matches their trimmed text.
    // A guarded value that contains "://" therefore fails, as does one that matches the word
    // pattern. The basis check passes only when the jurisdiction is non-blank and both URL fields
    // pass the HTTPS check.
    return governanceChecks(
        {.guarded = governanceGuardedFields(
             {{"regulatedCategories"}, {"certificationCategories"}, {"labelLanguages"}, {"marketCodes"}}),
         .patterns = patterns,
         .guardForm = RegisterTextForm::Trimmed,
         .guardMessage = "检测到产品/消费者原文、PII、HTTP URL 或凭据。",
         .basis = {{checks::allOf(
                        {checks::nonBlank({"jurisdiction"}), checks::https({"sourceURL", "evidenceURL"})}),
                    "请填写辖区；URL 必须为无 userinfo 的 HTTPS。"}}});
}

/// A practice, marketing review or incident belongs to a launch review of the register.
const std::vector<RegisterPrerequisite> kNeedsLaunch = {{"launch", 1}};

/// A kind check that needs a loaded launch review and the kind's subject digest.
RegisterCheck launchAndDigest(std::string digestKey, std::string message)
{
    // Two conditions share one message. The kind's digest must be a SHA-256, and the chosen launch
    // review must be one the "launch" lookup offers. Practice, marketing and incident each pass
    // their own digest key.
    return {.passes = checks::sha256(std::move(digestKey)),
            .message = std::move(message),
            .passesWithLinks = checks::offered({{"productLaunchReviewID", "launch"}})};
}

// Records

/// The lists as sent, each at most its own number of items.
std::vector<std::string> regulatedSectorsOf(std::string_view typed)
{
    // These three wrappers bind a cap so that `FieldList` gets a one-argument parser. All three
    // keep the case the user typed.
    return f11List(typed, kRegulatedSectorLimit);
}

std::vector<std::string> certificationsOf(std::string_view typed)
{
    return f11List(typed, kCertificationLimit);
}

std::vector<std::string> labelLanguagesOf(std::string_view typed)
{
    return f11List(typed, kLabelLanguageLimit);
}

/// Codes are compared upper-cased, so "us" and "US" are one market.
std::vector<std::string> marketCodesOf(std::string_view typed)
{
    // Unlike `f11List`, this call passes `true`, so entries that differ only in case merge into
    // one market before the cap of 50 applies.
    return sortedCodeList(typed, U",", true, kMarketLimit);
}

// A single field entry, typed by the body basis and the boundary. It is appended to every kind's
// field map, so all four kinds send the jurisdiction the same way.
const auto kJurisdiction = governanceJurisdictionField<brannoway::EnterpriseProductConsumerBodyBasis,
                                                       brannoway::EnterpriseProductConsumerBoundary>();

// Fixes the revision type, which all four kinds share, so each kind names only its record, create
// and reassessment types.
template <typename Record, typename Create, typename Reassessment>
using ProductKind =
    RegisterRecordKind<Record, Create, Reassessment, brannoway::EnterpriseProductConsumerRevision>;

// Every kind built through this object gets `kFrame`'s notice and jurisdiction label, and
// `commonChecks` ahead of its own checks.
const GovernanceKinds kind{&kFrame, &commonChecks};

RegisterKind launchKind(const EnterpriseGlobalProductConsumerActions &actions)
{
    using Record = brannoway::EnterpriseProductLaunchReview;
    using Create = brannoway::EnterpriseProductLaunchReviewCreate;
    using Terms = brannoway::EnterpriseProductLaunchReviewTerms;
    // The responsible entity is optional; its picker shows "无" for none. The check fails when the
    // product digest is not a SHA-256, or when a chosen entity is not among those the "entities"
    // lookup offers.
    RegisterKind result =
        kind("launch", "产品上市审查", "上市审查编号", " · 上市审查历史",
             {line("productSHA", "产品主题 SHA-256"),
              link("responsibleEntityID", "责任实体（可选）", "entities", "无"),
              codes("productCategory", "产品类别", "general_consumer", Record::kProductCategoryCodes),
              codes("channelCategory", "渠道类别", "unassessed", Record::kChannelCategoryCodes),
              codes("launchStage", "上市阶段", "unassessed", Record::kLaunchStageCodes),
              line("regulatedCategories", "受监管行业类别（逗号分隔）"),
              line("certificationCategories", "认证类别（逗号分隔）"),
              line("labelLanguages", "标签语言代码（逗号分隔）"),
              line("targetLaunchDate", "目标上市日期（可选，YYYY-MM-DD）")},
             {{.passes = checks::sha256("productSHA"),
               .message = "产品必须使用 SHA-256，责任实体只能来自当前项目。",
               .passesWithLinks = checks::offered({{"responsibleEntityID", "entities"}}, true)}});
    // Launch and marketing, the two kinds that other kinds' pickers name as lookups, are the two
    // bound with `.linked = true`. The digest goes through `sentDigest`. The three list fields go
    // through their capped parsers and are shown joined by ",".
    bindRecordKind(
        result,
        ProductKind<Record, Create, brannoway::EnterpriseProductLaunchReviewReassessment>{
            .actions = actions.launchReviews,
            .reference = &Record::reviewReference,
            .createReference = &Create::reviewReference,
            .facts =
                [](const Record &record) {
                    // The row facts for a launch review are its reference, product category and
                    // launch stage, in that order.
                    return joinedFacts({record.reviewReference, record.productCategory, record.launchStage});
                },
            .linked = true,
            .fields = {{"productSHA", &Terms::productSubjectSHA256, &sentDigest},
                       {"responsibleEntityID", &Terms::responsibleEntityID},
                       {"productCategory", &Terms::productCategory},
                       {"channelCategory", &Terms::channelCategory},
                       {"launchStage", &Terms::launchStage},
                       {"targetLaunchDate", &Terms::targetLaunchDate},
                       kJurisdiction,
                       {"regulatedCategories", &Terms::regulatedSectorCategories,
                        FieldList{&regulatedSectorsOf, ","}},
                       {"certificationCategories", &Terms::certificationCategories,
                        FieldList{&certificationsOf, ","}},
                       {"labelLanguages", &Terms::labelLanguageCodes, FieldList{&labelLanguagesOf, ","}}}});
    return result;
}

RegisterKind practiceKind(const EnterpriseGlobalProductConsumerActions &actions)
{
    using Record = brannoway::EnterpriseConsumerPracticeReview;
    using Create = brannoway::EnterpriseConsumerPracticeReviewCreate;
    using Terms = brannoway::EnterpriseConsumerPracticeReviewTerms;
    // The "consumer_contract" practice type is the default. Every other picker except the shared
    // audience picker starts at "unassessed".
    RegisterKind result = kind(
        "practice", "消费者实践审查", "实践审查编号", " · 消费者实践历史",
        {launchPicker(), codes("practiceType", "实践类型", "consumer_contract", Record::kPracticeTypeCodes),
         codes("deliveryChannel", "交付渠道", "unassessed", Record::kDeliveryChannelCodes),
         audiencePicker("消费者受众类别"), line("termsSHA", "条款快照 SHA-256"),
         codes("cancellationFlow", "取消流程类别", "unassessed", Record::kCancellationFlowCategoryCodes),
         codes("priceDisclosure", "价格披露类别", "unassessed", Record::kPriceDisclosureCategoryCodes)},
        {launchAndDigest("termsSHA", "请选择当前项目真实上市审查并填写条款 SHA-256。")});
    // Set after `kind` builds the result. The marketing and incident kinds share the same
    // requirement.
    result.prerequisites = kNeedsLaunch;
    bindRecordKind(result,
                   ProductKind<Record, Create, brannoway::EnterpriseConsumerPracticeReviewReassessment>{
                       .actions = actions.practiceReviews,
                       .reference = &Record::practiceReference,
                       .createReference = &Create::practiceReference,
                       .facts =
                           [](const Record &record) {
                               // The row facts for a practice review are its reference, practice
                               // type and delivery channel.
                               return joinedFacts(
                                   {record.practiceReference, record.practiceType, record.deliveryChannel});
                           },
                       .fields = {{"productLaunchReviewID", &Terms::productLaunchReviewID},
                                  {"practiceType", &Terms::practiceType},
                                  {"deliveryChannel", &Terms::deliveryChannel},
                                  {"audience", &Terms::consumerAudienceCategory},
                                  {"termsSHA", &Terms::termsSnapshotSHA256, &sentDigest},
                                  {"cancellationFlow", &Terms::cancellationFlowCategory},
                                  {"priceDisclosure", &Terms::priceDisclosureCategory},
                                  kJurisdiction}});
    return result;
}

RegisterKind marketingKind(const EnterpriseGlobalProductConsumerActions &actions)
{
    using Record = brannoway::EnterpriseMarketingContentReview;
    using Create = brannoway::EnterpriseMarketingContentReviewCreate;
    using Terms = brannoway::EnterpriseMarketingContentReviewTerms;
    // The channel defaults to "website", the claim to "other" and the promotion to "none". The
    // campaign dates are free optional lines with no check of their own.
    RegisterKind result = kind(
        "marketing", "营销内容审查", "活动审查编号", " · 营销审查历史",
        {launchPicker(), line("contentSHA", "内容主题 SHA-256"),
         codes("marketingChannel", "营销渠道", "website", Record::kMarketingChannelCodes),
         codes("claimCategory", "主张类别", "other", Record::kClaimCategoryCodes), audiencePicker("受众类别"),
         codes("promotionMechanism", "促销机制", "none", Record::kPromotionMechanismCodes),
         codes("evidenceBasis", "证据基础类别", "unassessed", Record::kEvidenceBasisCategoryCodes),
         line("campaignStart", "活动开始日期（可选）"), line("campaignEnd", "活动结束日期（可选）")},
        {launchAndDigest("contentSHA", "请选择当前项目真实上市审查并填写内容 SHA-256。")});
    result.prerequisites = kNeedsLaunch;
    bindRecordKind(result,
                   ProductKind<Record, Create, brannoway::EnterpriseMarketingContentReviewReassessment>{
                       .actions = actions.marketingReviews,
                       .reference = &Record::campaignReference,
                       .createReference = &Create::campaignReference,
                       .facts =
                           [](const Record &record) {
                               // The row facts for a marketing review are its campaign reference,
                               // channel and claim category.
                               return joinedFacts(
                                   {record.campaignReference, record.marketingChannel, record.claimCategory});
                           },
                       .linked = true,
                       .fields = {{"productLaunchReviewID", &Terms::productLaunchReviewID},
                                  {"contentSHA", &Terms::contentSubjectSHA256, &sentDigest},
                                  {"marketingChannel", &Terms::marketingChannel},
                                  {"claimCategory", &Terms::claimCategory},
                                  {"audience", &Terms::audienceCategory},
                                  {"promotionMechanism", &Terms::promotionMechanism},
                                  {"evidenceBasis", &Terms::evidenceBasisCategory},
                                  {"campaignStart", &Terms::campaignStartDate},
                                  {"campaignEnd", &Terms::campaignEndDate},
                                  kJurisdiction}});
    return result;
}

RegisterKind incidentKind(const EnterpriseGlobalProductConsumerActions &actions)
{
    using Record = brannoway::EnterpriseProductIncidentCase;
    using Create = brannoway::EnterpriseProductIncidentCaseCreate;
    using Terms = brannoway::EnterpriseProductIncidentCaseTerms;
    // Shared by both checks below, so a failed digest and a bad marketing link show the same text.
    const std::string message = "请选择当前项目真实关联并填写事件 SHA-256。";
    // The incident links to a required launch review and, optionally, to a marketing review
    // through the "marketing" lookup. Its affected markets use the case-merging `marketCodesOf`.
    RegisterKind result = kind(
        "incident", "产品事件", "产品事件编号", " · 产品事件历史",
        {launchPicker(), link("relatedMarketingReviewID", "关联营销审查（可选）", "marketing", "无"),
         codes("incidentType", "事件类型", "other", Record::kIncidentTypeCodes),
         line("incidentSHA", "事件主题 SHA-256"),
         codes("severity", "严重程度", "unassessed", Record::kSeverityCategoryCodes),
         line("marketCodes", "受影响市场代码（逗号分隔）"), line("firstObservedDate", "首次观察日期（可选）"),
         codes("responseCategory", "响应类别", "monitor", Record::kResponseCategoryCodes),
         codes("incidentStatus", "事件状态", "unassessed", Record::kIncidentStatusCategoryCodes)},
        {launchAndDigest("incidentSHA", message),
         {.message = message,
          .passesWithLinks = checks::offered({{"relatedMarketingReviewID", "marketing"}}, true)}});
    result.prerequisites = kNeedsLaunch;
    bindRecordKind(result, ProductKind<Record, Create, brannoway::EnterpriseProductIncidentCaseReassessment>{
                               .actions = actions.incidentCases,
                               .reference = &Record::incidentReference,
                               .createReference = &Create::incidentReference,
                               .facts =
                                   [](const Record &record) {
                                       // The row facts for an incident case are its reference,
                                       // incident type and severity category.
                                       return joinedFacts({record.incidentReference, record.incidentType,
                                                           record.severityCategory});
                                   },
                               .fields = {{"productLaunchReviewID", &Terms::productLaunchReviewID},
                                          {"relatedMarketingReviewID", &Terms::relatedMarketingReviewID},
                                          {"incidentType", &Terms::incidentType},
                                          {"incidentSHA", &Terms::incidentSubjectSHA256, &sentDigest},
                                          {"severity", &Terms::severityCategory},
                                          {"firstObservedDate", &Terms::firstObservedDate},
                                          {"responseCategory", &Terms::responseCategory},
                                          {"incidentStatus", &Terms::incidentStatusCategory},
                                          kJurisdiction,
                                          {"marketCodes", &Terms::affectedMarketCodes,
                                           FieldList{&marketCodesOf, ","}}}});
    return result;
}

} // namespace f11

// Passing `false` keeps the case, so "de" and "DE" stay two items. The three capped list fields of
// the launch kind use this function.
std::vector<std::string> f11List(std::string_view text, std::size_t limit)
{
    return sortedCodeList(text, U",", false, limit);
}

std::shared_ptr<const RegisterDescription>
enterpriseGlobalProductConsumerDescription(const EnterpriseGlobalProductConsumerActions &actions)
{
    // The kinds must stay in `F11Kind` order (launch, practice, marketing, incident), because that
    // enum indexes this list. The entity lookup is the only lookup, and the window is at least 780
    // by 850.
    return governanceDescription(
        {.featureNumber = "11",
         .notice = "只登记受控产品/渠道/受众/市场类别、同项目真实关联 ID、SHA-256 摘要与 HTTPS "
                   "证据；不保存产品文件、标签说明书、广告文案、消费者条款、投诉正文、健康/未成年人原值、PII "
                   "或凭据。"
                   "八项外部/专业结论必须保持 false。",
         .noReadDescription = "企业子账号不会请求产品消费者治理接口。",
         .emptySymbol = "shippingbox",
         .alarmText = "异常：服务端越过 F11 八项 false 边界，请停止操作",
         .historyNotice =
             "只显示资源类型、版本、变更类型、原因、时间与 snapshot_sha256；客户端不读取 snapshot 正文。"},
        reviewStatusLabels(),
        {f11::launchKind(actions), f11::practiceKind(actions), f11::marketingKind(actions),
         f11::incidentKind(actions)},
        {entitiesLookup(actions.listEntities)}, {.minimumWidth = 780, .minimumHeight = 850});
}

} // namespace calderwick
