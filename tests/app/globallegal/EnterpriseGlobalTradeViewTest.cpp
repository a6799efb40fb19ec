/*
 * Runs widget tests of the trade view against a scripted HTTP service. Each slot scripts the GET
 * answers for the four project lists (contracts, trade transactions, screening cases, professional
 * assignments) and any POST or PATCH answers, shows the view, and waits until its model stops
 * loading. It then checks rows, painted row buttons, editor sheets and the service's request log.
 * Answers must be scripted before show(), because showing the view starts the first load. Sheets
 * are opened by clicking and then awaited through m_view->sheet(). Most write tests check two
 * refusals in turn, first by the client-side check and then by the service, and expect the sheet
 * to stay open with its input after both.
 */
#include "Calderwick/globallegal/trade/EnterpriseGlobalTradeView.h"
#include "Calderwick/globallegal/trade/EnterpriseGlobalTradeRows.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/registers/RegisterEditorSheet.h"
#include "Calderwick/registers/RegisterFormView.h"
#include "Calderwick/registers/RegisterScreenModel.h"
#include "tests/app/LayoutChecks.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/app/globallegal/RegisterScreenTestSupport.h"
#include "tests/app/globallegal/TradeTestRecords.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

namespace calderwick::tradeviewtest {

using namespace calderwick::testsupport;
using namespace calderwick::tradetest;
namespace stand_in = brannoway::testing;
using stand_in::ScriptedResponse;

// Every list path hangs off the proj-1 project, the same id that show() gives the view; the tests
// expect the view to load the answers scripted on these paths.
const std::string kProject = stand_in::kAPI + "/company/global-legal/projects/proj-1/";
const std::string kContracts = kProject + "contracts";
const std::string kTransactions = kProject + "trade-transactions";
const std::string kScreenings = kProject + "screening-cases";
const std::string kAssignments = kProject + "professional-assignments";

using Section = EnterpriseGlobalTradeView::Section;

/// The contract form's texts that make a contract pass every check.
const std::vector<std::pair<std::string, registertest::TypedText>> kContractTexts{
    {"reference", QStringLiteral(" ct-9 ")},
    {"title", QStringLiteral("经销协议")},
    {"applicableLaw", QStringLiteral("新加坡法")},
    {"disputeResolution", QStringLiteral("仲裁")},
    {"taxTerms", QStringLiteral("各自承担")},
    {"paymentTerms", QStringLiteral("60 天")},
    {"deliveryTerms", QStringLiteral("FCA")},
    {"sanctionsTerms", QStringLiteral("互相保证")},
    {"exportControlTerms", QStringLiteral("禁止转出口")},
    {"dataTerms", QStringLiteral("无个人数据")},
    {"ipTerms", QStringLiteral("商标许可")},
    {"terminationTerms", QStringLiteral("90 天通知")},
};

// Fixture shared by all slots: the store and its scripted service come from ScreenTest, each slot
// builds its own view through show(), and the park members below carry over between slots.
class EnterpriseGlobalTradeViewTest : public ScreenTest
{
    Q_OBJECT

protected:
    // Sign-in must succeed before a view is shown, because wired() builds the actions from the
    // store's model; QVERIFY aborts setup if it fails.
    void initScreen() override { QVERIFY(m_store->signIn()); }
    // Destroying the view between slots means the next show() starts a fresh first load with no
    // sheet left open.
    void cleanupScreen() override { m_view.reset(); }

    // Scripts one GET reply for a path. A non-zero delay holds the reply, so a test can see the
    // loading state. Tests call it again on a path they already scripted to change what the next
    // load receives.
    void answer(const std::string &path, const json &records, std::chrono::milliseconds delay = {})
    {
        ScriptedResponse response = ScriptedResponse::json(records);
        response.delay = delay;
        m_store->service().on("GET", path, response);
    }

    // Scripts all four lists at once. Screenings and assignments start empty, so tests that need
    // rows there call answer() for them after this.
    void answerAll(const json &contracts, const json &transactions)
    {
        answer(kContracts, contracts);
        answer(kTransactions, transactions);
        answer(kScreenings, json::array());
        answer(kAssignments, json::array());
    }

    // Actions bound to the signed-in store's model; tests copy them and change fields such as
    // canCreateProfessionalAssignment or parkMode before show().
    [[nodiscard]] EnterpriseGlobalTradeActions wired() const
    {
        return enterpriseGlobalTradeActions(*m_store->model());
    }

    // Builds a new view for proj-1, where canMutate false is the read-only case. The fixed size
    // keeps row geometry and saved screenshots the same from run to run.
    void show(bool canMutate, EnterpriseGlobalTradeActions actions)
    {
        m_view = std::make_unique<EnterpriseGlobalTradeView>("proj-1", canMutate, std::move(actions));
        m_view->resize(820, 720);
        QVERIFY(showActive(m_view.get()));
    }

    bool loaded() const
    {
        // qWaitFor processes events until the model stops loading or its timeout passes, and
        // returns false on timeout, so callers wrap it in QVERIFY.
        return QTest::qWaitFor([this] { return !m_view->model()->isLoading(); });
    }

    // Reads titles from the section's row model content, not from painted text, so the checks do
    // not depend on fonts or layout.
    QStringList titles(Section section) const
    {
        QStringList shown;
        const EnterpriseTradeRowModel *model = m_view->listModel(section);
        for (int row = 0; row < model->rowCount(); ++row)
            shown << QString::fromStdString(model->content(row).title);
        return shown;
    }

