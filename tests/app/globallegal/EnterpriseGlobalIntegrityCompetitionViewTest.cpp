/*
 * Qt screen tests drive the integrity and competition register view against a scripted HTTP
 * service, and check both what it shows and what it sends. Each test scripts GET answers for six
 * project lists, builds the view with read and write flags, waits for the load to end, then
 * inspects widgets, list-model roles, editor sheets and the recorded requests. Four lists
 * (third-party assessments, gift requests, competition reviews, investigations) become register
 * rows; entities and screenings only feed editor pickers and links. The store is signed in before
 * each test and the view is dropped after it. Request counts taken before an action are compared
 * with counts taken after it to prove that nothing was sent.
 */
#include "Calderwick/globallegal/integrity/EnterpriseGlobalIntegrityCompetitionView.h"
#include "Calderwick/globallegal/integrity/EnterpriseGlobalIntegrityCompetitionActions.h"
#include "Calderwick/globallegal/integrity/EnterpriseGlobalIntegrityCompetitionRegister.h"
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
#include "tests/app/globallegal/IntegrityTestRecords.h"
#include "tests/app/globallegal/RegisterScreenTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;
using stand_in::ScriptedResponse;

namespace integrity = calderwick::f12test;

// Shared helpers for the screen tests: scripting answers, building the view, opening editors and
// reading the recorded requests back from the service.
class EnterpriseGlobalIntegrityCompetitionViewTest : public ScreenTest
{
    Q_OBJECT

protected:
    using json = integrity::json;
    using Values = std::vector<std::pair<std::string, std::string>>;

    // Record-level paths, such as the revisions and reassess endpoints, hang directly off this
    // root, not off the project path below.
    static inline const std::string kRoot = stand_in::kAPI + "/company/global-legal/";
    // The list paths match only the project ID passed to the view in show and to buildWrite, which
    // is "proj-1" in both places.
    static inline const std::string kProject = kRoot + "projects/proj-1/";
    static inline const std::string kThirdParties = kProject + "third-party-risk-assessments";
    static inline const std::string kGifts = kProject + "gift-hospitality-requests";
    static inline const std::string kCompetition = kProject + "competition-contact-reviews";
    static inline const std::string kInvestigations = kProject + "internal-investigation-cases";
    // Entities and screenings are lookups only: they feed editor pickers and links and never
    // appear as register rows.
    static inline const std::string kEntities = kProject + "entities";
    static inline const std::string kScreenings = kProject + "screening-cases";
    /// The six lists in load order.
    static inline const std::vector<std::string> kLists = {kThirdParties,   kGifts,    kCompetition,
                                                           kInvestigations, kEntities, kScreenings};

    // Every test needs a signed-in store, because the view and the register actions are built from
    // its model.
    void initScreen() override { QVERIFY(m_store->signIn()); }
    // Destroying the view here also closes any editor or history sheet it still owns, so nothing
    // carries over into the next test.
    void cleanupScreen() override { m_view.reset(); }

    // A later call for the same path replaces the earlier script for later requests, which is how
    // tests override one list after answerAll or change answers before a reload.
    void answer(const std::string &path, const json &records, int status = 200)
    {
        m_store->service().on("GET", path, ScriptedResponse::json(records, status));
    }

    /// One record of each kind (the given assessments first), one entity, one screening.
    void answerAll(const json &thirdParties = json::array({integrity::thirdParty("t1")}))
    {
        // Callers that need several or modified assessments pass them in. Any other list can be
        // overridden afterwards with answer.
        answer(kThirdParties, thirdParties);
        answer(kGifts, json::array({integrity::gift("g1")}));
        answer(kCompetition, json::array({integrity::competition("c1")}));
        answer(kInvestigations, json::array({integrity::investigation("i1")}));
        answer(kEntities, json::array({integrity::entity("e1")}));
        answer(kScreenings, json::array({integrity::screening("s1")}));
    }

    // The actions are bound to the store's model, so the view's writes and reloads go through the
    // same scripted service. The fixed size keeps screenshots comparable from run to run.
    void show(bool canRead, bool canWrite)
    {
        m_view = std::make_unique<EnterpriseGlobalIntegrityCompetitionView>(
            "proj-1", canRead, canWrite, enterpriseGlobalIntegrityCompetitionActions(*m_store->model()));
        m_view->resize(860, 640);
        QVERIFY(showActive(m_view.get()));
    }

