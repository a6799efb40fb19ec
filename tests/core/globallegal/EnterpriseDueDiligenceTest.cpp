#include "Brannoway/globallegal/investment/EnterpriseDueDiligence.h"

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/errors/EnterpriseBadURLError.h"
#include "Brannoway/support/Text.h"
#include "tests/core/globallegal/GlobalLegalFixtures.h"
#include "tests/core/support/FieldRulesDriver.h"
#include "tests/support/RecordTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

// The file's own namespace keeps its helpers apart from the other test files of a unity batch.
namespace brannoway::duediligence_tests {
namespace {

using testing::repeated;

using DueDiligenceKind = DecodingError::Kind;
using Contract = EnterpriseDueDiligenceContract;
using testing::withKey;
using testing::withoutKey;

// The contract.

TEST(EnterpriseDueDiligenceContract, SetsHoldExactlyTheirMembers)
{
    EXPECT_EQ(Contract::assessments(), (Contract::Set{"unassessed", "evidence_missing", "evidence_partial",
                                                      "evidence_present", "not_applicable_candidate"}));
    EXPECT_EQ(Contract::risks(), (Contract::Set{"unassessed", "low", "medium", "high", "critical"}));
    EXPECT_EQ(Contract::outcomes(),
              (Contract::Set{"evidence_sufficient_candidate", "evidence_insufficient",
                             "returned_for_information", "not_applicable_supported_candidate"}));
    EXPECT_EQ(Contract::locatorKinds(),
              (Contract::Set{"document_page", "table_cell", "spreadsheet_cell", "record_field"}));

    // Membership is the whole text, case and spaces included.
    EXPECT_FALSE(Contract::risks().contains("High"));
    EXPECT_FALSE(Contract::locatorKinds().contains("Table_cell"));
    EXPECT_FALSE(Contract::risks().contains("low "));
    EXPECT_FALSE(Contract::assessments().contains(""));
}

TEST(EnterpriseDueDiligenceContract, SafeLinksAreHTTPSWithAHostAndNoUser)
{
    struct Case
    {
        std::optional<std::string> link;
        bool safe;
    };
    const Case cases[] = {
        {"https://evidence.example.test/ev-7", true},
        {"https://evidence.example.test", true},
        {"https://evidence.example.test:8443/a%20b?page=2&x=/y#part-1", true},
        {"https://[2001:db8::1]/doc", true},
        {"http://evidence.example.test/ev-7", false},
        {"HTTPS://evidence.example.test/ev-7", false},
        {"Https://evidence.example.test/ev-7", false},
        {"https:///ev-7", false},
        {"https:ev-7", false},
        {"https://:443/ev-7", false},
        {"https://reviewer@evidence.example.test/ev-7", false},
        {"https://reviewer:secret@evidence.example.test/ev-7", false},
        {"https://:secret@evidence.example.test/ev-7", false},
        {"https://@evidence.example.test/ev-7", false},
        {"https://evidence.example.test/a b", false},
        {"https://evidence.example.test/%zz", false},
        {"https://evidence.example.test:port/", false},
        {"//evidence.example.test/ev-7", false},
        {"", false},
        {std::nullopt, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link.value_or("(absent)"));
        EXPECT_EQ(Contract::isSafeHTTPS(c.link), c.safe);
    }
}

TEST(EnterpriseDueDiligenceContract, ReferencesAndExcerptsAreOneTrimmedLineOfBoundedCharacters)
{
    const std::string flag = "\U0001F1E8\U0001F1F3";
    struct Case
    {
        const char *label;
        std::string text;
        bool reference;
        bool excerpt;
    };
    const Case cases[] = {
        {"120 characters", repeated("a", 120), true, true},
        {"121 characters", repeated("a", 121), false, true},
        {"a flag is one character", flag + repeated("a", 119), true, true},
        {"500 characters", repeated("a", 500), false, true},
        {"501 characters", repeated("a", 501), false, false},
        {"500 with flags", repeated(flag, 500), false, true},
        {"leading space", " B7", false, false},
        {"trailing space", "B7 ", false, false},
        {"leading no-break space", "\u00a0B7", false, false},
        {"trailing ideographic space", "B7\u3000", false, false},
        {"trailing line break", "B7\n", false, false},
        {"trailing U+0085", "B7\u0085", false, false},
        {"inner no-break space", "Table\u00a03", true, true},
        {"inner ideographic space", "表\u30003", true, true},
        {"inner tab", "Table\t3", false, false},
        {"inner line feed", "Table\n3", false, false},
        {"inner U+007F",
         "Table\x7f"
         "3",
         false, false},
        {"inner C1 scalar", "Table\u00803", true, true},
        {"empty", "", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Contract::isLocatorReference(c.text), c.reference);
        EXPECT_EQ(Contract::isRedactedExcerpt(c.text), c.excerpt);
    }
    EXPECT_FALSE(Contract::isLocatorReference(std::nullopt));
}

TEST(EnterpriseDueDiligenceContract, LocatorDigestIsTheDigestOfTheCanonicalText)
{
    EXPECT_EQ(Contract::sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

    // The expected digests were computed outside the code over the canonical texts, for instance
    // {"cell_reference":null,"excerpt_sha256":"470b…846b","page_number":12,
    //  "source_locator_kind":"document_page","table_reference":null}.
    const std::string excerpt = Contract::sha256("Net revenue fell 12% in 2023.");
    ASSERT_EQ(excerpt, "470bc0029d4d43bbf40174b359ce1819b5ba4d891a8b7c5762dea5578093846b");
    struct Case
    {
        const char *label;
        const char *kind;
        std::optional<std::int64_t> page;
        std::optional<std::string> table;
        std::optional<std::string> cell;
        const char *digest;
    };
    const Case cases[] = {
        {"document page 12", "document_page", 12, std::nullopt, std::nullopt,
         "0ada36e74fc221162302f80d475e8b685e51ea002998374510b625a027c54f69"},
        {"table cell without page", "table_cell", std::nullopt, "Table 3", "B7",
         "1ee46848f968517e17c2f0c3c82df64de6f97a680f6a3053d7accf97c1f4b688"},
        {"table cell on page 4", "table_cell", 4, "Table 3", "B7",
         "3a42daec202b8eee84136c2f853fb633cb52b1831f4a4b950ff9f05dbbefce29"},
        {"solidus and non-ASCII text", "spreadsheet_cell", std::nullopt, "财务报表/利润表", "收入/2023",
         "9434a11ed29584676b6f31f2e00fe4520ed700f5453ac8e9994e35ab3cbcdc1a"},
        {"quotation mark and reverse solidus", "record_field", std::nullopt, "say \"hi\" \\ there",
         std::nullopt, "9da5988ce177e6b044df4e483ad4dc570825a518bcc9765c34f3243d35da7986"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Contract::locatorSHA256(c.kind, c.page, c.table, c.cell, excerpt), c.digest);
    }
    EXPECT_EQ(Contract::locatorSHA256("table_cell", std::nullopt, "Table\n3", "B7", excerpt), std::nullopt);
}

// The cell bodies.

const char *const kConclusion = "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae";

struct CreateInput
{
    std::string code = "DD-LEGAL-01";
    std::string title = "Corporate approvals";
    std::string category = "legal";
    std::string status = "evidence_missing";
    std::string risk = "medium";
    std::string owner = "deal_counsel";
    std::optional<std::string> digest = kConclusion;

    [[nodiscard]] EnterpriseDueDiligenceCellCreate build() const
    {
        return {code, title, category, status, risk, owner, digest};
    }
};

/// True when building succeeds; a refusal must be the bad-URL error with its fixed text.
bool builds(const std::function<void()> &build)
{
    try {
        build();
        return true;
    } catch (const EnterpriseBadURLError &error) {
        EXPECT_EQ(error.description(), "请求内容无效，未发送。");
        return false;
    }
}

TEST(EnterpriseDueDiligenceCellCreate, RefusesValuesOutsideTheContract)
{
    struct Case
    {
        const char *label;
        std::function<void(CreateInput &)> change;
        bool accepted;
    };
    const Case cases[] = {
        {"as given", [](CreateInput &) {}, true},
        {"code of 1", [](CreateInput &in) { in.code = "D"; }, false},
        {"code of 2", [](CreateInput &in) { in.code = "DD"; }, true},
        {"code of 80", [](CreateInput &in) { in.code = repeated("d", 80); }, true},
        {"code of 81", [](CreateInput &in) { in.code = repeated("d", 81); }, false},
        {"code of two spaces", [](CreateInput &in) { in.code = "  "; }, true},
        {"title of 1", [](CreateInput &in) { in.title = "T"; }, false},
        {"title of 2", [](CreateInput &in) { in.title = "审批"; }, true},
        {"title of 300", [](CreateInput &in) { in.title = repeated("t", 300); }, true},
        {"title of 301", [](CreateInput &in) { in.title = repeated("t", 301); }, false},
        {"empty category and owner",
         [](CreateInput &in) {
             in.category.clear();
             in.owner.clear();
         },
         true},
        {"status in capitals", [](CreateInput &in) { in.status = "Evidence_missing"; }, false},
        {"risk outside the set", [](CreateInput &in) { in.risk = "severe"; }, false},
        {"upper-case digest", [](CreateInput &in) { in.digest = text::uppercased(kConclusion); }, false},
        {"digest of 63 digits", [](CreateInput &in) { in.digest = std::string(kConclusion).substr(1); },
         false},
        {"no digest", [](CreateInput &in) { in.digest.reset(); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        CreateInput input;
        c.change(input);
        EXPECT_EQ(builds([&] { (void)input.build(); }), c.accepted);
    }
}

TEST(EnterpriseDueDiligenceCellCreate, WritesItsValuesAsGivenAndLeavesAnAbsentDigestOut)
{
    EXPECT_EQ(CreateInput{}.build().encode(), nlohmann::json::parse(R"({"requirement_code": "DD-LEGAL-01",
        "requirement_title": "Corporate approvals", "requirement_category": "legal",
        "assessment_status": "evidence_missing", "risk_candidate": "medium", "owner_role_code": "deal_counsel",
        "conclusion_snapshot_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae"})"));
    CreateInput untrimmed;
    untrimmed.code = " DD ";
    untrimmed.digest.reset();
    const nlohmann::json body = untrimmed.build().encode();
    EXPECT_EQ(body.at("requirement_code"), " DD ");
    EXPECT_EQ(body.count("conclusion_snapshot_sha256"), 0U);
    EXPECT_EQ(body.size(), 6U);
}

// The cell.

using testing::globallegalfixtures::kCell;

TEST(EnterpriseDueDiligenceCellReassessment, TakesTheCellsVersionAndChecksItsValues)
{
    const EnterpriseDueDiligenceCell cell = EnterpriseDueDiligenceCell::decode(kCell);
    EXPECT_EQ(EnterpriseDueDiligenceCellReassessment(cell, "evidence_present", "low", "", std::nullopt, "RC")
                  .encode(),
              nlohmann::json::parse(R"({"expected_version": 7, "assessment_status": "evidence_present",
                  "risk_candidate": "low", "owner_role_code": "", "reason_code": "RC"})"));

    struct Case
    {
        const char *label;
        const char *status;
        const char *risk;
        std::optional<std::string> digest;
        std::string reason;
        bool accepted;
    };
    const Case cases[] = {
        {"reason code of 1", "unassessed", "low", std::nullopt, "R", false},
        {"reason code of 80", "unassessed", "low", std::nullopt, repeated("r", 80), true},
        {"reason code of 81", "unassessed", "low", std::nullopt, repeated("r", 81), false},
        {"status outside the set", "complete", "low", std::nullopt, "RC", false},
        {"risk in capitals", "unassessed", "LOW", std::nullopt, "RC", false},
        {"upper-case digest", "unassessed", "low", text::uppercased(kConclusion), "RC", false},
        {"digest", "unassessed", "low", kConclusion, "RC", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(builds([&] {
                      (void)EnterpriseDueDiligenceCellReassessment(cell, c.status, c.risk, "owner", c.digest,
                                                                   c.reason);
                  }),
                  c.accepted);
    }
}

void expectContractFailure(const nlohmann::json &json)
{
    try {
        (void)EnterpriseDueDiligenceCell::decode(json);
        ADD_FAILURE() << "decoded";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.kind(), DueDiligenceKind::DataCorrupted);
        EXPECT_EQ(error.codingPath().str(), "due_diligence_completed");
        EXPECT_EQ(error.debugDescription(), "F14 尽调单元格越过候选态或失败关闭边界");
    }
}

TEST(EnterpriseDueDiligenceCell, ReadsItsKeysStrictlyInOrder)
{
    const EnterpriseDueDiligenceCell cell = EnterpriseDueDiligenceCell::decode(kCell);
    EXPECT_EQ(cell.id, "3F2504E0-4F89-41D3-9A0C-0305E82C3301");
    EXPECT_EQ(cell.evidenceCount, 2);
    EXPECT_EQ(cell.version, 7);
    EXPECT_EQ(cell.latestProfessionalOutcome, "evidence_insufficient");
    EXPECT_TRUE(EnterpriseDueDiligenceCell::decode(withKey(kCell, "unknown_key", {{"any", 1}})) == cell);

    const char *const optionalKeys[] = {"conclusion_snapshot_sha256", "latest_professional_outcome"};
    for (const auto &item : kCell.items()) {
        const std::string &key = item.key();
        SCOPED_TRACE(key);
        if (std::find(std::begin(optionalKeys), std::end(optionalKeys), key) != std::end(optionalKeys)) {
            const EnterpriseDueDiligenceCell absent =
                EnterpriseDueDiligenceCell::decode(withoutKey(kCell, key));
            EXPECT_TRUE(absent == EnterpriseDueDiligenceCell::decode(withKey(kCell, key, nullptr)));
            EXPECT_FALSE(absent == cell);
        } else {
            testing::expectDecodingFailure<EnterpriseDueDiligenceCell>(withoutKey(kCell, key),
                                                                       DueDiligenceKind::KeyNotFound, key);
            testing::expectDecodingFailure<EnterpriseDueDiligenceCell>(withKey(kCell, key, nullptr),
                                                                       DueDiligenceKind::ValueNotFound, key);
        }
        testing::expectDecodingFailure<EnterpriseDueDiligenceCell>(
            withKey(kCell, key, testing::mistyped(item.value())), DueDiligenceKind::TypeMismatch, key);
    }
    // The first broken key in table order is the one reported.
    testing::expectDecodingFailure<EnterpriseDueDiligenceCell>(
        withoutKey(withoutKey(kCell, "updated_at"), "id"), DueDiligenceKind::KeyNotFound, "id");

    // Integers are read strictly: a fraction or an exponent is a type error, not the contract's.
    testing::expectDecodingFailure<EnterpriseDueDiligenceCell>(withKey(kCell, "version", 1.0),
                                                               DueDiligenceKind::TypeMismatch, "version");
    testing::expectDecodingFailure<EnterpriseDueDiligenceCell>(
        withKey(kCell, "evidence_count", nlohmann::json::parse("2e0")), DueDiligenceKind::TypeMismatch,
        "evidence_count");
}

TEST(EnterpriseDueDiligenceCell, AnythingBeyondTheCandidateStateFailsWithTheContractError)
{
    struct Case
    {
        const char *key;
        nlohmann::json value;
    };
    const Case refused[] = {
        {"professional_review_required", false},
        {"due_diligence_completed", true},
        {"legal_clearance_granted", true},
        {"version", 0},
        {"evidence_count", -1},
        {"id", "cell-7"},
        {"id", "3F2504E0-4F89-41D3-9A0C-0305E82C330"},
        {"id", "3F2504E0_4F89-41D3-9A0C-0305E82C3301"},
        {"assessment_status", "complete"},
        {"risk_candidate", "High"},
        {"conclusion_snapshot_sha256", "2C26B46B68FFC68FF99B453C1D30413413422D706483BFA0F98A5E886266E7AE"},
        {"latest_professional_outcome", "evidence_sufficient"},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
        expectContractFailure(withKey(kCell, c.key, c.value));
    }

    // At its place in a list, the whole list failing.
    try {
        (void)EnterpriseResponseDecoder<std::vector<EnterpriseDueDiligenceCell>>::decode(
            nlohmann::json::array({kCell, withKey(kCell, "version", 0)}));
        ADD_FAILURE() << "decoded";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.codingPath().str(), "[1].due_diligence_completed");
    }

    const Case accepted[] = {
        {"latest_professional_outcome", nullptr},
        {"id", "3f2504e0-4f89-41d3-9a0c-0305e82c3301"},
        {"evidence_count", 0},
        {"version", 1},
        {"enterprise_id", "not checked"},
    };
    for (const Case &c : accepted) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
        EXPECT_NO_THROW((void)EnterpriseDueDiligenceCell::decode(withKey(kCell, c.key, c.value)));
    }
}

} // namespace
} // namespace brannoway::duediligence_tests
