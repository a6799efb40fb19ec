/*
 * Widget tests for the IP register screen, run against a scripted HTTP service in the test store.
 * They cover read and write permission, when the create buttons are enabled, partial load
 * failures, both editor modes, checks that refuse a save, exact request bodies, the reload after a
 * save, conflicts and history. Tests script GET answers for the six project lists, build the view
 * with `show()` and wait for `loadEnded`. They then inspect widgets and `requestsTo`, the
 * service's per-path request count. `cleanupScreen` destroys the view after each test so the next
 * `show()` starts fresh. Two tests bypass the view and drive `RegisterScreenModel` or `buildWrite`
 * directly.
 */
#include "Calderwick/globallegal/ip/EnterpriseGlobalIPView.h"
#include "Calderwick/globallegal/ip/EnterpriseGlobalIPActions.h"
#include "Calderwick/globallegal/ip/EnterpriseGlobalIPRegister.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/registers/RegisterEditorSheet.h"
#include "Calderwick/registers/RegisterFormView.h"
#include "Calderwick/registers/RegisterHistorySheet.h"
#include "Calderwick/registers/RegisterRowDelegate.h"
#include "Calderwick/registers/RegisterRowListModel.h"
#include "Calderwick/registers/RegisterScreenModel.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/app/globallegal/IPTestRecords.h"
#include "tests/app/globallegal/RegisterScreenTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;
using stand_in::ScriptedResponse;

namespace ip = calderwick::f10test;

class EnterpriseGlobalIPViewTest : public ScreenTest
{
    Q_OBJECT

protected:
    // List paths sit under projects/proj-1. The reassess and revisions paths used later hang off
    // `kRoot` with the record id and no project segment.
    static inline const std::string kRoot = stand_in::kAPI + "/company/global-legal/";
    static inline const std::string kProject = kRoot + "projects/proj-1/";
    static inline const std::string kAssets = kProject + "intellectual-property-assets";
    static inline const std::string kProtections = kProject + "ip-protection-actions";
    static inline const std::string kTechnologies = kProject + "technology-license-reviews";
    static inline const std::string kEnforcements = kProject + "ip-enforcement-matters";
    static inline const std::string kEntities = kProject + "entities";
    static inline const std::string kContracts = kProject + "contracts";
    /// The six lists in load order.
    static inline const std::vector<std::string> kLists = {kAssets,       kProtections, kTechnologies,
                                                           kEnforcements, kEntities,    kContracts};

    // Converts UTF-8 `std::string` text for `QCOMPARE` against `QString`.
    static QString qs(const std::string &text) { return QString::fromStdString(text); }

    // Each test needs a signed-in store before any view is built.
    void initScreen() override { QVERIFY(m_store->signIn()); }
    void cleanupScreen() override { m_view.reset(); }

    // Scripts a GET answer for `path`. A later call for the same path is what later requests get,
    // as the reload test relies on.
    void answer(const std::string &path, const ip::json &records, int status = 200)
    {
        m_store->service().on("GET", path, ScriptedResponse::json(records, status));
    }

    /// One record of each kind (the given assets first), two entities, one contract.
    void answerAll(const ip::json &assets = ip::json::array({ip::asset("a1")}))
    {
        answer(kAssets, assets);
        answer(kProtections, ip::json::array({ip::protection("p1")}));
        answer(kTechnologies, ip::json::array({ip::technology("t1")}));
        answer(kEnforcements, ip::json::array({ip::enforcement("m1")}));
        answer(kEntities, ip::json::array({ip::entity("e1"), ip::entity("e2")}));
        answer(kContracts, ip::json::array({ip::contract("c1")}));
    }

    // Builds the view for "proj-1" with real actions over the store's model. Its load starts on
    // its own, so callers wait with `loadEnded`.
    void show(bool canRead, bool canWrite)
    {
        m_view = std::make_unique<EnterpriseGlobalIPView>("proj-1", canRead, canWrite,
                                                          enterpriseGlobalIPActions(*m_store->model()));
        m_view->resize(860, 640);
        QVERIFY(showActive(m_view.get()));
    }

    std::size_t requestsTo(const std::string &path, const char *method = "GET") const
    {
        return m_store->service().requestCount(method, path);
    }