    // Counts requests for one method and exact path; GET is the default because most checks
    // concern list loads.
    std::size_t requestsTo(const std::string &path, const char *method = "GET") const
    {
        return m_store->service().requestCount(method, path);
    }

    // The enum value is used as the index of the kind's create button, so F12Kind order must match
    // the button order 0 to 3. With no row the editor opens in create mode; with a row it opens in
    // reassess mode for that row.
    RegisterEditorSheet *openEditor(F12Kind kind, std::optional<int> row = std::nullopt)
    {
        return registertest::clickEditorOpen(*m_view, static_cast<std::size_t>(kind), row);
    }

    /// The body of the last request sent with `method`, as sorted JSON text.
    QString lastBody(const char *method) const
    {
        // If no request used the method, body stays default-constructed and its dump is compared
        // as it is.
        json body;
        // Scans every recorded request and keeps overwriting, so the result is the body of the
        // most recent match.
        for (const auto &request : m_store->service().requests()) {
            if (request.method == method)
                body = request.json();
        }
        return QString::fromStdString(body.dump());
    }

    std::unique_ptr<EnterpriseGlobalIntegrityCompetitionView> m_view;

private slots:
    // Without read permission the view must show only the lock panel and must never ask for any
    // list, even though every list is scripted.
    void withoutReadPermissionShowsThePanelAlone()
    {
        answerAll();
        show(false, true);
        QVERIFY(m_view->lockPlaceholder() != nullptr);
        QCOMPARE(m_view->lockPlaceholder()->titleLabel()->text(), QStringLiteral("无 F12 读取权限"));
        QCOMPARE(m_view->lockPlaceholder()->descriptionLabel()->text(),
                 QStringLiteral("企业子账号不会请求第三方诚信与竞争治理接口。"));
        // No create button and no list view exist at all, not merely disabled ones.
        QVERIFY(m_view->createButton(0) == nullptr);
        QVERIFY(m_view->listView() == nullptr);
        // Gives any queued request time to reach the service before asserting that each of the six
        // lists got none.
        QTest::qWait(50);
        for (const std::string &path : kLists)
            QCOMPARE(requestsTo(path), 0u);
        saveScreenshot(m_view.get(), QStringLiteral("integrity-no-read"));
    }

    // Read access without write access loads the register but offers nothing that changes it.
    void readOnlyOffersHistoryAlone()
    {
        answerAll();
        show(true, false);
        QVERIFY(registertest::loadEnded(*m_view));
        // Indices 0 to 3 are the four register kinds; lookups have no create button.
        for (std::size_t kind = 0; kind < 4; ++kind)
            QVERIFY(!m_view->createButton(kind)->isEnabled());
        QVERIFY(!m_view->rowDelegate()->reassessOffered());
        // One row per register kind, in load order; entity e1 and screening s1 are loaded but not
        // listed.
        QCOMPARE(registertest::listedTexts(*m_view),
                 registertest::utf8List({"第三方 t1", "招待 g1", "接触 c1", "调查 i1"}));
        saveScreenshot(m_view.get(), QStringLiteral("integrity-read-only"));
    }

    // Write with empty lookups: every create button on; lookups alone do not fill the register.
    void anEmptyRegisterShowsItsPanelWhateverTheLookups()
    {
        // Every register list is empty while screenings still has one record, so the empty panel
        // has to ignore the lookups.
        answer(kThirdParties, json::array());
        answer(kGifts, json::array());
        answer(kCompetition, json::array());
        answer(kInvestigations, json::array());
        answer(kEntities, json::array());
        answer(kScreenings, json::array({integrity::screening("s1")}));
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        // QTRY_VERIFY is used because the panel's visibility may settle only after the load has
        // finished.
        QTRY_VERIFY(m_view->emptyPlaceholder()->isVisible());
        QCOMPARE(m_view->emptyPlaceholder()->titleLabel()->text(), QStringLiteral("尚无 F12 受控台账"));
        // With write permission each create button stays on even with no rows and only a screening
        // to pick.
        for (std::size_t kind = 0; kind < 4; ++kind)
            QVERIFY(m_view->createButton(kind)->isEnabled());
        saveScreenshot(m_view.get(), QStringLiteral("integrity-empty"));
    }

