/*
 * Builds the trade register page: a boundary notice and four sections (contracts, transactions,
 * screenings, professional assignments). Each section is a list over its own row model, and all
 * four are fed from one shared RegisterScreenModel. When the screen model reports a change,
 * refresh copies a section's rows only if that section's revision moved. It then fixes the list's
 * height to the sum of its row heights, so the page scrolls rather than the lists. rowOf builds
 * row contents from the current TradeOffer, so setPermissions forgets the shown revisions to force
 * a rebuild. A button click runs from the delegate to pressRowButton, then to one open* method,
 * which binds the matching action into a sheet description and hands it to present; afterWrite
 * closes the sheet and reloads.
 */
#include "EnterpriseGlobalTradeView.h"

#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetRow.h"
#include "Calderwick/globallegal/trade/EnterpriseGlobalTradeForms.h"
#include "Calderwick/globallegal/trade/EnterpriseGlobalTradeRows.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/registers/RegisterEditorSheet.h"
#include "Calderwick/registers/RegisterKindOf.h"
#include "Calderwick/registers/RegisterScreenModel.h"
#include "Calderwick/registers/RegisterTextLines.h"
#include "Calderwick/registers/RegisterView.h"

#include <QClipboard>
#include <QDateTime>
#include <QDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace calderwick {

namespace {

namespace trade = brannoway;

QFrame *tradeDivider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setForegroundRole(QPalette::Mid);
    return line;
}

QLabel *tradeSecondaryLabel(const QString &text, EnterpriseTextStyle style, QWidget *parent)
{
    QLabel *label = plainLabel(text, enterpriseFont(style), parent);
    label->setWordWrap(true);
    setTextColor(label, enterpriseSecondaryText(label->palette()));
    return label;
}

/// The boundary notice's box: an orange wash on a rounded rectangle.
class TradeNoticeBox final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), 10, 10);
        painter.fillPath(box, EnterprisePalette::withOpacity(enterpriseSystemOrange(), 0.08));
    }
};

} // namespace

// m_offer is computed from the moved-in m_actions, not from the moved-from parameter.
EnterpriseGlobalTradeView::EnterpriseGlobalTradeView(std::string projectID, bool canMutate,
                                                     EnterpriseGlobalTradeActions actions, QWidget *parent)
    : QWidget(parent)
    , m_projectID(std::move(projectID))
    , m_actions(std::move(actions))
    , m_offer(tradeOffer(canMutate, m_actions))
{
    m_model =
        new RegisterScreenModel(tradeRegisterDescription(m_actions), m_projectID, true, canMutate, this);
    // Rows are not requested now; loading waits until the view is first shown.
    m_model->loadOnFirstShow(this);
    m_delegate = new EnterpriseTradeRowDelegate(this);
    // One delegate serves all four lists. The clicked index's model is compared with each
    // section's model to find which section the click came from.
    connect(m_delegate, &EnterpriseTradeRowDelegate::buttonClicked, this,
            [this](const QModelIndex &index, int button) {
                for (std::size_t section = 0; section < m_sections.size(); ++section) {
                    if (m_sections[section].model == index.model())
                        pressRowButton(static_cast<Section>(section), index.row(), button);
                }
            });

    auto *column = new QVBoxLayout(this);
    column->setSpacing(16);
    column->setAlignment(Qt::AlignTop);
    column->addWidget(buildNotice());
    // Only the contracts and transactions sections get a create button; their pointers are filled
    // in by buildSection.
    column->addWidget(buildSection(Contracts, QStringLiteral("F05 · 跨境合同"),
                                   QStringLiteral("暂无跨境合同"), &m_createContract,
                                   QStringLiteral("新增合同")));
    column->addWidget(tradeDivider(this));
    column->addWidget(buildSection(Transactions, QStringLiteral("F06 · 贸易交易"),
                                   QStringLiteral("暂无贸易交易"), &m_createTransaction,
                                   QStringLiteral("新增交易")));
    column->addWidget(tradeDivider(this));
    column->addWidget(
        buildSection(Screenings, QStringLiteral("交易方筛查"), QStringLiteral("暂无交易方筛查记录")));
    column->addWidget(tradeDivider(this));
    // The assignments section has no create button (nullptr) but does carry an explanatory
    // caption.
    column->addWidget(buildSection(Assignments, QStringLiteral("专业服务分派"),
                                   QStringLiteral("暂无专业分派"), nullptr, {},
                                   QStringLiteral("企业端仅创建或回读真实分派；冲突检查、专业结果和 release "
                                                  "均由律所端完成。分派编号不代表法律清除。")));
    m_spinner = new EnterpriseProgressIndicator(14, this);
    column->addWidget(m_spinner, 0, Qt::AlignLeft);
    m_error = registerErrorLabel(EnterpriseTextStyle::Caption, this);
    column->addWidget(m_error);
    column->addStretch(1);

    connect(m_createContract, &QPushButton::clicked, this, [this] { openContractCreate(); });
    connect(m_createTransaction, &QPushButton::clicked, this, [this] { openTransactionCreate(); });
    connect(m_model, &RegisterScreenModel::changed, this, [this] { refresh(); });
    // Must come after buildSection(Assignments), because it reads that section's view.
    offerAssignmentCopy();
    // An initial pass sets the spinner, error label and empty texts before any load has reported.
    refresh();
}

