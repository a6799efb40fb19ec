/*
 * Tests the workspace-level DLP exception operations, which act for the signed-in member instead
 * of taking a client and actor ids. Every test starts signed in through the fixture's SetUp, with
 * a scripted service behind the workspace. The tests check that reasons are trimmed and held to
 * the reason rule, and that unfit preflights, readers and requester self-decisions are refused
 * without sending. They also check that decision answers must be the one-step successor of their
 * input, and that the pending list is capped at 100. A 401 answer signs the session out, and while
 * signed out, nothing is sent even if a profile is still set.
 */
#include "Brannoway/dlp/EnterpriseDLPExceptionOperations.h"

#include "tests/core/dlp/DLPTestFixtures.h"
#include "tests/core/workspace/WorkspaceTestSupport.h"

namespace brannoway::testing {
namespace {

using Access = EnterpriseWorkspaceTestAccess;
using Case = EnterpriseAPIError::Case;
using nlohmann::json;

// The four routes these operations use: filing and listing at the base, and one decision route per
// action for exception exc-1.
const std::string kExceptionOperationsPath = kAPI + "/dlp-exceptions";
const std::string kApprovePath = kExceptionOperationsPath + "/exc-1/approve";
const std::string kRejectPath = kExceptionOperationsPath + "/exc-1/reject";
const std::string kRevokePath = kExceptionOperationsPath + "/exc-1/revoke";

/// The pending exception the service files for the signed-in owner ("user_1").
json filedJSON()
{
    // Overwrites only the requester id, so every other binding field of the fixture still matches
    // the filings made here.
    return patched(pendingExceptionJSON(), {{"requested_by_actor_id", "user_1"}});
}

// Builds a decided answer at the given revision, with decider fields for the status. Any status
// other than approved or rejected gets revocation fields. The decider is always user_1.
json decidedJSON(const std::string &status, std::int64_t revision)
{
    json decided = patched(pendingExceptionJSON(), {{"status", status}, {"revision", revision}});
    if (status == "approved")
        decided.update({{"approved_by_actor_id", "user_1"}, {"approved_at", "2026-03-01T09:00:00Z"}});
    else if (status == "rejected")
        decided.update({{"rejected_by_actor_id", "user_1"}, {"rejected_at", "2026-03-01T09:00:00Z"}});
    else
        decided.update({{"revoked_by_actor_id", "user_1"}, {"revoked_at", "2026-03-01T09:00:00Z"}});
    return decided;
}

EnterpriseDLPException pending()
{
    return EnterpriseDLPException::decode(pendingExceptionJSON());
}

// The recipient defaults to the signed-in user_1. The caller's patch is applied after that
// default, so it can replace the recipient, as the other-member row does.
DocumentRepresentationPreflight readPreflight(const json &patch = json::object())
{
    return DocumentRepresentationPreflight::decode(
        patched(blockedRepresentationPreflightJSON(), patched({{"recipient_user_id", "user_1"}}, patch)));
}

DocumentDownloadPreflight downloadPreflight()
{
    return DocumentDownloadPreflight::decode(blockedDownloadPreflightJSON());
}

// Repeats `character` `times` times. With a single CJK character, the result's character count
// stays `times` while its byte length grows, which lets the reason rows below check that the
// limits count characters.
std::string exceptionOperationsRepeated(const std::string &character, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += character;
    return text;
}

class DLPExceptionOperations : public WorkspaceTest
{
protected:
    // Each test begins signed in, and the operations below rely on that session.
    void SetUp() override { restoreSignedIn(); }