    void rowsWithAnAlarmStayUsable()
    {
        // Five rows result: t1, t2, g1, c1, i1. Only t2, carrying payment_approved, is alarmed.
        // The review_required status on t1 and the review_required flag on c1 do not raise the
        // alarm.
        answerAll(json::array({integrity::thirdParty("t1", {{"status", "review_required"}, {"version", 3}}),
                               integrity::thirdParty("t2", {{"payment_approved", true}})}));
        // Replaces the competition answer set by answerAll, so c1 carries review_required.
        answer(kCompetition, json::array({integrity::competition("c1", {{"review_required", true}})}));
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        const RegisterRowListModel *model = m_view->listModel();
        QCOMPARE(model->rowCount(), 5);
        const bool alarms[] = {false, true, false, false, false};
        for (int row = 0; row < model->rowCount(); ++row)
            QCOMPARE(model->index(row).data(RegisterRowListModel::AlarmRole).toBool(), alarms[row]);
        // Row 0 is t1 with version 3; the version and status roles render it as a version line and
        // a status label.
        QCOMPARE(model->index(0).data(RegisterRowListModel::VersionRole).toString(),
                 QStringLiteral("v3 · 仅人工复核"));
        QCOMPARE(model->index(0).data(RegisterRowListModel::StatusRole).toString(),
                 QStringLiteral("待人工复核"));
        saveScreenshot(m_view.get(), QStringLiteral("integrity-alarms"));
        // The alarmed row still opens its reassess editor; the title is the reassess title for
        // assessments.
        RegisterEditorSheet *sheet = openEditor(F12Kind::ThirdParty, 1);
        QVERIFY(sheet != nullptr);
        QCOMPARE(sheet->windowTitle(), QStringLiteral("复评风险评估编号"));
        sheet->close();
    }

    // A reload in which the second list fails: the first list refreshes, while the failing list
    // and every list after it keep their rows from the first load.
    void aFailingListKeepsTheLaterListsAndAsksNoLookup()
    {
        answerAll();
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        // New answers are scripted only after the first load has ended, so they apply to the
        // reload alone.
        answer(kThirdParties, json::array({integrity::thirdParty("t2")}));
        answer(kGifts, {{"detail", "boom"}}, 500);
        // c2 is scripted, yet c1 is expected below: lists after the failing one are not updated.
        answer(kCompetition, json::array({integrity::competition("c2")}));
        // Lookup counts are taken before the reload, so equal counts afterwards prove that the
        // failed load asked no lookup.
        const std::size_t entities = requestsTo(kEntities);
        const std::size_t screenings = requestsTo(kScreenings);
        m_view->model()->load();
        QVERIFY(registertest::loadEnded(*m_view));
        QCOMPARE(registertest::listedTexts(*m_view),
                 registertest::utf8List({"第三方 t2", "招待 g1", "接触 c1", "调查 i1"}));
        QVERIFY(m_view->errorLine()->isVisible());
        QVERIFY(!m_view->errorLine()->text().isEmpty());
        // The error line shows a non-empty message and the spinner is gone, so the load is seen as
        // finished rather than stuck.
        QVERIFY(!m_view->spinner()->isVisible());
        QCOMPARE(requestsTo(kEntities), entities);
        QCOMPARE(requestsTo(kScreenings), screenings);
        saveScreenshot(m_view.get(), QStringLiteral("integrity-failed-load"));
    }

    // A failing entity lookup shows no error and yields no entity links, but the screenings lookup
    // still runs and links its single record.
    void aFailingEntityLookupIsSilentAndTheScreeningsStillLoad()
    {
        answerAll();
        answer(kEntities, {{"detail", "boom"}}, 500);
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        QVERIFY(!m_view->errorLine()->isVisible());
        QCOMPARE(m_view->model()->linkCount("entities"), 0u);
        // Exactly one screenings request, since only the load started by showing the view has run.
        QCOMPARE(requestsTo(kScreenings), 1u);
        QCOMPARE(m_view->model()->linkCount("screenings"), 1u);
    }

