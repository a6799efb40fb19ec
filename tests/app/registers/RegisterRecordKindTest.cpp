#include "Calderwick/registers/RegisterRecordKind.h"

#include "Brannoway/globallegal/EnterpriseGovernanceReferences.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace calderwick {
namespace {

using brannoway::EnterpriseGovernanceEvidenceReference;
using brannoway::EnterpriseGovernanceRuleSourceReference;

// A kind of the flat layout: identity, version, status and the boundary rule are the record's
// own fields, the rule sources' version is optional, and the create body carries a fact the
// reassessment does not.
struct FlatRecord
{
    std::string id;
    std::string reference;
    std::string title;
    std::string note;
    std::string status;
    std::int64_t version = 0;
    bool cleared = false;
    std::optional<std::string> rulePackID;
    std::vector<EnterpriseGovernanceRuleSourceReference> ruleSourceReferences;
    std::vector<EnterpriseGovernanceEvidenceReference> evidenceReferences;

    bool violatesDecisionBoundary() const { return cleared; }
};

struct FlatCreate
{
    std::string reference;
    std::string title;
    std::string digest;
    std::string note;
    std::optional<std::string> rulePackID;
    std::vector<EnterpriseGovernanceRuleSourceReference> ruleSourceReferences;
    std::vector<EnterpriseGovernanceEvidenceReference> evidenceReferences;
};

struct FlatReassessment
{
    std::int64_t expectedVersion = 0;
    std::string reassessmentReason;
    std::string note;
    std::optional<std::string> rulePackID;
    std::vector<EnterpriseGovernanceRuleSourceReference> ruleSourceReferences;
    std::vector<EnterpriseGovernanceEvidenceReference> evidenceReferences;
};

struct FlatRevision
{
    std::int64_t version = 0;
    std::vector<std::string> changeTypes;
    std::optional<std::string> reason;
    std::string snapshotSHA256;

    std::string id() const { return std::to_string(version); }
};

/// What the actions were called with.
struct Calls
{
    std::vector<std::string> targets;
    std::optional<FlatCreate> created;
    std::optional<FlatReassessment> reassessed;
};

FlatRecord stored()
{
    return {.id = "r1",
            .reference = "REF-1",
            .title = "T",
            .note = "n",
            .status = "review_required",
            .version = 7,
            .cleared = true,
            .rulePackID = "pack",
            .ruleSourceReferences = {{"s1", std::nullopt, "https://a.example"}, {"s2", "v2", std::nullopt}},
            .evidenceReferences = {{"ab", "ev-1", "rv-1", std::nullopt},
                                   {"cd", std::nullopt, std::nullopt, "u"}}};
}

RegisterKind flatKind(const std::shared_ptr<Calls> &calls)
{
    RegisterKind kind{.key = "flat"};
    using Kind = RegisterRecordKind<FlatRecord, FlatCreate, FlatReassessment, FlatRevision>;
    bindRecordKind(
        kind,
        Kind{
            .actions = {[](const std::string &, std::stop_token) { return std::vector{stored()}; },
                        [calls](const std::string &project, const FlatCreate &body, std::stop_token) {
                            calls->targets.push_back(project);
                            calls->created = body;
                            return stored();
                        },
                        [calls](const std::string &id, const FlatReassessment &body, std::stop_token) {
                            calls->targets.push_back(id);
                            calls->reassessed = body;
                            return stored();
                        },
                        [](const std::string &, std::stop_token) {
                            return std::vector<FlatRevision>{{3, {"a"}, std::nullopt, "d"}};
                        }},
            .reference = &FlatRecord::reference,
            .title = &FlatRecord::title,
            .createReference = &FlatCreate::reference,
            .createTitle = &FlatCreate::title,
            .facts = [](const FlatRecord &record) { return record.note; },
            .linked = true,
            .populate = [](const FlatRecord &record,
                           RegisterFormState &state) { state.set("note", record.note); },
            .fillCreate = [](FlatCreate &body,
                             const RegisterFormState &state) { body.digest = state.lowerTrimmed("digest"); }},
        [](auto &body, const RegisterFormState &state) { body.note = state.trimmed("note"); });
    return kind;
}

TEST(RegisterRecordKindTest, aFlatRecordsRowsAndHistoryReadItsOwnFields)
{
    const RegisterKind kind = flatKind(std::make_shared<Calls>());
    const std::vector<RegisterRow> rows = kind.list("p", {});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, "r1");
    EXPECT_EQ(rows[0].title, "T");
    EXPECT_EQ(rows[0].facts, "n");
    EXPECT_EQ(rows[0].statusCode, "review_required");
    EXPECT_EQ(rows[0].version, 7);
    EXPECT_TRUE(rows[0].alarm);
    EXPECT_EQ(rows[0].linkLabel, "REF-1 · T");
    const std::vector<RegisterRevisionRow> history = kind.revisions("r1", {});
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].id, "3");
    EXPECT_EQ(history[0].changeTypes, std::vector<std::string>{"a"});
}

