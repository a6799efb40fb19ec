/*
 * Renders one governance-hold task as a card, and keeps each listed task's two consent panels
 * alive across card rebuilds. The card lays out a header, a grid of the service's fields, a
 * runtime box and a caption. It then adopts the task's panels when the task awaits governance, and
 * adds a cancel button when the cancellation policy offers one. EnterpriseGovernedTaskPanels maps
 * each task ID to its panel pair and to the binding last handed to it. It parks the panels in a
 * hidden holder while no card holds them, and deletes them once their task leaves the list or
 * leaves the awaiting state. Cards must hand their panels back through detachAll before they are
 * destroyed, because deleting a parent widget deletes its children.
 */
#include "EnterpriseGovernedTaskCard.h"

#include "Calderwick/agents/EnterpriseAgentConfigurationLogic.h"
#include "Calderwick/agents/EnterpriseGovernedAgentPayloadConsentView.h"
#include "Calderwick/agents/EnterpriseGovernedTaskLogic.h"
#include "Calderwick/agents/EnterpriseGovernedTaskParts.h"
#include "Calderwick/agents/EnterpriseTaskProcessingDisclosureView.h"
#include "Calderwick/kit/EnterpriseAttributeGrid.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace calderwick {

namespace {

// Gap between the runtime grid and the caption under it inside the runtime box.
constexpr int kRuntimeSpacing = 4;

// Panels are attached only to tasks in this state. The same literal drives the task logic's own
// checks, so the two must stay equal.
constexpr std::string_view kCardAwaitingGovernance = "awaiting_governance";

/// A row with the label at the leading edge and the value at the trailing edge.
void addLabelledRow(QGridLayout *grid, const QString &label, const QString &value, QWidget *parent)
{
    // attributeLabels supplies the name and value labels and the grid row they belong to; the
    // lines below style them and place them in columns 0 and 1.
    const EnterpriseAttributeLabels labels =
        attributeLabels(grid, label, value, enterpriseFont(EnterpriseTextStyle::Body), parent);
    // A long blocker list wraps rather than widening the card past the sheet.
    labels.value->setWordWrap(true);
    // Top alignment keeps a wrapped, multi-line value level with the first line of its name.
    labels.value->setAlignment(Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(labels.name, labels.row, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(labels.value, labels.row, 1);
}

// Renders a counter as plain decimal text, so 42 becomes "42".
QString count(std::int64_t value)
{
    return QString::number(value);
}

} // namespace

// Builds everything in one pass: the header with the state and a replay caption, the field grid,
// the runtime box and the warning caption, then the panels and the optional cancel button. The
// field grid is appended to the layout created here, so addRows must run after it.
EnterpriseGovernedTaskCard::EnterpriseGovernedTaskCard(
    const brannoway::EnterpriseGovernedAgentTaskResponse &task,
    EnterpriseTaskProcessingDisclosureView *disclosure, EnterpriseGovernedAgentPayloadConsentView *payload,
    std::function<void()> onCancel, QWidget *parent)
    : QWidget(parent)
    , m_taskID(task.taskID)
{
    setObjectName(QStringLiteral("governedTask"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, kSpace6, 0, kSpace6);
    layout->setSpacing(kSpace8);

    auto *header = new QHBoxLayout;
    QFont stateFont = enterpriseMonospacedFont(EnterpriseTextStyle::Headline);
    stateFont.setWeight(QFont::DemiBold);
    header->addWidget(plainLabel(qText(task.state), stateFont, this));
    header->addStretch(1);
    // The caption distinguishes a reply the service reports as an idempotent replay from a new
    // event.
    header->addWidget(
        captionLine(task.idempotentReplay ? QStringLiteral("幂等重放") : QStringLiteral("新事件"),
                    std::nullopt, false, this));
    layout->addLayout(header);
    addRows(task);
    layout->addWidget(runtimeBox(task));
    layout->addWidget(captionLine(QStringLiteral("已进入治理待办，不代表已执行、调用模型或交付。"),
                                  enterpriseSystemOrange(), true, this));

    // For any other state, panels passed in are not taken, so they stay wherever they were
    // parented.
    if (task.state == kCardAwaitingGovernance) {
        for (QWidget *panel : {static_cast<QWidget *>(disclosure), static_cast<QWidget *>(payload)})
            if (panel != nullptr) {
                // Qt hides a widget when its parent changes, so each adopted panel needs the
                // explicit show() below to appear on the card.
                panel->setParent(this);
                layout->addWidget(panel);
                panel->show();
            }
    }

    const std::string_view status = task.executionRuntime.status;
    // The policy decides from the task's canCancel flag and its runtime status. The button label
    // also depends on that status.
    if (brannoway::EnterpriseGovernedAgentCancellationPolicy::canOffer(task.canCancel, status)) {
        const auto label = brannoway::EnterpriseGovernedAgentCancellationPolicy::actionLabel(status);
        m_cancel =
            new QPushButton(QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())), this);
        m_cancel->setObjectName(QStringLiteral("cancelTask"));
        // With autoDefault off, the button does not become the default button when it gets focus,
        // so Enter does not trigger this destructive action.
        m_cancel->setAutoDefault(false);
        m_cancel->setToolTip(
            QStringLiteral("取消时会重新提交上方案件编号和版本，由服务器复核资源与权限绑定"));
        setButtonTextColor(m_cancel, enterpriseSystemRed());
        // The lambda owns the moved callback. An empty callback makes a click do nothing.
        connect(m_cancel, &QPushButton::clicked, this, [onCancel = std::move(onCancel)] {
            if (onCancel)
                onCancel();
        });
        layout->addWidget(m_cancel, 0, Qt::AlignLeft);
    }
}

// Does nothing when the policy offered no cancel button.
void EnterpriseGovernedTaskCard::setCancelEnabled(bool enabled)
{
    if (m_cancel != nullptr)
        m_cancel->setEnabled(enabled);
}

// The grid is appended to the card's top-level layout. The cast relies on the constructor having
// installed a QVBoxLayout before this is called.
void EnterpriseGovernedTaskCard::addRows(const brannoway::EnterpriseGovernedAgentTaskResponse &task)
{
    const auto &event = task.currentLifecycleEvent;
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    // Column 1 takes all spare width, so the name column stays as narrow as its longest label.
    grid->setColumnStretch(1, 1);
    addLabelledRow(grid, QStringLiteral("任务编号"), qText(task.taskID), this);
    addLabelledRow(grid, QStringLiteral("任务摘要"), shortDigest(task.taskSHA256), this);
    addLabelledRow(grid, QStringLiteral("载荷状态"), qText(task.payloadState), this);
    addLabelledRow(grid, QStringLiteral("可执行 / 可取消"),
                   qText(yesNo(task.canExecute) + " / " + yesNo(task.canCancel)), this);
    addLabelledRow(grid, QStringLiteral("治理阻断"), qText(joinedOrNone(task.governanceBlockers)), this);
    addLabelledRow(grid, QStringLiteral("生命周期事件"),
                   QStringLiteral("#") + count(event.eventSequence) + QStringLiteral(" · ") +
                       qText(event.eventType),
                   this);
    addLabelledRow(grid, QStringLiteral("事件摘要"), shortDigest(event.eventSHA256), this);
    // An absent previous-event digest shows as "无" instead of a digest.
    addLabelledRow(grid, QStringLiteral("前序事件摘要"),
                   event.previousEventSHA256 ? shortDigest(*event.previousEventSHA256) : QStringLiteral("无"),
                   this);
    addLabelledRow(grid, QStringLiteral("事件时间"), qText(event.createdAt), this);
    addLabelledRow(grid, QStringLiteral("计划回执事件摘要"), shortDigest(task.planReceiptEventSHA256), this);
    addLabelledRow(grid, QStringLiteral("零调用计数"), qText(zeroCallCounts(task)), this);
    static_cast<QVBoxLayout *>(layout())->addLayout(grid);
}

// The box is a child of the card. Its rows are parented to the box, not to the card.
QWidget *EnterpriseGovernedTaskCard::runtimeBox(const brannoway::EnterpriseGovernedAgentTaskResponse &task)
{
    const auto &runtime = task.executionRuntime;
    auto *box = new QGroupBox(QStringLiteral("内部运行进度（零外部调用）"), this);
    auto *stack = new QVBoxLayout(box);
    stack->setSpacing(kRuntimeSpacing);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(1, 1);
    addLabelledRow(grid, QStringLiteral("状态"), qText(runtime.status), box);
    addLabelledRow(grid, QStringLiteral("结果"), qText(runtime.outcome), box);
    addLabelledRow(grid, QStringLiteral("逻辑步骤"),
                   QStringLiteral("开始 ") + count(runtime.logicalStepsStarted) + QStringLiteral(" / 终态 ") +
                       count(runtime.logicalStepsTerminal),
                   box);
    addLabelledRow(grid, QStringLiteral("物理调用账本"),
                   QStringLiteral("开始 ") + count(runtime.physicalCallsStarted) +
                       QStringLiteral(" / 成功 ") + count(runtime.physicalCallsSucceeded) +
                       QStringLiteral(" / 失败 ") + count(runtime.physicalCallsFailed) +
                       QStringLiteral(" / 阻断 ") + count(runtime.physicalCallsBlocked),
                   box);
    stack->addLayout(grid);
    stack->addWidget(captionLine(QStringLiteral("合成或内部运行回执不等于真实模型调用、计费结算或交付。"),
                                 std::nullopt, false, box));
    return box;
}

// holder is dereferenced at once, so it must not be null. It stays hidden for the whole life of
// this object.
EnterpriseGovernedTaskPanels::EnterpriseGovernedTaskPanels(EnterpriseGovernedTaskActions actions,
                                                           EnterpriseTaskRefresh onTaskRefresh,
                                                           QWidget *holder)
    : m_actions(std::move(actions))
    , m_onTaskRefresh(std::move(onTaskRefresh))
    , m_holder(holder)
{
    m_holder->hide();
}

// A new pair is built when the task is unknown or when either guarded pointer has gone null after
// its panel was deleted. Both panels start as children of the holder until a card adopts them.
// Otherwise the kept pair is rebound, which resets it only if something changed.
EnterpriseGovernedTaskPanels::Pair
EnterpriseGovernedTaskPanels::panelsFor(const brannoway::EnterpriseGovernedAgentTaskResponse &task,
                                        const std::string &resourceID, std::int64_t expectedVersion)
{
    auto found = m_kept.find(task.taskID);
    if (found == m_kept.end() || !found->second.disclosure || !found->second.payload) {
        // The entry remembers the binding the panels were built with, so bind can later skip
        // unchanged calls.
        Kept kept{task, resourceID, expectedVersion, nullptr, nullptr};
        kept.disclosure = new EnterpriseTaskProcessingDisclosureView(task, resourceID, expectedVersion,
                                                                     m_actions, m_onTaskRefresh, m_holder);
        kept.payload = new EnterpriseGovernedAgentPayloadConsentView(task, resourceID, expectedVersion,
                                                                     m_actions, m_onTaskRefresh, m_holder);
        found = m_kept.insert_or_assign(task.taskID, std::move(kept)).first;
    } else {
        bind(found->second, task, resourceID, expectedVersion);
    }
    return {found->second.disclosure, found->second.payload};
}

// Compares the whole task response, the resource ID and the version. Only a real difference
// reaches setBinding, because a change there resets the panel and would throw away what the user
// typed and ticked.
void EnterpriseGovernedTaskPanels::bind(Kept &kept,
                                        const brannoway::EnterpriseGovernedAgentTaskResponse &task,
                                        const std::string &resourceID, std::int64_t expectedVersion)
{
    if (kept.task == task && kept.resourceID == resourceID && kept.expectedVersion == expectedVersion)
        return;
    kept.task = task;
    kept.resourceID = resourceID;
    kept.expectedVersion = expectedVersion;
    if (kept.disclosure)
        kept.disclosure->setBinding(task, resourceID, expectedVersion);
    if (kept.payload)
        kept.payload->setBinding(task, resourceID, expectedVersion);
}

// Must run before the cards are destroyed. Panels still parented to a card would be deleted along
// with it.
void EnterpriseGovernedTaskPanels::detachAll()
{
    for (auto &[taskID, kept] : m_kept)
        for (QWidget *panel : {static_cast<QWidget *>(kept.disclosure), static_cast<QWidget *>(kept.payload)})
            if (panel != nullptr)
                panel->setParent(m_holder);
}

// An entry survives only if its task is both listed and in the awaiting state. For example, a task
// that is still listed but has moved to another state loses its panels.
void EnterpriseGovernedTaskPanels::retain(
    const std::vector<brannoway::EnterpriseGovernedAgentTaskResponse> &tasks)
{
    for (auto kept = m_kept.begin(); kept != m_kept.end();) {
        const bool shown = std::any_of(tasks.begin(), tasks.end(), [&](const auto &task) {
            return task.taskID == kept->first && task.state == kCardAwaitingGovernance;
        });
        if (shown) {
            ++kept;
            continue;
        }
        // A panel may be on the call stack of the reload that ends here: it goes afterwards.
        for (QWidget *panel :
             {static_cast<QWidget *>(kept->second.disclosure), static_cast<QWidget *>(kept->second.payload)})
            if (panel != nullptr) {
                // Moving the panel back to the holder takes it off a card that is about to go.
                // deleteLater then defers the deletion to the event loop.
                panel->setParent(m_holder);
                panel->deleteLater();
            }
        // erase returns the next entry, so the loop does not advance a second time.
        kept = m_kept.erase(kept);
    }
}

// Each entry keeps its last task and only the binding is replaced. bind then resets just the
// panels whose binding actually differs.
void EnterpriseGovernedTaskPanels::rebind(const std::string &resourceID, std::int64_t expectedVersion)
{
    for (auto &[taskID, kept] : m_kept)
        bind(kept, kept.task, resourceID, expectedVersion);
}

} // namespace calderwick
