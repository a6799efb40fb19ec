#pragma once

#include <optional>
#include <string>

namespace brannoway {

/// Where the workspace keeps the identifier of the current company session across launches.
class EnterpriseSessionPersisting
{
public:
    virtual ~EnterpriseSessionPersisting() = default;

    /// The stored session identifier, or none.
    virtual std::optional<std::string> loadSessionJTI() = 0;
    /// Stores a session identifier, replacing any other; throws when it cannot.
    virtual void saveSessionJTI(const std::string &sessionJTI) = 0;
    /// Removes the stored identifier; never fails.
    virtual void clearSessionJTI() noexcept = 0;
};

} // namespace brannoway
