/*
 * Runs the due-diligence source-check calls: two paged reads (a project's file-import records and
 * a cell's evidence bindings) and one POST that asks for a source check of a selection. Each call
 * first takes a Start from one locked section of the workspace state, checks its arguments, and
 * makes the authenticated request under the held session. It then calls requireCurrent, so a
 * result comes back only if the source-check context is the one read before the request and no
 * stop was requested. Only after that is the answer checked against the arguments and returned.
 */
#include "EnterpriseDueDiligenceSourceCheckOperations.h"

#include "Brannoway/diligence/EnterpriseDueDiligenceContext.h"
#include "Brannoway/session/EnterpriseSignedInMember.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/workspace/EnterpriseAuthenticatedCalls.h"

#include <optional>
#include <utility>

namespace brannoway::globallegal {

namespace sourcecheck_operations {

using Error = EnterpriseDueDiligenceSourceCheckError;
using PageRequest = EnterpriseDueDiligenceSourcePageRequest;

/// What an operation reads before its request, in one section: the context, the profile's
/// enterprise and the session its request is made under (held whenever there is a context).
struct Start
{
    std::string contextID;
    std::optional<std::string> enterpriseID;
    EnterpriseHeldSession held;
};

/// The start of every operation; `accessDenied` without a context.
Start start(EnterpriseWorkspace &workspace)
{
    std::optional<Start> begun =
        workspace.withState([&](const EnterpriseWorkspace::Locked &locked) -> std::optional<Start> {
            // The snapshot is taken inside the locked section so that the context, the profile and
            // the session identifier all come from one state and one generation.
            const EnterpriseWorkspaceSnapshot now{0, locked.state(), locked.generation(),
                                                  locked.sessionJTI().has_value()};
            std::optional<std::string> context =
                diligence::dueDiligenceSourceCheckContextID(workspace.storeID(), now);
            if (!context)
                return std::nullopt;
            const std::optional<EnterpriseProfile> &profile = session::signedInProfile(locked.state());
            // The enterprise is left empty when no profile is signed in; each operation decides
            // for itself whether that denies.
            return Start{std::move(*context),
                         profile ? profile->enterpriseID : std::nullopt,
                         {*locked.sessionJTI(), locked.generation()}};
        });
    if (!begun)
        throw Error::accessDenied();
    return std::move(*begun);
}

/// Once the answer is in: the context must still be `contextID`, and no stop requested.
void requireCurrent(const EnterpriseWorkspace &workspace, const std::string &contextID, std::stop_token stop)
{
    // The context read before the request is compared with the current one. A changed context
    // means the workspace moved on while the request was out, so the answer is dropped.
    if (diligence::dueDiligenceSourceCheckContextID(workspace) != contextID)
        throw Error::staleContext();
    // A stop seen after the answer arrived is reported as a stale context, not as a cancellation.
    if (stop.stop_requested())
        throw Error::staleContext();
}

} // namespace sourcecheck_operations

std::vector<EnterpriseFileImportRecord>
dueDiligenceSourceCheckImports(EnterpriseWorkspace &workspace, const std::string &projectID,
                               std::int64_t limit, std::int64_t offset, std::stop_token stop)
{
    namespace ops = sourcecheck_operations;
    const ops::Start begun = ops::start(workspace);
    // Both checks run before anything is sent. An empty enterprise also denies, since every record
    // below is matched against it.
    if (!EnterpriseDueDiligenceSourceCheckAccess::isIdentifier(projectID) || !begun.enterpriseID)
        throw ops::Error::accessDenied();
    const ops::PageRequest page(ops::PageRequest::Resource::imports(projectID), limit, offset);
    std::vector<EnterpriseFileImportRecord> records =
        page.validated(authenticatedGet<EnterpriseDueDiligenceSourceImportList>(
                           workspace, begun.held, page.path(), page.queryItems(), stop)
                           .records);
    // This runs before the per-record checks, so a changed context is reported as stale even when
    // the records would also fail.
    ops::requireCurrent(workspace, begun.contextID, stop);
    for (const EnterpriseFileImportRecord &record : records) {
        // One record from another project or enterprise fails the whole page, so the caller never
        // gets a partly filtered list.
        if (record.projectID != projectID || record.enterpriseID != *begun.enterpriseID)
            throw ops::Error::invalidResponse();
    }
    return records;
}

std::vector<EnterpriseDueDiligenceEvidenceBinding>
globalLegalDueDiligenceEvidenceBindings(EnterpriseWorkspace &workspace, const std::string &cellID,
                                        std::int64_t limit, std::int64_t offset, std::stop_token stop)
{
    namespace ops = sourcecheck_operations;
    const ops::Start begun = ops::start(workspace);
    // Only the cell identifier's form is checked here; unlike the imports read, no signed-in
    // enterprise is required.
    if (!isUUIDText(cellID))
        throw ops::Error::accessDenied();
    const ops::PageRequest page(ops::PageRequest::Resource::bindings(cellID), limit, offset);
    std::vector<EnterpriseDueDiligenceEvidenceBinding> bindings =
        page.validated(authenticatedGet<std::vector<EnterpriseDueDiligenceEvidenceBinding>>(
            workspace, begun.held, page.path(), page.queryItems(), stop));
    ops::requireCurrent(workspace, begun.contextID, stop);
    // The cell identifier is the page's only scope, compared as exact text (letter case too).
    for (const EnterpriseDueDiligenceEvidenceBinding &binding : bindings) {
        if (binding.cellID != cellID)
            throw ops::Error::invalidResponse();
    }
    return bindings;
}

EnterpriseDueDiligenceSourceCheckReceipt
checkGlobalLegalDueDiligenceSource(EnterpriseWorkspace &workspace,
                                   const EnterpriseDueDiligenceSourceCheckSelection &selection,
                                   std::stop_token stop)
{
    namespace ops = sourcecheck_operations;
    const ops::Start begun = ops::start(workspace);
    // The optionals are compared, so a selection for another enterprise is refused before its
    // request is built or sent.
    if (begun.enterpriseID != selection.enterpriseID())
        throw ops::Error::accessDenied();
    const EnterpriseDueDiligenceSourceCheckRequest request = selection.request();
    const EnterpriseDueDiligenceSourceCheckReceipt receipt =
        authenticatedSend<EnterpriseDueDiligenceSourceCheckReceipt>(
            workspace, begun.held, selection.requestPath(), EnterpriseHTTPMethod::Post, request.encode(),
            stop);
    ops::requireCurrent(workspace, begun.contextID, stop);
    // The receipt is handed back only through its validation against the same selection that built
    // the request, and only after the context check.
    return receipt.validated(selection);
}

} // namespace brannoway::globallegal
