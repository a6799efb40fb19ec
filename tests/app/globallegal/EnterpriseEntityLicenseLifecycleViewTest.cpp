/*
 * Drives the entity-and-licence lifecycle view against a scripted HTTP service. Each test
 * registers answers for the entity and licence list endpoints, and sometimes a refusing or
 * succeeding write, then builds the view with or without write rights and waits for the model to
 * stop loading. It then checks rows, buttons, empty texts and editor sheets. The helpers share
 * m_view and the signed-in store, so answer must come before show, and show before any wait or
 * sheet lookup. Sheet tests follow one order: trip the sheet's own check with refusedByCheck, then
 * complete the form and let refusedByService confirm that a service refusal keeps the sheet open
 * without reloading.
 */
#include "Calderwick/globallegal/lifecycle/EnterpriseEntityLicenseLifecycleView.h"
#include "Calderwick/globallegal/lifecycle/EnterpriseEntityLicenseLifecycle.h"
#include "Calderwick/globallegal/lifecycle/LifecycleRowWidget.h"
#include "Calderwick/globallegal/lifecycle/LifecycleTransitionForm.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/registers/RegisterFormView.h"
#include "Calderwick/registers/RegisterScreenModel.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/core/globallegal/GlobalLegalFixtures.h"
#include "tests/support/StandInAnswers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;
using nlohmann::json;
using stand_in::ScriptedResponse;

namespace {

// Paths are built by concatenation onto kAPI, and both lists sit under project 'proj-1', the same
// project that show passes to the view.
const std::string kLegal = stand_in::kAPI + "/company/global-legal/";
const std::string kEntityList = kLegal + "projects/proj-1/entities";
const std::string kLicenseList = kLegal + "projects/proj-1/licenses";

// Copies the fixture entity and sets its id and a name derived from it, so id 'en-2' gives the
// title '实体 en-2'. It then applies changes as a JSON merge patch, so changes can still override id
// or name, and a null value deletes its key instead of storing null.
json entityRecord(const std::string &id, const json &changes = json::object())
{
    json record = stand_in::globallegalfixtures::kEntity;
    record["id"] = id;
    record["entity_name"] = "实体 " + id;
    record.merge_patch(changes);
    return record;
}

// Same as entityRecord for the licence fixture, deriving 'title' from the id, so 'li-1' gives '许可
// li-1'.
json licenseRecord(const std::string &id, const json &changes = json::object())
{
    json record = stand_in::globallegalfixtures::kLicense;
    record["id"] = id;
    record["title"] = "许可 " + id;
    record.merge_patch(changes);
    return record;
}

// Under merge_patch this null removes source_pack_id from the record altogether, so patched
// records reach the view with no pack and show its missing-pack lines and warnings.
const json kNoPack = {{"source_pack_id", nullptr}};

} // namespace

// Each slot starts from a signed-in store, and cleanupScreen destroys the view, so no view or
// sheet survives into the next slot.
class EnterpriseEntityLicenseLifecycleViewTest : public ScreenTest
{
    Q_OBJECT

protected:
    void initScreen() override { QVERIFY(m_store->signIn()); }
    void cleanupScreen() override { m_view.reset(); }

    // Registers the GET answers for both lists. The delays default to zero and let one list stay
    // loading, for example 400 ms on entities keeps the spinner up long enough to capture. Calling
    // it again changes what later requests receive, which the supersession test relies on.
    void answer(const json &entities, const json &licenses, std::chrono::milliseconds entityDelay = {},
                std::chrono::milliseconds licenseDelay = {})
    {
        ScriptedResponse entityAnswer = ScriptedResponse::json(entities);
        entityAnswer.delay = entityDelay;
        m_store->service().on("GET", kEntityList, entityAnswer);
        ScriptedResponse licenseAnswer = ScriptedResponse::json(licenses);
        licenseAnswer.delay = licenseDelay;
        m_store->service().on("GET", kLicenseList, licenseAnswer);
    }