    // Each kind's editor in both modes: title, button, the subject digest's label, the pickers'
    // first rows and option texts; a reassessment filled from its record, edits kept.
    void eachEditorInBothModes()
    {
        // Country codes on the record check how the reassess form fills its countries field
        // ("CN,SG").
        answerAll(json::array({integrity::thirdParty("t1", {{"country_codes", {"CN", "SG"}}})}));
        // An affected entity ID that matches no loaded entity checks how the picker handles an
        // unknown value.
        answer(kInvestigations,
               json::array({integrity::investigation("i1", {{"affected_entity_id", "gone"}})}));
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        // A null subjectLabel means the kind has no subjectSHA input, as for gifts. pickers pairs
        // a picker key with the text it must show in create mode.
        struct Case
        {
            F12Kind kind;
            int row;
            const char *create;
            const char *reassess;
            const char *subjectLabel;
            Values pickers;
            const char *name;
        };
        // The rows 0 to 3 match the listed order t1, g1, c1, i1, so each case reassesses its own
        // record.
        const Case cases[] = {
            {F12Kind::ThirdParty,
             0,
             "登记风险评估编号",
             "复评风险评估编号",
             "第三方主体 SHA-256",
             {{"partyType", "distributor"},
              {"entityID", "无"},
              {"riskTier", "unassessed"},
              {"screeningID", "无"}},
             "third-party"},
            {F12Kind::Gift,
             1,
             "登记请求编号",
             "复评请求编号",
             nullptr,
             {{"thirdPartyID", "无"}, {"requestType", "hospitality"}, {"valueBand", "unassessed"}},
             "gift"},
            {F12Kind::Competition,
             2,
             "登记竞争审查编号",
             "复评竞争审查编号",
             "对方主体 SHA-256",
             {{"interactionType", "competitor_contact"}, {"restrictionCategory", "none"}},
             "competition"},
            {F12Kind::Investigation,
             3,
             "登记调查编号",
             "复评调查编号",
             "指控主题 SHA-256",
             {{"triggerType", "audit_anomaly"}, {"confidentiality", "restricted"}, {"thirdPartyID", "无"}},
             "investigation"},
        };
        // Each kind is opened twice: first in create mode, then in reassess mode on its row.
        for (const Case &c : cases) {
            RegisterEditorSheet *sheet = openEditor(c.kind);
            QVERIFY(sheet != nullptr);
            QCOMPARE(sheet->windowTitle(), QString::fromUtf8(c.create));
            QCOMPARE(sheet->confirmButton()->text(), QStringLiteral("创建"));
            QVERIFY(sheet->form()->isFieldShown("title"));
            // A reason field exists only in reassess mode, and the reference only in create mode.
            QVERIFY(!sheet->form()->isFieldShown("reason"));
            QVERIFY(sheet->minimumWidth() >= 780 && sheet->minimumHeight() >= 850);
            // The subject digest input exists exactly when the case names a label for it; the
            // label itself is checked as the placeholder text.
            QCOMPARE(sheet->form()->input("subjectSHA") != nullptr, c.subjectLabel != nullptr);
            if (c.subjectLabel != nullptr) {
                QCOMPARE(qobject_cast<QLineEdit *>(sheet->form()->input("subjectSHA"))->placeholderText(),
                         QString::fromUtf8(c.subjectLabel));
            }
            for (const auto &[key, text] : c.pickers)
                QCOMPARE(registertest::picker(sheet, key)->currentText(), QString::fromStdString(text));
            saveScreenshot(sheet,
                           QStringLiteral("integrity-editor-create-%1").arg(QString::fromUtf8(c.name)));
            sheet->close();
            // Waits until the view has released the sheet, so the next openEditor starts with no
            // editor open.
            QTRY_VERIFY(m_view->editorSheet() == nullptr);

            sheet = openEditor(c.kind, c.row);
            QVERIFY(sheet != nullptr);
            QCOMPARE(sheet->windowTitle(), QString::fromUtf8(c.reassess));
            QCOMPARE(sheet->confirmButton()->text(), QStringLiteral("登记并复评"));
            QVERIFY(!sheet->form()->isFieldShown("reference"));
            QVERIFY(sheet->form()->isFieldShown("reason"));
            QCOMPARE(qobject_cast<QLineEdit *>(sheet->form()->input("jurisdiction"))->text(),
                     QStringLiteral("US"));
            if (c.kind == F12Kind::ThirdParty) {
                QCOMPARE(qobject_cast<QLineEdit *>(sheet->form()->input("countries"))->text(),
                         QStringLiteral("CN,SG"));
                // Index 1 is checked because index 0 holds the no-selection entry that create mode
                // shows as current. Lookup items combine an ID with a label.
                QCOMPARE(registertest::picker(sheet, "screeningID")->itemText(1),
                         QStringLiteral("s1 · possible_match"));
                QCOMPARE(registertest::picker(sheet, "entityID")->itemText(1),
                         QStringLiteral("E-e1 · 实体 e1"));
            }
            if (c.kind == F12Kind::Investigation) {
                // The unknown entity "gone" selects no picker row (index -1), yet the flow state
                // keeps the raw ID, so it is not lost on save.
                QCOMPARE(registertest::picker(sheet, "entityID")->currentIndex(), -1);
                QCOMPARE(sheet->flow().state().text("entityID"), std::string("gone"));
                QCOMPARE(registertest::picker(sheet, "thirdPartyID")->itemText(1),
                         QStringLiteral("TPR-t1 · 第三方 t1"));
            }
            saveScreenshot(sheet,
                           QStringLiteral("integrity-editor-reassess-%1").arg(QString::fromUtf8(c.name)));
            // Typed text must survive hiding and showing the sheet, so editor state is not rebuilt
            // on show.
            testsupport::typeText(sheet->form()->input("reason"), QStringLiteral("所有权变更"));
            sheet->hide();
            sheet->show();
            QCOMPARE(qobject_cast<QPlainTextEdit *>(sheet->form()->input("reason"))->toPlainText(),
                     QStringLiteral("所有权变更"));
            sheet->close();
            QTRY_VERIFY(m_view->editorSheet() == nullptr);
        }
    }

