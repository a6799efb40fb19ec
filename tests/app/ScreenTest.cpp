/*
 * Gives each screen test a fresh store, scripted desktop and temporary folder before it and runs
 * the class's hooks. After the test it checks that every symbol asked for was resolved and tears
 * the fixtures down with the store first. confirmAlert checks and dismisses a modal alert.
 */
#include "ScreenTest.h"

#include "Calderwick/kit/EnterpriseSymbols.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <string>
#include <vector>

namespace calderwick::testsupport {

void ScreenTest::init()
{
    m_store = std::make_unique<StandInStore>();
    m_desktop = std::make_shared<ScriptedDesktop>();
    m_folder = std::make_unique<QTemporaryDir>();
    // A failed check returns before initScreen, so a class's set-up never runs without a folder.
    QVERIFY(m_folder->isValid());
    initScreen();
}

void ScreenTest::cleanup()
{
    cleanupScreen();
    // Any name left unresolved during the test fails it here.
    QCOMPARE(EnterpriseSymbols::unresolvedNames(), std::vector<std::string>{});
    m_store.reset();
    m_desktop.reset();
    m_folder.reset();
}

void ScreenTest::confirmAlert(const std::function<QMessageBox *()> &alert,
                              const std::optional<QString> &message, const QString &title)
{
    // Polls because the alert may be shown on a later event loop pass.
    QTRY_VERIFY(alert() != nullptr && alert()->isVisible());
    // The QPointer turns null when the box is deleted, which the last wait relies on.
    const QPointer<QMessageBox> shown = alert();
    QCOMPARE(shown->windowTitle(), title);
    if (message)
        QCOMPARE(shown->text(), *message);
    QCOMPARE(shown->textFormat(), Qt::PlainText);
    QCOMPARE(shown->buttons().size(), 1);
    QCOMPARE(shown->buttons().first()->text(), QStringLiteral("确定"));
    QTest::mouseClick(shown->buttons().first(), Qt::LeftButton);
    QTRY_VERIFY(shown.isNull());
}

} // namespace calderwick::testsupport
