/*
 * Tests how the governed agent catalogue and its plan limits decode, encode and judge their own
 * safety. Three JSON builders make a safe baseline: limitsJson fills the five limit keys,
 * agentJson copies the shared agent fixture under a chosen code, and catalogJson wraps a given
 * number of such agents in a catalogue envelope. Each table row applies JSON-pointer edits to a
 * fresh baseline with edited, decodes it and compares one predicate or the re-encoded JSON.
 * Because every row starts from a safe catalogue, each row's verdict depends on its own edits
 * alone.
 */
#include "Brannoway/agents/EnterpriseGovernedAgentCatalog.h"

#include "tests/core/agents/GovernedAgentFixtures.h"
#include "tests/core/support/FieldRulesDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brannoway {
namespace {

using testing::Edit;
using testing::edited;
using testing::KeyRule;

// The arguments map one-to-one onto the five keys, so limitsJson(4, 3, 1, 0, 40) yields the frozen
// preview limits that the first test checks.
nlohmann::json limitsJson(int nodes, int depth, int parallelism, int retries, int budget)
{
    return {{"max_nodes", nodes},
            {"max_depth", depth},
            {"max_parallelism", parallelism},
            {"max_retries_per_node", retries},
            {"max_budget_units", budget}};
}

nlohmann::json agentJson(const std::string &code)
{
    // Every agent shares the fixture and differs only in code, so a catalogue built from these
    // agents is unsafe only where a row edits it.
    nlohmann::json agent = testing::catalogAgentJson();
    agent["code"] = code;
    return agent;
}

/// A safe catalogue of `count` agents of distinct codes.
nlohmann::json catalogJson(std::size_t count)
{
    nlohmann::json agents = nlohmann::json::array();
    // Codes run "agent-0", "agent-1" and so on, so two agents share a code only when a row's edit
    // makes them do so.
    for (std::size_t i = 0; i < count; ++i)
        agents.push_back(agentJson("agent-" + std::to_string(i)));
    // The catalogue-level mode and external flag set here are the values the safety rows count as
    // safe; rows that change either one turn the verdict to unsafe.
    return {{"catalog_version", "catalog-2026.1"},   {"policy_version", "policy-7"},
            {"policy_sha256", testing::digest('c')}, {"processing_mode", "local_synthetic_preview"},
            {"external_processing", false},          {"agents", agents}};
}

TEST(EnterpriseGovernedAgentPlanLimits, OnlyTheExactFrozenLimitsAreFrozen)
{
    struct Case
    {
        nlohmann::json limits;
        bool frozen;
    };
    // Every row after the first moves one of 4, 3, 1, 0, 40 by one, up or down, and each such move
    // loses frozen status. The encode check shows that decoding keeps values that are not frozen
    // rather than clamping them.
    const std::vector<Case> cases = {
        {limitsJson(4, 3, 1, 0, 40), true},  {limitsJson(4, 3, 1, 1, 40), false},
        {limitsJson(4, 3, 1, 0, 39), false}, {limitsJson(3, 3, 1, 0, 40), false},
        {limitsJson(4, 2, 1, 0, 40), false}, {limitsJson(4, 3, 0, 0, 40), false},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.limits.dump());
        const auto limits = EnterpriseGovernedAgentPlanLimits::decode(row.limits);
        EXPECT_EQ(limits.isFrozenPreviewLimit(), row.frozen);
        EXPECT_EQ(limits.encode(), row.limits);
    }
    // frozenPreview must encode to exactly the values of the first row.
    EXPECT_EQ(EnterpriseGovernedAgentPlanLimits::frozenPreview().encode(), limitsJson(4, 3, 1, 0, 40));
}

