/*
 * Defines the raw string forms of the DLP enumerations by lookup in their pair tables, and the
 * decoding schemas of two service refusals. The step-up challenge must carry exactly its eight
 * keys under the shared exact-response rules. The visual-clearance payload reads only code and
 * message and checks them after decoding. The stream operator prints a challenge with its secret
 * masked.
 */
#include "EnterpriseErrorPayloads.h"

#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/errors/EnterpriseResponseSchema.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"
#include "Brannoway/support/Text.h"

#include <ostream>

namespace brannoway {

// Maps through the pair table declared with the enum; for example, `Download` pairs with
// "download".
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

BRANNOWAY_RECORD_DEFINITION(EnterpriseEvidenceTextStepUpChallenge)
{
    // No validate hook, every key of the table required, and equality compared byte for byte.
    return RecordSchema<R>{
        enterpriseExactResponseRules<R>(nullptr, ExactKeys::EveryKey, Equality::Bytes),
        required("code", &R::code),
        required("message", &R::message),
        required("challenge", &R::challenge),
        required("auth_method", &R::authMethod),
        required("expires_in", &R::expiresIn),
        required("evidence_id", &R::evidenceID),
        required("representation", &R::representation),
        required("purpose", &R::purpose),
    };
}

namespace {

// A wrong code, an empty message, or one whose `characterCount` exceeds 500 is rejected by
// throwing `EnterpriseAPIError::invalidResponse` rather than a decoding error.
void checkClearanceRequired(const EnterpriseVisualDLPClearanceRequired &payload)
{
    const std::size_t length = text::characterCount(payload.message);
    if (payload.code != EnterpriseVisualDLPClearanceRequired::kCode || length == 0 || length > 500)
        throw EnterpriseAPIError::invalidResponse();
}

} // namespace

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterpriseVisualDLPClearanceRequired)
{
    // Plain `RecordRules` without the exact-key rule, so extra keys in the answer are ignored; the
    // content check runs through `validate`.
    return RecordSchema<R>{
        RecordRules<R>{.validate = &checkClearanceRequired, .equality = Equality::Bytes},
        required("code", &R::code),
        required("message", &R::message),
    };
}

// The challenge value is written as `<hidden>` so diagnostic output never contains it; every other
// field is printed as is.
std::ostream &operator<<(std::ostream &out, const EnterpriseEvidenceTextStepUpChallenge &challenge)
{
    return out << "EnterpriseEvidenceTextStepUpChallenge{code: \"" << challenge.code << "\", message: \""
               << challenge.message << "\", challenge: <hidden>, authMethod: \"" << challenge.authMethod
               << "\", expiresIn: " << challenge.expiresIn << ", evidenceID: \"" << challenge.evidenceID
               << "\", representation: \"" << challenge.representation << "\", purpose: \""
               << challenge.purpose << "\"}";
}

} // namespace brannoway
