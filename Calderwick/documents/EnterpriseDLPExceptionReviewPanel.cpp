/*
 * Lists the pending DLP exceptions as rows and runs the reviewer's decisions on them. Each load
 * and decision goes through runTask. Its completion callback writes the panel's state (m_pending,
 * m_isLoading, m_actingID, m_error, m_notice) and then calls apply, which alone maps that state
 * onto the widgets. A decision opens with beginDecision, which disables every row. It closes in
 * finishDecision, which on success reloads the list and clears the acting ID only when that reload
 * answers. Rows are rebuilt when a load completes and whenever the signed-in profile's ID differs
 * from the one they were drawn for.
 */
#include "EnterpriseDLPExceptionReviewPanel.h"

#include "Brannoway/session/EnterpriseSessionSlice.h"
#include "Calderwick/documents/EnterpriseDocumentsLogic.h"
#include "Calderwick/evidence/EnterpriseEvidencePrompts.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterpriseEmptyListText.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseRowParts.h"
#include "Calderwick/kit/EnterpriseRowTitle.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/StoppedByEither.h"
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

using brannoway::EnterpriseDLPException;

constexpr int kInset = 6;
constexpr int kReviewSymbolSize = 16;
constexpr int kEmptyHeight = 100;
constexpr int kCaption2Size = 11;
constexpr QSize kReviewReasonFieldSize{420, 48};

QLabel *reviewSecondaryLabel(const QString &text, const QFont &font, QWidget *parent)
{
    return secondaryTextLabel(text, font, parent);
}

QPushButton *rowButton(const QString &title, QWidget *parent)
{
    auto *button = plainPushButton(title, parent);
    return button;
}

// Starts empty and hidden; apply shows it only while its message is non-empty.
QLabel *statusLine(const QColor &color, QWidget *parent)
{
    QLabel *label = plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Caption), parent);
    label->setWordWrap(true);
    setTextColor(label, color);
    label->hide();
    return label;
}

} // namespace

std::string enterprisePromptDLPDecisionReason(QPointer<QWidget> over, EnterpriseDLPReviewAction action,
                                              std::stop_token stop)
{
    // Reject and revoke share one prompt; only the title depends on the action.
    EnterpriseEvidencePrompt::Content content{
        action == EnterpriseDLPReviewAction::Reject ? QStringLiteral("异人拒绝例外申请")
                                                    : QStringLiteral("撤销例外申请"),
        QStringLiteral("请记录决定理由；服务端只保存理由 SHA-256 摘要。"),
        QStringLiteral("至少 8 个字，不超过 500 个字"),
        QStringLiteral("提交决定"),
        false,
        kReviewReasonFieldSize};
    return checkedDLPDecisionReason(enterprisePromptText(std::move(over), std::move(content), stop));
}

EnterpriseDLPExceptionRow::EnterpriseDLPExceptionRow(const EnterpriseDLPException &exception, bool ownRequest,
                                                     QWidget *parent)
    : QFrame(parent)
{
    auto *lines = new QVBoxLayout;
    lines->setSpacing(kSpace4);
    // Order matters: title, requester line, expiry line; texts() returns them in this order.
    m_lines = {
        new EnterpriseRowTitle(dlpExitLabel(exception.exit),
                               enterpriseFont(EnterpriseTextStyle::Body, QFont::DemiBold), this),
        reviewSecondaryLabel(dlpRequesterLine(exception), enterpriseFont(EnterpriseTextStyle::Caption), this),
        reviewSecondaryLabel(dlpExpiryLine(exception), enterpriseSystemFont(kCaption2Size), this),
    };
    for (QLabel *line : m_lines)
        lines->addWidget(line);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, kInset, 0, kInset);
    layout->setSpacing(kSpace12);
    layout->addLayout(lines);
    layout->addStretch(1);
    // A requester's own request gets only a revoke button and returns here, leaving m_approve and
    // m_reject null. Every other row leaves m_revoke null, so callers of the button accessors must
    // test for null.
    if (ownRequest) {
        m_revoke = rowButton(QStringLiteral("撤销申请"), this);
        setButtonTextColor(m_revoke, enterpriseSystemRed());
        layout->addWidget(m_revoke);
        connect(m_revoke, &QPushButton::clicked, this, &EnterpriseDLPExceptionRow::revokeRequested);
        return;
    }
    m_approve = rowButton(QStringLiteral("异人批准"), this);
    applyProminentButtonStyle(m_approve);
    m_reject = rowButton(QStringLiteral("异人拒绝"), this);
    setButtonTextColor(m_reject, enterpriseSystemRed());
    layout->addWidget(m_approve);
    layout->addWidget(m_reject);
    // The row only re-emits clicks; the panel's connections in rebuildRows decide what happens.
    connect(m_approve, &QPushButton::clicked, this, &EnterpriseDLPExceptionRow::approveRequested);
    connect(m_reject, &QPushButton::clicked, this, &EnterpriseDLPExceptionRow::rejectRequested);
}

