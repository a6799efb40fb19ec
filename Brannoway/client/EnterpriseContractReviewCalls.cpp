/*
 * Adds two contract-review calls to `EnterpriseAPIClient`. Each builds a `Call` carrying the
 * session's identity and sends it through `performRaw` under the JSON limits. Each then hands the
 * successful body to `EnterpriseContractWireDecoder`, not to the client's `decodeAnswer`.
 */
#include "EnterpriseAPIClient.h"

#include "Brannoway/client/EnterprisePathSegment.h"
#include "Brannoway/records/EnterpriseContractAnalysis.h"
#include "Brannoway/records/EnterpriseContractPracticeProfile.h"
#include "Brannoway/records/EnterpriseContractReviewRequest.h"
#include "Brannoway/records/EnterpriseContractWireDecoder.h"

namespace brannoway {

EnterpriseContractPracticeProfile EnterpriseAPIClient::contractPracticeProfile(const std::string &sessionJTI,
                                                                               std::stop_token stop) const
{
    Call call = makeCall("/qa/practice-profile/current", EnterpriseHTTPMethod::Get, {});
    call.sessionJTI = sessionJTI;
    const EnterpriseBoundedResponse answer = performRaw(call, stop);
    // `decodeAnswer` is bypassed, so its empty-body rule does not run here; the wire decoder alone
    // reads the body.
    return EnterpriseContractWireDecoder::decode<EnterpriseContractPracticeProfile>(answer.body);
}

EnterpriseContractAnalysis
EnterpriseAPIClient::contractAnalysis(const EnterpriseContractReviewRequest &request,
                                      const std::string &sessionJTI, std::stop_token stop) const
{
    const nlohmann::json body = request.encode();
    // `contractID` goes through `enterpriseEncodedPathSegment` before it is placed between the
    // fixed parts of the path.
    const std::string path = "/contracts/" + enterpriseEncodedPathSegment(request.contractID) + "/analyze";
    // No extra headers are passed, so `jsonCall`'s Idempotency-Key rule has nothing to check.
    const Call call = jsonCall(path, EnterpriseHTTPMethod::Post, {}, body, sessionJTI, {});
    const EnterpriseBoundedResponse answer = performRaw(call, stop);
    return EnterpriseContractWireDecoder::decode<EnterpriseContractAnalysis>(answer.body);
}

} // namespace brannoway
