/*
 * Drives a governed task's final-payload flow: the user enters a text payload, submits it for
 * server-side preparation and DLP scanning, requests human review, and records or revokes a
 * single-use execution intent. All view data lives in `m_state`. The editor and checkboxes write
 * into it; `apply()` rebuilds the stage from it, and `updateButtons()` enables each command from
 * its `can…` check. Every command goes through `run()`, which builds a request, executes it with
 * `runTask`, merges a successful answer, and keeps the command marked in flight until the owner's
 * task list has reloaded. Payload text is cleared on destruction, when the window hides, and
 * whenever the state's text becomes empty.
 */
#include "EnterpriseGovernedAgentPayloadConsentView.h"

#include "Calderwick/agents/EnterpriseAgentConfigurationLogic.h"
#include "Calderwick/agents/EnterpriseGovernedTaskParts.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/TaskRunner.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace calderwick {

namespace {

using ConsentState = EnterpriseGovernedAgentPayloadConsentState;

// Spacing and height values passed to the layouts and the payload editor below.
constexpr int kPreparationSpacing = 8;
constexpr int kBoxPadding = 10;
constexpr int kBoxSpacing = 6;
constexpr int kEditorHeight = 110;

// `autoDefault` is off, so pressing Enter while a button has focus does not trigger a command.
QPushButton *commandButton(const char *name, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

QLabel *namedLine(QLabel *label, const char *name)
{
    label->setObjectName(QLatin1String(name));
    return label;
}

// Shows the shortened digest, or the fixed "none" text when the server returned no digest.
QString digestOrNone(const std::optional<std::string> &digest)
{
    return digest ? shortDigest(*digest) : QStringLiteral("无");
}

QString joined(const std::vector<std::string> &items)
{
    return qText(joinedOrNone(items));
}

QWidget *header(QWidget *parent)
{
    auto *block = new QWidget(parent);
    auto *stack = flushColumn(block, 4);
    stack->addWidget(plainLabel(QStringLiteral("最终载荷 DLP、人工复核与单次确认"),
                                enterpriseFont(EnterpriseTextStyle::Headline), block));
    stack->addWidget(captionLine(
        QStringLiteral("这里只准备加密载荷、申请人工复核并记录或撤销一次性意图；runtime 始终保持关闭。"),
        std::nullopt, false, block));
    return block;
}

} // namespace

EnterpriseGovernedAgentPayloadConsentView::EnterpriseGovernedAgentPayloadConsentView(
    brannoway::EnterpriseGovernedAgentTaskResponse task, std::string resourceID,
    std::optional<std::int64_t> expectedVersion, EnterpriseGovernedTaskActions actions,
    EnterpriseTaskRefresh onTaskRefresh, QWidget *parent)
    : EnterpriseGovernedTaskPanel(std::move(actions), std::move(onTaskRefresh), parent)
{
    // `m_state` is bound to the task before any widget is built, because the builders read from
    // it; `apply()` at the end then fills in everything that depends on state.
    rebind(m_state, std::move(task), std::move(resourceID), expectedVersion);

    QVBoxLayout *layout = panelColumn(this);
    layout->addWidget(header(this));
    // `apply()` shows this line only while the processing consent is not active.
    m_processingGate = namedLine(
        captionLine(
            QStringLiteral("处理方链确认不是 active，禁止提交最终载荷、申请复核、记录单次意图或撤销。"),
            enterpriseSystemRed(), true, this),
        "processingGate");
    layout->addWidget(m_processingGate);
    layout->addWidget(buildPreparation());
    // `m_stage` is the container that `apply()` empties and rebuilds on every state change. Its
    // layout has zero margins so the rebuilt content sits flush with the rest of the column.
    m_stage = new QWidget(this);
    m_stageStack = new QVBoxLayout(m_stage);
    m_stageStack->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stage);
    layout->addStretch(1);
    apply();
}

EnterpriseGovernedAgentPayloadConsentView::~EnterpriseGovernedAgentPayloadConsentView()
{
    // The typed payload is dropped when the view is destroyed, so it does not outlive the panel.
    m_state.payloadText.clear();
}

