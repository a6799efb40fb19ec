/*
 * Exercises the preview record's two checks, isZeroExecution and plan.isSafeFrozenPlan. Each row
 * decodes the clean preview fixture with its own JSON-pointer edits and compares both results with
 * the row's flags. Disclosed processing, call counts and short digests fail only zero-execution.
 * Plan values above the frozen limits fail both checks, while values below them fail only the
 * frozen-plan check. Further tests cover the preview request built by make, decode and encode
 * round trips, and the keys each nested record requires.
 */
#include "Brannoway/agents/EnterpriseGovernedAgentPreview.h"

#include "tests/core/agents/GovernedAgentFixtures.h"
#include "tests/core/support/FieldRulesDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brannoway {
namespace {

using testing::cleanPreviewJson;
using testing::Edit;
using testing::edited;
using testing::KeyRule;

TEST(EnterpriseGovernedAgentPreview, EachSingleClaimOfWorkBreaksZeroExecution)
{
    // Both flags are checked on every row, since the two checks are evaluated independently.
    struct Case
    {
        const char *name;
        std::vector<Edit> edits;
        bool zeroExecution;
        bool frozenPlan;
    };
    // Builds count plan nodes with ids n0, n1 and so on, used to replace the whole node list.
    const auto nodes = [](std::size_t count) {
        nlohmann::json list = nlohmann::json::array();
        for (std::size_t i = 0; i < count; ++i)
            list.push_back(testing::planNodeJson("n" + std::to_string(i), {}));
        return list;
    };
    // Digests are checked for length only here, so 64 'Z' characters pass and 63 fail. node_count
    // must match the list, and 0 or 5 nodes fail even when counted correctly. Per-node retries or
    // an unbudgeted node pass zero-execution but fail the frozen plan, whereas
    // max_retries_per_node 1 fails both. Status is compared case-sensitively, and neither check
    // examines scope type or edition.
    const std::vector<Case> cases = {
        {"the clean preview", {}, true, true},
        {"a processor",
         {{"/processing_disclosure/processors", nlohmann::json::array({"vendor-llm"})}},
         false,
         true},
        {"external processing", {{"/processing_disclosure/external_processing", true}}, false, true},
        {"another processing mode", {{"/processing_disclosure/processing_mode", "remote"}}, false, true},
        {"another confirmation scope",
         {{"/processing_disclosure/confirmation_scope", "execution"}},
         false,
         true},
        {"execution permitted by the disclosure",
         {{"/processing_disclosure/execution_permitted", true}},
         false,
         true},
        {"a network call", {{"/receipt/network_calls", 1}}, false, true},
        {"a model call", {{"/receipt/model_calls", 1}}, false, true},
        {"a tool call", {{"/receipt/tool_calls", 1}}, false, true},
        {"a memory read", {{"/receipt/memory_reads", 1}}, false, true},
        {"the raw objective recorded", {{"/receipt/raw_objective_recorded", true}}, false, true},
        {"execution permitted by the receipt", {{"/receipt/execution_permitted", true}}, false, true},
        {"a 63-character request digest", {{"/request_sha256", std::string(63, '1')}}, false, true},
        {"a 63-character receipt digest", {{"/receipt/receipt_sha256", std::string(63, '3')}}, false, true},
        {"a 63-character scope digest", {{"/scope/scope_sha256", std::string(63, '2')}}, false, true},
        {"digests of any 64 characters", {{"/request_sha256", std::string(64, 'Z')}}, true, true},
        {"count 2 with 3 nodes", {{"/plan/node_count", 2}}, false, false},
        {"5 nodes counted", {{"/plan/nodes", nodes(5)}, {"/plan/node_count", 5}}, false, false},
        {"no node", {{"/plan/nodes", nodes(0)}, {"/plan/node_count", 0}}, false, false},
        {"depth 4", {{"/plan/max_depth", 4}}, false, false},
        {"parallelism 2", {{"/plan/max_parallelism", 2}}, false, false},
        {"one retry per node", {{"/plan/max_retries_per_node", 1}}, false, false},
        {"budget 41", {{"/plan/budget_units", 41}}, false, false},
        {"a node \"Planned\"", {{"/plan/nodes/1/status", "Planned"}}, false, false},
        {"depth 0 and budget 0", {{"/plan/max_depth", 0}, {"/plan/budget_units", 0}}, true, false},
        {"parallelism 0", {{"/plan/max_parallelism", 0}}, true, false},
        {"nodes with 1 retry",
         {{"/plan/nodes/0/max_retries", 1}, {"/plan/nodes/2/max_retries", 1}},
         true,
         false},
        {"a node without budget", {{"/plan/nodes/0/budget_units", 0}}, true, false},
        {"an unexamined scope type and edition",
         {{"/scope/scope_type", "personal"}, {"/receipt/edition", "pro"}},
         true,
         true},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // cleanPreviewJson is called per row, so edits never accumulate across rows.
        const auto preview = EnterpriseGovernedAgentPreview::decode(edited(cleanPreviewJson(), row.edits));
        EXPECT_EQ(preview.isZeroExecution(), row.zeroExecution);
        EXPECT_EQ(preview.plan.isSafeFrozenPlan(), row.frozenPlan);
    }
}

// Unlike the plan-receipt request, this make keeps the objective's outer spaces and the tools'
// given order. It supplies the frozen limits and the confirmation flag itself.
TEST(EnterpriseGovernedAgentPreview, RequestCarriesTheFrozenLimitsAndTheCallersValues)
{
    const auto request = EnterpriseGovernedAgentPreviewRequest::make(
        "contract-review", "catalog-2026.1", "policy-7", " objective ", {"beta", "alpha"});
    EXPECT_TRUE(request.limits.isFrozenPreviewLimit());
    EXPECT_TRUE(request.confirmLocalSyntheticPreview);
    const nlohmann::json expected = {
        {"agent_code", "contract-review"},
        {"catalog_version", "catalog-2026.1"},
        {"policy_version", "policy-7"},
        {"objective", " objective "},
        {"requested_tools", {"beta", "alpha"}},
        {"limits", EnterpriseGovernedAgentPlanLimits::frozenPreview().encode()},
        {"confirm_local_synthetic_preview", true},
    };
    EXPECT_EQ(request.encode(), expected);
    EXPECT_TRUE(EnterpriseGovernedAgentPreviewRequest::decode(expected) == request);
    testing::expectEveryKeyRequired<EnterpriseGovernedAgentPreviewRequest>(expected);
}

// The fixture must survive decode then encode unchanged.
TEST(EnterpriseGovernedAgentPreview, DecodesEveryListedKeyAndEncodesItBack)
{
    const nlohmann::json fixture = cleanPreviewJson();
    const auto preview = EnterpriseGovernedAgentPreview::decode(fixture);
    EXPECT_EQ(preview.encode(), fixture);
    // The second node's id is n2, so node ids do not follow list positions.
    EXPECT_EQ(preview.plan.nodes.at(1).id(), "n2");
    // A value at /plan/trace leaves the decoded preview equal, while a changed node capability
    // makes it differ, so equality covers node contents.
    EXPECT_TRUE(EnterpriseGovernedAgentPreview::decode(edited(fixture, {{"/plan/trace", "x"}})) == preview);
    EXPECT_FALSE(EnterpriseGovernedAgentPreview::decode(
                     edited(fixture, {{"/plan/nodes/2/capability", "x"}})) == preview);

    testing::expectEveryKeyRequired<EnterpriseGovernedAgentPreview>(fixture);
    testing::expectEveryKeyRequired<EnterpriseGovernedAgentPlan>(fixture.at("plan"));
    // A missing nested key reports KeyNotFound with a dotted path that includes the node index.
    testing::expectDecodingFailure<EnterpriseGovernedAgentPreview>(
        edited(fixture, {{"/plan/nodes/2/max_retries", std::nullopt}}), DecodingError::Kind::KeyNotFound,
        "plan.nodes[2].max_retries");
}

TEST(EnterpriseGovernedAgentPreview, FieldRulesOfTheLeafRecords)
{
    const nlohmann::json fixture = cleanPreviewJson();
    testing::checkKeyRules<EnterpriseGovernedAgentProcessingDisclosure>(
        edited(fixture.at("processing_disclosure"), {{"/processors", nlohmann::json::array({"p"})}}),
        {{"processing_mode", KeyRule::Required},
         {"external_processing", KeyRule::Required},
         {"processors", KeyRule::Required},
         {"confirmation_scope", KeyRule::Required},
         {"execution_permitted", KeyRule::Required}});
    testing::checkKeyRules<EnterpriseGovernedAgentScope>(
        fixture.at("scope"), {{"scope_type", KeyRule::Required}, {"scope_sha256", KeyRule::Required}});
    testing::checkKeyRules<EnterpriseGovernedAgentPlanNode>(fixture.at("plan").at("nodes").at(1),
                                                            {{"node_id", KeyRule::Required},
                                                             {"capability", KeyRule::Required},
                                                             {"dependencies", KeyRule::Required},
                                                             {"status", KeyRule::Required},
                                                             {"budget_units", KeyRule::Required},
                                                             {"max_retries", KeyRule::Required},
                                                             {"requires_human_review", KeyRule::Required}});
    // The receipt's keys pass through withExecutionClaimKeys before checking, as the plan
    // receipt's persistence record does.
    testing::checkKeyRules<EnterpriseGovernedAgentPreviewReceipt>(
        fixture.at("receipt"), testing::withExecutionClaimKeys({{"receipt_id", KeyRule::Required},
                                                                {"receipt_sha256", KeyRule::Required},
                                                                {"created_at", KeyRule::Required},
                                                                {"edition", KeyRule::Required},
                                                                {"catalog_version", KeyRule::Required},
                                                                {"policy_version", KeyRule::Required},
                                                                {"policy_sha256", KeyRule::Required},
                                                                {"scope_sha256", KeyRule::Required},
                                                                {"request_sha256", KeyRule::Required}}));
}

} // namespace
} // namespace brannoway
