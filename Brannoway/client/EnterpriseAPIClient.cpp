/*
 * Turns a call description into an HTTP request, runs it through a shared gate and transport, and
 * turns failed answers into typed errors. prepare assembles the URL and headers and checks each
 * optional header. boundedResponse waits for a permit, streams the answer through BoundedSink
 * under a byte limit chosen by status, releases the permit, then hands the body to
 * validatedResponse. jsonCall builds the JSON body and allows at most one idempotency key as an
 * extra header; discard, discardJSON and pageQuery are thin wrappers.
 */
#include "EnterpriseAPIClient.h"

#include "Brannoway/client/EnterpriseIdempotencyKey.h"
#include "Brannoway/client/EnterpriseNativeTransport.h"
#include "Brannoway/client/EnterpriseServerError.h"
#include "Brannoway/errors/EnterpriseResponseSchema.h"

namespace brannoway {

namespace {

constexpr std::string_view kIdempotencyHeader = "Idempotency-Key";
constexpr std::string_view kStepUpHeader = "X-Step-Up-Grant";

/// Collects an answer's body under a byte limit chosen by its status.
class BoundedSink final : public EnterpriseResponseSink
{
public:
    BoundedSink(std::int64_t successMaximum, std::int64_t errorMaximum)
        : m_successMaximum(successMaximum)
        , m_errorMaximum(errorMaximum)
    {
    }

    void onHead(const EnterpriseHTTPResponse &response) override
    {
        // A 401 stops the transfer at the head, before any body is collected.
        if (response.status == 401)
            throw EnterpriseAPIError::unauthenticated();
        const bool success = response.status >= 200 && response.status <= 299;
        // A 2xx answer uses the success maximum; every other status uses the error maximum.
        m_limit = success ? m_successMaximum : m_errorMaximum;
        // A declared length counts decoded bytes only when the body is not encoded.
        const bool encoded = response.header("Content-Encoding").has_value();
        if (const auto declared = response.header("Content-Length"); declared && !encoded) {
            // stoll's invalid_argument and out_of_range, and reserve's length_error, all derive
            // from std::logic_error and land in the catch below.
            try {
                // Example: with a limit of 1000, a declared length of 1500 fails before any body
                // byte arrives, while 800 reserves 800 bytes up front.
                if (std::stoll(*declared) > m_limit)
                    throw EnterpriseAPIError::responseTooLarge(m_limit);
                m_body.reserve(static_cast<std::size_t>(std::stoll(*declared)));
            } catch (const std::logic_error &) {
                // An unreadable length is left to the transfer itself.
            }
        }
    }

    void onData(const char *data, std::size_t length) override
    {
        // Checked before appending, so the body never exceeds the limit. Example: with limit 100
        // and 90 bytes held, 20 more bytes give 110 and fail, leaving 90 kept.
        if (static_cast<std::int64_t>(m_body.size() + length) > m_limit)
            throw EnterpriseAPIError::responseTooLarge(m_limit);
        m_body.append(data, length);
    }