QWidget *EnterpriseGovernedAgentPayloadConsentView::buildPreparation()
{
    m_preparation = new QWidget(this);
    auto *stack = flushColumn(m_preparation, kPreparationSpacing);
    stack->addWidget(calloutTitle(QStringLiteral("最终文本载荷"), m_preparation));
    m_editor = new QPlainTextEdit(m_preparation);
    m_editor->setObjectName(QStringLiteral("payloadEditor"));
    m_editor->setMinimumHeight(kEditorHeight);
    m_editor->setAccessibleName(QStringLiteral("最终文本载荷，仅保存在当前面板状态"));
    // Each edit copies the full text into the state and re-evaluates which buttons may be pressed.
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        m_state.payloadText = m_editor->toPlainText().toStdString();
        updateButtons();
    });
    stack->addWidget(m_editor);
    stack->addWidget(captionLine(
        QStringLiteral(
            "文本仅保存在当前页面状态；成功后立即清空。最多 200,000 字符且 UTF-8 不超过 800,000 字节。"),
        std::nullopt, false, m_preparation));
    m_prepareConfirm = confirmation(QStringLiteral("我确认提交当前最终文本，用于服务端加密准备与 DLP 扫描。"),
                                    "confirmPrepare", &ConsentState::prepareConfirmed, m_preparation);
    stack->addWidget(m_prepareConfirm);
    m_prepareButton = commandButton("prepareButton", m_preparation);
    applyProminentButtonStyle(m_prepareButton);
    connect(m_prepareButton, &QPushButton::clicked, this, [this] { preparePayload(); });
    stack->addWidget(m_prepareButton, 0, Qt::AlignLeft);
    return m_preparation;
}

