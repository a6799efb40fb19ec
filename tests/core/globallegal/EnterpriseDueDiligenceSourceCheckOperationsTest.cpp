/*
 * Tests the three due-diligence source-check operations against a scripted service through a
 * signed-in enterprise workspace: listing a project's import records, listing a cell's evidence
 * bindings, and posting a source check for a selection. A shared table gives each operation its
 * method, path, a passing answer and a call, so each test can run the same checks over all three.
 * The tests cover refusal before anything is sent, validation of pages and receipts, sign-out on a
 * 401, answers that arrive after a refresh has started, cancellation by stop token, and a
 * concurrent mix with legal-watcher calls. SetUp restores a signed-in owner of "ent_01" and clears
 * the recorded requests before each test.
 */
#include "Brannoway/globallegal/investment/EnterpriseDueDiligenceSourceCheckOperations.h"

#include "Brannoway/client/EnterpriseRequestGate.h"
#include "Brannoway/errors/EnterpriseFailureDescription.h"
#include "Brannoway/globallegal/investment/EnterpriseDueDiligence.h"
#include "Brannoway/globallegal/watcher/EnterpriseLegalWatcherOperations.h"
#include "Brannoway/support/Cancellation.h"
#include "tests/core/globallegal/GlobalLegalFixtures.h"
#include "tests/core/globallegal/LegalWatcherFixtures.h"
#include "tests/core/globallegal/SourceCheckFixtures.h"
#include "tests/core/workspace/WorkspaceTestSupport.h"

#include <functional>
#include <future>
#include <set>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

// The file's own namespace keeps its helpers apart from the other test files of a unity batch.
namespace brannoway::sourcecheck_operations_tests {
namespace {

using namespace testing;
using namespace testing::sourcecheckfixtures;
using nlohmann::json;
using testing::globallegalfixtures::kPageBinding;
using Error = EnterpriseDueDiligenceSourceCheckError;
using Selection = EnterpriseDueDiligenceSourceCheckSelection;
using Access = EnterpriseWorkspaceTestAccess;
namespace gl = globallegal;

// The project segment "proj-7" matches the project the table's imports row passes, so the scripted
// answer is found.
const std::string kImportsPath = kAPI + "/company/global-legal/projects/proj-7/file-import-records";
const std::string kBindingsPath =
    kAPI + "/company/global-legal/due-diligence/cells/" + kCellID + "/evidence-bindings";
// The check is posted under the selected binding: the bindings path, then the page binding's id,
// then "source-check".
const std::string kCheckPath = kBindingsPath + "/" + kPageBindingID + "/source-check";

/// The page binding, checked against its pdf's record, in the cell of "ent_01" (or `enterprise`).
Selection selection(const std::string &enterprise = "ent_01")
{
    // The cell and the import record are both patched with the same enterprise, and the binding is
    // left as it is. Passing "ent_02" therefore gives a selection from an enterprise other than
    // the signed-in "ent_01", which the refusal test expects to be denied.
    return {EnterpriseDueDiligenceCell::decode(patched(kCell, {{"enterprise_id", enterprise}})),
            EnterpriseDueDiligenceEvidenceBinding::decode(kPageBinding),
            EnterpriseFileImportRecord::decode(patched(kImportRecord, {{"enterprise_id", enterprise}}))};
}

/// The case of a source-check error, or none for any other outcome.
std::optional<Error::Case> sourceCheckCase(const std::exception_ptr &failure)
{
    // A null pointer stands for success and falls through to nullopt. Any exception that is not a
    // source-check error is swallowed by the catch-all, so API errors also map to nullopt.
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const Error &error) {
        // Returns the error's case so tests can compare outcomes with EXPECT_EQ.
        return error.kind();
    } catch (...) {
    }
    return std::nullopt;
}

/// The three operations with good arguments and an answer that passes, as a table.
struct Operation
{
    // Used only as the SCOPED_TRACE label that tells rows apart in failures.
    const char *name;
    std::string method;
    std::string path;
    // The scripted body that this call accepts: a one-element array for the two lists and the page
    // receipt for the check.
    json answer;
    // Discards the result and takes a stop token so the stop test can cancel a call in flight. The
    // watcher rows added later ignore it.
    std::function<void(EnterpriseWorkspace &, std::stop_token)> call;
};

// Rebuilt on each call. Limit 50 and offset 0 lie inside both lists' ranges, and the check uses
// the default "ent_01" selection, which the receipt echoes.
std::vector<Operation> operations()
{
    return {
        {"imports", "GET", kImportsPath, json::array({kImportRecord}),
         [](EnterpriseWorkspace &w, std::stop_token stop) {
             (void)gl::dueDiligenceSourceCheckImports(w, "proj-7", 50, 0, stop);
         }},
        {"bindings", "GET", kBindingsPath, json::array({kPageBinding}),
         [](EnterpriseWorkspace &w, std::stop_token stop) {
             (void)gl::globalLegalDueDiligenceEvidenceBindings(w, kCellID, 50, 0, stop);
         }},
        {"check", "POST", kCheckPath, kPageReceipt,
         [](EnterpriseWorkspace &w, std::stop_token stop) {
             (void)gl::checkGlobalLegalDueDiligenceSource(w, selection(), stop);
         }},
    };
}

class SourceCheckOperations : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        // Leaves the session as kJTI for the owner of "ent_01", the enterprise that selection()
        // uses by default.
        restoreSignedIn(kJTI, ownerProfile("user_1", "ent_01"));
        // Clearing here lets each test count only the requests its own calls send.
        service->clearRequests();
    }

    std::future<std::exception_ptr> start(std::function<void()> call)
    {
        // Runs the call on its own thread and hands back its captured failure. The test thread is
        // then free to refresh or stop while the call waits on a held answer.
        return std::async(std::launch::async, [call = std::move(call)] { return failureOf(call); });
    }

    [[nodiscard]] bool signedIn() const
    {
        return published<EnterpriseSessionSlice>().authenticationState ==
               EnterpriseAuthenticationState::Authenticated;
    }
};

