#pragma once

#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <iosfwd>
#include <string>

namespace brannoway {

// Reading an evidence original may need a second factor: the service refuses the
// text-access preflight with a step-up challenge (carried by
// `EnterpriseAPIError::evidenceTextStepUpRequired`), the user answers it with a one-time
// code, and the preflight is repeated with the short-lived grant it yields.

/// The body of a text-access preflight.
struct EnterpriseEvidenceTextPreflightRequest
{
    std::string representation;
    std::string purpose;

    BRANNOWAY_SENT_RECORD(EnterpriseEvidenceTextPreflightRequest);
};

/// The body that answers a step-up challenge. `code` is a one-time code: never log it.
struct EnterpriseEvidenceTextStepUpRequest
{
    std::string challenge;
    std::string code;

    BRANNOWAY_SENT_RECORD(EnterpriseEvidenceTextStepUpRequest);
};

/// The answer to a passed step-up. The grant is a secret: never log it. Its form is checked
/// when it is sent, not here.
struct EnterpriseEvidenceTextStepUpGrant
{
    std::string stepUpGrant;
    std::int64_t expiresIn = 0;

    /// Decoding: exactly "step_up_grant" and "expires_in"; no value is checked.
    BRANNOWAY_RECORD(EnterpriseEvidenceTextStepUpGrant);
};

/// Test and diagnostic output: the challenge, the code and the grant appear only as hidden.
std::ostream &operator<<(std::ostream &out, const EnterpriseEvidenceTextStepUpRequest &request);
std::ostream &operator<<(std::ostream &out, const EnterpriseEvidenceTextStepUpGrant &grant);

} // namespace brannoway