    /// The two kinds of filing, by name.
    EnterpriseDLPException file(bool read, const std::string &reason)
    {
        // `read` selects a content filing, built from a representation preflight, rather than a
        // download filing.
        return read ? dlp::requestDocumentContentException(*workspace, readPreflight(), reason)
                    : dlp::requestDocumentDownloadException(*workspace, downloadPreflight(), reason);
    }
};

TEST_F(DLPExceptionOperations, AFilingSendsTheTrimmedReasonOnlyWhenItKeepsTheRule)
{
    struct Row
    {
        const char *what;
        std::string reason;
        std::optional<std::string> sent; ///< none: refused with 422
    };
    const std::string eight = exceptionOperationsRepeated("字", 8);
    // Seven characters are refused and eight accepted, while 500 ASCII characters pass and 501
    // fail. Line breaks at the ends are trimmed, but a tab or line break inside the reason refuses
    // it.
    const std::vector<Row> rows{
        {"7 characters", "  " + exceptionOperationsRepeated("字", 7) + "  ", std::nullopt},
        {"8 characters, line breaks at the ends", "\n " + eight + " \n", eight},
        {"500 characters", exceptionOperationsRepeated("a", 500), exceptionOperationsRepeated("a", 500)},
        {"501 characters", exceptionOperationsRepeated("a", 501), std::nullopt},
        {"a tab inside", "1234\t5678", std::nullopt},
        {"two lines", "第一行的理由\n第二行的理由", std::nullopt},
    };
    // One answer serves every accepted row, because the answer does not depend on the reason.
    service->on("POST", kExceptionOperationsPath, ScriptedResponse::json(filedJSON()));
    for (const bool read : {true, false}) {
        for (const Row &row : rows) {
            SCOPED_TRACE(std::string(read ? "read: " : "download: ") + row.what);
            // Clearing the log per row lets the zero-count check hold for that row alone.
            service->clearRequests();
            if (!row.sent) {
                // A refused reason surfaces as a Server case that carries the rule's message, even
                // though no request was made.
                const std::exception_ptr failure = failureOf([&] { (void)file(read, row.reason); });
                ASSERT_EQ(apiErrorCase(failure), Case::Server);
                EXPECT_EQ(enterpriseFailureDescription(failure), kEnterpriseDLPReasonRuleMessage);
                EXPECT_EQ(service->requestCount(), 0u);
                continue;
            }
            EXPECT_EQ(file(read, row.reason).id, "exc-1");
            EXPECT_EQ(service->lastRequest().json(),
                      (json{{"preflight_event_id", "clr-1"}, {"reason", *row.sent}}));
        }
    }
}

TEST_F(DLPExceptionOperations, AFilingRefusesAnUnfitPreflightOrReaderAndAnAnswerThatIsNotTheFreshRequest)
{
    // Approved means not blocked, so there is nothing to file an exception for.
    DocumentDownloadPreflight approved = downloadPreflight();
    approved.status = "approved";
    approved.findingCount = 0;
    approved.findingTypes.clear();
    // A download that is still blocked but has zero findings is also unfit for a filing.
    DocumentDownloadPreflight noFindings = downloadPreflight();
    noFindings.findingCount = 0;
    noFindings.findingTypes.clear();
    const std::string reason = "客户要求提交法院的材料";
    struct Row
    {
        const char *what;
        std::function<void()> operation;
        Case expected;
    };
    // Every row here must fail before sending. A read issued to another member fails as
    // Unauthenticated rather than InvalidResponse.
    const std::vector<Row> beforeSending{
        {"an approved download",
         [&] { (void)dlp::requestDocumentDownloadException(*workspace, approved, reason); },
         Case::InvalidResponse},
        {"a blocked download without findings",
         [&] { (void)dlp::requestDocumentDownloadException(*workspace, noFindings, reason); },
         Case::InvalidResponse},
        {"a read released by an approved exception",
         [&] {
             (void)dlp::requestDocumentContentException(
                 *workspace, readPreflight({{"exception_status", "approved"}}), reason);
         },
         Case::InvalidResponse},
        {"a read issued to another member",
         [&] {
             (void)dlp::requestDocumentContentException(
                 *workspace, readPreflight({{"recipient_user_id", "user_2"}}), reason);
         },
         Case::Unauthenticated},
    };
    service->clearRequests();
    for (const Row &row : beforeSending) {
        SCOPED_TRACE(row.what);
        expectAPIError(row.operation, row.expected);
    }
    EXPECT_EQ(service->requestCount(), 0u);
    // Refusing a read meant for another member does not sign the session out.
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState,
              EnterpriseAuthenticationState::Authenticated);

