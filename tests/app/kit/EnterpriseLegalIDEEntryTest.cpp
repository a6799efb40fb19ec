/*
 * Drives the legal IDE capability entry button against the store that `ScreenTest` supplies as
 * `m_store`. It checks that a click publishes a trimmed, lower-cased intent into the workspace's
 * `EnterpriseLegalIDESlice`, and that malformed kind or identifier texts leave the workspace
 * version untouched. It also checks that a click returns while another thread holds the store's
 * lock. The two helpers read the store: `opening()` from its model and `storedIntent()` from the
 * workspace snapshot. Because the write lands after the click returns, each test polls with
 * `QTRY_*` and waits for `runningTaskCount()` to reach zero before drawing conclusions.
 */
#include "Brannoway/legalide/EnterpriseLegalIDESlice.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"
#include "Calderwick/kit/EnterpriseLegalIDECapabilityEntry.h"
#include "Calderwick/kit/TaskRunner.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"

#include <QTest>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using namespace calderwick;
using namespace calderwick::testsupport;

/// The legal IDE entry against the real workspace store, wired as the sections wire it: it
/// hands its texts over off the GUI thread and does nothing else.
class EnterpriseLegalIDEEntryTest : public ScreenTest
{
    Q_OBJECT

private slots:
    void anAcceptedEntityPublishesANormalisedIntent();
    void refusedTextsChangeNothing_data();
    void refusedTextsChangeNothing();
    void aClickNeverWaitsForTheStore();

private:
    // Built fresh from the store's current model each time, so every entry in a test starts from
    // the same store.
    [[nodiscard]] EnterpriseLegalIDEOpening opening() const
    {
        return enterpriseLegalIDEOpening(*m_store->model());
    }
    // Reads the workspace snapshot rather than the model, so the tests can check the model's copy
    // separately and wait for it to match.
    [[nodiscard]] std::optional<brannoway::EnterpriseLegalIDEIntent> storedIntent() const
    {
        return m_store->workspace()
            ->snapshot()
            .state.get<brannoway::EnterpriseLegalIDESlice>()
            .legalIDEIntent;
    }
};

void EnterpriseLegalIDEEntryTest::anAcceptedEntityPublishesANormalisedIntent()
{
    // Padded and upper-cased on purpose: the expected intent has kind "evidence" and identifier
    // "ev_0123456789", so the entry must trim both texts and lower-case the kind.
    EnterpriseLegalIDECapabilityEntry entry(opening(), QStringLiteral("  EVIDENCE "),
                                            QStringLiteral(" ev_0123456789 "));
    QCOMPARE(entry.text(), QStringLiteral("司法答疑 IDE"));
    QVERIFY(entry.isFlat());
    QVERIFY(!entry.icon().isNull());
    QCOMPARE(entry.toolTip(), QStringLiteral("携带该服务端实体进入 IDE；不会在当前页面直接执行"));
    QCOMPARE(entry.accessibleDescription(), QStringLiteral("进入司法答疑 IDE 后选择能力并确认发送"));
    QVERIFY(showActive(&entry));
    saveScreenshot(&entry, QStringLiteral("legal-ide-entry"));

    // The click only starts the write, so the intent is polled for rather than read at once.
    QTest::mouseClick(&entry, Qt::LeftButton);
    QTRY_VERIFY(storedIntent().has_value());
    const std::optional<brannoway::EnterpriseLegalIDEIntent> first = storedIntent();
    QCOMPARE(first->contextKind, std::string("evidence"));
    QCOMPARE(first->entityID, std::string("ev_0123456789"));
    // The model must catch up with exactly the intent the workspace holds, id included.
    QTRY_VERIFY(m_store->model()->slice<brannoway::EnterpriseLegalIDESlice>().legalIDEIntent == first);

    // A second choice of the same entity is a new request.
    QTest::mouseClick(&entry, Qt::LeftButton);
    // Same entity, different id: the intent id comes from each click, not from the entity.
    QTRY_VERIFY(storedIntent()->id != first->id);
    QCOMPARE(storedIntent()->entityID, first->entityID);

    // With no tasks left and a service request count of zero, the entry has written only locally
    // and never called the service.
    QTRY_COMPARE(runningTaskCount(), std::size_t(0));
    QCOMPARE(m_store->service().requestCount(), std::size_t(0));
}

