/*
 * Issues the three contract-review requests. Each one builds a Call, performs it on the client
 * with the caller's stop token, and decodes the raw body with the strict contract wire decoder.
 * Decoding errors and request failures propagate to the caller. Nothing here compares the answer
 * with the request that produced it.
 */
#include "EnterpriseContractReviewCalls.h"

#include "Brannoway/client/EmptyJSON.h"
#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/client/EnterprisePathSegment.h"
#include "Brannoway/contractreview/EnterpriseContractWireDecoder.h"

namespace brannoway {

EnterpriseContractPracticeProfile contractPracticeProfile(const EnterpriseAPIClient &client,
                                                          const std::string &sessionJTI, std::stop_token stop)
{
    // A GET request with no parameters. The session JTI is set on the call before it is performed.
    EnterpriseAPIClient::Call call =
        EnterpriseAPIClient::makeCall("/qa/practice-profile/current", EnterpriseHTTPMethod::Get, {});
    call.sessionJTI = sessionJTI;
    const EnterpriseBoundedResponse answer = client.performRaw(call, stop);
    return EnterpriseContractWireDecoder::decode<EnterpriseContractPracticeProfile>(answer.body);
}

EnterpriseContractAnalysis contractAnalysis(const EnterpriseAPIClient &client,
                                            const EnterpriseContractReviewRequest &request,
                                            const std::string &sessionJTI, std::stop_token stop)
{
    const nlohmann::json body = request.encode();
    // The contract ID passes through `enterpriseEncodedPathSegment` before it is joined into the
    // path, and the request's own encoding becomes the POST body.
    const std::string path = "/contracts/" + enterpriseEncodedPathSegment(request.contractID) + "/analyze";
    const EnterpriseAPIClient::Call call =
        client.jsonCall(path, EnterpriseHTTPMethod::Post, {}, body, sessionJTI, {});
    const EnterpriseBoundedResponse answer = client.performRaw(call, stop);
    return EnterpriseContractWireDecoder::decode<EnterpriseContractAnalysis>(answer.body);
}

EnterpriseContractAnalysis plainContractAnalysis(const EnterpriseAPIClient &client,
                                                 const std::string &contractID, std::int64_t expectedVersion,
                                                 const std::string &sessionJTI, std::stop_token stop)
{
    const std::string path = "/contracts/" + enterpriseEncodedPathSegment(contractID) + "/analyze";
    // The expected version travels as the `expected_contract_version` parameter in decimal (for
    // example 7 becomes "7"), and the body is the empty JSON object.
    const EnterpriseAPIClient::Call call = client.jsonCall(
        path, EnterpriseHTTPMethod::Post, {{"expected_contract_version", std::to_string(expectedVersion)}},
        EmptyJSON{}.encode(), sessionJTI, {});
    const EnterpriseBoundedResponse answer = client.performRaw(call, stop);
    return EnterpriseContractWireDecoder::decode<EnterpriseContractAnalysis>(answer.body);
}

} // namespace brannoway