void EnterpriseGlobalTradeView::setPermissions(bool canMutate, bool canCreateProfessionalAssignment)
{
    // The assignment flag is written into m_actions first, because tradeOffer reads it from there.
    // An unchanged offer leaves everything as it is.
    m_actions.canCreateProfessionalAssignment = canCreateProfessionalAssignment;
    const TradeOffer offer = tradeOffer(canMutate, m_actions);
    if (offer == m_offer)
        return;
    m_offer = offer;
    // The create buttons follow canMutate alone, not the assignment right.
    for (QPushButton *create : {m_createContract, m_createTransaction})
        create->setHidden(!canMutate);
    // The rows' buttons come from the offer: every section is drawn again from the rows held.
    for (SectionParts &parts : m_sections)
        parts.shown.reset();
    m_model->setPermissions(true, canMutate);
}

void EnterpriseGlobalTradeView::offerAssignmentCopy()
{
    // An assignment's identifier can be taken away: the copy key copies the chosen row's.
    QListView *view = m_sections[Assignments].view;
    // Single selection, so currentIndex names at most one row to copy.
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    auto *copy = new QShortcut(QKeySequence::Copy, view);
    // WidgetShortcut: the copy key fires only while the assignments list has focus, leaving copy
    // elsewhere on the page untouched.
    copy->setContext(Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, this, [this, view] {
        const QModelIndex current = view->currentIndex();
        // With no current row, nothing is put on the clipboard.
        if (current.isValid())
            QGuiApplication::clipboard()->setText(
                QString::fromStdString(m_sections[Assignments].model->content(current.row()).id));
    });
}

EnterpriseGlobalTradeView::~EnterpriseGlobalTradeView() = default;

QWidget *EnterpriseGlobalTradeView::buildNotice()
{
    auto *box = new TradeNoticeBox(this);
    auto *lines = new QVBoxLayout(box);
    lines->setContentsMargins(12, 12, 12, 12);
    lines->setSpacing(5);
    auto *head = new QHBoxLayout();
    head->setSpacing(6);
    head->addWidget(
        new EnterpriseSymbolView("shield.lefthalf.filled", 16, palette().color(QPalette::Text), box));
    head->addWidget(
        plainLabel(QStringLiteral("贸易与制裁控制边界"), enterpriseFont(EnterpriseTextStyle::Headline), box));
    head->addStretch(1);
    lines->addLayout(head);
    const std::vector<std::string> texts = tradeBoundaryNotice(m_offer.parkMode);
    for (std::size_t index = 0; index < texts.size(); ++index) {
        const QString text = QString::fromStdString(texts[index]);
        // The first notice line is a secondary caption and later lines are notice labels; all are
        // kept in m_noticeLines.
        QLabel *line = index == 0 ? tradeSecondaryLabel(text, EnterpriseTextStyle::Caption, box)
                                  : registerNoticeLabel(text, box);
        lines->addWidget(line);
        m_noticeLines.push_back(line);
    }
    return box;
}

