/*
 * Builds the legal watcher page as a scrolled column: a header with the refresh button, two notice
 * banners, an error line and a success line, the candidate queue beside a fixed-width action
 * panel, and the intent list. All shown data lives in `m_state`, and each path here that changes
 * it then calls `render()`, which rebuilds both lists from scratch. Loads and actions pass the
 * state's `beginReload` / `beginAction` gate first. `fetchCenter` runs the candidate and intent
 * reads as two tasks and joins them. It applies the result only when its generation is still
 * current. An action runs its operation, then reloads both lists and shows its success text.
 */
#include "EnterpriseLegalWatcherView.h"

#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseSection.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/EnterpriseTintedBox.h"
#include "Calderwick/kit/StoppedByEither.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/UserMessage.h"
#include "Calderwick/watcher/EnterpriseLegalWatcherActionPanel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include <memory>

namespace calderwick {

using brannoway::EnterpriseLegalWatcherCandidate;
using brannoway::EnterpriseLegalWatcherNotificationIntent;

namespace {

// The action panel keeps this width; the candidate list takes the rest of the row through its
// stretch of 1.
constexpr int kPanelWidth = 340;
// Keeps the empty-queue placeholder from collapsing to its text height.
constexpr int kEmptyQueueMinimumHeight = 230;

// `Accent`, and any value the switch does not list, fall through to the accent colour.
QColor legalWatcherTintColor(LegalWatcherTint tint, const QPalette &palette)
{
    switch (tint) {
    case LegalWatcherTint::Orange:
        return enterpriseSystemOrange();
    case LegalWatcherTint::Seafoam:
        return EnterprisePalette::seafoam();
    case LegalWatcherTint::Secondary:
        return enterpriseSecondaryText(palette);
    case LegalWatcherTint::Accent:
        break;
    }
    return EnterprisePalette::accent();
}

// The window text colour at `opacity`. It is used for faint row borders (0.06) and fills (0.025).
QColor primaryAt(const QPalette &palette, qreal opacity)
{
    return EnterprisePalette::withOpacity(palette.color(QPalette::WindowText), opacity);
}

QLabel *watcherSecondaryLabel(const QString &text, EnterpriseTextStyle style, QWidget *parent)
{
    return secondaryTextLabel(text, enterpriseFont(style), parent);
}

/// A card of one of the two lists: a row of `title` and, at its trailing end, `*count` (made
/// here, empty), over what the list adds.
EnterpriseTintedBox *countedListCard(const QString &title, QLabel **count, QWidget *parent)
{
    // The count label starts empty. `renderCandidates` and `renderIntents` set its text on every
    // render.
    EnterpriseTintedBox *card = makeLegalWatcherCard(10, parent);
    *count = watcherSecondaryLabel(QString(), EnterpriseTextStyle::Caption, card);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(
        plainLabel(title, enterpriseFont(EnterpriseTextStyle::Title3, QFont::DemiBold), card));
    titleRow->addStretch(1);
    titleRow->addWidget(*count);
    card->stack()->addLayout(titleRow);
    return card;
}

/// A status title on a capsule of its colour.
class LegalWatcherStatusBadge final : public QLabel
{
public:
    // The text takes the capsule's colour at full strength, and the capsule is filled with it at
    // 12%. A fixed size policy keeps the badge from stretching in the title row.
    LegalWatcherStatusBadge(const QString &text, const QColor &color, QWidget *parent)
        : QLabel(parent)
        , m_color(color)
    {
        setTextFormat(Qt::PlainText);
        setText(text);
        setFont(enterpriseFont(EnterpriseTextStyle::Caption, QFont::DemiBold));
        setContentsMargins(8, 3, 8, 3);
        setTextColor(this, color);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(EnterprisePalette::withOpacity(m_color, 0.12));
        const QRectF bounds = rect();
        // A radius of half the height gives the capsule fully round ends.
        painter.drawRoundedRect(bounds, bounds.height() / 2, bounds.height() / 2);
        // Ended before the base class paints the text, because `QLabel::paintEvent` opens its own
        // painter on this widget.
        painter.end();
        QLabel::paintEvent(event);
    }

private:
    QColor m_color;
};

/// One candidate of the queue as a plain button: the selection bar, then label and status,
/// kind and time, and the version line.
class LegalWatcherCandidateButton final : public QPushButton
{
public:
    // `selected` is fixed at construction. Rows are rebuilt on each render, so a change of
    // selection shows through new rows, not by changing this one.
    LegalWatcherCandidateButton(const LegalWatcherCandidateRow &row, bool selected, QWidget *parent)
        : QPushButton(parent)
        , m_selected(selected)
    {
        // Keeps the row from becoming a default button that Enter would press.
        setAutoDefault(false);
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(QString::fromStdString(row.displayLabel));
        auto *title = plainLabel(QString::fromStdString(row.displayLabel),
                                 enterpriseFont(EnterpriseTextStyle::Headline), this);
        auto *badge = new LegalWatcherStatusBadge(QString::fromStdString(row.statusTitle),
                                                  legalWatcherTintColor(row.statusTint, palette()), this);
        auto *titleRow = new QHBoxLayout;
        titleRow->addWidget(title, 1);
        titleRow->addWidget(badge);
        auto *lines = new QVBoxLayout;
        lines->setSpacing(5);
        lines->addLayout(titleRow);
        lines->addWidget(
            watcherSecondaryLabel(QString::fromStdString(row.kindLine), EnterpriseTextStyle::Caption, this));
        QLabel *versions = watcherSecondaryLabel(QString::fromStdString(row.versionLine),
                                                 EnterpriseTextStyle::Caption, this);
        versions->setFont(enterpriseSystemFont(11));
        lines->addWidget(versions);
        auto *layout = new QHBoxLayout(this);
        // The selection bar is painted in the left margin.
        layout->setContentsMargins(12 + 4 + 12, 12, 12, 12);
        layout->addLayout(lines, 1);
        // Text inside a button would take the button's text role and lose its own colour.
        for (QLabel *label : findChildren<QLabel *>())
            label->setForegroundRole(QPalette::WindowText);
    }

