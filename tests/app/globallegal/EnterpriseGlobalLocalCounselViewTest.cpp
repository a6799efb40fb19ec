/*
 * Qt Test screen tests for the local counsel register, its request sheet, the engagement detail
 * sheet, the service order panel and its review and create sheets, all run against the store's
 * scripted HTTP service. Each slot registers answers with on(), builds a widget through show() or
 * showDetail(), which first clear the request log, waits for loading to end, then checks widget
 * state together with the recorded requests: their counts, their order and their JSON bodies. A
 * HeldAnswer keeps its response back until release(), so a test can look at the view while a
 * request is still pending. cleanupScreen() destroys both widgets after every test.
 */
#include "Calderwick/globallegal/localcounsel/EnterpriseGlobalLocalCounselView.h"

#include "Calderwick/globallegal/localcounsel/EnterpriseLocalCounselServiceOrderView.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/registers/RegisterFormView.h"
#include "Calderwick/registers/RegisterRowWidget.h"
#include "tests/app/LayoutChecks.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/app/globallegal/LocalCounselTestRecords.h"
#include "tests/support/StandInAnswers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;
namespace lc = calderwick::localcounseltest;
using nlohmann::json;
using stand_in::HeldAnswer;
using stand_in::ScriptedResponse;

namespace {

// kCounsel ends in a slash so the other paths append to it directly; the eng-1, ord-1 and ms-2
// segments only match because the tests send for the fixture engagement, order and second
// milestone.
const std::string kCounsel = stand_in::kAPI + "/company/global-legal/local-counsel/";
const std::string kProfiles = kCounsel + "profiles";
const std::string kOfferings = kCounsel + "service-offerings";
// The engagement list is scoped to project "P", the same project id that show() passes to the
// view.
const std::string kEngagements =
    stand_in::kAPI + "/company/global-legal/projects/P/local-counsel-engagements";
const std::string kOpinions = kCounsel + "engagements/eng-1/opinions";
const std::string kEvents = kCounsel + "engagements/eng-1/events";
// Recovery uses the singular service-order path while creation posts to the plural one, so their
// request counts stay apart.
const std::string kRecover = kCounsel + "v2/engagements/eng-1/service-order";
const std::string kCreateOrder = kCounsel + "v2/engagements/eng-1/service-orders";
const std::string kOrderPath = kCounsel + "v2/service-orders/ord-1";
const std::string kOrderEvents = kOrderPath + "/events";
const std::string kReview = kOrderPath + "/milestones/ms-2/review";

// Builds a JSON error body with a detail message and the given status; the tests use it with 404
// as the recovery answer for an engagement without an order.
ScriptedResponse failure(int status)
{
    return ScriptedResponse::json({{"detail", "该 engagement 尚无服务订单"}}, status);
}

} // namespace

/// The local counsel register, its request sheet, its detail sheet and the service order panel,
/// on the real store and the stand-in service.
class EnterpriseGlobalLocalCounselViewTest : public ScreenTest
{
    Q_OBJECT

private slots:
    void withoutReadPermissionNothingIsAskedFor();
    void theCatalogueAndTheEngagements();
    void aFailedLoadEmptiesEveryListAndShowsTheErrorAlone();
    void theRequestSheetRefusesKeepsItsInputsAndReloadsBeforeClosing();
    void aRefusedRequestShowsItsMessageInSight();
    void theReviewSheetNamesItsDigestField();
    void theDetailSheetReadsOpinionsThenEventsAndAnEngagementWithoutOrder();
    void theOrderPanelRecoversReloadsAndReviews();
    void theCreateSheetKeepsItsKeyAcrossAttemptsAndClosesOnAReturnedWrite();

private:
    // Runs before each test; a failed sign-in fails the test before any view exists.
    void initScreen() override { QVERIFY(m_store->signIn()); }
    // Destroys the detail sheet and the register after each test so no window from one test is
    // still shown in the next.
    void cleanupScreen() override
    {
        m_detail.reset();
        m_view.reset();
    }

    // Scripts the three list loads together; a later on() for one of these paths, such as a
    // HeldAnswer handler, is what replaces its answer in the tests.
    void answerLists(const json &profiles, const json &offerings, const json &engagements)
    {
        m_store->service().on("GET", kProfiles, ScriptedResponse::json(profiles));
        m_store->service().on("GET", kOfferings, ScriptedResponse::json(offerings));
        m_store->service().on("GET", kEngagements, ScriptedResponse::json(engagements));
    }

