#pragma once

#include "Brannoway/client/EnterpriseAPIConfiguration.h"
#include "Brannoway/client/EnterpriseHTTPResponse.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace brannoway {

/// One HTTP request, ready to go on the wire.
struct EnterprisePreparedRequest
{
    std::string url;
    EnterpriseHTTPMethod method = EnterpriseHTTPMethod::Get;
    /// Header fields in the order they are set; a later field replaces an earlier one of the
    /// same name (compared without regard to case).
    std::vector<std::pair<std::string, std::string>> headers;
    /// A body held in memory.
    std::optional<std::string> body;
    /// A body streamed from elsewhere: `read(buffer, capacity)` returns the bytes written,
    /// 0 at the end; exactly `streamedLength` bytes are announced and must be delivered.
    std::function<std::size_t(char *, std::size_t)> read;
    std::int64_t streamedLength = 0;
    /// Starts a streamed body over from its first byte; libcurl asks for it when it must
    /// resend on a new connection (a reused one closed by the peer). Without it such a
    /// resend fails as a transport error.
    std::function<bool()> rewind;

    /// Sets a header field, replacing any field of the same name.
    void setHeader(std::string name, std::string value);
};

/// Receives an answer as it arrives. Either callback may throw to end the transfer; the
/// exception then leaves `EnterpriseTransport::execute`.
class EnterpriseResponseSink
{
public:
    virtual ~EnterpriseResponseSink() = default;
    /// The status and headers of the final answer, before any body byte.
    virtual void onHead(const EnterpriseHTTPResponse &response) = 0;
    /// Body bytes, decoded when the answer was compressed.
    virtual void onData(const char *data, std::size_t length) = 0;
};

/// The one HTTP session of the application on libcurl: nothing persisted, no cookie
/// engine, no cache, no credentials, redirects never followed, TLS verification always on,
/// gzip and deflate accepted, 30 s idle and 120 s whole-transfer time-outs. Connections are
/// shared between requests (and nothing else). A stop request ends a transfer at once.
class EnterpriseTransport
{
public:
    EnterpriseTransport();
    ~EnterpriseTransport();
    EnterpriseTransport(const EnterpriseTransport &) = delete;
    EnterpriseTransport &operator=(const EnterpriseTransport &) = delete;

    /// Checks every header name and value (no CR, LF or NUL, names are tokens), then sends.
    /// Throws `EnterpriseAPIError::invalidResponse` for a bad header, `CancellationError` on a
    /// stop request, `EnterpriseTransportError` for failures below HTTP, or what the sink threw.
    EnterpriseHTTPResponse execute(const EnterprisePreparedRequest &request, EnterpriseResponseSink &sink,
                                   std::stop_token stop) const;

    static constexpr long kIdleTimeoutSeconds = 30;
    static constexpr long kTransferTimeoutSeconds = 120;
    static constexpr long kConnectionsPerHost = 4;

private:
    struct Shared;
    std::unique_ptr<Shared> m_shared;
};

/// True for a header name made of token characters and a value without CR, LF or NUL.
bool enterpriseIsSafeHeader(std::string_view name, std::string_view value);

} // namespace brannoway
