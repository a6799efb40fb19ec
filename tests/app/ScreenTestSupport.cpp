#include "ScreenTestSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <map>
#include <string>

namespace calderwick::testsupport {

std::map<std::string, TestObjectMaker> &screenTests()
{
    static std::map<std::string, TestObjectMaker> tests;
    return tests;
}

bool registerScreenTest(const char *name, TestObjectMaker maker)
{
    screenTests().emplace(name, std::move(maker));
    return true;
}

void saveScreenshot(QWidget *widget, const QString &name)
{
    const QString folder = QStringLiteral(CALDERWICK_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    // A picker given new options asks its layout for room in a posted event; the picture shows
    // the layout once those are handled, not a geometry on its way to it. A nested widget that
    // settles posts the next request to its parent, so each level of nesting takes a pass.
    for (int pass = 0; pass < 8; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

void pick(QComboBox *picker, int index)
{
    picker->setCurrentIndex(index);
    emit picker->activated(index);
}

bool showActive(QWidget *widget)
{
    widget->show();
    if (!QTest::qWaitForWindowExposed(widget))
        return false;
    widget->activateWindow();
    return QTest::qWaitForWindowActive(widget);
}

} // namespace calderwick::testsupport
