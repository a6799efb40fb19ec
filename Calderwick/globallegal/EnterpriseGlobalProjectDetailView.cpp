/*
 * A dialog that shows one outbound project. A summary of scopes, missing facts and obligations is
 * rebuilt from the project record, followed by one register view per row of
 * enterpriseGlobalProjectRows(). The views share m_context (model, project ID, L0 jurisdictions
 * and permissions). setProject and profileMayHaveChanged push a new context to every view only
 * when it has changed. Each obligation's update button opens the update sheet, one at a time,
 * which runs m_update and closes through its completion callback. m_registerViews is filled in row
 * order, and updateRegisterViews relies on this by indexing both lists together.
 */
#include "EnterpriseGlobalProjectDetailView.h"

#include "Brannoway/session/EnterpriseSessionSlice.h"
#include "Calderwick/globallegal/EnterpriseGlobalObligationUpdateView.h"
#include "Calderwick/globallegal/EnterpriseGlobalProjectSections.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetScroll.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/WorkspaceModel.h"
#include "Calderwick/registers/RegisterRowWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace calderwick {

namespace {

QString detailText(const std::string &text)
{
    return QString::fromStdString(text);
}

/// A section: its header (kept in `headers`), then its content.
QVBoxLayout *addDetailSection(QVBoxLayout *column, const QString &header, QWidget *parent,
                              std::vector<QLabel *> &headers)
{
    // The header is kept in `headers` so that sectionHeaders can report it.
    QLabel *title =
        plainLabel(header, enterpriseFont(EnterpriseTextStyle::Subheadline, QFont::DemiBold), parent);
    setTextColor(title, enterpriseSecondaryText(title->palette()));
    headers.push_back(title);
    column->addWidget(title);
    auto *content = new QVBoxLayout();
    // The section's content is indented 8 on the left and spaced 12 below.
    content->setContentsMargins(8, 0, 0, 12);
    column->addLayout(content);
    return content;
}

QLabel *secondaryDetailLabel(const QString &text, EnterpriseTextStyle style, QWidget *parent)
{
    QLabel *label = plainLabel(text, enterpriseFont(style), parent);
    label->setWordWrap(true);
    setTextColor(label, enterpriseSecondaryText(label->palette()));
    return label;
}

} // namespace

EnterpriseGlobalProjectDetailView::EnterpriseGlobalProjectDetailView(
    const WorkspaceModel *model, brannoway::EnterpriseOutboundProject project,
    EnterpriseGlobalObligationUpdate update, QWidget *parent)
    : QDialog(parent)
    , m_model(model)
    , m_project(std::move(project))
    , m_update(std::move(update))
{
    setMinimumSize(760, 650);
    setWindowTitle(detailText(m_project.title));
    m_context.model = m_model;
    m_context.projectID = m_project.id;
    m_context.l0Jurisdictions = l0Jurisdictions(m_project);
    // Permissions are read from the session profile here; after that, only profileMayHaveChanged
    // updates them.
    m_context.permissions = projectPermissions(m_model->slice<brannoway::EnterpriseSessionSlice>().profile);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget(this);
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(16, 16, 16, 16);
    m_column->addWidget(
        plainLabel(windowTitle(), enterpriseFont(EnterpriseTextStyle::Title2, QFont::Bold), content));
    // buildSummary inserts the summary at index 1, just after the title label added above, so it
    // must run after the title and before the rows.
    buildSummary();
    QVBoxLayout *section = nullptr;
    // A row with a null title joins the most recent section. The first row is expected to carry a
    // title, because `section` starts null.
    for (const EnterpriseGlobalProjectSheetRow &row : enterpriseGlobalProjectRows()) {
        if (row.title != nullptr)
            section = addDetailSection(m_column, QString::fromUtf8(row.title), content, m_registerHeaders);
        QWidget *view = row.makeView(m_context, content);
        section->addWidget(view);
        // The view's index here matches its row's index, which updateRegisterViews depends on.
        m_registerViews.push_back(view);
    }
    m_column->addStretch(1);
    outer->addWidget(makeProjectSheetScroll(content, this));
    // Every model change triggers this slot; it returns early when the permissions are unchanged.
    connect(m_model, &WorkspaceModel::changed, this,
            &EnterpriseGlobalProjectDetailView::profileMayHaveChanged);
}

