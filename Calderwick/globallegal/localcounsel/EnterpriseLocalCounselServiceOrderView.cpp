/*
 * Shows an engagement's commercial service order, its milestone cards and its event lines, and
 * runs the create and review writes. recover runs on the first non-spontaneous show or from its
 * button; it fetches the order by engagement id and then that order's events. reload refetches one
 * order by id, and loadEvents refetches events on a separate loader. Each read takes a generation
 * from its GenerationLoader, and its completion is dropped unless that generation is still
 * current. A successful write first lets its sheet close, then written shows the returned order
 * and reloads its events. render draws the buttons, spinner, event lines and error; renderOrder
 * rebuilds the order box and cards.
 */
#include "EnterpriseLocalCounselServiceOrderView.h"

#include "Calderwick/globallegal/localcounsel/EnterpriseLocalCounselOrderSheets.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/EnterpriseTintedBox.h"
#include "Calderwick/kit/StoppedByEither.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/UserMessage.h"
#include "Calderwick/registers/RegisterTextLines.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <utility>

namespace calderwick {

namespace {

// Panel buttons share a 44-pixel minimum height.
QPushButton *f16PanelButton(const QString &title, QWidget *parent)
{
    QPushButton *button = plainPushButton(title, parent);
    button->setMinimumHeight(44);
    return button;
}

// Reads parent->palette(), so parent must not be null; used for event lines and for card amounts.
QLabel *f16SecondaryMono(const std::string &text, QWidget *parent)
{
    QLabel *label = plainLabel(QString::fromStdString(text),
                               enterpriseMonospacedFont(EnterpriseTextStyle::Caption), parent);
    setTextColor(label, enterpriseSecondaryText(parent->palette()));
    return label;
}

using OrderAndEvents = std::pair<brannoway::EnterpriseLocalCounselServiceOrder,
                                 std::vector<brannoway::EnterpriseLocalCounselOrderEvent>>;

} // namespace

EnterpriseLocalCounselServiceOrderView::EnterpriseLocalCounselServiceOrderView(
    brannoway::EnterpriseLocalCounselEngagement engagement, bool canWrite,
    EnterpriseGlobalLocalCounselActions actions, QWidget *parent)
    : QWidget(parent)
    , m_engagement(std::move(engagement))
    , m_canWrite(canWrite)
    , m_actions(std::move(actions))
{
    auto *header = plainLabel(QStringLiteral("F16 v2 · 商业服务订单"),
                              enterpriseFont(EnterpriseTextStyle::Headline), this);

    auto *actionRow = new QHBoxLayout;
    m_recover = f16PanelButton(QStringLiteral("按 engagement 恢复订单"), this);
    m_reload = f16PanelButton(QStringLiteral("按订单 ID 刷新"), this);
    m_eventsButton = f16PanelButton(QStringLiteral("订单事件"), this);
    m_spinner = new EnterpriseProgressIndicator(16, this);
    connect(m_recover, &QPushButton::clicked, this, [this] { recover(); });
    // Reload and events need an order id. Without an order these clicks do nothing, and render
    // also hides both buttons.
    connect(m_reload, &QPushButton::clicked, this, [this] {
        if (m_order)
            reload(m_order->id);
    });
    connect(m_eventsButton, &QPushButton::clicked, this, [this] {
        if (m_order)
            loadEvents(m_order->id);
    });
    actionRow->addWidget(m_recover);
    actionRow->addWidget(m_reload);
    actionRow->addWidget(m_eventsButton);
    actionRow->addStretch(1);
    actionRow->addWidget(m_spinner);

    // m_noOrder and m_orderBox are alternatives: renderOrder shows exactly one, depending on
    // whether m_order holds a value.
    m_noOrder = new QWidget(this);
    m_hint = plainLabel(QStringLiteral("尚未恢复到商业服务订单；重启后可按 engagement 重新发现。"),
                        enterpriseFont(EnterpriseTextStyle::Caption), m_noOrder);
    m_hint->setWordWrap(true);
    setTextColor(m_hint, enterpriseSecondaryText(palette()));
    m_create = f16PanelButton(QStringLiteral("创建服务订单"), m_noOrder);
    applyProminentButtonStyle(m_create);
    connect(m_create, &QPushButton::clicked, this, [this] { presentCreate(); });
    auto *noOrderRow = new QHBoxLayout(m_noOrder);
    noOrderRow->setContentsMargins(0, 0, 0, 0);
    noOrderRow->addWidget(m_hint, 1);
    noOrderRow->addWidget(m_create);

    m_orderBox = new QWidget(this);
    m_headline = plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Headline), m_orderBox);
    m_amounts = f16SecondaryMono(std::string(), m_orderBox);
    auto *notice = plainLabel(QStringLiteral("结算、电子签名、发票三项外部状态均由严格 false 门禁保护。"),
                              enterpriseFont(EnterpriseTextStyle::Caption), m_orderBox);
    setTextColor(notice, enterpriseSystemOrange());
    m_cardsLayout = new QVBoxLayout;
    m_cardsLayout->setSpacing(8);
    auto *orderColumn = new QVBoxLayout(m_orderBox);
    orderColumn->setContentsMargins(0, 0, 0, 0);
    orderColumn->setSpacing(8);
    orderColumn->addWidget(m_headline);
    orderColumn->addWidget(m_amounts);
    orderColumn->addWidget(notice);
    orderColumn->addLayout(m_cardsLayout);

    // Event lines sit outside m_orderBox, so render draws them and renderOrder leaves them alone.
    m_eventsLayout = new QVBoxLayout;
    m_eventsLayout->setSpacing(2);
    m_errorLine = registerErrorLabel(EnterpriseTextStyle::Caption, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(header);
    layout->addLayout(actionRow);
    layout->addWidget(m_noOrder);
    layout->addWidget(m_orderBox);
    layout->addLayout(m_eventsLayout);
    layout->addWidget(m_errorLine);
    // Both drawings run once here, so the panel starts in its no-order state with reload and
    // events hidden.
    render();
    renderOrder();
}

