#include "Calderwick/watcher/EnterpriseLegalWatcherView.h"

#include "Brannoway/session/EnterpriseSessionSlice.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/shell/EnterpriseSectionScreens.h"
#include "Calderwick/watcher/EnterpriseLegalWatcherActionPanel.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/core/globallegal/LegalWatcherFixtures.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;
namespace watcherfixtures = brannoway::testing::legalwatcher;
using nlohmann::json;
using stand_in::HeldAnswer;
using stand_in::ScriptedResponse;

namespace {

const std::string kWatcherCandidates = stand_in::kAPI + "/legal-watchers/candidates";
const std::string kWatcherIntents = stand_in::kAPI + "/legal-watchers/notification-intents";
// Qt text of the fixture digest, typed into the panel's digest field and compared with what the
// field shows afterwards.
const QString kWatcherDigest = QString::fromLatin1(watcherfixtures::kDigest.data());

// Starts from the fixture candidate and fixes version 7 and lease fence token 4, the values the
// action bodies later echo as expected_version and fence_token. `changes` is applied last, so a
// test can override them, as the later confirmed candidate does with a fence token of 0.
json watcherCandidate(const std::string &id, const std::string &label, const json &changes = json::object())
{
    json made = watcherfixtures::changed(
        watcherfixtures::kCandidate,
        {{"id", id}, {"display_label", label}, {"version", 7}, {"lease_fence_token", 4}});
    return watcherfixtures::changed(made, changes);
}

// An intent from the fixture with its identifier, type and delivery state replaced.
json watcherIntent(const std::string &id, const std::string &type, const std::string &state)
{
    return watcherfixtures::changed(watcherfixtures::kIntent,
                                    {{"id", id}, {"intent_type", type}, {"delivery_state", state}});
}

json watcherList(const json &items)
{
    // The list envelope with count equal to items.size(), so the count always agrees with the
    // items.
    return {{"items", items}, {"count", items.size()}};
}

/// A candidate in each status the service sends.
json everyStatus()
{
    // c1 is first and keeps the fixture's own status, which makes it the candidate the view
    // selects by default after a load.
    return json::array({
        watcherCandidate("c1", "供应合同续约"),
        watcherCandidate("c2", "年度审计期限",
                         {{"watcher_kind", "case_deadline"},
                          {"source_record_type", "case"},
                          {"status", "confirmed"},
                          {"confirmed_deadline_at", "2026-05-01T00:00:00Z"}}),
        watcherCandidate("c3", "数据室新增文件",
                         {{"watcher_kind", "data_room_update"},
                          {"source_record_type", "investment_transaction_data_room"},
                          {"status", "superseded"}}),
        watcherCandidate("c4", "法规修订",
                         {{"watcher_kind", "regulatory_change"},
                          {"source_record_type", "regulatory_change"},
                          {"status", "withdrawn"}}),
        watcherCandidate("c5", "产品上线复核",
                         {{"watcher_kind", "product_release"},
                          {"source_record_type", "product_launch_review"},
                          {"status", "dismissed"},
                          {"dismissal_reason_code", "duplicate_business_event"},
                          {"dismissed_at", "2026-04-02T00:00:00Z"}}),
    });
}

json everyIntent()
{
    // Only i1 is pending_local, and the first test expects an acknowledge button on row 0 alone.
    return json::array({watcherIntent("i1", "candidate_detected", "pending_local"),
                        watcherIntent("i2", "deadline_due", "acknowledged"),
                        watcherIntent("i3", "takeover_required", "withdrawn")});
}

} // namespace

