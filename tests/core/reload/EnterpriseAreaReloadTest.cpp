// A program that links the core library but calls nothing of the areas' operations: it begins a
// session and reloads through the store's kernel alone. The reload must still ask for every
// area's part, and a write's figures must still be re-read, as in the application.

#include "Brannoway/workspace/EnterpriseAuthenticatedCalls.h"
#include "Brannoway/workspace/EnterpriseReloadTable.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"
#include "tests/support/InMemorySessionPersistence.h"
#include "tests/support/StandInAnswers.h"
#include "tests/support/StandInClient.h"
#include "tests/support/StandInService.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace brannoway::testing {
namespace {

class AreaReload : public ::testing::Test
{
protected:
    void SetUp() override
    {
        service.on("GET", "/health/ready", ScriptedResponse::json({{"status", "healthy"}}));
        service.on("GET", kProfilePath, ScriptedResponse::json(ownerProfile()));
        service.on("GET", kStatsPath, ScriptedResponse::json(statsJSON({})));
        workspace->withState(
            [](EnterpriseWorkspace::Locked &locked) { locked.beginSession(kTestSessionJTI); });
    }
    void TearDown() override { workspace->shutdown(); }

    std::vector<std::string> requestedPaths() const
    {
        std::vector<std::string> paths;
        for (const RecordedRequest &request : service.requests())
            paths.push_back(request.path);
        return paths;
    }

    StandInService service;
    std::shared_ptr<EnterpriseWorkspace> workspace = EnterpriseWorkspace::create(
        makeStandInClient(service), std::make_shared<InMemorySessionPersistence>());
};

TEST_F(AreaReload, AsksForEveryAreaStageByStage)
{
    reload::reloadStore(*workspace);

    // The health and the profile come alone and first; each later stage waits for the one
    // before, its loads side by side in any order.
    const std::vector<std::vector<std::string>> stages = {
        {"/health/ready"},
        {kProfilePath},
        {kStatsPath, kAPI + "/company/cases", kAPI + "/company/evidences", kAPI + "/company/employees"},
        {kAPI + "/contracts", kAPI + "/contracts/types"},
        {kAPI + "/ai/usage-statistics", kAPI + "/ai/routing-mode", kAPI + "/ai/model-source"},
    };
    const std::vector<std::string> paths = requestedPaths();
    std::size_t from = 0;
    for (const std::vector<std::string> &stage : stages) {
        ASSERT_LE(from + stage.size(), paths.size()) << "the reload asked for " << paths.size() << " paths";
        EXPECT_EQ(std::set(paths.begin() + static_cast<std::ptrdiff_t>(from),
                           paths.begin() + static_cast<std::ptrdiff_t>(from + stage.size())),
                  std::set(stage.begin(), stage.end()));
        from += stage.size();
    }
    EXPECT_EQ(paths.size(), from);
}

TEST_F(AreaReload, RereadsTheFiguresAfterAWrite)
{
    reload::refreshFiguresAfterWrite(*workspace, requireHeldSession(*workspace));

    EXPECT_EQ(requestedPaths(), std::vector<std::string>{kStatsPath});
}

} // namespace
} // namespace brannoway::testing
