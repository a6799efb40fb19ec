#pragma once

#include "Brannoway/client/EnterpriseAPIConfiguration.h"
#include "Brannoway/client/EnterpriseDownloadedFile.h"
#include "Brannoway/client/EnterpriseHTTPResponse.h"
#include "Brannoway/client/EnterpriseRequestGate.h"
#include "Brannoway/client/EnterpriseTransport.h"
#include "Brannoway/client/JSONValue.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/support/Cancellation.h"
#include "Brannoway/support/StrictJson.h"
#include "Brannoway/support/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace brannoway {

/// The result of calls that ignore the body of a successful answer.
struct EmptyResponse
{
};

/// A body sent as it is, with its content type.
struct EnterpriseRawBody
{
    std::string bytes;
    std::string contentType;
};

/// A successful answer read under a byte limit.
struct EnterpriseBoundedResponse
{
    EnterpriseHTTPResponse response;
    std::string body;
};

/// Returns the device identifier; may be called from any thread; throws on failure.
using EnterpriseDeviceIDProvider = std::function<std::string()>;

/// How the records of an answer are read: `T::decode`, a JSON array of them, or any JSON.
template <typename T> struct EnterpriseResponseDecoder
{
    static T decode(const nlohmann::json &json) { return T::decode(json, CodingPath{}); }
    static T decodeAt(const nlohmann::json &json, const CodingPath &path) { return T::decode(json, path); }
};

template <typename T> struct EnterpriseResponseDecoder<std::vector<T>>
{
    static std::vector<T> decode(const nlohmann::json &json) { return decodeAt(json, CodingPath{}); }
    static std::vector<T> decodeAt(const nlohmann::json &json, const CodingPath &path)
    {
        return readList(json, path, [](const nlohmann::json &element, const CodingPath &elementPath) {
            return EnterpriseResponseDecoder<T>::decodeAt(element, elementPath);
        });
    }
};

template <> struct EnterpriseResponseDecoder<JSONValue>
{
    static JSONValue decode(const nlohmann::json &json) { return JSONValue::decode(json); }
    static JSONValue decodeAt(const nlohmann::json &json, const CodingPath &path)
    {
        return JSONValue::decode(json, path);
    }
};

/// The only road from the application to the service. Copies share one transport (and its
/// connections) and one request gate, so every copy is the same client. Calls block, may
/// run on any thread at once, and end with `CancellationError` when `stop` is requested.
class EnterpriseAPIClient
{
public:
    static constexpr std::int64_t kMaximumJSONResponseBytes = 4'194'304;
    static constexpr std::int64_t kMaximumErrorResponseBytes = 16'384;
    static constexpr std::int64_t kMaximumDownloadBytes = 52'428'800;

    struct Options
    {
        std::optional<std::filesystem::path> uploadTemporaryRoot{};
        std::optional<std::filesystem::path> downloadTemporaryRoot{};
        /// Without one, every call that sends a device identifier fails with
        /// `invalidResponse`. The application passes `enterpriseKeychainDeviceID`.
        EnterpriseDeviceIDProvider deviceIDProvider{};
    };

    /// Everything `perform` may put into one request.
    struct Call
    {
        std::string path;
        EnterpriseHTTPMethod method = EnterpriseHTTPMethod::Get;
        std::vector<URLQueryItem> query;
        std::optional<std::string> body;
        std::optional<std::string> contentType;
        std::optional<std::string> sessionJTI;
        std::optional<std::string> stepUpGrant;
        std::vector<std::pair<std::string, std::string>> additionalHeaders;
    };

    explicit EnterpriseAPIClient(EnterpriseAPIConfiguration configuration);
    EnterpriseAPIClient(EnterpriseAPIConfiguration configuration, Options options);

    [[nodiscard]] const EnterpriseAPIConfiguration &configuration() const { return m_configuration; }
    [[nodiscard]] const Options &options() const { return m_options; }
    [[nodiscard]] EnterpriseRequestGate &requestGate() const { return *m_gate; }
    [[nodiscard]] const EnterpriseTransport &transport() const { return *m_transport; }

    /// Builds the request of a call: URL, identity (when a session is given), transport
    /// rule, "Accept", content type, step-up grant, extra headers, body. Nothing is sent.
    [[nodiscard]] EnterprisePreparedRequest prepare(const Call &call) const;

    /// Takes a permit, sends, reads the answer under `successMaximumBytes` (status 200-299)
    /// or `errorMaximumBytes` (other statuses), gives the permit back and validates.
    EnterpriseBoundedResponse boundedResponse(const EnterprisePreparedRequest &request,
                                              std::int64_t successMaximumBytes,
                                              std::int64_t errorMaximumBytes,
                                              std::stop_token stop = {}) const;

