#pragma once

// The legal assistant register without widgets: the sheet kinds, the order of a load, which
// buttons the toolbar offers, the text of each row and its alarm, and the four forms with
// their digest rule and bodies.

#include "Brannoway/globallegal/assistant/EnterpriseLegalAssistantRecords.h"
#include "Calderwick/registers/RegisterForm.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace calderwick {

/// Which of the four forms is open, on a copy of the record as the register held it when its
/// button was pressed (the version sent as the expected one).
struct F20Sheet
{
    enum class Kind
    {
        Request,
        Escalation,
        Withdraw,
        Session,
    };
    Kind kind = Kind::Session;
    /// The session of `Request` and `Withdraw`.
    std::optional<brannoway::EnterpriseGlobalAssistantSession> session;
    /// The request of `Escalation`.
    std::optional<brannoway::EnterpriseGlobalAssistantRequest> request;

    [[nodiscard]] static F20Sheet requestOn(brannoway::EnterpriseGlobalAssistantSession session);
    [[nodiscard]] static F20Sheet escalation(brannoway::EnterpriseGlobalAssistantRequest request);
    [[nodiscard]] static F20Sheet withdraw(brannoway::EnterpriseGlobalAssistantSession session);
    [[nodiscard]] static F20Sheet newSession() { return {}; }
    /// "request-", "escalation-" or "withdraw-" followed by the record's id, or "session".
    [[nodiscard]] std::string id() const;
};

/// The five lists of the register, each the copy of its last answer.
struct F20Lists
{
    std::vector<brannoway::EnterpriseGlobalAssistantSession> sessions;
    std::vector<brannoway::EnterpriseGlobalAssistantRequest> requests;
    std::vector<brannoway::EnterpriseGlobalAssistantJurisdictionContext> contexts;
    std::vector<brannoway::EnterpriseGlobalAssistantEscalation> escalations;
    std::vector<brannoway::EnterpriseGlobalAssistantEvent> events;
};

/// The steps of a load in their order. Only the first session is read alone and has its
/// requests listed, and only the first request has its contexts and escalations listed.
enum class F20Step
{
    Sessions,
    Events,
    /// Read and thrown away: only its failure counts.
    GetSession,
    Requests,
    Contexts,
    Escalations,
    Done,
};

/// The step after `finished`, once its answer is stored in `lists`. Where the chain ends early
/// (no session, or no request) the lists the later steps would fill are emptied here.
[[nodiscard]] F20Step f20NextStep(F20Step finished, F20Lists &lists);

/// The writing buttons the toolbar shows ("刷新" is always there).
struct F20Buttons
{
    bool newSession = false;
    bool request = false;
    bool escalation = false;
    bool withdraw = false;
    bool operator==(const F20Buttons &) const = default;
};
/// None without write permission; "登记受控问题" with a session, "人工升级" with a request,
/// "撤回" while the first session is not "withdrawn".
[[nodiscard]] F20Buttons f20Buttons(bool canWrite, const F20Lists &lists);

/// "审计事件 " and the number of events.
[[nodiscard]] std::string f20EventCount(const F20Lists &lists);

inline constexpr std::string_view kF20SessionAlarm =
    "异常：服务端返回了模型执行、答案、放行或计费状态，请停止操作。";
inline constexpr std::string_view kF20RequestAlarm = "异常：受控请求越过固定 false 边界。";

/// A row: the headline, the status beside it (none for a request), the caption line, and the
/// alarm's text when the record crosses the boundary.
struct F20RowText
{
    std::string title;
    std::optional<std::string> status;
    std::string detail;
    std::optional<std::string_view> alarm;
};
[[nodiscard]] F20RowText f20SessionRow(const brannoway::EnterpriseGlobalAssistantSession &session);
/// The counts are of the listed contexts and escalations that name this request.
[[nodiscard]] F20RowText f20RequestRow(const brannoway::EnterpriseGlobalAssistantRequest &request,
                                       const F20Lists &lists);

// The form.

/// The form's one error of its own: a digest field that is not 64 hexadecimal digits.
enum class F20Error
{
    invalidSHA,
};
[[nodiscard]] std::string_view f20ErrorDescription(F20Error error);

/// The form's state, keyed by the names of its fields; every form starts with all of them,
/// whatever its mode.
using F20Draft = RegisterFormState;
/// The start values; `reference` is "F20-" followed by `now` in whole seconds since 1970.
[[nodiscard]] F20Draft f20Draft(std::chrono::system_clock::time_point now);

/// The sheet of a mode: "F20 全球法律助手", the orange notice, then the mode's fields.
[[nodiscard]] const RegisterSheetDescription &f20Form(F20Sheet::Kind kind);

/// Exactly 64 hexadecimal digits of either case, as typed: nothing around them.
[[nodiscard]] bool f20IsSHA(std::string_view text);
/// Split at "," "，" ";" "；" and line feeds, each piece trimmed, the empty ones dropped;
/// order, repeats and letter case kept.
[[nodiscard]] std::vector<std::string> f20Codes(std::string_view text);

/// The checks of a mode's form, in order: each digest it sends is 64 hexadecimal digits as
/// typed, or the form says `f20ErrorDescription(F20Error::invalidSHA)`. A new session has none.
[[nodiscard]] const std::vector<RegisterCheck> &f20Checks(F20Sheet::Kind kind);

/// A body, or the form's error when a check of `f20Checks` failed.
template <typename Body> using F20Built = std::variant<Body, F20Error>;

/// No check; both language codes "zh-CN".
[[nodiscard]] brannoway::EnterpriseGlobalAssistantSessionCreate f20SessionBody(const F20Draft &draft);
/// The four digests sent lower-cased; `asOfDate` is the UTC day of `now`;
/// one "target_country" context with the jurisdiction upper-cased.
[[nodiscard]] F20Built<brannoway::EnterpriseGlobalAssistantRequestCreate>
f20RequestBody(const F20Draft &draft, std::chrono::system_clock::time_point now);
[[nodiscard]] F20Built<brannoway::EnterpriseGlobalAssistantEscalationCreate>
f20EscalationBody(const F20Draft &draft, const brannoway::EnterpriseGlobalAssistantRequest &request);
[[nodiscard]] F20Built<brannoway::EnterpriseGlobalAssistantSessionWithdraw>
f20WithdrawBody(const F20Draft &draft, const brannoway::EnterpriseGlobalAssistantSession &session);

} // namespace calderwick
