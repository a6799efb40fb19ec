/*
 * Builds and drives the modal sheet for planning a governed agent: a header above a page switcher
 * that holds a loading page and a scrolling form of seven sections. Each input handler writes into
 * the shared state `m_state` through the logic helpers and then calls render(), which redraws
 * every section from that state alone. The widgets are never the source of truth. Each remote step
 * (catalogue then task list, preview, receipt, task creation) sets its busy flag, runs through
 * runStep, and puts its answer or its error back into the state before the sheet is drawn again.
 * The first show starts the catalogue load, and the later steps unlock in order: a preview enables
 * the receipt, and a persisted receipt enables task creation.
 */
#include "EnterpriseAgentConfigurationSheet.h"

#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseRowParts.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/EnterpriseValuePicker.h"
#include "Calderwick/kit/UserMessage.h"
#include "Calderwick/kit/WorkspaceModel.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <utility>

namespace calderwick {

namespace {

// Passed to setFixedSize in the constructor, so the dialog never resizes; a form taller than the
// dialog scrolls inside m_scroll instead.
constexpr int kConfigurationWidth = 760;
constexpr int kHeight = 780;
constexpr int kHeaderMargin = 20;
constexpr int kFormMargin = 16;
// Fixed height of the objective editor, so a long objective scrolls inside the editor rather than
// growing the form.
constexpr int kObjectiveHeight = 90;
constexpr int kNodeLineSpacing = 3;
constexpr int kTaskSpacing = 7;

// An empty label whose text render fills in later. It is selectable by mouse. Monospaced labels
// use the caption size, while plain ones use the body size.
QLabel *valueLabel(QWidget *parent, bool monospaced = false)
{
    QLabel *label = plainLabel(QString(),
                               monospaced ? enterpriseMonospacedFont(EnterpriseTextStyle::Caption)
                                          : enterpriseFont(EnterpriseTextStyle::Body),
                               parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// A group box with a QVBoxLayout already installed. The build methods cast box->layout() back to
// QVBoxLayout, and that cast is valid only because this function creates that exact layout type.
QGroupBox *section(const QString &title, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    auto *layout = new QVBoxLayout(box);
    layout->setSpacing(8);
    return box;
}

QPushButton *configurationButton(const QString &title, bool prominent, QWidget *parent)
{
    auto *pushButton = plainPushButton(title, parent);
    if (prominent)
        applyProminentButtonStyle(pushButton);
    return pushButton;
}

/// A progress indicator beside its line.
QWidget *progressLine(const QString &text, QWidget *parent)
{
    auto *line = new QWidget(parent);
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new EnterpriseProgressIndicator(kSmallProgressSize, line));
    layout->addWidget(plainLabel(text, enterpriseFont(EnterpriseTextStyle::Body), line));
    layout->addStretch(1);
    return line;
}

// Takes items from the front until the layout is empty, deleting each item's widget and then the
// item itself. For items that hold no widget, such as stretches, widget() is null and deleting it
// does nothing.
void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

// Sets a check box while its signals are blocked. Without the blocker, mirroring the state into
// the box would fire toggled, whose handler writes the state and calls render again from inside
// render.
void setSwitch(QCheckBox *box, bool on)
{
    const QSignalBlocker blocker(box);
    box->setChecked(on);
}

} // namespace

EnterpriseAgentConfigurationSheet::EnterpriseAgentConfigurationSheet(
    WorkspaceModel *model, EnterpriseAgentConfigurationActions actions, QWidget *parent)
    : QDialog(parent)
    , EnterpriseScreenWiring(model, std::move(actions))
{
    // Modal for the whole time it is shown; openAgentConfigurationSheet shows it with open(),
    // which returns at once.
    setModal(true);
    setWindowTitle(QStringLiteral("受控 Agent 编排"));
    setFixedSize(kConfigurationWidth, kHeight);
    // Runs before any section is built and before the first render, because render reaches
    // updateTaskCards through renderTasks.
    makeTaskPanels();

    // Created without a parent; setWidget below makes the scroll area its owner.
    auto *form = new QWidget;
    auto *formLayout = paddedColumn(form, kFormMargin, kSpace12);
    formLayout->addWidget(buildCatalogSection());
    formLayout->addWidget(buildObjectiveSection());
    formLayout->addWidget(buildDisclosureSection());
    formLayout->addWidget(buildPreviewSection());
    formLayout->addWidget(buildReceiptSection());
    formLayout->addWidget(buildTaskSection());
    formLayout->addWidget(buildErrorSection());
    formLayout->addStretch(1);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidget(form);

    // Page 0 is the loading page and page 1 is the scrolling form; render picks between them from
    // the loading flag and the catalogue.
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(buildLoadingPage());
    m_pages->addWidget(m_scroll);

    auto *layout = flushColumn(this, 0);
    layout->addWidget(buildHeader());
    layout->addWidget(sunkenDivider(this));
    layout->addWidget(m_pages, 1);
    // The first draw shows the empty state: no preview or receipt sections, and no agent row. The
    // catalogue load waits for the first show.
    render();
}

QWidget *EnterpriseAgentConfigurationSheet::buildHeader()
{
    auto *header = new QWidget(this);
    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(kHeaderMargin, kHeaderMargin, kHeaderMargin, kHeaderMargin);
    layout->addWidget(plainLabel(QStringLiteral("受控 Agent 编排"),
                                 enterpriseFont(EnterpriseTextStyle::Title3, QFont::DemiBold), header));
    layout->addStretch(1);
    m_close = configurationButton(QStringLiteral("关闭"), false, header);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(m_close);
    return header;
}

QWidget *EnterpriseAgentConfigurationSheet::buildLoadingPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(progressLine(QStringLiteral("读取当前企业受治理目录…"), page));
    row->addStretch(1);
    layout->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(1);
    return page;
}

QGroupBox *EnterpriseAgentConfigurationSheet::buildCatalogSection()
{
    QGroupBox *box = section(QStringLiteral("1. 服务器固定目录"), this);
    // Valid only because section() installed a QVBoxLayout.
    auto *layout = static_cast<QVBoxLayout *>(box->layout());
    m_agentPicker = new EnterpriseValuePicker(box);
    m_agentPicker->setAccessibleName(QStringLiteral("选择 Agent"));
    // Fires only on the user's choices: renderCatalog blocks the picker's signals while it sets
    // options and value.
    connect(m_agentPicker, &EnterpriseValuePicker::valuePicked, this, [this](const QString &code) {
        changeSelectedAgentCode(m_state, code.toStdString());
        render();
    });
    // Kept as a member so renderCatalog can hide its single row, index 0, when there is no agent
    // to offer.
    m_pickerRow = new QFormLayout;
    m_pickerRow->addRow(QStringLiteral("选择 Agent"), m_agentPicker);
    m_agentSummary = secondaryNote(QString(), box);
    m_agentSummary->setFont(enterpriseFont(EnterpriseTextStyle::Body));
    m_agentVersions = plainLabel(QString(), enterpriseMonospacedFont(EnterpriseTextStyle::Caption), box);
    setTextColor(m_agentVersions, enterpriseSecondaryText(palette()));
    // Shown instead of the picker row when the catalogue is missing or lists no agents.
    m_noAgent = secondaryNote(QStringLiteral("当前企业没有可用的受治理 Agent。"), box);
    m_noAgent->setFont(enterpriseFont(EnterpriseTextStyle::Body));
    layout->addLayout(m_pickerRow);
    layout->addWidget(m_agentSummary);
    layout->addWidget(m_agentVersions);
    layout->addWidget(m_noAgent);
    return box;
}

QGroupBox *EnterpriseAgentConfigurationSheet::buildObjectiveSection()
{
    QGroupBox *box = section(QStringLiteral("2. 目标与最小只读能力"), this);
    auto *layout = static_cast<QVBoxLayout *>(box->layout());
    layout->addWidget(
        secondaryNote(QStringLiteral("只描述规划目标；不要粘贴案情原文、证据正文、凭证或商业秘密。"), box));
    m_objective = new QPlainTextEdit(box);
    m_objective->setFixedHeight(kObjectiveHeight);
    m_objective->setFrameShape(QFrame::StyledPanel);
    m_objective->setAccessibleName(QStringLiteral("规划目标"));
    // Runs on every edit and redraws, which refreshes the counter and whether a preview is
    // possible. render never writes this editor's text back, so the handler cannot loop.
    connect(m_objective, &QPlainTextEdit::textChanged, this, [this] {
        changeObjective(m_state, m_objective->toPlainText().toStdString());
        render();
    });
    m_counter = secondaryNote(QString(), box);
    // Filled by renderTools with one switch per tool the selected agent allows. It is left empty
    // while no agent is selected.
    m_toolsLayout = new QVBoxLayout;
    layout->addWidget(m_objective);
    layout->addWidget(m_counter);
    layout->addLayout(m_toolsLayout);
    return box;
}

QGroupBox *EnterpriseAgentConfigurationSheet::buildDisclosureSection()
{
    QGroupBox *box = section(QStringLiteral("3. 处理披露与确认"), this);
    auto *layout = static_cast<QVBoxLayout *>(box->layout());
    auto *pairs = new QFormLayout;
    // These three rows are fixed text and are never read from the state.
    pairs->addRow(QStringLiteral("处理方式"), plainLabel(QStringLiteral("本地合成预演"), font(), box));
    pairs->addRow(QStringLiteral("外部处理方"), plainLabel(QStringLiteral("无"), font(), box));
    pairs->addRow(QStringLiteral("模型 / 工具 / 记忆调用"),
                  plainLabel(QStringLiteral("0 / 0 / 0"), font(), box));
    m_confirm = new QCheckBox(QStringLiteral("我确认本次只生成计划，不授权真实执行或外部处理。"), box);
    // Only user clicks reach this handler, because render sets the box through setSwitch.
    connect(m_confirm, &QCheckBox::toggled, this, [this](bool on) {
        m_state.confirmed = on;
        render();
    });
    m_previewButton = configurationButton(QStringLiteral("生成受治理计划"), true, box);
    // generatePreview checks canPreview itself, so a click that arrives while the state no longer
    // allows a preview does nothing.
    connect(m_previewButton, &QPushButton::clicked, this, [this] { generatePreview(); });
    layout->addLayout(pairs);
    layout->addWidget(m_confirm);
    layout->addWidget(m_previewButton, 0, Qt::AlignLeft);
    return box;
}

QGroupBox *EnterpriseAgentConfigurationSheet::buildPreviewSection()
{
    // Stored because renderPreview hides the section until a preview exists and rebuilds its node
    // list.
    m_previewSection = section(QStringLiteral("4. 合成计划与审计回执"), this);
    auto *layout = static_cast<QVBoxLayout *>(m_previewSection->layout());
    // Rebuilt by renderPreview with one block per plan node.
    m_nodesLayout = new QVBoxLayout;
    m_requestDigest = valueLabel(m_previewSection, true);
    m_scopeDigest = valueLabel(m_previewSection, true);
    m_previewReceiptID = valueLabel(m_previewSection, true);
    auto *pairs = new QFormLayout;
    pairs->addRow(QStringLiteral("调用计数"),
                  plainLabel(QStringLiteral("网络 0 / 模型 0 / 工具 0 / 记忆 0"), font(), m_previewSection));
    pairs->addRow(QStringLiteral("请求摘要"), m_requestDigest);
    pairs->addRow(QStringLiteral("作用域摘要"), m_scopeDigest);
    pairs->addRow(QStringLiteral("回执编号"), m_previewReceiptID);
    layout->addLayout(m_nodesLayout);
    layout->addLayout(pairs);
    layout->addWidget(
        secondaryNote(QStringLiteral("execution_permitted=false；真实执行仍须重新披露、同意、DLP、"
                                     "预算账本和人工复核。"),
                      m_previewSection));
    return m_previewSection;
}

QGroupBox *EnterpriseAgentConfigurationSheet::buildReceiptSection()
{
    // Shown together with the preview section, only while a preview exists.
    m_receiptSection = section(QStringLiteral("5. 案件绑定与脱敏持久回执"), this);
    auto *layout = static_cast<QVBoxLayout *>(m_receiptSection->layout());
    m_resourceID = new QLineEdit(m_receiptSection);
    m_resourceID->setAccessibleDescription(QStringLiteral("输入服务端案件编号，最长 128 个字符"));
    connect(m_resourceID, &QLineEdit::textChanged, this, [this](const QString &text) {
        changeResourceID(m_state, text.toStdString());
        render();
    });
    // Starts from the state's version written in the user's locale, so the field and the state
    // agree before the first edit.
    m_resourceVersion = new QLineEdit(locale().toString(m_state.resourceVersion), m_receiptSection);
    m_resourceVersion->setAccessibleDescription(QStringLiteral("输入当前案件版本，最小为 1"));
    connect(m_resourceVersion, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Every edit is parsed with the same locale and stored at once. The typed text is left as
        // it is until editing finishes.
        changeResourceVersion(m_state, caseVersionFromText(text, locale()));
        render();
    });
    connect(m_resourceVersion, &QLineEdit::editingFinished, this, [this] {
        // A whole number is shown again in the user's form of numbers; other text stays as typed.
        if (m_state.resourceVersion != 0) {
            // Blocking stops the rewritten text from running the textChanged handler and render a
            // second time.
            const QSignalBlocker blocker(m_resourceVersion);
            m_resourceVersion->setText(locale().toString(static_cast<qlonglong>(m_state.resourceVersion)));
        }
    });
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("案件编号"), m_resourceID);
    fields->addRow(QStringLiteral("案件版本"), m_resourceVersion);
    m_persistConfirm =
        new QCheckBox(QStringLiteral("我确认只保存脱敏哈希回执，不授权真实执行。"), m_receiptSection);
    connect(m_persistConfirm, &QCheckBox::toggled, this, [this](bool on) {
        m_state.persistConfirmed = on;
        render();
    });
    m_persistButton = configurationButton(QStringLiteral("保存脱敏回执"), true, m_receiptSection);
    // Guarded on the preview because persistReceipt takes it by reference. persistReceipt also
    // checks canPersist before sending anything.
    connect(m_persistButton, &QPushButton::clicked, this, [this] {
        if (m_state.preview)
            persistReceipt(*m_state.preview);
    });
    layout->addWidget(secondaryNote(
        QStringLiteral("案件编号仅用于当前企业权限和版本校验，不会回显或写入脱敏回执。"), m_receiptSection));
    layout->addLayout(fields);
    layout->addWidget(m_persistConfirm);
    layout->addWidget(m_persistButton, 0, Qt::AlignLeft);
    layout->addWidget(buildPersistedReceipt());
    return m_receiptSection;
}

