#include "EnterpriseGlobalFileDeliveryView.h"

#include "Calderwick/globallegal/filedelivery/EnterpriseGlobalFileDeliveryActions.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetRow.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/StoppedByEither.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/UserMessage.h"
#include "Calderwick/registers/RegisterRowWidget.h"
#include "Calderwick/registers/RegisterTextLines.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace calderwick {

using namespace brannoway;

namespace {

const std::array<QString, 3> kF18GroupTitles{QStringLiteral("文件导入登记"),
                                             QStringLiteral("翻译作业与术语发现"),
                                             QStringLiteral("交付包、授权与事件")};

} // namespace

/// One load: its number and stop token, and what runs once it has ended.
struct EnterpriseGlobalFileDeliveryView::LoadRun
{
    GenerationLoader::Load load;
    std::function<void()> done;
};

EnterpriseGlobalFileDeliveryView::EnterpriseGlobalFileDeliveryView(
    std::string projectID, bool canRead, bool canWrite, EnterpriseGlobalFileDeliveryActions actions,
    QWidget *parent)
    : QWidget(parent)
    , m_projectID(std::move(projectID))
    , m_canRead(canRead)
    , m_canWrite(canWrite)
    , m_actions(std::move(actions))
    , m_clock([] { return std::chrono::system_clock::now(); })
{
    m_note = registerNoticeLabel(
        QStringLiteral(
            "仅登记文件、翻译、术语、交付包、授权及外部供应商结果的摘要元数据。客户端不读取本地文件，"
            "不执行扫描/OCR/翻译/传输，也不生成下载 URL；外部证据 URL 仅在提交时短暂使用。"),
        this);
    m_noRead =
        new EnterpriseContentUnavailableView("lock.shield", QStringLiteral("无 F18 读取权限"),
                                             QStringLiteral("企业子账号不会请求翻译与文件交付接口。"), this);
    m_content = new QWidget(this);
    m_errorLine = registerErrorLabel(EnterpriseTextStyle::Caption, m_content);
    auto *content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(12);
    content->addWidget(buildHeader(m_content));
    auto *counts = new QHBoxLayout;
    counts->setSpacing(4);
    const QColor secondary = enterpriseSecondaryText(palette());
    counts->addWidget(new EnterpriseSymbolView("doc.on.doc", 12, secondary, m_content));
    m_counts = plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Caption), m_content);
    setTextColor(m_counts, secondary);
    counts->addWidget(m_counts);
    counts->addStretch(1);
    content->addLayout(counts);
    content->addWidget(buildGroups(m_content));
    content->addWidget(m_errorLine);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(m_note);
    layout->addWidget(m_noRead);
    layout->addWidget(m_content);
    layout->addStretch(1);
    render();
}

QWidget *EnterpriseGlobalFileDeliveryView::buildHeader(QWidget *parent)
{
    auto *header = new QWidget(parent);
    const auto button = [header](const QString &title) {
        auto *made = new QPushButton(title, header);
        made->setAutoDefault(false);
        return made;
    };
    m_createImport = button(QStringLiteral("登记文件证据"));
    m_createJob = button(QStringLiteral("登记翻译作业"));
    m_createPackage = button(QStringLiteral("创建交付包"));
    m_spinner = new EnterpriseProgressIndicator(16, header);
    connect(m_createImport, &QPushButton::clicked, this, [this] { present(F18Sheet::createImport()); });
    connect(m_createJob, &QPushButton::clicked, this, [this] { present(F18Sheet::createJob()); });
    connect(m_createPackage, &QPushButton::clicked, this, [this] { present(F18Sheet::createPackage()); });
    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QPushButton *made : {m_createImport, m_createJob, m_createPackage})
        layout->addWidget(made);
    layout->addStretch(1);
    layout->addWidget(m_spinner);
    return header;
}

QWidget *EnterpriseGlobalFileDeliveryView::buildGroups(QWidget *parent)
{
    const RegisterGroupColumn groups =
        registerGroupColumn({kF18GroupTitles.begin(), kF18GroupTitles.end()}, parent);
    std::copy(groups.headers.begin(), groups.headers.end(), m_groupHeaders.begin());
    std::copy(groups.rows.begin(), groups.rows.end(), m_groupRows.begin());
    return groups.widget;
}

void EnterpriseGlobalFileDeliveryView::setPermissions(bool canRead, bool canWrite)
{
    // The lists a load stored stay across a change of rights: only a register that has never
    // been readable while shown reads them now.
    m_canRead = canRead;
    m_canWrite = canWrite;
    render();
    if (canRead && m_shown && !m_everLoaded)
        load();
}

void EnterpriseGlobalFileDeliveryView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown || event->spontaneous())
        return;
    m_shown = true;
    load();
}

// Loading