    // Builds a fresh view for 'proj-1' with the given write right and l0 set, sized 720 by 560,
    // and fails unless it becomes active. The actions come from the store's model, so sign-in must
    // already have happened.
    void show(bool canMutate, std::set<std::string> l0 = {})
    {
        m_view = std::make_unique<EnterpriseEntityLicenseLifecycleView>(
            "proj-1", std::move(l0), canMutate, enterpriseGlobalLegalLifecycleActions(*m_store->model()));
        m_view->resize(720, 560);
        QVERIFY(showActive(m_view.get()));
    }

    // Polls with QTest::qWaitFor until the model stops loading and returns false if the default
    // timeout passes first, so callers wrap it in QVERIFY.
    bool loaded() const
    {
        return QTest::qWaitFor([this] { return !m_view->model()->isLoading(); });
    }

    // Counts are cumulative since the store was created, so tests compare them with a value taken
    // earlier or with running totals such as 3.
    std::size_t requests(const std::string &method, const std::string &path) const
    {
        return m_store->service().requestCount(method, path);
    }

    // Collects each row's title text in row order, so a whole list can be compared in one
    // QCOMPARE.
    static QStringList titles(const std::vector<LifecycleRowWidget *> &rows)
    {
        QStringList list;
        for (const LifecycleRowWidget *row : rows)
            list << row->titleLabel()->text();
        return list;
    }

    // Collects the texts of a row's detail labels in order, which lets tests check both how many
    // lines there are and which one is last.
    static QStringList lines(const LifecycleRowWidget *row)
    {
        QStringList list;
        for (const QLabel *label : row->lineLabels())
            list << label->text();
        return list;
    }

    // Needs the sheet to exist and also be visible. It returns null on timeout, so callers can
    // QVERIFY the result instead of dereferencing a missing sheet.
    RegisterEditorSheet *openedSheet()
    {
        if (!QTest::qWaitFor([this] { return m_view->sheet() != nullptr && m_view->sheet()->isVisible(); }))
            return nullptr;
        return m_view->sheet();
    }

    // qobject_cast yields null when the input under key is not a QLineEdit.
    QLineEdit *line(RegisterEditorSheet *sheet, const char *key) const
    {
        return qobject_cast<QLineEdit *>(sheet->form()->input(key));
    }

    /// Presses the confirm button, expects `message` and no request sent.
    void refusedByCheck(RegisterEditorSheet *sheet, const QString &message)
    {
        // Takes the total over every method and path, so any request at all, not only the write,
        // would fail the final comparison.
        const std::size_t sent = m_store->service().requestCount();
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QCOMPARE(sheet->errorLine()->text(), message);
        QVERIFY(sheet->errorLine()->isVisible());
        // The button staying enabled shows the sheet did not enter a sending state.
        QVERIFY(sheet->confirmButton()->isEnabled());
        // Gives a queued request 50 ms to go out before the count is compared again.
        QTest::qWait(50);
        QCOMPARE(m_store->service().requestCount(), sent);
    }

    /// Presses the confirm button against a refusing service: the sheet stays with the
    /// service's message and the lists are not asked for again.
    void refusedByService(RegisterEditorSheet *sheet)
    {
        // Only entity list GETs are counted, because a successful write reloads the lists and a
        // refused one must not.
        const std::size_t entityLists = requests("GET", kEntityList);
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        // Polls because the refusal arrives asynchronously; the confirm button turning enabled
        // again marks the end of the request.
        QTRY_VERIFY(sheet->errorLine()->isVisible() && sheet->confirmButton()->isEnabled());
        QVERIFY(!sheet->errorLine()->text().isEmpty());
        // The view must still hold this same sheet object, not one that was closed and reopened.
        QVERIFY(m_view->sheet() == sheet);
        QTest::qWait(50);
        QCOMPARE(requests("GET", kEntityList), entityLists);
    }

