#pragma once

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/support/Digest.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace brannoway::testing {

/// A folder of the test's own, removed with everything in it at the end.
class TemporaryFolder
{
public:
    TemporaryFolder()
        : m_path(std::filesystem::temp_directory_path() / ("brannoway-test-" + randomUUID()))
    {
        std::filesystem::create_directories(m_path);
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all);
    }
    TemporaryFolder(const TemporaryFolder &) = delete;
    TemporaryFolder &operator=(const TemporaryFolder &) = delete;
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    [[nodiscard]] const std::filesystem::path &path() const { return m_path; }
    [[nodiscard]] std::filesystem::path operator/(const std::string &name) const { return m_path / name; }

    std::filesystem::path write(const std::string &name, const std::string &bytes) const
    {
        const std::filesystem::path file = m_path / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

private:
    std::filesystem::path m_path;
};

inline std::string readFile(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The names of the entries of a folder (none when it does not exist).
inline std::vector<std::string> entries(const std::filesystem::path &folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    return names;
}

inline unsigned modeOf(const std::filesystem::path &path)
{
    struct stat info = {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

inline EnterpriseAPIClient::Options clientOptions(std::optional<std::filesystem::path> uploadRoot,
                                                  std::optional<std::filesystem::path> downloadRoot)
{
    EnterpriseAPIClient::Options options;
    options.uploadTemporaryRoot = std::move(uploadRoot);
    options.downloadTemporaryRoot = std::move(downloadRoot);
    options.deviceIDProvider = [] { return std::string("device-0123456789abcdef"); };
    return options;
}

inline constexpr const char *kSessionJTI = "session-0123456789abcdef";

/// While it lives, there is no `XDG_RUNTIME_DIR` and the temporary directory is `folder`, so
/// the default temporary roots are made there; the environment is restored afterwards.
class SharedTemporaryDirectory
{
public:
    explicit SharedTemporaryDirectory(const std::filesystem::path &folder)
        : m_runtime(saved("XDG_RUNTIME_DIR"))
        , m_temporary(saved("TMPDIR"))
    {
        ::unsetenv("XDG_RUNTIME_DIR");
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    SharedTemporaryDirectory(const SharedTemporaryDirectory &) = delete;
    SharedTemporaryDirectory &operator=(const SharedTemporaryDirectory &) = delete;
    ~SharedTemporaryDirectory()
    {
        restore("XDG_RUNTIME_DIR", m_runtime);
        restore("TMPDIR", m_temporary);
    }

    /// The name a default root of this user has there.
    static std::string rootName(std::string_view name)
    {
        return std::string(name) + "-" + std::to_string(::geteuid());
    }

private:
    static std::optional<std::string> saved(const char *name)
    {
        const char *value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void restore(const char *name, const std::optional<std::string> &value)
    {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }

    std::optional<std::string> m_runtime;
    std::optional<std::string> m_temporary;
};

/// How another local user may have taken the place of a default root before us.
enum class PlantedRoot
{
    Link,
    OpenToOthers,
    OwnedByAnotherUser
};

/// Puts a root of that kind at `path` (a link points at `linkTarget`); false when the kind
/// cannot be made here (another user's folder needs the tests to run as root).
inline bool plantRoot(PlantedRoot kind, const std::filesystem::path &path,
                      const std::filesystem::path &linkTarget)
{
    using std::filesystem::perms;
    switch (kind) {
    case PlantedRoot::Link:
        std::filesystem::create_directory_symlink(linkTarget, path);
        return true;
    case PlantedRoot::OpenToOthers:
        std::filesystem::create_directory(path);
        std::filesystem::permissions(path, perms::owner_all | perms::group_read | perms::group_exec |
                                               perms::others_read | perms::others_exec);
        return true;
    case PlantedRoot::OwnedByAnotherUser:
        if (::geteuid() != 0)
            return false;
        std::filesystem::create_directory(path);
        std::filesystem::permissions(path, perms::owner_all);
        return ::chown(path.c_str(), 65534, 65534) == 0;
    }
    return false;
}

} // namespace brannoway::testing
