#pragma once

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/globallegal/custody/EnterprisePrivilegeCustody.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <stop_token>
#include <string>
#include <vector>

namespace brannoway {

// The custody service calls. Each builds its path first, so a matter identifier that fails
// the identifier rule is `EnterpriseAPIError::invalidResponse` before a body is encoded or
// anything is sent; then it sends with the session identifier and no other header of its own
// (no idempotency key), reads the answer by the strict decoders and keeps nothing. The writes
// send their body as JSON; the entry list and the export send neither body nor content type.

/// Opens (or finds) the matter of the body's case. The answer's case is not compared with the
/// request: the service decides which matter serves a case.
EnterprisePrivilegeCustodyMatter
createPrivilegeCustodyMatter(const EnterpriseAPIClient &client,
                             const EnterprisePrivilegeCustodyMatterCreate &payload,
                             const std::string &sessionJTI, std::stop_token stop = {});
/// The matter's entries in the service's order, one request without a query: more than 200
/// are `listLimitExceeded(200)`, an entry of another matter is `invalidResponse`.
std::vector<EnterprisePrivilegeCustodyEntry> loadPrivilegeCustodyEntries(const EnterpriseAPIClient &client,
                                                                         const std::string &matterID,
                                                                         const std::string &sessionJTI,
                                                                         std::stop_token stop = {});
/// Adds an entry; an answer of another matter is `invalidResponse`.
EnterprisePrivilegeCustodyEntry
createPrivilegeCustodyEntry(const EnterpriseAPIClient &client, const std::string &matterID,
                            const EnterprisePrivilegeCustodyEntryCreate &payload,
                            const std::string &sessionJTI, std::stop_token stop = {});
/// Has the service export the matter's log (and append an audit event): a POST without a body.
/// An answer of another matter, of another contract version or with an item's flag set is
/// `invalidResponse`.
EnterprisePrivilegeCustodyExport createPrivilegeCustodyExport(const EnterpriseAPIClient &client,
                                                              const std::string &matterID,
                                                              const std::string &sessionJTI,
                                                              std::stop_token stop = {});

namespace globallegal {

// The store's custody operations: each tests the session first (without one it fails with
// `unauthenticated`, sends nothing and does not sign out), then makes its service call above
// under that session. A 401 signs out that session, if it is still the current one, and the
// operation fails with `unauthenticated`; every other failure passes unchanged. Nothing is
// published or kept.

EnterprisePrivilegeCustodyMatter
createPrivilegeCustodyMatter(EnterpriseWorkspace &workspace,
                             const EnterprisePrivilegeCustodyMatterCreate &payload,
                             std::stop_token stop = {});
std::vector<EnterprisePrivilegeCustodyEntry> privilegeCustodyEntries(EnterpriseWorkspace &workspace,
                                                                     const std::string &matterID,
                                                                     std::stop_token stop = {});
EnterprisePrivilegeCustodyEntry
createPrivilegeCustodyEntry(EnterpriseWorkspace &workspace, const std::string &matterID,
                            const EnterprisePrivilegeCustodyEntryCreate &payload, std::stop_token stop = {});
EnterprisePrivilegeCustodyExport createPrivilegeCustodyExport(EnterpriseWorkspace &workspace,
                                                              const std::string &matterID,
                                                              std::stop_token stop = {});

} // namespace globallegal

} // namespace brannoway
