/*
 * Carries out the contract calls against the service for a workspace. Each operation first takes
 * the held session, then sends an authenticated request under the caller's stop token. Where the
 * ledger changes, it edits the contracts slice only through publishInSession or publishIfCurrent
 * with that same session. Save, delete and upload then call refreshFiguresAfterWrite with it.
 * Details, reviews, summaries, generation and signature calls return their answer to the caller
 * and store nothing.
 */
#include "EnterpriseContractOperations.h"

#include "Brannoway/client/EmptyJSON.h"
#include "Brannoway/client/EnterprisePathSegment.h"
#include "Brannoway/evidence/EnterpriseEvidenceTransfers.h"
#include "Brannoway/support/RecordLists.h"
#include "Brannoway/workspace/EnterpriseAuthenticatedCalls.h"
#include "Brannoway/workspace/EnterpriseReloadTable.h"
#include "Brannoway/workspace/EnterpriseStoreStatus.h"

#include <map>

namespace brannoway::contracts {

namespace {

using Locked = EnterpriseWorkspace::Locked;

// The collection with its trailing "/", as the service lists it.
const std::string kContractsPath = "/contracts/";
// Shared by the background load, the reload part and the filtered reload, so each list request
// asks for at most 100 contracts.
const URLQueryItem kListLimit{"limit", "100"};

// The id passes through enterpriseEncodedPathSegment before being appended after the collection's
// trailing "/".
std::string contractPath(const std::string &id)
{
    return kContractsPath + enterpriseEncodedPathSegment(id);
}

/// Replaces the list with the first 100 contracts, in the session of `held`. Never fails: a
/// failure's text becomes `lastError` and the list stays; a caller's stop request leaves both
/// alone.
void loadContracts(EnterpriseWorkspace &workspace, const EnterpriseHeldSession &held, std::stop_token stop)
{
    // The optional tells a received empty list apart from a failure, which must keep the old list.
    std::optional<std::vector<EnterpriseContract>> list;
    std::string failure;
    try {
        list = authenticatedGet<std::vector<EnterpriseContract>>(workspace, held, kContractsPath,
                                                                 {kListLimit}, stop);
    } catch (const CancellationError &) {
        return;
    } catch (...) {
        failure = enterpriseFailureDescription(std::current_exception());
    }
    // The edit happens only while held.generation is still the workspace's current session;
    // otherwise the result is dropped.
    workspace.publishIfCurrent(held.generation, [&](Locked &locked) {
        if (list)
            locked.edit<EnterpriseContractsSlice>().contracts = std::move(*list);
        else
            locked.edit<EnterpriseStoreStatus>().lastError = std::move(failure);
    });
}

// Asked under the workspace's state, so the answer reflects the session at this moment, after any
// sign-out.
bool sessionLasts(EnterpriseWorkspace &workspace, const EnterpriseHeldSession &held)
{
    return workspace.withState([&](const Locked &locked) { return locked.holdsSession(held.generation); });
}

} // namespace

/// The reload publishes the first 100 contracts and the contract types, after the lists.
std::vector<EnterpriseReloadPart> reloadParts()
{
    // Two parts: the limited list, then the types from /contracts/types. Each setter replaces one
    // field of the contracts slice.
    return {
        reloadGet<std::vector<EnterpriseContract>>(2, 0, kContractsPath, {kListLimit},
                                                   [](Locked &locked, std::vector<EnterpriseContract> list) {
                                                       locked.edit<EnterpriseContractsSlice>().contracts =
                                                           std::move(list);
                                                   }),
        reloadGet<ContractTypesResponse>(2, 1, "/contracts/types", {},
                                         [](Locked &locked, ContractTypesResponse types) {
                                             locked.edit<EnterpriseContractsSlice>().contractTypes =
                                                 std::move(types.contractTypes);
                                         }),
    };
}

void saveContract(EnterpriseWorkspace &workspace, const EnterpriseContractDraft &draft, std::stop_token stop)
{
    // A draft with an id is updated by PUT on its own path; one without is created by POST on the
    // collection.
    std::string path = draft.id ? contractPath(*draft.id) : kContractsPath;
    const EnterpriseHTTPMethod method = draft.id ? EnterpriseHTTPMethod::Put : EnterpriseHTTPMethod::Post;
    // Encoding runs before the session is required, so an encoding failure throws before any
    // request.
    const nlohmann::json body = draft.encode();
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    EnterpriseContract saved =
        authenticatedSend<EnterpriseContract>(workspace, held, std::move(path), method, body, stop);
    // The service's returned record is upserted rather than the draft, so fields set by the
    // service, such as version, reach the list.
    publishInSession(workspace, held, [&](Locked &locked) {
        upsert(std::move(saved), locked.edit<EnterpriseContractsSlice>().contracts);
    });
    reload::refreshFiguresAfterWrite(workspace, held, stop);
}

void deleteContract(EnterpriseWorkspace &workspace, const EnterpriseContract &contract, std::stop_token stop)
{
    std::string path = contractPath(contract.id);
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    // The answer is discarded; an empty JSON object is the request body.
    authenticatedDiscard(workspace, held, std::move(path), EnterpriseHTTPMethod::Delete, EmptyJSON{}.encode(),
                         stop);
    publishInSession(workspace, held, [&](Locked &locked) {
        // Removes every entry with this id, not only the first.
        removeAllWithID(contract.id, locked.edit<EnterpriseContractsSlice>().contracts);
    });
    reload::refreshFiguresAfterWrite(workspace, held, stop);
}

void reloadContracts(EnterpriseWorkspace &workspace, const std::optional<std::string> &status,
                     const std::optional<std::string> &contractType, std::stop_token stop)
{
    // Empty filters count as absent. Status "" sends only limit=100; status "draft" adds
    // status=draft.
    std::vector<URLQueryItem> query{kListLimit};
    if (status && !status->empty())
        query.push_back({"status", *status});
    if (contractType && !contractType->empty())
        query.push_back({"contract_type", *contractType});
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    // The filtered result replaces the whole list, unlike the single-entry upsert of a save.
    std::vector<EnterpriseContract> list = authenticatedGet<std::vector<EnterpriseContract>>(
        workspace, held, kContractsPath, std::move(query), stop);
    publishInSession(workspace, held, [&](Locked &locked) {
        locked.edit<EnterpriseContractsSlice>().contracts = std::move(list);
    });
}

// Returned only; the stored list is not touched.
EnterpriseContract contractDetail(EnterpriseWorkspace &workspace, const std::string &id, std::stop_token stop)
{
    std::string path = contractPath(id);
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    return authenticatedGet<EnterpriseContract>(workspace, held, std::move(path), {}, stop);
}

JSONValue contractReviews(EnterpriseWorkspace &workspace, const std::string &id, std::stop_token stop)
{
    std::string path = contractPath(id) + "/reviews";
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    return authenticatedGet<JSONValue>(workspace, held, std::move(path), {}, stop);
}

JSONValue contractSummary(EnterpriseWorkspace &workspace, const std::string &id, std::stop_token stop)
{
    // The summary lives under the collection's reviews path, with the id last, not under the
    // contract's own path.
    std::string path = kContractsPath + "reviews/summary/" + enterpriseEncodedPathSegment(id);
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    return authenticatedGet<JSONValue>(workspace, held, std::move(path), {}, stop);
}

void uploadContract(EnterpriseWorkspace &workspace, const std::filesystem::path &fileURL,
                    const std::string &contractType, const std::string &partyA, const std::string &partyB,
                    std::stop_token stop)
{
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    // our_role and contract_party_type come from ContractGenerationRequest's constants, so uploads
    // and generations send the same values.
    const std::map<std::string, std::string> fields{
        {"contract_type", contractType},
        {"our_role", ContractGenerationRequest::kOurRole},
        {"contract_party_type", ContractGenerationRequest::kContractPartyType},
        {"party_a", partyA},
        {"party_b", partyB}};
    const EnterpriseAPIClient &client = workspace.client();
    try {
        evidence::runTrackedUpload(
            workspace, held,
            [&](std::stop_token transferStop) {
                // The answer is not kept: the list is reloaded instead.
                client.upload<JSONValue>(kContractsPath + "upload", fileURL, "file", fields, held.sessionJTI,
                                         transferStop);
            },
            stop);
    } catch (const CancellationError &) {
        // Stopped by the end of its session rather than by the caller.
        if (!stop.stop_requested() && !sessionLasts(workspace, held))
            throw EnterpriseAPIError::unauthenticated();
        throw;
    }
    // An upload that finished after its session ended is also reported as unauthenticated, and the
    // list is not reloaded into another session.
    if (!sessionLasts(workspace, held))
        throw EnterpriseAPIError::unauthenticated();
    // loadContracts does not throw on a failed load, so the upload still counts as done and the
    // figures are refreshed even if the list reload fails.
    loadContracts(workspace, held, stop);
    reload::refreshFiguresAfterWrite(workspace, held, stop);
}

AIGeneratedContract generateContractTemplate(EnterpriseWorkspace &workspace,
                                             const std::string &businessDescription,
                                             const std::string &contractType, const std::string &partyA,
                                             const std::string &partyB, std::optional<double> amount,
                                             std::stop_token stop)
{
    // The body always carries the request type's fixed role, party type, currency and consent,
    // whatever the caller passes.
    const nlohmann::json body =
        ContractGenerationRequest{businessDescription, contractType, partyA, partyB, amount}.encode();
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    return authenticatedSend<AIGeneratedContract>(workspace, held, kContractsPath + "generate",
                                                  EnterpriseHTTPMethod::Post, body, stop);
}

JSONValue createSignature(EnterpriseWorkspace &workspace, const std::string &contractID,
                          const std::string &signerName, const std::string &signerType, std::stop_token stop)
{
    std::string path = contractPath(contractID) + "/sign";
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    // The signer's name and type are passed as key/value items beside an empty JSON body.
    return authenticatedSend<JSONValue>(workspace, held, std::move(path), EnterpriseHTTPMethod::Post,
                                        {{"signer_name", signerName}, {"signer_type", signerType}},
                                        EmptyJSON{}.encode(), stop);
}

std::vector<EnterpriseContractSignature> signatures(EnterpriseWorkspace &workspace,
                                                    const std::string &contractID, std::stop_token stop)
{
    std::string path = contractPath(contractID) + "/signatures";
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    // Uses the client's list call directly, capped at kMaximumSignatures, inside
    // signingOutOnUnauthenticated instead of the authenticated helpers.
    return signingOutOnUnauthenticated(workspace, held, [&] {
        return workspace.client().getList<EnterpriseContractSignature>(
            std::move(path), {}, kMaximumSignatures, held.sessionJTI, stop);
    });
}

void completeSignature(EnterpriseWorkspace &workspace, const std::string &id, std::stop_token stop)
{
    // Addressed by signature id under the collection's signatures path; the PUT's answer is
    // discarded and nothing is published.
    std::string path = kContractsPath + "signatures/" + enterpriseEncodedPathSegment(id) + "/complete";
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    authenticatedDiscard(workspace, held, std::move(path), EnterpriseHTTPMethod::Put, EmptyJSON{}.encode(),
                         stop);
}

} // namespace brannoway::contracts
