/*
 * Builds and drives the project's legal knowledge register on top of RegisterPanel, leaving rules,
 * texts and bodies to the F17 logic functions. A load runs seven steps that store into `m_lists`;
 * after each one `stored` redraws the frame and the group that list feeds. Row writes go through
 * `m_rowWrites` under a "kind:id" key, and a success reloads everything. Impact candidate creation
 * has its own flag and result line, and the events of one row are fetched through a generation
 * loader into `m_events`. Forms open one at a time as sheets whose checks and submit closures come
 * from `prepare`.
 */
#include "EnterpriseGlobalLegalKnowledgeView.h"

#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetRow.h"
#include "Calderwick/globallegal/legalknowledge/EnterpriseGlobalLegalKnowledgeActions.h"
#include "Calderwick/kit/EnterpriseInSight.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/StoppedByEither.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/UserMessage.h"
#include "Calderwick/registers/RegisterRowWidget.h"
#include "Calderwick/registers/RegisterTextLines.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace calderwick {

namespace {

// Group indices are fixed: 0 holds changes, 1 holds subscriptions and candidates, and 2 holds
// reports, training records and events. `loadSteps`' `inGroup` and `renderRows` both rely on this
// order.
const std::array<QString, 3> kF17GroupTitles{QStringLiteral("受许可来源与监管变化"),
                                             QStringLiteral("订阅与影响候选"),
                                             QStringLiteral("报告、培训与元数据事件")};

// Takes pointer and size explicitly, so the view need not be null-terminated. This suits the
// `std::string_view` constants such as `kF17Alarm` and the toggle title.
QString f17Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// The key of a row's write: the kind of its record and the record's id.
std::string f17WriteKey(std::string_view kind, const std::string &id)
{
    // For example "subscription:42". The kind prefix keeps a subscription and a candidate that
    // share an id from blocking each other's button.
    return std::string(kind) + ":" + id;
}

} // namespace

// Steps run in a fixed order. The note must exist before `buildFrame` takes it, and `m_resultLine`
// must exist before `render` reads it. `m_lists` is still empty here, so the first draw shows zero
// figures and no rows until a load stores lists.
EnterpriseGlobalLegalKnowledgeView::EnterpriseGlobalLegalKnowledgeView(
    std::string projectID, bool canRead, bool canWrite, EnterpriseGlobalLegalKnowledgeActions actions,
    QWidget *parent)
    : RegisterPanel(std::move(projectID), canRead, canWrite,
                    {.rights = RegisterRightsRule::ReloadWhenReadable}, parent)
    , m_actions(std::move(actions))
{
    m_note = plainLabel(
        QStringLiteral(
            "仅消费受许可来源、变化、订阅、影响候选、报告与培训元数据。企业端不能发布来源/变化/课程，"
            "也不能执行专业确认；任何记录都不代表适用性、通知、整改生效、报告批准、培训完成或法律结论。"),
        enterpriseFont(EnterpriseTextStyle::Caption), this);
    m_note->setWordWrap(true);
    setTextColor(m_note, enterpriseSystemOrange());
    const RegisterPanelFrame made =
        buildFrame({.gateTitle = QStringLiteral("无 F17 读取权限"),
                    .gateDescription = QStringLiteral("企业子账号不会请求法律更新、知识或培训接口。"),
                    .spinner = true},
                   m_note);
    QWidget *content = made.content;
    m_resultLine = plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Caption), content);
    m_resultLine->setWordWrap(true);
    setTextColor(m_resultLine, enterpriseSystemGreen());
    // The order of these calls is the on-screen order from top to bottom: toolbar, figures, the
    // three groups, the candidate result line, then the error line.
    made.column->addWidget(buildToolbar(made.spinner, content));
    made.column->addWidget(buildSummary(content));
    made.column->addWidget(registerGroupColumn({kF17GroupTitles.begin(), kF17GroupTitles.end()},
                                               m_groupHeaders, m_groupRows, content));
    made.column->addWidget(m_resultLine);
    made.column->addWidget(made.errorLine);
    // The steps hold pointers to members of `m_lists`, so every load writes straight into the
    // lists the render functions read.
    setLoadSteps(loadSteps());
    render();
}

