/*
 * Performs the sub-account operations and keeps the workspace's `EnterpriseEmployeesSlice` in step
 * with them. Each write takes the held session, sends through `authenticatedSend` or
 * `authenticatedDiscard`, and then edits the slice through `publishInSession`. Saves and deletes
 * then call `reload::refreshFiguresAfterWrite`, while a password reset publishes nothing.
 * `reloadParts` supplies the reload's load of the first page into the same slice.
 */
#include "EnterpriseEmployeeOperations.h"

#include "Brannoway/client/EmptyJSON.h"
#include "Brannoway/client/EnterprisePage.h"
#include "Brannoway/client/EnterprisePathSegment.h"
#include "Brannoway/support/RecordLists.h"
#include "Brannoway/workspace/EnterpriseAuthenticatedCalls.h"
#include "Brannoway/workspace/EnterpriseReloadTable.h"

namespace brannoway::employees {

namespace {

using Locked = EnterpriseWorkspace::Locked;

const std::string kEmployeesPath = "/company/employees";
// The local refusal uses a server-shaped error with status 400, so it reaches callers through the
// same error path as a refusal from the service.
constexpr std::int64_t kMissingPasswordStatus = 400;
const std::string kMissingPasswordMessage = "新增子账号必须设置初始密码";

// The identifier is encoded as one segment and is not trimmed.
std::string employeePath(const std::string &id)
{
    return kEmployeesPath + "/" + enterpriseEncodedPathSegment(id);
}

} // namespace

/// The reload publishes the first page of the sub-accounts.
std::vector<EnterpriseReloadPart> reloadParts()
{
    return {reloadGet<EnterprisePage<EnterpriseEmployee>>(
        1, 3, "/company/employees", kEnterpriseFirstPageQuery,
        [](Locked &locked, EnterprisePage<EnterpriseEmployee> page) {
            // The slice is rebuilt from this page's items alone, which replaces any sub-accounts
            // listed before.
            locked.publish(EnterpriseEmployeesSlice{std::move(page.items)});
        })};
}

void saveEmployee(EnterpriseWorkspace &workspace, const EnterpriseEmployeeDraft &draft,
                  const std::optional<std::string> &initialPassword, std::stop_token stop)
{
    std::string path;
    EnterpriseHTTPMethod method = EnterpriseHTTPMethod::Put;
    nlohmann::json body;
    // A draft with an `id` is an update: a PUT to that sub-account's path with the draft's own
    // encoding, which includes "id".
    if (draft.id) {
        path = employeePath(*draft.id);
        body = draft.encode();
    } else {
        // Only emptiness is refused: a password of blanks is the member's choice.
        if (!initialPassword || initialPassword->empty())
            throw EnterpriseAPIError::server(kMissingPasswordStatus, kMissingPasswordMessage);
        path = kEmployeesPath;
        method = EnterpriseHTTPMethod::Post;
        // The create body is built from the draft, so a blank-filled form is sent as it stands.
        body = EnterpriseEmployeeCreatePayload::from(draft, *initialPassword).encode();
    }
    // The session is taken only after the body is built, so a missing password fails even when
    // signed out.
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    EnterpriseEmployee saved =
        authenticatedSend<EnterpriseEmployee>(workspace, held, std::move(path), method, body, stop);
    publishInSession(workspace, held, [&](Locked &locked) {
        // `upsert` places the service's answer, not the draft, so the list shows the values the
        // service stored.
        upsert(std::move(saved), locked.edit<EnterpriseEmployeesSlice>().employees);
    });
    // The figures are re-read only after the slice was edited.
    reload::refreshFiguresAfterWrite(workspace, held, stop);
}

void resetEmployeePassword(EnterpriseWorkspace &workspace, const std::string &id, const std::string &password,
                           std::stop_token stop)
{
    // The password goes out as given, with no emptiness check, unlike the initial password in
    // `saveEmployee`.
    std::string path = employeePath(id) + "/reset-password";
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    authenticatedDiscard(workspace, held, std::move(path), EnterpriseHTTPMethod::Post,
                         PasswordResetRequest{password}.encode(), stop);
}

void deleteEmployee(EnterpriseWorkspace &workspace, const EnterpriseEmployee &employee, std::stop_token stop)
{
    std::string path = employeePath(employee.id);
    const EnterpriseHeldSession held = requireHeldSession(workspace);
    // The delete sends an empty JSON body and discards the answer. A refusal throws here, before
    // the slice or the figures are touched.
    authenticatedDiscard(workspace, held, std::move(path), EnterpriseHTTPMethod::Delete, EmptyJSON{}.encode(),
                         stop);
    publishInSession(workspace, held, [&](Locked &locked) {
        // Every listed entry with this identifier is removed, so duplicates do not survive.
        removeAllWithID(employee.id, locked.edit<EnterpriseEmployeesSlice>().employees);
    });
    reload::refreshFiguresAfterWrite(workspace, held, stop);
}

} // namespace brannoway::employees
