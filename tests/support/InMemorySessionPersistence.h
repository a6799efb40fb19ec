#pragma once

#include "Brannoway/client/EnterpriseSessionPersisting.h"

#include <mutex>
#include <optional>
#include <string>

namespace brannoway::testing {

/// A session store in memory for tests of the workspace. It keeps the keychain's contract:
/// a value breaking the opaque-identifier rule is refused with `invalidResponse` and leaves
/// the stored one as it was. Safe to use from any thread.
class InMemorySessionPersistence final : public EnterpriseSessionPersisting
{
public:
    InMemorySessionPersistence() = default;
    explicit InMemorySessionPersistence(std::string stored);

    std::optional<std::string> loadSessionJTI() override;
    void saveSessionJTI(const std::string &sessionJTI) override;
    void clearSessionJTI() noexcept override;

    /// While set, every save fails with `invalidResponse` as a refused store would.
    void setSavesFail(bool fail);

private:
    mutable std::mutex m_mutex;
    std::optional<std::string> m_stored;
    bool m_savesFail = false;
};

} // namespace brannoway::testing
