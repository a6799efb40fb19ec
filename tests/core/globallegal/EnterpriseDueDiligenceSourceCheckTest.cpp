/*
 * Tests for the due-diligence source-check types: the contract's rules for timestamps,
 * identifiers, digests and patterns; the evidence-binding create body and the decoded binding
 * record; paging requests, page validation and the page state; the check selection and its
 * request; receipt decoding and its validation against a selection; the check state's ticket
 * handling; and the access rule. Most tests are tables of inputs with an expected Outcome, and
 * each row is run through outcomeOf, which turns a thrown error into an Outcome so one EXPECT_EQ
 * compares it. Variants of the JSON fixtures are made with withKey, withoutKey and
 * withVerification, or by changing one field of a struct whose defaults are valid. The page state
 * and the check state share a protocol: begin returns a ticket, and accept or fail only act when
 * handed the current ticket, and for accept the same context.
 */
#include "Brannoway/globallegal/investment/EnterpriseDueDiligenceSourceCheck.h"

#include "Brannoway/errors/EnterpriseBadURLError.h"
#include "Brannoway/globallegal/investment/EnterpriseDueDiligence.h"
#include "Brannoway/globallegal/investment/EnterpriseDueDiligenceEvidenceBinding.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/support/Text.h"
#include "tests/core/globallegal/GlobalLegalFixtures.h"
#include "tests/core/globallegal/SourceCheckFixtures.h"
#include "tests/core/support/FieldRulesDriver.h"
#include "tests/support/RecordTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The file's own namespace keeps its helpers apart from the other test files of a unity batch.
namespace brannoway::sourcecheck_tests {
namespace {

using testing::repeated;

using Contract = EnterpriseSourceCheckContract;
using Timestamp = EnterpriseSourceCheckTimestamp;
using Binding = EnterpriseDueDiligenceEvidenceBinding;
using Receipt = EnterpriseDueDiligenceSourceCheckReceipt;
using Selection = EnterpriseDueDiligenceSourceCheckSelection;
using testing::withKey;
using testing::withoutKey;
using testing::globallegalfixtures::kPageBinding;
using testing::sourcecheckfixtures::kCell;
using testing::sourcecheckfixtures::kCellID;
using testing::sourcecheckfixtures::kImportRecord;
using testing::sourcecheckfixtures::kPageBindingID;
using testing::sourcecheckfixtures::kPageReceipt;

/// How a step ends: it passes, or the error it throws.
enum class Outcome
{
    // The order here matters: name() indexes its array by this enum's integer value, so a new
    // enumerator needs a text at the same place there.
    Passes,
    InvalidSelection,
    InvalidResponse,
    // KeyNotFound through DataCorrupted must stay consecutive and in this order, because outcomeOf
    // picks them by the integer value of a DecodingError's kind.
    KeyNotFound,
    ValueNotFound,
    TypeMismatch,
    DataCorrupted,
    /// A paging or check step answered false.
    Declined,
};

// Gets the text by indexing with the enumerator's integer value, so names lists one entry per
// enumerator in declaration order; for example Declined, the eighth, reads index 7, "declined".
const char *name(Outcome outcome)
{
    const char *const names[] = {"passes",        "invalidSelection", "invalidResponse", "keyNotFound",
                                 "valueNotFound", "typeMismatch",     "dataCorrupted",   "declined"};
    return names[static_cast<int>(outcome)];
}

// Lets gtest print an Outcome by its text in a failed EXPECT_EQ instead of as a raw number.
std::ostream &operator<<(std::ostream &out, Outcome outcome)
{
    return out << name(outcome);
}

// Runs one step and classifies how it ended, so every table test compares a single value. Only the
// two error types caught here become outcomes; any other exception leaves this function and fails
// the test that called it.
Outcome outcomeOf(const std::function<void()> &run)
{
    try {
        run();
        return Outcome::Passes;
    } catch (const EnterpriseDueDiligenceSourceCheckError &error) {
        // A source-check error of another case, such as accessDenied or staleContext, fails this
        // expectation and is then still reported as InvalidResponse by the choice below.
        EXPECT_TRUE(error.kind() == EnterpriseDueDiligenceSourceCheckError::Case::InvalidSelection ||
                    error.kind() == EnterpriseDueDiligenceSourceCheckError::Case::InvalidResponse);
        return error.kind() == EnterpriseDueDiligenceSourceCheckError::Case::InvalidSelection
                   ? Outcome::InvalidSelection
                   : Outcome::InvalidResponse;
    } catch (const DecodingError &error) {
        const Outcome kinds[] = {Outcome::KeyNotFound, Outcome::ValueNotFound, Outcome::TypeMismatch,
                                 Outcome::DataCorrupted};
        // The DecodingError kind's integer value indexes kinds, so its kinds must be numbered 0 to
        // 3 in this order for the mapping to hold.
        return kinds[static_cast<int>(error.kind())];
    }
}

// The ground rules.

TEST(EnterpriseDueDiligenceSourceCheckError, CasesReadAsTheirTexts)
{
    using Error = EnterpriseDueDiligenceSourceCheckError;
    // Each factory's description is pinned to its exact user-facing text, so a change of wording
    // must be made here as well.
    EXPECT_EQ(Error::invalidSelection().description(), "原文核验选择不符合本项目来源合同");
    EXPECT_EQ(Error::invalidResponse().description(), "原文核验响应未通过完整合同校验");
    EXPECT_EQ(Error::accessDenied().description(), "当前企业身份无原文核验权限");
    EXPECT_EQ(Error::staleContext().description(), "上下文已变化，请重新选择并核验");
    // what() returns the same text as description(), checked for staleContext.
    EXPECT_EQ(std::string(Error::staleContext().what()), "上下文已变化，请重新选择并核验");
    // Equality goes by the case alone: the factory's error equals one built directly from
    // Case::InvalidResponse, and errors of different cases differ.
    EXPECT_EQ(Error::invalidResponse(), Error(Error::Case::InvalidResponse));
    EXPECT_FALSE(Error::invalidResponse() == Error::invalidSelection());
}

// One table runs each text under three flag settings, a fourth setting derived from them, and the
// contract's own timestamp check.
TEST(EnterpriseSourceCheckTimestamp, AcceptsExactlyTheStrictFormsUnderEachFlagSetting)
{
    // One text and whether Timestamp::date yields a value under each of three flag pairs, as named
    // beside each field.
    struct Case
    {
        const char *text;
        bool zoned; // allowNaiveUTC false, requireUTC false
        bool naive; // allowNaiveUTC true, requireUTC false
        bool utc;   // allowNaiveUTC true, requireUTC true
    };
    // The rows cover leap years (2000 is one, 1900 is not), impossible days and months, year 0,
    // hour 24 and second 60, at most six fraction digits, offsets up to 23:59 written with a
    // colon, and letter case, spaces and trailing characters.
    const Case cases[] = {
        {"2024-02-29T00:00:00Z", true, true, true},
        {"2000-02-29T00:00:00Z", true, true, true},
        {"2023-02-29T00:00:00Z", false, false, false},
        {"1900-02-29T00:00:00Z", false, false, false},
        {"2024-04-31T00:00:00Z", false, false, false},
        {"2024-13-01T00:00:00Z", false, false, false},
        {"0000-01-01T00:00:00Z", false, false, false},
        {"0001-01-01T00:00:00Z", true, true, true},
        {"2024-01-01T24:00:00Z", false, false, false},
        {"2024-01-01T23:59:60Z", false, false, false},
        {"2024-01-01T00:00:00.123456Z", true, true, true},
        {"2024-01-01T00:00:00.1234567Z", false, false, false},
        {"2024-01-01T00:00:00.123456+14:00", true, true, false},
        {"2024-01-01T00:00:00.123456+00:00", true, true, true},
        {"2024-01-01t00:00:00Z", false, false, false},
        {"2024-01-01 00:00:00Z", false, false, false},
        {"2024-01-01T00:00:00z", false, false, false},
        {"2024-01-01T00:00:00.Z", false, false, false},
        {"2024-01-01T00:00:00.", false, false, false},
        {"2024-01-01T00:00:00+24:00", false, false, false},
        {"2024-01-01T00:00:00+00:60", false, false, false},
        {"2024-01-01T00:00:00+23:59", true, true, false},
        {"2024-01-01T00:00:00-23:59", true, true, false},
        {"2024-01-01T00:00:00+0800", false, false, false},
        {"2024-01-01T00:00:00", false, true, false},
        {"2024-01-01T00:00:00.5", false, true, false},
        {"2024-01-01", false, false, false},
        {"2024-01-01T00:00:00+00:00", true, true, true},
        {"2024-01-01T00:00:00-00:00", true, true, false},
        {"2024-01-01T00:00:00+01:00", true, true, false},
        {" 2024-01-01T00:00:00Z", false, false, false},
        {"2024-01-01T00:00:00Z\n", false, false, false},
        {"12024-01-01T00:00:00Z", false, false, false},
    };
    // Every row is checked under all settings, so a change to one flag's handling shows up in each
    // affected row.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // allowNaiveUTC false, requireUTC false: any valid offset or Z passes, and a text without
        // a zone is refused.
        EXPECT_EQ(Timestamp::date(c.text, false, false).has_value(), c.zoned);
        EXPECT_EQ(Timestamp::date(c.text, true, false).has_value(), c.naive);
        EXPECT_EQ(Timestamp::date(c.text, true, true).has_value(), c.utc);
        // Without a zone the text is refused unless naive times are allowed, whatever UTC asks.
        EXPECT_EQ(Timestamp::date(c.text, false, true).has_value(), c.utc);
        // Contract::timestamp agrees with the strictest column: only Z or +00:00 pass, so
        // "+01:00", "-00:00" and a zoneless text are refused.
        EXPECT_EQ(Contract::timestamp(c.text), c.utc);
    }

