#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace brannoway {

/// Owns one open file descriptor and closes it when destroyed.
class EnterpriseFileDescriptor
{
public:
    EnterpriseFileDescriptor() = default;
    explicit EnterpriseFileDescriptor(int descriptor)
        : m_descriptor(descriptor)
    {
    }
    EnterpriseFileDescriptor(EnterpriseFileDescriptor &&other) noexcept;
    EnterpriseFileDescriptor &operator=(EnterpriseFileDescriptor &&other) noexcept;
    EnterpriseFileDescriptor(const EnterpriseFileDescriptor &) = delete;
    EnterpriseFileDescriptor &operator=(const EnterpriseFileDescriptor &) = delete;
    ~EnterpriseFileDescriptor();

    [[nodiscard]] int get() const { return m_descriptor; }
    [[nodiscard]] bool isOpen() const { return m_descriptor >= 0; }
    /// Closes now; false when the system reported an error (data may not have been written).
    bool close();

private:
    int m_descriptor = -1;
};

/// Throws the file-system kind of `EnterpriseTransportError` with the error number `code`.
[[noreturn]] void enterpriseThrowFileSystemError(int code, std::string_view operation);

/// Writes every byte, retrying short writes; throws the file-system error on failure.
void enterpriseWriteAll(int descriptor, const char *data, std::size_t length);

/// Reads up to `capacity` bytes (0 at the end of the file), retrying interrupted reads;
/// throws the file-system error on failure.
std::size_t enterpriseReadSome(int descriptor, char *buffer, std::size_t capacity);

/// Where the per-user temporary roots live: `$XDG_RUNTIME_DIR` when it names an absolute
/// path, else the system temporary directory.
std::filesystem::path enterprisePrivateTemporaryBase();

/// The default temporary root named `name`: in `$XDG_RUNTIME_DIR`, a folder of this user
/// alone, under that name; in the shared temporary directory under the name followed by "-"
/// and the effective user id, so the roots of different users never share a name.
std::filesystem::path enterprisePrivateTemporaryRoot(std::string_view name);

/// The private folder of one task (an upload body or a download) inside a temporary root.
///
/// The root is created with its missing parents, itself at 0700, and is then checked through
/// a descriptor opened without following links: it must be a directory owned by the
/// effective user with no access for group or others. A root planted by someone else, a
/// link or a root with a loose mode is refused, never repaired. The task folder is created
/// at 0700 and must not exist yet. Files are made inside it relative to its descriptor.
class EnterpriseTaskDirectory
{
public:
    /// Throws the file-system error when the root cannot be made or is refused, or when the
    /// task folder cannot be created.
    static EnterpriseTaskDirectory create(const std::filesystem::path &root, const std::string &name);
    /// A task folder in `root` when the caller chose one, else in the default root named
    /// `defaultRootName`. A default root that is refused (made first by another user, a link,
    /// open to others) is left alone: the task goes to a private root of this process, made
    /// beside it under a fresh random name, so nobody else can block this user's transfers.
    static EnterpriseTaskDirectory create(const std::optional<std::filesystem::path> &root,
                                          std::string_view defaultRootName, const std::string &name);

    [[nodiscard]] const std::filesystem::path &path() const { return m_path; }

    /// A new, empty file at 0600, open for writing: never an existing file, never a link.
    [[nodiscard]] EnterpriseFileDescriptor createFile(const std::string &name) const;
    /// Renames a file of the folder inside the folder.
    void renameFile(const std::string &from, const std::string &to) const;

private:
    static EnterpriseTaskDirectory createIn(const EnterpriseFileDescriptor &root,
                                            const std::filesystem::path &rootPath, const std::string &name);

    EnterpriseTaskDirectory(std::filesystem::path path, EnterpriseFileDescriptor directory)
        : m_path(std::move(path))
        , m_directory(std::move(directory))
    {
    }

    std::filesystem::path m_path;
    EnterpriseFileDescriptor m_directory;
};

/// Removes a task folder and everything in it; a failure is ignored.
void enterpriseRemoveTaskDirectory(const std::filesystem::path &directory) noexcept;

/// A fresh random UUID in the upper-case 8-4-4-4-12 form used in task folder names.
std::string enterpriseUpperCaseUUID();

} // namespace brannoway
