#pragma once

#include "Brannoway/employees/EnterpriseEmployeesSlice.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace brannoway {
struct EnterpriseReloadPart;
} // namespace brannoway

namespace brannoway::employees {

// Sub-accounts. An identifier goes into the path as one encoded segment, unchanged otherwise;
// one the path-segment encoder refuses fails with `invalidResponse` before anything is sent. Each
// operation works in the session held when it starts: an answer that arrives after that
// session ended publishes nothing, reads no figures, and the operation fails with
// `unauthenticated`.

/// Updates the sub-account (a draft with `id`; the initial password is then ignored) or
/// creates it with `initialPassword`, which must not be absent or empty: otherwise the
/// service's own refusal, `server(400, "新增子账号必须设置初始密码")`, is thrown before the
/// session is looked at and nothing is sent. The service's answer replaces the first listed
/// sub-account with its identifier (or goes to the front), then the figures are re-read; a
/// failure of that re-read shows in `lastError` only.
void saveEmployee(EnterpriseWorkspace &workspace, const EnterpriseEmployeeDraft &draft,
                  const std::optional<std::string> &initialPassword, std::stop_token stop = {});
/// Sets the sub-account's password as given; nothing is published.
void resetEmployeePassword(EnterpriseWorkspace &workspace, const std::string &id, const std::string &password,
                           std::stop_token stop = {});
/// Deletes the sub-account, removes every listed one with its identifier and re-reads the
/// figures. A refused delete changes nothing and reads no figures.
void deleteEmployee(EnterpriseWorkspace &workspace, const EnterpriseEmployee &employee,
                    std::stop_token stop = {});

/// The reload's load of the first page of the sub-accounts.
std::vector<EnterpriseReloadPart> reloadParts();

} // namespace brannoway::employees