    /// Success for a status in 200-299; otherwise the error the answer stands for.
    static const EnterpriseHTTPResponse &validatedResponse(std::string_view body,
                                                           const EnterpriseHTTPResponse &response);

    /// Prepares and sends a call with the JSON limits; returns the successful answer.
    EnterpriseBoundedResponse performRaw(const Call &call, std::stop_token stop = {}) const;

    /// `performRaw`, then the body decoded as `T` (ignored for `EmptyResponse`).
    template <typename T> T perform(const Call &call, std::stop_token stop = {}) const
    {
        return decodeAnswer<T>(performRaw(call, stop));
    }

    template <typename T>
    T get(std::string path, std::vector<URLQueryItem> query, std::string sessionJTI,
          std::stop_token stop = {}) const
    {
        return send<T>(std::move(path), EnterpriseHTTPMethod::Get, std::move(query), std::move(sessionJTI),
                       stop);
    }

    /// A call without a body, always with the session's identity.
    template <typename T>
    T send(std::string path, EnterpriseHTTPMethod method, std::vector<URLQueryItem> query,
           std::string sessionJTI, std::stop_token stop = {}) const
    {
        Call call = makeCall(std::move(path), method, std::move(query));
        call.sessionJTI = std::move(sessionJTI);
        return perform<T>(call, stop);
    }

    /// A call with a JSON body. The only extra header admitted is "Idempotency-Key" (any
    /// letter case, once), whose value must pass the idempotency-key check.
    template <typename T>
    T sendJSON(std::string path, EnterpriseHTTPMethod method, std::vector<URLQueryItem> query,
               const nlohmann::json &json, std::optional<std::string> sessionJTI,
               std::vector<std::pair<std::string, std::string>> additionalHeaders = {},
               std::stop_token stop = {}) const
    {
        return perform<T>(jsonCall(std::move(path), method, std::move(query), json, std::move(sessionJTI),
                                   std::move(additionalHeaders)),
                          stop);
    }

    /// A call whose body goes out unchanged with its content type.
    template <typename T>
    T sendBody(std::string path, EnterpriseHTTPMethod method, std::vector<URLQueryItem> query,
               EnterpriseRawBody body, std::optional<std::string> sessionJTI, std::stop_token stop = {}) const
    {
        Call call = makeCall(std::move(path), method, std::move(query));
        call.body = std::move(body.bytes);
        call.contentType = std::move(body.contentType);
        call.sessionJTI = std::move(sessionJTI);
        return perform<T>(call, stop);
    }

    void discard(std::string path, EnterpriseHTTPMethod method, std::vector<URLQueryItem> query,
                 std::string sessionJTI, std::stop_token stop = {}) const;
    void discardJSON(std::string path, EnterpriseHTTPMethod method, std::vector<URLQueryItem> query,
                     const nlohmann::json &json, std::string sessionJTI, std::stop_token stop = {}) const;

    /// One request; a list longer than `maximumItems` is `listLimitExceeded`.
    template <typename T>
    std::vector<T> getList(std::string path, std::vector<URLQueryItem> query, std::int64_t maximumItems,
                           std::string sessionJTI, std::stop_token stop = {}) const
    {
        if (maximumItems < 1)
            throw EnterpriseAPIError::invalidResponse();
        std::vector<T> items = send<std::vector<T>>(std::move(path), EnterpriseHTTPMethod::Get,
                                                    std::move(query), std::move(sessionJTI), stop);
        if (static_cast<std::int64_t>(items.size()) > maximumItems)
            throw EnterpriseAPIError::listLimitExceeded(maximumItems);
        return items;
    }

    /// Reads a list page by page ("limit", "offset"), keeps the first record of each
    /// trimmed key (keys in other Unicode normal forms count as the same), and at the
    /// ceiling probes for one more record.
    template <typename T>
    std::vector<T> getOffsetPages(const std::string &path, std::int64_t pageSize, std::int64_t maximumItems,
                                  const std::string &sessionJTI,
                                  const std::function<std::string(const T &)> &stableKey,
                                  std::stop_token stop = {}) const
    {
        if (pageSize < 1 || pageSize > 200 || maximumItems < pageSize)
            throw EnterpriseAPIError::invalidResponse();
        std::vector<T> result;
        result.reserve(static_cast<std::size_t>(std::min(3 * pageSize, maximumItems)));
        std::set<std::string> seen;
        for (std::int64_t offset = 0; offset < maximumItems; offset += pageSize) {
            throwIfStopRequested(stop);
            const std::int64_t limit = std::min(pageSize, maximumItems - offset);
            std::vector<T> page = get<std::vector<T>>(path, pageQuery(limit, offset), sessionJTI, stop);
            throwIfStopRequested(stop);
            if (static_cast<std::int64_t>(page.size()) > limit)
                throw EnterpriseAPIError::invalidResponse();
            const bool ended = static_cast<std::int64_t>(page.size()) < limit;
            for (T &record : page) {
                std::string key = text::trimmed(stableKey(record));
                if (key.empty())
                    throw EnterpriseAPIError::invalidResponse();
                // Keys compare by canonical equivalence.
                if (seen.insert(text::nfc(key)).second)
                    result.push_back(std::move(record));
            }
            if (ended)
                return result;
            if (maximumItems - offset <= pageSize)
                break;
        }
        throwIfStopRequested(stop);
        const std::vector<T> probe = get<std::vector<T>>(path, pageQuery(1, maximumItems), sessionJTI, stop);
        throwIfStopRequested(stop);
        if (probe.size() > 1)
            throw EnterpriseAPIError::invalidResponse();
        if (probe.size() == 1)
            throw EnterpriseAPIError::listLimitExceeded(maximumItems);
        return result;
    }