TEST_F(SourceCheckOperations, WithoutAContextEveryOperationIsDeniedAndSendsNothing)
{
    struct State
    {
        const char *name;
        std::function<void()> enter;
    };
    // The non-owner state keeps the owner profile of "ent_01" and only sets is_company_owner to
    // false.
    const State states[] = {
        {"no session", [&] { startOver(); }},
        {"a refresh running", [&] { Access::setRefreshing(*workspace, true); }},
        {"not the company owner",
         [&] {
             Access::setProfile(*workspace,
                                EnterpriseProfile::decode(patched(ownerProfile("user_1", "ent_01"),
                                                                  {{"is_company_owner", false}})));
         }},
    };
    for (const State &state : states) {
        state.enter();
        for (const Operation &row : operations()) {
            SCOPED_TRACE(std::string(state.name) + ": " + row.name);
            // A passing answer is scripted so that a denial cannot come from the service. The zero
            // request count below shows the check happens before sending.
            service->on(row.method, row.path, ScriptedResponse::json(row.answer));
            EXPECT_EQ(sourceCheckCase(failureOf([&] { row.call(*workspace, {}); })),
                      Error::Case::AccessDenied);
        }
        EXPECT_EQ(service->requestCount(), 0u);
        // A denial leaves the stored session alone: nothing is cleared.
        EXPECT_EQ(persistence->clears(), 0);
    }
}