// Binds a checkbox to one `bool` member of the consent state through a pointer-to-member. For
// example, `&ConsentState::reviewConfirmed` starts the box checked if that flag is set, and each
// toggle writes the flag back. Because `apply()` rebuilds the review and consent boxes, their
// ticks survive the rebuild through this state.
QCheckBox *EnterpriseGovernedAgentPayloadConsentView::confirmation(const QString &title, const char *name,
                                                                   bool ConsentState::*field, QWidget *parent)
{
    auto *box = new QCheckBox(title, parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(m_state.*field);
    connect(box, &QCheckBox::toggled, this, [this, field](bool on) {
        m_state.*field = on;
        updateButtons();
    });
    return box;
}

void EnterpriseGovernedAgentPayloadConsentView::setBinding(
    brannoway::EnterpriseGovernedAgentTaskResponse task, std::string resourceID,
    std::optional<std::int64_t> expectedVersion)
{
    // Rebinding replaces the task, resource and version in the state; `apply()` then redraws the
    // stage to match.
    rebind(m_state, std::move(task), std::move(resourceID), expectedVersion);
    apply();
}

void EnterpriseGovernedAgentPayloadConsentView::hideEvent(QHideEvent *event)
{
    // Leaving the screen is the panel's window going away, not its card being rebuilt around
    // it while the sheet stays open.
    if (!window()->isVisible() || window() == this)
        clearPayloadText();
    EnterpriseGovernedTaskPanel::hideEvent(event);
}

void EnterpriseGovernedAgentPayloadConsentView::clearPayloadText()
{
    m_state.payloadText.clear();
    // Skips `clear()` on an empty editor, which would otherwise emit `textChanged` and redo the
    // button update for nothing.
    if (!m_editor->document()->isEmpty())
        m_editor->clear();
}

template <typename Make, typename Call>
void EnterpriseGovernedAgentPayloadConsentView::run(PayloadCommand command, bool gate, Make make, Call call)
{
    // Does nothing when the command's gate is closed or no expected version is known; the
    // in-flight flag is left untouched in that case.
    if (!gate || !m_state.expectedVersion)
        return;
    // The in-flight flag is set before the request is built, so a failure in `make` can reset it
    // in one place.
    m_state.inFlight(command) = true;
    std::optional<decltype(make())> request;
    try {
        request.emplace(make());
    } catch (...) {
        // The refusal is not shown: every failure of a command reads as its one fixed line.
        m_state.errorMessage = payloadCommandFailureText(command);
        m_state.inFlight(command) = false;
        apply();
        return;
    }
    // Redraws so the busy labels, such as the "preparing" text, show while the call is pending.
    apply();
    runTask(
        this,
        [call = std::move(call), taskID = m_state.task.taskID,
         request = std::move(*request)](std::stop_token stop) { return call(taskID, request, stop); },
        [this, command](TaskOutcome<Answer> outcome) {
            if (!outcome.succeeded()) {
                m_state.errorMessage = payloadCommandFailureText(command);
                m_state.inFlight(command) = false;
                apply();
                return;
            }
            // The state merges the answer first, and the view is redrawn from it before the reload
            // starts.
            m_state.applySuccess(command, std::move(*outcome.value));
            apply();
            // The buttons stay off until the list has been reloaded.
            requestTaskRefresh(m_onTaskRefresh, [self = QPointer(this), command] {
                if (!self)
                    return;
                self->m_state.inFlight(command) = false;
                self->apply();
            });
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseGovernedAgentPayloadConsentView::preparePayload()
{
    run(
        PayloadCommand::Prepare, m_state.canPrepare(), [this] { return m_state.makePrepareRequest(); },
        m_actions.prepareGovernedAgentPayload);
}

template <typename Gate, typename Make, typename Call>
void EnterpriseGovernedAgentPayloadConsentView::runOnShown(PayloadCommand command, Gate gate, Make make,
                                                           Call call)
{
    // Does nothing when there is no current payload envelope.
    const Envelope *shown = m_state.currentPayload();
    if (shown == nullptr)
        return;
    // The envelope is copied once, so the gate check and the request builder both see the same
    // envelope, even if the state changes before `make` runs.
    const Envelope envelope = *shown;
    run(
        command, std::invoke(gate, m_state, envelope),
        [this, make, envelope] { return std::invoke(make, m_state, envelope); }, std::move(call));
}

void EnterpriseGovernedAgentPayloadConsentView::requestHumanReview()
{
    runOnShown(PayloadCommand::RequestReview, &State::canRequestHumanReview, &State::makeReviewRequest,
               m_actions.requestGovernedAgentHumanReview);
}

void EnterpriseGovernedAgentPayloadConsentView::recordSingleConsent()
{
    runOnShown(PayloadCommand::RecordConsent, &State::canRecordSingleConsent, &State::makeConsentRequest,
               m_actions.recordGovernedAgentExecutionConsent);
}

void EnterpriseGovernedAgentPayloadConsentView::revokeSingleConsent()
{
    // Revocation does not depend on the envelope, so its gate ignores that argument.
    runOnShown(
        PayloadCommand::RevokeConsent, [](const State &state, const Envelope &) { return state.canRevoke(); },
        &State::makeRevokeRequest, m_actions.revokeGovernedAgentExecutionConsent);
}

void EnterpriseGovernedAgentPayloadConsentView::apply()
{
    m_processingGate->setVisible(!m_state.processingConsentIsActive());
    // When the state's text has been emptied, for example after a successful prepare, the editor
    // is cleared to match.
    if (m_state.payloadText.empty())
        clearPayloadText();
    m_prepareConfirm->setChecked(m_state.prepareConfirmed);
    m_prepareButton->setText(m_state.isPreparing ? QStringLiteral("正在准备与扫描…")
                                                 : QStringLiteral("准备载荷并执行 DLP"));
    const Envelope *envelope = m_state.currentPayload();
    // The preparation section is visible only until the server returns a payload envelope.
    m_preparation->setVisible(envelope == nullptr);

    // The old stage widgets are deleted, so their button pointers are reset. `updateButtons()`
    // then skips any button this pass does not recreate.
    discardChildren(m_stage);
    m_reviewButton = m_recordButton = m_revokeButton = nullptr;
    QVBoxLayout *stack = freshContent(m_stage, m_stageStack, kSpace12);
    // The fresh layout's parent widget becomes the parent of every section built in this pass.
    QWidget *content = stack->parentWidget();
    if (envelope != nullptr) {
        stack->addWidget(dlpReceipt(*envelope, content));
        stack->addWidget(humanReviewControls(content));
        stack->addWidget(singleConsentControls(content));
    }
    m_resultLine = m_state.resultMessage
                       ? namedLine(captionLine(qText(*m_state.resultMessage), std::nullopt, false, content),
                                   "resultMessage")
                       : nullptr;
    m_errorLine =
        m_state.errorMessage
            ? namedLine(captionLine(qText(*m_state.errorMessage), enterpriseSystemRed(), false, content),
                        "errorMessage")
            : nullptr;
    // The result line is always placed above the error line; lines without a message are skipped.
    for (QLabel *line : {m_resultLine, m_errorLine})
        if (line != nullptr)
            stack->addWidget(line);
    stack->addWidget(remainingGates(content));
    // The rebuilt content is shown explicitly, since it may be created under a stage that is
    // already visible.
    content->show();
    updateButtons();
}

QWidget *EnterpriseGovernedAgentPayloadConsentView::dlpReceipt(const Envelope &envelope, QWidget *parent)
{
    auto *box =
        new EnterpriseTintedBox(lightShade(palette()), std::nullopt, kBoxPadding, kBoxSpacing, parent);
    box->setObjectName(QStringLiteral("dlpReceipt"));
    box->stack()->addWidget(calloutTitle(QStringLiteral("服务端 DLP 回执"), box));
    QGridLayout *grid = captionGrid();
    addCaptionRow(grid, QStringLiteral("载荷状态"), qText(envelope.status), box);
    addCaptionRow(grid, QStringLiteral("DLP 决策"), qText(dlpDecisionLabel(envelope.dlpDecision)), box);
    addCaptionRow(grid, QStringLiteral("发现计数"), QString::number(envelope.findingCount), box);
    addCaptionRow(grid, QStringLiteral("发现类型"), joined(envelope.findingTypes), box);
    addCaptionRow(grid, QStringLiteral("语义信号计数"), QString::number(envelope.semanticSignalCount), box);
    addCaptionRow(grid, QStringLiteral("语义信号类型"), joined(envelope.semanticSignalTypes), box);
    addCaptionRow(grid, QStringLiteral("载荷信封摘要"), digestOrNone(envelope.payloadEnvelopeSHA256), box);
    addCaptionRow(grid, QStringLiteral("准备后载荷摘要"), digestOrNone(envelope.preparedPayloadSHA256), box);
    addCaptionRow(grid, QStringLiteral("DLP 扫描摘要"), digestOrNone(envelope.dlpScanSHA256), box);
    box->stack()->addLayout(grid);
    // The semantic-review warning appears only for the `human_review_required` decision.
    if (envelope.dlpDecision == "human_review_required")
        box->stack()->addWidget(namedLine(
            captionLine(QStringLiteral(
                            "检测到需要人工复核的语义信号。完成新的合规人工复核流程前，禁止记录单次意图。"),
                        enterpriseSystemRed(), true, box),
            "semanticReviewLine"));
    return box;
}

QWidget *EnterpriseGovernedAgentPayloadConsentView::humanReviewControls(QWidget *parent)
{
    // `review` may be null. Each row then shows its default: status label for no status, event 0,
    // reviewer "no", no digest, no conclusion, binding failed.
    const brannoway::EnterpriseGovernedAgentHumanReview *review = m_state.currentHumanReview();
    auto *box = new EnterpriseTintedBox(EnterprisePalette::withOpacity(EnterprisePalette::ocean(), 0.08),
                                        std::nullopt, kBoxPadding, kBoxSpacing, parent);
    box->setObjectName(QStringLiteral("humanReview"));
    box->stack()->addWidget(calloutTitle(QStringLiteral("专业人工复核"), box));
    QGridLayout *grid = captionGrid();
    addCaptionRow(grid, QStringLiteral("复核状态"),
                  qText(humanReviewStatusLabel(review ? std::optional(review->status) : std::nullopt)), box);
    addCaptionRow(grid, QStringLiteral("复核事件"), QString::number(review ? review->eventSequence : 0), box);
    addCaptionRow(grid, QStringLiteral("已指派复核人"), qText(yesNo(review && review->reviewerAssigned)),
                  box);
    addCaptionRow(grid, QStringLiteral("复核载荷摘要"),
                  digestOrNone(review ? review->reviewedPayloadSHA256 : std::nullopt), box);
    addCaptionRow(grid, QStringLiteral("复核结论"),
                  review && review->decision ? qText(*review->decision) : QStringLiteral("尚无结论"), box);
    addCaptionRow(grid, QStringLiteral("绑定核验"),
                  review && review->bindingVerified ? QStringLiteral("通过") : QStringLiteral("未通过"), box);
    box->stack()->addLayout(grid);

    const std::string status = review ? review->status : std::string();
    // While review is queued or in progress, the section ends with an orange notice and offers no
    // request controls.
    if (status == "pending" || status == "assigned" || status == "in_review") {
        box->stack()->addWidget(namedLine(
            captionLine(QStringLiteral("人工复核已进入队列或处理中，不能重复申请，也不能记录一次性意图。"),
                        enterpriseSystemOrange(), true, box),
            "reviewLine"));
        return box;
    }
    // An approved review also ends the section with no further request controls.
    if (status == "approved") {
        box->stack()->addWidget(namedLine(
            captionLine(QStringLiteral(
                            "人工复核已批准且摘要绑定有效；仍需用户单独确认一次性意图，runtime 不会启动。"),
                        enterpriseSystemGreen(), true, box),
            "reviewLine"));
        return box;
    }
    // Any other status reaches the request controls. `rejected`, `invalidated` and
    // `reviewer_authority_drift` first add a red warning; an empty or unlisted status adds none.
    const std::map<std::string, QString> warnings = {
        {"rejected", QStringLiteral("人工复核已拒绝当前载荷。修正载荷并重新准备后再申请复核。")},
        {"invalidated", QStringLiteral("人工复核绑定已失效，禁止沿用旧结论。")},
        {"reviewer_authority_drift", QStringLiteral("复核人员权限发生变化，旧批准不得用于最终授权。")},
    };
    if (const auto warning = warnings.find(status); warning != warnings.end())
        box->stack()->addWidget(
            namedLine(captionLine(warning->second, enterpriseSystemRed(), true, box), "reviewLine"));
    box->stack()->addWidget(
        confirmation(QStringLiteral("我确认申请专业人员复核当前准备后载荷；这不会启动任何执行。"),
                     "confirmReview", &ConsentState::reviewConfirmed, box));
    m_reviewButton = commandButton("reviewButton", box);
    m_reviewButton->setText(m_state.isRequestingReview ? QStringLiteral("正在申请复核…")
                                                       : QStringLiteral("申请人工复核"));
    connect(m_reviewButton, &QPushButton::clicked, this, [this] { requestHumanReview(); });
    box->stack()->addWidget(m_reviewButton, 0, Qt::AlignLeft);
    return box;
}

QWidget *EnterpriseGovernedAgentPayloadConsentView::singleConsentControls(QWidget *parent)
{
    // With no recorded intent, the rows show `not_recorded`, a maximum of 1 use and "not yet
    // recorded".
    const brannoway::EnterpriseGovernedAgentExecutionConsent *intent = m_state.currentExecutionConsent();
    auto *block = new QWidget(parent);
    block->setObjectName(QStringLiteral("singleConsent"));
    auto *stack = flushColumn(block, kBoxSpacing);
    QGridLayout *grid = captionGrid();
    addCaptionRow(grid, QStringLiteral("单次意图状态"),
                  intent ? qText(intent->status) : QStringLiteral("not_recorded"), block);
    addCaptionRow(grid, QStringLiteral("最多次数"), QString::number(intent ? intent->maxUses : 1), block);
    addCaptionRow(grid, QStringLiteral("有效至"),
                  intent && intent->validUntil ? qText(*intent->validUntil) : QStringLiteral("尚未记录"),
                  block);
    stack->addLayout(grid);

    // Only an active intent that the server marks revocable gets revoke controls. An active intent
    // with `canRevoke` false falls through to the record branch.
    if (intent && intent->status == "active" && intent->canRevoke) {
        stack->addWidget(confirmation(QStringLiteral("我明确撤销当前最终载荷的一次性意图。"),
                                      "confirmRevokeIntent", &ConsentState::revokeConfirmed, block));
        m_revokeButton = commandButton("revokeIntentButton", block);
        m_revokeButton->setText(QStringLiteral("撤销单次意图"));
        setButtonTextColor(m_revokeButton, enterpriseSystemRed());
        connect(m_revokeButton, &QPushButton::clicked, this, [this] { revokeSingleConsent(); });
        stack->addWidget(m_revokeButton, 0, Qt::AlignLeft);
    } else if (intent && intent->status == "consumed") {
        QLabel *line = captionLine(
            QStringLiteral("该一次性意图已由服务器原子消费；仅保留只读审计回执，不可撤销、不可重新确认，"
                           "客户端仍不会启动执行。"),
            std::nullopt, true, block);
        stack->addWidget(namedLine(line, "consumedLine"));
    } else {
        stack->addWidget(confirmation(
            QStringLiteral("我确认当前 DLP 通过的最终载荷仅绑定一次性意图；这不会启动任何执行。"),
            "confirmSingleConsent", &ConsentState::singleConsentConfirmed, block));
        m_recordButton = commandButton("recordIntentButton", block);
        m_recordButton->setText(m_state.isRecording ? QStringLiteral("正在记录…")
                                                    : QStringLiteral("记录一次性意图"));
        connect(m_recordButton, &QPushButton::clicked, this, [this] { recordSingleConsent(); });
        stack->addWidget(m_recordButton, 0, Qt::AlignLeft);
    }
    return block;
}

QWidget *EnterpriseGovernedAgentPayloadConsentView::remainingGates(QWidget *parent)
{
    auto *box = new EnterpriseTintedBox(EnterprisePalette::withOpacity(enterpriseSystemOrange(), 0.10),
                                        std::nullopt, kBoxPadding, 4, parent);
    box->setObjectName(QStringLiteral("remainingGates"));
    box->stack()->addWidget(calloutTitle(QStringLiteral("剩余治理门禁"), box));
    // Each blocker code returned by the server is listed as a bullet line; an empty list shows a
    // fixed notice instead.
    const std::vector<std::string> &blockers = m_state.currentBlockers();
    if (blockers.empty())
        box->stack()->addWidget(captionLine(
            QStringLiteral("服务端未返回剩余门禁；客户端仍不会开放 runtime。"), std::nullopt, false, box));
    for (const std::string &code : blockers) {
        QLabel *line = plainLabel(QStringLiteral("• ") + qText(code),
                                  enterpriseMonospacedFont(EnterpriseTextStyle::Caption), box);
        box->stack()->addWidget(line);
    }
    return box;
}

// Called after every text edit, checkbox toggle and rebuild. Buttons not created in the current
// stage are null and are skipped.
void EnterpriseGovernedAgentPayloadConsentView::updateButtons()
{
    m_prepareButton->setEnabled(m_state.canPrepare());
    const Envelope *envelope = m_state.currentPayload();
    // Review and record buttons also require a current envelope, because their checks take it as
    // an argument.
    if (m_reviewButton != nullptr)
        m_reviewButton->setEnabled(envelope != nullptr && m_state.canRequestHumanReview(*envelope));
    if (m_recordButton != nullptr)
        m_recordButton->setEnabled(envelope != nullptr && m_state.canRecordSingleConsent(*envelope));
    if (m_revokeButton != nullptr)
        m_revokeButton->setEnabled(m_state.canRevoke());
}

} // namespace calderwick