    // Clearing the log first makes every count and every order check measure only what this new
    // view sends; the 900x700 size is the one the card-width check expects.
    void show(bool canRead, bool canWrite)
    {
        m_store->service().clearRequests();
        m_view = std::make_unique<EnterpriseGlobalLocalCounselView>(
            "P", canRead, canWrite, enterpriseGlobalLocalCounselActions(*m_store->model()));
        m_view->resize(900, 700);
        QVERIFY(showActive(m_view.get()));
    }

    // Polls for up to 20000 ms and returns false on timeout, so callers wrap it in QVERIFY.
    bool loaded() const
    {
        return QTest::qWaitFor([this] { return !m_view->isLoading(); }, 20000);
    }

    /// The detail sheet of the fixture's engagement, shown on its own.
    void showDetail(bool canWrite)
    {
        // The detail view is built straight from the decoded fixture engagement without the
        // register; replacing m_detail destroys the previous sheet, which lets one test show it
        // several times.
        m_store->service().clearRequests();
        m_detail = std::make_unique<EnterpriseLocalCounselDetailView>(
            brannoway::EnterpriseLocalCounselEngagement::decode(lc::kEngagement), canWrite,
            enterpriseGlobalLocalCounselActions(*m_store->model()));
        m_detail->resize(760, 900);
        QVERIFY(showActive(m_detail.get()));
    }

    // Counts the recorded requests that match both method and path.
    std::size_t sent(const std::string &method, const std::string &path) const
    {
        return m_store->service().requestCount(method, path);
    }

    /// The body of the last request sent to `path` with `method`.
    json lastBody(const std::string &method, const std::string &path) const
    {
        // Every match overwrites body, so the last matching request wins; with no match the result
        // stays null and a later at() on it throws.
        json body;
        for (const auto &request : m_store->service().requests()) {
            if (request.method == method && request.path == path)
                body = request.json();
        }
        return body;
    }

    // Select-all then Delete empties the field first, so typing again replaces rather than
    // appends; a failed QVERIFY here returns only from this helper, but the test is already marked
    // failed.
    static void type(RegisterFormView *form, const std::string &key, const QString &text)
    {
        auto *field = qobject_cast<QLineEdit *>(form->input(key));
        QVERIFY(field != nullptr);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        typeText(field, text);
    }

    // Keeps the labels' order, so callers can compare against an ordered list or take first().
    static QStringList texts(const std::vector<QLabel *> &labels)
    {
        QStringList shown;
        for (const QLabel *label : labels)
            shown << label->text();
        return shown;
    }

    std::unique_ptr<EnterpriseGlobalLocalCounselView> m_view;
    std::unique_ptr<EnterpriseLocalCounselDetailView> m_detail;
};

// Read permission off but write on: the view must send nothing and hide the request button anyway.
void EnterpriseGlobalLocalCounselViewTest::withoutReadPermissionNothingIsAskedFor()
{
    show(false, true);
    // The short wait gives any deferred load a chance to send before the log is checked for zero
    // requests.
    QTest::qWait(50);
    QCOMPARE(m_store->service().requestCount(), std::size_t(0));
    QVERIFY(m_view->noticeLabel()->isVisible());
    QVERIFY(m_view->noReadPanel()->isVisible());
    QCOMPARE(m_view->noReadPanel()->titleLabel()->text(), QStringLiteral("无 F16 读取权限"));
    QVERIFY(!m_view->requestButton()->isVisible());
    saveScreenshot(m_view.get(), QStringLiteral("localcounsel-no-read"));
}

