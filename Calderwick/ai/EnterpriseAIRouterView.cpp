/*
 * Shows the AI routing section as a scrolling column of four cards: a route trial, the mode and
 * source preferences, buttons for the model and agent sheets, and the usage figures. apply redraws
 * the labels, picker options and figures from the model's AI slice on every change signal, and the
 * first non-spontaneous show adopts the published mode and source once. Trials and setting changes
 * run as tasks. A trial's answer goes into one result sheet, which is reused while the view still
 * holds it, and any failure goes to the alert.
 */
#include "EnterpriseAIRouterView.h"

#include "Brannoway/ai/EnterpriseAISlice.h"
#include "Calderwick/agents/EnterpriseAgentConfigurationSheet.h"
#include "Calderwick/ai/EnterpriseAIRouterLogic.h"
#include "Calderwick/ai/EnterpriseModelConfigurationSheet.h"
#include "Calderwick/kit/EnterpriseFailureAlert.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseResultView.h"
#include "Calderwick/kit/EnterpriseSection.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/EnterpriseValuePicker.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/UserMessage.h"
#include "Calderwick/kit/WorkspaceModel.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace calderwick {

namespace {

// Spacing and size values for the trial card, the query box and the usage figures.
constexpr int kTrialSpacing = 12;
constexpr int kQueryHeight = 115;
constexpr int kFigureSpacing = 34;
const QString kRouterResultTitle = QStringLiteral("AI 路由服务结果");

/// A caption and the raw value beside it.
QHBoxLayout *labelValuePair(const QString &title, QLabel *value, QWidget *parent)
{
    auto *pair = new QHBoxLayout;
    pair->setSpacing(6);
    pair->addWidget(secondaryNote(title, parent));
    pair->addWidget(value);
    return pair;
}

} // namespace

EnterpriseAIRouterView::EnterpriseAIRouterView(WorkspaceModel *model, EnterpriseAIRouterActions actions,
                                               QWidget *parent)
    : QScrollArea(parent)
    , EnterpriseScreenWiring(model, std::move(actions))
{
    setObjectName(sectionObjectName("sectionScreen.", EnterpriseSection::AIRouter));
    // setWidgetResizable lets the content widget grow with the scroll area, so the cards fill its
    // width.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(this);
    auto *layout = paddedColumn(content, kSpace24, kSpace18);
    layout->addWidget(plainLabel(QStringLiteral("企业 AI 路由"),
                                 enterpriseFont(EnterpriseTextStyle::Title, QFont::DemiBold), content));
    layout->addWidget(secondaryNote(
        QStringLiteral("路由策略、模型来源、使用量和试算结果全部来自当前企业账号的线上 AI 路由服务。"),
        content));
    layout->addWidget(buildRouteRequestCard(content));
    auto *cards = new QHBoxLayout;
    cards->setSpacing(kSpace18);
    cards->addWidget(buildPreferencesCard(content), 0, Qt::AlignTop);
    cards->addWidget(buildServerDataCard(content), 1, Qt::AlignTop);
    layout->addLayout(cards);
    layout->addWidget(buildUsageCard(content));
    layout->addStretch(1);
    setWidget(content);

    // Every widget is built before the change signal is connected and before the first apply,
    // because apply writes into m_currentMode, both pickers and m_usageValues.
    connect(m_model, &WorkspaceModel::changed, this, [this] { apply(); });
    // Fills the labels from whatever the model already holds, without waiting for a change.
    apply();
}

