/*
 * Builds the legal IDE screen as two columns: a catalogue column with search, refresh and a stack
 * of list, empty state and loading state, and a scrolling conversation pane with the entity
 * context, governance notices, question and materials editors, the send button and the answer. It
 * reads the legal IDE slice from the workspace model. It remembers the last seen catalogue and
 * intent id so it reselects only when they change. It tracks its own selection and the flags for
 * loading, failed load and sending. Model changes go through apply to render, which redraws the
 * catalogue and then the pane. Loading and sending run the store actions through runTask, and
 * their completion callbacks update the flags and render again.
 */
#include "EnterpriseLegalIDEView.h"

#include "Brannoway/legalide/EnterpriseLegalIDEOperations.h"
#include "Brannoway/legalide/EnterpriseLegalIDESlice.h"
#include "Brannoway/support/Cancellation.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterpriseEmptyListText.h"
#include "Calderwick/kit/EnterpriseFailureAlert.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseRowParts.h"
#include "Calderwick/kit/EnterpriseSection.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/EnterpriseTintedBox.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/UserMessage.h"
#include "Calderwick/kit/WorkspaceModel.h"
#include "Calderwick/legalide/EnterpriseLegalIDECapabilityListModel.h"
#include "Calderwick/legalide/EnterpriseLegalIDELogic.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace calderwick {

namespace {

// The column is bounded on both sides so the catalogue neither collapses nor takes room the pane
// needs.
constexpr int kColumnMinimumWidth = 360;
constexpr int kColumnMaximumWidth = 420;
constexpr int kQuestionHeight = 150;
constexpr int kMaterialsHeight = 110;
constexpr int kAnswerMinimumHeight = 150;
constexpr int kCapabilitySymbolSize = 13;

/// A caption beside its symbol, both in the caption's colour, in a row of its own.
QWidget *symbolRow(std::string symbol, QLabel *text, EnterpriseSymbolView **symbolView = nullptr)
{
    // The row is parented where the label was and the label is moved into it, so the row takes
    // over the label's place. The caller must still add the row to a layout.
    auto *row = new QWidget(text->parentWidget());
    text->setParent(row);
    auto *view = new EnterpriseSymbolView(std::move(symbol), kCapabilitySymbolSize,
                                          enterpriseSecondaryText(row->palette()), row);
    auto *layout = flushRow(row, 6);
    // Top alignment keeps the symbol beside the first line when the caption grows taller.
    layout->addWidget(view, 0, Qt::AlignTop);
    layout->addWidget(text, 1);
    // The optional out-parameter lets the caller recolour or swap the symbol later, as renderPane
    // does for the context row.
    if (symbolView != nullptr)
        *symbolView = view;
    return row;
}

QPlainTextEdit *framedEditor(int height, QWidget *parent)
{
    auto *editor = new QPlainTextEdit(parent);
    editor->setFixedHeight(height);
    // Tab moves focus to the next field instead of typing a tab character.
    editor->setTabChangesFocus(true);
    return editor;
}

} // namespace

EnterpriseLegalIDEView::EnterpriseLegalIDEView(WorkspaceModel *model, EnterpriseLegalIDEActions actions,
                                               QWidget *parent)
    : QWidget(parent)
    , EnterpriseScreenWiring(model, std::move(actions))
{
    setObjectName(sectionObjectName("sectionScreen.", EnterpriseSection::LegalIDE));
    auto *layout = paddedRow(this, kSpace24, kSpace18);
    layout->addWidget(buildCatalogueColumn());
    // The pane scrolls rather than squeeze its inputs and the answer below their usable heights.
    auto *paneScroll = new QScrollArea(this);
    paneScroll->setWidgetResizable(true);
    paneScroll->setFrameShape(QFrame::NoFrame);
    paneScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    paneScroll->setWidget(buildConversationPane());
    layout->addWidget(paneScroll, 1);

    // Seeds the seen catalogue and intent from the current slice, so apply reselects only after a
    // real change rather than on the first unrelated model signal.
    const auto &slice = m_model->slice<brannoway::EnterpriseLegalIDESlice>();
    m_seenCatalogue = slice.legalIDECapabilities;
    if (slice.legalIDEIntent)
        m_seenIntentID = slice.legalIDEIntent->id;
    // Every model change reaches apply, including changes to other slices. apply always
    // re-renders, but reselects only on a catalogue or intent change.
    connect(m_model, &WorkspaceModel::changed, this, [this] { apply(); });
    render();
}

