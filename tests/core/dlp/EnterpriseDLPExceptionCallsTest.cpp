/*
 * Tests the client-level DLP exception calls against a scripted HTTP service: filing an exception
 * from a blocked preflight, listing pending exceptions, and approving, rejecting or revoking one.
 * Each test registers canned JSON answers on the service, calls the function with a client built
 * over it, and then checks the decoded result, the recorded request body and query, or the error
 * case raised. Many checks also compare the service's request count before and after, to tell
 * refusals made before sending from answers refused after they arrive. Helpers here derive answers
 * from the shared pending fixture by overwriting top-level keys.
 */
#include "Brannoway/dlp/EnterpriseDLPExceptionCalls.h"
#include "tests/core/dlp/DLPTestFixtures.h"
#include "tests/support/StandInClient.h"
#include "tests/support/StandInService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brannoway {
namespace {

using testing::expectAPIError;
using testing::kTestSessionJTI;
using testing::makeStandInClient;
using testing::pendingExceptionJSON;
using testing::ScriptedResponse;
using testing::StandInService;

// Every exception call in this file targets this route or a sub-path of it, so the scripted
// answers are registered against it.
constexpr const char *kExceptionsPath = "/api/v1/dlp-exceptions";
// A twelve-character reason, inside the 8 to 500 character rule, used wherever the reason itself
// is not under test.
constexpr const char *kReason = "用户申请导出用于诉讼材料";

// Shallow merge: each top-level key of `changes` overwrites or adds the same key in a copy of
// `json`. Nested objects are replaced whole, not merged. Because `json` is taken by value, the
// fixture it came from is left unchanged.
nlohmann::json with(nlohmann::json json, const nlohmann::json &changes)
{
    for (const auto &item : changes.items())
        json[item.key()] = item.value();
    return json;
}

// The pending fixture moved one step: status approved, revision 1 raised to 2, with an approver
// other than the requester and a decision time. This is the shape a decision call must return for
// the fixture.
nlohmann::json approvedJSON()
{
    return with(pendingExceptionJSON(), {{"status", "approved"},
                                         {"revision", 2},
                                         {"approved_by_actor_id", "bob"},
                                         {"approved_at", "2026-03-01T09:00:00Z"}});
}

// Decodes the blocked download fixture. Its preflight event id is the one that must come back in
// the request body.
DocumentDownloadPreflight blockedDownload()
{
    return DocumentDownloadPreflight::decode(testing::blockedDownloadPreflightJSON());
}

// The local reason rule reports its refusal as an EnterpriseAPIError that carries a server failure
// with status 422, so callers handle it like a server refusal. Other exception types are not
// caught here and propagate to gtest.
void expectServerRefusal(const std::function<void()> &body)
{
    try {
        body();
        ADD_FAILURE() << "accepted";
    } catch (const EnterpriseAPIError &error) {
        // ASSERT returns only from this helper, which keeps the dereferences below from running
        // when there is no server failure.
        ASSERT_NE(error.serverFailure(), nullptr) << error.description();
        EXPECT_EQ(error.serverFailure()->status, 422);
        EXPECT_EQ(error.description(), kEnterpriseDLPReasonRuleMessage);
    }
}

// "  abcdefgh  " trims to exactly eight characters, the shortest reason the rule accepts.
TEST(DLPExceptionRequestCall, FilesTheBlockedPreflightWithTheTrimmedReason)
{
    StandInService service;
    service.on("POST", kExceptionsPath, ScriptedResponse::json(pendingExceptionJSON()));
    const EnterpriseAPIClient client = makeStandInClient(service);

    const EnterpriseDLPException exception =
        requestDLPException(client, blockedDownload(), "  abcdefgh  ", "alice", kTestSessionJTI);
    EXPECT_EQ(exception.id, "exc-1");
    const testing::RecordedRequest sent = service.lastRequest();
    // The body holds only the preflight event id and the trimmed reason. The requester and session
    // JTI are passed to the call but never appear in the body.
    EXPECT_EQ(sent.json(), (nlohmann::json{{"preflight_event_id", "clr-1"}, {"reason", "abcdefgh"}}));
    // A filing carries no Idempotency-Key header.
    EXPECT_EQ(sent.header("Idempotency-Key"), std::nullopt);

    // The same scripted answer is accepted for a representation preflight, so its binding checks
    // pass for that preflight kind as well.
    const DocumentRepresentationPreflight representation =
        DocumentRepresentationPreflight::decode(testing::blockedRepresentationPreflightJSON());
    EXPECT_EQ(requestDLPException(client, representation, kReason, "alice", kTestSessionJTI), exception);
}

// The exit in the answer must match the preflight kind. An evidence-original filing accepts only
// the evidence text access exit.
TEST(DLPExceptionRequestCall, TheEvidenceOriginalOpensTheEvidenceExit)
{
    StandInService service;
    service.on("POST", kExceptionsPath,
               ScriptedResponse::json(with(pendingExceptionJSON(), {{"exit_key", "evidence_text_access"}})));
    const EnterpriseAPIClient client = makeStandInClient(service);
    const auto preflight =
        EnterpriseEvidenceOriginalPreflight::decode(testing::blockedEvidenceOriginalPreflightJSON());
    EXPECT_EQ(requestDLPException(client, preflight, kReason, "alice", kTestSessionJTI).exit,
              EnterpriseDLPExit::EvidenceTextAccess);

    // Registering again on the same route replaces the answer, so this call receives the fixture's
    // default exit and refuses it.
    service.on("POST", kExceptionsPath, ScriptedResponse::json(pendingExceptionJSON()));
    expectAPIError([&] { (void)requestDLPException(client, preflight, kReason, "alice", kTestSessionJTI); },
                   EnterpriseAPIError::Case::InvalidResponse);
}

// Each row changes one field so that the answer is no longer the fresh request this filing should
// create. The revision must be 1, the status must be pending, and the exit, release, release
// version, preflight event and requester must all match the filing.
TEST(DLPExceptionRequestCall, RefusesAnAnswerThatIsNotTheFreshRequest)
{
    const std::vector<std::pair<std::string, nlohmann::json>> answers{
        {"revision 2", {{"revision", 2}}},
        {"another exit", {{"exit_key", "office_delivery"}}},
        {"another release version", {{"policy_release_version", "2026.04"}}},
        {"another release", {{"policy_release_id", "rel-8"}}},
        {"another preflight", {{"preflight_event_id", "clr-2"}}},
        {"another requester", {{"requested_by_actor_id", "mallory"}}},
        {"already revoked",
         {{"status", "revoked"}, {"revoked_by_actor_id", "alice"}, {"revoked_at", "2026-03-01T09:00:00Z"}}},
    };
    StandInService service;
    const EnterpriseAPIClient client = makeStandInClient(service);
    for (const auto &[name, changes] : answers) {
        SCOPED_TRACE(name);
        // One answer is registered per row, so every call in the loop sees only that row's change.
        service.on("POST", kExceptionsPath, ScriptedResponse::json(with(pendingExceptionJSON(), changes)));
        expectAPIError(
            [&] { (void)requestDLPException(client, blockedDownload(), kReason, "alice", kTestSessionJTI); },
            EnterpriseAPIError::Case::InvalidResponse);
    }

    // A consumption time on a pending answer fails inside decoding, through the lifecycle check,
    // before any comparison with the filing.
    service.on("POST", kExceptionsPath,
               ScriptedResponse::json(with(pendingExceptionJSON(), {{"consumed_at", "x"}})));
    testing::expectDecodingError(
        [&] { (void)requestDLPException(client, blockedDownload(), kReason, "alice", kTestSessionJTI); },
        DecodingError::Kind::DataCorrupted, "Invalid DLP exception lifecycle response");
}

// Every refusal in this test happens before sending, which the zero request count at the end
// confirms.
TEST(DLPExceptionRequestCall, RefusesLocallyWithoutSending)
{
    StandInService service;
    const EnterpriseAPIClient client = makeStandInClient(service);

    // Seven characters, both bare and padded with spaces that trimming removes, fall one short of
    // the minimum.
    expectServerRefusal(
        [&] { (void)requestDLPException(client, blockedDownload(), "abcdefg", "alice", kTestSessionJTI); });
    expectServerRefusal([&] {
        (void)requestDLPException(client, blockedDownload(), "   abcdefg   ", "alice", kTestSessionJTI);
    });

    // An approved preflight with no findings is not blocked, so no exception can be requested for
    // it.
    DocumentDownloadPreflight approved = blockedDownload();
    approved.status = "approved";
    approved.findingCount = 0;
    DocumentDownloadPreflight tampered = blockedDownload();
    // Changing only the scan hash of an otherwise blocked preflight is enough to make the call
    // refuse it.
    tampered.scanSHA256 = std::string(64, 'C');
    for (const DocumentDownloadPreflight &preflight : {approved, tampered})
        expectAPIError(
            [&] { (void)requestDLPException(client, preflight, kReason, "alice", kTestSessionJTI); },
            EnterpriseAPIError::Case::InvalidResponse);

    // A representation whose exception is already approved has been released and cannot be filed
    // again.
    nlohmann::json released = testing::blockedRepresentationPreflightJSON();
    released["exception_status"] = "approved";
    const auto representation = DocumentRepresentationPreflight::decode(released);
    expectAPIError(
        [&] { (void)requestDLPException(client, representation, kReason, "alice", kTestSessionJTI); },
        EnterpriseAPIError::Case::InvalidResponse);

    nlohmann::json approvedEvidence = testing::blockedEvidenceOriginalPreflightJSON();
    approvedEvidence["status"] = "approved";
    const auto evidence = EnterpriseEvidenceOriginalPreflight::decode(approvedEvidence);
    expectAPIError([&] { (void)requestDLPException(client, evidence, kReason, "alice", kTestSessionJTI); },
                   EnterpriseAPIError::Case::InvalidResponse);

    // Requester ids that are empty, that start with a space, or that are 121 characters long are
    // refused.
    for (const std::string &requester : std::vector<std::string>{"", " alice", std::string(121, 'a')})
        expectAPIError(
            [&] {
                (void)requestDLPException(client, blockedDownload(), kReason, requester, kTestSessionJTI);
            },
            EnterpriseAPIError::Case::InvalidResponse);
    EXPECT_EQ(service.requestCount(), 0U);
}

TEST(PendingDLPExceptionsCall, ListsOnlyDistinctPendingExceptions)
{
    StandInService service;
    const EnterpriseAPIClient client = makeStandInClient(service);
    // Builds `count` pending entries with distinct ids exc-0 up to exc-(count-1). Everything else
    // is the same as the fixture.
    auto pendingList = [](int count) {
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < count; ++i)
            list.push_back(with(pendingExceptionJSON(), {{"id", "exc-" + std::to_string(i)}}));
        return list;
    };

