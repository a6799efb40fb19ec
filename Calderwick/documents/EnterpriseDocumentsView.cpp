/*
 * Builds and drives the documents screen: a scroll area whose column holds the pickers, the draft
 * editors, a result card with read, copy and download, the exception sheets and the DLP review
 * panel. Every widget takes its state from m_state through apply(), which each handler calls after
 * changing m_state and which also runs on each workspace model change; the editors write back into
 * m_state as the user types. Service calls go through runTask: the work lambdas capture copies and
 * the shared actions, and the completions clear isWorking, update m_state and re-apply. Reads and
 * downloads first run a preflight. A blocked preflight opens an exception sheet, and submitting
 * that sheet files a request; after approval, a later download reuses the clearance that was kept.
 */
#include "EnterpriseDocumentsView.h"

#include "Brannoway/cases/EnterpriseCasesSlice.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/support/Text.h"
#include "Calderwick/documents/EnterpriseDLPExceptionReviewPanel.h"
#include "Calderwick/documents/EnterpriseDocumentExceptionSheet.h"
#include "Calderwick/evidence/EnterpriseDownloadSaving.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterpriseDesktopServices.h"
#include "Calderwick/kit/EnterpriseFailureAlert.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterpriseLegalIDECapabilityEntry.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseSection.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/EnterpriseValuePicker.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/UserMessage.h"
#include "Calderwick/kit/Utf8Text.h"
#include "Calderwick/kit/WorkspaceModel.h"

#include <QClipboard>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace calderwick {

namespace {

using brannoway::DocumentDownloadPreflight;
using brannoway::DocumentRepresentationPreflight;
using brannoway::EnterpriseDLPException;
using brannoway::EnterpriseDownloadedFile;
using brannoway::GeneratedDocument;

constexpr int kContextSpacing = 12;
constexpr int kDraftSpacing = 10;
constexpr int kRequestHeight = 60;
constexpr int kFactsHeight = 90;
constexpr int kNotesHeight = 60;
constexpr int kGeneratedContentHeight = 240;
constexpr int kUnreadHeight = 180;
constexpr int kContentPadding = 12;
constexpr int kDocumentSymbolSize = 16;
// This is the mixing amount passed to enterpriseMixedColor for the background of the content
// editor.
constexpr qreal kContentOpacity = 0.15;

/// What a worker needs to fetch a document with a clearance and save it: no part of the screen
/// but the widget the save dialog opens over, which it checks on the GUI thread.
struct DocumentSaving
{
    // Shared ownership keeps the actions alive for a worker that finishes after the screen is
    // gone, as WhenOwnerGone::LetFinish allows.
    std::shared_ptr<const EnterpriseDocumentsActions> actions;
    std::shared_ptr<EnterpriseDesktopServices> desktop;
    // The QPointer becomes null when the screen is deleted, so a late save sees no parent instead
    // of a dangling one.
    QPointer<QWidget> over;
};

/// Spends `clearanceID` on the document's file and offers it in the save dialog, preset with
/// the service's name for it or else `suggestedName`. A cancelled dialog is no failure. The
/// file is released whatever became of the save.
void saveAuthorizedDownload(const DocumentSaving &saving, const std::string &id,
                            const std::string &clearanceID, const std::string &suggestedName,
                            std::stop_token stop)
{
    // Fetching the file spends the clearance before anything is saved. If the fetch throws, there
    // is no file to release, and the error goes straight to the task.
    const EnterpriseDownloadedFile file = saving.actions->downloadDocument(id, clearanceID, stop);
    try {
        saveToDisk(saving.desktop, saving.over, file, file.suggestedFileName.value_or(suggestedName), stop);
    } catch (...) {
        // The file is released before rethrowing, so a failed or stopped save still gives it back;
        // the error the task reports is the save's own.
        saving.actions->releaseDownloadedFile(file);
        throw;
    }
    saving.actions->releaseDownloadedFile(file);
}

/// What a read came to: the blocked preflight to ask an exception for, or the read document.
struct ReadOutcome
{
    // The work below sets exactly one of `blocked` and `read`, and fills `notice` only together
    // with `read`.
    std::optional<DocumentRepresentationPreflight> blocked;
    std::optional<GeneratedDocument> read;
    std::string notice;
};

QPlainTextEdit *formEditor(int height, QWidget *parent)
{
    auto *editor = new QPlainTextEdit(parent);
    editor->setFixedHeight(height);
    editor->setFrameShape(QFrame::StyledPanel);
    // Tab moves focus instead of inserting a tab character, so tabbing walks through the draft
    // form's fields.
    editor->setTabChangesFocus(true);
    return editor;
}

QLabel *captionLabel(const QString &text, QWidget *parent)
{
    return plainLabel(text, enterpriseFont(EnterpriseTextStyle::Caption), parent);
}

QPushButton *prominentButton(const QString &title, QWidget *parent)
{
    auto *button = prominentPushButton(title, parent);
    return button;
}

/// Sets an editor's text only when it differs, so typing keeps its cursor.
void showText(QPlainTextEdit *editor, const std::string &text)
{
    const QString shown = utf8Text(text);
    if (editor->toPlainText() != shown)
        editor->setPlainText(shown);
}

} // namespace