QWidget *EnterpriseAgentConfigurationSheet::buildPersistedReceipt()
{
    // Shown by renderReceipt only while a persisted receipt exists; its labels are filled from
    // that receipt.
    m_persisted = new QWidget(m_receiptSection);
    auto *layout = new QVBoxLayout(m_persisted);
    layout->setContentsMargins(0, 0, 0, 0);
    m_resourceSequence = valueLabel(m_persisted);
    m_replay = valueLabel(m_persisted);
    m_eventDigest = valueLabel(m_persisted, true);
    m_bindingDigest = valueLabel(m_persisted, true);
    auto *pairs = new QFormLayout;
    pairs->addRow(QStringLiteral("资源序号"), m_resourceSequence);
    pairs->addRow(QStringLiteral("幂等重放"), m_replay);
    pairs->addRow(QStringLiteral("事件摘要"), m_eventDigest);
    pairs->addRow(QStringLiteral("案件绑定摘要"), m_bindingDigest);
    layout->addWidget(sunkenDivider(m_persisted));
    layout->addLayout(pairs);
    layout->addWidget(
        secondaryNote(QStringLiteral("回执已验证为 base / enterprise；网络、模型、工具、记忆调用均为 "
                                     "0，且未记录原始目标。"),
                      m_persisted));
    return m_persisted;
}

