/*
 * Runs a scripted HTTP server for tests on a loopback port, on its own thread. Every method and
 * path reaches Impl::handle, which records the request and then looks up a handler by method and
 * path. Impl::write turns the handler's ScriptedResponse into a plain, chunked or file-backed
 * answer. One mutex guards the routes, the discarding routes, the recorded requests and the
 * interrupted flag. Every delay waits on one condition variable that interruptWaits wakes, and the
 * destructor calls it before stopping the server.
 */
#include "StandInService.h"

#include "Brannoway/support/Text.h"

#include <httplib.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <map>
#include <set>
#include <stdexcept>
#include <thread>

namespace brannoway::testing {

namespace {

using brannoway::text::asciiLowercased;

/// Where the real type of a multipart request waits while the server reads its body.
constexpr const char *kHiddenContentType = "X-Stand-In-Multipart-Content-Type";

/// httplib parses a multipart body into parts and keeps none of its raw bytes, so the type
/// is hidden from it before the body is read, and restored in the record.
httplib::Server::HandlerResponse hideMultipartType(const httplib::Request &request, httplib::Response &)
{
    // The server's request object is not const; only the handler's view of it is.
    auto &headers = const_cast<httplib::Request &>(request).headers;
    // rfind at position 0 is a prefix test, so "multipart/form-data; boundary=x" matches and any
    // other type is left alone.
    const auto found = headers.find("Content-Type");
    if (found != headers.end() && found->second.rfind("multipart/form-data", 0) == 0) {
        // With a non-multipart type the server hands the raw bytes to the content reader, which
        // keeps them. The original value is parked under the hidden header for recordHead to put
        // back.
        headers.emplace(kHiddenContentType, found->second);
        found->second = "application/octet-stream";
    }
    // Unhandled lets routing go on to the handlers registered in the constructor.
    return httplib::Server::HandlerResponse::Unhandled;
}

/// An open file served in pieces; closed when the last provider copy is gone.
struct ServedFile
{
    // -1 means nothing was opened, and the destructor closes only a valid descriptor.
    int descriptor = -1;
    std::size_t size = 0;
    ~ServedFile()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }

    /// Writes up to 64 KiB from `offset`; false when the file cannot be read.
    bool writeTo(httplib::DataSink &sink, std::size_t offset, std::size_t length) const
    {
        // Each call sends at most one buffer. The server calls the provider again from the
        // advanced offset for the rest.
        std::array<char, 64 * 1024> buffer{};
        const ssize_t count =
            ::pread(descriptor, buffer.data(), std::min(length, buffer.size()), static_cast<off_t>(offset));
        // A read of zero bytes or an error returns false, which stops the server sending this
        // answer.
        return count > 0 && sink.write(buffer.data(), static_cast<std::size_t>(count));
    }
};

} // namespace

// Names are compared without regard to case, and the first match in arrival order wins. With no
// match the result is nullopt.
std::optional<std::string> RecordedRequest::header(std::string_view name) const
{
    for (const auto &[field, value] : headers) {
        if (asciiLowercased(field) == asciiLowercased(name))
            return value;
    }
    return std::nullopt;
}

// Every field with the name counts, whatever its case, so a header sent twice gives 2.
std::size_t RecordedRequest::headerCount(std::string_view name) const
{
    return static_cast<std::size_t>(std::count_if(headers.begin(), headers.end(), [&](const auto &field) {
        return asciiLowercased(field.first) == asciiLowercased(name);
    }));
}

std::vector<std::string> RecordedRequest::applicationHeaderNames() const
{
    // The remote_/local_ entries are ones the server library adds to a request's headers itself.
    static const std::set<std::string> kTransportHeaders = {
        "host",       "accept-encoding", "content-length", "remote_addr",      "remote_port",
        "local_addr", "local_port",      "user-agent",     "transfer-encoding"};
    // The set both sorts the names and drops repeats, so a header sent twice is listed once.
    std::set<std::string> names;
    for (const auto &field : headers) {
        const std::string name = asciiLowercased(field.first);
        if (kTransportHeaders.count(name) == 0)
            names.insert(name);
    }
    return {names.begin(), names.end()};
}

