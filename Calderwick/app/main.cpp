#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/client/EnterpriseAPIConfiguration.h"
#include "Brannoway/client/EnterpriseKeychainPersistence.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"
#include "Calderwick/app/CalderwickRun.h"
#include "Calderwick/app/InstanceHandover.h"
#include "Calderwick/kit/EnterpriseAccessibility.h"
#include "Calderwick/kit/EnterpriseDesktopServices.h"

#include <curl/curl.h>

#include <QApplication>

#include <memory>

namespace {

int runApplication(int argc, char **argv)
{
    QApplication application(argc, argv);
    // A second copy hands over to the running one before it touches the kept session.
    calderwick::InstanceHandover handover;
    if (handover.claim() == calderwick::InstanceHandover::Claim::HandedOver)
        return 0;
    calderwick::EnterpriseAccessibility::instance().followDesktop();
    calderwick::installChineseQtTexts();

    brannoway::EnterpriseAPIClient::Options options;
    options.deviceIDProvider = brannoway::enterpriseKeychainDeviceID;
    brannoway::EnterpriseAPIClient client(brannoway::EnterpriseAPIConfiguration::production(), options);
    // Building the persistence removes the keychain items of earlier releases, once per launch.
    auto persistence = std::make_shared<brannoway::EnterpriseKeychainPersistence>();
    const auto workspace = brannoway::EnterpriseWorkspace::create(std::move(client), persistence);
    return calderwick::runCalderwickWindow(workspace, handover);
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
