#pragma once

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/support/Digest.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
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

} // namespace brannoway::testing