EnterpriseLegalIDEView::~EnterpriseLegalIDEView()
{
    // The store's read would otherwise run on for a screen that is gone. Off the GUI thread,
    // as it waits briefly on the store.
    runTask(
        QCoreApplication::instance(),
        [cancel = m_actions.cancelLegalIDECapabilitiesLoad](std::stop_token) { cancel(); },
        [](TaskOutcome<void>) {}, WhenOwnerGone::LetFinish);
}

QWidget *EnterpriseLegalIDEView::buildCatalogueColumn()
{
    auto *column = new QWidget(this);
    column->setMinimumWidth(kColumnMinimumWidth);
    column->setMaximumWidth(kColumnMaximumWidth);
    m_keyword = new QLineEdit(column);
    m_keyword->setPlaceholderText(QStringLiteral("搜索能力"));
    m_refresh = plainPushButton(QStringLiteral("刷新"), column);

    m_loading = new QWidget(column);
    auto *loadingLayout = new QVBoxLayout(m_loading);
    loadingLayout->addStretch(1);
    loadingLayout->addWidget(new EnterpriseProgressIndicator(20, m_loading), 0, Qt::AlignHCenter);
    loadingLayout->addWidget(secondaryNote(QStringLiteral("读取能力目录"), m_loading), 0, Qt::AlignHCenter);
    loadingLayout->addStretch(1);
    m_empty = new EnterpriseContentUnavailableView(
        "text.bubble", QStringLiteral("当前上下文没有可显示能力"),
        QStringLiteral("从案件、证据、文书、合同、全球法律或子账号页面携带真实实体进入。"), column);
    // The list model is parented to the view, while the delegate is parented to the list.
    m_catalogue = new EnterpriseLegalIDECapabilityListModel(this);
    m_list = new QListView(column);
    m_list->setModel(m_catalogue);
    m_list->setItemDelegate(new EnterpriseLegalIDECapabilityDelegate(m_list));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Adjust lays the items out again on resize, so sizeHint reruns with the new width and the
    // detail wrapping follows it.
    m_list->setResizeMode(QListView::Adjust);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content = new QStackedWidget(column);
    // renderCatalogue picks pages by widget, not by index. The order here only makes the list the
    // page shown first.
    m_content->addWidget(m_list);
    m_content->addWidget(m_empty);
    m_content->addWidget(m_loading);

    auto *search = new QHBoxLayout;
    search->addWidget(m_keyword, 1);
    search->addWidget(m_refresh);
    auto *layout = flushColumn(column, kSpace12);
    layout->addWidget(plainLabel(QStringLiteral("司法答疑 IDE"),
                                 enterpriseFont(EnterpriseTextStyle::Title2, QFont::DemiBold), column));
    layout->addWidget(
        secondaryNote(QStringLiteral("能力目录来自当前企业会话；业务动作仅在右侧明确确认后发送。"), column));
    layout->addLayout(search);
    layout->addWidget(m_content, 1);

    // Typing re-runs filtering and re-renders the whole screen.
    connect(m_keyword, &QLineEdit::textChanged, this, [this] { render(); });
    connect(m_refresh, &QPushButton::clicked, this, [this] { loadCapabilities(true); });
    // Selection changes reach pick, which ignores the changes renderCatalogue makes itself through
    // m_syncingSelection.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { pick(current); });
    return column;
}

