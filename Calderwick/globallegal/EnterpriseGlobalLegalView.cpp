/*
 * Builds the global legal centre page once, in one scrolling column, and redraws it from the
 * page's own copies of the dashboard, the shown jurisdiction packs and the projects. The first
 * non-spontaneous show and the refresh button run loadAll, whose three reads meet in a shared
 * join; the first decision stops the reads still running, and applyLoad stores or discards
 * everything under that load's generation. Opening a project, reloading only the dashboard and
 * creating a project run as separate tasks that report to projectOpened, dashboardLoaded and
 * showFailure, each redrawing only the parts it changed. The render methods read member state
 * alone, so any of them can run again at any time.
 */
#include "EnterpriseGlobalLegalView.h"

#include "Calderwick/globallegal/EnterpriseGlobalLegalParts.h"
#include "Calderwick/globallegal/EnterpriseGlobalProjectCreateView.h"
#include "Calderwick/globallegal/EnterpriseGlobalProjectDetailView.h"
#include "Calderwick/globallegal/custody/EnterprisePrivilegeCustodyView.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterpriseEmptyListText.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterprisePrimaryActionStyle.h"
#include "Calderwick/kit/EnterpriseSurfaceCard.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/EnterpriseTintedBox.h"
#include "Calderwick/kit/StoppedByEither.h"
#include "Calderwick/kit/UserMessage.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace calderwick {

namespace {

using brannoway::EnterpriseGlobalLegalDashboard;
using brannoway::EnterpriseOutboundProject;

// Margin on all four sides of the page's column; the blocks inside it sit kGlobalLegalBlockSpacing
// apart.
constexpr int kGlobalLegalPageInset = 24;
constexpr int kGlobalLegalBlockSpacing = 18;
// Minimum height of both empty views, so an empty section keeps a visible body.
constexpr int kGlobalLegalEmptyHeight = 130;

// QString::fromStdString decodes the bytes as UTF-8; every text coming from the logic layer passes
// through here.
QString globalLegalViewText(const std::string &text)
{
    return QString::fromStdString(text);
}

// Word-wrapped label in the secondary text colour, taken from the label's own palette.
QLabel *globalLegalSecondaryLabel(const QString &text, EnterpriseTextStyle style, QWidget *parent)
{
    QLabel *label = plainLabel(text, enterpriseFont(style), parent);
    label->setWordWrap(true);
    setTextColor(label, enterpriseSecondaryText(label->palette()));
    return label;
}

} // namespace

EnterpriseGlobalLegalView::EnterpriseGlobalLegalView(WorkspaceModel *model,
                                                     EnterpriseGlobalLegalActions actions, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("EnterpriseGlobalLegalView"));
    auto *scroll = new QScrollArea(this);
    // widgetResizable keeps the content as wide as the viewport, so the figure and tile grids get
    // resize events with the visible width and choose their column counts from it.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(kGlobalLegalPageInset, kGlobalLegalPageInset, kGlobalLegalPageInset,
                               kGlobalLegalPageInset);
    column->setSpacing(kGlobalLegalBlockSpacing);
    column->addWidget(makeHeader(content));
    column->addWidget(makeBoundaryNotice(content));
    // The slot exists even without a model so the column's order stays the same; without a model
    // it is only hidden, because the custody panel reads the store through the model.
    m_custodySlot = new QWidget(content);
    m_custodySlot->setObjectName(QStringLiteral("custodySlot"));
    new QVBoxLayout(m_custodySlot);
    m_custodySlot->layout()->setContentsMargins(0, 0, 0, 0);
    if (m_model != nullptr)
        m_custodySlot->layout()->addWidget(
            new EnterprisePrivilegeCustodyView(m_model, m_actions.custody, m_custodySlot));
    else
        m_custodySlot->hide();
    column->addWidget(m_custodySlot);
    m_figures = new EnterpriseGlobalLegalFigureGrid(content);
    column->addWidget(m_figures);
    column->addWidget(makeJurisdictionSection(content));
    column->addWidget(makeProjectSection(content));
    // The stretch keeps the blocks at the top when the content is shorter than the viewport.
    column->addStretch(1);
    scroll->setWidget(content);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(scroll);

    // Before any load runs, the refresh button is enabled, the figures are hidden because there is
    // neither a dashboard nor a running load, and renderEmptyTexts runs last with m_listsLoaded
    // still false.
    renderHeaderAndNotice();
    renderFigures();
    renderJurisdictions();
    renderProjects();
    renderEmptyTexts();
}

