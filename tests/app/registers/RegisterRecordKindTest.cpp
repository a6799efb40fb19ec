/*
 * Checks that bindRecordKind turns a typed RegisterRecordKind into the untyped RegisterKind the
 * register screens use, for two record layouts. Each kind's actions are lambdas that answer from
 * fixed records. The create and reassessment actions also write what they received into a shared
 * calls object. A test drives list, revisions, populate and buildWrite on the RegisterKind, then
 * inspects the typed bodies. The flat kind names its fields by member pointers plus custom
 * populate and fill hooks. The bound kind lists form rows that read and write a common terms base,
 * with one row split between the bodies' basis and the record's boundary.
 */
#include "Calderwick/registers/RegisterRecordKind.h"

#include "Brannoway/globallegal/EnterpriseGovernanceReferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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
    // Reported as the row's version; the reassessment test expects it back as expectedVersion.
    std::int64_t version = 0;
    bool cleared = false;
    std::optional<std::string> rulePackID;
    std::vector<EnterpriseGovernanceRuleSourceReference> ruleSourceReferences;
    std::vector<EnterpriseGovernanceEvidenceReference> evidenceReferences;

    // The row's alarm follows this flag, so the record from stored(), which sets cleared, lists as
    // an alarmed row.
    bool violatesDecisionBoundary() const { return cleared; }
};

struct FlatCreate
{
    std::string reference;
    std::string title;
    // Set only by the fillCreate hook, lower-cased and trimmed; the reassessment body has no such
    // field.
    std::string digest;
    std::string note;
    std::optional<std::string> rulePackID;
    std::vector<EnterpriseGovernanceRuleSourceReference> ruleSourceReferences;
    std::vector<EnterpriseGovernanceEvidenceReference> evidenceReferences;
};

struct FlatReassessment
{
    // The tests expect the version of the row being edited here, 7 for stored().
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

    // A revision row's id is its version as text, so version 3 lists as "3".
    std::string id() const { return std::to_string(version); }
};

/// What the actions were called with.
struct Calls
{
    // Each write action's target in call order: the project for a create, the record id for a
    // reassessment.
    std::vector<std::string> targets;
    std::optional<FlatCreate> created;
    std::optional<FlatReassessment> reassessed;
};

// The one record every flat action returns. It has two rule sources and two evidence entries, so
// the tests can see that only the first of each reaches the form and the second goes back
// unchanged.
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

// The create and reassessment lambdas capture the calls object. The test therefore keeps its own
// pointer and can read what buildWrite sent after the kind is returned by value.
RegisterKind flatKind(const std::shared_ptr<Calls> &calls)
{
    RegisterKind kind{.key = "flat"};
    using Kind = RegisterRecordKind<FlatRecord, FlatCreate, FlatReassessment, FlatRevision>;
    // The trailing lambda takes its body as auto&, so it can fill either body type; the create
    // test expects it to have trimmed the note into the create.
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
                            // A fixed history of one revision, version 3 with change type "a",
                            // whatever id is asked.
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
    // True because stored() sets cleared and violatesDecisionBoundary returns it.
    EXPECT_TRUE(rows[0].alarm);
    // With linked set, the label joins reference and title with a middle dot.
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
    // Every value is padded with spaces, and the pack and rule version are blank, to show how each
    // field is normalised on the way into the body.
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
    // A null row means create: buildWrite returns a write taking a stop token, which runs at once
    // here against the create action.
    const RegisterRow saved = kind.buildWrite({state, nullptr, project})({});
    EXPECT_EQ(saved.id, "r1");
    EXPECT_EQ(calls->targets, std::vector<std::string>{"p"});
    ASSERT_TRUE(calls->created);
    const FlatCreate &body = *calls->created;
    // The reference is trimmed and upper-cased, so " ref-9 " becomes "REF-9", while the title is
    // only trimmed.
    EXPECT_EQ(body.reference, "REF-9");
    EXPECT_EQ(body.title, "标题");
    EXPECT_EQ(body.digest, "ab");
    EXPECT_EQ(body.note, "x");
    // A blank optional field is sent as absent, not as an empty string.
    EXPECT_EQ(body.rulePackID, std::nullopt);
    ASSERT_EQ(body.ruleSourceReferences.size(), 1u);
    EXPECT_EQ(body.ruleSourceReferences[0].sourceID, "s9");
    EXPECT_EQ(body.ruleSourceReferences[0].ruleVersion, std::nullopt); // optional here: blank is absent
    ASSERT_EQ(body.evidenceReferences.size(), 1u);
    EXPECT_EQ(body.evidenceReferences[0].sha256, "ef");
    // The form has no evidenceID, so that optional identifier stays absent; reviewerID is taken as
    // given.
    EXPECT_EQ(body.evidenceReferences[0].evidenceID, std::nullopt);
    EXPECT_EQ(body.evidenceReferences[0].reviewerID, "rv");
}

