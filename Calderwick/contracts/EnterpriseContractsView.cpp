/*
 * Builds the contracts screen: a header with a new-contract menu, status and type filter pickers,
 * and a stacked body that shows either a scrolling column of contract rows or a placeholder. Rows
 * are rebuilt from the model's contracts slice whenever the model changes. Each row's actions hold
 * a copy of their contract and either start a background store call through runTask or change the
 * sheet state. The editor, upload, generator, screening and review sheets are opened and closed
 * only by presentSheets, which runs after contractSheetsChanged is emitted. Detail, signature,
 * signatures and result sheets are opened directly, and each new one replaces the last.
 */
#include "EnterpriseContractsView.h"

#include "Brannoway/contracts/EnterpriseContractsSlice.h"
#include "Calderwick/contracts/EnterpriseContractContextReviewSheet.h"
#include "Calderwick/contracts/EnterpriseContractDetailSheet.h"
#include "Calderwick/contracts/EnterpriseContractEditor.h"
#include "Calderwick/contracts/EnterpriseContractGenerator.h"
#include "Calderwick/contracts/EnterpriseContractReviewSheet.h"
#include "Calderwick/contracts/EnterpriseContractSignatureRequestSheet.h"
#include "Calderwick/contracts/EnterpriseContractSignaturesSheet.h"
#include "Calderwick/contracts/EnterpriseContractUploadView.h"
#include "Calderwick/contracts/EnterpriseContractsLogic.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterpriseFailureAlert.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterpriseLegalIDECapabilityEntry.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseResultView.h"
#include "Calderwick/kit/EnterpriseSection.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/EnterpriseValuePicker.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/UserMessage.h"
#include "Calderwick/kit/WorkspaceModel.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace calderwick {

namespace {

// Fixed widths of the two filter pickers; the type picker is 20 wider than the status one.
constexpr int kStatusPickerWidth = 170;
constexpr int kTypePickerWidth = 190;

// Title shared by every result sheet that showResult opens.
const QString kContractsResultTitle = QStringLiteral("线上合同服务结果");

// The width is fixed, so the length of an option's text never shifts the rest of the filter row.
EnterpriseValuePicker *filterPicker(int width, QWidget *parent)
{
    auto *picker = new EnterpriseValuePicker(parent);
    picker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    picker->setFixedWidth(width);
    return picker;
}

} // namespace

EnterpriseContractsView::EnterpriseContractsView(WorkspaceModel *model, EnterpriseContractsActions actions,
                                                 QWidget *parent)
    : QWidget(parent)
    , EnterpriseScreenWiring(model, std::move(actions))
{
    // The object name is derived from the section, so each section's screen gets its own name.
    setObjectName(sectionObjectName("sectionScreen.", EnterpriseSection::Contracts));
    QLabel *note = secondaryNote(
        QStringLiteral("台账、上传、官方模板生成、分析、审查与签署请求都会直接调用当前企业的线上合同服务；"
                       "模板生成不向模型外发业务内容。"),
        this);

    m_placeholder = new EnterpriseContentUnavailableView(
        "signature", QStringLiteral("还没有企业合同"),
        QStringLiteral("可手动录入、上传原始合同，或通过不出站的官方模板创建。"), this);
    // The list is page 0 and the placeholder page 1; apply chooses a page by these indices, so
    // this insertion order must stay.
    m_body = new QStackedWidget(this);
    m_body->addWidget(buildList());
    m_body->addWidget(m_placeholder);

    auto *layout = paddedColumn(this, kSpace24, kSpace14);
    layout->addLayout(buildHeader());
    layout->addLayout(buildFilters());
    layout->addWidget(note);
    layout->addWidget(m_body, 1);

    // Each model change calls apply without force, so it redraws only when apply's check finds a
    // new slice.
    connect(m_model, &WorkspaceModel::changed, this, [this] { apply(); });
    // Sheets are presented only through this connection, so a state change made anywhere reaches
    // the dialogs in one place.
    connect(this, &EnterpriseContractsView::contractSheetsChanged, this, [this] { presentSheets(); });
    // The first apply is forced, so the rows and the type options are drawn from the current slice
    // at once.
    apply(true);
}