void EnterpriseGlobalLocalCounselViewTest::theCatalogueAndTheEngagements()
{
    // This offering points at profile prof-9, which is absent from the profile list, and its
    // card's third line differs from the matched card's.
    const json unmatched =
        lc::with(lc::kOffering, {{"id", "off-2"}, {"profile_id", "prof-9"}, {"title", "劳动合规"}});
    // Setting outcome_guaranteed is what gives the second engagement row its alarm.
    const json guaranteed = lc::with(lc::kEngagement, {{"id", "eng-2"}, {"outcome_guaranteed", true}});
    answerLists(json::array({lc::kProfile}), json::array({lc::kOffering, unmatched}),
                json::array({lc::kEngagement, guaranteed}));
    // The held answer replaces the engagements answer set by answerLists, so the last load stays
    // pending until release().
    HeldAnswer engagements(ScriptedResponse::json(json::array({lc::kEngagement, guaranteed})));
    m_store->service().on("GET", kEngagements, engagements.handler());
    show(true, true);
    // While the last list is still asked for: the spinner, the cards, no empty text.
    QTRY_VERIFY(m_view->offerings().size() == 2);
    QVERIFY(m_view->spinner()->isVisible());
    QVERIFY(!m_view->noEngagementsLabel()->isVisible());
    engagements.release();
    QVERIFY(loaded());
    QVERIFY(!m_view->spinner()->isVisible());

    // The log shows the three lists were requested one after another in this order.
    std::vector<std::string> order;
    for (const auto &request : m_store->service().requests())
        order.push_back(request.path);
    QCOMPARE(order, (std::vector<std::string>{kProfiles, kOfferings, kEngagements}));
    QCOMPARE(m_view->offeringCards().size(), std::size_t(2));
    QCOMPARE(m_view->offeringCards()[0].lines[2]->text(),
             QStringLiteral("medium · SLA 48h · advocate_and_solicitor"));
    QCOMPARE(m_view->offeringCards()[1].lines[2]->text(), QStringLiteral("medium · SLA 48h · 资格已核验"));
    // At a view width of 900 each offering card is 300 wide.
    QCOMPARE(m_view->offeringCards()[0].widget->width(), 300);
    QCOMPARE(m_view->engagementRows().size(), std::size_t(2));
    QVERIFY(m_view->engagementRows()[0].alarm == nullptr);
    const F16EntryWidgets &flagged = m_view->engagementRows()[1];
    QVERIFY(flagged.alarm != nullptr);
    QCOMPARE(flagged.alarm->textLabel()->text(),
             QStringLiteral("异常：服务端返回了结算、政务提交、代理授权或结果保证，请停止操作。"));
    // An alarm does not disable the row's button; the view keeps it usable.
    QVERIFY(flagged.button->isEnabled());
    QVERIFY(m_view->requestButton()->isEnabled());
    QVERIFY(!m_view->noEngagementsLabel()->isVisible());
    QVERIFY(!m_view->cataloguePlaceholder()->isVisible());
    saveScreenshot(m_view.get(), QStringLiteral("localcounsel-catalogue-and-engagements"));

    // The flagged row still opens its detail sheet.
    m_store->service().on("GET", kOpinions, ScriptedResponse::json(json::array()));
    m_store->service().on("GET", kEvents, ScriptedResponse::json(json::array()));
    m_store->service().on("GET", kRecover, failure(404));
    QTest::mouseClick(flagged.button, Qt::LeftButton);
    QTRY_VERIFY(m_view->detailSheet() != nullptr);
    m_view->detailSheet()->reject();

    // Read-only: everything loads, but no request can be made; an empty catalogue shows its
    // placeholder and the empty engagements text.
    answerLists(json::array(), json::array(), json::array());
    show(true, false);
    QVERIFY(loaded());
    QVERIFY(!m_view->requestButton()->isEnabled());
    QVERIFY(m_view->cataloguePlaceholder()->isVisible());
    QVERIFY(m_view->noEngagementsLabel()->isVisible());
    saveScreenshot(m_view.get(), QStringLiteral("localcounsel-empty"));
}

void EnterpriseGlobalLocalCounselViewTest::aFailedLoadEmptiesEveryListAndShowsTheErrorAlone()
{
    // Profiles and offerings succeed, but the 500 on the engagements replaces the empty array, and
    // after it all three lists come out empty.
    answerLists(json::array({lc::kProfile}), json::array({lc::kOffering}), json::array());
    m_store->service().on("GET", kEngagements, ScriptedResponse::json(json::object(), 500));
    show(true, true);
    QVERIFY(loaded());
    QVERIFY(m_view->profiles().empty());
    QVERIFY(m_view->offerings().empty());
    QVERIFY(m_view->engagements().empty());
    QVERIFY(m_view->errorLine()->isVisible());
    // A bodyless 500 shows the generic failure text, while both empty-state texts stay hidden and
    // the request button is off.
    QCOMPARE(m_view->errorLine()->text(), QStringLiteral("服务请求失败"));
    QVERIFY(!m_view->cataloguePlaceholder()->isVisible());
    QVERIFY(!m_view->noEngagementsLabel()->isVisible());
    QVERIFY(!m_view->requestButton()->isEnabled());
    saveScreenshot(m_view.get(), QStringLiteral("localcounsel-failed-load"));
}

