/*
 * Tests the enterprise global investment register against an in-memory service. Each test fills
 * InMemoryRegister's answers, keyed by collection name, then builds the register description over
 * it. It then checks the rows, history and editor targets, forms, checks and request bodies that
 * the description produces. The F14CellMatrixModel tests drive the due-diligence cell matrix
 * editor through select, openSourceCheck, resetEditor and submit, and check its mode, fields,
 * error and busy flag. The editor tests share a fixture that seeds one record of each kind plus
 * two entities; a test that changes the answers calls describe() again before reading rows or
 * sending.
 */
#include "Brannoway/errors/EnterpriseBadURLError.h"
#include "Calderwick/globallegal/investment/EnterpriseGlobalInvestmentRegister.h"
#include "Calderwick/globallegal/investment/F14CellMatrixModel.h"
#include "tests/app/globallegal/InvestmentTestRecords.h"
#include "tests/app/globallegal/RegisterLogicTestSupport.h"

#include <gtest/gtest.h>

namespace calderwick::f14test {
namespace {

using brannoway::EnterpriseDueDiligenceCell;
namespace keys = f14matrix;

// These constants turn each F14Kind into an index into the description's kinds vector. The loops
// below that run from 0 to 3 visit these four indices, one per kind.
constexpr auto kTransaction = static_cast<std::size_t>(F14Kind::Transaction);
constexpr auto kDueDiligence = static_cast<std::size_t>(F14Kind::DueDiligence);
constexpr auto kApproval = static_cast<std::size_t>(F14Kind::Approval);
constexpr auto kClosing = static_cast<std::size_t>(F14Kind::Closing);

class InvestmentLogicTest : public ::testing::Test
{
protected:
    // Holds the answers the register reads and a log of what it sends; each test assigns answers
    // before calling description() or rows().
    InMemoryRegister m_service;

    // Builds a new description on every call, so answers changed after one call are seen by the
    // next one.
    [[nodiscard]] std::shared_ptr<const RegisterDescription> description() const
    {
        return enterpriseGlobalInvestmentDescription(inMemoryInvestment(m_service));
    }