QLayout *EnterpriseContractsView::buildHeader()
{
    m_newContract = new QPushButton(QStringLiteral("新建合同"), this);
    m_newContract->setIcon(EnterpriseSymbols::icon("plus", palette().color(QPalette::ButtonText)));
    m_newContract->setAutoDefault(false);
    // The button opens this menu instead of acting on a click; each entry only sets sheet state.
    auto *menu = new QMenu(m_newContract);
    menu->addAction(QStringLiteral("手动录入"), this,
                    [this] { openEditor(brannoway::EnterpriseContractDraft()); });
    menu->addAction(QStringLiteral("上传合同文件"), this, [this] {
        // Only the flag is set; presentSheets opens the upload sheet if none is shown yet.
        m_showingUpload = true;
        emit contractSheetsChanged();
    });
    menu->addAction(QStringLiteral("官方模板生成合同"), this, [this] {
        m_showingGenerator = true;
        emit contractSheetsChanged();
    });
    m_newContract->setMenu(menu);

    auto *header = new QHBoxLayout;
    header->addWidget(plainLabel(QStringLiteral("合同台账与审查"),
                                 enterpriseFont(EnterpriseTextStyle::LargeTitle, QFont::DemiBold), this));
    header->addStretch(1);
    header->addWidget(m_newContract);
    return header;
}

QLayout *EnterpriseContractsView::buildFilters()
{
    m_statusPicker = filterPicker(kStatusPickerWidth, this);
    // The status options are fixed here; the type options depend on the slice and are set in
    // apply.
    m_statusPicker->setOptions(contractStatusFilterOptions());
    // Both pickers start on the empty value, which reloadContracts passes on as an empty string.
    m_statusPicker->setValue(QString());
    m_statusPicker->setAccessibleName(QStringLiteral("状态"));
    m_typePicker = filterPicker(kTypePickerWidth, this);
    m_typePicker->setValue(QString());
    m_typePicker->setAccessibleName(QStringLiteral("类型"));
    m_applyFilter = plainPushButton(QStringLiteral("应用筛选"), this);
    // Filters take effect only through this button; changing a picker on its own starts no reload.
    connect(m_applyFilter, &QPushButton::clicked, this, [this] { reloadContracts(); });

    auto *filters = new QHBoxLayout;
    filters->addWidget(plainLabel(QStringLiteral("状态"), font(), this));
    filters->addWidget(m_statusPicker);
    filters->addSpacing(kSpace14);
    filters->addWidget(plainLabel(QStringLiteral("类型"), font(), this));
    filters->addWidget(m_typePicker);
    filters->addSpacing(kSpace14);
    filters->addWidget(m_applyFilter);
    filters->addStretch(1);
    return filters;
}

QWidget *EnterpriseContractsView::buildList()
{
    auto *scroll = new QScrollArea(this);
    // A resizable widget lets the rows column follow the viewport's width.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::StyledPanel);
    m_list = new QWidget(scroll);
    m_rowsLayout = new QVBoxLayout(m_list);
    m_rowsLayout->setContentsMargins(kSpace14, kSpace5, kSpace14, kSpace5);
    m_rowsLayout->setSpacing(kSpace14);
    // The trailing stretch keeps the rows packed at the top; apply inserts each row before it by
    // index.
    m_rowsLayout->addStretch(1);
    scroll->setWidget(m_list);
    return scroll;
}

bool EnterpriseContractsView::showsPlaceholder() const
{
    // True when the last apply found no contracts in the slice.
    return m_body->currentWidget() == m_placeholder;
}

// The sheet accessors return QPointer contents, which read as null once a sheet has closed and
// been deleted.
EnterpriseContractDetailSheet *EnterpriseContractsView::detailSheet() const
{
    return m_detailSheet;
}

EnterpriseContractSignatureRequestSheet *EnterpriseContractsView::signatureSheet() const
{
    return m_signatureSheet;
}

EnterpriseContractSignaturesSheet *EnterpriseContractsView::signaturesSheet() const
{
    return m_signaturesSheet;
}