    /// Sends a local file and text fields as multipart/form-data with the session's identity.
    /// The body is written to a private task folder first and streamed from there with its
    /// exact length; the folder is removed on every exit. Throws `EnterpriseMultipartError`
    /// before anything is sent, then the errors of `boundedResponse`.
    template <typename T>
    T upload(const std::string &path, const std::filesystem::path &fileURL, const std::string &fileField,
             const std::map<std::string, std::string> &fields, const std::string &sessionJTI,
             std::stop_token stop = {}) const
    {
        return decodeAnswer<T>(uploadRaw(path, fileURL, fileField, fields, sessionJTI, stop));
    }
    EnterpriseBoundedResponse uploadRaw(const std::string &path, const std::filesystem::path &fileURL,
                                        const std::string &fileField,
                                        const std::map<std::string, std::string> &fields,
                                        const std::string &sessionJTI, std::stop_token stop = {}) const;

    /// The fields as a percent-encoded query text ("a=1&b=x%20y"), in name order.
    static std::string formBody(const std::map<std::string, std::string> &fields);

    /// Streams an answer into a 0600 file in a private task folder of its own, refusing more
    /// than `maximumBytes` while bytes arrive. A required media type or disposition must
    /// match the answer's type; `requiresNoStore` demands the "no-store" directive. Nothing of
    /// a failed download remains on disk.
    EnterpriseDownloadedFile download(const std::string &path, const std::vector<URLQueryItem> &query,
                                      std::int64_t maximumBytes,
                                      const std::optional<std::string> &requiredMediaType,
                                      const std::optional<std::string> &requiredDisposition,
                                      bool requiresNoStore, const std::string &sessionJTI,
                                      std::stop_token stop = {}) const;

    /// A call without a body whose answer is always decoded (an empty body is `invalidResponse`).
    template <typename T>
    T sendWithoutBody(std::string path, EnterpriseHTTPMethod method, std::vector<URLQueryItem> query,
                      std::string sessionJTI, std::stop_token stop = {}) const
    {
        static_assert(!std::is_same_v<T, EmptyResponse>, "sendWithoutBody always decodes its answer");
        return send<T>(std::move(path), method, std::move(query), std::move(sessionJTI), stop);
    }

    /// The call of a JSON body, with the header rule of `sendJSON`; nothing is sent.
    [[nodiscard]] Call jsonCall(std::string path, EnterpriseHTTPMethod method,
                                std::vector<URLQueryItem> query, const nlohmann::json &json,
                                std::optional<std::string> sessionJTI,
                                std::vector<std::pair<std::string, std::string>> additionalHeaders) const;

    static std::vector<URLQueryItem> pageQuery(std::int64_t limit, std::int64_t offset);
    static Call makeCall(std::string path, EnterpriseHTTPMethod method, std::vector<URLQueryItem> query)
    {
        Call call;
        call.path = std::move(path);
        call.method = method;
        call.query = std::move(query);
        return call;
    }

private:
    /// A successful answer's body as `T`: nothing read for `EmptyResponse`, else JSON that must
    /// not be empty (an empty body is `EnterpriseAPIError::invalidResponse`).
    template <typename T> static T decodeAnswer(const EnterpriseBoundedResponse &answer)
    {
        if constexpr (std::is_same_v<T, EmptyResponse>) {
            return EmptyResponse{};
        } else {
            if (answer.body.empty())
                throw EnterpriseAPIError::invalidResponse();
            return EnterpriseResponseDecoder<T>::decode(parseJson(answer.body));
        }
    }

    EnterpriseAPIConfiguration m_configuration;
    Options m_options;
    std::shared_ptr<EnterpriseTransport> m_transport;
    std::shared_ptr<EnterpriseRequestGate> m_gate;
};

} // namespace brannoway
