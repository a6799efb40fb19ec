#pragma once

#include <exception>
#include <stop_token>

namespace brannoway {

/// A task was asked to stop. Shown to the user, if ever, as a fixed text.
class CancellationError : public std::exception
{
public:
    [[nodiscard]] const char *what() const noexcept override { return "操作已取消。"; }
};

inline void throwIfStopRequested(const std::stop_token &stop)
{
    if (stop.stop_requested())
        throw CancellationError();
}

} // namespace brannoway
