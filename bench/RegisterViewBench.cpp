// What the tax and finance register costs on the GUI thread with 4 kinds of 200 records each:
// the first fill of the view, then reloads whose answers change one record. The view is held in
// the project sheet's scroll area, as the application shows it: its list is as tall as its rows,
// so only the scroll area bounds what is laid out and painted. The actions answer from memory
// (records decoded once), so the figures are the register's own: the screen model, the in-place
// update of the row list and one repaint of the rows in sight. The program prints
// the GUI thread's CPU time of each and fails when the first fill takes 100 ms or more, or a
// reload that changes one record takes a frame (16 ms) or more.
//
//     register_view_bench [reloads, default 20]

#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetScroll.h"
#include "Calderwick/globallegal/taxfinance/EnterpriseGlobalTaxFinanceView.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/registers/RegisterScreenModel.h"
#include "tests/app/globallegal/TaxFinanceTestRecords.h"
#include "tests/core/globallegal/GlobalLegalFixtures.h"

#include <curl/curl.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QScrollArea>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace calderwick;
using namespace calderwick::taxfinancetest;

constexpr int kPerKind = 200;
constexpr double kFirstFillBoundMs = 100;
constexpr double kReloadBoundMs = 16;

/// Runs the event loop until `done` holds, or `timeoutMs` have passed; tells which.
bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
    return true;
}

double threadCPUMilliseconds()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

json numbered(json (*make)(const std::string &, const json &), const std::string &prefix)
{
    json records = json::array();
    for (int index = 0; index < kPerKind; ++index)
        records.push_back(make(prefix + std::to_string(index), json::object()));
    return records;
}

/// The four lists, decoded once; a reload's answer is a copy.
struct Lists
{
    std::mutex lock;
    std::vector<brannoway::EnterpriseTaxExposureAssessment> exposures;
    std::vector<brannoway::EnterpriseTaxComplianceObligation> obligations;
    std::vector<brannoway::EnterpriseTransferPricingArrangement> arrangements;
    std::vector<brannoway::EnterpriseFundFlowPlan> fundFlows;
    std::vector<brannoway::EnterpriseGlobalEntity> entities;
};

template <typename Record>
EnterpriseGlobalTaxFinanceActions::List<Record> answering(std::shared_ptr<Lists> lists,
                                                          std::vector<Record> Lists::*member)
{
    return [lists = std::move(lists), member](const std::string &, std::stop_token) {
        const std::lock_guard guard(lists->lock);
        return (*lists).*member;
    };
}

EnterpriseGlobalTaxFinanceActions actionsOver(const std::shared_ptr<Lists> &lists)
{
    EnterpriseGlobalTaxFinanceActions actions;
    actions.exposures.list = answering(lists, &Lists::exposures);
    actions.obligations.list = answering(lists, &Lists::obligations);
    actions.arrangements.list = answering(lists, &Lists::arrangements);
    actions.fundFlows.list = answering(lists, &Lists::fundFlows);
    actions.listEntities = answering(lists, &Lists::entities);
    actions.listEngagements = [](const std::string &, std::stop_token) {
        return std::vector<brannoway::EnterpriseWorkforceEngagement>();
    };
    actions.listTransactions = [](const std::string &, std::stop_token) {
        return std::vector<brannoway::EnterpriseTradeTransaction>();
    };
    return actions;
}

/// The GUI thread's CPU time from `start()` until the load has ended and the list has painted.
double timedLoad(EnterpriseGlobalTaxFinanceView &view, const std::function<void()> &start)
{
    const double before = threadCPUMilliseconds();
    start();
    if (!waitFor([&] { return !view.model()->isLoading(); }, 10000)) {
        std::fprintf(stderr, "the load did not end\n");
        std::exit(2);
    }
    view.listView()->viewport()->repaint();
    return threadCPUMilliseconds() - before;
}

} // namespace

int main(int argc, char **argv)
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int reloads = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;

    auto lists = std::make_shared<Lists>();
    lists->exposures = decoded<brannoway::EnterpriseTaxExposureAssessment>(numbered(&exposure, "x"));
    lists->obligations = decoded<brannoway::EnterpriseTaxComplianceObligation>(numbered(&obligation, "o"));
    lists->arrangements =
        decoded<brannoway::EnterpriseTransferPricingArrangement>(numbered(&arrangement, "a"));
    lists->fundFlows = decoded<brannoway::EnterpriseFundFlowPlan>(numbered(&fundFlow, "f"));
    for (const char *id : {"e1", "e2"}) {
        json entity = brannoway::testing::globallegalfixtures::kEntity;
        entity["id"] = id;
        lists->entities.push_back(brannoway::EnterpriseGlobalEntity::decode(entity));
    }

    int failures = 0;
    {
        auto *view = new EnterpriseGlobalTaxFinanceView("proj-1", true, true, actionsOver(lists));
        const std::unique_ptr<QScrollArea> sheet(makeProjectSheetScroll(view, nullptr));
        sheet->resize(900, 700);
        const double firstFill = timedLoad(*view, [&] { sheet->show(); });
        std::printf("first fill of %d rows: %.2f ms of GUI-thread CPU (bound %.0f ms)\n", 4 * kPerKind,
                    firstFill, kFirstFillBoundMs);
        failures += firstFill >= kFirstFillBoundMs ? 1 : 0;

        std::vector<double> times;
        for (int round = 0; round < reloads; ++round) {
            {
                const std::lock_guard guard(lists->lock);
                lists->obligations[static_cast<std::size_t>(round % kPerKind)].title =
                    "改 " + std::to_string(round);
            }
            times.push_back(timedLoad(*view, [&] { view->model()->load(); }));
        }
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        std::printf(
            "reload changing one record: median %.2f ms, worst %.2f ms of GUI-thread CPU over %d reloads "
            "(bound %.0f ms)\n",
            median, times.back(), reloads, kReloadBoundMs);
        failures += times.back() >= kReloadBoundMs ? 1 : 0;
    }
    stopAllTasksAndWait();
    curl_global_cleanup();
    return failures == 0 ? 0 : 1;
}