void EnterpriseLocalCounselServiceOrderView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show the program itself causes starts a recovery. Spontaneous shows from the
    // window system are skipped, and m_shown keeps later shows from recovering again.
    if (m_shown || event->spontaneous())
        return;
    m_shown = true;
    recover();
}

// Reading

void EnterpriseLocalCounselServiceOrderView::recover()
{
    // Recover and reload share m_loader, so a recovery is refused while either one runs; reload
    // makes no such check.
    if (m_loader.isRunning())
        return;
    // begin hands out a new generation and a stop token for this load.
    const GenerationLoader::Load load = m_loader.begin();
    // The old error is cleared and render called so the spinner appears before the work starts.
    m_error.reset();
    render();
    runTask(this,
            stoppedByEither(
                [recoverOrder = m_actions.recoverServiceOrder, listEvents = m_actions.listOrderEvents,
                 id = m_engagement.id](std::stop_token stop) {
                    // The two calls run in sequence: the recovered order's id feeds the events
                    // request, so a failure in either one fails the whole load.
                    brannoway::EnterpriseLocalCounselServiceOrder order = recoverOrder(id, stop);
                    std::vector<brannoway::EnterpriseLocalCounselOrderEvent> events =
                        listEvents(order.id, stop);
                    return OrderAndEvents{std::move(order), std::move(events)};
                },
                load.stop),
            [this, generation = load.generation](TaskOutcome<OrderAndEvents> outcome) {
                // A completion from an older generation is ignored, for example a recovery
                // overtaken by a reload or stopped by written.
                if (!m_loader.isCurrent(generation))
                    return;
                m_loader.finish(generation);
                if (outcome.succeeded()) {
                    m_order = std::move(outcome.value->first);
                    m_events = std::move(outcome.value->second);
                } else {
                    // A failed recovery clears both order and events, so the no-order row with
                    // 创建服务订单 appears. A cancellation leaves no error text.
                    m_order.reset();
                    m_events.clear();
                    if (!isCancellation(outcome.error))
                        m_error = f16RecoveryError(userMessage(outcome.error).toStdString());
                }
                render();
                renderOrder();
            });
}

void EnterpriseLocalCounselServiceOrderView::reload(const std::string &orderID)
{
    // There is no running check here: this newer generation supersedes any load in flight, and
    // that load's completion is then dropped by isCurrent.
    const GenerationLoader::Load load = m_loader.begin();
    m_error.reset();
    render();
    runTask(this,
            stoppedByEither([call = m_actions.getServiceOrder,
                             orderID](std::stop_token stop) { return call(orderID, stop); },
                            load.stop),
            [this, generation =
                       load.generation](TaskOutcome<brannoway::EnterpriseLocalCounselServiceOrder> outcome) {
                if (!m_loader.isCurrent(generation))
                    return;
                m_loader.finish(generation);
                // Unlike recover, a failed reload keeps the order already shown and only sets the
                // error.
                if (outcome.succeeded())
                    m_order = std::move(*outcome.value);
                else if (!isCancellation(outcome.error))
                    m_error = userMessage(outcome.error).toStdString();
                render();
                renderOrder();
            });
}

