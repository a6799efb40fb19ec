/*
 * Builds and runs the window shown once signed in: a splitter with a sidebar of section items on
 * one side and a detail column on the other. The detail column holds the toolbar, the header, the
 * error banner and a host for the current section's screen. Every WorkspaceModel::changed runs
 * applyState, which rebuilds the sidebar items when the offered sections change, updates health,
 * enterprise name, sync status, toolbar and banner, and follows new legal IDE requests. Every
 * change of selection goes through setSelection, which marks the sidebar and header. Only when the
 * shown section changes does it replace the section screen through makeSectionScreen. Refresh and
 * logout run the store's actions as tasks whose outcome the store publishes itself.
 */
#include "EnterpriseShellView.h"

#include "Brannoway/session/EnterpriseSessionSlice.h"

#include "Calderwick/kit/EnterpriseAccessibility.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseSidebarItem.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseSyncStatus.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/WorkspaceModel.h"
#include "Calderwick/shell/EnterpriseSectionScreens.h"
#include "Calderwick/shell/EnterpriseShellParts.h"

#include <QAction>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include <chrono>

namespace calderwick {

namespace {

// The sidebar never gets narrower than this, and the splitter below cannot collapse it.
constexpr int kSidebarMinimumWidth = 220;
// Length of the fade that a newly shown section screen plays.
constexpr int kTransitionMilliseconds = 340;

/// The thin material behind the sidebar.
QColor sidebarFill(const QPalette &palette)
{
    // Mixes the text colour into the window background with factor 0.045, more than barFill's
    // 0.02, so the sidebar sets itself further apart in both light and dark palettes.
    return enterpriseMixedColor(enterpriseWindowBackground(palette), palette.color(QPalette::WindowText),
                                0.045);
}

/// The bar material behind the detail header.
QColor barFill(const QPalette &palette)
{
    return enterpriseMixedColor(enterpriseWindowBackground(palette), palette.color(QPalette::WindowText),
                                0.02);
}

QLabel *shellSecondaryLabel(const QString &text, QWidget *parent)
{
    // Secondary text in the caption style, used for the small labels of the sidebar and the
    // header's subtitle.
    return secondaryTextLabel(text, enterpriseFont(EnterpriseTextStyle::Caption), parent);
}

} // namespace

std::vector<EnterpriseSection>
enterpriseAvailableSections(const std::optional<brannoway::EnterpriseProfile> &profile)
{
    // With no profile, or with a profile whose user is not the owner, Employees is left out.
    const bool owner = profile && profile->isOwner();
    std::vector<EnterpriseSection> sections;
    // Keeps the order of kEnterpriseSections; Employees is the only section ever dropped.
    for (const EnterpriseSection section : kEnterpriseSections) {
        if (section != EnterpriseSection::Employees || owner)
            sections.push_back(section);
    }
    return sections;
}

EnterpriseShellView::EnterpriseShellView(WorkspaceModel *model, EnterpriseShellActions actions,
                                         QWidget *parent)
    : QWidget(parent)
    , EnterpriseScreenWiring(model, std::move(actions))
{
    setObjectName(QStringLiteral("EnterpriseShellView"));
    // A request made before the shell existed is not a new one.
    if (const auto &intent = m_model->slice<brannoway::EnterpriseLegalIDESlice>().legalIDEIntent)
        m_legalIDEIntentID = intent->id;

    // The sidebar sits at index 0 with stretch 0 and keeps its width; the detail column at index 1
    // takes any extra width.
    auto *split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("shellSplit"));
    // Neither pane can be dragged down to nothing, and the handle between them is one pixel wide.
    split->setChildrenCollapsible(false);
    split->setHandleWidth(1);
    split->addWidget(buildSidebar());
    split->addWidget(buildDetail());
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);

    // Connected before the first applyState, so every later change of the model reaches the view.
    connect(m_model, &WorkspaceModel::changed, this, [this] { applyState(); });
    // The first applyState creates the sidebar items, which markSelection then marks. Because the
    // intent id was seeded above, this pass does not jump to the legal IDE for a request that
    // already existed. showSectionScreen(false) builds the home screen without the fade.
    applyState();
    markSelection();
    showSectionScreen(false);
}

EnterpriseShellView::~EnterpriseShellView() = default;

