#pragma once

// The local counsel screens without widgets: the texts of the catalogue cards, engagement rows,
// opinions and events; what the register shows while it loads or after a failure; the
// engagement request form and its checks; the service order's two forms, their keys and
// bodies; and the lines of the order panel.

#include "Brannoway/globallegal/localcounsel/EnterpriseLocalCounsel.h"
#include "Brannoway/globallegal/localcounsel/EnterpriseServiceOrders.h"
#include "Calderwick/registers/RegisterForm.h"

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace calderwick {

inline constexpr std::string_view kF16RowAlarm =
    "异常：服务端返回了结算、政务提交、代理授权或结果保证，请停止操作。";
inline constexpr std::string_view kF16OpinionAlarm = "异常：服务端返回越界外部结论，请停止操作。";
inline constexpr std::string_view kF16RecoveryPrefix = "订单恢复入口未返回可见订单：";
inline constexpr std::string_view kF16CheckMessage =
    "请从目录选择服务，并补齐编号、摘要、全部 64 位 SHA-256 与无 userinfo 的 HTTPS 来源。";
inline constexpr std::string_view kF16CredentialMessage = "检测到凭据、个人信息或账户类原值，已失败关闭。";

// The register.

/// The lines of an entry, first line first, and whether it carries its alarm.
struct F16EntryText
{
    std::vector<std::string> lines;
    bool alarm = false;
};

/// The three lines of an offering's card; the qualification is that of the first profile whose
/// id is the offering's `profileID`, or "资格已核验".
[[nodiscard]] std::array<std::string, 3>
f16OfferingCard(const brannoway::EnterpriseLocalCounselServiceOffering &offering,
                const std::vector<brannoway::EnterpriseLocalCounselProfile> &profiles);
[[nodiscard]] F16EntryText f16EngagementRow(const brannoway::EnterpriseLocalCounselEngagement &engagement);
[[nodiscard]] F16EntryText f16OpinionEntry(const brannoway::EnterpriseLocalCounselOpinion &opinion);
[[nodiscard]] std::array<std::string, 5> f16EventEntry(const brannoway::EnterpriseLocalCounselEvent &event);

/// Which of the register's optional parts show.
struct F16RegisterParts
{
    /// The catalogue's scrolling row (else its placeholder).
    bool catalogue = false;
    bool cataloguePlaceholder = false;
    /// "尚无当地律师聘用记录".
    bool noEngagementsText = false;
    bool operator==(const F16RegisterParts &) const = default;
};
/// After a failed load the error stands alone: no placeholder, no empty text.
[[nodiscard]] F16RegisterParts f16RegisterParts(bool loading, bool failed, bool offeringsEmpty,
                                                bool engagementsEmpty);

// The engagement request form. Its state is keyed by the names of the sheet's fields.

using F16EngagementDraft = RegisterFormState;

/// The picker's source of offerings: each offering's id, shown as "firm · title · jurisdiction".
inline constexpr std::string_view kF16OfferingSource = "offerings";
[[nodiscard]] const RegisterForm &f16RequestForm();
/// The form's defaults with a validity of seven days after `now`.
[[nodiscard]] F16EngagementDraft f16RequestDraft(std::chrono::system_clock::time_point now);
/// "https" exactly, a host, no user or password, after trimming; empty text is refused.
[[nodiscard]] bool f16ValidHTTPS(std::string_view text);
/// The form's checks, in order: the eight rules (references, offering, digests, links, source)
/// under `kF16CheckMessage`, then the credential screen of the typed names under
/// `kF16CredentialMessage`. The offering must be one of `offerings`, which outlives the checks.
[[nodiscard]] std::vector<RegisterCheck>
f16EngagementChecks(const std::vector<brannoway::EnterpriseLocalCounselServiceOffering> &offerings);
/// The body, or the message of the first of `f16EngagementChecks` that fails.
[[nodiscard]] std::variant<brannoway::EnterpriseLocalCounselEngagementCreate, std::string>
f16EngagementBody(const F16EngagementDraft &draft,
                  const std::vector<brannoway::EnterpriseLocalCounselServiceOffering> &offerings);

// The service order's forms.

using F16OrderDraft = RegisterFormState;

/// "company-order-" or "company-review-" and a new lower-case UUID.
[[nodiscard]] std::string f16OrderKey();
[[nodiscard]] std::string f16ReviewKey();
[[nodiscard]] const RegisterForm &f16OrderForm();
/// The form's defaults: currency "CNY", valid for 30 days after `now`, due 14 days after it.
[[nodiscard]] F16OrderDraft f16OrderDraft(std::chrono::system_clock::time_point now);
/// 64 ASCII hexadecimal digits of either case.
[[nodiscard]] bool f16IsOrderDigest(std::string_view text);
/// The body under `key`, or nothing while a rule fails: strict amounts, a cap not below the
/// total, a total not below zero, the milestone carrying the whole total, three digests, and a
/// reference and a title that are not empty.
[[nodiscard]] std::optional<brannoway::EnterpriseLocalCounselServiceOrderCreate>
f16OrderPayload(const F16OrderDraft &draft, const std::string &key);
[[nodiscard]] brannoway::EnterpriseLocalCounselMilestoneReview
f16ReviewBody(const brannoway::EnterpriseLocalCounselServiceOrder &order,
              const brannoway::EnterpriseLocalCounselServiceMilestone &milestone,
              brannoway::EnterpriseLocalCounselReviewDecision decision, const std::string &key,
              std::string_view digest);

// The order panel.

/// Only a submitted or returned milestone can be reviewed, whatever its order's status.
[[nodiscard]] bool f16OffersReview(const brannoway::EnterpriseLocalCounselServiceMilestone &milestone);
[[nodiscard]] std::string f16OrderHeadline(const brannoway::EnterpriseLocalCounselServiceOrder &order);
/// "CNY 500 minor · 预算 800 minor".
[[nodiscard]] std::string f16OrderAmounts(const brannoway::EnterpriseLocalCounselServiceOrder &order);
[[nodiscard]] std::array<std::string, 2>
f16MilestoneLines(const brannoway::EnterpriseLocalCounselServiceMilestone &milestone);
[[nodiscard]] std::string f16OrderEventLine(const brannoway::EnterpriseLocalCounselOrderEvent &event);
/// The line a failed recovery leaves.
[[nodiscard]] std::string f16RecoveryError(std::string_view description);

} // namespace calderwick