TEST(RegisterRecordKindTest, aReassessmentEditsTheFirstEntriesAndSendsTheRestBack)
{
    const auto calls = std::make_shared<Calls>();
    const RegisterKind kind = flatKind(calls);
    // Passing the listed row is what gives populate and buildWrite the record's id and version.
    const RegisterRow row = kind.list("p", {}).at(0);
    RegisterFormState state;
    kind.populate(row, state);
    EXPECT_EQ(state.text("reference"), "REF-1");
    EXPECT_EQ(state.text("title"), "T");
    EXPECT_EQ(state.text("note"), "n");
    // The first rule source has no version, so the form shows it as empty text.
    EXPECT_EQ(state.text("sourceRuleVersion"), "");
    EXPECT_EQ(state.text("evidenceID"), "ev-1");
    state.set("reason", "  变更原因 ");
    state.set("evidenceSHA", "EE");
    const std::string project = "p";
    // A non-null row selects the reassessment, addressed by the row's id rather than the project.
    kind.buildWrite({state, &row, project})({});
    EXPECT_EQ(calls->targets, std::vector<std::string>{"r1"});
    ASSERT_TRUE(calls->reassessed);
    const FlatReassessment &body = *calls->reassessed;
    EXPECT_EQ(body.expectedVersion, 7);
    EXPECT_EQ(body.reassessmentReason, "变更原因");
    // The pack was left untouched in the form and comes back as stored.
    EXPECT_EQ(body.rulePackID, "pack");
    ASSERT_EQ(body.ruleSourceReferences.size(), 2u);
    // The first source is rebuilt from the form, yet keeps the URL it was filled with.
    EXPECT_EQ(body.ruleSourceReferences[0].sourceURL, "https://a.example");
    // Entries past the first never reach the form and go back equal to the stored ones.
    EXPECT_EQ(body.ruleSourceReferences[1], stored().ruleSourceReferences[1]);
    ASSERT_EQ(body.evidenceReferences.size(), 2u);
    // The form's first entry: the edited digest with the identifiers it was filled with.
    EXPECT_EQ(body.evidenceReferences[0].sha256, "ee");
    EXPECT_EQ(body.evidenceReferences[0].evidenceID, "ev-1");
    EXPECT_EQ(body.evidenceReferences[1], stored().evidenceReferences[1]);
}

// A kind of the composed layout whose terms are one base of the create, the reassessment and
// the record, and whose jurisdiction the bodies send in their own basis while the record keeps
// it on its boundary.
struct BoundTerms
{
    std::string category;
    std::string startDate;
    std::optional<std::string> endDate;
    std::optional<std::string> linkedID;
    bool candidate = false;
    std::vector<std::string> codes;
};

struct BoundBoundary
{
    std::string id;
    std::string status;
    std::int64_t version = 0;
    std::string jurisdictionCode;
};

struct BoundBodyBasis
{
    std::string jurisdictionCode;
};

// The record of the composed layout. The terms are its base, while id, status, version and
// jurisdiction live on the boundary and are read through these accessors.
struct BoundRecord : BoundTerms
{
    BoundBoundary boundary;
    std::string reference;
    std::string title;

    const std::string &id() const { return boundary.id; }
    const std::string &status() const { return boundary.status; }
    std::int64_t version() const { return boundary.version; }
};

// Create and reassessment share the terms base with the record and add BoundBodyBasis, which is
// where the bodies carry the jurisdiction.
struct BoundCreate : BoundTerms, BoundBodyBasis
{
    std::string reference;
    std::string title;
};

struct BoundReassessment : BoundTerms, BoundBodyBasis
{
    std::int64_t expectedVersion = 0;
    std::string reassessmentReason;
};

struct BoundCalls
{
    std::optional<BoundCreate> created;
    std::optional<BoundReassessment> reassessed;
};