/// The legal watcher section on the real store and the stand-in service.
class EnterpriseLegalWatcherViewTest : public ScreenTest
{
    Q_OBJECT

private slots:
    void firstShowAsksForBothListsAtOnceThenShowsEveryStatus();
    void anEmptyQueueShowsItsPlaceholderOnceLoaded();
    void aFailedLoadOfEitherListReplacesNeither();
    void aTapSelectsAndEmptiesTheDigestAReloadKeepsOrMovesTheSelection();
    void eachActionSendsItsBodyAndTheButtonsFollowTheRules();
    void theRunnerReportsSuccessRefusalAndAFailedReload();
    void acknowledgingAnIntentReloadsAndAnUnauthenticatedAnswerSignsOut();

private:
    // Every test begins signed in, because the list and action calls need a session.
    void initScreen() override { QVERIFY(m_store->signIn()); }
    // Drops the view after each test so the next show() builds a fresh screen.
    void cleanupScreen() override { m_view.reset(); }

    // Replaces both GET answers; with the default, the intents list is answered empty.
    void answerLists(const json &candidates, const json &intents = json::array())
    {
        m_store->service().on("GET", kWatcherCandidates, ScriptedResponse::json(watcherList(candidates)));
        m_store->service().on("GET", kWatcherIntents, ScriptedResponse::json(watcherList(intents)));
    }

    /// The section's screen as the shell makes it, shown until its first load has ended.
    void show(bool waitForTheLoad = true)
    {
        // Clears the recorded requests so the counts, such as loadsOfCandidates, start at zero for
        // this screen's first load.
        m_store->service().clearRequests();
        // qobject_cast yields nullptr if the factory returns another widget type, which the next
        // check turns into a test failure.
        QWidget *screen = makeSectionScreen(EnterpriseSection::LegalWatcher, m_store->model(), {}, nullptr);
        m_view.reset(qobject_cast<EnterpriseLegalWatcherView *>(screen));
        QVERIFY(m_view != nullptr);
        m_view->resize(1100, 1000);
        QVERIFY(showActive(m_view.get()));
        // Passing false lets a test inspect the screen while its first load is still held.
        if (waitForTheLoad)
            QVERIFY(idle());
    }

    bool idle() const
    {
        // Polls with events processed until no run is active, and returns false if QTest's timeout
        // passes first.
        return QTest::qWaitFor([this] { return !m_view->state().isWorking; });
    }

    [[nodiscard]] EnterpriseLegalWatcherActionPanel *panel() const { return m_view->actionPanel(); }
    [[nodiscard]] QPushButton *button(LegalWatcherAction action) const { return panel()->button(action); }

    void typeDigest(const QString &digest)
    {
        panel()->digestField()->clear();
        typeText(panel()->digestField(), digest);
    }

    /// Presses `action`'s button and waits for the end of its run.
    void press(LegalWatcherAction action)
    {
        // A disabled button fails the test here instead of being clicked to no effect.
        QVERIFY(button(action)->isEnabled());
        QTest::mouseClick(button(action), Qt::LeftButton);
        // The click must start a run at once; without this check a click that did nothing would
        // still pass the idle wait.
        QVERIFY(m_view->state().isWorking);
        QVERIFY(idle());
    }

    std::size_t loadsOfCandidates() const
    {
        // Counts candidate list loads since the last show(), so the first load alone gives 1.
        return m_store->service().requestCount("GET", kWatcherCandidates);
    }

    QString shownError() const
    {
        // A hidden error line reads as empty, even if its label still holds older text.
        return m_view->errorLine()->isVisible() ? m_view->errorLabel()->text() : QString();
    }

    QString shownSuccess() const
    {
        return m_view->successLine()->isVisible() ? m_view->successLabel()->text() : QString();
    }

    std::unique_ptr<EnterpriseLegalWatcherView> m_view;
};