QGroupBox *EnterpriseAgentConfigurationSheet::buildTaskSection()
{
    QGroupBox *box = section(QStringLiteral("6. 治理待办与不可变事件"), this);
    auto *layout = static_cast<QVBoxLayout *>(box->layout());
    QLabel *warning = plainLabel(QStringLiteral("已进入治理待办，不代表已执行、调用模型或交付。"),
                                 enterpriseFont(EnterpriseTextStyle::Callout, QFont::DemiBold), box);
    setTextColor(warning, enterpriseSystemOrange());
    m_taskCreateNote =
        secondaryNote(QStringLiteral("先完成案件绑定并取得脱敏持久回执，才能创建治理等待任务。"), box);
    m_taskCreateConfirm =
        new QCheckBox(QStringLiteral("我确认只创建 awaiting_governance 治理等待任务。"), box);
    connect(m_taskCreateConfirm, &QCheckBox::toggled, this, [this](bool on) {
        m_state.taskCreateConfirmed = on;
        render();
    });
    m_createTask = configurationButton(QStringLiteral("创建治理等待任务"), true, box);
    // Guarded on the persisted receipt because createGovernedTask needs its receipt ID.
    connect(m_createTask, &QPushButton::clicked, this, [this] {
        if (m_state.persistentReceipt)
            createGovernedTask(*m_state.persistentReceipt);
    });
    m_refresh = configurationButton(QStringLiteral("刷新"), false, box);
    // Uses the public overload: the load runs to its end even if the sheet closes, and any earlier
    // error is cleared.
    connect(m_refresh, &QPushButton::clicked, this, [this] { loadGovernedTasks(); });
    auto *heading = new QHBoxLayout;
    heading->addWidget(plainLabel(QStringLiteral("当前治理待办（最多 20 条）"),
                                  enterpriseFont(EnterpriseTextStyle::Headline), box));
    heading->addStretch(1);
    heading->addWidget(m_refresh);
    // Visible only while the task list is loading.
    m_tasksProgress = progressLine(QStringLiteral("读取治理待办…"), box);
    m_tasksList = new QWidget(box);
    // Holds one card per task, in list order; taskEntries and renderTasks read it.
    m_tasksLayout = flushColumn(m_tasksList, kTaskSpacing);
    m_noTasks = secondaryNote(QStringLiteral("当前企业作用域暂无治理待办。"), box);
    m_noTasks->setFont(enterpriseFont(EnterpriseTextStyle::Body));
    // Adds the three lines in this order above the create button.
    for (QWidget *widget : {static_cast<QWidget *>(warning), static_cast<QWidget *>(m_taskCreateNote),
                            static_cast<QWidget *>(m_taskCreateConfirm)})
        layout->addWidget(widget);
    layout->addWidget(m_createTask, 0, Qt::AlignLeft);
    layout->addLayout(heading);
    layout->addWidget(m_tasksProgress);
    layout->addWidget(m_tasksList);
    layout->addWidget(m_noTasks);
    return box;
}

