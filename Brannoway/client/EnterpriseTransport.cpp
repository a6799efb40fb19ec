/*
 * Sends one HTTP request through libcurl per call and streams the answer into a sink. execute
 * builds an easy handle, checks and lists the headers, applies the fixed session options and the
 * body setup, then runTransfer drives the handle on a private multi handle that a stop request can
 * wake. libcurl's callbacks share one Exchange per transfer. Header lines collect into the
 * response, and the head reaches the sink once, before any body byte. An exception thrown inside a
 * callback is stored and rethrown by execute once the transfer has stopped; every easy handle
 * joins one share object that pools connections under per-kind mutexes.
 */
#include "EnterpriseTransport.h"

#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/errors/EnterpriseTransportError.h"
#include "Brannoway/support/Cancellation.h"
#include "Brannoway/support/Text.h"

#include <curl/curl.h>

#include <array>
#include <exception>
#include <mutex>

namespace brannoway {

// Removes every earlier field whose name matches ignoring ASCII case, then appends, so a replaced
// field moves to the end of the list: setting "Accept" after "accept" leaves only "Accept", placed
// last.
void EnterprisePreparedRequest::setHeader(std::string name, std::string value)
{
    const std::string lowered = text::asciiLowercased(name);
    std::erase_if(headers, [&](const auto &field) { return text::asciiLowercased(field.first) == lowered; });
    headers.emplace_back(std::move(name), std::move(value));
}

// Names must be non-empty and made only of letters, digits and the token marks below. Values may
// hold any byte except CR, LF and NUL, so no value can start another header line.
bool enterpriseIsSafeHeader(std::string_view name, std::string_view value)
{
    static constexpr std::string_view kTokenMarks = "!#$%&'*+-.^_`|~";
    if (name.empty())
        return false;
    for (const char c : name) {
        const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!alnum && kTokenMarks.find(c) == std::string_view::npos)
            return false;
    }
    // The view is built with an explicit length of 3 so the NUL byte belongs to the search set
    // instead of ending the literal.
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// Holds the libcurl share handle and one mutex per lock kind; it lives on the heap so the pointer
// handed to the share as user data stays valid for the transport's whole life.
struct EnterpriseTransport::Shared
{
    CURLSH *share = nullptr;
    std::array<std::mutex, CURL_LOCK_DATA_LAST> locks;

