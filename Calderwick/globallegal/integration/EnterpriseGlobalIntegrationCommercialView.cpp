/*
 * Builds the Qt screen of the integration and commercial register on top of the shared register
 * panel. The constructor builds the owner gate, boundary notice, error line, action bar, five
 * group boxes and the event block, then gives the panel its load steps and draws once. Each stored
 * list redraws every group and event line from `m_lists` through `f22Groups` and `f22EventLines`,
 * removing the old row widgets first. Writes start only in `present`, which opens one control
 * sheet at a time; the sheet's submit closure calls back into `submit`, whose work runs
 * `f22Perform` with the project id.
 */
#include "EnterpriseGlobalIntegrationCommercialView.h"

#include "Calderwick/globallegal/integration/EnterpriseGlobalIntegrationCommercialActions.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetRow.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/EnterpriseTintedBox.h"
#include "Calderwick/kit/Utf8Text.h"
#include "Calderwick/registers/RegisterRowWidget.h"
#include "Calderwick/registers/RegisterTextLines.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace calderwick {

namespace {

// Caption style shared by the notice, each group's empty text, the events note and every row's
// detail: word-wrapped, in the palette's secondary text colour.
QLabel *integrationCaption(const QString &text, QWidget *parent)
{
    QLabel *label = plainLabel(text, enterpriseFont(EnterpriseTextStyle::Caption), parent);
    label->setWordWrap(true);
    setTextColor(label, enterpriseSecondaryText(label->palette()));
    return label;
}

/// The create menu's items and the sheets they open.
struct MenuItem
{
    const char *title;
    F22Sheet::Mode mode;
};
// Menu order follows this array; every item opens a creating sheet of its mode, so none opens a
// versioned reason.
constexpr std::array<MenuItem, 5> kMenuItems{{{"集成应用", F22Sheet::Mode::Application},
                                              {"连接器绑定", F22Sheet::Mode::Connector},
                                              {"Webhook 订阅", F22Sheet::Mode::Webhook},
                                              {"开放 API 收件", F22Sheet::Mode::Receipt},
                                              {"商业权益", F22Sheet::Mode::Entitlement}}};

/// How the register loads and answers a change of rights.
RegisterPanelRules integrationRules()
{
    // RedrawOnly makes a change of rights redraw instead of reload; the two flags ask the panel to
    // empty the lists on a failed or unreadable load, so old rows do not sit beside the failure
    // text.
    return {.rights = RegisterRightsRule::RedrawOnly,
            .failureText = std::string(kF22LoadFailure),
            .failureEmpties = true,
            .unreadableLoadEmpties = true};
}

} // namespace

EnterpriseGlobalIntegrationCommercialView::EnterpriseGlobalIntegrationCommercialView(
    std::string projectID, bool canRead, bool canWrite, EnterpriseGlobalIntegrationCommercialActions actions,
    QWidget *parent)
    : RegisterPanel(std::move(projectID), canRead, canWrite, integrationRules(), parent)
    , m_actions(std::move(actions))
{
    RegisterPanelFrame made =
        buildFrame({.gateSymbol = "person.badge.key",
                    .gateTitle = QStringLiteral("仅企业主可访问"),
                    .gateDescription = QStringLiteral("企业子账号不会发出任何 F22 请求。")});
    QWidget *content = made.content;
    // The notice must be in `made` before `setFrame`, because `boundaryNotice()` reads it back
    // from `frame()`.
    made.notice = buildNotice(content);
    setFrame(made);
    made.column->addWidget(made.notice);
    made.column->addWidget(made.errorLine);
    made.column->addWidget(buildActionBar(content));
    // Box `i` is later filled from the `i`-th group of `f22Groups`, so `m_groups` and that array
    // must keep the same order.
    for (std::size_t index = 0; index < m_groups.size(); ++index)
        made.column->addWidget(buildGroup(index, content));
    made.column->addWidget(buildEvents(content));
    made.column->addStretch(1);
    setLoadSteps(loadSteps());
    render();
}

