/*
 * Tests EnterpriseEntityDiligenceStore against a signed-in workspace store whose HTTP service is
 * scripted per method and path, so each test can swap an answer, hold it or count requests. Every
 * test starts from initScreen, which clears the request log and builds a fresh store from the
 * model's diligence actions. Runs report their end through Ended, and QTRY_VERIFY or qWaitFor spin
 * the event loop while the store handles replies. Held answers let two runs overlap in a chosen
 * order, which shows that only the newest refresh publishes and that a write's callback waits for
 * its reload.
 */
#include "Calderwick/diligence/EnterpriseEntityDiligenceStore.h"
#include "Brannoway/errors/EnterpriseEntityDiligenceContractError.h"
#include "Calderwick/kit/UserMessage.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/support/DiligenceAnswers.h"
#include "tests/support/StandInStore.h"

#include <QTest>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;
using nlohmann::json;
using stand_in::ScriptedResponse;

namespace {

// The message the store shows while the reload after an accepted write is still running; the write
// test compares it while that reload is held.
const QString kWriteAccepted = QStringLiteral("写入已提交并通过严格响应校验。");

// One subject record from the scripted register's data, used as a list entry or as the answer to a
// single-subject read.
json fixtureSubject(const std::string &id)
{
    return stand_in::diligenceFixtureRecord("subjects", id);
}

/// Records that a load or write has ended, and with what.
struct Ended
{
    // Set by either callback; tests read it through QTRY_VERIFY, which polls it while the event
    // loop runs.
    bool ended = false;
    // Holds the write's failure, if any, and stays null after a success, so tests check it with
    // !error or pass it to userMessage.
    std::exception_ptr error;

    // The returned callbacks capture this, so the Ended has to stay alive for as long as the store
    // may call them.
    EnterpriseEntityDiligenceStore::LoadDone load()
    {
        return [this] { ended = true; };
    }
    EnterpriseEntityDiligenceStore::WriteDone write()
    {
        return [this](std::exception_ptr failure) {
            ended = true;
            error = std::move(failure);
        };
    }
};

} // namespace

/// The diligence store on the real workspace store and the stand-in register. Overlapping
/// runs are ordered by releasing held answers, never by waiting for time to pass.
class EnterpriseEntityDiligenceStoreTest : public ScreenTest
{
    Q_OBJECT

private slots:
    void theFirstRefreshSelectsTheFirstSubjectAndReadsItsDetail();
    void aListedSelectionIsKeptAndAVanishedOneMovesToTheFirst();
    void anEmptyListClearsTheSelectionAndDetailButNotTheMessage();
    void aSelectionWhileTheListIsHeldDropsThatList();
    void ofTwoRefreshesOnlyTheSecondPublishes();
    void aWriteShowsItsTextDuringTheReloadAndNoneAfterTheDetail();
    void aWriteNeedsASelectionAndRunsAlone();
    void aFailedWriteIsReportedAndReloadsNothing();
    void everyWriteGoesToTheSelectedSubject();

private:
    void initScreen() override;
    void cleanupScreen() override;
    /// Runs a refresh to its end.
    void refreshed();
    /// Holds the next answer of GET `path`; the handler is installed until replaced.
    std::unique_ptr<stand_in::HeldAnswer> hold(const std::string &path, ScriptedResponse answer);
    /// Waits until the service has received `count` GETs of `path`.
    bool received(const std::string &path, std::size_t count = 1) const;

    std::unique_ptr<EnterpriseEntityDiligenceStore> m_diligence;
};

void EnterpriseEntityDiligenceStoreTest::initScreen()
{
    // QVERIFY returns from initScreen on failure, so no store is built if sign-in fails.
    QVERIFY(m_store->signIn());
    stand_in::scriptDiligenceRegister(m_store->service());
    // Clearing the log after sign-in and scripting makes every request count in the tests start at
    // zero, so the seven requests of a first refresh are the store's own.
    m_store->service().clearRequests();
    // A new store per test has no selection, detail or message until a refresh, a selection or a
    // write's reload fills them.
    m_diligence =
        std::make_unique<EnterpriseEntityDiligenceStore>(enterpriseEntityDiligenceActions(*m_store->model()));
}

void EnterpriseEntityDiligenceStoreTest::cleanupScreen()
{
    // Drops the store so the next test's initScreen builds a new one and no state carries over.
    m_diligence.reset();
}

void EnterpriseEntityDiligenceStoreTest::refreshed()
{
    Ended run;
    m_diligence->refresh({}, run.load());
    // QTRY_VERIFY fails the test if the run has not ended within its timeout, so a stuck request
    // shows up here rather than in a later check.
    QTRY_VERIFY(run.ended);
}

