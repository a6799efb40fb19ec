/*
 * Builds one multipart/form-data body in a private task folder. Construction runs checkedSource,
 * which opens the source through openSource and checks the fields. It then creates the task folder
 * and writes the field parts and the file part's head. It fixes contentLength as the head, plus
 * the checked source size, plus the closing delimiter. writeUntil then appends source chunks on
 * demand and finally the tail, tracking m_written and m_copied. keep() closes the body and stops
 * the destructor from removing the folder.
 */
#include "EnterpriseMultipartBodyWriter.h"

#include "Brannoway/client/EnterpriseMimeType.h"
#include "Brannoway/errors/EnterpriseTransportError.h"
#include "Brannoway/support/Cancellation.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace brannoway {

namespace {

constexpr std::string_view kCRLF = "\r\n";
constexpr std::string_view kBodyFileName = "body.multipart";
constexpr std::string_view kUploadTaskPrefix = "enterprise-upload-";
constexpr std::string_view kBoundaryPrefix = "Calderwick-";

/// Opens the source once: the descriptor whose size is checked is the one copied.
EnterpriseFileDescriptor openSource(const std::filesystem::path &file, std::int64_t &size)
{
    // lstat records the identity of the path itself, so a symbolic link fails S_ISREG here without
    // being followed.
    struct stat linkInfo = {};
    if (::lstat(file.c_str(), &linkInfo) != 0)
        enterpriseThrowFileSystemError(errno, "inspect source file");
    if (!S_ISREG(linkInfo.st_mode))
        throw EnterpriseMultipartError::invalidFile();
    // O_NOFOLLOW and the identity check refuse a link or another file swapped in after the
    // check; O_NONBLOCK keeps a FIFO swapped in from blocking the open.
    EnterpriseFileDescriptor source(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!source.isOpen()) {
        // O_NOFOLLOW gives ELOOP when the last component became a link after lstat, so this is
        // reported as an invalid file rather than a file-system error.
        if (errno == ELOOP)
            throw EnterpriseMultipartError::invalidFile();
        enterpriseThrowFileSystemError(errno, "open source file");
    }
    struct stat info = {};
    if (::fstat(source.get(), &info) != 0)
        enterpriseThrowFileSystemError(errno, "inspect source file");
    // Matching device and inode against the lstat result ties the opened descriptor to the very
    // file that was inspected.
    if (!S_ISREG(info.st_mode) || info.st_dev != linkInfo.st_dev || info.st_ino != linkInfo.st_ino)
        throw EnterpriseMultipartError::invalidFile();
    if (info.st_size > EnterpriseMultipartForm::kMaximumFileBytes)
        throw EnterpriseMultipartError::fileTooLarge(EnterpriseMultipartForm::kMaximumFileBytes);
    size = info.st_size;
    return source;
}

/// Every check of the form, in order, before anything is written.
EnterpriseFileDescriptor checkedSource(const std::filesystem::path &fileURL, const std::string &fileField,
                                       const EnterpriseMultipartForm::Fields &fields, std::int64_t chunkSize,
                                       std::int64_t &size)
{
    // The order of checks decides which error is reported: the field count, then the chunk size,
    // path and file field name, then the source, then each field. A missing file is therefore
    // reported before a bad field name.
    if (fields.size() > EnterpriseMultipartForm::kMaximumFields)
        throw EnterpriseMultipartError::tooManyFields();
    // A chunk size below 1 or an empty path is reported with the same invalidFieldName error as a
    // bad file field name.
    if (chunkSize < 1 || fileURL.empty() || !EnterpriseMultipartForm::isSafeFieldName(fileField))
        throw EnterpriseMultipartError::invalidFieldName();
    EnterpriseFileDescriptor source = openSource(fileURL, size);
    for (const auto &[name, value] : fields) {
        if (!EnterpriseMultipartForm::isSafeFieldName(name))
            throw EnterpriseMultipartError::invalidFieldName();
        if (value.size() > EnterpriseMultipartForm::kMaximumFieldValueBytes)
            throw EnterpriseMultipartError::fieldValueTooLarge();
    }
    return source;
}

std::string partHead(const std::string &boundary, const std::string &disposition)
{
    // For example, partHead("B", "name=\"a\"") gives "--B\r\nContent-Disposition: form-data;
    // name=\"a\"\r\n"; callers add the blank line or further headers.
    return "--" + boundary + std::string(kCRLF) + "Content-Disposition: form-data; " + disposition +
           std::string(kCRLF);
}

/// Everything before the file's bytes: the field parts in name order and the file part's head.
std::string bodyHead(const std::string &boundary, const EnterpriseMultipartForm::Fields &fields,
                     const std::string &fileField, const std::filesystem::path &fileURL)
{
    std::string head;
    // Each field part is its head, an empty line, the value and CRLF. The names have already
    // passed isSafeFieldName, so they cannot close the quotes.
    for (const auto &[name, value] : EnterpriseMultipartForm::sortedFields(fields)) {
        head += partHead(boundary, "name=\"" + name + "\"");
        head += kCRLF;
        head += value;
        head += kCRLF;
    }
    // safeFileName replaces quotes, CR, LF and slashes, so the name cannot end the quoted filename
    // or the header line.
    const std::string fileName = EnterpriseMultipartForm::safeFileName(fileURL.filename().string());
    head += partHead(boundary, "name=\"" + fileField + "\"; filename=\"" + fileName + "\"");
    // The two CRLFs end the part headers, so the file bytes that writeUntil copies follow
    // directly.
    head += "Content-Type: " + enterpriseMimeType(fileURL) + std::string(kCRLF) + std::string(kCRLF);
    return head;
}

std::string defaultUUID(const EnterpriseMultipartForm::UUIDSource &uuidSource)
{
    // Each writer calls this twice, first for the folder name and then for the boundary, so a
    // supplied source is consumed in that order.
    return uuidSource ? uuidSource() : enterpriseUpperCaseUUID();
}

} // namespace