EnterpriseGlobalProjectDetailView::~EnterpriseGlobalProjectDetailView() = default;

QStringList EnterpriseGlobalProjectDetailView::sectionHeaders() const
{
    QStringList headers;
    // Summary headers come first, then register headers, matching their order on screen.
    for (const std::vector<QLabel *> *labels : {&m_summaryHeaders, &m_registerHeaders}) {
        for (const QLabel *label : *labels)
            headers << label->text();
    }
    return headers;
}

void EnterpriseGlobalProjectDetailView::buildSummary()
{
    // The summary is rebuilt as a fresh widget on every call rather than patched.
    auto *summary = new QWidget(m_column->parentWidget());
    auto *column = new QVBoxLayout(summary);
    column->setContentsMargins(0, 0, 0, 0);
    // The old header labels are deleted with the old summary below, so their pointers are dropped
    // first.
    m_summaryHeaders.clear();
    // The scope section is always present, even when there are no scopes.
    QVBoxLayout *scopes = addDetailSection(column, QStringLiteral("范围识别"), summary, m_summaryHeaders);
    for (const brannoway::EnterpriseGlobalScope &scope : m_project.scopeMatrix)
        addScopeRow(scopes, scope);
    // The missing-facts section appears only when there are facts to show.
    if (!m_project.missingFacts.empty()) {
        QVBoxLayout *facts =
            addDetailSection(column, QStringLiteral("仍需补齐事实"), summary, m_summaryHeaders);
        QLabel *text = plainLabel(detailText(missingFactsText(m_project.missingFacts)),
                                  enterpriseFont(EnterpriseTextStyle::Body), summary);
        text->setWordWrap(true);
        facts->addWidget(text);
    }
    QVBoxLayout *obligations =
        addDetailSection(column, QStringLiteral("合规义务"), summary, m_summaryHeaders);
    if (m_project.obligations.empty())
        obligations->addWidget(
            secondaryDetailLabel(QStringLiteral("暂无义务记录"), EnterpriseTextStyle::Body, summary));
    // The old buttons die with the old summary; addObligationRow refills this list.
    m_updateButtons.clear();
    for (const brannoway::EnterpriseGlobalObligation &obligation : m_project.obligations)
        addObligationRow(obligations, obligation);

    // The first build inserts the summary at index 1. Later builds replace it in place, so it
    // keeps its position above the register sections.
    if (m_summary == nullptr) {
        m_column->insertWidget(1, summary);
    } else {
        // The layout hands back the replaced item, which is ours to delete.
        delete m_column->replaceWidget(m_summary, summary);
        // Deleting the old summary also deletes its labels and buttons, which is why both pointer
        // lists were cleared above.
        delete m_summary;
    }
    m_summary = summary;
}

void EnterpriseGlobalProjectDetailView::addScopeRow(QVBoxLayout *rows,
                                                    const brannoway::EnterpriseGlobalScope &scope)
{
    const ProjectScopeRow facts = projectScopeRow(scope);
    QWidget *parent = rows->parentWidget();
    auto *row = new QVBoxLayout();
    row->setSpacing(6);
    row->setContentsMargins(0, 4, 0, 4);
    auto *line = new QHBoxLayout();
    line->addWidget(
        plainLabel(detailText(facts.heading), enterpriseFont(EnterpriseTextStyle::Headline), parent));
    line->addStretch(1);
    QLabel *workflow = plainLabel(detailText(facts.workflowText),
                                  enterpriseFont(EnterpriseTextStyle::Caption, QFont::DemiBold), parent);
    // Orange marks a scope at L0, seafoam any other.
    setTextColor(workflow, facts.atL0 ? enterpriseSystemOrange() : EnterprisePalette::seafoam());
    workflow->setObjectName(QStringLiteral("workflow"));
    line->addWidget(workflow);
    row->addLayout(line);
    row->addWidget(secondaryDetailLabel(detailText(facts.reason), EnterpriseTextStyle::Caption, parent));
    // The alarm line appears only when the service claims deterministic conclusions are allowed.
    if (facts.alarm)
        row->addWidget(new RegisterAlarmLine(QString::fromUtf8(kProjectScopeAlarm), parent));
    rows->addLayout(row);
}

