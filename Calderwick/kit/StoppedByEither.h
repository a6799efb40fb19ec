#pragma once

#include <stop_token>
#include <utility>

namespace calderwick {

/// `work` as the work of a `runTask` whose token is requested when either the task's own token
/// or the caller's `stop` is: for work that its caller may stop, run with an owner that lets it
/// finish (the runner then requests the task's token only as the application ends).
template <typename Work> auto stoppedByEither(Work work, std::stop_token stop)
{
    return [work = std::move(work), stop = std::move(stop)](std::stop_token taskStop) {
        std::stop_source either;
        const std::stop_callback byCaller(stop, [&either] { either.request_stop(); });
        const std::stop_callback byTask(taskStop, [&either] { either.request_stop(); });
        return work(either.get_token());
    };
}

} // namespace calderwick
