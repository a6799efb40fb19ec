/*
 * Downloads one GET answer of the service straight into a private task folder and reports where it
 * was kept. `download` prepares the request, creates the folder and a partial file, and hands
 * `DownloadSink` to the transport. The transport calls `onHead` once with the status and headers,
 * then `onData` for each piece of the body. A success goes to the file and an error stays in
 * memory, each under its own byte limit. After the transfer the file is closed and the headers
 * checked; only then is the file renamed and the folder kept, and `TaskFolderGuard` removes the
 * folder on any exit before that.
 */
#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/client/EnterprisePrivateTemporaryRoot.h"

#include <algorithm>
#include <cerrno>

namespace brannoway {

namespace {

// The upper-case UUID of the download follows this prefix, so each task folder has a name of its
// own.
constexpr std::string_view kDownloadTaskPrefix = "enterprise-download-";
/// The body's name until the answer has passed every check.
constexpr std::string_view kPartialFileName = ".download.partial";

/// Writes a successful answer to the file as it arrives and keeps an error answer in
/// memory, each under its own limit, so an oversized body is refused before it is whole.
class DownloadSink final : public EnterpriseResponseSink
{
public:
    // The URL and media type are held by reference, so both must outlive the sink; `download`
    // passes its own request and argument.
    DownloadSink(int descriptor, std::int64_t maximumBytes, const std::string &requestURL,
                 const std::optional<std::string> &requiredMediaType)
        : m_descriptor(descriptor)
        , m_maximumBytes(maximumBytes)
        , m_requestURL(requestURL)
        , m_requiredMediaType(requiredMediaType)
    {
    }

    void onHead(const EnterpriseHTTPResponse &response) override
    {
        // A 401 ends the transfer at once as unauthenticated, before any limit is chosen or any
        // body is read.
        if (response.status == 401)
            throw EnterpriseAPIError::unauthenticated();
        m_success = response.status >= 200 && response.status <= 299;
        // Example: with `maximumBytes` 1000, a 200 allows 1000 bytes, while a 404 allows only
        // `kMaximumErrorResponseBytes`, whatever the caller asked.
        m_limit = m_success ? m_maximumBytes : EnterpriseAPIClient::kMaximumErrorResponseBytes;
        // The name is settled before the body is fetched, so it can never fail a finished transfer.
        if (m_success)
            m_fileName = enterpriseDownloadFileName(
                safeDownloadFileName(enterpriseSuggestedFileName(response, m_requestURL)),
                m_requiredMediaType);
        // A declared length counts decoded bytes only when the body is not encoded.
        const bool encoded = response.header("Content-Encoding").has_value();
        if (const auto declared = response.header("Content-Length"); declared && !encoded) {
            try {
                // std::stoll throws invalid_argument or out_of_range, both logic_error, for text
                // such as "abc" or a number past 64 bits. Example: a limit of 1000 and
                // "Content-Length: 5000" refuse the answer before any body byte arrives.
                if (std::stoll(*declared) > m_limit)
                    throw EnterpriseAPIError::responseTooLarge(m_limit);
            } catch (const std::logic_error &) {
                // An unreadable length is left to the transfer itself.
            }
        }
    }

    void onData(const char *data, std::size_t length) override
    {
        // The check comes before the write, so the file never grows past the limit. With limit 10
        // and 8 bytes received, a piece of 3 throws and none of it is written. Before `onHead` the
        // limit is 0, so any data then throws.
        const auto size = static_cast<std::int64_t>(length);
        if (m_received + size > m_limit)
            throw EnterpriseAPIError::responseTooLarge(m_limit);
        if (m_success)
            enterpriseWriteAll(m_descriptor, data, length);
        else
            m_errorBody.append(data, length);
        m_received += size;
        // Each piece is passed straight on, so the largest single piece is the most that is ever
        // held in memory at once.
        m_peakBuffered = std::max(m_peakBuffered, size);
    }