void EnterpriseLocalCounselServiceOrderView::loadEvents(const std::string &orderID)
{
    // Uses a separate loader: event refreshes do not drive the spinner, which follows m_loader,
    // and a recovery or reload does not drop them.
    const GenerationLoader::Load load = m_eventLoader.begin();
    runTask(this,
            stoppedByEither([call = m_actions.listOrderEvents,
                             orderID](std::stop_token stop) { return call(orderID, stop); },
                            load.stop),
            [this, generation = load.generation](
                TaskOutcome<std::vector<brannoway::EnterpriseLocalCounselOrderEvent>> outcome) {
                if (!m_eventLoader.isCurrent(generation))
                    return;
                m_eventLoader.finish(generation);
                if (outcome.succeeded())
                    m_events = std::move(*outcome.value);
                else if (!isCancellation(outcome.error))
                    m_error = userMessage(outcome.error).toStdString();
                // Only render runs, since it draws the events; the order cards are left untouched.
                render();
            });
}

// Writes

void EnterpriseLocalCounselServiceOrderView::written(brannoway::EnterpriseLocalCounselServiceOrder order)
{
    // A recovery or reload asked before the write would show an older order.
    m_loader.stop();
    m_order = std::move(order);
    const std::string id = m_order->id;
    render();
    renderOrder();
    // Events are requested again after a write. Their failure lands in m_error here, because the
    // sheet has already closed.
    loadEvents(id);
}