// Splits on commas and keeps each non-empty piece as it stands, with no trimming: "FR,IT" gives FR
// and IT, "a,,b" gives a and b, and "" gives nothing.
std::vector<std::string> splitCodes(std::string_view text)
{
    std::vector<std::string> codes;
    std::size_t start = 0;
    // Looping up to start == size takes the piece after the last comma; once start passes size the
    // loop ends.
    while (start <= text.size()) {
        // find returns npos when no comma is left, and min turns that into the end of the text.
        const std::size_t end = std::min(text.find(',', start), text.size());
        if (end > start)
            codes.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return codes;
}

BoundRecord boundStored()
{
    BoundRecord record;
    // The jurisdiction is set only on the boundary, and the test expects populate to read it from
    // there.
    record.boundary = {.id = "b1", .status = "review_required", .version = 4, .jurisdictionCode = "DE"};
    record.reference = "B-1";
    record.title = "T";
    record.category = "goods";
    record.startDate = "2026-01-01";
    // endDate stays absent, which the form shows as empty text.
    record.linkedID = "e1";
    record.candidate = true;
    record.codes = {"CN", "US"};
    return record;
}

RegisterKind boundKind(const std::shared_ptr<BoundCalls> &calls)
{
    RegisterKind kind{.key = "bound"};
    using Kind = RegisterRecordKind<BoundRecord, BoundCreate, BoundReassessment, FlatRevision>;
    // Each fields row names a form key and a terms member, with an optional converter. The
    // converters are: trimmed; selectionOrNil for the linked selection; a FieldList that splits
    // with splitCodes and joins with ", "; and sharedField, which writes the bodies' basis but
    // reads the record's boundary.
    bindRecordKind(
        kind,
        Kind{.actions = {[](const std::string &, std::stop_token) { return std::vector{boundStored()}; },
                         [calls](const std::string &, const BoundCreate &body, std::stop_token) {
                             calls->created = body;
                             return boundStored();
                         },
                         [calls](const std::string &, const BoundReassessment &body, std::stop_token) {
                             calls->reassessed = body;
                             return boundStored();
                         },
                         [](const std::string &, std::stop_token) { return std::vector<FlatRevision>{}; }},
             .reference = &BoundRecord::reference,
             .title = &BoundRecord::title,
             .createReference = &BoundCreate::reference,
             .createTitle = &BoundCreate::title,
             .facts = [](const BoundRecord &record) { return record.category; },
             .fields = {{"category", &BoundTerms::category},
                        {"start", &BoundTerms::startDate, &bound::trimmed},
                        {"end", &BoundTerms::endDate},
                        {"linked", &BoundTerms::linkedID, &bound::selectionOrNil},
                        {"candidate", &BoundTerms::candidate},
                        {"codes", &BoundTerms::codes, FieldList{&splitCodes, ", "}},
                        sharedField("jurisdiction", &BoundBodyBasis::jurisdictionCode,
                                    &BoundBoundary::jurisdictionCode, &bound::upperTrimmed)}});
    return kind;
}

TEST(RegisterRecordKindTest, boundFieldsCopyTheRecordIntoTheFormAndTheFormIntoBothBodies)
{
    const auto calls = std::make_shared<BoundCalls>();
    const RegisterKind kind = boundKind(calls);
    const RegisterRow row = kind.list("p", {}).at(0);
    RegisterFormState state;
    // Populate fills every field row from the record; candidate is a bool, so it goes to a flag
    // rather than a text.
    kind.populate(row, state);
    // Each value as the record holds it: an absent text is "", a list is joined, the
    // jurisdiction is read on the boundary.
    for (const auto &[key, value] : std::vector<std::pair<std::string, std::string>>{{"category", "goods"},
                                                                                     {"start", "2026-01-01"},
                                                                                     {"end", ""},
                                                                                     {"linked", "e1"},
                                                                                     {"codes", "CN, US"},
                                                                                     {"jurisdiction", "DE"}})
        EXPECT_EQ(state.text(key), value) << key;
    EXPECT_TRUE(state.flag("candidate"));

    state.set("reference", "b-2");
    state.set("title", "T2");
    state.set("start", " 2026-02-01 ");
    state.set("end", "  ");
    state.set("linked", "");
    state.set("codes", "FR,IT");
    state.set("jurisdiction", " fr ");
    state.setFlag("candidate", false);
    const std::string project = "p";
    // A create with a null row comes first, then a reassessment of the listed row from the same
    // state, so both bodies pass through the same field rows.
    kind.buildWrite({state, nullptr, project})({});
    state.set("reason", "原因");
    state.set("end", " 2026-03-01 ");
    kind.buildWrite({state, &row, project})({});

    ASSERT_TRUE(calls->created);
    ASSERT_TRUE(calls->reassessed);
    const BoundCreate &created = *calls->created;
    EXPECT_EQ(created.reference, "B-2");
    EXPECT_EQ(created.category, "goods");
    EXPECT_EQ(created.startDate, "2026-02-01");
    // An all-blank optional is sent as absent, and so is the empty linked selection.
    EXPECT_EQ(created.endDate, std::nullopt);
    EXPECT_EQ(created.linkedID, std::nullopt);
    EXPECT_FALSE(created.candidate);
    EXPECT_EQ(created.codes, (std::vector<std::string>{"FR", "IT"}));
    // " fr " is trimmed and upper-cased on its way into the basis.
    EXPECT_EQ(created.jurisdictionCode, "FR");
    // The reassessment is filled by the same rows.
    const BoundReassessment &reassessed = *calls->reassessed;
    // Taken from the row's version, which the record reads off its boundary.
    EXPECT_EQ(reassessed.expectedVersion, 4);
    EXPECT_EQ(reassessed.startDate, "2026-02-01");
    // The end row names no converter, yet the test expects " 2026-03-01 " to arrive trimmed.
    EXPECT_EQ(reassessed.endDate, "2026-03-01");
    EXPECT_EQ(reassessed.codes, (std::vector<std::string>{"FR", "IT"}));
    EXPECT_EQ(reassessed.jurisdictionCode, "FR");
}

} // namespace
} // namespace calderwick