TEST_F(SourceCheckOperations, ArgumentsOutsideTheContractSendNothing)
{
    struct Refusal
    {
        const char *label;
        std::function<void()> call;
        Error::Case kind;
    };
    EnterpriseWorkspace &w = *workspace;
    // The table shows two kinds of refusal. A bad project or cell id (empty, 81 bytes, a dot, not
    // a UUID) is AccessDenied, while an out-of-range number is InvalidSelection. Imports take
    // limit 1..200 and offset 0..10000; bindings take limit 1..100 and offset up to 10000. The
    // next test accepts imports limit 200 with offset 10000, so 201 and 10001 are the first values
    // past each edge.
    const Refusal refusals[] = {
        {"project of 81 bytes", [&] { gl::dueDiligenceSourceCheckImports(w, std::string(81, 'p'), 50, 0); },
         Error::Case::AccessDenied},
        {"project with a dot", [&] { gl::dueDiligenceSourceCheckImports(w, "proj.7", 50, 0); },
         Error::Case::AccessDenied},
        {"empty project", [&] { gl::dueDiligenceSourceCheckImports(w, "", 50, 0); },
         Error::Case::AccessDenied},
        {"cell not a UUID", [&] { gl::globalLegalDueDiligenceEvidenceBindings(w, "nope", 50, 0); },
         Error::Case::AccessDenied},
        {"imports offset -1", [&] { gl::dueDiligenceSourceCheckImports(w, "proj-7", 50, -1); },
         Error::Case::InvalidSelection},
        {"imports offset 10001", [&] { gl::dueDiligenceSourceCheckImports(w, "proj-7", 50, 10001); },
         Error::Case::InvalidSelection},
        {"imports limit 0", [&] { gl::dueDiligenceSourceCheckImports(w, "proj-7", 0, 0); },
         Error::Case::InvalidSelection},
        {"imports limit 201", [&] { gl::dueDiligenceSourceCheckImports(w, "proj-7", 201, 0); },
         Error::Case::InvalidSelection},
        {"bindings limit 0", [&] { gl::globalLegalDueDiligenceEvidenceBindings(w, kCellID, 0, 0); },
         Error::Case::InvalidSelection},
        {"bindings limit 101", [&] { gl::globalLegalDueDiligenceEvidenceBindings(w, kCellID, 101, 0); },
         Error::Case::InvalidSelection},
        {"bindings offset 10001",
         [&] { gl::globalLegalDueDiligenceEvidenceBindings(w, kCellID, 100, 10001); },
         Error::Case::InvalidSelection},
        {"selection of another enterprise",
         [&] { gl::checkGlobalLegalDueDiligenceSource(w, selection("ent_02")); }, Error::Case::AccessDenied},
    };
    // Nothing is scripted here. The zero count and the session still signed in show that each
    // refusal is decided locally and does not sign out.
    for (const Refusal &refusal : refusals)
        EXPECT_EQ(sourceCheckCase(failureOf(refusal.call)), refusal.kind) << refusal.label;
    EXPECT_EQ(service->requestCount(), 0u);
    EXPECT_TRUE(signedIn());
}

TEST_F(SourceCheckOperations, EachOperationSendsItsOneRequestAndReturnsAGoodAnswerInOrder)
{
    // Differs from kImportRecord, whose id is "fir-9", only by its id. The decoded list must keep
    // the service's order.
    const json second = patched(kImportRecord, {{"id", "fir-8"}});
    service->on("GET", kImportsPath, ScriptedResponse::json(json::array({kImportRecord, second})));
    const std::vector<EnterpriseFileImportRecord> records =
        gl::dueDiligenceSourceCheckImports(*workspace, "proj-7", 200, 10000);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records.at(0).id, "fir-9");
    EXPECT_EQ(records.at(1).id, "fir-8");
    // Both edges accepted: the query carries the limit first, then the offset.
    EXPECT_EQ(service->lastRequest().rawQuery, "limit=200&offset=10000");

    service->on("GET", kBindingsPath, ScriptedResponse::json(json::array({kPageBinding})));
    const std::vector<EnterpriseDueDiligenceEvidenceBinding> bindings =
        gl::globalLegalDueDiligenceEvidenceBindings(*workspace, kCellID, 100, 0);
    ASSERT_EQ(bindings.size(), 1u);
    EXPECT_EQ(bindings.at(0).id, kPageBindingID);
    EXPECT_EQ(service->lastRequest().rawQuery, "limit=100&offset=0");

    service->on("POST", kCheckPath, ScriptedResponse::json(kPageReceipt));
    EXPECT_EQ(gl::checkGlobalLegalDueDiligenceSource(*workspace, selection()),
              EnterpriseDueDiligenceSourceCheckReceipt::decode(kPageReceipt));
    const RecordedRequest check = service->lastRequest();
    EXPECT_EQ(check.rawQuery, "");
    // The body names the record "fir-9" and carries the versions the caller expects, cell 4 and
    // import 2, taken from the fixtures. The POST has an empty query.
    EXPECT_EQ(check.json(), (json{{"expected_cell_version", 4},
                                  {"file_import_record_id", "fir-9"},
                                  {"expected_import_version", 2}}));

    const std::vector<RecordedRequest> sent = service->requests();
    ASSERT_EQ(sent.size(), 3u);
    const std::string paths[] = {kImportsPath, kBindingsPath, kCheckPath};
    // Each of the three requests carries the kJTI session header and no Idempotency-Key, the POST
    // included.
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].path, paths[i]);
        EXPECT_EQ(sent[i].header(kSessionHeader), kJTI);
        EXPECT_EQ(sent[i].headerCount("Idempotency-Key"), 0u);
    }
}