void EnterpriseLegalWatcherViewTest::firstShowAsksForBothListsAtOnceThenShowsEveryStatus()
{
    // Held answers keep both requests open, so the loading state can be checked before either is
    // answered.
    HeldAnswer candidates(ScriptedResponse::json(watcherList(everyStatus())));
    HeldAnswer intents(ScriptedResponse::json(watcherList(everyIntent())));
    m_store->service().on("GET", kWatcherCandidates, candidates.handler());
    m_store->service().on("GET", kWatcherIntents, intents.handler());
    show(false);

    // Neither is answered until both have been asked for.
    QTRY_COMPARE(loadsOfCandidates(), 1u);
    // Both requests appear while neither has been answered, so the view sends the two loads
    // together rather than one after the other.
    QTRY_COMPARE(m_store->service().requestCount("GET", kWatcherIntents), 1u);
    // Every list request carries limit=100.
    for (const auto &request : m_store->service().requests())
        QCOMPARE(request.rawQuery, std::string("limit=100"));
    // During the load the count reads 0 items, the empty-queue placeholder stays hidden and
    // refresh is disabled with its syncing text.
    QCOMPARE(m_view->candidateCountLabel()->text(), QStringLiteral("0 项"));
    QVERIFY(!m_view->emptyQueueView()->isVisible());
    QVERIFY(m_view->noIntentsLabel()->isVisible());
    QCOMPARE(m_view->refreshButton()->text(), QStringLiteral("同步中"));
    QVERIFY(!m_view->refreshButton()->isEnabled());
    QVERIFY(panel()->emptyView()->isVisible());
    saveScreenshot(m_view.get(), QStringLiteral("watcher-loading"));

    // Intents are answered before candidates, so the view has to wait for both lists before it
    // shows either.
    intents.release();
    candidates.release();
    QVERIFY(idle());
    QCOMPARE(m_view->refreshButton()->text(), QStringLiteral("刷新"));
    QCOMPARE(m_view->candidateCountLabel()->text(), QStringLiteral("5 项"));
    QCOMPARE(m_view->candidateRows().size(), 5u);
    for (const QWidget *row : m_view->candidateRows())
        QVERIFY(row->isVisible());
    for (const QWidget *row : m_view->intentRows())
        QVERIFY(row->isVisible());
    // With no earlier selection, the first candidate in the list becomes selected.
    QCOMPARE(m_view->state().selectedCandidateID, std::optional<std::string>("c1"));
    QVERIFY(panel()->candidateBlock()->isVisible());
    QCOMPARE(panel()->headingLabel()->text(), QStringLiteral("供应合同续约"));
    QCOMPARE(m_view->intentCountLabel()->text(), QStringLiteral("3 项 · 仅 in_app"));
    QVERIFY(!m_view->noIntentsLabel()->isVisible());
    // Only the pending_local intent gets an acknowledge button; the acknowledged and withdrawn
    // rows return nullptr.
    QVERIFY(m_view->acknowledgeButton(0) != nullptr);
    QVERIFY(m_view->acknowledgeButton(1) == nullptr);
    QVERIFY(m_view->acknowledgeButton(2) == nullptr);
    // The lease stepper starts at 300 seconds.
    QCOMPARE(panel()->leaseLabel()->text(), QStringLiteral("租约 300 秒"));
    saveScreenshot(m_view.get(), QStringLiteral("watcher-candidates"));
}

void EnterpriseLegalWatcherViewTest::anEmptyQueueShowsItsPlaceholderOnceLoaded()
{
    answerLists(json::array());
    show();
    // The placeholder appears only once the empty load has ended, unlike during the loading state
    // in the first test.
    QVERIFY(m_view->emptyQueueView()->isVisible());
    QCOMPARE(m_view->emptyQueueView()->titleLabel()->text(), QStringLiteral("暂无候选"));
    QVERIFY(m_view->noIntentsLabel()->isVisible());
    QVERIFY(panel()->emptyView()->isVisible());
    // With nothing selected, the panel shows its prompt and hides the candidate block.
    QCOMPARE(panel()->emptyView()->titleLabel()->text(), QStringLiteral("请选择候选"));
    QVERIFY(!panel()->candidateBlock()->isVisible());
    // An empty queue is not an error.
    QCOMPARE(shownError(), QString());
    saveScreenshot(m_view.get(), QStringLiteral("watcher-empty"));
}

