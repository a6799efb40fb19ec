/*
 * Tests the legalide operations on a workspace. openLegalIDE trims and validates a kind and an
 * entity and publishes a new intent. loadLegalIDECapabilities shares one read among concurrent
 * callers through a task in kCapabilitiesSlot; that read can be replaced by a forced load,
 * cancelled, left by a stopped caller, or ended by sign-out. The capability filter and
 * executeLegalIDECapability are checked against the published slice. HeldAnswer keeps a scripted
 * response back until it is released, so the tests can see the waiting callers before the read
 * completes.
 */
#include "tests/core/workspace/WorkspaceTestSupport.h"

#include <future>

namespace brannoway {
namespace {

using namespace testing;
using Case = EnterpriseAPIError::Case;
using Capabilities = std::vector<EnterpriseLegalIDECapability>;
using nlohmann::json;

const std::string kCapabilitiesPath = kAPI + "/qa/ide/capabilities";
const std::string kChatPath = kAPI + "/qa/chat";

// Builds a capability record with enabled set to true. The patch, applied by patched, adds keys or
// overrides them, for example {"enabled", false}.
json capabilityJson(const std::string &code, std::vector<std::string> kinds,
                    const json &patch = json::object())
{
    return patched({{"name", "能力"}, {"capability_code", code}, {"context_kinds", kinds}, {"enabled", true}},
                   patch);
}

/// The one page of a list of fewer than 100 capabilities.
json capabilityPage(const std::vector<json> &items)
{
    // A total equal to the item count and an offset of 0 make this the only page; the loader's
    // query is checked as "limit=100&offset=0".
    return {{"items", items}, {"total", items.size()}, {"limit", 100}, {"offset", 0}};
}

std::vector<std::string> codesOf(const Capabilities &capabilities)
{
    std::vector<std::string> codes;
    for (const EnterpriseLegalIDECapability &capability : capabilities)
        codes.push_back(capability.capabilityCode);
    return codes;
}

class LegalIDECapabilities : public WorkspaceTest
{
protected:
    void SetUp() override { restoreSignedIn(); }

    std::vector<std::string> cachedCodes() const
    {
        // Returns the codes of the cached capabilities from the published snapshot, in their
        // stored order.
        return codesOf(workspace->snapshot().state.get<EnterpriseLegalIDESlice>().legalIDECapabilities);
    }

    /// A load on a thread of its own; its outcome is the error it ended with, if any. Tests declare
    /// these futures before their held answers, so that a test that fails early releases the
    /// answer before it waits for the loads.
    std::future<std::exception_ptr> startLoad(bool force, std::stop_token stop = {})
    {
        // std::launch::async forces a new thread. The lambda captures this, and copies force and
        // the stop token. failureOf turns the load into its exception, or a null pointer on
        // success.
        return std::async(std::launch::async, [this, force, stop] {
            return failureOf([&] { legalide::loadLegalIDECapabilities(*workspace, force, stop); });
        });
    }

    /// How many callers wait for the load in the slot (0 without one).
    std::size_t waitingCallers() const
    {
        // Reads the slot's task under the workspace lock. Tests poll this until every caller has
        // joined the shared read, and only then release the held answer.
        return workspace->withState([](const EnterpriseWorkspace::Locked &locked) -> std::size_t {
            const EnterpriseTrackedTask *load = locked.task(legalide::kCapabilitiesSlot);
            return load != nullptr ? load->resultAs<Capabilities>()->waitingCallers() : 0;
        });
    }
    /// Whether a load ends within five seconds without its answer being released: a load that
    /// should have been stopped fails the test instead of hanging it.
    static bool finishes(const std::future<std::exception_ptr> &load)
    {
        return load.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    }
    bool holdsLoad() const
    {
        // The slot is empty after a successful load, a cancellation or a forced replacement, as
        // the tests below expect.
        return EnterpriseWorkspaceTestAccess::hasTask(*workspace, legalide::kCapabilitiesSlot);
    }
};

TEST_F(WorkspaceTest, OpeningTheLegalIDENormalisesTheKindAndMakesAFreshIntentEachTime)
{
    // The kind loses its spaces and is lowercased, and the entity is trimmed.
    legalide::openLegalIDE(*workspace, "  EVIDENCE\n", "\tev-1 ");
    const auto first = published<EnterpriseLegalIDESlice>().legalIDEIntent;
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->contextKind, "evidence");
    EXPECT_EQ(first->entityID, "ev-1");
    EXPECT_FALSE(first->id.empty());

