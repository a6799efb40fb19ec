#pragma once

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brannoway::testing {

/// One request as the stand-in service received it.
struct RecordedRequest
{
    std::string method;
    std::string path;     ///< as sent, still percent-encoded
    std::string rawQuery; ///< as sent, without "?"
    std::vector<std::pair<std::string, std::string>> headers;
    /// The body as received, byte for byte (multipart bodies included); empty on a route
    /// that discards bodies.
    std::string body;
    /// How many body bytes arrived, also on a route that discards them.
    std::size_t bodyLength = 0;

    [[nodiscard]] std::optional<std::string> header(std::string_view name) const;
    [[nodiscard]] std::size_t headerCount(std::string_view name) const;
    /// Header names in lower case, sorted, without the ones any HTTP client adds.
    [[nodiscard]] std::vector<std::string> applicationHeaderNames() const;
    [[nodiscard]] nlohmann::json json() const { return nlohmann::json::parse(body); }
};

/// What the stand-in service answers.
struct ScriptedResponse
{
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    /// Wait before answering.
    std::chrono::milliseconds delay{0};
    /// Send the body chunked, without a Content-Length.
    bool chunked = false;
    std::size_t chunkSize = 64 * 1024;
    /// Wait between chunks (a slow answer); implies `chunked`.
    std::chrono::milliseconds chunkDelay{0};
    /// When set, the body is this file's content, read as it is sent (with a Content-Length,
    /// or chunked when `chunked`), so large answers are never held in memory.
    std::filesystem::path bodyFile;

    static ScriptedResponse json(const nlohmann::json &body, int status = 200);
    static ScriptedResponse text(std::string body, int status = 200, std::string contentType = "text/plain");
    static ScriptedResponse empty(int status = 204);
    ScriptedResponse &withHeader(std::string name, std::string value);
};

using Handler = std::function<ScriptedResponse(const RecordedRequest &)>;

/// A scripted HTTP server on 127.0.0.1 (port chosen by the system) standing in for the
/// service. Tests register answers per method and path (the path as sent, query
/// excluded); anything unscripted gets a 404. Every request is recorded.
class StandInService
{
public:
    StandInService();
    ~StandInService();
    StandInService(const StandInService &) = delete;
    StandInService &operator=(const StandInService &) = delete;

    [[nodiscard]] int port() const;
    /// "http://127.0.0.1:<port>/api/v1"
    [[nodiscard]] std::string baseURL() const;
    /// "http://127.0.0.1:<port>"
    [[nodiscard]] std::string rootURL() const;

    void on(std::string method, std::string path, ScriptedResponse response);
    void on(std::string method, std::string path, Handler handler);
    /// Answers successive requests of a route with the given responses in turn; the last repeats.
    /// A route whose request bodies are counted (`bodyLength`) but not kept, for large uploads.
    void onDiscardingBody(std::string method, std::string path, ScriptedResponse response);
    void onSequence(std::string method, std::string path, std::vector<ScriptedResponse> responses);

    [[nodiscard]] std::vector<RecordedRequest> requests() const;
    [[nodiscard]] std::size_t requestCount() const;
    [[nodiscard]] std::size_t requestCount(std::string_view method, std::string_view path) const;
    [[nodiscard]] RecordedRequest lastRequest() const;
    void clearRequests();

    /// Ends every wait of the service at once (slow answers finish early).
    void interruptWaits();

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace brannoway::testing