    // libcurl passes the kind of data being touched, and each kind has its own mutex, so
    // concurrent transfers serialize on the connection cache only. The access mode is ignored:
    // shared and exclusive requests take the same mutex.
    static void lock(CURL *, curl_lock_data data, curl_lock_access, void *self)
    {
        static_cast<Shared *>(self)->locks[static_cast<std::size_t>(data)].lock();
    }
    static void unlock(CURL *, curl_lock_data data, void *self)
    {
        static_cast<Shared *>(self)->locks[static_cast<std::size_t>(data)].unlock();
    }
};

EnterpriseTransport::EnterpriseTransport()
    : m_shared(std::make_unique<Shared>())
{
    m_shared->share = curl_share_init();
    curl_share_setopt(m_shared->share, CURLSHOPT_LOCKFUNC, &Shared::lock);
    curl_share_setopt(m_shared->share, CURLSHOPT_UNLOCKFUNC, &Shared::unlock);
    curl_share_setopt(m_shared->share, CURLSHOPT_USERDATA, m_shared.get());
    // Connections only: no cookies, no cached DNS or TLS sessions shared beyond that.
    curl_share_setopt(m_shared->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
}

EnterpriseTransport::~EnterpriseTransport()
{
    // Each easy handle that execute attaches to the share has been cleaned up before execute
    // returns.
    curl_share_cleanup(m_shared->share);
}

namespace {

// Owns one easy handle and its header list, freeing both whether execute leaves by return or by
// exception.
struct CurlEasy
{
    CURL *handle = curl_easy_init();
    curl_slist *headers = nullptr;
    ~CurlEasy()
    {
        curl_slist_free_all(headers);
        curl_easy_cleanup(handle);
    }
};

// easy stays null until the handle has been added, and the destructor removes it before cleaning
// up the multi handle.
struct CurlMulti
{
    CURLM *handle = curl_multi_init();
    CURL *easy = nullptr;
    ~CurlMulti()
    {
        if (easy != nullptr)
            curl_multi_remove_handle(handle, easy);
        curl_multi_cleanup(handle);
    }
};

/// State shared with libcurl's callbacks during one transfer.
struct Exchange
{
    const EnterprisePreparedRequest *request = nullptr;
    EnterpriseResponseSink *sink = nullptr;
    CURL *easy = nullptr;
    EnterpriseHTTPResponse response;
    // Set by the first deliverHead, so the sink gets the head once, whichever comes first: the end
    // of the header block, the first body byte, or the end of execute.
    bool headDelivered = false;
    // An exception cannot cross libcurl's C frames, so a callback stores it here and execute
    // rethrows it.
    std::exception_ptr failure;
    // Bytes of a streamed body handed to libcurl so far; reset to 0 when the body is rewound.
    std::int64_t streamedSoFar = 0;

    void deliverHead()
    {
        if (headDelivered)
            return;
        headDelivered = true;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = status;
        sink->onHead(response);
    }
};

// Strips leading spaces and tabs and trailing spaces, tabs, CR and LF: " text/plain\r\n" becomes
// "text/plain".
std::string_view trimmedField(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// libcurl hands over each header line with its line ending, including the status line of every
// answer. Returning size * count continues the transfer, and any other count aborts it.
size_t onHeaderLine(char *data, size_t size, size_t count, void *userData)
{
    auto *exchange = static_cast<Exchange *>(userData);
    const std::string_view line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
        exchange->response.headers.clear(); // a new answer (after an interim 1xx) starts over
        return size * count;
    }
    // A bare line ending closes one header block.
    if (line == "\r\n" || line == "\n") {
        long status = 0;
        curl_easy_getinfo(exchange->easy, CURLINFO_RESPONSE_CODE, &status);
        if (status < 200)
            return size * count; // an interim answer; the final one follows
        try {
            exchange->deliverHead();
        } catch (...) {
            exchange->failure = std::current_exception();
            // Returning 0 aborts the transfer; the stored exception explains why.
            return 0;
        }
        return size * count;
    }
    const auto colon = line.find(':');
    // Lines without a colon are dropped. Name and value are trimmed, so "Content-Type:
    // text/plain\r\n" gives ("Content-Type", "text/plain").
    if (colon != std::string_view::npos)
        exchange->response.headers.emplace_back(std::string(trimmedField(line.substr(0, colon))),
                                                std::string(trimmedField(line.substr(colon + 1))));
    return size * count;
}

size_t onBody(char *data, size_t size, size_t count, void *userData)
{
    auto *exchange = static_cast<Exchange *>(userData);
    try {
        exchange->deliverHead();
        exchange->sink->onData(data, size * count);
        return size * count;
    } catch (...) {
        exchange->failure = std::current_exception();
        // libcurl then stops with a write error, but execute rethrows the stored exception instead
        // of reporting that code.
        return CURL_WRITEFUNC_ERROR;
    }
}

size_t onUploadRead(char *buffer, size_t size, size_t count, void *userData)
{
    auto *exchange = static_cast<Exchange *>(userData);
    try {
        // With streamedLength 10, streamedSoFar 8 and a 65536-byte buffer, capacity is 2. When
        // nothing remains, capacity is 0, and returning 0 tells libcurl the body is complete. A
        // negative remainder clamps to 0.
        const std::int64_t remaining = exchange->request->streamedLength - exchange->streamedSoFar;
        const size_t capacity =
            std::min<size_t>(size * count, static_cast<size_t>(std::max<std::int64_t>(remaining, 0)));
        if (capacity == 0)
            return 0;
        const size_t written = exchange->request->read(buffer, capacity);
        // A reader that runs dry before the announced length is turned into a FileSystem transport
        // error, which aborts the upload.
        if (written == 0)
            throw EnterpriseTransportError(EnterpriseTransportError::Kind::FileSystem, 0,
                                           "upload body ended early");
        exchange->streamedSoFar += static_cast<std::int64_t>(written);
        return written;
    } catch (...) {
        exchange->failure = std::current_exception();
        return CURL_READFUNC_ABORT;
    }
}

int onUploadSeek(void *userData, curl_off_t offset, int origin)
{
    auto *exchange = static_cast<Exchange *>(userData);
    // Only a seek back to byte 0 is supported, and only when the request supplies rewind. Anything
    // else answers CANTSEEK, so libcurl cannot resend that body.
    if (offset != 0 || origin != SEEK_SET || !exchange->request->rewind)
        return CURL_SEEKFUNC_CANTSEEK;
    try {
        if (!exchange->request->rewind())
            return CURL_SEEKFUNC_FAIL;
        exchange->streamedSoFar = 0;
        return CURL_SEEKFUNC_OK;
    } catch (...) {
        exchange->failure = std::current_exception();
        return CURL_SEEKFUNC_FAIL;
    }
}

void configureBody(CURL *easy, const EnterprisePreparedRequest &request, Exchange &exchange)
{
    const std::string method(rawValue(request.method));
    // CURLOPT_POST enables upload through the read callback with the announced length.
    // CUSTOMREQUEST then replaces the verb on the wire, so PUT and PATCH stream the same way.
    if (request.read) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_READFUNCTION, &onUploadRead);
        curl_easy_setopt(easy, CURLOPT_READDATA, &exchange);
        curl_easy_setopt(easy, CURLOPT_SEEKFUNCTION, &onUploadSeek);
        curl_easy_setopt(easy, CURLOPT_SEEKDATA, &exchange);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.streamedLength));
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    } else if (request.body) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
        // libcurl keeps only this pointer, so the body must outlive the transfer; it does, because
        // execute holds the request by reference for its whole call.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body->data());
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    } else if (request.method == EnterpriseHTTPMethod::Get) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (request.method == EnterpriseHTTPMethod::Delete) {
        // A DELETE without a body changes only the verb and sends no body.
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    } else {
        // A body-less POST, PUT or PATCH still announces an empty body.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, "");
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
}

