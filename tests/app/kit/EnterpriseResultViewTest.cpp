/*
 * Checks the modal `EnterpriseResultView` sheet. It must keep a fixed 720×520 size and scroll 5000
 * lines inside a read-only text area, with the title and close button staying in place. Copying,
 * whole or as a dragged selection, must reproduce the text character for character, non-breaking
 * spaces included. Pressing the close button must end the dialog. `longResult` builds text that a
 * lossy copy or display would alter, and `shownText` reads the document raw so it can be compared
 * with the input.
 */
#include "Calderwick/kit/EnterpriseResultView.h"
#include "Calderwick/kit/TaskRunner.h"
#include "tests/app/ScreenTestSupport.h"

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
using namespace calderwick::testsupport;

namespace {

/// A result of `lines` numbered lines, with characters a careless copy would alter.
QString longResult(int lines)
{
    // Each line mixes leading spaces, quotes, a CJK character, a non-breaking space and a literal
    // backslash-t, so any trimming or normalising shows up in a comparison.
    QStringList text;
    for (int line = 1; line <= lines; ++line)
        text << QStringLiteral("  \"line_%1\": \"值\u00a0%1\\t\",").arg(line);
    // Joined without a trailing newline, so the last block is the line numbered `lines`.
    return text.join(QLatin1Char('\n'));
}

/// What the sheet holds, character for character (its own plain text turns non-breaking
/// spaces into plain ones).
QString shownText(const EnterpriseResultView &sheet)
{
    // `toRawText` keeps U+00A0 but separates blocks with U+2029; swapping that for '\n' gives text
    // directly comparable with the input.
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
    // 5000 lines is far more than 520 px can show, so the text area must scroll.
    const QString text = longResult(5000);
    EnterpriseResultView sheet(QStringLiteral("AI 路由结果"), text);
    QVERIFY(sheet.isModal());
    QVERIFY(showActive(&sheet));
    // Size, minimum and maximum all equal, so the sheet cannot be resized.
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
    // Positions taken before scrolling; comparing them afterwards shows the title and close button
    // sit outside the scrolled area.
    const QPoint titleAt = sheet.titleLabel()->mapTo(&sheet, QPoint(0, 0));
    const QPoint closeAt = sheet.closeButton()->mapTo(&sheet, QPoint(0, 0));
    scroll->setValue(scroll->maximum());
    // Lets the viewport and layout update before geometry is read.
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
    // A point 20 px above the viewport's bottom-left falls in a block numbered above 4900, so the
    // end of the text is in view.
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

    // Cleared so that stale clipboard content cannot satisfy the comparison.
    QApplication::clipboard()->clear();
    area->setFocus();
    // Ctrl+A then Ctrl+C must put the whole text on the clipboard, including the non-breaking
    // space.
    QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(area, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), text);
    // Still as it was: nothing typed reaches it.
    QTest::keyClick(area, Qt::Key_X);
    QCOMPARE(shownText(sheet), text);

    // A part selected by dragging across the second line (starting outside the earlier
    // selection, which would drag the selected text instead).
    area->moveCursor(QTextCursor::Start);
    // Block 1 is the second line; cursor rectangles at its start and end give the drag's
    // endpoints.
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
    // `section(..., 1, 1)` is the second line alone, without its newline, which is what the drag
    // selected.
    QCOMPARE(QApplication::clipboard()->text(), text.section(QLatin1Char('\n'), 1, 1));
    saveScreenshot(&sheet, QStringLiteral("result-sheet-partial-selection"));
}

void EnterpriseResultViewTest::closeEndsTheSheet()
{
    EnterpriseResultView sheet(QStringLiteral("结果"), QStringLiteral("{}"));
    // Created before showing, so every emission of `finished` is counted.
    const QSignalSpy finished(&sheet, &QDialog::finished);
    QVERIFY(showActive(&sheet));
    QCOMPARE(sheet.closeButton()->text(), QStringLiteral("关闭"));
    QTest::mouseClick(sheet.closeButton(), Qt::LeftButton);
    QVERIFY(!sheet.isVisible());
    // Exactly one emission: the button finishes the dialog once, rather than only hiding it.
    QCOMPARE(finished.count(), 1);
}

CALDERWICK_SCREEN_TEST(EnterpriseResultViewTest)
#include "EnterpriseResultViewTest.moc"
