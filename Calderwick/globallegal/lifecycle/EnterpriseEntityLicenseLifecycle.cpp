/*
 * Builds the widget-free parts of the entity and licence register: a two-kind register description
 * that lists entities and then licences, the content of each row, and four editor sheets. Each
 * sheet combines a form, the checks run before it goes busy, and a write closure. That closure
 * turns the form state into a request body and sends it through a create or change call taken from
 * the actions. The records and the pack set are captured by value when a sheet is built, so a
 * sheet saves against the data as it was when it opened.
 */
#include "EnterpriseEntityLicenseLifecycle.h"

#include "Brannoway/support/Text.h"
#include "Calderwick/globallegal/lifecycle/LifecycleTransitionForm.h"
#include "Calderwick/registers/RegisterChecks.h"
#include "Calderwick/registers/RegisterFields.h"
#include "Calderwick/registers/RegisterKindOf.h"

#include <algorithm>

namespace calderwick {

namespace {

using brannoway::EnterpriseGlobalEntity;
using brannoway::EnterpriseGlobalLicense;
namespace licenseKeys = entitylicense;

// The only target status that the activation checks gate; any other status passes the first two
// checks.
constexpr const char *kActive = "active";

/// The checks of a transition, in order: "active" needs a jurisdiction pack (`noPack`) and a
/// valid digest (`noDigest`); any digest given must be valid.
std::vector<RegisterCheck> activationChecks(bool hasPack, std::string noPack, std::string noDigest)
{
    // The pack check ignores the form state and the mode. `hasPack` is fixed when the sheet is
    // built, so picking "active" on a record without a pack always fails the first check. With the
    // target "suspended", a malformed digest passes the first two checks and fails only the third,
    // while an empty digest passes all three.
    return {
        {checks::when(lifecycle::kTargetStatus, {kActive},
                      [hasPack](const RegisterFormState &, RegisterEditorMode) { return hasPack; }),
         std::move(noPack)},
        {checks::when(lifecycle::kTargetStatus, {kActive}, checks::sha256(lifecycle::kEvidenceSHA)),
         std::move(noDigest)},
        {checks::sha256OrEmpty(lifecycle::kEvidenceSHA), "证据摘要格式无效。"},
    };
}

} // namespace

std::shared_ptr<const RegisterDescription>
entityLicenseRegister(const EnterpriseGlobalLegalLifecycleActions &actions)
{
    // Both kinds share this one description, and each kind's list is mapped from its own action.
    auto description = std::make_shared<RegisterDescription>();
    description->options.permissions = RegisterPermissions::MutateOnly;
    description->options.publishing = RegisterPublishing::AllTogether;
    RegisterKind entities;
    // This key is the name used by the licence form's link field and by the view's
    // `links("entities")`, and it is the name of the licence kind's prerequisite. All of these
    // must match it.
    entities.key = "entities";
    entities.list = lifecycle::recordRows(actions.entities.list, [](const EnterpriseGlobalEntity &entity) {
        // The link label is what the licence entity picker can show. For example, an entity "Acme
        // GmbH" in jurisdiction "DE" yields "Acme GmbH · DE".
        return RegisterRow{.id = entity.id,
                           .title = entity.entityName,
                           .statusCode = entity.status,
                           .version = entity.version,
                           .linkLabel = joinedFacts({entity.entityName, entity.jurisdictionCode})};
    });
    RegisterKind licenses;
    licenses.key = "licenses";
    licenses.prerequisites = {{"entities", 1}};
    licenses.list = lifecycle::recordRows(actions.licenses.list, [](const EnterpriseGlobalLicense &license) {
        // Licence rows set no link label.
        return RegisterRow{.id = license.id,
                           .title = license.title,
                           .statusCode = license.status,
                           .version = license.version};
    });
    // This order must match `entitylicense::kEntities` (0) and `kLicenses` (1), which the view
    // uses to index the model's rows.
    description->kinds = {std::move(entities), std::move(licenses)};
    return description;
}

LifecycleRowContent entityRow(const EnterpriseGlobalEntity &entity)
{
    LifecycleRowContent row{
        .symbol = "building.columns", .symbolTone = LifecycleTone::Accent, .title = entity.entityName};
    // The facts are the reference and the jurisdiction code. An unknown status code appears as the
    // code itself, because the label lookup falls back to it.
    row.lines.push_back({lifecycle::statusLine({entity.entityReference, entity.jurisdictionCode},
                                               entityStatusLabel(entity.status), entity.version)});
    row.lines.push_back({entryModeLabel(entity.entryMode) + " · 本地代表：" +
                             localRepresentativeLabel(entity.localRepresentativeRequirement),
                         true});
    // The orange note appears only for an entity that cannot activate. Entities that can activate
    // get just the two lines.
    if (!entity.canActivate())
        row.lines.push_back({"当前无有效辖区包，只能维持规划/复核状态。", true, LifecycleTone::Orange});
    return row;
}

LifecycleRowContent licenseRow(const EnterpriseGlobalLicense &license)
{
    LifecycleRowContent row{
        .symbol = "checkmark.seal", .symbolTone = LifecycleTone::Seafoam, .title = license.title};
    row.lines.push_back({lifecycle::statusLine({license.licenseType, license.jurisdictionCode},
                                               licenseStatusLabel(license.status), license.version)});
    // The day count comes from the record unchanged. For example, 90 becomes "续期提前 90 天提醒".
    row.lines.push_back({"续期提前 " + std::to_string(license.renewalNoticeDays) + " 天提醒", true});
    if (!license.canActivate())
        row.lines.push_back({"无有效辖区包，不允许标记为生效。", true, LifecycleTone::Orange});
    return row;
}

RegisterForm entityCreateForm()
{
    using lifecycle::picker;
    RegisterForm form;
    // One untitled section. The pickers start on "wholly_owned" and "information_insufficient".
    // The notice describes the override that `entityCreateBody` applies.
    form.sections = {
        {"",
         {fields::line(licenseKeys::kReference, "实体编号"), fields::line(licenseKeys::kName, "实体名称"),
          fields::line(licenseKeys::kJurisdiction, "司法辖区代码"),
          picker(licenseKeys::kEntryMode, "进入模式", "wholly_owned", entryModes()),
          fields::lines(licenseKeys::kOwnership, "所有权摘要", 2, 4),
          fields::lines(licenseKeys::kGovernance, "治理要求，用逗号或换行分隔", 2, 4),
          fields::line(licenseKeys::kAddress, "注册地址（可选）"),
          fields::line(licenseKeys::kCapital, "资本摘要（可选）"),
          picker(licenseKeys::kLocalRepresentative, "本地代表要求", "information_insufficient",
                 localRepresentativeRequirements()),
          fields::notice("无有效辖区包时，本地代表要求强制为“信息不足”，且实体不能激活。")}}};
    return form;
}

std::vector<RegisterCheck> entityCreateChecks()
{
    // Only these three keys are required. Every other field may be left blank, and the address and
    // capital then become null in the body.
    return {{checks::nonBlank({licenseKeys::kReference, licenseKeys::kName, licenseKeys::kJurisdiction}),
             "请填写实体编号、名称和司法辖区代码。"}};
}

brannoway::EnterpriseGlobalEntityCreate entityCreateBody(const RegisterFormState &state,
                                                         const std::set<std::string> &l0Jurisdictions)
{
    brannoway::EnterpriseGlobalEntityCreate body;
    // The reference and the jurisdiction are trimmed and upper-cased, and the name is only
    // trimmed. For example, " de " is stored as "DE".
    body.entityReference = state.upperTrimmed(licenseKeys::kReference);
    body.entityName = state.trimmed(licenseKeys::kName);
    body.jurisdictionCode = state.upperTrimmed(licenseKeys::kJurisdiction);
    body.entryMode = state.text(licenseKeys::kEntryMode);
    body.ownershipSnapshot = lifecycle::summaryObject(state.trimmed(licenseKeys::kOwnership));
    body.governanceRequirements = lifecycleSplit(state.text(licenseKeys::kGovernance));
    body.registeredAddress = state.nilIfEmpty(licenseKeys::kAddress);
    body.capitalSummary = state.nilIfEmpty(licenseKeys::kCapital);
    // Without a valid pack nobody can say what the jurisdiction requires; the set's codes are
    // compared as the typed one is, upper-cased.
    const bool l0 = std::any_of(l0Jurisdictions.begin(), l0Jurisdictions.end(), [&](const std::string &code) {
        return brannoway::text::uppercased(code) == body.jurisdictionCode;
    });
    // The override applies whatever the picker holds, so the picker's choice reaches the body only
    // for jurisdictions outside the set.
    body.localRepresentativeRequirement =
        l0 ? "information_insufficient" : state.text(licenseKeys::kLocalRepresentative);
    return body;
}

std::vector<RegisterCheck> entityTransitionChecks(bool hasPack)
{
    // `hasPack` is the entity's `canActivate()` as computed when the transition sheet is built.
    return activationChecks(hasPack, "无有效辖区包，不能激活实体。", "激活实体必须提交复核证据 SHA-256。");
}

brannoway::EnterpriseGlobalEntityTransition entityTransitionBody(const RegisterFormState &state,
                                                                 const EnterpriseGlobalEntity &entity)
{
    brannoway::EnterpriseGlobalEntityTransition body;
    // The version comes from the record copy captured when the sheet opened, not from a fresh
    // load.
    body.expectedVersion = entity.version;
    body.targetStatus = state.text(lifecycle::kTargetStatus);
    // The evidence references are derived from the digest field through `digestOf`, so an empty
    // digest field still goes through `lifecycleEvidenceRefs`.
    body.evidenceRefs = lifecycleEvidenceRefs(lifecycle::digestOf(state));
    body.decisionReason = state.nilIfEmpty(lifecycle::kReason);
    return body;
}

RegisterForm licenseCreateForm(const std::string &firstEntityID)
{
    RegisterField entity = fields::link(licenseKeys::kEntityID, "所属实体", "entities", "");
    // Removing the empty option means the picker offers only real entities. The default is the
    // first loaded entity.
    entity.emptyOption.reset();
    entity.defaultValue = firstEntityID;
    RegisterForm form;
    form.sections = {{"",
                      {std::move(entity), fields::line(licenseKeys::kLicenseType, "许可证类型"),
                       fields::line(licenseKeys::kTitle, "许可证名称"),
                       fields::line(licenseKeys::kAuthority, "主管机关（可选）"),
                       fields::line(licenseKeys::kIssueDate, "签发日期 YYYY-MM-DD（可选）"),
                       fields::line(licenseKeys::kExpiryDate, "到期日期 YYYY-MM-DD（可选）"),
                       fields::stepper(licenseKeys::kRenewalDays, "", 1, 730, 90, "提前 ", " 天提醒"),
                       fields::lines(licenseKeys::kConditions, "条件，用逗号或换行分隔", 2, 5),
                       fields::notice("本操作只建台账，不表示已取得真实许可证。")}}};
    // Saving stays disabled while no entity is selected, as it is when `firstEntityID` is "".
    form.confirmEnabled = [](const RegisterFormState &state) {
        return !state.text(licenseKeys::kEntityID).empty();
    };
    return form;
}

std::vector<RegisterCheck> licenseCreateChecks()
{
    return {{checks::nonBlank({licenseKeys::kLicenseType, licenseKeys::kTitle}), "请填写许可证类型和名称。"}};
}

brannoway::EnterpriseGlobalLicenseCreate licenseCreateBody(const RegisterFormState &state)
{
    brannoway::EnterpriseGlobalLicenseCreate body;
    body.licenseType = state.trimmed(licenseKeys::kLicenseType);
    body.title = state.trimmed(licenseKeys::kTitle);
    body.authorityName = state.nilIfEmpty(licenseKeys::kAuthority);
    body.issueDate = state.nilIfEmpty(licenseKeys::kIssueDate);
    body.expiryDate = state.nilIfEmpty(licenseKeys::kExpiryDate);
    // The stepper's text is parsed as a number. The create checks do not cover this field.
    body.renewalNoticeDays = std::stoll(state.text(licenseKeys::kRenewalDays));
    body.conditions = lifecycleSplit(state.text(licenseKeys::kConditions));
    return body;
}

RegisterForm licenseTransitionForm(const EnterpriseGlobalLicense &license)
{
    // Both dates are prefilled from the licence and left empty when it has none. Clearing a field
    // sends null through `licenseTransitionBody`.
    RegisterField issue = fields::line(licenseKeys::kIssueDate, "签发日期 YYYY-MM-DD（可选）");
    issue.defaultValue = license.issueDate.value_or("");
    RegisterField expiry = fields::line(licenseKeys::kExpiryDate, "到期日期 YYYY-MM-DD（可选）");
    expiry.defaultValue = license.expiryDate.value_or("");
    RegisterForm form;
    form.sections = {
        {"",
         {lifecycle::picker(lifecycle::kTargetStatus, "目标状态", license.status, licenseStatuses()),
          std::move(issue), std::move(expiry), fields::line(lifecycle::kEvidenceSHA, "复核证据 SHA-256"),
          fields::lines(lifecycle::kReason, "决定理由（可选）", 2, 5),
          fields::notice(license.canActivate() ? "标记生效仍需服务端辖区包、复核和证据门禁。"
                                               : "当前无有效辖区包，不能标记为生效。")}}};
    return form;
}

std::vector<RegisterCheck> licenseTransitionChecks(bool hasPack)
{
    return activationChecks(hasPack, "无有效辖区包，不能激活许可证。",
                            "激活许可证必须提交复核证据 SHA-256。");
}

brannoway::EnterpriseGlobalLicenseTransition licenseTransitionBody(const RegisterFormState &state,
                                                                   const EnterpriseGlobalLicense &license)
{
    brannoway::EnterpriseGlobalLicenseTransition body;
    // The version comes from the licence copy captured by the sheet.
    body.expectedVersion = license.version;
    body.targetStatus = state.text(lifecycle::kTargetStatus);
    body.issueDate = state.nilIfEmpty(licenseKeys::kIssueDate);
    body.expiryDate = state.nilIfEmpty(licenseKeys::kExpiryDate);
    body.evidenceRefs = lifecycleEvidenceRefs(lifecycle::digestOf(state));
    body.decisionReason = state.nilIfEmpty(lifecycle::kReason);
    return body;
}

std::shared_ptr<const RegisterDescription>
entityCreateSheet(const EnterpriseGlobalLegalLifecycleActions &actions, std::set<std::string> l0Jurisdictions)
{
    auto description = lifecycleSheet("新增海外实体", "保存", 620, 620);
    // The sheet edits the description's front kind.
    RegisterKind &kind = description->kinds.front();
    kind.form = entityCreateForm();
    kind.checksBeforeBusy = entityCreateChecks();
    // The create action and the pack set are moved into the closure. The body is built at save
    // time against the project ID from the editor input.
    kind.buildWrite = [create = actions.entities.create,
                       l0 = std::move(l0Jurisdictions)](const RegisterEditorInput &input) -> RegisterWrite {
        return lifecycle::sendDropping(create, input.projectID, entityCreateBody(input.state, l0));
    };
    return description;
}

std::shared_ptr<const RegisterDescription>
entityTransitionSheet(const EnterpriseGlobalLegalLifecycleActions &actions,
                      const EnterpriseGlobalEntity &entity)
{
    // `lifecycleTransitionForm` supplies the status picker and the evidence fields, so no form is
    // assigned here. The licence transition instead builds its own form because of its date
    // fields.
    auto description = lifecycleTransitionForm("更新海外实体", entityStatuses(), entity.status,
                                               entity.canActivate() ? "激活仍需服务端复核和证据门禁。"
                                                                    : "当前无有效辖区包，不能激活。");
    RegisterKind &kind = description->kinds.front();
    kind.checksBeforeBusy = entityTransitionChecks(entity.canActivate());
    // The entity is captured by value, so the body's expected version is the version shown when
    // the sheet opened.
    kind.buildWrite = [update = actions.entities.change,
                       entity](const RegisterEditorInput &input) -> RegisterWrite {
        return lifecycle::sendDropping(update, entity.id, entityTransitionBody(input.state, entity));
    };
    return description;
}

std::shared_ptr<const RegisterDescription>
licenseCreateSheet(const EnterpriseGlobalLegalLifecycleActions &actions, const std::string &firstEntityID)
{
    auto description = lifecycleSheet("新增许可证", "保存", 620, 600);
    RegisterKind &kind = description->kinds.front();
    kind.form = licenseCreateForm(firstEntityID);
    kind.checksBeforeBusy = licenseCreateChecks();
    kind.buildWrite = [create = actions.licenses.create](const RegisterEditorInput &input) -> RegisterWrite {
        // The entity picked, exactly as its picker stores it.
        return lifecycle::sendDropping(create, input.state.text(licenseKeys::kEntityID),
                                       licenseCreateBody(input.state));
    };
    return description;
}

std::shared_ptr<const RegisterDescription>
licenseTransitionSheet(const EnterpriseGlobalLegalLifecycleActions &actions,
                       const EnterpriseGlobalLicense &license)
{
    auto description = lifecycleSheet("更新许可证", "更新", 600, 500);
    RegisterKind &kind = description->kinds.front();
    kind.form = licenseTransitionForm(license);
    kind.checksBeforeBusy = licenseTransitionChecks(license.canActivate());
    // The licence is captured by value, for the same expected-version reason as the entity
    // transition.
    kind.buildWrite = [update = actions.licenses.change,
                       license](const RegisterEditorInput &input) -> RegisterWrite {
        return lifecycle::sendDropping(update, license.id, licenseTransitionBody(input.state, license));
    };
    return description;
}

} // namespace calderwick