QWidget *EnterpriseAIRouterView::buildRouteRequestCard(QWidget *parent)
{
    auto *card = new QGroupBox(QStringLiteral("路由试算"), parent);
    m_taskType = new EnterpriseValuePicker(card);
    m_taskType->setOptions(aiTaskTypeOptions());
    // Starts on "legal_qa", the first entry of aiTaskTypeOptions.
    m_taskType->setValue(QStringLiteral("legal_qa"));
    m_query = new QPlainTextEdit(card);
    m_query->setFixedHeight(kQueryHeight);
    m_query->setTabChangesFocus(true);
    m_longTerm = new QCheckBox(QStringLiteral("使用长期记忆"), card);
    m_longTerm->setChecked(true);
    m_shortTerm = new QCheckBox(QStringLiteral("使用短期记忆"), card);
    m_shortTerm->setChecked(true);
    m_route = plainPushButton(QStringLiteral("执行路由试算"), card);
    applyProminentButtonStyle(m_route);
    m_routeAll = plainPushButton(QStringLiteral("全部任务试算"), card);
    m_costComparison = plainPushButton(QStringLiteral("成本对比"), card);
    m_currentMode = plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Body, QFont::Medium), card);
    m_currentSource = plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Body, QFont::Medium), card);

    auto *picker = new QFormLayout;
    picker->addRow(QStringLiteral("任务类型"), m_taskType);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(kTrialSpacing);
    actions->addWidget(m_route);
    actions->addWidget(m_routeAll);
    actions->addWidget(m_costComparison);
    actions->addStretch(1);
    actions->addLayout(labelValuePair(QStringLiteral("当前模式"), m_currentMode, card));
    actions->addLayout(labelValuePair(QStringLiteral("模型来源"), m_currentSource, card));

    auto *layout = new QVBoxLayout(card);
    layout->setSpacing(kTrialSpacing);
    layout->addLayout(picker);
    layout->addWidget(m_query);
    layout->addWidget(m_longTerm);
    layout->addWidget(m_shortTerm);
    layout->addLayout(actions);

    connect(m_query, &QPlainTextEdit::textChanged, this,
            [this] { m_route->setEnabled(aiRouteEnabled(m_query->toPlainText())); });
    // The query starts empty, so the button starts disabled; only textChanged enables it, through
    // aiRouteEnabled, so a blank query cannot be sent.
    m_route->setEnabled(false);
    connect(m_route, &QPushButton::clicked, this, [this] { route(); });
    connect(m_routeAll, &QPushButton::clicked, this, [this] { routeAll(); });
    connect(m_costComparison, &QPushButton::clicked, this, [this] { loadCostComparison(); });
    return card;
}

QWidget *EnterpriseAIRouterView::buildPreferencesCard(QWidget *parent)
{
    auto *card = new QGroupBox(QStringLiteral("路由偏好"), parent);
    m_mode = new EnterpriseValuePicker(card);
    // The pickers start on the remembered selections. Their option lists come later from apply,
    // which adds the published value when it is not already listed.
    m_mode->setValue(m_selectedMode);
    m_source = new EnterpriseValuePicker(card);
    m_source->setValue(m_selectedSource);
    auto *layout = new QFormLayout(card);
    layout->setSpacing(kSpace10);
    layout->addRow(QStringLiteral("选择模式"), m_mode);
    layout->addRow(QStringLiteral("模型来源"), m_source);
    connect(m_mode, &EnterpriseValuePicker::valuePicked, this, [this](const QString &mode) {
        // Picking the value that is already selected sends nothing. m_selectedMode is updated
        // before the request, so picking the same value again while the request runs is ignored.
        if (mode == m_selectedMode)
            return;
        m_selectedMode = mode;
        updateMode(mode);
    });
    connect(m_source, &EnterpriseValuePicker::valuePicked, this, [this](const QString &source) {
        if (source == m_selectedSource)
            return;
        m_selectedSource = source;
        updateSource(source);
    });
    return card;
}

QWidget *EnterpriseAIRouterView::buildServerDataCard(QWidget *parent)
{
    auto *card = new QGroupBox(QStringLiteral("模型配置与 Agent 安全状态"), parent);
    m_models = plainPushButton(QStringLiteral("管理模型配置"), card);
    m_agents = plainPushButton(QStringLiteral("打开受治理 Agent 预演"), card);
    auto *layout = new QVBoxLayout(card);
    layout->setSpacing(kSpace10);
    layout->addWidget(m_models);
    layout->addWidget(m_agents);
    layout->addWidget(
        secondaryNote(QStringLiteral("Agent 仅从服务器固定目录生成零执行计划；旧全局路由继续停止读写，"
                                     "客户端不会保存 API 密钥。"),
                      card));
    connect(m_models, &QPushButton::clicked, this,
            [this] { openConfiguration(EnterpriseAIConfigurationScreen::Models); });
    connect(m_agents, &QPushButton::clicked, this,
            [this] { openConfiguration(EnterpriseAIConfigurationScreen::Agents); });
    return card;
}