EnterpriseGlobalLegalView::~EnterpriseGlobalLegalView() = default;

EnterpriseGlobalProjectCreateView *EnterpriseGlobalLegalView::createSheet() const
{
    // m_createSheet is a QPointer and the sheet deletes itself on close, so this reads null once
    // the sheet is gone.
    return m_createSheet;
}

EnterpriseGlobalProjectDetailView *EnterpriseGlobalLegalView::projectSheet() const
{
    // Null once the detail sheet, also deleted on close, is gone.
    return m_projectSheet;
}

QWidget *EnterpriseGlobalLegalView::makeHeader(QWidget *parent)
{
    auto *header = new QWidget(parent);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(6);
    QFont overlineFont = enterpriseFont(EnterpriseTextStyle::Caption, QFont::Bold);
    overlineFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    QLabel *overline = plainLabel(QStringLiteral("GLOBAL LEGAL OPERATIONS"), overlineFont, header);
    setTextColor(overline, EnterprisePalette::seafoam());
    titles->addWidget(overline);
    titles->addWidget(plainLabel(QStringLiteral("全球法律中心"),
                                 enterpriseFont(EnterpriseTextStyle::LargeTitle, QFont::Bold), header));
    titles->addWidget(globalLegalSecondaryLabel(
        QStringLiteral("从出海项目范围识别，到司法辖区覆盖、义务执行、证据与复核，一处管理完整链路。"),
        EnterpriseTextStyle::Body, header));

    m_refresh =
        new QPushButton(EnterpriseSymbols::icon("arrow.clockwise", palette().color(QPalette::ButtonText)),
                        QStringLiteral("刷新"), header);
    m_create =
        new QPushButton(EnterpriseSymbols::icon("plus", Qt::white), QStringLiteral("新建出海项目"), header);
    // The button is kept no smaller than the fitting size reported by the primary action style
    // applied to it.
    m_create->setMinimumSize(EnterprisePrimaryActionStyle::apply(m_create)->fittingSize());
    // renderHeaderAndNotice disables refresh while a load runs.
    connect(m_refresh, &QPushButton::clicked, this, [this] { loadAll(); });
    connect(m_create, &QPushButton::clicked, this, [this] { presentCreation(); });

    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    // Stretch 1 gives the titles the spare width, leaving both buttons at their own width on the
    // right.
    row->addLayout(titles, 1);
    row->addWidget(m_refresh, 0, Qt::AlignTop);
    row->addWidget(m_create, 0, Qt::AlignTop);
    return header;
}

QWidget *EnterpriseGlobalLegalView::makeBoundaryNotice(QWidget *parent)
{
    auto *notice = new EnterpriseTintedBox(EnterprisePalette::withOpacity(enterpriseSystemOrange(), 0.1),
                                           std::nullopt, 16, 6, parent);
    notice->setCornerRadius(14);
    QVBoxLayout *lines = notice->stack();
    auto *heading = new QHBoxLayout;
    heading->setSpacing(6);
    heading->addWidget(
        new EnterpriseSymbolView("exclamationmark.shield.fill", 16, enterpriseSystemOrange(), notice));
    heading->addWidget(
        plainLabel(QStringLiteral("外国法能力边界"), enterpriseFont(EnterpriseTextStyle::Headline), notice),
        1);
    lines->addLayout(heading);
    // Text set by renderHeaderAndNotice from coverageNoticeText of the current dashboard, whether
    // or not one has arrived.
    m_coverageNotice = plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Callout), notice);
    m_coverageNotice->setWordWrap(true);
    lines->addWidget(m_coverageNotice);
    lines->addWidget(globalLegalSecondaryLabel(
        QStringLiteral("政务办理仅提供导航并登记外部办理结果，客户端不会代替企业向政务系统自动提交。"),
        EnterpriseTextStyle::Caption, notice));
    // The page's single message line: load failures, failed project openings and dashboard
    // reloads, and the withheld-packs message all land here; it is hidden while m_error is empty.
    m_errorLine = plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Caption), notice);
    m_errorLine->setWordWrap(true);
    setTextColor(m_errorLine, enterpriseSystemRed());
    lines->addWidget(m_errorLine);
    return notice;
}