QWidget *EnterpriseGlobalIntegrationCommercialView::buildNotice(QWidget *parent)
{
    // Orange tint at 9% opacity with a 12 px corner radius marks the boundary notice apart from
    // the grey row cards.
    auto *notice = new EnterpriseTintedBox(EnterprisePalette::withOpacity(enterpriseSystemOrange(), 0.09),
                                           std::nullopt, 12, 4, parent);
    notice->setCornerRadius(12);
    auto *title = new QHBoxLayout;
    title->setSpacing(6);
    const QColor text = palette().color(QPalette::WindowText);
    title->addWidget(new EnterpriseSymbolView("lock.shield", 16, text, notice));
    title->addWidget(
        plainLabel(QStringLiteral("F22 受控边界"), enterpriseFont(EnterpriseTextStyle::Headline), notice));
    title->addStretch(1);
    notice->stack()->addLayout(title);
    QLabel *scope = plainLabel(
        QStringLiteral("界面仅记录申请、待复核、已撤销或停用状态；只保存受控代码与 SHA-256 元数据。"),
        enterpriseFont(EnterpriseTextStyle::Caption), notice);
    scope->setWordWrap(true);
    notice->stack()->addWidget(scope);
    notice->stack()->addWidget(
        integrationCaption(QStringLiteral("客户端不签发凭证、不调用外部连接器、不发送 "
                                          "Webhook、不创建业务对象，也不激活权益、账单、支付或使用量记录。"),
                           notice));
    return notice;
}

QWidget *EnterpriseGlobalIntegrationCommercialView::buildActionBar(QWidget *parent)
{
    auto *bar = new QWidget(parent);
    const QColor text = palette().color(QPalette::ButtonText);
    m_refresh =
        new QPushButton(EnterpriseSymbols::icon("arrow.clockwise", text), QStringLiteral("刷新"), bar);
    m_refresh->setAutoDefault(false);
    // `renderOwnFrame` disables this button while a load runs, so a click starts a load only when
    // none is running.
    connect(m_refresh, &QPushButton::clicked, this, [this] { load(); });
    m_create = new QToolButton(bar);
    m_create->setText(QStringLiteral("新建申请"));
    m_create->setIcon(EnterpriseSymbols::icon("plus", text));
    m_create->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // InstantPopup makes a press open the menu at once; the button has no default action of its
    // own.
    m_create->setPopupMode(QToolButton::InstantPopup);
    m_createMenu = new QMenu(m_create);
    for (const MenuItem &item : kMenuItems) {
        QAction *action = m_createMenu->addAction(QString::fromUtf8(item.title));
        connect(action, &QAction::triggered, this,
                [this, mode = item.mode] { present(F22Sheet::creating(mode)); });
    }
    m_create->setMenu(m_createMenu);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_refresh);
    layout->addStretch(1);
    layout->addWidget(m_create);
    return bar;
}

QWidget *EnterpriseGlobalIntegrationCommercialView::buildGroup(std::size_t index, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(6);
    // `at` throws for an index of 5 or more; the constructor passes only 0 to 4.
    Group &group = m_groups.at(index);
    group.header = plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Headline), box);
    // `renderLists` shows this caption only while the group has no rows.
    group.empty = integrationCaption(QStringLiteral("暂无记录"), box);
    group.rows = new QVBoxLayout;
    group.rows->setSpacing(6);
    column->addWidget(group.header);
    column->addWidget(group.empty);
    column->addLayout(group.rows);
    return box;
}

QWidget *EnterpriseGlobalIntegrationCommercialView::buildEvents(QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    m_eventHeader = plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Headline), box);
    column->addWidget(m_eventHeader);
    column->addWidget(integrationCaption(
        QStringLiteral("只显示资源类型、版本、事件类型、SHA-256 与时间，不读取 snapshot 正文。"), box));
    m_eventRows = new QVBoxLayout;
    m_eventRows->setSpacing(6);
    column->addLayout(m_eventRows);
    return box;
}

// Loading