QStringList EnterpriseDLPExceptionRow::texts() const
{
    QStringList texts;
    for (const QLabel *line : m_lines)
        texts << line->text();
    return texts;
}

QStringList EnterpriseDLPExceptionRow::buttonTitles() const
{
    QStringList titles;
    // The fixed order is approve, reject, revoke, skipping null buttons, so an own request yields
    // one title and any other row yields two.
    for (const QPushButton *button : {m_approve, m_reject, m_revoke})
        if (button != nullptr)
            titles << button->text();
    return titles;
}

EnterpriseDLPExceptionReviewPanel::EnterpriseDLPExceptionReviewPanel(WorkspaceModel *model,
                                                                     EnterpriseDLPReviewActions actions,
                                                                     QWidget *parent)
    : QGroupBox(QStringLiteral("脱敏例外待异人复核"), parent)
    , EnterpriseScreenWiring(model, std::move(actions))
{
    setObjectName(QStringLiteral("dlpExceptionReviewPanel"));
    m_list = new QWidget(this);
    m_rowsLayout = flushColumn(m_list, 0);
    // Until the first load answers, this empty view is the page apply shows, because m_pending
    // starts empty and m_isLoading false.
    m_empty = new EnterpriseContentUnavailableView("checkmark.shield", QStringLiteral("暂无待复核申请"),
                                                   QStringLiteral("列表固定查询 status=pending、limit=100。"),
                                                   this);
    m_empty->setMinimumHeight(kEmptyHeight);
    m_body = new QStackedWidget(this);
    m_body->addWidget(buildLoading());
    m_body->addWidget(m_list);
    m_body->addWidget(m_empty);
    m_noticeLabel = statusLine(enterpriseSystemGreen(), this);
    m_errorLabel = statusLine(enterpriseSystemRed(), this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kSpace12, kInset + kSpace12, kSpace12, kInset);
    layout->setSpacing(kSpace12);
    // buildHeader must run before the first apply: it sets m_refresh, which apply enables and
    // disables.
    layout->addWidget(buildHeader());
    layout->addWidget(m_body);
    layout->addWidget(m_noticeLabel);
    layout->addWidget(m_errorLabel);

    // Any model change re-runs apply, which also rebuilds rows when the profile ID has changed.
    connect(m_model, &WorkspaceModel::changed, this, [this] { apply(); });
    apply();
}

EnterpriseDLPExceptionReviewPanel::~EnterpriseDLPExceptionReviewPanel()
{
    // Signals the token every decide work captured, so a reason prompt that is still open ends and
    // its decision is never sent.
    m_gone.request_stop();
}

QWidget *EnterpriseDLPExceptionReviewPanel::buildHeader()
{
    auto *header = new QWidget(this);
    m_header = plainLabel(
        QStringLiteral("申请人不能批准自己的申请；批准后仍须由原申请人重新执行，服务端许可只消费一次。"),
        enterpriseFont(EnterpriseTextStyle::Callout), header);
    m_header->setWordWrap(true);
    setTextColor(m_header, enterpriseSystemOrange());
    m_refresh = rowButton(QStringLiteral("刷新待复核列表"), header);
    connect(m_refresh, &QPushButton::clicked, this, [this] { refresh(); });
    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new EnterpriseSymbolView("person.2.badge.gearshape", kReviewSymbolSize,
                                               enterpriseSystemOrange(), header),
                      0, Qt::AlignTop);
    layout->addWidget(m_header, 1, Qt::AlignTop);
    layout->addWidget(m_refresh, 0, Qt::AlignTop);
    return header;
}