void EnterpriseGlobalProjectDetailView::addObligationRow(
    QVBoxLayout *rows, const brannoway::EnterpriseGlobalObligation &obligation)
{
    QWidget *parent = rows->parentWidget();
    auto *row = new QHBoxLayout();
    row->setSpacing(12);
    row->setContentsMargins(0, 4, 0, 4);
    auto *lines = new QVBoxLayout();
    lines->setSpacing(5);
    lines->addWidget(
        plainLabel(detailText(obligation.title), enterpriseFont(EnterpriseTextStyle::Headline), parent));
    lines->addWidget(
        secondaryDetailLabel(detailText(obligation.action), EnterpriseTextStyle::Callout, parent));
    QLabel *status =
        secondaryDetailLabel(detailText(obligationLine(obligation)), EnterpriseTextStyle::Caption, parent);
    status->setObjectName(QStringLiteral("obligationLine"));
    lines->addWidget(status);
    row->addLayout(lines);
    row->addStretch(1);
    // The button reflects canMutate at the time of the last build. profileMayHaveChanged does not
    // rebuild the summary, so the buttons change only when setProject runs.
    if (m_context.permissions.canMutate) {
        auto *update = new QPushButton(QStringLiteral("更新"), parent);
        // The obligation is captured by value, so edit receives the record as it was when this row
        // was built, including its version.
        connect(update, &QPushButton::clicked, this, [this, obligation] { edit(obligation); });
        row->addWidget(update, 0, Qt::AlignTop);
        m_updateButtons.push_back(update);
    }
    rows->addLayout(row);
}

EnterpriseGlobalObligationUpdateView *EnterpriseGlobalProjectDetailView::updateSheet() const
{
    return m_updateSheet;
}

void EnterpriseGlobalProjectDetailView::setProject(brannoway::EnterpriseOutboundProject project)
{
    // A record for a different project is ignored.
    if (project.id != m_project.id)
        return;
    m_project = std::move(project);
    setWindowTitle(detailText(m_project.title));
    // The summary is always rebuilt, but the register views are refreshed only when the set of L0
    // jurisdictions changes. For example, SG moving from L0 to L1 shrinks the set and triggers a
    // refresh.
    buildSummary();
    std::set<std::string> l0 = l0Jurisdictions(m_project);
    if (l0 == m_context.l0Jurisdictions)
        return;
    m_context.l0Jurisdictions = std::move(l0);
    updateRegisterViews();
}

void EnterpriseGlobalProjectDetailView::profileMayHaveChanged()
{
    EnterpriseGlobalProjectPermissions permissions =
        projectPermissions(m_model->slice<brannoway::EnterpriseSessionSlice>().profile);
    if (permissions == m_context.permissions)
        return;
    m_context.permissions = permissions;
    updateRegisterViews();
}

void EnterpriseGlobalProjectDetailView::updateRegisterViews()
{
    const std::vector<EnterpriseGlobalProjectSheetRow> &rows = enterpriseGlobalProjectRows();
    // This assumes m_registerViews holds one view per row, in the same order, as built in the
    // constructor.
    for (std::size_t index = 0; index < rows.size(); ++index)
        rows[index].updateView(m_registerViews[index], m_context);
}

void EnterpriseGlobalProjectDetailView::edit(const brannoway::EnterpriseGlobalObligation &obligation)
{
    // Only one update sheet at a time: a click while a sheet is open does nothing.
    if (m_updateSheet)
        return;
    m_editing = obligation;
    m_updateSheet = makeEnterpriseGlobalObligationUpdateView(
        obligation, m_update,
        [this] {
            m_editing.reset();
            if (m_updateSheet)
                m_updateSheet->close();
        },
        this);
    m_updateSheet->setAttribute(Qt::WA_DeleteOnClose);
    // `finished` fires on cancel as well as on close after completion, so m_editing is cleared
    // either way.
    connect(m_updateSheet, &QDialog::finished, this, [this] { m_editing.reset(); });
    // open() shows the sheet window-modal and returns at once; the result arrives through the
    // callbacks.
    m_updateSheet->open();
}

} // namespace calderwick
