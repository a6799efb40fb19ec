#pragma once

#include "Brannoway/support/EnterpriseError.h"

#include <stop_token>
#include <string>

namespace brannoway {

/// A task was asked to stop. Shown to the user, if ever, as a fixed text.
class CancellationError final : public EnterpriseErrorOf<CancellationError>
{
public:
    [[nodiscard]] std::string description() const override { return what(); }
    [[nodiscard]] const char *what() const noexcept override { return "操作已取消。"; }
};

inline void throwIfStopRequested(const std::stop_token &stop)
{
    if (stop.stop_requested())
        throw CancellationError();
}

} // namespace brannoway
