#include "Calderwick/globallegal/integration/EnterpriseGlobalIntegrationCommercialView.h"

#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/registers/RegisterRowWidget.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/app/globallegal/RegisterScreenTestSupport.h"
#include "tests/core/globallegal/IntegrationCommercialFixtures.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;
namespace f22fx = brannoway::testing::integrationfixtures;
using nlohmann::json;
using stand_in::ScriptedResponse;

namespace {

// Every path starts from the global-legal base; kF22Project adds project "P", the same project id
// show() passes to the view.
const std::string kF22Global = stand_in::kAPI + "/company/global-legal/";
const std::string kF22Project = kF22Global + "projects/P/";
/// The five lists in the order a load reads them; the receipts follow.
const std::vector<std::string> kF22ListPaths{
    kF22Project + "integration-applications",     kF22Project + "connector-bindings",
    kF22Project + "webhook-subscriptions",        kF22Project + "commercial-entitlement-requests",
    kF22Global + "integration-commercial-events",
};
// kF22Upper and kF22Lower are the same 64 hex digits in different case; cases type the upper form
// and expect the lower one in the request body, so digests reach the service lowercased.
const std::string kF22Upper = "9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08";
const std::string kF22Lower = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
// A second, different digest, so each body field can be matched to the input it came from.
const std::string kF22Other = "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9";

// Receipts hang off an application under the global path, not under the project path the five
// lists use.
std::string f22ReceiptsOf(const std::string &application)
{
    return kF22Global + "integration-applications/" + application + "/idempotent-api-receipts";
}

// json::update replaces top-level keys on a copy, so the shared fixture record is never changed
// and a nested value given in changes replaces the old one whole.
json f22With(const json &record, const json &changes)
{
    json changed = record;
    changed.update(changes);
    return changed;
}

} // namespace

/// The integration and commercial register on the real store and the stand-in service.
class EnterpriseGlobalIntegrationCommercialViewTest : public ScreenTest
{
    Q_OBJECT

private slots:
    void withoutReadPermissionOnlyTheOwnerGateShows();
    void aLoadReadsTheListsInOrderAndEmptiesThemAllOnAFailure();
    void eachModeIsRefusedByTheServiceThenSent();
    void withoutWritePermissionNothingIsOfferedOrSent();

private:
    // Each test starts signed in; if sign-in fails, QVERIFY ends the test there.
    void initScreen() override { QVERIFY(m_store->signIn()); }
    // Dropping the view after each test makes the next show() build and load a fresh one.
    void cleanupScreen() override { m_view.reset(); }

    /// Answers the five lists (`lists[i]` for the i-th, empty where none is given) and the
    /// receipts of both applications.
    void answerLists(const std::vector<json> &lists)
    {
        // Indices past the end of lists get an empty array, so answerLists({}) answers all five
        // lists empty; the tests depend on a later registration for the same method and path
        // replacing the earlier one.
        for (std::size_t index = 0; index < kF22ListPaths.size(); ++index) {
            const json answer = index < lists.size() ? lists[index] : json::array();
            m_store->service().on("GET", kF22ListPaths[index], ScriptedResponse::json(answer));
        }
        // Both applications' receipts are scripted, but a full load asks only for app-1's (see
        // fullLoad()); app-2's copy carries id "rcpt-9", so a wrong fetch would show up in
        // lists().receipts.
        m_store->service().on("GET", f22ReceiptsOf("app-1"),
                              ScriptedResponse::json(json::array({f22fx::kReceipt})));
        m_store->service().on(
            "GET", f22ReceiptsOf("app-2"),
            ScriptedResponse::json(json::array({f22With(f22fx::kReceipt, {{"id", "rcpt-9"}})})));
    }