    // With no row it clicks the kind's create button. With a row it clicks that row's reassess
    // button. It returns the open sheet or null.
    RegisterEditorSheet *openEditor(F10Kind kind, std::optional<int> row = std::nullopt)
    {
        return registertest::clickEditorOpen(*m_view, static_cast<std::size_t>(kind), row);
    }

    std::unique_ptr<EnterpriseGlobalIPView> m_view;

private slots:
    // Without read permission, only the lock panel and notice are built: no create buttons and no
    // list. A direct `load()` still sends nothing to any of the six lists.
    void withoutReadPermissionShowsThePanelAlone()
    {
        answerAll();
        show(false, true);
        QVERIFY(m_view->lockPlaceholder() != nullptr);
        QCOMPARE(m_view->lockPlaceholder()->titleLabel()->text(), QStringLiteral("无 F10 读取权限"));
        QCOMPARE(m_view->lockPlaceholder()->descriptionLabel()->text(),
                 QStringLiteral("企业子账号不会请求知识产权治理接口。"));
        QVERIFY(m_view->notice()->isVisible());
        QVERIFY(m_view->createButton(0) == nullptr);
        QVERIFY(m_view->listView() == nullptr);
        m_view->model()->load();
        // Gives any wrongly sent request time to be counted before the zero counts are compared.
        QTest::qWait(50);
        for (const std::string &path : kLists)
            QCOMPARE(requestsTo(path), 0u);
        QVERIFY(m_view->model()->isEmpty());
        saveScreenshot(m_view.get(), QStringLiteral("ip-no-read"));
    }

    // Write off: every create button is disabled and rows offer no reassess button, but the
    // history button still opens its sheet.
    void readOnlyOffersHistoryAlone()
    {
        answerAll();
        show(true, false);
        QVERIFY(registertest::loadEnded(*m_view));
        for (std::size_t kind = 0; kind < 4; ++kind)
            QVERIFY(!m_view->createButton(kind)->isEnabled());
        QVERIFY(!m_view->rowDelegate()->reassessOffered());
        // Listed texts follow kind order: asset, protection, technology, enforcement.
        QCOMPARE(registertest::listedTexts(*m_view),
                 registertest::utf8List({"资产 a1", "行动 p1", "许可 t1", "维权 m1"}));
        registertest::clickRowButton(*m_view, 0, RegisterRowDelegate::Button::History);
        QTRY_VERIFY(m_view->historySheet() != nullptr);
        m_view->historySheet()->reject();
        saveScreenshot(m_view.get(), QStringLiteral("ip-read-only"));
    }

    // Which create buttons are on: write alone for an asset, a loaded asset for an action or a
    // matter, two entities for a licence review.
    void createButtonsFollowWriteAssetsAndEntities()
    {
        // Runs the screen model without widgets, over an in-memory register, for each mix of write
        // permission, asset count and entity count.
        struct Case
        {
            bool canWrite;
            int assets;
            int entities;
            std::vector<bool> enabled;
        };
        // `enabled` is in kind order. Asset needs write only. Protection and enforcement also need
        // at least one asset. Technology needs two entities, so `{true, 0, 1}` leaves only the
        // asset button on.
        const Case cases[] = {
            {false, 1, 2, {false, false, false, false}}, {true, 0, 1, {true, false, false, false}},
            {true, 1, 1, {true, true, false, true}},     {true, 0, 2, {true, false, true, false}},
            {true, 1, 2, {true, true, true, true}},      {false, 0, 1, {false, false, false, false}},
        };
        for (const Case &c : cases) {
            ip::InMemoryRegister service;
            service.answers["assets"] = ip::json::array();
            for (int index = 0; index < c.assets; ++index)
                service.answers["assets"].push_back(ip::asset("a" + std::to_string(index)));
            service.answers["entities"] = ip::json::array();
            for (int index = 0; index < c.entities; ++index)
                service.answers["entities"].push_back(ip::entity("e" + std::to_string(index)));
            RegisterScreenModel model(enterpriseGlobalIPDescription(ip::inMemoryIP(service)), "proj-1", true,
                                      c.canWrite);
            model.load();
            // `load()` finishes asynchronously, so the model's state is read only after loading
            // ends.
            QTRY_VERIFY(!model.isLoading());
            for (std::size_t kind = 0; kind < 4; ++kind)
                QCOMPARE(model.canCreate(kind), c.enabled[kind]);
        }
    }

