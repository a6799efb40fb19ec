/*
 * Drives F14SourceCheckController against the scripted service of the ScreenTest store. The tests
 * check that a check answer, a page load or a failure is applied only while the selection, page
 * and context it started under are still current. Tests build the controller with makeController
 * or showAndPick. showAndPick also shows it, waits for both first pages and picks kPageBindingID
 * with import fir-9. HeldAnswer handlers keep a request open until the test releases it, so a test
 * can change the pick, page or context mid-task and then confirm that the late delivery changes
 * nothing.
 */
#include "Calderwick/globallegal/investment/F14SourceCheckController.h"
#include "Brannoway/dashboard/EnterpriseDashboardOperations.h"
#include "Calderwick/kit/TaskRunner.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/app/globallegal/SourceCheckTestPages.h"
// moc loses track of the namespaces after this header; it declares nothing moc needs.
#ifndef Q_MOC_RUN
#include "tests/core/globallegal/GlobalLegalFixtures.h"
#endif
#include "tests/core/globallegal/SourceCheckFixtures.h"

#include <QCoreApplication>
#include <QTest>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// The file's own namespace keeps its helpers and names apart from the other test files of a
// unity batch.
namespace f14sourcecheck_tests {

using namespace calderwick;
using namespace calderwick::testsupport;
using namespace calderwick::sourcechecktest;
namespace stand_in = brannoway::testing;
using namespace brannoway::testing::sourcecheckfixtures;
using brannoway::testing::globallegalfixtures::kPageBinding;
using nlohmann::json;
using stand_in::HeldAnswer;
using stand_in::RecordedRequest;
using stand_in::ScriptedResponse;

namespace {

// Endpoint paths the scripted service answers; kCheckPath is the POST for the binding
// kPageBindingID under kBindingsPath.
const std::string kBindingsPath =
    stand_in::kAPI + "/company/global-legal/due-diligence/cells/" + kCellID + "/evidence-bindings";
const std::string kImportsPath = stand_in::kAPI + "/company/global-legal/projects/proj-7/file-import-records";
const std::string kCheckPath = kBindingsPath + "/" + kPageBindingID + "/source-check";
// The one message that every failed check leaves, whether the server failed or the receipt
// disagreed, as aCurrentFailureShowsTheOneCheckText asserts.
const QString kCheckFailed = QStringLiteral("原文核验未通过或上下文已变化，请刷新后重新选择。");

// A copy of kPageReceipt with patch merged in by stand_in::patched, used to build receipts that no
// longer match the current selection.
json receiptWith(const json &patch)
{
    return stand_in::patched(kPageReceipt, patch);
}

} // namespace

class F14SourceCheckControllerTest : public ScreenTest
{
    Q_OBJECT

protected:
    // Runs before each test: signs in as owner of ent_01 and scripts both first pages and a
    // successful check. Later calls to on() for the same method and path replace these answers.
    void initScreen() override
    {
        QVERIFY(m_store->signIn(stand_in::ownerProfile("user_1", "ent_01")));
        m_store->service().on("GET", kBindingsPath, pagesOf(kPageBinding));
        m_store->service().on("GET", kImportsPath, pagesOf(kImportRecord));
        m_store->service().on("POST", kCheckPath, ScriptedResponse::json(kPageReceipt));
    }
    // Dropping the controller here means the next test never shares its tasks.
    void cleanupScreen() override { m_controller.reset(); }

    // Uses the decoded kCell, the store model and the default actions; a test that needs wrapped
    // actions builds the controller itself, as anEndWhileEverythingIsHeldAppliesNothing does.
    void makeController()
    {
        m_controller = std::make_unique<F14SourceCheckController>(
            brannoway::EnterpriseDueDiligenceCell::decode(kCell), m_store->model(),
            f14SourceCheckActions(*m_store->model()));
    }

    /// Shown, both first pages loaded and the page binding with its record picked.
    void showAndPick()
    {
        makeController();
        m_controller->shown();
        QTRY_VERIFY(loaded());
        m_controller->setSelectedBindingID(kPageBindingID);
        m_controller->setSelectedImportID("fir-9");
        // selection() only has a value once both IDs are picked on loaded pages; the tests that
        // follow rely on it.
        QVERIFY(m_controller->selection().has_value());
    }

    [[nodiscard]] bool loaded() const
    {
        // Loaded means neither page is loading and both hold records; a page scripted empty would
        // keep QTRY_VERIFY(loaded()) waiting until it times out.
        return !m_controller->bindingPage().isLoading() && !m_controller->importPage().isLoading() &&
               !m_controller->bindingPage().records().empty() &&
               !m_controller->importPage().records().empty();
    }