    /// Two applications (the first revoked, the second "Revoked"), a binding, two webhook
    /// subscriptions (the second claiming a verified endpoint), an entitlement and 25 events.
    std::vector<json> everyList() const
    {
        // 25 events with distinct event_hash values "0" to "24", one more page than the 20 event
        // lines the view draws, so the header count and the line count differ.
        json events = json::array();
        for (int index = 0; index < 25; ++index)
            events.push_back(f22With(f22fx::kEvent, {{"event_hash", std::to_string(index)}}));
        // The first application's status is "revoked" and the second's is "Revoked"; the test
        // expects only the first to lose its revoke button, so the status match is case-sensitive.
        // The second webhook claims webhook_verified and must raise an alarm.
        return {
            json::array(
                {f22With(f22fx::kApplication, {{"status", "revoked"}}),
                 f22With(f22fx::kApplication,
                         {{"id", "app-2"}, {"application_reference", "APP-ERP-2"}, {"status", "Revoked"}})}),
            json::array({f22fx::kBinding}),
            json::array({f22With(f22fx::kWebhook, {{"event_type_codes", {"CASE.CREATED", "CASE.CLOSED"}}}),
                         f22With(f22fx::kWebhook, {{"id", "wh-3"}, {"webhook_verified", true}})}),
            json::array({f22fx::kEntitlement}), events};
    }

    // Requests are cleared before the view is built, so everything the new view sends is counted;
    // show() is also used to replace an existing view in place.
    void show(bool canRead, bool canWrite)
    {
        m_store->service().clearRequests();
        m_view = std::make_unique<EnterpriseGlobalIntegrationCommercialView>(
            "P", canRead, canWrite, enterpriseGlobalIntegrationCommercialActions(*m_store->model()));
        m_view->resize(760, 1500);
        QVERIFY(showActive(m_view.get()));
    }

    // Gives up and returns false if the view is still loading after 20 seconds.
    bool loaded() const
    {
        // Six reads one after another, each redrawing the groups: slow under the sanitizers.
        return QTest::qWaitFor([this] { return !m_view->isLoading(); }, 20000);
    }

    /// The paths of the GET requests since the last clear, in order.
    std::vector<std::string> getsSent() const
    {
        // Only GETs are kept, so a POST or PATCH sent before a reload does not shift the expected
        // list-path order.
        std::vector<std::string> paths;
        for (const auto &request : m_store->service().requests()) {
            if (request.method == "GET")
                paths.push_back(request.path);
        }
        return paths;
    }

    // The GETs of a full load with everyList(): the five lists in order, then the receipts of
    // app-1 only.
    std::vector<std::string> fullLoad() const
    {
        std::vector<std::string> paths = kF22ListPaths;
        paths.push_back(f22ReceiptsOf("app-1"));
        return paths;
    }

    // The sheet can appear after the triggering event returns, so this polls with
    // QTest::qWaitFor's default timeout and returns null if no sheet shows up.
    EnterpriseF22ControlSheet *opened()
    {
        if (!QTest::qWaitFor([this] { return m_view->sheetView() != nullptr; }))
            return nullptr;
        EnterpriseF22ControlSheet *sheet = m_view->sheetView();
        showActive(sheet);
        return sheet;
    }

    // Create-menu items by index, as the mode cases use them: 0 application, 1 connector, 2
    // webhook, 3 receipt, 4 entitlement.
    EnterpriseF22ControlSheet *openFromMenu(int item)
    {
        m_view->createMenu()->actions().at(item)->trigger();
        return opened();
    }

    std::unique_ptr<EnterpriseGlobalIntegrationCommercialView> m_view;
};

// Scripted answers exist, so a request count of zero shows the view itself sends nothing without
// read permission, even when load() is called directly.
void EnterpriseGlobalIntegrationCommercialViewTest::withoutReadPermissionOnlyTheOwnerGateShows()
{
    answerLists(everyList());
    show(false, true);
    // A short wait lets any queued load run before the request count is checked.
    QTest::qWait(100);
    QCOMPARE(m_store->service().requestCount(), 0u);
    QVERIFY(m_view->ownerGate()->isVisible());
    QCOMPARE(m_view->ownerGate()->titleLabel()->text(), QStringLiteral("仅企业主可访问"));
    QCOMPARE(m_view->ownerGate()->descriptionLabel()->text(),
             QStringLiteral("企业子账号不会发出任何 F22 请求。"));
    QVERIFY(!m_view->boundaryNotice()->isVisible());
    QVERIFY(!m_view->refreshButton()->isVisible());
    QVERIFY(!m_view->createButton()->isVisible());
    m_view->load();
    QCOMPARE(m_store->service().requestCount(), 0u);
    saveScreenshot(m_view.get(), QStringLiteral("integration-owner-gate"));
}

