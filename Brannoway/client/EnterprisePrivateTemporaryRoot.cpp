/*
 * Creates and guards the private folders where a task's files are staged, and wraps read and write
 * in small retrying helpers. A task folder is made by first opening its root through
 * `openPrivateRoot`, which creates the root at 0700 and checks it through the opened descriptor.
 * `createIn` then makes the task folder, and later its files, relative to that descriptor, so
 * renaming or replacing a path afterwards cannot redirect them. When the default root is refused,
 * `openReplacementRoot` makes a substitute for the whole process and remembers it by the refused
 * path for later tasks.
 */
#include "EnterprisePrivateTemporaryRoot.h"

#include "Brannoway/errors/EnterpriseTransportError.h"
#include "Brannoway/support/Digest.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <system_error>
#include <utility>

namespace brannoway {

// A moved-from holder keeps -1, so its destructor closes nothing.
EnterpriseFileDescriptor::EnterpriseFileDescriptor(EnterpriseFileDescriptor &&other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1))
{
}

EnterpriseFileDescriptor &EnterpriseFileDescriptor::operator=(EnterpriseFileDescriptor &&other) noexcept
{
    // Without the self-move guard, close() would shut the descriptor that is then taken back,
    // leaving a closed number in the holder.
    if (this != &other) {
        close();
        m_descriptor = std::exchange(other.m_descriptor, -1);
    }
    return *this;
}

EnterpriseFileDescriptor::~EnterpriseFileDescriptor()
{
    close();
}

bool EnterpriseFileDescriptor::close()
{
    // An empty or already closed holder reports success, so close() can be called any number of
    // times.
    if (m_descriptor < 0)
        return true;
    // Linux releases the descriptor even when close reports an error, so it is never retried.
    return ::close(std::exchange(m_descriptor, -1)) == 0;
}

void enterpriseThrowFileSystemError(int code, std::string_view operation)
{
    // The message joins the operation name and the system text for the code, for example "write: "
    // followed by the text for ENOSPC.
    throw EnterpriseTransportError(EnterpriseTransportError::Kind::FileSystem, code,
                                   std::string(operation) + ": " + std::generic_category().message(code));
}

void enterpriseWriteAll(int descriptor, const char *data, std::size_t length)
{
    // This loops because write may store fewer bytes than asked. EINTR retries without advancing,
    // and any other error throws with errno.
    while (length > 0) {
        const ssize_t written = ::write(descriptor, data, length);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            enterpriseThrowFileSystemError(errno, "write");
        }
        data += written;
        length -= static_cast<std::size_t>(written);
    }
}

std::size_t enterpriseReadSome(int descriptor, char *buffer, std::size_t capacity)
{
    for (;;) {
        // A count of 0 means end of file and is returned as is; only EINTR is retried.
        const ssize_t count = ::read(descriptor, buffer, capacity);
        if (count >= 0)
            return static_cast<std::size_t>(count);
        if (errno != EINTR)
            enterpriseThrowFileSystemError(errno, "read");
    }
}

std::filesystem::path enterprisePrivateTemporaryBase()
{
    // An XDG_RUNTIME_DIR that is relative is ignored rather than resolved against the working
    // directory.
    if (const char *runtime = std::getenv("XDG_RUNTIME_DIR")) {
        const std::filesystem::path path(runtime);
        if (path.is_absolute())
            return path;
    }
    std::error_code error;
    std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    // When the system temporary directory cannot be determined, "/tmp" is used.
    return error ? std::filesystem::path("/tmp") : temporary;
}

std::filesystem::path enterprisePrivateTemporaryRoot(std::string_view name)
{
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    // This uses the same absolute-path test as the base. Under the runtime folder the name is used
    // as is; in the shared base the effective user id is appended, so name "uploads" with euid
    // 1000 gives "<base>/uploads-1000".
    if (runtime != nullptr && std::filesystem::path(runtime).is_absolute())
        return std::filesystem::path(runtime) / name;
    return enterprisePrivateTemporaryBase() / (std::string(name) + "-" + std::to_string(::geteuid()));
}