    [[nodiscard]] bool succeeded() const { return m_success; }
    /// The name the file is kept under and whether the answer suggested it.
    [[nodiscard]] const std::pair<std::string, bool> &fileName() const { return m_fileName; }
    [[nodiscard]] const std::string &errorBody() const { return m_errorBody; }
    [[nodiscard]] std::int64_t received() const { return m_received; }
    [[nodiscard]] std::int64_t peakBuffered() const { return m_peakBuffered; }

private:
    int m_descriptor;
    std::int64_t m_maximumBytes;
    const std::string &m_requestURL;
    const std::optional<std::string> &m_requiredMediaType;
    std::pair<std::string, bool> m_fileName;
    std::int64_t m_limit = 0;
    bool m_success = false;
    std::string m_errorBody;
    std::int64_t m_received = 0;
    std::int64_t m_peakBuffered = 0;
};

struct DownloadRequirements
{
    const std::optional<std::string> &mediaType;
    const std::optional<std::string> &disposition;
    bool noStore;
};

// Runs after the whole body is in the file. Each required header is read with all its fields
// joined, so two Content-Type fields "a" and "b" read as "a, b" and match neither.
void checkAnswer(const EnterpriseHTTPResponse &response, const DownloadRequirements &required)
{
    if (required.mediaType &&
        !enterpriseHeaderTypeMatches(enterpriseCombinedHeader(response, "Content-Type"), *required.mediaType))
        throw EnterpriseAPIError::invalidResponse();
    if (required.disposition &&
        !enterpriseHeaderTypeMatches(enterpriseCombinedHeader(response, "Content-Disposition"),
                                     *required.disposition))
        throw EnterpriseAPIError::invalidResponse();
    if (required.noStore &&
        !enterpriseHasNoStoreDirective(enterpriseCombinedHeader(response, "Cache-Control")))
        throw EnterpriseAPIError::invalidResponse();
}

/// Removes the task folder on every exit but a successful one.
class TaskFolderGuard
{
public:
    explicit TaskFolderGuard(std::filesystem::path path)
        : m_path(std::move(path))
    {
    }
    TaskFolderGuard(const TaskFolderGuard &) = delete;
    TaskFolderGuard &operator=(const TaskFolderGuard &) = delete;
    ~TaskFolderGuard()
    {
        if (!m_kept)
            enterpriseRemoveTaskDirectory(m_path);
    }
    void keep() { m_kept = true; }

private:
    std::filesystem::path m_path;
    bool m_kept = false;
};

} // namespace

EnterpriseDownloadedFile
EnterpriseAPIClient::download(const std::string &path, const std::vector<URLQueryItem> &query,
                              std::int64_t maximumBytes, const std::optional<std::string> &requiredMediaType,
                              const std::optional<std::string> &requiredDisposition, bool requiresNoStore,
                              const std::string &sessionJTI, std::stop_token stop) const
{
    if (maximumBytes < 1)
        throw EnterpriseAPIError::invalidResponse();
    throwIfStopRequested(stop);
    Call call = makeCall(path, EnterpriseHTTPMethod::Get, query);
    call.sessionJTI = sessionJTI;
    EnterprisePreparedRequest request = prepare(call);
    request.setHeader("Accept", "*/*");

    EnterpriseDownloadedFile kept;
    kept.id = enterpriseUpperCaseUUID();
    const EnterpriseTaskDirectory task = EnterpriseTaskDirectory::create(
        m_options.downloadTemporaryRoot, EnterpriseDownloadedFile::kDownloadRootName,
        std::string(kDownloadTaskPrefix) + kept.id);
    // The guard is made right after the folder, so every later throw removes the folder together
    // with the partial file.
    TaskFolderGuard guard(task.path());
    EnterpriseFileDescriptor file = task.createFile(std::string(kPartialFileName));

    DownloadSink sink(file.get(), maximumBytes, request.url, requiredMediaType);
    EnterpriseHTTPResponse response;
    {
        // The permit is held only for the transfer and is released before the file is closed and
        // checked.
        EnterpriseRequestPermit permit = m_gate->acquire(stop);
        response = m_transport->execute(request, sink, stop);
    }
    // A failed close is reported as a write failure with its errno, which is read before any other
    // call can change it.
    if (!file.close())
        enterpriseThrowFileSystemError(errno, "write download");
    if (!sink.succeeded()) {
        // `validatedResponse` turns the error body into its failure; should it return, the answer
        // is still refused.
        validatedResponse(sink.errorBody(), response);
        throw EnterpriseAPIError::invalidResponse();
    }
    checkAnswer(response, {requiredMediaType, requiredDisposition, requiresNoStore});

    const auto &[fileName, suggested] = sink.fileName();
    // The file is renamed only after every check, and the guard is released only after the rename,
    // so a failed rename still removes the folder.
    task.renameFile(std::string(kPartialFileName), fileName);
    guard.keep();
    kept.fileURL = task.path() / fileName;
    if (suggested)
        kept.suggestedFileName = fileName;
    kept.byteCount = sink.received();
    kept.peakBufferedBytes = sink.peakBuffered();
    kept.taskDirectoryURL = task.path();
    return kept;
}

} // namespace brannoway
