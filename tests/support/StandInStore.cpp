#include "StandInStore.h"

#include "Brannoway/session/EnterpriseSessionOperations.h"
#include "Brannoway/session/EnterpriseSessionSlice.h"
#include "Calderwick/kit/TaskRunner.h"

#include <QTest>

#include <thread>

namespace calderwick::testsupport {

namespace stand_in = brannoway::testing;
using stand_in::ScriptedResponse;

// Members initialise in their declaration order, and the workspace needs *m_service and
// m_persistence to exist already. Reordering the header's members would break this.
StandInStore::StandInStore()
    : m_service(std::make_unique<stand_in::StandInService>())
    , m_persistence(std::make_shared<stand_in::InMemorySessionPersistence>())
    , m_workspace(
          brannoway::EnterpriseWorkspace::create(stand_in::makeStandInClient(*m_service), m_persistence))
    , m_model(std::make_unique<WorkspaceModel>(m_workspace))
{
}

StandInStore::~StandInStore()
{
    // The GUI's tasks use the store, the store's tasks use the service, and the model
    // follows the store until it goes.
    stopAllTasksAndWait();
    // The workspace is shut down before the resets drop the model, then the workspace, then the
    // service.
    m_workspace->shutdown();
    m_model.reset();
    m_workspace.reset();
    m_service.reset();
}

void StandInStore::scriptReload(const nlohmann::json &profile, const Answers &overrides)
{
    const std::string api = stand_in::kAPI;
    const nlohmann::json emptyPage = {{"items", nlohmann::json::array()}, {"total", 0}};
    Answers answers = {
        {"/health/ready", ScriptedResponse::json({{"status", "healthy"}})},
        {stand_in::kProfilePath, ScriptedResponse::json(profile)},
        {stand_in::kStatsPath, ScriptedResponse::json(stand_in::statsJSON(
                                   {.cases = 3, .evidences = 4, .employees = 1, .contracts = 2}))},
        {api + "/company/cases", ScriptedResponse::json(emptyPage)},
        {api + "/company/evidences", ScriptedResponse::json(emptyPage)},
        {api + "/company/employees", ScriptedResponse::json(emptyPage)},
        {api + "/contracts", ScriptedResponse::json(nlohmann::json::array())},
        {api + "/contracts/types", ScriptedResponse::json({{"contract_types", {"采购合同"}}})},
        {api + "/ai/usage-statistics", ScriptedResponse::json({{"total_requests", 7}})},
        {api + "/ai/routing-mode", ScriptedResponse::json({{"routing_mode", "auto"}})},
        {api + "/ai/model-source", ScriptedResponse::json({{"model_source", "official"}})},
    };
    // insert_or_assign lets an override replace a default answer for the same path, or add a path
    // that has none.
    for (const auto &[path, answer] : overrides)
        answers.insert_or_assign(path, answer);
    // Every answer is a GET route. A later call replaces the same routes, because on() overwrites
    // them.
    for (const auto &[path, answer] : answers)
        m_service->on("GET", path, answer);
}

bool StandInStore::signIn(const nlohmann::json &profile, const Answers &overrides)
{
    scriptReload(profile, overrides);
    // The identifier goes into the persistence the workspace was built with, before the restore
    // runs.
    m_persistence->saveSessionJTI(stand_in::kTestSessionJTI);
    // The restore and the reload it runs are blocking store calls: off the GUI thread.
    std::thread worker([workspace = m_workspace] { brannoway::session::restoreSession(*workspace); });
    // The join blocks the calling thread until the restore returns. The model is brought level
    // afterwards by modelCaughtUp.
    worker.join();
    // False either when the wait times out or when the session slice is not authenticated.
    return modelCaughtUp() && m_model->slice<brannoway::EnterpriseSessionSlice>().isAuthenticated;
}

bool StandInStore::modelCaughtUp() const
{
    // qWaitFor processes events while polling, so the model can take in the store's changes. It
    // returns false if the versions still differ at its timeout.
    return QTest::qWaitFor([this] { return m_model->snapshot().version == m_workspace->snapshot().version; });
}

} // namespace calderwick::testsupport
