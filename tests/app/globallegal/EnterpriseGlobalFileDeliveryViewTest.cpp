/*
 * Drives the file delivery register view through a signed-in store whose scripted service answers
 * GET, POST and PATCH paths and records every request. Each test scripts answers with answer(),
 * builds and shows the view with show(), and waits on loaded(). It then checks the order of GET
 * paths, the lists and rows the view built, and which buttons are enabled. Form tests open a sheet
 * from a row or create button, type into its line edits and submit, then read refusals from the
 * form's error label and the outgoing body from the last recorded request. HeldAnswer keeps a
 * write pending, so the test can inspect the form while it waits and choose when the answer
 * arrives.
 */
#include "Calderwick/globallegal/filedelivery/EnterpriseGlobalFileDeliveryView.h"

#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/registers/RegisterFormView.h"
#include "Calderwick/registers/RegisterRowWidget.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/app/globallegal/FileDeliveryTestRecords.h"
#include "tests/app/globallegal/InMemoryRegisterActions.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;
namespace fd = calderwick::filedeliverytest;
using calderwick::registertest::withKeys;
using nlohmann::json;
using stand_in::HeldAnswer;
using stand_in::ScriptedResponse;

namespace {

// Every path hangs off the company global-legal root; the four list paths belong to project P, the
// id show() passes to the view.
const std::string kGlobal = stand_in::kAPI + "/company/global-legal/";
const std::string kImports = kGlobal + "projects/P/file-import-records";
const std::string kJobs = kGlobal + "projects/P/translation-jobs";
const std::string kPackages = kGlobal + "projects/P/delivery-packages";
const std::string kEvents = kGlobal + "file-delivery/events";

// Per-job findings path, asked once for each job the jobs list returns.
std::string findingsOf(const std::string &job)
{
    return kGlobal + "translation-jobs/" + job + "/terminology-findings";
}

// Per-package grants path, asked once for each package the packages list returns.
std::string grantsOf(const std::string &package)
{
    return kGlobal + "delivery-packages/" + package + "/grants";
}

// Fixed instant handed to the view with setClock, so time-stamped fields in sent bodies can be
// compared exactly; the grant control body expects it as occurred_at.
std::chrono::system_clock::time_point deliveryClock()
{
    return std::chrono::system_clock::time_point(std::chrono::sys_days(std::chrono::year(2026) / 3 / 1)) +
           std::chrono::hours(8);
}

/// What the register lists: three jobs and two packages, with findings and grants of their own.
struct DeliveryAnswers
{
    json imports = json::array({fd::kImport});
    json jobs = json::array({fd::kJob, withKeys(fd::kJob, {{"id", "trj-4"}, {"job_reference", "TRJ-10"}}),
                             withKeys(fd::kJob, {{"id", "trj-5"}, {"job_reference", "TRJ-11"}})});
    json packages = json::array(
        {fd::kPackage, withKeys(fd::kPackage, {{"id", "pkg-3"}, {"package_reference", "PKG-8"}})});
    json events = json::array({fd::kEvent});
    // Findings and grants are keyed by the id of their job or package; answer() gives any id
    // without an entry an empty array, so trj-5 and pkg-3 have none, which makes the counts 2
    // findings and 1 grant.
    std::map<std::string, json> findings{{"trj-3", json::array({fd::kFinding})},
                                         {"trj-4", json::array({withKeys(fd::kFinding, {{"id", "tf-9"}})})}};
    std::map<std::string, json> grants{{"pkg-2", json::array({fd::kGrant})}};
};

} // namespace

/// The file delivery register on the real store and the stand-in service.
class EnterpriseGlobalFileDeliveryViewTest : public ScreenTest
{
    Q_OBJECT

private slots:
    void withoutReadPermissionNothingIsAskedFor();
    void aLoadReadsInOrderAndShowsAlarmsWithoutDisablingButtons();
    void aFailedLoadKeepsWhatItHadAndStopsThere();
    void withoutWritePermissionEveryButtonIsOff();
    void eachModeOpensItsFormAndRefusesWhatItsChecksRefuse();
    void aSendEmptiesTheLinkAndASuccessReloadsBeforeTheFormCloses();

private:
    // Every test starts signed in; cleanupScreen drops the view so the next test builds its own
    // through show().
    void initScreen() override { QVERIFY(m_store->signIn()); }
    void cleanupScreen() override { m_view.reset(); }