void EnterpriseLocalCounselServiceOrderView::write(
    std::function<brannoway::EnterpriseLocalCounselServiceOrder(std::stop_token)> work,
    std::function<void(std::exception_ptr)> finished)
{
    // The work goes straight to runTask, not through m_loader, so a recovery or reload neither
    // stops it nor is refused by it.
    runTask(
        this, std::move(work),
        [this,
         finished = std::move(finished)](TaskOutcome<brannoway::EnterpriseLocalCounselServiceOrder> outcome) {
            // On failure only the sheet hears: it keeps its inputs and shows the error, and the
            // panel stays as it was.
            if (!outcome.succeeded()) {
                finished(outcome.error);
                return;
            }
            // The sheet is told first, so it closes before written redraws the panel with the
            // returned order.
            finished(nullptr);
            written(std::move(*outcome.value));
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseLocalCounselServiceOrderView::presentCreate()
{
    // m_createSheet is a QPointer that turns null once the sheet closes and deletes itself, so
    // only one create sheet is open at a time. A read-only panel opens none.
    if (m_createSheet || !m_canWrite)
        return;
    // The sheet only sees submit; the lambda binds the engagement id and routes the body through
    // write.
    auto submit = [this](const brannoway::EnterpriseLocalCounselServiceOrderCreate &body,
                         std::function<void(std::exception_ptr)> finished) {
        write([call = m_actions.createServiceOrder, id = m_engagement.id,
               body](std::stop_token stop) { return call(id, body, stop); },
              std::move(finished));
    };
    // The current time goes to the sheet, which passes it to f16OrderDraft to build its initial
    // draft.
    m_createSheet = new EnterpriseLocalCounselOrderCreateSheet(m_engagement.id, submit,
                                                               std::chrono::system_clock::now(), this);
    m_createSheet->setAttribute(Qt::WA_DeleteOnClose);
    // open shows the sheet window-modal and returns at once; WA_DeleteOnClose frees the sheet when
    // accept or reject closes it.
    m_createSheet->open();
}

void EnterpriseLocalCounselServiceOrderView::presentReview(
    const brannoway::EnterpriseLocalCounselServiceMilestone &milestone,
    brannoway::EnterpriseLocalCounselReviewDecision decision)
{
    // Also needs a shown order, since its id is bound into submit and a copy of the order goes to
    // the sheet.
    if (m_reviewSheet || !m_order || !m_canWrite)
        return;
    // The order and milestone ids are captured now, so the write targets them even if the panel's
    // order changes while the sheet is open.
    auto submit = [this, orderID = m_order->id,
                   milestoneID = milestone.id](const brannoway::EnterpriseLocalCounselMilestoneReview &body,
                                               std::function<void(std::exception_ptr)> finished) {
        write([call = m_actions.reviewMilestone, orderID, milestoneID,
               body](std::stop_token stop) { return call(orderID, milestoneID, body, stop); },
              std::move(finished));
    };
    m_reviewSheet = new EnterpriseLocalCounselOrderReviewSheet(*m_order, milestone, decision, submit, this);
    m_reviewSheet->setAttribute(Qt::WA_DeleteOnClose);
    m_reviewSheet->open();
}

// Drawing

void EnterpriseLocalCounselServiceOrderView::render()
{
    m_reload->setVisible(m_order.has_value());
    m_eventsButton->setVisible(m_order.has_value());
    m_spinner->setVisible(isLoading());
    // 创建 is disabled on read-only panels, and presentCreate checks the same flag.
    m_create->setEnabled(m_canWrite);
    // Event lines are rebuilt from m_events on every call, not patched.
    clearRegisterRows(m_eventsLayout);
    m_eventLines.clear();
    for (const brannoway::EnterpriseLocalCounselOrderEvent &event : m_events) {
        QLabel *line = f16SecondaryMono(f16OrderEventLine(event), this);
        m_eventsLayout->addWidget(line);
        m_eventLines.push_back(line);
    }
    showRegisterError(m_errorLine, m_error);
}

void EnterpriseLocalCounselServiceOrderView::renderOrder()
{
    m_noOrder->setVisible(!m_order);
    m_orderBox->setVisible(m_order.has_value());
    // Cards are rebuilt from scratch each time. m_cards and the review buttons inside them are
    // replaced, so pointers from an earlier milestoneCards() do not outlive the next call.
    clearRegisterRows(m_cardsLayout);
    m_cards.clear();
    if (!m_order)
        return;
    m_headline->setText(QString::fromStdString(f16OrderHeadline(*m_order)));
    m_amounts->setText(QString::fromStdString(f16OrderAmounts(*m_order)));
    // The card fill is the secondary text colour at alpha 20 of 255, a light tint that follows the
    // palette.
    const QColor tint = enterpriseSecondaryText(palette());
    for (const brannoway::EnterpriseLocalCounselServiceMilestone &milestone : m_order->milestones) {
        auto *box = new EnterpriseTintedBox(QColor(tint.red(), tint.green(), tint.blue(), 20), std::nullopt,
                                            10, 4, m_orderBox);
        box->setCornerRadius(8);
        // lines[0] becomes the card title and lines[1] its monospaced amounts line.
        const std::array<std::string, 2> lines = f16MilestoneLines(milestone);
        MilestoneCard card{
            box,
            plainLabel(QString::fromStdString(lines[0]), enterpriseSystemFont(13, QFont::DemiBold), box),
            f16SecondaryMono(lines[1], box),
            {}};
        box->stack()->addWidget(card.title);
        box->stack()->addWidget(card.amounts);
        // Review buttons exist only where f16OffersReview allows them; otherwise reviewButtons
        // stays empty.
        if (f16OffersReview(milestone)) {
            auto *buttons = new QHBoxLayout;
            const std::array<std::pair<brannoway::EnterpriseLocalCounselReviewDecision, QString>, 3> choices{{
                {brannoway::EnterpriseLocalCounselReviewDecision::Accepted, QStringLiteral("验收")},
                {brannoway::EnterpriseLocalCounselReviewDecision::Returned, QStringLiteral("退回")},
                {brannoway::EnterpriseLocalCounselReviewDecision::Disputed, QStringLiteral("争议")},
            }};
            for (const auto &[decision, title] : choices) {
                QPushButton *button = f16PanelButton(title, box);
                // Disabled on read-only panels, and presentReview checks m_canWrite too.
                button->setEnabled(m_canWrite);
                // The milestone is captured by copy, so the sheet opens with the milestone as it
                // was at this render, version included.
                connect(button, &QPushButton::clicked, this,
                        [this, milestone, decision = decision] { presentReview(milestone, decision); });
                buttons->addWidget(button);
                card.reviewButtons.push_back(button);
            }
            buttons->addStretch(1);
            box->stack()->addLayout(buttons);
        }
        m_cardsLayout->addWidget(box);
        box->show();
        m_cards.push_back(card);
    }
}

} // namespace calderwick
