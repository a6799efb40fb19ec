/*
 * Builds the panel of managed sessions and its rows from the workspace's session slice. The
 * model's changed signal and every state change call apply, which sets the error, the warning and
 * the body page on each call, but rebuilds the rows only when the shared slice differs from the
 * one last shown. Every action goes through run: it refuses while one is running, clears the
 * error, marks the panel working and applies before handing the operation to runTask. The
 * completion stores any failure text, clears the flag and applies again. Showing the panel from
 * code starts a list load tied to its appearance.
 */
#include "EnterpriseSessionSecurityView.h"

#include "Brannoway/session/EnterpriseSessionSlice.h"
#include "Calderwick/account/EnterpriseAccountLogic.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterpriseEmptyListText.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseRowParts.h"
#include "Calderwick/kit/EnterpriseRowTitle.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/UserMessage.h"
#include "Calderwick/kit/WorkspaceModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace calderwick {

namespace {

constexpr int kSessionSymbolSize = 18;
constexpr int kWarningSymbolSize = 14;
// The stacked body keeps one height range for both of its pages.
constexpr int kListMinimumHeight = 120;
constexpr int kListMaximumHeight = 220;

// A caption-font label in the given colour. It is used for the row marks, the error, the warning
// and the header caption.
QLabel *coloredCaption(const QString &text, const QColor &color, QWidget *parent)
{
    QLabel *label = plainLabel(text, enterpriseFont(EnterpriseTextStyle::Caption), parent);
    setTextColor(label, color);
    return label;
}

// A plain push button with red text, used for the two revocations and for signing out of every
// device.
QPushButton *destructiveButton(const QString &title, QWidget *parent)
{
    auto *button = plainPushButton(title, parent);
    setButtonTextColor(button, enterpriseSystemRed());
    return button;
}

} // namespace

// The members are initialised in declaration order, and m_session comes before m_title and
// m_detail, so those labels read the moved-in session and not the moved-from parameter.
EnterpriseManagedSessionRow::EnterpriseManagedSessionRow(brannoway::EnterpriseManagedSession session,
                                                         std::function<void()> revokeSession,
                                                         std::function<void()> revokeDevice, QWidget *parent)
    : QFrame(parent)
    , m_session(std::move(session))
    , m_title(new EnterpriseRowTitle(managedSessionTitle(m_session),
                                     enterpriseFont(EnterpriseTextStyle::Body, QFont::Medium), this))
    , m_detail(coloredCaption(managedSessionDetail(m_session), enterpriseSecondaryText(palette()), this))
    , m_revokeSession(destructiveButton(QStringLiteral("撤销会话"), this))
    , m_revokeDevice(destructiveButton(QStringLiteral("撤销设备"), this))
{
    // A web transport shows a globe; every other kind shows a desktop computer.
    const bool web = m_session.transportKind == brannoway::EnterpriseSessionTransportKind::Web;
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(kSpace8, kSpace6, kSpace8, kSpace6);
    layout->setSpacing(kSpace12);
    layOutRecordRow(layout,
                    new EnterpriseSymbolView(web ? "globe" : "desktopcomputer", kSessionSymbolSize,
                                             palette().color(QPalette::WindowText), this),
                    m_title, m_detail);
    // The marks are created only when they apply, so currentMark() and revokedMark() return null
    // otherwise.
    if (m_session.current) {
        m_current = coloredCaption(QStringLiteral("当前"), enterpriseSystemGreen(), this);
        layout->addWidget(m_current);
    }
    if (m_session.revoked) {
        m_revoked = coloredCaption(QStringLiteral("已撤销"), enterpriseSecondaryText(palette()), this);
        layout->addWidget(m_revoked);
    }
    // Both buttons start enabled. The panel's apply calls setWorking right after building the
    // rows, which disables them on a revoked session.
    layout->addWidget(m_revokeSession);
    layout->addWidget(m_revokeDevice);
    connect(m_revokeSession, &QPushButton::clicked, this, std::move(revokeSession));
    connect(m_revokeDevice, &QPushButton::clicked, this, std::move(revokeDevice));
}