    // Owned by the fixture, replaced by each show and reset in cleanupScreen.
    std::unique_ptr<EnterpriseEntityLicenseLifecycleView> m_view;

private slots:
    // Entities arrive after 400 ms, so the loading state can be seen before the empty state. The
    // licence create button is disabled in both states, and once loading ends its tooltip asks for
    // an entity first.
    void theEmptyTextsShowOnlyOnceTheLoadHasEnded()
    {
        answer(json::array(), json::array(), std::chrono::milliseconds(400));
        show(true);
        // QTRY because the spinner may only appear after the event loop has run once the view is
        // shown.
        QTRY_VERIFY(m_view->spinner()->isVisible());
        QVERIFY(!m_view->entityEmptyText()->isVisible());
        QVERIFY(!m_view->licenseEmptyText()->isVisible());
        QVERIFY(!m_view->createLicenseButton()->isEnabled());
        saveScreenshot(m_view.get(), QStringLiteral("entity-license-loading"));
        QVERIFY(loaded());
        QVERIFY(!m_view->spinner()->isVisible());
        QCOMPARE(m_view->entityEmptyText()->text(), QStringLiteral("暂无海外实体"));
        QVERIFY(m_view->entityEmptyText()->isVisible());
        QCOMPARE(m_view->licenseEmptyText()->text(), QStringLiteral("暂无许可证台账"));
        QVERIFY(m_view->licenseEmptyText()->isVisible());
        QVERIFY(m_view->createEntityButton()->isEnabled());
        QVERIFY(!m_view->createLicenseButton()->isEnabled());
        QCOMPARE(m_view->createLicenseButton()->toolTip(), QStringLiteral("请先建立海外实体"));
        saveScreenshot(m_view.get(), QStringLiteral("entity-license-empty"));
    }

    // Two entities and two licences, where the second of each has no pack.
    void rowsShowTheirLinesAndTheNotesOfMissingPacks()
    {
        answer(json::array({entityRecord("en-1"), entityRecord("en-2", kNoPack)}),
               json::array({licenseRecord("li-1", {{"status", "active"}}), licenseRecord("li-2", kNoPack)}));
        show(true);
        QVERIFY(loaded());
        QCOMPARE(titles(m_view->entityRows()),
                 QStringList({QStringLiteral("实体 en-1"), QStringLiteral("实体 en-2")}));
        QCOMPARE(titles(m_view->licenseRows()),
                 QStringList({QStringLiteral("许可 li-1"), QStringLiteral("许可 li-2")}));
        QVERIFY(m_view->entityRows().front()->isVisible());
        // An entity with a pack shows two lines, while en-2 without one ends with the missing-pack
        // note.
        QCOMPARE(lines(m_view->entityRows().at(0)).size(), 2);
        QCOMPARE(lines(m_view->entityRows().at(1)).last(),
                 QStringLiteral("当前无有效辖区包，只能维持规划/复核状态。"));
        // The exact texts come from the fixture licence with status 'active' as the view formats
        // it.
        QCOMPARE(lines(m_view->licenseRows().at(0)),
                 QStringList({QStringLiteral("business_licence · SG · 已生效 · v1"),
                              QStringLiteral("续期提前 -5 天提醒")}));
        QCOMPARE(lines(m_view->licenseRows().at(1)).last(),
                 QStringLiteral("无有效辖区包，不允许标记为生效。"));
        QVERIFY(!m_view->entityEmptyText()->isVisible() && !m_view->licenseEmptyText()->isVisible());
        // With at least one entity listed, the licence button is enabled and its tooltip changes.
        QVERIFY(m_view->createLicenseButton()->isEnabled());
        QCOMPARE(m_view->createLicenseButton()->toolTip(), QStringLiteral("为已建实体登记许可证"));
        // Rows without a pack still get an update button when writing is allowed.
        QVERIFY(m_view->entityRows().at(1)->updateButton() != nullptr);
        QVERIFY(m_view->licenseRows().at(1)->updateButton() != nullptr);
        saveScreenshot(m_view.get(), QStringLiteral("entity-license-rows"));
    }

