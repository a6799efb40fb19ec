/*
 * Runs one event loop over an enterprise workspace. It builds the model and app, makes a handover
 * activation request raise the window, and shuts the workspace down only after the loop and all
 * tasks have ended.
 */
#include "CalderwickRun.h"

#include "Brannoway/workspace/EnterpriseWorkspace.h"
#include "Calderwick/app/CalderwickApp.h"
#include "Calderwick/app/InstanceHandover.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/WorkspaceModel.h"
#include "Calderwick/shell/EnterpriseShellView.h"

#include <QApplication>

namespace calderwick {

int runCalderwickWindow(const std::shared_ptr<brannoway::EnterpriseWorkspace> &workspace,
                        InstanceHandover &handover, const std::function<void(CalderwickApp &)> &started)
{
    int status = 0;
    {
        // The inner scope destroys app and model before workspace->shutdown runs.
        WorkspaceModel model(workspace);
        // The factory captures model by reference. model is declared before app, so it outlives
        // app and every shell built through the factory.
        CalderwickApp app(&model, [&model](QWidget *parent) -> QWidget * {
            return new EnterpriseShellView(&model, enterpriseShellActions(model), parent);
        });
        QObject::connect(&handover, &InstanceHandover::activationRequested, &app,
                         [&app] { app.bringWindowForward(); });
        app.openWindow();
        // started runs with the window already open, before the event loop begins.
        if (started)
            started(app);
        status = QApplication::exec();
        // Every task ends before the objects it uses and the application object go.
        stopAllTasksAndWait();
    }
    workspace->shutdown();
    return status;
}

} // namespace calderwick