std::unique_ptr<stand_in::HeldAnswer> EnterpriseEntityDiligenceStoreTest::hold(const std::string &path,
                                                                               ScriptedResponse answer)
{
    // The service answers GET of the path through the held handler, which keeps each request
    // waiting until release(); because the handler stays installed, a later GET of the same path
    // is caught too until another on() replaces it.
    auto held = std::make_unique<stand_in::HeldAnswer>(std::move(answer));
    m_store->service().on("GET", path, held->handler());
    return held;
}

bool EnterpriseEntityDiligenceStoreTest::received(const std::string &path, std::size_t count) const
{
    // qWaitFor processes events while polling and returns false after its default timeout, so
    // callers wrap it in QVERIFY.
    return QTest::qWaitFor([&] { return m_store->service().requestCount("GET", path) >= count; });
}

void EnterpriseEntityDiligenceStoreTest::theFirstRefreshSelectsTheFirstSubjectAndReadsItsDetail()
{
    QVERIFY(!m_diligence->isLoading());
    Ended run;
    m_diligence->refresh({}, run.load());
    // The loading flag turns on synchronously, before any reply is handled.
    QVERIFY(m_diligence->isLoading());
    QTRY_VERIFY(run.ended);

    QVERIFY(!m_diligence->isLoading());
    // The scripted register lists two subjects; with no earlier selection the first listed,
    // subject-1, is chosen.
    QCOMPARE(m_diligence->subjects().size(), std::size_t(2));
    QCOMPARE(m_diligence->selectedSubjectID(), std::optional<std::string>("subject-1"));
    QCOMPARE(m_diligence->selectedSubject()->legalName, std::string("上海示例供应链有限公司"));
    const brannoway::diligence::EnterpriseEntityDiligenceDetail &detail = m_diligence->detail();
    QCOMPARE(detail.authorizations.at(0).id, std::string("authorization-1"));
    QCOMPARE(detail.snapshots.at(0).id, std::string("snapshot-1"));
    QCOMPARE(detail.relationships.at(0).id, std::string("relationship-1"));
    QCOMPARE(detail.corrections.at(0).id, std::string("correction-1"));
    QCOMPARE(detail.events.size(), std::size_t(3));
    QCOMPARE(m_diligence->message(), std::nullopt);
    // The list, the selected subject and its five lists.
    QCOMPARE(m_store->service().requestCount(), std::size_t(7));
}

void EnterpriseEntityDiligenceStoreTest::aListedSelectionIsKeptAndAVanishedOneMovesToTheFirst()
{
    refreshed();
    Ended selection;
    // Selecting a listed subject reads that subject's detail; subject-2's scripted detail has no
    // events, unlike subject-1's three.
    m_diligence->select("subject-2", {}, selection.load());
    QTRY_VERIFY(selection.ended);
    QVERIFY(m_diligence->detail().events.empty());

    // The subject read replaces the listed one.
    m_store->service().on(
        "GET", stand_in::diligenceSubjectPath("subject-2"),
        ScriptedResponse::json(stand_in::patched(fixtureSubject("subject-2"), {{"legal_name", "新名称"}})));
    // subject-2 is still listed, so the selection is kept and its subject reread.
    refreshed();
    QCOMPARE(m_diligence->selectedSubjectID(), std::optional<std::string>("subject-2"));
    QCOMPARE(m_diligence->selectedSubject()->legalName, std::string("新名称"));

    // The list now holds only subject-1, so the selected subject-2 has vanished and the selection
    // falls back to the first entry.
    m_store->service().on("GET", stand_in::kDiligenceSubjectsPath,
                          ScriptedResponse::json(json::array({fixtureSubject("subject-1")})));
    refreshed();
    QCOMPARE(m_diligence->selectedSubjectID(), std::optional<std::string>("subject-1"));
    // The three events show the detail was reread for subject-1 and not left over from subject-2.
    QCOMPARE(m_diligence->detail().events.size(), std::size_t(3));
}

