#include "EnterpriseContractSignature.h"

#include "Brannoway/client/EnterpriseRecordEncoding.h"

#include "Brannoway/support/StrictJson.h"

namespace brannoway {

EnterpriseContractSignature EnterpriseContractSignature::decode(const nlohmann::json &json,
                                                                const CodingPath &path)
{
    const ObjectReader in(json, path);
    EnterpriseContractSignature signature;
    signature.id = in.string("id");
    signature.status = in.string("status");
    signature.signerName = in.string("signer_name");
    signature.signerType = in.string("signer_type");
    signature.signedAt = in.optionalString("signed_at");
    return signature;
}

nlohmann::json EnterpriseContractSignature::encode() const
{
    nlohmann::json json = {
        {"id", id}, {"status", status}, {"signer_name", signerName}, {"signer_type", signerType}};
    putOptional(json, "signed_at", signedAt);
    return json;
}

} // namespace brannoway