    // Registers a GET answer for the four lists and for the findings and grants of every job and
    // package in them, so the per-item paths follow the ids of the data itself. Passing {} uses
    // the default member values, which is the full data set, not an empty one; a full load then
    // sends 4 + 3 + 2 = 9 GETs.
    void answer(const DeliveryAnswers &answers)
    {
        auto &service = m_store->service();
        service.on("GET", kImports, ScriptedResponse::json(answers.imports));
        service.on("GET", kJobs, ScriptedResponse::json(answers.jobs));
        service.on("GET", kPackages, ScriptedResponse::json(answers.packages));
        service.on("GET", kEvents, ScriptedResponse::json(answers.events));
        for (const json &job : answers.jobs) {
            const std::string id = job.at("id").get<std::string>();
            const auto found = answers.findings.find(id);
            service.on(
                "GET", findingsOf(id),
                ScriptedResponse::json(found == answers.findings.end() ? json::array() : found->second));
        }
        for (const json &package : answers.packages) {
            const std::string id = package.at("id").get<std::string>();
            const auto found = answers.grants.find(id);
            service.on("GET", grantsOf(id),
                       ScriptedResponse::json(found == answers.grants.end() ? json::array() : found->second));
        }
    }

    // Clears the recorded requests first, so every count in a test starts at the view's own
    // construction; the view gets project P, the read and write flags, and actions on the store's
    // model.
    void show(bool canRead, bool canWrite)
    {
        m_store->service().clearRequests();
        m_view = std::make_unique<EnterpriseGlobalFileDeliveryView>(
            "P", canRead, canWrite, enterpriseGlobalFileDeliveryActions(*m_store->model()));
        m_view->setClock(&deliveryClock);
        m_view->resize(900, 900);
        QVERIFY(showActive(m_view.get()));
    }

    bool loaded() const
    {
        // Polls for up to 20 seconds until the view reports it is no longer loading; false means
        // the wait ran out.
        return QTest::qWaitFor([this] { return !m_view->isLoading(); }, 20000);
    }

    void openGroups()
    {
        // Clicking a header toggles it, so only unchecked ones are clicked; this opens all three
        // groups without closing any already open, so rows are visible for screenshots and
        // isVisible checks.
        for (std::size_t group = 0; group < 3; ++group) {
            if (!m_view->groupHeader(group)->isChecked())
                QTest::mouseClick(m_view->groupHeader(group), Qt::LeftButton);
        }
    }

    // GET paths in the order sent, leaving out writes, so tests can compare the load sequence
    // exactly.
    std::vector<std::string> getsSent() const
    {
        std::vector<std::string> paths;
        for (const auto &request : m_store->service().requests()) {
            if (request.method == "GET")
                paths.push_back(request.path);
        }
        return paths;
    }

    QString shownError() const
    {
        // Hidden error text counts as no error, so a stale message left in the label does not
        // match.
        return m_view->errorLine()->isVisible() ? m_view->errorLine()->text() : QString();
    }

    // Returns null when the click opened no sheet, leaving the caller's QVERIFY2 to report which
    // mode failed.
    F18ActionForm *openForm(QPushButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        F18ActionForm *form = m_view->sheetView();
        if (form != nullptr)
            showActive(form);
        return form;
    }

    // Clears the field before typing so a second call replaces the text; a failed QVERIFY here
    // returns from this helper only, not from the calling test.
    void type(F18ActionForm *form, const std::string &key, const std::string &text)
    {
        auto *field = qobject_cast<QLineEdit *>(form->formView()->input(key));
        QVERIFY(field != nullptr);
        field->clear();
        typeText(field, QString::fromStdString(text));
    }