    /// Until every task has ended and its delivery has run.
    [[nodiscard]] static bool settled()
    {
        // Returns false if tasks still run after qWaitFor's default timeout; processEvents then
        // runs the deliveries queued by the tasks that just ended.
        if (!QTest::qWaitFor([] { return runningTaskCount() == 0; }))
            return false;
        QCoreApplication::processEvents();
        return true;
    }

    [[nodiscard]] std::size_t requestsTo(const std::string &method, const std::string &path) const
    {
        return m_store->service().requestCount(method, path);
    }

    /// The offsets the page requests to `path` asked for, in order.
    [[nodiscard]] std::vector<std::int64_t> offsetsAskedOf(const std::string &path) const
    {
        // Only GET requests to exactly this path count, so checks POSTed under kBindingsPath never
        // show up here.
        std::vector<std::int64_t> offsets;
        for (const RecordedRequest &request : m_store->service().requests()) {
            if (request.method == "GET" && request.path == path)
                offsets.push_back(offsetOf(request));
        }
        return offsets;
    }

    /// The check answered with `answers` in turn, each held until the test releases it.
    void holdChecks(std::vector<std::shared_ptr<HeldAnswer>> answers)
    {
        // The counter sits behind a shared_ptr so every copy of the handler counts the same calls,
        // and it is atomic because requests are served while the test thread waits.
        auto calls = std::make_shared<std::atomic<std::size_t>>(0);
        m_store->service().on("POST", kCheckPath, [answers, calls](const RecordedRequest &request) {
            const std::size_t call = (*calls)++;
            // Call n gets answers[n], and any call past the end reuses the last one: with {first,
            // second} a third check would get second, and holdChecks({held}) holds every check.
            return answers.at(std::min(call, answers.size() - 1))->handler()(request);
        });
    }

    // Asserts no running check, no receipt in either the controller or its state, and exactly the
    // given message; std::nullopt demands that no message is shown.
    void expectIdleWithout(const std::optional<QString> &message)
    {
        QVERIFY(!m_controller->checking());
        QVERIFY(!m_controller->currentReceipt().has_value());
        QVERIFY(!m_controller->state().receipt().has_value());
        QCOMPARE(m_controller->message(), message);
    }

    std::unique_ptr<F14SourceCheckController> m_controller;

private slots:
    void aCurrentReceiptIsShownThroughTheCurrentSelectionOnly()
    {
        showAndPick();
        // checking() turns true inside check() itself, before any answer arrives.
        m_controller->check();
        QVERIFY(m_controller->checking());
        QTRY_VERIFY(!m_controller->checking());
        QCOMPARE(m_controller->currentReceipt(),
                 std::optional(brannoway::EnterpriseDueDiligenceSourceCheckReceipt::decode(kPageReceipt)));
        // The receipt is tied to the context it was checked under.
        QCOMPARE(m_controller->receiptContextID(), m_controller->contextID());
        QCOMPARE(m_controller->message(), std::nullopt);

        const RecordedRequest sent = m_store->service().lastRequest();
        QCOMPARE(sent.path, kCheckPath);
        // The body carries the versions the selection was made against, cell 4 and import 2 from
        // the fixtures, together with the import's ID.
        QCOMPARE(sent.json(), (json{{"expected_cell_version", 4},
                                    {"file_import_record_id", "fir-9"},
                                    {"expected_import_version", 2}}));
    }

    void twoQuickChecksApplyOnlyTheSecondAnswer()
    {
        showAndPick();
        auto first = std::make_shared<HeldAnswer>(ScriptedResponse::json(kPageReceipt));
        auto second = std::make_shared<HeldAnswer>(ScriptedResponse::json(kPageReceipt));
        holdChecks({first, second});

        m_controller->check();
        // Waiting for the first POST makes sure the second check starts while the first is still
        // held.
        QTRY_COMPARE(requestsTo("POST", kCheckPath), std::size_t(1));
        m_controller->check();
        QTRY_COMPARE(requestsTo("POST", kCheckPath), std::size_t(2));
        // The ticket of the second, current check.
        const std::string ticket = m_controller->checkTicket();

        first->release();
        // Lets the first task end, leaving only the held second one. Its stale answer must not end
        // the check, change the ticket or set a receipt.
        QVERIFY(QTest::qWaitFor([] { return runningTaskCount() <= 1; }));
        QCoreApplication::processEvents();
        QVERIFY(m_controller->checking());
        QCOMPARE(m_controller->checkTicket(), ticket);
        QVERIFY(!m_controller->currentReceipt().has_value());

        second->release();
        // Only the answer to the current ticket ends the check and sets the receipt.
        QTRY_VERIFY(!m_controller->checking());
        QVERIFY(m_controller->currentReceipt().has_value());
    }

