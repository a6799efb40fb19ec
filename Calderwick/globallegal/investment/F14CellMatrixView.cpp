/*
 * Builds the cell matrix dialog over an F14CellMatrixModel it creates and owns, and keeps its
 * widgets in step with that model. The constructor lays out the toolbar and a scrolled column: the
 * notice, the cells group, a slot for the source check, the editor (only with write permission)
 * and the error line. Each `changed` signal from the model runs refresh(), which rebuilds the rows
 * only when the model's rows differ from the copy last shown. It replaces the source check section
 * only when the open cell or its version changes, and reloads the form only when the fields
 * changed outside it. Row and editor buttons only call model methods; their effects come back
 * through `changed`.
 */
#include "F14CellMatrixView.h"

#include "Calderwick/globallegal/investment/F14SourceCheckSection.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/Utf8Text.h"
#include "Calderwick/registers/RegisterFormView.h"
#include "Calderwick/registers/RegisterTextLines.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

namespace calderwick {

namespace {

// Any mode other than create or reassess gets the evidence header, so an unexpected mode text
// reads as evidence.
QString editorHeader(const std::string &mode)
{
    if (mode == f14matrix::kCreate)
        return QStringLiteral("新增要求单元格");
    if (mode == f14matrix::kReassess)
        return QStringLiteral("复评候选状态");
    return QStringLiteral("绑定不可变证据版本");
}

// Chosen the same way as editorHeader, so the submit button's text always matches the header's
// mode.
QString submitTitle(const std::string &mode)
{
    if (mode == f14matrix::kCreate)
        return QStringLiteral("创建单元格");
    if (mode == f14matrix::kReassess)
        return QStringLiteral("提交复评");
    return QStringLiteral("绑定证据版本");
}

/// The cell's requirement as one line: "code · title".
QString requirementLine(const brannoway::EnterpriseDueDiligenceCell &cell)
{
    return utf8Text(cell.requirementCode + " · " + cell.requirementTitle);
}

} // namespace

F14CellMatrixView::F14CellMatrixView(F14CellMatrixTarget target, bool canWrite,
                                     const EnterpriseGlobalInvestmentActions &actions, QWidget *presenter,
                                     F14CellMatrixModel::Clock clock)
    : QDialog(presenter)
{
    setWindowTitle(utf8Text(target.title) + QStringLiteral(" · 证据矩阵"));
    setMinimumSize(720, 620);
    // The model is a child of the dialog, so Qt deletes it with the dialog, and it must exist
    // before any widget below reads it.
    m_model = new F14CellMatrixModel(std::move(target), canWrite, actions, std::move(clock), this);

    auto *outer = new QVBoxLayout(this);
    auto *toolbar = new QHBoxLayout();
    toolbar->addStretch(1);
    m_refreshButton = new QPushButton(QStringLiteral("刷新矩阵"), this);
    m_closeButton = new QPushButton(QStringLiteral("关闭"), this);
    toolbar->addWidget(m_refreshButton);
    toolbar->addWidget(m_closeButton);
    outer->addLayout(toolbar);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    // Kept as the parent for the source check widgets that refreshSourceCheck creates later, long
    // after this layout is built.
    m_content = content;
    auto *column = new QVBoxLayout(content);
    column->setAlignment(Qt::AlignTop);

    auto *boundary = new QGroupBox(QStringLiteral("候选态边界"), content);
    auto *boundaryColumn = new QVBoxLayout(boundary);
    boundaryColumn->addWidget(
        registerNoticeLabel(QStringLiteral("仅登记要求、证据版本、事实定位和最多 500 "
                                           "字脱敏短引文；禁止大段正文，尽调完成与法律放行固定为 false。"),
                            boundary));
    column->addWidget(boundary);

    auto *cells = new QGroupBox(QStringLiteral("服务端单元格"), content);
    auto *cellsColumn = new QVBoxLayout(cells);
    m_empty =
        plainLabel(QStringLiteral("当前审查尚无单元格"), enterpriseFont(EnterpriseTextStyle::Body), cells);
    cellsColumn->addWidget(m_empty);
    m_rowsBox = new QWidget(cells);
    m_rowsColumn = new QVBoxLayout(m_rowsBox);
    m_rowsColumn->setContentsMargins(0, 0, 0, 0);
    cellsColumn->addWidget(m_rowsBox);
    column->addWidget(cells);

    // An empty layout reserved between the cells and the editor, so a source check section added
    // later appears in that position.
    m_sourceCheckSlot = new QVBoxLayout();
    column->addLayout(m_sourceCheckSlot);
    // Without write permission the editor and its widgets stay null; refresh() tests m_editor
    // before calling refreshEditor().
    if (canWrite)
        buildEditor(column);
    m_error = registerErrorLabel(EnterpriseTextStyle::Body, content);
    column->addWidget(m_error);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    // Closing the source check before loading clears the model's open cell, so the next refresh
    // deletes the section.
    connect(m_refreshButton, &QPushButton::clicked, m_model, [this] {
        m_model->closeSourceCheck();
        m_model->load();
    });
    // The source check is cleared before reject(), so the section is removed rather than left over
    // the closed dialog.
    connect(m_closeButton, &QPushButton::clicked, this, [this] {
        m_model->closeSourceCheck();
        reject();
    });
    // The direct call after the connection sets every widget for the model's state before any load
    // has run.
    connect(m_model, &F14CellMatrixModel::changed, this, &F14CellMatrixView::refresh);
    refresh();
}

F14SourceCheckSection *F14CellMatrixView::sourceCheckSection() const
{
    return m_section;
}

void F14CellMatrixView::buildEditor(QVBoxLayout *column)
{
    m_editor = new QGroupBox(this);
    auto *editor = new QVBoxLayout(m_editor);
    m_selectedLine = plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Body), m_editor);
    editor->addWidget(m_selectedLine);
    // The form works on the model's field state; its link lookup always answers with no links.
    m_form = new RegisterFormView(
        f14CellMatrixForm(), RegisterEditorMode::Create, std::string(), m_model->fields(),
        [](const std::string &) { return std::vector<RegisterLink>(); }, m_editor);
    editor->addWidget(m_form);
    auto *buttons = new QHBoxLayout();
    m_submit = new QPushButton(m_editor);
    m_cancelOperation = new QPushButton(QStringLiteral("取消当前操作"), m_editor);
    buttons->addWidget(m_submit);
    buttons->addWidget(m_cancelOperation);
    buttons->addStretch(1);
    editor->addLayout(buttons);
    column->addWidget(m_editor);
    // Records what the form shows; after the user's own edit it is updated before refreshEditor(),
    // so that edit does not make the form reload over the typing.
    m_shownFields = m_model->fields();
    connect(m_form, &RegisterFormView::edited, this, [this] {
        m_shownFields = m_model->fields();
        refreshEditor();
    });
    // Submit and cancel go straight to the model; the widgets change only through the `changed`
    // signal that follows.
    connect(m_submit, &QPushButton::clicked, m_model, &F14CellMatrixModel::submit);
    connect(m_cancelOperation, &QPushButton::clicked, m_model, &F14CellMatrixModel::resetEditor);
}

