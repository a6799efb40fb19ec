/*
 * Builds a project's legal assistant register on RegisterPanel: a header notice, a caption, a
 * five-button toolbar, session rows then request rows, an empty line, and the panel's spinner and
 * error line. A load is a chain of reads that stepAfter hands over one at a time. Each read stores
 * its answer into m_lists and sets m_next, so the next read is chosen from the lists just stored,
 * not from the step index. After each stored answer the frame and every row are redrawn from
 * m_lists. The four writing buttons open one form, whose submit sends a body through
 * submitThenLoad.
 */
#include "EnterpriseGlobalAssistantView.h"

#include "Calderwick/globallegal/assistant/EnterpriseGlobalAssistantActions.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetRow.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/Utf8Text.h"
#include "Calderwick/registers/RegisterRowWidget.h"
#include "Calderwick/registers/RegisterTextLines.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace calderwick {

namespace {

/// How the register loads and answers a change of rights.
RegisterPanelRules assistantRules()
{
    return {.rights = RegisterRightsRule::LoadOnce};
}

} // namespace

// All widgets exist before renderFrame and renderRows run at the end, so the first paint already
// reflects the empty lists; renderRows writes into m_rows, which must be built by then.
EnterpriseGlobalAssistantView::EnterpriseGlobalAssistantView(std::string projectID, bool canRead,
                                                             bool canWrite,
                                                             EnterpriseGlobalAssistantActions actions,
                                                             QWidget *parent)
    : RegisterPanel(std::move(projectID), canRead, canWrite, assistantRules(), parent)
    , m_actions(std::move(actions))
{
    // buildFrame takes the gate texts and the spinner flag and returns the content widget, the
    // column, the spinner and the error line placed below.
    const RegisterPanelFrame frame =
        buildFrame({.gateTitle = QStringLiteral("无 F20 读取权限"),
                    .gateDescription = QStringLiteral("企业子账号不会请求全球法律助手接口。"),
                    .spinner = true});
    QWidget *content = frame.content;
    const QColor secondary = enterpriseSecondaryText(palette());
    auto *caption =
        plainLabel(QStringLiteral("仅登记问题 SHA、已核验事实 SHA、辖区包上下文与人工升级；不调用模型、"
                                  "不生成答案、不形成法律结论，也不计费。"),
                   enterpriseFont(EnterpriseTextStyle::Caption), content);
    caption->setWordWrap(true);
    setTextColor(caption, secondary);
    // The rows get a layout with no margins or spacing of their own. Each row's 4-pixel top and
    // bottom margins from addRow leave 8 pixels between neighbours.
    auto *rows = new QWidget(content);
    m_rows = new QVBoxLayout(rows);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    m_empty =
        plainLabel(QStringLiteral("尚无受控请求会话"), enterpriseFont(EnterpriseTextStyle::Body), content);
    setTextColor(m_empty, secondary);

    // The order of these adds is the top-to-bottom order on screen. The trailing stretch takes the
    // spare height, so everything stays at the top.
    QVBoxLayout *column = frame.column;
    column->addWidget(buildHeader(content));
    column->addWidget(caption);
    column->addWidget(buildToolbar(content));
    column->addWidget(frame.spinner, 0, Qt::AlignLeft);
    column->addWidget(rows);
    column->addWidget(m_empty);
    column->addWidget(frame.errorLine);
    column->addStretch(1);
    renderFrame();
    renderRows();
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
    m_refresh = plainPushButton(QStringLiteral("刷新"), toolbar);
    m_newSession = plainPushButton(QStringLiteral("新建请求会话"), toolbar);
    m_request = plainPushButton(QStringLiteral("登记受控问题"), toolbar);
    m_escalation = plainPushButton(QStringLiteral("人工升级"), toolbar);
    m_withdraw = plainPushButton(QStringLiteral("撤回"), toolbar);
    m_eventCount = plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Caption), toolbar);
    setTextColor(m_eventCount, enterpriseSecondaryText(palette()));
    // Refresh asks the panel for a fresh load; stepAfter restarts the chain when it is asked for
    // index 0.
    connect(m_refresh, &QPushButton::clicked, this, [this] { load(); });
    connect(m_newSession, &QPushButton::clicked, this, [this] { present(F20Sheet::newSession()); });
    // Each button acts on the first record as the lists hold it when it is pressed.
    connect(m_request, &QPushButton::clicked, this, [this] {
        // An empty list makes the press do nothing rather than call front() on an empty vector.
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
    fillRegisterButtonBar(toolbar, {m_refresh, m_newSession, m_request, m_escalation, m_withdraw},
                          m_eventCount);
    return toolbar;
}

// Loading

template <typename Store, typename Call>
RegisterPanelStep EnterpriseGlobalAssistantView::f20Read(F20Step step, Store store, Call call, std::string id)
{
    // The store runs when the answer arrives. It writes the answer, then derives m_next from the
    // finished step and the updated lists, and the next stepAfter call switches on that value.
    return registerPanelStep(
        [this, step, store = std::move(store)](auto answer) {
            store(std::move(answer));
            // Where the chain ends early, the lists the later reads would fill are emptied now.
            m_next = f20NextStep(step, m_lists);
        },
        std::move(call), std::move(id));
}

std::optional<RegisterPanelStep> EnterpriseGlobalAssistantView::stepAfter(std::size_t index)
{
    // Index 0 begins a new load, so the chain restarts at Sessions even if an earlier load stopped
    // part-way and left m_next elsewhere.
    if (index == 0)
        m_next = F20Step::Sessions;
    // into(&F20Lists::x) builds a store that moves the answer into that member of m_lists, so one
    // helper serves every list read.
    const auto into = [this](auto F20Lists::*list) {
        return [this, list](auto answer) { m_lists.*list = std::move(answer); };
    };
    switch (m_next) {
    case F20Step::Sessions:
        return f20Read(m_next, into(&F20Lists::sessions), m_actions.sessions.list, projectID());
    case F20Step::Events:
        return f20Read(m_next, into(&F20Lists::events), m_actions.listEvents, projectID());
    case F20Step::GetSession:
        // This read is made only for its success, and an empty store drops its answer. Like
        // Requests, it calls sessions.front() unguarded, so m_next may name it only while sessions
        // is non-empty.
        return f20Read(
            m_next, [](const brannoway::EnterpriseGlobalAssistantSession &) {}, m_actions.getSession,
            m_lists.sessions.front().id);
    case F20Step::Requests:
        return f20Read(m_next, into(&F20Lists::requests), m_actions.requests.list,
                       m_lists.sessions.front().id);
    case F20Step::Contexts:
        // Contexts and escalations both read from the first request, so requests must be non-empty
        // whenever m_next names either.
        return f20Read(m_next, into(&F20Lists::contexts), m_actions.contexts.list,
                       m_lists.requests.front().id);
    case F20Step::Escalations:
        return f20Read(m_next, into(&F20Lists::escalations), m_actions.escalations.list,
                       m_lists.requests.front().id);
    case F20Step::Done:
        break;
    }
    return std::nullopt;
}

void EnterpriseGlobalAssistantView::stored(int)
{
    // The group number is unused: every stored answer redraws the frame and rebuilds all rows from
    // m_lists.
    renderFrame();
    renderRows();
}

// The form

void EnterpriseGlobalAssistantView::present(F20Sheet sheet)
{
    // Only one form may be open at a time; a press while one is open drops the new sheet.
    if (m_sheet.isOpen())
        return;
    const RegisterSheetDescription &description = f20Form(sheet.kind);
    // The draft is seeded from now(), and save(sheet) fixes the write target at this moment.
    auto *view = new F20Form(description, f20Draft(now()), save(sheet), {}, this);
    m_sheet.open(this, std::move(sheet), view);
}

RegisterSheetSave EnterpriseGlobalAssistantView::save(const F20Sheet &sheet)
{
    // The body of a draft that passed the mode's checks is sent under `id`, the answer unused.
    const auto sent = [this](auto built, auto call, std::string id) {
        // The task captures only the call, the id and the body, not the view. It discards what the
        // call returns.
        return submitThenLoad([call, id = std::move(id), body = std::move(std::get<0>(built))](
                                  std::stop_token stop) { (void)call(id, body, stop); });
    };
    using Built = F20Built<brannoway::EnterpriseGlobalAssistantSessionCreate>;
    RegisterSheetSave save{.checks = f20Checks(sheet.kind)};
    switch (sheet.kind) {
    case F20Sheet::Kind::Session:
        save.submit = [sent, call = m_actions.sessions.create, project = projectID()](const F20Draft &draft) {
            return sent(Built(f20SessionBody(draft)), call, project);
        };
        break;
    case F20Sheet::Kind::Request:
        // Each submit holds a copy of the session or request the sheet carried when the form
        // opened, so a reload that changes the lists' first record does not move the target. The
        // dereference assumes a sheet of this kind carries a session. This case alone captures
        // this, reading now() and the create action at submission.
        save.submit = [this, sent, session = *sheet.session](const F20Draft &draft) {
            return sent(f20RequestBody(draft, now()), m_actions.requests.create, session.id);
        };
        break;
    case F20Sheet::Kind::Escalation:
        save.submit = [sent, call = m_actions.escalations.create,
                       request = *sheet.request](const F20Draft &draft) {
            return sent(f20EscalationBody(draft, request), call, request.id);
        };
        break;
    case F20Sheet::Kind::Withdraw:
        save.submit = [sent, call = m_actions.sessions.change,
                       session = *sheet.session](const F20Draft &draft) {
            return sent(f20WithdrawBody(draft, session), call, session.id);
        };
        break;
    }
    return save;
}

// Drawing

void EnterpriseGlobalAssistantView::renderOwnFrame()
{
    // Refresh is always visible; the other four buttons follow f20Buttons for the write right and
    // the current lists.
    const F20Buttons buttons = f20Buttons(canWrite(), m_lists);
    m_newSession->setVisible(buttons.newSession);
    m_request->setVisible(buttons.request);
    m_escalation->setVisible(buttons.escalation);
    m_withdraw->setVisible(buttons.withdraw);
    m_eventCount->setText(QString::fromStdString(f20EventCount(m_lists)));
    // The empty line stays hidden while a load runs and might still fill the sessions.
    m_empty->setVisible(m_lists.sessions.empty() && !isLoading());
}

void EnterpriseGlobalAssistantView::renderRows()
{
    // The Row vectors are cleared together with the layout because their pointers name the widgets
    // clearRegisterRows removes.
    clearRegisterRows(m_rows);
    m_sessionRows.clear();
    m_requestRows.clear();
    for (const brannoway::EnterpriseGlobalAssistantSession &session : m_lists.sessions)
        m_sessionRows.push_back(addRow(f20SessionRow(session)));
    for (const brannoway::EnterpriseGlobalAssistantRequest &request : m_lists.requests)
        m_requestRows.push_back(addRow(f20RequestRow(request, m_lists)));
}

EnterpriseGlobalAssistantView::Row EnterpriseGlobalAssistantView::addRow(const F20RowText &text)
{
    Row row;
    // status and alarm keep their null defaults when the text has no such part.
    row.widget = new QWidget(m_rows->parentWidget());
    row.title = registerRowLine(QString::fromStdString(text.title),
                                enterpriseFont(EnterpriseTextStyle::Headline), row.widget);
    auto *first = new QHBoxLayout;
    // The title takes the stretch, which pushes an optional status to the right end of the first
    // line.
    first->addWidget(row.title, 1);
    if (text.status) {
        row.status = plainLabel(QString::fromStdString(*text.status),
                                enterpriseFont(EnterpriseTextStyle::Caption), row.widget);
        first->addWidget(row.status);
    }
    row.detail = registerRowLine(QString::fromStdString(text.detail),
                                 enterpriseFont(EnterpriseTextStyle::Caption), row.widget);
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