void EnterpriseEntityDiligenceStoreTest::anEmptyListClearsTheSelectionAndDetailButNotTheMessage()
{
    refreshed();
    // A 503 on the selected subject's read: its detail text becomes the store's message and the
    // detail is reset to empty, while this refresh's list is kept.
    m_store->service().on("GET", stand_in::diligenceSubjectPath("subject-1"),
                          ScriptedResponse::json({{"detail", "主体暂不可读"}}, 503));
    refreshed();
    QCOMPARE(m_diligence->message(), std::optional<QString>(QStringLiteral("主体暂不可读")));
    QVERIFY(m_diligence->detail() == brannoway::diligence::EnterpriseEntityDiligenceDetail{});
    QCOMPARE(m_diligence->subjects().size(), std::size_t(2));

    // An empty list clears selection and detail; the message from the failed read stays, since
    // nothing replaced it.
    m_store->service().on("GET", stand_in::kDiligenceSubjectsPath, ScriptedResponse::json(json::array()));
    refreshed();
    QVERIFY(m_diligence->subjects().empty());
    QCOMPARE(m_diligence->selectedSubjectID(), std::nullopt);
    QVERIFY(m_diligence->detail() == brannoway::diligence::EnterpriseEntityDiligenceDetail{});
    QCOMPARE(m_diligence->message(), std::optional<QString>(QStringLiteral("主体暂不可读")));
}

void EnterpriseEntityDiligenceStoreTest::aSelectionWhileTheListIsHeldDropsThatList()
{
    refreshed();
    // Holds the next list answer, which carries only subject-2; the wait for two list requests
    // counts the one made by the refresh above.
    const auto list = hold(stand_in::kDiligenceSubjectsPath,
                           ScriptedResponse::json(json::array({fixtureSubject("subject-2")})));
    Ended refresh;
    m_diligence->refresh({}, refresh.load());
    QVERIFY(received(stand_in::kDiligenceSubjectsPath, 2));

    // The selection's subject read is held as well, so the selection run is still open when the
    // refresh ends.
    const auto subject = hold(stand_in::diligenceSubjectPath("subject-2"),
                              ScriptedResponse::json(fixtureSubject("subject-2")));
    Ended selection;
    m_diligence->select("subject-2", {}, selection.load());
    QVERIFY(received(stand_in::diligenceSubjectPath("subject-2")));
    // Releasing the list lets the older refresh finish after the selection has started.
    list->release();
    QTRY_VERIFY(refresh.ended);
    // The refresh was overtaken: its list is dropped, and the selection's run still loads.
    QCOMPARE(m_diligence->subjects().size(), std::size_t(2));
    QCOMPARE(m_diligence->selectedSubjectID(), std::optional<std::string>("subject-2"));
    // The refresh's end leaves the loading flag on because the newer run, the selection, is still
    // open.
    QVERIFY(m_diligence->isLoading());

    subject->release();
    QTRY_VERIFY(selection.ended);
    QVERIFY(!m_diligence->isLoading());
    // subject-2's detail has no events, and two subjects remain because the held one-entry list
    // was never published.
    QVERIFY(m_diligence->detail().events.empty());
    QCOMPARE(m_diligence->subjects().size(), std::size_t(2));
}

void EnterpriseEntityDiligenceStoreTest::ofTwoRefreshesOnlyTheSecondPublishes()
{
    const json first = json::array({fixtureSubject("subject-1")});
    const json second = json::array({fixtureSubject("subject-2")});
    struct Row
    {
        const char *what;
        bool olderEndsFirst;
    };
    for (const Row &row : {Row{"the older run ends first", true}, Row{"the newer run ends first", false}}) {
        qInfo("%s", row.what);
        // Counts accumulate across both rows, so each wait is measured from this baseline.
        const std::size_t lists = m_store->service().requestCount("GET", stand_in::kDiligenceSubjectsPath);
        const auto older = hold(stand_in::kDiligenceSubjectsPath, ScriptedResponse::json(first));
        Ended olderRun;
        m_diligence->refresh({}, olderRun.load());
        // Waiting for the first request before installing the second hold matters: otherwise the
        // older refresh's request could be caught by the newer handler and the two answers would
        // be swapped.
        QVERIFY(received(stand_in::kDiligenceSubjectsPath, lists + 1));
        const auto newer = hold(stand_in::kDiligenceSubjectsPath, ScriptedResponse::json(second));
        Ended newerRun;
        m_diligence->refresh({}, newerRun.load());
        QVERIFY(received(stand_in::kDiligenceSubjectsPath, lists + 2));

        (row.olderEndsFirst ? older : newer)->release();
        // Waits for the run just released: in the first row the older ends while the newer still
        // loads; in the second the newer ends and the flag drops although the older is still held.
        QTRY_VERIFY(row.olderEndsFirst ? olderRun.ended : newerRun.ended);
        // Only the newest run's end clears the flag.
        QCOMPARE(m_diligence->isLoading(), row.olderEndsFirst);
        (row.olderEndsFirst ? newer : older)->release();
        QTRY_VERIFY(olderRun.ended && newerRun.ended);

        // Whichever ended last, the state is the newer run's one-entry list with subject-2
        // selected; the older list never overwrites it.
        QVERIFY(!m_diligence->isLoading());
        QCOMPARE(m_diligence->subjects().size(), std::size_t(1));
        QCOMPARE(m_diligence->subjects().front().id, std::string("subject-2"));
        QCOMPARE(m_diligence->selectedSubjectID(), std::optional<std::string>("subject-2"));
    }
}