void EnterpriseManagedSessionRow::setWorking(bool working)
{
    // A revoked session's buttons stay disabled even when the panel is idle. A live session's
    // buttons are disabled only while some panel action runs.
    const bool offered = !m_session.revoked && !working;
    m_revokeSession->setEnabled(offered);
    m_revokeDevice->setEnabled(offered);
}

EnterpriseSessionSecurityView::EnterpriseSessionSecurityView(WorkspaceModel *model,
                                                             EnterpriseSessionSecurityActions actions,
                                                             QWidget *parent)
    : QGroupBox(QStringLiteral("登录设备与受控会话（最多 100 条）"), parent)
    , EnterpriseScreenWiring(model, std::move(actions))
{
    // The label starts empty; apply shows it only while there is an error message.
    m_error = coloredCaption(QString(), enterpriseSystemRed(), this);
    m_error->setWordWrap(true);
    m_placeholder = new EnterpriseContentUnavailableView(
        "desktopcomputer.and.macbook", QStringLiteral("没有可显示的受控会话"), QString(), this);
    m_list = new EnterpriseRowList(0, this);
    // One height range for both pages: the list's, which gives the empty state more than it needs.
    m_body = new QStackedWidget(this);
    // Page 0 is the list and page 1 the empty state; the index that apply chooses depends on this
    // order.
    m_body->addWidget(m_list);
    m_body->addWidget(m_placeholder);
    m_body->setMinimumHeight(kListMinimumHeight);
    m_body->setMaximumHeight(kListMaximumHeight);

    auto *layout = paddedColumn(this, kSpace8, kSpace10);
    layout->addLayout(buildHeader());
    layout->addWidget(m_error);
    layout->addWidget(buildOutcomeUnknownWarning());
    layout->addWidget(m_body);

    // The call is unforced, so an unchanged slice keeps its rows and only the states are
    // refreshed.
    connect(m_model, &WorkspaceModel::changed, this, [this] { apply(); });
    // Forced so the first pass builds rows even when the shared slice compares equal to the
    // still-empty m_shown.
    apply(true);
}

QLayout *EnterpriseSessionSecurityView::buildHeader()
{
    m_caption =
        coloredCaption(QStringLiteral("会话来自服务端实时列表；401 清除系统密钥环会话，403 保留当前登录。"),
                       enterpriseSecondaryText(palette()), this);
    m_caption->setWordWrap(true);
    m_rotate = plainPushButton(QStringLiteral("轮换当前会话"), this);
    m_logoutAll = destructiveButton(QStringLiteral("退出全部设备"), this);
    // Rotation and reload run as one operation, so the working state covers both and no other
    // press gets in between. Copies of both actions are captured, so the task does not read
    // m_actions.
    connect(m_rotate, &QPushButton::clicked, this, [this] {
        run([rotate = m_actions.rotatePrivilegedSession,
             load = m_actions.loadManagedSessions](std::stop_token stop) {
            rotate(stop);
            load(stop);
        });
    });
    // No reload is chained here; the list changes only through what the action publishes to the
    // model.
    connect(m_logoutAll, &QPushButton::clicked, this, [this] { run(m_actions.logoutAll); });

    auto *header = new QHBoxLayout;
    header->addWidget(m_caption, 1);
    header->addWidget(m_rotate);
    header->addWidget(m_logoutAll);
    return header;
}