    service.on("GET", kExceptionsPath, ScriptedResponse::json(pendingList(100)));
    EXPECT_EQ(pendingDLPExceptions(client, 100, kTestSessionJTI).size(), 100U);
    // The call always asks for pending entries only, passing the limit it was given.
    EXPECT_EQ(service.lastRequest().rawQuery, "status=pending&limit=100");

    service.on("GET", kExceptionsPath, ScriptedResponse::json(nlohmann::json::array()));
    EXPECT_TRUE(pendingDLPExceptions(client, 100, kTestSessionJTI).empty());

    // With a limit of 100, an answer of 101 entries is reported as ListLimitExceeded, and the
    // error's limit reports 100.
    service.on("GET", kExceptionsPath, ScriptedResponse::json(pendingList(101)));
    try {
        (void)pendingDLPExceptions(client, 100, kTestSessionJTI);
        ADD_FAILURE() << "accepted 101 exceptions";
    } catch (const EnterpriseAPIError &error) {
        EXPECT_EQ(error.kind(), EnterpriseAPIError::Case::ListLimitExceeded);
        EXPECT_EQ(error.limit(), 100);
    }

    // A single non-pending entry makes the whole list invalid.
    nlohmann::json withRevoked = pendingList(2);
    withRevoked.push_back(with(pendingExceptionJSON(), {{"id", "exc-9"},
                                                        {"status", "revoked"},
                                                        {"revoked_by_actor_id", "alice"},
                                                        {"revoked_at", "2026-03-01T09:00:00Z"}}));
    // A repeated entry, with the same id twice, also makes the list invalid.
    nlohmann::json repeated = pendingList(2);
    repeated.push_back(repeated.front());
    for (const nlohmann::json &list : {withRevoked, repeated}) {
        service.on("GET", kExceptionsPath, ScriptedResponse::json(list));
        expectAPIError([&] { (void)pendingDLPExceptions(client, 100, kTestSessionJTI); },
                       EnterpriseAPIError::Case::InvalidResponse);
    }

