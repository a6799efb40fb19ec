/*
 * Builds the case list rows and the screen that hosts them, the case editor and the detail sheet.
 * The screen rebuilds its rows from the workspace's cases slice in apply, and each row only
 * forwards its button clicks to handlers the screen gives it. Saving, fetching a detail and
 * deleting each run one function of EnterpriseCasesActions as a background task. Their outcomes
 * come back to the screen, which then closes a sheet, opens one or shows a failure. Pending
 * deletes are kept by case id in m_deletes, whose callback forces a rebuild.
 */
#include "EnterpriseCasesView.h"

#include "Brannoway/cases/EnterpriseCasesSlice.h"
#include "Calderwick/cases/EnterpriseCaseDetailView.h"
#include "Calderwick/cases/EnterpriseCaseEditor.h"
#include "Calderwick/cases/EnterpriseCasesLogic.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterpriseLegalIDECapabilityEntry.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseRowParts.h"
#include "Calderwick/kit/EnterpriseRowTitle.h"
#include "Calderwick/kit/EnterpriseSection.h"
#include "Calderwick/kit/EnterpriseSheetSlot.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/WorkspaceModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace calderwick {

namespace {

constexpr int kCaseSymbolSize = 18;

} // namespace

EnterpriseCaseRow::EnterpriseCaseRow(brannoway::EnterpriseCase item,
                                     const EnterpriseLegalIDEOpening &openLegalIDE, const Handlers &handlers,
                                     bool deleting, QWidget *parent)
    : QFrame(parent)
    , m_item(std::move(item))
    , m_title(new EnterpriseRowTitle(QString::fromStdString(m_item.title()),
                                     enterpriseFont(EnterpriseTextStyle::Body, QFont::Medium), this))
    , m_subtitle(
          new EnterpriseRowTitle(caseRowSubtitle(m_item), enterpriseFont(EnterpriseTextStyle::Caption), this))
    , m_legalIDE(new EnterpriseLegalIDECapabilityEntry(openLegalIDE, QStringLiteral("case"),
                                                       QString::fromStdString(m_item.id), this))
    , m_view(enterpriseBorderlessButton(QStringLiteral("查看"), this))
    , m_edit(enterpriseBorderlessButton(QStringLiteral("编辑"), this))
    , m_delete(enterpriseBorderlessButton(QStringLiteral("删除"), this))
{
    setTextColor(m_subtitle, enterpriseSecondaryText(palette()));
    setButtonTextColor(m_delete, enterpriseSystemRed());
    // Read once when the row is built; a later change in the pending deletes shows only after
    // apply rebuilds the rows.
    m_delete->setEnabled(!deleting);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(kSpace14, kSpace5, kSpace14, kSpace5);
    layout->setSpacing(kSpace14);
    layOutRecordRow(
        layout,
        new EnterpriseSymbolView("briefcase.fill", kCaseSymbolSize, EnterprisePalette::accent(), this),
        m_title, m_subtitle, {m_legalIDE, m_view, m_edit, m_delete});

    // Each handler is copied into its lambda because the Handlers passed in is a local of apply
    // and is gone before any click. m_item is passed so the screen gets the case this row shows.
    connect(m_view, &QPushButton::clicked, this, [this, view = handlers.view] { view(m_item); });
    connect(m_edit, &QPushButton::clicked, this, [this, edit = handlers.edit] { edit(m_item); });
    connect(m_delete, &QPushButton::clicked, this, [this, remove = handlers.remove] { remove(m_item); });
}

EnterpriseCasesView::EnterpriseCasesView(WorkspaceModel *model, EnterpriseCasesActions actions,
                                         QWidget *parent)
    : EnterpriseStoreListScreen(
          model,
          {
              .section = EnterpriseSection::Cases,
              .title = QStringLiteral("企业案件台账"),
              .actionTitle = QStringLiteral("新增案件"),
              .actionSymbol = "plus",
              .caption = QStringLiteral("创建、查看、修改和删除操作均调用当前企业的线上案件接口。"),
              .emptySymbol = "briefcase",
              .emptyTitle = QStringLiteral("还没有企业案件"),
              .emptyDescription = QStringLiteral("新建案件后将显示服务端返回的真实记录。"),
              .listPadding = kSpace5,
          },
          parent)
    , m_actions(std::move(actions))
{
    // A default draft has no id, so the editor opens titled as new.
    connect(newCaseButton(), &QPushButton::clicked, this,
            [this] { openEditor(brannoway::EnterpriseCaseDraft()); });
    followStore();
}