QGroupBox *EnterpriseLegalIDEView::buildConversationPane()
{
    m_pane = new QGroupBox(this);
    m_context = secondaryNote(QString(), m_pane);
    m_context->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_context->setWordWrap(false);
    // m_contextSymbol is captured so renderPane can switch its symbol and colour when an entity is
    // bound or missing.
    QWidget *context = symbolRow("link", m_context, &m_contextSymbol);
    context->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_question = framedEditor(kQuestionHeight, m_pane);
    m_materials = framedEditor(kMaterialsHeight, m_pane);
    m_send = plainPushButton(QStringLiteral("确认并发送"), m_pane);
    m_send->setAccessibleDescription(QStringLiteral("确认所选能力、实体上下文和计费复核提示后发送"));
    applyProminentButtonStyle(m_send);

    auto *sendRow = new QHBoxLayout;
    sendRow->addWidget(
        secondaryNote(QStringLiteral("点击后才会通过司法答疑通道提交；不会从业务页面直接执行。"), m_pane), 1);
    sendRow->addWidget(m_send);
    auto *layout = new QVBoxLayout(m_pane);
    layout->setSpacing(kSpace12);
    layout->setContentsMargins(12, 5 + 12, 12, 5);
    layout->addWidget(context);
    layout->addWidget(buildGovernanceBox(m_pane));
    layout->addWidget(secondaryNote(QStringLiteral("问题或任务说明"), m_pane));
    layout->addWidget(m_question);
    layout->addWidget(secondaryNote(QStringLiteral("材料补充（可选）"), m_pane));
    layout->addWidget(m_materials);
    layout->addLayout(sendRow);
    // The answer block and the trailing spacer both stretch. renderPane gives the spare height to
    // the spacer while there is no answer, and to the answer once one exists.
    layout->addWidget(buildAnswerBlock(m_pane), 1);
    // Takes the room the answer leaves while there is none, so the inputs stay at the top.
    layout->addStretch(1);
    // Kept so renderPane can change the stretch of the layout's last item, the spacer added just
    // above.
    m_paneLayout = layout;

    // Question edits only re-evaluate the pane, which is where the send button's enabled state is
    // decided.
    connect(m_question, &QPlainTextEdit::textChanged, this, [this] { renderPane(); });
    connect(m_send, &QPushButton::clicked, this, [this] { execute(); });
    return m_pane;
}

QWidget *EnterpriseLegalIDEView::buildGovernanceBox(QWidget *parent)
{
    // The rounded orange ground of the governance disclosure.
    auto *box = new EnterpriseTintedBox(EnterprisePalette::withOpacity(enterpriseSystemOrange(), 0.08),
                                        std::nullopt, 10, 5, parent);
    m_governance = box;
    // As tall as its lines: room the pane has to spare goes below the send row.
    m_governance->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_review = secondaryNote(QString(), m_governance);
    m_governanceNotice = secondaryNote(QString(), m_governance);
    m_billingNotice = secondaryNote(QString(), m_governance);
    QVBoxLayout *layout = box->stack();
    // The review row is always present. The billing row is kept in m_billing so renderPane can
    // hide it when there is no billing notice.
    layout->addWidget(symbolRow("checkmark.shield", m_review));
    layout->addWidget(m_governanceNotice);
    m_billing = symbolRow("creditcard", m_billingNotice);
    layout->addWidget(m_billing);
    return m_governance;
}

QWidget *EnterpriseLegalIDEView::buildAnswerBlock(QWidget *parent)
{
    m_answerBlock = new QWidget(parent);
    auto *divider = sunkenDivider(m_answerBlock);
    m_answer = new QPlainTextEdit(m_answerBlock);
    m_answer->setReadOnly(true);
    m_answer->setMinimumHeight(kAnswerMinimumHeight);
    m_receipt = secondaryNote(QString(), m_answerBlock);
    // The receipt row stays hidden while the receipt text is empty.
    m_receiptRow = symbolRow("checkmark.shield", m_receipt);
    auto *layout = flushColumn(m_answerBlock, kSpace12);
    layout->addWidget(divider);
    layout->addWidget(m_answer, 1);
    layout->addWidget(m_receiptRow);
    return m_answerBlock;
}

bool EnterpriseLegalIDEView::showsLoading() const
{
    return m_content->currentWidget() == m_loading;
}

bool EnterpriseLegalIDEView::showsEmptyState() const
{
    return m_content->currentWidget() == m_empty;
}

bool EnterpriseLegalIDEView::showsAnswer() const
{
    return !m_answerBlock->isHidden();
}

bool EnterpriseLegalIDEView::showsReceipt() const
{
    // The receipt row lives inside the answer block, so it only counts as shown while the answer
    // is shown.
    return showsAnswer() && !m_receiptRow->isHidden();
}

QMessageBox *EnterpriseLegalIDEView::alert() const
{
    return m_alert;
}

void EnterpriseLegalIDEView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous shows, such as restoring a minimised window, and any show after the first are
    // skipped. The catalogue therefore loads once on appearance, and later loads come only from
    // refresh.
    if (event->spontaneous() || m_appeared)
        return;
    m_appeared = true;
    loadCapabilities(false);
}