    [[nodiscard]] std::vector<RegisterRow> rows(std::size_t kind) const
    {
        // Lists project "proj-1" with an empty query; at() throws if kind is not a valid index
        // into the four kinds.
        return description()->kinds.at(kind).list("proj-1", {});
    }
};

TEST_F(InvestmentLogicTest, rowsShowEachKindsDetailLineStatusAndVersion)
{
    // One record per collection. Only the transaction overrides its status and version, so its row
    // must report version 12, while the other records keep whatever the record helpers give them.
    m_service.answers = {
        {"transactions", json::array({transaction("t1", {{"status", "review_required"}, {"version", 12}})})},
        {"reviews", json::array({review("r3", {{"status", "information_insufficient"}})})},
        {"approvals", json::array({approval("a1", {{"status", "inventory_only"}})})},
        {"closings", json::array({closing("c7")})}};
    const auto described = description();
    const RegisterRow deal = rows(kTransaction).front();
    // The facts line joins the reference (kind prefix plus record id, here "IT-t1") and two detail
    // values with " · ".
    EXPECT_EQ(deal.facts, "IT-t1 · acquisition · screening");
    EXPECT_EQ(deal.version, 12);
    EXPECT_EQ(described->statuses.labelOf(deal.statusCode), "待人工复核");
    const RegisterRow diligence = rows(kDueDiligence).front();
    EXPECT_EQ(diligence.facts, "DD-r3 · corporate · not_started");
    EXPECT_EQ(described->statuses.labelOf(diligence.statusCode), "信息不足");
    const RegisterRow plan = rows(kApproval).front();
    EXPECT_EQ(plan.facts, "AP-a1 · foreign_investment · unassessed");
    // Unlike the two codes above, which map to labels, the test expects labelOf to hand back
    // "inventory_only" unchanged.
    EXPECT_EQ(described->statuses.labelOf(plan.statusCode), "inventory_only");
    EXPECT_EQ(rows(kClosing).front().facts, "CP-c7 · closing · not_started");
    // versionNote belongs to the description's row settings as a whole, not to any one kind.
    EXPECT_EQ(described->rows.versionNote, "仅记录/人工复核");
    // Only a review's row carries the matrix button.
    for (std::size_t kind = 0; kind < 4; ++kind)
        EXPECT_EQ(described->kinds[kind].rowExtraButton, kind == kDueDiligence ? "单元格证据矩阵" : "");
}

// Any one of the twelve flags raises the alarm, on every kind; none raises nothing.
TEST_F(InvestmentLogicTest, anyOneOfTheTwelveFlagsRaisesTheAlarm)
{
    // For each flag in kFlags, every collection gets a record with just that flag set, and the row
    // of every kind must raise the alarm.
    for (const char *flag : kFlags) {
        m_service.answers = {{"transactions", json::array({transaction("t1", {{flag, true}})})},
                             {"reviews", json::array({review("r1", {{flag, true}})})},
                             {"approvals", json::array({approval("a1", {{flag, true}})})},
                             {"closings", json::array({closing("c1", {{flag, true}})})}};
        for (std::size_t kind = 0; kind < 4; ++kind)
            EXPECT_TRUE(rows(kind).front().alarm) << flag << " on kind " << kind;
    }
    // Only closings are answered here, with no flag set, so only the closing row is read and it
    // must stay quiet.
    m_service.answers = {{"closings", json::array({closing("c1")})}};
    EXPECT_FALSE(rows(kClosing).front().alarm);
}

TEST_F(InvestmentLogicTest, targetsNameTheKindAndTheRecord)
{
    // The revisions answer feeds the history loader: one revision built from 2 and the change
    // types "a" and "b".
    m_service.answers = {{"reviews", json::array({review("r3", {{"title", "T"}})})},
                         {"closings", json::array({closing("c7", {{"title", "T"}})})},
                         {"revisions", json::array({revision(2, json::array({"a", "b"}))})}};
    const auto described = description();
    const RegisterRow plan = rows(kClosing).front();
    // The history target's id is a kind prefix plus the record id ("closing-c7"). Its title is the
    // record title, " · ", then the kind's history suffix.
    const RegisterHistoryTarget history = historyTarget(*described, kClosing, plan);
    EXPECT_EQ(history.id, "closing-c7");
    EXPECT_EQ(history.title, "T · 交割计划历史");
    // load({}) returns the revisions, and the first one's change types come back in the order
    // given.
    EXPECT_EQ(history.load({}).front().changeTypes, (std::vector<std::string>{"a", "b"}));
    const RegisterRow diligence = rows(kDueDiligence).front();
    EXPECT_EQ(historyTarget(*described, kDueDiligence, diligence).id, "due-r3");
    EXPECT_EQ(historyTarget(*described, kDueDiligence, diligence).title, "T · 尽调历史");
    // The editor target for an existing row uses the same id as its history target ("due-r3").
    EXPECT_EQ(editorTarget(*described, kDueDiligence, &diligence).id, "due-r3");
    // With no row, the editor target id ends in "new" in place of a record id.
    EXPECT_EQ(editorTarget(*described, kTransaction, nullptr).id, "transaction-new");
}

// Which of the matrix editor's fields show, by mode and by locator kind.
TEST(InvestmentMatrixLogicTest, theEditorShowsTheFieldsOfItsModeAndLocator)
{
    // A case lists, in form order, the field keys the matrix editor shows for one mode and one
    // source locator kind.
    struct Case
    {
        std::string mode;
        std::string locator;
        std::vector<std::string> shown;
    };
    // In evidence mode only the locator fields change. pageNumber shows for document_page and
    // table_cell. tableReference shows for table_cell and spreadsheet_cell. cellReference shows
    // for every locator except document_page.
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
        // Each case starts from the defaults, so mode and locator values from the previous case
        // cannot leak in.
        RegisterFormState state = form.defaults();
        state.set(keys::kMode, c.mode);
        state.set(keys::kSourceLocatorKind, c.locator);
        std::vector<std::string> shown;
        for (const RegisterField &field : form.sections.front().fields) {
            // The editor mode is always Create and the kind key empty here. The reassess case
            // still shows reassess fields, so visibility in this form follows the kMode value held
            // in the state.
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
    // Declared after m_service because members initialise in declaration order, and the model is
    // built from the service.
    F14CellMatrixModel m_model{{"r3", "T"}, true, inMemoryInvestment(m_service)};
    // The cell's conclusion snapshot digest is kDigest, which select must later copy into
    // kConclusionSHA.
    const EnterpriseDueDiligenceCell m_cell =
        EnterpriseDueDiligenceCell::decode(cell(kCellA, {{"conclusion_snapshot_sha256", kDigest}}));
};

// The editor's transitions: a row's operation takes the cell's candidate fields and keeps the
// rest; the source check resets the editor; a reset restores the candidate and evidence inputs
// and keeps the requirement, the owner role, the reason and the purpose.
TEST_F(InvestmentMatrixModelTest, selectAndResetMoveTheEditorAsTheStateTableSays)
{
    // Copied by value, so the edits below do not change these starting values.
    const RegisterFormState start = m_model.fields();
    EXPECT_EQ(m_model.mode(), "create");
    EXPECT_EQ(start.text(keys::kCategory), "corporate");
    EXPECT_EQ(start.text(keys::kOwnerRole), "transaction-counsel");
    EXPECT_EQ(start.text(keys::kReasonCode), "material-change");
    EXPECT_EQ(start.text(keys::kSourceLocatorKind), "table_cell");
    EXPECT_EQ(start.text(keys::kPageNumber), "1");
    EXPECT_EQ(start.text(keys::kBindingPurpose), "primary");

    // fields() gives access to the model's own state: later reads see "C9" and "EV-1".
    m_model.fields().set(keys::kRequirementCode, "C9");
    m_model.fields().set(keys::kEvidenceReference, "EV-1");
    // Selecting a row for reassessment copies the cell's assessment, risk, owner role and
    // conclusion digest into the editor. The typed requirement code and evidence reference stay
    // untouched.
    m_model.select(m_cell, "reassess");
    EXPECT_EQ(m_model.mode(), "reassess");
    EXPECT_EQ(m_model.selected(), m_cell);
    EXPECT_EQ(m_model.fields().text(keys::kAssessment), "evidence_missing");
    EXPECT_EQ(m_model.fields().text(keys::kRisk), "low");
    // The cell's owner role replaces the default "transaction-counsel" seen at the start.
    EXPECT_EQ(m_model.fields().text(keys::kOwnerRole), "deal_counsel");
    EXPECT_EQ(m_model.fields().text(keys::kConclusionSHA), kDigest);
    EXPECT_EQ(m_model.fields().text(keys::kRequirementCode), "C9");
    EXPECT_EQ(m_model.fields().text(keys::kEvidenceReference), "EV-1");

    m_model.select(m_cell, "evidence");
    EXPECT_EQ(m_model.mode(), "evidence");
    m_model.fields().set(keys::kSourceLocatorKind, "document_page");
    m_model.fields().set(keys::kPageNumber, "7");

    // Opening the source check records the cell, returns the editor to create mode and clears the
    // selection. It also resets the candidate fields and evidence inputs: assessment and risk go
    // back to "unassessed", the digest and evidence reference are emptied, and the locator and
    // page return to their defaults.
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
    // The owner role copied from the cell survives the source check, as does the typed requirement
    // code.
    EXPECT_EQ(m_model.fields().text(keys::kOwnerRole), "deal_counsel");
    EXPECT_EQ(m_model.fields().text(keys::kRequirementCode), "C9");

    // A row's operation closes the source check.
    m_model.select(m_cell, "reassess");
    // Any row operation closes an open source check.
    EXPECT_FALSE(m_model.sourceCheckCell().has_value());
    // resetEditor always leaves the editor in create mode, even from reassess.
    m_model.resetEditor();
    EXPECT_EQ(m_model.mode(), "create");
}

// A body the records refuse is the error line: nothing is sent, the editor stays as it was and
// the matrix is not busy.
TEST_F(InvestmentMatrixModelTest, aRefusedBodySendsNothingAndKeepsTheEditor)
{
    // Each case holds input the records layer refuses before anything is sent: a mode and the
    // fields typed on top of that mode's state.
    struct Case
    {
        const char *name;
        std::string mode;
        std::vector<std::pair<std::string, std::string>> inputs;
    };
    // The table cell case keeps the default locator, table_cell, but gives only a cell reference.
    // The excerpt cases show that both length and a leading space are refused.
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
        // A new model for each case keeps one case's error and fields out of the next. All of them
        // share m_service, so its sent log gathers any request.
        F14CellMatrixModel model({"r3", "T"}, true, inMemoryInvestment(m_service));
        if (c.mode != "create")
            model.select(m_cell, c.mode);
        for (const auto &[key, value] : c.inputs)
            model.fields().set(key, value);
        // A snapshot of the typed state, compared after submit to show the refusal leaves the
        // editor unchanged.
        const RegisterFormState typed = model.fields();
        model.submit();
        // Every refusal reports the same text, EnterpriseBadURLError::kText, whichever field
        // failed.
        EXPECT_EQ(model.error(), std::string(brannoway::EnterpriseBadURLError::kText)) << c.name;
        EXPECT_FALSE(model.isLoading()) << c.name;
        EXPECT_EQ(model.fields(), typed) << c.name;
        EXPECT_EQ(model.mode(), c.mode) << c.name;
    }
    // Checked once after all cases: no case may have reached the service.
    EXPECT_TRUE(m_service.sent->empty());
}

/// The editor of each kind over a register holding transaction t1, review r3, approval a1,
/// closing plan c7 and entities e1 and e2.
class InvestmentEditorLogicTest : public registertest::RegisterLogicTest
{
protected:
    InMemoryRegister m_service;

