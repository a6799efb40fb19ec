#pragma once

// The integration and commercial register without widgets: which control sheet is shown and the
// submission it hands back, the sheet's six forms with their validity, defaults and bodies, the
// status labels, the text of every group, row and event, and the one road from a submission to
// its action.

#include "Brannoway/globallegal/integration/EnterpriseIntegrationCommercial.h"
#include "Calderwick/globallegal/integration/EnterpriseGlobalIntegrationCommercialActions.h"
#include "Calderwick/registers/RegisterKind.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace calderwick {

/// The kinds of record that take a versioned reason (receipts take none).
enum class F22VersionedKind
{
    Application,
    Connector,
    Webhook,
    Entitlement,
};
[[nodiscard]] std::string_view rawValue(F22VersionedKind kind);
/// The kind of one of the four raw values, compared exactly; none for any other text.
[[nodiscard]] std::optional<F22VersionedKind> f22VersionedKind(std::string_view raw);

/// Which control sheet is shown: one of the five create forms, or the reason for revoking,
/// disabling or cancelling one record as the user saw it.
struct F22Sheet
{
    enum class Mode
    {
        Versioned,
        Application,
        Connector,
        Webhook,
        Receipt,
        Entitlement,
    };
    Mode mode = Mode::Application;
    /// The versioned mode's record: its kind, its identifier and the version the user saw.
    F22VersionedKind kind = F22VersionedKind::Application;
    std::string resourceID;
    std::int64_t version = 0;

    [[nodiscard]] static F22Sheet versioned(F22VersionedKind kind, std::string resourceID,
                                            std::int64_t version);
    [[nodiscard]] static F22Sheet creating(Mode mode) { return {.mode = mode}; }
    /// "versioned-", the kind's raw value, "-" and the identifier (the version is not part of
    /// it), or the create mode's name ("application", "connector", ...).
    [[nodiscard]] std::string id() const;
    bool operator==(const F22Sheet &) const = default;
};

/// A receipt is filed under the application picked in the sheet, not under the project.
struct F22ReceiptSubmission
{
    std::string applicationID;
    brannoway::EnterpriseIdempotentAPIReceiptCreate body;
};
struct F22VersionedSubmission
{
    F22VersionedKind kind = F22VersionedKind::Application;
    std::string resourceID;
    brannoway::EnterpriseIntegrationCommercialVersionedReason reason;
};
/// The one value a control sheet hands to its submit closure.
using F22Submission =
    std::variant<brannoway::EnterpriseIntegrationApplicationCreate,
                 brannoway::EnterpriseConnectorBindingCreate, brannoway::EnterpriseWebhookSubscriptionCreate,
                 F22ReceiptSubmission, brannoway::EnterpriseCommercialEntitlementRequestCreate,
                 F22VersionedSubmission>;

/// The sheet's state, keyed by the names below; what a key means depends on the mode.
using F22Draft = RegisterFormState;
namespace f22field {
inline constexpr const char *kReference = "reference";
inline constexpr const char *kPrimarySHA = "primarySHA";
inline constexpr const char *kSecondarySHA = "secondarySHA";
inline constexpr const char *kTertiarySHA = "tertiarySHA";
inline constexpr const char *kCodes = "codes";
inline constexpr const char *kExtraCodes = "extraCodes";
inline constexpr const char *kApplicationID = "applicationID";
inline constexpr const char *kType = "type";
inline constexpr const char *kSecondaryType = "secondaryType";
inline constexpr const char *kTertiaryType = "tertiaryType";
inline constexpr const char *kQuaternaryType = "quaternaryType";
/// The versioned mode's read-only "预期版本".
inline constexpr const char *kExpectedVersion = "expectedVersion";
} // namespace f22field

/// The application picker's link source: each application's id, shown as its reference.
inline constexpr const char *kF22Applications = "applications";
[[nodiscard]] std::vector<RegisterLink>
f22ApplicationLinks(const std::vector<brannoway::EnterpriseIntegrationApplication> &applications);