QWidget *EnterpriseGlobalTradeView::buildSection(Section section, const QString &title,
                                                 const QString &emptyText, QPushButton **create,
                                                 const QString &createTitle, const QString &caption)
{
    auto *block = new QWidget(this);
    auto *lines = new QVBoxLayout(block);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(9);
    auto *head = new QHBoxLayout();
    head->addWidget(plainLabel(title, enterpriseFont(EnterpriseTextStyle::Headline), block));
    head->addStretch(1);
    // When a slot is given, the new button is written back through it so the constructor can
    // connect it. It starts hidden if the offer forbids changes.
    if (create != nullptr) {
        *create = new QPushButton(createTitle, block);
        (*create)->setIcon(EnterpriseSymbols::icon("plus", palette().color(QPalette::ButtonText)));
        (*create)->setHidden(!m_offer.canMutate);
        head->addWidget(*create);
    }
    lines->addLayout(head);
    if (!caption.isEmpty())
        lines->addWidget(tradeSecondaryLabel(caption, EnterpriseTextStyle::Caption, block));

    // at() throws for a section outside the array.
    SectionParts &parts = m_sections.at(section);
    parts.empty = tradeSecondaryLabel(emptyText, EnterpriseTextStyle::Body, block);
    lines->addWidget(parts.empty);
    // The builder receives back the kind that refresh passes to setRows, which is the section's
    // own index, so the cast to Section is exact.
    parts.model = new EnterpriseTradeRowModel(
        m_model->description().statuses,
        [this](std::size_t kind, const RegisterRow &row) { return rowOf(static_cast<Section>(kind), row); },
        block);
    parts.view = makeRegisterRowList(parts.model, m_delegate, block);
    parts.view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    parts.view->setFrameShape(QFrame::NoFrame);
    // A transparent Base lets the page background show through the list.
    QPalette clear = parts.view->palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    parts.view->setPalette(clear);
    lines->addWidget(parts.view);
    return block;
}

TradeRowContent EnterpriseGlobalTradeView::rowOf(Section section, const RegisterRow &row) const
{
    // Assignments, and any value not listed, fall out of the switch to assignmentRow, which needs
    // no offer because assignment rows carry no buttons from it.
    switch (section) {
    case Contracts:
        return contractRow(recordOf<trade::EnterpriseCrossBorderContract>(row), m_offer);
    case Transactions:
        return transactionRow(recordOf<trade::EnterpriseTradeTransaction>(row), m_offer);
    case Screenings:
        return screeningRow(recordOf<trade::EnterprisePartyScreening>(row), m_offer);
    case Assignments:
        break;
    }
    return assignmentRow(recordOf<trade::EnterpriseProfessionalAssignment>(row));
}

void EnterpriseGlobalTradeView::refresh()
{
    const bool loading = m_model->isLoading();
    m_spinner->setVisible(loading);
    showRegisterError(m_error, m_model->error());
    for (std::size_t index = 0; index < m_sections.size(); ++index) {
        SectionParts &parts = m_sections[index];
        // A section with no model yet is skipped, leaving its widgets alone.
        if (parts.model == nullptr)
            continue;
        const auto section = static_cast<Section>(index);
        const std::uint64_t revision = m_model->rowsRevision(section);
        // shown is reset by setPermissions, so after a permission change it matches no revision
        // and every section rebuilds.
        if (parts.shown != revision) {
            parts.shown = revision;
            parts.model->setRows(section, m_model->rows(section));
            // The list gets the exact sum of its row heights (rows of 64 and 84 px give 148), so
            // it never scrolls on its own.
            int height = 0;
            for (int row = 0; row < parts.model->rowCount(); ++row)
                height += m_delegate->rowHeight(parts.model->content(row));
            parts.view->setFixedHeight(height);
        }
        const bool any = parts.model->rowCount() > 0;
        parts.view->setVisible(any);
        // The empty text stays hidden while loading, so it does not flash before the first rows
        // arrive.
        parts.empty->setVisible(!any && !loading);
    }
}

