/*
 * Keeps the legal IDE's published capability list and open request in the workspace, and runs one
 * capability through the chat endpoint. Concurrent loads meet in one task slot:
 * joinCapabilitiesLoad, under the lock, either joins the read held there or holds a new one, and
 * only the caller that held it starts the thread. Every caller waits on the same shared result,
 * then publishes only if its session generation is still held. Execution is checked locally
 * against a snapshot of the published list and intent before anything is sent.
 */
#include "EnterpriseLegalIDEOperations.h"

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/legalide/EnterpriseLegalIDECalls.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/support/Text.h"
#include "Brannoway/workspace/EnterpriseAuthenticatedCalls.h"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <string_view>
#include <utility>

namespace brannoway::legalide {

namespace {

using Locked = EnterpriseWorkspace::Locked;
using Capabilities = std::vector<EnterpriseLegalIDECapability>;
using CapabilitiesResult = EnterpriseTaskResult<Capabilities>;

constexpr std::array<std::string_view, 6> kLegalIDEContextKinds{"case",     "evidence",     "document",
                                                                "contract", "global_legal", "employee"};
// These limits count characters with text::characterCount: the entity ID and the question after
// trimming, the materials as given.
constexpr std::size_t kLegalIDEEntityIDMaximum = 256;
constexpr std::size_t kQuestionMaximum = 8000;
constexpr std::size_t kMaterialsMaximum = 32000;
constexpr std::string_view kChatPath = "/qa/chat";

/// What one caller of the capability load waits for.
struct JoinedLoad
{
    // This is shared by every caller joined to the same read: the read's thread sets it and each
    // caller waits on it.
    std::shared_ptr<CapabilitiesResult> result;
    // This is the session JTI and generation taken under the lock at join time; publication and
    // sign-out later test against this generation.
    EnterpriseHeldSession session;
    /// The read this caller has to start, when the slot held none.
    std::optional<EnterpriseTrackedTask> started;
};

/// The load's first section: a forced load stops the read in flight; otherwise a published
/// list ends the load (nothing is returned). Then, under the session, the caller joins the
/// read in the slot or holds a new one there.
std::optional<JoinedLoad> joinCapabilitiesLoad(EnterpriseWorkspace &workspace, bool force)
{
    return workspace.withState([&](Locked &locked) -> std::optional<JoinedLoad> {
        // A forced load stops and forgets the held read, the same call
        // cancelLegalIDECapabilitiesLoad makes, so the slot check below holds a fresh read. An
        // empty published list does not count as loaded, so it is requested again.
        if (force)
            locked.stopTask(kCapabilitiesSlot);
        else if (!locked.read<EnterpriseLegalIDESlice>().legalIDECapabilities.empty())
            return std::nullopt;
        JoinedLoad joined{nullptr, {locked.requireSessionJTI(), locked.generation()}, std::nullopt};
        if (const EnterpriseTrackedTask *held = locked.task(kCapabilitiesSlot)) {
            joined.result = held->resultAs<Capabilities>();
            return joined;
        }
        // The read is held in the slot here, but its thread is spawned by loadLegalIDECapabilities
        // after the lock is released.
        EnterpriseTrackedTask task{
            randomUUID(), {}, std::stop_source(), std::make_shared<CapabilitiesResult>()};
        locked.hold(kCapabilitiesSlot, task);
        joined.result = task.resultAs<Capabilities>();
        joined.started = std::move(task);
        return joined;
    });
}

/// Reads the list on a thread of its own. The read empties its slot as it ends (unless a newer
/// load holds it), so that a read whose callers have all stopped waiting does not linger there.
void startCapabilitiesRead(EnterpriseWorkspace &workspace, EnterpriseTrackedTask task, std::string sessionJTI)
{
    // The stop source is copied first because the lambda's capture moves task, and the order in
    // which the call's arguments are evaluated is unspecified.
    const std::stop_source stopSource = task.stopSource;
    workspace.spawnTask(stopSource, [weak = workspace.weak_from_this(), client = workspace.client(),
                                     task = std::move(task), sessionJTI = std::move(sessionJTI)] {
        Capabilities list;
        std::exception_ptr failure;
        try {
            // Any failure, including a stop, is caught and delivered through the shared result to
            // every waiter instead of escaping the thread.
            list = getLegalIDECapabilities(client, sessionJTI, task.stopSource.get_token());
        } catch (...) {
            failure = std::current_exception();
        }
        if (const std::shared_ptr<EnterpriseWorkspace> self = weak.lock())
            self->withState([&](Locked &locked) { locked.releaseTask(kCapabilitiesSlot, task.id); });
        const auto result = task.resultAs<Capabilities>();
        if (failure)
            result->setError(failure);
        else
            result->setValue(std::move(list));
    });
}

/// A code and a kind compare as texts of the platform: by canonical equivalence.
bool listsKind(const EnterpriseLegalIDECapability &capability, std::string_view kind)
{
    return std::any_of(capability.contextKinds.begin(), capability.contextKinds.end(),
                       [&](const std::string &listed) { return text::canonicallyEqual(listed, kind); });
}

/// The execution's local checks, against the published list and intent.
bool mayExecute(const EnterpriseLegalIDESlice &slice, const EnterpriseLegalIDECapability &capability,
                const std::string &question, const std::string &materials,
                const EnterpriseLegalIDEIntent &intent)
{
    if (!capability.isExecutable())
        return false;
    const Capabilities &cache = slice.legalIDECapabilities;
    // The passed capability must also appear, executable, in the published list; codes are matched
    // by canonical equivalence.
    const bool cached =
        std::any_of(cache.begin(), cache.end(), [&](const EnterpriseLegalIDECapability &entry) {
            return text::canonicallyEqual(entry.capabilityCode, capability.capabilityCode) &&
                   entry.isExecutable();
        });
    // An absent published intent compares unequal to intent, so nothing can run before
    // openLegalIDE has published one.
    if (!cached || slice.legalIDEIntent != intent || !listsKind(capability, intent.contextKind))
        return false;
    if (!text::isValidUtf8(question) || !text::isValidUtf8(materials))
        return false;
    // The question is trimmed before counting, so "  " counts 0 and is refused. Materials are
    // counted untrimmed, and only their upper limit applies, so empty materials pass.
    const std::size_t questionLength = text::characterCount(text::trimmed(question));
    return questionLength >= 1 && questionLength <= kQuestionMaximum &&
           text::characterCount(materials) <= kMaterialsMaximum;
}

} // namespace

void openLegalIDE(EnterpriseWorkspace &workspace, const std::string &contextKind, const std::string &entityID)
{
    if (!text::isValidUtf8(contextKind) || !text::isValidUtf8(entityID))
        return;
    // For example, " Case " becomes "case" and is accepted, while "cases" is not one of the six
    // kinds and is ignored without change.
    std::string kind = text::lowercased(text::trimmed(contextKind));
    std::string entity = text::trimmed(entityID);
    if (std::find(kLegalIDEContextKinds.begin(), kLegalIDEContextKinds.end(), kind) ==
        kLegalIDEContextKinds.end())
        return;
    const std::size_t length = text::characterCount(entity);
    // The length is counted in characters after trimming; for example, a 257-character ID or "a b"
    // leaves the published intent unchanged.
    if (length < 1 || length > kLegalIDEEntityIDMaximum || text::containsWhitespaceOrControl(entity))
        return;
    EnterpriseLegalIDEIntent intent = EnterpriseLegalIDEIntent::make(std::move(kind), std::move(entity));
    workspace.withState([&](EnterpriseWorkspace::Locked &locked) {
        locked.edit<EnterpriseLegalIDESlice>().legalIDEIntent = std::move(intent);
    });
}

void loadLegalIDECapabilities(EnterpriseWorkspace &workspace, bool force, std::stop_token stop)
{
    std::optional<JoinedLoad> joined = joinCapabilitiesLoad(workspace, force);
    if (!joined)
        return;
    if (joined->started)
        startCapabilitiesRead(workspace, std::move(*joined->started), joined->session.sessionJTI);
    Capabilities list =
        signingOutOnUnauthenticated(workspace, joined->session, [&] { return joined->result->wait(stop); });
    const bool published = workspace.withState([&](Locked &locked) {
        // The list is dropped, and the caller gets CancellationError, when its session generation
        // is no longer held or this caller asked to stop.
        if (!locked.holdsSession(joined->session.generation) || stop.stop_requested())
            return false;
        locked.edit<EnterpriseLegalIDESlice>().legalIDECapabilities = std::move(list);
        return true;
    });
    if (!published)
        throw CancellationError();
}

void cancelLegalIDECapabilitiesLoad(EnterpriseWorkspace &workspace)
{
    workspace.withState([](Locked &locked) { locked.stopTask(kCapabilitiesSlot); });
}

std::vector<EnterpriseLegalIDECapability> legalIDECapabilities(const EnterpriseWorkspace &workspace,
                                                               const std::optional<std::string> &contextKind)
{
    const EnterpriseWorkspaceSnapshot snapshot = workspace.snapshot();
    return legalIDECapabilities(snapshot.state.get<EnterpriseLegalIDESlice>(), contextKind);
}

std::vector<EnterpriseLegalIDECapability> legalIDECapabilities(const EnterpriseLegalIDESlice &slice,
                                                               const std::optional<std::string> &contextKind)
{
    // The list is copied and then filtered in place, which keeps the published order; with no
    // kind, the whole list is returned.
    Capabilities capabilities = slice.legalIDECapabilities;
    if (contextKind)
        std::erase_if(capabilities, [&](const EnterpriseLegalIDECapability &capability) {
            return !listsKind(capability, *contextKind);
        });
    return capabilities;
}

EnterpriseLegalIDEChatAnswer
executeLegalIDECapability(EnterpriseWorkspace &workspace, const EnterpriseLegalIDECapability &capability,
                          const std::string &question, const std::string &materials,
                          const EnterpriseLegalIDEIntent &intent, std::stop_token stop)
{
    // All checks use this one snapshot, taken before the session is required; the body carries the
    // question and materials untrimmed.
    const EnterpriseWorkspaceSnapshot snapshot = workspace.snapshot();
    if (!mayExecute(snapshot.state.get<EnterpriseLegalIDESlice>(), capability, question, materials, intent))
        throw EnterpriseAPIError::invalidResponse();
    const EnterpriseLegalIDEChatRequest body{question,
                                             materials,
                                             EnterpriseLegalIDEChatRequest::kExecuteIntent,
                                             capability.capabilityCode,
                                             intent.contextKind,
                                             intent.entityID};
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    return authenticatedSend<EnterpriseLegalIDEChatAnswer>(workspace, held, std::string(kChatPath),
                                                           EnterpriseHTTPMethod::Post, body.encode(), stop);
}

} // namespace brannoway::legalide