QGroupBox *EnterpriseAgentConfigurationSheet::buildErrorSection()
{
    // Untitled and shown only while the state holds an error message.
    m_errorSection = section(QString(), this);
    m_error = plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Body), m_errorSection);
    m_error->setWordWrap(true);
    m_error->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setTextColor(m_error, enterpriseSystemRed());
    m_errorSection->layout()->addWidget(m_error);
    return m_errorSection;
}

void EnterpriseAgentConfigurationSheet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The flag limits the load to the first show, so hiding and showing the sheet again does not
    // reload the catalogue.
    if (!m_started) {
        m_started = true;
        loadCatalogThenTasks();
    }
}

// The busy flag is passed as a pointer to a member of the state, so one template can clear
// whichever flag its caller set. Drawing first makes the busy state visible before the work
// starts. runTask gets the work, which receives a stop token, and a callback that takes the
// outcome. whenOwnerGone says what runTask does if the sheet goes first.
template <typename Answer, typename Work, typename Take>
void EnterpriseAgentConfigurationSheet::runStep(bool EnterpriseAgentConfigurationState::*busy, Work work,
                                                Take take, WhenOwnerGone whenOwnerGone,
                                                std::function<void(bool succeeded)> then)
{
    render();
    runTask(
        this, std::move(work),
        [this, busy, take = std::move(take), then = std::move(then)](TaskOutcome<Answer> outcome) {
            // On success the answer is moved into `take`; on failure only the error message
            // changes, so the user's inputs stay as they were.
            if (outcome.succeeded())
                take(std::move(*outcome.value));
            else
                m_state.errorMessage = userMessage(outcome.error);
            // Cleared after the answer or error is stored, so the next render sees the new data
            // and the idle flag together.
            m_state.*busy = false;
            render();
            // `then` runs after the redraw and only gets whether the step succeeded.
            // loadCatalogThenTasks uses it to start the list load.
            if (then)
                then(outcome.succeeded());
        },
        whenOwnerGone);
}