void EnterpriseGlobalFileDeliveryView::load(std::function<void()> done)
{
    if (!m_canRead) {
        if (done)
            done();
        return;
    }
    m_everLoaded = true;
    auto run = std::make_shared<LoadRun>(LoadRun{m_loader.begin(), std::move(done)});
    m_error.reset();
    renderFrame();
    loadStep(run, 0);
}

void EnterpriseGlobalFileDeliveryView::loadStep(const std::shared_ptr<LoadRun> &run, std::size_t index)
{
    const std::optional<F18LoadStep> step = f18LoadStep(m_lists, index);
    if (!step) {
        endLoad(run);
        return;
    }
    const auto of = [](const auto &call, const std::string &id) { return std::bind_front(call, id); };
    using List = F18LoadStep::List;
    switch (step->list) {
    case List::Imports:
        fetch<EnterpriseFileImportRecord>(
            run, index, of(m_actions.listImports, m_projectID),
            [](F18Lists &lists, auto list) { lists.imports = std::move(list); });
        return;
    case List::Jobs:
        fetch<EnterpriseTranslationJob>(run, index, of(m_actions.listJobs, m_projectID),
                                        [](F18Lists &lists, auto list) { lists.jobs = std::move(list); });
        return;
    case List::Packages:
        fetch<EnterpriseDeliveryPackage>(
            run, index, of(m_actions.listPackages, m_projectID),
            [](F18Lists &lists, auto list) { lists.packages = std::move(list); });
        return;
    case List::Events:
        // The findings and grants are read afresh after the events.
        fetch<EnterpriseFileDeliveryEvent>(run, index, of(m_actions.listEvents, m_projectID),
                                           [](F18Lists &lists, auto list) {
                                               lists.events = std::move(list);
                                               lists.findings.clear();
                                               lists.grants.clear();
                                           });
        return;
    case List::Findings:
        fetch<EnterpriseTerminologyFinding>(
            run, index, of(m_actions.listFindings, step->id), [](F18Lists &lists, auto list) {
                lists.findings.insert(lists.findings.end(), list.begin(), list.end());
            });
        return;
    case List::Grants:
        fetch<EnterpriseDeliveryGrant>(run, index, of(m_actions.listGrants, step->id),
                                       [](F18Lists &lists, auto list) {
                                           lists.grants.insert(lists.grants.end(), list.begin(), list.end());
                                       });
        return;
    }
}

template <typename Record>
void EnterpriseGlobalFileDeliveryView::fetch(const std::shared_ptr<LoadRun> &run, std::size_t index,
                                             std::function<std::vector<Record>(std::stop_token)> call,
                                             std::function<void(F18Lists &, std::vector<Record>)> store)
{
    runTask(this, stoppedByEither(std::move(call), run->load.stop),
            [this, run, index, keep = std::move(store)](TaskOutcome<std::vector<Record>> outcome) {
                if (!m_loader.isCurrent(run->load.generation)) {
                    if (run->done)
                        run->done();
                    return;
                }
                if (!outcome.succeeded()) {
                    if (!isCancellation(outcome.error))
                        m_error = userMessage(outcome.error).toStdString();
                    endLoad(run);
                    return;
                }
                keep(m_lists, std::move(*outcome.value));
                render();
                loadStep(run, index + 1);
            });
}

void EnterpriseGlobalFileDeliveryView::endLoad(const std::shared_ptr<LoadRun> &run)
{
    m_loader.finish(run->load.generation);
    renderFrame();
    if (run->done)
        run->done();
}

// The form

void EnterpriseGlobalFileDeliveryView::present(F18Sheet sheet)
{
    if (m_sheetView)
        return;
    m_sheetView = new F18ActionForm(
        f18Sheet(sheet.kind), f18Form(sheet.kind).defaults(), prepare(sheet),
        [](const std::string &) { return std::vector<RegisterLink>(); }, this);
    m_sheet = std::move(sheet);
    m_sheetView->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_sheetView, &QDialog::finished, this, [this] {
        m_sheet.reset();
        m_sheetView = nullptr;
    });
    m_sheetView->open();
}

RegisterSheetPrepare EnterpriseGlobalFileDeliveryView::prepare(const F18Sheet &sheet)
{
    // The form links a new job or package to the imports as they were when it opened.
    return [this, sheet, imports = m_lists.imports](
               const RegisterFormState &state) -> std::variant<std::string, RegisterSheetSubmission> {
        if (const std::optional<std::string_view> refusal = f18Check(sheet.kind, state))
            return std::string(*refusal);
        F18Request request;
        try {
            request = f18Request(sheet, state, m_projectID, imports, m_clock());
        } catch (const F18FormError &) {
            // Ends as a failed send does: the link is emptied too.
            return [error = std::current_exception()](const auto &finished) { finished(error); };
        }
        return [this, sent = std::move(request)](std::function<void(std::exception_ptr)> finished) {
            runTask(
                this, [actions = m_actions, sent](std::stop_token stop) { f18Send(actions, sent, stop); },
                [this, finished](TaskOutcome<void> outcome) {
                    if (!outcome.succeeded()) {
                        finished(outcome.error);
                        return;
                    }
                    load([finished] { finished(nullptr); });
                },
                WhenOwnerGone::LetFinish);
        };
    };
}

