#pragma once

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/diligence/EnterpriseEntityDiligenceCommands.h"
#include "Brannoway/diligence/EnterpriseEntityDiligenceRecords.h"

#include <cstddef>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace brannoway {

/// The entity due-diligence endpoints: the one place that knows their paths and what each
/// answer must pass before a record of it is handed on. A plain value of a client and one
/// session identifier; it keeps nothing between calls, never retries, never signs out and may
/// be used from several threads at once.
///
/// Every identifier goes into its path through `EnterpriseEntityDiligenceContract::pathSegment`;
/// a refused identifier throws `invalidPathSegment` and nothing is sent. The five list reads
/// ask for the first page only (limit 100, offset 0) and refuse more than 100 records or a
/// repeated `id` with `invalidResponse`; the event read sends no query and refuses a broken
/// chain the same way. No answer is compared with the request: a record naming other
/// identifiers than those asked for is returned as it came.
///
/// Writes take the caller's idempotency key, refuse a malformed one with
/// `invalidIdempotencyKey` before anything else, and send a POST whose only header beyond the
/// identity, "Accept" and "Content-Type" is "Idempotency-Key"; an empty successful answer is
/// `invalidResponse`. Everything else is the client's to report, unchanged.
class EnterpriseEntityDiligenceAPI
{
public:
    static constexpr std::string_view kRoot = "/entity-diligence/subjects";
    static constexpr std::size_t kListMaximum = 100;

    EnterpriseEntityDiligenceAPI(EnterpriseAPIClient client, std::string sessionJTI);

    [[nodiscard]] const EnterpriseAPIClient &client() const { return m_client; }
    [[nodiscard]] const std::string &sessionJTI() const { return m_sessionJTI; }

    std::vector<EnterpriseEntityDiligenceSubject> listSubjects(std::stop_token stop = {}) const;
    EnterpriseEntityDiligenceSubject subject(std::string_view id, std::stop_token stop = {}) const;
    EnterpriseEntityDiligenceSubject createSubject(const EnterpriseEntitySubjectCreate &command,
                                                   const std::string &idempotencyKey,
                                                   std::stop_token stop = {}) const;

    std::vector<EnterpriseEntityDiligenceAuthorization> authorizations(std::string_view subjectID,
                                                                       std::stop_token stop = {}) const;
    EnterpriseEntityDiligenceAuthorization
    createAuthorization(std::string_view subjectID, const EnterpriseEntityAuthorizationCreate &command,
                        const std::string &idempotencyKey, std::stop_token stop = {}) const;
    EnterpriseEntityDiligenceAuthorization
    revokeAuthorization(std::string_view subjectID, std::string_view authorizationID,
                        const EnterpriseEntityAuthorizationRevoke &command, const std::string &idempotencyKey,
                        std::stop_token stop = {}) const;

    std::vector<EnterpriseEntityDiligenceSnapshot> snapshots(std::string_view subjectID,
                                                             std::stop_token stop = {}) const;
    EnterpriseEntityDiligenceSnapshot createSnapshot(std::string_view subjectID,
                                                     const EnterpriseEntitySnapshotCreate &command,
                                                     const std::string &idempotencyKey,
                                                     std::stop_token stop = {}) const;

    std::vector<EnterpriseEntityDiligenceRelationship> relationships(std::string_view subjectID,
                                                                     std::stop_token stop = {}) const;
    EnterpriseEntityDiligenceRelationship
    createRelationship(std::string_view subjectID, const EnterpriseEntityRelationshipCreate &command,
                       const std::string &idempotencyKey, std::stop_token stop = {}) const;

    std::vector<EnterpriseEntityDiligenceCorrection> corrections(std::string_view subjectID,
                                                                 std::stop_token stop = {}) const;
    EnterpriseEntityDiligenceCorrection createCorrection(std::string_view subjectID,
                                                         const EnterpriseEntityCorrectionCreate &command,
                                                         const std::string &idempotencyKey,
                                                         std::stop_token stop = {}) const;
    EnterpriseEntityDiligenceCorrection resolveCorrection(std::string_view subjectID,
                                                          std::string_view correctionID,
                                                          const EnterpriseEntityCorrectionResolve &command,
                                                          const std::string &idempotencyKey,
                                                          std::stop_token stop = {}) const;

    /// The subject's audit chain, checked link by link.
    std::vector<EnterpriseEntityDiligenceEvent> events(std::string_view subjectID,
                                                       std::stop_token stop = {}) const;

private:
    /// One page of the list at `path`, checked by the list rule.
    template <typename Record> std::vector<Record> list(std::string path, std::stop_token stop) const;
    /// The keyed POST of a write.
    template <typename Answer, typename Command>
    Answer send(std::string path, const Command &command, const std::string &key, std::stop_token stop) const;

    EnterpriseAPIClient m_client;
    std::string m_sessionJTI;
};

} // namespace brannoway