    // `answerAll` still answers two entities, so technology create stays on while the kinds that
    // need an asset stay off.
    void anEmptyRegisterShowsItsPanelOnceLoaded()
    {
        answerAll(ip::json::array());
        answer(kProtections, ip::json::array());
        answer(kTechnologies, ip::json::array());
        answer(kEnforcements, ip::json::array());
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        QTRY_VERIFY(m_view->emptyPlaceholder()->isVisible());
        QCOMPARE(m_view->emptyPlaceholder()->titleLabel()->text(), QStringLiteral("尚无 F10 受控台账"));
        QVERIFY(m_view->createButton(0)->isEnabled());
        QVERIFY(!m_view->createButton(1)->isEnabled());
        QVERIFY(m_view->createButton(2)->isEnabled());
        QVERIFY(!m_view->createButton(3)->isEnabled());
        saveScreenshot(m_view.get(), QStringLiteral("ip-empty"));
    }

    void rowsWithAnAlarmStayUsable()
    {
        answerAll(ip::json::array({ip::asset("a1", {{"status", "review_required"}, {"version", 12}}),
                                   ip::asset("a2", {{"legal_clearance_granted", true}})}));
        answer(kProtections, ip::json::array({ip::protection("p1", {{"action_reference", "PA-1"},
                                                                    {"action_type", "clearance_search"},
                                                                    {"customs_recordal_completed", true}})}));
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        const RegisterRowListModel *model = m_view->listModel();
        // Five rows: a1, a2, p1, t1, m1. Row 1 alarms from `legal_clearance_granted` and row 2
        // from `customs_recordal_completed`.
        QCOMPARE(model->rowCount(), 5);
        const bool alarms[] = {false, true, true, false, false};
        for (int row = 0; row < model->rowCount(); ++row)
            QCOMPARE(model->index(row).data(RegisterRowListModel::AlarmRole).toBool(), alarms[row]);
        QCOMPARE(model->index(0).data(RegisterRowListModel::VersionRole).toString(),
                 QStringLiteral("v12 · 仅人工复核"));
        QCOMPARE(model->index(0).data(RegisterRowListModel::StatusRole).toString(),
                 QStringLiteral("待人工复核"));
        QCOMPARE(model->index(2).data(RegisterRowListModel::FactsRole).toString(),
                 QStringLiteral("PA-1 · clearance_search · 资产 a1"));
        saveScreenshot(m_view.get(), QStringLiteral("ip-alarms"));
        // Row 2 carries an alarm but still opens its reassessment editor.
        RegisterEditorSheet *sheet = openEditor(F10Kind::Protection, 2);
        QVERIFY(sheet != nullptr);
        QCOMPARE(sheet->windowTitle(), QStringLiteral("复评行动编号"));
        sheet->reject();
    }

    void aFailingListKeepsTheLaterListsAndAsksNoLookup()
    {
        answerAll();
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        // After a first full load, assets change to a2, protections fail with 500 and technologies
        // change to t2.
        answer(kAssets, ip::json::array({ip::asset("a2")}));
        answer(kProtections, {{"detail", "boom"}}, 500);
        answer(kTechnologies, ip::json::array({ip::technology("t2")}));
        const std::size_t entities = requestsTo(kEntities);
        const std::size_t contracts = requestsTo(kContracts);
        m_view->model()->load();
        QVERIFY(registertest::loadEnded(*m_view));
        // a2 shows, but p1, t1 and m1 remain from the first load. The load stops at the failing
        // list, and the lists after it keep their earlier rows, which is why t2 never appears.
        QCOMPARE(registertest::listedTexts(*m_view),
                 registertest::utf8List({"资产 a2", "行动 p1", "许可 t1", "维权 m1"}));
        QVERIFY(m_view->errorLine()->isVisible());
        QVERIFY(!m_view->errorLine()->text().isEmpty());
        QVERIFY(!m_view->spinner()->isVisible());
        // The entity and contract lookups are not asked again on a load that fails.
        QCOMPARE(requestsTo(kEntities), entities);
        QCOMPARE(requestsTo(kContracts), contracts);
        saveScreenshot(m_view.get(), QStringLiteral("ip-failed-load"));
    }

