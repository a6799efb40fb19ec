#include "Calderwick/kit/EnterpriseResultView.h"
#include "Brannoway/legalide/EnterpriseLegalIDESlice.h"
#include "Calderwick/kit/EnterpriseLegalIDECapabilityEntry.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/shell/EnterpriseSectionActions.h"
#include "ScreenTestSupport.h"
#include "tests/support/StandInStore.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using namespace calderwick;
using namespace calderwick::testing;

namespace {

/// A result of `lines` numbered lines, with characters a careless copy would alter.
QString longResult(int lines)
{
    QStringList text;
    for (int line = 1; line <= lines; ++line)
        text << QStringLiteral("  \"line_%1\": \"值\u00a0%1\\t\",").arg(line);
    return text.join(QLatin1Char('\n'));
}

/// What the sheet holds, character for character (its own plain text turns non-breaking
/// spaces into plain ones).
QString shownText(const EnterpriseResultView &sheet)
{
    // toRawText keeps non-breaking spaces but ends blocks with paragraph separators, which are
    // mapped back to newlines to compare with the input.
    return sheet.textArea()->document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

} // namespace

/// The result sheet: fixed size, scrolling text, selecting and copying, closing.
class EnterpriseResultViewTest : public QObject
{
    Q_OBJECT

private slots:
    void longTextScrollsInsideTheFixedSheet();
    void textIsCopiedExactlyInWholeOrInPart();
    void closeEndsTheSheet();
};

void EnterpriseResultViewTest::longTextScrollsInsideTheFixedSheet()
{
    // 5000 lines are far more than the 520-pixel-high sheet can show, so the text area has to
    // scroll.
    const QString text = longResult(5000);
    EnterpriseResultView sheet(QStringLiteral("AI 路由结果"), text);
    QVERIFY(sheet.isModal());
    QVERIFY(showActive(&sheet));
    QCOMPARE(sheet.size(), QSize(720, 520));
    QCOMPARE(sheet.minimumSize(), QSize(720, 520));
    QCOMPARE(sheet.maximumSize(), QSize(720, 520));
    QCOMPARE(sheet.titleLabel()->text(), QStringLiteral("AI 路由结果"));
    QCOMPARE(sheet.titleLabel()->font().weight(), QFont::DemiBold);
    QVERIFY(sheet.textArea()->isReadOnly());
    QCOMPARE(shownText(sheet), text);
    saveScreenshot(&sheet, QStringLiteral("result-sheet-top"));

    QScrollBar *scroll = sheet.textArea()->verticalScrollBar();
    QVERIFY(scroll->maximum() > 0);
    // Title and close button positions are taken before scrolling and compared after, showing that
    // only the text area moves.
    const QPoint titleAt = sheet.titleLabel()->mapTo(&sheet, QPoint(0, 0));
    const QPoint closeAt = sheet.closeButton()->mapTo(&sheet, QPoint(0, 0));
    scroll->setValue(scroll->maximum());
    QApplication::processEvents();
    QCOMPARE(sheet.size(), QSize(720, 520));
    QVERIFY(sheet.titleLabel()->isVisible());
    QVERIFY(sheet.closeButton()->isVisible());
    QCOMPARE(sheet.titleLabel()->mapTo(&sheet, QPoint(0, 0)), titleAt);
    QCOMPARE(sheet.closeButton()->mapTo(&sheet, QPoint(0, 0)), closeAt);
    QVERIFY(sheet.rect().contains(sheet.closeButton()->geometry()));
    // The last line is the one in view at the end.
    const QTextBlock last = sheet.textArea()->document()->lastBlock();
    QVERIFY(last.text().contains(QStringLiteral("line_5000")));
    // A point 20 pixels above the viewport's bottom must land in one of the last hundred lines,
    // that is a block number above 4900 out of 0 to 4999.
    QVERIFY(sheet.textArea()
                ->cursorForPosition(sheet.textArea()->viewport()->rect().bottomLeft() - QPoint(0, 20))
                .block()
                .blockNumber() > 4900);
    saveScreenshot(&sheet, QStringLiteral("result-sheet-scrolled-to-end"));
}

void EnterpriseResultViewTest::textIsCopiedExactlyInWholeOrInPart()
{
    const QString text = QStringLiteral("{\n  \"答复\": \"依据\u00a0第 3 条\",\n  \"编号\": 42\n}");
    EnterpriseResultView sheet(QStringLiteral("结果"), text);
    QVERIFY(showActive(&sheet));
    QPlainTextEdit *area = sheet.textArea();
    QVERIFY(area->textInteractionFlags() & Qt::TextSelectableByMouse);
    QVERIFY(area->textInteractionFlags() & Qt::TextSelectableByKeyboard);

    // Clearing first keeps the comparison below from passing on clipboard text left by an earlier
    // copy.
    QApplication::clipboard()->clear();
    area->setFocus();
    QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(area, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), text);
    // Still as it was: nothing typed reaches it.
    QTest::keyClick(area, Qt::Key_X);
    QCOMPARE(shownText(sheet), text);