void EnterpriseGlobalLocalCounselViewTest::theRequestSheetRefusesKeepsItsInputsAndReloadsBeforeClosing()
{
    answerLists(json::array({lc::kProfile}), json::array({lc::kOffering}), json::array());
    show(true, true);
    QVERIFY(loaded());
    QTest::mouseClick(m_view->requestButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->requestSheet() != nullptr);
    EnterpriseLocalCounselCreateView *sheet = m_view->requestSheet();
    QVERIFY(showActive(sheet));
    // Submitting the blank form fails the local check, and the error label shows kF16CheckMessage.
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    QCOMPARE(sheet->errorLabel()->text(),
             QString::fromUtf8(kF16CheckMessage.data(), kF16CheckMessage.size()));

    RegisterFormView *form = sheet->formView();
    // Index 1 of the offering combo box is the one picked; all six digest fields get the same
    // digest.
    pick(qobject_cast<QComboBox *>(form->input("offeringID")), 1);
    const QString digest = QString::fromStdString(lc::kDigestA);
    for (const char *key :
         {"ndaSHA", "inputSHA", "questionSHA", "legalSourceSHA", "evidenceBundleSHA", "evidenceSHA"})
        type(form, key, digest);
    type(form, "reference", QStringLiteral("eng-2026-01"));
    type(form, "title", QStringLiteral("phone 清单"));
    type(form, "sourceID", QStringLiteral("src-1"));
    type(form, "sourceVersion", QStringLiteral("2024.1"));
    type(form, "sourceURL", QStringLiteral("https://sources.example.test/src-1"));
    type(form, "evidenceURL", QStringLiteral("https://evidence.example.test/ev-1"));
    // Every field is filled, yet no POST is sent and the credential message appears; only the
    // title changes before the next attempt, which then reaches the service.
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    QCOMPARE(sheet->errorLabel()->text(),
             QString::fromUtf8(kF16CredentialMessage.data(), kF16CredentialMessage.size()));
    QCOMPARE(sent("POST", kEngagements), std::size_t(0));
    saveScreenshot(sheet, QStringLiteral("localcounsel-request-refused"));

    type(form, "title", QStringLiteral("新加坡准入"));
    // A 422 carrying a detail shows that detail verbatim, re-enables submit and leaves the typed
    // inputs in the sheet's state.
    m_store->service().on("POST", kEngagements, ScriptedResponse::json({{"detail", "聘用编号已存在"}}, 422));
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    QTRY_COMPARE(sheet->errorLabel()->text(), QStringLiteral("聘用编号已存在"));
    QVERIFY(sheet->submitButton()->isEnabled());
    QCOMPARE(sheet->state().text("title"), std::string("新加坡准入"));
    QCOMPARE(sheet->state().text("ndaSHA"), lc::kDigestA);
    const json body = lastBody("POST", kEngagements);
    // The reference was typed in lower case but is sent upper-cased, and nda_status goes out as
    // accepted although no field for it was typed.
    QCOMPARE(body.at("engagement_reference").get<std::string>(), std::string("ENG-2026-01"));
    QCOMPARE(body.at("nda_status").get<std::string>(), std::string("accepted"));
    saveScreenshot(sheet, QStringLiteral("localcounsel-request-send-refused"));

    // Sent: the register reloads, and the sheet closes only once the reload has ended. The
    // returned engagement is not inserted: the rows are the reload's.
    m_store->service().on("POST", kEngagements, ScriptedResponse::json(lc::kEngagement, 201));
    HeldAnswer reload(ScriptedResponse::json(json::array()));
    m_store->service().on("GET", kEngagements, reload.handler());
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    QTRY_COMPARE(sheet->submitButton()->text(), QStringLiteral("提交中…"));
    // Two engagement GETs means the reload went out, the first being the initial load after show()
    // cleared the log.
    QTRY_VERIFY(sent("GET", kEngagements) == 2);
    // After 50 ms with the reload held, the sheet is still open and its submit button is still
    // disabled.
    QTest::qWait(50);
    QVERIFY(m_view->requestSheet() != nullptr);
    QVERIFY(!sheet->submitButton()->isEnabled());
    reload.release();
    // Once released, the sheet closes, and the engagement list is the reload's empty array, not
    // the 201 body.
    QTRY_VERIFY(m_view->requestSheet() == nullptr);
    QVERIFY(m_view->engagements().empty());
}