    void SetUp() override
    {
        // Transaction t1 has three country codes, type carve_out and version 4, and closing c7 has
        // version 6. Those versions come back as expected_version in reassessment bodies. Entities
        // e1 and e2 are the only valid buyer and target choices.
        m_service.answers = {
            {"transactions", json::array({transaction("t1", {{"target_country_codes", {"CN", "US", "DE"}},
                                                             {"transaction_type", "carve_out"},
                                                             {"version", 4}})})},
            {"reviews", json::array({review("r3")})},
            {"approvals", json::array({approval("a1")})},
            {"closings", json::array({closing("c7", {{"version", 6}})})},
            {"entities", json::array({entity("e1"), entity("e2")})}};
        describe();
    }

    void describe()
    {
        m_description = enterpriseGlobalInvestmentDescription(inMemoryInvestment(m_service));
        // Stores the new description and the service's sent log in the base fixture's members,
        // which its helpers (row, kind, typed, stops, send) read.
        m_sent = m_service.sent;
    }

    /// What each kind needs to pass every check, typed into its starting state.
    static registertest::Edits valid(std::size_t kind)
    {
        // Shared inputs for every kind: a reference, a title and a lower-case jurisdiction. They
        // are followed by the inputs each kind's own check requires.
        registertest::Edits edits = {{"reference", "ref-1"}, {"title", "摘要"}, {"jurisdiction", "cn"}};
        // own is indexed by kind, so its entries must follow the order of the kind constants:
        // transaction, due diligence, approval, closing.
        const registertest::Edits own[] = {
            {{"buyerID", "e1"}, {"targetSHA", kDigest}, {"industry", "manufacturing"}},
            {{"transactionID", "t1"},
             {"scopeSHA", kDigest},
             {"questionsSHA", kDigest},
             {"redFlagsSHA", kDigest}},
            {{"transactionID", "t1"}, {"authorityCategory", "investment_screening"}},
            {{"transactionID", "t1"}, {"ownerRole", "deal-counsel"}, {"prerequisiteSHA", kDigest}},
        };
        edits.insert(edits.end(), own[kind].begin(), own[kind].end());
        return edits;
    }