    // A failing check never raises the busy flag and sends nothing, the link check included.
    void refusedChecksSendNothing()
    {
        answerAll();
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        // Total request count over every method and path, taken before any confirm click.
        const std::size_t sent = m_store->service().requestCount();
        RegisterEditorSheet *sheet = openEditor(F12Kind::ThirdParty);
        QVERIFY(sheet != nullptr);
        // No subject digest is given, so the first check refuses the input before any content
        // check runs.
        registertest::fill(sheet, {{"reference", "tpr-1"}, {"title", "代理商"}, {"jurisdiction", "us"}});
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QCOMPARE(sheet->errorLine()->text(),
                 QStringLiteral("请填写辖区与所需的 64 位主题 SHA；URL 必须为无 userinfo 的 HTTPS。"));
        QVERIFY(!sheet->flow().isSubmitting());
        QVERIFY(sheet->confirmButton()->isEnabled());
        registertest::scrollToError(sheet);
        saveScreenshot(sheet, QStringLiteral("integrity-editor-refused-check"));
        // Adding a valid digest passes the first check; the title " PII" then trips the content
        // check, which gives a different message.
        registertest::fill(sheet, {{"subjectSHA", integrity::kDigest}, {"title", " PII"}});
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QCOMPARE(sheet->errorLine()->text(),
                 QStringLiteral("检测到原始诚信调查内容、PII、HTTP URL 或凭据。"));
        // Waits so that a request sent by mistake would be recorded before the count is compared.
        QTest::qWait(50);
        QCOMPARE(m_store->service().requestCount(), sent);
    }