void EnterpriseGlobalLocalCounselViewTest::aRefusedRequestShowsItsMessageInSight()
{
    answerLists(json::array({lc::kProfile}), json::array({lc::kOffering}), json::array());
    show(true, true);
    QVERIFY(loaded());
    QTest::mouseClick(m_view->requestButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->requestSheet() != nullptr);
    EnterpriseLocalCounselCreateView *sheet = m_view->requestSheet();
    QVERIFY(showActive(sheet));
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    saveScreenshot(sheet, QStringLiteral("localcounsel-request-refusal-in-sight"));
    QCOMPARE(sheet->errorLabel()->text(),
             QString::fromUtf8(kF16CheckMessage.data(), kF16CheckMessage.size()));
    // isInSight checks that the error label can actually be seen within the sheet after the
    // refused submit.
    QVERIFY(isInSight(sheet->errorLabel()));
}

void EnterpriseGlobalLocalCounselViewTest::theReviewSheetNamesItsDigestField()
{
    const auto order = brannoway::EnterpriseLocalCounselServiceOrder::decode(lc::kOrder);
    // The sheet is built alone for the second milestone with a decision of Accepted; its submit
    // callback never calls its completion, as nothing is submitted here.
    EnterpriseLocalCounselOrderReviewSheet sheet(order, order.milestones.at(1),
                                                 brannoway::EnterpriseLocalCounselReviewDecision::Accepted,
                                                 [](const brannoway::EnterpriseLocalCounselMilestoneReview &,
                                                    std::function<void(std::exception_ptr)>) {});
    QVERIFY(showActive(&sheet));
    saveScreenshot(&sheet, QStringLiteral("localcounsel-review-digest-field"));
    // The same title serves as the digest field's accessible name, its placeholder and a visible
    // label.
    const QString title = QStringLiteral("决定快照 SHA-256");
    QCOMPARE(sheet.digestField()->accessibleName(), title);
    QCOMPARE(sheet.digestField()->placeholderText(), title);
    QStringList shownLabels;
    for (const QLabel *label : sheet.findChildren<QLabel *>()) {
        if (label->isVisible())
            shownLabels << label->text();
    }
    // On failure the message lists every visible label joined by '|'.
    QVERIFY2(shownLabels.contains(title), qPrintable(shownLabels.join(QLatin1Char('|'))));
    // With the digest still empty the submit button stays off.
    QVERIFY(!sheet.submitButton()->isEnabled());
}