    // A failed entity lookup shows no error line. It leaves zero entities, which disables
    // technology create, while contracts still load.
    void aFailingEntityLookupIsSilent()
    {
        answerAll();
        answer(kEntities, {{"detail", "boom"}}, 500);
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        QVERIFY(!m_view->errorLine()->isVisible());
        QCOMPARE(m_view->model()->linkCount("entities"), 0u);
        QCOMPARE(m_view->model()->linkCount("contracts"), 1u);
        QVERIFY(!m_view->createButton(2)->isEnabled());
    }

    // When the first list fails on the first load, the error line and empty panel both show, and
    // no later list is requested.
    void aFirstLoadFailingAtTheAssetsShowsTheLineAndThePanel()
    {
        answerAll();
        answer(kAssets, {{"detail", "boom"}}, 500);
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        QTRY_VERIFY(m_view->errorLine()->isVisible());
        QVERIFY(m_view->emptyPlaceholder()->isVisible());
        QCOMPARE(requestsTo(kProtections), 0u);
        saveScreenshot(m_view.get(), QStringLiteral("ip-failed-first-load"));
    }

    // Each kind's editor in both modes: title, button, the rows shown, the pickers' first rows
    // and defaults; a reassessment filled from its record, an off-list id kept.
    void eachEditorInBothModes()
    {
        // Asset a1 has two classifications, and technology t1's licensor "gone" is not among
        // entities e1 and e2.
        answerAll(ip::json::array({ip::asset("a1", {{"classification_categories", {"nice_9", "nice_42"}}})}));
        answer(kTechnologies, ip::json::array({ip::technology("t1", {{"licensor_entity_id", "gone"}})}));
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        struct Case
        {
            F10Kind kind;
            int row;
            const char *create;
            const char *reassess;
            std::vector<std::pair<std::string, const char *>> pickers;
            const char *name;
        };
        // Rows 0 to 3 are a1, p1, t1 and m1. The picker texts are each picker's first entry or
        // default: "请选择" where a pick is required, "无" where the field is optional.
        const Case cases[] = {
            {F10Kind::Asset,
             0,
             "登记资产编号",
             "复评资产编号",
             {{"assetType", "trademark"}, {"ownerEntityID", "无"}, {"assetStatus", "unassessed"}},
             "asset"},
            {F10Kind::Protection,
             1,
             "登记行动编号",
             "复评行动编号",
             {{"ipAssetID", "请选择"}, {"actionType", "clearance_search"}, {"actionStatus", "planned"}},
             "protection"},
            {F10Kind::Technology,
             2,
             "登记审查编号",
             "复评审查编号",
             {{"licensorEntityID", "请选择"},
              {"licenseeEntityID", "请选择"},
              {"contractID", "无"},
              {"arrangementType", "inbound_license"},
              {"licenseScope", "unassessed"}},
             "technology"},
            {F10Kind::Enforcement,
             3,
             "登记维权事项编号",
             "复评维权事项编号",
             {{"ipAssetID", "请选择"},
              {"issueType", "counterfeit"},
              {"channelCategory", "unassessed"},
              {"actionCategory", "monitor"}},
             "enforcement"},
        };
        for (const Case &c : cases) {
            RegisterEditorSheet *sheet = openEditor(c.kind);
            QVERIFY(sheet != nullptr);
            QCOMPARE(sheet->windowTitle(), QString::fromUtf8(c.create));
            QCOMPARE(sheet->confirmButton()->text(), QStringLiteral("创建"));
            QVERIFY(sheet->form()->isFieldShown("reference"));
            QVERIFY(!sheet->form()->isFieldShown("reason"));
            QVERIFY(sheet->minimumWidth() >= 760 && sheet->minimumHeight() >= 800);
            for (const auto &[key, text] : c.pickers)
                QCOMPARE(registertest::picker(sheet, key)->currentText(), QString::fromUtf8(text));
            saveScreenshot(sheet, QStringLiteral("ip-editor-create-%1").arg(QString::fromUtf8(c.name)));
            sheet->close();
            // `close()` clears the view's sheet asynchronously, so the next open waits for that.
            QTRY_VERIFY(m_view->editorSheet() == nullptr);

            sheet = openEditor(c.kind, c.row);
            QVERIFY(sheet != nullptr);
            QCOMPARE(sheet->windowTitle(), QString::fromUtf8(c.reassess));
            QCOMPARE(sheet->confirmButton()->text(), QStringLiteral("登记并复评"));
            // Reassessment hides reference and title, shows an empty reason, and fills other
            // fields from the record, such as jurisdiction DE.
            QVERIFY(!sheet->form()->isFieldShown("reference"));
            QVERIFY(!sheet->form()->isFieldShown("title"));
            QVERIFY(sheet->form()->isFieldShown("reason"));
            QCOMPARE(qobject_cast<QPlainTextEdit *>(sheet->form()->input("reason"))->toPlainText(),
                     QString());
            QCOMPARE(qobject_cast<QLineEdit *>(sheet->form()->input("jurisdiction"))->text(),
                     QStringLiteral("DE"));
            saveScreenshot(sheet, QStringLiteral("ip-editor-reassess-%1").arg(QString::fromUtf8(c.name)));
            if (c.kind == F10Kind::Asset) {
                QCOMPARE(qobject_cast<QLineEdit *>(sheet->form()->input("classifications"))->text(),
                         QStringLiteral("nice_9,nice_42"));
            }
            if (c.kind == F10Kind::Technology) {
                // An off-list licensor leaves the picker with no current index, yet the form state
                // keeps "gone" so a save sends it back unchanged.
                QCOMPARE(registertest::picker(sheet, "licensorEntityID")->currentIndex(), -1);
                QCOMPARE(sheet->flow().state().text("licensorEntityID"), std::string("gone"));
                QCOMPARE(registertest::picker(sheet, "licenseeEntityID")->currentText(),
                         QStringLiteral("E-e2 · 实体 e2"));
                QVERIFY(!qobject_cast<QCheckBox *>(sheet->form()->input("exportCandidate"))->isChecked());
            }
            // An edit survives when the sheet is hidden and shown again.
            typeText(sheet->form()->input("reason"), QStringLiteral("重大变化"));
            sheet->hide();
            sheet->show();
            QCOMPARE(qobject_cast<QPlainTextEdit *>(sheet->form()->input("reason"))->toPlainText(),
                     QStringLiteral("重大变化"));
            sheet->close();
            QTRY_VERIFY(m_view->editorSheet() == nullptr);
        }
    }