    [[nodiscard]] bool isSelectedRow() const { return m_selected; }
    // Both hints come from the layout, because the button has no text or icon of its own for
    // `QPushButton` to measure.
    [[nodiscard]] QSize sizeHint() const override { return layout()->sizeHint(); }
    [[nodiscard]] QSize minimumSizeHint() const override { return layout()->minimumSize(); }

protected:
    // The base class is not called, so no native button frame is drawn; the card and the bar are
    // all that is painted.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset keeps the 1-pixel border inside the widget and sharp.
        const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(primaryAt(palette(), 0.06), 1));
        painter.setBrush(m_selected ? EnterprisePalette::withOpacity(EnterprisePalette::accent(), 0.08)
                                    : primaryAt(palette(), 0.025));
        painter.drawRoundedRect(bounds, 11, 11);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_selected
                             ? EnterprisePalette::accent()
                             : EnterprisePalette::withOpacity(enterpriseSecondaryText(palette()), 0.25));
        // The bar sits at x 12, 4 wide, which is the first 12 + 4 of the left margin. Its height
        // is a fixed 54 from y 12.
        painter.drawRoundedRect(QRectF(12, 12, 4, 54), 4, 4);
    }

private:
    bool m_selected;
};

// Takes out every item. Widgets are deleted later because a row's click handler calls `render()`
// and reaches this point while that row's signal is still running. `delete item` frees only the
// layout item.
void clearStack(QVBoxLayout *stack)
{
    while (QLayoutItem *item = stack->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
}

} // namespace

