/*
 * Runs uploads and downloads on a background task while the caller blocks, and lists each one in
 * the session's active-task maps under a fresh UUID for as long as it runs. Downloads are capped
 * at four at a time. An unauthenticated failure signs the workspace out; the task's entry is then
 * removed and a fresh unauthenticated error is thrown in place of the original. settleSharedLoad
 * ends a single-flight load in the same way, and empties its slot only if the slot still holds
 * that load.
 */
#include "Brannoway/errors/EnterpriseFailureDescription.h"
#include "EnterpriseWorkspace.h"

namespace brannoway {

namespace {

constexpr std::size_t kMaximumRunningDownloads = 4;
constexpr std::int64_t kTooManyDownloadsStatus = 429;
const std::string kTooManyDownloadsMessage = "同时下载最多 4 个文件，请等待当前下载完成。";

EnterpriseTrackedTask newTrackedTask()
{
    return EnterpriseTrackedTask{randomUUID(), {}, std::stop_source(), nullptr};
}

} // namespace

// The task runs on the token of its own stop source, not on the caller's. The stop_callback
// forwards a stop from the caller into that source. The default-constructed token passed to wait
// has no stop state, so the wait ends only once the result is set.
template <typename T>
T EnterpriseWorkspace::runTracked(const EnterpriseTrackedTask &task,
                                  const std::function<T(std::stop_token)> &operation, std::stop_token stop)
{
    auto result = std::make_shared<EnterpriseTaskResult<T>>();
    // The lambda holds its own reference to the result and its own copy of operation.
    spawnTask(task.stopSource, [result, operation, token = task.stopSource.get_token()] {
        result->complete([&] { return operation(token); });
    });
    // The caller waits for the transfer to end, so that it receives the transfer's own
    // outcome; its stop request only makes that end come sooner.
    const std::stop_callback stopsTransfer(stop,
                                           [source = task.stopSource]() mutable { source.request_stop(); });
    if constexpr (std::is_void_v<T>)
        result->wait({});
    else
        return result->wait({});
}

// Every exception is caught into failure, so the entry erase runs on every path before anything is
// thrown.
void EnterpriseWorkspace::runTrackedUpload(const std::function<void(std::stop_token)> &operation,
                                           std::stop_token stop)
{
    const EnterpriseTrackedTask task = newTrackedTask();
    withState([&](Locked &locked) { locked.session().activeUploadTasks.emplace(task.id, task); });
    std::exception_ptr failure;
    try {
        runTracked<void>(task, operation, stop);
    } catch (...) {
        failure = std::current_exception();
    }
    // This is checked only when a failure exists. On success the upload simply leaves the active
    // map.
    const bool signsOut = failure && enterpriseIsUnauthenticated(failure);
    if (signsOut)
        signOut();
    withState([&](Locked &locked) { locked.session().activeUploadTasks.erase(task.id); });
    // The caller gets a new unauthenticated error, not the transfer's own exception.
    if (signsOut)
        throw EnterpriseAPIError::unauthenticated();
    if (failure)
        std::rethrow_exception(failure);
}

EnterpriseDownloadedFile EnterpriseWorkspace::runTrackedDownload(
    const std::function<EnterpriseDownloadedFile(std::stop_token)> &operation, std::stop_token stop)
{
    const EnterpriseTrackedTask task = newTrackedTask();
    // The limit test and the entry are one section, so the limit holds for callers at once.
    const std::uint64_t generation = withState([&](Locked &locked) {
        std::map<std::string, EnterpriseTrackedTask> &running = locked.session().activeDownloadTasks;
        // With four entries running, a fifth call finds size 4 >= 4 and throws 429 before it adds
        // anything. Its exception leaves before the try, so no entry needs removing.
        if (running.size() >= kMaximumRunningDownloads)
            throw EnterpriseAPIError::server(kTooManyDownloadsStatus, kTooManyDownloadsMessage);
        running.emplace(task.id, task);
        // The session generation at the start. A later check compares against it to tell whether
        // the same session is still signed in.
        return locked.session().generation;
    });
    std::exception_ptr failure;
    try {
        EnterpriseDownloadedFile file = runTracked<EnterpriseDownloadedFile>(task, operation, stop);
        // Keeping the file and removing the task entry happen in one locked section, and only if
        // the starting session still holds.
        const bool kept = withState([&](Locked &locked) {
            if (!locked.holdsSession(generation))
                return false;
            locked.keepDownloadedFile(file);
            locked.session().activeDownloadTasks.erase(task.id);
            return true;
        });
        // On this path the entry has already been erased, and the code below never runs.
        if (kept)
            return file;
        // The session it was fetched for has ended: the file is never handed over.
        file.cleanup();
        failure = std::make_exception_ptr(EnterpriseAPIError::unauthenticated());
    } catch (...) {
        failure = std::current_exception();
    }
    // Every path that reaches here has set failure, so it is never null at this point.
    const bool signsOut = enterpriseIsUnauthenticated(failure);
    if (signsOut)
        signOut();
    withState([&](Locked &locked) { locked.session().activeDownloadTasks.erase(task.id); });
    if (signsOut)
        throw EnterpriseAPIError::unauthenticated();
    std::rethrow_exception(failure);
}

// Removes every kept record with this file's id, then cleans up the file after the locked section
// ends.
void EnterpriseWorkspace::releaseDownloadedFile(const EnterpriseDownloadedFile &file)
{
    withState([&](Locked &locked) {
        std::erase_if(locked.session().activeDownloadedFiles,
                      [&](const EnterpriseDownloadedFile &kept) { return kept.id == file.id; });
    });
    file.cleanup();
}

// Single-flight loads

std::optional<EnterpriseTrackedTask> &EnterpriseWorkspace::globalLegalSlot(Locked &locked,
                                                                           GlobalLegalSlot slot)
{
    return locked.session().globalLegalTasks.at(static_cast<std::size_t>(slot));
}

// hasList means the load produced a list. If the session has changed or a stop was requested, that
// result is replaced by a CancellationError.
void EnterpriseWorkspace::settleSharedLoad(GlobalLegalSlot slot, const std::string &loadID,
                                           std::uint64_t generation, bool hasList, std::exception_ptr failure,
                                           std::stop_token stop)
{
    if (hasList) {
        const bool current = withState([&](const Locked &locked) { return locked.holdsSession(generation); });
        if (!current || stop.stop_requested())
            failure = std::make_exception_ptr(CancellationError());
    }
    // As with transfers, the sign-out comes before the slot is cleared, and a fresh
    // unauthenticated error replaces the original.
    const bool signsOut = failure && enterpriseIsUnauthenticated(failure);
    if (signsOut)
        signOut();
    withState([&](Locked &locked) {
        std::optional<EnterpriseTrackedTask> &held = globalLegalSlot(locked, slot);
        // The id check leaves a newer load alone if it has already taken this slot.
        if (held && held->id == loadID)
            held.reset();
    });
    if (signsOut)
        throw EnterpriseAPIError::unauthenticated();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace brannoway