void EnterpriseLegalIDEView::apply()
{
    const auto &slice = m_model->slice<brannoway::EnterpriseLegalIDESlice>();
    std::optional<std::string> intentID;
    if (slice.legalIDEIntent)
        intentID = slice.legalIDEIntent->id;
    // The intent is compared by id only, so a new intent with the same id does not trigger a
    // reselect.
    const bool changed = slice.legalIDECapabilities != m_seenCatalogue || intentID != m_seenIntentID;
    if (changed) {
        m_seenCatalogue = slice.legalIDECapabilities;
        m_seenIntentID = std::move(intentID);
        // Reselects before render, so renderCatalogue highlights the new choice.
        selectFirstRelevantCapability();
    }
    render();
}

std::vector<brannoway::EnterpriseLegalIDECapability> EnterpriseLegalIDEView::filtered() const
{
    const auto &slice = m_model->slice<brannoway::EnterpriseLegalIDESlice>();
    std::optional<std::string> kind;
    if (slice.legalIDEIntent)
        kind = slice.legalIDEIntent->contextKind;
    // The catalogue is first narrowed by the intent's context kind (with no kind when no intent is
    // bound) and then by the keyword.
    return filteredCapabilities(brannoway::legalide::legalIDECapabilities(slice, kind), m_keyword->text());
}

void EnterpriseLegalIDEView::selectFirstRelevantCapability()
{
    // The qualified name calls the free function in EnterpriseLegalIDELogic, which this member of
    // the same name would otherwise hide.
    m_selected = calderwick::selectFirstRelevantCapability(filtered(), m_selected);
}

void EnterpriseLegalIDEView::pick(const QModelIndex &index)
{
    // An invalid index arrives when the selection is cleared; in that case the current choice is
    // kept.
    if (m_syncingSelection || !index.isValid())
        return;
    const auto row = static_cast<std::size_t>(index.row());
    // A non-executable row leaves m_selected unchanged, though the pane is still redrawn.
    if (row < m_catalogue->capabilities().size() && m_catalogue->capabilities()[row].isExecutable())
        m_selected = m_catalogue->capabilities()[row];
    renderPane();
}

void EnterpriseLegalIDEView::render()
{
    renderCatalogue(filtered());
    renderPane();
}

void EnterpriseLegalIDEView::renderCatalogue(
    const std::vector<brannoway::EnterpriseLegalIDECapability> &filtered)
{
    // The loading page appears only while nothing is cached. A refresh over a cached catalogue
    // keeps the list visible.
    const bool cacheEmpty = m_model->slice<brannoway::EnterpriseLegalIDESlice>().legalIDECapabilities.empty();
    if (m_isLoading && cacheEmpty)
        m_content->setCurrentWidget(m_loading);
    else if (filtered.empty())
        m_content->setCurrentWidget(m_empty);
    else
        m_content->setCurrentWidget(m_list);
    // The second argument is true only when the last load failed and the cache is empty.
    showEmptyListText(m_empty, m_loadFailed && cacheEmpty);
    // Refresh is disabled while a load runs, so this button cannot start overlapping loads.
    m_refresh->setEnabled(!m_isLoading);

    // The flag stops the model reset, setCurrentIndex and clear from reaching pick and overwriting
    // m_selected. When the keyword hides the selected capability, only the highlight is cleared
    // and m_selected stays.
    m_syncingSelection = true;
    m_catalogue->setCapabilities(filtered);
    const std::optional<int> row = m_selected ? m_catalogue->rowOf(*m_selected) : std::nullopt;
    if (row)
        m_list->setCurrentIndex(m_catalogue->index(*row));
    else
        m_list->selectionModel()->clear();
    m_syncingSelection = false;
}