void EnterpriseGlobalLocalCounselViewTest::theDetailSheetReadsOpinionsThenEventsAndAnEngagementWithoutOrder()
{
    // The opinions fail: the events are never asked for.
    m_store->service().on("GET", kOpinions, ScriptedResponse::json(json::object(), 500));
    m_store->service().on("GET", kEvents, ScriptedResponse::json(json::array({lc::kEvent})));
    m_store->service().on("GET", kRecover, failure(404));
    showDetail(true);
    QTRY_VERIFY(m_detail->hasLoaded());
    QCOMPARE(sent("GET", kEvents), std::size_t(0));
    QVERIFY(m_detail->noOpinionsLabel()->isVisible());
    QVERIFY(m_detail->errorLine()->isVisible());

    // Opinions, then events that fail: the opinions stay, with their alarm.
    const json flagged = lc::with(lc::kOpinion, {{"id", "op-2"}, {"government_submission_performed", true}});
    m_store->service().on("GET", kOpinions, ScriptedResponse::json(json::array({lc::kOpinion, flagged})));
    // Failing events leave the opinions that loaded in place, and the no-events label and the
    // generic error appear.
    m_store->service().on("GET", kEvents, ScriptedResponse::json(json::object(), 500));
    showDetail(true);
    QTRY_VERIFY(m_detail->hasLoaded());
    QCOMPARE(m_detail->opinionEntries().size(), std::size_t(2));
    QVERIFY(m_detail->opinionEntries()[0].alarm == nullptr);
    QCOMPARE(m_detail->opinionEntries()[1].alarm->textLabel()->text(),
             QStringLiteral("异常：服务端返回越界外部结论，请停止操作。"));
    QVERIFY(m_detail->noEventsLabel()->isVisible());
    QCOMPARE(m_detail->errorLine()->text(), QStringLiteral("服务请求失败"));

    // A broken chain is shown as it came: two events whose links do not meet.
    const json loose =
        lc::with(lc::kEvent, {{"engagement_version", 7}, {"event_hash", "e7"}, {"previous_hash", "zz"}});
    m_store->service().on("GET", kEvents, ScriptedResponse::json(json::array({loose, lc::kEvent})));
    // showDetail(false) makes this sheet read-only, which is why the create button below is
    // disabled.
    showDetail(false);
    QTRY_VERIFY(m_detail->hasLoaded());
    QCOMPARE(m_detail->eventEntries().size(), std::size_t(2));
    QCOMPARE(texts(m_detail->eventEntries()[0].lines).first(),
             QStringLiteral("conflict_cleared · engagement v7"));
    QVERIFY(!m_detail->errorLine()->isVisible());

    // No order: the hint, the create button (off without write) and the prefixed line.
    EnterpriseLocalCounselServiceOrderView *panel = m_detail->orderPanel();
    QTRY_VERIFY(!panel->isLoading() && panel->error().has_value());
    QVERIFY(panel->hintLabel()->isVisible());
    QVERIFY(panel->createButton()->isVisible());
    QVERIFY(!panel->createButton()->isEnabled());
    QVERIFY(panel->errorLine()->text().startsWith(QStringLiteral("订单恢复入口未返回可见订单：")));
    // Without an order there is nothing to reload, so the reload button is hidden.
    QVERIFY(!panel->reloadButton()->isVisible());
    saveScreenshot(m_detail.get(), QStringLiteral("localcounsel-detail-without-order"));

    // The order is recovered but its event page fails: it is not shown.
    m_store->service().on("GET", kRecover, ScriptedResponse::json(lc::kOrder));
    m_store->service().on("GET", kOrderEvents, ScriptedResponse::json(json::object(), 500));
    QTest::mouseClick(panel->recoverButton(), Qt::LeftButton);
    QTRY_VERIFY(sent("GET", kOrderEvents) == 1 && !panel->isLoading());
    QVERIFY(!panel->order());
    QVERIFY(panel->events().empty());
    QVERIFY(panel->errorLine()->text().startsWith(QStringLiteral("订单恢复入口未返回可见订单：")));
}

