/*
 * Exercises the plan-receipt request, its case binding and the persistence answer. Each test
 * either builds values through make or decodes fixture JSON edited at JSON pointers, then compares
 * the result with a per-row expectation. The binding tests show a split: make trims and validates
 * the case id and version, while decode keeps whatever it reads and leaves isSafeRequest to reject
 * it. The request tests start from the shared preview-request fixture, so make has to re-check
 * every preview rule, trim its own inputs and sort tools. The answer tests pair an edited answer
 * with an edited preview and one fixed request.
 */
#include "Brannoway/agents/EnterpriseGovernedAgentPlanReceipt.h"

#include "Brannoway/errors/EnterpriseAPIError.h"
#include "tests/core/agents/GovernedAgentFixtures.h"
#include "tests/core/support/FieldRulesDriver.h"
#include "tests/support/RecordTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace brannoway {
namespace {

using testing::expectRefused;
using testing::repeated;

using testing::Edit;
using testing::edited;
using testing::kCaseID;
using testing::kCaseVersion;
using testing::KeyRule;
using testing::kReceiptKey;
using Request = EnterpriseGovernedAgentPlanReceiptRequest;

TEST(EnterpriseGovernedAgentResourceRequest, BindsOneCaseAtAVersionTheUserSaw)
{
    // One table row: stored is the id make must keep after normalising, and nullptr means make
    // must throw for this row.
    struct Case
    {
        const char *name;
        std::string id;
        std::int64_t version;
        const char *stored; // nullptr: refused
    };
    // 128 plain characters is the longest id accepted; the 129-character row is refused.
    const std::string id128 = std::string(128, 'c');
    // 128 copies of an e with a combining mark are 384 bytes and 256 code points, yet the row is
    // accepted, so the 128 limit is not counted in bytes or code points.
    const std::string accented128 = repeated("e\xCC\x81", 128);
    // Outer blanks, including a trailing CR LF, are stripped and an inner space survives, but an
    // inner tab or zero-width space is refused. Versions pass only from 1 to 2147483647, so 0, -1
    // and 2147483648 all fail.
    const std::vector<Case> cases = {
        {"trimmed", "  case-42\r\n", 7, "case-42"},
        {"128 characters", id128, 7, id128.c_str()},
        {"129 characters", std::string(129, 'c'), 7, nullptr},
        {"128 letters with combining marks", accented128, 7, accented128.c_str()},
        {"blanks only", " \t\n ", 7, nullptr},
        {"a tab inside", "case\t42", 7, nullptr},
        {"a zero-width space inside",
         "case\xE2\x80\x8B"
         "42",
         7, nullptr},
        {"an inner space", "case 42", 7, "case 42"},
        {"version 0", "case-42", 0, nullptr},
        {"version -1", "case-42", -1, nullptr},
        {"version 2147483648", "case-42", 2147483648, nullptr},
        {"version 1", "case-42", 1, "case-42"},
        {"version 2147483647", "case-42", 2147483647, "case-42"},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // A refused row's lambda only calls make and discards the result, and continue keeps the
        // field checks below from running on it.
        if (row.stored == nullptr) {
            expectRefused(
                [&row] { (void)EnterpriseGovernedAgentResourceRequest::make(row.id, row.version); });
            continue;
        }
        // For accepted rows the type is always "case" and the version passes through unchanged.
        // The id is compared by content because the left side is a std::string.
        const auto binding = EnterpriseGovernedAgentResourceRequest::make(row.id, row.version);
        EXPECT_EQ(binding.resourceType, "case");
        EXPECT_EQ(binding.resourceID, row.stored);
        EXPECT_EQ(binding.expectedVersion, row.version);
        EXPECT_TRUE(binding.isSafeRequest());
    }
}

// decode keeps what the JSON holds, so each edit below gives a binding that decodes but that
// isSafeRequest must reject.
TEST(EnterpriseGovernedAgentResourceRequest, RecheckRefusesWhatMakeCouldNotBuild)
{
    const auto binding = EnterpriseGovernedAgentResourceRequest::make(kCaseID, kCaseVersion);
    const nlohmann::json json = binding.encode();
    EXPECT_EQ(json, nlohmann::json(
                        {{"resource_type", "case"}, {"resource_id", "case-42"}, {"expected_version", 7}}));
    testing::checkKeyRules<EnterpriseGovernedAgentResourceRequest>(json,
                                                                   {{"resource_type", KeyRule::Required},
                                                                    {"resource_id", KeyRule::Required},
                                                                    {"expected_version", KeyRule::Required}});
    // Each edit is a value make could not produce: a capitalised type (so the type check is
    // case-sensitive), an untrimmed id, an empty id and version 0.
    for (const Edit &edit : std::vector<Edit>{{"/resource_type", "Case"},
                                              {"/resource_id", " case-42"},
                                              {"/resource_id", ""},
                                              {"/expected_version", 0}}) {
        SCOPED_TRACE(edit.pointer);
        EXPECT_FALSE(EnterpriseGovernedAgentResourceRequest::decode(edited(json, {edit})).isSafeRequest());
    }
}

/// `previewRequest()` with `change` applied.
EnterpriseGovernedAgentPreviewRequest
previewRequestWith(const std::function<void(EnterpriseGovernedAgentPreviewRequest &)> &change)
{
    // The fixture is fetched anew on each call, so a change made for one table row never carries
    // into the next.
    EnterpriseGovernedAgentPreviewRequest request = testing::previewRequest();
    change(request);
    return request;
}

// make trims both the case id and the idempotency key. It then adds the resource binding and the
// persistence confirmation to the seven preview fields.
TEST(EnterpriseGovernedAgentPlanReceiptRequest, ChecksThePreviewRequestAgainAndSendsItNormalised)
{
    const Request request = Request::make(testing::previewRequest(), "  case-42 ", kCaseVersion,
                                          std::string("\n ") + std::string(kReceiptKey) + " ");
    // The last three keys are the ones make adds; confirm_persist_hashed_receipt is true although
    // make takes no argument for it.
    const nlohmann::json expected = {
        {"agent_code", "contract-review"},
        {"catalog_version", "catalog-2026.1"},
        {"policy_version", "policy-7"},
        {"objective", "Review the supplier contract."},
        {"requested_tools", {"alpha", "beta"}},
        {"limits",
         {{"max_nodes", 4},
          {"max_depth", 3},
          {"max_parallelism", 1},
          {"max_retries_per_node", 0},
          {"max_budget_units", 40}}},
        {"confirm_local_synthetic_preview", true},
        {"resource", {{"resource_type", "case"}, {"resource_id", "case-42"}, {"expected_version", 7}}},
        {"idempotency_key", kReceiptKey},
        {"confirm_persist_hashed_receipt", true},
    };
    EXPECT_EQ(request.encode(), expected);
    // Pins the literal at ten keys, so the every-key-required check below covers the seven preview
    // keys and the three added ones.
    EXPECT_EQ(expected.size(), 10U);
    // Decoding the already-normalised JSON must give back an equal request, so decode reproduces
    // make's trimmed and sorted values.
    EXPECT_TRUE(Request::decode(expected) == request);
    testing::expectEveryKeyRequired<Request>(expected);
}

// Sorting is by code point and ignores letter case, so upper-case Z (U+005A) comes before
// lower-case f (U+0066).
TEST(EnterpriseGovernedAgentPlanReceiptRequest, SortsToolsByTheCodePointsOfTheirCanonicalForms)
{
    // "e" with a combining accent sorts as its composed form U+00E9, after "f", and is kept as sent.
    const std::string decomposed = "e\xCC\x81t";
    const Request request = Request::make(previewRequestWith([&](auto &r) {
                                              r.requestedTools = {decomposed, "f", "Z"};
                                          }),
                                          kCaseID, kCaseVersion, kReceiptKey);
    EXPECT_EQ(request.requestedTools, (std::vector<std::string>{"Z", "f", decomposed}));
}

TEST(EnterpriseGovernedAgentPlanReceiptRequest, RefusesWhatThePreviewCallWouldNotSend)
{
    using Change = std::function<void(EnterpriseGovernedAgentPreviewRequest &)>;
    // Rows marked accepted must build without throwing; every other row must be refused by make.
    struct Case
    {
        const char *name;
        Change change;
        bool accepted;
    };
    // Returns a change that replaces the whole tool list; the list is captured by value so the
    // change outlives this call.
    const auto tools = [](std::vector<std::string> list) {
        return [list](auto &r) { r.requestedTools = list; };
    };
    // The five limit values run nodes, depth, parallelism, retries per node, budget, against the
    // fixture's 4, 3, 1, 0, 40.
    const auto limits = [](EnterpriseGovernedAgentPlanLimits value) {
        return [value](auto &r) { r.limits = value; };
    };
    // Tools must number one to four and stay distinct even across normal forms, each at most 100
    // characters with no outer blank or zero-width space. The objective must be non-blank and at
    // most 2000 characters once its outer blanks are trimmed. Every limit must equal the frozen
    // value, so lowering any one, or adding a retry, is refused.
    const std::vector<Case> cases = {
        {"a repeated tool", tools({"alpha", "beta", "alpha"}), false},
        {"a tool repeated in another normal form", tools({"\xC3\xA9t", "e\xCC\x81t"}), false},
        {"5 tools", tools({"a", "b", "c", "d", "e"}), false},
        {"4 tools", tools({"a", "b", "c", "d"}), true},
        {"no tool", tools({}), false},
        {"a tool with a leading space", tools({" alpha", "beta"}), false},
        {"a tool of 100 characters", tools({std::string(100, 't')}), true},
        {"a tool of 101 characters", tools({std::string(101, 't')}), false},
        {"a tool with a control character", tools({"al\xE2\x80\x8Bpha"}), false},
        {"an objective with a NUL", [](auto &r) { r.objective = std::string("Review") + '\0' + "it"; },
         false},
        {"an objective of blanks", [](auto &r) { r.objective = " \n\t "; }, false},
        {"2000 characters and blanks", [](auto &r) { r.objective = "  " + std::string(2000, 'o') + "\n"; },
         true},
        {"2001 characters", [](auto &r) { r.objective = std::string(2001, 'o'); }, false},
        {"81-character agent code", [](auto &r) { r.agentCode = std::string(81, 'a'); }, false},
        {"a catalogue version with a trailing blank", [](auto &r) { r.catalogVersion += " "; }, false},
        {"an empty policy version", [](auto &r) { r.policyVersion.clear(); }, false},
        {"no confirmation", [](auto &r) { r.confirmLocalSyntheticPreview = false; }, false},
        {"fewer nodes", limits({3, 3, 1, 0, 40}), false},
        {"less depth", limits({4, 2, 1, 0, 40}), false},
        {"no parallelism", limits({4, 3, 0, 0, 40}), false},
        {"one retry", limits({4, 3, 1, 1, 40}), false},
        {"a smaller budget", limits({4, 3, 1, 0, 39}), false},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const auto preview = previewRequestWith(row.change);
        if (row.accepted)
            EXPECT_NO_THROW((void)Request::make(preview, kCaseID, kCaseVersion, kReceiptKey));
        else
            expectRefused([&preview] { (void)Request::make(preview, kCaseID, kCaseVersion, kReceiptKey); });
    }
    // The remaining refusals keep the preview unedited and vary only make's other arguments.
    const auto clean = testing::previewRequest();
    // Keys shaped unlike kReceiptKey are refused, so the key is checked for form and not only for
    // being non-empty.
    expectRefused([&clean] { (void)Request::make(clean, kCaseID, kCaseVersion, "receipt:short"); });
    expectRefused(
        [&clean] { (void)Request::make(clean, kCaseID, kCaseVersion, "receipt/0f8fad5b-d9cb-469f"); });
    expectRefused([&clean] { (void)Request::make(clean, " \n", kCaseVersion, kReceiptKey); });
    expectRefused([&clean] { (void)Request::make(clean, kCaseID, 0, kReceiptKey); });
}

// An answer is judged against its preview and the request that was sent. Each row edits one side
// and states whether isSafeBasePersistence still holds.
TEST(EnterpriseGovernedAgentPlanReceiptResponse, BasePersistenceAcceptsOnlyAnAnswerTrueToPreviewAndRequest)
{
    struct Case
    {
        const char *name;
        std::vector<Edit> answerEdits;
        std::vector<Edit> previewEdits;
        bool safe;
    };
    // Right length but upper case; every digest field given this value is refused, so digest
    // checks are case-sensitive.
    const std::string upper(64, 'A');
    // A first event may leave the previous hash absent or null. The resource version must equal
    // the request's 7, call counters must stay zero, persisted must be true and the sequence at
    // least 1. The plan must match the preview node for node and still pass the frozen-plan rules,
    // so depth 0 on both sides fails. Tools must be in sorted order, not request order.
    const std::vector<Case> cases = {
        {"the clean answer", {}, {}, true},
        {"replayed without a previous event",
         {{"/persistence/previous_event_sha256", std::nullopt}, {"/persistence/idempotent_replay", true}},
         {},
         true},
        {"a null previous event", {{"/persistence/previous_event_sha256", nullptr}}, {}, true},
        {"another resource version", {{"/resource/resource_version", 8}}, {}, false},
        {"an upper-case previous hash", {{"/persistence/previous_event_sha256", upper}}, {}, false},
        {"a blank creation time", {{"/persistence/created_at", " \n"}}, {}, false},
        {"one tool call", {{"/persistence/tool_calls", 1}}, {}, false},
        {"a model call", {{"/persistence/model_calls", 1}}, {}, false},
        {"the raw objective recorded", {{"/persistence/raw_objective_recorded", true}}, {}, false},
        {"execution permitted", {{"/persistence/execution_permitted", true}}, {}, false},
        {"not persisted", {{"/persistence/persisted", false}}, {}, false},
        {"sequence 0", {{"/persistence/resource_sequence", 0}}, {}, false},
        {"a receipt identifier with a leading blank", {{"/persistence/receipt_id", " r"}}, {}, false},
        {"an upper-case event hash", {{"/persistence/event_sha256", upper}}, {}, false},
        {"one changed plan node", {{"/plan/nodes/1/capability", "summarise"}}, {}, false},
        {"a plan of depth 0 in both", {{"/plan/max_depth", 0}}, {{"/plan/max_depth", 0}}, false},
        {"another resource type", {{"/resource/resource_type", "contract"}}, {}, false},
        {"a short access-binding digest",
         {{"/resource/access_binding_sha256", std::string(63, '7')}},
         {},
         false},
        {"a request digest in upper case", {{"/request_sha256", upper}}, {}, false},
        {"another agent", {{"/agent_code", "drafting"}}, {}, false},
        {"tools in request order",
         {{"/requested_tools", nlohmann::json::array({"beta", "alpha"})}},
         {},
         false},
        {"a disclosure listing a processor",
         {{"/processing_disclosure/processors", nlohmann::json::array({"vendor"})}},
         {},
         false},
        {"another scope digest", {{"/scope/scope_sha256", testing::digest('d')}}, {}, false},
        {"preview tools out of order",
         {},
         {{"/requested_tools", nlohmann::json::array({"beta", "alpha"})}},
         false},
        {"a preview that is not zero-execution", {}, {{"/receipt/model_calls", 1}}, false},
        {"a preview of another edition", {}, {{"/receipt/edition", "pro"}}, false},
        {"a preview of a personal scope", {}, {{"/scope/scope_type", "personal"}}, false},
        {"a preview receipt of another policy", {}, {{"/receipt/policy_version", "policy-8"}}, false},
        {"a preview receipt of another request",
         {},
         {{"/receipt/request_sha256", testing::digest('0')}},
         false},
        {"a preview of another policy digest", {}, {{"/receipt/policy_sha256", testing::digest('0')}}, true},
    };
    // Built once from unedited inputs and shared by every row, since only the answer and the
    // preview vary.
    const Request request = Request::make(testing::previewRequest(), kCaseID, kCaseVersion, kReceiptKey);
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // edited applies the row's edits to a fresh fixture copy; std::nullopt removes a key while
        // nullptr writes JSON null.
        const auto answer = EnterpriseGovernedAgentPlanReceiptResponse::decode(
            edited(testing::receiptAnswerJson(), row.answerEdits));
        const auto preview =
            EnterpriseGovernedAgentPreview::decode(edited(testing::cleanPreviewJson(), row.previewEdits));
        // On the preview side this check rejects another edition or a personal scope, which
        // isZeroExecution alone accepts. It also rejects a receipt naming another policy version
        // or request digest, but it does not compare the preview's policy digest.
        EXPECT_EQ(answer.isSafeBasePersistence(preview, request), row.safe);
    }
}

