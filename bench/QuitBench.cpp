// How long the application lingers once its window closes: the working window of a signed-in
// member (over the stand-in service, offscreen unless QT_QPA_PLATFORM says otherwise) sits for a
// moment, closes, and the program times what the application runs from the close to its end
// (the event loop's return, the GUI tasks stopped and waited for, the window and model gone, the
// store shut down and released with the hand-over socket). Each round is a new store and window in the same
// process.
//
//     quit_bench [rounds, default 5]
//
// The program fails when a round takes longer than the bound below.

#include "Brannoway/workspace/EnterpriseWorkspace.h"
#include "Calderwick/app/CalderwickApp.h"
#include "Calderwick/app/CalderwickRun.h"
#include "Calderwick/app/EnterpriseWindow.h"
#include "Calderwick/app/InstanceHandover.h"
#include "tests/support/InMemorySessionPersistence.h"
#include "tests/support/StandInAnswers.h"
#include "tests/support/StandInClient.h"
#include "tests/support/StandInService.h"

#include <curl/curl.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace stand_in = brannoway::testing;

/// What a quit may take on a desktop machine, well above what it needs.
constexpr std::chrono::milliseconds kBound{500};
/// How long the window sits before it closes: the launch step and the first reload are over.
constexpr std::chrono::milliseconds kSitting{2500};

void scriptService(stand_in::StandInService &service)
{
    const std::string api = stand_in::kAPI;
    const nlohmann::json emptyPage = {{"items", nlohmann::json::array()}, {"total", 0}};
    service.on("GET", "/health/ready", stand_in::ScriptedResponse::json({{"status", "healthy"}}));
    service.on("GET", stand_in::kProfilePath, stand_in::ScriptedResponse::json(stand_in::ownerProfile()));
    service.on("GET", stand_in::kStatsPath, stand_in::ScriptedResponse::json(stand_in::statsJSON({})));
    for (const char *list : {"/company/cases", "/company/evidences", "/company/employees"})
        service.on("GET", api + list, stand_in::ScriptedResponse::json(emptyPage));
    service.on("GET", api + "/contracts", stand_in::ScriptedResponse::json(nlohmann::json::array()));
    service.on("GET", api + "/contracts/types",
               stand_in::ScriptedResponse::json({{"contract_types", {"采购合同"}}}));
    service.on("GET", api + "/ai/usage-statistics",
               stand_in::ScriptedResponse::json({{"total_requests", 0}}));
    service.on("GET", api + "/ai/routing-mode", stand_in::ScriptedResponse::json({{"routing_mode", "auto"}}));
    service.on("GET", api + "/ai/model-source",
               stand_in::ScriptedResponse::json({{"model_source", "official"}}));
}

/// One round over `service`: the window of a signed-in member, closed after `kSitting`. Returns
/// when everything the application made is gone (the store, the session's persistence and the
/// hand-over socket included), with the time of the close in `closed`.
void quitOnce(const stand_in::StandInService &service, const QString &socketPath, Clock::time_point &closed)
{
    auto persistence = std::make_shared<stand_in::InMemorySessionPersistence>();
    persistence->saveSessionJTI(stand_in::kTestSessionJTI);
    auto workspace =
        brannoway::EnterpriseWorkspace::create(stand_in::makeStandInClient(service), persistence);
    calderwick::InstanceHandover handover(socketPath);
    (void)handover.claim();
    calderwick::runCalderwickWindow(workspace, handover, [&closed](calderwick::CalderwickApp &app) {
        QTimer::singleShot(kSitting, &app, [&app, &closed] {
            closed = Clock::now();
            app.window()->close();
        });
    });
}

} // namespace

int main(int argc, char **argv)
{
    const long requested = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 5;
    const long rounds = requested > 0 ? requested : 5;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    curl_global_init(CURL_GLOBAL_DEFAULT);
    int status = 0;
    {
        QApplication application(argc, argv);
        const QTemporaryDir runtime;
        std::vector<double> figures;
        for (long round = 0; round < rounds; ++round) {
            // The stand-in is the service's, not the application's: it goes after the figure.
            stand_in::StandInService service;
            scriptService(service);
            Clock::time_point closed;
            quitOnce(service, QDir(runtime.path()).filePath(QStringLiteral("quit.socket")), closed);
            figures.push_back(std::chrono::duration<double, std::milli>(Clock::now() - closed).count());
        }
        std::sort(figures.begin(), figures.end());
        std::printf("window close to end of run, %ld rounds: min %.1f ms, median %.1f ms, max %.1f ms\n",
                    rounds, figures.front(), figures[figures.size() / 2], figures.back());
        if (figures.back() > static_cast<double>(kBound.count())) {
            std::fprintf(stderr, "a quit took longer than %lld ms\n", static_cast<long long>(kBound.count()));
            status = 1;
        }
    }
    curl_global_cleanup();
    return status;
}