void EnterpriseGlobalLocalCounselViewTest::theOrderPanelRecoversReloadsAndReviews()
{
    m_store->service().on("GET", kOpinions, ScriptedResponse::json(json::array()));
    m_store->service().on("GET", kEvents, ScriptedResponse::json(json::array()));
    // The held recovery keeps the panel loading so a second recovery can be tried while the first
    // is pending.
    HeldAnswer recovery(ScriptedResponse::json(lc::with(lc::kOrder, {{"status", "cancelled"}})));
    m_store->service().on("GET", kRecover, recovery.handler());
    m_store->service().on("GET", kOrderEvents,
                          ScriptedResponse::json(json::array({lc::kFirstOrderEvent, lc::kSecondOrderEvent})));
    showDetail(true);
    EnterpriseLocalCounselServiceOrderView *panel = m_detail->orderPanel();
    QTRY_VERIFY(sent("GET", kRecover) == 1);
    // A second recovery while one runs sends nothing.
    QVERIFY(panel->spinner()->isVisible());
    // Clicking recover again during the pending recovery must not send; the count below stays at
    // 1.
    QTest::mouseClick(panel->recoverButton(), Qt::LeftButton);
    recovery.release();
    QTRY_VERIFY(panel->order().has_value() && !panel->isLoading());
    QCOMPARE(sent("GET", kRecover), std::size_t(1));

    // The headline joins the reference, the status and the order version, 4 in the fixture, as the
    // review body's expected_order_version below confirms.
    QCOMPARE(panel->headlineLabel()->text(), QStringLiteral("SO-2025-001 · cancelled · v4"));
    QCOMPARE(panel->amountsLabel()->text(), QStringLiteral("CNY 1000 minor · 预算 1200 minor"));
    QCOMPARE(panel->milestoneCards().size(), std::size_t(2));
    // Only the second milestone card has review buttons, three of them.
    QVERIFY(panel->milestoneCards()[0].reviewButtons.empty());
    QCOMPARE(panel->milestoneCards()[1].reviewButtons.size(), std::size_t(3));
    QCOMPARE(texts(panel->eventLines()),
             (QStringList{QStringLiteral("order_created · order v1 · 2025-06-01T08:00:00Z"),
                          QStringLiteral("milestone_submitted · order v2 · 2025-06-08T08:00:00Z")}));
    QVERIFY(!panel->hintLabel()->isVisible());
    saveScreenshot(m_detail.get(), QStringLiteral("localcounsel-detail-with-order"));

    // A reload answered 500 keeps the order and shows the bare description.
    m_store->service().on("GET", kOrderPath, ScriptedResponse::json(json::object(), 500));
    QTest::mouseClick(panel->reloadButton(), Qt::LeftButton);
    QTRY_VERIFY(sent("GET", kOrderPath) == 1 && !panel->isLoading());
    QVERIFY(panel->order().has_value());
    QCOMPARE(panel->errorLine()->text(), QStringLiteral("服务请求失败"));

    // "退回" preselects its decision; "提交决定" waits for a digest.
    QTest::mouseClick(panel->milestoneCards()[1].reviewButtons[1], Qt::LeftButton);
    QTRY_VERIFY(panel->reviewSheet() != nullptr);
    EnterpriseLocalCounselOrderReviewSheet *sheet = panel->reviewSheet();
    QVERIFY(showActive(sheet));
    QVERIFY(sheet->decisionButton(brannoway::EnterpriseLocalCounselReviewDecision::Returned)->isChecked());
    QVERIFY(!sheet->submitButton()->isEnabled());
    QVERIFY(sheet->keyLabel()->text().startsWith(QStringLiteral("company-review-")));
    // The field gets the upper-cased digest and submit becomes enabled, while the body below
    // carries lc::kDigestA exactly as defined.
    typeText(sheet->digestField(), QString::fromStdString(lc::kDigestA).toUpper());
    QVERIFY(sheet->submitButton()->isEnabled());
    // Switching to Disputed after typing is what makes the body's decision disputed.
    QTest::mouseClick(sheet->decisionButton(brannoway::EnterpriseLocalCounselReviewDecision::Disputed),
                      Qt::LeftButton);
    saveScreenshot(sheet, QStringLiteral("localcounsel-review-sheet"));

    // A 409 with a detail keeps the sheet open and shows that detail.
    m_store->service().on("PATCH", kReview, ScriptedResponse::json({{"detail", "版本已变化"}}, 409));
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    QTRY_COMPARE(sheet->errorLabel()->text(), QStringLiteral("版本已变化"));
    const json review = lastBody("PATCH", kReview);
    // The expected versions come from the order (4) and the second milestone (2).
    QCOMPARE(review.at("expected_order_version").get<int>(), 4);
    QCOMPARE(review.at("expected_milestone_version").get<int>(), 2);
    QCOMPARE(review.at("decision").get<std::string>(), std::string("disputed"));
    QCOMPARE(review.at("decision_snapshot_sha256").get<std::string>(), lc::kDigestA);
    // The key is kept to show that the retry below reuses it.
    const std::string key = review.at("idempotency_key").get<std::string>();
    saveScreenshot(sheet, QStringLiteral("localcounsel-review-refused"));

    // Returned: the sheet closes, the returned order is shown and its events asked for again.
    m_store->service().on("PATCH", kReview, ScriptedResponse::json(lc::with(lc::kOrder, {{"version", 5}})));
    const std::size_t eventsBefore = sent("GET", kOrderEvents);
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    QTRY_VERIFY(panel->reviewSheet() == nullptr);
    QCOMPARE(lastBody("PATCH", kReview).at("idempotency_key").get<std::string>(), key);
    QTRY_COMPARE(panel->order()->version, std::int64_t(5));
    QTRY_VERIFY(sent("GET", kOrderEvents) == eventsBefore + 1);
}

