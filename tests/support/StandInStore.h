#pragma once

#include "Brannoway/workspace/EnterpriseWorkspace.h"
#include "Calderwick/kit/WorkspaceModel.h"
#include "tests/support/InMemorySessionPersistence.h"
#include "tests/support/StandInAnswers.h"
#include "tests/support/StandInClient.h"
#include "tests/support/StandInService.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace calderwick::testsupport {

/// What a screen test builds its screens on: the stand-in service, a kept session in memory,
/// the real workspace store on them and the model the screens read, wired as the application
/// wires them. Screens must go before it; its destruction then stops the GUI's tasks, shuts
/// the store down and drops the model, the store and the service, in that order.
class StandInStore
{
public:
    using Answers = std::map<std::string, brannoway::testing::ScriptedResponse>;

    StandInStore();
    ~StandInStore();
    StandInStore(const StandInStore &) = delete;
    StandInStore &operator=(const StandInStore &) = delete;

    [[nodiscard]] brannoway::testing::StandInService &service() const { return *m_service; }
    [[nodiscard]] brannoway::testing::InMemorySessionPersistence &persistence() const
    {
        return *m_persistence;
    }
    [[nodiscard]] const std::shared_ptr<brannoway::EnterpriseWorkspace> &workspace() const
    {
        return m_workspace;
    }
    [[nodiscard]] WorkspaceModel *model() const { return m_model.get(); }

    /// Answers every load of the reload: `profile` for the profile, a healthy service,
    /// figures 3/4/1/2, empty lists, one contract type and the automatic routing; an entry
    /// of `overrides` (by path) in place of the default.
    void scriptReload(const nlohmann::json &profile = brannoway::testing::ownerProfile(),
                      const Answers &overrides = {});
    /// Signs a member in by restoring a kept session, with the reload answered as
    /// `scriptReload` answers it, and waits until the model shows the result. Tells whether
    /// the store ended signed in.
    [[nodiscard]] bool signIn(const nlohmann::json &profile = brannoway::testing::ownerProfile(),
                              const Answers &overrides = {});
    /// Waits until the model has read the store's latest state.
    [[nodiscard]] bool modelCaughtUp() const;

    /// Changes the slice `Slice` in one critical section of the store, as an operation would.
    template <typename Slice, typename Change> void publish(Change &&change)
    {
        m_workspace->withState([&](brannoway::EnterpriseWorkspace::Locked &locked) {
            std::forward<Change>(change)(locked.edit<Slice>());
        });
    }

private:
    std::unique_ptr<brannoway::testing::StandInService> m_service;
    std::shared_ptr<brannoway::testing::InMemorySessionPersistence> m_persistence;
    std::shared_ptr<brannoway::EnterpriseWorkspace> m_workspace;
    std::unique_ptr<WorkspaceModel> m_model;
};

} // namespace calderwick::testsupport