ScriptedResponse ScriptedResponse::json(const nlohmann::json &body, int status)
{
    // "application/json" with a charset parameter: the server library gzips a bare
    // "application/json" when the client accepts it, which would hide Content-Length tests.
    ScriptedResponse response;
    response.status = status;
    // dump() with no indent gives compact JSON text.
    response.body = body.dump();
    response.headers.emplace_back("Content-Type", "application/json; charset=utf-8");
    return response;
}

ScriptedResponse ScriptedResponse::text(std::string body, int status, std::string contentType)
{
    ScriptedResponse response;
    response.status = status;
    response.body = std::move(body);
    response.headers.emplace_back("Content-Type", std::move(contentType));
    return response;
}

ScriptedResponse ScriptedResponse::empty(int status)
{
    // Without a body or Content-Type, write sets no content at all, which suits 204.
    ScriptedResponse response;
    response.status = status;
    return response;
}

ScriptedResponse &ScriptedResponse::withHeader(std::string name, std::string value)
{
    // Appends rather than replaces. In write the last Content-Type given wins, while other names
    // are passed on as they are.
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

// State shared by the test thread and the server's worker threads. Every field below mutex is read
// or written only under it.
struct StandInService::Impl
{
    httplib::Server server;
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    std::condition_variable wakeUp;
    bool interrupted = false;
    std::map<std::pair<std::string, std::string>, Handler> routes;
    std::set<std::pair<std::string, std::string>> discardingRoutes;
    std::vector<RecordedRequest> recorded;

    /// Sleeps for `duration` unless the service is interrupted first; returns false then.
    bool wait(std::chrono::milliseconds duration)
    {
        // Zero or negative delays return at once without taking the lock.
        if (duration.count() <= 0)
            return true;
        std::unique_lock lock(mutex);
        // wait_for with a predicate returns true when interrupted is set, so this gives false on
        // interruption and true after the full duration. The flag is never cleared, so after
        // interruptWaits every later wait ends at once.
        return !wakeUp.wait_for(lock, duration, [this] { return interrupted; });
    }

    static RecordedRequest recordHead(const httplib::Request &request)
    {
        RecordedRequest recordedRequest;
        recordedRequest.method = request.method;
        const std::string &target = request.target;
        // Splits at the first '?'. For example, "/api/v1/cases?page=2" gives path "/api/v1/cases"
        // and rawQuery "page=2". Without '?', substr(0, npos) keeps the whole target and the query
        // stays empty.
        const auto question = target.find('?');
        recordedRequest.path = target.substr(0, question);
        recordedRequest.rawQuery =
            question == std::string::npos ? std::string() : target.substr(question + 1);
        const bool hidden = request.has_header(kHiddenContentType);
        for (const auto &[name, value] : request.headers) {
            if (asciiLowercased(name) == asciiLowercased(kHiddenContentType))
                continue;
            // Drops the hidden header and puts the original multipart type back in place of the
            // octet-stream substitute.
            const bool restored = hidden && asciiLowercased(name) == "content-type";
            recordedRequest.headers.emplace_back(name, restored ? request.get_header_value(kHiddenContentType)
                                                                : value);
        }
        return recordedRequest;
    }

    /// Records the request, reading its body through `reader` when there is one, and answers.
    void handle(const httplib::Request &request, httplib::Response &response,
                const httplib::ContentReader *reader)
    {
        RecordedRequest recordedRequest = recordHead(request);
        // Only the POST, PUT, PATCH and DELETE routes pass a reader.
        if (reader != nullptr) {
            bool discard = false;
            {
                std::lock_guard lock(mutex);
                // The flag is read once under the lock, so the possibly long body read runs
                // unlocked.
                discard = discardingRoutes.count({recordedRequest.method, recordedRequest.path}) > 0;
            }
            (*reader)([&recordedRequest, discard](const char *data, std::size_t length) {
                recordedRequest.bodyLength += length;
                if (!discard)
                    recordedRequest.body.append(data, length);
                return true;
            });
        } else {
            // GET and OPTIONS bodies were already read whole by the server.
            recordedRequest.body = request.body;
            recordedRequest.bodyLength = request.body.size();
        }

        Handler handler;
        {
            std::lock_guard lock(mutex);
            // The request is recorded before any handler runs, also for unscripted routes. The
            // handler is copied out so it runs unlocked and may itself call on() or requests()
            // without deadlock.
            recorded.push_back(recordedRequest);
            const auto found = routes.find({recordedRequest.method, recordedRequest.path});
            if (found != routes.end())
                handler = found->second;
        }
        const ScriptedResponse scripted =
            handler ? handler(recordedRequest)
                    : ScriptedResponse::json({{"detail", "stand-in: no such route"}}, 404);
        write(scripted, response);
    }

    void write(const ScriptedResponse &scripted, httplib::Response &response)
    {
        // The delay runs on the server thread before anything is set, and interruptWaits can end
        // it early.
        wait(scripted.delay);
        response.status = scripted.status;
        std::string contentType;
        // Content-Type is held back because set_content and the providers take the type as an
        // argument.
        for (const auto &[name, value] : scripted.headers) {
            if (asciiLowercased(name) == "content-type")
                contentType = value;
            else
                response.set_header(name, value);
        }
        if (!scripted.bodyFile.empty()) {
            serveFile(scripted, contentType, response);
            return;
        }
        // A nonzero chunkDelay sends the body chunked even when chunked is false.
        if (!scripted.chunked && scripted.chunkDelay.count() == 0) {
            // An empty body with no type sets no content, so the answer carries neither body nor
            // Content-Type.
            if (!scripted.body.empty() || !contentType.empty())
                response.set_content(scripted.body, contentType.c_str());
            return;
        }
        // The provider outlives this call, so the body is copied into shared ownership.
        auto body = std::make_shared<std::string>(scripted.body);
        // A chunkSize of 0 becomes 1, so the offset always advances.
        const std::size_t chunkSize = std::max<std::size_t>(1, scripted.chunkSize);
        const auto chunkDelay = scripted.chunkDelay;
        response.set_chunked_content_provider(
            contentType.empty() ? "application/octet-stream" : contentType,
            [this, body, chunkSize, chunkDelay](std::size_t offset, httplib::DataSink &sink) {
                if (offset >= body->size()) {
                    sink.done();
                    return true;
                }
                // The delay comes before every chunk but the first, and an interrupted wait ends
                // the answer. Example: a 10-byte body in chunks of 4 with a delay of 50 ms sends
                // 4, wait, 4, wait, 2, then done at offset 10.
                if (offset > 0 && !wait(chunkDelay))
                    return false;
                const std::size_t length = std::min(chunkSize, body->size() - offset);
                return sink.write(body->data() + offset, length);
            });
    }

    static void serveFile(const ScriptedResponse &scripted, const std::string &contentType,
                          httplib::Response &response)
    {
        // Shared ownership keeps the descriptor open while any copy of the provider lives.
        // ~ServedFile closes it.
        auto file = std::make_shared<ServedFile>();
        file->descriptor = ::open(scripted.bodyFile.c_str(), O_RDONLY | O_CLOEXEC);
        if (file->descriptor < 0)
            throw std::runtime_error("stand-in service cannot open " + scripted.bodyFile.string());
        file->size = static_cast<std::size_t>(std::filesystem::file_size(scripted.bodyFile));
        const std::string type = contentType.empty() ? "application/octet-stream" : contentType;
        // Without chunked, the file size becomes the Content-Length and the server asks for ranges
        // of it.
        if (!scripted.chunked) {
            response.set_content_provider(
                file->size, type, [file](std::size_t offset, std::size_t length, httplib::DataSink &sink) {
                    return file->writeTo(sink, offset, length);
                });
            return;
        }
        response.set_chunked_content_provider(type, [file](std::size_t offset, httplib::DataSink &sink) {
            if (offset >= file->size) {
                sink.done();
                return true;
            }
            // Asks for the whole rest, but writeTo caps each call at 64 KiB.
            return file->writeTo(sink, offset, file->size - offset);
        });
    }
};

// The lambdas hold a raw Impl pointer. It stays valid because the destructor stops the server and
// joins the thread while m_impl still lives.
StandInService::StandInService()
    : m_impl(std::make_unique<Impl>())
{
    Impl *impl = m_impl.get();
    auto handler = [impl](const httplib::Request &request, httplib::Response &response) {
        impl->handle(request, response, nullptr);
    };
    auto reading = [impl](const httplib::Request &request, httplib::Response &response,
                          const httplib::ContentReader &reader) { impl->handle(request, response, &reader); };
    // Pre-routing runs before the body is read, in time to hide the multipart type.
    impl->server.set_pre_routing_handler(&hideMultipartType);
    // Without it, an answer's head and body wait on the client's delayed acknowledgement.
    impl->server.set_tcp_nodelay(true);
    // The ".*" pattern matches every path, so the real routing happens in Impl::routes.
    impl->server.Get(".*", handler);
    impl->server.Post(".*", reading);
    impl->server.Put(".*", reading);
    impl->server.Patch(".*", reading);
    impl->server.Delete(".*", reading);
    impl->server.Options(".*", handler);
    impl->port = impl->server.bind_to_any_port("127.0.0.1");
    if (impl->port <= 0)
        throw std::runtime_error("stand-in service could not bind a port");
    impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
    // Polls until the server listens, so tests may send requests as soon as the constructor
    // returns.
    while (!impl->server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

StandInService::~StandInService()
{
    // Waits are interrupted first, so delayed answers and slow chunks end and stop and join need
    // not sit out their full durations.
    interruptWaits();
    m_impl->server.stop();
    if (m_impl->thread.joinable())
        m_impl->thread.join();
}

int StandInService::port() const
{
    return m_impl->port;
}

std::string StandInService::rootURL() const
{
    return "http://127.0.0.1:" + std::to_string(m_impl->port);
}

std::string StandInService::baseURL() const
{
    return rootURL() + "/api/v1";
}

void StandInService::on(std::string method, std::string path, ScriptedResponse response)
{
    // Every request of the route gets a copy of the same response.
    on(std::move(method), std::move(path), [response](const RecordedRequest &) { return response; });
}

void StandInService::on(std::string method, std::string path, Handler handler)
{
    std::lock_guard lock(m_impl->mutex);
    // A second registration for the same method and path replaces the first.
    m_impl->routes[{std::move(method), std::move(path)}] = std::move(handler);
}

void StandInService::onDiscardingBody(std::string method, std::string path, ScriptedResponse response)
{
    {
        std::lock_guard lock(m_impl->mutex);
        // Copies are taken because method and path are moved into on() below.
        m_impl->discardingRoutes.insert({method, path});
    }
    on(std::move(method), std::move(path), std::move(response));
}

void StandInService::onSequence(std::string method, std::string path, std::vector<ScriptedResponse> responses)
{
    // The counter has its own mutex because the handler is copied into routes and can run on
    // several server threads at once.
    auto state = std::make_shared<std::pair<std::mutex, std::size_t>>();
    auto shared = std::make_shared<std::vector<ScriptedResponse>>(std::move(responses));
    on(std::move(method), std::move(path), [state, shared](const RecordedRequest &) {
        std::lock_guard lock(state->first);
        // The index stops at the last response. With three responses, requests 1 to 3 get 0, 1 and
        // 2, and the fourth and later get 2 again.
        const std::size_t index = std::min(state->second, shared->size() - 1);
        ++state->second;
        return (*shared)[index];
    });
}

std::vector<RecordedRequest> StandInService::requests() const
{
    std::lock_guard lock(m_impl->mutex);
    // Returns a copy, so the test can inspect it while the server keeps recording.
    return m_impl->recorded;
}

std::size_t StandInService::requestCount() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->recorded.size();
}

std::size_t StandInService::requestCount(std::string_view method, std::string_view path) const
{
    std::lock_guard lock(m_impl->mutex);
    // Compares method and path exactly, with the path as sent and without its query.
    return static_cast<std::size_t>(
        std::count_if(m_impl->recorded.begin(), m_impl->recorded.end(),
                      [&](const auto &r) { return r.method == method && r.path == path; }));
}

RecordedRequest StandInService::lastRequest() const
{
    std::lock_guard lock(m_impl->mutex);
    // Throws rather than returning an empty record when nothing has arrived.
    if (m_impl->recorded.empty())
        throw std::runtime_error("stand-in service received no request");
    return m_impl->recorded.back();
}

void StandInService::clearRequests()
{
    std::lock_guard lock(m_impl->mutex);
    // Only the records are cleared; routes stay registered.
    m_impl->recorded.clear();
}

void StandInService::interruptWaits()
{
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->interrupted = true;
    }
    m_impl->wakeUp.notify_all();
}

} // namespace brannoway::testing