    // A failing check before the flag leaves it alone; a kind check after it turns the button
    // on again; nothing is sent either way.
    void refusedChecksSendNothing()
    {
        answerAll();
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        const std::size_t sent = m_store->service().requestCount();
        RegisterEditorSheet *sheet = openEditor(F10Kind::Asset);
        QVERIFY(sheet != nullptr);
        // This title trips the guard check before the busy flag. The sheet shows the guard
        // message, the flag stays off, and nothing is sent.
        registertest::fill(sheet, {{"reference", "ipa-1"}, {"title", "商标图样 v1"}, {"jurisdiction", "de"}});
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QCOMPARE(sheet->errorLine()->text(),
                 QStringLiteral("检测到 IP 原文、个人值、仓库地址、HTTP URL 或凭据。"));
        QVERIFY(!sheet->flow().isSubmitting());
        registertest::scrollToError(sheet);
        saveScreenshot(sheet, QStringLiteral("ip-editor-refused-check"));
        sheet->close();
        QTRY_VERIFY(m_view->editorSheet() == nullptr);

        sheet = openEditor(F10Kind::Technology);
        QVERIFY(sheet != nullptr);
        registertest::fill(sheet, {{"reference", "tl-1"},
                                   {"title", "许可"},
                                   {"jurisdiction", "de"},
                                   {"technologySHA", ip::kDigest}});
        // Picking index 1 on both pickers selects the same entity. That fails the technology kind
        // check, which runs after the flag, and the button is enabled again.
        pick(registertest::picker(sheet, "licensorEntityID"), 1);
        pick(registertest::picker(sheet, "licenseeEntityID"), 1);
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QCOMPARE(sheet->errorLine()->text(), QStringLiteral("请选择当前项目中两个不同实体。"));
        QVERIFY(sheet->confirmButton()->isEnabled());
        registertest::scrollToError(sheet);
        saveScreenshot(sheet, QStringLiteral("ip-editor-refused-kind-check"));
        // Waits so that any stray request would be counted before comparing with `sent`.
        QTest::qWait(50);
        QCOMPARE(m_store->service().requestCount(), sent);
    }