    // Waits until the view drops its sheet, so the next openForm cannot pick up the closing one.
    void closeForm(F18ActionForm *form)
    {
        QTest::mouseClick(form->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(m_view->sheetView() == nullptr);
    }

    std::unique_ptr<EnterpriseGlobalFileDeliveryView> m_view;
};

void EnterpriseGlobalFileDeliveryViewTest::withoutReadPermissionNothingIsAskedFor()
{
    // Full data is scripted, but with read off the view must send nothing at all, even after 100
    // ms of event processing.
    answer({});
    show(false, true);
    QTest::qWait(100);
    QCOMPARE(m_store->service().requestCount(), 0u);
    QVERIFY(m_view->noteLabel()->isVisible());
    QVERIFY(m_view->noReadPanel()->isVisible());
    QCOMPARE(m_view->noReadPanel()->titleLabel()->text(), QStringLiteral("无 F18 读取权限"));
    QCOMPARE(m_view->noReadPanel()->descriptionLabel()->text(),
             QStringLiteral("企业子账号不会请求翻译与文件交付接口。"));
    QVERIFY(!m_view->createImportButton()->isVisible());
    saveScreenshot(m_view.get(), QStringLiteral("filedelivery-no-read"));

    // Readable at last, the register loads once; a later change of rights asks for nothing.
    m_view->setPermissions(true, true);
    // Turning read on starts the single load: four lists, three findings and two grants make the 9
    // requests.
    QVERIFY(loaded());
    QTRY_COMPARE(m_view->importRows().size(), 1u);
    const std::size_t sent = m_store->service().requestCount();
    QCOMPARE(sent, 9u);
    // Losing read shows the no-read panel again; regaining read without write keeps the rows
    // already built, now with their buttons off, and sends no new request.
    m_view->setPermissions(false, false);
    QVERIFY(m_view->noReadPanel()->isVisible());
    m_view->setPermissions(true, false);
    QCOMPARE(m_view->importRows().size(), 1u);
    QVERIFY(!m_view->importRows()[0].buttons[0]->isEnabled());
    QTest::qWait(100);
    QCOMPARE(m_store->service().requestCount(), sent);
}

void EnterpriseGlobalFileDeliveryViewTest::aLoadReadsInOrderAndShowsAlarmsWithoutDisablingButtons()
{
    DeliveryAnswers empty;
    // All four lists are empty, so no per-job or per-package path exists to be asked.
    empty.imports = empty.jobs = empty.packages = empty.events = json::array();
    answer(empty);
    show(true, true);
    QVERIFY(loaded());
    QCOMPARE(getsSent(), (std::vector<std::string>{kImports, kJobs, kPackages, kEvents}));
    // The events list is read last, with the project, a limit of 200 and a zero offset in its
    // query.
    QCOMPARE(m_store->service().lastRequest().rawQuery, std::string("project_id=P&limit=200&offset=0"));
    QCOMPARE(m_view->countsLabel()->text(), QStringLiteral("文件 0 · 翻译 0 · 术语 0 · 交付包 0 · 授权 0"));
    // With nothing loaded, only import creation is on; job creation turns on after the full load
    // below.
    QVERIFY(m_view->createImportButton()->isEnabled());
    QVERIFY(!m_view->createJobButton()->isEnabled());
    QVERIFY(!m_view->createPackageButton()->isEnabled());
    openGroups();
    saveScreenshot(m_view.get(), QStringLiteral("filedelivery-empty"));

    DeliveryAnswers answers;
    // Each flag, on the first job, first finding and first grant, should raise an alarm on that
    // row alone; the untouched rows stay without one.
    answers.jobs[0]["receipt_confirmed"] = true;
    answers.findings["trj-3"][0]["resolved"] = true;
    answers.grants["pkg-2"][0]["delivery_approved"] = true;
    answer(answers);
    m_store->service().clearRequests();
    m_view->load();
    QVERIFY(loaded());
    // After the four lists, the view asks for findings job by job and then grants package by
    // package, in the order the lists returned them.
    QCOMPARE(getsSent(), (std::vector<std::string>{kImports, kJobs, kPackages, kEvents, findingsOf("trj-3"),
                                                   findingsOf("trj-4"), findingsOf("trj-5"),
                                                   grantsOf("pkg-2"), grantsOf("pkg-3")}));
    QCOMPARE(m_view->countsLabel()->text(), QStringLiteral("文件 1 · 翻译 3 · 术语 2 · 交付包 2 · 授权 1"));
    QVERIFY(m_view->createJobButton()->isEnabled());
    QCOMPARE(m_view->jobRows()[0].subtitle->text(), QStringLiteral("ZH → EN · registered · v3"));
    QVERIFY(m_view->jobRows()[0].alarm != nullptr);
    QCOMPARE(m_view->jobRows()[0].alarm->textLabel()->text(),
             QStringLiteral("异常：服务端返回了完成/批准状态，已停止信赖该记录。"));
    QVERIFY(m_view->jobRows()[1].alarm == nullptr);
    QVERIFY(m_view->findingRows()[0].alarm != nullptr);
    QVERIFY(m_view->findingRows()[1].alarm == nullptr);
    QVERIFY(m_view->grantRows()[0].alarm != nullptr);
    QVERIFY(m_view->importRows()[0].alarm == nullptr);
    // An alarm only marks the row: the alarmed job's buttons and the alarmed grant's first button
    // stay enabled.
    for (QPushButton *button : m_view->jobRows()[0].buttons)
        QVERIFY(button->isEnabled());
    QVERIFY(m_view->grantRows()[0].buttons.at(0)->isEnabled());
    QCOMPARE(m_view->eventLines().size(), 1u);
    QVERIFY(m_view->jobRows()[0].alarm->isVisible());
    saveScreenshot(m_view.get(), QStringLiteral("filedelivery-rows-with-alarms"));
}

void EnterpriseGlobalFileDeliveryViewTest::aFailedLoadKeepsWhatItHadAndStopsThere()
{
    DeliveryAnswers answers;
    // The first load fills every list from the full defaults, two findings among them.
    answer(answers);
    show(true, true);
    QVERIFY(loaded());
    QCOMPARE(m_view->lists().findings.size(), 2u);

    // The jobs fail: the imports are new, every other list as the last load left it.
    DeliveryAnswers next;
    // Two imports and no packages, so a load that got past the jobs would change both counts.
    next.imports = json::array({fd::kImport, withKeys(fd::kImport, {{"id", "fir-2"}})});
    next.packages = json::array();
    answer(next);
    // Registered after answer(next), this 500 answer takes over the jobs path, as the expected
    // error shows; its detail is the text the error line must show.
    m_store->service().on("GET", kJobs, ScriptedResponse::json({{"detail", "翻译作业暂不可用"}}, 500));
    m_store->service().clearRequests();
    m_view->load();
    QVERIFY(loaded());
    // The load stops at the failing jobs request: packages, events, findings and grants are not
    // asked for, and only the imports take the new answer.
    QCOMPARE(getsSent(), (std::vector<std::string>{kImports, kJobs}));
    QCOMPARE(m_view->lists().imports.size(), 2u);
    QCOMPARE(m_view->lists().jobs.size(), 3u);
    QCOMPARE(m_view->lists().packages.size(), 2u);
    QCOMPARE(m_view->lists().findings.size(), 2u);
    QCOMPARE(m_view->lists().grants.size(), 1u);
    QCOMPARE(m_view->lists().events.size(), 1u);
    QCOMPARE(shownError(), QStringLiteral("翻译作业暂不可用"));
    // The spinner is hidden once the failed load ends.
    QVERIFY(!m_view->spinner()->isVisible());
    openGroups();
    saveScreenshot(m_view.get(), QStringLiteral("filedelivery-failed-load"));

    // The second job's findings fail: the first job's are kept, no grant is asked for.
    answer(answers);
    // Only the second job's findings fail, so trj-5's findings and every grant are never asked
    // for.
    m_store->service().on("GET", findingsOf("trj-4"),
                          ScriptedResponse::json({{"detail", "术语暂不可用"}}, 500));
    m_store->service().clearRequests();
    m_view->load();
    QVERIFY(loaded());
    QCOMPARE(getsSent(), (std::vector<std::string>{kImports, kJobs, kPackages, kEvents, findingsOf("trj-3"),
                                                   findingsOf("trj-4")}));
    // After this failure, the findings list holds only the one read for trj-3, the grants list is
    // empty, and the finding rows follow the list.
    QCOMPARE(m_view->lists().findings.size(), 1u);
    QCOMPARE(m_view->lists().grants.size(), 0u);
    QCOMPARE(m_view->findingRows().size(), 1u);
    QCOMPARE(shownError(), QStringLiteral("术语暂不可用"));
}

void EnterpriseGlobalFileDeliveryViewTest::withoutWritePermissionEveryButtonIsOff()
{
    answer({});
    // Read without write over the full defaults: rows load and the counts are as usual, yet no
    // button anywhere may be enabled.
    show(true, false);
    QVERIFY(loaded());
    QCOMPARE(m_view->importRows().size(), 1u);
    QCOMPARE(m_view->countsLabel()->text(), QStringLiteral("文件 1 · 翻译 3 · 术语 2 · 交付包 2 · 授权 1"));
    for (QPushButton *button :
         {m_view->createImportButton(), m_view->createJobButton(), m_view->createPackageButton()})
        QVERIFY(!button->isEnabled());
    // Finding rows are not part of this check; each row of the other four kinds must have buttons,
    // all disabled, so an empty button list cannot pass the check by default.
    for (const auto *rows :
         {&m_view->importRows(), &m_view->jobRows(), &m_view->packageRows(), &m_view->grantRows()}) {
        for (const EnterpriseGlobalFileDeliveryView::Row &row : *rows) {
            QVERIFY(!row.buttons.empty());
            for (QPushButton *button : row.buttons)
                QVERIFY(!button->isEnabled());
        }
    }
    openGroups();
    saveScreenshot(m_view.get(), QStringLiteral("filedelivery-read-only"));
}

void EnterpriseGlobalFileDeliveryViewTest::eachModeOpensItsFormAndRefusesWhatItsChecksRefuse()
{
    answer({});
    show(true, true);
    QVERIFY(loaded());
    openGroups();
    // Each mode gives the button that opens it, the sheet id the view should assign, a label the
    // form must show, and the refusal its checks should produce. The button is read through a
    // lambda, so the row is looked up only when that mode is reached.
    const struct
    {
        const char *name;
        std::function<QPushButton *()> button;
        std::string id;
        QString headline;
        QString refusal;
    } modes[] = {
        {"import-evidence", [this] { return m_view->importRows()[0].buttons[0]; }, "import-evidence-fir-1",
         QStringLiteral("登记文件外部证据"), QString::fromUtf8(kF18CheckB.data())},
        {"job-evidence", [this] { return m_view->jobRows()[0].buttons[0]; }, "job-evidence-trj-3",
         QStringLiteral("登记翻译供应商证据"), QString::fromUtf8(kF18CheckB.data())},
        {"finding", [this] { return m_view->jobRows()[1].buttons[1]; }, "finding-trj-4",
         QStringLiteral("登记术语发现"), QString::fromUtf8(kF18CheckA.data())},
        {"grant", [this] { return m_view->packageRows()[0].buttons[0]; }, "grant-pkg-2",
         QStringLiteral("创建交付授权"), QString::fromUtf8(kF18CheckA.data())},
        {"grant-control", [this] { return m_view->grantRows()[0].buttons[0]; }, "grant-control-gr-5",
         QStringLiteral("控制交付授权"), QString::fromUtf8(kF18CheckB.data())},
        {"create-import", [this] { return m_view->createImportButton(); }, "create-import",
         QStringLiteral("登记文件导入"), QString::fromUtf8(kF18CheckA.data())},
        {"create-job", [this] { return m_view->createJobButton(); }, "create-job",
         QStringLiteral("登记翻译作业"), QString::fromUtf8(kF18CheckA.data())},
        {"create-package", [this] { return m_view->createPackageButton(); }, "create-package",
         QStringLiteral("创建交付包"), QString::fromUtf8(kF18CheckA.data())},
    };
    // Ids join the mode and the record id, such as grant-control-gr-5 for grant gr-5; the create
    // modes carry no record id.
    for (const auto &mode : modes) {
        F18ActionForm *form = openForm(mode.button());
        QVERIFY2(form != nullptr, mode.name);
        QCOMPARE(m_view->sheet()->id(), mode.id);
        const QList<QLabel *> labels = form->findChildren<QLabel *>();
        QVERIFY(std::any_of(labels.begin(), labels.end(),
                            [&mode](const QLabel *label) { return label->text() == mode.headline; }));
        QCOMPARE(form->windowTitle(), QStringLiteral("F18 文件交付元数据"));
        saveScreenshot(form, QStringLiteral("filedelivery-form-%1").arg(QLatin1String(mode.name)));
        // Check A passes; the evidence modes then fail check B on the missing digests and link.
        type(form, "reference", "ref-1");
        type(form, "primarySHA", fd::kDigestA);
        // For modes expected to fail check A, the reference is retyped as the single character R,
        // which these modes refuse with the check A text; the others keep ref-1 and reach check B.
        if (mode.refusal == QString::fromUtf8(kF18CheckA.data()))
            type(form, "reference", "R");
        QTest::mouseClick(form->submitButton(), Qt::LeftButton);
        QCOMPARE(form->errorLabel()->text(), mode.refusal);
        QVERIFY(form->errorLabel()->isVisible());
        saveScreenshot(form, QStringLiteral("filedelivery-form-%1-refused").arg(QLatin1String(mode.name)));
        closeForm(form);
    }
    // No refused form ever reaches the service: the count is still the 9 GETs of the first load.
    QCOMPARE(m_store->service().requestCount("POST", kImports), 0u);
    QCOMPARE(m_store->service().requestCount(), 9u);
}

void EnterpriseGlobalFileDeliveryViewTest::aSendEmptiesTheLinkAndASuccessReloadsBeforeTheFormCloses()
{
    answer({});
    show(true, true);
    QVERIFY(loaded());
    openGroups();

    // A refused check keeps the link; a refused request empties it and keeps the form.
    F18ActionForm *form = openForm(m_view->grantRows()[0].buttons[0]);
    QVERIFY(form != nullptr);
    type(form, "reference", "rcpt-1");
    type(form, "primarySHA", fd::kDigestA);
    type(form, "secondSHA", fd::kDigestB);
    type(form, "thirdSHA", fd::kDigestC);
    type(form, "sourceURL", "https://provider.example.test/r#top");
    pick(qobject_cast<QComboBox *>(form->formView()->input("action")), 1);
    // The fragment in the link trips check B, and the refusal leaves the typed link in place.
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    QCOMPARE(form->errorLabel()->text(), QString::fromUtf8(kF18CheckB.data()));
    QCOMPARE(form->state().text("sourceURL"), std::string("https://provider.example.test/r#top"));
    type(form, "sourceURL", "https://provider.example.test/r");
    const std::string controls = kGlobal + "delivery-grants/gr-5/controls";
    // The controls PATCH for gr-5 answers 500, so the form must show the detail from that body.
    m_store->service().on("PATCH", controls, ScriptedResponse::json({{"detail", "授权版本已变化"}}, 500));
    m_store->service().clearRequests();
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    QTRY_COMPARE(form->errorLabel()->text(), QStringLiteral("授权版本已变化"));
    // A sent request empties the link in both the form state and its widget, while the reference
    // and the open form remain, with submit enabled again for a retry.
    QCOMPARE(form->state().text("sourceURL"), std::string());
    QCOMPARE(qobject_cast<QLineEdit *>(form->formView()->input("sourceURL"))->text(), QString());
    QCOMPARE(form->state().text("reference"), std::string("rcpt-1"));
    QCOMPARE(m_view->sheetView(), form);
    QVERIFY(form->submitButton()->isEnabled());
    // A failed write is not followed by a reload.
    QCOMPARE(getsSent().size(), 0u);
    // The body maps primarySHA to revocation_reason_sha256 and stamps the evidence with the fixed
    // clock instant in UTC ISO form.
    const json sent = m_store->service().lastRequest().json();
    QCOMPARE(sent["action"], json("revoke"));
    QCOMPARE(sent["revocation_reason_sha256"], json(fd::kDigestA));
    QCOMPARE(sent["evidence_references"][0]["evidence_kind"], json("receipt"));
    QCOMPARE(sent["evidence_references"][0]["occurred_at"], json("2026-03-01T08:00:00Z"));
    saveScreenshot(form, QStringLiteral("filedelivery-form-send-failed"));
    closeForm(form);

    // A job from a language into itself fails closed: nothing is sent.
    form = openForm(m_view->createJobButton());
    QVERIFY(form != nullptr);
    type(form, "reference", "job-new");
    type(form, "primarySHA", fd::kDigestB);
    // The source language is typed as en, and the form refuses the job with its fail-closed
    // message before any request is made.
    type(form, "sourceLanguage", "en");
    m_store->service().clearRequests();
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    QCOMPARE(form->errorLabel()->text(), QStringLiteral("缺少同项目有效关联对象，已失败关闭"));
    QVERIFY(form->submitButton()->isEnabled());
    QCOMPARE(m_store->service().requestCount(), 0u);
    closeForm(form);

    // A success: "提交" is off while the write is held, the register reloads with the new
    // package, and only then does the form close.
    form = openForm(m_view->createPackageButton());
    QVERIFY(form != nullptr);
    type(form, "reference", "pkg-new");
    type(form, "primarySHA", fd::kDigestB);
    DeliveryAnswers after;
    after.packages.push_back(withKeys(fd::kPackage, {{"id", "pkg-9"}, {"package_reference", "PKG-NEW"}}));
    // The POST answer is held, so the form can be checked while the write is pending; the answer
    // is the new package itself.
    HeldAnswer held(ScriptedResponse::json(after.packages.back()));
    m_store->service().on("POST", kPackages, held.handler());
    m_store->service().clearRequests();
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    QTRY_COMPARE(m_store->service().requestCount("POST", kPackages), 1u);
    QVERIFY(!form->submitButton()->isEnabled());
    // The package's first item points at fir-1, the import in the default data.
    QCOMPARE(m_store->service().lastRequest().json()["items"][0]["resource_id"], json("fir-1"));
    // The reload after the write finds three packages: the two defaults plus pkg-9.
    answer(after);
    // The QPointer turns null when the form is deleted, which is how the test sees it close.
    QPointer<F18ActionForm> watched(form);
    bool closedBeforeReloaded = false;
    // If the dialog finishes before the reloaded list holds three packages, the flag records it;
    // the test requires that it stays false.
    connect(form, &QDialog::finished, this,
            [this, &closedBeforeReloaded] { closedBeforeReloaded = m_view->lists().packages.size() != 3; });
    // Releasing lets the POST answer arrive; the view then reloads, and only after that closes the
    // form.
    held.release();
    QTRY_VERIFY(watched.isNull());
    QVERIFY(!closedBeforeReloaded);
    QCOMPARE(m_view->packageRows().size(), 3u);
    QCOMPARE(shownError(), QString());

    // "取消" during a held write: the write and the reload after it still run.
    form = openForm(m_view->createImportButton());
    QVERIFY(form != nullptr);
    type(form, "reference", "imp-new");
    type(form, "primarySHA", fd::kDigestC);
    // The import POST is held while the form is cancelled; releasing it afterwards must still
    // bring a reload of the imports.
    HeldAnswer heldImport(ScriptedResponse::json(fd::kImport));
    m_store->service().on("POST", kImports, heldImport.handler());
    m_store->service().clearRequests();
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    QTRY_COMPARE(m_store->service().requestCount("POST", kImports), 1u);
    closeForm(form);
    heldImport.release();
    QTRY_COMPARE(m_store->service().requestCount("GET", kImports), 1u);
    QVERIFY(loaded());
    // Requests were cleared before submit, so the first one recorded is the import POST; its
    // declared_file_format is report, a value the test never typed.
    QCOMPARE(m_store->service().requests().front().json()["declared_file_format"], json("report"));
}

CALDERWICK_SCREEN_TEST(EnterpriseGlobalFileDeliveryViewTest)
#include "EnterpriseGlobalFileDeliveryViewTest.moc"