curl_slist *headerList(const EnterprisePreparedRequest &request)
{
    curl_slist *list = nullptr;
    bool hasContentType = false;
    for (const auto &[name, value] : request.headers) {
        // The partial list is freed here because ownership has not yet passed to CurlEasy.
        if (!enterpriseIsSafeHeader(name, value)) {
            curl_slist_free_all(list);
            throw EnterpriseAPIError::invalidResponse();
        }
        hasContentType = hasContentType || text::asciiLowercased(name) == "content-type";
        // "Name;" sends a header with an empty value; "Name: value" otherwise.
        const std::string field = value.empty() ? name + ";" : name + ": " + value;
        list = curl_slist_append(list, field.c_str());
    }
    list = curl_slist_append(list, "Expect:"); // never wait for 100-continue
    if (!hasContentType)
        list = curl_slist_append(list, "Content-Type:"); // libcurl would add a form type to a POST
    return list;
}

void applySessionPolicy(CURL *easy, CURLSH *share)
{
    // Joins the shared connection pool set up in the constructor.
    curl_easy_setopt(easy, CURLOPT_SHARE, share);
    // Stops libcurl from using signals, which it would otherwise do for time-outs, so that
    // transfers can run off the main thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 0L);
    // Sends the URL path as written, without collapsing "." or ".." segments.
    curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, EnterpriseTransport::kIdleTimeoutSeconds);
    // Together with LOW_SPEED_TIME, a transfer that stays below 1 byte per second for 30 s is cut
    // off; CONNECTTIMEOUT bounds connection setup and TIMEOUT the whole transfer.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, EnterpriseTransport::kIdleTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, EnterpriseTransport::kTransferTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 256L * 1024L);
    curl_easy_setopt(easy, CURLOPT_UPLOAD_BUFFERSIZE, 512L * 1024L);
}

