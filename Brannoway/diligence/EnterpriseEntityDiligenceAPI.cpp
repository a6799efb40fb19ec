/*
 * Maps each entity due-diligence operation onto the client as a path built from the root and
 * checked segments, then one of three request shapes. List reads go through list, a GET with the
 * shared first-page query whose answer must pass validateList. Writes go through send, which
 * checks the idempotency key and posts the command's encoding with that key as a header. The
 * single-subject read and the event read call the client directly. Every call carries the stored
 * session identifier and the caller's stop token, and nothing is kept between calls.
 */
#include "EnterpriseEntityDiligenceAPI.h"

#include "Brannoway/client/EnterpriseIdempotencyKey.h"
#include "Brannoway/diligence/EnterpriseEntityDiligenceContract.h"

#include <initializer_list>
#include <utility>

namespace brannoway {

namespace {

using DiligenceContract = EnterpriseEntityDiligenceContract;

// The only extra header a write adds; send pairs it with the caller's key.
constexpr std::string_view kDiligenceIdempotencyHeader = "Idempotency-Key";

/// The subject's address, then each further component as one more checked segment. The fixed
/// components pass the same test unchanged; a record identifier among them is encoded like
/// the subject's.
std::string nestedPath(std::string_view subjectID, std::initializer_list<std::string_view> components = {})
{
    // Each piece goes through pathSegment before it joins, so any refusal happens here, before the
    // client is called. If pathSegment leaves plain text unchanged, subject "s1" with
    // {"authorizations", "a9", "revoke"} gives
    // "/entity-diligence/subjects/s1/authorizations/a9/revoke".
    std::string path =
        std::string(EnterpriseEntityDiligenceAPI::kRoot) + "/" + DiligenceContract::pathSegment(subjectID);
    for (const std::string_view component : components)
        path += "/" + DiligenceContract::pathSegment(component);
    return path;
}

const std::vector<URLQueryItem> &pageQuery()
{
    // Built once on first use and shared by every list read: limit kListMaximum (100), offset 0,
    // with the size_t limit cast to the int64_t it is passed as.
    static const std::vector<URLQueryItem> kPage = EnterpriseAPIClient::pageQuery(
        static_cast<std::int64_t>(EnterpriseEntityDiligenceAPI::kListMaximum), 0);
    return kPage;
}

} // namespace

// Takes the client and session identifier by value and moves them in; every method is const, so
// both stay fixed for the object's life.
EnterpriseEntityDiligenceAPI::EnterpriseEntityDiligenceAPI(EnterpriseAPIClient client, std::string sessionJTI)
    : m_client(std::move(client))
    , m_sessionJTI(std::move(sessionJTI))
{
}

template <typename Record>
std::vector<Record> EnterpriseEntityDiligenceAPI::list(std::string path, std::stop_token stop) const
{
    // The answer is decoded as a whole array first; validateList then checks it against the same
    // maximum the query asked for, so records reach the caller only when the whole page passes.
    std::vector<Record> records = m_client.send<std::vector<Record>>(
        std::move(path), EnterpriseHTTPMethod::Get, pageQuery(), m_sessionJTI, stop);
    DiligenceContract::validateList(records, kListMaximum);
    return records;
}

template <typename Answer, typename Command>
Answer EnterpriseEntityDiligenceAPI::send(std::string path, const Command &command, const std::string &key,
                                          std::stop_token stop) const
{
    // Checked first: a malformed key throws before the body is encoded or anything is sent.
    EnterpriseEntityDiligenceIdempotencyKey::validate(key);
    // POST with no query, the command's JSON encoding as body, and exactly one added header entry.
    return m_client.sendJSON<Answer>(std::move(path), EnterpriseHTTPMethod::Post, {}, command.encode(),
                                     m_sessionJTI, {{std::string(kDiligenceIdempotencyHeader), key}}, stop);
}

std::vector<EnterpriseEntityDiligenceSubject>
EnterpriseEntityDiligenceAPI::listSubjects(std::stop_token stop) const
{
    // Subjects sit at the root itself, so no segment is added.
    return list<EnterpriseEntityDiligenceSubject>(std::string(kRoot), stop);
}

EnterpriseEntityDiligenceSubject EnterpriseEntityDiligenceAPI::subject(std::string_view id,
                                                                       std::stop_token stop) const
{
    // A single record: no page query and no list check.
    return m_client.send<EnterpriseEntityDiligenceSubject>(nestedPath(id), EnterpriseHTTPMethod::Get, {},
                                                           m_sessionJTI, stop);
}

EnterpriseEntityDiligenceSubject
EnterpriseEntityDiligenceAPI::createSubject(const EnterpriseEntitySubjectCreate &command,
                                            const std::string &idempotencyKey, std::stop_token stop) const
{
    // Creating a subject posts to the root; every other write posts under a subject's address.
    return send<EnterpriseEntityDiligenceSubject>(std::string(kRoot), command, idempotencyKey, stop);
}

std::vector<EnterpriseEntityDiligenceAuthorization>
EnterpriseEntityDiligenceAPI::authorizations(std::string_view subjectID, std::stop_token stop) const
{
    return list<EnterpriseEntityDiligenceAuthorization>(nestedPath(subjectID, {"authorizations"}), stop);
}

EnterpriseEntityDiligenceAuthorization EnterpriseEntityDiligenceAPI::createAuthorization(
    std::string_view subjectID, const EnterpriseEntityAuthorizationCreate &command,
    const std::string &idempotencyKey, std::stop_token stop) const
{
    return send<EnterpriseEntityDiligenceAuthorization>(nestedPath(subjectID, {"authorizations"}), command,
                                                        idempotencyKey, stop);
}

EnterpriseEntityDiligenceAuthorization EnterpriseEntityDiligenceAPI::revokeAuthorization(
    std::string_view subjectID, std::string_view authorizationID,
    const EnterpriseEntityAuthorizationRevoke &command, const std::string &idempotencyKey,
    std::stop_token stop) const
{
    // Revocation posts to a per-authorization action path, so both identifiers go through
    // pathSegment.
    return send<EnterpriseEntityDiligenceAuthorization>(
        nestedPath(subjectID, {"authorizations", authorizationID, "revoke"}), command, idempotencyKey, stop);
}

std::vector<EnterpriseEntityDiligenceSnapshot>
EnterpriseEntityDiligenceAPI::snapshots(std::string_view subjectID, std::stop_token stop) const
{
    return list<EnterpriseEntityDiligenceSnapshot>(nestedPath(subjectID, {"snapshots"}), stop);
}

EnterpriseEntityDiligenceSnapshot
EnterpriseEntityDiligenceAPI::createSnapshot(std::string_view subjectID,
                                             const EnterpriseEntitySnapshotCreate &command,
                                             const std::string &idempotencyKey, std::stop_token stop) const
{
    return send<EnterpriseEntityDiligenceSnapshot>(nestedPath(subjectID, {"snapshots"}), command,
                                                   idempotencyKey, stop);
}

std::vector<EnterpriseEntityDiligenceRelationship>
EnterpriseEntityDiligenceAPI::relationships(std::string_view subjectID, std::stop_token stop) const
{
    return list<EnterpriseEntityDiligenceRelationship>(nestedPath(subjectID, {"relationships"}), stop);
}

EnterpriseEntityDiligenceRelationship EnterpriseEntityDiligenceAPI::createRelationship(
    std::string_view subjectID, const EnterpriseEntityRelationshipCreate &command,
    const std::string &idempotencyKey, std::stop_token stop) const
{
    return send<EnterpriseEntityDiligenceRelationship>(nestedPath(subjectID, {"relationships"}), command,
                                                       idempotencyKey, stop);
}

std::vector<EnterpriseEntityDiligenceCorrection>
EnterpriseEntityDiligenceAPI::corrections(std::string_view subjectID, std::stop_token stop) const
{
    return list<EnterpriseEntityDiligenceCorrection>(nestedPath(subjectID, {"corrections"}), stop);
}

EnterpriseEntityDiligenceCorrection
EnterpriseEntityDiligenceAPI::createCorrection(std::string_view subjectID,
                                               const EnterpriseEntityCorrectionCreate &command,
                                               const std::string &idempotencyKey, std::stop_token stop) const
{
    return send<EnterpriseEntityDiligenceCorrection>(nestedPath(subjectID, {"corrections"}), command,
                                                     idempotencyKey, stop);
}

EnterpriseEntityDiligenceCorrection
EnterpriseEntityDiligenceAPI::resolveCorrection(std::string_view subjectID, std::string_view correctionID,
                                                const EnterpriseEntityCorrectionResolve &command,
                                                const std::string &idempotencyKey, std::stop_token stop) const
{
    // Same shape as revocation: the correction ID and the fixed "resolve" step follow the subject.
    return send<EnterpriseEntityDiligenceCorrection>(
        nestedPath(subjectID, {"corrections", correctionID, "resolve"}), command, idempotencyKey, stop);
}

std::vector<EnterpriseEntityDiligenceEvent> EnterpriseEntityDiligenceAPI::events(std::string_view subjectID,
                                                                                 std::stop_token stop) const
{
    // Unlike the list reads, this sends an empty query and checks the chain with validateEvents
    // instead of the page rule, so no 100-record cap is applied here.
    std::vector<EnterpriseEntityDiligenceEvent> events =
        m_client.send<std::vector<EnterpriseEntityDiligenceEvent>>(
            nestedPath(subjectID, {"events"}), EnterpriseHTTPMethod::Get, {}, m_sessionJTI, stop);
    DiligenceContract::validateEvents(events);
    return events;
}

} // namespace brannoway