EnterpriseDocumentsView::EnterpriseDocumentsView(WorkspaceModel *model, EnterpriseDocumentsActions actions,
                                                 std::shared_ptr<EnterpriseDesktopServices> desktop,
                                                 QWidget *parent)
    : QScrollArea(parent)
    , m_model(model)
    , m_actions(std::make_shared<const EnterpriseDocumentsActions>(std::move(actions)))
    , m_desktop(std::move(desktop))
{
    setObjectName(sectionObjectName("sectionScreen.", EnterpriseSection::Documents));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *column = new QWidget(this);

    QLabel *caption = captionLabel(
        QStringLiteral("文书类型由服务器根据当前案件、阶段和企业方身份实时返回；当前原生端只使用官"
                       "方模板，不向模型外发案件内容。生成结果可复制或下载。"),
        column);
    caption->setWordWrap(true);
    setTextColor(caption, enterpriseSecondaryText(palette()));

    m_noticeRow = new QWidget(column);
    m_notice = plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Callout), m_noticeRow);
    m_notice->setWordWrap(true);
    setTextColor(m_notice, enterpriseSystemOrange());
    auto *noticeLayout = new QHBoxLayout(m_noticeRow);
    noticeLayout->setContentsMargins(0, 0, 0, 0);
    noticeLayout->addWidget(new EnterpriseSymbolView("person.2.badge.gearshape", kDocumentSymbolSize,
                                                     enterpriseSystemOrange(), m_noticeRow),
                            0, Qt::AlignTop);
    noticeLayout->addWidget(m_notice, 1);

    auto *forms = new QHBoxLayout;
    forms->setSpacing(kSpace18);
    // Each card builder creates its widgets and stores them in members, so all builders must run
    // before the first apply() reads those members.
    auto *contextBox = new QGroupBox(QStringLiteral("案件与身份"), column);
    (new QVBoxLayout(contextBox))->addWidget(contextCard(contextBox));
    auto *draftBox = new QGroupBox(QStringLiteral("文书内容"), column);
    (new QVBoxLayout(draftBox))->addWidget(draftCard(draftBox));
    forms->addWidget(contextBox, 1, Qt::AlignTop);
    forms->addWidget(draftBox, 1, Qt::AlignTop);

    auto *resultBox = new QGroupBox(QStringLiteral("生成结果"), column);
    (new QVBoxLayout(resultBox))->addWidget(resultCard(resultBox));
    m_reviewPanel = new EnterpriseDLPExceptionReviewPanel(m_model, m_actions->review, column);

    auto *layout = paddedColumn(column, kSpace24, kSpace18);
    layout->addWidget(plainLabel(QStringLiteral("企业法律文书"),
                                 enterpriseFont(EnterpriseTextStyle::Title2, QFont::DemiBold), column));
    layout->addWidget(caption);
    layout->addWidget(m_noticeRow);
    layout->addLayout(forms);
    layout->addWidget(resultBox);
    layout->addWidget(m_reviewPanel);
    layout->addStretch(1);
    setWidget(column);

    // Any model change, such as a new case list, re-applies the whole screen; choices held in
    // m_state are kept.
    connect(m_model, &WorkspaceModel::changed, this, [this] { apply(); });
    // The first apply fills the case picker from the model and shows the empty result page,
    // because no document exists yet.
    apply();
}