    // The first answer is at revision 2 instead of a fresh 1, and the second names the evidence
    // exit for a document filing. Both are sent and then refused, one per kind of filing.
    service->onSequence(
        "POST", kExceptionOperationsPath,
        {ScriptedResponse::json(patched(filedJSON(), {{"revision", 2}})),
         ScriptedResponse::json(patched(filedJSON(), {{"exit_key", "evidence_text_access"}}))});
    for (const bool read : {true, false})
        expectAPIError([&] { (void)file(read, reason); }, Case::InvalidResponse);
    EXPECT_EQ(service->requestCount("POST", kExceptionOperationsPath), 2u);

    // With no profile loaded, filings are refused as Unauthenticated before sending. The count
    // stays at 2, and the session stays signed in.
    Access::setProfile(*workspace, std::nullopt);
    for (const bool read : {true, false})
        expectAPIError([&] { (void)file(read, reason); }, Case::Unauthenticated);
    EXPECT_EQ(service->requestCount("POST", kExceptionOperationsPath), 2u);
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState,
              EnterpriseAuthenticationState::Authenticated);
}

TEST_F(DLPExceptionOperations, TheRequesterCannotDecideOnHisOwnRequestWhileHisProfileIsLoaded)
{
    // The loaded profile belongs to the requester of the pending fixture, which triggers the
    // self-decision check.
    Access::setProfile(*workspace, EnterpriseProfile::decode(ownerProfile("alice")));
    service->on("POST", kApprovePath, ScriptedResponse::json(decidedJSON("approved", 2)));
    service->on("POST", kRejectPath, ScriptedResponse::json(decidedJSON("rejected", 2)));
    service->clearRequests();

    const std::exception_ptr approval =
        failureOf([&] { (void)dlp::approveDLPException(*workspace, pending()); });
    const std::exception_ptr rejection =
        failureOf([&] { (void)dlp::rejectDLPException(*workspace, pending(), "不需要了的申请理由"); });
    EXPECT_EQ(enterpriseFailureDescription(approval), "申请人不能批准自己的申请");
    EXPECT_EQ(enterpriseFailureDescription(rejection), "申请人不能拒绝自己的申请；如不再需要请撤销申请");
    // Both refusals are Server-case errors with status 403, and neither call reached the service.
    for (const std::exception_ptr &failure : {approval, rejection}) {
        ASSERT_EQ(apiErrorCase(failure), Case::Server);
        try {
            std::rethrow_exception(failure);
        } catch (const EnterpriseAPIError &error) {
            EXPECT_EQ(error.serverFailure()->status, 403);
        }
    }
    EXPECT_EQ(service->requestCount(), 0u);

    // Once the profile is cleared, the same approve and reject calls are sent and accepted, so the
    // self-decision check only runs while a profile is loaded.
    Access::setProfile(*workspace, std::nullopt);
    EXPECT_EQ(dlp::approveDLPException(*workspace, pending()).revision, 2);
    EXPECT_EQ(service->lastRequest().json(), (json{{"expected_revision", 1}}));
    EXPECT_EQ(dlp::rejectDLPException(*workspace, pending(), " 理由写得足够长了 ").status,
              EnterpriseDLPExceptionStatus::Rejected);
    EXPECT_EQ(service->lastRequest().json(),
              (json{{"expected_revision", 1}, {"reason", "理由写得足够长了"}}));
}

TEST_F(DLPExceptionOperations, ADecisionAcceptsOnlyTheOneStepSuccessorOfAnExceptionInAFittingState)
{
    // An approval answer at revision 3 skips a step from pending revision 1. A revocation at
    // revision 3 is the proper successor of an approval at revision 2.
    service->on("POST", kApprovePath, ScriptedResponse::json(decidedJSON("approved", 3)));
    service->on("POST", kRevokePath, ScriptedResponse::json(decidedJSON("revoked", 3)));
    service->clearRequests();

    expectAPIError([&] { (void)dlp::approveDLPException(*workspace, pending()); }, Case::InvalidResponse);
    // The skipped-revision approval was sent and then refused, so the count is 1.
    EXPECT_EQ(service->requestCount(), 1u);

    EnterpriseDLPException approved = EnterpriseDLPException::decode(decidedJSON("approved", 2));
    EXPECT_EQ(dlp::revokeDLPException(*workspace, approved, "撤销这个例外的理由").status,
              EnterpriseDLPExceptionStatus::Revoked);
    EXPECT_EQ(service->requestCount("POST", kRevokePath), 1u);

    EnterpriseDLPException rejected = EnterpriseDLPException::decode(decidedJSON("rejected", 2));
    // Revoking a rejected exception is refused before sending.
    expectAPIError([&] { (void)dlp::revokeDLPException(*workspace, rejected, "撤销这个例外的理由"); },
                   Case::InvalidResponse);
    EnterpriseDLPException longID = pending();
    longID.id = exceptionOperationsRepeated("x", 65);
    // A 65-character id is refused before sending, which leaves the total at the two calls above.
    expectAPIError([&] { (void)dlp::approveDLPException(*workspace, longID); }, Case::InvalidResponse);
    EXPECT_EQ(service->requestCount(), 2u);
}

