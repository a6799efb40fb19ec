#pragma once

#include "Brannoway/diligence/EnterpriseEntityDiligenceCommands.h"
#include "Brannoway/diligence/EnterpriseEntityDiligenceRecords.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <stop_token>
#include <string>
#include <vector>

namespace brannoway::diligence {

// The store's road to the entity due-diligence register. Every operation reads the held
// session once, before anything else, and makes all its requests under that identifier, even
// if the store signs out or in meanwhile; without a session it fails with `unauthenticated`,
// sends nothing and does not sign out. An `unauthenticated` answer signs out the session the
// call was made in (not one that replaced it) and is thrown again; every other failure is
// thrown unchanged. Nothing is published: the records go back to the caller as the service
// sent them, checked by `EnterpriseEntityDiligenceAPI` alone.
//
// Each write makes a fresh idempotency key, "entity-<operation>-<uuid>", so a repeat of the
// same command (a retry after a failure included) is a new write to the service.

/// The five lists that make up a subject's detail, in the order they are read.
struct EnterpriseEntityDiligenceDetail
{
    std::vector<EnterpriseEntityDiligenceAuthorization> authorizations{};
    std::vector<EnterpriseEntityDiligenceSnapshot> snapshots{};
    std::vector<EnterpriseEntityDiligenceRelationship> relationships{};
    std::vector<EnterpriseEntityDiligenceCorrection> corrections{};
    std::vector<EnterpriseEntityDiligenceEvent> events{};

    bool operator==(const EnterpriseEntityDiligenceDetail &) const = default;
};

std::vector<EnterpriseEntityDiligenceSubject> loadEntityDiligenceSubjects(EnterpriseWorkspace &workspace,
                                                                          std::stop_token stop = {});
EnterpriseEntityDiligenceSubject loadEntityDiligenceSubject(EnterpriseWorkspace &workspace,
                                                            const std::string &id, std::stop_token stop = {});

/// Reads the five lists side by side, each on a thread of its own, and waits for them in the
/// order of `EnterpriseEntityDiligenceDetail`. The first failure in that order (not in time)
/// is thrown, once every read not yet awaited has been stopped and has ended; so no read
/// outlives the call and the store signs out at most once, however many reads met an
/// expired session. A stop request of the caller stops all five.
EnterpriseEntityDiligenceDetail loadEntityDiligenceDetail(EnterpriseWorkspace &workspace,
                                                          const std::string &subjectID,
                                                          std::stop_token stop = {});

EnterpriseEntityDiligenceSubject createEntityDiligenceSubject(EnterpriseWorkspace &workspace,
                                                              const EnterpriseEntitySubjectCreate &command,
                                                              std::stop_token stop = {});
EnterpriseEntityDiligenceAuthorization
createEntityDiligenceAuthorization(EnterpriseWorkspace &workspace, const std::string &subjectID,
                                   const EnterpriseEntityAuthorizationCreate &command,
                                   std::stop_token stop = {});
EnterpriseEntityDiligenceAuthorization revokeEntityDiligenceAuthorization(
    EnterpriseWorkspace &workspace, const std::string &subjectID, const std::string &authorizationID,
    const EnterpriseEntityAuthorizationRevoke &command, std::stop_token stop = {});
EnterpriseEntityDiligenceSnapshot createEntityDiligenceSnapshot(EnterpriseWorkspace &workspace,
                                                                const std::string &subjectID,
                                                                const EnterpriseEntitySnapshotCreate &command,
                                                                std::stop_token stop = {});
EnterpriseEntityDiligenceRelationship
createEntityDiligenceRelationship(EnterpriseWorkspace &workspace, const std::string &subjectID,
                                  const EnterpriseEntityRelationshipCreate &command,
                                  std::stop_token stop = {});
EnterpriseEntityDiligenceCorrection
createEntityDiligenceCorrection(EnterpriseWorkspace &workspace, const std::string &subjectID,
                                const EnterpriseEntityCorrectionCreate &command, std::stop_token stop = {});
EnterpriseEntityDiligenceCorrection
resolveEntityDiligenceCorrection(EnterpriseWorkspace &workspace, const std::string &subjectID,
                                 const std::string &correctionID,
                                 const EnterpriseEntityCorrectionResolve &command, std::stop_token stop = {});

} // namespace brannoway::diligence