EnterpriseSection EnterpriseShellView::shownSection() const
{
    // Without a selection the home page is shown.
    return m_selection.value_or(EnterpriseSection::Dashboard);
}

void EnterpriseShellView::setSelection(std::optional<EnterpriseSection> selection)
{
    // An unchanged selection returns early, so the screen and its state are kept.
    if (selection == m_selection)
        return;
    // Taken before the change. Going from no selection to Dashboard marks the item but keeps the
    // screen, since both show the home page.
    const EnterpriseSection shownBefore = shownSection();
    m_selection = selection;
    markSelection();
    if (shownSection() != shownBefore)
        showSectionScreen(true);
}

QWidget *EnterpriseShellView::buildSidebar()
{
    // Stacks, from top to bottom: the header, the scrolling section list (which takes the extra
    // height), a one-pixel separator and the current enterprise block.
    auto *sidebar = new ShellPanel(sidebarFill, this);
    sidebar->setObjectName(QStringLiteral("shellSidebar"));
    sidebar->setMinimumWidth(kSidebarMinimumWidth);
    auto *layout = flushColumn(sidebar, 0);
    layout->addWidget(buildCompanyHeader(sidebar));
    layout->addWidget(buildSectionList(sidebar), 1);
    auto *divider = new ShellPanel([](const QPalette &) { return EnterprisePalette::separator(); }, sidebar);
    divider->setFixedHeight(1);
    layout->addWidget(divider);
    layout->addWidget(buildCurrentEnterprise(sidebar));
    return sidebar;
}

QWidget *EnterpriseShellView::buildCompanyHeader(QWidget *sidebar)
{
    auto *header = new QWidget(sidebar);
    header->setObjectName(QStringLiteral("companyHeader"));
    auto *layout = paddedColumn(header, 18, 14);

    auto *brand = new QHBoxLayout;
    brand->setSpacing(12);
    brand->addWidget(
        new EnterpriseSymbolView("building.2.crop.circle.fill", 36, EnterprisePalette::accent(), header));
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(
        plainLabel(QStringLiteral("Quorvane企业版"), enterpriseFont(EnterpriseTextStyle::Headline), header));
    names->addWidget(shellSecondaryLabel(QStringLiteral("Legal operations"), header));
    brand->addLayout(names, 1);
    layout->addLayout(brand);

    // One line of caption text; applyStatus sets its symbol, text and colour on every state
    // change.
    m_health = new ShellSymbolLabel(enterpriseFont(EnterpriseTextStyle::Caption, QFont::DemiBold), 1, header);
    m_health->setObjectName(QStringLiteral("serviceHealth"));
    layout->addWidget(m_health);
    return header;
}