// `render()` at the end needs every widget pointer built here. The panel gets a reference to
// `m_state` and reports its actions through `runAction`.
EnterpriseLegalWatcherView::EnterpriseLegalWatcherView(EnterpriseLegalWatcherActions actions, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
{
    setObjectName(sectionObjectName("sectionScreen.", EnterpriseSection::LegalWatcher));
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *column = new QWidget(scroll);
    auto *stack = paddedColumn(column, kSpace24, kSpace18);
    stack->addWidget(buildHeader(column));
    stack->addWidget(buildNotices(column));
    m_error = buildMessageLine("exclamationmark.triangle.fill", enterpriseSystemOrange(), column);
    stack->addWidget(m_error.line);
    m_success = buildMessageLine("checkmark.shield.fill", EnterprisePalette::seafoam(), column);
    stack->addWidget(m_success.line);
    auto *queueRow = new QHBoxLayout;
    queueRow->setSpacing(16);
    queueRow->addWidget(buildCandidateList(column), 1, Qt::AlignTop);
    m_panel = new EnterpriseLegalWatcherActionPanel(
        m_state, [this](LegalWatcherAction action) { runAction(action); }, column);
    m_panel->setFixedWidth(kPanelWidth);
    queueRow->addWidget(m_panel, 0, Qt::AlignTop);
    stack->addLayout(queueRow);
    stack->addWidget(buildIntentList(column));
    stack->addStretch(1);
    scroll->setWidget(column);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    // Draws the state before any load. The first load starts in `showEvent`.
    render();
}

// Past the end it returns null. Entries of rows without the button are null too.
QPushButton *EnterpriseLegalWatcherView::acknowledgeButton(std::size_t index) const
{
    return index < m_acknowledgeButtons.size() ? m_acknowledgeButtons[index] : nullptr;
}

// Layout

QWidget *EnterpriseLegalWatcherView::buildHeader(QWidget *parent)
{
    auto *header = new QWidget(parent);
    QLabel *caption = plainLabel(QStringLiteral("LEGAL WATCHER / CONTROLLED REVIEW"),
                                 enterpriseFont(EnterpriseTextStyle::Caption, QFont::DemiBold), header);
    setTextColor(caption, EnterprisePalette::accent());
    QLabel *subtitle = watcherSecondaryLabel(
        QStringLiteral("案件期限、合同续约、数据室更新、法规变化与产品上线审查的受控候选队列"),
        EnterpriseTextStyle::Subheadline, header);
    subtitle->setWordWrap(true);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(5);
    titles->addWidget(caption);
    titles->addWidget(plainLabel(QStringLiteral("Legal Watcher 中心"),
                                 enterpriseFont(EnterpriseTextStyle::LargeTitle, QFont::DemiBold), header));
    titles->addWidget(subtitle);
    m_refresh = new QPushButton(header);
    m_refresh->setAutoDefault(false);
    m_refresh->setIcon(EnterpriseSymbols::icon("arrow.clockwise", Qt::white));
    applyProminentButtonStyle(m_refresh);
    // Refreshing goes through `reload()`, so the gate applies to this button as well.
    connect(m_refresh, &QPushButton::clicked, this, [this] { reload(); });
    auto *layout = flushRow(header, 14);
    layout->addLayout(titles, 1);
    layout->addWidget(m_refresh, 0, Qt::AlignTop);
    return header;
}

QWidget *EnterpriseLegalWatcherView::buildNotices(QWidget *parent)
{
    auto *notices = new QWidget(parent);
    auto *layout = flushRow(notices, 12);
    // Called twice. Each call adds a box with stretch 1, so the two banners share the row equally.
    const auto banner = [&](std::string symbol, std::string_view text, const QColor &color) {
        auto *box = new EnterpriseTintedBox(EnterprisePalette::withOpacity(color, 0.08), std::nullopt, 14, 0,
                                            notices);
        box->setCornerRadius(12);
        // A `string_view` need not end in a null character, so it is converted by pointer and
        // length.
        QLabel *label = plainLabel(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                                   enterpriseFont(EnterpriseTextStyle::Caption, QFont::Medium), box);
        label->setWordWrap(true);
        setTextColor(label, color);
        auto *row = new QHBoxLayout;
        row->setSpacing(6);
        row->addWidget(new EnterpriseSymbolView(std::move(symbol), 14, color, box), 0, Qt::AlignTop);
        row->addWidget(label, 1);
        box->stack()->addLayout(row);
        layout->addWidget(box, 1);
    };
    using Contract = brannoway::EnterpriseLegalWatcherContract;
    banner("calendar.badge.exclamationmark", Contract::kCandidateNotice, enterpriseSystemOrange());
    banner("lock.shield.fill", Contract::kEffectNotice, EnterprisePalette::accent());
    return notices;
}

EnterpriseLegalWatcherView::MessageLine
EnterpriseLegalWatcherView::buildMessageLine(std::string symbol, const QColor &color, QWidget *parent)
{
    auto *line = new QWidget(parent);
    QLabel *text = plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Caption, QFont::Medium), line);
    text->setWordWrap(true);
    setTextColor(text, color);
    auto *layout = flushRow(line, 6);
    layout->addWidget(new EnterpriseSymbolView(std::move(symbol), 14, color, line), 0, Qt::AlignTop);
    layout->addWidget(text, 1);
    // Visibility and text are set only in `render()`.
    return {line, text};
}