    // Every body built from the form reaches the stand-in as written out by hand.
    void goldenBodiesAtTheStandIn()
    {
        answerAll(json::array({integrity::thirdParty("t1", {{"version", 2}})}));
        answer(kGifts, json::array({integrity::gift("g1", {{"version", 3}})}));
        answer(kCompetition,
               json::array({integrity::competition(
                   "c1", {{"version", 4},
                          {"evidence_references", json::array({{{"sha256", integrity::kDigest}},
                                                               {{"sha256", std::string(64, 'b')}}})}})}));
        answer(kInvestigations, json::array({integrity::investigation("i1", {{"version", 5}})}));
        const std::vector<std::pair<std::string, std::string>> paths = {
            {kThirdParties, "third-party-risk-assessments/t1"},
            {kGifts, "gift-hospitality-requests/g1"},
            {kCompetition, "competition-contact-reviews/c1"},
            {kInvestigations, "internal-investigation-cases/i1"}};
        for (const auto &[list, record] : paths) {
            // POST and reassess PATCH answer 500, so buildWrite throws EnterpriseError after the
            // request has been recorded; only the recorded body matters here.
            m_store->service().on("POST", list, ScriptedResponse::json(json::object(), 500));
            m_store->service().on("PATCH", kRoot + record + "/reassess",
                                  ScriptedResponse::json(json::object(), 500));
        }
        // The description is built straight from the actions, which tests body building apart from
        // the view and its sheets.
        const auto description = enterpriseGlobalIntegrityCompetitionDescription(
            enterpriseGlobalIntegrityCompetitionActions(*m_store->model()));
        // Evidence digests are given in upper case and must arrive in lower case.
        const std::string upper(64, 'A');
        const std::string lower(64, 'a');
        // Padded values check trimming and case in the sent body: " tpr-9 " becomes "TPR-9", " us
        // " becomes "US", and the padded upper-case evidence digest becomes the lower-case one.
        const Values common = {{"reference", " tpr-9 "},      {"title", " 代理 "},
                               {"reason", " 所有权变更 "},    {"jurisdiction", " us "},
                               {"packID", " pack-1 "},        {"sourceID", " s1 "},
                               {"sourceRuleVersion", " v1 "}, {"evidenceSHA", " " + upper + " "},
                               {"evidenceID", " ev-1 "}};
        // Rule and evidence keys that every body must carry, merged after the create and fact
        // keys.
        const json rules = {{"jurisdiction_code", "US"},
                            {"rule_pack_id", "pack-1"},
                            {"rule_source_references", {{{"source_id", "s1"}, {"rule_version", "v1"}}}},
                            {"evidence_references", {{{"sha256", lower}, {"evidence_id", "ev-1"}}}}};
        struct Case
        {
            F12Kind kind;
            Values values;
            json create;
            json facts;
        };
        // Worked normalisations follow. Countries "sg,cn,CN, us" become ["CN","SG","US"]:
        // upper-cased, deduplicated and sorted. Scopes keep their case but are sorted, so
        // "Adverse_Media" comes before "ownership". Market codes "eu, EU,cn" become ["EU","CN"]:
        // deduplicated but kept in first-seen order.
        const std::vector<Case> cases = {
            {F12Kind::ThirdParty,
             {{"subjectSHA", " " + upper},
              {"countries", "sg,cn,CN, us"},
              {"dueDiligenceScopes", "ownership,Adverse_Media"},
              {"entityID", "e1"},
              {"screeningID", "s1"},
              {"governmentTouchpoint", "true"}},
             {{"assessment_reference", "TPR-9"}, {"title", "代理"}},
             {{"party_subject_sha256", lower},
              {"party_type", "distributor"},
              {"relationship_entity_id", "e1"},
              {"risk_tier_candidate", "unassessed"},
              {"government_touchpoint_candidate", true},
              {"commission_model_category", "unassessed"},
              {"country_codes", {"CN", "SG", "US"}},
              {"screening_case_id", "s1"},
              {"due_diligence_scope_categories", {"Adverse_Media", "ownership"}}}},
            {F12Kind::Gift,
             {{"thirdPartyID", "t1"}, {"eventDate", " 2024-10-02 "}},
             {{"request_reference", "TPR-9"}, {"title", "代理"}},
             {{"third_party_assessment_id", "t1"},
              {"request_type", "hospitality"},
              {"recipient_category", "unassessed"},
              {"value_band", "unassessed"},
              {"purpose_category", "unassessed"},
              {"event_date", "2024-10-02"},
              {"payment_method_category", "unassessed"},
              {"government_touchpoint_candidate", false}}},
            {F12Kind::Competition,
             {{"subjectSHA", upper}, {"marketCodes", "eu, EU,cn"}, {"meetingSHA", " " + upper + " "}},
             {{"review_reference", "TPR-9"}, {"title", "代理"}},
             {{"interaction_type", "competitor_contact"},
              {"counterparty_subject_sha256", lower},
              {"market_scope_codes", {"EU", "CN"}},
              {"information_category", "unassessed"},
              {"restriction_category", "none"},
              {"meeting_record_sha256", lower}}},
            {F12Kind::Investigation,
             {{"subjectSHA", upper},
              {"entityID", "e1"},
              {"thirdPartyID", "t1"},
              {"evidencePreservationSHA", upper}},
             {{"case_reference", "TPR-9"}, {"title", "代理"}},
             {{"trigger_type", "audit_anomaly"},
              {"allegation_subject_sha256", lower},
              {"severity_candidate", "unassessed"},
              {"affected_entity_id", "e1"},
              {"related_third_party_assessment_id", "t1"},
              {"evidence_preservation_sha256", lower},
              {"case_status_category", "unassessed"},
              {"confidentiality_category", "restricted"}}},
        };
        const std::string projectID = "proj-1";
        for (const Case &c : cases) {
            // Kinds are indexed by F12Kind, in the same order as the create buttons.
            const RegisterKind &kind = description->kinds.at(static_cast<std::size_t>(c.kind));
            // Form defaults supply pickers the case leaves unset, such as party type distributor.
            // Common values come first and case values after, so a case value would win on any
            // shared key.
            RegisterFormState state = kind.form.defaults();
            for (const auto &values : {common, c.values}) {
                for (const auto &[key, value] : values)
                    state.set(key, value);
            }
            // No record means create mode; the trailing ({}) runs the returned write.
            QVERIFY_THROWS_EXCEPTION(brannoway::EnterpriseError,
                                     kind.buildWrite({state, nullptr, projectID})({}));
            QCOMPARE(lastBody("POST"),
                     QString::fromStdString(
                         registertest::withKeys(registertest::withKeys(c.create, c.facts), rules).dump()));

            // Lists the kind's records through the service and reassesses the first; its version
            // becomes expected_version.
            const RegisterRow record = kind.list(projectID, {}).front();
            QVERIFY_THROWS_EXCEPTION(brannoway::EnterpriseError,
                                     kind.buildWrite({state, &record, projectID})({}));
            // The reassess body carries no reference or title, only the version, the trimmed
            // reason, the facts and the rule keys.
            json expected = registertest::withKeys(
                registertest::withKeys(
                    {{"expected_version", record.version}, {"reassessment_reason", "所有权变更"}}, c.facts),
                rules);
            if (c.kind == F12Kind::Competition) // the record's further evidence goes back after the form's
                expected["evidence_references"].push_back({{"sha256", std::string(64, 'b')}});
            QCOMPARE(lastBody("PATCH"), QString::fromStdString(expected.dump()));
        }

        // Sixty distinct countries: the first fifty in sorted order.
        const RegisterKind &assessments = description->kinds.front();
        // Only the common values and a valid digest are set, so the countries field is the only
        // variable.
        RegisterFormState state = assessments.form.defaults();
        for (const auto &[key, value] : common)
            state.set(key, value);
        state.set("subjectSHA", integrity::kDigest);
        std::string countries;
        json firstFifty = json::array();
        // Builds "C159,C158,...,C100," in descending order with a trailing comma. The codes are
        // expected sorted and cut to C100 to C149, and the empty trailing item must not appear.
        for (int index = 59; index >= 0; --index)
            countries += "C" + std::to_string(100 + index) + ",";
        for (int index = 0; index < 50; ++index)
            firstFifty.push_back("C" + std::to_string(100 + index));
        state.set("countries", countries);
        QVERIFY_THROWS_EXCEPTION(brannoway::EnterpriseError,
                                 assessments.buildWrite({state, nullptr, projectID})({}));
        // The create POST is the last request sent, so its country_codes are read from there.
        QCOMPARE(
            QString::fromStdString(m_store->service().requests().back().json().at("country_codes").dump()),
            QString::fromStdString(firstFifty.dump()));
    }

