/*
 * Tests the privilege-custody checks, the paths, the answer decoders and the body encoders. Answer
 * cases are tables: each DecodeCase pairs a JSON value with the DecodeOutcome it must give.
 * expectOutcomes runs T::decode on each value through a type-erased decoder, so only whether
 * decode returns or which error it throws is observed. Path cases compare the built strings or
 * expect a refusal. Body cases start from arguments that pass every check and spoil one argument
 * at a time, so each refusal comes from the argument that was changed.
 */
#include "Brannoway/globallegal/custody/EnterprisePrivilegeCustody.h"

#include "Brannoway/errors/EnterpriseAPIError.h"
#include "tests/core/globallegal/PrivilegeCustodyFixtures.h"
#include "tests/support/RecordTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// The file's own namespace keeps its helpers apart from the other test files of a unity batch.
namespace brannoway::privilegecustody_tests {
namespace {

using testing::expectRefused;
using testing::repeated;

using Contract = EnterprisePrivilegeCustodyContract;
using Outcome = testing::DecodeOutcome;
using K = testing::DecodeOutcome::Kind;
using testing::privilegecustody::changed;
using testing::privilegecustody::kEntry;
using testing::privilegecustody::kExport;
using testing::privilegecustody::kExportItem;
using testing::privilegecustody::kMatter;

// Held as std::string so the cases can take substr and concatenate it. Every digest case below
// alters this one valid value: "ABCDEF" + kDigest.substr(6) keeps the length at 6 + 58 = 64 and
// changes only the letter case of the first six characters.
const std::string kDigest(testing::privilegecustody::kDigest);

// Returns count distinct, well-formed labels, "label-0" through "label-<count-1>". A list built
// from it can fail only on its count: labels(21) yields 21 labels that each pass alone, and zero
// gives an empty list.
std::vector<std::string> labels(std::size_t count)
{
    std::vector<std::string> made;
    for (std::size_t i = 0; i < count; ++i)
        made.push_back("label-" + std::to_string(i));
    return made;
}

// Adapts T::decode to the callable that expectDecodeOutcome takes and discards the decoded value,
// since the cases judge only the outcome kind and error path.
template <typename T> std::function<void(const nlohmann::json &)> decoder()
{
    return [](const nlohmann::json &json) { (void)T::decode(json); };
}

// One row of a decode table. label names the case in the failure trace, json is the input, and
// outcome holds the expected kind and, where given, the coding path at which the error must be
// reported.
struct DecodeCase
{
    const char *label;
    nlohmann::json json;
    Outcome outcome;
};

template <typename T> void expectOutcomes(const std::vector<DecodeCase> &cases)
{
    for (const DecodeCase &c : cases) {
        // All rows share one loop, so the trace is what tells which row failed.
        SCOPED_TRACE(c.label);
        testing::expectDecodeOutcome(decoder<T>(), c.json, c.outcome);
    }
}

// The checks each answer field and body argument goes through.

TEST(PrivilegeCustodyChecks, IdentifiersTimestampsAndDigests)
{
    using Identifier = EnterprisePrivilegeCustodyIdentifier;
    using Timestamp = EnterprisePrivilegeCustodyTimestamp;
    using SHA256 = EnterprisePrivilegeCustodySHA256;
    // An identifier is 1 to 128 characters with no surrounding whitespace and no tab or format
    // character inside, yet an inner plain space is allowed. The combined-characters row holds 256
    // code points and still decodes, so the limit counts combined characters, not code points or
    // bytes. A wrong JSON type gives TypeMismatch and null gives ValueNotFound rather than
    // InvalidResponse.
    const std::vector<DecodeCase> identifiers = {
        {"letters, digits and hyphens", "m-1", {K::Decodes}},
        {"an inner space", "m 1", {K::Decodes}},
        {"128 characters", repeated("a", 128), {K::Decodes}},
        {"128 combined characters", repeated("e\u0301", 128), {K::Decodes}},
        {"129 characters", repeated("a", 129), {K::InvalidResponse}},
        {"empty", "", {K::InvalidResponse}},
        {"a leading space", " m-1", {K::InvalidResponse}},
        {"a trailing line break", "m-1\n", {K::InvalidResponse}},
        {"a trailing next-line control", "m-1\u0085", {K::InvalidResponse}},
        {"a leading ideographic space", "\u3000m-1", {K::InvalidResponse}},
        {"an inner tab", "m\t1", {K::InvalidResponse}},
        {"an inner format character", "m\u200E1", {K::InvalidResponse}},
        {"a number", 7, {K::TypeMismatch}},
        {"null", nullptr, {K::ValueNotFound}},
    };
    expectOutcomes<Identifier>(identifiers);

    const std::string date = "2026-03-01T08:00:00";
    // Only second precision with a zone decodes: Z or a numeric offset, no fraction, no missing
    // zone, and the day must exist in the calendar. The 41-character row is the 19 date
    // characters, plus Z, plus 21 spaces.
    const std::vector<DecodeCase> timestamps = {
        {"Z", date + "Z", {K::Decodes}},
        {"a numeric offset", date + "+08:00", {K::Decodes}},
        {"a fraction", date + ".123Z", {K::InvalidResponse}},
        {"a bare date", "2026-03-01", {K::InvalidResponse}},
        {"no zone", date, {K::InvalidResponse}},
        {"a day that does not exist", "2026-02-30T08:00:00Z", {K::InvalidResponse}},
        {"41 characters", date + "Z" + repeated(" ", 21), {K::InvalidResponse}},
        {"null", nullptr, {K::ValueNotFound}},
    };
    expectOutcomes<Timestamp>(timestamps);

    // A digest is exactly 64 lower-case hexadecimal ASCII characters. Each failing row changes
    // kDigest in one way only, either its case, its length by one, or its first character, so it
    // isolates a single rule.
    const std::vector<DecodeCase> digests = {
        {"64 lower-case digits", kDigest, {K::Decodes}},
        {"upper case", "ABCDEF" + kDigest.substr(6), {K::InvalidResponse}},
        {"63 characters", kDigest.substr(1), {K::InvalidResponse}},
        {"65 characters", kDigest + "0", {K::InvalidResponse}},
        // ARABIC-INDIC DIGIT THREE is numeric, but no hexadecimal digit.
        {"a non-ASCII digit", "\u0663" + kDigest.substr(1), {K::InvalidResponse}},
        {"a full-width digit", "\uFF10" + kDigest.substr(1), {K::InvalidResponse}},
    };
    expectOutcomes<SHA256>(digests);
}

TEST(PrivilegeCustodyChecks, LabelListsAreCountedThenEachLabelChecked)
{
    using Authors = EnterprisePrivilegeCustodyAuthorLabels;
    using Recipients = EnterprisePrivilegeCustodyRecipientLabels;
    // Authors must number 1 to 20. Each label must be 1 to 100 characters, with no trailing space
    // and no control. The 100-character bound counts characters, not UTF-8 bytes. A wrong element
    // type is reported at its index, "[1]", while a non-list is reported at the list itself.
    const std::vector<DecodeCase> authors = {
        {"one author", {"法务部 A"}, {K::Decodes}},
        {"20 authors", labels(20), {K::Decodes}},
        {"no author", nlohmann::json::array(), {K::InvalidResponse}},
        {"21 authors", labels(21), {K::InvalidResponse}},
        {"a label of 100 characters", {repeated("律", 100)}, {K::Decodes}},
        {"a label of 101 characters", {repeated("律", 101)}, {K::InvalidResponse}},
        {"an empty label", {"A", ""}, {K::InvalidResponse}},
        {"a label with a trailing space", {"A", "B "}, {K::InvalidResponse}},
        {"a label with a control character", {"A\u0007B"}, {K::InvalidResponse}},
        {"a number among the labels", {"A", 7}, {K::TypeMismatch, "[1]"}},
        {"not a list", "A", {K::TypeMismatch}},
        {"null", nullptr, {K::ValueNotFound}},
    };
    expectOutcomes<Authors>(authors);
    // Recipients share the per-label rules, so only their own count bounds, 1 to 50, are tried
    // here.
    expectOutcomes<Recipients>({
        {"50 recipients", labels(50), {K::Decodes}},
        {"51 recipients", labels(51), {K::InvalidResponse}},
        {"no recipient", nlohmann::json::array(), {K::InvalidResponse}},
    });
}

TEST(PrivilegeCustodyContract, TheMatterIsCheckedThenEncodedAsOneSegment)
{
    const std::string matters = "/company/global-legal/privilege-custody/matters/";
    // Both builders share the matters prefix and differ only in the final segment.
    EXPECT_EQ(Contract::entriesPath("m-1"), matters + "m-1/entries");
    EXPECT_EQ(Contract::exportPath("m-1"), matters + "m-1/exports");
    // Only letters, digits and "-._~" pass unchanged. Every other character, reserved
    // sub-delimiters included, is percent-encoded with upper-case hex, and non-ASCII text is
    // encoded byte by byte in UTF-8. This keeps a slash, question mark or hash inside a matter
    // within its one path segment.
    const std::pair<std::string, std::string> encoded[] = {
        {"m 1", "m%201"},
        {"a/b", "a%2Fb"},
        {"x?y#z%", "x%3Fy%23z%25"},
        {"a:b@c!$&'()*+,;=", "a%3Ab%40c%21%24%26%27%28%29%2A%2B%2C%3B%3D"},
        {"特权", "%E7%89%B9%E6%9D%83"},
        {"m-1._~", "m-1._~"},
    };
    for (const auto &[matter, segment] : encoded)
        EXPECT_EQ(Contract::entriesPath(matter), matters + segment + "/entries") << matter;
    // The identifier check runs before encoding, so both builders refuse what an identifier answer
    // would refuse. "." and ".." are refused as well, because as a path segment they would be read
    // as dot segments.
    for (const std::string &refused :
         std::vector<std::string>{"", " m-1", "m-1\n", "m\t1", ".", "..", repeated("a", 129)}) {
        SCOPED_TRACE(refused);
        expectRefused([&] { (void)Contract::entriesPath(refused); });
        expectRefused([&] { (void)Contract::exportPath(refused); });
    }
}

// The answers.

TEST(PrivilegeCustodyRecords, AMatterHoldsItsEightKeysAndItsValues)
{
    const EnterprisePrivilegeCustodyMatter matter = EnterprisePrivilegeCustodyMatter::decode(kMatter);
    EXPECT_EQ(matter.id, "m-1");
    EXPECT_EQ(matter.scopeOwnerUserID, "user-1");
    EXPECT_EQ(matter.caseID, "case-1");
    EXPECT_EQ(matter.status, "candidate_open");
    EXPECT_EQ(matter.version, 1);
    EXPECT_EQ(matter.updatedAt, "2026-03-01T08:00:00+08:00");
    // Equality is by value: a matter that differs only in its version compares unequal.
    EXPECT_FALSE(matter == EnterprisePrivilegeCustodyMatter::decode(changed(kMatter, {{"version", 2}})));
    // Texts compare by canonical equivalence.
    EXPECT_EQ(EnterprisePrivilegeCustodyMatter::decode(changed(kMatter, {{"case_id", "caf\u00E9"}})),
              EnterprisePrivilegeCustodyMatter::decode(changed(kMatter, {{"case_id", "cafe\u0301"}})));

    // A copy that lacks updated_at, one of the eight required keys.
    nlohmann::json missing = kMatter;
    missing.erase("updated_at");
    // A matter has exactly its eight keys, so an extra key fails even when it holds null. Version
    // starts at 1, and the status is one of candidate_open, under_professional_review, reviewed or
    // closed. An integer written as 1.0 is a TypeMismatch, not a whole number that is accepted.
    // The error path names the key read.
    expectOutcomes<EnterprisePrivilegeCustodyMatter>({
        {"a ninth key holding null", changed(kMatter, {{"note", nullptr}}), {K::InvalidResponse}},
        {"a key missing", missing, {K::InvalidResponse}},
        {"edition Base", changed(kMatter, {{"edition", "Base"}}), {K::InvalidResponse}},
        {"version 0", changed(kMatter, {{"version", 0}}), {K::InvalidResponse}},
        {"an unknown status", changed(kMatter, {{"status", "open"}}), {K::InvalidResponse}},
        {"under professional review",
         changed(kMatter, {{"status", "under_professional_review"}}),
         {K::Decodes}},
        {"reviewed", changed(kMatter, {{"status", "reviewed"}}), {K::Decodes}},
        {"closed", changed(kMatter, {{"status", "closed"}}), {K::Decodes}},
        {"an identifier that fails its check",
         changed(kMatter, {{"case_id", " case-1"}}),
         {K::InvalidResponse}},
        {"a timestamp with a fraction",
         changed(kMatter, {{"created_at", "2026-03-01T08:00:00.5Z"}}),
         {K::InvalidResponse}},
        {"version as text", changed(kMatter, {{"version", "1"}}), {K::TypeMismatch, "version"}},
        {"version written with a fraction",
         changed(kMatter, {{"version", 1.0}}),
         {K::TypeMismatch, "version"}},
        {"null in a text", changed(kMatter, {{"status", nullptr}}), {K::ValueNotFound, "status"}},
        {"null in an identifier", changed(kMatter, {{"id", nullptr}}), {K::ValueNotFound, "id"}},
        {"not an object", nlohmann::json::array({kMatter}), {K::TypeMismatch}},
        // The order of the checks: the key set, then each value as it is read, then the
        // record's conditions.
        {"the key set before a type error",
         changed(kMatter, {{"version", "1"}, {"extra", 1}}),
         {K::InvalidResponse}},
        {"a value's check before a later type error",
         changed(kMatter, {{"id", " m-1"}, {"version", "1"}}),
         {K::InvalidResponse}},
        {"a type error before the record's conditions",
         changed(kMatter, {{"edition", "Base"}, {"updated_at", 1}}),
         {K::TypeMismatch, "updated_at"}},
    });
}

TEST(PrivilegeCustodyRecords, AnEntryClaimsNoEstablishedPrivilegeOrCompletedProduction)
{
    // The list keeps its order, and the basis and treatment are mapped from their raw strings to
    // enumerators.
    const EnterprisePrivilegeCustodyEntry entry = EnterprisePrivilegeCustodyEntry::decode(kEntry);
    EXPECT_EQ(entry.matterID, "m-1");
    EXPECT_EQ(entry.recipientLabels, (std::vector<std::string>{"外部律师 B", "CFO"}));
    EXPECT_EQ(entry.privilegeBasis, EnterprisePrivilegeBasis::AttorneyClient);
    EXPECT_EQ(entry.requestedTreatment, EnterprisePrivilegeTreatment::WithholdRecommended);
    EXPECT_EQ(entry.reviewStatus, "candidate_pending");

    // In an entry answer, both claim flags must be false. The summary length is counted in
    // characters and runs from 5 to 500. The review status is candidate_pending or
    // professionally_reviewed; "reviewed" is valid for a matter but not here. A raw value that
    // differs only in case is DataCorrupted, and an error inside a list carries its index, as in
    // author_labels[0].
    expectOutcomes<EnterprisePrivilegeCustodyEntry>({
        {"privilege established",
         changed(kEntry, {{"legal_privilege_established", true}}),
         {K::InvalidResponse}},
        {"production completed",
         changed(kEntry, {{"external_production_completed", true}}),
         {K::InvalidResponse}},
        {"21 authors", changed(kEntry, {{"author_labels", labels(21)}}), {K::InvalidResponse}},
        {"51 recipients", changed(kEntry, {{"recipient_labels", labels(51)}}), {K::InvalidResponse}},
        {"no recipient",
         changed(kEntry, {{"recipient_labels", nlohmann::json::array()}}),
         {K::InvalidResponse}},
        {"a summary of 4 characters",
         changed(kEntry, {{"subject_summary", "法律意见"}}),
         {K::InvalidResponse}},
        {"a summary of 501 characters",
         changed(kEntry, {{"subject_summary", repeated("意", 501)}}),
         {K::InvalidResponse}},
        // The answer's summary is neither trimmed nor checked for controls.
        {"a summary that begins with a space",
         changed(kEntry, {{"subject_summary", " 法律意见书"}}),
         {K::Decodes}},
        {"a summary with a control",
         changed(kEntry, {{"subject_summary", "法律\u0007意见书"}}),
         {K::Decodes}},
        {"a professionally reviewed entry",
         changed(kEntry, {{"review_status", "professionally_reviewed"}}),
         {K::Decodes}},
        {"an unknown review status", changed(kEntry, {{"review_status", "reviewed"}}), {K::InvalidResponse}},
        {"an upper-case digest",
         changed(kEntry, {{"document_sha256", "ABCDEF" + kDigest.substr(6)}}),
         {K::InvalidResponse}},
        {"an extra key", changed(kEntry, {{"body", nullptr}}), {K::InvalidResponse}},
        {"a basis that is no raw value",
         changed(kEntry, {{"privilege_basis", "Attorney_client"}}),
         {K::DataCorrupted, "privilege_basis"}},
        {"a flag as text",
         changed(kEntry, {{"legal_privilege_established", "false"}}),
         {K::TypeMismatch, "legal_privilege_established"}},
        {"a label of another type",
         changed(kEntry, {{"author_labels", {1}}}),
         {K::TypeMismatch, "author_labels[0]"}},
    });
}

TEST(PrivilegeCustodyRecords, AnExportHoldsOneTo200ValidItemsOfAVerifiedChain)
{
    const EnterprisePrivilegeCustodyExport exported = EnterprisePrivilegeCustodyExport::decode(kExport);
    // ASSERT rather than EXPECT, so front() below is never called on an empty list.
    ASSERT_EQ(exported.items.size(), 1u);
    EXPECT_EQ(exported.items.front().professionalOutcome, "claim_supported");
    EXPECT_EQ(exported.items.front().treatmentRecommendation,
              EnterprisePrivilegeTreatment::RedactRecommended);
    EXPECT_EQ(exported.matterID, "m-1");
    EXPECT_TRUE(exported.metadataOnly());

    // Each copy gets its own entry_id, entry-0 through entry-199, so the 200 items are distinct
    // from one another.
    nlohmann::json twoHundred = nlohmann::json::array();
    for (int i = 0; i < 200; ++i)
        twoHundred.push_back(changed(kExportItem, {{"entry_id", "entry-" + std::to_string(i)}}));
    // The 201st item is the item value itself, appended to the 200.
    nlohmann::json twoHundredAndOne = twoHundred;
    twoHundredAndOne.push_back(kExportItem);
    nlohmann::json itemWithoutOutcome = kExportItem;
    itemWithoutOutcome.erase("professional_outcome");
    // Puts the altered item second, after a valid one, so an item's type error must be reported at
    // index 1, as items[1].author_labels.
    const auto withItem = [](const nlohmann::json &item) {
        return changed(kExport, {{"items", nlohmann::json::array({kExportItem, item})}});
    };
    // An export holds 1 to 200 items, its review event chain must be verified, and its contract
    // version and edition are fixed. Every item is held to the entry rules for its claim flags and
    // summary length. Its professional outcome must be a known value: claim_supported and
    // needs_information decode, while "privileged" does not.
    expectOutcomes<EnterprisePrivilegeCustodyExport>({
        {"200 items", changed(kExport, {{"items", twoHundred}}), {K::Decodes}},
        {"201 items", changed(kExport, {{"items", twoHundredAndOne}}), {K::InvalidResponse}},
        {"no item", changed(kExport, {{"items", nlohmann::json::array()}}), {K::InvalidResponse}},
        {"an unverified chain",
         changed(kExport, {{"review_event_chain_verified", false}}),
         {K::InvalidResponse}},
        {"another contract version",
         changed(kExport, {{"contract_version", "base-privilege-log-export-v2"}}),
         {K::InvalidResponse}},
        {"edition Base", changed(kExport, {{"edition", "Base"}}), {K::InvalidResponse}},
        {"an item's privilege established",
         withItem(changed(kExportItem, {{"legal_privilege_established", true}})),
         {K::InvalidResponse}},
        {"an item's production completed",
         withItem(changed(kExportItem, {{"external_production_completed", true}})),
         {K::InvalidResponse}},
        {"an unknown outcome",
         withItem(changed(kExportItem, {{"professional_outcome", "privileged"}})),
         {K::InvalidResponse}},
        {"needs information",
         withItem(changed(kExportItem, {{"professional_outcome", "needs_information"}})),
         {K::Decodes}},
        {"an item without a key", withItem(itemWithoutOutcome), {K::InvalidResponse}},
        {"an item's summary of 4 characters",
         withItem(changed(kExportItem, {{"subject_summary", "法律意见"}})),
         {K::InvalidResponse}},
        {"an item's type error",
         withItem(changed(kExportItem, {{"author_labels", "A"}})),
         {K::TypeMismatch, "items[1].author_labels"}},
        {"an upper-case manifest digest",
         changed(kExport, {{"manifest_sha256", "ABCDEF" + kDigest.substr(6)}}),
         {K::InvalidResponse}},
    });

    // metadataOnly is computed from the decoded value, so a copy is edited to probe it. A claimed
    // production makes it false. Clearing the items makes it true again, so an empty list passes
    // it. A contract version that differs only in the case of its first letter then makes it false
    // on its own.
    EnterprisePrivilegeCustodyExport claimed = exported;
    claimed.items.front().externalProductionCompleted = true;
    EXPECT_FALSE(claimed.metadataOnly());
    claimed.items.clear();
    EXPECT_TRUE(claimed.metadataOnly());
    claimed.contractVersion = "Base-privilege-log-export-v1";
    EXPECT_FALSE(claimed.metadataOnly());
}

// The bodies.

TEST(PrivilegeCustodyBodies, AMatterBodyHoldsACheckedCase)
{
    // The body encodes to the single key case_id. The constructor runs the identifier check, so an
    // invalid case throws before any body exists.
    EXPECT_EQ(EnterprisePrivilegeCustodyMatterCreate("c1").encode(), nlohmann::json({{"case_id", "c1"}}));
    EXPECT_EQ(EnterprisePrivilegeCustodyMatterCreate("c1").caseID(), "c1");
    expectRefused([] { (void)EnterprisePrivilegeCustodyMatterCreate(" c1"); });
    expectRefused([] { (void)EnterprisePrivilegeCustodyMatterCreate(""); });
}

/// The arguments of an entry body that passes every check.
struct EntryArguments
{
    std::string evidenceID = "ev-1";
    std::string sourceVersionID = "sv-1";
    std::string documentSHA256 = kDigest;
    std::string communicationDate = "2026-02-01T09:30:00+08:00";
    std::vector<std::string> authorLabels{"法务部 A"};
    std::vector<std::string> recipientLabels{"外部律师 B", "CFO"};
    std::string subjectSummary = "关于并购尽调的法律意见请求";

