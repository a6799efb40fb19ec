// What the sign-in window costs while it sits untouched: the window is shown (offscreen unless
// QT_QPA_PLATFORM says otherwise) for a fixed time in each condition, and the program prints
// the CPU time of the whole process (every thread, from getrusage) per second of wall time,
// beside the frames the background painted per second.
//
//     sign_in_idle_bench [seconds per condition, default 10]
//
// The "moving background" row only counts when the background really painted frames in it:
// the program fails otherwise, so a paused animation cannot pass for a cheap one.

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/client/EnterpriseAPIConfiguration.h"
#include "Brannoway/session/EnterpriseSessionOperations.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"
#include "Calderwick/kit/EnterpriseAccessibility.h"
#include "Calderwick/kit/EnterpriseAuroraBackground.h"
#include "Calderwick/kit/WorkspaceModel.h"
#include "Calderwick/login/EnterpriseLoginView.h"
#include "Calderwick/login/EnterpriseSignInActions.h"
#include "tests/support/InMemorySessionPersistence.h"

#include <curl/curl.h>
#include <sys/resource.h>

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(const timeval &time)
{
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

double processCPUSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void runEventLoop(std::chrono::milliseconds span)
{
    QEventLoop loop;
    QTimer::singleShot(span, &loop, &QEventLoop::quit);
    loop.exec();
}

/// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    [[nodiscard]] long count() const { return m_count; }

protected:
    bool eventFilter(QObject * /*watched*/, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_count;
        return false;
    }

private:
    long m_count = 0;
};

struct Figure
{
    double cpuPercent = 0;
    double framesPerSecond = 0;
};

/// Lets the window settle into `condition`, then measures one span of it.
Figure measure(const std::function<void()> &condition, const PaintCounter &frames, std::chrono::seconds span)
{
    condition();
    runEventLoop(std::chrono::milliseconds(1000));
    const double cpuBefore = processCPUSeconds();
    const long framesBefore = frames.count();
    const Clock::time_point start = Clock::now();
    runEventLoop(span);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    return {100.0 * (processCPUSeconds() - cpuBefore) / wall,
            static_cast<double>(frames.count() - framesBefore) / wall};
}

int run(int argc, char **argv, std::chrono::seconds span)
{
    QApplication application(argc, argv);
    calderwick::EnterpriseAccessibility &accessibility = calderwick::EnterpriseAccessibility::instance();
    accessibility.setReduceMotion(false);

    // The screen sends nothing while untouched; its store points at a closed port.
    const auto workspace = brannoway::EnterpriseWorkspace::create(
        brannoway::EnterpriseAPIClient(brannoway::EnterpriseAPIConfiguration("http://127.0.0.1:9/api/v1")),
        std::make_shared<brannoway::testing::InMemorySessionPersistence>());
    // Without a kept session the restore sends nothing and leaves the store signed out.
    brannoway::session::restoreSession(*workspace);
    calderwick::WorkspaceModel model(workspace);
    auto view =
        std::make_unique<calderwick::EnterpriseLoginView>(&model, calderwick::enterpriseSignInActions(model));
    view->resize(1180, 760);
    view->show();
    auto *aurora = view->findChild<calderwick::EnterpriseAuroraBackground *>();
    const PaintCounter frames(aurora);

    const Figure moving = measure([] {}, frames, span);
    const Figure reduced = measure([&] { accessibility.setReduceMotion(true); }, frames, span);
    const Figure minimised = measure(
        [&] {
            accessibility.setReduceMotion(false);
            view->showMinimized();
        },
        frames, span);
    view.reset();
    workspace->shutdown();

    std::printf("sign-in window 1180x760 on \"%s\", %lld s per condition\n",
                qPrintable(QGuiApplication::platformName()), static_cast<long long>(span.count()));
    std::printf("%-20s %18s %18s\n", "", "CPU / wall time", "frames / second");
    std::printf("%-20s %17.1f%% %18.1f\n", "moving background", moving.cpuPercent, moving.framesPerSecond);
    std::printf("%-20s %17.1f%% %18.1f\n", "reduced motion", reduced.cpuPercent, reduced.framesPerSecond);
    std::printf("%-20s %17.1f%% %18.1f\n", "minimised, moving", minimised.cpuPercent,
                minimised.framesPerSecond);
    if (moving.framesPerSecond < 1.0) {
        std::fprintf(stderr, "the background painted no frames while moving: nothing was measured\n");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const long requested = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10;
    const std::chrono::seconds span(requested > 0 ? requested : 10);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const int status = run(argc, argv, span);
    curl_global_cleanup();
    return status;
}
