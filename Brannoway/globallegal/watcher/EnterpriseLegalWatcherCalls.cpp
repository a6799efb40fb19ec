/*
 * Sends the legal watcher's list reads and candidate commands through the enterprise API client
 * and returns the strictly decoded answers. Both list loaders share loadList, which checks the
 * limit and filter locally, builds the query and refuses repeated identifiers. The six candidate
 * commands share command, which builds the checked path and posts the request's encoded body.
 * Recalculation and acknowledgement post without a body and decode their own answer types. Every
 * local refusal is thrown before the client is called, and nothing is kept between calls.
 */
#include "EnterpriseLegalWatcherCalls.h"

#include "Brannoway/support/Text.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

namespace brannoway {

namespace legalwatcher_calls {

using Contract = EnterpriseLegalWatcherContract;

// The three delivery states, which loadList takes as the accepted values of the intent list's
// "state" filter.
constexpr std::array<std::string_view, 3> kIntentStates =
    EnterpriseLegalWatcherNotificationIntent::kDeliveryStates;

/// Steps L: the limit and the filter checked before anything is sent; the query is the limit,
/// then the filter under `filterName`; the items must carry distinct identifiers.
template <typename Item, std::size_t N>
std::vector<Item> loadList(const EnterpriseAPIClient &client, std::string_view list,
                           std::string_view filterName, const std::array<std::string_view, N> &filters,
                           const std::optional<std::string> &filter, std::int64_t limit,
                           const std::string &sessionJTI, std::stop_token stop)
{
    // Example: a limit of 0 or 101 throws here, while 1 and 100 pass.
    if (limit < 1 || limit > Contract::kMaximumListItems)
        throw EnterpriseAPIError::invalidResponse();
    // The filter must equal a listed text exactly, so "Confirmed" with a capital is refused; an
    // absent filter skips this check.
    if (filter && std::find(filters.begin(), filters.end(), *filter) == filters.end())
        throw EnterpriseAPIError::invalidResponse();
    // Example: limit 20 with status "confirmed" gives the query limit=20 then status=confirmed, in
    // that order.
    std::vector<URLQueryItem> query{{"limit", std::to_string(limit)}};
    if (filter)
        query.push_back({std::string(filterName), *filter});
    // The path is the base, a slash and the list name, e.g. "/legal-watchers/candidates"; the
    // envelope's decoder itself requires the count to equal the number of items.
    auto envelope = client.send<EnterpriseLegalWatcherListEnvelope<Item>>(
        std::string(Contract::kBasePath) + "/" + std::string(list), EnterpriseHTTPMethod::Get,
        std::move(query), sessionJTI, stop);
    // Identifiers are compared after NFC normalization, so two that differ only in composed versus
    // decomposed form count as the same one and the answer is refused; an empty item list passes.
    std::set<std::string> identifiers;
    for (const Item &item : envelope.items) {
        if (!identifiers.insert(text::nfc(item.id)).second)
            throw EnterpriseAPIError::invalidResponse();
    }
    // The envelope is local and dropped on return, so its items can be moved out.
    return std::move(envelope.items);
}

/// Steps B: the command path of the candidate (checked before anything is sent), then the body
/// as JSON with no extra header.
template <typename Request>
EnterpriseLegalWatcherCandidate command(const EnterpriseAPIClient &client, const std::string &id,
                                        std::string action, const Request &request,
                                        const std::string &sessionJTI, std::stop_token stop)
{
    // candidatesPath checks and encodes the identifier and refuses an action outside kActions, so
    // a bad identifier throws here before any request.
    std::string path = Contract::candidatesPath(id, std::move(action));
    // A POST with an empty query and the request's encode() result as the JSON body; the answer
    // must decode as a whole candidate.
    return client.sendJSON<EnterpriseLegalWatcherCandidate>(std::move(path), EnterpriseHTTPMethod::Post, {},
                                                            request.encode(), sessionJTI, {}, stop);
}

} // namespace legalwatcher_calls

std::vector<EnterpriseLegalWatcherCandidate>
loadLegalWatcherCandidates(const EnterpriseAPIClient &client, const std::optional<std::string> &status,
                           std::int64_t limit, const std::string &sessionJTI, std::stop_token stop)
{
    // The candidate list, whose "status" filter is checked against the five candidate statuses.
    return legalwatcher_calls::loadList<EnterpriseLegalWatcherCandidate>(
        client, "candidates", "status", EnterpriseLegalWatcherCandidate::kStatuses, status, limit, sessionJTI,
        stop);
}

std::vector<EnterpriseLegalWatcherNotificationIntent>
loadLegalWatcherNotificationIntents(const EnterpriseAPIClient &client,
                                    const std::optional<std::string> &state, std::int64_t limit,
                                    const std::string &sessionJTI, std::stop_token stop)
{
    // The intent list under "notification-intents", whose filter is named "state".
    return legalwatcher_calls::loadList<EnterpriseLegalWatcherNotificationIntent>(
        client, "notification-intents", "state", legalwatcher_calls::kIntentStates, state, limit, sessionJTI,
        stop);
}

EnterpriseLegalWatcherCandidate
confirmLegalWatcherCandidate(const EnterpriseAPIClient &client, const std::string &id,
                             const EnterpriseLegalWatcherConfirmRequest &request,
                             const std::string &sessionJTI, std::stop_token stop)
{
    // Each wrapper fixes its action segment and its request type chooses the body; for an
    // identifier "c1" this posts to "/legal-watchers/candidates/c1/confirm", as ASCII letters and
    // digits need no escape.
    return legalwatcher_calls::command(client, id, "confirm", request, sessionJTI, stop);
}

EnterpriseLegalWatcherCandidate
dismissLegalWatcherCandidate(const EnterpriseAPIClient &client, const std::string &id,
                             const EnterpriseLegalWatcherDismissRequest &request,
                             const std::string &sessionJTI, std::stop_token stop)
{
    return legalwatcher_calls::command(client, id, "dismiss", request, sessionJTI, stop);
}

EnterpriseLegalWatcherCandidate claimLegalWatcherCandidate(const EnterpriseAPIClient &client,
                                                           const std::string &id,
                                                           const EnterpriseLegalWatcherLeaseRequest &request,
                                                           const std::string &sessionJTI,
                                                           std::stop_token stop)
{
    // Claim and takeover send the same lease body and differ only in the action segment.
    return legalwatcher_calls::command(client, id, "claim", request, sessionJTI, stop);
}

EnterpriseLegalWatcherCandidate
takeoverLegalWatcherCandidate(const EnterpriseAPIClient &client, const std::string &id,
                              const EnterpriseLegalWatcherLeaseRequest &request,
                              const std::string &sessionJTI, std::stop_token stop)
{
    return legalwatcher_calls::command(client, id, "takeover", request, sessionJTI, stop);
}

EnterpriseLegalWatcherCandidate
heartbeatLegalWatcherCandidate(const EnterpriseAPIClient &client, const std::string &id,
                               const EnterpriseLegalWatcherHeartbeatRequest &request,
                               const std::string &sessionJTI, std::stop_token stop)
{
    return legalwatcher_calls::command(client, id, "heartbeat", request, sessionJTI, stop);
}

EnterpriseLegalWatcherCandidate
releaseLegalWatcherCandidate(const EnterpriseAPIClient &client, const std::string &id,
                             const EnterpriseLegalWatcherReleaseRequest &request,
                             const std::string &sessionJTI, std::stop_token stop)
{
    return legalwatcher_calls::command(client, id, "release", request, sessionJTI, stop);
}

EnterpriseLegalWatcherRecalculation recalculateLegalWatcherCandidate(const EnterpriseAPIClient &client,
                                                                     const std::string &id,
                                                                     const std::string &sessionJTI,
                                                                     std::stop_token stop)
{
    // "recalculate" is one of kActions, so the action check passes; the identifier is still
    // checked and encoded.
    std::string path = EnterpriseLegalWatcherContract::candidatesPath(id, "recalculate");
    // send rather than sendJSON, as there is no body; the answer is the action plus the candidate,
    // read whole.
    return client.send<EnterpriseLegalWatcherRecalculation>(std::move(path), EnterpriseHTTPMethod::Post, {},
                                                            sessionJTI, stop);
}

EnterpriseLegalWatcherNotificationIntent acknowledgeLegalWatcherIntent(const EnterpriseAPIClient &client,
                                                                       const std::string &id,
                                                                       const std::string &sessionJTI,
                                                                       std::stop_token stop)
{
    // With the identifier and acknowledge set, the path is
    // "/legal-watchers/notification-intents/<encoded id>/acknowledge"; only acknowledge without an
    // identifier is refused, and the identifier is always given here.
    std::string path = EnterpriseLegalWatcherContract::notificationIntentsPath(id, true);
    return client.send<EnterpriseLegalWatcherNotificationIntent>(std::move(path), EnterpriseHTTPMethod::Post,
                                                                 {}, sessionJTI, stop);
}

} // namespace brannoway