TEST(RegisterRecordKindTest, aCreateSendsTheIdentityTheCreateOnlyFactAndOneEntryOfEach)
{
    const auto calls = std::make_shared<Calls>();
    const RegisterKind kind = flatKind(calls);
    RegisterFormState state;
    for (const auto &[key, value] :
         std::vector<std::pair<std::string, std::string>>{{"reference", " ref-9 "},
                                                          {"title", " 标题 "},
                                                          {"digest", " AB "},
                                                          {"note", " x "},
                                                          {"packID", " "},
                                                          {"sourceID", " s9 "},
                                                          {"sourceRuleVersion", " "},
                                                          {"evidenceSHA", " EF "},
                                                          {"reviewerID", "rv"}})
        state.set(key, value);
    const std::string project = "p";
    const RegisterRow saved = kind.buildWrite({state, nullptr, project})({});
    EXPECT_EQ(saved.id, "r1");
    EXPECT_EQ(calls->targets, std::vector<std::string>{"p"});
    ASSERT_TRUE(calls->created);
    const FlatCreate &body = *calls->created;
    EXPECT_EQ(body.reference, "REF-9");
    EXPECT_EQ(body.title, "标题");
    EXPECT_EQ(body.digest, "ab");
    EXPECT_EQ(body.note, "x");
    EXPECT_EQ(body.rulePackID, std::nullopt);
    ASSERT_EQ(body.ruleSourceReferences.size(), 1u);
    EXPECT_EQ(body.ruleSourceReferences[0].sourceID, "s9");
    EXPECT_EQ(body.ruleSourceReferences[0].ruleVersion, std::nullopt); // optional here: blank is absent
    ASSERT_EQ(body.evidenceReferences.size(), 1u);
    EXPECT_EQ(body.evidenceReferences[0].sha256, "ef");
    EXPECT_EQ(body.evidenceReferences[0].evidenceID, std::nullopt);
    EXPECT_EQ(body.evidenceReferences[0].reviewerID, "rv");
}

TEST(RegisterRecordKindTest, aReassessmentEditsTheFirstEntriesAndSendsTheRestBack)
{
    const auto calls = std::make_shared<Calls>();
    const RegisterKind kind = flatKind(calls);
    const RegisterRow row = kind.list("p", {}).at(0);
    RegisterFormState state;
    kind.populate(row, state);
    EXPECT_EQ(state.text("reference"), "REF-1");
    EXPECT_EQ(state.text("title"), "T");
    EXPECT_EQ(state.text("note"), "n");
    EXPECT_EQ(state.text("sourceRuleVersion"), "");
    EXPECT_EQ(state.text("evidenceID"), "ev-1");
    state.set("reason", "  变更原因 ");
    state.set("evidenceSHA", "EE");
    const std::string project = "p";
    kind.buildWrite({state, &row, project})({});
    EXPECT_EQ(calls->targets, std::vector<std::string>{"r1"});
    ASSERT_TRUE(calls->reassessed);
    const FlatReassessment &body = *calls->reassessed;
    EXPECT_EQ(body.expectedVersion, 7);
    EXPECT_EQ(body.reassessmentReason, "变更原因");
    EXPECT_EQ(body.rulePackID, "pack");
    ASSERT_EQ(body.ruleSourceReferences.size(), 2u);
    EXPECT_EQ(body.ruleSourceReferences[0].sourceURL, "https://a.example");
    EXPECT_EQ(body.ruleSourceReferences[1], stored().ruleSourceReferences[1]);
    ASSERT_EQ(body.evidenceReferences.size(), 2u);
    // The form's first entry: the edited digest with the identifiers it was filled with.
    EXPECT_EQ(body.evidenceReferences[0].sha256, "ee");
    EXPECT_EQ(body.evidenceReferences[0].evidenceID, "ev-1");
    EXPECT_EQ(body.evidenceReferences[1], stored().evidenceReferences[1]);
}

} // namespace
} // namespace calderwick
