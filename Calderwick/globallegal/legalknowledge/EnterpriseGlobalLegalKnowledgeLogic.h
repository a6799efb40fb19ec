#pragma once

// The legal knowledge register without widgets: the toolbar's rules, the figures, the text of
// every row and its alarm, the bodies of the row writes and of the impact candidate, the sheet
// selector, and the four forms as descriptions with their checks and bodies.

#include "Brannoway/globallegal/legalknowledge/EnterpriseLegalKnowledge.h"
#include "Calderwick/registers/RegisterForm.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace calderwick {

/// The seven lists a load reads, each as the service returned it.
struct F17Lists
{
    std::vector<brannoway::EnterpriseLegalSourceCatalogEntry> sources;
    std::vector<brannoway::EnterpriseRegulatoryChange> changes;
    std::vector<brannoway::EnterpriseRegulatoryChangeSubscription> subscriptions;
    std::vector<brannoway::EnterpriseRegulatoryChangeImpactCandidate> candidates;
    std::vector<brannoway::EnterpriseLegalKnowledgeReport> reports;
    std::vector<brannoway::EnterpriseLegalTrainingCourse> courses;
    std::vector<brannoway::EnterpriseLegalTrainingRecord> records;
};

/// Which toolbar buttons can be pressed.
struct F17Toolbar
{
    bool subscription = false;
    bool candidate = false;
    bool report = false;
    bool training = false;
    bool operator==(const F17Toolbar &) const = default;
};
[[nodiscard]] F17Toolbar f17Toolbar(bool canWrite, const F17Lists &lists);

/// One figure of the summary: its text with the count, and its symbol.
struct F17Figure
{
    std::string text;
    std::string_view symbol;
};
/// Sources, changes, subscriptions, reports and training records, in that order.
[[nodiscard]] std::array<F17Figure, 5> f17Summary(const F17Lists &lists);

/// The candidate "创建影响候选" asks for: the first change and the first subscription, on the
/// project itself; none without write permission, a change or a subscription.
[[nodiscard]] std::optional<brannoway::EnterpriseRegulatoryChangeImpactCandidateCreate>
f17CandidateBody(bool canWrite, const std::string &projectID, const F17Lists &lists);

/// Which sheet is shown: a form, or the evidence form of one training record.
struct F17Sheet
{
    enum class Kind
    {
        TrainingEvidence,
        Subscription,
        Report,
        Training,
    };
    Kind kind = Kind::Subscription;
    /// The record whose row opened the evidence sheet, as it was then.
    std::optional<brannoway::EnterpriseLegalTrainingRecord> record;

    [[nodiscard]] static F17Sheet trainingEvidence(brannoway::EnterpriseLegalTrainingRecord record);
    [[nodiscard]] static F17Sheet subscription() { return {Kind::Subscription, std::nullopt}; }
    [[nodiscard]] static F17Sheet report() { return {Kind::Report, std::nullopt}; }
    [[nodiscard]] static F17Sheet training() { return {Kind::Training, std::nullopt}; }
    /// "evidence-" and the record's id, or "subscription", "report", "training".
    [[nodiscard]] std::string id() const;
};

inline constexpr std::string_view kF17Alarm = "异常：服务端返回越界完成结论，已停止信赖该记录。";
/// The first group lists no more changes than this.
inline constexpr std::size_t kF17ListedChanges = 20;

/// The lines of a row, first line first, and whether it carries the alarm.
struct F17RowText
{
    std::vector<std::string> lines;
    bool alarm = false;
};
[[nodiscard]] F17RowText f17ChangeRow(const brannoway::EnterpriseRegulatoryChange &change);
[[nodiscard]] F17RowText
f17SubscriptionRow(const brannoway::EnterpriseRegulatoryChangeSubscription &subscription);
[[nodiscard]] F17RowText
f17CandidateRow(const brannoway::EnterpriseRegulatoryChangeImpactCandidate &candidate);
[[nodiscard]] F17RowText f17ReportRow(const brannoway::EnterpriseLegalKnowledgeReport &report);
[[nodiscard]] F17RowText f17TrainingRow(const brannoway::EnterpriseLegalTrainingRecord &record);
[[nodiscard]] std::string f17EventLine(const brannoway::EnterpriseLegalKnowledgeEvent &event);
/// The line that names a created impact candidate: "已创建影响候选 ", its id, " · ", its status
/// and " · v" with its version.
[[nodiscard]] std::string
f17CreatedCandidateLine(const brannoway::EnterpriseRegulatoryChangeImpactCandidate &candidate);