void EnterpriseGlobalIntegrationCommercialViewTest::aLoadReadsTheListsInOrderAndEmptiesThemAllOnAFailure()
{
    // No application: no receipts asked for, every group empty.
    answerLists({});
    show(true, true);
    QVERIFY(loaded());
    // With no applications the load stops after the five lists and asks for no receipts.
    QCOMPARE(getsSent(), kF22ListPaths);
    // The last list read is paged with limit 200 from offset 0 and scoped by project_id.
    QCOMPARE(m_store->service().lastRequest().rawQuery, std::string("project_id=P&limit=200&offset=0"));
    // Group indices 0 to 4 follow the list order except that group 3 holds receipts; events have
    // their own header and lines.
    for (std::size_t index = 0; index < 5; ++index) {
        QVERIFY(m_view->group(index).header->text().endsWith(QStringLiteral(" · 0")));
        QVERIFY(m_view->group(index).empty->isVisible());
    }
    QCOMPARE(m_view->group(3).header->text(), QStringLiteral("开放 API 幂等收件 · 0"));
    QCOMPARE(m_view->eventHeader()->text(), QStringLiteral("事件元数据 · 0"));
    QVERIFY(!m_view->errorLine()->isVisible());
    saveScreenshot(m_view.get(), QStringLiteral("integration-empty-groups"));

    // Every list: the receipts of the first application only.
    answerLists(everyList());
    // Requests are cleared after the answers are scripted; the click then disables refresh until
    // the load ends.
    m_store->service().clearRequests();
    QTest::mouseClick(m_view->refreshButton(), Qt::LeftButton);
    QVERIFY(!m_view->refreshButton()->isEnabled());
    QVERIFY(loaded());
    QVERIFY(m_view->refreshButton()->isEnabled());
    QCOMPARE(getsSent(), fullLoad());
    QCOMPARE(m_view->group(0).header->text(), QStringLiteral("集成应用申请 · 2"));
    const auto &applications = m_view->group(0).shown;
    QCOMPARE(applications.size(), 2u);
    // The lowercase "revoked" row gets no action button, while the "Revoked" row keeps its revoke
    // button.
    QCOMPARE(applications[0].detail->text(), QStringLiteral("open_api · 已撤销或停用 · v2"));
    QVERIFY(applications[0].button == nullptr);
    QCOMPARE(applications[1].detail->text(), QStringLiteral("open_api · 待复核 · v2"));
    QCOMPARE(applications[1].button->text(), QStringLiteral("撤销"));
    const auto &webhooks = m_view->group(2).shown;
    QCOMPARE(webhooks[0].detail->text(), QStringLiteral("CASE.CREATED / CASE.CLOSED · 申请待复核 · v1"));
    // Only the webhook claiming a verified endpoint gets an alarm, and it keeps its deactivate
    // button.
    QVERIFY(webhooks[0].alarm == nullptr);
    QVERIFY(webhooks[1].alarm != nullptr && webhooks[1].alarm->isVisible());
    QCOMPARE(webhooks[1].alarm->textLabel()->text(), QStringLiteral("异常：服务端返回越界结果，请停止操作"));
    QCOMPARE(webhooks[1].button->text(), QStringLiteral("停用"));
    // Only app-1's receipt was fetched, so the single receipt keeps the fixture's own id rather
    // than "rcpt-9".
    QCOMPARE(m_view->lists().receipts.size(), 1u);
    QCOMPARE(m_view->lists().receipts[0].id, std::string("rcpt-6"));
    QCOMPARE(m_view->group(3).shown[0].title->text(), QStringLiteral("customer"));
    // Receipt rows offer no action.
    QVERIFY(m_view->group(3).shown[0].button == nullptr);
    QVERIFY(!m_view->group(3).empty->isVisible());
    QCOMPARE(m_view->eventHeader()->text(), QStringLiteral("事件元数据 · 25"));
    // The header counts all 25 events, but only 20 lines are drawn.
    QCOMPARE(m_view->eventLines().size(), 20u);
    saveScreenshot(m_view.get(), QStringLiteral("integration-rows-with-alarms"));

    // A failure at the webhooks: nothing later is asked for and every list is emptied.
    m_store->service().on("GET", kF22ListPaths[2],
                          ScriptedResponse::json({{"detail", "Webhook 暂不可用"}}, 500));
    m_store->service().clearRequests();
    m_view->load();
    QVERIFY(loaded());
    // The load stops at the failing third read: the entitlements, events and receipts are never
    // requested.
    QCOMPARE(getsSent(), std::vector<std::string>(kF22ListPaths.begin(), kF22ListPaths.begin() + 3));
    // The applications and bindings read before the failure are emptied too, so no partial data
    // remains on screen.
    for (std::size_t index = 0; index < 5; ++index) {
        QVERIFY(m_view->group(index).shown.empty());
        QVERIFY(m_view->group(index).empty->isVisible());
    }
    QCOMPARE(m_view->eventLines().size(), 0u);
    // The error line is a fixed prefix followed by the service's detail text.
    QCOMPARE(m_view->errorLine()->text(),
             QStringLiteral("F22 上游尚未部署，集成与商业控制面入口已失败关闭：Webhook 暂不可用"));
    QVERIFY(m_view->errorLine()->isVisible());
    QVERIFY(m_view->refreshButton()->isEnabled());
    saveScreenshot(m_view.get(), QStringLiteral("integration-failed-load"));
}