    void aPickDuringACheckDropsItsAnswer()
    {
        // Each pick moves one side of the selection to another ID; either kind of change must drop
        // the running check.
        const std::vector<std::function<void(F14SourceCheckController &)>> picks{
            [](F14SourceCheckController &c) { c.setSelectedBindingID(madeID(true, 1)); },
            [](F14SourceCheckController &c) { c.setSelectedImportID(madeID(false, 1)); },
        };
        for (const auto &pick : picks) {
            showAndPick();
            auto held = std::make_shared<HeldAnswer>(ScriptedResponse::json(kPageReceipt));
            holdChecks({held});
            m_controller->check();
            QTRY_COMPARE(requestsTo("POST", kCheckPath), std::size_t(1));

            pick(*m_controller);
            // The pick ends the check at once, before the held answer arrives.
            expectIdleWithout(std::nullopt);
            held->release();
            // Once the answer is released and delivered, it still finds nothing to apply to.
            QVERIFY(settled());
            expectIdleWithout(std::nullopt);
            // Resets the counts so the next round's requestsTo starts from zero.
            m_store->service().clearRequests();
        }
    }

    void aCurrentFailureShowsTheOneCheckText()
    {
        // A server error, then three receipts that differ from the selection in binding ID, cell
        // version or verification char_end; each must be rejected with the same text.
        const ScriptedResponse answers[] = {
            ScriptedResponse::json({{"detail", "unavailable"}}, 500),
            ScriptedResponse::json(receiptWith({{"binding_id", "7c9e6679-7425-40de-944b-e07fc1f90ae7"}})),
            ScriptedResponse::json(receiptWith({{"cell_version", 5}})),
            ScriptedResponse::json(receiptWith({{"verification", {{"char_end", 118}}}})),
        };
        showAndPick();
        for (const ScriptedResponse &answer : answers) {
            // Only the POST answer changes between rounds; the selection stays as picked.
            m_store->service().on("POST", kCheckPath, answer);
            m_controller->check();
            QTRY_VERIFY(!m_controller->checking());
            expectIdleWithout(kCheckFailed);
        }
    }

    void aRefreshDuringACheckReloadsBothPagesAndDropsTheAnswer()
    {
        showAndPick();
        auto held = std::make_shared<HeldAnswer>(ScriptedResponse::json(kPageReceipt));
        holdChecks({held});
        m_controller->check();
        QTRY_COMPARE(requestsTo("POST", kCheckPath), std::size_t(1));
        m_store->service().clearRequests();

        // The store's refresh runs on a thread of its own while the check's task waits.
        std::thread refresh(
            [workspace = m_store->workspace()] { brannoway::dashboard::refresh(*workspace); });
        // After the join the refresh has been issued. The controller must reload both pages from
        // offset 0, clear both picks and drop the running check without its own refresh() being
        // called.
        refresh.join();
        QTRY_COMPARE(offsetsAskedOf(kBindingsPath), std::vector<std::int64_t>{0});
        QTRY_COMPARE(offsetsAskedOf(kImportsPath), std::vector<std::int64_t>{0});
        QCOMPARE(m_controller->selectedBindingID(), std::string());
        QCOMPARE(m_controller->selectedImportID(), std::string());
        expectIdleWithout(std::nullopt);

        // The held answer then arrives after the context has moved on and is ignored.
        held->release();
        QVERIFY(settled());
        expectIdleWithout(std::nullopt);
    }