void EnterpriseGlobalTradeView::pressRowButton(Section section, int row, int button)
{
    // Both the row and the button are looked up with at(), which throws if the click refers to
    // rows that have since been replaced.
    const RegisterRow &entry = m_model->rows(section).at(static_cast<std::size_t>(row));
    const TradeRowAction action =
        m_sections.at(section).model->content(row).buttons.at(static_cast<std::size_t>(button)).action;
    switch (section) {
    case Contracts:
        openContractService(action, recordOf<trade::EnterpriseCrossBorderContract>(entry));
        break;
    // Transaction rows open the screening sheet whatever their button's action.
    case Transactions:
        openScreeningCreate(recordOf<trade::EnterpriseTradeTransaction>(entry));
        break;
    case Screenings: {
        const auto &screening = recordOf<trade::EnterprisePartyScreening>(entry);
        // On a screening row, Disposition opens the disposition sheet; any other action opens an
        // assignment for that screening.
        if (action == TradeRowAction::Disposition)
            openDisposition(screening);
        else
            openAssignment(professionalTarget(screening));
        break;
    }
    // Assignment rows have no action here.
    case Assignments:
        break;
    }
}

void EnterpriseGlobalTradeView::present(QDialog *sheet)
{
    // Only one sheet at a time: a sheet offered while another is open is deleted unshown.
    if (m_sheet) {
        delete sheet;
        return;
    }
    // A null sheet becomes a bare modal dialog.
    if (sheet == nullptr) {
        // The sheet of a write this register cannot call: nothing but a way back.
        sheet = new QDialog(this);
        sheet->setModal(true);
    }
    m_sheet = sheet;
    // With WA_DeleteOnClose, closing the sheet deletes it.
    m_sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_sheet->open();
}

std::function<void()> EnterpriseGlobalTradeView::afterWrite()
{
    // The guarded pointer turns the callback into a no-op if the view has been destroyed before
    // the write finishes.
    return [view = QPointer<EnterpriseGlobalTradeView>(this)] {
        if (!view)
            return;
        // Closes the open sheet and forgets it, then reloads every list so the written record
        // shows.
        if (view->m_sheet)
            view->m_sheet->close();
        view->m_sheet.clear();
        view->m_model->load();
    };
}

void EnterpriseGlobalTradeView::openContractCreate()
{
    // The create action and project ID are captured by value, so the sheet's write does not reach
    // back into the view.
    auto description = contractCreateDescription(
        [create = m_actions.contracts.create, projectID = m_projectID](
            const auto &body, std::stop_token stop) { create(projectID, body, std::move(stop)); });
    present(new EnterpriseContractCreateView(description, editorTarget(*description, 0, nullptr), m_projectID,
                                             {}, afterWrite(), this));
}

void EnterpriseGlobalTradeView::openTransactionCreate()
{
    auto description = transactionCreateDescription(
        [create = m_actions.transactions.create, projectID = m_projectID](
            const auto &body, std::stop_token stop) { create(projectID, body, std::move(stop)); });
    present(new EnterpriseTradeTransactionCreateView(description, editorTarget(*description, 0, nullptr),
                                                     m_projectID, {}, afterWrite(), this));
}