void EnterpriseEntityDiligenceStoreTest::aWriteShowsItsTextDuringTheReloadAndNoneAfterTheDetail()
{
    refreshed();
    // The POST answer is scripted directly; only the reload's subject read is held, to observe the
    // store between the write and the end of its reload.
    m_store->service().on("POST", stand_in::diligenceSubjectPath("subject-1", "snapshots"),
                          ScriptedResponse::json(stand_in::diligenceFixture("snapshots").at(0)));
    const std::string subjectPath = stand_in::diligenceSubjectPath("subject-1");
    const auto subject = hold(subjectPath, ScriptedResponse::json(fixtureSubject("subject-1")));
    Ended write;
    QVERIFY(m_diligence->createSnapshot(stand_in::diligenceCommands().snapshot, write.write()));
    QVERIFY(m_diligence->isSubmitting());

    // The second read of the subject path is the reload after the accepted write; the first came
    // from the refresh above.
    QVERIFY(received(subjectPath, 2));
    QCOMPARE(m_diligence->message(), std::optional<QString>(kWriteAccepted));
    QVERIFY(m_diligence->isSubmitting());
    QVERIFY(m_diligence->isLoading());
    // The write's callback waits for the reload, so it has not run while the subject read is held.
    QVERIFY(!write.ended);

    subject->release();
    QTRY_VERIFY(write.ended);
    QVERIFY(!write.error);
    // Once the detail has loaded, the accepted-write message is cleared and both flags are off.
    QCOMPARE(m_diligence->message(), std::nullopt);
    QVERIFY(!m_diligence->isSubmitting());
    QVERIFY(!m_diligence->isLoading());
}

void EnterpriseEntityDiligenceStoreTest::aWriteNeedsASelectionAndRunsAlone()
{
    const stand_in::DiligenceCommands commands = stand_in::diligenceCommands();
    // True only when the call throws the contract error with exactly this description; returning
    // normally or a different description gives false.
    const auto refusesForWantOfASelection = [&] {
        try {
            (void)m_diligence->createAuthorization(commands.authorization);
        } catch (const brannoway::EnterpriseEntityDiligenceContractError &error) {
            return error.description() == "主体资信资源标识无效。";
        }
        return false;
    };
    // No refresh has run, so there is no selection and a subject-bound write throws without
    // submitting anything.
    QVERIFY(refusesForWantOfASelection());
    QVERIFY(!m_diligence->isSubmitting());

    // The POST that creates a subject is held so the first write stays in progress.
    stand_in::HeldAnswer created(ScriptedResponse::json(fixtureSubject("subject-1")));
    m_store->service().on("POST", stand_in::kDiligenceSubjectsPath, created.handler());
    Ended first;
    QVERIFY(m_diligence->createSubject(commands.subject, first.write()));
    QVERIFY(m_diligence->isSubmitting());
    // Creating a subject needs no selection, and while it is in flight the selection is still
    // empty, so the subject-bound write still throws.
    QVERIFY(refusesForWantOfASelection());
    // Another write while the first runs is turned away: nothing sent, nothing changed.
    Ended second;
    // createSubject returns false rather than throwing, and second's callback is never called.
    QVERIFY(!m_diligence->createSubject(commands.subject, second.write()));
    // Confirms the first write's POST reached the service while held; with the later count of 1
    // this shows the refused write sent nothing.
    QVERIFY(QTest::qWaitFor(
        [&] { return m_store->service().requestCount("POST", stand_in::kDiligenceSubjectsPath) == 1; }));
    QCOMPARE(m_diligence->message(), std::nullopt);

    created.release();
    QTRY_VERIFY(first.ended);
    QVERIFY(!first.error);
    QVERIFY(!second.ended);
    QCOMPARE(m_store->service().requestCount("POST", stand_in::kDiligenceSubjectsPath), std::size_t(1));
    // The reload after the write selected the first subject and read its detail.
    QCOMPARE(m_diligence->selectedSubjectID(), std::optional<std::string>("subject-1"));
    QCOMPARE(m_diligence->message(), std::nullopt);
}