QWidget *EnterpriseDocumentsView::contextCard(QWidget *parent)
{
    auto *card = new QWidget(parent);
    m_casePicker = new EnterpriseValuePicker(card);
    m_stagePicker = new EnterpriseValuePicker(card);
    m_typePicker = new EnterpriseValuePicker(card);
    m_role = plainLabel(QString(), font(), card);
    // Case picks go through chooseCase, which ignores a pick of the case already chosen.
    connect(m_casePicker, &EnterpriseValuePicker::valuePicked, this,
            [this](const QString &id) { chooseCase(id); });
    // A stage pick changes only the stage; apply() then rebuilds the type list for that stage.
    connect(m_stagePicker, &EnterpriseValuePicker::valuePicked, this, [this](const QString &stage) {
        m_state.stage = stage.toStdString();
        apply();
    });
    connect(m_typePicker, &EnterpriseValuePicker::valuePicked, this, [this](const QString &type) {
        m_state.documentType = type.toStdString();
        apply();
    });
    auto *layout = new QFormLayout(card);
    layout->setContentsMargins(0, kSpace5, 0, kSpace5);
    layout->setVerticalSpacing(kContextSpacing);
    layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    layout->addRow(QStringLiteral("关联案件"), m_casePicker);
    layout->addRow(QStringLiteral("案件阶段"), m_stagePicker);
    layout->addRow(QStringLiteral("文书类型"), m_typePicker);
    layout->addRow(QStringLiteral("企业方身份"), m_role);
    return card;
}

QWidget *EnterpriseDocumentsView::draftCard(QWidget *parent)
{
    auto *card = new QWidget(parent);
    m_lawsuitRequest = formEditor(kRequestHeight, card);
    m_factsReasons = formEditor(kFactsHeight, card);
    m_amount = new QLineEdit(card);
    m_amount->setPlaceholderText(QStringLiteral("涉及金额（可选）"));
    m_notes = formEditor(kNotesHeight, card);
    // Binds an editor to a string member through a pointer-to-member, so the three editors share
    // one handler. Each keystroke writes the text into m_state without calling apply().
    const auto bind = [this](QPlainTextEdit *editor, std::string EnterpriseDocumentsState::*field) {
        connect(editor, &QPlainTextEdit::textChanged, this,
                [this, editor, field] { m_state.*field = editor->toPlainText().toStdString(); });
    };
    bind(m_lawsuitRequest, &EnterpriseDocumentsState::lawsuitRequest);
    bind(m_factsReasons, &EnterpriseDocumentsState::factsReasons);
    bind(m_notes, &EnterpriseDocumentsState::notes);
    // The amount is kept as typed and parsed only when generating; an amount that does not read is
    // sent as none.
    connect(m_amount, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_state.amount = text.toStdString(); });

    m_generate = prominentButton(QStringLiteral("官方模板生成"), card);
    // The button keeps its size while its title gives way to the progress indicator.
    m_generate->setMinimumSize(m_generate->sizeHint());
    // The indicator is a child of the button, centred in its own layout, so it appears in the
    // title's place when applyForm blanks the text.
    m_generateProgress = new EnterpriseProgressIndicator(kSmallProgressSize, m_generate);
    m_generateProgress->setColor(Qt::white);
    auto *inButton = new QHBoxLayout(m_generate);
    inButton->setContentsMargins(0, 0, 0, 0);
    inButton->addWidget(m_generateProgress, 0, Qt::AlignCenter);
    connect(m_generate, &QPushButton::clicked, this, [this] { generate(); });
    auto *buttons = trailingRow({m_generate});

    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(0, kSpace5, 0, kSpace5);
    layout->setSpacing(kDraftSpacing);
    layout->addWidget(captionLabel(QStringLiteral("请求事项"), card));
    layout->addWidget(m_lawsuitRequest);
    layout->addWidget(captionLabel(QStringLiteral("事实理由"), card));
    layout->addWidget(m_factsReasons);
    layout->addWidget(m_amount);
    layout->addWidget(captionLabel(QStringLiteral("补充说明"), card));
    layout->addWidget(m_notes);
    layout->addLayout(buttons);
    return card;
}