// Drawing

void EnterpriseGlobalFileDeliveryView::render()
{
    renderFrame();
    renderImports();
    renderJobsAndFindings();
    renderPackagesGrantsAndEvents();
}

void EnterpriseGlobalFileDeliveryView::renderFrame()
{
    m_noRead->setVisible(!m_canRead);
    m_content->setVisible(m_canRead);
    const F18Header header = f18Header(m_canWrite, m_lists);
    m_createImport->setEnabled(header.createImport);
    m_createJob->setEnabled(header.createJob);
    m_createPackage->setEnabled(header.createPackage);
    m_spinner->setVisible(isLoading());
    m_counts->setText(QString::fromStdString(f18Counts(m_lists)));
    showRegisterError(m_errorLine, m_error);
}

EnterpriseGlobalFileDeliveryView::Row EnterpriseGlobalFileDeliveryView::addRow(std::size_t group,
                                                                               const F18RowText &text)
{
    QVBoxLayout *rows = m_groupRows.at(group);
    Row row;
    row.widget = new QWidget(rows->parentWidget());
    auto *labels = new QVBoxLayout;
    labels->setContentsMargins(0, 2, 0, 2);
    labels->setSpacing(2);
    row.title = plainLabel(QString::fromStdString(text.title), enterpriseFont(EnterpriseTextStyle::Headline),
                           row.widget);
    row.subtitle = plainLabel(QString::fromStdString(text.subtitle),
                              enterpriseFont(EnterpriseTextStyle::Caption), row.widget);
    setTextColor(row.subtitle, enterpriseSecondaryText(palette()));
    labels->addWidget(row.title);
    labels->addWidget(row.subtitle);
    if (text.violation) {
        row.alarm = new RegisterAlarmLine(QString::fromUtf8(kF18Alarm.data(), qsizetype(kF18Alarm.size())),
                                          row.widget);
        labels->addWidget(row.alarm);
    }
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
    auto *button = new QPushButton(title, row.widget);
    button->setAutoDefault(false);
    button->setEnabled(m_canWrite);
    connect(button, &QPushButton::clicked, this, [this, chosen = std::move(sheet)] { present(chosen); });
    static_cast<QHBoxLayout *>(row.widget->layout())->addWidget(button, 0, Qt::AlignVCenter);
    row.buttons.push_back(button);
}

void EnterpriseGlobalFileDeliveryView::renderImports()
{
    clearRegisterRows(m_groupRows[0]);
    m_importRows.clear();
    for (const EnterpriseFileImportRecord &record : m_lists.imports) {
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
    for (const EnterpriseTranslationJob &job : m_lists.jobs) {
        Row row = addRow(1, f18JobRow(job));
        addButton(row, QStringLiteral("供应商证据"), F18Sheet::jobEvidence(job));
        addButton(row, QStringLiteral("术语发现"), F18Sheet::finding(job));
        m_jobRows.push_back(row);
    }
    for (const EnterpriseTerminologyFinding &finding : m_lists.findings)
        m_findingRows.push_back(addRow(1, f18FindingRow(finding)));
}

void EnterpriseGlobalFileDeliveryView::renderPackagesGrantsAndEvents()
{
    clearRegisterRows(m_groupRows[2]);
    m_packageRows.clear();
    m_grantRows.clear();
    m_eventLines.clear();
    for (const EnterpriseDeliveryPackage &package : m_lists.packages) {
        Row row = addRow(2, f18PackageRow(package));
        addButton(row, QStringLiteral("创建授权"), F18Sheet::grant(package));
        m_packageRows.push_back(row);
    }
    for (const EnterpriseDeliveryGrant &grant : m_lists.grants) {
        Row row = addRow(2, f18GrantRow(grant));
        addButton(row, QStringLiteral("登记结果/撤回"), F18Sheet::grantControl(grant));
        m_grantRows.push_back(row);
    }
    QWidget *body = m_groupRows[2]->parentWidget();
    for (const EnterpriseFileDeliveryEvent &event : m_lists.events) {
        QLabel *line =
            plainLabel(QString::fromStdString(f18EventLine(event)), enterpriseSystemFont(11), body);
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_groupRows[2]->addWidget(line);
        line->show();
        m_eventLines.push_back(line);
    }
}

EnterpriseGlobalProjectSheetRow enterpriseGlobalFileDeliveryRow()
{
    return readWriteProjectRow<EnterpriseGlobalFileDeliveryView, &enterpriseGlobalFileDeliveryActions>(
        "F18 · 翻译与文件交付", EnterpriseGlobalProjectRight::Owner);
}

} // namespace calderwick