QWidget *EnterpriseGlobalLegalView::makeJurisdictionSection(QWidget *parent)
{
    // The empty view and the tile grid share this stack; renderJurisdictions shows one or the
    // other by whether any pack is shown.
    auto *content = new QWidget;
    auto *stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    m_noPacks =
        new EnterpriseContentUnavailableView("map", QStringLiteral("暂无经审核并发布的辖区包"),
                                             QStringLiteral("仍可创建 L0 项目并发起补齐任务。"), content);
    m_noPacks->setMinimumHeight(kGlobalLegalEmptyHeight);
    m_tiles = new EnterpriseJurisdictionTileGrid(content);
    stack->addWidget(m_noPacks);
    stack->addWidget(m_tiles);
    return new EnterpriseSurfaceCard(QStringLiteral("可用司法辖区包"), "map",
                                     QStringLiteral("每个专题独立显示覆盖等级；确定性外国法结论始终关闭"),
                                     content, parent);
}

QWidget *EnterpriseGlobalLegalView::makeProjectSection(QWidget *parent)
{
    // Same arrangement as the packs: renderProjects toggles the empty view and m_projectList,
    // whose layout holds the rebuilt rows.
    auto *content = new QWidget;
    auto *stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    m_noProjects = new EnterpriseContentUnavailableView(
        "airplane.departure", QStringLiteral("尚未建立出海项目"), QString(), content);
    m_noProjects->setMinimumHeight(kGlobalLegalEmptyHeight);
    m_projectList = new QWidget(content);
    auto *rows = new QVBoxLayout(m_projectList);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    stack->addWidget(m_noProjects);
    stack->addWidget(m_projectList);
    return new EnterpriseSurfaceCard(QStringLiteral("出海项目与控制缺口"), "airplane.departure",
                                     QStringLiteral("点击项目查看范围、义务、证据要求与版本"), content,
                                     parent);
}

void EnterpriseGlobalLegalView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show triggered by the application itself loads; spontaneous shows from the
    // window system, and every later show, leave reloading to the refresh button.
    if (m_shown || event->spontaneous())
        return;
    m_shown = true;
    loadAll();
}

// Loading

void EnterpriseGlobalLegalView::loadAll()
{
    // begin opens a new generation with its own stop token; a callback of an older generation
    // finds isCurrent false and applies nothing.
    const GenerationLoader::Load load = m_loader.begin();
    // Clearing the message before rendering hides the error line while the new load runs.
    m_error.reset();
    renderHeaderAndNotice();
    // With isLoading now true, the figures show, redacted while no dashboard has arrived yet.
    renderFigures();
    // One join per load, shared by the three callbacks: it takes each outcome as it comes, and
    // decision stays empty until it has an answer for the whole load.
    auto join = std::make_shared<EnterpriseGlobalLegalLoadJoin>();
    // Requested once the load is decided: the reads it no longer waits for end early.
    std::stop_source reads;
    // Each read stops when either this load is stopped or the join has decided; reads is copied
    // into every lambda, but copies of a std::stop_source share one stop state, so request_stop
    // below reaches all three tokens.
    const auto read = [this, load, join, reads](auto operation) {
        runTask(this, stoppedByEither(stoppedByEither(std::move(operation), load.stop), reads.get_token()),
                [this, generation = load.generation, join, reads](auto outcome) mutable {
                    // The outcome is handed to the join even for an old generation; only applying
                    // it is skipped.
                    join->receive(std::move(outcome));
                    if (!m_loader.isCurrent(generation))
                        return;
                    std::optional<TaskOutcome<EnterpriseGlobalLegalAnswers>> decided = join->decision();
                    if (!decided)
                        return;
                    // Once decided, for example by a failure, the reads still running are stopped
                    // rather than awaited.
                    reads.request_stop();
                    applyLoad(generation, std::move(*decided));
                });
    };
    // Three independent tasks, started in the order in which their failures are judged.
    read(m_actions.globalLegalDashboard);
    read(m_actions.globalLegalJurisdictions);
    read(m_actions.globalLegalProjects);
}

void EnterpriseGlobalLegalView::applyLoad(std::uint64_t generation,
                                          TaskOutcome<EnterpriseGlobalLegalAnswers> outcome)
{
    if (outcome.succeeded()) {
        EnterpriseGlobalLegalAnswers &answers = *outcome.value;
        m_dashboard = std::move(answers.dashboard);
        // Packs crossing the decision boundary are dropped before anything is stored, so the
        // tiles, the figures' pack count and the creation sheet never see them; one withheld pack
        // is enough for the message.
        EnterpriseShownJurisdictions shown = withholdBoundaryViolations(std::move(answers.jurisdictions));
        m_jurisdictions = std::move(shown.shown);
        if (shown.anyWithheld)
            m_error = kWithheldPacksMessage;
        m_projects = std::move(answers.projects);
        m_listsLoaded = true;
        renderJurisdictions();
        renderProjects();
    } else if (!isCancellation(outcome.error)) {
        // A failure keeps the old dashboard and lists but marks the lists unloaded, so the empty
        // texts give way to the error.
        m_error = userMessage(outcome.error).toStdString();
        m_listsLoaded = false;
    }
    // finish runs before the renders so isLoading is already false: refresh is enabled again and
    // the figures stop being placeholders.
    m_loader.finish(generation);
    renderHeaderAndNotice();
    renderFigures();
    renderEmptyTexts();
}