QWidget *EnterpriseLegalWatcherView::buildCandidateList(QWidget *parent)
{
    // Passing the member's address lets the helper make `m_candidateCount`.
    EnterpriseTintedBox *card = countedListCard(QStringLiteral("候选队列"), &m_candidateCount, parent);
    m_emptyQueue = new EnterpriseContentUnavailableView(
        "tray", QStringLiteral("暂无候选"), QStringLiteral("服务端当前没有可见 Legal Watcher 候选。"), card);
    m_emptyQueue->setMinimumHeight(kEmptyQueueMinimumHeight);
    card->stack()->addWidget(m_emptyQueue);
    // Added below the placeholder. `render()` shows the placeholder only when there are no rows
    // and no work is running.
    m_candidateStack = new QVBoxLayout;
    m_candidateStack->setSpacing(9);
    card->stack()->addLayout(m_candidateStack);
    return card;
}

QWidget *EnterpriseLegalWatcherView::buildIntentList(QWidget *parent)
{
    EnterpriseTintedBox *card = countedListCard(QStringLiteral("站内通知意图"), &m_intentCount, parent);
    m_noIntents =
        watcherSecondaryLabel(QStringLiteral("暂无站内意图"), EnterpriseTextStyle::Subheadline, card);
    m_noIntents->setContentsMargins(0, 18, 0, 18);
    card->stack()->addWidget(m_noIntents);
    m_intentStack = new QVBoxLayout;
    m_intentStack->setSpacing(10);
    card->stack()->addLayout(m_intentStack);
    return card;
}

void EnterpriseLegalWatcherView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system. Only the first show the application itself
    // causes triggers a load, and `m_shown` keeps it to once.
    if (m_shown || event->spontaneous())
        return;
    m_shown = true;
    reload();
}

// Loads and the runner

void EnterpriseLegalWatcherView::reload()
{
    // Returns false while a load or action runs. In that case nothing is drawn or fetched.
    if (!m_state.beginReload())
        return;
    // Drawn before fetching so that whatever `beginReload` changed is on screen while both lists
    // load.
    render();
    fetchCenter([this](std::exception_ptr error) {
        // Whether the lists arrive or fail, `isWorking` is cleared, and a failure leaves its
        // message in `errorMessage`.
        if (error)
            m_state.errorMessage = userMessage(error).toStdString();
        m_state.isWorking = false;
        render();
    });
}