void EnterpriseLegalWatcherViewTest::aFailedLoadOfEitherListReplacesNeither()
{
    answerLists(everyStatus(), everyIntent());
    show();
    // A copy of the loaded candidates to compare against after the failed reloads.
    const auto before = m_view->state().candidates;

    // Only the candidate route fails; the intents route still answers with the three intents
    // scripted earlier.
    m_store->service().on("GET", kWatcherCandidates,
                          ScriptedResponse::json({{"detail", "候选暂不可用"}}, 500));
    QTest::mouseClick(m_view->refreshButton(), Qt::LeftButton);
    QVERIFY(idle());
    // The error line shows the detail field of the failed answer's body.
    QCOMPARE(shownError(), QStringLiteral("候选暂不可用"));
    // The intents reload succeeded, yet both lists stay as they were, so the two lists are
    // replaced together or not at all.
    QVERIFY(m_view->state().candidates == before);
    QCOMPARE(m_view->state().intents.size(), 3u);
    saveScreenshot(m_view.get(), QStringLiteral("watcher-failed-load"));

    answerLists(json::array({watcherCandidate("c9", "新候选")}));
    // This overrides the empty intents answer just set, so now the candidates succeed with one
    // item and the intents fail.
    m_store->service().on("GET", kWatcherIntents, ScriptedResponse::json({{"detail", "意图暂不可用"}}, 500));
    QTest::mouseClick(m_view->refreshButton(), Qt::LeftButton);
    QVERIFY(idle());
    QCOMPARE(shownError(), QStringLiteral("意图暂不可用"));
    // The successful single-candidate answer is discarded as well, and five rows remain.
    QVERIFY(m_view->state().candidates == before);
    QCOMPARE(m_view->candidateRows().size(), 5u);

    answerLists(json::array({watcherCandidate("c9", "新候选")}));
    QTest::mouseClick(m_view->refreshButton(), Qt::LeftButton);
    // The error is cleared as soon as refresh is clicked, before the reload ends.
    QCOMPARE(shownError(), QString());
    QVERIFY(idle());
    QCOMPARE(m_view->candidateRows().size(), 1u);
    // c1, the earlier selection, is gone, so the selection moves to the first new candidate.
    QCOMPARE(m_view->state().selectedCandidateID, std::optional<std::string>("c9"));
    QCOMPARE(m_view->state().intents.size(), 0u);
}

void EnterpriseLegalWatcherViewTest::aTapSelectsAndEmptiesTheDigestAReloadKeepsOrMovesTheSelection()
{
    answerLists(everyStatus());
    show();
    // Typing a digest and then selecting another row empties the field, so a digest typed for one
    // candidate is never sent for another.
    typeDigest(kWatcherDigest);
    QTest::mouseClick(m_view->candidateRows().at(1), Qt::LeftButton);
    QCOMPARE(m_view->state().selectedCandidateID, std::optional<std::string>("c2"));
    QCOMPARE(panel()->digestField()->text(), QString());
    QCOMPARE(panel()->headingLabel()->text(), QStringLiteral("年度审计期限"));

    // A tap on the row already selected empties the digest too.
    typeDigest(kWatcherDigest);
    QTest::mouseClick(m_view->candidateRows().at(1), Qt::LeftButton);
    QCOMPARE(panel()->digestField()->text(), QString());

    typeDigest(kWatcherDigest);
    // c1 and c2 trade places. The reload keeps c2 selected by identifier, not by row, and leaves
    // the digest alone because the selection did not change.
    json moved = everyStatus();
    std::swap(moved[0], moved[1]);
    answerLists(moved);
    QTest::mouseClick(m_view->refreshButton(), Qt::LeftButton);
    QVERIFY(idle());
    QCOMPARE(m_view->state().selectedCandidateID, std::optional<std::string>("c2"));
    QCOMPARE(panel()->digestField()->text(), kWatcherDigest);

    // Neither earlier candidate is present, so the selection falls back to the first row, c7.
    answerLists(json::array({watcherCandidate("c7", "其他候选"), watcherCandidate("c8", "再一个")}));
    QTest::mouseClick(m_view->refreshButton(), Qt::LeftButton);
    QVERIFY(idle());
    QCOMPARE(m_view->state().selectedCandidateID, std::optional<std::string>("c7"));
}

