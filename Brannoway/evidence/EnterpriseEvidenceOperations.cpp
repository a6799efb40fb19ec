/*
 * Keeps the workspace's evidence list in step with the service. A reload part and a local loader
 * both replace the list with its first page, while upload and delete write to the service and then
 * refresh the list and the figures. Publishing is tied to the held session's generation, so an
 * answer arriving after that session ended changes nothing.
 */
#include "EnterpriseEvidenceOperations.h"

#include "Brannoway/client/EnterprisePage.h"
#include "Brannoway/client/EnterprisePathSegment.h"
#include "Brannoway/evidence/EnterpriseEvidenceTransfers.h"
#include "Brannoway/support/RecordLists.h"
#include "Brannoway/workspace/EnterpriseAuthenticatedCalls.h"
#include "Brannoway/workspace/EnterpriseReloadTable.h"
#include "Brannoway/workspace/EnterpriseStoreStatus.h"

#include <map>

namespace brannoway::evidence {

namespace {

using Locked = EnterpriseWorkspace::Locked;

// Shared base of the list, the upload (with "/upload") and each deletion (with "/<encoded id>").
const std::string kEvidencesPath = "/company/evidences";

/// Replaces the list with its first page, in the session of `held`. Never fails: a failure's
/// text becomes `lastError` and the list stays; a caller's stop request leaves both alone.
void loadEvidences(EnterpriseWorkspace &workspace, const EnterpriseHeldSession &held, std::stop_token stop)
{
    std::optional<EnterprisePage<EnterpriseEvidence>> page;
    std::string failure;
    try {
        page = authenticatedGet<EnterprisePage<EnterpriseEvidence>>(workspace, held, kEvidencesPath,
                                                                    kEnterpriseFirstPageQuery, stop);
    } catch (const CancellationError &) {
        // A stop request returns before publishing, leaving both the list and lastError as they
        // were.
        return;
    } catch (...) {
        // Every other failure, of any type, is turned into text instead of escaping.
        failure = enterpriseFailureDescription(std::current_exception());
    }
    // Runs only while the session of held.generation is still current; a stale result is dropped.
    workspace.publishIfCurrent(held.generation, [&](Locked &locked) {
        // Success replaces the whole list; failure keeps the list and records only the text.
        if (page)
            locked.edit<EnterpriseEvidenceSlice>().evidences = std::move(page->items);
        else
            locked.edit<EnterpriseStoreStatus>().lastError = std::move(failure);
    });
}

} // namespace

/// The reload publishes the first page of the evidence.
std::vector<EnterpriseReloadPart> reloadParts()
{
    // Uses the same path and first-page query as loadEvidences, but publishes a whole new slice
    // instead of editing one field.
    return {reloadGet<EnterprisePage<EnterpriseEvidence>>(
        1, 2, "/company/evidences", kEnterpriseFirstPageQuery,
        [](Locked &locked, EnterprisePage<EnterpriseEvidence> page) {
            locked.publish(EnterpriseEvidenceSlice{std::move(page.items)});
        })};
}

void uploadEvidence(EnterpriseWorkspace &workspace, const std::filesystem::path &fileURL,
                    const std::optional<std::string> &caseID, const std::string &name,
                    const std::string &type, std::stop_token stop)
{
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    // A missing case is sent as case_id with an empty string, so the field is always present.
    const std::map<std::string, std::string> fields{
        {"case_id", caseID.value_or("")}, {"evidence_type", type}, {"name", name}};
    const EnterpriseAPIClient &client = workspace.client();
    // Asks under the workspace lock whether the session of held.generation still lasts; used after
    // the upload, when it may have ended.
    const auto sessionLasts = [&] {
        return workspace.withState(
            [&](const Locked &locked) { return locked.holdsSession(held.generation); });
    };
    try {
        runTrackedUpload(
            workspace, held,
            [&](std::stop_token transferStop) {
                // The answer is not kept: the list is reloaded instead.
                client.upload<EnterpriseEvidence>(kEvidencesPath + "/upload", fileURL, "file", fields,
                                                  held.sessionJTI, transferStop);
            },
            stop);
    } catch (const CancellationError &) {
        // Stopped by the end of its session rather than by the caller.
        if (!stop.stop_requested() && !sessionLasts())
            throw EnterpriseAPIError::unauthenticated();
        throw;
    }
    // Also checked after a completed upload, so a session that ended meanwhile gives
    // unauthenticated and no list load.
    if (!sessionLasts())
        throw EnterpriseAPIError::unauthenticated();
    // loadEvidences never throws, so the figures refresh runs even when reloading the list failed.
    loadEvidences(workspace, held, stop);
    reload::refreshFiguresAfterWrite(workspace, held, stop);
}

void deleteEvidence(EnterpriseWorkspace &workspace, const EnterpriseEvidence &item, std::stop_token stop)
{
    // The identifier is only encoded for the path here, and the path is built before the session
    // is required.
    std::string path = kEvidencesPath + "/" + enterpriseEncodedPathSegment(item.id);
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    // Sent with an empty JSON object as body; the answer is discarded.
    authenticatedDiscard(workspace, held, std::move(path), EnterpriseHTTPMethod::Delete,
                         nlohmann::json::object(), stop);
    publishInSession(workspace, held, [&](Locked &locked) {
        // Removes every entry carrying this identifier, so duplicates disappear too.
        removeAllWithID(item.id, locked.edit<EnterpriseEvidenceSlice>().evidences);
    });
    reload::refreshFiguresAfterWrite(workspace, held, stop);
}

} // namespace brannoway::evidence
