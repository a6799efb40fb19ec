#include "EnterpriseEvidenceStepUp.h"

#include "Brannoway/errors/EnterpriseResponseSchema.h"
#include "Brannoway/support/RecordCodec.h"

#include <ostream>

namespace brannoway {

const codec::RecordSchema<EnterpriseEvidenceTextPreflightRequest> &
EnterpriseEvidenceTextPreflightRequest::schema()
{
    using namespace codec;
    using R = EnterpriseEvidenceTextPreflightRequest;
    static const RecordSchema<R> kSchema{
        RecordRules<R>{.equality = Equality::Bytes},
        required("representation", &R::representation),
        required("purpose", &R::purpose),
    };
    return kSchema;
}

BRANNOWAY_RECORD_ENCODE(EnterpriseEvidenceTextPreflightRequest)
BRANNOWAY_RECORD_EQUAL(EnterpriseEvidenceTextPreflightRequest)

const codec::RecordSchema<EnterpriseEvidenceTextStepUpRequest> &EnterpriseEvidenceTextStepUpRequest::schema()
{
    using namespace codec;
    using R = EnterpriseEvidenceTextStepUpRequest;
    static const RecordSchema<R> kSchema{
        RecordRules<R>{.equality = Equality::Bytes},
        required("challenge", &R::challenge),
        required("code", &R::code),
    };
    return kSchema;
}

BRANNOWAY_RECORD_ENCODE(EnterpriseEvidenceTextStepUpRequest)
BRANNOWAY_RECORD_EQUAL(EnterpriseEvidenceTextStepUpRequest)

const codec::RecordSchema<EnterpriseEvidenceTextStepUpGrant> &EnterpriseEvidenceTextStepUpGrant::schema()
{
    using namespace codec;
    using R = EnterpriseEvidenceTextStepUpGrant;
    static const RecordSchema<R> kSchema{
        enterpriseExactResponseRules<R>(nullptr, ExactKeys::EveryKey, Equality::Bytes),
        required("step_up_grant", &R::stepUpGrant),
        required("expires_in", &R::expiresIn),
    };
    return kSchema;
}

BRANNOWAY_RECORD_CODEC(EnterpriseEvidenceTextStepUpGrant)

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
