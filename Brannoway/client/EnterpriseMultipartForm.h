#pragma once

#include "Brannoway/errors/EnterpriseMultipartError.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brannoway {

/// A multipart body written to a private task folder, ready to be streamed.
struct EnterprisePreparedMultipartUpload
{
    /// The body file, "body.multipart" in the task folder.
    std::filesystem::path fileURL{};
    std::filesystem::path taskDirectoryURL{};
    /// "multipart/form-data; boundary=" and the boundary.
    std::string contentType{};
    /// The exact length of the body file.
    std::int64_t contentLength = 0;
    /// The size of the source file when it was checked; no more than this was copied.
    std::int64_t sourceFileBytes = 0;
    /// The largest number of file bytes held in memory at once (the largest chunk read).
    std::int64_t peakBufferedBytes = 0;

    /// Removes the task folder and everything in it; a failure is ignored.
    void cleanup() const;

    bool operator==(const EnterprisePreparedMultipartUpload &) const = default;
};

/// Builds multipart/form-data bodies on disk: the text fields in name order, then one file
/// part, copied from the source in chunks so that the file is never held whole in memory.
struct EnterpriseMultipartForm
{
    static constexpr std::int64_t kMaximumFileBytes = 52'428'800;
    static constexpr std::size_t kMaximumFields = 32;
    static constexpr std::size_t kMaximumFieldNameBytes = 80;
    static constexpr std::size_t kMaximumFieldValueBytes = 65'536;
    static constexpr std::size_t kMaximumFileNameCharacters = 180;
    static constexpr std::int64_t kChunkSize = 65'536;
    static constexpr std::string_view kUploadRootName = "com.quorvane.calderwick";

    using Fields = std::map<std::string, std::string>;
    /// Returns a fresh UUID in upper-case text; called for the task folder, then the boundary.
    using UUIDSource = std::function<std::string()>;

    /// Checks the fields and the file (a regular file, not a link, at most 50 MiB), then
    /// writes the whole body under `temporaryRoot` (by default the upload root in the private
    /// temporary base). The copy reads from the descriptor whose size was checked, exactly
    /// that many bytes. On any failure after the task folder exists it is removed again.
    /// Throws `EnterpriseMultipartError`, the file-system kind of `EnterpriseTransportError`
    /// (also for a source that shrank during the copy), or `CancellationError` (checked
    /// before each chunk is written).
    static EnterprisePreparedMultipartUpload
    prepare(const std::filesystem::path &fileURL, const std::string &fileField, const Fields &fields,
            const std::optional<std::filesystem::path> &temporaryRoot, std::int64_t chunkSize,
            std::stop_token stop = {}, const UUIDSource &uuidSource = {});

    /// The fields in ascending order of name, by code point after canonical normalisation.
    static std::vector<std::pair<std::string, std::string>> sortedFields(const Fields &fields);

    /// 1 to 80 UTF-8 bytes of letters, marks and digits of any script, "_" and "-".
    static bool isSafeFieldName(std::string_view name);
    /// The name sent for the file part: NUL, CR, LF, '"', '/' and '\' become "_", the ends
    /// are trimmed, nothing left gives "upload.bin", and at most 180 characters are kept.
    static std::string safeFileName(std::string_view lastPathComponent);
};

} // namespace brannoway