QWidget *EnterpriseAIRouterView::buildUsageCard(QWidget *parent)
{
    auto *card = new QGroupBox(QStringLiteral("调用统计"), parent);
    auto *layout = new QHBoxLayout(card);
    layout->setSpacing(kFigureSpacing);
    // The figures of an empty usage are used only for their titles and their count. One value
    // label is pushed per figure, in the order aiUsageFigures returns them, and apply relies on
    // that order when it indexes m_usageValues.
    for (const AIUsageFigure &figure : aiUsageFigures({})) {
        auto *column = new QVBoxLayout;
        column->setSpacing(4);
        QLabel *value =
            plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Title3, QFont::DemiBold), card);
        column->addWidget(value);
        column->addWidget(secondaryNote(figure.title, card));
        layout->addLayout(column);
        m_usageValues.push_back(value);
    }
    layout->addStretch(1);
    return card;
}

EnterpriseResultView *EnterpriseAIRouterView::resultView() const
{
    return m_resultView;
}

EnterpriseModelConfigurationSheet *EnterpriseAIRouterView::modelSheet() const
{
    return m_modelSheet;
}

EnterpriseAgentConfigurationSheet *EnterpriseAIRouterView::agentSheet() const
{
    return m_agentSheet;
}

QMessageBox *EnterpriseAIRouterView::alert() const
{
    return m_alert;
}

void EnterpriseAIRouterView::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window.
    // The flag limits adoption of the published settings to the first show that Qt makes itself.
    if (!event->spontaneous() && !m_tookPublishedSettings) {
        m_tookPublishedSettings = true;
        takePublishedSettings();
    }
}

void EnterpriseAIRouterView::apply()
{
    const auto &ai = m_model->slice<brannoway::EnterpriseAISlice>();
    const QString mode = QString::fromStdString(ai.routingMode);
    const QString source = QString::fromStdString(ai.modelSource);
    m_currentMode->setText(mode);
    m_currentSource->setText(source);
    // The options are rebuilt only when the published value differs from the one they were last
    // built for, so a model change that leaves the mode alone does not reset the picker's list.
    if (m_optionsMode != mode) {
        m_optionsMode = mode;
        m_mode->setOptions(aiPickerOptions(aiRoutingModeOptions(), mode));
    }
    if (m_optionsSource != source) {
        m_optionsSource = source;
        m_source->setOptions(aiPickerOptions(aiModelSourceOptions(), source));
    }
    // aiUsageFigures always returns four figures, which match the four labels made in
    // buildUsageCard.
    const std::vector<AIUsageFigure> figures = aiUsageFigures(ai.usage);
    for (std::size_t index = 0; index < figures.size(); ++index)
        m_usageValues[index]->setText(figures[index].value);
}

void EnterpriseAIRouterView::takePublishedSettings()
{
    const auto &ai = m_model->slice<brannoway::EnterpriseAISlice>();
    const QString mode = QString::fromStdString(ai.routingMode);
    const QString source = QString::fromStdString(ai.modelSource);
    // A published mode that differs from the local selection becomes the selection, is shown in
    // the picker and is sent through updateMode; an equal one sends nothing.
    if (mode != m_selectedMode) {
        m_selectedMode = mode;
        m_mode->setValue(mode);
        updateMode(mode);
    }
    if (source != m_selectedSource) {
        m_selectedSource = source;
        m_source->setValue(source);
        updateSource(source);
    }
}

