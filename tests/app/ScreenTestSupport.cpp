#include "ScreenTestSupport.h"

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/client/EnterpriseAPIConfiguration.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <QDir>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <map>
#include <string>

namespace calderwick::testing {

std::map<std::string, TestObjectMaker> &screenTests()
{
    static std::map<std::string, TestObjectMaker> tests;
    return tests;
}

std::shared_ptr<brannoway::EnterpriseWorkspace>
makeStandInWorkspace(const std::string &baseURL,
                     std::shared_ptr<brannoway::EnterpriseSessionPersisting> persistence)
{
    brannoway::EnterpriseAPIClient::Options options;
    options.deviceIDProvider = [] { return std::string("device-0123456789abcdef"); };
    return brannoway::EnterpriseWorkspace::create(
        brannoway::EnterpriseAPIClient(brannoway::EnterpriseAPIConfiguration(baseURL), options),
        std::move(persistence));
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
    widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

bool showActive(QWidget *widget)
{
    widget->show();
    if (!QTest::qWaitForWindowExposed(widget))
        return false;
    widget->activateWindow();
    return QTest::qWaitForWindowActive(widget);
}

} // namespace calderwick::testing
