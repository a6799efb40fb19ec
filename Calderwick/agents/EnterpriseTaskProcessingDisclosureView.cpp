/*
 * Builds the processing-disclosure panel of a task card and drives its three service calls:
 * loading the disclosure, recording the processor-chain consent and revoking it. All state lives
 * in `m_state`. Each action checks the state's rule, raises its in-flight flag, builds the request
 * through `startCommand` and runs the call through `runTask`, whose completion handler writes the
 * outcome back into `m_state`. Every change ends in `apply`, which rebuilds only the body between
 * the fixed header and the fixed blockers block; `updateButtons` then enables the buttons from the
 * same rules. The clock can be replaced through `setClock`, so expiry and the record button can be
 * judged at a chosen time.
 */
#include "EnterpriseTaskProcessingDisclosureView.h"

#include "Calderwick/agents/EnterpriseGovernedTaskParts.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseRowParts.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/UserMessage.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>
#include <utility>

namespace calderwick {

namespace {

using DisclosureState = EnterpriseTaskProcessingDisclosureState;

constexpr int kTightSpacing = 4;
constexpr int kButtonHeight = 44;

// The cast gives a system-clock time point in microsecond ticks; it is the panel's clock unless
// `setClock` replaces it.
brannoway::EnterpriseDate systemNow()
{
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

QPushButton *tallButton(const QString &title, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setObjectName(QLatin1String(name));
    // Not auto-default, so pressing Enter in an enclosing dialog does not press it.
    button->setAutoDefault(false);
    button->setMinimumHeight(kButtonHeight);
    return button;
}

QLabel *disclosureCodeCaption(const QString &text, const QColor &color, QWidget *parent)
{
    QLabel *label = plainLabel(text, enterpriseMonospacedFont(EnterpriseTextStyle::Caption), parent);
    // Room below the line for the underscores of the codes, which the fallback font draws low.
    label->setContentsMargins(0, 0, 0, 2);
    setTextColor(label, color);
    return label;
}

// Built once in the constructor and never touched by `apply`: a headline, one explanatory caption
// and the fixed scope code in monospace.
QWidget *headerBlock(QWidget *parent)
{
    auto *block = new QWidget(parent);
    auto *stack = flushColumn(block, kTightSpacing);
    stack->addWidget(
        plainLabel(QStringLiteral("处理方链核对"), enterpriseFont(EnterpriseTextStyle::Headline), block));
    stack->addWidget(
        captionLine(QStringLiteral("只确认处理方链，不是开始执行；确认后不会发送最终载荷或开放 runtime。"),
                    std::nullopt, false, block));
    stack->addWidget(disclosureCodeCaption(QStringLiteral("task_processor_chain_only"),
                                           enterpriseSecondaryText(block->palette()), block));
    return block;
}

/// The gates that stand after a confirmed chain: fixed text, whatever the answer says.
QWidget *remainingBlockers(QWidget *parent)
{
    auto *block = new QWidget(parent);
    auto *stack = flushColumn(block, kTightSpacing);
    stack->addWidget(captionLine(QStringLiteral("确认后仍不可执行"), enterpriseSystemOrange(), true, block));
    // `fromUtf8` because each narrow literal mixes an ASCII service code with Chinese wording.
    for (const char *line :
         {"final_payload_execution_consent_missing — 最终载荷执行同意缺失",
          "payload_dlp_missing — 载荷 DLP 缺失", "human_review_assignment_missing — 人工复核指派缺失",
          "execution_runtime_disabled — runtime 仍关闭"})
        stack->addWidget(disclosureCodeCaption(QString::fromUtf8(line), enterpriseSystemOrange(), block));
    return block;
}

/// Builds a command, or gives the maker's refusal.
template <typename Make>
auto tryMaking(Make make, std::exception_ptr &error) -> std::optional<decltype(make())>
{
    // Any exception, of any type, is caught and stored, so the caller can turn it into the failure
    // line through `userMessage`; the optional stays empty in that case.
    try {
        return make();
    } catch (...) {
        error = std::current_exception();
        return std::nullopt;
    }
}

} // namespace

EnterpriseTaskProcessingDisclosureView::EnterpriseTaskProcessingDisclosureView(
    brannoway::EnterpriseGovernedAgentTaskResponse task, std::string resourceID, std::int64_t expectedVersion,
    EnterpriseGovernedTaskActions actions, EnterpriseTaskRefresh onTaskRefresh, QWidget *parent)
    : EnterpriseGovernedTaskPanel(std::move(actions), std::move(onTaskRefresh), parent)
    , m_clock(&systemNow)
{
    // The panel has not been shown yet, so this only stores the task and binding; no reset happens
    // here.
    rebind(m_state, std::move(task), std::move(resourceID), expectedVersion);

    QVBoxLayout *layout = panelColumn(this);
    layout->addWidget(headerBlock(this));
    // `m_body` holds only the content that `apply` rebuilds; the header above it and the blockers
    // below it stay in place.
    m_body = new QWidget(this);
    m_bodyStack = new QVBoxLayout(m_body);
    m_bodyStack->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_body);
    layout->addWidget(remainingBlockers(this));
    // The stretch keeps all parts at the top when the panel is taller than its content.
    layout->addStretch(1);
    apply();
}

void EnterpriseTaskProcessingDisclosureView::setBinding(brannoway::EnterpriseGovernedAgentTaskResponse task,
                                                        std::string resourceID, std::int64_t expectedVersion)
{
    // Once the panel has been shown, a changed task, case identifier or version clears the answer,
    // the message and both confirmations and renews both keys before the rebuild.
    rebind(m_state, std::move(task), std::move(resourceID), expectedVersion);
    apply();
}

void EnterpriseTaskProcessingDisclosureView::setClock(Clock clock)
{
    // Rebuilt at once because both the expired line and the record button depend on the clock's
    // time.
    m_clock = std::move(clock);
    apply();
}

void EnterpriseTaskProcessingDisclosureView::loadDisclosure()
{
    if (!m_state.canLoad())
        return;
    // `startCommand` raises `isLoading` and clears the old error before making the request. On a
    // refusal it has already shown the failure and lowered the flag, so an empty result just
    // returns.
    const auto request = startCommand(&DisclosureState::isLoading, [&] {
        return brannoway::EnterpriseGovernedAgentProcessingDisclosureRequest::make(m_state.resourceID,
                                                                                   m_state.expectedVersion);
    });
    if (!request)
        return;
    // Rebuilds so the progress row takes the place of the check button while the call runs.
    apply();
    runTask(
        this,
        [call = m_actions.governedAgentProcessingDisclosure, taskID = m_state.task.taskID,
         request = *request](std::stop_token stop) { return call(taskID, request, stop); },
        [this](TaskOutcome<Answer> outcome) {
            if (outcome.succeeded()) {
                // A new answer unchecks both confirmations, so each consent must be ticked again
                // against the disclosure just read.
                m_state.response = std::move(*outcome.value);
                m_state.confirmed = false;
                m_state.revokeConfirmed = false;
            } else {
                // `handle` writes the fixed first line plus the error text and also turns both
                // confirmations off.
                m_state.handle(userMessage(outcome.error).toStdString());
            }
            // Lowered on both paths, so the check or retry button can appear again.
            m_state.isLoading = false;
            apply();
        });
}

template <typename Make>
auto EnterpriseTaskProcessingDisclosureView::startCommand(bool DisclosureState::*flag, Make make)
    -> std::optional<decltype(make())>
{
    // The flag rises before the request is built. If the maker throws, for example
    // `makeConsentRequest` refusing the answer, the flag falls back, the message is set and the
    // panel is rebuilt here, and the caller receives an empty optional.
    m_state.*flag = true;
    m_state.errorMessage.reset();
    std::exception_ptr refusal;
    auto request = tryMaking(std::move(make), refusal);
    if (!request) {
        m_state.handle(userMessage(refusal).toStdString());
        m_state.*flag = false;
        apply();
    }
    return request;
}

template <typename Request, typename Call>
void EnterpriseTaskProcessingDisclosureView::runConsentCommand(bool DisclosureState::*flag, Request request,
                                                               Call call, bool revocation)
{
    // Rebuilds so the button shows its in-flight title, such as the recording text, while the call
    // runs.
    apply();
    // Unlike the load, this runs with `WhenOwnerGone::LetFinish`, and the reload continuation
    // checks a `QPointer`, because the panel may be gone by the time the reload ends.
    runTask(
        this,
        [call = std::move(call), taskID = m_state.task.taskID,
         request = std::move(request)](std::stop_token stop) { return call(taskID, request, stop); },
        [this, flag, revocation](TaskOutcome<Answer> outcome) {
            // On failure the flag falls at once and no task reload is requested.
            if (!outcome.succeeded()) {
                m_state.handle(userMessage(outcome.error).toStdString());
                m_state.*flag = false;
                apply();
                return;
            }
            // Written even when the binding changed meanwhile: the service checked it again.
            m_state.response = std::move(*outcome.value);
            // A revocation renews both keys, so a later consent or revocation goes out as a new
            // command and not as a replay of one the service already bound; a recording leaves
            // both keys as they are.
            if (revocation) {
                m_state.revokeConfirmed = false;
                m_state.consentKey.renew();
                m_state.revokeKey.renew();
            } else {
                m_state.confirmed = false;
            }
            apply();
            // The in-flight flag stays up until the task list reload has ended, so the card does
            // not offer the command again while it may still show the old task.
            requestTaskRefresh(m_onTaskRefresh, [self = QPointer(this), flag] {
                if (!self)
                    return;
                self->m_state.*flag = false;
                self->apply();
            });
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseTaskProcessingDisclosureView::recordConsent()
{
    // The time is read at the press, so a disclosure that expired after the last rebuild is
    // refused here even if its button still looked enabled.
    if (!m_state.response || !m_state.canRecord(*m_state.response, m_clock()))
        return;
    auto request = startCommand(&DisclosureState::isRecording,
                                [&] { return m_state.makeConsentRequest(*m_state.response); });
    if (!request)
        return;
    runConsentCommand(&DisclosureState::isRecording, std::move(*request),
                      m_actions.recordGovernedAgentProcessingConsent, false);
}

void EnterpriseTaskProcessingDisclosureView::revokeConsent()
{
    // Both guards must pass before anything changes: the panel needs an answer, and the state must
    // allow a revocation of it.
    if (!m_state.response || !m_state.canRevoke(*m_state.response))
        return;
    auto request = startCommand(&DisclosureState::isRevoking,
                                [&] { return m_state.makeRevokeRequest(*m_state.response); });
    if (!request)
        return;
    runConsentCommand(&DisclosureState::isRevoking, std::move(*request),
                      m_actions.revokeGovernedAgentProcessingConsent, true);
}

void EnterpriseTaskProcessingDisclosureView::apply()
{
    // The old buttons are about to be deleted, so the pointers are cleared; `buildCommands` sets
    // them again only if it creates those buttons.
    discardChildren(m_body);
    m_recordButton = nullptr;
    m_revokeButton = nullptr;
    QVBoxLayout *layout = freshContent(m_body, m_bodyStack, kSpace12);
    QWidget *content = layout->parentWidget();
    buildStatus(layout, content);
    // With an answer, the panel shows the disclosure and its commands. Without one, it shows a
    // check button only while the binding is valid and no load runs, so the button never appears
    // together with the progress row.
    if (m_state.response)
        buildDisclosure(*m_state.response, layout, content);
    else if (m_state.hasValidResource() && !m_state.isLoading) {
        QPushButton *check = tallButton(QStringLiteral("核对处理方链"), "checkDisclosure", content);
        connect(check, &QPushButton::clicked, this, [this] { loadDisclosure(); });
        layout->addWidget(check, 0, Qt::AlignLeft);
    }
    // The content was created after its parent may already be visible, so it must be shown
    // explicitly.
    content->show();
    // Runs after every rebuild, so a fresh button never keeps the enabled state Qt gives it by
    // default.
    updateButtons();
}

void EnterpriseTaskProcessingDisclosureView::buildStatus(QVBoxLayout *layout, QWidget *parent)
{
    // An invalid binding takes precedence over loading; the error row below can appear in either
    // case.
    if (!m_state.hasValidResource()) {
        QLabel *line = captionLine(QStringLiteral("请先填写案件编号与版本；案件编号只进入请求 JSON body。"),
                                   std::nullopt, false, parent);
        line->setObjectName(QStringLiteral("statusLine"));
        layout->addWidget(line);
    } else if (m_state.isLoading) {
        auto *row = new QHBoxLayout;
        row->addWidget(new EnterpriseProgressIndicator(kSmallProgressSize, parent));
        QLabel *line = captionLine(QStringLiteral("正在核对处理方链…"), std::nullopt, false, parent);
        line->setObjectName(QStringLiteral("statusLine"));
        row->addWidget(line, 1);
        layout->addLayout(row);
    }
    // The retry row shows whenever a message is held, whether or not an earlier answer is still
    // displayed.
    if (m_state.errorMessage) {
        auto *row = new QHBoxLayout;
        QLabel *message = captionLine(qText(*m_state.errorMessage), enterpriseSystemRed(), false, parent);
        message->setObjectName(QStringLiteral("disclosureError"));
        row->addWidget(message, 1, Qt::AlignTop);
        QPushButton *retry = tallButton(QStringLiteral("重新核对"), "retryDisclosure", parent);
        connect(retry, &QPushButton::clicked, this, [this] { loadDisclosure(); });
        row->addWidget(retry, 0, Qt::AlignTop);
        layout->addLayout(row);
    }
}

void EnterpriseTaskProcessingDisclosureView::buildDisclosure(const Answer &answer, QVBoxLayout *layout,
                                                             QWidget *parent)
{
    const auto &disclosure = answer.processingDisclosure;
    const auto &consent = answer.processingConsent;
    QGridLayout *grid = captionGrid();
    addCaptionRow(grid, QStringLiteral("告知版本"), qText(disclosure.noticeVersion), parent);
    addCaptionRow(grid, QStringLiteral("有效期"), qText(disclosure.validUntil), parent);
    // Only the scope is set in monospace, because it is a service code rather than prose.
    addCaptionRow(grid, QStringLiteral("确认范围"), qText(disclosure.confirmationScope), parent)
        ->setFont(enterpriseMonospacedFont(EnterpriseTextStyle::Caption));
    addCaptionRow(grid, QStringLiteral("确认状态"), qText(consent.status), parent);
    layout->addLayout(grid);
    // Judged with the panel's clock, so a validity equal to the current time already counts as
    // expired and shows this line.
    if (isExpired(disclosure, consent, m_clock())) {
        QLabel *line = captionLine(QStringLiteral("披露已 expired，必须重新核对后才能确认。"),
                                   enterpriseSystemRed(), true, parent);
        line->setObjectName(QStringLiteral("expiredLine"));
        layout->addWidget(line);
    }
    // Shown alongside the expired line when both apply; each line has its own object name.
    if (isConsentBindingDrift(consent.status)) {
        QLabel *line =
            captionLine(QStringLiteral("任务、资源、访问关系、策略或处理方链发生 drift，当前确认无效。"),
                        enterpriseSystemRed(), true, parent);
        line->setObjectName(QStringLiteral("driftLine"));
        layout->addWidget(line);
    }
    buildCandidates(answer, layout, parent);
    // Shown when the service returned an existing consent event instead of appending a new one.
    if (consent.idempotentReplay)
        layout->addWidget(captionLine(QStringLiteral("安全幂等重放：返回既有同意事件，未追加重复记录。"),
                                      std::nullopt, false, parent));
    buildCommands(answer, layout, parent);
}

void EnterpriseTaskProcessingDisclosureView::buildCandidates(const Answer &answer, QVBoxLayout *layout,
                                                             QWidget *parent)
{
    // Candidates are numbered from 1 for both the object name and the title: the second candidate
    // becomes `candidate2` and its title ends in 2.
    int position = 0;
    for (const auto &candidate : answer.processingDisclosure.candidates) {
        ++position;
        auto *box =
            new EnterpriseTintedBox(Qt::transparent, enterpriseQuaternaryFill(palette()), 8, 6, parent);
        box->setObjectName(QStringLiteral("candidate%1").arg(position));
        auto *title = new QHBoxLayout;
        title->addWidget(disclosureCodeCaption(QStringLiteral("候选链 %1").arg(position),
                                               palette().color(QPalette::WindowText), box));
        title->addStretch(1);
        title->addWidget(plainLabel(qText(candidate.providerName + " · " + candidate.modelFamily),
                                    enterpriseFont(EnterpriseTextStyle::Body, QFont::DemiBold), box));
        box->stack()->addLayout(title);
        for (const auto &processor : candidate.processors) {
            // Each processor gets its own shaded box nested inside its candidate's box.
            auto *grid = new EnterpriseTintedBox(lightShade(palette()), std::nullopt, 6, 0, box);
            QGridLayout *rows = captionGrid();
            addCaptionRow(rows, QStringLiteral("链路角色"), qText(processor.role), grid);
            addCaptionRow(rows, QStringLiteral("真实处理方"), qText(processor.processorName), grid);
            addCaptionRow(rows, QStringLiteral("模型"), qText(processor.modelFamily), grid);
            addCaptionRow(rows, QStringLiteral("处理地区"), qText(processor.processingRegion), grid);
            addCaptionRow(rows, QStringLiteral("保留"), qText(processor.retention), grid);
            // Training and cross-border values go through the label functions, which give words
            // where the code is known.
            addCaptionRow(rows, QStringLiteral("训练"), qText(processorTrainingLabel(processor.training)),
                          grid);
            addCaptionRow(rows, QStringLiteral("跨境"),
                          qText(processorCrossBorderLabel(processor.crossBorder)), grid);
            addCaptionRow(rows, QStringLiteral("告知版本"), qText(processor.noticeVersion), grid);
            grid->stack()->addLayout(rows);
            box->stack()->addWidget(grid);
        }
        layout->addWidget(box);
    }
}

void EnterpriseTaskProcessingDisclosureView::buildCommands(const Answer &answer, QVBoxLayout *layout,
                                                           QWidget *parent)
{
    // Every status other than "active" offers the record section, including expired and drift
    // statuses; an active consent shows no record command.
    if (answer.processingConsent.status != "active") {
        auto *toggle =
            new QCheckBox(QStringLiteral("我已核对上述真实处理方；只确认处理方链，不授权执行。"), parent);
        toggle->setObjectName(QStringLiteral("confirmProcessorChain"));
        // The checkbox is rebuilt on every `apply`, so it takes its tick from the state rather
        // than keeping its own.
        toggle->setChecked(m_state.confirmed);
        connect(toggle, &QCheckBox::toggled, this, [this](bool on) {
            m_state.confirmed = on;
            updateButtons();
        });
        // The title follows `isRecording`, which stays up until the task list reload ends.
        QPushButton *record = tallButton(m_state.isRecording ? QStringLiteral("正在确认…")
                                                             : QStringLiteral("确认处理方链（不授权执行）"),
                                         "recordConsent", parent);
        applyProminentButtonStyle(record);
        m_recordButton = record;
        connect(record, &QPushButton::clicked, this, [this] { recordConsent(); });
        layout->addWidget(toggle);
        layout->addWidget(record, 0, Qt::AlignLeft);
    }
    // Only the answer's `canRevoke` decides whether the revocation section exists, whatever the
    // status is.
    if (answer.processingConsent.canRevoke) {
        auto *divider = sunkenDivider(parent);
        auto *toggle =
            new QCheckBox(QStringLiteral("我确认撤销当前处理方链同意；撤销不会触发执行。"), parent);
        toggle->setObjectName(QStringLiteral("confirmRevoke"));
        toggle->setChecked(m_state.revokeConfirmed);
        connect(toggle, &QCheckBox::toggled, this, [this](bool on) {
            m_state.revokeConfirmed = on;
            updateButtons();
        });
        QPushButton *revoke =
            tallButton(m_state.isRevoking ? QStringLiteral("正在撤销…") : QStringLiteral("撤销处理方链同意"),
                       "revokeConsent", parent);
        setButtonTextColor(revoke, enterpriseSystemRed());
        m_revokeButton = revoke;
        connect(revoke, &QPushButton::clicked, this, [this] { revokeConsent(); });
        layout->addWidget(divider);
        layout->addWidget(toggle);
        layout->addWidget(revoke, 0, Qt::AlignLeft);
    }
}

void EnterpriseTaskProcessingDisclosureView::updateButtons()
{
    // Without an answer no command buttons exist, so there is nothing to enable.
    if (!m_state.response)
        return;
    // `canRecord` is evaluated against the clock's current time at every update, not only when the
    // panel is rebuilt.
    if (m_recordButton)
        m_recordButton->setEnabled(m_state.canRecord(*m_state.response, m_clock()));
    // The revocation's button does not ask the answer again: its section shows only while
    // the consent can be revoked.
    if (m_revokeButton)
        m_revokeButton->setEnabled(m_state.revokeConfirmed && m_state.hasValidResource() &&
                                   !m_state.isBusy() && m_state.isAwaitingGovernance());
}

} // namespace calderwick