void EnterpriseLegalWatcherViewTest::eachActionSendsItsBodyAndTheButtonsFollowTheRules()
{
    answerLists(json::array({watcherCandidate("c1", "供应合同续约")}));
    // Every action route for c1 answers with the same candidate, so each action succeeds and
    // reloads.
    for (const char *action : {"confirm", "dismiss", "claim", "takeover", "heartbeat", "release"}) {
        m_store->service().on("POST", kWatcherCandidates + "/c1/" + action,
                              ScriptedResponse::json(watcherCandidate("c1", "供应合同续约")));
    }
    // Recalculate answers with an envelope holding the action taken and the candidate, not with a
    // bare candidate.
    m_store->service().on("POST", kWatcherCandidates + "/c1/recalculate",
                          ScriptedResponse::json({{"action", "recalculated"},
                                                  {"candidate", watcherCandidate("c1", "供应合同续约")}}));
    show();
    using A = LegalWatcherAction;
    // Confirm and dismiss need a complete digest; a 63-character prefix still leaves confirm
    // disabled.
    QVERIFY(!button(A::Confirm)->isEnabled());
    QVERIFY(!button(A::Dismiss)->isEnabled());
    typeDigest(kWatcherDigest.left(63));
    QVERIFY(!button(A::Confirm)->isEnabled());
    typeDigest(kWatcherDigest);
    QVERIFY(button(A::Confirm)->isEnabled());
    QVERIFY(button(A::Dismiss)->isEnabled());
    saveScreenshot(m_view.get(), QStringLiteral("watcher-panel-enabled"));

    // Looks through the requests newest first, so a repeated action such as dismiss returns its
    // latest body. An empty body gives null JSON, and an unsent action gives a string that fails
    // any body comparison.
    const auto sent = [this](const std::string &action) {
        const auto requests = m_store->service().requests();
        for (auto request = requests.rbegin(); request != requests.rend(); ++request) {
            if (request->method == "POST" && request->path == kWatcherCandidates + "/c1/" + action)
                return request->body.empty() ? json() : request->json();
        }
        return json("not sent");
    };
    const std::string digest(watcherfixtures::kDigest);

    press(A::Confirm);
    // The body pairs the candidate's version 7 with the typed digest, and a successful confirm
    // empties the digest field.
    QCOMPARE(sent("confirm"), (json{{"expected_version", 7}, {"evidence_sha256", digest}}));
    QCOMPARE(panel()->digestField()->text(), QString());
    typeDigest(kWatcherDigest);
    press(A::Dismiss);
    // With the reason picker untouched, dismiss sends not_actionable.
    QCOMPARE(sent("dismiss"),
             (json{{"expected_version", 7}, {"evidence_sha256", digest}, {"reason_code", "not_actionable"}}));
    typeDigest(kWatcherDigest);
    // Choosing the third reason sends source_corrected.
    pick(panel()->reasonPicker(), 2);
    press(A::Dismiss);
    QCOMPARE(sent("dismiss")["reason_code"], json("source_corrected"));

    // No digest is typed first, so claim, takeover, heartbeat, release and recalculate do not need
    // one.
    press(A::Claim);
    // Claim sends the version and the stepper's lease of 300 seconds but no fence token.
    QCOMPARE(sent("claim"), (json{{"expected_version", 7}, {"lease_seconds", 300}}));
    // One step up adds 30 seconds: 300 becomes 330, which takeover and heartbeat then send.
    QTest::mouseClick(panel()->leaseUpButton(), Qt::LeftButton);
    QCOMPARE(panel()->leaseLabel()->text(), QStringLiteral("租约 330 秒"));
    press(A::Takeover);
    QCOMPARE(sent("takeover"), (json{{"expected_version", 7}, {"lease_seconds", 330}}));
    press(A::Heartbeat);
    // Heartbeat and release add fence_token 4 taken from the candidate; release sends no lease
    // length.
    QCOMPARE(sent("heartbeat"), (json{{"expected_version", 7}, {"fence_token", 4}, {"lease_seconds", 330}}));
    press(A::Release);
    QCOMPARE(sent("release"), (json{{"expected_version", 7}, {"fence_token", 4}}));
    press(A::Recalculate);
    // Recalculate sends an empty body and shows its own success text.
    QCOMPARE(sent("recalculate"), json());
    QCOMPARE(shownSuccess(), QStringLiteral("已按权威来源重算。"));

    // The stepper stops at its ends; an unleased, confirmed candidate offers neither dismiss
    // nor the fenced pair.
    for (int step = 0; step < 200; ++step)
        QTest::mouseClick(panel()->leaseUpButton(), Qt::LeftButton);
    // 200 steps of 30 seconds overshoot, so the lease stops at 3600 and the up button is disabled.
    QCOMPARE(panel()->leaseLabel()->text(), QStringLiteral("租约 3600 秒"));
    QVERIFY(!panel()->leaseUpButton()->isEnabled());
    // A confirmed candidate with fence token 0, which counts as not leased.
    answerLists(json::array({watcherCandidate("c1", "供应合同续约",
                                              {{"status", "confirmed"},
                                               {"confirmed_deadline_at", "2026-05-01T00:00:00Z"},
                                               {"lease_fence_token", 0}})}));
    QTest::mouseClick(m_view->refreshButton(), Qt::LeftButton);
    QVERIFY(idle());
    typeDigest(kWatcherDigest);
    // Confirm stays available for a confirmed candidate while dismiss is not. Heartbeat and
    // release need a nonzero fence token, and claim is still offered.
    QVERIFY(button(A::Confirm)->isEnabled());
    QVERIFY(!button(A::Dismiss)->isEnabled());
    QVERIFY(!button(A::Heartbeat)->isEnabled());
    QVERIFY(!button(A::Release)->isEnabled());
    QVERIFY(button(A::Claim)->isEnabled());
    saveScreenshot(m_view.get(), QStringLiteral("watcher-panel-disabled"));
}

