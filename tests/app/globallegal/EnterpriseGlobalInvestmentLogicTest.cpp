#include "Brannoway/errors/EnterpriseBadURLError.h"
#include "Calderwick/globallegal/investment/EnterpriseGlobalInvestmentRegister.h"
#include "Calderwick/globallegal/investment/F14CellMatrixModel.h"
#include "tests/app/globallegal/InvestmentTestRecords.h"

#include <gtest/gtest.h>

namespace calderwick::f14test {
namespace {

using brannoway::EnterpriseDueDiligenceCell;
namespace keys = f14matrix;

constexpr auto kTransaction = static_cast<std::size_t>(F14Kind::Transaction);
constexpr auto kDueDiligence = static_cast<std::size_t>(F14Kind::DueDiligence);
constexpr auto kApproval = static_cast<std::size_t>(F14Kind::Approval);
constexpr auto kClosing = static_cast<std::size_t>(F14Kind::Closing);

class InvestmentLogicTest : public ::testing::Test
{
protected:
    InMemoryRegister m_service;

    [[nodiscard]] std::shared_ptr<const RegisterDescription> description() const
    {
        return enterpriseGlobalInvestmentDescription(inMemoryInvestment(m_service));
    }

    [[nodiscard]] std::vector<RegisterRow> rows(std::size_t kind) const
    {
        return description()->kinds.at(kind).list("proj-1", {});
    }
};

TEST_F(InvestmentLogicTest, rowsShowEachKindsDetailLineStatusAndVersion)
{
    m_service.answers = {
        {"transactions", json::array({transaction("t1", {{"status", "review_required"}, {"version", 12}})})},
        {"reviews", json::array({review("r3", {{"status", "information_insufficient"}})})},
        {"approvals", json::array({approval("a1", {{"status", "inventory_only"}})})},
        {"closings", json::array({closing("c7")})}};
    const auto described = description();
    const RegisterRow deal = rows(kTransaction).front();
    EXPECT_EQ(deal.facts, "IT-t1 · acquisition · screening");
    EXPECT_EQ(deal.version, 12);
    EXPECT_EQ(described->statuses.labelOf(deal.statusCode), "待人工复核");
    const RegisterRow diligence = rows(kDueDiligence).front();
    EXPECT_EQ(diligence.facts, "DD-r3 · corporate · not_started");
    EXPECT_EQ(described->statuses.labelOf(diligence.statusCode), "信息不足");
    const RegisterRow plan = rows(kApproval).front();
    EXPECT_EQ(plan.facts, "AP-a1 · foreign_investment · unassessed");
    EXPECT_EQ(described->statuses.labelOf(plan.statusCode), "inventory_only");
    EXPECT_EQ(rows(kClosing).front().facts, "CP-c7 · closing · not_started");
    EXPECT_EQ(described->rows.versionNote, "仅记录/人工复核");
    // Only a review's row carries the matrix button.
    for (std::size_t kind = 0; kind < 4; ++kind)
        EXPECT_EQ(described->kinds[kind].rowExtraButton, kind == kDueDiligence ? "单元格证据矩阵" : "");
}

// Any one of the twelve flags raises the alarm, on every kind; none raises nothing.
TEST_F(InvestmentLogicTest, anyOneOfTheTwelveFlagsRaisesTheAlarm)
{
    for (const char *flag : kFlags) {
        m_service.answers = {{"transactions", json::array({transaction("t1", {{flag, true}})})},
                             {"reviews", json::array({review("r1", {{flag, true}})})},
                             {"approvals", json::array({approval("a1", {{flag, true}})})},
                             {"closings", json::array({closing("c1", {{flag, true}})})}};
        for (std::size_t kind = 0; kind < 4; ++kind)
            EXPECT_TRUE(rows(kind).front().alarm) << flag << " on kind " << kind;
    }
    m_service.answers = {{"closings", json::array({closing("c1")})}};
    EXPECT_FALSE(rows(kClosing).front().alarm);
}

TEST_F(InvestmentLogicTest, targetsNameTheKindAndTheRecord)
{
    m_service.answers = {{"reviews", json::array({review("r3", {{"title", "T"}})})},
                         {"closings", json::array({closing("c7", {{"title", "T"}})})},
                         {"revisions", json::array({revision(2, json::array({"a", "b"}))})}};
    const auto described = description();
    const RegisterRow plan = rows(kClosing).front();
    const RegisterHistoryTarget history = historyTarget(*described, kClosing, plan);
    EXPECT_EQ(history.id, "closing-c7");
    EXPECT_EQ(history.title, "T · 交割计划历史");
    EXPECT_EQ(history.load({}).front().changeTypes, (std::vector<std::string>{"a", "b"}));
    const RegisterRow diligence = rows(kDueDiligence).front();
    EXPECT_EQ(historyTarget(*described, kDueDiligence, diligence).id, "due-r3");
    EXPECT_EQ(historyTarget(*described, kDueDiligence, diligence).title, "T · 尽调历史");
    EXPECT_EQ(editorTarget(*described, kDueDiligence, &diligence).id, "due-r3");
    EXPECT_EQ(editorTarget(*described, kTransaction, nullptr).id, "transaction-new");
}

// Which of the matrix editor's fields show, by mode and by locator kind.
TEST(InvestmentMatrixLogicTest, theEditorShowsTheFieldsOfItsModeAndLocator)
{
    struct Case
    {
        std::string mode;
        std::string locator;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {"create",
         "table_cell",
         {"requirementCode", "requirementTitle", "category", "assessment", "risk", "ownerRole",
          "conclusionSHA"}},
        {"reassess", "table_cell", {"assessment", "risk", "ownerRole", "conclusionSHA", "reasonCode"}},
        {"evidence",
         "document_page",
         {"evidenceReference", "sourceVersion", "sourceURL", "evidenceSHA", "sourceLocatorKind", "pageNumber",
          "redactedExcerpt", "bindingPurpose"}},
        {"evidence",
         "table_cell",
         {"evidenceReference", "sourceVersion", "sourceURL", "evidenceSHA", "sourceLocatorKind", "pageNumber",
          "tableReference", "cellReference", "redactedExcerpt", "bindingPurpose"}},
        {"evidence",
         "spreadsheet_cell",
         {"evidenceReference", "sourceVersion", "sourceURL", "evidenceSHA", "sourceLocatorKind",
          "tableReference", "cellReference", "redactedExcerpt", "bindingPurpose"}},
        {"evidence",
         "record_field",
         {"evidenceReference", "sourceVersion", "sourceURL", "evidenceSHA", "sourceLocatorKind",
          "cellReference", "redactedExcerpt", "bindingPurpose"}},
    };
    const RegisterForm &form = f14CellMatrixForm();
    for (const Case &c : cases) {
        RegisterFormState state = form.defaults();
        state.set(keys::kMode, c.mode);
        state.set(keys::kSourceLocatorKind, c.locator);
        std::vector<std::string> shown;
        for (const RegisterField &field : form.sections.front().fields) {
            if (isFieldShown(field, RegisterEditorMode::Create, "", state))
                shown.push_back(field.key);
        }
        EXPECT_EQ(shown, c.shown) << c.mode << " " << c.locator;
    }
}

class InvestmentMatrixModelTest : public ::testing::Test
{
protected:
    InMemoryRegister m_service;
    F14CellMatrixModel m_model{{"r3", "T"}, true, inMemoryInvestment(m_service)};
    const EnterpriseDueDiligenceCell m_cell =
        EnterpriseDueDiligenceCell::decode(cell(kCellA, {{"conclusion_snapshot_sha256", kDigest}}));
};

// The editor's transitions: a row's operation takes the cell's candidate fields and keeps the
// rest; the source check resets the editor; a reset restores the candidate and evidence inputs
// and keeps the requirement, the owner role, the reason and the purpose.
TEST_F(InvestmentMatrixModelTest, selectAndResetMoveTheEditorAsTheStateTableSays)
{
    const RegisterFormState start = m_model.fields();
    EXPECT_EQ(m_model.mode(), "create");
    EXPECT_EQ(start.text(keys::kCategory), "corporate");
    EXPECT_EQ(start.text(keys::kOwnerRole), "transaction-counsel");
    EXPECT_EQ(start.text(keys::kReasonCode), "material-change");
    EXPECT_EQ(start.text(keys::kSourceLocatorKind), "table_cell");
    EXPECT_EQ(start.text(keys::kPageNumber), "1");
    EXPECT_EQ(start.text(keys::kBindingPurpose), "primary");

    m_model.fields().set(keys::kRequirementCode, "C9");
    m_model.fields().set(keys::kEvidenceReference, "EV-1");
    m_model.select(m_cell, "reassess");
    EXPECT_EQ(m_model.mode(), "reassess");
    EXPECT_EQ(m_model.selected(), m_cell);
    EXPECT_EQ(m_model.fields().text(keys::kAssessment), "evidence_missing");
    EXPECT_EQ(m_model.fields().text(keys::kRisk), "low");
    EXPECT_EQ(m_model.fields().text(keys::kOwnerRole), "deal_counsel");
    EXPECT_EQ(m_model.fields().text(keys::kConclusionSHA), kDigest);
    EXPECT_EQ(m_model.fields().text(keys::kRequirementCode), "C9");
    EXPECT_EQ(m_model.fields().text(keys::kEvidenceReference), "EV-1");

    m_model.select(m_cell, "evidence");
    EXPECT_EQ(m_model.mode(), "evidence");
    m_model.fields().set(keys::kSourceLocatorKind, "document_page");
    m_model.fields().set(keys::kPageNumber, "7");

    m_model.openSourceCheck(m_cell);
    EXPECT_EQ(m_model.sourceCheckCell(), m_cell);
    EXPECT_EQ(m_model.mode(), "create");
    EXPECT_FALSE(m_model.selected().has_value());
    for (const char *key : {keys::kAssessment, keys::kRisk})
        EXPECT_EQ(m_model.fields().text(key), "unassessed");
    for (const char *key : {keys::kConclusionSHA, keys::kEvidenceReference})
        EXPECT_EQ(m_model.fields().text(key), "");
    EXPECT_EQ(m_model.fields().text(keys::kSourceLocatorKind), "table_cell");
    EXPECT_EQ(m_model.fields().text(keys::kPageNumber), "1");
    EXPECT_EQ(m_model.fields().text(keys::kOwnerRole), "deal_counsel");
    EXPECT_EQ(m_model.fields().text(keys::kRequirementCode), "C9");

    // A row's operation closes the source check.
    m_model.select(m_cell, "reassess");
    EXPECT_FALSE(m_model.sourceCheckCell().has_value());
    m_model.resetEditor();
    EXPECT_EQ(m_model.mode(), "create");
}

// A body the records refuse is the error line: nothing is sent, the editor stays as it was and
// the matrix is not busy.
TEST_F(InvestmentMatrixModelTest, aRefusedBodySendsNothingAndKeepsTheEditor)
{
    struct Case
    {
        const char *name;
        std::string mode;
        std::vector<std::pair<std::string, std::string>> inputs;
    };
    const std::vector<Case> cases = {
        {"one-character code", "create", {{keys::kRequirementCode, "C"}, {keys::kRequirementTitle, "Title"}}},
        {"table cell without table",
         "evidence",
         {{keys::kEvidenceReference, "EV-1"},
          {keys::kSourceVersion, "v1"},
          {keys::kEvidenceSHA, kDigest},
          {keys::kCellReference, "B2"},
          {keys::kRedactedExcerpt, "摘录"}}},
        {"501-character excerpt",
         "evidence",
         {{keys::kEvidenceReference, "EV-1"},
          {keys::kSourceVersion, "v1"},
          {keys::kEvidenceSHA, kDigest},
          {keys::kSourceLocatorKind, "document_page"},
          {keys::kRedactedExcerpt, std::string(501, 'a')}}},
        {"excerpt starting with a space",
         "evidence",
         {{keys::kEvidenceReference, "EV-1"},
          {keys::kSourceVersion, "v1"},
          {keys::kEvidenceSHA, kDigest},
          {keys::kSourceLocatorKind, "document_page"},
          {keys::kRedactedExcerpt, " 摘录"}}},
        {"reason code of one character", "reassess", {{keys::kReasonCode, "m"}}},
    };
    for (const Case &c : cases) {
        F14CellMatrixModel model({"r3", "T"}, true, inMemoryInvestment(m_service));
        if (c.mode != "create")
            model.select(m_cell, c.mode);
        for (const auto &[key, value] : c.inputs)
            model.fields().set(key, value);
        const RegisterFormState typed = model.fields();
        model.submit();
        EXPECT_EQ(model.error(), std::string(brannoway::EnterpriseBadURLError::kText)) << c.name;
        EXPECT_FALSE(model.isLoading()) << c.name;
        EXPECT_EQ(model.fields(), typed) << c.name;
        EXPECT_EQ(model.mode(), c.mode) << c.name;
    }
    EXPECT_TRUE(m_service.sent->empty());
}

} // namespace
} // namespace calderwick::f14test
