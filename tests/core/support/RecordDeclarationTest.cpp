// What a record declares is what its source defines: a body that is only sent declares
// `encode` and no `decode` (BRANNOWAY_SENT_RECORD), so a call to a decoder it never had fails to
// compile rather than to link; an answer declares `decode`. Checked at compile time alone.

#include "Brannoway/agents/EnterpriseGovernedAgentPayloadGovernance.h"
#include "Brannoway/cases/EnterpriseCaseAccess.h"
#include "Brannoway/contracts/EnterpriseContract.h"
#include "Brannoway/dlp/EnterpriseDLPPreflight.h"
#include "Brannoway/dlp/EnterpriseEvidenceStepUp.h"
#include "Brannoway/employees/EnterpriseEmployee.h"

#include <nlohmann/json.hpp>

#include <concepts>

namespace brannoway {
namespace {

template <typename T>
concept Decodes = requires(const nlohmann::json &json, const CodingPath &path)
{
    {
        T::decode(json, path)
        } -> std::same_as<T>;
};

template <typename T>
concept Encodes = requires(const T &record)
{
    {
        record.encode()
        } -> std::same_as<nlohmann::json>;
};

template <typename... T> struct Table
{
};

/// The bodies that are only ever sent.
using SentOnlyBodies = Table<DocumentRepresentationPreflightRequest, //
                             EnterpriseCaseAccessCreateRequest,      //
                             EnterpriseCaseAccessUpdateRequest,      //
                             EnterpriseCaseAccessRevokeRequest,      //
                             EnterpriseEvidenceTextPreflightRequest, //
                             EnterpriseEvidenceTextStepUpRequest,    //
                             PasswordResetRequest>;

/// Answers of the service: decode-only ones, and records that also encode (one of them with a
/// decoder of its own beside the table's encoder).
using DecodedAnswers = Table<EnterpriseCaseAccessAssignment,                   //
                             EnterpriseCaseAccessPrincipals,                   //
                             DocumentRepresentationPreflight,                  //
                             EnterpriseEvidenceTextStepUpGrant,                //
                             EnterpriseContract,                               //
                             EnterpriseGovernedAgentPayloadGovernanceResponse, //
                             EnterpriseGovernedAgentPayloadGovernanceTask>;

// One function a row, so that a failure names the type.

template <typename T> constexpr bool isSentOnly()
{
    static_assert(Encodes<T>, "a sent body declares encode");
    static_assert(std::equality_comparable<T>, "a sent body declares ==");
    static_assert(!Decodes<T>, "a body that is only sent declares no decode");
    return true;
}

template <typename T> constexpr bool isDecoded()
{
    static_assert(Decodes<T>, "an answer declares decode");
    return true;
}

template <typename... T> constexpr bool everySentOnly(Table<T...>)
{
    return (isSentOnly<T>() && ...);
}

template <typename... T> constexpr bool everyDecoded(Table<T...>)
{
    return (isDecoded<T>() && ...);
}

static_assert(everySentOnly(SentOnlyBodies{}));
static_assert(everyDecoded(DecodedAnswers{}));

} // namespace
} // namespace brannoway
