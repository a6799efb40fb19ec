#include "EnterpriseContractSignature.h"

#include "Brannoway/support/RecordCodec.h"

namespace brannoway {

const codec::RecordSchema<EnterpriseContractSignature> &EnterpriseContractSignature::schema()
{
    using namespace codec;
    using R = EnterpriseContractSignature;
    static const RecordSchema<R> kSchema{
        RecordRules<R>{.equality = Equality::Bytes},
        required("id", &R::id),
        required("status", &R::status),
        required("signer_name", &R::signerName),
        required("signer_type", &R::signerType),
        optional("signed_at", &R::signedAt),
    };
    return kSchema;
}

BRANNOWAY_RECORD_CODEC(EnterpriseContractSignature)

} // namespace brannoway
