#include "Calderwick/globallegal/kit/EnterpriseGovernanceKit.h"

#include "Brannoway/globallegal/EnterpriseGovernanceReferences.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace calderwick {
namespace {

using Items = std::vector<std::string>;

const std::string kLowerDigest = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
const std::string kUpperDigest = "9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08";

TEST(GovernanceKitTest, listsSplitAtTheFiveSeparatorsOnly)
{
    struct Case
    {
        const char *name;
        std::string text;
        Items values;
        Items codes;
    };
    const std::vector<Case> cases = {
        {"the five separators, blanks and repeats", "a, b，a；；c\n", {"a", "b", "c"}, {"A", "B", "C"}},
        {"enumeration comma and blanks do not split", "a、b c\td", {"a、b c\td"}, {"A、B C\tD"}},
        {"letter case keeps values apart, not codes", "cn, CN", {"cn", "CN"}, {"CN"}},
        {"codes keep the order of first appearance", "cn，sg;cn", {"cn", "sg"}, {"CN", "SG"}},
        {"CRLF lines lose the carriage return", "x\r\ny\r\n", {"x", "y"}, {"X", "Y"}},
        {"empty text", "", {}, {}},
        {"only separators and blanks", " ,;\n ， ；", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(splitGovernanceValues(c.text), c.values);
        EXPECT_EQ(splitGovernanceCodes(c.text), c.codes);
    }
}

TEST(GovernanceKitTest, digestsAndLinks)
{
    const std::vector<std::pair<std::string, bool>> digests = {
        {kLowerDigest, true},
        {kUpperDigest, true},
        {" " + kUpperDigest.substr(0, 32) + kLowerDigest.substr(32) + "\n", true},
        {kLowerDigest.substr(1), false},
        {kLowerDigest + "0", false},
        {"g" + kLowerDigest.substr(1), false},
        {"０" + kLowerDigest.substr(1), false},
        {"", false},
    };
    for (const auto &[text, valid] : digests) {
        SCOPED_TRACE(text);
        EXPECT_EQ(isGovernanceSHA256(text), valid);
    }
    EXPECT_EQ(governanceDigest(" " + kUpperDigest + " "), kLowerDigest);

    const std::vector<std::pair<std::string, bool>> links = {
        {"", true},
        {"  \n", true},
        {" HTTPS://rules.example.test/a?b#c ", true},
        {"https://rules.example.test:8443", true},
        {"http://rules.example.test", false},
        {"not a link", false},
        {"rules.example.test/a", false},
        {"https://", false},
        {"https://me@rules.example.test", false},
        {"https://me:secret@rules.example.test", false},
    };
    for (const auto &[text, valid] : links) {
        SCOPED_TRACE(text);
        EXPECT_EQ(validOptionalGovernanceHTTPS(text), valid);
    }
    EXPECT_EQ(joinedValues({"CN", "SG"}, " / "), "CN / SG");
    EXPECT_EQ(joinedValues({}, "、"), "");
    EXPECT_EQ(trimmedOrNil(" \n a \t"), "a");
    EXPECT_EQ(trimmedOrNil(" \n "), std::nullopt);
}

TEST(GovernanceKitTest, eachTableLabelsItsOwnCodesExactly)
{
    EXPECT_EQ(governanceStatusLabel("core"), "核心数据");
    EXPECT_EQ(governanceStatusLabel("Core"), "Core");
    EXPECT_EQ(governanceStatusLabel("review_required"), "待专业复核");
    EXPECT_EQ(governanceStatusLabel("inventory_only"), "仅类别台账");
    EXPECT_EQ(manualReviewStatusLabel("inventory_only"), "仅台账");
    EXPECT_EQ(manualReviewStatusLabel("review_required"), "待人工复核");
    EXPECT_EQ(manualReviewStatusLabel("core"), "core");
    EXPECT_EQ(governanceStatusLabel(" core"), " core");
    EXPECT_EQ(governanceStatusLabel(""), "");
    EXPECT_EQ(governanceStatusLabels().entries.size(), 11U);
}

TEST(GovernanceKitTest, theFrameAndTheRuleEvidenceBlock)
{
    const RegisterEditorOptions frame = governanceForm();
    EXPECT_EQ(frame.createConfirm, "保存");
    EXPECT_EQ(frame.reassessConfirm, "保存");
    EXPECT_EQ(frame.minimumWidth, 720);
    EXPECT_EQ(frame.minimumHeight, 760);

    std::vector<std::pair<std::string, std::string>> block;
    for (const RegisterField &field : governanceRuleEvidenceFields("评估辖区代码")) {
        EXPECT_EQ(field.type, RegisterFieldType::Line);
        block.emplace_back(field.key, field.label);
    }
    EXPECT_EQ(block,
              (std::vector<std::pair<std::string, std::string>>{{"jurisdiction", "评估辖区代码"},
                                                                {"packID", "已发布专题辖区包 ID"},
                                                                {"ruleVersion", "规则版本"},
                                                                {"sourceID", "规则来源编号"},
                                                                {"sourceURL", "规则来源 HTTPS 地址"},
                                                                {"evidenceSHA", "评估材料 SHA-256"},
                                                                {"evidenceURL", "评估材料 HTTPS 地址"}}));

    std::vector<std::string> keys;
    for (const RegisterField &field : jurisdictionAndReferenceFields("适用辖区代码"))
        keys.push_back(field.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"jurisdiction", "packID", "ruleVersion", "sourceID",
                                              "sourceRuleVersion", "sourceURL", "evidenceID", "evidenceSHA",
                                              "reviewerID", "evidenceURL"}));
}