void EnterpriseAIRouterView::route()
{
    // Every input is copied into the lambda at click time, so editing the query or ticking a box
    // while the trial runs does not change what is sent.
    runTrial([trial = m_actions.routeAI, taskType = m_taskType->value().toStdString(),
              query = m_query->toPlainText().toStdString(), longTerm = m_longTerm->isChecked(),
              shortTerm = m_shortTerm->isChecked()](std::stop_token stop) {
        return trial(taskType, query, longTerm, shortTerm, stop);
    });
}

void EnterpriseAIRouterView::routeAll()
{
    runTrial([trial = m_actions.routeAllAITasks, longTerm = m_longTerm->isChecked(),
              shortTerm = m_shortTerm->isChecked()](std::stop_token stop) {
        return trial(longTerm, shortTerm, stop);
    });
}

void EnterpriseAIRouterView::loadCostComparison()
{
    // Compares costs for the picked task type only; neither the query nor the memory boxes are
    // sent.
    runTrial([compare = m_actions.costComparison, taskType = m_taskType->value().toStdString()](
                 std::stop_token stop) { return compare(taskType, stop); });
}

void EnterpriseAIRouterView::runTrial(std::function<brannoway::JSONValue(std::stop_token)> trial)
{
    runTask(
        this, std::move(trial),
        [this](TaskOutcome<brannoway::JSONValue> outcome) {
            // A successful answer is shown as its JSON text.
            if (outcome.succeeded())
                showResult(QString::fromStdString(outcome.value->description()));
            else
                showFailure(outcome.error);
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseAIRouterView::updateMode(const QString &mode)
{
    sendSetting(m_actions.setRoutingMode, mode);
}

void EnterpriseAIRouterView::updateSource(const QString &source)
{
    sendSetting(m_actions.setModelSource, source);
}

void EnterpriseAIRouterView::sendSetting(const Setting &set, const QString &value)
{
    // The value is captured as a std::string copy, so the task never reads the QString after this
    // call returns. Success shows nothing here, because the accepted value is published to the
    // model and reaches the labels through apply.
    runTask(
        this, [set, value = value.toStdString()](std::stop_token stop) { set(value, stop); },
        [this](TaskOutcome<void> outcome) {
            if (!outcome.succeeded())
                showFailure(outcome.error);
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseAIRouterView::openConfiguration(EnterpriseAIConfigurationScreen screen)
{
    switch (screen) {
    case EnterpriseAIConfigurationScreen::Models: {
        // m_configurationScreen records which sheet is open and is cleared when that sheet
        // finishes.
        m_configurationScreen = screen;
        // Each opening starts from the template: the sheet and its texts go when it closes.
        if (m_modelSheet)
            m_modelSheet->deleteLater();
        m_modelSheet = new EnterpriseModelConfigurationSheet(m_actions.models, this);
        m_modelSheet->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_modelSheet, &QDialog::finished, this, [this] { m_configurationScreen.reset(); });
        // open() shows the sheet window-modally and returns at once; its end is handled through
        // finished.
        m_modelSheet->open();
        return;
    }
    case EnterpriseAIConfigurationScreen::Agents:
        // Made afresh on each opening: new keys and a new catalogue load.
        m_configurationScreen = screen;
        if (m_agentSheet)
            m_agentSheet->deleteLater();
        m_agentSheet = openAgentConfigurationSheet(this, m_model);
        connect(m_agentSheet, &QDialog::finished, this, [this] { m_configurationScreen.reset(); });
        return;
    }
}

void EnterpriseAIRouterView::showResult(const QString &text)
{
    // An answer that arrives while the sheet is open replaces its text.
    if (m_resultView) {
        m_resultView->textArea()->setPlainText(text);
        return;
    }
    // Otherwise a new sheet is made, freed on close by WA_DeleteOnClose, and opened without
    // blocking.
    m_resultView = new EnterpriseResultView(kRouterResultTitle, text, this);
    m_resultView->setAttribute(Qt::WA_DeleteOnClose);
    m_resultView->open();
}

void EnterpriseAIRouterView::showFailure(const std::exception_ptr &error)
{
    // The exception is turned into a user message and shown through the shared failure alert,
    // which is given m_alert and this view.
    showFailureAlert(m_alert, this, userMessage(error));
}

} // namespace calderwick