    void pagingMovesOnlyWithinItsGuards()
    {
        // label names the case in failures; from is the offset loaded first; full picks a page of
        // 50 records or a short one of 1; next picks next or previous; loads is the one offset the
        // move must ask for, or nullopt for none.
        struct Move
        {
            const char *label;
            std::int64_t from;
            bool full;
            bool next;
            std::optional<std::int64_t> loads;
        };
        // Traced with pages of 50: next from 9950 on a full page asks 10000, but next at 10000
        // asks nothing, so 10000 is the last offset next can reach. A short page has no next.
        // Previous at 0 asks nothing, and previous from 50 asks 0.
        const Move moves[] = {
            {"next from 9950 of a full page", 9950, true, true, 10000},
            {"next at 10000", 10000, true, true, std::nullopt},
            {"next after a short page", 0, false, true, std::nullopt},
            {"previous at 0", 0, true, false, std::nullopt},
            {"previous from 50", 50, true, false, 0},
        };
        makeController();
        m_controller->shown();
        // Lets the first loads of showing end before each round scripts its own pages.
        QVERIFY(settled());
        for (const Move &move : moves) {
            for (const bool bindings : {true, false}) {
                const std::string path = bindings ? kBindingsPath : kImportsPath;
                m_store->service().on("GET", path,
                                      pagesOf(bindings ? kPageBinding : kImportRecord, move.full ? 50 : 1));
                // Loads the start offset under the round's script, then clears the requests so
                // only the move itself is counted.
                bindings ? m_controller->loadBindingPage(move.from) : m_controller->loadImportPage(move.from);
                QVERIFY(settled());
                m_store->service().clearRequests();

                if (bindings)
                    move.next ? m_controller->nextBindingPage() : m_controller->previousBindingPage();
                else
                    move.next ? m_controller->nextImportPage() : m_controller->previousImportPage();
                QVERIFY(settled());
                const std::vector<std::int64_t> expected =
                    move.loads ? std::vector<std::int64_t>{*move.loads} : std::vector<std::int64_t>{};
                QVERIFY2(offsetsAskedOf(path) == expected, move.label);
                // The total count also proves the move asked nothing else, such as the other page.
                QVERIFY2(m_store->service().requestCount() == expected.size(), move.label);
            }
        }
    }

    void aRealMoveClearsTheReceiptAndThatPagesSelection()
    {
        for (const bool bindings : {true, false}) {
            showAndPick();
            m_controller->check();
            QTRY_VERIFY(m_controller->currentReceipt().has_value());

            // A move that really loads clears the receipt at once, before the new page arrives.
            bindings ? m_controller->nextBindingPage() : m_controller->nextImportPage();
            QVERIFY(!m_controller->state().receipt().has_value());
            QVERIFY(!m_controller->currentReceipt().has_value());
            // A binding move empties the binding pick and keeps the import pick, and an import
            // move does the reverse.
            QCOMPARE(m_controller->selectedBindingID().empty(), bindings);
            QCOMPARE(m_controller->selectedImportID().empty(), !bindings);
            QVERIFY(settled());
        }
    }

    void refreshClearsBothSelectionsTheReceiptAndTheMessage()
    {
        showAndPick();
        // A failing check sets kCheckFailed, so the refresh has a message to clear.
        m_store->service().on("POST", kCheckPath, ScriptedResponse::json({{"detail", "unavailable"}}, 500));
        m_controller->check();
        QTRY_COMPARE(m_controller->message(), std::optional(kCheckFailed));
        m_store->service().clearRequests();

        // refresh clears the picks, the receipt and the message before any page comes back.
        m_controller->refresh();
        QCOMPARE(m_controller->selectedBindingID(), std::string());
        QCOMPARE(m_controller->selectedImportID(), std::string());
        expectIdleWithout(std::nullopt);
        QTRY_VERIFY(loaded());
        // Each page is asked for exactly once, from offset 0.
        QCOMPARE(offsetsAskedOf(kBindingsPath), std::vector<std::int64_t>{0});
        QCOMPARE(offsetsAskedOf(kImportsPath), std::vector<std::int64_t>{0});
    }

    void aProfileOfAnotherEnterpriseAsksNothing()
    {
        // With the owner of ent_02 signed in, the controller built afterwards has no context.
        m_store->workspace()->signOut();
        QVERIFY(m_store->signIn(stand_in::ownerProfile("user_1", "ent_02")));
        m_store->service().clearRequests();
        makeController();
        QCOMPARE(m_controller->contextID(), std::nullopt);

        // Without a context neither shown() nor check() sends a request, and check() never starts.
        m_controller->shown();
        m_controller->check();
        QVERIFY(!m_controller->checking());
        QVERIFY(settled());
        QCOMPARE(m_store->service().requestCount(), std::size_t(0));
    }

