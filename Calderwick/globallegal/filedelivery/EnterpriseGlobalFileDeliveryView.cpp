/*
 * Shows one project's file delivery register as a Qt panel and opens its action sheets. The
 * RegisterPanel base loads through stepAfter, which turns each planned F18LoadStep into a read
 * that stores into m_lists. stored redraws after a stored step. Rendering rebuilds three groups of
 * rows from m_lists. Each header or row button calls present, which opens one F18ActionForm. That
 * form's save callback builds a request and hands it to submitThenLoad.
 */
#include "EnterpriseGlobalFileDeliveryView.h"

#include "Calderwick/globallegal/filedelivery/EnterpriseGlobalFileDeliveryActions.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetRow.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/registers/RegisterRowWidget.h"
#include "Calderwick/registers/RegisterTextLines.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace calderwick {

namespace {

// One title per group. The render methods fill the rows of groups 0, 1 and 2 in this order.
const std::array<QString, 3> kF18GroupTitles{QStringLiteral("文件导入登记"),
                                             QStringLiteral("翻译作业与术语发现"),
                                             QStringLiteral("交付包、授权与事件")};

} // namespace

EnterpriseGlobalFileDeliveryView::EnterpriseGlobalFileDeliveryView(
    std::string projectID, bool canRead, bool canWrite, EnterpriseGlobalFileDeliveryActions actions,
    QWidget *parent)
    : RegisterPanel(std::move(projectID), canRead, canWrite, {.rights = RegisterRightsRule::LoadOnce}, parent)
    , m_actions(std::move(actions))
{
    m_note = registerNoticeLabel(
        QStringLiteral(
            "仅登记文件、翻译、术语、交付包、授权及外部供应商结果的摘要元数据。客户端不读取本地文件，"
            "不执行扫描/OCR/翻译/传输，也不生成下载 URL；外部证据 URL 仅在提交时短暂使用。"),
        this);
    const RegisterPanelFrame made =
        buildFrame({.gateTitle = QStringLiteral("无 F18 读取权限"),
                    .gateDescription = QStringLiteral("企业子账号不会请求翻译与文件交付接口。"),
                    .spinner = true,
                    .stretch = true},
                   m_note);
    QWidget *content = made.content;
    QVBoxLayout *column = made.column;
    column->addWidget(buildHeader(made.spinner, content));
    auto *counts = new QHBoxLayout;
    counts->setSpacing(4);
    const QColor secondary = enterpriseSecondaryText(palette());
    counts->addWidget(new EnterpriseSymbolView("doc.on.doc", 12, secondary, content));
    m_counts = plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Caption), content);
    setTextColor(m_counts, secondary);
    counts->addWidget(m_counts);
    counts->addStretch(1);
    column->addLayout(counts);
    // registerGroupColumn fills m_groupHeaders and m_groupRows, which addRow and the render
    // methods index by group number.
    column->addWidget(registerGroupColumn({kF18GroupTitles.begin(), kF18GroupTitles.end()}, m_groupHeaders,
                                          m_groupRows, content));
    column->addWidget(made.errorLine);
    // Drawn once before any load, so the job and package buttons start disabled until imports are
    // stored.
    render();
}

QWidget *EnterpriseGlobalFileDeliveryView::buildHeader(EnterpriseProgressIndicator *spinner, QWidget *parent)
{
    auto *header = new QWidget(parent);
    m_createImport = plainPushButton(QStringLiteral("登记文件证据"), header);
    m_createJob = plainPushButton(QStringLiteral("登记翻译作业"), header);
    m_createPackage = plainPushButton(QStringLiteral("创建交付包"), header);
    // The creation sheets carry no record, and present ignores the click while another sheet is
    // open.
    connect(m_createImport, &QPushButton::clicked, this, [this] { present(F18Sheet::createImport()); });
    connect(m_createJob, &QPushButton::clicked, this, [this] { present(F18Sheet::createJob()); });
    connect(m_createPackage, &QPushButton::clicked, this, [this] { present(F18Sheet::createPackage()); });
    fillRegisterButtonBar(header, {m_createImport, m_createJob, m_createPackage}, spinner);
    return header;
}

// Loading