void EnterpriseGlobalIntegrationCommercialViewTest::eachModeIsRefusedByTheServiceThenSent()
{
    answerLists(everyList());
    show(true, true);
    QVERIFY(loaded());

    // One write mode: how its sheet is opened, what is typed and picked, the request the sheet
    // must send, and the record answered on success.
    struct Case
    {
        const char *name;
        /// The menu item, or none for the revoke button of the second application.
        std::optional<int> menuItem;
        QString title;
        // Each pair is an input key and the text typed into it; the first pair is checked again
        // after a refusal.
        std::vector<std::pair<std::string, registertest::TypedText>> typed;
        /// A picker and the row to pick.
        std::optional<std::pair<std::string, int>> picked;
        std::string method;
        std::string path;
        json body;
        /// The record the service answers once the write goes through.
        json answer;
    };
    // Typed values are normalised before sending: " cases.read , x, X" becomes ["CASES.READ","X"]
    // (trimmed, uppercased, "x" and "X" merged), "case.created" becomes "CASE.CREATED", and "sg,
    // my" becomes ["SG","MY"]. Defaults with no typed input also appear, such as application_type,
    // data_region_code and rate_limit_band. The connector and webhook bodies use app-1, the
    // picker's first row, while picking row 1 for the receipt sends it to app-2's path. The
    // versioned case revokes app-2 with that record's version 2.
    const std::vector<Case> cases = {
        {"application",
         0,
         QStringLiteral("集成应用申请"),
         {{"reference", "app-9"},
          {"primarySHA", kF22Upper},
          {"secondarySHA", kF22Other},
          {"codes", " cases.read , x, X"}},
         std::nullopt,
         "POST",
         kF22Project + "integration-applications",
         {{"application_reference", "app-9"},
          {"application_type", "open_api"},
          {"client_subject_sha256", kF22Lower},
          {"requested_scope_codes", {"CASES.READ", "X"}},
          {"data_region_code", "CN"},
          {"rate_limit_band", "standard"},
          {"request_snapshot_sha256", kF22Other}},
         f22fx::kApplication},
        {"connector",
         1,
         QStringLiteral("连接器绑定申请"),
         {{"reference", "bind-9"},
          {"primarySHA", kF22Lower},
          {"secondarySHA", kF22Other},
          {"tertiarySHA", kF22Upper}},
         std::pair<std::string, int>{"type", 4},
         "POST",
         kF22Project + "connector-bindings",
         {{"application_id", "app-1"},
          {"binding_reference", "bind-9"},
          {"connector_type", "tax_finance"},
          {"provider_profile_snapshot_sha256", kF22Lower},
          {"configuration_snapshot_sha256", kF22Other},
          {"authorization_evidence_sha256", kF22Lower}},
         f22fx::kBinding},
        {"webhook",
         2,
         QStringLiteral("Webhook 订阅申请"),
         {{"reference", "wh-9"},
          {"codes", "case.created"},
          {"primarySHA", kF22Lower},
          {"secondarySHA", kF22Other},
          {"tertiarySHA", kF22Lower}},
         std::nullopt,
         "POST",
         kF22Project + "webhook-subscriptions",
         {{"application_id", "app-1"},
          {"subscription_reference", "wh-9"},
          {"event_type_codes", {"CASE.CREATED"}},
          {"endpoint_host_sha256", kF22Lower},
          {"endpoint_path_sha256", kF22Other},
          {"contract_snapshot_sha256", kF22Lower}},
         f22fx::kWebhook},
        {"receipt",
         3,
         QStringLiteral("开放 API 收件"),
         {{"primarySHA", kF22Lower}, {"secondarySHA", kF22Other}},
         std::pair<std::string, int>{"applicationID", 1},
         "POST",
         f22ReceiptsOf("app-2"),
         {{"idempotency_key_sha256", kF22Lower},
          {"request_payload_sha256", kF22Other},
          {"object_type", "customer"},
          {"operation_type", "create"}},
         f22fx::kReceipt},
        {"entitlement",
         4,
         QStringLiteral("商业权益申请"),
         {{"reference", "ent-9"}, {"codes", "sg, my"}, {"primarySHA", kF22Other}},
         std::pair<std::string, int>{"type", 1},
         "POST",
         kF22Project + "commercial-entitlement-requests",
         {{"entitlement_reference", "ent-9"},
          {"product_type", "country_pack"},
          {"billing_unit", "seat"},
          {"country_pack_codes", {"SG", "MY"}},
          {"industry_pack_codes", json::array()},
          {"quantity_band", "one"},
          {"period_code", "monthly"},
          {"eligibility_snapshot_sha256", kF22Other}},
         f22fx::kEntitlement},
        {"versioned",
         std::nullopt,
         QStringLiteral("撤销或停用"),
         {{"primarySHA", kF22Upper}},
         std::nullopt,
         "PATCH",
         kF22Global + "integration-applications/app-2/revoke",
         {{"expected_version", 2}, {"reason_sha256", kF22Lower}},
         f22fx::kApplication},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EnterpriseF22ControlSheet *sheet = nullptr;
        // Modes come from the create menu, except the versioned revoke, which is opened from the
        // second application's row because the first row has no button.
        if (c.menuItem) {
            sheet = openFromMenu(*c.menuItem);
        } else {
            QTest::mouseClick(m_view->group(0).shown[1].button, Qt::LeftButton);
            sheet = opened();
        }
        QVERIFY2(sheet != nullptr, c.name);
        QCOMPARE(sheet->windowTitle(), c.title);
        QCOMPARE(sheet->confirmButton()->text(), QStringLiteral("提交申请"));
        // Confirm stays disabled until the inputs are filled.
        QVERIFY(!sheet->confirmButton()->isEnabled());
        // When a sheet has an application picker, it starts on the first application's reference.
        if (RegisterFormView *form = sheet->form(); form->input("applicationID") != nullptr)
            QCOMPARE(registertest::picker(sheet, "applicationID")->currentText(),
                     QStringLiteral("APP-CRM-1"));
        if (!c.menuItem) {
            // The revoke sheet's id joins mode and application id; the expected version is
            // prefilled from the record's version and is read-only.
            QCOMPARE(m_view->sheet()->id(), std::string("versioned-application-app-2"));
            auto *version = qobject_cast<QLineEdit *>(sheet->form()->input("expectedVersion"));
            QCOMPARE(version->text(), QStringLiteral("2"));
            QVERIFY(version->isReadOnly());
        }
        registertest::fill(sheet, c.typed);
        if (c.picked)
            pick(registertest::picker(sheet, c.picked->first), c.picked->second);
        QVERIFY2(sheet->confirmButton()->isEnabled(), c.name);
        saveScreenshot(sheet, QStringLiteral("integration-%1-sheet").arg(name));

        // Refused: the message and every input stay, the screen is not reloaded.
        m_store->service().on(c.method, c.path, ScriptedResponse::json({{"detail", "申请版本已变化"}}, 409));
        m_store->service().clearRequests();
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE(sheet->errorLine()->text(), QStringLiteral("申请版本已变化"));
        QVERIFY(sheet->errorLine()->isVisible());
        // Only the write went out: a refusal triggers no reload.
        QCOMPARE(m_store->service().requests().size(), 1u);
        QCOMPARE(m_store->service().lastRequest().json(), c.body);
        // The first typed value survives the refusal in the sheet's form state.
        QCOMPARE(QString::fromStdString(sheet->flow().state().text(c.typed.front().first)),
                 c.typed.front().second.text);
        // The same sheet stays open and the lists are untouched, still holding both applications.
        QCOMPARE(m_view->sheetView(), sheet);
        QCOMPARE(m_view->lists().applications.size(), 2u);
        saveScreenshot(sheet, QStringLiteral("integration-%1-refused").arg(name));

        // Sent again: the message goes first, then the sheet closes and the six lists reload.
        m_store->service().on(c.method, c.path, ScriptedResponse::json(c.answer));
        m_store->service().clearRequests();
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        // On the click, before any reply, the old error is hidden and confirm is disabled against
        // a second send.
        QVERIFY(!sheet->errorLine()->isVisible());
        QVERIFY(!sheet->confirmButton()->isEnabled());
        // On success the sheet widget closes and the view's sheet state is cleared before the
        // reload.
        QTRY_VERIFY(m_view->sheetView() == nullptr);
        QVERIFY(!m_view->sheet().has_value());
        QVERIFY(loaded());
        QCOMPARE(getsSent(), fullLoad());
        // The write was sent first; the GETs of the reload follow it.
        QCOMPARE(m_store->service().requests().front().method, c.method);
        QCOMPARE(m_store->service().requests().front().path, c.path);
        QCOMPARE(m_store->service().requests().front().json(), c.body);
    }
}