    // Without the right to mutate, the create buttons and row update buttons are not built at all,
    // so their accessors return null rather than hidden widgets.
    void readOnlyShowsRowsWithoutButtons()
    {
        answer(json::array({entityRecord("en-1", kNoPack)}), json::array({licenseRecord("li-1")}));
        show(false);
        QVERIFY(loaded());
        QVERIFY(m_view->createEntityButton() == nullptr);
        QVERIFY(m_view->createLicenseButton() == nullptr);
        QVERIFY(m_view->entityRows().front()->updateButton() == nullptr);
        QVERIFY(m_view->licenseRows().front()->updateButton() == nullptr);
        // The pack-less entity shows three lines, one more than the entity with a pack in the test
        // above.
        QCOMPARE(lines(m_view->entityRows().front()).size(), 3);
        saveScreenshot(m_view.get(), QStringLiteral("entity-license-read-only"));
    }

    // After a good first load, the entity list is scripted to fail with 500 and the model is
    // reloaded directly.
    void aFailedEntityListAsksForNoLicencesAndKeepsBothLists()
    {
        answer(json::array({entityRecord("en-1")}), json::array({licenseRecord("li-1")}));
        show(true);
        QVERIFY(loaded());
        const std::size_t licenseLists = requests("GET", kLicenseList);
        m_store->service().on("GET", kEntityList, ScriptedResponse::json({{"detail", "boom"}}, 500));
        m_view->model()->load();
        QVERIFY(loaded());
        QTRY_VERIFY(m_view->errorLine()->isVisible());
        QVERIFY(!m_view->errorLine()->text().isEmpty());
        // The licence list is only requested after entities succeed, so its count stays the same,
        // and the rows from the first load stay on screen.
        QCOMPARE(requests("GET", kLicenseList), licenseLists);
        QCOMPARE(titles(m_view->entityRows()), QStringList({QStringLiteral("实体 en-1")}));
        QCOMPARE(titles(m_view->licenseRows()), QStringList({QStringLiteral("许可 li-1")}));
        saveScreenshot(m_view.get(), QStringLiteral("entity-license-failed-load"));
    }

    // l0 holds 'sg'. The reference is typed in lower case and the jurisdiction padded with spaces,
    // and the name is left out, so the sheet's own check refuses; the typed reference survives
    // that refusal.
    void entityCreateAppliesTheL0RuleAndIsRefusedByItsCheckOrTheService()
    {
        answer(json::array(), json::array());
        m_store->service().on("POST", kEntityList,
                              ScriptedResponse::json({{"detail", "duplicate"}, {"code", "conflict"}}, 409));
        show(true, {"sg"});
        QVERIFY(loaded());
        QTest::mouseClick(m_view->createEntityButton(), Qt::LeftButton);
        RegisterEditorSheet *sheet = openedSheet();
        QVERIFY(sheet != nullptr);
        QCOMPARE(sheet->windowTitle(), QStringLiteral("新增海外实体"));
        QVERIFY(sheet->minimumWidth() == 620 && sheet->minimumHeight() == 620);
        typeText(sheet->form()->input(entitylicense::kReference), QStringLiteral("ent-sg-1"));
        typeText(sheet->form()->input(entitylicense::kJurisdiction), QStringLiteral(" sg "));
        refusedByCheck(sheet, QStringLiteral("请填写实体编号、名称和司法辖区代码。"));
        QCOMPARE(line(sheet, entitylicense::kReference)->text(), QStringLiteral("ent-sg-1"));
        saveScreenshot(sheet, QStringLiteral("entity-create-refused-check"));
        typeText(sheet->form()->input(entitylicense::kName), QStringLiteral("Example Pte. Ltd."));
        auto *requirement =
            qobject_cast<QComboBox *>(sheet->form()->input(entitylicense::kLocalRepresentative));
        pick(requirement, requirement->findData(QStringLiteral("required")));
        // Now that the name is filled in, the POST reaches the service and gets the scripted 409.
        refusedByService(sheet);
        const json body = m_store->service().lastRequest().json();
        // The sent body shows the normalisation: ' sg ' becomes 'SG' and 'ent-sg-1' becomes
        // 'ENT-SG-1'. Although 'required' was picked, the body carries 'information_insufficient'
        // for this SG entity with l0 set to {"sg"}.
        QCOMPARE(body.at("jurisdiction_code"), "SG");
        QCOMPARE(body.at("entity_reference"), "ENT-SG-1");
        QCOMPARE(body.at("local_representative_requirement"), "information_insufficient");
        saveScreenshot(sheet, QStringLiteral("entity-create-refused-service"));
    }