    // The same entity again still makes a change the shell can see.
    legalide::openLegalIDE(*workspace, "evidence", "ev-1");
    const auto second = published<EnterpriseLegalIDESlice>().legalIDEIntent;
    ASSERT_TRUE(second.has_value());
    EXPECT_NE(second->id, first->id);
    EXPECT_EQ(second->entityID, "ev-1");

    // Characters, not bytes, are counted: 256 CJK characters pass.
    std::string wide;
    // 256 CJK characters are 768 UTF-8 bytes and pass, while 257 'a' are refused below, so the
    // length limit counts characters.
    for (int i = 0; i < 256; ++i)
        wide += "案";
    legalide::openLegalIDE(*workspace, "global_legal", wide);
    EXPECT_EQ(published<EnterpriseLegalIDESlice>().legalIDEIntent->entityID, wide);
    // Opening the IDE sends no request.
    EXPECT_EQ(service->requestCount(), 0u);
}

TEST_F(WorkspaceTest, OpeningTheLegalIDEWithARefusedEntityChangesNothing)
{
    // The rows cover an empty entity, a blank one, one too long, an inner space, a no-break space,
    // a control character, a zero-width space in the kind, unknown kinds and invalid UTF-8.
    // "c\x01" and "1" are split so the hex escape does not take in the 1.
    const std::vector<std::pair<std::string, std::string>> refused{
        {"case", ""},
        {"case", " \n "},
        {"case", std::string(257, 'a')},
        {"case", "c 1"},
        {"case", "c\u00a01"},
        {"case", "c\x01"
                 "1"},
        {"contract\u200b", "c-1"},
        {"cases", "c-1"},
        {"global-legal", "c-1"},
        {"agent", "c-1"},
        {"case", "\xff\xfe"},
    };
    const std::uint64_t before = workspace->snapshot().version;
    for (const auto &[kind, entity] : refused)
        legalide::openLegalIDE(*workspace, kind, entity);
    // An unchanged version shows that none of the eleven calls published anything.
    EXPECT_EQ(workspace->snapshot().version, before);
    EXPECT_FALSE(published<EnterpriseLegalIDESlice>().legalIDEIntent.has_value());
}

TEST_F(LegalIDECapabilities, ConcurrentLoadsShareOneReadAndAFilledCacheSendsNothing)
{
    std::future<std::exception_ptr> first, second;
    HeldAnswer held(ScriptedResponse::json(capabilityPage(
        {capabilityJson("case.brief", {"case"}), capabilityJson("contract.risk", {"contract"})})));
    service->on("GET", kCapabilitiesPath, held.handler());
    first = startLoad(false);
    second = startLoad(false);
    // Releasing only after both callers wait on the one task keeps the second from starting late
    // and being served from the cache.
    ASSERT_TRUE(eventually([&] { return waitingCallers() == 2; }));
    held.release();
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(second.get(), nullptr);
    EXPECT_EQ(service->requestCount("GET", kCapabilitiesPath), 1u);
    EXPECT_EQ(service->lastRequest().rawQuery, "limit=100&offset=0");
    EXPECT_EQ(cachedCodes(), std::vector<std::string>({"case.brief", "contract.risk"}));
    // A successful load leaves the slot empty.
    EXPECT_FALSE(holdsLoad());

    // With the cache filled, a load that is not forced sends no request.
    legalide::loadLegalIDECapabilities(*workspace, false);
    EXPECT_EQ(service->requestCount("GET", kCapabilitiesPath), 1u);
}

TEST_F(LegalIDECapabilities, AForcedLoadStopsTheReadInFlightAndKeepsItsOwnResult)
{
    std::future<std::exception_ptr> first;
    HeldAnswer held(ScriptedResponse::json(capabilityPage({capabilityJson("stale", {"case"})})));
    service->on("GET", kCapabilitiesPath, held.handler());
    first = startLoad(false);
    ASSERT_TRUE(eventually([&] { return waitingCallers() == 1; }));
    // Waiting for the request as well makes sure the held read is in flight when the forced load
    // arrives.
    ASSERT_TRUE(eventually([&] { return service->requestCount("GET", kCapabilitiesPath) == 1; }));

    // The new handler answers the forced load at once, while the first read still waits on the
    // held answer.
    service->on("GET", kCapabilitiesPath,
                ScriptedResponse::json(capabilityPage({capabilityJson("fresh", {"case"})})));
    legalide::loadLegalIDECapabilities(*workspace, true);
    ASSERT_TRUE(finishes(first));
    // The first caller ends with CancellationError, and the cache keeps the forced result, not
    // "stale".
    EXPECT_TRUE(isFailure<CancellationError>(first.get()));
    EXPECT_EQ(cachedCodes(), std::vector<std::string>({"fresh"}));
    EXPECT_FALSE(holdsLoad());
}

TEST_F(LegalIDECapabilities, CancellingForgetsTheLoadButKeepsTheCache)
{
    service->on("GET", kCapabilitiesPath,
                ScriptedResponse::json(capabilityPage({capabilityJson("kept", {"case"})})));
    // Fills the cache with "kept" before a forced load is started and then cancelled.
    legalide::loadLegalIDECapabilities(*workspace, false);
    std::future<std::exception_ptr> forced;
    HeldAnswer held(ScriptedResponse::json(capabilityPage({capabilityJson("dropped", {"case"})})));
    service->on("GET", kCapabilitiesPath, held.handler());
    forced = startLoad(true);
    ASSERT_TRUE(eventually([&] { return waitingCallers() == 1; }));

    legalide::cancelLegalIDECapabilitiesLoad(*workspace);
    // Cancelling empties the slot at once, before the forced load has finished.
    EXPECT_FALSE(holdsLoad());
    ASSERT_TRUE(finishes(forced));
    EXPECT_TRUE(isFailure<CancellationError>(forced.get()));
    EXPECT_EQ(cachedCodes(), std::vector<std::string>({"kept"}));
}

TEST_F(LegalIDECapabilities, ACallerThatStopsWaitingLeavesTheReadToTheOthers)
{
    std::future<std::exception_ptr> stopped, patient;
    HeldAnswer held(ScriptedResponse::json(capabilityPage({capabilityJson("case.brief", {"case"})})));
    service->on("GET", kCapabilitiesPath, held.handler());
    std::stop_source impatient;
    // Only this caller gets a stop token of its own.
    stopped = startLoad(false, impatient.get_token());
    patient = startLoad(false);
    ASSERT_TRUE(eventually([&] { return waitingCallers() == 2; }));

    impatient.request_stop();
    ASSERT_TRUE(finishes(stopped));
    EXPECT_TRUE(isFailure<CancellationError>(stopped.get()));
    // The task stays in the slot for the caller still waiting, and the read completes for it with
    // a single request.
    EXPECT_TRUE(holdsLoad());
    held.release();
    EXPECT_EQ(patient.get(), nullptr);
    EXPECT_EQ(cachedCodes(), std::vector<std::string>({"case.brief"}));
    EXPECT_EQ(service->requestCount("GET", kCapabilitiesPath), 1u);
}

TEST_F(LegalIDECapabilities, TheEndOfTheSessionEndsTheLoadWithoutASecondSignOut)
{
    std::future<std::exception_ptr> load, a, b;
    HeldAnswer held(ScriptedResponse::json(capabilityPage({capabilityJson("case.brief", {"case"})})));
    service->on("GET", kCapabilitiesPath, held.handler());
    load = startLoad(false);
    ASSERT_TRUE(eventually([&] { return service->requestCount("GET", kCapabilitiesPath) == 1; }));
    // The number of clears so far is the baseline for the two sign-outs that follow.
    const int clears = persistence->clears();
    // Signing out counts one clear, ends the in-flight load with CancellationError and empties the
    // cache.
    workspace->signOut();
    ASSERT_TRUE(finishes(load));
    EXPECT_TRUE(isFailure<CancellationError>(load.get()));
    EXPECT_TRUE(cachedCodes().empty());
    EXPECT_EQ(persistence->clears(), clears + 1);

    // A 401 shared by two callers signs the session out once.
    restoreSignedIn();
    // Both callers share one 401 and each get Unauthenticated. The clear count rises by only one,
    // so the session is signed out once.
    HeldAnswer expired(ScriptedResponse::json({{"detail", "expired"}}, 401));
    service->on("GET", kCapabilitiesPath, expired.handler());
    a = startLoad(false);
    b = startLoad(false);
    ASSERT_TRUE(eventually([&] { return waitingCallers() == 2; }));
    expired.release();
    EXPECT_EQ(apiErrorCase(a.get()), Case::Unauthenticated);
    EXPECT_EQ(apiErrorCase(b.get()), Case::Unauthenticated);
    EXPECT_EQ(persistence->clears(), clears + 2);
    EXPECT_FALSE(EnterpriseWorkspaceTestAccess::sessionJTI(*workspace).has_value());

    // Without a session nothing is sent and nobody is signed out.
    EXPECT_EQ(apiErrorCase(failureOf([&] { legalide::loadLegalIDECapabilities(*workspace, true); })),
              Case::Unauthenticated);
    // Two requests in all, the first held read and the 401 read: the forced load without a session
    // sends nothing and clears nothing.
    EXPECT_EQ(service->requestCount("GET", kCapabilitiesPath), 2u);
    EXPECT_EQ(persistence->clears(), clears + 2);
}

TEST_F(WorkspaceTest, TheCapabilityFilterMatchesTheKindExactly)
{
    EnterpriseWorkspaceTestAccess::publish<EnterpriseLegalIDESlice>(
        *workspace, [](EnterpriseLegalIDESlice &slice) {
            slice.legalIDECapabilities = {
                EnterpriseLegalIDECapability::decode(capabilityJson("both", {"contract", "case"})),
                EnterpriseLegalIDECapability::decode(capabilityJson("none", {})),
                EnterpriseLegalIDECapability::decode(capabilityJson("capital", {"Case", " case"})),
                EnterpriseLegalIDECapability::decode(capabilityJson("case.only", {"case"})),
            };
        });
    // With no kind every capability is returned in cached order. A kind must match an entry
    // exactly, with no case folding or trimming, so "Case" matches only "capital", and "" and
    // "evidence" match nothing.
    const std::vector<std::pair<std::optional<std::string>, std::vector<std::string>>> rows = {
        {std::nullopt, {"both", "none", "capital", "case.only"}},
        {"case", {"both", "case.only"}},
        {"Case", {"capital"}},
        {"", {}},
        {"evidence", {}},
    };
    for (const auto &[kind, codes] : rows) {
        SCOPED_TRACE(kind.value_or("(none)"));
        EXPECT_EQ(codesOf(legalide::legalIDECapabilities(*workspace, kind)), codes);
    }
}

class LegalIDEExecution : public LegalIDECapabilities
{
protected:
    void SetUp() override
    {
        // Then publishes the list and intent, scripts a chat answer and clears the request log, so
        // each test counts from zero.
        LegalIDECapabilities::SetUp();
        publishIDE();
        service->on("POST", kChatPath, ScriptedResponse::json({{"answer", "关键条款为第三条。"}}));
        service->clearRequests();
    }