void EnterpriseEntityDiligenceStoreTest::aFailedWriteIsReportedAndReloadsNothing()
{
    refreshed();
    m_store->service().on("GET", stand_in::diligenceSubjectPath("subject-1"),
                          ScriptedResponse::json({{"detail", "主体暂不可读"}}, 503));
    refreshed();
    // After the failed read the store carries its detail text as a message, and the failed write
    // must leave that value untouched.
    const std::optional<QString> message = m_diligence->message();
    QVERIFY(message.has_value());
    // A 409 answers the correction POST; the write still starts because subject-1 remains selected
    // after the failed read.
    m_store->service().on("POST", stand_in::diligenceSubjectPath("subject-1", "corrections"),
                          ScriptedResponse::json({{"detail", "快照已有待处理的更正"}}, 409));
    // Baseline of all requests, so the last check can show that exactly one more was made.
    const std::size_t requests = m_store->service().requestCount();

    Ended write;
    QVERIFY(m_diligence->createCorrection(stand_in::diligenceCommands().correction, write.write()));
    QTRY_VERIFY(write.ended);
    // The write's error carries the response's detail text, which userMessage extracts.
    QCOMPARE(userMessage(write.error), QStringLiteral("快照已有待处理的更正"));
    QCOMPARE(m_diligence->message(), message);
    QVERIFY(!m_diligence->isSubmitting());
    QVERIFY(!m_diligence->isLoading());
    // Only the POST was sent: a failed write triggers no reload.
    QCOMPARE(m_store->service().requestCount(), requests + 1);
}

void EnterpriseEntityDiligenceStoreTest::everyWriteGoesToTheSelectedSubject()
{
    refreshed();
    const stand_in::DiligenceCommands c = stand_in::diligenceCommands();
    // Records from elsewhere: only their own identifiers are sent.
    brannoway::EnterpriseEntityDiligenceAuthorization authorization =
        m_diligence->detail().authorizations.at(0);
    // The expected paths below use subject-1, so a write that took its subject from these copies
    // would reach an unscripted path and fail the count check.
    authorization.subjectID = "subject-9";
    brannoway::EnterpriseEntityDiligenceCorrection correction = m_diligence->detail().corrections.at(0);
    correction.subjectID = "subject-9";
    struct Row
    {
        const char *what;
        // Starts one write with the given callback and returns whether it was started.
        std::function<bool(EnterpriseEntityDiligenceStore::WriteDone)> write;
        std::string path;
        // The register collection whose first record answers the POST.
        const char *answer;
    };
    const std::string subject = stand_in::diligenceSubjectPath("subject-1");
    // The lambdas capture the store, c, authorization and correction by reference; all outlive the
    // loop.
    EnterpriseEntityDiligenceStore &store = *m_diligence;
    const std::vector<Row> rows{
        {"subject", [&](auto done) { return store.createSubject(c.subject, done); },
         stand_in::kDiligenceSubjectsPath, "subjects"},
        {"authorization", [&](auto done) { return store.createAuthorization(c.authorization, done); },
         subject + "/authorizations", "authorizations"},
        {"revoke", [&](auto done) { return store.revokeAuthorization(authorization, c.revoke, done); },
         subject + "/authorizations/authorization-1/revoke", "authorizations"},
        {"snapshot", [&](auto done) { return store.createSnapshot(c.snapshot, done); },
         subject + "/snapshots", "snapshots"},
        {"relationship", [&](auto done) { return store.createRelationship(c.relationship, done); },
         subject + "/relationships", "relationships"},
        {"correction", [&](auto done) { return store.createCorrection(c.correction, done); },
         subject + "/corrections", "corrections"},
        {"resolve", [&](auto done) { return store.resolveCorrection(correction, c.resolve, done); },
         subject + "/corrections/correction-1/resolve", "corrections"},
    };
    for (const Row &row : rows) {
        qInfo("%s", row.what);
        // Each row posts to a distinct path, so each count starts at zero and the scripted answer
        // applies to that row alone.
        m_store->service().on("POST", row.path,
                              ScriptedResponse::json(stand_in::diligenceFixture(row.answer).at(0)));
        Ended write;
        QVERIFY(row.write(write.write()));
        QTRY_VERIFY(write.ended);
        QVERIFY(!write.error);
        // Exactly one POST on the expected path: the write went to the selected subject and used
        // the record's own identifier.
        QCOMPARE(m_store->service().requestCount("POST", row.path), std::size_t(1));
    }
}

CALDERWICK_SCREEN_TEST(EnterpriseEntityDiligenceStoreTest)
#include "EnterpriseEntityDiligenceStoreTest.moc"