    // Every body built from the form reaches the stand-in as written out by hand.
    void goldenBodiesAtTheStandIn()
    {
        // Asset a1 has version 4 and two evidence entries. The second, of 'b's, should be carried
        // into a reassessment body.
        answerAll(ip::json::array({ip::asset(
            "a1", {{"version", 4},
                   {"evidence_references",
                    ip::json::array({{{"sha256", ip::kDigest}}, {{"sha256", std::string(64, 'b')}}})}})}));
        answer(kProtections, ip::json::array({ip::protection("p1", {{"version", 2}})}));
        answer(kTechnologies, ip::json::array({ip::technology("t1", {{"version", 3}})}));
        answer(kEnforcements, ip::json::array({ip::enforcement("m1", {{"version", 5}})}));
        // Scripts every POST and PATCH so that each `buildWrite` call below gets an answer. Bodies
        // are read back from the request log.
        m_store->service().on("POST", kAssets, ScriptedResponse::json(ip::asset("a1"), 201));
        m_store->service().on("POST", kProtections, ScriptedResponse::json(ip::protection("p1"), 201));
        m_store->service().on("POST", kTechnologies, ScriptedResponse::json(ip::technology("t1"), 201));
        m_store->service().on("POST", kEnforcements, ScriptedResponse::json(ip::enforcement("m1"), 201));
        m_store->service().on("PATCH", kRoot + "intellectual-property-assets/a1/reassess",
                              ScriptedResponse::json(ip::asset("a1")));
        m_store->service().on("PATCH", kRoot + "ip-protection-actions/p1/reassess",
                              ScriptedResponse::json(ip::protection("p1")));
        m_store->service().on("PATCH", kRoot + "technology-license-reviews/t1/reassess",
                              ScriptedResponse::json(ip::technology("t1")));
        m_store->service().on("PATCH", kRoot + "ip-enforcement-matters/m1/reassess",
                              ScriptedResponse::json(ip::enforcement("m1")));
        // A separate description over the store's model, so bodies are built from form states
        // without opening editors.
        const auto description = enterpriseGlobalIPDescription(enterpriseGlobalIPActions(*m_store->model()));
        const std::string upper(64, 'A');
        const std::string lower(64, 'a');
        // Padded values that every kind gets. `rules` shows the cleaned form they must reach:
        // trimmed, jurisdiction upper-cased, digest lower-cased, blank `packID` left out, and the
        // capital-scheme link kept as typed.
        const std::vector<std::pair<std::string, std::string>> common = {
            {"reference", " ipa-9 "},
            {"title", " 发明 "},
            {"reason", " 权利人变更 "},
            {"jurisdiction", " de "},
            {"packID", " "},
            {"ruleVersion", " 2024.1 "},
            {"sourceID", " s1 "},
            {"sourceRuleVersion", " v1 "},
            {"sourceURL", " HTTPS://rules.test/a "},
            {"evidenceSHA", " " + upper + " "},
            {"reviewerID", " r-1 "}};
        const ip::json rules = {
            {"jurisdiction_code", "DE"},
            {"rule_version", "2024.1"},
            {"rule_source_references",
             {{{"source_id", "s1"}, {"rule_version", "v1"}, {"source_url", "HTTPS://rules.test/a"}}}},
            {"evidence_references", {{{"sha256", lower}, {"reviewer_id", "r-1"}}}}};
        struct Case
        {
            F10Kind kind;
            std::vector<std::pair<std::string, std::string>> values;
            ip::json create;
            ip::json facts;
        };
        // `create` holds the reference and title keys, which only a create body has. The reference
        // " ipa-9 " becomes "IPA-9" under each kind's own key. `facts` holds the kind's fields,
        // with lists split, sorted and deduplicated, and dates and digests trimmed.
        const std::vector<Case> cases = {
            {F10Kind::Asset,
             {{"assetSHA", " " + upper}, {"classifications", "b,a,a,,c"}, {"registryReference", " ax git@ "}},
             {{"asset_reference", "IPA-9"}, {"title", "发明"}},
             {{"asset_type", "trademark"},
              {"asset_subject_sha256", lower},
              {"asset_status_category", "unassessed"},
              {"classification_categories", {"a", "b", "c"}},
              {"registry_reference", "ax git@"}}},
            {F10Kind::Protection,
             {{"ipAssetID", "a1"}, {"targetDate", " 2025-02-28 "}},
             {{"action_reference", "IPA-9"}, {"title", "发明"}},
             {{"ip_asset_id", "a1"},
              {"action_type", "clearance_search"},
              {"action_status_category", "planned"},
              {"target_date", "2025-02-28"}}},
            {F10Kind::Technology,
             {{"licensorEntityID", "e1"},
              {"licenseeEntityID", "e2"},
              {"technologySHA", upper + " "},
              {"openSourceIDs", " MIT ,Apache-2.0"},
              {"exportCandidate", "true"}},
             {{"review_reference", "IPA-9"}, {"title", "发明"}},
             {{"licensor_entity_id", "e1"},
              {"licensee_entity_id", "e2"},
              {"arrangement_type", "inbound_license"},
              {"technology_subject_sha256", lower},
              {"license_scope_category", "unassessed"},
              {"open_source_license_identifiers", {"Apache-2.0", "MIT"}},
              {"export_technology_candidate", true}}},
            {F10Kind::Enforcement,
             {{"ipAssetID", "a1"}, {"targetSHA", upper}, {"incidentDate", "2024-03-01"}},
             {{"matter_reference", "IPA-9"}, {"title", "发明"}},
             {{"ip_asset_id", "a1"},
              {"issue_type", "counterfeit"},
              {"channel_category", "unassessed"},
              {"target_reference_sha256", lower},
              {"action_category", "monitor"},
              {"incident_date", "2024-03-01"}}},
        };
        for (const Case &c : cases) {
            const RegisterKind &kind = description->kinds.at(static_cast<std::size_t>(c.kind));
            RegisterFormState state = kind.form.defaults();
            for (const auto &values : {common, c.values}) {
                for (const auto &[key, value] : values)
                    state.set(key, value);
            }
            const std::string projectID = "proj-1";
            // No record means create, so a POST to the kind's list. The returned callable is
            // invoked at once with an empty argument.
            kind.buildWrite({state, nullptr, projectID})({});
            // The expected body merges create keys, facts and rules, and is compared as sorted
            // JSON text, so key order does not matter.
            QCOMPARE(lastBody("POST"), qs(ip::withKeys(ip::withKeys(c.create, c.facts), rules).dump()));

            // Lists the scripted record so the PATCH carries that record's version as
            // `expected_version`.
            const RegisterRow record = kind.list(projectID, {}).front();
            kind.buildWrite({state, &record, projectID})({});
            ip::json expected = ip::withKeys(
                ip::withKeys({{"expected_version", record.version}, {"reassessment_reason", "权利人变更"}},
                             c.facts),
                rules);
            if (c.kind == F10Kind::Asset) // the record's further evidence goes back after the form's
                expected["evidence_references"].push_back({{"sha256", std::string(64, 'b')}});
            QCOMPARE(lastBody("PATCH"), qs(expected.dump()));
        }
    }