std::vector<RegisterPanelStep> EnterpriseGlobalIntegrationCommercialView::loadSteps()
{
    const std::string &project = projectID();
    std::vector<RegisterPanelStep> steps;
    // Applications go first, at index 0, which is the index `stepAfter` answers to. Receipts are
    // absent here because they need an application id, not the project's.
    steps.push_back(
        registerPanelList(m_lists, &F22Lists::applications, m_actions.applications.list, project));
    steps.push_back(registerPanelList(m_lists, &F22Lists::connectors, m_actions.connectors.list, project));
    steps.push_back(registerPanelList(m_lists, &F22Lists::webhooks, m_actions.webhooks.list, project));
    steps.push_back(
        registerPanelList(m_lists, &F22Lists::entitlements, m_actions.entitlements.list, project));
    steps.push_back(registerPanelList(m_lists, &F22Lists::events, m_actions.listEvents, project));
    return steps;
}

std::optional<RegisterPanelStep> EnterpriseGlobalIntegrationCommercialView::stepAfter(std::size_t index)
{
    // Only index 0 yields an extra step; any other index yields none.
    if (index > 0)
        return std::nullopt;
    // The applications are this load's: only the newest load stores them.
    if (!m_lists.applications.empty()) {
        // Receipts come from the first stored application only. With applications [a1, a2], only
        // a1's receipts are listed.
        return registerPanelList(m_lists, &F22Lists::receipts, m_actions.receipts.list,
                                 m_lists.applications.front().id);
    }
    // With no application there is nothing to list receipts under, so the step empties them
    // instead of keeping the previous load's.
    return registerPanelSet([this] { m_lists.receipts.clear(); });
}

void EnterpriseGlobalIntegrationCommercialView::stored(int)
{
    // Whichever list arrived, everything is redrawn from `m_lists`; the group number is unused.
    renderLists();
}

void EnterpriseGlobalIntegrationCommercialView::clearLists()
{
    // All six lists are reset together, then redrawn, so every group shows its empty caption.
    m_lists = F22Lists{};
    renderLists();
}

// Writes

std::optional<F22Work>
EnterpriseGlobalIntegrationCommercialView::submit(const F22Submission &submission) const
{
    // Rights are checked when the sheet submits, not only when it opened, because they can change
    // while it is open.
    if (!canWrite())
        return std::nullopt;
    // The closure copies the actions, project id and submission and captures no pointer to the
    // view.
    return [actions = m_actions, project = projectID(), submission](std::stop_token stop) {
        f22Perform(actions, project, submission, std::move(stop));
    };
}

void EnterpriseGlobalIntegrationCommercialView::present(const F22Sheet &sheet)
{
    // Only one sheet at a time: a second `present` while one is open does nothing.
    if (m_sheet.isOpen() || !canWrite())
        return;
    // If the view is destroyed while the description still lives, the QPointer is null and the
    // closure returns none, which the sheet treats as no write.
    const QPointer<EnterpriseGlobalIntegrationCommercialView> self(this);
    std::shared_ptr<const RegisterDescription> description =
        f22ControlDescription(sheet, [self](const F22Submission &submission) -> std::optional<F22Work> {
            return self ? self->submit(submission) : std::nullopt;
        });
    auto *view = new EnterpriseF22ControlSheet(
        std::move(description), f22ControlTarget(sheet), projectID(),
        [applications = f22ApplicationLinks(m_lists.applications)](const std::string &) {
            return applications;
        },
        [this] { load(); }, this);
    m_sheet.open(this, sheet, view);
}

// Drawing

void EnterpriseGlobalIntegrationCommercialView::render()
{
    renderFrame();
    renderLists();
}

void EnterpriseGlobalIntegrationCommercialView::renderOwnFrame()
{
    m_refresh->setEnabled(!isLoading());
    // Without write permission the create menu is hidden; `present` checks the same right again.
    m_create->setVisible(canWrite());
}