    /// The published list and an intent on contract "c-1", as the screen sees them.
    void publishIDE()
    {
        EnterpriseWorkspaceTestAccess::publish<EnterpriseLegalIDESlice>(
            *workspace, [this](EnterpriseLegalIDESlice &slice) {
                // contract.off is disabled, one contract.risk entry carries status UNKNOWN, and a
                // plain contract.risk entry sits beside it; the plain entry is the one execution
                // relies on.
                slice.legalIDECapabilities = {
                    capability("contract.off", {"contract"}, {{"enabled", false}}),
                    capability("contract.risk", {"contract"}, {{"status", "UNKNOWN"}}),
                    capability("contract.risk", {"contract"}),
                    capability("case.brief", {"case"}),
                };
                slice.legalIDEIntent = intent;
            });
    }

    static EnterpriseLegalIDECapability capability(const std::string &code, std::vector<std::string> kinds,
                                                   const json &patch = json::object())
    {
        return EnterpriseLegalIDECapability::decode(capabilityJson(code, std::move(kinds), patch));
    }

    EnterpriseLegalIDEChatAnswer execute(const EnterpriseLegalIDECapability &chosen,
                                         const std::string &question, const std::string &materials = "")
    {
        return legalide::executeLegalIDECapability(*workspace, chosen, question, materials, intent);
    }

