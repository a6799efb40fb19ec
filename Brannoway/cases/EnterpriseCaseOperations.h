#pragma once

#include "Brannoway/cases/EnterpriseCasesSlice.h"
#include "Brannoway/support/Timestamps.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace brannoway {
struct EnterpriseReloadPart;
} // namespace brannoway

namespace brannoway::cases {

// Cases. An identifier goes into the path as one encoded segment, unchanged otherwise; an
// identifier the path-segment encoder refuses fails with `invalidResponse` before anything is sent. Each
// operation works in the session held when it starts: an answer that arrives after that
// session ended publishes nothing and the operation fails with `unauthenticated`.

/// Fetches one case afresh and publishes nothing; the listed copy stays as it is.
EnterpriseCase caseDetail(EnterpriseWorkspace &workspace, const std::string &id, std::stop_token stop = {});
/// Creates the case (a draft without `id`) or updates it, puts the service's answer in
/// `cases` in place of the first case with its identifier (at the front when none has it),
/// then re-reads the figures; a failure of that re-read shows in `lastError` only.
void saveCase(EnterpriseWorkspace &workspace, const EnterpriseCaseDraft &draft, std::stop_token stop = {});
/// Deletes the case, removes every listed case with its identifier and re-reads the figures.
/// A refused delete changes nothing and reads no figures.
void deleteCase(EnterpriseWorkspace &workspace, const EnterpriseCase &item, std::stop_token stop = {});

// Case access administration, for the company owner who owns the case. Identifiers must pass
// the identifier rule (`identifierSegment`) and are sent trimmed; the published `caseID`
// stays as passed. Bad input fails with `invalidResponse`, sends nothing and leaves the
// published administration alone.

/// Reads the case, its principals and its assignments side by side and publishes them once
/// they belong together: the case is the signed-in owner's, has a version of at least 1, and
/// at most 1,000 distinct assignments all of this case. Any failure clears the published
/// administration; of two failing reads, the first in the order case, principals,
/// assignments is the one reported.
void loadCaseAccessAdministration(EnterpriseWorkspace &workspace, const std::string &caseID,
                                  std::stop_token stop = {});
// A write sends the case version (and the grant version) the user saw and merges the grant the
// service returns into the published administration of the same case, in place of the one
// with its identifier or at the end; `caseVersion` changes only with a load. A success while
// no administration, or another case's, is published clears it and fails with
// `invalidResponse`. A write refused with 409 reloads the administration once, then fails with
// the 409.

/// Grants access. `conflictEvidenceSHA256` must be 64 lower-case hexadecimal characters; the
/// expiry goes out in UTC with milliseconds ("2025-01-02T03:04:05.678Z").
void createCaseAccessAssignment(EnterpriseWorkspace &workspace, const std::string &caseID,
                                const std::string &principalUserID, EnterpriseCaseAccessPermission permission,
                                const std::string &conflictEvidenceSHA256,
                                std::optional<EnterpriseDate> expiresAt, std::int64_t expectedCaseVersion,
                                std::stop_token stop = {});
void updateCaseAccessAssignment(EnterpriseWorkspace &workspace, const std::string &caseID,
                                const std::string &assignmentID, EnterpriseCaseAccessPermission permission,
                                const std::string &conflictEvidenceSHA256,
                                std::optional<EnterpriseDate> expiresAt, std::int64_t expectedCaseVersion,
                                std::int64_t expectedAssignmentVersion, std::stop_token stop = {});
/// The reason is sent trimmed and must then have 2 to 1,000 characters.
void revokeCaseAccessAssignment(EnterpriseWorkspace &workspace, const std::string &caseID,
                                const std::string &assignmentID, const std::string &reason,
                                std::int64_t expectedCaseVersion, std::int64_t expectedAssignmentVersion,
                                std::stop_token stop = {});

/// The reload's load of the first page of the cases.
std::vector<EnterpriseReloadPart> reloadParts();

} // namespace brannoway::cases