// Sorts libcurl codes into three kinds and files every other code as NetworkFailure, keeping the
// numeric code and libcurl's message: CURLE_OPERATION_TIMEDOUT becomes TimedOut.
EnterpriseTransportError transportError(CURLcode code)
{
    using Kind = EnterpriseTransportError::Kind;
    Kind kind = Kind::NetworkFailure;
    switch (code) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        kind = Kind::CannotConnect;
        break;
    case CURLE_OPERATION_TIMEDOUT:
        kind = Kind::TimedOut;
        break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
        kind = Kind::SecureConnectionFailed;
        break;
    default:
        break;
    }
    return {kind, static_cast<int>(code), curl_easy_strerror(code)};
}

/// Drives one transfer on its own multi handle so that a stop request can wake the wait.
CURLcode runTransfer(CURL *easy, std::stop_token stop)
{
    CurlMulti multi;
    curl_multi_add_handle(multi.handle, easy);
    multi.easy = easy;
    // Waking the poll, which otherwise waits up to 1 s, lets the loop reach throwIfStopRequested
    // at once. The callback is declared after multi, so it is destroyed first and can never wake a
    // handle that has been cleaned up.
    std::stop_callback wake(stop, [&multi] { curl_multi_wakeup(multi.handle); });
    int running = 1;
    while (running > 0) {
        throwIfStopRequested(stop);
        // A failure of the multi handle itself is reported as CURLE_FAILED_INIT.
        if (curl_multi_perform(multi.handle, &running) != CURLM_OK)
            return CURLE_FAILED_INIT;
        if (running > 0 && curl_multi_poll(multi.handle, nullptr, 0, 1000, nullptr) != CURLM_OK)
            return CURLE_FAILED_INIT;
    }
    // A stop that arrives during the last perform still wins over a finished result.
    throwIfStopRequested(stop);
    int queued = 0;
    // Reads completion messages until it finds this easy handle's; with no such message the result
    // is CURLE_FAILED_INIT.
    while (CURLMsg *message = curl_multi_info_read(multi.handle, &queued)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
            return message->data.result;
    }
    return CURLE_FAILED_INIT;
}

} // namespace

EnterpriseHTTPResponse EnterpriseTransport::execute(const EnterprisePreparedRequest &request,
                                                    EnterpriseResponseSink &sink, std::stop_token stop) const
{
    // Checked before any allocation, so a call that is already cancelled does nothing.
    throwIfStopRequested(stop);
    CurlEasy easy;
    if (easy.handle == nullptr)
        throw EnterpriseTransportError(EnterpriseTransportError::Kind::NetworkFailure, CURLE_FAILED_INIT,
                                       "no handle");
    // Runs before any option is set, so a bad header throws before anything touches the network.
    easy.headers = headerList(request);

    Exchange exchange;
    exchange.request = &request;
    exchange.sink = &sink;
    exchange.easy = easy.handle;

    applySessionPolicy(easy.handle, m_shared->share);
    curl_easy_setopt(easy.handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy.handle, CURLOPT_HTTPHEADER, easy.headers);
    curl_easy_setopt(easy.handle, CURLOPT_HEADERFUNCTION, &onHeaderLine);
    curl_easy_setopt(easy.handle, CURLOPT_HEADERDATA, &exchange);
    curl_easy_setopt(easy.handle, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(easy.handle, CURLOPT_WRITEDATA, &exchange);
    configureBody(easy.handle, request, exchange);

    const CURLcode result = runTransfer(easy.handle, stop);
    // An exception from the sink or the body callbacks takes precedence over the libcurl code that
    // its abort produced.
    if (exchange.failure)
        std::rethrow_exception(exchange.failure);
    if (result != CURLE_OK)
        throw transportError(result);
    // An answer without a body reaches the sink here.
    exchange.deliverHead();
    return exchange.response;
}

} // namespace brannoway