void EnterpriseGlobalLocalCounselViewTest::theCreateSheetKeepsItsKeyAcrossAttemptsAndClosesOnAReturnedWrite()
{
    m_store->service().on("GET", kOpinions, ScriptedResponse::json(json::array()));
    m_store->service().on("GET", kEvents, ScriptedResponse::json(json::array()));
    m_store->service().on("GET", kRecover, failure(404));
    showDetail(true);
    EnterpriseLocalCounselServiceOrderView *panel = m_detail->orderPanel();
    // Wait for the failed recovery, then keep its line to tell it apart from the create failure at
    // the end.
    QTRY_VERIFY(panel->error().has_value() && !panel->isLoading());
    const QString recoveryLine = panel->errorLine()->text();

    QTest::mouseClick(panel->createButton(), Qt::LeftButton);
    QTRY_VERIFY(panel->createSheet() != nullptr);
    EnterpriseLocalCounselOrderCreateSheet *sheet = panel->createSheet();
    // Each newly opened create sheet gets its own key: after reject() and reopening, the key
    // differs.
    const std::string firstKey = sheet->idempotencyKey();
    sheet->reject();
    QTRY_VERIFY(panel->createSheet() == nullptr);
    QTest::mouseClick(panel->createButton(), Qt::LeftButton);
    QTRY_VERIFY(panel->createSheet() != nullptr);
    sheet = panel->createSheet();
    QVERIFY(sheet->idempotencyKey() != firstKey);
    QVERIFY(showActive(sheet));
    // Until the required fields are filled the create button stays off.
    QVERIFY(!sheet->createButton()->isEnabled());

    RegisterFormView *form = sheet->formView();
    type(form, "orderReference", QStringLiteral("SO-2026-001"));
    // The lower-case currency is sent as CNY and +500 as the integer 500.
    type(form, "currencyCode", QStringLiteral("cny"));
    type(form, "totalAmountMinor", QStringLiteral("+500"));
    type(form, "budgetCapMinor", QStringLiteral("800"));
    type(form, "milestoneAmountMinor", QStringLiteral("500"));
    type(form, "milestoneTitle", QStringLiteral("准入备忘录"));
    for (const char *key : {"contractSHA256", "requirementsSHA256", "acceptanceSHA256"})
        type(form, key, QString::fromStdString(lc::kDigestB));
    QVERIFY(sheet->createButton()->isEnabled());
    saveScreenshot(sheet, QStringLiteral("localcounsel-create-order-sheet"));

    // A bodyless 500 shows the generic text in the sheet, and the body carries the sheet's own
    // key.
    m_store->service().on("POST", kCreateOrder, ScriptedResponse::json(json::object(), 500));
    QTest::mouseClick(sheet->createButton(), Qt::LeftButton);
    QTRY_COMPARE(sheet->errorLabel()->text(), QStringLiteral("服务请求失败"));
    const json body = lastBody("POST", kCreateOrder);
    QCOMPARE(body.at("idempotency_key").get<std::string>(), sheet->idempotencyKey());
    QCOMPARE(body.at("currency_code").get<std::string>(), std::string("CNY"));
    QCOMPARE(body.at("total_amount_minor").get<int>(), 500);
    saveScreenshot(sheet, QStringLiteral("localcounsel-create-order-refused"));

    // The retry sends the same key; the order returned is shown although its events fail, and
    // that failure is the panel's.
    m_store->service().on("POST", kCreateOrder, ScriptedResponse::json(lc::kOrder, 201));
    m_store->service().on("GET", kOrderEvents, ScriptedResponse::json(json::object(), 500));
    QTest::mouseClick(sheet->createButton(), Qt::LeftButton);
    QTRY_VERIFY(panel->createSheet() == nullptr);
    QCOMPARE(lastBody("POST", kCreateOrder).at("idempotency_key"), body.at("idempotency_key"));
    QTRY_VERIFY(panel->order().has_value());
    QTRY_COMPARE(panel->errorLine()->text(), QStringLiteral("服务请求失败"));
    // The panel line now differs from the recovery line saved earlier, and the no-order hint is
    // gone.
    QVERIFY(panel->errorLine()->text() != recoveryLine);
    QVERIFY(!panel->hintLabel()->isVisible());
}

// Q_OBJECT is declared in this source file, which is why the generated moc file is included after
// the registration.
CALDERWICK_SCREEN_TEST(EnterpriseGlobalLocalCounselViewTest)
#include "EnterpriseGlobalLocalCounselViewTest.moc"