namespace {

std::filesystem::path withoutTrailingSeparator(const std::filesystem::path &path)
{
    // A trailing "/" would make open() follow a link in the last component.
    std::filesystem::path normal = path.lexically_normal();
    // For example, "/tmp/root/" keeps an empty filename after normalizing, and parent_path() turns
    // it into "/tmp/root".
    return normal.has_filename() ? normal : normal.parent_path();
}

EnterpriseFileDescriptor openPrivateRoot(const std::filesystem::path &root)
{
    // A path such as "/" has no filename and cannot serve as a root.
    if (root.empty() || !root.has_filename())
        enterpriseThrowFileSystemError(ENOENT, "temporary root");
    std::error_code ignored; // a parent that cannot be made shows up as the root's own failure
    if (root.has_parent_path())
        std::filesystem::create_directories(root.parent_path(), ignored);
    // mkdir reports EEXIST for an existing entry of any type, links included; the checks below
    // decide whether that entry is accepted.
    bool created = ::mkdir(root.c_str(), 0700) == 0;
    if (!created && errno != EEXIST)
        enterpriseThrowFileSystemError(errno, "create temporary root");
    // O_NOFOLLOW makes open fail when the last component is a symbolic link, so a planted link is
    // refused rather than followed.
    EnterpriseFileDescriptor directory(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!directory.isOpen())
        enterpriseThrowFileSystemError(errno, "open temporary root");
    // The checks run on the descriptor, not the path, so they describe exactly the folder that
    // will be used.
    struct stat info = {};
    if (::fstat(directory.get(), &info) != 0)
        enterpriseThrowFileSystemError(errno, "inspect temporary root");
    if (!S_ISDIR(info.st_mode))
        enterpriseThrowFileSystemError(ENOTDIR, "temporary root");
    if (info.st_uid != ::geteuid())
        enterpriseThrowFileSystemError(EPERM, "temporary root owned by another user");
    // Only a folder this call created is tightened. An existing one with any group or other bit
    // set is refused; mode 0755, for example, has 0055 in those bits.
    if (created) {
        // The process umask may have removed owner bits from the new folder.
        if (::fchmod(directory.get(), 0700) != 0)
            enterpriseThrowFileSystemError(errno, "protect temporary root");
    } else if ((info.st_mode & 0077) != 0) {
        enterpriseThrowFileSystemError(EACCES, "temporary root open to other users");
    }
    return directory;
}

/// The private roots this process made in place of default roots it refused, by the refused
/// root's path: one each, kept for the life of the process like the default roots themselves.
std::optional<std::pair<std::filesystem::path, EnterpriseFileDescriptor>>
openReplacementRoot(const std::filesystem::path &refused)
{
    // The map is static so a replacement for a refused path lasts between tasks, and the mutex
    // serializes lookup and creation across threads.
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::filesystem::path> replacements;
    const std::lock_guard lock(mutex);
    if (const auto known = replacements.find(refused); known != replacements.end()) {
        // A remembered replacement that no longer passes the checks is forgotten, and a fresh one
        // is made below.
        try {
            return std::pair{known->second, openPrivateRoot(known->second)};
        } catch (const EnterpriseTransportError &) {
            replacements.erase(known);
        }
    }
    std::string pattern = refused.string() + "-XXXXXX";
    // mkdtemp replaces the six X characters and creates the folder at 0700. When it fails, the
    // caller rethrows the original refusal of the default root.
    if (::mkdtemp(pattern.data()) == nullptr)
        return std::nullopt;
    // The entry is recorded before openPrivateRoot runs, so if that throws, the next call tries
    // this folder again and erases it if it fails again.
    replacements.emplace(refused, pattern);
    return std::pair{std::filesystem::path(pattern), openPrivateRoot(pattern)};
}

} // namespace

