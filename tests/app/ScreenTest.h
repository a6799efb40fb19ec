#pragma once

#include "tests/app/ScriptedDesktop.h"
#include "tests/support/StandInStore.h"

#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

class QMessageBox;

namespace calderwick::testsupport {

/// The base of the screen test classes. Before each test function it builds a fresh store on
/// the stand-in service (`m_store`), a scripted desktop (`m_desktop`) and an empty temporary
/// folder (`m_folder`), then runs the class's `initScreen`; after it, `cleanupScreen` (where
/// a class drops its screens), a check that every symbol asked for was found, and the
/// store's end, which stops the GUI's tasks before the store and the service go.
///
/// Qt Test runs the private slots of the whole class tree as test functions: derived classes
/// declare their tests as private slots and their own set-up in the two hooks, never `init`
/// or `cleanup`.
class ScreenTest : public QObject
{
    Q_OBJECT

protected:
    static inline const QString kFailureTitle = QStringLiteral("操作未完成");

    virtual void initScreen() {}
    virtual void cleanupScreen() {}

    /// Waits until `alert()` gives a shown alert, checks it (its title, its text unless none is
    /// expected, plain text, the single button "确定"), clicks the button and waits until the
    /// alert is gone.
    void confirmAlert(const std::function<QMessageBox *()> &alert,
                      const std::optional<QString> &message = std::nullopt,
                      const QString &title = kFailureTitle);
    /// The same for the alert of a screen that offers it as `alert()`.
    template <typename Screen>
    void confirmAlert(const Screen *screen, const std::optional<QString> &message = std::nullopt,
                      const QString &title = kFailureTitle)
    {
        confirmAlert([screen] { return screen->alert(); }, message, title);
    }

    std::unique_ptr<StandInStore> m_store;
    std::shared_ptr<ScriptedDesktop> m_desktop;
    std::unique_ptr<QTemporaryDir> m_folder;

private slots:
    void init();
    void cleanup();
};

} // namespace calderwick::testsupport
