/*
 * Turns the legal knowledge register's lists and form drafts into screen state, row text and
 * request bodies, all as free functions that hold no state. The toolbar rule decides which create
 * actions are offered. Form descriptions are built once as function-local statics. f17Checks
 * supplies the per-kind validation that each body builder runs first through f17Refusal: a failing
 * check returns its message, otherwise the body is built from the draft text. References and codes
 * are uppercased and digests lowercased on the way.
 */
#include "EnterpriseGlobalLegalKnowledgeLogic.h"

#include "Brannoway/support/Text.h"
#include "Brannoway/support/Timestamps.h"
#include "Calderwick/registers/RegisterChecks.h"
#include "Calderwick/registers/RegisterFields.h"

#include <algorithm>

namespace calderwick {

// The screen.

F17Toolbar f17Toolbar(bool canWrite, const F17Lists &lists)
{
    // Each flag encodes what the matching body builder needs: a candidate takes the front change
    // and subscription, a report the front change and source, and training needs a course to pick.
    // Only creating a subscription depends on the write permission alone.
    return {
        .subscription = canWrite,
        .candidate = canWrite && !lists.changes.empty() && !lists.subscriptions.empty(),
        .report = canWrite && !lists.changes.empty() && !lists.sources.empty(),
        .training = canWrite && !lists.courses.empty(),
    };
}

std::array<F17Figure, 5> f17Summary(const F17Lists &lists)
{
    // Appends the count to the label, so three sources give the text "来源 3"; the symbol name is
    // passed through unchanged.
    const auto figure = [](const char *text, std::size_t count, std::string_view symbol) {
        return F17Figure{text + std::to_string(count), symbol};
    };
    return {
        figure("来源 ", lists.sources.size(), "books.vertical"),
        figure("变化 ", lists.changes.size(), "bell.badge"),
        figure("订阅 ", lists.subscriptions.size(), "dot.radiowaves.left.and.right"),
        figure("报告 ", lists.reports.size(), "doc.text.magnifyingglass"),
        figure("培训 ", lists.records.size(), "person.text.rectangle"),
    };
}

std::optional<brannoway::EnterpriseRegulatoryChangeImpactCandidateCreate>
f17CandidateBody(bool canWrite, const std::string &projectID, const F17Lists &lists)
{
    // Reusing the toolbar rule guarantees both lists are non-empty before front() is read below;
    // without write permission or with either list empty the result is nullopt.
    if (!f17Toolbar(canWrite, lists).candidate)
        return std::nullopt;
    // Always pairs the first listed change with the first listed subscription and names the
    // current project as the affected object.
    return brannoway::EnterpriseRegulatoryChangeImpactCandidateCreate{
        .regulatoryChangeID = lists.changes.front().id,
        .subscriptionID = lists.subscriptions.front().id,
        .affectedObjectType = "project",
        .affectedObjectID = projectID,
    };
}

F17Sheet F17Sheet::trainingEvidence(brannoway::EnterpriseLegalTrainingRecord record)
{
    return {Kind::TrainingEvidence, std::move(record)};
}

std::string F17Sheet::id() const
{
    // Kinds other than TrainingEvidence have fixed identifiers, so only one such sheet can be told
    // apart at a time.
    switch (kind) {
    case Kind::TrainingEvidence:
        // Suffixing the record's id keeps evidence sheets for different records distinct; with no
        // record the id is just "evidence-".
        return "evidence-" + (record ? record->id : std::string());
    case Kind::Subscription:
        return "subscription";
    case Kind::Report:
        return "report";
    case Kind::Training:
        return "training";
    }
    // Reached only for a kind value outside the enumerators, giving an empty id.
    return {};
}

// Rows.

namespace {

std::string f17Version(std::int64_t version)
{
    // Version 3 becomes "v3".
    return "v" + std::to_string(version);
}

} // namespace

// A change row's flag is always false; the other row builders set it from the record, as the
// subscription's notification flag or the decision-boundary check.
F17RowText f17ChangeRow(const brannoway::EnterpriseRegulatoryChange &change)
{
    return {{change.title,
             change.changeReference + " · " + change.jurisdictionCode + " · " + change.topicCode + " · " +
                 f17Version(change.version),
             "摘要 SHA-256 " + change.changeSummarySHA256},
            false};
}

F17RowText f17SubscriptionRow(const brannoway::EnterpriseRegulatoryChangeSubscription &subscription)
{
    return {{subscription.subscriptionReference, subscription.applicabilityScope + " · " +
                                                     subscription.status + " · " +
                                                     f17Version(subscription.version)},
            subscription.customerNotificationSent};
}

F17RowText f17CandidateRow(const brannoway::EnterpriseRegulatoryChangeImpactCandidate &candidate)
{
    return {
        {"影响候选 · " + candidate.affectedObjectType,
         candidate.status + " · " + f17Version(candidate.version) + " · " + candidate.impactSnapshotSHA256},
        candidate.violatesDecisionBoundary()};
}

std::string f17CreatedCandidateLine(const brannoway::EnterpriseRegulatoryChangeImpactCandidate &candidate)
{
    return "已创建影响候选 " + candidate.id + " · " + candidate.status + " · " +
           f17Version(candidate.version);
}

F17RowText f17ReportRow(const brannoway::EnterpriseLegalKnowledgeReport &report)
{
    return {{report.reportReference,
             report.reportType + " · " + report.status + " · " + f17Version(report.version)},
            report.violatesDecisionBoundary()};
}

F17RowText f17TrainingRow(const brannoway::EnterpriseLegalTrainingRecord &record)
{
    return {{record.recordReference,
             record.status + " · 到期 " + record.dueAt + " · " + f17Version(record.version)},
            record.violatesDecisionBoundary()};
}

std::string f17EventLine(const brannoway::EnterpriseLegalKnowledgeEvent &event)
{
    return event.eventType + " · " + event.resourceType + " " + f17Version(event.resourceVersion) + " · " +
           event.snapshotSHA256;
}

std::string_view f17ToggleTitle(const brannoway::EnterpriseRegulatoryChangeSubscription &subscription)
{
    // Only the status "active" yields the pause title; any other status, including an unknown one,
    // offers to enable, matching f17ToggleBody.
    return subscription.status == "active" ? "暂停" : "启用";
}

brannoway::EnterpriseRegulatoryChangeSubscriptionUpdate
f17ToggleBody(const brannoway::EnterpriseRegulatoryChangeSubscription &subscription)
{
    // Sends the subscription's current version as the expected version and copies its code lists
    // unchanged, so the update alters only the status: "active" becomes "paused", anything else
    // becomes "active".
    return {
        .expectedVersion = subscription.version,
        .jurisdictionCodes = subscription.jurisdictionCodes,
        .topicCodes = subscription.topicCodes,
        .industryCodes = subscription.industryCodes,
        .status = subscription.status == "active" ? "paused" : "active",
    };
}

bool f17OffersRemediation(const brannoway::EnterpriseRegulatoryChangeImpactCandidate &candidate)
{
    // Remediation is offered only while the candidate has no remediation obligation recorded.
    return !candidate.remediationObligationID.has_value();
}

brannoway::EnterpriseRegulatoryChangeRemediationCreate
f17RemediationBody(const brannoway::EnterpriseRegulatoryChangeImpactCandidate &candidate)
{
    // Carries the candidate's version as the expected version, leaves the due date unset and
    // always proposes the criticality "key".
    return {.expectedVersion = candidate.version,
            .dueDateCandidate = std::nullopt,
            .criticalityCandidate = "key"};
}

// Form rules.

bool f17HTTPS(std::string_view text)
{
    return isPlainHTTPSLink(text);
}

bool f17IsSHA(std::string_view text)
{
    return isHexSHA256AsTyped(text);
}

std::string f17Timestamp(std::chrono::system_clock::time_point moment)
{
    // Flooring to whole seconds drops any fractional part before formatting.
    return brannoway::formatInternetDateTime(std::chrono::floor<std::chrono::seconds>(moment));
}

namespace {

bool f17IsReference(const std::string &reference)
{
    // Needs at least two characters as counted by text::characterCount.
    return brannoway::text::characterCount(reference) >= 2;
}

RegisterForm f17Form(std::vector<RegisterField> fields)
{
    // Every form here is one untitled section holding all its fields; the other form members stay
    // empty.
    return RegisterForm{{RegisterFormSection{"", std::move(fields)}}, {}, {}};
}

RegisterField f17DueAtField()
{
    // A date-time field keyed "dueAt" with anyMoment set; f17TrainingDraft fills it seven days
    // ahead.
    RegisterField field;
    field.type = RegisterFieldType::DateTime;
    field.key = "dueAt";
    field.label = "到期时间";
    field.anyMoment = true;
    return field;
}

} // namespace

const F17FormDescription &f17SubscriptionForm()
{
    // Built on the first call and returned by reference afterwards, so every caller shares one
    // description.
    static const F17FormDescription kForm{
        "新建监管变化订阅",
        f17Form({
            fields::line("reference", "订阅编号"),
            [] {
                // The defaults on jurisdiction, topic and industry let an untouched draft pass the
                // "filled" checks for those keys.
                RegisterField field = fields::line("jurisdiction", "辖区代码");
                field.defaultValue = "SG";
                return field;
            }(),
            [] {
                RegisterField field = fields::line("topic", "主题代码");
                field.defaultValue = "GENERAL";
                return field;
            }(),
            [] {
                RegisterField field = fields::line("industry", "行业代码");
                field.defaultValue = "GENERAL";
                return field;
            }(),
            fields::codes("scope", "适用范围", "project", {"project", "enterprise"},
                          {{"project", "项目"}, {"enterprise", "企业"}}),
            fields::notice("仅订阅已许可来源的元数据；不会自动发送通知或确认法律适用性。"),
        }),
        560,
        420,
        {},
    };
    return kForm;
}

const F17FormDescription &f17ReportForm()
{
    static const F17FormDescription kForm{
        "新建知识报告",
        f17Form({
            fields::line("reference", "报告编号"),
            fields::codes("reportType", "报告类型", "monthly",
                          {"monthly", "board", "country_manager", "topic_alert"}),
            fields::line("summarySHA", "摘要快照 SHA-256"),
            [] {
                RegisterField field = fields::line("locator", "引用定位符");
                field.defaultValue = "SECTION-1";
                return field;
            }(),
            fields::line("evidenceID", "证据 ID"),
            fields::line("evidenceSHA", "证据 SHA-256"),
            fields::line("evidenceURL", "证据 HTTPS URL（提交后清空）"),
            fields::notice("不录入法规、判例、报告正文；仅登记 locator、引用字符数与 SHA-256。报告保持 "
                           "review_required。"),
        }),
        620,
        520,
        {"evidenceURL"},
    };
    return kForm;
}

const F17FormDescription &f17TrainingForm()
{
    static const F17FormDescription kForm{
        "分配受控培训",
        f17Form({
            fields::link("courseID", "受许可课程", std::string(kF17CourseSource), "请选择"),
            fields::line("reference", "培训记录编号"),
            fields::line("learnerSHA", "学习者主体 SHA-256"),
            f17DueAtField(),
            fields::notice(
                "只登记学习者摘要和到期时间，不读取课程正文，也不自动确认完成、通过、政策确认或证书。"),
        }),
        600,
        440,
        {},
    };
    return kForm;
}

const F17FormDescription &f17TrainingEvidenceForm()
{
    static const F17FormDescription kForm{
        "登记培训证据",
        f17Form({
            fields::line("quizSHA", "测验尝试摘要 SHA-256"),
            fields::line("policySHA", "政策确认证据 SHA-256"),
            fields::line("completionSHA", "完成证据 SHA-256"),
            fields::line("evidenceSHA", "外部证据 SHA-256"),
            fields::line("evidenceURL", "证据 HTTPS URL（提交后清空）"),
            fields::notice("登记证据不等于培训完成、测验通过、政策确认或签发证书。"),
        }),
        620,
        480,
        {"evidenceURL"},
    };
    return kForm;
}

// Each check pairs a predicate with a message, and all checks of one kind share that message, so
// the user sees one text whichever check fails. The report and training checks keep a pointer to
// lists, so the returned checks must not outlive it.
std::vector<RegisterCheck> f17Checks(F17Sheet::Kind kind, const F17Lists &lists)
{
    const auto reference = [](const RegisterFormState &state, RegisterEditorMode) {
        return f17IsReference(state.text("reference"));
    };
    const auto digest = [](std::string key) {
        // Builds a check that the text under the given key passes isHexSHA256AsTyped.
        return [key = std::move(key)](const RegisterFormState &state, RegisterEditorMode) {
            return f17IsSHA(state.text(key));
        };
    };
    const auto link = [](const RegisterFormState &state, RegisterEditorMode) {
        return f17HTTPS(state.text("evidenceURL"));
    };
    const auto filled = [](std::string key) {
        // Builds a check that the text under the given key is non-empty.
        return [key = std::move(key)](const RegisterFormState &state, RegisterEditorMode) {
            return !state.text(key).empty();
        };
    };
    switch (kind) {
    case F17Sheet::Kind::Subscription: {
        const std::string message = "请补齐受控代码";
        return {{reference, message},
                {filled("jurisdiction"), message},
                {filled("topic"), message},
                {filled("industry"), message}};
    }
    case F17Sheet::Kind::Report: {
        const std::string message = "请补齐编号、定位符、64 位 SHA-256 和安全 HTTPS 证据地址";
        // Rechecks the lists because f17ReportBody reads the front source and front change once
        // every check has passed.
        return {{[held = &lists](const RegisterFormState &, RegisterEditorMode) {
                     return !held->sources.empty() && !held->changes.empty();
                 },
                 message},
                {digest("summarySHA"), message},
                {digest("evidenceSHA"), message},
                {link, message},
                {reference, message},
                {filled("locator"), message}};
    }
    case F17Sheet::Kind::Training: {
        const std::string message = "请选择课程并填写编号和学习者 SHA-256";
        return {{[held = &lists](const RegisterFormState &state, RegisterEditorMode) {
                     const std::string &courseID = state.text("courseID");
                     // The typed course id must equal one listed course's id; with no courses
                     // listed this always fails, even for an empty id.
                     return std::any_of(held->courses.begin(), held->courses.end(),
                                        [&](const brannoway::EnterpriseLegalTrainingCourse &course) {
                                            return course.id == courseID;
                                        });
                 },
                 message},
                {reference, message},
                {digest("learnerSHA"), message}};
    }
    case F17Sheet::Kind::TrainingEvidence: {
        const std::string message = "全部摘要必须为 64 位 SHA-256，来源必须为无 userinfo 的 HTTPS";
        return {{digest("quizSHA"), message},
                {digest("policySHA"), message},
                {digest("completionSHA"), message},
                {digest("evidenceSHA"), message},
                {link, message}};
    }
    }
    // A kind outside the enumerators gets no checks, so f17Refusal finds nothing to refuse.
    return {};
}

namespace {

/// The message of the first of the form's checks that fails.
std::optional<std::string> f17Refusal(F17Sheet::Kind kind, const RegisterFormState &draft,
                                      const F17Lists &lists)
{
    // Always runs in Create mode; none of the checks from f17Checks read the mode.
    return firstFailure(f17Checks(kind, lists), draft, RegisterEditorMode::Create);
}

} // namespace

F17Built<brannoway::EnterpriseRegulatoryChangeSubscriptionCreate>
f17SubscriptionBody(const F17SubscriptionDraft &draft, const std::string &projectID)
{
    // Subscription checks never read the lists, so an empty F17Lists is enough.
    if (std::optional<std::string> refusal = f17Refusal(F17Sheet::Kind::Subscription, draft, F17Lists{}))
        return *refusal;
    // "scope" is compared exactly against "project"; any other value leaves projectID empty while
    // still being sent as the applicability scope.
    const std::string &scope = draft.text("scope");
    // Each code list gets exactly one entry, the uppercased text of its field.
    return brannoway::EnterpriseRegulatoryChangeSubscriptionCreate{
        .subscriptionReference = brannoway::text::uppercased(draft.text("reference")),
        .projectID = scope == "project" ? std::optional<std::string>(projectID) : std::nullopt,
        .jurisdictionCodes = {brannoway::text::uppercased(draft.text("jurisdiction"))},
        .topicCodes = {brannoway::text::uppercased(draft.text("topic"))},
        .industryCodes = {brannoway::text::uppercased(draft.text("industry"))},
        .applicabilityScope = scope,
    };
}

F17Built<brannoway::EnterpriseLegalKnowledgeReportCreate>
f17ReportBody(const F17ReportDraft &draft, const F17Lists &lists, std::chrono::system_clock::time_point now)
{
    if (std::optional<std::string> refusal = f17Refusal(F17Sheet::Kind::Report, draft, lists))
        return *refusal;
    // Safe to read the fronts here because the first report check has passed.
    const brannoway::EnterpriseLegalSourceCatalogEntry &source = lists.sources.front();
    const brannoway::EnterpriseRegulatoryChange &change = lists.changes.front();
    // The first ten characters of the formatted timestamp are its date part, so the reporting
    // period starts and ends on the same day.
    const std::string day = f17Timestamp(now).substr(0, 10);
    const std::string &evidenceID = draft.text("evidenceID");
    // The report is tied to the first listed change and source; its jurisdiction and topic come
    // from that change rather than from the draft.
    return brannoway::EnterpriseLegalKnowledgeReportCreate{
        .reportReference = brannoway::text::uppercased(draft.text("reference")),
        .reportType = draft.text("reportType"),
        .reportingPeriodStart = day,
        .reportingPeriodEnd = day,
        .jurisdictionCode = change.jurisdictionCode,
        .topicCode = change.topicCode,
        .regulatoryChangeIDs = {change.id},
        .summarySnapshotSHA256 = brannoway::text::asciiLowercased(draft.text("summarySHA")),
        .citationReferences = {{change.id, source.id, source.sourceVersion, draft.text("locator"), 0}},
        .evidenceReferences = {{brannoway::text::asciiLowercased(draft.text("evidenceSHA")),
                                evidenceID.empty() ? std::nullopt : std::optional<std::string>(evidenceID),
                                std::nullopt, draft.text("evidenceURL")}},
    };
}

F17TrainingDraft f17TrainingDraft(const F17Lists &lists, std::chrono::system_clock::time_point now)
{
    // Starts from the form's defaults, then fills the two fields that depend on the lists and the
    // clock.
    F17TrainingDraft draft = f17TrainingForm().form.defaults();
    // With no courses the field stays empty, and the training course check will refuse it.
    draft.set("courseID", lists.courses.empty() ? std::string() : lists.courses.front().id);
    // 604800 seconds is seven days, so the default due time is one week after now, floored to the
    // second.
    draft.set("dueAt", f17Timestamp(now + std::chrono::seconds(604800)));
    return draft;
}

F17Built<brannoway::EnterpriseLegalTrainingRecordCreate> f17TrainingBody(const F17TrainingDraft &draft,
                                                                         const F17Lists &lists)
{
    // The course id below is sent as typed; the check has already matched it against a listed
    // course.
    if (std::optional<std::string> refusal = f17Refusal(F17Sheet::Kind::Training, draft, lists))
        return *refusal;
    return brannoway::EnterpriseLegalTrainingRecordCreate{
        .courseID = draft.text("courseID"),
        .recordReference = brannoway::text::uppercased(draft.text("reference")),
        .learnerSubjectSHA256 = brannoway::text::asciiLowercased(draft.text("learnerSHA")),
        .dueAt = draft.text("dueAt"),
    };
}

F17Built<brannoway::EnterpriseLegalTrainingEvidenceSubmit>
f17TrainingEvidenceBody(const F17TrainingEvidenceDraft &draft,
                        const brannoway::EnterpriseLegalTrainingRecord &record)
{
    // The evidence checks read no lists, so an empty F17Lists is passed.
    if (std::optional<std::string> refusal = f17Refusal(F17Sheet::Kind::TrainingEvidence, draft, F17Lists{}))
        return *refusal;
    // Sends the record's version as the expected version, lowercases all four digests and sends
    // the URL as typed, with the evidence id left absent.
    return brannoway::EnterpriseLegalTrainingEvidenceSubmit{
        .expectedVersion = record.version,
        .quizAttemptSummarySHA256 = brannoway::text::asciiLowercased(draft.text("quizSHA")),
        .policyAcknowledgementEvidenceSHA256 = brannoway::text::asciiLowercased(draft.text("policySHA")),
        .completionEvidenceSHA256 = brannoway::text::asciiLowercased(draft.text("completionSHA")),
        .evidenceReferences = {{brannoway::text::asciiLowercased(draft.text("evidenceSHA")), std::nullopt,
                                std::nullopt, draft.text("evidenceURL")}},
    };
}

} // namespace calderwick