    using namespace std::chrono_literals;
    // Parsed values are instants, not texts: 08:00 at +08:00 is 00:00 UTC, so both optionals
    // compare equal.
    EXPECT_EQ(Timestamp::date("2025-03-01T08:00:00+08:00", false, false),
              Timestamp::date("2025-03-01T00:00:00Z", false, false));
    // 23:30 at -00:30 is half an hour later in UTC, which crosses 28 February into 1 March of 2025
    // (not a leap year), and a naive text read as UTC gives that same instant.
    EXPECT_EQ(Timestamp::date("2025-02-28T23:30:00-00:30", false, false),
              Timestamp::date("2025-03-01T00:00:00", true, false));
    // The fraction .5 adds half a second, so the difference of the two time points equals the 500
    // ms duration.
    EXPECT_EQ(*Timestamp::date("2025-03-01T00:00:00.5Z", false, false) -
                  *Timestamp::date("2025-03-01T00:00:00Z", false, false),
              500ms);
}

// Checks identifier length and alphabet, SHA-256 hashing of raw bytes, the lower-case hex digest
// form, and whole-text pattern matching.
TEST(EnterpriseSourceCheckContract, IdentifiersDigestsAndPatternsAreExact)
{
    // underscore says whether "_" may appear beside letters, digits and hyphens; accepted is the
    // expected answer at the contract's maximum length.
    struct IdentifierCase
    {
        std::string text;
        bool underscore;
        bool accepted;
    };
    // 80 accepted and 81 refused pin the length limit; with underscore disallowed "a_b-C9" fails
    // while "a-b-C9" passes; a dot, space, slash, colon, accented letter or trailing newline is
    // refused, and so is the empty text.
    const IdentifierCase identifiers[] = {
        {"", true, false},       {repeated("a", 80), true, true}, {repeated("a", 81), true, false},
        {"a_b-C9", true, true},  {"a_b-C9", false, false},        {"a-b-C9", false, true},
        {"ent.01", true, false}, {"ent 01", true, false},         {"ent/01", true, false},
        {"entré", true, false},  {"ent:01", true, false},         {"ent_01\n", true, false},
    };
    for (const IdentifierCase &c : identifiers) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Contract::identifier(c.text, Contract::kIdentifierMaximum, c.underscore), c.accepted);
    }
    // The second argument is the maximum length: with 3, "abc" is accepted and "abcd" refused.
    EXPECT_TRUE(Contract::identifier("abc", 3, true));
    EXPECT_FALSE(Contract::identifier("abcd", 3, true));

    // The standard SHA-256 test vector for "abc", written in lower-case hex as hash returns it.
    const std::string digest = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    EXPECT_EQ(Contract::hash("abc"), digest);
    // Bytes, not a C string: the zero byte is hashed.
    EXPECT_EQ(Contract::hash(std::string_view("a\0b", 3)),
              "59b271ae1bbcb1d31d41929817f4b16fb439eb4f31520b5ad1d5ce98920a7138");
    // sha accepts exactly 64 lower-case hex digits: the upper-cased digest, 63 or 65 characters,
    // and a non-hex "g" are all refused.
    EXPECT_TRUE(Contract::sha(digest));
    EXPECT_FALSE(Contract::sha(text::uppercased(digest)));
    EXPECT_FALSE(Contract::sha(digest.substr(1)));
    EXPECT_FALSE(Contract::sha(digest + "0"));
    EXPECT_FALSE(Contract::sha(digest.substr(1) + "g"));

    // text is optional so that an absent value can be matched as well; it never matches.
    struct PatternCase
    {
        std::optional<std::string_view> text;
        std::string_view pattern;
        bool matches;
    };
    const PatternCase patterns[] = {
        // The leftmost, greedy first match decides: it stops after four digits here...
        {"table:12345", "table:[1-9][0-9]{0,3}", false},
        {"table:1234", "table:[1-9][0-9]{0,3}", true},
        // ...and starts at the second letter here.
        {"AAAA1", "[A-Z]{1,3}[1-9][0-9]{0,6}", false},
        {"AAA1", "[A-Z]{1,3}[1-9][0-9]{0,6}", true},
        {"xR1C1", "R[1-9][0-9]{0,4}C[1-9][0-9]{0,4}", false},
        {"R1C1\n", "R[1-9][0-9]{0,4}C[1-9][0-9]{0,4}", false},
        {"r1c1", "R[1-9][0-9]{0,4}C[1-9][0-9]{0,4}", false},
        {std::nullopt, "R[1-9][0-9]{0,4}C[1-9][0-9]{0,4}", false},
    };
    // Each row's trace shows the text, or "(absent)", and the pattern, so a failing row can be
    // told apart.
    for (const PatternCase &c : patterns) {
        SCOPED_TRACE(std::string(c.text.value_or("(absent)")) + " ~ " + std::string(c.pattern));
        // True only when the first match covers the whole text: "xR1C1" and "R1C1\n" leave a byte
        // outside the match, and "r1c1" fails because the pattern is case-sensitive.
        EXPECT_EQ(Contract::exactPattern(c.text, c.pattern), c.matches);
    }
}

// Fixtures. The digests were computed outside the code: the excerpt's over its UTF-8 bytes,
// the locators' and the selections' over their canonical texts, for instance
// {"cell_reference":null,"excerpt_sha256":"a668…d2fe","page_number":12,
//  "source_locator_kind":"document_page","table_reference":null}.

const char *const kExcerpt = "2023年营业收入同比下降12%。";
// The binding decoder recomputes this digest from the excerpt, so changing kExcerpt without it
// makes every binding decode fail at locator_sha256.
const char *const kExcerptDigest = "a668d091a5cd612dfbac925ccc48ddffcc03f440715013823ce29daa942ed2fe";
// Used both as the binding's evidence digest and as the selection's source digest; a selection
// whose record's source digest differs from the binding's is refused.
const char *const kEvidenceDigest = "ca3d52f85531ba90efdff91d54a837e7f8ee3bf6fff50b04436779cc484cce26";
// Must equal the "id" inside kTableBinding, since tableReceipt echoes it as binding_id and
// validation compares the two.
const char *const kTableBindingID = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

/// A table-cell binding without page, of the same excerpt, for a docx source.
const nlohmann::json kTableBinding = nlohmann::json::parse(R"({
    "id": "7c9e6679-7425-40de-944b-e07fc1f90ae7", "review_id": "1b4e28ba-2fa1-41d2-883f-0016d3cca427",
    "cell_id": "3F2504E0-4F89-41D3-9A0C-0305E82C3301", "evidence_reference": "EV-2024-017",
    "source_version": "v3", "evidence_sha256": "ca3d52f85531ba90efdff91d54a837e7f8ee3bf6fff50b04436779cc484cce26",
    "source_locator_kind": "table_cell", "table_reference": "table:3", "cell_reference": "R2C4",
    "redacted_excerpt": "2023年营业收入同比下降12%。",
    "excerpt_sha256": "a668d091a5cd612dfbac925ccc48ddffcc03f440715013823ce29daa942ed2fe",
    "locator_sha256": "0b095e38794db4174f3f642a68b127f8fbbfe065dd0626263e090c57207f96e8",
    "binding_purpose": "corroborating", "captured_at": "2024-05-01T08:00:00Z",
    "created_at": "2024-05-01T08:00:05"})");

/// The same check of the table binding in a docx source.
nlohmann::json tableReceipt()
{
    // Starts from the page receipt and changes only the binding id, the source format and the
    // selection digest; the selection digest changes because the locator inside the canonical
    // selection text differs.
    nlohmann::json receipt = kPageReceipt;
    receipt["binding_id"] = kTableBindingID;
    receipt["verification"]["source_format"] = "docx";
    receipt["verification"]["selection_sha256"] =
        "c20a771e273c7dc6c35f24ca18f32e5607d1afca9d4d264f33785e481636f335";
    return receipt;
}

// Returns a copy of the page receipt with one verification key set, or removed when the value is
// discarded; a discarded json serves as the removal mark because a decoded value is never
// discarded.
nlohmann::json withVerification(const std::string &key, const nlohmann::json &value)
{
    nlohmann::json receipt = kPageReceipt;
    if (value.is_discarded())
        receipt["verification"].erase(key);
    else
        receipt["verification"][key] = value;
    return receipt;
}

// Decodes anew on each call, so each test case can change its own copy without touching the
// others.
EnterpriseDueDiligenceCell decodedCell()
{
    return EnterpriseDueDiligenceCell::decode(kCell);
}

// Like decodedCell, returns a fresh decoded copy that a case may alter.
EnterpriseFileImportRecord importRecord()
{
    return EnterpriseFileImportRecord::decode(kImportRecord);
}

// Building a Selection validates the three parts, so this throws if the cell, page binding and
// import record stop agreeing.
Selection pageSelection()
{
    return {decodedCell(), Binding::decode(kPageBinding), importRecord()};
}

Selection tableSelection()
{
    // The record is switched to docx because a table_cell locator is refused with the fixture's
    // pdf record.
    EnterpriseFileImportRecord record = importRecord();
    record.declaredFileFormat = "docx";
    return {decodedCell(), Binding::decode(kTableBinding), record};
}

