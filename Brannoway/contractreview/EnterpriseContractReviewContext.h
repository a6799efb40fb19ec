#pragma once

#include "Brannoway/client/JSONValue.h"
#include "Brannoway/contractreview/EnterpriseContractReviewRequest.h"
#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace brannoway {

template <> struct codec::RawValues<EnterpriseContractReviewStance>
{
    static constexpr const auto &kTable = kEnterpriseContractReviewStances;
};

/// The circumstances the service froze for one review (contract, version, type, stance,
/// tenant scope, practice profile), sealed by a digest over its canonical form. Made only
/// from the "review_context" member of a version-2 analysis.
struct EnterpriseContractReviewContext
{
    std::string contractID;
    std::int64_t contractVersion = 0;
    std::string contractType;
    EnterpriseContractReviewStance stance = EnterpriseContractReviewStance::Balanced;
    std::string contextSHA256;
    std::string contractContentSHA256;
    std::string contractMetadataSHA256;
    std::string routingPolicySHA256;
    std::string scopeType;
    std::string scopeID;
    std::string scopeOwnerUserID;
    std::int64_t stateSequence = 0;
    JSONValue effective;
    /// The whole context object as received.
    JSONValue::Object fields;

    /// Checks every member, the profile's binding to the context's scope and the context's
    /// own digest; throws `EnterpriseAPIError::invalidResponse` on any breach.
    static EnterpriseContractReviewContext fromJSON(const JSONValue &value);
    /// `fromJSON` from the answer's JSON.
    BRANNOWAY_DECODED_RECORD(EnterpriseContractReviewContext);

    [[nodiscard]] std::string presentationText() const;
};

/// The service's deterministic screening of the contract's wording under a review context.
/// Only its text is kept; building it refuses any screening that claims a legal
/// conclusion, a completed professional review, an authorised business action or a model
/// call, or whose policy disagrees with the context's practice profile.
struct EnterpriseContractContextScreening
{
    std::string presentationText;

    /// Throws `EnterpriseAPIError::invalidResponse` on any breach.
    static EnterpriseContractContextScreening fromJSON(const JSONValue &value,
                                                       const EnterpriseContractReviewContext &context);

    bool operator==(const EnterpriseContractContextScreening &) const = default;
};

} // namespace brannoway