QWidget *EnterpriseDLPExceptionReviewPanel::buildLoading()
{
    // Sets m_loading as a side effect; apply selects this page by pointer, so it has to exist
    // before the first apply.
    m_loading = new QWidget(this);
    auto *layout = new QHBoxLayout(m_loading);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new EnterpriseProgressIndicator(kSmallProgressSize, m_loading));
    layout->addWidget(plainLabel(QStringLiteral("正在加载 pending 列表…"), font(), m_loading));
    layout->addStretch(1);
    return m_loading;
}

QWidget *EnterpriseDLPExceptionReviewPanel::shownBody() const
{
    return m_body->currentWidget();
}

void EnterpriseDLPExceptionReviewPanel::showEvent(QShowEvent *event)
{
    QGroupBox::showEvent(event);
    // Only shows the program causes start a load, not spontaneous ones from the window system.
    // RequestStop lets that load stop if the panel goes first.
    if (!event->spontaneous())
        load(WhenOwnerGone::RequestStop, nullptr);
}

void EnterpriseDLPExceptionReviewPanel::refresh()
{
    load(WhenOwnerGone::LetFinish, nullptr);
}

void EnterpriseDLPExceptionReviewPanel::load(WhenOwnerGone whenOwnerGone, std::function<void()> then)
{
    // Each load takes a new generation, and its answer is stored only if no later load began
    // meanwhile. Suppose a shown-panel load is generation 1 and a decision's reload is generation
    // 2. If 1 answers last, its list is dropped.
    const int generation = ++m_loadGeneration;
    m_isLoading = true;
    m_error.reset();
    apply();
    runTask(
        this, [list = m_actions.pendingDLPExceptions](std::stop_token stop) { return list(stop); },
        [this, generation, then = std::move(then)](TaskOutcome<std::vector<EnterpriseDLPException>> outcome) {
            if (generation == m_loadGeneration) {
                // A failed load clears the list, so the panel shows the empty page with the red
                // error line rather than stale rows.
                m_pending =
                    outcome.succeeded() ? std::move(*outcome.value) : std::vector<EnterpriseDLPException>{};
                if (!outcome.succeeded())
                    m_error = userMessage(outcome.error);
                m_isLoading = false;
                rebuildRows();
            }
            // then and apply run even for a stale generation, so a decision's clearing of
            // m_actingID happens whichever load answers.
            if (then)
                then();
            apply();
        },
        whenOwnerGone);
}

