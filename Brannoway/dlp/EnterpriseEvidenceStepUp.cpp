/*
 * Defines the wire schemas of the three step-up records and their printers. The two sent bodies
 * only name their keys. The grant answer is decoded with exact response rules and no value check,
 * so a grant of any form passes decoding. The printers hide the challenge, the code and the grant,
 * so streaming a record does not write them.
 */
#include "EnterpriseEvidenceStepUp.h"

#include "Brannoway/errors/EnterpriseResponseSchema.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"

#include <ostream>

namespace brannoway {

BRANNOWAY_SENT_RECORD_DEFINITION(EnterpriseEvidenceTextPreflightRequest)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("representation", &R::representation),
        required("purpose", &R::purpose),
    };
}

BRANNOWAY_SENT_RECORD_DEFINITION(EnterpriseEvidenceTextStepUpRequest)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("challenge", &R::challenge),
        required("code", &R::code),
    };
}

// nullptr in place of a check function means no value check runs, but both keys must be present.
BRANNOWAY_RECORD_DEFINITION(EnterpriseEvidenceTextStepUpGrant)
{
    return RecordSchema<R>{
        enterpriseExactResponseRules<R>(nullptr, ExactKeys::EveryKey, Equality::Bytes),
        required("step_up_grant", &R::stepUpGrant),
        required("expires_in", &R::expiresIn),
    };
}

std::ostream &operator<<(std::ostream &out, const EnterpriseEvidenceTextStepUpRequest &)
{
    return out << "EnterpriseEvidenceTextStepUpRequest{challenge: <hidden>, code: <hidden>}";
}

std::ostream &operator<<(std::ostream &out, const EnterpriseEvidenceTextStepUpGrant &grant)
{
    // expiresIn is printed as is, so a grant with 300 prints "expiresIn: 300".
    return out << "EnterpriseEvidenceTextStepUpGrant{stepUpGrant: <hidden>, expiresIn: " << grant.expiresIn
               << "}";
}

} // namespace brannoway