// Each row is a kind and identifier pair that the entry must refuse.
void EnterpriseLegalIDEEntryTest::refusedTextsChangeNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("entityID");
    QTest::newRow("empty identifier") << QStringLiteral("evidence") << QString();
    QTest::newRow("blank identifier") << QStringLiteral("evidence") << QStringLiteral("   ");
    // One character past the longest identifier accepted, 256.
    QTest::newRow("257 characters") << QStringLiteral("evidence") << QString(257, QLatin1Char('a'));
    QTest::newRow("space inside") << QStringLiteral("evidence") << QStringLiteral("ev 1");
    QTest::newRow("unknown kind") << QStringLiteral("invoice") << QStringLiteral("ev_1");
    QTest::newRow("kind with inner space") << QStringLiteral("global legal") << QStringLiteral("ev_1");
}

void EnterpriseLegalIDEEntryTest::refusedTextsChangeNothing()
{
    QFETCH(QString, kind);
    QFETCH(QString, entityID);
    EnterpriseLegalIDECapabilityEntry entry(opening(), kind, entityID);
    QVERIFY(showActive(&entry));
    // Comparing versions proves that no write of any kind happened, not merely that no intent was
    // stored.
    const std::uint64_t before = m_store->workspace()->snapshot().version;
    QTest::mouseClick(&entry, Qt::LeftButton);
    // Any task the click started has ended, so a late write cannot slip in after the checks.
    QTRY_COMPARE(runningTaskCount(), std::size_t(0));
    QCOMPARE(m_store->workspace()->snapshot().version, before);
    QVERIFY(!storedIntent().has_value());
    QCOMPARE(m_store->service().requestCount(), std::size_t(0));

    // The longest identifier accepted is 256 characters.
    if (QString::fromUtf8(QTest::currentDataTag()) == QStringLiteral("257 characters")) {
        EnterpriseLegalIDECapabilityEntry longest(opening(), kind, QString(256, QLatin1Char('a')));
        longest.click();
        QTRY_VERIFY(storedIntent().has_value());
    }
}

void EnterpriseLegalIDEEntryTest::aClickNeverWaitsForTheStore()
{
    EnterpriseLegalIDECapabilityEntry entry(opening(), QStringLiteral("evidence"), QStringLiteral("ev_1"));
    QVERIFY(showActive(&entry));
    // Another thread holds the store's lock until the click has returned. A click that took
    // the lock on the GUI thread would wait for it, and the holder gives up after a while.
    std::promise<void> taken;
    std::promise<void> release;
    std::atomic<bool> gaveUp{false};
    // The holder takes the store's lock through `withState` and keeps it until released or for 5
    // seconds; `gaveUp` records the timeout.
    std::thread holder([&, released = release.get_future()] {
        m_store->workspace()->withState([&](brannoway::EnterpriseWorkspace::Locked &) {
            taken.set_value();
            gaveUp = released.wait_for(std::chrono::seconds(5)) == std::future_status::timeout;
        });
    });
    // Blocks until the lock is really held, so the click happens under contention.
    taken.get_future().wait();
    QTest::mouseClick(&entry, Qt::LeftButton);
    // Read before releasing: had the click blocked on the lock, it could only have returned after
    // the holder's 5-second timeout, with `gaveUp` already true.
    const bool returnedWhileHeld = !gaveUp;
    release.set_value();
    holder.join();
    QVERIFY2(returnedWhileHeld, "the click waited for the store's lock");
    // Once the lock is free, the queued write lands.
    QTRY_VERIFY(storedIntent().has_value());
    QCOMPARE(storedIntent()->entityID, std::string("ev_1"));
}

CALDERWICK_SCREEN_TEST(EnterpriseLegalIDEEntryTest)
#include "EnterpriseLegalIDEEntryTest.moc"