TEST_F(SourceCheckOperations, APageOutsideItsRequestIsDiscardedWhole)
{
    const json record = kImportRecord;
    // Returns a call that scripts its own page before calling. Each row owns a moved copy of its
    // page, so rows do not share a scripted answer.
    const auto importsWith = [&](std::int64_t limit, json page) {
        return [this, limit, page = std::move(page)] {
            service->on("GET", kImportsPath, ScriptedResponse::json(page));
            (void)gl::dueDiligenceSourceCheckImports(*workspace, "proj-7", limit, 0);
        };
    };
    const auto bindingsWith = [&](json page) {
        return [this, page = std::move(page)] {
            service->on("GET", kBindingsPath, ScriptedResponse::json(page));
            (void)gl::globalLegalDueDiligenceEvidenceBindings(*workspace, kCellID, 100, 0);
        };
    };
    struct Page
    {
        const char *label;
        std::function<void()> call;
    };
    // Each page is invalid in exactly one way. Examples: 3 records for limit 2, a repeated id (the
    // version differs), an id with a space, and a record of another project or enterprise. The
    // lower-case label shows that the binding's cell id must match kCellID exactly, including
    // case.
    const Page pages[] = {
        {"more records than the limit",
         importsWith(2, json::array({record, patched(record, {{"id", "fir-8"}}),
                                     patched(record, {{"id", "fir-7"}})}))},
        {"two records of one id", importsWith(50, json::array({record, patched(record, {{"version", 3}})}))},
        {"an id with a space", importsWith(50, json::array({patched(record, {{"id", "fir 9"}})}))},
        {"a record of another project",
         importsWith(50,
                     json::array({record, patched(record, {{"id", "fir-8"}, {"project_id", "proj-8"}})}))},
        {"a record of another enterprise",
         importsWith(50,
                     json::array({record, patched(record, {{"id", "fir-8"}, {"enterprise_id", "ent_02"}})}))},
        {"a binding of another cell",
         bindingsWith(
             json::array({patched(kPageBinding, {{"cell_id", "9a2f0c3e-1b7d-4e8f-a6c5-d4b3e2f1a0c9"}})}))},
        {"a binding of the cell in lower case",
         bindingsWith(
             json::array({patched(kPageBinding, {{"cell_id", "3f2504e0-4f89-41d3-9a0c-0305e82c3301"}})}))},
        {"two bindings of one id", bindingsWith(json::array({kPageBinding, kPageBinding}))},
    };
    // One bad entry refuses the whole page as InvalidResponse, with no partial list, and the
    // session survives.
    for (const Page &page : pages)
        EXPECT_EQ(sourceCheckCase(failureOf(page.call)), Error::Case::InvalidResponse) << page.label;
    EXPECT_TRUE(signedIn());
}

TEST_F(SourceCheckOperations, AReceiptThatDoesNotEchoTheSelectionIsRefused)
{
    // Edits one key inside the receipt's nested "verification" object, leaving the rest of the
    // page receipt unchanged.
    const auto verification = [](const char *key, json value) {
        json receipt = kPageReceipt;
        receipt["verification"][key] = std::move(value);
        return receipt;
    };
    // Going by the labels, the selected span runs from 100 to 117. An end of 118 is one longer and
    // a start of 101 is one shorter. The other rows change the binding id, cell version 5 or
    // import version 3.
    const std::pair<const char *, json> receipts[] = {
        {"another binding", patched(kPageReceipt, {{"binding_id", "7c9e6679-7425-40de-944b-e07fc1f90ae7"}})},
        {"another cell version", patched(kPageReceipt, {{"cell_version", 5}})},
        {"another import version", patched(kPageReceipt, {{"file_import_version", 3}})},
        {"a span one longer", verification("char_end", 118)},
        {"a span one shorter", verification("char_start", 101)},
    };
    for (const auto &[label, receipt] : receipts) {
        service->on("POST", kCheckPath, ScriptedResponse::json(receipt));
        EXPECT_EQ(sourceCheckCase(
                      failureOf([&] { gl::checkGlobalLegalDueDiligenceSource(*workspace, selection()); })),
                  Error::Case::InvalidResponse)
            << label;
    }
    // Each receipt cost exactly one request, 5 in all, so the refusal happens after the answer
    // arrives.
    EXPECT_EQ(service->requestCount(), std::size(receipts));
}