EnterpriseResultView *EnterpriseContractsView::resultView() const
{
    return m_resultView;
}

QMessageBox *EnterpriseContractsView::alert() const
{
    return m_alert;
}

EnterpriseContractEditor *EnterpriseContractsView::editor() const
{
    return m_editor;
}

EnterpriseContractUploadView *EnterpriseContractsView::uploadView() const
{
    return m_uploadView;
}

EnterpriseContractGenerator *EnterpriseContractsView::generator() const
{
    return m_generator;
}

EnterpriseContractContextReviewSheet *EnterpriseContractsView::contextReviewSheet() const
{
    return m_contextReviewSheet;
}

EnterpriseContractReviewSheet *EnterpriseContractsView::reviewSheet() const
{
    return m_reviewSheet;
}

void EnterpriseContractsView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A minimised window hides spontaneously; only leaving the section ends a screening.
    if (event->spontaneous() || !m_analysisContract)
        return;
    // Clearing the analysis contract and emitting lets presentSheets dismiss the screening sheet;
    // when no screening is shown, nothing is emitted.
    m_analysisContract.reset();
    emit contractSheetsChanged();
}

void EnterpriseContractsView::apply(bool force)
{
    // Returns at once when m_shown.take returns false; it is given the placeholder, the shared
    // slice and force.
    if (!m_shown.take(*m_model, m_placeholder, m_model->share<brannoway::EnterpriseContractsSlice>(), force))
        return;
    const brannoway::EnterpriseContractsSlice &slice = m_model->slice<brannoway::EnterpriseContractsSlice>();
    // Type options are rebuilt only on force or when the type list differs, so a change that
    // leaves the types alone doesn't reset the picker's options.
    if (force || slice.contractTypes != m_shownTypes) {
        m_shownTypes = slice.contractTypes;
        m_typePicker->setOptions(contractTypeFilterOptions(m_shownTypes));
    }
    // Example: a slice with 0 contracts shows page 1, the placeholder; one with 3 contracts shows
    // page 0 with 3 rows.
    m_body->setCurrentIndex(slice.contracts.empty() ? 1 : 0);
    // A line's menu may be the sender of the choice that leads here: rows go once it is over.
    for (QWidget *row : m_rows) {
        // Hiding first makes the old rows vanish at once, even though deletion waits for the event
        // loop.
        row->hide();
        row->deleteLater();
    }
    // The three vectors are cleared and refilled in step, so lines() and legalIDEEntries() stay
    // aligned by index.
    m_rows.clear();
    m_lines.clear();
    m_entries.clear();
    for (const brannoway::EnterpriseContract &contract : slice.contracts) {
        auto *row = new QWidget(m_list);
        auto *line = new EnterpriseContractLine(contract, lineActions(contract), row);
        // Remove stays disabled while a delete for this id is pending; m_deletes holds a callback
        // that calls apply(true), so the rows are redrawn from there.
        line->removeAction()->setEnabled(!m_deletes.isPending(contract.id));
        auto *entry = new EnterpriseLegalIDECapabilityEntry(
            m_actions.openLegalIDE, QStringLiteral("contract"), QString::fromStdString(contract.id), row);
        auto *entryRow = trailingRow({entry});
        auto *rowLayout = flushColumn(row, kSpace5);
        rowLayout->addWidget(line);
        rowLayout->addLayout(entryRow);
        // Index m_rows.size() puts each new row after the ones already inserted in this pass; the
        // old rows, hidden but not yet deleted, and the stretch stay behind them.
        m_rowsLayout->insertWidget(static_cast<int>(m_rows.size()), row);
        m_rows.push_back(row);
        m_lines.push_back(line);
        m_entries.push_back(entry);
    }
}