TEST(GovernanceKitTest, theEditorChecksRunInTheirFixedOrder)
{
    const std::vector<RegisterCheck> checks =
        governanceChecks({.guarded = {{"note"}},
                          .patterns = compilePatterns({"secret"}, true),
                          .guardMessage = "guard",
                          .basis = {{checks::nonBlank({"jurisdiction"}), "basis"}},
                          .sourceVersionMessage = "source",
                          .subject = {{checks::sha256("subjectSHA"), "subject"}},
                          .digestKeys = {"evidenceSHA", "otherSHA"},
                          .digestMessage = "digests",
                          .reasonMessage = "reason",
                          .identityMessage = "identity",
                          .after = {{checks::nonBlank({"extra"}), "after"}}});
    // Each case mends the failure before it, so the next check in order is the first to fail.
    struct Case
    {
        std::string key;
        std::string value;
        RegisterEditorMode mode;
        std::optional<std::string> failure;
    };
    RegisterFormState state;
    state.set("note", "a secret");
    state.set("sourceID", "s1");
    state.set("evidenceSHA", kUpperDigest);
    state.set("otherSHA", "x");
    for (const Case &step :
         std::vector<Case>{{"", "", RegisterEditorMode::Create, "guard"},
                           {"note", "", RegisterEditorMode::Create, "basis"},
                           {"jurisdiction", "SG", RegisterEditorMode::Create, "source"},
                           {"sourceRuleVersion", "v1", RegisterEditorMode::Create, "subject"},
                           {"subjectSHA", kLowerDigest, RegisterEditorMode::Create, "digests"},
                           {"otherSHA", "", RegisterEditorMode::Reassess, "reason"},
                           {"reason", "abc", RegisterEditorMode::Create, "identity"},
                           {"reference", "R", RegisterEditorMode::Create, "identity"},
                           {"title", "T", RegisterEditorMode::Create, "after"},
                           {"extra", "x", RegisterEditorMode::Reassess, std::nullopt}}) {
        if (!step.key.empty())
            state.set(step.key, step.value);
        EXPECT_EQ(firstFailure(checks, state, step.mode), step.failure) << step.key;
    }
}

TEST(GovernanceKitTest, referencesAreBuiltFromTheBlockAndKeptOnReassessment)
{
    using Evidence = brannoway::EnterpriseGovernanceEvidenceReference;
    using Source = brannoway::EnterpriseGovernanceRuleSourceReference;
    RegisterFormState state;
    state.set("evidenceSHA", " " + kUpperDigest + " ");
    state.set("evidenceURL", "  ");
    state.set("sourceID", " src-1 ");
    state.set("ruleVersion", "");
    state.set("sourceURL", " https://rules.example.test ");

    std::vector<Evidence> evidence = governanceEvidence<Evidence>(state, "evidenceSHA", "evidenceURL");
    EXPECT_EQ(evidence, (std::vector<Evidence>{{.sha256 = kLowerDigest}}));
    EXPECT_TRUE(governanceRuleSources<Source>(state, "ruleVersion").empty());
    state.set("ruleVersion", " 2024.1 ");
    EXPECT_EQ(governanceRuleSources<Source>(state, "ruleVersion"),
              (std::vector<Source>{{"src-1", "2024.1", "https://rules.example.test"}}));
    state.set("evidenceSHA", "\n");
    EXPECT_TRUE((governanceEvidence<Evidence>(state, "evidenceSHA", "evidenceURL").empty()));

    const std::vector<Evidence> kept = {{kUpperDigest, "ev-1", "rev-1", std::nullopt},
                                        {"b", "ev-2", std::nullopt, "https://e.test"}};
    keepEvidenceIdentity(evidence, kept);
    keepFurtherEntries(evidence, kept);
    EXPECT_EQ(evidence, (std::vector<Evidence>{{kLowerDigest, "ev-1", "rev-1", std::nullopt}, kept[1]}));

    std::vector<Evidence> replaced = {{.sha256 = std::string(64, 'a')}};
    keepEvidenceIdentity(replaced, kept);
    EXPECT_EQ(replaced.front().evidenceID, std::nullopt);
    EXPECT_EQ(replaced.front().reviewerID, std::nullopt);
}

} // namespace
} // namespace calderwick