    // After a save the six lists are asked again, in load order, before the sheet closes.
    void aSaveReloadsEveryListInOrderBeforeTheSheetCloses()
    {
        answerAll();
        // The 201 answer lets the save succeed, so the reload path runs.
        m_store->service().on("POST", kGifts, ScriptedResponse::json(integrity::gift("g9"), 201));
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        RegisterEditorSheet *sheet = openEditor(F12Kind::Gift);
        QVERIFY(sheet != nullptr);
        registertest::fill(sheet, {{"reference", "gh-9"}, {"title", "晚宴"}, {"jurisdiction", "us"}});
        // Only requests made after this point are collected, which leaves out the initial load.
        const std::size_t before = m_store->service().requests().size();
        std::vector<std::string> atClose;
        // The snapshot is taken when the dialog finishes, so every request recorded by then was
        // sent before the sheet closed.
        connect(sheet, &QDialog::finished, this, [&] {
            const auto requests = m_store->service().requests();
            for (std::size_t index = before; index < requests.size(); ++index)
                atClose.push_back(requests[index].method + " " + requests[index].path);
        });
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(!atClose.empty());
        // The expected order is the POST followed by a GET for each list, in load order.
        std::vector<std::string> expected = {"POST " + kGifts};
        for (const std::string &path : kLists)
            expected.push_back("GET " + path);
        QCOMPARE(atClose, expected);
    }