EnterpriseContractLine::Actions
EnterpriseContractsView::lineActions(const brannoway::EnterpriseContract &contract)
{
    // Every lambda captures the contract by value, so it stays valid after later applies replace
    // the rows and the slice.
    return {
        .edit = [this, contract] { openEditor(brannoway::EnterpriseContractDraft(contract)); },
        .analyze =
            [this, contract] {
                // presentSheets opens a screening sheet for this contract, or replaces one shown
                // for another contract.
                m_analysisContract = contract;
                emit contractSheetsChanged();
            },
        .review = [this, contract] { startReview(contract); },
        .summary = [this, contract] { summary(contract); },
        .details = [this, contract] { details(contract); },
        .reviews = [this, contract] { reviews(contract); },
        .sign = [this, contract] { openSignatureRequest(contract); },
        .signatures = [this, contract] { openSignatures(contract); },
        .remove = [this, contract] { deleteContract(contract); },
    };
}

void EnterpriseContractsView::openEditor(brannoway::EnterpriseContractDraft draft)
{
    // An open editor is bound to the draft being replaced: a new one shows the new draft.
    dismissSheet(m_editor);
    // The old editor was dismissed above, so presentSheets finds m_editor null with the flag set
    // and builds an editor on this draft.
    m_draft = std::move(draft);
    m_showingEditor = true;
    emit contractSheetsChanged();
}

void EnterpriseContractsView::useGeneratedDraft(brannoway::EnterpriseContractDraft generated)
{
    // With an editor already shown, only the generator flag is cleared: the generated draft is
    // dropped and m_draft keeps the one being edited.
    if (m_showingEditor) {
        setSheetState(m_showingGenerator, false);
        return;
    }
    m_draft = std::move(generated);
    // Both flags change before the single emit, so one presentSheets pass closes the generator and
    // opens the editor.
    m_showingGenerator = false;
    m_showingEditor = true;
    emit contractSheetsChanged();
}

void EnterpriseContractsView::setSheetState(bool &field, bool value)
{
    // Emits only on a real change, so a close callback that finds its flag already false starts no
    // extra presentSheets pass.
    if (field == value)
        return;
    field = value;
    emit contractSheetsChanged();
}

template <typename Sheet>
void EnterpriseContractsView::presentSheet(QPointer<Sheet> &slot, Sheet *sheet, std::function<void()> closed)
{
    // The slot is cleared before the old sheet is rejected, so that sheet's finished handler finds
    // it gone from the slot and skips its closed callback.
    dismissSheet(slot);
    slot = sheet;
    // Deleted on close, so both the slot and the handler's own QPointer turn null afterwards.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // closed runs only while the finished sheet is still the one in the slot. The slot is captured
    // by reference; every slot passed in is a member of this view, and the connection ends with
    // the view.
    connect(sheet, &QDialog::finished, this,
            [&slot, shown = QPointer<Sheet>(sheet), closed = std::move(closed)] {
                if (!shown || slot.data() != shown.data())
                    return;
                slot.clear();
                closed();
            });
    // open() shows the sheet window-modal and returns at once; the result arrives through
    // finished.
    sheet->open();
}

template <typename Sheet> void EnterpriseContractsView::dismissSheet(QPointer<Sheet> &slot)
{
    // Copying, then clearing before reject, leaves the slot empty by the time finished fires, so
    // the state the sheet came from is not touched.
    const QPointer<Sheet> sheet = slot;
    slot.clear();
    if (sheet)
        sheet->reject();
}