void EnterpriseLegalWatcherView::execute(const QString &successText,
                                         std::function<void(std::stop_token)> operation)
{
    // The same single-work gate as `reload()`, for actions.
    if (!m_state.beginAction())
        return;
    render();
    // `LetFinish` lets the operation run to its end even if this view is destroyed first.
    runTask(
        this, std::move(operation),
        [this, successText](TaskOutcome<void> outcome) {
            // When the operation fails, nothing is reloaded; only its error is shown and the work
            // ends.
            if (!outcome.succeeded()) {
                m_state.errorMessage = userMessage(outcome.error).toStdString();
                m_state.isWorking = false;
                render();
                return;
            }
            // Done on the service: said so even when the lists cannot be read again.
            fetchCenter([this, successText](std::exception_ptr error) {
                // After an accepted operation, the evidence digest is cleared and the success text
                // is set even if the reload failed. Both message lines can then show together.
                m_state.evidenceSHA256.clear();
                m_state.successMessage = successText.toStdString();
                if (error)
                    m_state.errorMessage = userMessage(error).toStdString();
                m_state.isWorking = false;
                render();
            });
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseLegalWatcherView::fetchCenter(std::function<void(std::exception_ptr)> done)
{
    // Each `begin` gives a new generation. A later `begin` makes this one no longer current, and
    // both tasks stop on `load.stop`.
    const GenerationLoader::Load load = m_loader.begin();
    // Shared by both callbacks, since the two lists may arrive in either order.
    auto join = std::make_shared<LegalWatcherCenterJoin>();
    // Requested when the candidates fail: the intents are of no use then.
    std::stop_source intents;
    // `settle` is copied into both tasks. The copies of `intents` share one stop state, so a stop
    // requested through either copy reaches the intent task. `mutable` is needed because
    // `request_stop` is not const, and `auto` lets one lambda take either task's outcome.
    const auto settle = [this, generation = load.generation, join, intents,
                         done = std::move(done)](auto outcome) mutable {
        join->receive(std::move(outcome));
        if (join->candidatesFailed())
            intents.request_stop();
        // Null until the join can decide.
        std::optional<TaskOutcome<LegalWatcherCenterJoin::Lists>> decided = join->decision();
        // Results of an outdated generation are dropped, so a late answer of an earlier load
        // cannot overwrite newer lists. `done` is not called then.
        if (!decided || !m_loader.isCurrent(generation))
            return;
        m_loader.finish(generation);
        // The lists are replaced only on success. On failure the old lists stay and `done` gets
        // the error.
        if (decided->succeeded())
            m_state.applyCenter(std::move(decided->value->candidates), std::move(decided->value->intents));
        done(decided->error);
    };
    runTask(this,
            stoppedByEither([load = m_actions.loadLegalWatcherCandidates](
                                std::stop_token stop) { return load(kLegalWatcherListLimit, stop); },
                            load.stop),
            settle);
    // The intent read stops on either the load's token or the local source, through nested
    // `stoppedByEither`.
    runTask(this,
            stoppedByEither(
                stoppedByEither([load = m_actions.loadLegalWatcherNotificationIntents](
                                    std::stop_token stop) { return load(kLegalWatcherListLimit, stop); },
                                load.stop),
                intents.get_token()),
            settle);
}

void EnterpriseLegalWatcherView::runAction(LegalWatcherAction action)
{
    // With no candidate selected, the panel's action does nothing.
    const EnterpriseLegalWatcherCandidate *candidate = m_state.selectedCandidate();
    if (candidate == nullptr)
        return;
    // The success text and the operation both come from `WatcherPanelLogic` for this action and
    // the selected candidate.
    const std::string_view text = WatcherPanelLogic::successText(action);
    execute(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
            WatcherPanelLogic::operation(action, m_actions, *candidate, m_state));
}

void EnterpriseLegalWatcherView::acknowledge(const std::string &intentID)
{
    // The ID is captured by value, so the operation does not depend on the intent row that the
    // next render deletes. The call's result is discarded.
    execute(QStringLiteral("站内意图已确认。"), [call = m_actions.acknowledgeLegalWatcherIntent, intentID](
                                                    std::stop_token stop) { (void)call(intentID, stop); });
}

// Drawing

void EnterpriseLegalWatcherView::render()
{
    // The refresh button's label and enabled state follow `isWorking`.
    m_refresh->setText(m_state.isWorking ? QStringLiteral("同步中") : QStringLiteral("刷新"));
    m_refresh->setEnabled(!m_state.isWorking);
    // Each message line shows only while its optional holds a value. Otherwise its text is set
    // empty.
    m_error.line->setVisible(m_state.errorMessage.has_value());
    m_error.text->setText(QString::fromStdString(m_state.errorMessage.value_or(std::string())));
    m_success.line->setVisible(m_state.successMessage.has_value());
    m_success.text->setText(QString::fromStdString(m_state.successMessage.value_or(std::string())));
    renderCandidates();
    renderIntents();
    m_panel->render();
}

void EnterpriseLegalWatcherView::renderCandidates()
{
    m_candidateCount->setText(QString::number(m_state.candidates.size()) + QStringLiteral(" 项"));
    // Hidden while work runs, even with no candidates, so that "暂无候选" does not show during a load.
    m_emptyQueue->setVisible(m_state.candidates.empty() && !m_state.isWorking);
    clearStack(m_candidateStack);
    m_candidateRows.clear();
    // The rows are parented to the list's card, which is reached through the placeholder's parent.
    QWidget *card = m_emptyQueue->parentWidget();
    for (const EnterpriseLegalWatcherCandidate &candidate : m_state.candidates) {
        const bool selected = m_state.selectedCandidateID == candidate.id;
        auto *row = new LegalWatcherCandidateButton(candidateRow(candidate), selected, card);
        // The candidate's ID is copied, since `m_state.candidates` is replaced on the next load.
        // Selecting then renders, which rebuilds every row, including this one.
        connect(row, &QPushButton::clicked, this, [this, id = std::string(candidate.id)] {
            m_state.select(id);
            render();
        });
        m_candidateStack->addWidget(row);
        // Shown now rather than when the layout gets to it, so that the list never lags its state.
        row->show();
        m_candidateRows.push_back(row);
    }
}

void EnterpriseLegalWatcherView::renderIntents()
{
    m_intentCount->setText(QString::number(m_state.intents.size()) + QStringLiteral(" 项 · 仅 in_app"));
    // Unlike the queue's placeholder, this label shows whenever the list is empty, even while work
    // runs.
    m_noIntents->setVisible(m_state.intents.empty());
    clearStack(m_intentStack);
    m_intentRows.clear();
    // Kept index-aligned with `m_intentRows`: one entry per row, null when the row offers no
    // button.
    m_acknowledgeButtons.clear();
    QWidget *card = m_noIntents->parentWidget();
    for (const EnterpriseLegalWatcherNotificationIntent &intent : m_state.intents) {
        auto *row = new EnterpriseTintedBox(primaryAt(palette(), 0.025), std::nullopt, 12, 0, card);
        row->setCornerRadius(10);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(3);
        texts->addWidget(plainLabel(QString::fromStdString(intentTitle(intent.intentType)),
                                    enterpriseFont(EnterpriseTextStyle::Subheadline, QFont::DemiBold), row));
        texts->addWidget(watcherSecondaryLabel(QString::fromStdString(intentDetail(intent)),
                                               EnterpriseTextStyle::Caption, row));
        auto *line = new QHBoxLayout;
        line->setSpacing(12);
        line->addWidget(new EnterpriseSymbolView("bell.badge", 16, EnterprisePalette::accent(), row));
        line->addLayout(texts, 1);
        QPushButton *acknowledgeButton = nullptr;
        if (offersAcknowledge(intent)) {
            acknowledgeButton = plainPushButton(QStringLiteral("标记已读"), row);
            // Disabled while work runs. A click still passes through `execute`'s gate.
            acknowledgeButton->setEnabled(!m_state.isWorking);
            connect(acknowledgeButton, &QPushButton::clicked, this,
                    [this, id = std::string(intent.id)] { acknowledge(id); });
            line->addWidget(acknowledgeButton);
        }
        row->stack()->addLayout(line);
        m_intentStack->addWidget(row);
        row->show();
        m_intentRows.push_back(row);
        m_acknowledgeButtons.push_back(acknowledgeButton);
    }
}

} // namespace calderwick