    // A limit of 50 is refused before sending, so the request count stays the same.
    const std::size_t sent = service.requestCount();
    expectAPIError([&] { (void)pendingDLPExceptions(client, 50, kTestSessionJTI); },
                   EnterpriseAPIError::Case::InvalidResponse);
    EXPECT_EQ(service.requestCount(), sent);
}

TEST(DLPExceptionDecisionCalls, ApproveSendsTheRevisionAndDemandsTheNextOne)
{
    StandInService service;
    const std::string path = std::string(kExceptionsPath) + "/exc-1/approve";
    // onSequence answers three successive calls in order: a valid approval, one that keeps
    // revision 1, and one with a changed request time.
    service.onSequence(
        "POST", path,
        {ScriptedResponse::json(approvedJSON()),
         ScriptedResponse::json(with(approvedJSON(), {{"revision", 1}})),
         ScriptedResponse::json(with(approvedJSON(), {{"requested_at", "2026-03-01T08:00:01Z"}}))});
    const EnterpriseAPIClient client = makeStandInClient(service);
    const EnterpriseDLPException pending = EnterpriseDLPException::decode(pendingExceptionJSON());

    const EnterpriseDLPException approved = approveDLPException(client, pending, "bob", kTestSessionJTI);
    EXPECT_TRUE(approved.isApproved());
    // expected_revision is the revision of the exception passed in: 1 for the pending fixture.
    EXPECT_EQ(service.lastRequest().json(), (nlohmann::json{{"expected_revision", 1}}));
    // The second and third answers reach the client and are refused as invalid, which brings the
    // request count to 3.
    for (int i = 0; i < 2; ++i)
        expectAPIError([&] { (void)approveDLPException(client, pending, "bob", kTestSessionJTI); },
                       EnterpriseAPIError::Case::InvalidResponse);
    EXPECT_EQ(service.requestCount(), 3U);

    // Refused before sending: a self-approval, and an exception that is no longer pending.
    expectAPIError([&] { (void)approveDLPException(client, pending, "alice", kTestSessionJTI); },
                   EnterpriseAPIError::Case::InvalidResponse);
    // An exception that is already approved is no longer pending, so it cannot be approved again.
    expectAPIError([&] { (void)approveDLPException(client, approved, "carol", kTestSessionJTI); },
                   EnterpriseAPIError::Case::InvalidResponse);
    // Reject follows the same two rules as approve: the exception must be pending, and the decider
    // must not be the requester.
    expectAPIError([&] { (void)rejectDLPException(client, approved, kReason, "carol", kTestSessionJTI); },
                   EnterpriseAPIError::Case::InvalidResponse);
    expectAPIError([&] { (void)rejectDLPException(client, pending, kReason, "alice", kTestSessionJTI); },
                   EnterpriseAPIError::Case::InvalidResponse);
    EXPECT_EQ(service.requestCount(), 3U);
}