QWidget *EnterpriseDocumentsView::resultCard(QWidget *parent)
{
    m_result = new QStackedWidget(parent);
    m_noDocument =
        new EnterpriseContentUnavailableView("doc.badge.plus", QStringLiteral("尚未生成文书"),
                                             QStringLiteral("先选择案件、阶段和文书类型。"), m_result);
    m_result->addWidget(m_noDocument);
    m_result->addWidget(documentPage(m_result));
    return m_result;
}

QWidget *EnterpriseDocumentsView::documentPage(QWidget *parent)
{
    m_document = new QWidget(parent);
    m_documentName =
        plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Body, QFont::Medium), m_document);
    m_legalIDESlot = new QWidget(m_document);
    (new QHBoxLayout(m_legalIDESlot))->setContentsMargins(0, 0, 0, 0);
    m_copy = plainPushButton(QStringLiteral("复制"), m_document);
    m_read = prominentButton(QStringLiteral("读取正文"), m_document);
    m_download = prominentButton(QStringLiteral("下载"), m_document);
    connect(m_copy, &QPushButton::clicked, this, [this] { copyContent(); });
    // Both buttons act on the document held in m_state at the moment of the click.
    connect(m_read, &QPushButton::clicked, this, [this] {
        if (m_state.document)
            loadContent(*m_state.document);
    });
    connect(m_download, &QPushButton::clicked, this, [this] {
        if (m_state.document)
            download(*m_state.document);
    });
    auto *header = new QHBoxLayout;
    header->addWidget(m_documentName);
    header->addStretch(1);
    header->addWidget(m_legalIDESlot);
    header->addWidget(m_copy);
    header->addWidget(m_read);
    header->addWidget(m_download);

    m_content = new QPlainTextEdit(m_document);
    // Read-only but selectable, so text can be copied by hand as well as with "复制".
    m_content->setReadOnly(true);
    m_content->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_content->setMinimumHeight(kGeneratedContentHeight);
    m_content->setFrameShape(QFrame::NoFrame);
    m_content->document()->setDocumentMargin(kContentPadding);
    QPalette ground = m_content->palette();
    ground.setColor(QPalette::Base,
                    enterpriseMixedColor(ground.color(QPalette::Base), enterpriseQuaternaryFill(palette()),
                                         kContentOpacity));
    m_content->setPalette(ground);
    m_unread = new EnterpriseContentUnavailableView(
        "lock.doc", QStringLiteral("正文尚未读取"),
        QStringLiteral("文书已生成并保存。读取正文需单独执行脱敏预检，许可只使用一次。"), m_document);
    m_unread->setMinimumHeight(kUnreadHeight);
    // The body stack shows the locked placeholder until the document carries content, and the text
    // after that.
    m_body = new QStackedWidget(m_document);
    m_body->addWidget(m_unread);
    m_body->addWidget(m_content);

    auto *layout = flushColumn(m_document, kContextSpacing);
    layout->addLayout(header);
    layout->addWidget(m_body);
    return m_document;
}

EnterpriseDocumentExceptionSheet *EnterpriseDocumentsView::downloadSheet() const
{
    return m_downloadSheet;
}

EnterpriseDocumentExceptionSheet *EnterpriseDocumentsView::contentSheet() const
{
    return m_contentSheet;
}

QMessageBox *EnterpriseDocumentsView::alert() const
{
    return m_alert;
}

bool EnterpriseDocumentsView::showsNotice() const
{
    // isHidden rather than isVisible, so the answer holds even while the screen itself is not
    // shown.
    return !m_noticeRow->isHidden();
}

bool EnterpriseDocumentsView::showsDocument() const
{
    return m_result->currentWidget() == m_document;
}

bool EnterpriseDocumentsView::showsContent() const
{
    return showsDocument() && m_body->currentWidget() == m_content;
}

void EnterpriseDocumentsView::chooseCase(const QString &caseID)
{
    // A pick of the case already chosen changes nothing, so stage, type and texts are not reset by
    // it.
    if (caseID.toStdString() == m_state.caseID)
        return;
    // Only a non-empty case reloads options; an empty choice just forgets them.
    if (chooseDocumentCase(m_state, m_model->slice<brannoway::EnterpriseCasesSlice>().cases,
                           caseID.toStdString()))
        loadOptions();
    apply();
}