TEST_F(SourceCheckOperations, AnUnauthenticatedAnswerSignsOutAndIsNotTakenForAStaleContext)
{
    // The sign-out ends the context the call started in; the caller still learns why.
    for (const Operation &row : operations()) {
        SCOPED_TRACE(row.name);
        // Each row starts from a fresh signed-in session, so the single clear and the anonymous
        // state are checked for each operation.
        startOver();
        restoreSignedIn(kJTI, ownerProfile("user_1", "ent_01"));
        service->on(row.method, row.path, ScriptedResponse::json({{"detail", "expired"}}, 401));

        const std::exception_ptr failure = failureOf([&] { row.call(*workspace, {}); });

        // The 401 comes back as an API Unauthenticated error. Although the sign-out ends the
        // call's context, it is not turned into a source-check StaleContext.
        EXPECT_EQ(apiErrorCase(failure), EnterpriseAPIError::Case::Unauthenticated)
            << enterpriseFailureDescription(failure);
        EXPECT_EQ(sourceCheckCase(failure), std::nullopt);
        EXPECT_EQ(persistence->clears(), 1);
        EXPECT_FALSE(Access::sessionJTI(*workspace).has_value());
        EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState,
                  EnterpriseAuthenticationState::Anonymous);
    }
}

TEST_F(SourceCheckOperations, AnAnswerHeldAcrossARefreshIsStaleAndAStopEndsTheTransfer)
{
    for (const Operation &row : operations()) {
        SCOPED_TRACE(row.name);
        // The previous row left the refresh flag on, so it is turned off before this row starts.
        Access::setRefreshing(*workspace, false);
        service->clearRequests();
        HeldAnswer held(ScriptedResponse::json(row.answer));
        service->on(row.method, row.path, held.handler());

        auto stale = start([&] { row.call(*workspace, {}); });
        // Waiting until the request is on the wire ensures the refresh begins after sending and
        // before the held answer is released.
        ASSERT_TRUE(eventually([&] { return service->requestCount() == 1; }));
        Access::setRefreshing(*workspace, true);
        held.release();
        // An answer that arrives once a refresh has started is dropped as StaleContext, for each
        // of the three rows.
        EXPECT_EQ(sourceCheckCase(stale.get()), Error::Case::StaleContext);
    }

    Access::setRefreshing(*workspace, false);
    for (const Operation &row : operations()) {
        SCOPED_TRACE(row.name);
        service->clearRequests();
        HeldAnswer held(ScriptedResponse::json(row.answer));
        service->on(row.method, row.path, held.handler());

        std::stop_source stop;
        auto stopped = start([&] { row.call(*workspace, stop.get_token()); });
        ASSERT_TRUE(eventually([&] { return service->requestCount() == 1; }));
        // Stops while the answer is still held back, so only the token can end the call.
        stop.request_stop();
        // The answer is still held back: only the stop can have ended the call.
        ASSERT_EQ(stopped.wait_for(std::chrono::seconds(5)), std::future_status::ready);
        EXPECT_TRUE(isFailure<CancellationError>(stopped.get()));
    }
    EXPECT_TRUE(signedIn());
}

// Under ThreadSanitizer in CI: the context's sections beside the watcher's calls, a refresh and
// a sign-out.