// The evidence binding body.

struct BindingInput
{
    std::string reference = "EV-2024-017";
    std::string version = "v3";
    // An absent link is accepted; an empty one or an http link is refused.
    std::optional<std::string> link = "https://evidence.example.test/ev-17";
    std::string evidence = kEvidenceDigest;
    std::string kind = "document_page";
    std::optional<std::int64_t> page = 12;
    std::optional<std::string> table;
    std::optional<std::string> cellReference;
    std::string excerpt = kExcerpt;
    std::string purpose = "primary";
    // A capture time with a +08:00 offset is accepted and written back unchanged by encode.
    std::string capturedAt = "2024-05-01T08:00:00+08:00";

    // Constructing the create value performs all validation, so a value outside the contract
    // throws here.
    [[nodiscard]] EnterpriseDueDiligenceEvidenceBindingCreate build() const
    {
        return {reference, version,       link,    evidence, kind,      page,
                table,     cellReference, excerpt, purpose,  capturedAt};
    }

    /// A locator of `kind` with the given page and references.
    BindingInput &locator(std::string locatorKind, std::optional<std::int64_t> pageNumber,
                          std::optional<std::string> tableReference, std::optional<std::string> cellRef)
    {
        kind = std::move(locatorKind);
        page = pageNumber;
        table = std::move(tableReference);
        cellReference = std::move(cellRef);
        return *this;
    }
};

/// True when building succeeds; a refusal must be the bad-URL error.
bool builds(const BindingInput &input)
{
    try {
        (void)input.build();
        return true;
    } catch (const EnterpriseBadURLError &error) {
        // Every refusal carries the same fixed message, whichever field broke the contract.
        EXPECT_EQ(error.description(), "请求内容无效，未发送。");
        return false;
    }
}