EnterpriseTaskDirectory EnterpriseTaskDirectory::create(const std::filesystem::path &root,
                                                        const std::string &name)
{
    // The root is normalized once, and that same form is used both to open the root and to build
    // the task path.
    const std::filesystem::path rootPath = withoutTrailingSeparator(root);
    return createIn(openPrivateRoot(rootPath), rootPath, name);
}

EnterpriseTaskDirectory EnterpriseTaskDirectory::create(const std::optional<std::filesystem::path> &root,
                                                        std::string_view defaultRootName,
                                                        const std::string &name)
{
    // A root chosen by the caller gets no fallback: its refusal is thrown unchanged.
    if (root)
        return create(*root, name);
    std::filesystem::path rootPath = enterprisePrivateTemporaryRoot(defaultRootName);
    EnterpriseFileDescriptor rootDirectory;
    try {
        rootDirectory = openPrivateRoot(rootPath);
    } catch (const EnterpriseTransportError &) {
        auto replacement = openReplacementRoot(rootPath);
        // Without a replacement, the refusal raised by openPrivateRoot is rethrown.
        if (!replacement)
            throw;
        rootPath = std::move(replacement->first);
        rootDirectory = std::move(replacement->second);
    }
    return createIn(rootDirectory, rootPath, name);
}

EnterpriseTaskDirectory EnterpriseTaskDirectory::createIn(const EnterpriseFileDescriptor &rootDirectory,
                                                          const std::filesystem::path &rootPath,
                                                          const std::string &name)
{
    // mkdirat fails with EEXIST when the name is taken, so a task folder is never shared or
    // reused.
    if (::mkdirat(rootDirectory.get(), name.c_str(), 0700) != 0)
        enterpriseThrowFileSystemError(errno, "create task folder");
    EnterpriseFileDescriptor directory(
        ::openat(rootDirectory.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    const std::filesystem::path path = rootPath / name;
    // errno is saved before cleanup, because removing the folder may overwrite it. The half-made
    // folder is removed so a failed task leaves nothing behind.
    if (!directory.isOpen() || ::fchmod(directory.get(), 0700) != 0) {
        const int code = errno;
        enterpriseRemoveTaskDirectory(path);
        enterpriseThrowFileSystemError(code, "open task folder");
    }
    return {path, std::move(directory)};
}

EnterpriseFileDescriptor EnterpriseTaskDirectory::createFile(const std::string &name) const
{
    // O_EXCL together with O_CREAT refuses any existing entry, links included. The fchmod that
    // follows sets 0600 whatever the umask removed.
    EnterpriseFileDescriptor file(::openat(m_directory.get(), name.c_str(),
                                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.isOpen())
        enterpriseThrowFileSystemError(errno, "create file");
    if (::fchmod(file.get(), 0600) != 0)
        enterpriseThrowFileSystemError(errno, "protect file");
    return file;
}

void EnterpriseTaskDirectory::renameFile(const std::string &from, const std::string &to) const
{
    // Both names are relative to the task folder's descriptor, so the file stays in that folder;
    // an existing target is replaced, as renameat does.
    if (::renameat(m_directory.get(), from.c_str(), m_directory.get(), to.c_str()) != 0)
        enterpriseThrowFileSystemError(errno, "rename file");
}

void enterpriseRemoveTaskDirectory(const std::filesystem::path &directory) noexcept
{
    // An empty path returns at once, so the remove_all below is never called with an empty path.
    if (directory.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
}

std::string enterpriseUpperCaseUUID()
{
    std::string uuid = randomUUID();
    // Only the hex letters a-f change; digits and hyphens stay, so "1a2b…" becomes "1A2B…".
    for (char &c : uuid) {
        if (c >= 'a' && c <= 'f')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return uuid;
}

} // namespace brannoway