TEST_F(DLPExceptionOperations, ThePendingListAsksForOneHundredAndRefusesMore)
{
    json items = json::array();
    for (int i = 0; i < 101; ++i)
        items.push_back(patched(pendingExceptionJSON(), {{"id", "exc-" + std::to_string(i)}}));
    json hundred = items;
    // Drops the last item, leaving exactly 100 for the first answer in the sequence.
    hundred.erase(hundred.end() - 1);
    service->onSequence("GET", kExceptionOperationsPath,
                        {ScriptedResponse::json(hundred), ScriptedResponse::json(items)});

    EXPECT_EQ(dlp::pendingDLPExceptions(*workspace).size(), 100u);
    // The operation always asks for pending entries with a limit of 100.
    EXPECT_EQ(service->lastRequest().rawQuery, "status=pending&limit=100");
    try {
        (void)dlp::pendingDLPExceptions(*workspace);
        ADD_FAILURE() << "101 items accepted";
    } catch (const EnterpriseAPIError &error) {
        EXPECT_EQ(error.kind(), Case::ListLimitExceeded);
        EXPECT_EQ(error.limit(), 100);
    }
}

TEST_F(DLPExceptionOperations, WithoutASessionNothingIsSentAndAnUnauthenticatedAnswerSignsOut)
{
    // Revoking the pending fixture is a valid transition, so this row fails only because of the
    // session, not the lifecycle.
    const std::vector<std::pair<const char *, std::function<void()>>> rows{
        {"read filing", [this] { (void)file(true, "客户要求提交法院的材料"); }},
        {"download filing", [this] { (void)file(false, "客户要求提交法院的材料"); }},
        {"list", [this] { (void)dlp::pendingDLPExceptions(*workspace); }},
        {"approve", [this] { (void)dlp::approveDLPException(*workspace, pending()); }},
        {"reject", [this] { (void)dlp::rejectDLPException(*workspace, pending(), "拒绝这个申请的理由"); }},
        {"revoke", [this] { (void)dlp::revokeDLPException(*workspace, pending(), "撤销这个申请的理由"); }},
    };
    for (const auto &[what, operation] : rows) {
        SCOPED_TRACE(what);
        // Each row starts from a reset, signed-in workspace, because the previous row ends signed
        // out.
        startOver();
        restoreSignedIn();
        const ScriptedResponse expired = ScriptedResponse::json({{"detail", "expired"}}, 401);
        // Every route answers 401 to both GET and POST, so whichever route the operation uses gets
        // the expiry answer.
        for (const std::string &path : {kExceptionOperationsPath, kApprovePath, kRejectPath, kRevokePath}) {
            service->on("POST", path, expired);
            service->on("GET", path, expired);
        }
        expectAPIError(operation, Case::Unauthenticated);
        // The 401 answer moves the published session state to Anonymous.
        EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState,
                  EnterpriseAuthenticationState::Anonymous);

        // Signed out, with the profile of a signed-in member still in place.
        Access::setProfile(*workspace, EnterpriseProfile::decode(ownerProfile()));
        service->clearRequests();
        // Once signed out, the operation is refused locally even with a profile in place, and no
        // request goes out.
        expectAPIError(operation, Case::Unauthenticated);
        EXPECT_EQ(service->requestCount(), 0u);
    }
}

} // namespace
} // namespace brannoway::testing
