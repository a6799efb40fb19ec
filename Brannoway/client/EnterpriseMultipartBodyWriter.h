#pragma once

#include "Brannoway/client/EnterpriseMultipartForm.h"
#include "Brannoway/client/EnterprisePrivateTemporaryRoot.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace brannoway {

/// Writes one multipart body into a private task folder step by step: the field parts and
/// the head of the file part at once, then the source's bytes chunk by chunk, then the
/// closing delimiter. The body's length is fixed from the start by the size the source had
/// when it was checked, so the body can be sent while it is still being written.
///
/// Construction runs every check of the form (the fields, the file part's name, the source:
/// a regular file, not a link, within the size limit) before the task folder exists. The
/// folder is removed when the writer goes away, unless `keep()` handed the body over.
class EnterpriseMultipartBodyWriter
{
public:
    EnterpriseMultipartBodyWriter(const std::filesystem::path &fileURL, const std::string &fileField,
                                  const EnterpriseMultipartForm::Fields &fields,
                                  const std::optional<std::filesystem::path> &temporaryRoot,
                                  std::int64_t chunkSize,
                                  const EnterpriseMultipartForm::UUIDSource &uuidSource = {});
    EnterpriseMultipartBodyWriter(const EnterpriseMultipartBodyWriter &) = delete;
    EnterpriseMultipartBodyWriter &operator=(const EnterpriseMultipartBodyWriter &) = delete;
    ~EnterpriseMultipartBodyWriter();

    /// The body as it will be once complete; `peakBufferedBytes` grows as chunks are copied.
    [[nodiscard]] const EnterprisePreparedMultipartUpload &upload() const { return m_upload; }

    /// Writes until at least `length` bytes of the body (at most all of it) are in the file.
    /// Checks `stop` before each chunk is written. A source that ends before its checked size
    /// is a file-system error: the body would no longer match its announced length.
    void writeUntil(std::int64_t length, const std::stop_token &stop);

    /// Hands the complete body over; the writer no longer removes the folder.
    EnterprisePreparedMultipartUpload keep();

private:
    // Declared in the order of construction: the checks fill `m_upload` and open the source
    // before the task folder is made.
    EnterprisePreparedMultipartUpload m_upload;
    EnterpriseFileDescriptor m_source;
    EnterpriseTaskDirectory m_task;
    EnterpriseFileDescriptor m_body;
    std::string m_tail;
    std::vector<char> m_buffer;
    std::int64_t m_written = 0;
    std::int64_t m_copied = 0;
    bool m_kept = false;
};

} // namespace brannoway
