#pragma once

#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace brannoway {

/// One signature of a contract. `status` and `signedAt` are plain texts of the service: the
/// status is not restricted to a list and the signing time is never parsed.
struct EnterpriseContractSignature
{
    std::string id;
    std::string signerName;
    std::string signerType;
    std::string status;
    std::optional<std::string> signedAt;

    /// Decoding ignores unknown keys.
    BRANNOWAY_RECORD(EnterpriseContractSignature);
};

} // namespace brannoway