    // An entity without a pack opens its transition sheet showing a warning. Choosing 'active' is
    // refused on the client even with a valid digest, and 'suspended' passes the check and reaches
    // the scripted 409.
    void entityTransitionWarnsWithoutAPackAndIsRefusedByItsCheckOrTheService()
    {
        answer(json::array({entityRecord("en-1", kNoPack)}), json::array());
        m_store->service().on("PATCH", kLegal + "entities/en-1/status",
                              ScriptedResponse::json({{"detail", "stale"}, {"code", "conflict"}}, 409));
        show(true);
        QVERIFY(loaded());
        QTest::mouseClick(m_view->entityRows().front()->updateButton(), Qt::LeftButton);
        RegisterEditorSheet *sheet = openedSheet();
        QVERIFY(sheet != nullptr);
        QCOMPARE(sheet->windowTitle(), QStringLiteral("更新海外实体"));
        QCOMPARE(sheet->confirmButton()->text(), QStringLiteral("更新"));
        QVERIFY(sheet->minimumWidth() == 600 && sheet->minimumHeight() == 430);
        QVERIFY(!sheet->errorLine()->isVisible());
        // The loop below searches every label for the visible warning text, because the warning
        // has no accessor of its own.
        QVERIFY(sheet->findChildren<QLabel *>().size() > 0);
        bool warned = false;
        for (const QLabel *label : sheet->findChildren<QLabel *>())
            warned = warned ||
                     (label->text() == QStringLiteral("当前无有效辖区包，不能激活。") && label->isVisible());
        QVERIFY(warned);
        auto *status = qobject_cast<QComboBox *>(sheet->form()->input(lifecycle::kTargetStatus));
        // Six target statuses are offered for an entity, against eight in the licence transition
        // test.
        QCOMPARE(status->count(), 6);
        pick(status, status->findData(QStringLiteral("active")));
        typeText(sheet->form()->input(lifecycle::kEvidenceSHA),
                 QString::fromUtf8(stand_in::globallegalfixtures::kDigest));
        refusedByCheck(sheet, QStringLiteral("无有效辖区包，不能激活实体。"));
        saveScreenshot(sheet, QStringLiteral("entity-transition-refused-check"));
        pick(status, status->findData(QStringLiteral("suspended")));
        refusedByService(sheet);
        QCOMPARE(m_store->service().lastRequest().json().at("target_status"), "suspended");
        saveScreenshot(sheet, QStringLiteral("entity-transition-refused-service"));
    }

