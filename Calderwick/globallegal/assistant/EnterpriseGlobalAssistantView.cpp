#include "EnterpriseGlobalAssistantView.h"

#include "Calderwick/globallegal/assistant/EnterpriseGlobalAssistantActions.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetRow.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/StoppedByEither.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/UserMessage.h"
#include "Calderwick/kit/Utf8Text.h"
#include "Calderwick/registers/RegisterRowWidget.h"
#include "Calderwick/registers/RegisterTextLines.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace calderwick {

using namespace brannoway;

/// One load: its number and stop token, and what runs once it has ended.
struct EnterpriseGlobalAssistantView::LoadRun
{
    GenerationLoader::Load load;
    std::function<void()> done;
};

EnterpriseGlobalAssistantView::EnterpriseGlobalAssistantView(std::string projectID, bool canRead,
                                                             bool canWrite,
                                                             EnterpriseGlobalAssistantActions actions,
                                                             QWidget *parent)
    : QWidget(parent)
    , m_projectID(std::move(projectID))
    , m_canRead(canRead)
    , m_canWrite(canWrite)
    , m_actions(std::move(actions))
    , m_clock([] { return std::chrono::system_clock::now(); })
{
    m_noRead =
        new EnterpriseContentUnavailableView("lock.shield", QStringLiteral("无 F20 读取权限"),
                                             QStringLiteral("企业子账号不会请求全球法律助手接口。"), this);
    m_content = new QWidget(this);
    const QColor secondary = enterpriseSecondaryText(palette());
    auto *caption =
        plainLabel(QStringLiteral("仅登记问题 SHA、已核验事实 SHA、辖区包上下文与人工升级；不调用模型、"
                                  "不生成答案、不形成法律结论，也不计费。"),
                   enterpriseFont(EnterpriseTextStyle::Caption), m_content);
    caption->setWordWrap(true);
    setTextColor(caption, secondary);
    m_spinner = new EnterpriseProgressIndicator(16, m_content);
    auto *rows = new QWidget(m_content);
    m_rows = new QVBoxLayout(rows);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    m_empty =
        plainLabel(QStringLiteral("尚无受控请求会话"), enterpriseFont(EnterpriseTextStyle::Body), m_content);
    setTextColor(m_empty, secondary);
    m_errorLine = plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Caption), m_content);
    m_errorLine->setWordWrap(true);
    setTextColor(m_errorLine, enterpriseSystemRed());

    auto *content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(12);
    content->addWidget(buildHeader(m_content));
    content->addWidget(caption);
    content->addWidget(buildToolbar(m_content));
    content->addWidget(m_spinner, 0, Qt::AlignLeft);
    content->addWidget(rows);
    content->addWidget(m_empty);
    content->addWidget(m_errorLine);
    content->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_noRead);
    layout->addWidget(m_content, 1);
    render();
}

QWidget *EnterpriseGlobalAssistantView::buildHeader(QWidget *parent)
{
    auto *header = new QWidget(parent);
    const QColor orange = enterpriseSystemOrange();
    m_notice = plainLabel(QStringLiteral("仅受控材料与人工升级、尚未生成法律答案"),
                          enterpriseFont(EnterpriseTextStyle::Callout, QFont::DemiBold), header);
    setTextColor(m_notice, orange);
    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(
        new EnterpriseSymbolView("person.crop.circle.badge.exclamationmark", 16, orange, header));
    layout->addWidget(m_notice);
    layout->addStretch(1);
    return header;
}

QWidget *EnterpriseGlobalAssistantView::buildToolbar(QWidget *parent)
{
    auto *toolbar = new QWidget(parent);
    const auto button = [toolbar](const QString &title) {
        auto *made = new QPushButton(title, toolbar);
        made->setAutoDefault(false);
        return made;
    };
    m_refresh = button(QStringLiteral("刷新"));
    m_newSession = button(QStringLiteral("新建请求会话"));
    m_request = button(QStringLiteral("登记受控问题"));
    m_escalation = button(QStringLiteral("人工升级"));
    m_withdraw = button(QStringLiteral("撤回"));
    m_eventCount = plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Caption), toolbar);
    setTextColor(m_eventCount, enterpriseSecondaryText(palette()));
    connect(m_refresh, &QPushButton::clicked, this, [this] { load(); });
    connect(m_newSession, &QPushButton::clicked, this, [this] { present(F20Sheet::newSession()); });
    // Each button acts on the first record as the lists hold it when it is pressed.
    connect(m_request, &QPushButton::clicked, this, [this] {
        if (!m_lists.sessions.empty())
            present(F20Sheet::requestOn(m_lists.sessions.front()));
    });
    connect(m_escalation, &QPushButton::clicked, this, [this] {
        if (!m_lists.requests.empty())
            present(F20Sheet::escalation(m_lists.requests.front()));
    });
    connect(m_withdraw, &QPushButton::clicked, this, [this] {
        if (!m_lists.sessions.empty())
            present(F20Sheet::withdraw(m_lists.sessions.front()));
    });
    auto *layout = new QHBoxLayout(toolbar);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QPushButton *made : {m_refresh, m_newSession, m_request, m_escalation, m_withdraw})
        layout->addWidget(made);
    layout->addStretch(1);
    layout->addWidget(m_eventCount);
    return toolbar;
}