void EnterpriseAgentConfigurationSheet::loadCatalogThenTasks()
{
    // With no catalogue yet, this flag makes render show the loading page instead of the form.
    m_state.isLoading = true;
    m_state.errorMessage.reset();
    // RequestStop asks the load to stop if the sheet goes. The stop token reaches the catalogue
    // action through the lambda below.
    runStep<brannoway::EnterpriseGovernedAgentCatalog>(
        &EnterpriseAgentConfigurationState::isLoading,
        [load = m_actions.governedAgentCatalog](std::stop_token stop) { return load(stop); },
        [this](brannoway::EnterpriseGovernedAgentCatalog catalog) {
            applyLoadedCatalog(m_state, std::move(catalog));
        },
        WhenOwnerGone::RequestStop,
        // The list load that follows keeps the catalogue's failure on screen: clearing it there
        // would hide at once why no agent is offered.
        [this](bool succeeded) { loadGovernedTasks(WhenOwnerGone::RequestStop, !succeeded); });
}

void EnterpriseAgentConfigurationSheet::loadGovernedTasks()
{
    loadGovernedTasks(WhenOwnerGone::LetFinish, false);
}

// keepError lets a caller leave an earlier failure on screen. `reloaded` is called from runStep's
// `then`, after the flag is cleared and the sheet redrawn.
void EnterpriseAgentConfigurationSheet::loadGovernedTasks(WhenOwnerGone whenOwnerGone, bool keepError,
                                                          std::function<void()> reloaded)
{
    m_state.isLoadingTasks = true;
    if (!keepError)
        m_state.errorMessage.reset();
    runStep<brannoway::EnterpriseGovernedAgentTaskListResponse>(
        &EnterpriseAgentConfigurationState::isLoadingTasks,
        [load = m_actions.governedAgentTasks](std::stop_token stop) {
            // The list is asked for at most kGovernedTaskListLimit items, converted to the 64-bit
            // count the action takes.
            return load(static_cast<std::int64_t>(kGovernedTaskListLimit), stop);
        },
        [this](brannoway::EnterpriseGovernedAgentTaskListResponse list) {
            // Replaces the whole list. renderTasks rebuilds the cards only when it differs from
            // the list last shown.
            m_state.governedTasks = std::move(list.items);
        },
        whenOwnerGone,
        [reloaded = std::move(reloaded)](bool) {
            if (reloaded)
                reloaded();
        });
}