TEST(EnterpriseGovernedAgentCatalog, SafetyOfTheCatalogueAndEachAgent)
{
    struct Case
    {
        const char *name;
        std::size_t agents;
        std::vector<Edit> edits;
        bool safe;
    };
    // Rows fix the bounds: 1 to 16 agents, 1 to 4 distinct tools per agent, and a policy digest of
    // exactly 64 characters, which is only length-checked since 64 'Z' passes. Two codes whose
    // bytes differ but are canonically one count as a duplicate. Modes compare exactly, with case
    // and blanks significant. Per-agent max_limits and catalog_version play no part in safety.
    const std::vector<Case> cases = {
        {"one clean agent", 1, {}, true},
        {"16 agents", 16, {}, true},
        {"17 agents", 17, {}, false},
        {"no agent", 0, {}, false},
        {"a 63-character policy digest", 1, {{"/policy_sha256", std::string(63, 'c')}}, false},
        {"a 65-character policy digest", 1, {{"/policy_sha256", std::string(65, 'c')}}, false},
        {"any 64 characters pass the length test", 1, {{"/policy_sha256", std::string(64, 'Z')}}, true},
        {"two agents of one code", 2, {{"/agents/1/code", "agent-0"}}, false},
        {"codes that are canonically one",
         2,
         {{"/agents/0/code", "r\xC3\xA9sum\xC3\xA9"}, {"/agents/1/code", "re\xCC\x81sume\xCC\x81"}},
         false},
        {"an agent without tools", 2, {{"/agents/1/allowed_tools", nlohmann::json::array()}}, false},
        {"an agent with 5 tools",
         1,
         {{"/agents/0/allowed_tools", nlohmann::json::array({"a", "b", "c", "d", "e"})}},
         false},
        {"an agent with 4 distinct tools",
         1,
         {{"/agents/0/allowed_tools", nlohmann::json::array({"a", "b", "c", "d"})}},
         true},
        {"an agent with one tool twice",
         1,
         {{"/agents/0/allowed_tools", nlohmann::json::array({"a", "b", "a"})}},
         false},
        {"an agent mode in other case", 1, {{"/agents/0/processing_mode", "Local_synthetic_preview"}}, false},
        {"an agent mode with a trailing blank",
         1,
         {{"/agents/0/processing_mode", "local_synthetic_preview "}},
         false},
        {"the catalogue's mode differs", 1, {{"/processing_mode", "remote_model"}}, false},
        {"the catalogue's external flag", 1, {{"/external_processing", true}}, false},
        {"an agent's external flag", 2, {{"/agents/1/external_processing", true}}, false},
        {"review not required", 1, {{"/agents/0/human_review_required_for_execution", false}}, false},
        {"other max_limits", 1, {{"/agents/0/max_limits", limitsJson(10, 5, 4, 3, 100)}}, true},
        {"versions that disagree", 1, {{"/agents/0/catalog_version", "catalog-1999"}}, true},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // Each row edits a freshly built catalogue, so no edit carries over to the next row.
        const auto catalog =
            EnterpriseGovernedAgentCatalog::decode(edited(catalogJson(row.agents), row.edits));
        EXPECT_EQ(catalog.isSafePreviewCatalog(), row.safe);
    }
}

TEST(EnterpriseGovernedAgentCatalog, AgentDescriptorAloneIgnoresCodesAndLimits)
{
    // The descriptor check alone looks at neither the code nor the limits, yet it does look at the
    // review flag.
    auto item = EnterpriseGovernedAgentCatalogItem::decode(agentJson("agent-0"));
    EXPECT_TRUE(item.isSafePreviewDescriptor());
    EXPECT_EQ(item.id(), "agent-0");
    // Limits outside the frozen set and an empty code keep the descriptor safe; the catalogue rows
    // show that duplicate codes are judged only at catalogue level.
    item.maxLimits = {10, 5, 4, 3, 100};
    item.code.clear();
    EXPECT_TRUE(item.isSafePreviewDescriptor());
    item.humanReviewRequiredForExecution = false;
    EXPECT_FALSE(item.isSafePreviewDescriptor());
}

TEST(EnterpriseGovernedAgentCatalog, DecodesListedKeysAndDropsOthers)
{
    const nlohmann::json fixture = catalogJson(2);
    const auto catalog = EnterpriseGovernedAgentCatalog::decode(fixture);
    EXPECT_EQ(catalog.encode(), fixture);

    // Unknown keys at both the agent and catalogue levels are dropped, so the decoded value equals
    // the plain one and re-encodes without them.
    const auto extended = EnterpriseGovernedAgentCatalog::decode(
        edited(fixture, {{"/agents/0/tier", "gold"}, {"/signature", "x"}}));
    EXPECT_TRUE(extended == catalog);
    EXPECT_EQ(extended.encode(), fixture);

    // Failure paths name array items by bracketed index and join keys with dots, as in
    // agents[1].allowed_scope_types.
    testing::expectDecodingFailure<EnterpriseGovernedAgentCatalog>(
        edited(fixture, {{"/agents/1/allowed_scope_types", std::nullopt}}), DecodingError::Kind::KeyNotFound,
        "agents[1].allowed_scope_types");
    testing::expectDecodingFailure<EnterpriseGovernedAgentCatalog>(
        edited(fixture, {{"/agents/0/max_limits/max_depth", std::nullopt}}), DecodingError::Kind::KeyNotFound,
        "agents[0].max_limits.max_depth");
    testing::expectEveryKeyRequired<EnterpriseGovernedAgentCatalog>(fixture);
    testing::expectEveryKeyRequired<EnterpriseGovernedAgentCatalogItem>(agentJson("agent-0"));
}

TEST(EnterpriseGovernedAgentPlanLimits, FieldRules)
{
    // All five limit keys are required, so no limit is decoded from a default.
    testing::checkKeyRules<EnterpriseGovernedAgentPlanLimits>(limitsJson(4, 3, 1, 0, 40),
                                                              {{"max_nodes", KeyRule::Required},
                                                               {"max_depth", KeyRule::Required},
                                                               {"max_parallelism", KeyRule::Required},
                                                               {"max_retries_per_node", KeyRule::Required},
                                                               {"max_budget_units", KeyRule::Required}});
}

} // namespace
} // namespace brannoway
