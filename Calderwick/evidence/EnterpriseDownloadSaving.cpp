/*
 * Saves a downloaded file where the user chooses. The save location is asked on the GUI thread
 * through the desktop services, and the answer is handed back to the calling worker. The worker
 * then copies the bytes into a staging file beside the destination, flushes it, and renames it
 * over the destination. Each staging name carries a fresh UUID, so two saves into one folder get
 * different staging files.
 */
#include "EnterpriseDownloadSaving.h"

#include "Brannoway/client/EnterprisePrivateTemporaryRoot.h"
#include "Calderwick/kit/EnterpriseDesktopServices.h"
#include "Calderwick/kit/GuiQuestion.h"

#include <QWidget>

#include <array>
#include <cerrno>
#include <cstdio>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace calderwick {

namespace {

constexpr std::string_view kStagingPrefix = ".enterprise-save-";
constexpr std::size_t kCopyBufferSize = 64 * 1024;

using brannoway::EnterpriseFileDescriptor;
using brannoway::enterpriseThrowFileSystemError;

EnterpriseFileDescriptor openOrThrow(const std::filesystem::path &path, int flags, std::string_view operation)
{
    // O_CLOEXEC keeps the descriptor out of child processes; mode 0600 applies only when O_CREAT
    // makes a new file, leaving it to its owner.
    EnterpriseFileDescriptor descriptor(::open(path.c_str(), flags | O_CLOEXEC, 0600));
    if (!descriptor.isOpen())
        enterpriseThrowFileSystemError(errno, operation);
    return descriptor;
}

/// Writes the whole source to a new file at `staging` and makes it durable.
void writeStagingCopy(const std::filesystem::path &source, const std::filesystem::path &staging)
{
    const EnterpriseFileDescriptor input = openOrThrow(source, O_RDONLY | O_NOFOLLOW, "open");
    EnterpriseFileDescriptor output =
        openOrThrow(staging, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, "create");
    std::array<char, kCopyBufferSize> buffer{};
    for (;;) {
        // Reads may return less than the buffer; only a count of 0, end of file, ends the loop.
        const std::size_t count = brannoway::enterpriseReadSome(input.get(), buffer.data(), buffer.size());
        if (count == 0)
            break;
        brannoway::enterpriseWriteAll(output.get(), buffer.data(), count);
    }
    // The bytes are flushed before close and rename, so the rename cannot expose a file whose
    // content has not reached the disk.
    if (::fsync(output.get()) != 0)
        enterpriseThrowFileSystemError(errno, "fsync");
    if (!output.close())
        enterpriseThrowFileSystemError(errno, "close");
}

} // namespace

void copyDownloadedFile(const std::filesystem::path &source, const std::filesystem::path &destination)
{
    // The staging file sits in the destination's folder because rename() only works within one
    // file system.
    const std::filesystem::path staging =
        destination.parent_path() / (std::string(kStagingPrefix) + brannoway::enterpriseUpperCaseUUID());
    try {
        writeStagingCopy(source, staging);
        // rename() replaces an existing file in one step and moves the copy when there is none.
        if (::rename(staging.c_str(), destination.c_str()) != 0)
            enterpriseThrowFileSystemError(errno, "rename");
    } catch (...) {
        ::unlink(staging.c_str());
        // A failing unlink() is ignored, so the caller still receives the error of the step that
        // failed.
        throw;
    }
}

QString savedFileNameSuggestion(const std::string &suggestedName)
{
    // An unusable suggestion becomes an empty string, leaving the dialog's name field blank.
    return QString::fromStdString(brannoway::safeDownloadFileName(suggestedName).value_or(std::string()));
}

void saveToDisk(const std::shared_ptr<EnterpriseDesktopServices> &desktop, QPointer<QWidget> over,
                const brannoway::EnterpriseDownloadedFile &file, const std::string &suggestedName,
                std::stop_token stop)
{
    using Choice = std::optional<std::filesystem::path>;
    const Choice destination = askOnGuiThread<Choice>(
        [desktop, over, name = savedFileNameSuggestion(suggestedName)](const GuiReply<Choice> &reply) {
            // When the widget is gone, the question is answered with no location, which the code
            // below treats like a cancelled dialog.
            if (!over)
                return reply.answer(std::nullopt);
            desktop->chooseSaveLocation(over, name,
                                        [reply](Choice chosen) { reply.answer(std::move(chosen)); });
        },
        stop);
    if (destination)
        copyDownloadedFile(file.fileURL, *destination);
}

} // namespace calderwick
