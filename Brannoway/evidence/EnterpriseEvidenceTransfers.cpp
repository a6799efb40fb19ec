#include "EnterpriseEvidenceTransfers.h"

#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/errors/EnterpriseFailureDescription.h"
#include "Brannoway/support/Digest.h"

#include <optional>
#include <string>
#include <vector>

namespace brannoway::evidence {

namespace {

using Locked = EnterpriseWorkspace::Locked;

constexpr std::size_t kMaximumRunningDownloads = 4;
constexpr std::size_t kMaximumKeptDownloads = 8;
constexpr std::int64_t kTooManyDownloadsStatus = 429;
const std::string kTooManyDownloadsMessage = "同时下载最多 4 个文件，请等待当前下载完成。";

/// The downloaded files a session keeps for their screens, oldest first. Whatever is still
/// kept when the session ends is deleted with it.
class KeptDownloads
{
public:
    KeptDownloads() = default;
    KeptDownloads(const KeptDownloads &) = delete;
    KeptDownloads &operator=(const KeptDownloads &) = delete;
    ~KeptDownloads()
    {
        for (const EnterpriseDownloadedFile &file : m_files)
            file.cleanup();
    }

    /// Keeps `file` and lets go of the oldest others beyond the limit; `discard` deletes
    /// them once the section is over.
    void keep(Locked &locked, EnterpriseDownloadedFile file)
    {
        forget(file.id);
        m_files.push_back(std::move(file));
        // The oldest go first, so the file a screen has just received is never the one removed.
        while (m_files.size() > kMaximumKeptDownloads) {
            locked.afterSection([gone = std::move(m_files.front())] { gone.cleanup(); });
            m_files.erase(m_files.begin());
        }
    }
    void forget(const std::string &id)
    {
        std::erase_if(m_files, [&](const EnterpriseDownloadedFile &kept) { return kept.id == id; });
    }
    [[nodiscard]] const std::vector<EnterpriseDownloadedFile> &files() const { return m_files; }

private:
    std::vector<EnterpriseDownloadedFile> m_files;
};

EnterpriseTrackedTask newTrackedTask()
{
    return EnterpriseTrackedTask{randomUUID(), {}, std::stop_source(), nullptr};
}

/// Enters `task` in `slot` only while the session it was started under is current: a sign-out
/// stops the tasks it finds, so a task entered after it would run on, unstopped, for a session
/// that has ended. With a `limit` (only downloads have one), a slot that already holds that many
/// refuses the task in the same section, so the limit holds for callers at once.
void holdUnderSession(EnterpriseWorkspace &workspace, const EnterpriseHeldSession &held,
                      const EnterpriseTaskSlot &slot, const EnterpriseTrackedTask &task,
                      std::optional<std::size_t> limit = std::nullopt)
{
    workspace.withState([&](Locked &locked) {
        if (!locked.holdsSession(held.generation))
            throw EnterpriseAPIError::unauthenticated();
        if (limit && locked.countTasks(slot) >= *limit)
            throw EnterpriseAPIError::server(kTooManyDownloadsStatus, kTooManyDownloadsMessage);
        locked.hold(slot, task);
    });
}

} // namespace

void runTrackedUpload(EnterpriseWorkspace &workspace, const EnterpriseHeldSession &held,
                      const std::function<void(std::stop_token)> &operation, std::stop_token stop)
{
    const EnterpriseTrackedTask task = newTrackedTask();
    const EnterpriseTaskSlot &slot = kUploadSlot;
    holdUnderSession(workspace, held, slot, task);
    std::exception_ptr failure;
    try {
        workspace.runTracked<void>(task, operation, stop);
    } catch (...) {
        failure = std::current_exception();
    }
    const bool signsOut = failure && enterpriseIsUnauthenticated(failure);
    if (signsOut)
        workspace.signOutSession(held.generation);
    workspace.withState([&](Locked &locked) { locked.releaseTask(slot, task.id); });
    if (signsOut)
        throw EnterpriseAPIError::unauthenticated();
    if (failure)
        std::rethrow_exception(failure);
}

EnterpriseDownloadedFile
runTrackedDownload(EnterpriseWorkspace &workspace, const EnterpriseHeldSession &held,
                   const std::function<EnterpriseDownloadedFile(std::stop_token)> &operation,
                   std::stop_token stop)
{
    const EnterpriseTrackedTask task = newTrackedTask();
    const EnterpriseTaskSlot &slot = kDownloadSlot;
    holdUnderSession(workspace, held, slot, task, kMaximumRunningDownloads);
    std::exception_ptr failure;
    try {
        EnterpriseDownloadedFile file = workspace.runTracked<EnterpriseDownloadedFile>(task, operation, stop);
        const bool kept = workspace.withState([&](Locked &locked) {
            if (!locked.holdsSession(held.generation))
                return false;
            locked.sessionData<KeptDownloads>().keep(locked, file);
            locked.releaseTask(slot, task.id);
            return true;
        });
        if (kept)
            return file;
        // The session it was fetched for has ended: the file is never handed over.
        file.cleanup();
        failure = std::make_exception_ptr(EnterpriseAPIError::unauthenticated());
    } catch (...) {
        failure = std::current_exception();
    }
    const bool signsOut = enterpriseIsUnauthenticated(failure);
    if (signsOut)
        workspace.signOutSession(held.generation);
    workspace.withState([&](Locked &locked) { locked.releaseTask(slot, task.id); });
    if (signsOut)
        throw EnterpriseAPIError::unauthenticated();
    std::rethrow_exception(failure);
}

void releaseDownloadedFile(EnterpriseWorkspace &workspace, const EnterpriseDownloadedFile &file)
{
    workspace.withState([&](Locked &locked) { locked.sessionData<KeptDownloads>().forget(file.id); });
    file.cleanup();
}

std::vector<std::string> keptDownloadedFileIDs(EnterpriseWorkspace &workspace)
{
    return workspace.withState([](Locked &locked) {
        std::vector<std::string> ids;
        for (const EnterpriseDownloadedFile &file : locked.sessionData<KeptDownloads>().files())
            ids.push_back(file.id);
        return ids;
    });
}

} // namespace brannoway::evidence