void EnterpriseGlobalAssistantView::setPermissions(bool canRead, bool canWrite)
{
    m_canRead = canRead;
    m_canWrite = canWrite;
    renderFrame();
    // The lists a load stored stay across a change of rights: only a register that has never
    // been readable while shown reads them now.
    if (canRead && m_shown && !m_everLoaded)
        load();
}

void EnterpriseGlobalAssistantView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown || event->spontaneous())
        return;
    m_shown = true;
    load();
}

// Loading

void EnterpriseGlobalAssistantView::load(std::function<void()> done)
{
    if (!m_canRead) {
        if (done)
            done();
        return;
    }
    m_everLoaded = true;
    auto run = std::make_shared<LoadRun>(LoadRun{m_loader.begin(), std::move(done)});
    m_error.reset();
    renderFrame();
    loadStep(run, F20Step::Sessions);
}

void EnterpriseGlobalAssistantView::loadStep(const std::shared_ptr<LoadRun> &run, F20Step step)
{
    const auto under = [](const auto &call, std::string id) {
        return [call, id = std::move(id)](std::stop_token stop) { return call(id, stop); };
    };
    const auto into = [this](auto F20Lists::*list) {
        return [this, list](auto answer) { m_lists.*list = std::move(answer); };
    };
    switch (step) {
    case F20Step::Sessions:
        fetch(run, step, std::function(under(m_actions.listSessions, m_projectID)),
              into(&F20Lists::sessions));
        return;
    case F20Step::Events:
        fetch(run, step, std::function(under(m_actions.listEvents, m_projectID)), into(&F20Lists::events));
        return;
    case F20Step::GetSession:
        fetch(run, step, std::function(under(m_actions.getSession, m_lists.sessions.front().id)),
              [](const EnterpriseGlobalAssistantSession &) {});
        return;
    case F20Step::Requests:
        fetch(run, step, std::function(under(m_actions.listRequests, m_lists.sessions.front().id)),
              into(&F20Lists::requests));
        return;
    case F20Step::Contexts:
        fetch(run, step, std::function(under(m_actions.listContexts, m_lists.requests.front().id)),
              into(&F20Lists::contexts));
        return;
    case F20Step::Escalations:
        fetch(run, step, std::function(under(m_actions.listEscalations, m_lists.requests.front().id)),
              into(&F20Lists::escalations));
        return;
    case F20Step::Done:
        break;
    }
    endLoad(run);
}

template <typename Result, typename Store>
void EnterpriseGlobalAssistantView::fetch(const std::shared_ptr<LoadRun> &run, F20Step step,
                                          std::function<Result(std::stop_token)> call, Store store)
{
    runTask(this, stoppedByEither(std::move(call), run->load.stop),
            [this, run, step, store = std::move(store)](TaskOutcome<Result> outcome) {
                if (!m_loader.isCurrent(run->load.generation)) {
                    if (run->done)
                        run->done();
                    return;
                }
                if (!outcome.succeeded()) {
                    if (!isCancellation(outcome.error))
                        m_error = userMessage(outcome.error).toStdString();
                    endLoad(run);
                    return;
                }
                store(std::move(*outcome.value));
                const F20Step next = f20NextStep(step, m_lists);
                render();
                loadStep(run, next);
            });
}

void EnterpriseGlobalAssistantView::endLoad(const std::shared_ptr<LoadRun> &run)
{
    m_loader.finish(run->load.generation);
    renderFrame();
    if (run->done)
        run->done();
}

// The form

void EnterpriseGlobalAssistantView::present(F20Sheet sheet)
{
    if (m_sheetView)
        return;
    const RegisterSheetDescription &description = f20Form(sheet.kind);
    RegisterSheetPrepare prepared = prepare(sheet);
    m_sheet = std::move(sheet);
    m_sheetView = new F20Form(description, f20Draft(m_clock()), std::move(prepared), {}, this);
    m_sheetView->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_sheetView, &QDialog::finished, this, [this] {
        m_sheet.reset();
        m_sheetView = nullptr;
    });
    m_sheetView->open();
}

