/*
 * Describes the F10 intellectual-property register for the governance kit. It has four record
 * kinds: IP assets, protection actions, technology licence reviews and enforcement matters. Each
 * kind has its form fields, its own checks and a map from form keys to the store's terms, and the
 * register also has entity and contract lookups. Every kind is made through `kind`, so all share
 * one form frame and the common checks, which reject guarded values that match the IP,
 * personal-value and credential patterns. enterpriseGlobalIPDescription gathers the kinds and
 * lookups into one description; the link sources the pickers name are those lookups and the asset
 * kind itself.
 */
#include "EnterpriseGlobalIPRegister.h"

#include "Calderwick/globallegal/ip/EnterpriseGlobalIPActions.h"
#include "Calderwick/globallegal/kit/EnterpriseGovernanceKit.h"
#include "Calderwick/registers/RegisterChecks.h"
#include "Calderwick/registers/RegisterRecordKind.h"

namespace calderwick {

namespace f10 {

// The guard: IP material, personal values and credentials anywhere in a value, a link of any
// scheme, and a repository address of the "git@host:" form.
const std::vector<std::string_view> kGuardPatterns = {
    R"((?i)(trademark[_ -]?(image|design)|商标图样|patent[_ -]?claims?|专利权利要求|权利要求|source[_ -]?code|源代码|trade[_ -]?secret[_ -]?(content|value)|商业秘密内容|秘密内容|design[_ -]?(document|drawing)|设计文档|repository[_ -]?(url|address)|私有仓库|仓库地址|complaint[_ -]?(text|body)|target[_ -]?(text|content)|投诉原文|目标原文|api[_ -]?key|token|password|passwd|private[_ -]?key|bearer\s+|姓名|证件|护照|电话|手机|邮箱|地址|账号|凭据))",
    "://",
    "^git@",
};

// Form

using fields::codes;
using fields::line;
using fields::link;

// An entity link over the "entities" lookup. The flag changes only the empty entry: "无" for the
// optional owner, and "请选择" for the required licensor and licensee.
RegisterField entityPicker(std::string key, std::string label, bool optional)
{
    return link(std::move(key), std::move(label), "entities", optional ? "无" : "请选择");
}

// Links to the "asset" source, the key of the asset kind below; realAsset checks that the chosen
// id is one it offers.
RegisterField assetPicker()
{
    return link("ipAssetID", "关联真实 IP 资产", "asset", "请选择");
}

// An optional link over the "contracts" lookup built in enterpriseGlobalIPDescription.
RegisterField contractPicker()
{
    return link("contractID", "关联同项目合同（可选）", "contracts", "无");
}

/// The frame of every kind's form.
const GovernanceFormFrame kFrame{
    .notice = "仅填受控类别、真实关联 ID 与摘要；禁止商标图样、权利要求、源代码、商业秘密、设计文档、"
              "私有仓库、投诉/目标原文、PII、HTTP/userinfo 与凭据。",
    .titleLabel = "标题（不得包含 IP 原文或个人值）",
    .jurisdictionLabel = "适用辖区代码"};

// Checks

std::vector<RegisterCheck> commonChecks()
{
    // Compiled once, on the first call, and reused. The first pattern is case-insensitive through
    // its (?i) flag. "://" catches a link of any scheme anywhere in a value, while "^git@" catches
    // only a value that starts with it. Values are tested trimmed, so leading spaces cannot push
    // "git@" off the start.
    static const RegisterPatterns patterns = compilePatterns(kGuardPatterns, true);
    // The listed fields get the pattern guard and `guardMessage`. The basis checks separately
    // require a non-blank jurisdiction, and require sourceURL and evidenceURL to be HTTPS without
    // userinfo.
    return governanceChecks(
        {.guarded = governanceGuardedFields(
             {{"classifications"}, {"registryReference"}, {"providerReference"}, {"openSourceIDs"}}),
         .patterns = patterns,
         .guardForm = RegisterTextForm::Trimmed,
         .guardMessage = "检测到 IP 原文、个人值、仓库地址、HTTP URL 或凭据。",
         .basis = {{checks::nonBlank({"jurisdiction"}), "请填写适用辖区代码。"},
                   {checks::https({"sourceURL", "evidenceURL"}), "URL 必须为无 userinfo 的 HTTPS。"}}});
}

// Shared by the protection and enforcement kinds through realAsset.
const std::string kRealAsset = "请选择当前项目中的真实 IP 资产。";

RegisterCheck realAsset()
{
    // Only the link-aware test is set: the check passes when ipAssetID is among the ids that the
    // "asset" source offers.
    return {.message = kRealAsset, .passesWithLinks = checks::offered({{"ipAssetID", "asset"}})};
}

// Records

const auto kJurisdiction =
    governanceJurisdictionField<brannoway::EnterpriseIPBodyBasis, brannoway::EnterpriseIPBoundary>();

// All four kinds bind with the same revision type, EnterpriseIPRevision; only the record, create
// and reassessment types differ.
template <typename Record, typename Create, typename Reassessment>
using IPKind = RegisterRecordKind<Record, Create, Reassessment, brannoway::EnterpriseIPRevision>;

// Holds the shared frame and `commonChecks`; each kind here is built through it.
const GovernanceKinds kind{&kFrame, &commonChecks};

// The kind the others link to; it sets no prerequisites of its own.
RegisterKind assetKind(const EnterpriseGlobalIPActions &actions)
{
    using Record = brannoway::EnterpriseIPAsset;
    using Create = brannoway::EnterpriseIPAssetCreate;
    using Terms = brannoway::EnterpriseIPAssetTerms;
    // The arguments are, in order: the kind key, the title, the reference label, the history
    // suffix, the form fields, and then the checks of this kind only. New assets default to type
    // "trademark" and status "unassessed", and the digest must be a 64-digit SHA-256.
    RegisterKind result = kind("asset", "知识产权资产", "资产编号", " · IP 资产历史",
                               {codes("assetType", "资产类型", "trademark",
                                      {"trademark", "patent", "copyright", "domain", "trade_secret",
                                       "open_source_software", "other"}),
                                line("assetSHA", "资产内容摘要 SHA-256"),
                                entityPicker("ownerEntityID", "权利人实体（可选）", true),
                                codes("assetStatus", "资产状态类别", "unassessed",
                                      {"planned", "filed", "registered", "active", "expired", "abandoned",
                                       "disputed", "unassessed"}),
                                line("classifications", "分类（逗号分隔受控标识）"),
                                line("registryReference", "登记受控参考（可选）")},
                               {{checks::sha256("assetSHA"), "资产主题必须使用 64 位 SHA-256 摘要。"}});
    // Binds each form key to a Terms member. The digest passes through sentDigest, classifications
    // are split by f10List on commas, and kJurisdiction comes last, as in every kind here. Only
    // this kind sets `linked`.
    bindRecordKind(
        result,
        IPKind<Record, Create, brannoway::EnterpriseIPAssetReassessment>{
            .actions = actions.assets,
            .reference = &Record::assetReference,
            .createReference = &Create::assetReference,
            .facts =
                [](const Record &record) {
                    // Row summaries join the reference, the type and the status category.
                    return joinedFacts({record.assetReference, record.assetType, record.assetStatusCategory});
                },
            .linked = true,
            .fields = {{"assetType", &Terms::assetType},
                       {"assetSHA", &Terms::assetSubjectSHA256, &sentDigest},
                       {"ownerEntityID", &Terms::ownerEntityID},
                       {"assetStatus", &Terms::assetStatusCategory},
                       {"classifications", &Terms::classificationCategories, FieldList{&f10List, ","}},
                       {"registryReference", &Terms::registryReference},
                       kJurisdiction}});
    return result;
}

RegisterKind protectionKind(const EnterpriseGlobalIPActions &actions)
{
    using Record = brannoway::EnterpriseIPProtectionAction;
    using Create = brannoway::EnterpriseIPProtectionActionCreate;
    using Terms = brannoway::EnterpriseIPProtectionActionTerms;
    // Needs a real asset: the first field is the asset picker, and realAsset is the only check.
    RegisterKind result =
        kind("protection", "保护行动", "行动编号", " · 保护行动历史",
             {assetPicker(),
              codes("actionType", "行动类型", "clearance_search",
                    {"clearance_search", "application", "renewal", "license", "assignment",
                     "customs_recordal", "domain_registration", "evidence_recordal", "other"}),
              codes("actionStatus", "行动状态类别", "planned",
                    {"planned", "evidence_collection", "in_progress", "awaiting_external_result",
                     "completed_unverified", "unassessed"}),
              line("targetDate", "目标日期（可选，YYYY-MM-DD）"),
              line("providerReference", "外部服务商受控参考（可选）")},
             {realAsset()});
    // Names the "asset" source with a count of 1 as this kind's prerequisite; the technology kind
    // names "entities" with 2.
    result.prerequisites = {{"asset", 1}};
    bindRecordKind(result, IPKind<Record, Create, brannoway::EnterpriseIPProtectionActionReassessment>{
                               .actions = actions.protectionActions,
                               .reference = &Record::actionReference,
                               .createReference = &Create::actionReference,
                               .facts =
                                   [](const Record &record) {
                                       // Appends the linked asset id, so a record whose asset id
                                       // is a1 ends in " · 资产 a1".
                                       return joinedFacts({record.actionReference, record.actionType}) +
                                              " · 资产 " + record.ipAssetID;
                                   },
                               .fields = {{"ipAssetID", &Terms::ipAssetID},
                                          {"actionType", &Terms::actionType},
                                          {"actionStatus", &Terms::actionStatusCategory},
                                          {"targetDate", &Terms::targetDate},
                                          {"providerReference", &Terms::externalProviderReference},
                                          kJurisdiction}});
    return result;
}

RegisterKind technologyKind(const EnterpriseGlobalIPActions &actions)
{
    using Record = brannoway::EnterpriseTechnologyLicenseReview;
    using Create = brannoway::EnterpriseTechnologyLicenseReviewCreate;
    using Terms = brannoway::EnterpriseTechnologyLicenseReviewTerms;
    // The licensor and licensee must differ, and both must be offered by "entities". The contract
    // must be offered by "contracts", with the trailing `true` on the one link that may stay "无".
    // The technology digest must be a 64-digit SHA-256.
    RegisterKind result =
        kind("technology", "技术许可审查", "审查编号", " · 技术许可历史",
             {entityPicker("licensorEntityID", "许可方实体", false),
              entityPicker("licenseeEntityID", "被许可方实体（必须不同）", false), contractPicker(),
              codes("arrangementType", "安排类型", "inbound_license",
                    {"inbound_license", "outbound_license", "source_code_escrow", "open_source",
                     "joint_development", "technology_transfer", "other"}),
              line("technologySHA", "技术主题摘要 SHA-256"),
              codes("licenseScope", "许可范围类别", "unassessed",
                    {"internal_use", "distribution", "sublicense", "manufacture", "research", "other",
                     "unassessed"}),
              line("openSourceIDs", "开源许可证标识（逗号分隔）"),
              fields::toggle("exportCandidate", "可能涉及技术出口（仅候选标记）")},
             {{.passes = checks::distinctSelections("licensorEntityID", "licenseeEntityID"),
               .message = "请选择当前项目中两个不同实体。",
               .passesWithLinks =
                   checks::offered({{"licensorEntityID", "entities"}, {"licenseeEntityID", "entities"}})},
              {.message = "关联合同必须来自当前项目。",
               .passesWithLinks = checks::offered({{"contractID", "contracts"}}, true)},
              {checks::sha256("technologySHA"), "技术主题必须使用 64 位 SHA-256 摘要。"}});
    // Two entities, since the licensor and licensee must be different ones.
    result.prerequisites = {{"entities", 2}};
    // openSourceIDs is split by f10List like classifications, and exportCandidate feeds the
    // exportTechnologyCandidate term.
    bindRecordKind(result, IPKind<Record, Create, brannoway::EnterpriseTechnologyLicenseReviewReassessment>{
                               .actions = actions.technologyReviews,
                               .reference = &Record::reviewReference,
                               .createReference = &Create::reviewReference,
                               .facts =
                                   [](const Record &record) {
                                       return joinedFacts({record.reviewReference, record.arrangementType,
                                                           record.licenseScopeCategory});
                                   },
                               .fields = {{"licensorEntityID", &Terms::licensorEntityID},
                                          {"licenseeEntityID", &Terms::licenseeEntityID},
                                          {"contractID", &Terms::contractID},
                                          {"arrangementType", &Terms::arrangementType},
                                          {"technologySHA", &Terms::technologySubjectSHA256, &sentDigest},
                                          {"licenseScope", &Terms::licenseScopeCategory},
                                          {"openSourceIDs", &Terms::openSourceLicenseIdentifiers,
                                           FieldList{&f10List, ","}},
                                          {"exportCandidate", &Terms::exportTechnologyCandidate},
                                          kJurisdiction}});
    return result;
}

RegisterKind enforcementKind(const EnterpriseGlobalIPActions &actions)
{
    using Record = brannoway::EnterpriseIPEnforcementMatter;
    using Create = brannoway::EnterpriseIPEnforcementMatterCreate;
    using Terms = brannoway::EnterpriseIPEnforcementMatterTerms;
    // Needs a real asset and a 64-digit SHA-256 target reference. New matters default to issue
    // "counterfeit", channel "unassessed" and action "monitor".
    RegisterKind result =
        kind("enforcement", "维权事项", "维权事项编号", " · 维权事项历史",
             {assetPicker(),
              codes("issueType", "问题类型", "counterfeit",
                    {"counterfeit", "infringement", "squatting", "unauthorized_use", "trade_secret_leak",
                     "departing_worker", "platform_listing", "other"}),
              codes("channelCategory", "渠道类别", "unassessed",
                    {"ecommerce", "domain_registry", "customs", "court", "administrative", "internal",
                     "other", "unassessed"}),
              line("targetSHA", "目标受控参考 SHA-256"),
              codes("actionCategory", "行动类别", "monitor",
                    {"monitor", "takedown_notice", "objection", "counter_notice", "evidence_preservation",
                     "cease_and_desist", "emergency_response", "other"}),
              line("incidentDate", "事件日期（可选，YYYY-MM-DD）")},
             {realAsset(), {checks::sha256("targetSHA"), "目标参考必须使用 64 位 SHA-256 摘要。"}});
    result.prerequisites = {{"asset", 1}};
    bindRecordKind(
        result,
        IPKind<Record, Create, brannoway::EnterpriseIPEnforcementMatterReassessment>{
            .actions = actions.enforcementMatters,
            .reference = &Record::matterReference,
            .createReference = &Create::matterReference,
            .facts =
                [](const Record &record) {
                    return joinedFacts({record.matterReference, record.issueType, record.actionCategory});
                },
            .fields = {{"ipAssetID", &Terms::ipAssetID},
                       {"issueType", &Terms::issueType},
                       {"channelCategory", &Terms::channelCategory},
                       {"targetSHA", &Terms::targetReferenceSHA256, &sentDigest},
                       {"actionCategory", &Terms::actionCategory},
                       {"incidentDate", &Terms::incidentDate},
                       kJurisdiction}});
    return result;
}

} // namespace f10

// Splits on commas only and sorts the pieces, so "b,a" and "a,b" give the same list. The splitter
// is built once, on the first call.
std::vector<std::string> f10List(std::string_view text)
{
    static const RegisterSplitter splitter{.separators = U",", .sorted = true};
    return splitter.split(text);
}

std::shared_ptr<const RegisterDescription>
enterpriseGlobalIPDescription(const EnterpriseGlobalIPActions &actions)
{
    // Gathers the four kinds in the order asset, protection, technology, enforcement. It also adds
    // the two lookups whose keys the link fields name, "entities" and "contracts". The window asks
    // for at least 760 by 800.
    return governanceDescription(
        {.featureNumber = "10",
         .notice =
             "只登记受控类别、真实同项目关联 ID 与 SHA/HTTPS "
             "证据；不保存商标图样、权利要求、源代码、商业秘密、设计文档、私有仓库、目标原文、个人信息或"
             "凭据。七项外部/专业结论必须保持 false。",
         .noReadDescription = "企业子账号不会请求知识产权治理接口。",
         .emptySymbol = "signature",
         .alarmText = "异常：服务端越过 F10 七项 false 边界，请停止操作",
         .historyNotice =
             "只显示资源类型、版本、变更类型、原因、时间与 SHA-256；客户端不读取 snapshot 正文。"},
        reviewStatusLabels(),
        {f10::assetKind(actions), f10::protectionKind(actions), f10::technologyKind(actions),
         f10::enforcementKind(actions)},
        {
            entitiesLookup(actions.listEntities),
            registerLookup<brannoway::EnterpriseCrossBorderContract>(
                "contracts", actions.listContracts,
                [](const brannoway::EnterpriseCrossBorderContract &contract) {
                    // Each contract option is labelled with its reference and title.
                    return joinedFacts({contract.contractReference, contract.title});
                }),
        },
        {.minimumWidth = 760, .minimumHeight = 800});
}

} // namespace calderwick