std::optional<RegisterPanelStep> EnterpriseGlobalFileDeliveryView::stepAfter(std::size_t index)
{
    // Planned from m_lists as the earlier steps stored it, so findings and grants steps appear
    // only after the jobs and packages are stored.
    const std::optional<F18LoadStep> step = f18LoadStep(m_lists, index);
    if (!step)
        return std::nullopt;
    const std::string &project = projectID();
    using List = F18LoadStep::List;
    switch (step->list) {
    case List::Imports:
        return registerPanelList(m_lists, &F18Lists::imports, m_actions.imports.list, project);
    case List::Jobs:
        return registerPanelList(m_lists, &F18Lists::jobs, m_actions.jobs.list, project);
    case List::Packages:
        return registerPanelList(m_lists, &F18Lists::packages, m_actions.packages.list, project);
    case List::Events:
        // The findings and grants are read afresh after the events.
        return registerPanelStep(
            [this](std::vector<brannoway::EnterpriseFileDeliveryEvent> events) {
                m_lists.events = std::move(events);
                // The lists are cleared here, before the per-job and per-package steps append to
                // them, so a reload does not add findings and grants twice.
                m_lists.findings.clear();
                m_lists.grants.clear();
            },
            m_actions.listEvents, project);
    case List::Findings:
        return registerPanelStep(
            [this](std::vector<brannoway::EnterpriseTerminologyFinding> findings) {
                // Appended, because each step reads the findings of one job and the list gathers
                // them for all jobs.
                m_lists.findings.insert(m_lists.findings.end(), findings.begin(), findings.end());
            },
            m_actions.findings.list, step->id);
    case List::Grants:
        return registerPanelStep(
            [this](std::vector<brannoway::EnterpriseDeliveryGrant> grants) {
                m_lists.grants.insert(m_lists.grants.end(), grants.begin(), grants.end());
            },
            m_actions.grants.list, step->id);
    }
    return std::nullopt;
}

void EnterpriseGlobalFileDeliveryView::stored(int)
{
    // Redraws everything, so the rows follow the lists as they fill.
    render();
}

// The form

void EnterpriseGlobalFileDeliveryView::present(F18Sheet sheet)
{
    // Only one sheet can be open at a time; a second click while one is open does nothing.
    if (m_sheet.isOpen())
        return;
    // The form starts from the kind's defaults, and its link provider always returns an empty
    // list.
    auto *view = new F18ActionForm(
        f18Sheet(sheet.kind), f18Form(sheet.kind).defaults(), save(sheet),
        [](const std::string &) { return std::vector<RegisterLink>(); }, this);
    m_sheet.open(this, std::move(sheet), view);
}

RegisterSheetSave EnterpriseGlobalFileDeliveryView::save(const F18Sheet &sheet)
{
    // The form links a new job or package to the imports as they were when it opened.
    return {.checks = f18Checks(sheet.kind),
            .submit = [this, sheet,
                       imports = m_lists.imports](const RegisterFormState &state) -> RegisterSheetSubmission {
                F18Request request;
                try {
                    // The request is built before anything is sent, so a missing link or two equal
                    // languages fail without any write.
                    request = f18Request(sheet, state, projectID(), imports, now());
                } catch (const F18FormError &) {
                    // Ends as a failed send does: the link is emptied too.
                    return [error = std::current_exception()](const auto &finished) { finished(error); };
                }
                // The request and a copy of the actions move into the send closure, which runs
                // with the stop token it is given.
                return submitThenLoad([actions = m_actions, sent = std::move(request)](std::stop_token stop) {
                    f18Send(actions, sent, stop);
                });
            }};
}

// Drawing

void EnterpriseGlobalFileDeliveryView::render()
{
    // The frame comes first, then the three groups, each rebuilt from scratch.
    renderFrame();
    renderImports();
    renderJobsAndFindings();
    renderPackagesGrantsAndEvents();
}

void EnterpriseGlobalFileDeliveryView::renderOwnFrame()
{
    const F18Header header = f18Header(canWrite(), m_lists);
    m_createImport->setEnabled(header.createImport);
    m_createJob->setEnabled(header.createJob);
    m_createPackage->setEnabled(header.createPackage);
    m_counts->setText(QString::fromStdString(f18Counts(m_lists)));
}