// Without write permission there is no create button and no row button in any group, but refresh
// stays visible.
void EnterpriseGlobalIntegrationCommercialViewTest::withoutWritePermissionNothingIsOfferedOrSent()
{
    answerLists(everyList());
    show(true, false);
    QVERIFY(loaded());
    QVERIFY(!m_view->createButton()->isVisible());
    for (std::size_t index = 0; index < 5; ++index) {
        for (const auto &row : m_view->group(index).shown)
            QVERIFY(row.button == nullptr);
    }
    QVERIFY(m_view->refreshButton()->isVisible());
    // A direct submit() returns no value and a direct present() opens no sheet, so the refusal
    // does not rest only on hidden buttons.
    QVERIFY(!m_view->submit(F22Submission(brannoway::EnterpriseIntegrationApplicationCreate{})).has_value());
    m_view->present(F22Sheet::creating(F22Sheet::Mode::Application));
    QVERIFY(m_view->sheetView() == nullptr);
    saveScreenshot(m_view.get(), QStringLiteral("integration-read-only"));

    // Without applications the picker offers none and the sheet can never be submitted.
    answerLists({});
    show(true, true);
    QVERIFY(loaded());
    EnterpriseF22ControlSheet *sheet = openFromMenu(1);
    QVERIFY(sheet != nullptr);
    // The application picker has no rows and the state holds an empty id, so confirm stays
    // disabled even with every other input filled.
    QCOMPARE(registertest::picker(sheet, "applicationID")->count(), 0);
    QCOMPARE(sheet->flow().state().text("applicationID"), std::string());
    registertest::fill(sheet, {{"reference", "bind-9"},
                               {"primarySHA", kF22Lower},
                               {"secondarySHA", kF22Lower},
                               {"tertiarySHA", kF22Lower}});
    QVERIFY(!sheet->confirmButton()->isEnabled());
    saveScreenshot(sheet, QStringLiteral("integration-connector-without-applications"));
    // Cancelling closes the sheet, which clears the way for the next openFromMenu().
    QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(m_view->sheetView() == nullptr);

    // Write permission withdrawn under an open sheet: nothing is sent and the sheet says so.
    sheet = openFromMenu(0);
    QVERIFY(sheet != nullptr);
    registertest::fill(sheet, {{"reference", "app-9"},
                               {"primarySHA", kF22Lower},
                               {"secondarySHA", kF22Other},
                               {"codes", "cases.read"}});
    // Write permission is withdrawn after the form is filled; the confirm click then shows the
    // read-only message, sends nothing and leaves the sheet open.
    m_view->setPermissions(true, false);
    m_store->service().clearRequests();
    QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
    QTRY_COMPARE(sheet->errorLine()->text(), QStringLiteral("当前为只读权限"));
    // The short wait lets any late send show up before the request count is checked.
    QTest::qWait(100);
    QCOMPARE(m_store->service().requestCount(), 0u);
    QCOMPARE(m_view->sheetView(), sheet);
    saveScreenshot(sheet, QStringLiteral("integration-write-withdrawn"));
}

CALDERWICK_SCREEN_TEST(EnterpriseGlobalIntegrationCommercialViewTest)
#include "EnterpriseGlobalIntegrationCommercialViewTest.moc"