    // A successful create must reload all six lists, each exactly once, before the sheet emits
    // `finished`.
    void aSaveReloadsEveryListBeforeTheSheetCloses()
    {
        answerAll();
        m_store->service().on("POST", kAssets, ScriptedResponse::json(ip::asset("a9"), 201));
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        RegisterEditorSheet *sheet = openEditor(F10Kind::Asset);
        QVERIFY(sheet != nullptr);
        registertest::fill(
            sheet,
            {{"reference", "ipa-9"}, {"title", "发明"}, {"jurisdiction", "de"}, {"assetSHA", ip::kDigest}});
        std::vector<std::size_t> before;
        for (const std::string &path : kLists)
            before.push_back(requestsTo(path));
        std::vector<std::size_t> atClose;
        // Captures the counts at the moment the sheet finishes, so reloads that happen after it
        // closes would show up as a mismatch.
        connect(sheet, &QDialog::finished, this, [&] {
            for (const std::string &path : kLists)
                atClose.push_back(requestsTo(path));
        });
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE(atClose.size(), kLists.size());
        for (std::size_t index = 0; index < kLists.size(); ++index)
            QCOMPARE(atClose[index], before[index] + 1);
        QCOMPARE(requestsTo(kAssets, "POST"), 1u);
    }

    void aConflictKeepsTheSheetItsInputsAndTheMessage()
    {
        answerAll();
        // A 409 on the asset POST keeps the sheet open with its typed inputs and error line, and
        // enables the button again.
        m_store->service().on(
            "POST", kAssets,
            ScriptedResponse::json({{"detail", "version conflict"}, {"code", "conflict"}}, 409));
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        RegisterEditorSheet *sheet = openEditor(F10Kind::Asset);
        QVERIFY(sheet != nullptr);
        registertest::fill(
            sheet,
            {{"reference", "ipa-9"}, {"title", "发明"}, {"jurisdiction", "de"}, {"assetSHA", ip::kDigest}});
        const std::size_t lists = requestsTo(kAssets);
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(sheet->errorLine()->isVisible());
        QTRY_VERIFY(sheet->confirmButton()->isEnabled());
        QVERIFY(m_view->editorSheet() == sheet);
        QCOMPARE(qobject_cast<QLineEdit *>(sheet->form()->input("title"))->text(), QStringLiteral("发明"));
        QTest::qWait(50);
        // After a failed save, the asset list is not asked for again.
        QCOMPARE(requestsTo(kAssets), lists);
        registertest::scrollToError(sheet);
        saveScreenshot(sheet, QStringLiteral("ip-editor-conflict"));
    }