EnterpriseMultipartBodyWriter::EnterpriseMultipartBodyWriter(
    const std::filesystem::path &fileURL, const std::string &fileField,
    const EnterpriseMultipartForm::Fields &fields, const std::optional<std::filesystem::path> &temporaryRoot,
    std::int64_t chunkSize, const EnterpriseMultipartForm::UUIDSource &uuidSource)
    : m_source(checkedSource(fileURL, fileField, fields, chunkSize, m_upload.sourceFileBytes))
    , m_task(EnterpriseTaskDirectory::create(temporaryRoot, EnterpriseMultipartForm::kUploadRootName,
                                             std::string(kUploadTaskPrefix) + defaultUUID(uuidSource)))
{
    try {
        // A failure to create the body file becomes invalidFile; the outer catch still removes the
        // folder.
        try {
            m_body = m_task.createFile(std::string(kBodyFileName));
        } catch (const EnterpriseTransportError &) {
            throw EnterpriseMultipartError::invalidFile();
        }
        const std::string boundary = std::string(kBoundaryPrefix) + defaultUUID(uuidSource);
        const std::string head = bodyHead(boundary, fields, fileField, fileURL);
        // With boundary B the tail is "\r\n--B--\r\n", B's length plus 8 bytes.
        m_tail = std::string(kCRLF) + "--" + boundary + "--" + std::string(kCRLF);
        enterpriseWriteAll(m_body.get(), head.data(), head.size());
        m_written = static_cast<std::int64_t>(head.size());
        // For example, a 10-byte source with a chunk size of 65536 gets a 10-byte buffer. An empty
        // source still gets 1 byte.
        m_buffer.resize(
            static_cast<std::size_t>(std::clamp<std::int64_t>(m_upload.sourceFileBytes, 1, chunkSize)));
        m_upload.fileURL = m_task.path() / kBodyFileName;
        m_upload.taskDirectoryURL = m_task.path();
        m_upload.contentType = "multipart/form-data; boundary=" + boundary;
        // For example, a 200-byte head, a 1000-byte source and a 50-byte tail announce 1250 bytes,
        // and the file must reach exactly that.
        m_upload.contentLength =
            m_written + m_upload.sourceFileBytes + static_cast<std::int64_t>(m_tail.size());
    } catch (...) {
        // A constructor that throws never reaches the destructor, so the folder is removed here.
        enterpriseRemoveTaskDirectory(m_task.path());
        throw;
    }
}

EnterpriseMultipartBodyWriter::~EnterpriseMultipartBodyWriter()
{
    m_body.close();
    if (!m_kept)
        enterpriseRemoveTaskDirectory(m_task.path());
}

void EnterpriseMultipartBodyWriter::writeUntil(std::int64_t length, const std::stop_token &stop)
{
    // Capping at contentLength lets a caller ask for more than remains and still stop at the
    // complete body.
    const std::int64_t target = std::min(length, m_upload.contentLength);
    while (m_written < target) {
        // Once every checked source byte is copied, the tail is written in one go and m_written
        // equals contentLength. Later calls then skip the loop.
        if (m_copied == m_upload.sourceFileBytes) {
            enterpriseWriteAll(m_body.get(), m_tail.data(), m_tail.size());
            m_written += static_cast<std::int64_t>(m_tail.size());
            break;
        }
        // Each read asks for at most the buffer size and never more than the source bytes still
        // owed, so bytes appended after the check are not copied.
        const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(
            static_cast<std::int64_t>(m_buffer.size()), m_upload.sourceFileBytes - m_copied));
        const std::size_t count = enterpriseReadSome(m_source.get(), m_buffer.data(), wanted);
        if (count == 0)
            enterpriseThrowFileSystemError(EIO, "source file shrank while it was copied");
        // Stop is checked after the read and before the write, so a cancelled copy leaves a
        // partial body that the destructor removes.
        throwIfStopRequested(stop);
        enterpriseWriteAll(m_body.get(), m_buffer.data(), count);
        m_copied += static_cast<std::int64_t>(count);
        m_written += static_cast<std::int64_t>(count);
        m_upload.peakBufferedBytes = std::max(m_upload.peakBufferedBytes, static_cast<std::int64_t>(count));
    }
}

EnterprisePreparedMultipartUpload EnterpriseMultipartBodyWriter::keep()
{
    // After this the caller owns the folder and removes it through cleanup().
    m_body.close();
    m_kept = true;
    return m_upload;
}

} // namespace brannoway