    // A part selected by dragging across the second line (starting outside the earlier
    // selection, which would drag the selected text instead).
    area->moveCursor(QTextCursor::Start);
    // Block 1 is the second line; its start and end cursor rectangles give the drag's two end
    // points.
    QTextCursor along(area->document()->findBlockByNumber(1));
    const QRect start = area->cursorRect(along);
    along.movePosition(QTextCursor::EndOfBlock);
    const QRect end = area->cursorRect(along);
    QTest::mousePress(area->viewport(), Qt::LeftButton, {}, start.center());
    // A move with the button held (Qt Test's own move carries no buttons).
    QMouseEvent drag(QEvent::MouseMove, end.center(), area->viewport()->mapToGlobal(end.center()),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area->viewport(), &drag);
    QTest::mouseRelease(area->viewport(), Qt::LeftButton, {}, end.center());
    const QString selected = area->textCursor().selectedText();
    QVERIFY(!selected.isEmpty());
    QTest::keyClick(area, Qt::Key_C, Qt::ControlModifier);
    // section with both bounds 1 takes the second line without its newline, which is what the drag
    // selected.
    QCOMPARE(QApplication::clipboard()->text(), text.section(QLatin1Char('\n'), 1, 1));
    saveScreenshot(&sheet, QStringLiteral("result-sheet-partial-selection"));
}

void EnterpriseResultViewTest::closeEndsTheSheet()
{
    EnterpriseResultView sheet(QStringLiteral("结果"), QStringLiteral("{}"));
    // finished fires when the close button ends the dialog, and exactly once.
    const QSignalSpy finished(&sheet, &QDialog::finished);
    QVERIFY(showActive(&sheet));
    QCOMPARE(sheet.closeButton()->text(), QStringLiteral("关闭"));
    QTest::mouseClick(sheet.closeButton(), Qt::LeftButton);
    QVERIFY(!sheet.isVisible());
    QCOMPARE(finished.count(), 1);
}

/// The legal IDE entry against the real workspace store, wired as the sections wire it: it
/// hands its texts over off the GUI thread and does nothing else.
class EnterpriseLegalIDEEntryTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void anAcceptedEntityPublishesANormalisedIntent();
    void refusedTextsChangeNothing_data();
    void refusedTextsChangeNothing();
    void aClickNeverWaitsForTheStore();

private:
    [[nodiscard]] EnterpriseLegalIDEOpening opening() const
    {
        // Built from the same workspace the assertions read, so an intent the entry publishes is
        // visible through storedIntent.
        return enterpriseLegalIDEOpening(m_store->workspace());
    }
    [[nodiscard]] std::optional<brannoway::EnterpriseLegalIDEIntent> storedIntent() const
    {
        // Reads the intent straight from the workspace snapshot, apart from the model the GUI
        // observes; empty when nothing was published.
        return m_store->workspace()
            ->snapshot()
            .state.get<brannoway::EnterpriseLegalIDESlice>()
            .legalIDEIntent;
    }

    std::unique_ptr<StandInStore> m_store;
};

void EnterpriseLegalIDEEntryTest::init()
{
    m_store = std::make_unique<StandInStore>();
}

void EnterpriseLegalIDEEntryTest::cleanup()
{
    m_store.reset();
}