    std::string takeBody() { return std::move(m_body); }

private:
    std::int64_t m_successMaximum;
    std::int64_t m_errorMaximum;
    // Set by onHead; until then any data at all would exceed a limit of 0.
    std::int64_t m_limit = 0;
    std::string m_body;
};

bool isIdempotencyHeader(std::string_view name)
{
    // Both sides are ASCII-lowercased, so idempotency-key and IDEMPOTENCY-KEY both match.
    return text::asciiLowercased(name) == text::asciiLowercased(kIdempotencyHeader);
}

} // namespace

EnterpriseAPIClient::EnterpriseAPIClient(EnterpriseAPIConfiguration configuration)
    : EnterpriseAPIClient(std::move(configuration), Options{})
{
}

// The transport and the request gate are made once per client and held through shared pointers.
EnterpriseAPIClient::EnterpriseAPIClient(EnterpriseAPIConfiguration configuration, Options options)
    : m_configuration(std::move(configuration))
    , m_options(std::move(options))
    , m_transport(std::make_shared<EnterpriseTransport>())
    , m_gate(std::make_shared<EnterpriseRequestGate>())
{
}

EnterprisePreparedRequest EnterpriseAPIClient::prepare(const Call &call) const
{
    EnterprisePreparedRequest request;
    request.url = m_configuration.url(call.path, call.query);
    std::optional<EnterpriseNativeTransport> identity;
    // A call carrying a session JTI needs the device ID provider and fails with invalidResponse
    // without it; the provider is called before the URL's transport check.
    if (call.sessionJTI) {
        if (!m_options.deviceIDProvider)
            throw EnterpriseAPIError::invalidResponse();
        identity.emplace(m_options.deviceIDProvider(), call.sessionJTI);
    }
    EnterpriseAPIConfiguration::checkTransport(request.url);
    request.method = call.method;
    request.setHeader("Accept", "application/json");
    if (identity) {
        for (const auto &[name, value] : identity->headers())
            request.setHeader(name, value);
    }
    if (call.contentType)
        request.setHeader("Content-Type", *call.contentType);
    if (call.stepUpGrant) {
        // The grant must be an opaque identifier before it becomes the X-Step-Up-Grant header.
        if (!enterpriseIsOpaqueIdentifier(*call.stepUpGrant))
            throw EnterpriseAPIError::invalidResponse();
        request.setHeader(std::string(kStepUpHeader), *call.stepUpGrant);
    }
    // Extra headers are applied last; one failing header aborts the whole request.
    for (const auto &[name, value] : call.additionalHeaders) {
        if (!enterpriseIsSafeHeader(name, value))
            throw EnterpriseAPIError::invalidResponse();
        request.setHeader(name, value);
    }
    request.body = call.body;
    return request;
}

EnterpriseBoundedResponse EnterpriseAPIClient::boundedResponse(const EnterprisePreparedRequest &request,
                                                               std::int64_t successMaximumBytes,
                                                               std::int64_t errorMaximumBytes,
                                                               std::stop_token stop) const
{
    EnterpriseRequestPermit permit = m_gate->acquire(stop);
    BoundedSink sink(successMaximumBytes, errorMaximumBytes);
    EnterpriseHTTPResponse response = m_transport->execute(request, sink, stop);
    // Released as soon as the transfer ends, before validation and decoding, so these do not hold
    // the gate.
    permit.release();
    std::string body = sink.takeBody();
    // Throws for any non-2xx answer; the returned reference is not needed here.
    validatedResponse(body, response);
    return {std::move(response), std::move(body)};
}

const EnterpriseHTTPResponse &EnterpriseAPIClient::validatedResponse(std::string_view body,
                                                                     const EnterpriseHTTPResponse &response)
{
    if (response.status >= 200 && response.status <= 299)
        return response;
    if (response.status == 401)
        throw EnterpriseAPIError::unauthenticated();
    // Stays null when the body is not JSON, so the detail checks below are skipped.
    nlohmann::json json;
    try {
        json = parseJson(body);
    } catch (const DecodingError &) {
        // Not JSON: the failed answer's message says so.
    }
    if (json.is_object() && json.contains("detail")) {
        // Tried for every non-2xx status whose object has a detail key. Because the throw is
        // inside this try, the handler rethrows only the clearance kind; a DecodingError, or any
        // other EnterpriseAPIError from decoding, is dropped and the checks go on.
        try {
            EnterpriseVisualDLPClearanceRequired clearance =
                EnterpriseVisualDLPClearanceRequired::decode(json.at("detail"), CodingPath{}.key("detail"));
            throw EnterpriseAPIError::visualDLPClearanceRequired(std::move(clearance));
        } catch (const DecodingError &) {
        } catch (const EnterpriseAPIError &error) {
            if (error.kind() == EnterpriseAPIError::Case::VisualDLPClearanceRequired)
                throw;
        }
        // Only a 428 whose object has detail as its sole key, with a detail that decodes as a
        // challenge, becomes evidenceTextStepUpRequired; that throw passes the DecodingError
        // handler.
        if (response.status == 428) {
            try {
                enterpriseRequireExactResponseKeys(json, CodingPath{}, {"detail"});
                EnterpriseEvidenceTextStepUpChallenge challenge =
                    EnterpriseEvidenceTextStepUpChallenge::decode(json.at("detail"),
                                                                  CodingPath{}.key("detail"));
                throw EnterpriseAPIError::evidenceTextStepUpRequired(std::move(challenge));
            } catch (const DecodingError &) {
            }
        }
    }
    // Every remaining case, a non-JSON body included, becomes a server error with the status and a
    // message built from the answer.
    throw EnterpriseAPIError::server(response.status, enterpriseFailedAnswerMessage(response, body));
}

EnterpriseBoundedResponse EnterpriseAPIClient::performRaw(const Call &call, std::stop_token stop) const
{
    // A stop already requested ends the call before the request is prepared or a permit is
    // awaited.
    throwIfStopRequested(stop);
    const EnterprisePreparedRequest request = prepare(call);
    return boundedResponse(request, kMaximumJSONResponseBytes, kMaximumErrorResponseBytes, stop);
}

EnterpriseAPIClient::Call
EnterpriseAPIClient::jsonCall(std::string path, EnterpriseHTTPMethod method, std::vector<URLQueryItem> query,
                              const nlohmann::json &json, std::optional<std::string> sessionJTI,
                              std::vector<std::pair<std::string, std::string>> additionalHeaders) const
{
    // Only one "Idempotency-Key" may be added, under whatever letter case the caller wrote.
    for (const auto &[name, value] : additionalHeaders) {
        // Header names are checked before the count. Example: a single X-Trace header, or two
        // idempotency headers, fails with invalidResponse.
        if (!isIdempotencyHeader(name))
            throw EnterpriseAPIError::invalidResponse();
    }
    if (additionalHeaders.size() > 1)
        throw EnterpriseAPIError::invalidResponse();
    if (!additionalHeaders.empty())
        EnterpriseEntityDiligenceIdempotencyKey::validate(additionalHeaders.front().second);
    Call call = makeCall(std::move(path), method, std::move(query));
    try {
        // Compact output that keeps non-ASCII as UTF-8; the strict handler throws on invalid UTF-8
        // in a string, which becomes invalidResponse.
        call.body = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
    } catch (const nlohmann::json::exception &) {
        throw EnterpriseAPIError::invalidResponse();
    }
    call.contentType = "application/json";
    call.sessionJTI = std::move(sessionJTI);
    call.additionalHeaders = std::move(additionalHeaders);
    return call;
}

void EnterpriseAPIClient::discard(std::string path, EnterpriseHTTPMethod method,
                                  std::vector<URLQueryItem> query, std::string sessionJTI,
                                  std::stop_token stop) const
{
    // The answer is decoded as EmptyResponse and then dropped.
    send<EmptyResponse>(std::move(path), method, std::move(query), std::move(sessionJTI), stop);
}

void EnterpriseAPIClient::discardJSON(std::string path, EnterpriseHTTPMethod method,
                                      std::vector<URLQueryItem> query, const nlohmann::json &json,
                                      std::string sessionJTI, std::stop_token stop) const
{
    sendJSON<EmptyResponse>(std::move(path), method, std::move(query), json, std::move(sessionJTI), {}, stop);
}

std::vector<URLQueryItem> EnterpriseAPIClient::pageQuery(std::int64_t limit, std::int64_t offset)
{
    // Example: pageQuery(50, 100) gives limit=50 and offset=100, both as decimal text.
    return {{"limit", std::to_string(limit)}, {"offset", std::to_string(offset)}};
}

} // namespace brannoway