    // Passes CommonInterest and Undetermined as fixed values, so only the seven text and list
    // arguments vary between cases.
    [[nodiscard]] EnterprisePrivilegeCustodyEntryCreate make() const
    {
        return EnterprisePrivilegeCustodyEntryCreate(evidenceID, sourceVersionID, documentSHA256,
                                                     communicationDate, authorLabels, recipientLabels,
                                                     subjectSummary, EnterprisePrivilegeBasis::CommonInterest,
                                                     EnterprisePrivilegeTreatment::Undetermined);
    }
};

TEST(PrivilegeCustodyBodies, AnEntryBodyWritesItsNineKeysAsGiven)
{
    // Each argument is written unchanged under its snake_case key, and the enumerators are written
    // as their raw strings. The literal digest is the value of kDigest, so the expected object
    // depends on that constant.
    EXPECT_EQ(EntryArguments{}.make().encode(), nlohmann::json::parse(R"({
        "evidence_id": "ev-1",
        "source_version_id": "sv-1",
        "document_sha256": "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef",
        "communication_date": "2026-02-01T09:30:00+08:00",
        "author_labels": ["法务部 A"],
        "recipient_labels": ["外部律师 B", "CFO"],
        "subject_summary": "关于并购尽调的法律意见请求",
        "privilege_basis": "common_interest",
        "requested_treatment": "undetermined"
    })"));
    // No control check applies to the summary of a body; 500 characters pass.
    EntryArguments controls;
    controls.subjectSummary = "法律\u0007意见书";
    EXPECT_EQ(controls.make().subjectSummary(), "法律\u0007意见书");
    EntryArguments longest;
    longest.subjectSummary = repeated("意", 500);
    EXPECT_NO_THROW((void)longest.make());
}

TEST(PrivilegeCustodyBodies, AnEntryBodyRefusesEachFailingArgument)
{
    struct Case
    {
        const char *label;
        std::function<void(EntryArguments &)> change;
    };
    // Unlike an answer's summary, a body's summary with a trailing space is refused. The label
    // case appends a 101-character recipient to the two valid ones, which keeps the count within
    // bounds, so only the label length fails.
    const Case cases[] = {
        {"an evidence identifier with a leading space", [](EntryArguments &a) { a.evidenceID = " ev-1"; }},
        {"a source version of 129 characters",
         [](EntryArguments &a) { a.sourceVersionID = repeated("v", 129); }},
        {"an upper-case digest", [](EntryArguments &a) { a.documentSHA256 = "ABCDEF" + kDigest.substr(6); }},
        {"a date with a fraction", [](EntryArguments &a) { a.communicationDate = "2026-02-01T09:30:00.1Z"; }},
        {"an empty author list", [](EntryArguments &a) { a.authorLabels.clear(); }},
        {"21 authors", [](EntryArguments &a) { a.authorLabels = labels(21); }},
        {"51 recipients", [](EntryArguments &a) { a.recipientLabels = labels(51); }},
        {"a label of 101 characters",
         [](EntryArguments &a) { a.recipientLabels.push_back(repeated("律", 101)); }},
        {"a summary of 4 characters", [](EntryArguments &a) { a.subjectSummary = "法律意见"; }},
        {"a summary with a trailing space", [](EntryArguments &a) { a.subjectSummary = "法律意见书 "; }},
        {"a summary of 501 characters", [](EntryArguments &a) { a.subjectSummary = repeated("意", 501); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Fresh defaults for each case, so no change carries over into the next.
        EntryArguments arguments;
        c.change(arguments);
        expectRefused([&] { (void)arguments.make(); });
    }
}

} // namespace
} // namespace brannoway::privilegecustody_tests