    // The button titles of one row; the button index that clickRowButton and openRowSheet take is
    // a position in this same list.
    QStringList buttons(Section section, int row) const
    {
        QStringList shown;
        for (const TradeRowButton &button : m_view->listModel(section)->content(row).buttons)
            shown << QString::fromStdString(button.title);
        return shown;
    }

    // Row buttons are painted by the delegate, not real widgets. The click is therefore a mouse
    // event at the centre of the rect the delegate computes from the row's visual rect and
    // content.
    void clickRowButton(Section section, int row, int button)
    {
        QListView *list = m_view->listView(section);
        const QRect rect = m_view->rowDelegate()->buttonRect(
            list->visualRect(list->model()->index(row, 0)), m_view->listModel(section)->content(row), button);
        // An empty rect means no button at that index is laid out for the row, so the test fails
        // here instead of clicking empty space.
        QVERIFY(!rect.isEmpty());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Clicks a real button and waits for the view to hold a sheet. It returns nullptr on timeout,
    // or when the sheet is not a RegisterEditorSheet, because qobject_cast yields null.
    RegisterEditorSheet *openSheet(QPushButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        if (!QTest::qWaitFor([this] { return m_view->sheet() != nullptr; }))
            return nullptr;
        return qobject_cast<RegisterEditorSheet *>(m_view->sheet());
    }

    // Counts requests by method and exact path in the service log; tests compare counts taken
    // before and after an action to prove that a reload did or did not happen.
    std::size_t posts(const std::string &path) const { return m_store->service().requestCount("POST", path); }
    std::size_t gets(const std::string &path) const { return m_store->service().requestCount("GET", path); }

    // Scans the whole log and keeps the body of the latest POST, or an empty json if there was
    // none. PATCH requests are skipped, which is why the disposition test reads lastRequest()
    // instead.
    json lastPost() const
    {
        json body;
        for (const auto &request : m_store->service().requests()) {
            if (request.method == "POST")
                body = request.json();
        }
        return body;
    }

    /// The park closures as a test record holds them: each keeps what it was sent and answers
    /// with `refusal` while it is set.
    EnterpriseGlobalTradeActions parkActions()
    {
        // Starts from the wired actions so the lists still load from the scripted service; only
        // the two park writes are replaced by closures.
        EnterpriseGlobalTradeActions actions = wired();
        actions.parkMode = true;
        actions.canCreateProfessionalAssignment = true;
        // The body is stored before deciding whether to refuse, so a refused request is also
        // recorded in m_parkSent.
        actions.createParkProfessionalAssignment = [this](const auto &body, std::stop_token) {
            m_parkSent.push_back(body.encode());
            // Throwing RegisterInputError is how a refusal reaches the sheet; the park test later
            // expects this exact message on the sheet's error line.
            if (m_refuse)
                throw RegisterInputError("服务订单不存在");
            return brannoway::EnterpriseProfessionalAssignment{};
        };
        actions.requestContractReview = [this](const std::string &id, const auto &body, std::stop_token) {
            // The contract id is passed apart from the body, so it is merged in under "contract"
            // to let a single json comparison check both.
            m_parkSent.push_back(withKeys(body.encode(), {{"contract", id}}));
            if (m_refuse)
                throw RegisterInputError("服务订单不存在");
            return brannoway::EnterpriseProfessionalAssignment{};
        };
        return actions;
    }

    // Same as openSheet, but the sheet is opened through a painted row button instead of a widget.
    RegisterEditorSheet *openRowSheet(Section section, int row, int button)
    {
        clickRowButton(section, row, button);
        if (!QTest::qWaitFor([this] { return m_view->sheet() != nullptr; }))
            return nullptr;
        return qobject_cast<RegisterEditorSheet *>(m_view->sheet());
    }

    // Returns the text of the first QLabel found in the form, which the tests compare with the
    // row's header line; returns an empty string when the form has no labels.
    static QString firstLine(RegisterEditorSheet *sheet)
    {
        const QList<QLabel *> labels = sheet->form()->findChildren<QLabel *>();
        return labels.isEmpty() ? QString() : labels.front()->text();
    }

    /// Refused by its check, then by the service: the sheet stays with its input and message.
    void refuseTwice(RegisterEditorSheet *sheet, const std::string &key, const QString &bad,
                     const QString &fix, const QString &checkMessage, const QString &name)
    {
        typeText(sheet->form()->input(key), bad);
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        // No request is sent for a check refusal, so the message is already set right after the
        // click and is compared without waiting.
        QCOMPARE(sheet->errorLine()->text(), checkMessage);
        saveScreenshot(sheet, name + QStringLiteral("-refused-check"));
        // The field is assumed to be a QLineEdit; clearing it first makes the fix replace the bad
        // text instead of being appended to it.
        auto *edit = qobject_cast<QLineEdit *>(sheet->form()->input(key));
        edit->clear();
        typeText(edit, fix);
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        // A re-enabled confirm button marks the end of the request. A message that differs from
        // the check's message shows the second refusal came from the service or the park closure.
        QTRY_VERIFY(sheet->confirmButton()->isEnabled() && sheet->errorLine()->text() != checkMessage);
        QVERIFY(sheet->errorLine()->isVisible());
        // The input is kept exactly as typed, spaces included; for example " " + id36 + " " stays
        // padded in the field.
        QCOMPARE(edit->text(), fix);
        // A refusal must leave the same sheet open, so the user can correct the input and retry.
        QVERIFY(m_view->sheet() == sheet);
        saveScreenshot(sheet, name + QStringLiteral("-refused-service"));
    }

    // Every body the park closures received, oldest first. It is never cleared, so tests read only
    // back().
    std::vector<json> m_parkSent;
    // Starts true, so each park request is refused until a test sets it to false; the park test
    // sets it back to true before its second sheet.
    bool m_refuse = true;

    std::unique_ptr<EnterpriseGlobalTradeView> m_view;

private slots:
    void aFirstLoadShowsTheSpinnerThenTheEmptyTexts()
    {
        answerAll(json::array(), json::array());
        // Holding only the contracts answer for 400 ms keeps the first load busy long enough to
        // check the spinner and the hidden empty texts.
        answer(kContracts, json::array(), std::chrono::milliseconds(400));
        show(true, wired());
        // Loading is already under way right after show(), before any event processing.
        QVERIFY(m_view->model()->isLoading());
        QVERIFY(m_view->spinner()->isVisible());
        QVERIFY(!m_view->emptyText(Section::Contracts)->isVisible());
        QVERIFY(!m_view->emptyText(Section::Transactions)->isVisible());
        QVERIFY(!m_view->emptyText(Section::Screenings)->isVisible());
        QVERIFY(!m_view->emptyText(Section::Assignments)->isVisible());
        saveScreenshot(m_view.get(), QStringLiteral("trade-loading"));
        // After the held answer arrives, the spinner hides and each empty list shows its own empty
        // text.
        QVERIFY(loaded());
        QVERIFY(!m_view->spinner()->isVisible());
        QCOMPARE(m_view->emptyText(Section::Contracts)->text(), QStringLiteral("暂无跨境合同"));
        QVERIFY(m_view->emptyText(Section::Contracts)->isVisible());
        QCOMPARE(m_view->emptyText(Section::Transactions)->text(), QStringLiteral("暂无贸易交易"));
        QVERIFY(m_view->emptyText(Section::Transactions)->isVisible());
        QCOMPARE(m_view->emptyText(Section::Screenings)->text(), QStringLiteral("暂无交易方筛查记录"));
        QVERIFY(m_view->emptyText(Section::Screenings)->isVisible());
        QCOMPARE(m_view->emptyText(Section::Assignments)->text(), QStringLiteral("暂无专业分派"));
        QVERIFY(m_view->emptyText(Section::Assignments)->isVisible());
        // Outside park mode there is one notice line; the park test expects two.
        QCOMPARE(m_view->noticeLines().size(), 1u);
        saveScreenshot(m_view.get(), QStringLiteral("trade-empty"));
    }

    void rowsShowTheirNotesAlarmsAndServiceButton()
    {
        // c1 only changes reference and version. c2 needs review, is marked cleared and is high
        // risk. t2 turns classification_assistance_only off.
        answerAll(
            json::array({contract("c1", {{"contract_reference", "REF"}, {"version", 3}}),
                         contract("c2", {{"review_required", true},
                                         {"legal_clearance_granted", true},
                                         {"risk_level", "High"},
                                         {"status", "review_required"}})}),
            json::array({transaction("t1"), transaction("t2", {{"classification_assistance_only", false}})}));
        EnterpriseGlobalTradeActions actions = wired();
        actions.canCreateProfessionalAssignment = true;
        show(true, std::move(actions));
        QVERIFY(loaded());
        QCOMPARE(titles(Section::Contracts),
                 QStringList({QStringLiteral("合同 c1"), QStringLiteral("合同 c2")}));
        // The first detail line joins reference, risk, status and the version, as "v3" for version
        // 3, with " · " between them.
        QCOMPARE(m_view->listModel(Section::Contracts)->content(0).lines.at(0).text,
                 "REF · 待评估 · 草稿 · v3");
        // The flags set on c2 give it three detail lines.
        QCOMPARE(m_view->listModel(Section::Contracts)->content(1).lines.size(), 3u);
        // c1 does not need review, so it has no buttons. c2 gets the assignment button because
        // canCreateProfessionalAssignment was set on the actions.
        QCOMPARE(buttons(Section::Contracts, 0), QStringList());
        QCOMPARE(buttons(Section::Contracts, 1), QStringList({QStringLiteral("建立专业分派")}));
        // Turning classification_assistance_only off makes the row end with an alarm line instead
        // of a normal note.
        QCOMPARE(m_view->listModel(Section::Transactions)->content(1).lines.back().text,
                 "异常：服务端越过交易决策边界，请停止操作并复核。");
        QCOMPARE(buttons(Section::Transactions, 0), QStringList({QStringLiteral("筛查交易方")}));
        QVERIFY(!m_view->emptyText(Section::Contracts)->isVisible());
        QVERIFY(m_view->createContractButton() != nullptr);
        saveScreenshot(m_view.get(), QStringLiteral("trade-rows"));
    }

    void aFailedThirdListShowsItsMessageAndChangesNoList()
    {
        answerAll(json::array({contract("c1")}), json::array({transaction("t1")}));
        show(true, wired());
        QVERIFY(loaded());
        // The reload gets new contracts and transactions, but the third list, screenings, answers
        // 500.
        answer(kContracts, json::array({contract("c2")}));
        answer(kTransactions, json::array({transaction("t2")}));
        m_store->service().on("GET", kScreenings, ScriptedResponse::json({{"detail", "boom"}}, 500));
        m_view->model()->load();
        QVERIFY(loaded());
        // Neither list takes the new rows: a reload that fails part-way leaves every list as it
        // was.
        QCOMPARE(titles(Section::Contracts), QStringList({QStringLiteral("合同 c1")}));
        QCOMPARE(titles(Section::Transactions), QStringList({QStringLiteral("交易 t1")}));
        QVERIFY(m_view->errorLine()->isVisible());
        QVERIFY(!m_view->errorLine()->text().isEmpty());
        QVERIFY(!m_view->spinner()->isVisible());
        // Assignments were requested only by the first load; the reload never reached the fourth
        // list after the third one failed.
        QCOMPARE(gets(kAssignments), 1u);
        saveScreenshot(m_view.get(), QStringLiteral("trade-failed-load"));
    }

    void aWriteWhileALoadIsHeldSupersedesIt()
    {
        answerAll(json::array(), json::array());
        // The first contracts GET answers "old" after 1500 ms and the next one answers "new", so
        // the reload triggered by the write finishes first.
        m_store->service().onSequence("GET", kContracts,
                                      {[] {
                                           ScriptedResponse held =
                                               ScriptedResponse::json(json::array({contract("old")}));
                                           held.delay = std::chrono::milliseconds(1500);
                                           return held;
                                       }(),
                                       ScriptedResponse::json(json::array({contract("new")}))});
        // Delaying transactions as well keeps the first load unfinished while the sheet is filled
        // and saved.
        answer(kTransactions, json::array(), std::chrono::milliseconds(300));
        m_store->service().on("POST", kContracts, ScriptedResponse::json(contract("new"), 201));
        show(true, wired());
        bool sawOld = false;
        bool spinnerEndedEarly = false;
        // Runs on every model change. It records whether the old contract was ever shown, and
        // whether loading stopped before the new contract appeared.
        connect(m_view->model(), &RegisterScreenModel::changed, this, [&] {
            const QStringList shown = titles(Section::Contracts);
            sawOld = sawOld || shown.contains(QStringLiteral("合同 old"));
            spinnerEndedEarly = spinnerEndedEarly || (!m_view->model()->isLoading() &&
                                                      !shown.contains(QStringLiteral("合同 new")));
        });
        RegisterEditorSheet *sheet = openSheet(m_view->createContractButton());
        QVERIFY(sheet != nullptr);
        // kContractTexts passes every check; its reference " ct-9 " has spaces around it on
        // purpose.
        registertest::fill(sheet, kContractTexts);
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(m_view->sheet() == nullptr);
        // Closing the sheet after a successful save starts a reload, so the spinner shows again.
        QVERIFY(m_view->spinner()->isVisible());
        QVERIFY(loaded());
        // Waits past the held answer's 1500 ms so that its late arrival happens inside the test.
        QTest::qWait(1500); // the held answer arrives and is dropped
        QCOMPARE(titles(Section::Contracts), QStringList({QStringLiteral("合同 new")}));
        QVERIFY(!sawOld);
        // The held first load must neither put "old" on screen nor end the loading state before
        // "new" is shown.
        QVERIFY(!spinnerEndedEarly);
        const json body = lastPost();
        // The reference was sent trimmed and upper-cased: " ct-9 " became "CT-9".
        QCOMPARE(body.at("contract_reference"), "CT-9");
        // Contract type, risk level and languages were not typed; these are the values the sheet
        // sends when the fields are left as they are.
        QCOMPARE(body.at("contract_type"), "sales");
        QCOMPARE(body.at("risk_level"), "unassessed");
        QCOMPARE(body.at("languages"), json::array({"zh-CN", "en"}));
        // An optional field left empty is left out of the body, not sent as an empty string.
        QVERIFY(!body.contains("arbitration_institution"));
    }

    void readOnlyShowsTheListsWithoutAnyWriteButton()
    {
        answerAll(json::array({contract("c1", {{"review_required", true}})}),
                  json::array({transaction("t1")}));
        EnterpriseGlobalTradeActions actions = wired();
        actions.canCreateProfessionalAssignment = true;
        // canMutate false overrides canCreateProfessionalAssignment: no create buttons and no row
        // buttons, while the lists still load.
        show(false, std::move(actions));
        QVERIFY(loaded());
        QVERIFY(m_view->createContractButton() == nullptr);
        QVERIFY(m_view->createTransactionButton() == nullptr);
        QCOMPARE(buttons(Section::Contracts, 0), QStringList());
        QCOMPARE(buttons(Section::Transactions, 0), QStringList());
        QCOMPARE(titles(Section::Transactions), QStringList({QStringLiteral("交易 t1")}));
        saveScreenshot(m_view.get(), QStringLiteral("trade-read-only"));
    }

    void parkModeShowsTheThirdNoticeLineAndTheReviewRequest()
    {
        answerAll(json::array({contract("c1", {{"review_required", true}})}), json::array());
        EnterpriseGlobalTradeActions actions = wired();
        actions.parkMode = true;
        actions.canCreateProfessionalAssignment = true;
        // Trivial closures, since this test only checks the park notice and the row button label.
        actions.createParkProfessionalAssignment = [](const auto &, std::stop_token) {
            return brannoway::EnterpriseProfessionalAssignment{};
        };
        actions.requestContractReview = [](const std::string &, const auto &, std::stop_token) {
            return brannoway::EnterpriseProfessionalAssignment{};
        };
        show(true, std::move(actions));
        QVERIFY(loaded());
        // Park mode adds a second notice line below the ordinary one.
        QCOMPARE(m_view->noticeLines().size(), 2u);
        QCOMPARE(m_view->noticeLines().back()->text(),
                 QStringLiteral("园区服务请求号仅用于登记协作，不代表律所专业结论；正式名单来源当前不会被客户"
                                "端标记为已核验。"));
        // In park mode the contract row offers a service request instead of building an assignment
        // directly.
        QCOMPARE(buttons(Section::Contracts, 0), QStringList({QStringLiteral("发起专业服务请求")}));
        saveScreenshot(m_view.get(), QStringLiteral("trade-park"));
    }

    void theContractSheetRefusesByItsChecksThenByTheService()
    {
        answerAll(json::array(), json::array());
        // Every contract POST is refused with 422, so the second confirm must stay on the sheet.
        m_store->service().on(
            "POST", kContracts,
            ScriptedResponse::json({{"detail", "reference taken"}, {"code", "conflict"}}, 422));
        show(true, wired());
        QVERIFY(loaded());
        RegisterEditorSheet *sheet = openSheet(m_view->createContractButton());
        QVERIFY(sheet != nullptr);
        QCOMPARE(sheet->windowTitle(), QStringLiteral("新增跨境合同"));
        QCOMPARE(sheet->confirmButton()->text(), QStringLiteral("保存"));
        QCOMPARE(sheet->minimumSize(), QSize(700, 760));
        // Leaving out the last text, terminationTerms, is enough to fail the required-field check.
        std::vector<std::pair<std::string, registertest::TypedText>> allButOne = kContractTexts;
        allButOne.pop_back();
        registertest::fill(sheet, allButOne);
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QCOMPARE(sheet->errorLine()->text(), QStringLiteral("请补齐所有必填合同字段。"));
        QVERIFY(sheet->confirmButton()->isEnabled());
        saveScreenshot(sheet, QStringLiteral("trade-contract-refused-check"));

        // Only the missing field is filled; the values typed earlier stay in the form.
        registertest::fill(sheet, {kContractTexts.back()});
        // Taking the GET count now lets the test show that a service refusal does not reload the
        // list.
        const std::size_t lists = gets(kContracts);
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(posts(kContracts) == 1u);
        QTRY_VERIFY(sheet->confirmButton()->isEnabled());
        QVERIFY(sheet->errorLine()->isVisible());
        QVERIFY(sheet->errorLine()->text() != QStringLiteral("请补齐所有必填合同字段。"));
        QVERIFY(m_view->sheet() == sheet);
        // The reference field keeps its raw " ct-9 "; trimming and upper-casing apply only to the
        // sent body.
        QCOMPARE(qobject_cast<QLineEdit *>(sheet->form()->input("reference"))->text(),
                 QStringLiteral(" ct-9 "));
        QCOMPARE(gets(kContracts), lists);
        saveScreenshot(sheet, QStringLiteral("trade-contract-refused-service"));
    }

    void theLongContractSheetShowsEachRefusalInSight()
    {
        answerAll(json::array(), json::array());
        m_store->service().on(
            "POST", kContracts,
            ScriptedResponse::json({{"detail", "reference taken"}, {"code", "conflict"}}, 422));
        show(true, wired());
        QVERIFY(loaded());
        RegisterEditorSheet *sheet = openSheet(m_view->createContractButton());
        QVERIFY(sheet != nullptr);
        // The sheet must really be shown and active so that isInSight measures actual geometry.
        QVERIFY(showActive(sheet));
        // Confirming an empty form triggers the check message at once.
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        saveScreenshot(sheet, QStringLiteral("trade-contract-refusal-in-sight"));
        QCOMPARE(sheet->errorLine()->text(), QStringLiteral("请补齐所有必填合同字段。"));
        // The sheet is long enough to scroll, and each refusal message must still be visible.
        QVERIFY(isInSight(sheet->errorLine()));

        registertest::fill(sheet, kContractTexts);
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(posts(kContracts) == 1u);
        QTRY_VERIFY(sheet->confirmButton()->isEnabled());
        saveScreenshot(sheet, QStringLiteral("trade-contract-service-refusal-in-sight"));
        QVERIFY(sheet->errorLine()->text() != QStringLiteral("请补齐所有必填合同字段。"));
        QVERIFY(isInSight(sheet->errorLine()));
    }

    void theTransactionSheetRefusesThenSendsAndReloads()
    {
        answerAll(json::array(), json::array());
        // The first transaction POST is refused with 422 and the second is accepted, so the same
        // sheet is confirmed twice after the check.
        m_store->service().onSequence(
            "POST", kTransactions,
            {ScriptedResponse::json({{"detail", "destination unknown"}, {"code", "validation_error"}}, 422),
             ScriptedResponse::json(transaction("t9"), 201)});
        show(true, wired());
        QVERIFY(loaded());
        RegisterEditorSheet *sheet = openSheet(m_view->createTransactionButton());
        QVERIFY(sheet != nullptr);
        QCOMPARE(sheet->windowTitle(), QStringLiteral("新增贸易交易"));
        QCOMPARE(sheet->minimumSize(), QSize(650, 650));
        // Destination is left out, which trips the check; the hs code has spaces and a lower-case
        // letter.
        registertest::fill(sheet, {{"reference", QStringLiteral(" tr-9 ")},
                                   {"title", QStringLiteral("伺服电机")},
                                   {"goods", QStringLiteral("伺服电机")},
                                   {"endUser", QStringLiteral("示例工厂")},
                                   {"endUse", QStringLiteral("产线")},
                                   {"hsCode", QStringLiteral(" 8501.52a ")}});
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QCOMPARE(sheet->errorLine()->text(),
                 QStringLiteral("请补齐交易编号、名称、货物/服务、国家代码、最终用户和用途。"));
        // A check refusal sends nothing.
        QCOMPARE(posts(kTransactions), 0u);
        saveScreenshot(sheet, QStringLiteral("trade-transaction-refused-check"));

        // Adding only the destination is enough to pass the check; the service then refuses the
        // first POST.
        registertest::fill(sheet, {{"destination", QStringLiteral(" vn ")}});
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(sheet->confirmButton()->isEnabled());
        QVERIFY(sheet->errorLine()->isVisible());
        saveScreenshot(sheet, QStringLiteral("trade-transaction-refused-service"));

        const std::size_t lists = gets(kTransactions);
        // QPointer becomes null when the dialog is deleted, so a successful save is seen as the
        // sheet being destroyed.
        QPointer<QDialog> watched(sheet);
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(watched.isNull());
        // A successful save reloads the lists, shown by more transaction GETs.
        QTRY_VERIFY(gets(kTransactions) > lists);
        const json body = lastPost();
        // Reference and destination are trimmed and upper-cased, and origin was never typed but is
        // sent as "CN". The hs code is trimmed with its case kept.
        QCOMPARE(body.at("transaction_reference"), "TR-9");
        QCOMPARE(body.at("origin_country"), "CN");
        QCOMPARE(body.at("destination_country"), "VN");
        QCOMPARE(body.at("hs_code_candidate"), "8501.52a");
        // An empty optional field is left out of the body.
        QVERIFY(!body.contains("export_control_code_candidate"));
    }

    void screeningsAndAssignmentsShowTheirRows()
    {
        answerAll(json::array(), json::array());
        // s1 is a confirmed match on hold. s2 has no match, an official source and a rejected
        // status. s3 is pending and marked cleared.
        answer(
            kScreenings,
            json::array({screening("s1", {{"match_status", "confirmed_match"}, {"status", "hold"}}),
                         screening("s2", {{"match_status", "no_match"},
                                          {"data_source_type", "licensed_official"},
                                          {"list_version", "2024-06"},
                                          {"screening_performed", true},
                                          {"status", "rejected"}}),
                         screening("s3", {{"match_status", "pending"}, {"legal_clearance_granted", true}})}));
        answer(kAssignments,
               json::array({assignment("a1"),
                            assignment("a2", {{"status", "paused"}, {"legal_clearance_granted", true}})}));
        show(true, wired());
        QVERIFY(loaded());
        QCOMPARE(
            titles(Section::Screenings),
            QStringList({QStringLiteral("主体 s1"), QStringLiteral("主体 s2"), QStringLiteral("主体 s3")}));
        // The confirmed match offers both disposition and assignment; the rejected s2 offers only
        // disposition.
        QCOMPARE(buttons(Section::Screenings, 0),
                 QStringList({QStringLiteral("企业处置"), QStringLiteral("建立专业分派")}));
        QCOMPARE(buttons(Section::Screenings, 1), QStringList({QStringLiteral("企业处置")}));
        QCOMPARE(titles(Section::Assignments),
                 QStringList({QStringLiteral("分派 a1"), QStringLiteral("分派 a2")}));
        QVERIFY(!m_view->emptyText(Section::Screenings)->isVisible());
        QVERIFY(!m_view->emptyText(Section::Assignments)->isVisible());
        saveScreenshot(m_view.get(), QStringLiteral("trade-screenings-assignments"));

        // The assignment's identifier is what the copy key takes.
        QListView *list = m_view->listView(Section::Assignments);
        // The copy shortcut acts on the focused list's current row, here the second assignment, so
        // the list is given focus first.
        list->setFocus();
        list->setCurrentIndex(list->model()->index(1, 0));
        QTest::keySequence(list, QKeySequence::Copy);
        // Copy puts the row's id on the clipboard, "a2" for row 1.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("a2"));
    }

    void aScreeningRowOpensTheCompanySheetThenSendsSevenDaysAhead()
    {
        answerAll(json::array(), json::array());
        answer(kScreenings, json::array({screening("s1", {{"version", 4}})}));
        // The first assignment POST is refused with 422 and the second is accepted.
        m_store->service().onSequence(
            "POST", kAssignments,
            {ScriptedResponse::json({{"detail", "law firm not verified"}, {"code", "validation_error"}}, 422),
             ScriptedResponse::json(assignment("a9"), 201)});
        show(true, wired());
        QVERIFY(loaded());
        // 604800 s is seven days. Taking bounds just before and just after the sheet opens, with
        // one second of slack on each side, brackets the valid_until the test expects.
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(604800).addSecs(-1);
        RegisterEditorSheet *sheet = openRowSheet(Section::Screenings, 0, 1);
        const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(604800).addSecs(1);
        QVERIFY(sheet != nullptr);
        QCOMPARE(sheet->windowTitle(), QStringLiteral("建立专业分派"));
        QCOMPARE(sheet->confirmButton()->text(), QStringLiteral("创建"));
        QCOMPARE(sheet->minimumSize(), QSize(620, 470));
        // The header line shows the row title, resource type and version, as "v4" for version 4.
        QCOMPARE(firstLine(sheet), QStringLiteral("主体 s1 · screening · v4"));
        // Both ids must be exactly 36 characters to pass the check.
        const QString id36(36, QLatin1Char('x'));
        typeText(sheet->form()->input("reviewerID"), id36);
        // A 35-character law firm id fails the check. The 36-character fix is padded with spaces,
        // which the check accepts and the body sends trimmed.
        refuseTwice(sheet, "lawFirmID", QString(35, QLatin1Char('x')),
                    QStringLiteral(" ") + id36 + QStringLiteral(" "),
                    QStringLiteral("律所 ID 与复核人用户 ID 必须是 36 位服务器标识。"),
                    QStringLiteral("trade-company"));
        QPointer<QDialog> watched(sheet);
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(watched.isNull());
        const json body = lastPost();
        QCOMPARE(body.at("resource_type"), "screening");
        QCOMPARE(body.at("resource_id"), "s1");
        QCOMPARE(body.at("law_firm_id"), id36.toStdString());
        const QString validUntil = QString::fromStdString(body.at("valid_until").get<std::string>());
        // valid_until is sent as UTC with a trailing Z and no fractional seconds.
        QVERIFY(validUntil.endsWith(QLatin1Char('Z')));
        QVERIFY(!validUntil.contains(QLatin1Char('.')));
        const QDateTime sent = QDateTime::fromString(validUntil, Qt::ISODate);
        QVERIFY(sent >= before && sent <= after);
    }

    void theScreeningSheetShowsTheFormalSourceOnlyForAFormalSource()
    {
        answerAll(json::array(), json::array({transaction("t1")}));
        // Screening cases are created under the transaction's own path, not under the project.
        const std::string screenings =
            stand_in::kAPI + "/company/global-legal/transactions/t1/screening-cases";
        m_store->service().onSequence(
            "POST", screenings,
            {ScriptedResponse::json({{"detail", "list unknown"}, {"code", "validation_error"}}, 422),
             ScriptedResponse::json(screening("s9"), 201)});
        show(true, wired());
        QVERIFY(loaded());
        RegisterEditorSheet *sheet = openRowSheet(Section::Transactions, 0, 0);
        QVERIFY(sheet != nullptr);
        QCOMPARE(sheet->windowTitle(), QStringLiteral("新建交易方筛查"));
        QCOMPARE(sheet->minimumSize(), QSize(680, 680));
        QCOMPARE(firstLine(sheet), QStringLiteral("交易：TR-t1 · 交易 t1"));
        // List version is hidden for the default source type at index 0.
        QVERIFY(!sheet->form()->isFieldShown("listVersion"));
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QCOMPARE(sheet->errorLine()->text(), QStringLiteral("请填写筛查主体名称。"));
        typeText(sheet->form()->input("subjectName"), QStringLiteral("甲公司"));
        // Picking source type 1 shows the formal-source fields, list version and evidence digest
        // among them.
        pick(qobject_cast<QComboBox *>(sheet->form()->input("dataSourceType")), 1);
        QVERIFY(sheet->form()->isFieldShown("listVersion"));
        QVERIFY(sheet->form()->isFieldShown("evidenceSHA"));
        typeText(sheet->form()->input("listVersion"), QStringLiteral("2024-06"));
        typeText(sheet->form()->input("sourceID"), QStringLiteral("ofac-sdn"));
        typeText(sheet->form()->input("evidenceSHA"), QString::fromStdString(kTradeDigest));
        // A plain http source address is refused by the check; the https one passes and is then
        // refused by the service.
        refuseTwice(sheet, "sourceURL", QStringLiteral("http://lists.example"),
                    QStringLiteral("https://lists.example"), QStringLiteral("名单来源地址必须使用 HTTPS。"),
                    QStringLiteral("trade-screening"));
        // Switching back to source type 0 hides the formal-source fields again before the final
        // save.
        pick(qobject_cast<QComboBox *>(sheet->form()->input("dataSourceType")), 0);
        QVERIFY(!sheet->form()->isFieldShown("sourceID"));
        QPointer<QDialog> watched(sheet);
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(watched.isNull());
        const json body = lastPost();
        QCOMPARE(body.at("subject_name"), "甲公司");
        // After the switch back, source refs are empty and no external evidence is sent, but the
        // list version typed earlier is still in the body.
        QCOMPARE(body.at("source_refs"), json::array());
        QCOMPARE(body.at("list_version"), "2024-06");
        QVERIFY(!body.contains("external_result_evidence"));
    }

    void theDispositionSheetOffersThreeTargetsAndSendsTheVersion()
    {
        answerAll(json::array(), json::array());
        answer(kScreenings,
               json::array({screening("s1", {{"match_status", "confirmed_match"}, {"version", 5}})}));
        const std::string disposition =
            stand_in::kAPI + "/company/global-legal/screening-cases/s1/disposition";
        // Every disposition PATCH answers 409, so the second confirm is refused by the service.
        m_store->service().on(
            "PATCH", disposition,
            ScriptedResponse::json({{"detail", "version conflict"}, {"code", "conflict"}}, 409));
        show(true, wired());
        QVERIFY(loaded());
        RegisterEditorSheet *sheet = openRowSheet(Section::Screenings, 0, 0);
        QVERIFY(sheet != nullptr);
        QCOMPARE(sheet->windowTitle(), QStringLiteral("交易方筛查处置"));
        QCOMPARE(sheet->confirmButton()->text(), QStringLiteral("提交"));
        QCOMPARE(firstLine(sheet), QStringLiteral("主体 s1 · 确认匹配 · v5"));
        auto *targets = qobject_cast<QComboBox *>(sheet->form()->input("targetStatus"));
        // There are three target statuses, and the first one is preselected.
        QCOMPARE(targets->count(), 3);
        QCOMPARE(targets->currentIndex(), 0);
        QCOMPARE(targets->itemText(1), QStringLiteral("拒绝"));
        typeText(sheet->form()->input("reason"), QStringLiteral("需复核"));
        // A digest that is not 64 characters is refused by the check; kTradeDigest passes.
        refuseTwice(sheet, "evidenceSHA", QStringLiteral("abc"), QString::fromStdString(kTradeDigest),
                    QStringLiteral("证据摘要必须是 64 位 SHA-256。"), QStringLiteral("trade-disposition"));
        // lastPost() ignores PATCH, so the last request is read directly; it carries the row's
        // version 5 as expected_version.
        QCOMPARE(m_store->service().lastRequest().json().at("expected_version"), 5);
    }

    void theParkSheetsSendTheVersionTheRowHad()
    {
        answerAll(json::array({contract("c1", {{"review_required", true}, {"version", 6}})}), json::array());
        answer(kScreenings, json::array({screening("s1", {{"version", 3}})}));
        // Lists load from the service while both park writes go to closures that refuse until
        // m_refuse is false.
        show(true, parkActions());
        QVERIFY(loaded());
        // In park mode the screening row's second button requests a service instead of building an
        // assignment.
        QCOMPARE(buttons(Section::Screenings, 0),
                 QStringList({QStringLiteral("企业处置"), QStringLiteral("请求专业服务")}));
        RegisterEditorSheet *sheet = openRowSheet(Section::Screenings, 0, 1);
        QVERIFY(sheet != nullptr);
        QCOMPARE(sheet->windowTitle(), QStringLiteral("请求专业服务"));
        QCOMPARE(sheet->minimumSize(), QSize(600, 390));
        // 37 characters fail the check and 36 pass it; the closure then throws, which gives the
        // service-side refusal.
        refuseTwice(sheet, "serviceOrderID", QString(37, QLatin1Char('o')), QString(36, QLatin1Char('o')),
                    QStringLiteral("请填写不超过 36 个字符的真实服务订单 ID。"),
                    QStringLiteral("trade-park-assignment"));
        // The thrown error's message is shown on the sheet as it was thrown.
        QCOMPARE(sheet->errorLine()->text(), QStringLiteral("服务订单不存在"));
        m_refuse = false;
        // Taking the contracts GET count now lets the test see the reload that follows a
        // successful park request.
        const std::size_t lists = gets(kContracts);
        QPointer<QDialog> watched(sheet);
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(watched.isNull());
        QTRY_VERIFY(gets(kContracts) > lists);
        // The screening request sends the row's version 3 as expected_resource_version, along with
        // the 36-character order id.
        QCOMPARE(m_parkSent.back(), json({{"resource_type", "screening"},
                                          {"resource_id", "s1"},
                                          {"service_order_id", std::string(36, 'o')},
                                          {"expected_resource_version", 3}}));

        // Waits for the reload to finish before clicking a row, since the row models are refreshed
        // by it.
        QVERIFY(loaded());
        // Refusing again means this sheet also ends refused, while m_parkSent still records its
        // last body.
        m_refuse = true;
        sheet = openRowSheet(Section::Contracts, 0, 0);
        QVERIFY(sheet != nullptr);
        QCOMPARE(sheet->windowTitle(), QStringLiteral("发起专业服务请求"));
        QCOMPARE(firstLine(sheet), QStringLiteral("CT-c1 · 合同 c1 · v6"));
        // Whitespace-only input is refused by the check the same way as an overlong id.
        refuseTwice(sheet, "serviceOrderID", QStringLiteral("   "), QStringLiteral("so-8"),
                    QStringLiteral("请填写不超过 36 个字符的真实服务订单 ID。"),
                    QStringLiteral("trade-contract-review"));
        // The contract review sends the row's version 6 as expected_version; the contract id comes
        // from the closure's merge.
        QCOMPARE(m_parkSent.back(),
                 json({{"expected_version", 6}, {"service_order_id", "so-8"}, {"contract", "c1"}}));
    }

    void closingACreateSheetSendsNothingAndLoadsNothing()
    {
        answerAll(json::array(), json::array());
        show(true, wired());
        QVERIFY(loaded());
        RegisterEditorSheet *sheet = openSheet(m_view->createContractButton());
        QVERIFY(sheet != nullptr);
        registertest::fill(sheet, kContractTexts);
        // The request count is taken after filling, so anything the sheet sends on cancel would
        // show as a difference.
        const std::size_t sent = m_store->service().requestCount();
        QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(m_view->sheet() == nullptr);
        // A short wait lets any request or reload that cancelling might start reach the log before
        // counting.
        QTest::qWait(100);
        QCOMPARE(m_store->service().requestCount(), sent);
        QVERIFY(!m_view->model()->isLoading());
    }
};

CALDERWICK_SCREEN_TEST(EnterpriseGlobalTradeViewTest)

} // namespace calderwick::tradeviewtest

#include "EnterpriseGlobalTradeViewTest.moc"