void EnterpriseContractsView::presentSheets()
{
    // Each sheet gets the type list at creation; a sheet already open keeps the list it was built
    // with.
    const std::vector<std::string> &types =
        m_model->slice<brannoway::EnterpriseContractsSlice>().contractTypes;
    // For every sheet, a cleared state dismisses it and a set state creates it when none is shown;
    // an open sheet is left alone, so repeated emits don't reopen it.
    if (!m_showingEditor)
        dismissSheet(m_editor);
    else if (!m_editor)
        presentSheet(m_editor,
                     new EnterpriseContractEditor(
                         m_draft, types, [this] { saveContract(); }, this),
                     [this] { setSheetState(m_showingEditor, false); });

    if (!m_showingUpload)
        dismissSheet(m_uploadView);
    else if (!m_uploadView)
        presentSheet(m_uploadView,
                     new EnterpriseContractUploadView(
                         types, m_actions.uploadContract,
                         [this](const QString &message) { showFailure(message); }, this),
                     [this] { setSheetState(m_showingUpload, false); });

    if (!m_showingGenerator)
        dismissSheet(m_generator);
    else if (!m_generator)
        presentSheet(
            m_generator,
            new EnterpriseContractGenerator(
                types, m_actions.generateContractTemplate,
                [this](brannoway::EnterpriseContractDraft draft) { useGeneratedDraft(std::move(draft)); },
                this),
            [this] { setSheetState(m_showingGenerator, false); });

    if (!m_analysisContract)
        dismissSheet(m_contextReviewSheet);
    else if (!m_contextReviewSheet || m_contextReviewSheet->contract() != *m_analysisContract)
        presentSheet(
            m_contextReviewSheet,
            new EnterpriseContractContextReviewSheet(m_model, *m_analysisContract, m_actions.screening, this),
            [this] {
                m_analysisContract.reset();
                emit contractSheetsChanged();
            });

    if (!m_reviewToComplete)
        dismissSheet(m_reviewSheet);
    else if (!m_reviewSheet || m_reviewSheet->review() != *m_reviewToComplete)
        presentSheet(m_reviewSheet,
                     new EnterpriseContractReviewSheet(
                         *m_reviewToComplete, m_actions.submitContractReview,
                         [this](const QString &message) { showFailure(message); }, this),
                     [this] {
                         m_reviewToComplete.reset();
                         emit contractSheetsChanged();
                     });
}