void EnterpriseLegalWatcherViewTest::theRunnerReportsSuccessRefusalAndAFailedReload()
{
    answerLists(json::array({watcherCandidate("c1", "供应合同续约")}));
    const std::string claim = kWatcherCandidates + "/c1/claim";
    m_store->service().on("POST", claim, ScriptedResponse::json(watcherCandidate("c1", "供应合同续约")));
    show();
    using A = LegalWatcherAction;

    // Accepted: one reload, the digest emptied, the success text.
    typeDigest(kWatcherDigest);
    press(A::Claim);
    // An accepted action reloads once, so there are two candidate loads since show().
    QCOMPARE(loadsOfCandidates(), 2u);
    QCOMPARE(panel()->digestField()->text(), QString());
    QCOMPARE(shownSuccess(), QStringLiteral("候选已领取。"));
    QCOMPARE(shownError(), QString());
    saveScreenshot(m_view.get(), QStringLiteral("watcher-success"));

    // Refused: its message, no reload, the digest kept.
    m_store->service().on("POST", claim, ScriptedResponse::json({{"detail", "租约由其他复核人持有"}}, 409));
    typeDigest(kWatcherDigest);
    press(A::Claim);
    QCOMPARE(shownError(), QStringLiteral("租约由其他复核人持有"));
    QCOMPARE(shownSuccess(), QString());
    // A refusal does not reload: the count stays at 2.
    QCOMPARE(loadsOfCandidates(), 2u);
    // The digest survives a refusal, so the user can try again without retyping it.
    QCOMPARE(panel()->digestField()->text(), kWatcherDigest);

    // Accepted, but the lists cannot be read again: done, and the reload's error beside it.
    m_store->service().on("POST", claim, ScriptedResponse::json(watcherCandidate("c1", "供应合同续约")));
    // The claim is accepted, but the reload after it fails.
    m_store->service().on("GET", kWatcherCandidates,
                          ScriptedResponse::json({{"detail", "候选暂不可用"}}, 500));
    // No digest is retyped here, so the field still holds the one kept after the refusal; the
    // accepted claim empties it.
    press(A::Claim);
    QCOMPARE(shownSuccess(), QStringLiteral("候选已领取。"));
    QCOMPARE(shownError(), QStringLiteral("候选暂不可用"));
    QCOMPARE(panel()->digestField()->text(), QString());
    // The failed reload leaves the list from the previous successful load.
    QCOMPARE(m_view->state().candidates.size(), 1u);

    // A refresh clears the error and keeps the success text.
    answerLists(json::array({watcherCandidate("c1", "供应合同续约")}));
    QTest::mouseClick(m_view->refreshButton(), Qt::LeftButton);
    // The error clears at the click, before the reload ends, while the success text remains after
    // it.
    QCOMPARE(shownError(), QString());
    QVERIFY(idle());
    QCOMPARE(shownSuccess(), QStringLiteral("候选已领取。"));

    // While an action runs, neither another action nor a refresh starts.
    HeldAnswer held(ScriptedResponse::json(watcherCandidate("c1", "供应合同续约")));
    m_store->service().on("POST", claim, held.handler());
    QTest::mouseClick(button(A::Claim), Qt::LeftButton);
    // The fourth claim request: three from the earlier presses and this one.
    QTRY_COMPARE(m_store->service().requestCount("POST", claim), 4u);
    // The claim button is disabled for as long as its own run is active.
    QVERIFY(!button(A::Claim)->isEnabled());
    bool secondRan = false;
    // Both execute and reload are ignored while a run is active: the closure never runs and no
    // further claim is sent.
    m_view->execute(QStringLiteral("不应出现"), [&secondRan](std::stop_token) { secondRan = true; });
    m_view->reload();
    held.release();
    QVERIFY(idle());
    QVERIFY(!secondRan);
    QCOMPARE(m_store->service().requestCount("POST", claim), 4u);
    // Once released, the held claim ends with its usual success text.
    QCOMPARE(shownSuccess(), QStringLiteral("候选已领取。"));
}