TEST_F(SourceCheckOperations, MixedCallsAcrossARefreshAndASignOutEndCleanly)
{
    // The highest number of requests the gate reported active at once, recorded from inside the
    // scripted handler.
    std::atomic<std::size_t> mostOnTheWire{0};
    const auto slowly = [&](json answer) {
        return [&, answer = std::move(answer)](const RecordedRequest &) {
            const std::size_t now = workspace->client().requestGate().activeCount();
            std::size_t most = mostOnTheWire.load();
            // compare_exchange_weak reloads `most` when it fails. The loop ends once the store
            // succeeds or another thread has already recorded a value at least as large.
            while (now > most && !mostOnTheWire.compare_exchange_weak(most, now)) {
            }
            // The 15 ms delay keeps requests overlapping, so both the gate's limit and the refresh
            // and sign-out hit calls in flight.
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
            return ScriptedResponse::json(answer);
        };
    };
    std::vector<Operation> mixed = operations();
    const std::string watchers = kAPI + "/legal-watchers";
    // The watcher lists answer with an envelope of one item and a count of 1.
    const auto envelope = [](const json &item) { return json{{"items", json::array({item})}, {"count", 1}}; };
    mixed.push_back(
        {"candidates", "GET", watchers + "/candidates", envelope(legalwatcher::kCandidate),
         [](EnterpriseWorkspace &w, std::stop_token) { (void)gl::loadLegalWatcherCandidates(w, 100); }});
    mixed.push_back({"intents", "GET", watchers + "/notification-intents", envelope(legalwatcher::kIntent),
                     [](EnterpriseWorkspace &w, std::stop_token) {
                         (void)gl::loadLegalWatcherNotificationIntents(w, 100);
                     }});
    mixed.push_back({"claim", "POST", watchers + "/candidates/c1/claim", legalwatcher::kCandidate,
                     [](EnterpriseWorkspace &w, std::stop_token) {
                         (void)gl::claimLegalWatcherCandidate(w, "c1",
                                                              EnterpriseLegalWatcherLeaseRequest(2, 300));
                     }});
    for (const Operation &row : mixed)
        service->on(row.method, row.path, slowly(row.answer));

    std::vector<std::future<std::vector<std::exception_ptr>>> threads;
    // 8 threads each make 3 calls, 24 in all, spread over the 6 rows by (thread * 3 + call) % 6.
    // For example, thread 2 runs rows 0, 1 and 2.
    for (std::size_t thread = 0; thread < 8; ++thread) {
        threads.push_back(std::async(std::launch::async, [&, thread] {
            std::vector<std::exception_ptr> outcomes;
            for (std::size_t call = 0; call < 3; ++call) {
                const Operation &row = mixed[(thread * 3 + call) % mixed.size()];
                outcomes.push_back(failureOf([&] { row.call(*workspace, {}); }));
            }
            return outcomes;
        }));
    }
    // The baseline lets the end of the test show that exactly one refresh ran.
    const int refreshed = refreshes.load();
    // Waits for at least 6 requests before the refresh and 10 before the sign-out, so both land
    // while traffic is under way.
    ASSERT_TRUE(eventually([&] { return service->requestCount() >= 6; }));
    dashboard::refresh(*workspace);
    ASSERT_TRUE(eventually([&] { return service->requestCount() >= 10; }));
    workspace->signOut();

    for (auto &thread : threads) {
        for (const std::exception_ptr &outcome : thread.get()) {
            const std::optional<Error::Case> sourceCheck = sourceCheckCase(outcome);
            // Allowed outcomes are success, Unauthenticated, AccessDenied (a call starting after
            // the sign-out) and StaleContext (an answer held across the refresh). Anything else
            // fails with its description.
            const bool expected =
                outcome == nullptr || apiErrorCase(outcome) == EnterpriseAPIError::Case::Unauthenticated ||
                sourceCheck == Error::Case::AccessDenied || sourceCheck == Error::Case::StaleContext;
            EXPECT_TRUE(expected) << enterpriseFailureDescription(outcome);
        }
    }
    EXPECT_EQ(refreshes.load(), refreshed + 1);
    // However the 24 calls overlap, the gate never lets more than kMaximumActive requests run at
    // once.
    EXPECT_LE(mostOnTheWire.load(), EnterpriseRequestGate::kMaximumActive);
}

} // namespace
} // namespace brannoway::sourcecheck_operations_tests
