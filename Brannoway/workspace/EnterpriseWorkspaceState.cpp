/*
 * Converts the two enum types to and from their raw strings through their lookup tables, writes a
 * double as decimal text, and writes a one-line debug summary of the workspace state. The summary
 * gives lists only as counts. It prints the MFA challenge and provisioning URI only as "<hidden>"
 * or "none", and the recovery codes only as a count.
 */
#include "EnterpriseWorkspaceState.h"

#include "Brannoway/support/StrictJson.h"

#include <charconv>
#include <cmath>
#include <ostream>

namespace brannoway {

std::string_view rawValue(EnterpriseAuthenticationState state)
{
    // The text comes from the entry for `state` in kEnterpriseAuthenticationStates, so the table
    // is what defines the spelling.
    return enumRaw(state, kEnterpriseAuthenticationStates);
}

std::optional<EnterpriseAuthenticationState> enterpriseAuthenticationState(std::string_view raw)
{
    // The reverse lookup over the same table, so an enum value and its raw text always round-trip
    // through one table.
    return enumFromRaw<EnterpriseAuthenticationState>(raw, kEnterpriseAuthenticationStates);
}

std::string_view rawValue(EnterpriseSessionRevocationState state)
{
    return enumRaw(state, kEnterpriseSessionRevocationStates);
}

std::optional<EnterpriseSessionRevocationState> enterpriseSessionRevocationState(std::string_view raw)
{
    return enumFromRaw<EnterpriseSessionRevocationState>(raw, kEnterpriseSessionRevocationStates);
}

std::string enterpriseShortestDecimalText(double value)
{
    // Fixed notation of a double can run past 300 digits (1e308 has 309 before the point), so 512
    // chars hold every finite value.
    std::array<char, 512> buffer{};
    // Without a precision, to_chars gives the shortest fixed text that reads back as the same
    // double: 0.25 becomes "0.25" and 1.0 becomes "1".
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    if (error != std::errc())
        return "0.0";
    std::string text(buffer.data(), end);
    // Appending ".0" marks the text as a decimal, so 1.0 reads "1.0". The infinity and NaN texts
    // are left as they are.
    if (std::isfinite(value) && text.find('.') == std::string::npos)
        text += ".0";
    return text;
}

std::ostream &operator<<(std::ostream &out, const EnterpriseWorkspaceState &state)
{
    // Maps whether a field is non-empty to "<hidden>" or "none".
    const auto presence = [](bool present) { return present ? "<hidden>" : "none"; };
    out << "EnterpriseWorkspaceState{authenticationState: " << rawValue(state.authenticationState)
        << ", isAuthenticated: " << state.isAuthenticated << ", profile: ";
    if (state.profile)
        out << "\"" << state.profile->id << "\"";
    else
        out << "none";
    out << ", metrics: " << state.metrics.cases << "/" << state.metrics.evidences << "/"
        << state.metrics.employees << "/" << state.metrics.contracts << ", cases: " << state.cases.size()
        << ", evidences: " << state.evidences.size() << ", employees: " << state.employees.size()
        << ", contracts: " << state.contracts.size() << ", contractTypes: " << state.contractTypes.size()
        << ", legalIDECapabilities: " << state.legalIDECapabilities.size()
        << ", legalIDEIntent: " << (state.legalIDEIntent ? "present" : "none") << ", routingMode: \""
        << state.routingMode << "\", modelSource: \"" << state.modelSource
        << "\", isRefreshing: " << state.isRefreshing << ", lastRefreshedAt: "
        << (state.lastRefreshedAt ? formatInternetDateTime(*state.lastRefreshedAt, true) : "none")
        << ", lastError: " << (state.lastError ? "\"" + *state.lastError + "\"" : "none")
        << ", serviceHealth: " << (state.serviceHealth ? state.serviceHealth->status : "none")
        << ", mfaChallenge: " << presence(!state.mfaChallenge.empty())
        << ", mfaProvisioningURI: " << presence(!state.mfaProvisioningURI.empty())
        << ", recoveryCodes: " << state.recoveryCodes.size()
        << ", managedSessions: " << state.managedSessions.size()
        << ", sessionRevocationState: " << rawValue(state.sessionRevocationState)
        << ", caseAccessAdministration: " << (state.caseAccessAdministration ? "present" : "none") << "}";
    return out;
}

} // namespace brannoway