    const EnterpriseLegalIDEIntent intent = EnterpriseLegalIDEIntent::make("contract", "c-1");
    const EnterpriseLegalIDECapability risk = capability("contract.risk", {"contract"});
};

TEST_F(LegalIDEExecution, RefusedRunsSendNothing)
{
    struct Row
    {
        const char *name;
        EnterpriseLegalIDECapability capability;
        std::string question;
        std::string materials;
        std::optional<EnterpriseLegalIDEIntent> intent;
    };
    const std::string question = "这份合同有什么风险？";
    // Only the capability, question, materials or intent differs from a valid run. "Another
    // intent" has the same kind and entity as the fixture's intent and is still refused. The blank
    // question includes U+3000. The 8001 'q' and 32001 'm' each exceed by one the 8000 and 32000
    // accepted below.
    const std::vector<Row> rows = {
        {"a capability not enabled", capability("contract.risk", {"contract"}, {{"enabled", nullptr}}),
         question, "", std::nullopt},
        {"an unavailable capability",
         capability("contract.risk", {"contract"}, {{"availability", "Unknown"}}), question, "",
         std::nullopt},
        {"no executable cache entry of its code", capability("contract.off", {"contract"}), question, "",
         std::nullopt},
        {"a code not cached", capability("contract.new", {"contract"}), question, "", std::nullopt},
        {"a kind the capability lacks", capability("case.brief", {"case"}), question, "", std::nullopt},
        {"another intent", risk, question, "", EnterpriseLegalIDEIntent::make("contract", "c-1")},
        {"a blank question", risk, " \n\t\u3000", "", std::nullopt},
        {"8001 characters of question", risk, " " + std::string(8001, 'q') + " ", "", std::nullopt},
        {"32001 characters of materials", risk, question, std::string(32001, 'm'), std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const std::exception_ptr failed = failureOf([&] {
            // Rows with no intent use the fixture's intent, so only the field under test differs.
            legalide::executeLegalIDECapability(*workspace, row.capability, row.question, row.materials,
                                                row.intent.value_or(intent));
        });
        // Each row fails with InvalidResponse, and the count of 0 after the loop shows none sent a
        // request.
        EXPECT_EQ(apiErrorCase(failed), Case::InvalidResponse);
    }
    EXPECT_EQ(service->requestCount(), 0u);
}

TEST_F(LegalIDEExecution, TheQuestionGoesAsTypedUnderTheSession)
{
    const std::string question = "  这份合同有什么风险？\n";
    const std::string materials = std::string(32000, 'm');
    EXPECT_EQ(execute(risk, question, materials).answer, "关键条款为第三条。");
    EXPECT_EQ(service->lastRequest().path, kChatPath);
    // The question is sent untrimmed. The capability code comes from the chosen capability, and
    // the context kind and entity come from the intent.
    EXPECT_EQ(service->lastRequest().json(), json({{"question", question},
                                                   {"materials", materials},
                                                   {"action_intent", "ide.capability.execute"},
                                                   {"capability_code", "contract.risk"},
                                                   {"context_kind", "contract"},
                                                   {"entity_id", "c-1"}}));
    // 8000 characters, exactly the limit, are accepted.
    EXPECT_NO_THROW(execute(risk, std::string(8000, 'q')));

    service->on("POST", kChatPath, ScriptedResponse::json({{"detail", "expired"}}, 401));
    EXPECT_EQ(apiErrorCase(failureOf([&] { execute(risk, question); })), Case::Unauthenticated);
    // A 401 from the chat call clears the session JTI.
    EXPECT_FALSE(EnterpriseWorkspaceTestAccess::sessionJTI(*workspace).has_value());

    // Sound input without a session: the guard speaks after the checks.
    publishIDE();
    const std::size_t sent = service->requestCount();
    EXPECT_EQ(apiErrorCase(failureOf([&] { execute(risk, question); })), Case::Unauthenticated);
    // No request is sent: all the input checks pass, and the missing session then gives
    // Unauthenticated.
    EXPECT_EQ(service->requestCount(), sent);
}

} // namespace
} // namespace brannoway
