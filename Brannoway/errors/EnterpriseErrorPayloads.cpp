#include "EnterpriseErrorPayloads.h"

#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/errors/EnterpriseResponseSchema.h"
#include "Brannoway/support/StrictJson.h"
#include "Brannoway/support/Text.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace brannoway {

std::string_view rawValue(EnterpriseVisualDLPPermission permission)
{
    return enumRaw(permission, kEnterpriseVisualDLPPermissions);
}

std::string_view rawValue(EnterpriseDLPExceptionStatus status)
{
    return enumRaw(status, kEnterpriseDLPExceptionStatuses);
}

std::string_view rawValue(EnterpriseDLPExit exit)
{
    return enumRaw(exit, kEnterpriseDLPExits);
}

EnterpriseEvidenceTextStepUpChallenge EnterpriseEvidenceTextStepUpChallenge::decode(const nlohmann::json &json,
                                                                                    const CodingPath &path)
{
    enterpriseRequireExactResponseKeys(json, path,
                     {"code", "message", "challenge", "auth_method", "expires_in", "evidence_id", "representation",
                      "purpose"});
    const ObjectReader in(json, path);
    EnterpriseEvidenceTextStepUpChallenge challenge;
    challenge.code = in.string("code");
    challenge.message = in.string("message");
    challenge.challenge = in.string("challenge");
    challenge.authMethod = in.string("auth_method");
    challenge.expiresIn = in.integer("expires_in");
    challenge.evidenceID = in.string("evidence_id");
    challenge.representation = in.string("representation");
    challenge.purpose = in.string("purpose");
    return challenge;
}

nlohmann::json EnterpriseEvidenceTextStepUpChallenge::encode() const
{
    return nlohmann::json{{"code", code},
                          {"message", message},
                          {"challenge", challenge},
                          {"representation", representation},
                          {"purpose", purpose},
                          {"auth_method", authMethod},
                          {"expires_in", expiresIn},
                          {"evidence_id", evidenceID}};
}

EnterpriseVisualDLPClearanceRequired EnterpriseVisualDLPClearanceRequired::decode(const nlohmann::json &json,
                                                                                  const CodingPath &path)
{
    const ObjectReader in(json, path);
    EnterpriseVisualDLPClearanceRequired payload;
    payload.code = in.string("code");
    payload.message = in.string("message");
    const std::size_t length = text::characterCount(payload.message);
    if (payload.code != kCode || length == 0 || length > 500)
        throw EnterpriseAPIError::invalidResponse();
    return payload;
}

std::ostream &operator<<(std::ostream &out, const EnterpriseEvidenceTextStepUpChallenge &challenge)
{
    return out << "EnterpriseEvidenceTextStepUpChallenge{code: \"" << challenge.code << "\", message: \""
               << challenge.message << "\", challenge: <hidden>, authMethod: \"" << challenge.authMethod
               << "\", expiresIn: " << challenge.expiresIn << ", evidenceID: \"" << challenge.evidenceID
               << "\", representation: \"" << challenge.representation << "\", purpose: \""
               << challenge.purpose << "\"}";
}

} // namespace brannoway