    void historyShowsTheEntriesAsReturned()
    {
        answerAll(ip::json::array());
        answer(kProtections, ip::json::array());
        answer(kTechnologies, ip::json::array());
        answer(kEnforcements, ip::json::array({ip::enforcement("m9", {{"title", "T"}})}));
        // Fields shared by both revision entries, with `withKeys` adding what differs.
        const ip::json entry = {{"resource_type", "ip_enforcement_matter"},
                                {"resource_id", "m9"},
                                {"snapshot_sha256", ip::kDigest},
                                {"created_at", "2024-05-02T09:30:00Z"}};
        answer(kRoot + "ip-enforcement-matters/m9/revisions",
               ip::json::array(
                   {ip::withKeys(entry, {{"version", 2}, {"change_types", {"a", "b"}}, {"reason", "r"}}),
                    ip::withKeys(entry, {{"version", 2}})}));
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        registertest::clickRowButton(*m_view, 0, RegisterRowDelegate::Button::History);
        QTRY_VERIFY(m_view->historySheet() != nullptr);
        RegisterHistorySheet *sheet = m_view->historySheet();
        QCOMPARE(sheet->windowTitle(), QStringLiteral("T · 维权事项历史"));
        // Each entry yields three labels: "v<version> · " plus change types joined with "、", then
        // the reason or "未登记原因" when absent, then the snapshot digest. Two entries give 6 labels.
        QTRY_COMPARE(sheet->rowLabels().size(), 6);
        QStringList texts;
        for (QLabel *label : sheet->rowLabels())
            texts << label->text();
        QCOMPARE(texts, registertest::utf8List({"v2 · a、b", "r", ip::kDigest.c_str(), "v2 · ", "未登记原因",
                                                ip::kDigest.c_str()}));
        // The digest label can be selected with the mouse.
        QVERIFY(sheet->rowLabels().at(2)->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
        QVERIFY(!sheet->errorLine()->isVisible());
        saveScreenshot(sheet, QStringLiteral("ip-history"));
    }

    // A 500 on the revisions of a1 still opens the sheet, with its error line shown and no row
    // labels.
    void aFailedHistoryShowsTheNoticeAndTheRedLine()
    {
        answerAll();
        answer(kRoot + "intellectual-property-assets/a1/revisions", {{"detail", "boom"}}, 500);
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        registertest::clickRowButton(*m_view, 0, RegisterRowDelegate::Button::History);
        QTRY_VERIFY(m_view->historySheet() != nullptr);
        RegisterHistorySheet *sheet = m_view->historySheet();
        QTRY_VERIFY(sheet->errorLine()->isVisible());
        QVERIFY(sheet->rowLabels().isEmpty());
        saveScreenshot(sheet, QStringLiteral("ip-history-failed"));
    }

private:
    /// The body of the last request sent with `method`, as sorted JSON text.
    QString lastBody(const char *method) const
    {
        // Stays a null JSON value when no request used `method`.
        ip::json body;
        // Walks the whole log so the last matching request wins.
        for (const auto &request : m_store->service().requests()) {
            if (request.method == method)
                body = request.json();
        }
        // The dumped text has sorted object keys, which matches the dump of the expected bodies.
        return qs(body.dump());
    }
};

// Registers the screen test class with the test runner.
CALDERWICK_SCREEN_TEST(EnterpriseGlobalIPViewTest)
#include "EnterpriseGlobalIPViewTest.moc"