    void onlyTheCurrentPageAnswerIsApplied()
    {
        makeController();
        // The first bindings GET is held and would answer a page with one other ID; every later
        // GET answers kPageBinding at once.
        auto old = std::make_shared<HeldAnswer>(ScriptedResponse::json(
            json::array({stand_in::patched(kPageBinding, {{"id", madeID(true, 777)}})})));
        auto calls = std::make_shared<std::atomic<int>>(0);
        m_store->service().on("GET", kBindingsPath, [old, calls](const RecordedRequest &request) {
            if ((*calls)++ == 0)
                return old->handler()(request);
            return ScriptedResponse::json(json::array({kPageBinding}));
        });
        m_controller->shown();
        QTRY_COMPARE(requestsTo("GET", kBindingsPath), std::size_t(1));

        // refresh starts a second load that answers first; the older load, released afterwards,
        // must not overwrite it or set a message.
        m_controller->refresh();
        QTRY_COMPARE(m_controller->bindingPage().records().size(), std::size_t(1));
        old->release();
        QVERIFY(settled());
        QCOMPARE(m_controller->bindingPage().records().at(0).id, std::string(kPageBindingID));
        QCOMPARE(m_controller->message(), std::nullopt);

        // A failing page load shows the binding-page message and leaves the page without records.
        m_store->service().on("GET", kBindingsPath, ScriptedResponse::json({{"detail", "unavailable"}}, 500));
        m_controller->refresh();
        QTRY_COMPARE(m_controller->message(),
                     std::optional(QStringLiteral("证据绑定页未通过校验或读取失败，请刷新后重试。")));
        QVERIFY(m_controller->bindingPage().records().empty());
    }

    void anEndWhileEverythingIsHeldAppliesNothing()
    {
        // Actions that hold every answer after the first pages and go on past a stop, so that
        // the check and both page loads all still run when the controller goes.
        HeldAnswer gate(ScriptedResponse::empty());
        // Counts the held calls whose stop token had been requested by the time the gate opened.
        auto stopped = std::make_shared<std::atomic<int>>(0);
        // Every held call waits on the one gate and then records whether its stop was requested.
        const auto hold = [wait = gate.handler(), stopped](std::stop_token stop) {
            (void)wait(RecordedRequest{});
            *stopped += stop.stop_requested() ? 1 : 0;
        };
        F14SourceCheckActions actions = f14SourceCheckActions(*m_store->model());
        auto bindingCalls = std::make_shared<std::atomic<int>>(0);
        auto importCalls = std::make_shared<std::atomic<int>>(0);
        actions.globalLegalDueDiligenceEvidenceBindings =
            [hold, bindingCalls, load = actions.globalLegalDueDiligenceEvidenceBindings](
                const std::string &cellID, std::int64_t limit, std::int64_t offset, std::stop_token stop) {
                // The first load of each page runs straight through so the controller can load,
                // while later loads are held. The wrapped action gets a default stop_token, so
                // only hold looks at the stop.
                if ((*bindingCalls)++ > 0)
                    hold(stop);
                return load(cellID, limit, offset, {});
            };
        actions.dueDiligenceSourceCheckImports =
            [hold, importCalls, load = actions.dueDiligenceSourceCheckImports](
                const std::string &projectID, std::int64_t limit, std::int64_t offset, std::stop_token stop) {
                if ((*importCalls)++ > 0)
                    hold(stop);
                return load(projectID, limit, offset, {});
            };
        actions.checkGlobalLegalDueDiligenceSource =
            [hold, check = actions.checkGlobalLegalDueDiligenceSource](
                const F14SourceCheckController::Selection &selection, std::stop_token stop) {
                // Every check is held, unlike the page loads.
                hold(stop);
                return check(selection, {});
            };
        m_controller = std::make_unique<F14SourceCheckController>(
            brannoway::EnterpriseDueDiligenceCell::decode(kCell), m_store->model(), std::move(actions));
        m_controller->shown();
        QTRY_VERIFY(loaded());
        m_controller->setSelectedBindingID(kPageBindingID);
        m_controller->setSelectedImportID("fir-9");
        m_controller->check();
        QVERIFY(m_controller->checking());
        // These are second loads of each page and so are held; with the check that makes three
        // running tasks.
        m_controller->loadBindingPage(0);
        m_controller->loadImportPage(0);
        QCOMPARE(runningTaskCount(), std::size_t(3));

        // The controller goes while all three wait, and the gate opens only afterwards.
        m_controller.reset();
        gate.release();
        QVERIFY(settled());
        // Every one of them was asked to stop, and none had anything left to deliver to.
        QCOMPARE(stopped->load(), 3);
    }
};

CALDERWICK_SCREEN_TEST(F14SourceCheckControllerTest)

} // namespace f14sourcecheck_tests

#include "F14SourceCheckControllerTest.moc"