void EnterpriseDocumentsView::loadOptions()
{
    // The case is copied so the completion can tell whether the user has moved to another case in
    // the meantime.
    const std::string caseID = m_state.caseID;
    runTask(
        this,
        [load = m_actions->documentOptions, caseID](std::stop_token stop) { return load(caseID, stop); },
        [this, caseID](TaskOutcome<brannoway::DocumentOptions> outcome) {
            if (!outcome.succeeded())
                return showFailure(outcome.error);
            // Options for a case the user has already left are dropped, while a failure is shown
            // whatever the case.
            if (m_state.caseID != caseID)
                return;
            m_state.options = std::move(*outcome.value);
            apply();
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseDocumentsView::generate()
{
    if (!documentCanGenerate(m_state))
        return;
    // isWorking is set and applied before starting: the generate button turns disabled and shows
    // progress, and a repeated click stops at documentCanGenerate.
    m_state.isWorking = true;
    apply();
    const EnterpriseDocumentsState &s = m_state;
    // Every input is copied into the work lambda. The amount is parsed here on the GUI thread, so
    // "1,000", for example, yields none and the document is generated without an amount.
    runTask(
        this,
        [generate = m_actions->generateDocument, caseID = s.caseID, type = s.documentType, stage = s.stage,
         lawsuitRequest = s.lawsuitRequest, factsReasons = s.factsReasons, amount = documentAmount(s.amount),
         notes = s.notes](std::stop_token stop) {
            return generate(caseID, type, stage, lawsuitRequest, factsReasons, amount, notes, stop);
        },
        [this, caseID = s.caseID](TaskOutcome<GeneratedDocument> outcome) {
            // Working ends whatever the outcome. A document for a case that is no longer chosen is
            // dropped without notice, while failures are always shown.
            m_state.isWorking = false;
            if (!outcome.succeeded())
                showFailure(outcome.error);
            else if (m_state.caseID == caseID)
                m_state.document = std::move(*outcome.value);
            apply();
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseDocumentsView::loadContent(const GeneratedDocument &document)
{
    // Without an identifier nothing runs, and isWorking is never set.
    const std::optional<std::string> id = document.resolvedID();
    if (!id)
        return;
    m_state.isWorking = true;
    apply();
    // The work captures the shared actions and a copy of the document, so it needs nothing from
    // the screen while it runs.
    auto work = [actions = m_actions, id = *id, document](std::stop_token stop) {
        const DocumentRepresentationPreflight preflight = actions->prepareDocumentContent(id, stop);
        switch (documentReadStep(preflight)) {
        case DocumentReadStep::AskException:
            return ReadOutcome{preflight, std::nullopt, {}};
        case DocumentReadStep::Read:
            return ReadOutcome{std::nullopt,
                               actions->readDocumentContent(document, preflight.clearanceID, stop),
                               documentReadNotice(preflight)};
        case DocumentReadStep::Invalid:
            break;
        }
        // Reached only for Invalid: an answer that is neither blocked without an exception nor
        // authorised becomes an invalid-response error, which the completion shows.
        throw brannoway::EnterpriseAPIError::invalidResponse();
    };
    runTask(
        this, std::move(work),
        [this, caseID = m_state.caseID](TaskOutcome<ReadOutcome> outcome) {
            m_state.isWorking = false;
            if (!outcome.succeeded()) {
                showFailure(outcome.error);
            } else if (m_state.caseID == caseID && outcome.value->blocked) {
                const DocumentRepresentationPreflight &preflight = *outcome.value->blocked;
                m_state.pendingContentPreflight = preflight;
                m_state.pendingContentFindingSummary = documentFindingSummary(preflight.findingTypes);
                m_state.contentExceptionReason.clear();
                m_state.showContentException = true;
            } else if (m_state.caseID == caseID) {
                // The read document replaces the one shown, and its notice replaces any earlier
                // notice.
                m_state.document = std::move(outcome.value->read);
                m_state.dlpNotice = std::move(outcome.value->notice);
            }
            apply();
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseDocumentsView::download(const GeneratedDocument &document)
{
    const std::optional<std::string> id = document.resolvedID();
    if (!id)
        return;
    m_state.isWorking = true;
    apply();
    // A clearance kept for this same document skips the preflight. isWorking was already set
    // above, and downloadWithKeptClearance clears it.
    if (!m_state.pendingDownloadClearanceID.empty() &&
        brannoway::text::canonicallyEqual(m_state.pendingDownloadID, *id))
        return downloadWithKeptClearance(*id);
    // Apart from the QPointer used as the save dialog's parent, the worker holds nothing of the
    // screen.
    auto work = [saving = DocumentSaving{m_actions, m_desktop, this}, id = *id,
                 name = document.name](std::stop_token stop) -> std::optional<DocumentDownloadPreflight> {
        const DocumentDownloadPreflight preflight = saving.actions->prepareDocumentDownload(id, stop);
        // A preflight that needs approval goes back to the completion so the sheet can open;
        // nothing is downloaded.
        if (preflight.requiresExceptionApproval())
            return preflight;
        if (!preflight.isDownloadAuthorized())
            throw brannoway::EnterpriseAPIError::invalidResponse();
        // An authorised preflight is spent at once in the same task, with the document's name as
        // the fallback file name.
        saveAuthorizedDownload(saving, id, preflight.clearanceID, name, stop);
        return std::nullopt;
    };
    runTask(
        this, std::move(work),
        [this, id = *id,
         name = document.name](TaskOutcome<std::optional<DocumentDownloadPreflight>> outcome) {
            m_state.isWorking = false;
            if (!outcome.succeeded())
                showFailure(outcome.error);
            else if (*outcome.value)
                blockDocumentDownload(m_state, id, name, **outcome.value);
            apply();
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseDocumentsView::downloadWithKeptClearance(const std::string &id)
{
    // The kept clearance and name are copied from m_state when the task starts; the pending
    // download stays until a success clears it.
    runTask(
        this,
        [saving = DocumentSaving{m_actions, m_desktop, this}, id,
         clearanceID = m_state.pendingDownloadClearanceID, name = m_state.pendingDownloadName](
            std::stop_token stop) { saveAuthorizedDownload(saving, id, clearanceID, name, stop); },
        [this](TaskOutcome<void> outcome) {
            m_state.isWorking = false;
            if (outcome.succeeded()) {
                clearPendingDownload(m_state);
                m_state.dlpNotice = "本次异人批准许可已由原申请人使用；如需再次下载必须重新预检。";
            } else {
                // The clearance stays: the next "下载" tries it again.
                showFailure(outcome.error);
            }
            apply();
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseDocumentsView::submitPendingContentRequest()
{
    // Submission does nothing without a valid reason or a pending preflight, so a click that
    // arrives after the sheet was stopped has no effect.
    const std::optional<std::string> reason = documentExceptionReason(m_state.contentExceptionReason);
    if (!reason || !m_state.pendingContentPreflight)
        return;
    m_state.isWorking = true;
    apply();
    runTask(
        this,
        [request = m_actions->requestDocumentContentException, preflight = *m_state.pendingContentPreflight,
         reason = *reason](std::stop_token stop) { return request(preflight, reason, stop); },
        [this](TaskOutcome<EnterpriseDLPException> outcome) {
            m_state.isWorking = false;
            // The pending read is forgotten on success and failure alike; after approval, the next
            // read runs a fresh preflight.
            clearPendingContent(m_state);
            if (outcome.succeeded())
                m_state.dlpNotice =
                    "申请 " + outcome.value->id +
                    " 已提交，等待异人复核；批准后请由原申请人再次点击读取正文，许可只使用一次。";
            // apply() closes the sheet before any failure alert opens, so the alert does not stack
            // over the sheet.
            apply();
            if (!outcome.succeeded())
                showFailure(outcome.error);
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseDocumentsView::submitPendingDownloadRequest()
{
    const std::optional<std::string> reason = documentExceptionReason(m_state.downloadExceptionReason);
    // A download request also needs the kept identifier and clearance, because success keeps those
    // two for the retry.
    if (!reason || !m_state.pendingDownloadPreflight || m_state.pendingDownloadID.empty() ||
        m_state.pendingDownloadClearanceID.empty())
        return;
    m_state.isWorking = true;
    apply();
    runTask(
        this,
        [request = m_actions->requestDocumentDownloadException, preflight = *m_state.pendingDownloadPreflight,
         reason = *reason](std::stop_token stop) { return request(preflight, reason, stop); },
        [this](TaskOutcome<EnterpriseDLPException> outcome) {
            m_state.isWorking = false;
            if (outcome.succeeded()) {
                // Identifier, name, clearance and findings stay for the retry after approval.
                m_state.pendingDownloadPreflight.reset();
                m_state.downloadExceptionReason.clear();
                m_state.showDownloadException = false;
                m_state.dlpNotice = "申请 " + outcome.value->id +
                                    " 已提交，等待异人复核；批准后请由原申请人再次点击下载，许可只使用一次。";
            } else {
                // A failed request forgets everything, so the next download starts with a new
                // preflight.
                clearPendingDownload(m_state);
            }
            apply();
            if (!outcome.succeeded())
                showFailure(outcome.error);
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseDocumentsView::copyContent()
{
    // Without a document, the clipboard is set to an empty string.
    const QString text = m_state.document ? utf8Text(m_state.document->text()) : QString();
    QGuiApplication::clipboard()->setText(text);
}

void EnterpriseDocumentsView::apply()
{
    // The notice row shows whenever dlpNotice is non-empty; this screen never empties the notice,
    // only replaces it.
    m_notice->setText(utf8Text(m_state.dlpNotice));
    m_noticeRow->setVisible(!m_state.dlpNotice.empty());
    // Each part reads m_state afresh, so apply() can run any number of times; editors and content
    // change only when their text differs.
    applyPickers();
    applyForm();
    applyResult();
    applySheets();
}

void EnterpriseDocumentsView::applyPickers()
{
    const std::vector<brannoway::EnterpriseCase> &cases =
        m_model->slice<brannoway::EnterpriseCasesSlice>().cases;
    // Each picker starts with a placeholder whose value is empty, matching the empty string that
    // means nothing is chosen.
    std::vector<EnterpriseValuePicker::Option> caseOptions{{QStringLiteral("请选择案件"), QString()}};
    for (const brannoway::EnterpriseCase &item : cases)
        caseOptions.emplace_back(utf8Text(item.title()), utf8Text(item.id));
    m_casePicker->setOptions(caseOptions);
    m_casePicker->setValue(utf8Text(m_state.caseID));

    std::vector<EnterpriseValuePicker::Option> stageOptions{{QStringLiteral("请选择阶段"), QString()}};
    if (m_state.options)
        for (const brannoway::DocumentStage &stage : m_state.options->stages)
            stageOptions.emplace_back(utf8Text(stage.label), utf8Text(stage.value));
    m_stagePicker->setOptions(stageOptions);
    m_stagePicker->setValue(utf8Text(m_state.stage));
    // Stage needs a case and type needs a stage, so the pickers unlock one after another.
    m_stagePicker->setEnabled(!m_state.caseID.empty());

    std::vector<EnterpriseValuePicker::Option> typeOptions{{QStringLiteral("请选择文书"), QString()}};
    for (const brannoway::DocumentType &type : documentTypesForStage(m_state))
        typeOptions.emplace_back(documentTypeLabel(type), utf8Text(type.value));
    m_typePicker->setOptions(typeOptions);
    m_typePicker->setValue(utf8Text(m_state.documentType));
    m_typePicker->setEnabled(!m_state.stage.empty());

    m_role->setText(documentEnterpriseRole(cases, m_state.caseID));
}

void EnterpriseDocumentsView::applyForm()
{
    showText(m_lawsuitRequest, m_state.lawsuitRequest);
    showText(m_factsReasons, m_state.factsReasons);
    showText(m_notes, m_state.notes);
    m_generate->setEnabled(documentCanGenerate(m_state));
    // While the screen works, the title is blanked and the indicator is shown in its place.
    m_generate->setText(m_state.isWorking ? QString() : QStringLiteral("官方模板生成"));
    m_generateProgress->setVisible(m_state.isWorking);
}

void EnterpriseDocumentsView::applyResult()
{
    if (!m_state.document) {
        m_result->setCurrentWidget(m_noDocument);
        return;
    }
    const GeneratedDocument &document = *m_state.document;
    m_result->setCurrentWidget(m_document);
    m_documentName->setText(utf8Text(document.name));
    const DocumentResultButtons buttons = documentResultButtons(document, m_state.isWorking);
    const QString entity = buttons.legalIDEEntity ? utf8Text(*buttons.legalIDEEntity) : QString();
    // The legal IDE entry is replaced rather than updated. An entry for another entity, or one
    // that is no longer wanted, is hidden at once and deleted through the event loop, and a new
    // entry is then created for the current identifier.
    if (m_legalIDE && (!buttons.legalIDEEntity || m_legalIDE->entityID() != entity)) {
        m_legalIDE->hide();
        m_legalIDE->deleteLater();
        m_legalIDE = nullptr;
    }
    if (buttons.legalIDEEntity && !m_legalIDE) {
        m_legalIDE = new EnterpriseLegalIDECapabilityEntry(
            m_actions->openLegalIDE, QStringLiteral("document"), entity, m_legalIDESlot);
        m_legalIDESlot->layout()->addWidget(m_legalIDE);
    }
    // "复制" and "读取正文" share one spot: with content, copy and the text show; without it, read and
    // the locked placeholder show.
    const bool hasContent = buttons.showCopy;
    m_copy->setVisible(hasContent);
    m_read->setVisible(!hasContent);
    m_read->setEnabled(buttons.readEnabled);
    m_download->setEnabled(buttons.downloadEnabled);
    // The text is replaced only when it differs, which keeps selection and scrolling across
    // repeated applies.
    if (hasContent && m_content->toPlainText() != utf8Text(*document.content))
        m_content->setPlainText(utf8Text(*document.content));
    m_body->setCurrentWidget(hasContent ? static_cast<QWidget *>(m_content) : m_unread);
}

void EnterpriseDocumentsView::applySheets()
{
    // Keeps one sheet in step with its show flag. A false flag accepts and forgets any open sheet;
    // a true flag opens the sheet if needed and refreshes submit from the typed reason and
    // isWorking.
    const auto sync = [this](QPointer<EnterpriseDocumentExceptionSheet> &sheet, bool shown, bool download,
                             const std::string &reason) {
        if (!shown) {
            // The sheet is closed with accept(), not reject(), because the sheet's reject() asks
            // to stop, and that would clear the pending state once more.
            if (sheet)
                sheet->accept();
            sheet = nullptr;
            return;
        }
        if (!sheet)
            openSheet(sheet, download);
        sheet->submitButton()->setEnabled(documentExceptionCanSubmit(reason, m_state.isWorking));
    };
    sync(m_downloadSheet, m_state.showDownloadException, true, m_state.downloadExceptionReason);
    sync(m_contentSheet, m_state.showContentException, false, m_state.contentExceptionReason);
}

void EnterpriseDocumentsView::openSheet(QPointer<EnterpriseDocumentExceptionSheet> &sheet, bool download)
{
    using Kind = EnterpriseDocumentExceptionSheet::Kind;
    sheet = new EnterpriseDocumentExceptionSheet(
        download ? Kind::Download : Kind::Content,
        utf8Text(download ? m_state.pendingDownloadFindingSummary : m_state.pendingContentFindingSummary),
        this);
    // The sheet is deleted on close, and the QPointer member then turns null, so the next
    // applySheets opens a fresh sheet.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // The pointer-to-member picks which reason field this sheet's typing writes into.
    std::string EnterpriseDocumentsState::*reason = download
                                                        ? &EnterpriseDocumentsState::downloadExceptionReason
                                                        : &EnterpriseDocumentsState::contentExceptionReason;
    connect(sheet, &EnterpriseDocumentExceptionSheet::reasonEdited, this,
            [this, reason](const QString &text) {
                m_state.*reason = text.toStdString();
                // Only the sheets are re-applied on each keystroke, which is enough to refresh the
                // submit button.
                applySheets();
            });
    connect(sheet, &EnterpriseDocumentExceptionSheet::stopRequested, this, [this, download] {
        // Stopping forgets everything pending for that sheet, including the clearance recorded
        // when the download was blocked.
        if (download)
            clearPendingDownload(m_state);
        else
            clearPendingContent(m_state);
        apply();
    });
    connect(sheet, &EnterpriseDocumentExceptionSheet::submitRequested, this, [this, download] {
        if (download)
            submitPendingDownloadRequest();
        else
            submitPendingContentRequest();
    });
    // open() shows the sheet window-modal and returns at once; the screen reacts only through the
    // signals connected above.
    sheet->open();
}

void EnterpriseDocumentsView::showFailure(const std::exception_ptr &error)
{
    // The error is turned into a user message and shown through m_alert, the same alert that
    // alert() exposes.
    showFailureAlert(m_alert, this, userMessage(error));
}

} // namespace calderwick