void EnterpriseGlobalLegalView::openProject(const std::string &id, std::function<void()> then)
{
    // Not tied to any load generation, so a full refresh does not cancel an opening in flight.
    runTask(
        this, [open = m_actions.globalLegalProject, id](std::stop_token stop) { return open(id, stop); },
        [this, then = std::move(then)](TaskOutcome<EnterpriseOutboundProject> outcome) {
            // then runs after success and failure alike.
            projectOpened(std::move(outcome));
            if (then)
                then();
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseGlobalLegalView::projectOpened(TaskOutcome<EnterpriseOutboundProject> outcome)
{
    if (outcome.succeeded())
        presentProject(std::move(*outcome.value));
    else
        showFailure(outcome.error);
}

void EnterpriseGlobalLegalView::loadDashboard()
{
    // Reloads only the dashboard, outside the loader, so it never marks the page as loading.
    runTask(
        this, [load = m_actions.globalLegalDashboard](std::stop_token stop) { return load(stop); },
        [this](TaskOutcome<EnterpriseGlobalLegalDashboard> outcome) { dashboardLoaded(std::move(outcome)); },
        WhenOwnerGone::LetFinish);
}

void EnterpriseGlobalLegalView::dashboardLoaded(TaskOutcome<EnterpriseGlobalLegalDashboard> outcome)
{
    // A failed reload keeps the previous dashboard and only sets the message line.
    if (!outcome.succeeded()) {
        showFailure(outcome.error);
        return;
    }
    m_dashboard = std::move(*outcome.value);
    renderHeaderAndNotice();
    renderFigures();
}

EnterpriseGlobalObligationRefresh EnterpriseGlobalLegalView::obligationRefresh()
{
    // The functions built here hold a QPointer to the page and copies of the actions instead of
    // this, and run inside the obligation update's task with that task's stop token.
    const QPointer<QObject> page(this);
    EnterpriseGlobalObligationRefresh refresh;
    refresh.openProject = [page, open = m_actions.globalLegalProject](const std::string &id,
                                                                      std::stop_token stop) {
        // runHereThenDeliver returns only once the page has its answer, so the references to open
        // and id are used within this call.
        runHereThenDeliver(
            page, [&open, &id](std::stop_token token) { return open(id, token); }, stop,
            [page](TaskOutcome<EnterpriseOutboundProject> outcome) {
                // Delivered to projectOpened: for the project whose sheet is already open,
                // presentProject only refreshes that sheet with the fresh copy.
                static_cast<EnterpriseGlobalLegalView *>(page.data())->projectOpened(std::move(outcome));
            });
    };
    refresh.loadDashboard = [page, load = m_actions.globalLegalDashboard](std::stop_token stop) {
        runHereThenDeliver(
            page, [&load](std::stop_token token) { return load(token); }, stop,
            [page](TaskOutcome<EnterpriseGlobalLegalDashboard> outcome) {
                static_cast<EnterpriseGlobalLegalView *>(page.data())->dashboardLoaded(std::move(outcome));
            });
    };
    return refresh;
}

void EnterpriseGlobalLegalView::showFailure(const std::exception_ptr &error)
{
    // Overwrites any earlier message; only the header and notice are redrawn, while the lists and
    // figures stay.
    m_error = userMessage(error).toStdString();
    renderHeaderAndNotice();
}

// Sheets

void EnterpriseGlobalLegalView::presentCreation()
{
    // At most one creation sheet: a second click raises the open one.
    if (m_createSheet) {
        m_createSheet->raise();
        return;
    }
    QPointer<EnterpriseGlobalLegalView> page(this);
    // The sheet gets the packs as currently shown, after withholding; the callback checks that the
    // page still exists before handing over the project.
    m_createSheet = makeEnterpriseGlobalProjectCreateView(
        m_jurisdictions, m_actions.createGlobalLegalProject,
        [page](EnterpriseOutboundProject project) {
            if (page)
                page->projectCreated(std::move(project));
        },
        this);
    // Deleted on close, which resets m_createSheet to null, so the next click builds a fresh
    // sheet.
    m_createSheet->setAttribute(Qt::WA_DeleteOnClose);
    m_createSheet->show();
}

void EnterpriseGlobalLegalView::projectCreated(EnterpriseOutboundProject project)
{
    if (m_createSheet)
        m_createSheet->close();
    // Copied first, since project is moved into the list on the next line.
    const std::string id = project.id;
    // Added at the front without a reload, so the new project shows first at once.
    m_projects.insert(m_projects.begin(), std::move(project));
    renderProjects();
    // The fresh read of the project presents its sheet; the dashboard is read again only after
    // that, and only while the page still exists.
    openProject(id, [page = QPointer<EnterpriseGlobalLegalView>(this)] {
        if (page)
            page->loadDashboard();
    });
}

void EnterpriseGlobalLegalView::presentProject(EnterpriseOutboundProject project)
{
    m_selectedProject = std::move(project);
    // A fresher copy of the project shown redraws its sheet; another project replaces it.
    if (m_projectSheet && m_projectSheet->project().id == m_selectedProject->id) {
        m_projectSheet->setProject(*m_selectedProject);
        return;
    }
    if (m_projectSheet) {
        // Disconnected before closing, since closing the old dialog emits finished, and its
        // handler would reset m_selectedProject, which already holds the new project.
        m_projectSheet->disconnect(this);
        m_projectSheet->close();
    }
    auto *sheet = new EnterpriseGlobalProjectDetailView(
        m_model, *m_selectedProject, m_actions.obligationUpdate(m_selectedProject->id, obligationRefresh()),
        this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setModal(true);
    sheet->setObjectName(QStringLiteral("projectSheet"));
    // The selection lasts only while the sheet is open.
    connect(sheet, &QDialog::finished, this, [this] { m_selectedProject.reset(); });
    m_projectSheet = sheet;
    sheet->show();
}

// Rendering

void EnterpriseGlobalLegalView::renderHeaderAndNotice()
{
    m_refresh->setEnabled(!isLoading());
    m_coverageNotice->setText(globalLegalViewText(coverageNoticeText(m_dashboard)));
    m_errorLine->setText(m_error ? globalLegalViewText(*m_error) : QString());
    m_errorLine->setVisible(m_error.has_value());
}

void EnterpriseGlobalLegalView::renderFigures()
{
    // Without any dashboard the figures stand only as placeholders while one loads: after a
    // failed load, zeros beside the error would read as real counts.
    m_figures->setVisible(m_dashboard.has_value() || isLoading());
    // Placeholders are redacted only while a load runs with no dashboard yet; the pack count
    // passed is that of the shown packs, after withholding.
    m_figures->setFigures(globalLegalFigures(m_dashboard, m_jurisdictions.size()),
                          isLoading() && !m_dashboard);
}

void EnterpriseGlobalLegalView::renderEmptyTexts()
{
    // In the constructor and applyLoad this runs after renderJurisdictions and renderProjects, so
    // it acts on the visibility they set.
    showEmptyListText(m_noPacks, !m_listsLoaded);
    showEmptyListText(m_noProjects, !m_listsLoaded);
}

void EnterpriseGlobalLegalView::renderJurisdictions()
{
    m_noPacks->setVisible(m_jurisdictions.empty());
    m_tiles->setVisible(!m_jurisdictions.empty());
    // The vector is passed by value, so the grid keeps its own copy of the packs.
    m_tiles->setPacks(m_jurisdictions);
}

void EnterpriseGlobalLegalView::renderProjects()
{
    // Rows are rebuilt from scratch on every call; deleting a row also takes it out of
    // m_projectList's layout.
    for (EnterpriseGlobalProjectRow *row : m_rows)
        delete row;
    m_rows.clear();
    m_noProjects->setVisible(m_projects.empty());
    m_projectList->setVisible(!m_projects.empty());
    // Rows are keyed by position: two projects may share an identifier.
    for (std::size_t index = 0; index < m_projects.size(); ++index) {
        const EnterpriseOutboundProject &project = m_projects[index];
        auto *row = new EnterpriseGlobalProjectRow(
            project, m_actions.openLegalIDE, [this, id = project.id] { openProject(id); }, m_projectList);
        row->setObjectName(QStringLiteral("projectRow.%1").arg(index));
        m_projectList->layout()->addWidget(row);
        row->show();
        m_rows.push_back(row);
    }
}

} // namespace calderwick