QWidget *EnterpriseGlobalLegalKnowledgeView::buildToolbar(EnterpriseProgressIndicator *spinner,
                                                          QWidget *parent)
{
    auto *toolbar = new QWidget(parent);
    m_newSubscription = plainPushButton(QStringLiteral("新建订阅"), toolbar);
    m_createCandidate = plainPushButton(QStringLiteral("创建影响候选"), toolbar);
    m_newReport = plainPushButton(QStringLiteral("新建知识报告"), toolbar);
    m_assignTraining = plainPushButton(QStringLiteral("分配培训"), toolbar);
    // `present` ignores a press while another sheet is open, so at most one form is ever shown.
    connect(m_newSubscription, &QPushButton::clicked, this, [this] { present(F17Sheet::subscription()); });
    connect(m_createCandidate, &QPushButton::clicked, this, [this] { createCandidate(); });
    connect(m_newReport, &QPushButton::clicked, this, [this] { present(F17Sheet::report()); });
    connect(m_assignTraining, &QPushButton::clicked, this, [this] { present(F17Sheet::training()); });
    fillRegisterButtonBar(toolbar, {m_newSubscription, m_createCandidate, m_newReport, m_assignTraining},
                          spinner);
    return toolbar;
}

// Only the symbols are taken here; `m_lists` is still empty, and the label texts start blank.
// `renderOwnFrame` fills them from `f17Summary` on every frame redraw.
QWidget *EnterpriseGlobalLegalKnowledgeView::buildSummary(QWidget *parent)
{
    auto *summary = new QWidget(parent);
    auto *layout = new QHBoxLayout(summary);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(18);
    const QColor secondary = enterpriseSecondaryText(palette());
    const std::array<F17Figure, 5> figures = f17Summary(m_lists);
    // Label `index` matches figure `index`, so `renderOwnFrame` can set texts by position:
    // sources, changes, subscriptions, reports, training records.
    for (std::size_t index = 0; index < figures.size(); ++index) {
        auto *figure = new QHBoxLayout;
        figure->setSpacing(4);
        figure->addWidget(
            new EnterpriseSymbolView(std::string(figures.at(index).symbol), 12, secondary, summary));
        m_figures.at(index) = plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Caption), summary);
        setTextColor(m_figures.at(index), secondary);
        figure->addWidget(m_figures.at(index));
        layout->addLayout(figure);
    }
    layout->addStretch(1);
    return summary;
}

// Loading

std::vector<RegisterPanelStep> EnterpriseGlobalLegalKnowledgeView::loadSteps()
{
    // Sources and courses join no group because no row lists them. They still feed the figures,
    // the toolbar rules, the candidate and report bodies, and the course picker. Only candidates,
    // reports and training records are requested per project.
    const std::string &project = projectID();
    std::vector<RegisterPanelStep> steps;
    steps.push_back(registerPanelList(m_lists, &F17Lists::sources, m_actions.listSources));
    steps.push_back(registerPanelList(m_lists, &F17Lists::changes, m_actions.listChanges).inGroup(0));
    steps.push_back(
        registerPanelList(m_lists, &F17Lists::subscriptions, m_actions.listSubscriptions).inGroup(1));
    steps.push_back(
        registerPanelList(m_lists, &F17Lists::candidates, m_actions.candidates.list, project).inGroup(1));
    steps.push_back(
        registerPanelList(m_lists, &F17Lists::reports, m_actions.reports.list, project).inGroup(2));
    steps.push_back(registerPanelList(m_lists, &F17Lists::courses, m_actions.listCourses));
    steps.push_back(
        registerPanelList(m_lists, &F17Lists::records, m_actions.trainingRecords.list, project).inGroup(2));
    return steps;
}

// The frame is redrawn after every list because toolbar rules and figures read several lists. A
// negative group means the list drew no rows.
void EnterpriseGlobalLegalKnowledgeView::stored(int group)
{
    renderFrame();
    if (group >= 0)
        renderRows(static_cast<std::size_t>(group));
}

// Writes