// Reject and revoke both trim the reason and send it next to expected_revision.
TEST(DLPExceptionDecisionCalls, RejectAndRevokeSendTheTrimmedReason)
{
    StandInService service;
    const nlohmann::json rejected = with(pendingExceptionJSON(), {{"status", "rejected"},
                                                                  {"revision", 2},
                                                                  {"rejected_by_actor_id", "bob"},
                                                                  {"rejected_at", "2026-03-01T09:00:00Z"}});
    const nlohmann::json revoked = with(approvedJSON(), {{"status", "revoked"},
                                                         {"revision", 3},
                                                         {"revoked_by_actor_id", "alice"},
                                                         {"revoked_at", "2026-03-01T10:00:00Z"}});
    service.on("POST", std::string(kExceptionsPath) + "/exc-1/reject", ScriptedResponse::json(rejected));
    service.on("POST", std::string(kExceptionsPath) + "/exc-1/revoke", ScriptedResponse::json(revoked));
    const EnterpriseAPIClient client = makeStandInClient(service);
    const EnterpriseDLPException pending = EnterpriseDLPException::decode(pendingExceptionJSON());
    const EnterpriseDLPException approved = EnterpriseDLPException::decode(approvedJSON());

    // The leading newline and trailing space are trimmed away, and the reason is sent without
    // them.
    EXPECT_EQ(rejectDLPException(client, pending, "\n证据材料不足以支持导出 ", "bob", kTestSessionJTI).status,
              EnterpriseDLPExceptionStatus::Rejected);
    EXPECT_EQ(service.lastRequest().json(),
              (nlohmann::json{{"expected_revision", 1}, {"reason", "证据材料不足以支持导出"}}));

    // Revoke takes no actor. Its expected_revision comes from the approved input, which is at
    // revision 2.
    const EnterpriseDLPException result =
        revokeDLPException(client, approved, "  abcdefgh  ", kTestSessionJTI);
    EXPECT_EQ(result.revision, 3);
    EXPECT_EQ(service.lastRequest().json(),
              (nlohmann::json{{"expected_revision", 2}, {"reason", "abcdefgh"}}));

    // A rejected exception is closed and cannot be revoked.
    const EnterpriseDLPException closed = EnterpriseDLPException::decode(rejected);
    expectAPIError([&] { (void)revokeDLPException(client, closed, kReason, kTestSessionJTI); },
                   EnterpriseAPIError::Case::InvalidResponse);
    // A seven-character reason and a reason with a tab inside both break the reason rule, so each
    // is refused with a 422-shaped error before sending.
    expectServerRefusal([&] { (void)revokeDLPException(client, approved, "abcdefg", kTestSessionJTI); });
    expectServerRefusal(
        [&] { (void)rejectDLPException(client, pending, "abcd\tefgh", "bob", kTestSessionJTI); });
    // Only the successful reject and revoke reached the service.
    EXPECT_EQ(service.requestCount(), 2U);
}

// An id longer than 64 characters, or one containing a slash, a space, or equal to "..", is
// refused before it can be placed in the request path.
TEST(DLPExceptionDecisionCalls, RefusesAnIdentifierThatCannotBeAPathSegment)
{
    StandInService service;
    const EnterpriseAPIClient client = makeStandInClient(service);
    EnterpriseDLPException pending = EnterpriseDLPException::decode(pendingExceptionJSON());
    for (const std::string &id : std::vector<std::string>{std::string(65, 'e'), "exc/1", "..", "exc 1"}) {
        SCOPED_TRACE(id);
        pending.id = id;
        expectAPIError([&] { (void)approveDLPException(client, pending, "bob", kTestSessionJTI); },
                       EnterpriseAPIError::Case::InvalidResponse);
    }
    EXPECT_EQ(service.requestCount(), 0U);
}

} // namespace
} // namespace brannoway
