/*
 * Maps a contract signature to the service's JSON keys: id, status, signer_name and signer_type
 * must be present, signed_at may be absent, and equality uses `Equality::Bytes`.
 */
#include "EnterpriseContractSignature.h"

#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"

namespace brannoway {

BRANNOWAY_RECORD_DEFINITION(EnterpriseContractSignature)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("id", &R::id),
        required("status", &R::status),
        required("signer_name", &R::signerName),
        required("signer_type", &R::signerType),
        optional("signed_at", &R::signedAt),
    };
}

} // namespace brannoway