void EnterpriseGlobalIntegrationCommercialView::renderLists()
{
    // `canWrite` is passed so that rows carry buttons only with write permission.
    const std::array<F22Group, 5> groups = f22Groups(m_lists, canWrite());
    for (std::size_t index = 0; index < groups.size(); ++index) {
        Group &group = m_groups.at(index);
        // Old row widgets go before new ones are added, and `shown` is emptied at the same step so
        // it always matches the layout.
        clearRegisterRows(group.rows);
        group.shown.clear();
        group.header->setText(QString::fromStdString(groups.at(index).header));
        group.empty->setVisible(groups.at(index).rows.empty());
        for (const F22Row &row : groups.at(index).rows)
            group.shown.push_back(addRow(group, row));
    }
    clearRegisterRows(m_eventRows);
    m_eventLines.clear();
    m_eventHeader->setText(QString::fromStdString(f22EventHeader(m_lists)));
    // Event widgets are parented to the events box, which is the header's parent.
    QWidget *owner = m_eventHeader->parentWidget();
    for (const F22EventLines &event : f22EventLines(m_lists)) {
        auto *lines = new QWidget(owner);
        auto *column = new QVBoxLayout(lines);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        QLabel *summary =
            registerRowLine(QString::fromStdString(event.summary),
                            enterpriseFont(EnterpriseTextStyle::Caption, QFont::DemiBold), lines);
        QFont small = enterpriseMonospacedFont(EnterpriseTextStyle::Caption);
        // One pixel smaller than the monospaced caption font, never below 1, so `setPixelSize`
        // always gets a positive size.
        small.setPixelSize(std::max(1, small.pixelSize() - 1));
        QLabel *digest = registerRowLine(QString::fromStdString(event.digest), small, lines);
        // The digest can be selected with the mouse, so it can be copied.
        digest->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(summary);
        column->addWidget(digest);
        m_eventRows->addWidget(lines);
        lines->show();
        m_eventLines.emplace_back(summary, digest);
    }
}

EnterpriseGlobalIntegrationCommercialView::Row
EnterpriseGlobalIntegrationCommercialView::addRow(Group &group, const F22Row &row)
{
    // Cards are parented to the group box, the header's parent, with a faint 3.5% window-text
    // tint.
    auto *card =
        new EnterpriseTintedBox(EnterprisePalette::withOpacity(palette().color(QPalette::WindowText), 0.035),
                                std::nullopt, 10, 0, group.header->parentWidget());
    card->setCornerRadius(10);
    Row made;
    made.widget = card;
    auto *lines = new QVBoxLayout;
    lines->setSpacing(3);
    made.title = registerRowLine(QString::fromStdString(row.title),
                                 enterpriseFont(EnterpriseTextStyle::Subheadline, QFont::DemiBold), card);
    made.detail = integrationCaption(QString::fromStdString(row.detail), card);
    lines->addWidget(made.title);
    lines->addWidget(made.detail);
    // The alarm line appears only when `f22Groups` flagged the row.
    if (row.alarm) {
        made.alarm = new RegisterAlarmLine(utf8Text(kF22Alarm), card);
        lines->addWidget(made.alarm);
    }
    auto *line = new QHBoxLayout;
    line->setSpacing(10);
    line->addLayout(lines, 1);
    // A button needs both a label and a sheet; if either is missing, the row gets no button.
    if (row.button && row.sheet) {
        made.button = new QPushButton(QString::fromStdString(*row.button), card);
        made.button->setAutoDefault(false);
        // The sheet is copied into the handler, so the button opens the record as drawn, including
        // the version the user saw.
        connect(made.button, &QPushButton::clicked, this, [this, sheet = *row.sheet] { present(sheet); });
        line->addWidget(made.button, 0, Qt::AlignTop);
    }
    card->stack()->addLayout(line);
    group.rows->addWidget(card);
    // Shown now, not when the layout gets to it, so that the rows never lag the lists.
    card->show();
    return made;
}

EnterpriseGlobalProjectSheetRow enterpriseGlobalIntegrationCommercialRow()
{
    // The row is shown under the project right Owner, with the view built from
    // `enterpriseGlobalIntegrationCommercialActions`.
    return readWriteProjectRow<EnterpriseGlobalIntegrationCommercialView,
                               &enterpriseGlobalIntegrationCommercialActions>(
        "F22 · 集成、开放 API 与商业控制面", EnterpriseGlobalProjectRight::Owner);
}

} // namespace calderwick