    // A 409 on save keeps the sheet open with its inputs, shows the error and triggers no reload.
    void aServiceErrorKeepsTheSheetItsInputsAndTheMessage()
    {
        answerAll();
        m_store->service().on("POST", kGifts,
                              ScriptedResponse::json({{"detail", "refused"}, {"code", "conflict"}}, 409));
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        RegisterEditorSheet *sheet = openEditor(F12Kind::Gift);
        QVERIFY(sheet != nullptr);
        registertest::fill(sheet, {{"reference", "gh-9"}, {"title", "晚宴"}, {"jurisdiction", "us"}});
        const std::size_t lists = requestsTo(kThirdParties);
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        // Both waits are needed because the error line and the re-enabled button appear only once
        // the failed request comes back.
        QTRY_VERIFY(sheet->errorLine()->isVisible());
        QTRY_VERIFY(sheet->confirmButton()->isEnabled());
        QVERIFY(m_view->editorSheet() == sheet);
        QCOMPARE(qobject_cast<QLineEdit *>(sheet->form()->input("title"))->text(), QStringLiteral("晚宴"));
        // The pause lets any wrongly started reload reach the service before the count is
        // compared.
        QTest::qWait(50);
        QCOMPARE(requestsTo(kThirdParties), lists);
    }

    void historyShowsTheEntriesAsReturned()
    {
        // The title "T" feeds the history sheet's window title.
        answerAll(json::array({integrity::thirdParty("t1", {{"title", "T"}})}));
        const json entry = {{"resource_type", "third_party_risk_assessment"},
                            {"resource_id", "t1"},
                            {"snapshot_sha256", integrity::kDigest},
                            {"created_at", "2024-05-02T09:30:00Z"}};
        // Two revisions with the same version: one with change types and a reason, one with
        // neither.
        answer(
            kRoot + "third-party-risk-assessments/t1/revisions",
            json::array({registertest::withKeys(
                             entry, {{"version", 2}, {"change_types", {"a", "b"}}, {"reason", "r"}}),
                         registertest::withKeys(entry, {{"version", 2}, {"change_types", json::array()}})}));
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        registertest::clickRowButton(*m_view, 0, RegisterRowDelegate::Button::History);
        QTRY_VERIFY(m_view->historySheet() != nullptr);
        RegisterHistorySheet *sheet = m_view->historySheet();
        QCOMPARE(sheet->windowTitle(), QStringLiteral("T · 第三方风险历史"));
        // Three labels per revision (version line, reason, snapshot digest), so two revisions give
        // six labels.
        QTRY_COMPARE(sheet->rowLabels().size(), 6);
        QStringList texts;
        for (QLabel *label : sheet->rowLabels())
            texts << label->text();
        // Empty change types leave the version line ending in the separator, and a missing reason
        // shows a placeholder text.
        QCOMPARE(texts, registertest::utf8List({"v2 · a、b", "r", integrity::kDigest.c_str(), "v2 · ",
                                                "未登记原因", integrity::kDigest.c_str()}));
        // The digest label, at index 2, must be selectable with the mouse.
        QVERIFY(sheet->rowLabels().at(2)->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
        saveScreenshot(sheet, QStringLiteral("integrity-history"));
    }

    void aFailedHistoryShowsTheNoticeAndTheRedLine()
    {
        answerAll();
        // Only the revisions endpoint fails; the lists load normally.
        answer(kRoot + "third-party-risk-assessments/t1/revisions", {{"detail", "boom"}}, 500);
        show(true, true);
        QVERIFY(registertest::loadEnded(*m_view));
        registertest::clickRowButton(*m_view, 0, RegisterRowDelegate::Button::History);
        QTRY_VERIFY(m_view->historySheet() != nullptr);
        RegisterHistorySheet *sheet = m_view->historySheet();
        QTRY_VERIFY(sheet->errorLine()->isVisible());
        // A failed history shows the error line and no revision rows.
        QVERIFY(sheet->rowLabels().isEmpty());
        saveScreenshot(sheet, QStringLiteral("integrity-history-failed"));
    }
};

// Q_OBJECT is declared in this .cpp, so the generated moc file has to be included here.
CALDERWICK_SCREEN_TEST(EnterpriseGlobalIntegrityCompetitionViewTest)
#include "EnterpriseGlobalIntegrityCompetitionViewTest.moc"