void EnterpriseGlobalLegalKnowledgeView::createCandidate()
{
    // Returns without effect when there is no body (no write permission, change or subscription)
    // or when a creation is already running. Setting the flag before `renderFrame` disables the
    // button at once. Resetting `m_created` hides the previous result line.
    const std::optional<brannoway::EnterpriseRegulatoryChangeImpactCandidateCreate> body =
        f17CandidateBody(canWrite(), projectID(), m_lists);
    if (!body || m_creatingCandidate)
        return;
    m_creatingCandidate = true;
    m_created.reset();
    renderFrame();
    // The worker closure captures copies of the call, project id and body, so it reads nothing of
    // the view off the GUI thread.
    runTask(
        this,
        [call = m_actions.candidates.create, project = projectID(), body = *body](std::stop_token stop) {
            return call(project, body, stop);
        },
        [this](TaskOutcome<brannoway::EnterpriseRegulatoryChangeImpactCandidate> outcome) {
            // The flag is cleared on both outcomes. On failure `m_created` stays empty, so no
            // result line is shown.
            m_creatingCandidate = false;
            if (outcome.succeeded()) {
                m_created = f17CreatedCandidateLine(*outcome.value);
                // The new row lands above the line and pushes it down: it is brought into sight
                // once the lists are in.
                load([this] { bringIntoSight(m_resultLine); });
                return;
            }
            showError(userMessage(outcome.error).toStdString());
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseGlobalLegalKnowledgeView::toggle(
    const brannoway::EnterpriseRegulatoryChangeSubscription &subscription)
{
    // The body is built at press time from the row's copy of the subscription, so it carries the
    // version and status that were drawn.
    write(f17WriteKey("subscription", subscription.id),
          [call = m_actions.updateSubscription, id = subscription.id,
           body = f17ToggleBody(subscription)](std::stop_token stop) { (void)call(id, body, stop); });
}

void EnterpriseGlobalLegalKnowledgeView::remediate(
    const brannoway::EnterpriseRegulatoryChangeImpactCandidate &candidate)
{
    // Keyed under "candidate", so this runs independently of a subscription write with the same
    // id.
    write(f17WriteKey("candidate", candidate.id),
          [call = m_actions.candidates.change, id = candidate.id,
           body = f17RemediationBody(candidate)](std::stop_token stop) { (void)call(id, body, stop); });
}

void EnterpriseGlobalLegalKnowledgeView::write(std::string key, std::function<void(std::stop_token)> work)
{
    // A second press on a row whose write is pending is dropped. `m_rowWrites` calls
    // `renderRowWrites` as pending keys change, which turns the row's button off and on again
    // without rebuilding rows.
    if (m_rowWrites.isPending(key))
        return;
    m_rowWrites.run(this, std::move(key), std::move(work), [this](TaskOutcome<void> outcome) {
        if (outcome.succeeded()) {
            load();
            return;
        }
        showError(userMessage(outcome.error).toStdString());
    });
}

void EnterpriseGlobalLegalKnowledgeView::loadEvents(const std::string &resourceType,
                                                    const std::string &resourceID)
{
    // Each call starts a new generation. `stoppedByEither` lets the loader's stop token cancel an
    // older request, and the generation check drops any late result, so only the newest row's
    // events are stored. A failure keeps the events already shown.
    const GenerationLoader::Load load = m_eventLoader.begin();
    runTask(this,
            stoppedByEither([call = m_actions.listEvents, resourceType, resourceID](
                                std::stop_token stop) { return call(resourceType, resourceID, stop); },
                            load.stop),
            [this, generation = load.generation](
                TaskOutcome<std::vector<brannoway::EnterpriseLegalKnowledgeEvent>> outcome) {
                if (!m_eventLoader.isCurrent(generation))
                    return;
                m_eventLoader.finish(generation);
                if (!outcome.succeeded()) {
                    showError(userMessage(outcome.error).toStdString());
                    return;
                }
                m_events = std::move(*outcome.value);
                // Only group 2 shows events, so the other groups are not rebuilt.
                renderRows(2);
                renderFrame();
            });
}

// Sheets

void EnterpriseGlobalLegalKnowledgeView::present(F17Sheet sheet)
{
    if (m_sheet.isOpen())
        return;
    const F17FormDescription *description = nullptr;
    RegisterFormState state;
    switch (sheet.kind) {
    case F17Sheet::Kind::Subscription:
        description = &f17SubscriptionForm();
        break;
    case F17Sheet::Kind::Report:
        description = &f17ReportForm();
        break;
    case F17Sheet::Kind::Training:
        description = &f17TrainingForm();
        break;
    case F17Sheet::Kind::TrainingEvidence:
        description = &f17TrainingEvidenceForm();
        break;
    }
    // A new training assignment starts with the first course and a due date seven days after now.
    // The other forms start from their descriptions' defaults.
    state = sheet.kind == F17Sheet::Kind::Training ? f17TrainingDraft(m_lists, now())
                                                   : description->form.defaults();
    F17Prepare prepared = prepare(sheet);
    // The course source ignores its argument and reads `m_lists.courses` whenever it is asked. A
    // course "C1" titled "Privacy" shows as "C1 · Privacy" and submits its id.
    auto *view = new F17FormSheet(
        *description, std::move(state), std::move(prepared),
        [this](const std::string &) {
            std::vector<RegisterLink> courses;
            for (const brannoway::EnterpriseLegalTrainingCourse &course : m_lists.courses)
                courses.push_back({course.id, course.courseCode + " · " + course.title});
            return courses;
        },
        this);
    m_sheet.open(this, std::move(sheet), view);
}

F17Prepare EnterpriseGlobalLegalKnowledgeView::prepare(const F17Sheet &sheet)
{
    // The checks read the lists as they are when "提交" is pressed.
    const auto sent = [this](auto built, auto send) {
        // `built` is the `F17Built` variant; index 0 is the body. The body is moved into the work
        // closure, which hands it to the service call.
        return submitThenLoad(
            [send, body = std::move(std::get<0>(built))](std::stop_token stop) { send(body, stop); });
    };
    const std::string project = projectID();
    // The checks keep a reference to `m_lists`, so a reload while the sheet is open changes what
    // they test.
    F17Prepare save{.checks = f17Checks(sheet.kind, m_lists)};
    switch (sheet.kind) {
    case F17Sheet::Kind::Subscription:
        save.submit = [this, sent, project](const RegisterFormState &state) {
            return sent(f17SubscriptionBody(state, project),
                        [call = m_actions.createSubscription](const auto &body, std::stop_token stop) {
                            (void)call(body, stop);
                        });
        };
        break;
    case F17Sheet::Kind::Report:
        save.submit = [this, sent, project](const RegisterFormState &state) {
            // `now()` is read at submit time, so the report's period is the UTC day on which "提交"
            // was pressed, not the day the sheet opened.
            return sent(f17ReportBody(state, m_lists, now()),
                        [call = m_actions.reports.create, project](const auto &body, std::stop_token stop) {
                            (void)call(project, body, stop);
                        });
        };
        break;
    case F17Sheet::Kind::Training:
        save.submit = [this, sent, project](const RegisterFormState &state) {
            return sent(f17TrainingBody(state, m_lists),
                        [call = m_actions.trainingRecords.create, project](
                            const auto &body, std::stop_token stop) { (void)call(project, body, stop); });
        };
        break;
    case F17Sheet::Kind::TrainingEvidence:
        // The evidence sheet is opened only from a training row with that row's record. The copy
        // captured here fixes the expected version at the moment the sheet opened, even if a
        // reload brings a newer record.
        save.submit = [sent, call = m_actions.trainingRecords.change,
                       record = *sheet.record](const RegisterFormState &state) {
            return sent(f17TrainingEvidenceBody(state, record),
                        [call, id = record.id](const auto &body, std::stop_token stop) {
                            (void)call(id, body, stop);
                        });
        };
        break;
    }
    return save;
}

// Drawing

void EnterpriseGlobalLegalKnowledgeView::render()
{
    renderFrame();
    for (std::size_t group = 0; group < m_groupRows.size(); ++group)
        renderRows(group);
}

void EnterpriseGlobalLegalKnowledgeView::renderOwnFrame()
{
    const F17Toolbar toolbar = f17Toolbar(canWrite(), m_lists);
    m_newSubscription->setEnabled(toolbar.subscription);
    // The candidate button also stays off while a creation runs, whatever the toolbar rules allow.
    m_createCandidate->setEnabled(toolbar.candidate && !m_creatingCandidate);
    m_newReport->setEnabled(toolbar.report);
    m_assignTraining->setEnabled(toolbar.training);
    const std::array<F17Figure, 5> figures = f17Summary(m_lists);
    for (std::size_t index = 0; index < figures.size(); ++index)
        m_figures.at(index)->setText(QString::fromStdString(figures.at(index).text));
    // The result line is hidden until a candidate has been created, and again from the start of
    // the next creation.
    m_resultLine->setVisible(m_created.has_value());
    m_resultLine->setText(QString::fromStdString(m_created.value_or(std::string())));
}

EnterpriseGlobalLegalKnowledgeView::Row
EnterpriseGlobalLegalKnowledgeView::addRow(QVBoxLayout *group, const F17RowText &text, bool selectable)
{
    Row row;
    row.widget = new QWidget(group->parentWidget());
    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    for (std::size_t index = 0; index < text.lines.size(); ++index) {
        const bool first = index == 0;
        // "Last" needs at least three lines. With three lines, index 2 is last; with two, the
        // second line stays an ordinary caption.
        const bool last = index + 1 == text.lines.size() && index > 1;
        QLabel *label = registerRowLine(
            QString::fromStdString(text.lines.at(index)),
            enterpriseFont(first ? EnterpriseTextStyle::Headline : EnterpriseTextStyle::Caption), row.widget);
        if (!first) {
            setTextColor(label, enterpriseSecondaryText(palette()));
            if (last)
                label->setFont(enterpriseSystemFont(11));
        }
        if (selectable && last)
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        lines->addWidget(label);
        row.lines.push_back(label);
    }
    // The alarm goes below the text lines, inside the same column.
    if (text.alarm) {
        row.alarm = new RegisterAlarmLine(f17Text(kF17Alarm), row.widget);
        lines->addWidget(row.alarm);
    }
    // Lines take stretch 1, so buttons added later by `rowButton` sit to their right at natural
    // width.
    auto *layout = new QHBoxLayout(row.widget);
    layout->setContentsMargins(0, 3, 0, 3);
    layout->addLayout(lines, 1);
    group->addWidget(row.widget);
    // Shown now, not when the layout gets to it, so that the rows never lag the lists.
    row.widget->show();
    return row;
}

QPushButton *EnterpriseGlobalLegalKnowledgeView::rowButton(Row &row, const QString &title, bool enabled,
                                                           std::function<void()> action)
{
    QPushButton *button = plainPushButton(title, row.widget);
    button->setEnabled(enabled);
    connect(button, &QPushButton::clicked, this, std::move(action));
    // This cast holds because `addRow` always gives the row widget a QHBoxLayout.
    static_cast<QHBoxLayout *>(row.widget->layout())->addWidget(button, 0, Qt::AlignVCenter);
    return button;
}

void EnterpriseGlobalLegalKnowledgeView::renderRows(std::size_t group)
{
    clearRegisterRows(m_groupRows.at(group));
    if (group == 0) {
        m_changeRows.clear();
        // At most 20 changes are listed; with 35 changes, indices 0 to 19 are drawn. The figure
        // still counts all of them.
        const std::size_t listed = std::min(m_lists.changes.size(), kF17ListedChanges);
        for (std::size_t index = 0; index < listed; ++index)
            m_changeRows.push_back(addRow(m_groupRows[0], f17ChangeRow(m_lists.changes[index]), true));
    } else if (group == 1) {
        renderSubscriptionsAndCandidates();
    } else {
        renderReportsTrainingAndEvents();
    }
}

void EnterpriseGlobalLegalKnowledgeView::renderSubscriptionsAndCandidates()
{
    // Row vectors are emptied with the group, so they hold only the rows drawn now.
    m_subscriptionRows.clear();
    m_candidateRows.clear();
    for (const brannoway::EnterpriseRegulatoryChangeSubscription &subscription : m_lists.subscriptions) {
        Row row = addRow(m_groupRows[1], f17SubscriptionRow(subscription), false);
        row.writeKey = f17WriteKey("subscription", subscription.id);
        // The button is off without write permission or while this row's write runs. The closure
        // keeps a copy of the subscription as drawn.
        row.write = rowButton(row, f17Text(f17ToggleTitle(subscription)),
                              canWrite() && !m_rowWrites.isPending(row.writeKey),
                              [this, subscription] { toggle(subscription); });
        row.events = rowButton(row, QStringLiteral("事件"), true,
                               [this, id = subscription.id] { loadEvents("subscription", id); });
        m_subscriptionRows.push_back(row);
    }
    for (const brannoway::EnterpriseRegulatoryChangeImpactCandidate &candidate : m_lists.candidates) {
        Row row = addRow(m_groupRows[1], f17CandidateRow(candidate), false);
        // Assumes `f17CandidateRow` always yields at least two lines; `at` throws otherwise.
        row.lines.at(1)->setFont(enterpriseSystemFont(11));
        // A candidate with a linked remediation gets no write button and an empty key, and
        // `renderRowWrites` skips it.
        if (f17OffersRemediation(candidate)) {
            row.writeKey = f17WriteKey("candidate", candidate.id);
            row.write = rowButton(row, QStringLiteral("生成整改候选"),
                                  canWrite() && !m_rowWrites.isPending(row.writeKey),
                                  [this, candidate] { remediate(candidate); });
        }
        row.events = rowButton(row, QStringLiteral("事件"), true,
                               [this, id = candidate.id] { loadEvents("impact_candidate", id); });
        m_candidateRows.push_back(row);
    }
}

void EnterpriseGlobalLegalKnowledgeView::renderRowWrites()
{
    // Only enabled states change here. Training rows are left out because their button depends on
    // write permission alone and has no key.
    for (const std::vector<Row> *rows : {&m_subscriptionRows, &m_candidateRows}) {
        for (const Row &row : *rows) {
            if (row.write != nullptr)
                row.write->setEnabled(canWrite() && !m_rowWrites.isPending(row.writeKey));
        }
    }
}

void EnterpriseGlobalLegalKnowledgeView::renderReportsTrainingAndEvents()
{
    m_reportRows.clear();
    m_trainingRows.clear();
    m_eventLines.clear();
    for (const brannoway::EnterpriseLegalKnowledgeReport &report : m_lists.reports)
        m_reportRows.push_back(addRow(m_groupRows[2], f17ReportRow(report), false));
    for (const brannoway::EnterpriseLegalTrainingRecord &record : m_lists.records) {
        Row row = addRow(m_groupRows[2], f17TrainingRow(record), false);
        // No write key: the button only opens the evidence sheet with a copy of this record, and
        // `present` refuses it while another sheet is open.
        row.write = rowButton(row, QStringLiteral("登记证据"), canWrite(),
                              [this, record] { present(F17Sheet::trainingEvidence(record)); });
        row.events = rowButton(row, QStringLiteral("事件"), true,
                               [this, id = record.id] { loadEvents("training_record", id); });
        m_trainingRows.push_back(row);
    }
    // Events are drawn after the training rows. `m_events` is replaced only by `loadEvents`, so a
    // reload redraws the same events.
    for (const brannoway::EnterpriseLegalKnowledgeEvent &event : m_events)
        m_eventLines.push_back(addRegisterEventLine(m_groupRows[2], f17EventLine(event)));
}

EnterpriseGlobalProjectSheetRow enterpriseGlobalLegalKnowledgeRow()
{
    // Makes the register's row of the project sheet, titled "F17 · 法律更新、知识与培训", reading and
    // writing under the Owner right.
    return readWriteProjectRow<EnterpriseGlobalLegalKnowledgeView, &enterpriseGlobalLegalKnowledgeActions>(
        "F17 · 法律更新、知识与培训", EnterpriseGlobalProjectRight::Owner);
}

} // namespace calderwick