void EnterpriseLegalIDEEntryTest::anAcceptedEntityPublishesANormalisedIntent()
{
    // Kind and identifier carry surrounding spaces and the kind is upper case; the stored intent
    // has both trimmed and the kind lower-cased.
    EnterpriseLegalIDECapabilityEntry entry(opening(), QStringLiteral("  EVIDENCE "),
                                            QStringLiteral(" ev_0123456789 "));
    QCOMPARE(entry.text(), QStringLiteral("司法答疑 IDE"));
    QVERIFY(entry.isFlat());
    QVERIFY(!entry.icon().isNull());
    QCOMPARE(entry.toolTip(), QStringLiteral("携带该服务端实体进入 IDE；不会在当前页面直接执行"));
    QCOMPARE(entry.accessibleDescription(), QStringLiteral("进入司法答疑 IDE 后选择能力并确认发送"));
    QVERIFY(showActive(&entry));
    saveScreenshot(&entry, QStringLiteral("legal-ide-entry"));

    QTest::mouseClick(&entry, Qt::LeftButton);
    QTRY_VERIFY(storedIntent().has_value());
    const std::optional<brannoway::EnterpriseLegalIDEIntent> first = storedIntent();
    QCOMPARE(first->contextKind, std::string("evidence"));
    QCOMPARE(first->entityID, std::string("ev_0123456789"));
    // The model is checked with its own wait, since it follows the workspace rather than being
    // written by the click.
    QTRY_VERIFY(m_store->model()->slice<brannoway::EnterpriseLegalIDESlice>().legalIDEIntent == first);

    // A second choice of the same entity is a new request.
    QTest::mouseClick(&entry, Qt::LeftButton);
    // Each click makes an intent with a new id, even for the same entity.
    QTRY_VERIFY(storedIntent()->id != first->id);
    QCOMPARE(storedIntent()->entityID, first->entityID);

    // The click's task has to finish, and no request reaches the service at any point.
    QTRY_COMPARE(runningTaskCount(), std::size_t(0));
    QCOMPARE(m_store->service().requestCount(), std::size_t(0));
}

void EnterpriseLegalIDEEntryTest::refusedTextsChangeNothing_data()
{
    // Identifiers that are empty after trimming, longer than 256 characters or contain an inner
    // space are refused, as are unknown kinds and kinds with an inner space.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("entityID");
    QTest::newRow("empty identifier") << QStringLiteral("evidence") << QString();
    QTest::newRow("blank identifier") << QStringLiteral("evidence") << QStringLiteral("   ");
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
    // An unchanged snapshot version shows a refused click does not write to the workspace at all.
    const std::uint64_t before = m_store->workspace()->snapshot().version;
    QTest::mouseClick(&entry, Qt::LeftButton);
    QTRY_COMPARE(runningTaskCount(), std::size_t(0));
    QCOMPARE(m_store->workspace()->snapshot().version, before);
    QVERIFY(!storedIntent().has_value());
    QCOMPARE(m_store->service().requestCount(), std::size_t(0));

    // The longest identifier accepted is 256 characters.
    if (QString::fromUtf8(QTest::currentDataTag()) == QStringLiteral("257 characters")) {
        EnterpriseLegalIDECapabilityEntry longest(opening(), kind, QString(256, QLatin1Char('a')));
        // click() is enough here; the widget does not have to be shown for it.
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
    // The holder thread takes the workspace lock inside withState, reports that it holds it, then
    // keeps it until release is set or five seconds pass.
    std::thread holder([&, released = release.get_future()] {
        m_store->workspace()->withState([&](brannoway::EnterpriseWorkspace::Locked &) {
            taken.set_value();
            gaveUp = released.wait_for(std::chrono::seconds(5)) == std::future_status::timeout;
        });
    });
    // Waiting until the lock is held makes the click below run against a held lock.
    taken.get_future().wait();
    QTest::mouseClick(&entry, Qt::LeftButton);
    // Read before release: a click that had blocked on the lock would only return after the holder
    // timed out and set gaveUp.
    const bool returnedWhileHeld = !gaveUp;
    // Releasing lets the holder leave withState, and joining before any assertion keeps the thread
    // from outliving the locals it refers to.
    release.set_value();
    holder.join();
    QVERIFY2(returnedWhileHeld, "the click waited for the store's lock");
    // The intent arrives once the lock is free again.
    QTRY_VERIFY(storedIntent().has_value());
    QCOMPARE(storedIntent()->entityID, std::string("ev_1"));
}

CALDERWICK_SCREEN_TEST(EnterpriseResultViewTest)
CALDERWICK_SCREEN_TEST(EnterpriseLegalIDEEntryTest)
#include "EnterpriseResultViewTest.moc"