EnterpriseGlobalFileDeliveryView::Row EnterpriseGlobalFileDeliveryView::addRow(std::size_t group,
                                                                               const F18RowText &text)
{
    // at() throws for a group number past the three made in the constructor.
    QVBoxLayout *rows = m_groupRows.at(group);
    Row row;
    row.widget = new QWidget(rows->parentWidget());
    auto *labels = new QVBoxLayout;
    labels->setContentsMargins(0, 2, 0, 2);
    labels->setSpacing(2);
    row.title = registerRowLine(QString::fromStdString(text.title),
                                enterpriseFont(EnterpriseTextStyle::Headline), row.widget);
    row.subtitle = registerRowLine(QString::fromStdString(text.subtitle),
                                   enterpriseFont(EnterpriseTextStyle::Caption), row.widget);
    setTextColor(row.subtitle, enterpriseSecondaryText(palette()));
    labels->addWidget(row.title);
    labels->addWidget(row.subtitle);
    // The alarm line is added under the subtitle only when the record reports a violation.
    if (text.violation) {
        row.alarm = new RegisterAlarmLine(QString::fromUtf8(kF18Alarm.data(), qsizetype(kF18Alarm.size())),
                                          row.widget);
        labels->addWidget(row.alarm);
    }
    // The row's layout is a QHBoxLayout; addButton depends on this when it casts
    // row.widget->layout().
    auto *layout = new QHBoxLayout(row.widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(labels, 1);
    rows->addWidget(row.widget);
    // Shown now, not when the layout gets to it, so that the rows never lag the lists.
    row.widget->show();
    return row;
}

void EnterpriseGlobalFileDeliveryView::addButton(Row &row, const QString &title, F18Sheet sheet)
{
    QPushButton *button = plainPushButton(title, row.widget);
    // Row buttons follow canWrite alone; the header's rule about loaded imports does not apply to
    // them.
    button->setEnabled(canWrite());
    // The sheet is copied into the connection, so the button acts on the record as it was
    // rendered, even after m_lists changes.
    connect(button, &QPushButton::clicked, this, [this, chosen = std::move(sheet)] { present(chosen); });
    static_cast<QHBoxLayout *>(row.widget->layout())->addWidget(button, 0, Qt::AlignVCenter);
    row.buttons.push_back(button);
}

void EnterpriseGlobalFileDeliveryView::renderImports()
{
    // The old rows are removed and the Row lists emptied before rebuilding, so the stored handles
    // match the widgets shown.
    clearRegisterRows(m_groupRows[0]);
    m_importRows.clear();
    for (const brannoway::EnterpriseFileImportRecord &record : m_lists.imports) {
        Row row = addRow(0, f18ImportRow(record));
        addButton(row, QStringLiteral("登记外部证据"), F18Sheet::importEvidence(record));
        m_importRows.push_back(row);
    }
}

void EnterpriseGlobalFileDeliveryView::renderJobsAndFindings()
{
    clearRegisterRows(m_groupRows[1]);
    m_jobRows.clear();
    m_findingRows.clear();
    for (const brannoway::EnterpriseTranslationJob &job : m_lists.jobs) {
        Row row = addRow(1, f18JobRow(job));
        addButton(row, QStringLiteral("供应商证据"), F18Sheet::jobEvidence(job));
        addButton(row, QStringLiteral("术语发现"), F18Sheet::finding(job));
        m_jobRows.push_back(row);
    }
    // The findings follow all the jobs in group 1, in stored order, not under their own job, and
    // have no buttons.
    for (const brannoway::EnterpriseTerminologyFinding &finding : m_lists.findings)
        m_findingRows.push_back(addRow(1, f18FindingRow(finding)));
}

void EnterpriseGlobalFileDeliveryView::renderPackagesGrantsAndEvents()
{
    clearRegisterRows(m_groupRows[2]);
    m_packageRows.clear();
    m_grantRows.clear();
    m_eventLines.clear();
    for (const brannoway::EnterpriseDeliveryPackage &package : m_lists.packages) {
        Row row = addRow(2, f18PackageRow(package));
        addButton(row, QStringLiteral("创建授权"), F18Sheet::grant(package));
        m_packageRows.push_back(row);
    }
    // The grants follow all the packages; the event lines come last, as plain lines without
    // buttons.
    for (const brannoway::EnterpriseDeliveryGrant &grant : m_lists.grants) {
        Row row = addRow(2, f18GrantRow(grant));
        addButton(row, QStringLiteral("登记结果/撤回"), F18Sheet::grantControl(grant));
        m_grantRows.push_back(row);
    }
    for (const brannoway::EnterpriseFileDeliveryEvent &event : m_lists.events)
        m_eventLines.push_back(addRegisterEventLine(m_groupRows[2], f18EventLine(event)));
}

EnterpriseGlobalProjectSheetRow enterpriseGlobalFileDeliveryRow()
{
    // Registers this view as a read-write project row that requires
    // EnterpriseGlobalProjectRight::Owner.
    return readWriteProjectRow<EnterpriseGlobalFileDeliveryView, &enterpriseGlobalFileDeliveryActions>(
        "F18 · 翻译与文件交付", EnterpriseGlobalProjectRight::Owner);
}

} // namespace calderwick