void EnterpriseDLPExceptionReviewPanel::approve(const EnterpriseDLPException &request)
{
    // Approval asks for no reason; the action's return value is dropped and only failure or
    // success is reported.
    beginDecision(request.id);
    runTask(
        this,
        [approve = m_actions.approveDLPException, request](std::stop_token stop) {
            (void)approve(request, stop);
        },
        [this](TaskOutcome<void> outcome) {
            finishDecision(
                outcome.error,
                QStringLiteral("异人复核已批准；必须由原申请人重试，当前客户端不会代为读取或下载。"));
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseDLPExceptionReviewPanel::decide(const EnterpriseDLPException &request,
                                               EnterpriseDLPReviewAction action)
{
    beginDecision(request.id);
    // over is a QPointer so the prompt can tell that the panel has gone; gone is the token of
    // m_gone.
    auto work = [over = QPointer<QWidget>(this), gone = m_gone.get_token(),
                 reject = m_actions.rejectDLPException, revoke = m_actions.revokeDLPException, request,
                 action](std::stop_token stop) {
        // The prompt also ends when the panel goes; the decision then is never sent.
        const std::string reason = stoppedByEither(
            [over, action](std::stop_token either) {
                // The prompt ends on the task's own stop or on m_gone. When it ends that way it
                // throws the cancellation, so neither revoke nor reject below is reached.
                return enterprisePromptDLPDecisionReason(over, action, either);
            },
            gone)(stop);
        if (action == EnterpriseDLPReviewAction::Revoke)
            (void)revoke(request, reason, stop);
        else
            (void)reject(request, reason, stop);
    };
    runTask(
        this, std::move(work),
        [this, action](TaskOutcome<void> outcome) {
            finishDecision(outcome.error, action == EnterpriseDLPReviewAction::Revoke
                                              ? QStringLiteral("已撤销例外申请。")
                                              : QStringLiteral("已记录异人拒绝决定。"));
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseDLPExceptionReviewPanel::beginDecision(const std::string &id)
{
    // A non-empty m_actingID is what apply treats as a running decision; it is cleared only
    // through finishDecision.
    m_actingID = id;
    m_error.reset();
    m_notice.clear();
    apply();
}

void EnterpriseDLPExceptionReviewPanel::finishDecision(const std::exception_ptr &error, const QString &notice)
{
    // On success the notice stays and the list reloads. The acting ID is cleared only when that
    // reload answers, so rows remain disabled until fresh rows replace them.
    if (!error) {
        m_notice = notice;
        load(WhenOwnerGone::LetFinish, [this] { m_actingID.clear(); });
        return;
    }
    // A cancellation, such as a dismissed prompt or the panel going, re-enables the rows without
    // any red message.
    if (!isCancellation(error))
        m_error = userMessage(error);
    m_actingID.clear();
    apply();
}

void EnterpriseDLPExceptionReviewPanel::rebuildRows()
{
    // A row may be the sender of the click that led here, so old rows go once it is over.
    for (QWidget *old : m_rows) {
        // Hidden at once so it drops out of view now; deletion waits until the current event,
        // possibly this row's own click, is over.
        old->hide();
        old->deleteLater();
    }
    for (QFrame *divider : m_dividers) {
        divider->hide();
        divider->deleteLater();
    }
    m_rows.clear();
    m_dividers.clear();
    const std::optional<brannoway::EnterpriseProfile> &profile =
        m_model->slice<brannoway::EnterpriseSessionSlice>().profile;
    // Recorded so apply can tell later that a different member signed in and redraw the buttons.
    m_rowsProfileID = profile ? std::optional(profile->id) : std::nullopt;
    for (const EnterpriseDLPException &request : m_pending) {
        // Dividers go only between rows: n rows give n-1 dividers.
        if (!m_rows.empty()) {
            auto *divider = sunkenDivider(m_list);
            m_rowsLayout->addWidget(divider);
            m_dividers.push_back(divider);
        }
        auto *row = new EnterpriseDLPExceptionRow(
            request, dlpReviewButtons(request, profile) == DLPReviewButtons::RevokeOnly, m_list);
        // Each lambda holds its own copy of the request, so a click still acts on that exception
        // even after m_pending is replaced.
        connect(row, &EnterpriseDLPExceptionRow::approveRequested, this,
                [this, request] { approve(request); });
        connect(row, &EnterpriseDLPExceptionRow::rejectRequested, this,
                [this, request] { decide(request, EnterpriseDLPReviewAction::Reject); });
        connect(row, &EnterpriseDLPExceptionRow::revokeRequested, this,
                [this, request] { decide(request, EnterpriseDLPReviewAction::Revoke); });
        m_rowsLayout->addWidget(row);
        m_rows.push_back(row);
    }
}

void EnterpriseDLPExceptionReviewPanel::apply()
{
    const std::optional<brannoway::EnterpriseProfile> &profile =
        m_model->slice<brannoway::EnterpriseSessionSlice>().profile;
    // A changed or vanished profile redraws the rows from the current m_pending with new button
    // sets.
    if ((profile ? std::optional(profile->id) : std::nullopt) != m_rowsProfileID)
        rebuildRows();
    const bool acting = !m_actingID.empty();
    // Reload is blocked during a load or a decision, and rows during a decision, so only one
    // decision runs at a time.
    m_refresh->setEnabled(!m_isLoading && !acting);
    for (EnterpriseDLPExceptionRow *row : m_rows)
        row->setEnabled(!acting);
    if (m_isLoading)
        m_body->setCurrentWidget(m_loading);
    else
        m_body->setCurrentWidget(m_pending.empty() ? static_cast<QWidget *>(m_empty) : m_list);
    m_noticeLabel->setText(m_notice);
    m_noticeLabel->setVisible(!m_notice.isEmpty());
    m_errorLabel->setText(m_error.value_or(QString()));
    m_errorLabel->setVisible(m_error.has_value());
    showEmptyListText(m_empty, m_error.has_value());
}

} // namespace calderwick
