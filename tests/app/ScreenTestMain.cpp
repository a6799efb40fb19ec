#include "Calderwick/kit/TaskRunner.h"
#include "ScreenTestSupport.h"

#include <curl/curl.h>

#include <QApplication>
#include <QTest>

#include <iostream>
#include <map>
#include <string>

namespace calderwick::testsupport {
std::map<std::string, TestObjectMaker> &screenTests();
}

namespace {

/// Runs one registered test class, or all of them without a name. Arguments after the class
/// name go to Qt Test (a test function, -v2, ...).
int runTests(int argc, char **argv)
{
    auto &tests = calderwick::testsupport::screenTests();
    QStringList arguments{QString::fromLocal8Bit(argv[0])};
    std::string wanted;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (wanted.empty() && tests.count(argument) != 0)
            wanted = argument;
        else
            arguments << QString::fromLocal8Bit(argv[index]);
    }
    int failures = 0;
    for (const auto &[name, make] : tests) {
        if (!wanted.empty() && name != wanted)
            continue;
        const std::unique_ptr<QObject> test = make();
        failures += QTest::qExec(test.get(), arguments);
        calderwick::stopAllTasksAndWait();
    }
    return failures;
}

} // namespace

int main(int argc, char **argv)
{
    // libcurl's global state is set up once, before any thread exists.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    int failures = 0;
    {
        QApplication application(argc, argv);
        failures = runTests(argc, argv);
    }
    curl_global_cleanup();
    return failures == 0 ? 0 : 1;
}