EnterpriseCaseEditor *EnterpriseCasesView::editor() const
{
    return m_editor;
}

EnterpriseCaseDetailView *EnterpriseCasesView::detail() const
{
    return m_detail;
}

void EnterpriseCasesView::apply(bool force)
{
    // Nothing is rebuilt unless takeSlice reports a new slice or `force` is set.
    if (!takeSlice(model()->share<brannoway::EnterpriseCasesSlice>(), force))
        return;
    const std::vector<brannoway::EnterpriseCase> &cases =
        model()->slice<brannoway::EnterpriseCasesSlice>().cases;
    showList(cases.empty());
    // The edit handler turns the listed case into a draft that carries its id, so the editor opens
    // titled as an edit.
    const EnterpriseCaseRow::Handlers handlers{
        [this](const brannoway::EnterpriseCase &item) { openDetail(item); },
        [this](const brannoway::EnterpriseCase &item) { openEditor(brannoway::EnterpriseCaseDraft(item)); },
        [this](const brannoway::EnterpriseCase &item) { deleteCase(item); },
    };
    replaceRows(m_rows, cases, [&](const brannoway::EnterpriseCase &item, QWidget *parent) {
        // Each row is built with the current pending state of its case's delete, so a case being
        // deleted keeps its button disabled across rebuilds.
        return new EnterpriseCaseRow(item, m_actions.openLegalIDE, handlers, m_deletes.isPending(item.id),
                                     parent);
    });
}

void EnterpriseCasesView::openEditor(const brannoway::EnterpriseCaseDraft &draft)
{
    // replaceSheet swaps any earlier editor for this one, and saveCase works on whichever editor
    // m_editor holds.
    replaceSheet(m_editor, new EnterpriseCaseEditor(
                               draft, [this] { saveCase(); }, this))
        ->open();
}

void EnterpriseCasesView::saveCase()
{
    // A guarded copy lets the completion see whether this very editor has been destroyed, even if
    // m_editor has moved on to a newer one by then.
    QPointer<EnterpriseCaseEditor> editor = m_editor;
    if (!editor)
        return;
    editor->setSaving(true);
    // The draft is copied now, so edits typed while the save runs are not part of it.
    runTask(
        this,
        [save = m_actions.saveCase, draft = editor->draft()](std::stop_token stop) { save(draft, stop); },
        [this, editor](TaskOutcome<void> outcome) {
            // The editor was destroyed meanwhile, so there is nothing to re-enable or close.
            if (!editor)
                return;
            editor->setSaving(false);
            // Only success closes the editor. On failure it stays open with the draft as typed and
            // the save button usable again.
            if (outcome.succeeded())
                editor->accept();
            else
                showFailure(outcome.error);
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseCasesView::openDetail(const brannoway::EnterpriseCase &item)
{
    // The detail sheet shows a freshly fetched copy of the case, not the listed one. A failed
    // fetch opens no sheet.
    runTask(
        this,
        [detail = m_actions.caseDetail, id = item.id](std::stop_token stop) { return detail(id, stop); },
        [this](TaskOutcome<brannoway::EnterpriseCase> outcome) {
            if (outcome.succeeded())
                showDetail(std::move(*outcome.value));
            else
                showFailure(outcome.error);
        });
}

void EnterpriseCasesView::showDetail(brannoway::EnterpriseCase item)
{
    replaceSheet(m_detail,
                 new EnterpriseCaseDetailView(
                     std::move(item), model(), m_actions.access, [this] { editFromDetail(); }, this))
        ->open();
}

void EnterpriseCasesView::editFromDetail()
{
    if (!m_detail)
        return;
    // The fetched copy is edited, not the listed one; the detail sheet goes before the editor opens.
    const brannoway::EnterpriseCaseDraft draft(m_detail->item());
    m_detail->accept();
    openEditor(draft);
}

void EnterpriseCasesView::deleteCase(const brannoway::EnterpriseCase &item)
{
    // The case is copied into the task because the row that asked may be rebuilt away before the
    // task finishes. Success needs no handling here, since the listed cases come from the
    // workspace slice.
    m_deletes.run(
        this, item.id, [remove = m_actions.deleteCase, item](std::stop_token stop) { remove(item, stop); },
        [this](TaskOutcome<void> outcome) {
            if (!outcome.succeeded())
                showFailure(outcome.error);
        });
}

} // namespace calderwick
