/*
 * Turns the integration and commercial register's six sheet modes into forms, checks, write bodies
 * and screen rows. Each mode picks its fields from one shared set of keys whose meaning changes by
 * mode. `makeForm` gives those fields the defaults of `initialValues`, and `f22ConfigureDefaults`
 * then replaces the ones that do not fit the mode. On confirm, `f22ControlDescription` turns the
 * draft into an `F22Submission` and hands it to the caller's submit, whose work runs later under a
 * stop token; `f22Perform` routes a submission to the matching store call. The screen side builds
 * five counted row groups and a capped list of event lines from the lists held.
 */
#include "EnterpriseGlobalIntegrationCommercialLogic.h"

#include "Brannoway/support/Text.h"
#include "Calderwick/registers/RegisterChecks.h"
#include "Calderwick/registers/RegisterFields.h"

#include <algorithm>
#include <array>
#include <utility>

namespace calderwick {

namespace f22 {

namespace field = f22field;
using Mode = F22Sheet::Mode;

// Raw values offered by the pickers below, in the order shown. The starting values each mode gets
// ("open_api", "standard", "global_base", "seat", "one", "monthly") are all entries of the list
// their picker uses.
constexpr std::array<std::string_view, 5> kApplicationTypes{"open_api", "sso", "scim", "connector",
                                                            "webhook"};
constexpr std::array<std::string_view, 3> kRateLimitBands{"low", "standard", "high_review_required"};
constexpr std::array<std::string_view, 7> kObjectTypes{"customer",  "contract", "supplier",   "employee",
                                                       "data_flow", "event",    "task_status"};
constexpr std::array<std::string_view, 3> kOperationTypes{"create", "update", "status_sync"};
constexpr std::array<std::string_view, 6> kProductTypes{"global_base",   "country_pack",
                                                        "industry_pack", "compliance_monitoring",
                                                        "batch_review",  "professional_service"};
constexpr std::array<std::string_view, 5> kBillingUnits{"seat", "country_pack", "project", "usage",
                                                        "professional_service"};
constexpr std::array<std::string_view, 5> kQuantityBands{"one", "small", "medium", "large",
                                                         "custom_review_required"};
constexpr std::array<std::string_view, 4> kPeriods{"monthly", "yearly", "one_time", "project_term"};

/// Every key of the state and the value a fresh sheet gives it.
const std::vector<std::pair<std::string, std::string>> &initialValues()
{
    // Built once on first call and shared by every mode. Keys are reused with different meanings:
    // `kType` is an application, connector, object or product type, and `kTertiaryType` is the
    // data region in Application mode but the quantity band in Entitlement mode. These values fit
    // Application mode, and `f22ConfigureDefaults` replaces those that do not fit other modes.
    // `kExpectedVersion` has no entry, so it gets no default here.
    static const std::vector<std::pair<std::string, std::string>> values{
        {field::kReference, ""},
        {field::kPrimarySHA, ""},
        {field::kSecondarySHA, ""},
        {field::kTertiarySHA, ""},
        {field::kCodes, ""},
        {field::kExtraCodes, ""},
        {field::kApplicationID, ""},
        {field::kType, "open_api"},
        {field::kSecondaryType, "standard"},
        {field::kTertiaryType, "CN"},
        {field::kQuaternaryType, "monthly"},
    };
    return values;
}

const RegisterSplitter &codeSplitter()
{
    // Splits on commas and upper-cases each code, so a typed "cn,us" gives the same codes as
    // "CN,US". `validity` and `f22ControlledCodes` both use this one splitter, so the check and
    // the submitted list agree.
    static const RegisterSplitter splitter{.separators = U",", .upperCased = true};
    return splitter;
}

RegisterField text(const char *key, std::string label)
{
    return fields::line(key, std::move(label));
}

// A single-line field shown monospaced; every SHA-256 input uses it.
RegisterField digest(const char *key, std::string label)
{
    RegisterField made = fields::line(key, std::move(label));
    made.monospaced = true;
    return made;
}

// A codes field that offers only `options`.
RegisterField picker(const char *key, std::string label, std::span<const std::string_view> options)
{
    return fields::codes(key, std::move(label), {}, options);
}

// The link field over the applications list, shared by Connector, Webhook and Receipt, the modes
// that act under an application. `firstLinkDefault` names the same list.
RegisterField applicationPicker()
{
    RegisterField made = fields::link(field::kApplicationID, "集成应用", kF22Applications, {});
    // Only the applications themselves are offered: no empty row to pick.
    made.emptyOption.reset();
    made.firstLinkDefault = kF22Applications;
    return made;
}

// Locked in the reassess editor, where `populate` in `f22ControlDescription` fills it from the
// record's version. This makes the versioned sheet submit the version that was loaded.
RegisterField expectedVersion()
{
    RegisterField made = fields::line(field::kExpectedVersion, "预期版本");
    made.lockedWhenReassessing = true;
    return made;
}

// Returns each mode's fields in on-screen order. Receipt is the only create without a reference
// field. Versioned asks only for the expected version and the reason digest. A value outside the
// enum gives no fields.
std::vector<RegisterField> inputs(Mode mode)
{
    switch (mode) {
    case Mode::Application:
        return {text(field::kReference, "应用申请编号"),
                picker(field::kType, "应用类型", kApplicationTypes),
                digest(field::kPrimarySHA, "客户端主体 SHA-256"),
                text(field::kCodes, "请求范围代码（逗号分隔）"),
                text(field::kTertiaryType, "数据区域代码"),
                picker(field::kSecondaryType, "速率档位", kRateLimitBands),
                digest(field::kSecondarySHA, "申请快照 SHA-256")};
    case Mode::Connector:
        return {
            applicationPicker(),
            text(field::kReference, "绑定申请编号"),
            picker(field::kType, "连接器类别", brannoway::EnterpriseConnectorBindingCodes::kConnectorTypes),
            digest(field::kPrimarySHA, "供应商资料快照 SHA-256"),
            digest(field::kSecondarySHA, "配置快照 SHA-256"),
            digest(field::kTertiarySHA, "授权证据 SHA-256")};
    case Mode::Webhook:
        return {applicationPicker(),
                text(field::kReference, "订阅申请编号"),
                text(field::kCodes, "事件类型代码（逗号分隔）"),
                digest(field::kPrimarySHA, "端点主机 SHA-256"),
                digest(field::kSecondarySHA, "端点路径 SHA-256"),
                digest(field::kTertiarySHA, "合同快照 SHA-256")};
    case Mode::Receipt:
        return {applicationPicker(), picker(field::kType, "对象类别", kObjectTypes),
                picker(field::kSecondaryType, "操作类别", kOperationTypes),
                digest(field::kPrimarySHA, "幂等键 SHA-256"),
                digest(field::kSecondarySHA, "请求载荷 SHA-256")};
    case Mode::Entitlement:
        return {text(field::kReference, "权益申请编号"),
                picker(field::kType, "产品类别", kProductTypes),
                picker(field::kSecondaryType, "计量单位", kBillingUnits),
                text(field::kCodes, "国家包代码（逗号分隔）"),
                text(field::kExtraCodes, "行业包代码（逗号分隔）"),
                picker(field::kTertiaryType, "数量档位", kQuantityBands),
                picker(field::kQuaternaryType, "期间", kPeriods),
                digest(field::kPrimarySHA, "资格快照 SHA-256")};
    case Mode::Versioned:
        return {expectedVersion(), digest(field::kPrimarySHA, "原因 SHA-256")};
    }
    return {};
}

/// The checks of `isValid`, in the order the mode runs them.
RegisterPredicate validity(Mode mode)
{
    const auto present = [](const char *key) { return checks::selected(key); };
    const auto sha = [](const char *key) { return checks::sha256AsTyped(key); };
    const auto codes = [](const char *key) { return checks::nonEmptyList(key, codeSplitter()); };
    switch (mode) {
    // Neither the data region (`kTertiaryType`) nor the pickers are checked here.
    case Mode::Application:
        return checks::allOf({present(field::kReference), sha(field::kPrimarySHA), sha(field::kSecondarySHA),
                              codes(field::kCodes)});
    case Mode::Connector:
        return checks::allOf({present(field::kApplicationID), present(field::kReference),
                              sha(field::kPrimarySHA), sha(field::kSecondarySHA), sha(field::kTertiarySHA)});
    case Mode::Webhook:
        return checks::allOf({present(field::kApplicationID), present(field::kReference),
                              sha(field::kPrimarySHA), sha(field::kSecondarySHA), sha(field::kTertiarySHA),
                              codes(field::kCodes)});
    case Mode::Receipt:
        return checks::allOf(
            {present(field::kApplicationID), sha(field::kPrimarySHA), sha(field::kSecondarySHA)});
    // Country and industry codes are required only for their own product type. With `kType`
    // "global_base" both lists may stay empty, while "country_pack" with an empty `kCodes` fails.
    case Mode::Entitlement:
        return checks::allOf({present(field::kReference), sha(field::kPrimarySHA),
                              checks::when(field::kType, {"country_pack"}, codes(field::kCodes)),
                              checks::when(field::kType, {"industry_pack"}, codes(field::kExtraCodes))});
    // The expected version is not checked; only the reason must be a SHA-256.
    case Mode::Versioned:
        return sha(field::kPrimarySHA);
    }
    return {};
}

// Builds one mode's form: a caption first, then the mode's inputs, each given its default from
// `initialValues` when the key has one there. `carried` gets the whole table, including keys the
// mode does not show. Confirm is tested with the mode's checks run as a create, also for the
// versioned sheet.
RegisterForm makeForm(Mode mode)
{
    RegisterFormSection section;
    section.fields.push_back(
        fields::caption("仅填写受控代码与 SHA-256；不得填写个人数据、凭据、令牌、URL 或正文。"));
    for (RegisterField &input : inputs(mode)) {
        const auto &values = initialValues();
        const auto initial = std::find_if(values.begin(), values.end(),
                                          [&](const auto &entry) { return entry.first == input.key; });
        if (initial != values.end())
            input.defaultValue = initial->second;
        section.fields.push_back(std::move(input));
    }
    RegisterForm form;
    form.sections.push_back(std::move(section));
    form.carried = initialValues();
    // The checks are built once here and captured, so every confirm test reuses them.
    form.confirmEnabled = [valid = validity(mode)](const RegisterFormState &state) {
        return valid(state, RegisterEditorMode::Create);
    };
    return form;
}

// Used for digests: whatever case was typed, the submitted SHA-256 text is ASCII lower case.
std::string lowered(const F22Draft &draft, const char *key)
{
    return brannoway::text::asciiLowercased(draft.text(key));
}

} // namespace f22

// The sheet.

namespace {

/// The versioned kinds and their raw values, in the kinds' order.
constexpr std::array<std::pair<F22VersionedKind, std::string_view>, 4> kF22VersionedKinds{{
    {F22VersionedKind::Application, "application"},
    {F22VersionedKind::Connector, "connector"},
    {F22VersionedKind::Webhook, "webhook"},
    {F22VersionedKind::Entitlement, "entitlement"},
}};

} // namespace

// Scans `kF22VersionedKinds` linearly. A kind missing from the table gives an empty view, and
// `F22Sheet::id` would then read "versioned--" followed by the resource ID.
std::string_view rawValue(F22VersionedKind kind)
{
    for (const auto &[each, raw] : kF22VersionedKinds) {
        if (each == kind)
            return raw;
    }
    return {};
}

// The inverse lookup matches exactly and is case-sensitive, so "Connector" or any unknown raw
// value gives `std::nullopt`.
std::optional<F22VersionedKind> f22VersionedKind(std::string_view raw)
{
    for (const auto &[kind, value] : kF22VersionedKinds) {
        if (value == raw)
            return kind;
    }
    return std::nullopt;
}

// The sheet that revokes, disables or cancels one record. `version` becomes both the target
// record's version and, through `populate`, the expected version.
F22Sheet F22Sheet::versioned(F22VersionedKind kind, std::string resourceID, std::int64_t version)
{
    return {.mode = Mode::Versioned, .kind = kind, .resourceID = std::move(resourceID), .version = version};
}

// Used as both the register kind key and the editor target id. Each create mode has one fixed id.
// A versioned id names the kind and the record: kind Connector on resource "b1" gives
// "versioned-connector-b1", so sheets for different records never share a key.
std::string F22Sheet::id() const
{
    switch (mode) {
    case Mode::Versioned:
        return "versioned-" + std::string(rawValue(kind)) + "-" + resourceID;
    case Mode::Application:
        return "application";
    case Mode::Connector:
        return "connector";
    case Mode::Webhook:
        return "webhook";
    case Mode::Receipt:
        return "receipt";
    case Mode::Entitlement:
        return "entitlement";
    }
    return {};
}

// Makes one link per application, in list order, with its ID as value and its application
// reference as label; an empty list gives no links.
std::vector<RegisterLink>
f22ApplicationLinks(const std::vector<brannoway::EnterpriseIntegrationApplication> &applications)
{
    std::vector<RegisterLink> links;
    links.reserve(applications.size());
    for (const brannoway::EnterpriseIntegrationApplication &application : applications)
        links.push_back({application.id, application.applicationReference});
    return links;
}

// Used as the editor title for both create and reassess.
std::string_view f22Title(F22Sheet::Mode mode)
{
    switch (mode) {
    case F22Sheet::Mode::Application:
        return "集成应用申请";
    case F22Sheet::Mode::Connector:
        return "连接器绑定申请";
    case F22Sheet::Mode::Webhook:
        return "Webhook 订阅申请";
    case F22Sheet::Mode::Receipt:
        return "开放 API 收件";
    case F22Sheet::Mode::Entitlement:
        return "商业权益申请";
    case F22Sheet::Mode::Versioned:
        return "撤销或停用";
    }
    return {};
}

// Each form is built once, on the first call. The array is indexed by the enum's numeric value, so
// its order must follow the declaration order of `F22Sheet::Mode`, with Versioned first. `at`
// throws `std::out_of_range` for a value past the sixth.
const RegisterForm &f22Form(F22Sheet::Mode mode)
{
    using Mode = F22Sheet::Mode;
    static const std::array<RegisterForm, 6> forms{
        f22::makeForm(Mode::Versioned), f22::makeForm(Mode::Application), f22::makeForm(Mode::Connector),
        f22::makeForm(Mode::Webhook),   f22::makeForm(Mode::Receipt),     f22::makeForm(Mode::Entitlement)};
    return forms.at(static_cast<std::size_t>(mode));
}

// Runs as the kind's seed and replaces table defaults that belong to another mode's meaning of a
// key. Without it, Receipt would open with object type "open_api" and operation "standard", and
// Entitlement with quantity band "CN", none of which are in their lists. Application, Webhook and
// Versioned keep the table's values.
void f22ConfigureDefaults(F22Sheet::Mode mode, F22Draft &draft)
{
    namespace field = f22field;
    switch (mode) {
    case F22Sheet::Mode::Connector:
        draft.set(field::kType, "crm");
        break;
    case F22Sheet::Mode::Receipt:
        draft.set(field::kType, "customer");
        draft.set(field::kSecondaryType, "create");
        break;
    case F22Sheet::Mode::Entitlement:
        draft.set(field::kType, "global_base");
        draft.set(field::kSecondaryType, "seat");
        draft.set(field::kTertiaryType, "one");
        draft.set(field::kQuaternaryType, "monthly");
        break;
    case F22Sheet::Mode::Application:
    case F22Sheet::Mode::Webhook:
    case F22Sheet::Mode::Versioned:
        break;
    }
}

// Shares `codeSplitter` with the checks, so a list that passed `nonEmptyList` splits the same way
// here.
std::vector<std::string> f22ControlledCodes(std::string_view text)
{
    return f22::codeSplitter().split(text);
}

// Runs the same test as the confirm button: the mode's checks, run as a create.
bool f22IsValid(F22Sheet::Mode mode, const F22Draft &draft)
{
    return f22Form(mode).confirmEnabled(draft);
}

// Maps the draft to the mode's body. Each body is brace-built by position, so the argument order
// must follow the member order of its type. Digests pass through `lowered` and code lists through
// `f22ControlledCodes`; all other text goes as typed.
F22Submission f22Submission(const F22Sheet &sheet, const F22Draft &draft)
{
    namespace field = f22field;
    const auto typed = [&draft](const char *key) { return draft.text(key); };
    const auto sha = [&draft](const char *key) { return f22::lowered(draft, key); };
    const auto codes = [&draft](const char *key) { return f22ControlledCodes(draft.text(key)); };
    switch (sheet.mode) {
    case F22Sheet::Mode::Application:
        return brannoway::EnterpriseIntegrationApplicationCreate{
            typed(field::kReference), typed(field::kType),         sha(field::kPrimarySHA),
            codes(field::kCodes),     typed(field::kTertiaryType), typed(field::kSecondaryType),
            sha(field::kSecondarySHA)};
    case F22Sheet::Mode::Connector:
        return brannoway::EnterpriseConnectorBindingCreate{
            typed(field::kApplicationID), typed(field::kReference),  typed(field::kType),
            sha(field::kPrimarySHA),      sha(field::kSecondarySHA), sha(field::kTertiarySHA)};
    case F22Sheet::Mode::Webhook:
        return brannoway::EnterpriseWebhookSubscriptionCreate{
            typed(field::kApplicationID), typed(field::kReference),  codes(field::kCodes),
            sha(field::kPrimarySHA),      sha(field::kSecondarySHA), sha(field::kTertiarySHA)};
    case F22Sheet::Mode::Receipt:
        // Receipts carry the application ID apart from the body because `f22Perform` creates them
        // under that ID rather than under the project.
        return F22ReceiptSubmission{typed(field::kApplicationID),
                                    {sha(field::kPrimarySHA), sha(field::kSecondarySHA), typed(field::kType),
                                     typed(field::kSecondaryType)}};
    case F22Sheet::Mode::Entitlement:
        return brannoway::EnterpriseCommercialEntitlementRequestCreate{
            typed(field::kReference),      typed(field::kType),       typed(field::kSecondaryType),
            codes(field::kCodes),          codes(field::kExtraCodes), typed(field::kTertiaryType),
            typed(field::kQuaternaryType), sha(field::kPrimarySHA)};
    case F22Sheet::Mode::Versioned:
        break;
    }
    // Only Versioned reaches here. The reason pairs the sheet's version with the lowered reason
    // digest, and the kind and resource ID choose the store call.
    return F22VersionedSubmission{sheet.kind, sheet.resourceID, {sheet.version, sha(field::kPrimarySHA)}};
}

// Builds the register description for a single sheet: one kind keyed by `sheet.id()`, with the
// form, seed and populate taken from this file. The seed ignores any row and only applies
// `f22ConfigureDefaults`. Populate copies the record's version into the expected-version field.
std::shared_ptr<const RegisterDescription> f22ControlDescription(const F22Sheet &sheet, F22Submit submit)
{
    auto description = std::make_shared<RegisterDescription>();
    description->featureNumber = "22";
    description->editor = {.createConfirm = "提交申请",
                           .reassessConfirm = "提交申请",
                           .saveOrder = RegisterSaveOrder::DismissThenSaved,
                           .minimumWidth = 560,
                           .minimumHeight = 510};
    RegisterKind kind;
    kind.key = sheet.id();
    kind.createEditorTitle = std::string(f22Title(sheet.mode));
    kind.reassessEditorTitle = kind.createEditorTitle;
    kind.form = f22Form(sheet.mode);
    kind.seed = [mode = sheet.mode](const RegisterRow *, RegisterFormState &state) {
        f22ConfigureDefaults(mode, state);
    };
    kind.populate = [](const RegisterRow &record, RegisterFormState &state) {
        state.set(f22field::kExpectedVersion, std::to_string(record.version));
    };
    // The submission is made from the draft when the write is built, not when it runs. If `submit`
    // gives no work, the write is refused with `kF22ReadOnly` as an input error. Otherwise the
    // returned write runs the work under the stop token and yields an empty `RegisterRow`.
    kind.buildWrite = [sheet, submit = std::move(submit)](const RegisterEditorInput &input) -> RegisterWrite {
        std::optional<F22Work> work = submit(f22Submission(sheet, input.state));
        if (!work)
            throw RegisterInputError(std::string(kF22ReadOnly));
        return [work = std::move(*work)](std::stop_token stop) {
            work(stop);
            return RegisterRow{};
        };
    };
    description->kinds.push_back(std::move(kind));
    return description;
}

// A create mode targets only the sheet id. The versioned sheet also names its record by resource
// ID and version, and that record is what lets `populate` fill the expected version.
RegisterEditorTarget f22ControlTarget(const F22Sheet &sheet)
{
    RegisterEditorTarget target{.id = sheet.id()};
    if (sheet.mode == F22Sheet::Mode::Versioned)
        target.record = RegisterRow{.id = sheet.resourceID, .version = sheet.version};
    return target;
}

// Sends one submission to its store call and discards the result. Creates go under `projectID`,
// except receipts, which go under their application ID. A versioned submission becomes the
// `change` call of the endpoint its kind names, with the versioned reason. The single stop token
// is moved into the visitor and passed to whichever call runs.
void f22Perform(const EnterpriseGlobalIntegrationCommercialActions &actions, const std::string &projectID,
                const F22Submission &submission, std::stop_token stop)
{
    struct Perform
    {
        const EnterpriseGlobalIntegrationCommercialActions &actions;
        const std::string &projectID;
        std::stop_token stop;

        void operator()(const brannoway::EnterpriseIntegrationApplicationCreate &body) const
        {
            (void)actions.applications.create(projectID, body, stop);
        }
        void operator()(const brannoway::EnterpriseConnectorBindingCreate &body) const
        {
            (void)actions.connectors.create(projectID, body, stop);
        }
        void operator()(const brannoway::EnterpriseWebhookSubscriptionCreate &body) const
        {
            (void)actions.webhooks.create(projectID, body, stop);
        }
        void operator()(const F22ReceiptSubmission &receipt) const
        {
            (void)actions.receipts.create(receipt.applicationID, receipt.body, stop);
        }
        void operator()(const brannoway::EnterpriseCommercialEntitlementRequestCreate &body) const
        {
            (void)actions.entitlements.create(projectID, body, stop);
        }
        void operator()(const F22VersionedSubmission &versioned) const
        {
            switch (versioned.kind) {
            case F22VersionedKind::Application:
                (void)actions.applications.change(versioned.resourceID, versioned.reason, stop);
                return;
            case F22VersionedKind::Connector:
                (void)actions.connectors.change(versioned.resourceID, versioned.reason, stop);
                return;
            case F22VersionedKind::Webhook:
                (void)actions.webhooks.change(versioned.resourceID, versioned.reason, stop);
                return;
            case F22VersionedKind::Entitlement:
                (void)actions.entitlements.change(versioned.resourceID, versioned.reason, stop);
                return;
            }
        }
    };
    std::visit(Perform{actions, projectID, std::move(stop)}, submission);
}

// The screen.

const LabelTable &f22StatusLabels()
{
    using Labels = brannoway::EnterpriseIntegrationCommercialStatusLabels;
    // Built once. Statuses in the withdrawn list map to the withdrawn label and those in the
    // review-required list to the review label. Any other status, including an unknown one, maps
    // to the pending label.
    static const LabelTable table = [] {
        LabelTable made;
        for (std::string_view status : Labels::kWithdrawnStatuses)
            made.entries.emplace_back(status, Labels::kWithdrawnLabel);
        for (std::string_view status : Labels::kReviewRequiredStatuses)
            made.entries.emplace_back(status, Labels::kReviewRequiredLabel);
        made.otherwise = std::string(Labels::kPendingLabel);
        return made;
    }();
    return table;
}

// Reads the label from the table that `f22StatusLabels` builds once.
const std::string &f22StatusLabel(const std::string &status)
{
    return f22StatusLabels().labelOf(status);
}

namespace f22 {

/// A row of a record: its title, its code, its status and version, its alarm; the button, when
/// the user may write and the record is not in its end state, opens the versioned sheet.
template <typename Record>
F22Row row(const Record &record, std::string title, const std::string &code, bool canWrite,
           std::string_view endState, std::string_view button, F22VersionedKind kind)
{
    // The subtitle joins the code, the status label and the version, so code "sso" at version 3
    // reads "sso · <label> · v3". The boundary check sets the alarm flag; button and sheet start
    // empty.
    F22Row made{std::move(title),
                code + " · " + f22StatusLabel(record.status) + " · v" + std::to_string(record.version),
                record.violatesExternalOrCommercialBoundary(), std::nullopt, std::nullopt};
    // No button appears once the record reaches `endState`, so an application with status
    // "revoked" has none. Receipts pass `canWrite` false and never get one.
    if (canWrite && record.status != endState) {
        made.button = std::string(button);
        made.sheet = F22Sheet::versioned(kind, record.id, record.version);
    }
    return made;
}

// Puts " / " between codes: {"A","B","C"} gives "A / B / C", a single code gives itself, and no
// codes give an empty string.
std::string joined(const std::vector<std::string> &codes)
{
    std::string text;
    for (std::size_t index = 0; index < codes.size(); ++index)
        text += (index == 0 ? "" : " / ") + codes[index];
    return text;
}

// The title carries the record count, so three records give "<title> · 3". Rows start empty and
// `f22Groups` fills them.
template <typename Record> F22Group group(const char *title, const std::vector<Record> &records)
{
    return {title + std::string(" · ") + std::to_string(records.size()), {}};
}

} // namespace f22

// Makes five groups in fixed order: applications, connectors, webhooks, receipts, entitlements;
// the loops below fill them by index. Each writable kind has its own end state and button:
// applications are revoked, connectors and webhooks disabled, entitlements cancelled.
std::array<F22Group, 5> f22Groups(const F22Lists &lists, bool canWrite)
{
    using Kind = F22VersionedKind;
    std::array<F22Group, 5> groups{
        f22::group("集成应用申请", lists.applications), f22::group("连接器绑定申请", lists.connectors),
        f22::group("Webhook 订阅申请", lists.webhooks), f22::group("开放 API 幂等收件", lists.receipts),
        f22::group("商业权益申请", lists.entitlements)};
    for (const brannoway::EnterpriseIntegrationApplication &record : lists.applications)
        groups[0].rows.push_back(f22::row(record, record.applicationReference, record.applicationType,
                                          canWrite, "revoked", "撤销", Kind::Application));
    for (const brannoway::EnterpriseConnectorBinding &record : lists.connectors)
        groups[1].rows.push_back(f22::row(record, record.bindingReference, record.connectorType, canWrite,
                                          "disabled", "停用", Kind::Connector));
    for (const brannoway::EnterpriseWebhookSubscription &record : lists.webhooks)
        groups[2].rows.push_back(f22::row(record, record.subscriptionReference,
                                          f22::joined(record.eventTypeCodes), canWrite, "disabled", "停用",
                                          Kind::Webhook));
    // Receipt rows are read-only, titled by object type with the operation as code. The kind
    // passed is never used because no button is made.
    for (const brannoway::EnterpriseIdempotentAPIReceipt &record : lists.receipts)
        groups[3].rows.push_back(
            f22::row(record, record.objectType, record.operationType, false, {}, {}, Kind::Application));
    for (const brannoway::EnterpriseCommercialEntitlementRequest &record : lists.entitlements)
        groups[4].rows.push_back(f22::row(record, record.entitlementReference, record.productType, canWrite,
                                          "cancelled", "取消", Kind::Entitlement));
    return groups;
}

// Counts every event held, including those `f22EventLines` leaves out.
std::string f22EventHeader(const F22Lists &lists)
{
    return "事件元数据 · " + std::to_string(lists.events.size());
}

// Only the first `kF22ListedEvents` events, in list order, get lines; a shorter list gives one
// line per event. Each line pairs "type · resource vN" with the event's snapshot digest.
std::vector<F22EventLines> f22EventLines(const F22Lists &lists)
{
    std::vector<F22EventLines> lines;
    const std::size_t listed = std::min(lists.events.size(), kF22ListedEvents);
    for (std::size_t index = 0; index < listed; ++index) {
        const brannoway::EnterpriseIntegrationCommercialEvent &event = lists.events[index];
        lines.push_back(
            {event.eventType + " · " + event.resourceType + " v" + std::to_string(event.resourceVersion),
             event.snapshotSHA256});
    }
    return lines;
}

} // namespace calderwick
