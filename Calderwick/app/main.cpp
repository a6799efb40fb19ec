#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/client/EnterpriseAPIConfiguration.h"
#include "Brannoway/client/EnterpriseKeychainPersistence.h"
#include "Calderwick/app/CalderwickApp.h"
#include "Calderwick/app/InterimSignInActions.h"
#include "Calderwick/kit/EnterpriseAccessibility.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/login/SignInModel.h"

#include <curl/curl.h>

#include <QApplication>

#include <memory>

namespace {

int runApplication(int argc, char **argv)
{
    QApplication application(argc, argv);
    calderwick::EnterpriseAccessibility::instance().followDesktop();

    brannoway::EnterpriseAPIClient::Options options;
    options.deviceIDProvider = brannoway::enterpriseKeychainDeviceID;
    brannoway::EnterpriseAPIClient client(brannoway::EnterpriseAPIConfiguration::production(), options);
    // Building the persistence removes the keychain items of earlier releases, once per launch;
    // the workspace takes it once the application is wired to the workspace.
    auto persistence = std::make_shared<brannoway::EnterpriseKeychainPersistence>();

    calderwick::SignInModel model;
    auto actions = std::make_shared<calderwick::InterimSignInActions>(client, &model);
    int status = 0;
    {
        calderwick::CalderwickApp app({actions, &model});
        app.openWindow();
        status = QApplication::exec();
        // Every task ends before the objects it uses and the application object go.
        calderwick::stopAllTasksAndWait();
    }
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    // libcurl's global state is set up once, before any thread exists.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const int status = runApplication(argc, argv);
    curl_global_cleanup();
    return status;
}