    // The second entity is in JP and is the one whose licence POST is scripted to answer 409.
    void licenceCreateOffersTheEntitiesAndIsRefusedByItsCheckOrTheService()
    {
        answer(json::array({entityRecord("en-1"), entityRecord("en-2", {{"jurisdiction_code", "JP"}})}),
               json::array());
        m_store->service().on("POST", kLegal + "entities/en-2/licenses",
                              ScriptedResponse::json({{"detail", "duplicate"}, {"code", "conflict"}}, 409));
        show(true);
        QVERIFY(loaded());
        QTest::mouseClick(m_view->createLicenseButton(), Qt::LeftButton);
        RegisterEditorSheet *sheet = openedSheet();
        QVERIFY(sheet != nullptr);
        QCOMPARE(sheet->windowTitle(), QStringLiteral("新增许可证"));
        QVERIFY(sheet->minimumWidth() == 620 && sheet->minimumHeight() == 600);
        auto *owner = qobject_cast<QComboBox *>(sheet->form()->input(entitylicense::kEntityID));
        // Both entities are offered, labelled with name and jurisdiction code, and the first,
        // en-1, is preselected.
        QCOMPARE(owner->count(), 2);
        QCOMPARE(owner->itemText(1), QStringLiteral("实体 en-2 · JP"));
        QCOMPARE(owner->currentData().toString(), QStringLiteral("en-1"));
        auto *renewal = qobject_cast<QSpinBox *>(sheet->form()->input(entitylicense::kRenewalDays));
        // Renewal defaults to 90 within 1 to 730, and the spin box wraps the number in reminder
        // text.
        QCOMPARE(renewal->value(), 90);
        QCOMPARE(renewal->text(), QStringLiteral("提前 90 天提醒"));
        QVERIFY(renewal->minimum() == 1 && renewal->maximum() == 730);
        typeText(sheet->form()->input(entitylicense::kTitle), QStringLiteral("贸易许可"));
        // A title alone fails the check, because the type is required as well.
        refusedByCheck(sheet, QStringLiteral("请填写许可证类型和名称。"));
        saveScreenshot(sheet, QStringLiteral("license-create-refused-check"));
        // Index 1 selects en-2, so the POST goes to the en-2 licence path with its scripted 409.
        pick(owner, 1);
        typeText(sheet->form()->input(entitylicense::kLicenseType), QStringLiteral("business_licence"));
        refusedByService(sheet);
        const json body = m_store->service().lastRequest().json();
        // Fields left untouched are sent as defaults: 90 renewal days and an empty conditions
        // array.
        QCOMPARE(body.at("renewal_notice_days"), 90);
        QCOMPARE(body.at("conditions"), json::array());
        saveScreenshot(sheet, QStringLiteral("license-create-refused-service"));
    }

    void licenceTransitionPrefillsItsDatesAndIsRefusedByItsCheckOrTheService()
    {
        // The licence record is at version 6, which the write must send back as expected_version.
        answer(json::array({entityRecord("en-1")}), json::array({licenseRecord("li-1", {{"version", 6}})}));
        m_store->service().on("PATCH", kLegal + "licenses/li-1/status",
                              ScriptedResponse::json({{"detail", "stale"}, {"code", "conflict"}}, 409));
        show(true);
        QVERIFY(loaded());
        QTest::mouseClick(m_view->licenseRows().front()->updateButton(), Qt::LeftButton);
        RegisterEditorSheet *sheet = openedSheet();
        QVERIFY(sheet != nullptr);
        QCOMPARE(sheet->windowTitle(), QStringLiteral("更新许可证"));
        QVERIFY(sheet->minimumWidth() == 600 && sheet->minimumHeight() == 500);
        // Both dates are prefilled from the fixture licence record.
        QCOMPARE(line(sheet, entitylicense::kIssueDate)->text(), QStringLiteral("2024-06-01"));
        QCOMPARE(line(sheet, entitylicense::kExpiryDate)->text(), QStringLiteral("2025-05-31"));
        auto *status = qobject_cast<QComboBox *>(sheet->form()->input(lifecycle::kTargetStatus));
        QCOMPARE(status->count(), 8);
        pick(status, status->findData(QStringLiteral("active")));
        // Activation with no evidence digest is refused before any request is sent.
        refusedByCheck(sheet, QStringLiteral("激活许可证必须提交复核证据 SHA-256。"));
        saveScreenshot(sheet, QStringLiteral("license-transition-refused-check"));
        // An upper-case digest is typed. The body carries the fixture digest as given, while the
        // field keeps showing the upper-case text.
        const QString upper = QString::fromUtf8(stand_in::globallegalfixtures::kDigest).toUpper();
        typeText(sheet->form()->input(lifecycle::kEvidenceSHA), upper);
        // Clearing the expiry date makes the body leave out expiry_date instead of sending it
        // empty, while issue_date keeps its prefilled value.
        line(sheet, entitylicense::kExpiryDate)->selectAll();
        QTest::keyClick(line(sheet, entitylicense::kExpiryDate), Qt::Key_Backspace);
        refusedByService(sheet);
        const json body = m_store->service().lastRequest().json();
        QCOMPARE(body.at("evidence_refs"),
                 json::array({{{"sha256", stand_in::globallegalfixtures::kDigest}}}));
        QCOMPARE(body.at("expected_version"), 6);
        QVERIFY(!body.contains("expiry_date"));
        QCOMPARE(body.at("issue_date"), "2024-06-01");
        QCOMPARE(line(sheet, lifecycle::kEvidenceSHA)->text(), upper);
        saveScreenshot(sheet, QStringLiteral("license-transition-refused-service"));
    }

