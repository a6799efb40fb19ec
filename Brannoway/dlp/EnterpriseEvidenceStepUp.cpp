#include "EnterpriseEvidenceStepUp.h"

#include "Brannoway/errors/EnterpriseResponseSchema.h"

#include <ostream>

namespace brannoway {

const codec::RecordSchema<EnterpriseEvidenceTextPreflightRequest> &
EnterpriseEvidenceTextPreflightRequest::schema()
{
    using namespace codec;
    using R = EnterpriseEvidenceTextPreflightRequest;
    static const RecordSchema<R> kSchema{
        required("representation", &R::representation),
        required("purpose", &R::purpose),
    };
    return kSchema;
}

nlohmann::json EnterpriseEvidenceTextPreflightRequest::encode() const
{
    return schema().encode(*this);
}

const codec::RecordSchema<EnterpriseEvidenceTextStepUpRequest> &EnterpriseEvidenceTextStepUpRequest::schema()
{
    using namespace codec;
    using R = EnterpriseEvidenceTextStepUpRequest;
    static const RecordSchema<R> kSchema{
        required("challenge", &R::challenge),
        required("code", &R::code),
    };
    return kSchema;
}

nlohmann::json EnterpriseEvidenceTextStepUpRequest::encode() const
{
    return schema().encode(*this);
}

const codec::RecordSchema<EnterpriseEvidenceTextStepUpGrant> &EnterpriseEvidenceTextStepUpGrant::schema()
{
    using namespace codec;
    using R = EnterpriseEvidenceTextStepUpGrant;
    static const RecordSchema<R> kSchema{
        enterpriseExactResponseRules<R>(),
        required("step_up_grant", &R::stepUpGrant),
        required("expires_in", &R::expiresIn),
    };
    return kSchema;
}

EnterpriseEvidenceTextStepUpGrant EnterpriseEvidenceTextStepUpGrant::decode(const nlohmann::json &json,
                                                                            const CodingPath &path)
{
    return schema().decode(json, path);
}

nlohmann::json EnterpriseEvidenceTextStepUpGrant::encode() const
{
    return schema().encode(*this);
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