void EnterpriseAgentConfigurationSheet::generatePreview()
{
    // Both checks are needed: canPreview looks at the state, and the selected agent must exist so
    // it can be copied into the request.
    const brannoway::EnterpriseGovernedAgentCatalogItem *agent = selectedAgent(m_state);
    if (agent == nullptr || !canPreview(m_state))
        return;
    m_state.isPreviewing = true;
    m_state.errorMessage.reset();
    runStep<brannoway::EnterpriseGovernedAgentPreview>(
        &EnterpriseAgentConfigurationState::isPreviewing,
        [preview = m_actions.previewGovernedAgent, agent = *agent, objective = m_state.objective,
         tools = requestedTools(*agent, m_state.selectedTools)](std::stop_token stop) {
            return preview(agent, objective, tools, stop);
        },
        [this, askedFor = previewInputs(m_state)](brannoway::EnterpriseGovernedAgentPreview answer) {
            applyPreviewAnswer(m_state, askedFor, std::move(answer));
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseAgentConfigurationSheet::persistReceipt(
    const brannoway::EnterpriseGovernedAgentPreview &preview)
{
    const brannoway::EnterpriseGovernedAgentCatalogItem *agent = selectedAgent(m_state);
    // The same guard as the button's enabled state, checked again here because the click handler
    // only checks for a preview.
    if (agent == nullptr || !canPersist(m_state))
        return;
    m_state.isPersisting = true;
    m_state.errorMessage.reset();
    runStep<brannoway::EnterpriseGovernedAgentPlanReceiptResponse>(
        &EnterpriseAgentConfigurationState::isPersisting,
        [persist = m_actions.persistGovernedAgentPlanReceipt, preview, agent = *agent,
         objective = m_state.objective, resourceID = m_state.resourceID, version = m_state.resourceVersion,
         key = m_state.idempotencyKey](std::stop_token stop) {
            return persist(preview, agent, objective, resourceID, version, key, stop);
        },
        [this,
         askedFor = receiptInputs(m_state)](brannoway::EnterpriseGovernedAgentPlanReceiptResponse answer) {
            applyReceiptAnswer(m_state, askedFor, std::move(answer));
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseAgentConfigurationSheet::createGovernedTask(
    const brannoway::EnterpriseGovernedAgentPlanReceiptResponse &receipt)
{
    if (!canCreateTask(m_state))
        return;
    m_state.isCreatingTask = true;
    m_state.errorMessage.reset();
    brannoway::EnterpriseGovernedAgentTaskCreateRequest request;
    // make can throw on input it does not accept. The catch shows that error, clears the busy flag
    // and redraws, and no request is sent.
    try {
        request = brannoway::EnterpriseGovernedAgentTaskCreateRequest::make(
            receipt.persistence.receiptID, m_state.resourceID, m_state.resourceVersion,
            m_state.taskCreateIdempotencyKey);
    } catch (...) {
        m_state.errorMessage = userMessage(std::current_exception());
        m_state.isCreatingTask = false;
        render();
        return;
    }
    runStep<brannoway::EnterpriseGovernedAgentTaskResponse>(
        &EnterpriseAgentConfigurationState::isCreatingTask,
        [create = m_actions.createGovernedAgentTask, request](std::stop_token stop) {
            return create(request, stop);
        },
        [this](brannoway::EnterpriseGovernedAgentTaskResponse task) {
            // Inserts the new task into the list or updates it there. Clearing the confirmation
            // means a further task needs the box ticked again.
            upsertGovernedTask(m_state.governedTasks, std::move(task));
            m_state.taskCreateConfirmed = false;
        },
        WhenOwnerGone::LetFinish);
}

std::vector<QCheckBox *> EnterpriseAgentConfigurationSheet::toolSwitches() const
{
    // Returns a copy of the switch list; the list is replaced whenever renderTools rebuilds the
    // switches.
    return m_toolSwitches;
}

// Items without a widget are skipped, so only the cards are returned, in layout order.
std::vector<QWidget *> EnterpriseAgentConfigurationSheet::taskEntries() const
{
    std::vector<QWidget *> entries;
    for (int index = 0; index < m_tasksLayout->count(); ++index)
        if (QWidget *widget = m_tasksLayout->itemAt(index)->widget())
            entries.push_back(widget);
    return entries;
}

void EnterpriseAgentConfigurationSheet::render()
{
    // Example: the first load, with no catalogue yet, gives page 0. A later load while a catalogue
    // is already held gives page 1, so the form stays on screen.
    m_pages->setCurrentIndex(m_state.isLoading && !m_state.catalog ? 0 : 1);
    // The sections are drawn in form order; each one reads only m_state and its own last-shown
    // copy.
    renderCatalog();
    renderTools();
    m_counter->setText(objectiveCounterText(m_state.objective));
    setSwitch(m_confirm, m_state.confirmed);
    m_previewButton->setEnabled(canPreview(m_state));
    renderPreview();
    renderReceipt();
    renderTasks();
    // An empty optional gives empty text, and the whole section is hidden then.
    m_error->setText(m_state.errorMessage.value_or(QString()));
    m_errorSection->setVisible(m_state.errorMessage.has_value());
}

void EnterpriseAgentConfigurationSheet::renderCatalog()
{
    // False both before a catalogue arrives and when the catalogue lists no agents.
    const bool hasAgents = m_state.catalog && !m_state.catalog->agents.empty();
    if (hasAgents) {
        std::vector<EnterpriseValuePicker::Option> options;
        for (const auto &agent : m_state.catalog->agents)
            options.emplace_back(QString::fromStdString(agent.name), QString::fromStdString(agent.code));
        // The blocker covers both setOptions and setValue, so neither one emits valuePicked.
        const QSignalBlocker blocker(m_agentPicker);
        // Options are set again only when they changed. Example: a reload that returns the same
        // two agents changes only the selected value.
        if (options != m_shownAgentOptions) {
            m_agentPicker->setOptions(options);
            m_shownAgentOptions = std::move(options);
        }
        m_agentPicker->setValue(QString::fromStdString(m_state.selectedAgentCode));
    }
    m_pickerRow->setRowVisible(0, hasAgents);
    m_noAgent->setVisible(!hasAgents);
    // Without agents no summary is shown, even if the state still names an agent.
    const auto *agent = hasAgents ? selectedAgent(m_state) : nullptr;
    m_agentSummary->setVisible(agent != nullptr);
    m_agentVersions->setVisible(agent != nullptr);
    if (agent != nullptr) {
        m_agentSummary->setText(QString::fromStdString(agent->summary));
        m_agentVersions->setText(QStringLiteral("目录 ") + QString::fromStdString(agent->catalogVersion) +
                                 QStringLiteral(" · 策略 ") + QString::fromStdString(agent->policyVersion));
    }
}

void EnterpriseAgentConfigurationSheet::renderTools()
{
    const auto *agent = selectedAgent(m_state);
    // No selected agent gives an empty list, which removes every tool switch.
    const std::vector<std::string> tools = agent ? agent->allowedTools : std::vector<std::string>{};
    // The size check also rebuilds the switches when the count no longer matches the tool list.
    if (tools != m_shownTools || m_toolSwitches.size() != tools.size()) {
        clearLayout(m_toolsLayout);
        m_toolSwitches.clear();
        for (const std::string &tool : tools) {
            // The switches belong to the objective section, the editor's parent, so clearLayout's
            // deletes remove them.
            auto *toolSwitch = new QCheckBox(QString::fromStdString(tool), m_objective->parentWidget());
            // The tool name is captured by value, so each switch still names its own tool after
            // the tools vector goes.
            connect(toolSwitch, &QCheckBox::toggled, this, [this, tool](bool on) {
                setToolSelected(m_state, tool, on);
                render();
            });
            m_toolsLayout->addWidget(toolSwitch);
            m_toolSwitches.push_back(toolSwitch);
        }
        m_shownTools = tools;
    }
    // The index pairing relies on the switches having been built in the same order as `tools`.
    for (std::size_t index = 0; index < tools.size(); ++index)
        setSwitch(m_toolSwitches[index], isToolSelected(m_state, tools[index]));
}

void EnterpriseAgentConfigurationSheet::renderPreview()
{
    // The receipt section follows the preview, because a receipt is only made from a preview.
    m_previewSection->setVisible(m_state.preview.has_value());
    m_receiptSection->setVisible(m_state.preview.has_value());
    // An unchanged preview keeps its widgets; only a different preview rebuilds the node blocks
    // and digests.
    if (!m_state.preview || m_shownPreview == m_state.preview)
        return;
    const brannoway::EnterpriseGovernedAgentPreview &preview = *m_state.preview;
    clearLayout(m_nodesLayout);
    for (const auto &node : preview.plan.nodes) {
        auto *block = new QWidget(m_previewSection);
        auto *lines = flushColumn(block, kNodeLineSpacing);
        lines->addWidget(plainLabel(QString::fromStdString(node.capability),
                                    enterpriseFont(EnterpriseTextStyle::Body, QFont::Medium), block));
        lines->addWidget(secondaryNote(planNodeDetail(node), block));
        m_nodesLayout->addWidget(block);
    }
    // Both digests pass through shortDigest before display.
    m_requestDigest->setText(shortDigest(preview.requestSHA256));
    m_scopeDigest->setText(shortDigest(preview.scope.scopeSHA256));
    m_previewReceiptID->setText(QString::fromStdString(preview.receipt.receiptID));
    m_shownPreview = m_state.preview;
}

void EnterpriseAgentConfigurationSheet::renderReceipt()
{
    setSwitch(m_persistConfirm, m_state.persistConfirmed);
    // The label shows whether a save is running. canPersist decides whether the button is enabled.
    m_persistButton->setText(m_state.isPersisting ? QStringLiteral("正在保存…")
                                                  : QStringLiteral("保存脱敏回执"));
    m_persistButton->setEnabled(canPersist(m_state));
    m_persisted->setVisible(m_state.persistentReceipt.has_value());
    // Without a persisted receipt its labels keep their old text, but the whole panel is hidden.
    if (!m_state.persistentReceipt)
        return;
    const auto &receipt = *m_state.persistentReceipt;
    m_resourceSequence->setText(QString::number(receipt.persistence.resourceSequence));
    m_replay->setText(receipt.persistence.idempotentReplay ? QStringLiteral("是") : QStringLiteral("否"));
    m_eventDigest->setText(shortDigest(receipt.persistence.eventSHA256));
    m_bindingDigest->setText(shortDigest(receipt.resource.resourceBindingSHA256));
}

void EnterpriseAgentConfigurationSheet::renderTasks()
{
    const bool hasReceipt = m_state.persistentReceipt.has_value();
    // The note explaining what is missing shows until a receipt exists; the confirmation and
    // button show after.
    m_taskCreateNote->setVisible(!hasReceipt);
    m_taskCreateConfirm->setVisible(hasReceipt);
    m_createTask->setVisible(hasReceipt);
    setSwitch(m_taskCreateConfirm, m_state.taskCreateConfirmed);
    m_createTask->setText(m_state.isCreatingTask ? QStringLiteral("正在创建治理待办…")
                                                 : QStringLiteral("创建治理等待任务"));
    m_createTask->setEnabled(canCreateTask(m_state));
    // Refresh is disabled during a load, so only one list load can come from it at a time.
    m_refresh->setEnabled(!m_state.isLoadingTasks);
    m_tasksProgress->setVisible(m_state.isLoadingTasks);
    // The cards stay while their tasks reload (each step of a task reloads them), so the sheet
    // keeps its height and the user's place in it.
    m_tasksList->setVisible(!m_state.governedTasks.empty());
    m_noTasks->setVisible(!m_state.isLoadingTasks && m_state.governedTasks.empty());
    // Called on every render, even when the list is unchanged, so the cards follow the binding and
    // any running cancellation.
    updateTaskCards();
    if (m_shownTasks == m_state.governedTasks)
        return;
    // Saved before the cards are rebuilt, because the rebuild can change the form's height.
    const int position = m_scroll->verticalScrollBar()->value();
    // The panels must come out of the old cards before clearLayout deletes those cards.
    releaseTaskCards();
    clearLayout(m_tasksLayout);
    for (const auto &task : m_state.governedTasks)
        m_tasksLayout->addWidget(governedTaskView(task));
    m_shownTasks = m_state.governedTasks;
    updateTaskCards();
    // The new cards are laid out on the next turn of the event loop; the place is taken back then.
    QTimer::singleShot(0, m_scroll,
                       [scroll = m_scroll, position] { scroll->verticalScrollBar()->setValue(position); });
}

// Each call makes a new sheet with its own actions, so each first show starts a fresh catalogue
// load. WA_DeleteOnClose frees the sheet when it closes. open() shows it window-modal and returns
// at once, so the returned pointer is valid only until then.
EnterpriseAgentConfigurationSheet *openAgentConfigurationSheet(QWidget *parent, WorkspaceModel *model)
{
    auto *sheet =
        new EnterpriseAgentConfigurationSheet(model, enterpriseAgentConfigurationActions(*model), parent);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
    return sheet;
}

} // namespace calderwick