QWidget *EnterpriseShellView::buildSectionList(QWidget *sidebar)
{
    auto *scroll = new QScrollArea(sidebar);
    scroll->setObjectName(QStringLiteral("sectionScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *list = new QWidget(scroll);
    list->setObjectName(QStringLiteral("sectionList"));
    // Items are inserted above the stretch added below, which keeps them packed at the top of the
    // list.
    m_itemLayout = new QVBoxLayout(list);
    m_itemLayout->setContentsMargins(8, 0, 8, 8);
    m_itemLayout->setSpacing(4);
    m_itemLayout->addStretch(1);
    scroll->setWidget(list);
    // The sidebar's own fill shows through.
    scroll->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);
    return scroll;
}

QWidget *EnterpriseShellView::buildCurrentEnterprise(QWidget *sidebar)
{
    auto *block = new QWidget(sidebar);
    block->setObjectName(QStringLiteral("currentEnterprise"));
    auto *layout = paddedColumn(block, 16, 6);
    layout->addWidget(shellSecondaryLabel(QStringLiteral("当前企业"), block));
    // Limited to one line, so a long enterprise name is elided rather than wrapped.
    m_enterpriseName = new LineLimitedLabel(1, enterpriseFont(EnterpriseTextStyle::Headline), block);
    m_enterpriseName->setObjectName(QStringLiteral("enterpriseName"));
    layout->addWidget(m_enterpriseName);
    m_sidebarStatus = new EnterpriseSyncStatus(block);
    m_sidebarStatus->setObjectName(QStringLiteral("sidebarSyncStatus"));
    layout->addWidget(m_sidebarStatus, 0, Qt::AlignLeft);
    return block;
}

QWidget *EnterpriseShellView::buildDetail()
{
    // Toolbar, header and banner sit on top; the screen host below them gets all the remaining
    // height.
    auto *detail = new ShellPanel(enterpriseWindowBackground, this);
    detail->setObjectName(QStringLiteral("shellDetail"));
    auto *layout = flushColumn(detail, 0);
    layout->addWidget(buildToolbar(detail));
    layout->addWidget(buildHeader(detail));
    layout->addWidget(buildBanner(detail));
    // The host stays for the shell's lifetime; only the screen inside it is replaced.
    m_screenHost = new QWidget(detail);
    m_screenHost->setObjectName(QStringLiteral("sectionContent"));
    m_screenLayout = flushColumn(m_screenHost, 0);
    layout->addWidget(m_screenHost, 1);
    return detail;
}

QToolBar *EnterpriseShellView::buildToolbar(QWidget *detail)
{
    auto *toolbar = new QToolBar(detail);
    toolbar->setObjectName(QStringLiteral("shellToolbar"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolbar->setIconSize(QSize(16, 16));
    auto *spacer = new QWidget(toolbar);
    // The expanding spacer pushes the two actions to the right end of the toolbar.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar->addWidget(spacer);

    // Starts without text or icon; applyStatus sets both on every state change.
    m_refresh = toolbar->addAction(QString());
    m_refresh->setObjectName(QStringLiteral("refreshAction"));
    connect(m_refresh, &QAction::triggered, this, [this] { startRefresh(); });
    m_signOut = toolbar->addAction(
        EnterpriseSymbols::icon("rectangle.portrait.and.arrow.right", palette().color(QPalette::ButtonText)),
        QStringLiteral("退出登录"));
    m_signOut->setObjectName(QStringLiteral("signOutAction"));
    connect(m_signOut, &QAction::triggered, this, [this] { startLogout(); });
    // widgetForAction finds the buttons only after both actions have been added.
    toolbar->widgetForAction(m_refresh)->setObjectName(QStringLiteral("refreshButton"));
    toolbar->widgetForAction(m_signOut)->setObjectName(QStringLiteral("signOutButton"));
    return toolbar;
}

QWidget *EnterpriseShellView::buildHeader(QWidget *detail)
{
    auto *header = new ShellPanel(barFill, detail);
    header->setObjectName(QStringLiteral("workspaceHeader"));
    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(16);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    m_subtitle = shellSecondaryLabel(QString(), header);
    m_subtitle->setObjectName(QStringLiteral("sectionSubtitle"));
    m_title = plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Title2, QFont::DemiBold), header);
    m_title->setObjectName(QStringLiteral("sectionTitle"));
    titles->addWidget(m_subtitle);
    titles->addWidget(m_title);
    layout->addLayout(titles);
    layout->addStretch(1);
    m_headerStatus = new EnterpriseSyncStatus(header);
    m_headerStatus->setObjectName(QStringLiteral("headerSyncStatus"));
    layout->addWidget(m_headerStatus, 0, Qt::AlignVCenter);
    return header;
}

QWidget *EnterpriseShellView::buildBanner(QWidget *detail)
{
    // The banner's fill is the system orange at 10% opacity and does not depend on the palette.
    m_banner = new ShellPanel(
        [](const QPalette &) { return EnterprisePalette::withOpacity(enterpriseSystemOrange(), 0.1); },
        detail);
    m_banner->setObjectName(QStringLiteral("errorBanner"));
    auto *layout = new QHBoxLayout(m_banner);
    layout->setContentsMargins(22, 9, 22, 9);
    layout->setSpacing(10);
    m_bannerText = new ShellSymbolLabel(enterpriseFont(EnterpriseTextStyle::Caption), 2, m_banner);
    m_bannerText->setObjectName(QStringLiteral("errorText"));
    layout->addWidget(m_bannerText, 1);
    layout->addSpacing(8);
    m_retry = new QPushButton(QStringLiteral("再次同步"), m_banner);
    m_retry->setObjectName(QStringLiteral("retryButton"));
    m_retry->setFont(enterpriseFont(EnterpriseTextStyle::Caption));
    m_retry->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Retry starts the same refresh as the toolbar's action.
    connect(m_retry, &QPushButton::clicked, this, [this] { startRefresh(); });
    layout->addWidget(m_retry, 0, Qt::AlignVCenter);
    // Hidden until applyStatus finds a last error.
    m_banner->hide();
    return m_banner;
}

void EnterpriseShellView::applyState()
{
    // One snapshot feeds all three updates, so they all read the same state.
    const brannoway::EnterpriseWorkspaceState &state = m_model->snapshot().state;
    applyOfferedSections(state.get<brannoway::EnterpriseSessionSlice>().profile);
    applyStatus(state);
    // Runs last, so the sidebar items already match the profile when a legal IDE request changes
    // the selection.
    followLegalIDEIntent(state.get<brannoway::EnterpriseLegalIDESlice>());
}

void EnterpriseShellView::applyOfferedSections(const std::optional<brannoway::EnterpriseProfile> &profile)
{
    std::vector<EnterpriseSection> offered = enterpriseAvailableSections(profile);
    // An unchanged list keeps the existing items.
    if (offered == m_offered)
        return;
    m_offered = std::move(offered);
    // Each old item leaves the layout and is hidden at once, but it is deleted only from the event
    // loop.
    for (EnterpriseSidebarItem *item : m_items) {
        m_itemLayout->removeWidget(item);
        item->hide();
        item->deleteLater();
    }
    m_items.clear();
    QWidget *list = m_itemLayout->parentWidget();
    for (const EnterpriseSection section : m_offered) {
        // A new item starts marked when it is the current selection, and selects its own section
        // when clicked.
        auto *item = new EnterpriseSidebarItem(
            sectionTitle(section), sectionSymbol(section), m_selection == section,
            [this, section] { setSelection(section); }, list);
        item->setObjectName(sectionObjectName("sidebarItem.", section));
        // Inserted at its own index, before the trailing stretch, so the items follow the order
        // offered.
        m_itemLayout->insertWidget(static_cast<int>(m_items.size()), item);
        m_items.push_back(item);
    }
}

void EnterpriseShellView::applyStatus(const brannoway::EnterpriseWorkspaceState &workspaceState)
{
    const auto &dashboard = workspaceState.get<brannoway::EnterpriseDashboardSlice>();
    const auto &state = workspaceState.get<brannoway::EnterpriseStoreStatus>();
    const auto &profile = workspaceState.get<brannoway::EnterpriseSessionSlice>().profile;
    // Counts as healthy only when a health report exists and says so. With no report yet, the
    // pending state is shown in secondary text.
    if (dashboard.serviceHealth && dashboard.serviceHealth->isHealthy())
        m_health->setContent("checkmark.shield.fill", QStringLiteral("线上服务可达"),
                             EnterprisePalette::seafoam());
    else
        m_health->setContent("clock.badge.questionmark", QStringLiteral("服务状态待检测"),
                             enterpriseSecondaryText(palette()));
    // Without a profile, a fixed label is shown in place of the name.
    m_enterpriseName->setFullText(profile ? QString::fromStdString(profile->displayName())
                                          : QStringLiteral("已连接企业"));
    // Both sync status widgets receive the same store status and dashboard.
    for (EnterpriseSyncStatus *status : {m_sidebarStatus, m_headerStatus})
        status->setStatus(state, dashboard);

    const QColor ink = palette().color(QPalette::ButtonText);
    m_refresh->setText(state.isRefreshing ? QStringLiteral("正在同步") : QStringLiteral("刷新真实数据"));
    m_refresh->setIcon(
        EnterpriseSymbols::icon(state.isRefreshing ? "arrow.triangle.2.circlepath" : "arrow.clockwise", ink));
    // Disabled while a refresh runs, with the text and icon switched to the syncing form.
    m_refresh->setEnabled(!state.isRefreshing);

    // An error that is present but empty counts as no failure and hides the banner.
    const bool failed = state.lastError && !state.lastError->empty();
    // The banner text is replaced only on failure; while hidden, the banner keeps its last
    // message.
    if (failed)
        m_bannerText->setContent("exclamationmark.triangle.fill", QString::fromStdString(*state.lastError),
                                 enterpriseSystemOrange());
    m_banner->setVisible(failed);
    // Retry is disabled during a refresh, so a visible banner cannot start a second one from here.
    m_retry->setEnabled(!state.isRefreshing);
}

void EnterpriseShellView::followLegalIDEIntent(const brannoway::EnterpriseLegalIDESlice &state)
{
    // Stays empty when there is no request. Going from a request to none updates the stored id
    // without switching sections.
    std::optional<std::string> id;
    if (state.legalIDEIntent)
        id = state.legalIDEIntent->id;
    if (id == m_legalIDEIntentID)
        return;
    m_legalIDEIntentID = std::move(id);
    // Every request carries a new identifier, so asking again for the same entity switches too;
    // a request that goes away leaves the section as it is.
    if (m_legalIDEIntentID)
        setSelection(EnterpriseSection::LegalIDE);
}

void EnterpriseShellView::markSelection()
{
    // m_items and m_offered run parallel, index for index, as applyOfferedSections builds them. A
    // selection that is not offered marks no item.
    for (std::size_t index = 0; index < m_items.size(); ++index)
        m_items[index]->setSelected(m_selection == m_offered[index]);
    // The header follows the shown section, so with no selection it shows the home page's title.
    const EnterpriseSection shown = shownSection();
    m_title->setText(sectionTitle(shown));
    m_subtitle->setText(sectionSubtitle(shown));
}

void EnterpriseShellView::showSectionScreen(bool animated)
{
    // Null only on the first call, from the constructor.
    if (m_screen != nullptr) {
        // Deleted from the event loop: the change may come from a button of the old screen.
        m_screenLayout->removeWidget(m_screen);
        m_screen->hide();
        m_screen->deleteLater();
    }
    // The screen's callback holds a QPointer, so a call after the shell is gone does nothing.
    const QPointer<EnterpriseShellView> shell(this);
    m_screen = makeSectionScreen(
        shownSection(), m_model,
        [shell](EnterpriseSection section) {
            if (shell)
                shell->setSelection(section);
        },
        m_screenHost);
    // The new screen fills the host's column layout.
    m_screenLayout->addWidget(m_screen);
    m_screen->show();
    // The fade is skipped for the first screen and whenever reduced motion is asked for.
    if (animated && !EnterpriseAccessibility::instance().reduceMotion())
        fadeIn(m_screen);
}

void EnterpriseShellView::fadeIn(QWidget *screen)
{
    // The effect belongs to the screen, and the animation is parented to it, so both go with the
    // screen if it is dropped in the middle of the fade.
    auto *effect = new QGraphicsOpacityEffect(screen);
    effect->setOpacity(0.0);
    screen->setGraphicsEffect(effect);
    auto *animation = new QPropertyAnimation(effect, "opacity", screen);
    animation->setDuration(kTransitionMilliseconds);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    // OutCubic makes the opacity rise quickly at first and settle towards the end.
    animation->setEasingCurve(QEasingCurve::OutCubic);
    // Once in, the screen draws without the effect again (it would also flatten any effect of
    // the screen's own children).
    connect(
        animation, &QPropertyAnimation::finished, screen, [screen] { screen->setGraphicsEffect(nullptr); },
        Qt::QueuedConnection);
    // DeleteWhenStopped frees the animation once it ends. The queued handler removes the effect
    // only after the finished signal has returned, because setGraphicsEffect(nullptr) deletes the
    // effect that the animation targets.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Started with WhenOwnerGone::LetFinish, and the empty handler ignores the outcome.
void EnterpriseShellView::startRefresh()
{
    // The store joins a reload that is already running; it publishes the outcome itself.
    runTask(
        this, m_actions.refresh, [](TaskOutcome<void> /*outcome*/) {}, WhenOwnerGone::LetFinish);
}

// Run the same way as startRefresh, with WhenOwnerGone::LetFinish and an outcome that is ignored.
void EnterpriseShellView::startLogout()
{
    // Whatever the outcome, the store shows it: signed out, or signed in with the revocation
    // message as the last error. The error itself has nothing to add.
    runTask(
        this, m_actions.logout, [](TaskOutcome<void> /*outcome*/) {}, WhenOwnerGone::LetFinish);
}

} // namespace calderwick