/// "暂停" for a subscription whose status is exactly "active", else "启用".
[[nodiscard]] std::string_view
f17ToggleTitle(const brannoway::EnterpriseRegulatoryChangeSubscription &subscription);
/// The subscription's version and code lists unchanged, the status flipped.
[[nodiscard]] brannoway::EnterpriseRegulatoryChangeSubscriptionUpdate
f17ToggleBody(const brannoway::EnterpriseRegulatoryChangeSubscription &subscription);
/// Only a candidate without a linked remediation obligation offers one.
[[nodiscard]] bool
f17OffersRemediation(const brannoway::EnterpriseRegulatoryChangeImpactCandidate &candidate);
[[nodiscard]] brannoway::EnterpriseRegulatoryChangeRemediationCreate
f17RemediationBody(const brannoway::EnterpriseRegulatoryChangeImpactCandidate &candidate);

// The forms. Nothing is trimmed; references and codes go upper-cased in full Unicode, digests
// lower-cased.

/// An HTTPS address: it parses, its scheme is exactly "https", it has a host, no user or
/// password, and neither a query nor a fragment (empty ones included).
[[nodiscard]] bool f17HTTPS(std::string_view text);
/// Exactly 64 hexadecimal digits of either case, as typed.
[[nodiscard]] bool f17IsSHA(std::string_view text);
/// "2026-03-01T08:00:00Z": UTC, whole seconds.
[[nodiscard]] std::string f17Timestamp(std::chrono::system_clock::time_point moment);

/// The forms' states, keyed by the names of their fields.
using F17SubscriptionDraft = RegisterFormState;
using F17ReportDraft = RegisterFormState;
using F17TrainingDraft = RegisterFormState;
using F17TrainingEvidenceDraft = RegisterFormState;

/// A form as the sheet shows it: the fields, then the orange notice; "evidenceURL" is emptied
/// after every submission that was sent.
using F17FormDescription = RegisterSheetDescription;

[[nodiscard]] const F17FormDescription &f17SubscriptionForm();
[[nodiscard]] const F17FormDescription &f17ReportForm();
[[nodiscard]] const F17FormDescription &f17TrainingForm();
[[nodiscard]] const F17FormDescription &f17TrainingEvidenceForm();

/// The options of the course picker: each course's id, shown as "code · title".
inline constexpr std::string_view kF17CourseSource = "courses";

/// The checks of a form, in order, each with the form's one message. `lists` (the report's
/// source and change, the training's courses) is read when the checks run, and outlives them.
[[nodiscard]] std::vector<RegisterCheck> f17Checks(F17Sheet::Kind kind, const F17Lists &lists);

/// A body, or the form's one message when a check of `f17Checks` failed.
template <typename Body> using F17Built = std::variant<Body, std::string>;

[[nodiscard]] F17Built<brannoway::EnterpriseRegulatoryChangeSubscriptionCreate>
f17SubscriptionBody(const F17SubscriptionDraft &draft, const std::string &projectID);
/// The period is the UTC day of `now`; the first source is cited and the first change reported.
[[nodiscard]] F17Built<brannoway::EnterpriseLegalKnowledgeReportCreate>
f17ReportBody(const F17ReportDraft &draft, const F17Lists &lists, std::chrono::system_clock::time_point now);
/// The draft of a new assignment: the first course picked, due seven days after `now`.
[[nodiscard]] F17TrainingDraft f17TrainingDraft(const F17Lists &lists,
                                                std::chrono::system_clock::time_point now);
[[nodiscard]] F17Built<brannoway::EnterpriseLegalTrainingRecordCreate>
f17TrainingBody(const F17TrainingDraft &draft, const F17Lists &lists);
/// The expected version is the record's as the sheet opened.
[[nodiscard]] F17Built<brannoway::EnterpriseLegalTrainingEvidenceSubmit>
f17TrainingEvidenceBody(const F17TrainingEvidenceDraft &draft,
                        const brannoway::EnterpriseLegalTrainingRecord &record);

} // namespace calderwick
