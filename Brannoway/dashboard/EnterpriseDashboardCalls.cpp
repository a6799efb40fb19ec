/*
 * Probes the service's readiness with one GET that sends no identity, and decodes the JSON answer
 * into a health record.
 */
#include "EnterpriseDashboardCalls.h"

#include "Brannoway/client/EnterpriseAPIClient.h"

namespace brannoway {

namespace {

const std::string kReadinessPath = "/health/ready";

} // namespace

EnterpriseServiceHealth healthCheck(const EnterpriseAPIClient &client, std::stop_token stop)
{
    // A stop that was requested earlier throws before the request is built or sent.
    throwIfStopRequested(stop);
    EnterprisePreparedRequest request;
    request.url = client.configuration().serviceURL(kReadinessPath);
    // The URL's transport is checked before anything is sent.
    EnterpriseAPIConfiguration::checkTransport(request.url);
    request.method = EnterpriseHTTPMethod::Get;
    request.setHeader("Accept", "application/json");
    // The client's limits cap the size of both success and error bodies.
    const EnterpriseBoundedResponse answer =
        client.boundedResponse(request, EnterpriseAPIClient::kMaximumJSONResponseBytes,
                               EnterpriseAPIClient::kMaximumErrorResponseBytes, stop);
    // An empty body counts as an invalid response, even on success, so it never reaches the JSON
    // parser.
    if (answer.body.empty())
        throw EnterpriseAPIError::invalidResponse();
    return EnterpriseServiceHealth::decode(parseJson(answer.body));
}

} // namespace brannoway
