#include "StandInService.h"

#include <httplib.h>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <set>
#include <stdexcept>
#include <thread>

namespace brannoway::testing {

namespace {

std::string lowered(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

} // namespace

std::optional<std::string> RecordedRequest::header(std::string_view name) const
{
    for (const auto &[field, value] : headers) {
        if (lowered(field) == lowered(name))
            return value;
    }
    return std::nullopt;
}

std::size_t RecordedRequest::headerCount(std::string_view name) const
{
    return static_cast<std::size_t>(std::count_if(headers.begin(), headers.end(),
                                                  [&](const auto &field) { return lowered(field.first) == lowered(name); }));
}

std::vector<std::string> RecordedRequest::applicationHeaderNames() const
{
    static const std::set<std::string> kTransportHeaders = {"host", "accept-encoding", "content-length",
                                                            "remote_addr", "remote_port", "local_addr",
                                                            "local_port", "user-agent", "transfer-encoding"};
    std::set<std::string> names;
    for (const auto &field : headers) {
        const std::string name = lowered(field.first);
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
    ScriptedResponse response;
    response.status = status;
    return response;
}

ScriptedResponse &ScriptedResponse::withHeader(std::string name, std::string value)
{
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

struct StandInService::Impl
{
    httplib::Server server;
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    std::condition_variable wakeUp;
    bool interrupted = false;
    std::map<std::pair<std::string, std::string>, Handler> routes;
    std::vector<RecordedRequest> recorded;

    /// Sleeps for `duration` unless the service is interrupted first; returns false then.
    bool wait(std::chrono::milliseconds duration)
    {
        if (duration.count() <= 0)
            return true;
        std::unique_lock lock(mutex);
        return !wakeUp.wait_for(lock, duration, [this] { return interrupted; });
    }

    void handle(const httplib::Request &request, httplib::Response &response)
    {
        RecordedRequest recordedRequest;
        recordedRequest.method = request.method;
        const std::string &target = request.target;
        const auto question = target.find('?');
        recordedRequest.path = target.substr(0, question);
        recordedRequest.rawQuery = question == std::string::npos ? std::string() : target.substr(question + 1);
        for (const auto &[name, value] : request.headers)
            recordedRequest.headers.emplace_back(name, value);
        recordedRequest.body = request.body;

        Handler handler;
        {
            std::lock_guard lock(mutex);
            recorded.push_back(recordedRequest);
            const auto found = routes.find({recordedRequest.method, recordedRequest.path});
            if (found != routes.end())
                handler = found->second;
        }
        const ScriptedResponse scripted = handler ? handler(recordedRequest)
                                                  : ScriptedResponse::json({{"detail", "stand-in: no such route"}}, 404);
        write(scripted, response);
    }

    void write(const ScriptedResponse &scripted, httplib::Response &response)
    {
        wait(scripted.delay);
        response.status = scripted.status;
        std::string contentType;
        for (const auto &[name, value] : scripted.headers) {
            if (lowered(name) == "content-type")
                contentType = value;
            else
                response.set_header(name, value);
        }
        if (!scripted.chunked && scripted.chunkDelay.count() == 0) {
            if (!scripted.body.empty() || !contentType.empty())
                response.set_content(scripted.body, contentType.c_str());
            return;
        }
        auto body = std::make_shared<std::string>(scripted.body);
        const std::size_t chunkSize = std::max<std::size_t>(1, scripted.chunkSize);
        const auto chunkDelay = scripted.chunkDelay;
        response.set_chunked_content_provider(
            contentType.empty() ? "application/octet-stream" : contentType,
            [this, body, chunkSize, chunkDelay](std::size_t offset, httplib::DataSink &sink) {
                if (offset >= body->size()) {
                    sink.done();
                    return true;
                }
                if (offset > 0 && !wait(chunkDelay))
                    return false;
                const std::size_t length = std::min(chunkSize, body->size() - offset);
                return sink.write(body->data() + offset, length);
            });
    }
};

StandInService::StandInService()
    : m_impl(std::make_unique<Impl>())
{
    Impl *impl = m_impl.get();
    auto handler = [impl](const httplib::Request &request, httplib::Response &response) { impl->handle(request, response); };
    impl->server.Get(".*", handler);
    impl->server.Post(".*", handler);
    impl->server.Put(".*", handler);
    impl->server.Patch(".*", handler);
    impl->server.Delete(".*", handler);
    impl->server.Options(".*", handler);
    impl->port = impl->server.bind_to_any_port("127.0.0.1");
    if (impl->port <= 0)
        throw std::runtime_error("stand-in service could not bind a port");
    impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
    while (!impl->server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

StandInService::~StandInService()
{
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
    on(std::move(method), std::move(path), [response](const RecordedRequest &) { return response; });
}

void StandInService::on(std::string method, std::string path, Handler handler)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->routes[{std::move(method), std::move(path)}] = std::move(handler);
}

void StandInService::onSequence(std::string method, std::string path, std::vector<ScriptedResponse> responses)
{
    auto state = std::make_shared<std::pair<std::mutex, std::size_t>>();
    auto shared = std::make_shared<std::vector<ScriptedResponse>>(std::move(responses));
    on(std::move(method), std::move(path), [state, shared](const RecordedRequest &) {
        std::lock_guard lock(state->first);
        const std::size_t index = std::min(state->second, shared->size() - 1);
        ++state->second;
        return (*shared)[index];
    });
}

std::vector<RecordedRequest> StandInService::requests() const
{
    std::lock_guard lock(m_impl->mutex);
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
    return static_cast<std::size_t>(std::count_if(m_impl->recorded.begin(), m_impl->recorded.end(), [&](const auto &r) {
        return r.method == method && r.path == path;
    }));
}

RecordedRequest StandInService::lastRequest() const
{
    std::lock_guard lock(m_impl->mutex);
    if (m_impl->recorded.empty())
        throw std::runtime_error("stand-in service received no request");
    return m_impl->recorded.back();
}

void StandInService::clearRequests()
{
    std::lock_guard lock(m_impl->mutex);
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