    [[nodiscard]] RegisterFormState populated(std::size_t index) const
    {
        // Starts from the form defaults and then overlays the record that row(index) returns, as a
        // reassessment would.
        RegisterFormState state = kind(index).form.defaults();
        kind(index).populate(row(index), state);
        return state;
    }
};

// Each kind's form: its section, its defaults, the pickers starting on "请选择", the identity
// fields of create mode and the reason of a reassessment.
TEST_F(InvestmentEditorLogicTest, eachKindsFormShowsItsFieldsAndDefaults)
{
    struct Case
    {
        std::size_t kind;
        const char *section;
        std::vector<std::pair<std::string, std::string>> defaults;
    };
    const Case cases[] = {
        {kTransaction,
         "投资交易",
         {{"buyerID", ""}, {"transactionType", "acquisition"}, {"stage", "screening"}, {"currency", "USD"}}},
        {kDueDiligence,
         "交易尽调",
         {{"transactionID", ""},
          {"workstream", "corporate"},
          {"riskTier", "unassessed"},
          {"remediation", "none"},
          {"reviewStatus", "not_started"}}},
        {kApproval,
         "监管审批计划",
         {{"approvalType", "foreign_investment"}, {"conditionCategory", "pre_closing"}}},
        {kClosing, "签约/交割计划", {{"planType", "closing"}, {"milestone", "regulatory_approval"}}},
    };
    for (const Case &c : cases) {
        const RegisterForm &form = kind(c.kind).form;
        const RegisterFormState state = form.defaults();
        // Section 1 holds the identity fields, section 2 the kind's own fields and section 3 the
        // shared rules and evidence fields.
        EXPECT_EQ(form.sections.at(2).header, c.section);
        EXPECT_EQ(form.sections.at(3).header, "规则与证据");
        for (const auto &[key, value] : c.defaults)
            EXPECT_EQ(state.text(key), value) << c.section << " " << key;
        std::vector<std::string> created;
        std::vector<std::string> reassessed;
        // In create mode, section 1 must show only the kind's reference label and the title. In
        // reassess mode it must show only the reassessment reason.
        for (const RegisterField &field : form.sections.at(1).fields) {
            if (isFieldShown(field, RegisterEditorMode::Create, kind(c.kind).key, state))
                created.push_back(field.label);
            if (isFieldShown(field, RegisterEditorMode::Reassess, kind(c.kind).key, state))
                reassessed.push_back(field.label);
        }
        EXPECT_EQ(created, (std::vector<std::string>{kind(c.kind).referenceLabel, "标题（仅摘要）"}));
        EXPECT_EQ(reassessed, std::vector<std::string>{"复评原因"});
        // Every link picker in the kind's own section must start on the same empty prompt rather
        // than on a record.
        for (const RegisterField &field : form.sections.at(2).fields) {
            if (field.type == RegisterFieldType::LinkPicker) {
                EXPECT_EQ(field.emptyOption, std::optional<std::string>("请选择"));
            }
        }
    }
    EXPECT_EQ(kind(kDueDiligence).referenceLabel, "尽调编号");
    // Link options come from the seeded records: the one transaction is labelled with its
    // reference, and the entities list starts with e1.
    EXPECT_EQ(links("transaction"), (std::vector<RegisterLink>{{"t1", "IT-t1 · 交易 t1"}}));
    EXPECT_EQ(links("entities").front().label, "E-e1 · 实体 e1");
}

// A reassessment starts from the record: lists joined with ",", an absent optional empty, an
// off-list code kept, the first rule source and evidence item, and an empty reason.
TEST_F(InvestmentEditorLogicTest, populationCopiesTheRecordAsStored)
{
    // Two rule sources and two evidence items. Population takes only the first of each into the
    // form.
    const json sources = json::array({{{"source_id", "odi"}, {"rule_version", "2017.1"}},
                                      {{"source_id", "second"}, {"rule_version", "2"}}});
    const json evidence = json::array(
        {{{"sha256", kDigest}, {"reviewer_id", "rev-1"}}, {{"sha256", kDigest}, {"evidence_id", "ev-2"}}});
    m_service.answers["transactions"] =
        json::array({transaction("t1", {{"target_country_codes", {"CN", "US", "DE"}},
                                        {"transaction_type", "carve_out"},
                                        {"rule_pack_id", "pack-1"},
                                        {"rule_source_references", sources},
                                        {"evidence_references", evidence}})});
    describe();
    const RegisterFormState deal = populated(kTransaction);
    // Country codes are joined with "," in stored order, with no sorting or de-duplication.
    EXPECT_EQ(deal.text("countryCodes"), "CN,US,DE");
    EXPECT_EQ(deal.text("transactionType"), "carve_out");
    // Optional fields the record lacks, such as targetID and dataRoomSHA, populate as empty
    // strings.
    EXPECT_EQ(deal.text("targetID"), "");
    EXPECT_EQ(deal.text("dataRoomSHA"), "");
    EXPECT_EQ(deal.text("reference"), "IT-t1");
    // The reason always starts empty, so each reassessment needs a new one.
    EXPECT_EQ(deal.text("reason"), "");
    EXPECT_EQ(deal.text("jurisdiction"), "CN");
    EXPECT_EQ(deal.text("packID"), "pack-1");
    EXPECT_EQ(deal.text("sourceID"), "odi");
    EXPECT_EQ(deal.text("sourceRuleVersion"), "2017.1");
    EXPECT_EQ(deal.text("evidenceSHA"), kDigest);
    EXPECT_EQ(deal.text("reviewerID"), "rev-1");
    // Empty because the first evidence item has no evidence_id, even though the second item has
    // "ev-2".
    EXPECT_EQ(deal.text("evidenceID"), "");

    // The closing record has no rule sources, so sourceID is empty. Its transaction link populates
    // as "t1".
    const RegisterFormState plan = populated(kClosing);
    EXPECT_EQ(plan.text("ownerRole"), "deal-counsel");
    EXPECT_EQ(plan.text("completionSHA"), "");
    EXPECT_EQ(plan.text("sourceID"), "");
    EXPECT_EQ(plan.text("transactionID"), "t1");
}

// The checks before the busy flag in their order: each row fails with its message alone.
TEST_F(InvestmentEditorLogicTest, theChecksRefuseInTheirOrder)
{
    // The four messages of the checks that run before the busy flag, in the order the checks run.
    const std::string controlled = "受控字段、规则来源版本或 HTTPS 不符合约束。";
    const std::string identity = "请补齐编号、摘要或复评原因。";
    const std::string digest = "摘要必须为 64 位 SHA-256。";
    const std::string links = "只能选择当前项目真实且互不冲突的实体/交易。";
    struct Case
    {
        const char *name;
        std::size_t kind;
        bool reassess;
        registertest::Edits edits;
        std::optional<std::string> message;
    };
    // Each case changes one thing from the valid inputs, so the expected message shows which check
    // fails first. Forbidden words count even inside another word ("dubois"). A title hidden in
    // reassess mode is not checked. A trimmed two-character reason is too short. A digest field
    // the kind does not show is still checked. An approval id is no valid transaction.
    const std::vector<Case> cases = {
        {"valid", kTransaction, false, {}, std::nullopt},
        {"token in the title", kTransaction, false, {{"title", "Token 摘要"}}, controlled},
        {"ubo inside a word", kApproval, false, {{"authorityCategory", "dubois"}}, controlled},
        {"股东 in the industry", kTransaction, false, {{"industry", "股东结构"}}, controlled},
        {"a link in the pack", kClosing, false, {{"packID", "https://x"}}, controlled},
        {"no jurisdiction", kDueDiligence, false, {{"jurisdiction", "  "}}, controlled},
        {"an http source",
         kTransaction,
         false,
         {{"sourceID", "s"}, {"sourceRuleVersion", "1"}, {"sourceURL", "http://x"}},
         controlled},
        {"a user in the evidence link",
         kTransaction,
         false,
         {{"evidenceURL", "https://u@x.test"}},
         controlled},
        {"a source without version", kTransaction, false, {{"sourceID", "s"}}, controlled},
        {"a hidden title with password, reassessing",
         kTransaction,
         true,
         {{"title", "password"}, {"reason", "新的原因"}},
         std::nullopt},
        {"a short reason", kClosing, true, {{"reason", "  ab  "}}, identity},
        {"no title", kApproval, false, {{"title", " "}}, identity},
        {"a 63-digit digest", kTransaction, false, {{"targetSHA", kDigest.substr(1)}}, digest},
        {"a hidden digest", kApproval, false, {{"dataRoomSHA", "abc"}}, digest},
        {"a buyer not listed", kTransaction, false, {{"buyerID", "e9"}}, links},
        {"target equal to buyer", kTransaction, false, {{"targetID", "e1"}}, links},
        {"a transaction of another list", kClosing, false, {{"transactionID", "a1"}}, links},
    };
    for (const Case &c : cases) {
        const RegisterRow record = row(c.kind);
        // typed applies the valid inputs first and the case's edits on top, so an edit overrides a
        // valid value under the same key.
        const RegisterFormState state = typed(c.kind, valid(c.kind), c.edits);
        // A record pointer selects reassess mode and nullptr selects create. .first is the result
        // of the checks that run before the busy flag.
        EXPECT_EQ(stops(c.kind, state, c.reassess ? &record : nullptr).first, c.message) << c.name;
    }
    // No check, passing or failing, sends a request by itself.
    EXPECT_TRUE(m_sent->empty());
}

// The kind's own check runs after the busy flag, with the kind's message.
TEST_F(InvestmentEditorLogicTest, eachKindChecksItsOwnFacts)
{
    struct Case
    {
        std::size_t kind;
        registertest::Edits edits;
        const char *message;
    };
    const Case cases[] = {
        {kTransaction, {{"currency", "usd"}}, "请选择真实买方、填写目标主体 SHA、行业和三位币种代码。"},
        {kTransaction, {{"buyerID", ""}}, "请选择真实买方、填写目标主体 SHA、行业和三位币种代码。"},
        {kDueDiligence, {{"questionsSHA", ""}}, "请选择真实交易并补齐三项 SHA。"},
        {kApproval, {{"authorityCategory", ""}}, "请选择真实交易并填写主管机关分类。"},
        {kClosing, {{"prerequisiteSHA", ""}}, "请选择真实交易并填写负责角色和前置条件 SHA。"},
    };
    for (const Case &c : cases) {
        // A case passes every check before the busy flag (before is nullopt) and fails only the
        // kind's own check (after).
        const auto [before, after] = stops(c.kind, typed(c.kind, valid(c.kind), c.edits), nullptr);
        EXPECT_EQ(before, std::nullopt) << c.message;
        EXPECT_EQ(after, std::optional<std::string>(c.message));
    }
    // Currency is trimmed before the three-letter check, so " EUR " passes where "usd" fails.
    EXPECT_EQ(stops(kTransaction, typed(kTransaction, valid(kTransaction), {{"currency", " EUR "}}), nullptr)
                  .second,
              std::nullopt);
}

// The bodies of each kind in both modes, as the actions receive them.
TEST_F(InvestmentEditorLogicTest, eachKindSendsItsBodyInBothModes)
{
    // Digests typed in upper case, with or without surrounding spaces, are expected in the body
    // trimmed and lower-cased.
    const std::string upper(64, 'A');
    const std::string lower(64, 'a');
    // Every body carries the jurisdiction upper-cased from the typed "cn", and empty reference
    // arrays because the valid inputs set no rule source and no digest-bearing evidence.
    const json rule = {{"jurisdiction_code", "CN"},
                       {"rule_source_references", json::array()},
                       {"evidence_references", json::array()}};
    struct Case
    {
        std::size_t kind;
        registertest::Edits edits;
        const char *create;
        const char *reassess;
        std::string recordID;
        std::int64_t version;
        json facts;
    };
    // Code lists are upper-cased, de-duplicated and sorted: " de,FR,de " becomes ["DE","FR"] and
    // "de,AT" becomes ["AT","DE"]. Dates and currency are trimmed. The closing's evidence id and
    // reviewer id send no evidence item because no digest was given.
    const Case cases[] = {
        {kTransaction,
         {{"targetSHA", upper},
          {"dataRoomSHA", " " + upper + " "},
          {"countryCodes", " de,FR,de "},
          {"currency", " USD"}},
         "createTransaction",
         "reassessTransaction",
         "t1",
         4,
         {{"buyer_entity_profile_id", "e1"},
          {"target_entity_subject_sha256", lower},
          {"transaction_type", "acquisition"},
          {"target_country_codes", {"DE", "FR"}},
          {"industry_category", "manufacturing"},
          {"transaction_stage", "screening"},
          {"consideration_band", "undisclosed"},
          {"currency_code", "USD"},
          {"funding_source_category", "unassessed"},
          {"data_room_index_sha256", lower}}},
        {kDueDiligence,
         {},
         "createDueDiligence",
         "reassessDueDiligence",
         "r3",
         1,
         {{"investment_transaction_id", "t1"},
          {"workstream", "corporate"},
          {"risk_tier_candidate", "unassessed"},
          {"scope_snapshot_sha256", kDigest},
          {"question_list_sha256", kDigest},
          {"red_flag_summary_sha256", kDigest},
          {"remediation_category", "none"},
          {"review_status", "not_started"}}},
        {kApproval,
         {{"approvalJurisdictions", "de,AT"}, {"filingDeadline", " 2026-03-01 "}},
         "createApproval",
         "reassessApproval",
         "a1",
         1,
         {{"investment_transaction_id", "t1"},
          {"approval_type", "foreign_investment"},
          {"jurisdiction_codes", {"AT", "DE"}},
          {"trigger_status", "unassessed"},
          {"authority_category", "investment_screening"},
          {"filing_deadline", "2026-03-01"},
          {"condition_category", "pre_closing"}}},
        {kClosing,
         {{"evidenceID", "ev-1"}, {"reviewerID", "rev-1"}},
         "createClosing",
         "reassessClosing",
         "c7",
         6,
         {{"investment_transaction_id", "t1"},
          {"plan_type", "closing"},
          {"milestone_category", "regulatory_approval"},
          {"owner_role_code", "deal-counsel"},
          {"prerequisite_sha256", kDigest},
          {"progress_status", "not_started"}}},
    };
    for (const Case &c : cases) {
        const RegisterFormState state = typed(c.kind, valid(c.kind), c.edits);
        json expected = c.facts;
        expected.update(rule);
        json created = expected;
        // The create body's reference key differs by kind: transactions and reviews each have
        // their own key, and both plan kinds share "plan_reference".
        const std::string referenceKey = c.kind == kTransaction    ? "transaction_reference"
                                         : c.kind == kDueDiligence ? "review_reference"
                                                                   : "plan_reference";
        // Create bodies add the reference, upper-cased from "ref-1" to "REF-1", and the title.
        // Reassessment bodies carry neither.
        created.update({{referenceKey, "REF-1"}, {"title", "摘要"}});
        // Create actions address the project "proj-1". Reassessment actions address the record id.
        const Sent create = send(c.kind, state);
        EXPECT_EQ(create.action, c.create);
        EXPECT_EQ(create.id, "proj-1");
        EXPECT_EQ(create.body, created) << c.create;

        const RegisterRow record = row(c.kind);
        RegisterFormState reassessing = state;
        reassessing.set("reason", " 重大变化 ");
        json reassessed = expected;
        // A reassessment adds the record's version as expected_version (4 for t1, 6 for c7, 1
        // otherwise) and the trimmed reason.
        reassessed.update({{"expected_version", c.version}, {"reassessment_reason", "重大变化"}});
        const Sent reassess = send(c.kind, reassessing, &record);
        EXPECT_EQ(reassess.action, c.reassess);
        EXPECT_EQ(reassess.id, c.recordID);
        EXPECT_EQ(reassess.body, reassessed) << c.reassess;
    }
}

// Code lists: upper-cased first, then repeats dropped, sorted and capped at 50; a reassessment
// sends back the record's further references after the form's.
TEST_F(InvestmentEditorLogicTest, codeListsAndFurtherReferencesAreSentAsChecked)
{
    // Builds 60 distinct two-letter codes: AA–AZ, BA–BZ, CA–CH. After sorting and capping at 50,
    // AA–AZ (26) and BA–BX (24) remain. Index 49 gives 'A'+49/26 = 'B' and 'A'+49%26 = 'X', hence
    // "BX" last.
    std::string sixty;
    for (int index = 0; index < 60; ++index)
        sixty += (index == 0 ? "" : ",") + std::string(1, static_cast<char>('A' + index / 26)) +
                 static_cast<char>('A' + index % 26);
    const json sent =
        send(kTransaction, typed(kTransaction, valid(kTransaction), {{"countryCodes", sixty}})).body;
    EXPECT_EQ(sent.at("target_country_codes").size(), 50u);
    EXPECT_EQ(sent.at("target_country_codes").front(), "AA");
    EXPECT_EQ(sent.at("target_country_codes").back(), "BX");

    // A review with two rule sources and two evidence items. Population puts only the first of
    // each into the form, and the reassessment body must still send both.
    m_service.answers["reviews"] = json::array({review(
        "r3",
        {{"rule_source_references",
          {{{"source_id", "odi"}, {"rule_version", "1"}}, {{"source_id", "second"}, {"rule_version", "2"}}}},
         {"evidence_references", {{{"sha256", kDigest}}, {{"sha256", kDigest}, {"evidence_id", "ev-2"}}}}})});
    describe();
    const RegisterRow record = row(kDueDiligence);
    RegisterFormState state = populated(kDueDiligence);
    state.set("reason", "复评原因");
    // The body lists the form's source and evidence item first, then the record's further ones, so
    // index 1 holds "second" and "ev-2".
    const json body = send(kDueDiligence, state, &record).body;
    EXPECT_EQ(body.at("rule_source_references").size(), 2u);
    EXPECT_EQ(body.at("rule_source_references").at(1).at("source_id"), "second");
    EXPECT_EQ(body.at("evidence_references").at(1).at("evidence_id"), "ev-2");
    // Without a digest no evidence item is sent, whatever its other fields hold.
    const json bare = send(kClosing, typed(kClosing, valid(kClosing), {{"evidenceID", "ev-1"}})).body;
    // The evidence id alone produces an empty evidence list, not an item without a digest.
    EXPECT_EQ(bare.at("evidence_references"), json::array());
}

} // namespace
} // namespace calderwick::f14test