void EnterpriseGlobalTradeView::openContractService(TradeRowAction action,
                                                    const trade::EnterpriseCrossBorderContract &contract)
{
    // Any action other than a review request is an assignment for this contract.
    if (action != TradeRowAction::RequestContractReview) {
        openAssignment(professionalTarget(contract));
        return;
    }
    // Without the review write, the user gets the empty sheet instead of a form that could not
    // submit.
    if (!reviewSheetAvailable(m_offer)) {
        present(nullptr);
        return;
    }
    auto description = contractReviewDescription(
        contract, [request = m_actions.requestContractReview, id = contract.id](
                      const auto &body, std::stop_token stop) { request(id, body, std::move(stop)); });
    present(new EnterpriseContractReviewRequestView(description, editorTarget(*description, 0, nullptr),
                                                    m_projectID, {}, afterWrite(), this));
}

void EnterpriseGlobalTradeView::openAssignment(const EnterpriseProfessionalAssignmentTarget &target)
{
    std::shared_ptr<const RegisterDescription> description;
    switch (assignmentSheet(m_offer)) {
    case TradeAssignmentSheet::Park:
        // The park write takes no project ID, unlike the company one.
        description = parkAssignmentDescription(
            target, [create = m_actions.createParkProfessionalAssignment](
                        const auto &body, std::stop_token stop) { create(body, std::move(stop)); });
        break;
    case TradeAssignmentSheet::Company:
        // Seven days from the moment the sheet is made, in UTC without fractions.
        description = companyAssignmentDescription(
            target, QDateTime::currentDateTimeUtc().addSecs(604800).toString(Qt::ISODate).toStdString(),
            [create = m_actions.createCompanyProfessionalAssignment, projectID = m_projectID](
                const auto &body, std::stop_token stop) { create(projectID, body, std::move(stop)); });
        break;
    // No assignment write to call: the empty sheet, and nothing more.
    case TradeAssignmentSheet::Empty:
        present(nullptr);
        return;
    }
    present(new RegisterEditorSheet(description, editorTarget(*description, 0, nullptr), m_projectID, {},
                                    afterWrite(), this));
}

void EnterpriseGlobalTradeView::openScreeningCreate(const trade::EnterpriseTradeTransaction &transaction)
{
    // The screening sheet takes the park mode, and its write is bound to this transaction's id.
    auto description = screeningCreateDescription(
        transaction, m_offer.parkMode,
        [create = m_actions.screenings.create, id = transaction.id](const auto &body, std::stop_token stop) {
            create(id, body, std::move(stop));
        });
    present(new EnterpriseScreeningCreateView(description, editorTarget(*description, 0, nullptr),
                                              m_projectID, {}, afterWrite(), this));
}

void EnterpriseGlobalTradeView::openDisposition(const trade::EnterprisePartyScreening &screening)
{
    // The disposition is written with the screenings' change action, bound to this screening's id.
    auto description = screeningDispositionDescription(
        screening, [update = m_actions.screenings.change, id = screening.id](
                       const auto &body, std::stop_token stop) { update(id, body, std::move(stop)); });
    present(new EnterpriseScreeningDispositionView(description, editorTarget(*description, 0, nullptr),
                                                   m_projectID, {}, afterWrite(), this));
}

EnterpriseGlobalProjectSheetRow enterpriseGlobalTradeRow()
{
    // The granted Mutate right becomes the view's canMutate.
    return {"F05/F06 · 跨境合同、贸易与制裁控制", EnterpriseGlobalProjectRight::Mutate,
            [](const EnterpriseGlobalProjectContext &context, bool granted, QWidget *parent) -> QWidget * {
                return new EnterpriseGlobalTradeView(context.projectID, granted,
                                                     enterpriseGlobalTradeActions(*context.model), parent);
            },
            [](QWidget *view, const EnterpriseGlobalProjectContext &context, bool granted) {
                // The cast assumes the view is the one the builder above created. The owner
                // permission becomes the right to create professional assignments.
                static_cast<EnterpriseGlobalTradeView *>(view)->setPermissions(granted,
                                                                               context.permissions.owner);
            }};
}

} // namespace calderwick
