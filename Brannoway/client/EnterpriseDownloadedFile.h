#pragma once

#include "Brannoway/client/EnterpriseHTTPResponse.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace brannoway {

/// A file the service sent, kept at 0600 in a private task folder of its own until its owner
/// calls `cleanup()`; the client never removes it.
struct EnterpriseDownloadedFile
{
    static constexpr std::string_view kDownloadRootName = "com.quorvane.mirandel.company.downloads";
    static constexpr std::size_t kMaximumFileNameCharacters = 128;
    /// What one name may take in the file system, in bytes of UTF-8.
    static constexpr std::size_t kMaximumFileNameBytes = 255;

    /// Upper-case UUID, also the end of the task folder's name.
    std::string id{};
    std::filesystem::path fileURL{};
    /// The sanitised name the file is kept under; absent when the fallback name was used.
    std::optional<std::string> suggestedFileName{};
    std::int64_t byteCount = 0;
    /// The largest part of the body held in memory at once on its way to the file.
    std::int64_t peakBufferedBytes = 0;
    std::filesystem::path taskDirectoryURL{};

    /// Removes the task folder and the file; a failure is ignored, a second call does nothing.
    void cleanup() const;

    bool operator==(const EnterpriseDownloadedFile &) const = default;
};

/// Keeps letters, marks and digits of any script, ".", "-", "_" and spaces, turns every other
/// scalar into "_", trims the ends, refuses "", "." and "..", and keeps at most 128 characters.
std::optional<std::string> safeDownloadFileName(const std::optional<std::string> &name);

/// The name the answer suggests for its file: the "filename*" (UTF-8) or "filename"
/// parameter of Content-Disposition, else the last segment of the request URL's path.
std::optional<std::string> enterpriseSuggestedFileName(const EnterpriseHTTPResponse &response,
                                                       std::string_view requestURL);

/// The name a download is kept under: the safe suggested name or "download", and, when a
/// media type was required, an extension matching it (added when the name has another one).
/// A file name holds at most 255 bytes: the part before the extension is cut to whole
/// characters so that the name keeps within 128 characters and 255 bytes with its extension
/// whole; a name of which nothing fits gives the fallback. `suggested` is the result of
/// `safeDownloadFileName`; the second member is false when the fallback name was used.
std::pair<std::string, bool> enterpriseDownloadFileName(const std::optional<std::string> &suggested,
                                                        const std::optional<std::string> &requiredMediaType);

/// The type of a Content-Type or Content-Disposition value (its first non-empty piece before
/// ";", trimmed) equals `required`, both lower-cased. A missing value never matches.
bool enterpriseHeaderTypeMatches(const std::optional<std::string> &value, std::string_view required);

/// A Cache-Control value (missing counts as empty) holds the directive "no-store".
bool enterpriseHasNoStoreDirective(const std::optional<std::string> &cacheControl);

/// All values of a header joined with ", ", as one field; absent when there is none.
std::optional<std::string> enterpriseCombinedHeader(const EnterpriseHTTPResponse &response,
                                                    std::string_view name);

} // namespace brannoway