TEST(EnterpriseGovernedAgentPlanReceiptResponse, DecodesPlainlyAndLeavesAnAbsentPreviousEventOut)
{
    const nlohmann::json fixture = testing::receiptAnswerJson();
    const auto answer = EnterpriseGovernedAgentPlanReceiptResponse::decode(fixture);
    EXPECT_EQ(answer.encode(), fixture);
    testing::expectEveryKeyRequired<EnterpriseGovernedAgentPlanReceiptResponse>(fixture);

    // A null previous hash decodes to an empty optional and is then omitted on encode, so null
    // input does not round-trip to identical JSON.
    const nlohmann::json first = edited(fixture, {{"/persistence/previous_event_sha256", nullptr}});
    const auto firstAnswer = EnterpriseGovernedAgentPlanReceiptResponse::decode(first);
    EXPECT_FALSE(firstAnswer.persistence.previousEventSHA256.has_value());
    EXPECT_FALSE(firstAnswer.encode().at("persistence").contains("previous_event_sha256"));

    testing::checkKeyRules<EnterpriseGovernedAgentResource>(fixture.at("resource"),
                                                            {{"resource_type", KeyRule::Required},
                                                             {"resource_version", KeyRule::Required},
                                                             {"resource_sha256", KeyRule::Required},
                                                             {"access_binding_sha256", KeyRule::Required},
                                                             {"resource_binding_sha256", KeyRule::Required}});
    // Of the keys listed, only previous_event_sha256 may be missing; the list goes through
    // withExecutionClaimKeys before checking.
    testing::checkKeyRules<EnterpriseGovernedAgentPersistence>(
        fixture.at("persistence"),
        testing::withExecutionClaimKeys({{"receipt_id", KeyRule::Required},
                                         {"persisted", KeyRule::Required},
                                         {"idempotent_replay", KeyRule::Required},
                                         {"resource_sequence", KeyRule::Required},
                                         {"previous_event_sha256", KeyRule::Optional},
                                         {"event_sha256", KeyRule::Required},
                                         {"created_at", KeyRule::Required}}));
}

} // namespace
} // namespace brannoway