void EnterpriseContractsView::saveContract()
{
    // The editor's button stays off while its write runs.
    const QPointer<EnterpriseContractEditor> editor = m_editor;
    if (editor)
        editor->setSaving(true);
    // The draft is copied into the task, so changes to m_draft during the write don't affect what
    // is saved.
    runTask(
        this, [save = m_actions.saveContract, draft = m_draft](std::stop_token stop) { save(draft, stop); },
        [this, editor](TaskOutcome<void> outcome) {
            if (editor)
                editor->setSaving(false);
            if (!outcome.succeeded()) {
                showFailure(outcome.error);
                return;
            }
            // Success clears the flag and emits, and presentSheets then dismisses the editor; on
            // failure the editor and its draft stay.
            m_showingEditor = false;
            emit contractSheetsChanged();
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseContractsView::reloadContracts()
{
    runTask(
        this,
        [reload = m_actions.reloadContracts, status = m_statusPicker->value().toStdString(),
         type = m_typePicker->value().toStdString()](std::stop_token stop) { reload(status, type, stop); },
        [this](TaskOutcome<void> outcome) {
            // Nothing here touches the rows; they change only when apply sees a new slice.
            if (!outcome.succeeded())
                showFailure(outcome.error);
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseContractsView::startReview(const brannoway::EnterpriseContract &contract)
{
    runTask(
        this,
        [start = m_actions.startContractReview, id = contract.id](std::stop_token stop) {
            return start(id, stop);
        },
        [this](TaskOutcome<brannoway::EnterpriseContractReviewStart> outcome) {
            if (!outcome.succeeded()) {
                showFailure(outcome.error);
                return;
            }
            // The review start that was returned becomes the state presentSheets opens the review
            // sheet from, replacing a sheet shown for another review.
            m_reviewToComplete = std::move(outcome.value);
            emit contractSheetsChanged();
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseContractsView::details(const brannoway::EnterpriseContract &contract)
{
    runTask(
        this,
        [detail = m_actions.contractDetail, id = contract.id](std::stop_token stop) {
            return detail(id, stop);
        },
        [this](TaskOutcome<brannoway::EnterpriseContract> outcome) {
            if (outcome.succeeded())
                showDetail(std::move(*outcome.value));
            else
                showFailure(outcome.error);
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseContractsView::reviews(const brannoway::EnterpriseContract &contract)
{
    showAnswer(m_actions.contractReviews, contract.id);
}

void EnterpriseContractsView::summary(const brannoway::EnterpriseContract &contract)
{
    showAnswer(m_actions.contractSummary, contract.id);
}

void EnterpriseContractsView::showAnswer(const ContractRead &read, const std::string &id)
{
    // The read action and the id are copied into the task; the JSON answer is shown as its
    // description text.
    runTask(
        this, [read, id](std::stop_token stop) { return read(id, stop); },
        [this](TaskOutcome<brannoway::JSONValue> outcome) {
            if (outcome.succeeded())
                showResult(QString::fromStdString(outcome.value->description()));
            else
                showFailure(outcome.error);
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseContractsView::deleteContract(const brannoway::EnterpriseContract &contract)
{
    // The delete is keyed by contract id, which apply uses to disable that row's remove action
    // while it is pending.
    m_deletes.run(
        this, contract.id,
        [remove = m_actions.deleteContract, contract](std::stop_token stop) { remove(contract, stop); },
        [this](TaskOutcome<void> outcome) {
            if (!outcome.succeeded())
                showFailure(outcome.error);
        });
}

void EnterpriseContractsView::openSignatureRequest(const brannoway::EnterpriseContract &contract)
{
    // A sheet already open is deleted later and replaced; m_signatureSheet then points at the new
    // one.
    if (m_signatureSheet)
        m_signatureSheet->deleteLater();
    m_signatureSheet = new EnterpriseContractSignatureRequestSheet(
        contract.id, [this] { createSignature(); }, this);
    m_signatureSheet->setAttribute(Qt::WA_DeleteOnClose);
    m_signatureSheet->open();
}

void EnterpriseContractsView::createSignature()
{
    // A local QPointer lets the completion skip a sheet that closed during the request while still
    // reporting the outcome.
    QPointer<EnterpriseContractSignatureRequestSheet> sheet = m_signatureSheet;
    if (!sheet)
        return;
    sheet->setSubmitting(true);
    runTask(
        this,
        [create = m_actions.createSignature, id = sheet->contractID(),
         name = sheet->signerName().toStdString(), type = sheet->signerType().toStdString()](
            std::stop_token stop) { return create(id, name, type, stop); },
        [this, sheet](TaskOutcome<brannoway::JSONValue> outcome) {
            if (sheet)
                sheet->setSubmitting(false);
            if (!outcome.succeeded()) {
                showFailure(outcome.error);
                return;
            }
            const QString text = QString::fromStdString(outcome.value->description());
            // On success the sheet is accepted, which closes and deletes it, and then the answer
            // goes to the result sheet; on failure the sheet stays open with its entries.
            if (sheet)
                sheet->accept();
            showResult(text);
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseContractsView::openSignatures(const brannoway::EnterpriseContract &contract)
{
    // Same replacement as the signature request sheet: the new sheet takes over the pointer.
    if (m_signaturesSheet)
        m_signaturesSheet->deleteLater();
    m_signaturesSheet = new EnterpriseContractSignaturesSheet(
        contract.id, m_actions.signatures, [this](const QString &message) { showFailure(message); }, this);
    m_signaturesSheet->setAttribute(Qt::WA_DeleteOnClose);
    m_signaturesSheet->open();
}

void EnterpriseContractsView::showDetail(brannoway::EnterpriseContract contract)
{
    // A detail sheet still open is replaced by the new contract's.
    if (m_detailSheet)
        m_detailSheet->deleteLater();
    m_detailSheet = new EnterpriseContractDetailSheet(std::move(contract), this);
    m_detailSheet->setAttribute(Qt::WA_DeleteOnClose);
    m_detailSheet->open();
}

void EnterpriseContractsView::showResult(const QString &text)
{
    // The last answer wins: a sheet still open with an earlier one gives way.
    m_resultText = text;
    if (m_resultView)
        m_resultView->deleteLater();
    m_resultView = new EnterpriseResultView(kContractsResultTitle, m_resultText, this);
    m_resultView->setAttribute(Qt::WA_DeleteOnClose);
    m_resultView->open();
}

void EnterpriseContractsView::showFailure(const std::exception_ptr &error)
{
    // The exception is turned into user-facing text before it reaches the alert.
    showFailure(userMessage(error));
}

void EnterpriseContractsView::showFailure(const QString &message)
{
    // Every failure on the screen goes through this single alert slot.
    showFailureAlert(m_alert, this, message);
}

} // namespace calderwick