void EnterpriseLegalIDEView::renderPane()
{
    const auto &intent = m_model->slice<brannoway::EnterpriseLegalIDESlice>().legalIDEIntent;
    m_pane->setTitle(m_selected ? QString::fromStdString(m_selected->name)
                                : QStringLiteral("选择一项受控能力"));
    if (intent) {
        m_context->setText(QStringLiteral("上下文：") + QString::fromStdString(intent->contextKind) +
                           QStringLiteral(" · ") + QString::fromStdString(intent->entityID));
        m_contextSymbol->setSymbol("link");
        m_contextSymbol->setColor(enterpriseSecondaryText(palette()));
        setTextColor(m_context, enterpriseSecondaryText(palette()));
    } else {
        m_context->setText(QStringLiteral("尚未绑定服务端实体；请从业务页面进入"));
        m_contextSymbol->setSymbol("exclamationmark.link");
        m_contextSymbol->setColor(enterpriseSystemOrange());
        setTextColor(m_context, enterpriseSystemOrange());
    }

    // Without a selection the governance box is hidden, and its labels keep their last text.
    m_governance->setVisible(m_selected.has_value());
    if (m_selected) {
        // A missing reviewRequired counts as false.
        m_review->setText(m_selected->reviewRequired.value_or(false)
                              ? QStringLiteral("结果必须人工复核")
                              : QStringLiteral("请按企业治理规则复核"));
        const std::string governance = m_selected->governanceNotice.value_or("");
        m_governanceNotice->setText(QString::fromStdString(governance));
        // An empty notice is hidden just like an absent one.
        m_governanceNotice->setVisible(!governance.empty());
        const std::string billing = m_selected->billingNotice.value_or("");
        m_billingNotice->setText(QString::fromStdString(billing));
        m_billing->setVisible(!billing.empty());
    }
    m_send->setEnabled(canExecute(m_selected, intent.has_value(), m_question->toPlainText(), m_isSending));
    // The answer text persists across selection changes. The block stays visible once any answer
    // has arrived.
    const bool answered = !m_answer->toPlainText().isEmpty();
    m_answerBlock->setVisible(answered);
    // count() − 1 is the trailing spacer added last in buildConversationPane.
    m_paneLayout->setStretch(m_paneLayout->count() - 1, answered ? 0 : 1);
    m_receiptRow->setVisible(!m_receipt->text().isEmpty());
}

void EnterpriseLegalIDEView::loadCapabilities(bool force)
{
    // Renders before starting the task, so the loading page and the disabled refresh appear at
    // once.
    m_isLoading = true;
    render();
    // The action is copied into the task so it does not reach through this. RequestStop signals
    // the stop token if the view goes away first.
    runTask(
        this, [load = m_actions.loadLegalIDECapabilities, force](std::stop_token stop) { load(force, stop); },
        [this](TaskOutcome<void> outcome) {
            // Loading ends on every outcome, whether success, failure or cancellation.
            m_isLoading = false;
            if (outcome.succeeded()) {
                m_loadFailed = false;
                selectFirstRelevantCapability();
            } else {
                try {
                    // The error is rethrown so cancellation can be told apart by its type and kept
                    // silent.
                    std::rethrow_exception(outcome.error);
                } catch (const brannoway::CancellationError &) {
                    // Stopped because the screen went or a newer load took over: nothing to say.
                } catch (...) {
                    // Only failures other than cancellation mark the load as failed and raise an
                    // alert.
                    m_loadFailed = true;
                    showFailure(outcome.error);
                }
            }
            render();
        },
        WhenOwnerGone::RequestStop);
}

void EnterpriseLegalIDEView::execute()
{
    const auto &intent = m_model->slice<brannoway::EnterpriseLegalIDESlice>().legalIDEIntent;
    // The other conditions of canExecute are enforced by the button's enabled state, not here.
    if (!m_selected || !intent)
        return;
    // Disables send through renderPane while the request runs.
    m_isSending = true;
    renderPane();
    runTask(
        this,
        [run = m_actions.executeLegalIDECapability, capability = *m_selected,
         question = m_question->toPlainText().toStdString(),
         materials = m_materials->toPlainText().toStdString(), intent = *intent](std::stop_token stop) {
            return run(capability, question, materials, intent, stop);
        },
        [this](TaskOutcome<brannoway::EnterpriseLegalIDEChatAnswer> outcome) {
            m_isSending = false;
            if (outcome.succeeded()) {
                m_answer->setPlainText(QString::fromStdString(outcome.value->text()));
                const auto &receipt = outcome.value->legalSourceRegistry;
                // The receipt is cleared when the answer has none, so an earlier receipt does not
                // stay under a new answer.
                m_receipt->setText(receipt ? QString::fromStdString(receipt->displayText()) : QString());
            } else {
                // On failure the previous answer and receipt are left in place.
                showFailure(outcome.error);
            }
            renderPane();
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseLegalIDEView::showFailure(const std::exception_ptr &error)
{
    // The alert is held in m_alert, which alert() exposes.
    showFailureAlert(m_alert, this, userMessage(error));
}

} // namespace calderwick