RegisterSheetPrepare EnterpriseGlobalAssistantView::prepare(const F20Sheet &sheet)
{
    // A refused digest is the form's message; a body built is sent under `id`, the answer unused.
    const auto sent = [this](auto built, auto call,
                             std::string id) -> std::variant<std::string, RegisterSheetSubmission> {
        if (const F20Error *refusal = std::get_if<F20Error>(&built))
            return std::string(f20ErrorDescription(*refusal));
        return submission([call, id = std::move(id), body = std::move(std::get<0>(built))](
                              std::stop_token stop) { (void)call(id, body, stop); });
    };
    using Built = F20Built<EnterpriseGlobalAssistantSessionCreate>;
    switch (sheet.kind) {
    case F20Sheet::Kind::Session:
        return [sent, call = m_actions.createSession, project = m_projectID](const F20Draft &draft) {
            return sent(Built(f20SessionBody(draft)), call, project);
        };
    case F20Sheet::Kind::Request:
        return [this, sent, session = *sheet.session](const F20Draft &draft) {
            return sent(f20RequestBody(draft, m_clock()), m_actions.createRequest, session.id);
        };
    case F20Sheet::Kind::Escalation:
        return [sent, call = m_actions.createEscalation, request = *sheet.request](const F20Draft &draft) {
            return sent(f20EscalationBody(draft, request), call, request.id);
        };
    case F20Sheet::Kind::Withdraw:
        return [sent, call = m_actions.withdrawSession, session = *sheet.session](const F20Draft &draft) {
            return sent(f20WithdrawBody(draft, session), call, session.id);
        };
    }
    return {};
}

RegisterSheetSubmission EnterpriseGlobalAssistantView::submission(std::function<void(std::stop_token)> work)
{
    return [this, work = std::move(work)](std::function<void(std::exception_ptr)> finished) {
        runTask(
            this, work,
            [this, finished](TaskOutcome<void> outcome) {
                if (!outcome.succeeded()) {
                    finished(outcome.error);
                    return;
                }
                load([finished] { finished(nullptr); });
            },
            WhenOwnerGone::LetFinish);
    };
}

// Drawing

void EnterpriseGlobalAssistantView::render()
{
    renderFrame();
    renderRows();
}

void EnterpriseGlobalAssistantView::renderFrame()
{
    m_noRead->setVisible(!m_canRead);
    m_content->setVisible(m_canRead);
    const F20Buttons buttons = f20Buttons(m_canWrite, m_lists);
    m_newSession->setVisible(buttons.newSession);
    m_request->setVisible(buttons.request);
    m_escalation->setVisible(buttons.escalation);
    m_withdraw->setVisible(buttons.withdraw);
    m_eventCount->setText(QString::fromStdString(f20EventCount(m_lists)));
    m_spinner->setVisible(isLoading());
    m_empty->setVisible(m_lists.sessions.empty() && !isLoading());
    showRegisterError(m_errorLine, m_error);
}

void EnterpriseGlobalAssistantView::renderRows()
{
    clearRegisterRows(m_rows);
    m_sessionRows.clear();
    m_requestRows.clear();
    for (const EnterpriseGlobalAssistantSession &session : m_lists.sessions)
        m_sessionRows.push_back(addRow(f20SessionRow(session)));
    for (const EnterpriseGlobalAssistantRequest &request : m_lists.requests)
        m_requestRows.push_back(addRow(f20RequestRow(request, m_lists)));
}

EnterpriseGlobalAssistantView::Row EnterpriseGlobalAssistantView::addRow(const F20RowText &text)
{
    Row row;
    row.widget = new QWidget(m_rows->parentWidget());
    row.title = plainLabel(QString::fromStdString(text.title), enterpriseFont(EnterpriseTextStyle::Headline),
                           row.widget);
    auto *first = new QHBoxLayout;
    first->addWidget(row.title);
    first->addStretch(1);
    if (text.status) {
        row.status = plainLabel(QString::fromStdString(*text.status),
                                enterpriseFont(EnterpriseTextStyle::Caption), row.widget);
        first->addWidget(row.status);
    }
    row.detail = plainLabel(QString::fromStdString(text.detail), enterpriseFont(EnterpriseTextStyle::Caption),
                            row.widget);
    setTextColor(row.detail, enterpriseSecondaryText(palette()));
    auto *lines = new QVBoxLayout(row.widget);
    lines->setContentsMargins(0, 4, 0, 4);
    lines->setSpacing(4);
    lines->addLayout(first);
    lines->addWidget(row.detail);
    if (text.alarm) {
        row.alarm = new RegisterAlarmLine(utf8Text(*text.alarm), row.widget);
        lines->addWidget(row.alarm);
    }
    m_rows->addWidget(row.widget);
    // Shown now, not when the layout gets to it, so that the rows never lag the lists.
    row.widget->show();
    return row;
}

EnterpriseGlobalProjectSheetRow enterpriseGlobalAssistantRow()
{
    return readWriteProjectRow<EnterpriseGlobalAssistantView, &enterpriseGlobalAssistantActions>(
        "F20 · AI 全球法律助手（受控路由）", EnterpriseGlobalProjectRight::Owner);
}

} // namespace calderwick