void F14CellMatrixView::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only non-spontaneous shows, those the program asks for, start a load; window-system shows
    // such as restoring a minimised window do not.
    if (!event->spontaneous())
        m_model->load();
}

void F14CellMatrixView::refresh()
{
    // The refresh button is off while a load runs, so at most one reload is started from it.
    m_refreshButton->setEnabled(!m_model->isLoading());
    m_empty->setVisible(m_model->showsEmpty());
    // Comparing against the copy last shown keeps the row widgets and their connections when a
    // change leaves the rows equal.
    if (m_model->rows() != m_shownRows)
        rebuildRows();
    // Only the source check buttons follow the busy flag; the reassess and evidence buttons stay
    // enabled during a load.
    for (const CellRow &row : m_cellRows) {
        if (row.sourceCheck != nullptr)
            row.sourceCheck->setEnabled(!m_model->isLoading());
    }
    refreshSourceCheck();
    if (m_editor != nullptr)
        refreshEditor();
    showRegisterError(m_error, m_model->error());
}

void F14CellMatrixView::rebuildRows()
{
    // The row boxes are the direct children of m_rowsBox; deleting each also deletes its labels
    // and buttons and takes it out of m_rowsColumn.
    for (QWidget *row : m_rowsBox->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        delete row;
    m_cellRows.clear();
    // This copy is what refresh() compares the model's rows against.
    m_shownRows = m_model->rows();
    const QColor secondary = enterpriseSecondaryText(palette());
    for (const brannoway::EnterpriseDueDiligenceCell &cell : m_shownRows) {
        auto *box = new QWidget(m_rowsBox);
        auto *rowColumn = new QVBoxLayout(box);
        rowColumn->setSpacing(6);
        rowColumn->setContentsMargins(0, 4, 0, 4);
        CellRow row;
        row.headline = plainLabel(requirementLine(cell), enterpriseFont(EnterpriseTextStyle::Headline), box);
        // For example, a cell with evidenceCount 3 and version 2 reads "<status> · 风险 <risk> · 证据
        // 3 · v2".
        row.caption =
            plainLabel(utf8Text(cell.assessmentStatus + " · 风险 " + cell.riskCandidate + " · 证据 " +
                                std::to_string(cell.evidenceCount) + " · v" + std::to_string(cell.version)),
                       enterpriseFont(EnterpriseTextStyle::Caption), box);
        setTextColor(row.caption, secondary);
        rowColumn->addWidget(row.headline);
        rowColumn->addWidget(row.caption);
        auto *buttons = new QHBoxLayout();
        // Buttons that are not offered are never made, so their CellRow pointers stay null, which
        // refresh() relies on.
        if (m_model->canWrite()) {
            row.reassess = new QPushButton(QStringLiteral("重大变化复评"), box);
            row.evidence = new QPushButton(QStringLiteral("绑定证据版本"), box);
            // Each lambda holds its own copy of the cell, so a click selects the cell as it was
            // when this row was built.
            connect(row.reassess, &QPushButton::clicked, m_model,
                    [this, cell] { m_model->select(cell, f14matrix::kReassess); });
            connect(row.evidence, &QPushButton::clicked, m_model,
                    [this, cell] { m_model->select(cell, f14matrix::kEvidence); });
            buttons->addWidget(row.reassess);
            buttons->addWidget(row.evidence);
        }
        if (m_model->offersSourceCheck()) {
            row.sourceCheck = new QPushButton(QStringLiteral("查看原文核验"), box);
            connect(row.sourceCheck, &QPushButton::clicked, m_model,
                    [this, cell] { m_model->openSourceCheck(cell); });
            buttons->addWidget(row.sourceCheck);
        }
        buttons->addStretch(1);
        rowColumn->addLayout(buttons);
        m_rowsColumn->addWidget(box);
        m_cellRows.push_back(row);
    }
}

void F14CellMatrixView::refreshSourceCheck()
{
    const auto &cell = m_model->sourceCheckCell();
    // A section lives for one version of one cell: another cell or version starts a fresh one.
    const std::string key = cell ? cell->id + "|" + std::to_string(cell->version) : std::string();
    // An equal key leaves the current section running, so repeated refreshes of the same cell and
    // version do not restart it.
    if (key == m_sectionKey)
        return;
    m_sectionKey = key;
    // m_section is a QPointer, so it reads null once its section is destroyed, and deleting null
    // does nothing; m_unavailable is reset by hand instead.
    delete m_section;
    delete m_unavailable;
    m_unavailable = nullptr;
    // With no open cell both widgets are gone and the slot stays empty.
    if (!cell)
        return;
    QWidget *content = m_content;
    const EnterpriseGlobalInvestmentActions &actions = m_model->actions();
    // Without a source check model the open cell gets a notice group in place of a section.
    if (actions.sourceCheckModel != nullptr) {
        m_section = new F14SourceCheckSection(*cell, actions.sourceCheckModel, actions.sourceCheck, content);
        m_sourceCheckSlot->addWidget(m_section);
        return;
    }
    m_unavailable = new QGroupBox(QStringLiteral("原文核验"), content);
    auto *column = new QVBoxLayout(m_unavailable);
    column->addWidget(plainLabel(QStringLiteral("当前入口尚未接入受认证的企业工作区，不能核验原文。"),
                                 enterpriseFont(EnterpriseTextStyle::Body), m_unavailable));
    m_sourceCheckSlot->addWidget(m_unavailable);
}

void F14CellMatrixView::refreshEditor()
{
    const std::string &mode = m_model->mode();
    m_editor->setTitle(editorHeader(mode));
    const auto &selected = m_model->selected();
    // The line shows only outside create mode and only with a selected cell; its text still
    // follows the selection while hidden.
    m_selectedLine->setVisible(mode != f14matrix::kCreate && selected.has_value());
    if (selected)
        m_selectedLine->setText(requirementLine(*selected));
    // Edits made in the form already update m_shownFields, so the form reloads only for changes
    // made elsewhere, such as select() or resetEditor().
    if (!(m_model->fields() == m_shownFields)) {
        m_shownFields = m_model->fields();
        m_form->reloadFromState();
    }
    m_submit->setText(submitTitle(mode));
    // Submitting is blocked while a load or write runs, since both share the model's busy flag.
    m_submit->setEnabled(!m_model->isLoading());
    // Cancel is offered only in reassess and evidence modes, where resetEditor() returns the
    // editor to create mode.
    m_cancelOperation->setVisible(mode != f14matrix::kCreate);
}

} // namespace calderwick