    // The licence transition sheet is opened first. While it is open, a reload is started whose
    // licence answer is delayed 600 ms, and then the write succeeds and triggers its own reload.
    void aWriteReloadsBothListsAndDropsTheLoadItSuperseded()
    {
        answer(json::array({entityRecord("en-1")}), json::array({licenseRecord("li-1")}));
        m_store->service().on("PATCH", kLegal + "licenses/li-1/status",
                              ScriptedResponse::json(licenseRecord("li-1")));
        show(true);
        QVERIFY(loaded());
        m_view->openLicenseTransition(0);
        RegisterEditorSheet *sheet = openedSheet();
        QVERIFY(sheet != nullptr);
        QPointer<RegisterEditorSheet> watched(sheet);
        // A load still running when the write returns: its late licences must not show.
        answer(json::array({entityRecord("en-1")}), json::array({licenseRecord("stale")}), {},
               std::chrono::milliseconds(600));
        m_view->model()->load();
        // Waits until the delayed licence request has actually been sent, the second licence GET,
        // so its stale answer is in flight when the write goes out.
        QTRY_COMPARE(requests("GET", kLicenseList), 2u);
        // Re-registering now means the reload after the write receives en-2 and li-2, while the
        // request already in flight keeps its stale answer.
        answer(json::array({entityRecord("en-1"), entityRecord("en-2")}),
               json::array({licenseRecord("li-2")}));
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        // The QPointer turns null once the sheet is deleted, which shows that a successful write
        // closes it.
        QTRY_VERIFY(watched.isNull());
        QTRY_COMPARE(titles(m_view->licenseRows()), QStringList({QStringLiteral("许可 li-2")}));
        QCOMPARE(titles(m_view->entityRows()),
                 QStringList({QStringLiteral("实体 en-1"), QStringLiteral("实体 en-2")}));
        QVERIFY(!m_view->spinner()->isVisible());
        // 800 ms is longer than the 600 ms delay, so the stale licences have arrived by now and
        // must have been dropped.
        QTest::qWait(800);
        QCOMPARE(titles(m_view->licenseRows()), QStringList({QStringLiteral("许可 li-2")}));
        // Three GETs of each list: the first load, the manual reload, and the reload after the
        // write.
        QCOMPARE(requests("GET", kEntityList), 3u);
        QCOMPARE(requests("GET", kLicenseList), 3u);
    }
};

// Registers the fixture with the screen test runner; the .moc include supplies the Q_OBJECT code
// for a class defined in this .cpp.
CALDERWICK_SCREEN_TEST(EnterpriseEntityLicenseLifecycleViewTest)
#include "EnterpriseEntityLicenseLifecycleViewTest.moc"