/// The navigation title of a mode.
[[nodiscard]] std::string_view f22Title(F22Sheet::Mode mode);
/// The mode's form: the caption, then its inputs in order, every key starting on its initial
/// value; the confirm button follows `f22IsValid`.
[[nodiscard]] const RegisterForm &f22Form(F22Sheet::Mode mode);
/// The mode's picker defaults, set when the sheet comes on screen.
void f22ConfigureDefaults(F22Sheet::Mode mode, F22Draft &draft);
/// A comma-separated list of codes: pieces trimmed and upper-cased, empty pieces and repeats
/// dropped, in input order.
[[nodiscard]] std::vector<std::string> f22ControlledCodes(std::string_view text);
/// Whether "提交申请" may be pressed. "Present" is as typed (a blank is present); digests are 64
/// ASCII hexadecimal digits as typed.
[[nodiscard]] bool f22IsValid(F22Sheet::Mode mode, const F22Draft &draft);
/// The submission of the sheet's state: texts as typed, code lists through
/// `f22ControlledCodes`, digests lower-cased.
[[nodiscard]] F22Submission f22Submission(const F22Sheet &sheet, const F22Draft &draft);

/// The write a submission asks for, run off the GUI thread.
using F22Work = std::function<void(std::stop_token)>;
/// What a sheet hands its submission to: the write, or none when the register may not write
/// (nothing is sent, and the sheet stays open saying so).
using F22Submit = std::function<std::optional<F22Work>(const F22Submission &)>;
inline constexpr std::string_view kF22ReadOnly = "当前为只读权限";
/// The control sheet of `sheet` as a register description of one kind, for the kernel's editor
/// sheet: its title, form, defaults and "提交申请"; a successful write closes the sheet, then the
/// presenter reloads.
[[nodiscard]] std::shared_ptr<const RegisterDescription> f22ControlDescription(const F22Sheet &sheet,
                                                                               F22Submit submit);
/// The editor target of `sheet`: a versioned sheet carries its record's id and version.
[[nodiscard]] RegisterEditorTarget f22ControlTarget(const F22Sheet &sheet);

/// Sends a submission through the action its case names: a create under the project (a receipt
/// under its application), a versioned reason on the record's own path. The answer is dropped.
void f22Perform(const EnterpriseGlobalIntegrationCommercialActions &actions, const std::string &projectID,
                const F22Submission &submission, std::stop_token stop);

// The register screen.

/// The six lists a load reads, each as the service returned it.
struct F22Lists
{
    std::vector<brannoway::EnterpriseIntegrationApplication> applications;
    std::vector<brannoway::EnterpriseConnectorBinding> connectors;
    std::vector<brannoway::EnterpriseWebhookSubscription> webhooks;
    /// The first application's only.
    std::vector<brannoway::EnterpriseIdempotentAPIReceipt> receipts;
    std::vector<brannoway::EnterpriseCommercialEntitlementRequest> entitlements;
    std::vector<brannoway::EnterpriseIntegrationCommercialEvent> events;
};

/// "已撤销或停用" for the end states, "申请待复核" for the review states, "待复核" for any other
/// text; compared exactly.
[[nodiscard]] const LabelTable &f22StatusLabels();
[[nodiscard]] const std::string &f22StatusLabel(const std::string &status);

inline constexpr std::string_view kF22Alarm = "异常：服务端返回越界结果，请停止操作";
inline constexpr std::string_view kF22LoadFailure = "F22 上游尚未部署，集成与商业控制面入口已失败关闭：";
/// The event block lists no more events than this.
inline constexpr std::size_t kF22ListedEvents = 20;

/// What a row shows, and the button it offers (none: no button).
struct F22Row
{
    std::string title;
    /// The code, the status label and the version: "crm · 待复核 · v2".
    std::string detail;
    bool alarm = false;
    std::optional<std::string> button;
    /// The sheet the button opens.
    std::optional<F22Sheet> sheet;
};

/// One group of records: "集成应用申请 · 2" and its rows in list order.
struct F22Group
{
    std::string header;
    std::vector<F22Row> rows;
};
/// Applications, connector bindings, webhook subscriptions, receipts and entitlement requests,
/// in that order; buttons only with write permission.
[[nodiscard]] std::array<F22Group, 5> f22Groups(const F22Lists &lists, bool canWrite);

/// "事件元数据 · " and the number of all events.
[[nodiscard]] std::string f22EventHeader(const F22Lists &lists);
/// An event as its two lines: type, resource and version; the snapshot digest.
struct F22EventLines
{
    std::string summary;
    std::string digest;
};
/// The first `kF22ListedEvents` events.
[[nodiscard]] std::vector<F22EventLines> f22EventLines(const F22Lists &lists);

} // namespace calderwick