void EnterpriseLegalWatcherViewTest::acknowledgingAnIntentReloadsAndAnUnauthenticatedAnswerSignsOut()
{
    // An intent identifier containing a slash.
    answerLists(json::array({watcherCandidate("c1", "供应合同续约")}),
                json::array({watcherIntent("i/1", "candidate_detected", "pending_local")}));
    // The slash is percent-encoded as %2F, so the identifier stays one path segment.
    const std::string acknowledge = kWatcherIntents + "/i%2F1/acknowledge";
    m_store->service().on("POST", acknowledge,
                          ScriptedResponse::json(watcherIntent("i/1", "candidate_detected", "acknowledged")));
    show();
    QVERIFY(m_view->acknowledgeButton(0) != nullptr);
    QTest::mouseClick(m_view->acknowledgeButton(0), Qt::LeftButton);
    QVERIFY(idle());
    QCOMPARE(m_store->service().requestCount("POST", acknowledge), 1u);
    // Acknowledging reloads the lists, giving a second candidate load.
    QCOMPARE(loadsOfCandidates(), 2u);
    QCOMPARE(shownSuccess(), QStringLiteral("站内意图已确认。"));

    // A 401 from an action is handled differently from other refusals.
    m_store->service().on("POST", kWatcherCandidates + "/c1/claim",
                          ScriptedResponse::json({{"detail", "会话已失效"}}, 401));
    press(LegalWatcherAction::Claim);
    // The body's detail is replaced by a fixed sign-in message.
    QCOMPARE(shownError(), QStringLiteral("登录状态已失效，请重新登录。"));
    // Waits for the model to catch up before reading the session slice, which is then no longer
    // authenticated.
    QVERIFY(m_store->modelCaughtUp());
    QVERIFY(!m_store->model()->slice<brannoway::EnterpriseSessionSlice>().isAuthenticated);
}

CALDERWICK_SCREEN_TEST(EnterpriseLegalWatcherViewTest)
#include "EnterpriseLegalWatcherViewTest.moc"