QWidget *EnterpriseSessionSecurityView::buildOutcomeUnknownWarning()
{
    // Left visible here; the constructor's first apply sets its real visibility from the slice.
    m_outcomeUnknown = new QWidget(this);
    auto *row = new QHBoxLayout(m_outcomeUnknown);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new EnterpriseSymbolView("exclamationmark.shield", kWarningSymbolSize,
                                            enterpriseSystemOrange(), m_outcomeUnknown),
                   0, Qt::AlignTop);
    QLabel *text = coloredCaption(QStringLiteral("服务端撤销结果未知；本机仍保留当前会话且已停止继续退出，"
                                                 "请在网络恢复后重试或撤销设备。"),
                                  enterpriseSystemOrange(), m_outcomeUnknown);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    return m_outcomeUnknown;
}

bool EnterpriseSessionSecurityView::showsPlaceholder() const
{
    return m_body->currentWidget() == m_placeholder;
}

void EnterpriseSessionSecurityView::showEvent(QShowEvent *event)
{
    QGroupBox::showEvent(event);
    // Each time the panel comes into view, not when the window is merely restored.
    if (!event->spontaneous())
        run(m_actions.loadManagedSessions, true);
}

void EnterpriseSessionSecurityView::apply(bool force)
{
    const brannoway::EnterpriseSessionSlice &slice = m_model->slice<brannoway::EnterpriseSessionSlice>();
    m_error->setVisible(m_errorMessage.has_value());
    m_error->setText(m_errorMessage.value_or(QString()));
    showEmptyListText(m_placeholder, m_errorMessage.has_value());
    m_outcomeUnknown->setVisible(slice.sessionRevocationState ==
                                 brannoway::EnterpriseSessionRevocationState::OutcomeUnknown);
    // While the first load runs the (still empty) list stands, not the empty state.
    m_body->setCurrentIndex(slice.managedSessions.empty() && !m_isWorking ? 1 : 0);

    std::shared_ptr<const brannoway::EnterpriseSessionSlice> shown =
        m_model->share<brannoway::EnterpriseSessionSlice>();
    // Identity is by shared pointer, so the rows are rebuilt only when the model hands out a
    // different slice object.
    if (force || shown != m_shown) {
        m_shown = std::move(shown);
        // The old rows are hidden at once and deleted later, because apply can be reached from a
        // row's own button click through run.
        for (EnterpriseManagedSessionRow *row : m_rows) {
            row->hide();
            row->deleteLater();
        }
        m_rows.clear();
        for (const brannoway::EnterpriseManagedSession &session : slice.managedSessions) {
            // Each callback captures the session id by value, so it does not depend on the row
            // object that is about to be replaced.
            auto *row = new EnterpriseManagedSessionRow(
                session,
                [this, id = session.id] {
                    run([revoke = m_actions.revokeManagedSession, id](std::stop_token stop) {
                        revoke(id, stop);
                    });
                },
                [this, id = session.id] {
                    run([revoke = m_actions.revokeManagedDevice, id](std::stop_token stop) {
                        revoke(id, stop);
                    });
                },
                m_list->content());
            // The index is the count inserted so far, so the rows follow the slice's order.
            m_list->insertRow(static_cast<int>(m_rows.size()), row);
            m_rows.push_back(row);
        }
    }
    // Runs on every apply, not only after a rebuild, so the buttons follow m_isWorking.
    for (EnterpriseManagedSessionRow *row : m_rows)
        row->setWorking(m_isWorking);
}

void EnterpriseSessionSecurityView::run(std::function<void(std::stop_token)> operation,
                                        bool boundToAppearance)
{
    // A press or appearance while an action runs is dropped, not queued.
    if (m_isWorking)
        return;
    m_isWorking = true;
    m_errorMessage.reset();
    // Applied before the task starts, so the buttons are disabled before any work begins.
    apply();
    runTask(
        this, std::move(operation),
        [this](TaskOutcome<void> outcome) {
            if (!outcome.succeeded())
                m_errorMessage = userMessage(outcome.error);
            // Cleared on success and on failure alike; the error text stays until the next run
            // resets it.
            m_isWorking = false;
            apply();
        },
        boundToAppearance ? WhenOwnerGone::RequestStop : WhenOwnerGone::LetFinish);
}

} // namespace calderwick
