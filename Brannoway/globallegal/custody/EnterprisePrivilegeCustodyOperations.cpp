/*
 * Wraps the privilege custody service calls and gives each one a session-bound form. The
 * client-level functions each build the request path, send it through the client and decode the
 * answer. Where a matter was asked for, they then refuse an answer that names another matter; the
 * export must also pass `metadataOnly`. The `globallegal` overloads run those functions through
 * `inSession`, which takes the held session once and passes the workspace client and that
 * session's JTI. Nothing is kept between calls, so no call order is needed.
 */
#include "EnterprisePrivilegeCustodyOperations.h"

#include "Brannoway/support/Text.h"
#include "Brannoway/workspace/EnterpriseAuthenticatedCalls.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace brannoway {

namespace privilegecustody_calls {

using Contract = EnterprisePrivilegeCustodyContract;

/// The longest entry list accepted.
constexpr std::int64_t kMaximumEntries = 200;

/// An answer that names another matter than the one asked for is refused.
void requireMatter(const std::string &answered, const std::string &requested)
{
    // Comparison is by canonical equivalence. An identifier that differs only in Unicode
    // normalization form passes, but "M1" against "m1" or " M1" is refused.
    if (!text::canonicallyEqual(answered, requested))
        throw EnterpriseAPIError::invalidResponse();
}

/// Runs `call` with the client and the session held now; a 401 signs that session out.
template <typename F> auto inSession(EnterpriseWorkspace &workspace, F &&call)
{
    // The session is captured once, before the call. The JTI sent and the session given to the
    // sign-out on a 401 are therefore the same one, even if the workspace's session changes during
    // the request.
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    // The lambda captures `call` and `held` by reference and runs only inside this call, so
    // nothing it refers to outlives this frame.
    return signingOutOnUnauthenticated(
        workspace, held, [&] { return std::forward<F>(call)(workspace.client(), held.sessionJTI); });
}

} // namespace privilegecustody_calls

// No matter check follows here: the path is the constant collection path, and the answer's matter
// is chosen by the service, not named by the caller.
EnterprisePrivilegeCustodyMatter
createPrivilegeCustodyMatter(const EnterpriseAPIClient &client,
                             const EnterprisePrivilegeCustodyMatterCreate &payload,
                             const std::string &sessionJTI, std::stop_token stop)
{
    return client.sendJSON<EnterprisePrivilegeCustodyMatter>(
        std::string(privilegecustody_calls::Contract::kMatterPath), EnterpriseHTTPMethod::Post, {},
        payload.encode(), sessionJTI, {}, stop);
}

std::vector<EnterprisePrivilegeCustodyEntry> loadPrivilegeCustodyEntries(const EnterpriseAPIClient &client,
                                                                         const std::string &matterID,
                                                                         const std::string &sessionJTI,
                                                                         std::stop_token stop)
{
    // The path is built before the request, so an invalid matter identifier throws before any
    // network work.
    std::string path = privilegecustody_calls::Contract::entriesPath(matterID);
    // The list limit of 200 goes to the client, which enforces it on the answer's length.
    std::vector<EnterprisePrivilegeCustodyEntry> entries = client.getList<EnterprisePrivilegeCustodyEntry>(
        std::move(path), {}, privilegecustody_calls::kMaximumEntries, sessionJTI, stop);
    // A single entry of another matter refuses the whole list, so no partial list is returned. An
    // empty list has nothing to check and is returned as is.
    for (const EnterprisePrivilegeCustodyEntry &entry : entries)
        privilegecustody_calls::requireMatter(entry.matterID, matterID);
    return entries;
}

EnterprisePrivilegeCustodyEntry
createPrivilegeCustodyEntry(const EnterpriseAPIClient &client, const std::string &matterID,
                            const EnterprisePrivilegeCustodyEntryCreate &payload,
                            const std::string &sessionJTI, std::stop_token stop)
{
    // The path is built first, so a bad matter identifier fails before `payload.encode()` runs on
    // the next line.
    std::string path = privilegecustody_calls::Contract::entriesPath(matterID);
    EnterprisePrivilegeCustodyEntry entry = client.sendJSON<EnterprisePrivilegeCustodyEntry>(
        std::move(path), EnterpriseHTTPMethod::Post, {}, payload.encode(), sessionJTI, {}, stop);
    privilegecustody_calls::requireMatter(entry.matterID, matterID);
    return entry;
}

EnterprisePrivilegeCustodyExport createPrivilegeCustodyExport(const EnterpriseAPIClient &client,
                                                              const std::string &matterID,
                                                              const std::string &sessionJTI,
                                                              std::stop_token stop)
{
    std::string path = privilegecustody_calls::Contract::exportPath(matterID);
    EnterprisePrivilegeCustodyExport exported = client.send<EnterprisePrivilegeCustodyExport>(
        std::move(path), EnterpriseHTTPMethod::Post, {}, sessionJTI, stop);
    // The matter is checked first, so a wrong matter is refused even when the export would also
    // fail `metadataOnly`.
    privilegecustody_calls::requireMatter(exported.matterID, matterID);
    // An export whose version is not `kExportContractVersion`, or that has any item with an
    // established privilege or completed production, is refused even after its matter matched.
    if (!exported.metadataOnly())
        throw EnterpriseAPIError::invalidResponse();
    return exported;
}

namespace globallegal {

EnterprisePrivilegeCustodyMatter
createPrivilegeCustodyMatter(EnterpriseWorkspace &workspace,
                             const EnterprisePrivilegeCustodyMatterCreate &payload, std::stop_token stop)
{
    return privilegecustody_calls::inSession(
        workspace, [&](const EnterpriseAPIClient &client, const std::string &jti) {
            // The call is qualified with `brannoway::` so that it reaches the client-level
            // overload. Unqualified, it would resolve to this `globallegal` function of the same
            // name and recurse.
            return brannoway::createPrivilegeCustodyMatter(client, payload, jti, stop);
        });
}

std::vector<EnterprisePrivilegeCustodyEntry>
privilegeCustodyEntries(EnterpriseWorkspace &workspace, const std::string &matterID, std::stop_token stop)
{
    return privilegecustody_calls::inSession(
        workspace, [&](const EnterpriseAPIClient &client, const std::string &jti) {
            // No qualification is needed here, because the client-level function has a different
            // name from this wrapper.
            return loadPrivilegeCustodyEntries(client, matterID, jti, stop);
        });
}

EnterprisePrivilegeCustodyEntry
createPrivilegeCustodyEntry(EnterpriseWorkspace &workspace, const std::string &matterID,
                            const EnterprisePrivilegeCustodyEntryCreate &payload, std::stop_token stop)
{
    return privilegecustody_calls::inSession(
        workspace, [&](const EnterpriseAPIClient &client, const std::string &jti) {
            return brannoway::createPrivilegeCustodyEntry(client, matterID, payload, jti, stop);
        });
}

EnterprisePrivilegeCustodyExport createPrivilegeCustodyExport(EnterpriseWorkspace &workspace,
                                                              const std::string &matterID,
                                                              std::stop_token stop)
{
    return privilegecustody_calls::inSession(
        workspace, [&](const EnterpriseAPIClient &client, const std::string &jti) {
            return brannoway::createPrivilegeCustodyExport(client, matterID, jti, stop);
        });
}

} // namespace globallegal

} // namespace brannoway
