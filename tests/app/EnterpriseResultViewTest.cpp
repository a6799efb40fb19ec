#include "Calderwick/kit/EnterpriseResultView.h"
#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/legalide/EnterpriseLegalIDESlice.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"
#include "Calderwick/kit/EnterpriseLegalIDECapabilityEntry.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/WorkspaceModel.h"
#include "ScreenTestSupport.h"
#include "tests/support/InMemorySessionPersistence.h"
#include "tests/support/StandInService.h"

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
    QCOMPARE(QApplication::clipboard()->text(), text.section(QLatin1Char('\n'), 1, 1));
    saveScreenshot(&sheet, QStringLiteral("result-sheet-partial-selection"));
}

void EnterpriseResultViewTest::closeEndsTheSheet()
{
    EnterpriseResultView sheet(QStringLiteral("结果"), QStringLiteral("{}"));
    const QSignalSpy finished(&sheet, &QDialog::finished);
    QVERIFY(showActive(&sheet));
    QCOMPARE(sheet.closeButton()->text(), QStringLiteral("关闭"));
    QTest::mouseClick(sheet.closeButton(), Qt::LeftButton);
    QVERIFY(!sheet.isVisible());
    QCOMPARE(finished.count(), 1);
}

/// The legal IDE entry against the real workspace store: it hands its texts over and does
/// nothing else.
class EnterpriseLegalIDEEntryTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void anAcceptedEntityPublishesANormalisedIntent();
    void refusedTextsChangeNothing_data();
    void refusedTextsChangeNothing();

private:
    std::unique_ptr<brannoway::testing::StandInService> m_service;
    std::shared_ptr<brannoway::EnterpriseWorkspace> m_workspace;
    std::unique_ptr<SignInModel> m_signIn;
    std::unique_ptr<WorkspaceModel> m_model;
};

void EnterpriseLegalIDEEntryTest::init()
{
    m_service = std::make_unique<brannoway::testing::StandInService>();
    m_workspace = makeStandInWorkspace(m_service->baseURL(),
                                       std::make_shared<brannoway::testing::InMemorySessionPersistence>());
    m_signIn = std::make_unique<SignInModel>();
    m_model = std::make_unique<WorkspaceModel>(m_workspace, m_signIn.get());
}

void EnterpriseLegalIDEEntryTest::cleanup()
{
    stopAllTasksAndWait();
    m_workspace->shutdown();
    m_model.reset();
    m_signIn.reset();
    m_workspace.reset();
    m_service.reset();
}

void EnterpriseLegalIDEEntryTest::anAcceptedEntityPublishesANormalisedIntent()
{
    EnterpriseLegalIDECapabilityEntry entry(m_model.get(), QStringLiteral("  EVIDENCE "),
                                            QStringLiteral(" ev_0123456789 "));
    QCOMPARE(entry.text(), QStringLiteral("司法答疑 IDE"));
    QVERIFY(entry.isFlat());
    QVERIFY(!entry.icon().isNull());
    QCOMPARE(entry.toolTip(), QStringLiteral("携带该服务端实体进入 IDE；不会在当前页面直接执行"));
    QCOMPARE(entry.accessibleDescription(), QStringLiteral("进入司法答疑 IDE 后选择能力并确认发送"));
    QVERIFY(showActive(&entry));
    saveScreenshot(&entry, QStringLiteral("legal-ide-entry"));

    QTest::mouseClick(&entry, Qt::LeftButton);
    // Published at once, in the click.
    const std::optional<brannoway::EnterpriseLegalIDEIntent> first =
        m_workspace->snapshot().state.get<brannoway::EnterpriseLegalIDESlice>().legalIDEIntent;
    QVERIFY(first.has_value());
    QCOMPARE(first->contextKind, std::string("evidence"));
    QCOMPARE(first->entityID, std::string("ev_0123456789"));
    QTRY_VERIFY(m_model->snapshot().state.get<brannoway::EnterpriseLegalIDESlice>().legalIDEIntent == first);

    // A second choice of the same entity is a new request.
    QTest::mouseClick(&entry, Qt::LeftButton);
    const std::optional<brannoway::EnterpriseLegalIDEIntent> second =
        m_workspace->snapshot().state.get<brannoway::EnterpriseLegalIDESlice>().legalIDEIntent;
    QVERIFY(second.has_value());
    QVERIFY(second->id != first->id);
    QCOMPARE(second->entityID, first->entityID);

    QApplication::processEvents();
    QCOMPARE(m_service->requestCount(), std::size_t(0));
    QCOMPARE(runningTaskCount(), std::size_t(0));
}

void EnterpriseLegalIDEEntryTest::refusedTextsChangeNothing_data()
{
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
    EnterpriseLegalIDECapabilityEntry entry(m_model.get(), kind, entityID);
    QVERIFY(showActive(&entry));
    const std::uint64_t before = m_workspace->snapshot().version;
    QTest::mouseClick(&entry, Qt::LeftButton);
    QCOMPARE(m_workspace->snapshot().version, before);
    QVERIFY(
        !m_workspace->snapshot().state.get<brannoway::EnterpriseLegalIDESlice>().legalIDEIntent.has_value());
    QCOMPARE(m_service->requestCount(), std::size_t(0));

    // The longest identifier accepted is 256 characters.
    if (QString::fromUtf8(QTest::currentDataTag()) == QStringLiteral("257 characters")) {
        EnterpriseLegalIDECapabilityEntry longest(m_model.get(), kind, QString(256, QLatin1Char('a')));
        longest.click();
        QVERIFY(m_workspace->snapshot()
                    .state.get<brannoway::EnterpriseLegalIDESlice>()
                    .legalIDEIntent.has_value());
    }
}

CALDERWICK_SCREEN_TEST(EnterpriseResultViewTest)
CALDERWICK_SCREEN_TEST(EnterpriseLegalIDEEntryTest)
#include "EnterpriseResultViewTest.moc"
