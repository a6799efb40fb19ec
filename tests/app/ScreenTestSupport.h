#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QComboBox;
class QWidget;

namespace calderwick::testsupport {

/// Saves what the widget shows as screenshots/<name>.png under the build folder.
void saveScreenshot(QWidget *widget, const QString &name);

/// Types text into a widget key by key, as a user would; any script (QTest::keyClicks takes
/// Latin-1 only).
void typeText(QWidget *widget, const QString &text);

/// Chooses the picker's row `index` as a user would: it becomes current and `activated` fires.
void pick(QComboBox *picker, int index);

/// Shows a top-level widget and waits until it is exposed and active.
bool showActive(QWidget *widget);

/// Test classes register a maker under their name; the test program runs the one it is asked for.
using TestObjectMaker = std::function<std::unique_ptr<QObject>()>;
bool registerScreenTest(const char *name, TestObjectMaker maker);

} // namespace calderwick::testsupport

#define CALDERWICK_SCREEN_TEST(TestClass)                                                                    \
    namespace {                                                                                              \
    const bool TestClass##Registered = calderwick::testsupport::registerScreenTest(                          \
        #TestClass, [] { return std::unique_ptr<QObject>(new TestClass); });                                 \
    }