// Checks which combination of page, table reference and cell reference each locator kind accepts.
TEST(EnterpriseDueDiligenceEvidenceBindingCreate, LocatorsFollowTheirKindsRow)
{
    using O = std::optional<std::string>;
    struct Case
    {
        const char *label;
        const char *kind;
        std::optional<std::int64_t> page;
        O table;
        O cell;
        bool accepted;
    };
    // document_page needs a page and no references; table_cell needs both references and may carry
    // a page; spreadsheet_cell needs both references and no page; record_field takes only a cell
    // reference. An empty string or a trailing space makes a reference invalid rather than absent.
    const Case cases[] = {
        {"page 1", "document_page", 1, {}, {}, true},
        {"page 100000", "document_page", 100000, {}, {}, true},
        {"page without number", "document_page", {}, {}, {}, false},
        {"page with an empty table reference", "document_page", 12, "", {}, false},
        {"page with a cell reference", "document_page", 12, {}, "B7", false},
        {"table cell with page", "table_cell", 4, "Table 3", "B7", true},
        {"table cell without page", "table_cell", {}, "Table 3", "B7", true},
        {"table cell without cell reference", "table_cell", {}, "Table 3", {}, false},
        {"table cell with an empty reference", "table_cell", {}, "", "B7", false},
        {"table cell with a trailing space", "table_cell", {}, "Table 3 ", "B7", false},
        {"spreadsheet cell", "spreadsheet_cell", {}, "利润表", "XFD1048576", true},
        {"spreadsheet cell with page", "spreadsheet_cell", 1, "利润表", "A1", false},
        {"record field", "record_field", {}, {}, "revenue.total", true},
        {"record field with a table reference", "record_field", {}, "Table 3", "revenue.total", false},
        {"record field without cell reference", "record_field", {}, {}, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        BindingInput input;
        input.locator(c.kind, c.page, c.table, c.cell);
        EXPECT_EQ(builds(input), c.accepted);
    }
    // Pages outside 1 to 100000 are refused where a page may stand.
    for (const std::int64_t page : {0, 100001}) {
        SCOPED_TRACE(page);
        BindingInput document;
        document.locator("document_page", page, std::nullopt, std::nullopt);
        EXPECT_FALSE(builds(document));
        BindingInput table;
        table.locator("table_cell", page, O("Table 3"), O("B7"));
        EXPECT_FALSE(builds(table));
    }
}

// Each row changes one field of a valid input and states whether build still succeeds.
TEST(EnterpriseDueDiligenceEvidenceBindingCreate, RefusesValuesOutsideTheContract)
{
    struct Case
    {
        const char *label;
        std::function<void(BindingInput &)> change;
        bool accepted;
    };
    // Lengths count characters, not bytes: 160 copies of a three-byte character pass while 161
    // ASCII letters fail, and a single character is too short. The capture time takes Z but
    // refuses a fraction or no zone.
    const Case cases[] = {
        {"reference of 1", [](BindingInput &in) { in.reference = "E"; }, false},
        {"reference of 160", [](BindingInput &in) { in.reference = repeated("证", 160); }, true},
        {"reference of 161", [](BindingInput &in) { in.reference = repeated("e", 161); }, false},
        {"empty source version", [](BindingInput &in) { in.version.clear(); }, false},
        {"source version of 81", [](BindingInput &in) { in.version = repeated("v", 81); }, false},
        {"upper-case evidence digest", [](BindingInput &in) { in.evidence = text::uppercased(in.evidence); },
         false},
        {"absent link", [](BindingInput &in) { in.link.reset(); }, true},
        {"empty link", [](BindingInput &in) { in.link = ""; }, false},
        {"http link", [](BindingInput &in) { in.link = "http://evidence.example.test/ev-17"; }, false},
        {"kind in other case", [](BindingInput &in) { in.kind = "Document_page"; }, false},
        {"excerpt with an inner line feed", [](BindingInput &in) { in.excerpt = "2023年\n营业收入"; }, false},
        {"purpose in other case", [](BindingInput &in) { in.purpose = "Primary"; }, false},
        {"purpose outside the list", [](BindingInput &in) { in.purpose = "supporting"; }, false},
        {"every purpose: context", [](BindingInput &in) { in.purpose = "context"; }, true},
        {"capture time in UTC", [](BindingInput &in) { in.capturedAt = "2024-05-01T00:00:00Z"; }, true},
        {"capture time with a fraction", [](BindingInput &in) { in.capturedAt = "2024-05-01T00:00:00.5Z"; },
         false},
        {"capture time without zone", [](BindingInput &in) { in.capturedAt = "2024-05-01T00:00:00"; }, false},
        {"capture time of 30 February", [](BindingInput &in) { in.capturedAt = "2024-02-30T00:00:00Z"; },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        BindingInput input;
        c.change(input);
        EXPECT_EQ(builds(input), c.accepted);
    }
}

// Checks that encode writes the given values plus the computed excerpt digest and leaves absent
// optionals out instead of writing null.
TEST(EnterpriseDueDiligenceEvidenceBindingCreate, WritesItsValuesWithTheExcerptDigestAndNoNull)
{
    // The default input encodes to exactly these ten keys: the absent table and cell references do
    // not appear, and excerpt_sha256 is computed from the excerpt.
    EXPECT_EQ(BindingInput{}.build().encode(), nlohmann::json::parse(R"({
        "evidence_reference": "EV-2024-017", "source_version": "v3",
        "source_url": "https://evidence.example.test/ev-17",
        "evidence_sha256": "ca3d52f85531ba90efdff91d54a837e7f8ee3bf6fff50b04436779cc484cce26",
        "source_locator_kind": "document_page", "page_number": 12,
        "redacted_excerpt": "2023年营业收入同比下降12%。",
        "excerpt_sha256": "a668d091a5cd612dfbac925ccc48ddffcc03f440715013823ce29daa942ed2fe",
        "binding_purpose": "primary", "captured_at": "2024-05-01T08:00:00+08:00"})"));

    BindingInput tableCell;
    tableCell.link.reset();
    tableCell.locator("table_cell", std::nullopt, "table:3", "R2C4");
    const nlohmann::json body = tableCell.build().encode();
    // Without a page or a link both keys are missing, not null, so their counts sum to 0.
    EXPECT_EQ(body.count("page_number") + body.count("source_url"), 0U);
    EXPECT_EQ(body.at("table_reference"), "table:3");
    EXPECT_EQ(body.at("cell_reference"), "R2C4");
    // Ten keys: the default ten minus page_number and source_url, plus table_reference and
    // cell_reference.
    EXPECT_EQ(body.size(), 10U);
}

// The evidence binding record.

void expectLocatorFailure(const nlohmann::json &json)
{
    try {
        (void)Binding::decode(json);
        // ADD_FAILURE records the failure without leaving the function, so the calling loop goes
        // on with its next row.
        ADD_FAILURE() << "decoded";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.kind(), DecodingError::Kind::DataCorrupted);
        EXPECT_EQ(error.codingPath().str(), "locator_sha256");
        EXPECT_EQ(error.debugDescription(), "F14 事实定位响应摘要或结构不一致");
    }
}

// Checks that a binding decodes only when its digests recompute and its fields keep the contract.
TEST(EnterpriseDueDiligenceEvidenceBinding, DecodesWhenEveryDigestRecomputes)
{
    const Binding page = Binding::decode(kPageBinding);
    EXPECT_EQ(page.id, kPageBindingID);
    EXPECT_EQ(page.pageNumber, 12);
    // The stored locator digest is kept as received once it has been recomputed and found equal.
    EXPECT_EQ(page.locatorSHA256, "bec02633d158b042938d6fa970580633fc2e262c52e476b2802f8a9e4fd19fcf");
    // The capture time keeps its offset text as received; it is not converted to UTC.
    EXPECT_EQ(page.capturedAt, "2024-05-01T08:00:00+08:00");

    // A zoneless created time passes the parser as UTC; null reads as absent; extra keys are
    // ignored.
    const Binding table =
        Binding::decode(withKey(withKey(kTableBinding, "page_number", nullptr), "extra", 1));
    // The table binding's null page_number becomes an empty optional, and its missing source_url
    // does as well.
    EXPECT_EQ(table.pageNumber, std::nullopt);
    EXPECT_EQ(table.sourceURL, std::nullopt);
    EXPECT_EQ(table.createdAt, "2024-05-01T08:00:05");

    struct Case
    {
        const char *key;
        nlohmann::json value;
    };
    // Each change leaves the JSON well-formed and well-typed yet breaks a digest or a field rule,
    // for example a review_id one digit short, a cell_id with a trailing space, or a
    // table_reference on a document_page locator. A null page_number is refused here although the
    // table binding accepted one, because null reads as absent and a document page needs a page.
    const Case refused[] = {
        {"redacted_excerpt", "2023年营业收入同比下降13%。"},
        {"excerpt_sha256", "b668d091a5cd612dfbac925ccc48ddffcc03f440715013823ce29daa942ed2fe"},
        {"locator_sha256", "BEC02633D158B042938D6FA970580633FC2E262C52E476B2802F8A9E4FD19FCF"},
        {"page_number", 13},
        {"page_number", nullptr},
        {"table_reference", "table:3"},
        {"id", "binding-7"},
        {"review_id", "1b4e28ba-2fa1-41d2-883f-0016d3cca42"},
        {"cell_id", "3F2504E0-4F89-41D3-9A0C-0305E82C3301 "},
        {"evidence_sha256", "CA3D52F85531BA90EFDFF91D54A837E7F8EE3BF6FFF50B04436779CC484CCE26"},
        {"source_url", ""},
        {"source_version", ""},
        {"binding_purpose", "Primary"},
        {"captured_at", "2024-05-01 08:00:00"},
        {"created_at", "2024-05-01"},
        {"created_at", "2024-05-01T00:00:05.1234567Z"},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
        expectLocatorFailure(withKey(kPageBinding, c.key, c.value));
    }
}

// Type errors come before the locator check: a missing key gives KeyNotFound, a null gives
// ValueNotFound, and a wrong JSON type, including 12.0 for an integer, gives TypeMismatch, each
// with the key as coding path; a missing optional source_url passes.
TEST(EnterpriseDueDiligenceEvidenceBinding, ReadsItsKeysStrictly)
{
    struct Case
    {
        nlohmann::json json;
        Outcome outcome;
        const char *path;
    };
    const Case cases[] = {
        {withoutKey(kPageBinding, "created_at"), Outcome::KeyNotFound, "created_at"},
        {withKey(kPageBinding, "excerpt_sha256", nullptr), Outcome::ValueNotFound, "excerpt_sha256"},
        {withKey(kPageBinding, "page_number", "12"), Outcome::TypeMismatch, "page_number"},
        {withKey(kPageBinding, "page_number", 12.0), Outcome::TypeMismatch, "page_number"},
        {withKey(kPageBinding, "source_url", 7), Outcome::TypeMismatch, "source_url"},
        {withoutKey(kPageBinding, "source_url"), Outcome::Passes, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json.dump());
        try {
            (void)Binding::decode(c.json);
            EXPECT_EQ(c.outcome, Outcome::Passes);
        } catch (const DecodingError &error) {
            // Rethrowing inside outcomeOf reuses its mapping from DecodingError kind to Outcome.
            EXPECT_EQ(outcomeOf([&] { throw error; }), c.outcome);
            EXPECT_EQ(error.codingPath().str(), c.path);
        }
    }
}

// Paging.

TEST(EnterpriseDueDiligenceSourcePageRequest, ChecksTheListsIdentifierLimitAndOffset)
{
    using Resource = EnterpriseDueDiligenceSourcePageRequest::Resource;
    struct Case
    {
        const char *label;
        Resource resource;
        std::int64_t limit;
        std::int64_t offset;
        Outcome outcome;
    };
    // Offsets run from 0 to 10000 and need not be a multiple of the limit here; import pages allow
    // limits 1 to 200 and binding pages up to 100; a project id is an identifier of at most 80
    // characters; a cell id must be a full UUID text, so 35 characters fail.
    const Case cases[] = {
        {"offset -1", Resource::imports("proj-7"), 50, -1, Outcome::InvalidSelection},
        {"offset 10000", Resource::imports("proj-7"), 50, 10000, Outcome::Passes},
        {"offset 10001", Resource::imports("proj-7"), 50, 10001, Outcome::InvalidSelection},
        {"offset not a multiple", Resource::imports("proj-7"), 50, 30, Outcome::Passes},
        {"imports limit 0", Resource::imports("proj-7"), 0, 0, Outcome::InvalidSelection},
        {"imports limit 200", Resource::imports("proj-7"), 200, 0, Outcome::Passes},
        {"imports limit 201", Resource::imports("proj-7"), 201, 0, Outcome::InvalidSelection},
        {"project of 80", Resource::imports(repeated("p", 80)), 50, 0, Outcome::Passes},
        {"project of 81", Resource::imports(repeated("p", 81)), 50, 0, Outcome::InvalidSelection},
        {"project with a dot", Resource::imports("proj.7"), 50, 0, Outcome::InvalidSelection},
        {"empty project", Resource::imports(""), 50, 0, Outcome::InvalidSelection},
        {"bindings limit 100", Resource::bindings(kCellID), 100, 0, Outcome::Passes},
        {"bindings limit 101", Resource::bindings(kCellID), 101, 0, Outcome::InvalidSelection},
        {"cell not a UUID", Resource::bindings("c-1"), 50, 0, Outcome::InvalidSelection},
        {"cell of 35 digits", Resource::bindings("3F2504E0-4F89-41D3-9A0C-0305E82C330"), 50, 0,
         Outcome::InvalidSelection},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(
            outcomeOf([&] { (void)EnterpriseDueDiligenceSourcePageRequest(c.resource, c.limit, c.offset); }),
            c.outcome);
    }

    // The path embeds the project id, and the query lists limit then offset as decimal text.
    const EnterpriseDueDiligenceSourcePageRequest imports(Resource::imports("proj-7"), 50, 100);
    EXPECT_EQ(imports.path(), "/company/global-legal/projects/proj-7/file-import-records");
    EXPECT_EQ(imports.queryItems(), (std::vector<URLQueryItem>{{"limit", "50"}, {"offset", "100"}}));
    // A UUID of mixed letter case is accepted and put into the path unchanged.
    const EnterpriseDueDiligenceSourcePageRequest bindings(
        Resource::bindings("3f2504e0-4f89-41d3-9a0c-0305E82C3301"), 100, 0);
    EXPECT_EQ(bindings.path(), "/company/global-legal/due-diligence/cells/"
                               "3f2504e0-4f89-41d3-9a0c-0305E82C3301/evidence-bindings");
}

// A record type carrying only an id, enough for the page checks below, which compare identifiers.
struct Row
{
    std::string id;
};

// Builds rows in the order given, so a test can check that validation keeps that order.
std::vector<Row> rows(std::initializer_list<const char *> ids)
{
    std::vector<Row> list;
    for (const char *id : ids)
        list.push_back({id});
    return list;
}

// validated returns the page unchanged and in its order, so "b" before "a" passes; more rows than
// the limit of 2, a repeated id, or an id that is not an identifier gives InvalidResponse.
TEST(EnterpriseDueDiligenceSourcePageRequest, APageHasAtMostItsLimitOfDistinctIdentifiers)
{
    const EnterpriseDueDiligenceSourcePageRequest request(
        EnterpriseDueDiligenceSourcePageRequest::Resource::imports("proj-7"), 2, 0);
    struct Case
    {
        const char *label;
        std::vector<Row> page;
        Outcome outcome;
    };
    const Case cases[] = {
        {"empty", {}, Outcome::Passes},
        {"two", rows({"b", "a"}), Outcome::Passes},
        {"three", rows({"a", "b", "c"}), Outcome::InvalidResponse},
        {"an id twice", rows({"a", "a"}), Outcome::InvalidResponse},
        {"an id with a dot", rows({"a.1"}), Outcome::InvalidResponse},
        {"an empty id", rows({""}), Outcome::InvalidResponse},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(outcomeOf([&] {
                      // The returned rows are compared one by one with the page that went in.
                      const std::vector<Row> same = request.validated(c.page);
                      // An ASSERT inside the lambda returns only from the lambda, so outcomeOf
                      // still reports Passes and the failure is recorded by gtest.
                      ASSERT_EQ(same.size(), c.page.size());
                      for (std::size_t i = 0; i < same.size(); ++i)
                          EXPECT_EQ(same[i].id, c.page[i].id);
                  }),
                  c.outcome);
    }
}

// Decoding errors of a record, such as a missing version, arrive as their DecodingError kind; only
// after every record decodes are the count and time rules checked, and those give InvalidResponse.
TEST(EnterpriseDueDiligenceSourceImportList, DecodesItsRecordsThenChecksCountAndTimes)
{
    // A one-element array is the plain case: its single record comes back with its id.
    const nlohmann::json one = nlohmann::json::array({kImportRecord});
    const EnterpriseDueDiligenceSourceImportList list = EnterpriseDueDiligenceSourceImportList::decode(one);
    ASSERT_EQ(list.records.size(), 1U);
    EXPECT_EQ(list.records[0].id, "fir-9");

    nlohmann::json full = nlohmann::json::array();
    // 200 distinct ids fill the list to its cap; appending fir-200 below makes 201.
    for (int i = 0; i < 200; ++i)
        full.push_back(withKey(kImportRecord, "id", "fir-" + std::to_string(i)));
    nlohmann::json tooMany = full;
    tooMany.push_back(withKey(kImportRecord, "id", "fir-200"));

    struct Case
    {
        const char *label;
        nlohmann::json json;
        Outcome outcome;
    };
    // A top-level object instead of an array is TypeMismatch; a zoneless created time passes,
    // while an updated time without a clock or a snapshot time with seven fraction digits is
    // refused even when the other records are valid.
    const Case cases[] = {
        {"an object", kImportRecord, Outcome::TypeMismatch},
        {"200 records", full, Outcome::Passes},
        {"201 records", tooMany, Outcome::InvalidResponse},
        {"a zoneless created time",
         nlohmann::json::array({withKey(kImportRecord, "created_at", "2024-01-01T00:00:00")}),
         Outcome::Passes},
        {"an updated date without time",
         nlohmann::json::array({withKey(kImportRecord, "updated_at", "2024-01-01")}),
         Outcome::InvalidResponse},
        {"a source-object time with seven fraction digits",
         nlohmann::json::array({kImportRecord, withKey(kImportRecord, "source_object_updated_at_snapshot",
                                                       "2024-01-01T00:00:00.1234567Z")}),
         Outcome::InvalidResponse},
        {"a record without version", nlohmann::json::array({withoutKey(kImportRecord, "version")}),
         Outcome::KeyNotFound},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(outcomeOf([&] { (void)EnterpriseDueDiligenceSourceImportList::decode(c.json); }),
                  c.outcome);
    }
}

/// One step of a paging script over a state of limit 50 and context "ctx-1" unless it says.
struct PagingStep
{
    // Begin, Accept, Fail and Invalidate each map to the state method of that name in the loop
    // below.
    enum class Op
    {
        Begin,
        Accept,
        Fail,
        Invalidate
    };
    /// Which ticket the step hands over: the newest `begin`'s, or the one before it.
    enum class Ticket
    {
        Current,
        Stale
    };
    // Names the step in the trace shown when it fails.
    const char *label;
    Op op;
    // Only Begin passes the offset to the state.
    std::int64_t offset = 0;
    // Passed to begin and accept; an accept in another context than its begin is declined.
    const char *context = "ctx-1";
    Ticket ticket = Ticket::Current;
    /// The page: ids "r-<first>" to "r-<first + count - 1>".
    int first = 0;
    int count = 0;
    /// What the step answers: `passes` for a ticket or true, `declined` for false, or the error.
    Outcome outcome = Outcome::Passes;
    // The state after the step.
    std::int64_t offsetAfter = 0;
    std::size_t recordsAfter = 0;
    bool hasNextAfter = false;
    bool loadingAfter = false;
    // Present only after a full page whose following offset stays within 10000.
    std::optional<std::int64_t> nextAfter = std::nullopt;
    std::optional<std::int64_t> previousAfter = std::nullopt;
};

// Written in place of nextAfter in rows that must also give previousAfter, which comes after it in
// the aggregate.
constexpr std::optional<std::int64_t> kNone = std::nullopt;

// For example page(49, 10) gives r-49 to r-58, whose r-49 repeats the last id of page 0.
std::vector<Row> page(int first, int count)
{
    std::vector<Row> list;
    for (int i = first; i < first + count; ++i)
        list.push_back({"r-" + std::to_string(i)});
    return list;
}

// Runs the script through one page state and checks every observable value after each step.
TEST(EnterpriseDueDiligenceSourcePageState, ScriptedPagesTicketsAndContexts)
{
    using Op = PagingStep::Op;
    using T = PagingStep::Ticket;
    // A begin with an offset that is not a multiple of 50, a context that is empty or an offset
    // above 10000 throws and resets the state. A stale accept or fail is declined and changes
    // nothing, while an accept in another context empties it. Ids from earlier pages of the same
    // context are remembered, so r-49 at offset 50 is refused, yet reloading page 0 with the same
    // ids is allowed. A new context forgets them. A full page at 10000 has no next offset because
    // 10050 would exceed the cap.
    const PagingStep script[] = {
        {"begin at 0", Op::Begin, 0, "ctx-1", T::Current, 0, 0, Outcome::Passes, 0, 0, false, true},
        {"a full page", Op::Accept, 0, "ctx-1", T::Current, 0, 50, Outcome::Passes, 0, 50, true, false, 50},
        {"offset 30 is not a multiple of the limit", Op::Begin, 30, "ctx-1", T::Current, 0, 0,
         Outcome::InvalidSelection, 0, 0, false, false},
        {"begin at 50", Op::Begin, 50, "ctx-1", T::Current, 0, 0, Outcome::Passes, 50, 0, false, true, kNone,
         0},
        {"the answer of an earlier begin", Op::Accept, 50, "ctx-1", T::Stale, 50, 10, Outcome::Declined, 50,
         0, false, true, kNone, 0},
        {"a stale failure", Op::Fail, 50, "ctx-1", T::Stale, 0, 0, Outcome::Declined, 50, 0, false, true,
         kNone, 0},
        {"an id of page 0 again at 50", Op::Accept, 50, "ctx-1", T::Current, 49, 10, Outcome::InvalidResponse,
         50, 0, false, false, kNone, 0},
        {"begin at 50 again", Op::Begin, 50, "ctx-1", T::Current, 0, 0, Outcome::Passes, 50, 0, false, true,
         kNone, 0},
        {"a short last page", Op::Accept, 50, "ctx-1", T::Current, 50, 10, Outcome::Passes, 50, 10, false,
         false, kNone, 0},
        {"reload page 0", Op::Begin, 0, "ctx-1", T::Current, 0, 0, Outcome::Passes, 0, 0, false, true},
        {"the same ids at the same offset", Op::Accept, 0, "ctx-1", T::Current, 0, 50, Outcome::Passes, 0, 50,
         true, false, 50},
        {"reload page 0 once more", Op::Begin, 0, "ctx-1", T::Current, 0, 0, Outcome::Passes, 0, 0, false,
         true},
        {"limit + 1 records", Op::Accept, 0, "ctx-1", T::Current, 0, 51, Outcome::InvalidResponse, 0, 0,
         false, false},
        {"begin to fail", Op::Begin, 0, "ctx-1", T::Current, 0, 0, Outcome::Passes, 0, 0, false, true},
        {"the current failure", Op::Fail, 0, "ctx-1", T::Current, 0, 0, Outcome::Passes, 0, 0, false, false},
        {"begin in a new context", Op::Begin, 50, "ctx-2", T::Current, 0, 0, Outcome::Passes, 50, 0, false,
         true, kNone, 0},
        {"ids of the old context are forgotten", Op::Accept, 50, "ctx-2", T::Current, 0, 50, Outcome::Passes,
         50, 50, true, false, 100, 0},
        {"begin at 100", Op::Begin, 100, "ctx-2", T::Current, 0, 0, Outcome::Passes, 100, 0, false, true,
         kNone, 50},
        {"an answer for another context", Op::Accept, 100, "ctx-3", T::Current, 100, 5, Outcome::Declined, 0,
         0, false, false},
        {"an empty context", Op::Begin, 0, "", T::Current, 0, 0, Outcome::InvalidSelection, 0, 0, false,
         false},
        {"offset 10050", Op::Begin, 10050, "ctx-2", T::Current, 0, 0, Outcome::InvalidSelection, 0, 0, false,
         false},
        {"begin at 9950", Op::Begin, 9950, "ctx-2", T::Current, 0, 0, Outcome::Passes, 9950, 0, false, true,
         kNone, 9900},
        {"a full page at 9950", Op::Accept, 9950, "ctx-2", T::Current, 9950, 50, Outcome::Passes, 9950, 50,
         true, false, 10000, 9900},
        {"begin at 10000", Op::Begin, 10000, "ctx-2", T::Current, 0, 0, Outcome::Passes, 10000, 0, false,
         true, kNone, 9950},
        {"a full page at 10000 has no next", Op::Accept, 10000, "ctx-2", T::Current, 10000, 50,
         Outcome::Passes, 10000, 50, true, false, kNone, 9950},
        {"invalidate", Op::Invalidate, 0, "", T::Current, 0, 0, Outcome::Passes, 0, 0, false, false},
    };

    // A default-constructed state has limit 50.
    EnterpriseDueDiligenceSourcePageState<Row> state;
    EXPECT_EQ(state.limit(), 50);
    // Seeded with a placeholder so the first step has a ticket to hand over; a ticket is appended
    // only when begin returns, so a throwing begin adds none.
    std::vector<std::string> tickets{"no ticket yet"};
    for (const PagingStep &step : script) {
        SCOPED_TRACE(step.label);
        // Stale picks the ticket before the newest one, so it needs at least two entries; the
        // script's first stale step follows two successful begins.
        const std::string ticket = step.ticket == T::Current ? tickets.back() : tickets[tickets.size() - 2];
        Outcome outcome = Outcome::Passes;
        switch (step.op) {
        case Op::Begin: {
            // Each begin gets a fresh check state, since begin takes one and clears its shown
            // check, as the next test shows.
            EnterpriseDueDiligenceSourceCheckState checkState;
            outcome =
                outcomeOf([&] { tickets.push_back(state.begin(step.offset, step.context, checkState)); });
            if (outcome == Outcome::Passes) {
                // requestID exposes the pending ticket, which must be the one begin returned.
                EXPECT_EQ(state.requestID(), tickets.back());
            }
            break;
        }
        case Op::Accept: {
            bool taken = false;
            outcome =
                outcomeOf([&] { taken = state.accept(page(step.first, step.count), ticket, step.context); });
            // An accept that answers false becomes Declined, so a quiet refusal is told apart from
            // a thrown error.
            if (outcome == Outcome::Passes && !taken)
                outcome = Outcome::Declined;
            break;
        }
        case Op::Fail:
            // fail answers whether the ticket was the pending one; false becomes Declined.
            outcome = state.fail(ticket) ? Outcome::Passes : Outcome::Declined;
            break;
        case Op::Invalidate:
            // invalidate resets the state and leaves no pending ticket.
            state.invalidate();
            EXPECT_EQ(state.requestID(), std::nullopt);
            break;
        }
        EXPECT_EQ(outcome, step.outcome);
        EXPECT_EQ(state.offset(), step.offsetAfter);
        EXPECT_EQ(state.records().size(), step.recordsAfter);
        EXPECT_EQ(state.hasNext(), step.hasNextAfter);
        EXPECT_EQ(state.isLoading(), step.loadingAfter);
        EXPECT_EQ(state.nextOffset(), step.nextAfter);
        EXPECT_EQ(state.previousOffset(), step.previousAfter);
        EXPECT_EQ(state.limit(), 50);
    }
}

// Checks the limit bounds of the page state and that begin clears the check and page shown even
// when it throws.
TEST(EnterpriseDueDiligenceSourcePageState, LimitsAndABeginThatClearsTheCheckOnScreen)
{
    // Limits 0 and 201 are refused, while 1 and 200 are accepted just below.
    for (const std::int64_t limit : {0, 201})
        EXPECT_EQ(outcomeOf([&] { (void)EnterpriseDueDiligenceSourcePageState<Binding>(limit); }),
                  Outcome::InvalidSelection);
    EXPECT_EQ(EnterpriseDueDiligenceSourcePageState<Binding>(1).limit(), 1);
    EXPECT_EQ(EnterpriseDueDiligenceSourcePageState<EnterpriseFileImportRecord>(200).limit(), 200);

    // A begin that throws has still dropped the receipt on screen and the page shown.
    EnterpriseDueDiligenceSourcePageState<Binding> bindings;
    EnterpriseDueDiligenceSourceCheckState checkState;
    // A page and a receipt are loaded first so that there is something for the failing begin to
    // clear.
    const std::string load = bindings.begin(0, "ctx-1", checkState);
    ASSERT_TRUE(
        bindings.accept({Binding::decode(kPageBinding), Binding::decode(kTableBinding)}, load, "ctx-1"));
    const std::string check = checkState.begin(pageSelection(), "ctx-1");
    ASSERT_TRUE(checkState.accept(Receipt::decode(kPageReceipt), check, "ctx-1"));
    // Offset 30 is not a multiple of the default limit of 50, so this begin throws
    // InvalidSelection.
    EXPECT_EQ(outcomeOf([&] { (void)bindings.begin(30, "ctx-1", checkState); }), Outcome::InvalidSelection);
    EXPECT_EQ(checkState.receipt(), std::nullopt);
    EXPECT_TRUE(bindings.records().empty());
}

// The selection and its request.

struct SelectionParts
{
    EnterpriseDueDiligenceCell cell = decodedCell();
    Binding binding = Binding::decode(kPageBinding);
    EnterpriseFileImportRecord record = importRecord();

    // Sets a docx record and a table_cell locator without a page, the combination a docx selection
    // needs.
    void asDocx(const char *table, const char *cellReference)
    {
        record.declaredFileFormat = "docx";
        binding.sourceLocatorKind = "table_cell";
        binding.pageNumber.reset();
        binding.tableReference = table;
        binding.cellReference = cellReference;
    }
    // The record declares "spreadsheet", which the selection reports as "xlsx"; a record declaring
    // "xlsx" directly is refused. The table reference holds the sheet name.
    void asXlsx(std::optional<std::string> table, const char *cellReference)
    {
        record.declaredFileFormat = "spreadsheet";
        binding.sourceLocatorKind = "spreadsheet_cell";
        binding.pageNumber.reset();
        binding.tableReference = std::move(table);
        binding.cellReference = cellReference;
    }
    void withExcerpt(std::string excerpt)
    {
        // The digest is computed before the move below, because the move leaves excerpt in an
        // unspecified state.
        binding.excerptSHA256 = sha256Hex(excerpt);
        binding.redactedExcerpt = std::move(excerpt);
    }
};

// Each row changes the valid parts in one way and states whether the selection is still accepted.
TEST(EnterpriseDueDiligenceSourceCheckSelection, RefusesEveryDisagreement)
{
    using P = SelectionParts;
    struct Case
    {
        const char *label;
        std::function<void(P &)> change;
        bool accepted;
    };
    const char *const otherUUID = "9a0c0305-4f89-41d3-9a0c-0305e82c3301";
    // Enterprise, project, review and cell must agree between the parts, and the cell id
    // comparison is case-sensitive. Versions start at 1, digests must be lower case even when
    // equal, and the excerpt is limited to 4000 code points, so 3999 letters plus "e" and a
    // combining accent count 4001 and are refused. pdf pages run 1 to 10000, docx tables 1 to 9999
    // with row and column up to five digits, and xlsx cells up to column XFD and row 1048576.
    const Case cases[] = {
        {"as decoded", [](P &) {}, true},
        {"a record of another enterprise", [](P &p) { p.record.enterpriseID = "ent_02"; }, false},
        {"a record of another project", [](P &p) { p.record.projectID = "proj-8"; }, false},
        {"an enterprise that is no identifier",
         [](P &p) { p.cell.enterpriseID = p.record.enterpriseID = "ent.01"; }, false},
        {"a project that is no identifier", [](P &p) { p.cell.projectID = p.record.projectID = "proj 7"; },
         false},
        {"a binding of another cell", [otherUUID](P &p) { p.binding.cellID = otherUUID; }, false},
        {"the same cell id in another review", [otherUUID](P &p) { p.binding.reviewID = otherUUID; }, false},
        {"a cell id of other case", [](P &p) { p.binding.cellID = text::lowercased(p.cell.id); }, false},
        {"cell version 0", [](P &p) { p.cell.version = 0; }, false},
        {"record version 0", [](P &p) { p.record.version = 0; }, false},
        {"a source that is not evidence", [](P &p) { p.record.sourceObjectType = "document"; }, false},
        {"a source evidence id with a slash", [](P &p) { p.record.sourceEvidenceID = "ev/17"; }, false},
        {"a source digest other than the binding's",
         [](P &p) { p.record.sourceFileSHA256 = std::string(64, 'a'); }, false},
        {"an upper-case source digest equal to the binding's",
         [](P &p) {
             // Both digests are set to the same upper-case text, so only the case differs, and the
             // selection is still refused.
             p.record.sourceFileSHA256 = p.binding.evidenceSHA256 = text::uppercased(kEvidenceDigest);
         },
         false},
        {"an upper-case excerpt digest",
         [](P &p) { p.binding.excerptSHA256 = text::uppercased(kExcerptDigest); }, false},
        {"declared xlsx", [](P &p) { p.record.declaredFileFormat = "xlsx"; }, false},
        {"declared PDF", [](P &p) { p.record.declaredFileFormat = "PDF"; }, false},
        {"a record id that is no identifier", [](P &p) { p.record.id = "fir 9"; }, false},
        {"4000 scalars", [](P &p) { p.withExcerpt(repeated("a", 4000)); }, true},
        {"4001 scalars", [](P &p) { p.withExcerpt(repeated("a", 4001)); }, false},
        {"4000 characters of 4001 scalars", [](P &p) { p.withExcerpt(repeated("a", 3999) + "e\u0301"); },
         false},
        {"pdf page 10000", [](P &p) { p.binding.pageNumber = 10000; }, true},
        {"pdf page 10001", [](P &p) { p.binding.pageNumber = 10001; }, false},
        {"pdf page 0", [](P &p) { p.binding.pageNumber = 0; }, false},
        {"pdf page with a table reference", [](P &p) { p.binding.tableReference = "table:1"; }, false},
        {"pdf page with a cell reference", [](P &p) { p.binding.cellReference = "R1C1"; }, false},
        {"pdf with a table cell", [](P &p) { p.binding.sourceLocatorKind = "table_cell"; }, false},
        {"docx table:1 R1C1", [](P &p) { p.asDocx("table:1", "R1C1"); }, true},
        {"docx table:9999 R99999C99999", [](P &p) { p.asDocx("table:9999", "R99999C99999"); }, true},
        {"docx table:0", [](P &p) { p.asDocx("table:0", "R1C1"); }, false},
        {"docx table:10000", [](P &p) { p.asDocx("table:10000", "R1C1"); }, false},
        {"docx R0C1", [](P &p) { p.asDocx("table:1", "R0C1"); }, false},
        {"docx with a page",
         [](P &p) {
             p.asDocx("table:1", "R1C1");
             p.binding.pageNumber = 1;
         },
         false},
        {"xlsx XFD1048576", [](P &p) { p.asXlsx("利润表", "XFD1048576"); }, true},
        {"xlsx XFE1", [](P &p) { p.asXlsx("Sheet1", "XFE1"); }, false},
        {"xlsx A1048577", [](P &p) { p.asXlsx("Sheet1", "A1048577"); }, false},
        {"xlsx A0", [](P &p) { p.asXlsx("Sheet1", "A0"); }, false},
        {"xlsx a1", [](P &p) { p.asXlsx("Sheet1", "a1"); }, false},
        {"xlsx with an empty sheet", [](P &p) { p.asXlsx("", "A1"); }, false},
        {"xlsx without sheet", [](P &p) { p.asXlsx(std::nullopt, "A1"); }, false},
        {"xlsx as a table cell",
         [](P &p) {
             p.asXlsx("Sheet1", "A1");
             p.binding.sourceLocatorKind = "table_cell";
         },
         false},
        {"a cell id the path encoder refuses", [](P &p) { p.cell.id = p.binding.cellID = ".."; }, false},
        {"a binding id the path encoder refuses", [](P &p) { p.binding.id = "."; }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        P parts;
        c.change(parts);
        // Any refusal by the selection surfaces as InvalidSelection.
        EXPECT_EQ(outcomeOf([&] { (void)Selection(parts.cell, parts.binding, parts.record); }),
                  c.accepted ? Outcome::Passes : Outcome::InvalidSelection);
    }
}

// Checks the values a valid selection exposes and the request body and path built from them.
TEST(EnterpriseDueDiligenceSourceCheckSelection, TakesItsValuesAndMakesThePathAndBody)
{
    const Selection selection = pageSelection();
    EXPECT_EQ(selection.enterpriseID(), "ent_01");
    EXPECT_EQ(selection.projectID(), "proj-7");
    EXPECT_EQ(selection.cellID(), kCellID);
    EXPECT_EQ(selection.bindingID(), kPageBindingID);
    EXPECT_EQ(selection.cellVersion(), 4);
    EXPECT_EQ(selection.fileImportRecordID(), "fir-9");
    EXPECT_EQ(selection.fileImportVersion(), 2);
    EXPECT_EQ(selection.sourceObjectID(), "ev-17");
    EXPECT_EQ(selection.sourceSHA256(), kEvidenceDigest);
    EXPECT_EQ(selection.excerptSHA256(), kExcerptDigest);
    // Counted in code points, not UTF-8 bytes: the fixture excerpt's 4 digits, 9 CJK characters, 2
    // digits, percent sign and full stop make 17.
    EXPECT_EQ(selection.excerptCodePointCount(), 17);
    // The format comes from the import record: pdf for the page fixture, docx for the table one.
    EXPECT_EQ(selection.sourceFormat(), "pdf");
    EXPECT_EQ(selection.pageNumber(), 12);
    EXPECT_EQ(tableSelection().sourceFormat(), "docx");
    SelectionParts xlsx;
    xlsx.asXlsx("利润表", "B7");
    // A record declaring "spreadsheet" yields the source format "xlsx", and the sheet name is
    // returned as the table reference.
    EXPECT_EQ(Selection(xlsx.cell, xlsx.binding, xlsx.record).sourceFormat(), "xlsx");
    EXPECT_EQ(Selection(xlsx.cell, xlsx.binding, xlsx.record).tableReference(), "利润表");

    // The body has exactly these three keys: cell version 4, record fir-9 and import version 2.
    EXPECT_EQ(selection.request().encode(), nlohmann::json::parse(R"({"expected_cell_version": 4,
        "file_import_record_id": "fir-9", "expected_import_version": 2})"));
    EXPECT_EQ(selection.request(), EnterpriseDueDiligenceSourceCheckRequest(4, "fir-9", 2));
    // The path keeps the cell id as written in the cell, here in upper case, followed by the
    // binding id.
    EXPECT_EQ(selection.requestPath(), "/company/global-legal/due-diligence/cells/"
                                       "3F2504E0-4F89-41D3-9A0C-0305E82C3301/evidence-bindings/"
                                       "6f9619ff-8b86-4d11-b42d-00c04fc964ff/source-check");

    SelectionParts shortIDs;
    shortIDs.cell.id = shortIDs.binding.cellID = "c-1";
    shortIDs.binding.id = "b-2";
    EXPECT_EQ(Selection(shortIDs.cell, shortIDs.binding, shortIDs.record).requestPath(),
              "/company/global-legal/due-diligence/cells/c-1/evidence-bindings/b-2/source-check");
    // Selections differing only in their ids compare unequal.
    EXPECT_FALSE(Selection(shortIDs.cell, shortIDs.binding, shortIDs.record) == selection);

    struct RequestCase
    {
        std::int64_t cellVersion;
        const char *recordID;
        std::int64_t importVersion;
        Outcome outcome;
    };
    // Both versions must be at least 1, and the record id must be a non-empty identifier.
    const RequestCase requests[] = {
        {1, "fir-9", 1, Outcome::Passes},           {0, "fir-9", 1, Outcome::InvalidSelection},
        {1, "fir-9", 0, Outcome::InvalidSelection}, {1, "fir.9", 1, Outcome::InvalidSelection},
        {1, "", 1, Outcome::InvalidSelection},
    };
    for (const RequestCase &c : requests) {
        SCOPED_TRACE(c.recordID);
        EXPECT_EQ(outcomeOf([&] {
                      (void)EnterpriseDueDiligenceSourceCheckRequest(c.cellVersion, c.recordID,
                                                                     c.importVersion);
                  }),
                  c.outcome);
    }
}

// The receipt.

TEST(EnterpriseDueDiligenceSourceCheckReceipt, ReadsExactKeysThenTypesThenTheContract)
{
    // A discarded value tells withVerification to remove the key rather than set it.
    const nlohmann::json removed(nlohmann::json::value_t::discarded);
    struct Case
    {
        const char *label;
        nlohmann::json json;
        Outcome outcome;
    };
    // Checks run in order: first the exact key set, so an extra or missing key is InvalidResponse
    // even if a type is also wrong, then types, where a null counts as a present key and gives
    // ValueNotFound, then contract values. checked_at must be Z or +00:00, size 1 to 67108864
    // bytes, char_start at least 0 and below char_end, char_end at most 1000000; source_matched
    // must be true and the OCR, review and clearance flags false.
    const Case cases[] = {
        {"as sent", kPageReceipt, Outcome::Passes},
        {"a thirteenth key", withKey(kPageReceipt, "enterprise_id", "ent_01"), Outcome::InvalidResponse},
        {"without edition", withoutKey(kPageReceipt, "edition"), Outcome::InvalidResponse},
        {"a thirteenth key and a wrong type", withKey(withKey(kPageReceipt, "x", 1), "cell_version", "4"),
         Outcome::InvalidResponse},
        {"a verification with a fifteenth key", withVerification("page_number", 12),
         Outcome::InvalidResponse},
        {"a verification without parser version", withVerification("parser_version", removed),
         Outcome::InvalidResponse},
        {"a null counts as present", withKey(kPageReceipt, "cell_version", nullptr), Outcome::ValueNotFound},
        {"a null in the verification", withVerification("char_end", nullptr), Outcome::ValueNotFound},
        {"a version as text", withKey(kPageReceipt, "cell_version", "4"), Outcome::TypeMismatch},
        {"a version with a fraction", withKey(kPageReceipt, "file_import_version", 2.0),
         Outcome::TypeMismatch},
        {"a size with an exponent", withVerification("source_size_bytes", nlohmann::json::parse("4.8213e4")),
         Outcome::TypeMismatch},
        {"a verification that is an array", withKey(kPageReceipt, "verification", nlohmann::json::array()),
         Outcome::TypeMismatch},
        {"edition Base", withKey(kPageReceipt, "edition", "Base"), Outcome::InvalidResponse},
        {"status matched", withKey(kPageReceipt, "status", "matched"), Outcome::InvalidResponse},
        {"validity checked_at", withKey(kPageReceipt, "validity", "checked_at"), Outcome::InvalidResponse},
        {"contract v2", withKey(kPageReceipt, "contract_version", "due-diligence-source-check.v2"),
         Outcome::InvalidResponse},
        {"excerpt contract v2", withVerification("contract_version", "due-diligence-source-excerpt.v2"),
         Outcome::InvalidResponse},
        {"parser v2", withVerification("parser_version", "due-diligence-source-parser.v2"),
         Outcome::InvalidResponse},
        {"format XLSX", withVerification("source_format", "XLSX"), Outcome::InvalidResponse},
        {"a cell id with a dot", withKey(kPageReceipt, "cell_id", "c.1"), Outcome::InvalidResponse},
        {"an empty source object", withKey(kPageReceipt, "source_object_id", ""), Outcome::InvalidResponse},
        {"cell version 0", withKey(kPageReceipt, "cell_version", 0), Outcome::InvalidResponse},
        {"import version 0", withKey(kPageReceipt, "file_import_version", 0), Outcome::InvalidResponse},
        {"checked at +08:00", withKey(kPageReceipt, "checked_at", "2024-05-02T17:30:00+08:00"),
         Outcome::InvalidResponse},
        {"checked at without zone", withKey(kPageReceipt, "checked_at", "2024-05-02T09:30:00"),
         Outcome::InvalidResponse},
        {"checked at +00:00 with six fraction digits",
         withKey(kPageReceipt, "checked_at", "2024-05-02T09:30:00.123456+00:00"), Outcome::Passes},
        {"size 0", withVerification("source_size_bytes", 0), Outcome::InvalidResponse},
        {"size 1", withVerification("source_size_bytes", 1), Outcome::Passes},
        {"size 64 MiB", withVerification("source_size_bytes", 67108864), Outcome::Passes},
        {"size 64 MiB + 1", withVerification("source_size_bytes", 67108865), Outcome::InvalidResponse},
        {"start -1", withVerification("char_start", -1), Outcome::InvalidResponse},
        {"start at the end", withVerification("char_start", 117), Outcome::InvalidResponse},
        {"end 1000000", withVerification("char_end", 1000000), Outcome::Passes},
        {"end 1000001", withVerification("char_end", 1000001), Outcome::InvalidResponse},
        {"no match", withVerification("source_matched", false), Outcome::InvalidResponse},
        {"OCR performed", withVerification("ocr_performed", true), Outcome::InvalidResponse},
        {"review completed", withVerification("professional_review_completed", true),
         Outcome::InvalidResponse},
        {"clearance granted", withVerification("legal_clearance_granted", true), Outcome::InvalidResponse},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(outcomeOf([&] { (void)Receipt::decode(c.json); }), c.outcome);
    }
    // Each verification digest must be lower case; upper-casing any one of them refuses the
    // receipt.
    for (const char *key : {"source_sha256", "source_unit_sha256", "excerpt_sha256", "selection_sha256"}) {
        SCOPED_TRACE(key);
        const std::string digest = kPageReceipt.at("verification").at(key).get<std::string>();
        EXPECT_EQ(outcomeOf([&] { (void)Receipt::decode(withVerification(key, text::uppercased(digest))); }),
                  Outcome::InvalidResponse);
    }
    // A top-level array instead of an object gives TypeMismatch.
    EXPECT_EQ(outcomeOf([] { (void)Receipt::decode(nlohmann::json::array()); }), Outcome::TypeMismatch);

    const Receipt receipt = Receipt::decode(kPageReceipt);
    EXPECT_EQ(receipt.checkedAt, "2024-05-02T09:30:00Z");
    EXPECT_EQ(receipt.verification.charEnd, 117);
    // Equality compares values: two decodes of one JSON are equal, and one changed size makes them
    // differ.
    EXPECT_TRUE(receipt == Receipt::decode(kPageReceipt));
    EXPECT_FALSE(receipt == Receipt::decode(withVerification("source_size_bytes", 1)));
}

// Checks that a valid receipt passes validation only against the selection whose values it echoes.
TEST(EnterpriseDueDiligenceSourceCheckReceipt, ValidatesOnlyForTheSelectionItEchoes)
{
    const Selection page = pageSelection();
    const Selection table = tableSelection();
    // validated returns the receipt unchanged when it fits the selection.
    EXPECT_TRUE(Receipt::decode(kPageReceipt).validated(page) == Receipt::decode(kPageReceipt));
    EXPECT_NO_THROW((void)Receipt::decode(tableReceipt()).validated(table));

    // The canonical text of the page selection differs from the table one's in its locator.
    SelectionParts onPage13;
    onPage13.binding.pageNumber = 13;
    const Selection page13(onPage13.cell, onPage13.binding, onPage13.record);
    // A receipt differing only in selection_sha256 fits the page-13 selection, so that digest
    // covers the page number.
    const nlohmann::json page13Receipt = withVerification(
        "selection_sha256", "2121bc11839c7bce2179681ebde8b0d067f1ed8bae6835b8e9896f529f5b4479");
    EXPECT_NO_THROW((void)Receipt::decode(page13Receipt).validated(page13));

    struct Case
    {
        const char *label;
        nlohmann::json receipt;
        const Selection *selection;
    };
    // Each refused pair differs in one echoed value. The range must span as many code points as
    // the excerpt: with char_end at 117 the fixture range holds the excerpt's 17, and a char_end
    // one higher or a char_start one higher changes that length.
    const Case refused[] = {
        {"another binding of the same cell", kPageReceipt, &table},
        {"the table receipt for the page binding", tableReceipt(), &page},
        {"another cell version", withKey(kPageReceipt, "cell_version", 5), &page},
        {"another import version", withKey(kPageReceipt, "file_import_version", 3), &page},
        {"another source object", withKey(kPageReceipt, "source_object_id", "ev-18"), &page},
        {"a range one longer", withVerification("char_end", 118), &page},
        {"a range one shorter", withVerification("char_start", 101), &page},
        {"another source digest", withVerification("source_sha256", std::string(64, 'a')), &page},
        {"the page 12 digest for page 13", kPageReceipt, &page13},
        {"the page 13 digest for page 12", page13Receipt, &page},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.label);
        // Every refusal by validation is InvalidResponse, whichever echoed value differed.
        EXPECT_EQ(outcomeOf([&] { (void)Receipt::decode(c.receipt).validated(*c.selection); }),
                  Outcome::InvalidResponse);
    }
}

// The check state and the access rule.

TEST(EnterpriseDueDiligenceSourceCheckState, ShowsOnlyTheValidatedAnswerOfTheCurrentCheck)
{
    const Selection selection = pageSelection();
    const Receipt receipt = Receipt::decode(kPageReceipt);
    const Receipt otherBinding = Receipt::decode(tableReceipt());

    EnterpriseDueDiligenceSourceCheckState state;
    EXPECT_EQ(state.receipt(), std::nullopt);
    // Each begin returns a new ticket in UUID text, and the second begin replaces the first as the
    // pending check.
    const std::string first = state.begin(selection, "ctx-1");
    const std::string second = state.begin(selection, "ctx-1");
    EXPECT_NE(first, second);
    EXPECT_TRUE(isUUIDText(second));
    // An earlier ticket answers false and leaves the newer check pending.
    EXPECT_FALSE(state.accept(receipt, first, "ctx-1"));
    // Failing a stale ticket leaves the newer check pending, so the next accept succeeds.
    state.fail(first);
    EXPECT_TRUE(state.accept(receipt, second, "ctx-1"));
    EXPECT_EQ(state.receipt(), receipt);
    // Nothing is pending while a receipt is shown; only begin and invalidate remove it.
    EXPECT_FALSE(state.accept(receipt, second, "ctx-1"));
    state.fail(second);
    EXPECT_EQ(state.receipt(), receipt);
    // A new begin removes the receipt shown.
    const std::string third = state.begin(selection, "ctx-1");
    EXPECT_EQ(state.receipt(), std::nullopt);

    // Another context empties the state.
    EXPECT_FALSE(state.accept(receipt, third, "ctx-2"));
    // After the context mismatch the check is gone, so even the right context is then declined.
    EXPECT_FALSE(state.accept(receipt, third, "ctx-1"));

    // An empty context pends nothing.
    const std::string unpended = state.begin(selection, "");
    // A begin with an empty context still returns a ticket, though no check is left pending.
    EXPECT_TRUE(isUUIDText(unpended));
    EXPECT_FALSE(state.accept(receipt, unpended, ""));
    EXPECT_EQ(state.receipt(), std::nullopt);

    // A receipt that decoded but is for another binding is refused and drops the check.
    const std::string fourth = state.begin(selection, "ctx-1");
    EXPECT_EQ(outcomeOf([&] { (void)state.accept(otherBinding, fourth, "ctx-1"); }),
              Outcome::InvalidResponse);
    // The refusal dropped the pending check, so the matching receipt is then declined too.
    EXPECT_FALSE(state.accept(receipt, fourth, "ctx-1"));

    // The current failure clears the check.
    const std::string fifth = state.begin(selection, "ctx-1");
    // Failing the current ticket ends the check, so its answer is declined afterwards.
    state.fail(fifth);
    EXPECT_FALSE(state.accept(receipt, fifth, "ctx-1"));

    state.begin(selection, "ctx-1");
    // invalidate drops both a pending check and any shown receipt.
    state.invalidate();
    EXPECT_EQ(state.receipt(), std::nullopt);
}

// Checks that only a signed-in owner with both an actor and an enterprise that are identifiers is
// allowed.
TEST(EnterpriseDueDiligenceSourceCheckAccess, OnlySignedInCompanyOwnersWithIdentifiers)
{
    using O = std::optional<std::string>;
    struct Case
    {
        const char *label;
        bool authenticated;
        bool owner;
        O actor;
        O enterprise;
        bool allowed;
    };
    // Every row but one breaks a single condition; an enterprise of 80 characters passes and one
    // of 81 fails, and a dot in the actor fails.
    const Case cases[] = {
        {"a company owner", true, true, "user-7", "ent_01", true},
        {"signed out", false, true, "user-7", "ent_01", false},
        {"a sub-account", true, false, "user-7", "ent_01", false},
        {"no actor", true, true, {}, "ent_01", false},
        {"no enterprise", true, true, "user-7", {}, false},
        {"an empty actor", true, true, "", "ent_01", false},
        {"an enterprise of 80", true, true, "user-7", repeated("e", 80), true},
        {"an enterprise of 81", true, true, "user-7", repeated("e", 81), false},
        {"an actor with a dot", true, true, "user.7", "ent_01", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(
            EnterpriseDueDiligenceSourceCheckAccess::allows(c.authenticated, c.owner, c.actor, c.enterprise),
            c.allowed);
    }
    // A space makes a text fail the identifier rule used for access.
    EXPECT_TRUE(EnterpriseDueDiligenceSourceCheckAccess::isIdentifier("ent_01"));
    EXPECT_FALSE(EnterpriseDueDiligenceSourceCheckAccess::isIdentifier("ent 01"));
}

} // namespace
} // namespace brannoway::sourcecheck_tests
