#include "EnterpriseEvidenceStepUp.h"

#include "Brannoway/errors/EnterpriseResponseSchema.h"
#include "Brannoway/support/StrictJson.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace brannoway {

nlohmann::json EnterpriseEvidenceTextPreflightRequest::encode() const
{
    return nlohmann::json{{"representation", representation}, {"purpose", purpose}};
}

nlohmann::json EnterpriseEvidenceTextStepUpRequest::encode() const
{
    return nlohmann::json{{"challenge", challenge}, {"code", code}};
}

EnterpriseEvidenceTextStepUpGrant EnterpriseEvidenceTextStepUpGrant::decode(const nlohmann::json &json,
                                                                            const CodingPath &path)
{
    enterpriseRequireExactResponseKeys(json, path, {"step_up_grant", "expires_in"});
    const ObjectReader in(json, path);
    return EnterpriseEvidenceTextStepUpGrant{in.string("step_up_grant"), in.integer("expires_in")};
}

nlohmann::json EnterpriseEvidenceTextStepUpGrant::encode() const
{
    return nlohmann::json{{"step_up_grant", stepUpGrant}, {"expires_in", expiresIn}};
}

std::ostream &operator<<(std::ostream &out, const EnterpriseEvidenceTextStepUpRequest &)
{
    return out << "EnterpriseEvidenceTextStepUpRequest{challenge: <hidden>, code: <hidden>}";
}

std::ostream &operator<<(std::ostream &out, const EnterpriseEvidenceTextStepUpGrant &grant)
{
    return out << "EnterpriseEvidenceTextStepUpGrant{stepUpGrant: <hidden>, expiresIn: " << grant.expiresIn
               << "}";
}

} // namespace brannoway
