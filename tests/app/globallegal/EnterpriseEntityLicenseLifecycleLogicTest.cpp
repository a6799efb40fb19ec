/*
 * Tests the pure logic behind the overseas-entity and licence lifecycle screens: status labels,
 * list-row contents, create and transition form checks, and the JSON bodies built from typed form
 * state. The last test covers the sheets that route those bodies to action closures. Records are
 * decoded from fixtures after a JSON merge patch. Form state is built by typing values over a
 * form's defaults. Most tests run a table of cases in a loop and stream each case's name, so a
 * failure identifies its row.
 */
#include "Calderwick/globallegal/lifecycle/EnterpriseEntityLicenseLifecycle.h"
#include "Calderwick/globallegal/lifecycle/LifecycleTransitionForm.h"
#include "tests/core/globallegal/GlobalLegalFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace calderwick {
namespace entitylicensetest {

using brannoway::EnterpriseGlobalEntity;
using brannoway::EnterpriseGlobalLicense;
using nlohmann::json;
namespace fixtures = brannoway::testing::globallegalfixtures;
namespace keys = entitylicense;

// Upper-case hex digest that the tests expect to be sent as `kLower`, so it checks that digests
// are trimmed and lower-cased before they are validated and sent.
const std::string kUpper = "9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08";
const std::string kLower = fixtures::kDigest;

// Starts from the form's defaults, so fields a case leaves out keep their initial values; each
// typed value replaces the default for its key.
RegisterFormState typedInto(const RegisterForm &form, const std::map<std::string, std::string> &typed)
{
    RegisterFormState state = form.defaults();
    for (const auto &[key, value] : typed)
        state.set(key, value);
    return state;
}

// Uses `merge_patch`, where a null value removes the key; that is how `kNoPack` strips the pack id
// from a fixture.
EnterpriseGlobalEntity entity(const json &changes = json::object())
{
    json record = fixtures::kEntity;
    record.merge_patch(changes);
    return EnterpriseGlobalEntity::decode(record);
}

EnterpriseGlobalLicense license(const json &changes = json::object())
{
    json record = fixtures::kLicense;
    record.merge_patch(changes);
    return EnterpriseGlobalLicense::decode(record);
}

/// A JSON patch that takes the jurisdiction pack away.
const json kNoPack = {{"source_pack_id", nullptr}};

// Unknown codes are matched exactly, not normalized: a leading space or a capital letter falls
// back to showing the code itself, just like an unlisted mode such as "franchise".
TEST(EntityLicenseLifecycleTest, LabelsComeFromTheirTablesAndUnknownCodesShowAsThemselves)
{
    struct Case
    {
        // A plain function pointer lets one table cover all four label functions.
        std::string (*label)(const std::string &);
        std::string code;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {&entityStatusLabel, "active", "已激活"},
        {&licenseStatusLabel, "active", "已生效"},
        {&entityStatusLabel, "formation_review", "设立复核"},
        {&licenseStatusLabel, "application_external", "外部申请中"},
        {&entryModeLabel, "representative_office", "代表处"},
        {&localRepresentativeLabel, "possibly_required", "可能需要"},
        {&entryModeLabel, "franchise", "franchise"},
        {&entityStatusLabel, " active", " active"},
        {&licenseStatusLabel, "Active", "Active"},
    };
    for (const Case &test : cases)
        EXPECT_EQ(test.label(test.code), test.shown) << test.code;
    // The code lists behind the pickers have fixed sizes; a code added to a list without a label
    // would show as its raw code.
    EXPECT_EQ(entityStatuses().size(), 6u);
    EXPECT_EQ(entryModes().size(), 8u);
    EXPECT_EQ(localRepresentativeRequirements().size(), 4u);
    EXPECT_EQ(licenseStatuses().size(), 8u);
}

TEST(EntityLicenseLifecycleTest, RowsShowTheirLinesAndTheNoteOfAMissingPack)
{
    const LifecycleRowContent packed = entityRow(entity());
    EXPECT_EQ(packed.symbol, "building.columns");
    EXPECT_EQ(packed.symbolTone, LifecycleTone::Accent);
    EXPECT_EQ(packed.title, "Example Pte. Ltd.");
    EXPECT_EQ(packed.lines, (std::vector<LifecycleRowLine>{{"ENT-SG-1 · SG · 设立复核 · v3"},
                                                           {"全资 · 本地代表：需要", true}}));
    // `update` adds keys to the patch, so one entity lacks a pack and also carries unlisted
    // entry-mode and representative codes, which show raw.
    json odd = kNoPack;
    odd.update(
        {{"entry_mode", "franchise"}, {"local_representative_requirement", "tbd"}, {"status", "active"}});
    const LifecycleRowContent bare = entityRow(entity(odd));
    // The orange third line appears only when the pack is missing; the packed entity above has
    // just two lines.
    EXPECT_EQ(bare.lines, (std::vector<LifecycleRowLine>{
                              {"ENT-SG-1 · SG · 已激活 · v3"},
                              {"franchise · 本地代表：tbd", true},
                              {"当前无有效辖区包，只能维持规划/复核状态。", true, LifecycleTone::Orange}}));

    const LifecycleRowContent licensed = licenseRow(license({{"status", "active"}}));
    EXPECT_EQ(licensed.symbol, "checkmark.seal");
    EXPECT_EQ(licensed.symbolTone, LifecycleTone::Seafoam);
    EXPECT_EQ(licensed.title, "Trading licence");
    EXPECT_EQ(licensed.lines, (std::vector<LifecycleRowLine>{{"business_licence · SG · 已生效 · v1"},
                                                             {"续期提前 -5 天提醒", true}}));
    // Without a pack, the licence row gains a third, orange line refusing activation.
    const LifecycleRowContent unlicensed = licenseRow(license(kNoPack));
    ASSERT_EQ(unlicensed.lines.size(), 3u);
    EXPECT_EQ(unlicensed.lines[2],
              (LifecycleRowLine{"无有效辖区包，不允许标记为生效。", true, LifecycleTone::Orange}));
}

TEST(EntityLicenseLifecycleTest, EntityCreateBodies)
{
    struct Case
    {
        const char *name;
        std::map<std::string, std::string> typed;
        // Jurisdictions passed to `entityCreateBody`. When the typed jurisdiction, upper-cased, is
        // in this set, the local-representative pick is replaced by "information_insufficient".
        std::set<std::string> l0;
        json changes;
    };
    // The body expected from the trimmed typed values below: " ent-sg-1 " becomes "ENT-SG-1" and "
    // sg " becomes "SG". Ownership, owners and governance are sent empty when nothing is typed.
    const json base = {{"entity_reference", "ENT-SG-1"},
                       {"entity_name", "Example Pte. Ltd."},
                       {"jurisdiction_code", "SG"},
                       {"entry_mode", "wholly_owned"},
                       {"ownership_snapshot", json::object()},
                       {"beneficial_owners", json::array()},
                       {"governance_requirements", json::array()},
                       {"local_representative_requirement", "required"}};
    const std::map<std::string, std::string> typed = {{keys::kReference, " ent-sg-1 "},
                                                      {keys::kName, " Example Pte. Ltd. "},
                                                      {keys::kJurisdiction, " sg "},
                                                      {keys::kLocalRepresentative, "required"}};
    // `insert` keeps keys already present, so a case's own values win over the shared typed
    // values; for example, `kEntryMode` "branch" is kept.
    const auto plus = [&](std::map<std::string, std::string> more) {
        more.insert(typed.begin(), typed.end());
        return more;
    };
    // The governance text "常驻董事，公司秘书\n常驻董事" splits on the full-width comma and the newline, and
    // the repeated item is dropped, leaving two items in first-seen order.
    const std::vector<Case> cases = {
        {"an L0 jurisdiction forces the requirement",
         typed,
         {"SG"},
         {{"local_representative_requirement", "information_insufficient"}}},
        {"the set's codes are upper-cased too",
         typed,
         {"sg"},
         {{"local_representative_requirement", "information_insufficient"}}},
        {"a jurisdiction outside the set keeps the pick", typed, {"JP"}, json::object()},
        {"ownership, governance, address and capital, trimmed",
         plus({{keys::kOwnership, " 100% 母公司 "},
               {keys::kGovernance, "常驻董事，公司秘书\n常驻董事"},
               {keys::kAddress, " 1 Example Road "},
               {keys::kCapital, " SGD 1m "},
               {keys::kEntryMode, "branch"}}),
         {},
         {{"ownership_snapshot", {{"summary", "100% 母公司"}}},
          {"governance_requirements", {"常驻董事", "公司秘书"}},
          {"registered_address", "1 Example Road"},
          {"capital_summary", "SGD 1m"},
          {"entry_mode", "branch"}}},
        {"blank address and capital are left out",
         plus({{keys::kAddress, "  "}, {keys::kCapital, "\n"}}),
         {},
         json::object()},
    };
    // Each case must first pass the create checks, and only then is its body compared with `base`
    // patched by the case's changes.
    for (const Case &test : cases) {
        const RegisterFormState state = typedInto(entityCreateForm(), test.typed);
        EXPECT_EQ(firstFailure(entityCreateChecks(), state, RegisterEditorMode::Create), std::nullopt)
            << test.name;
        json expected = base;
        expected.merge_patch(test.changes);
        EXPECT_EQ(entityCreateBody(state, test.l0).encode(), expected) << test.name;
    }
    // Blanking any one required field with only whitespace gives the same message, so values are
    // trimmed before the blank check.
    for (const char *missing : {keys::kReference, keys::kName, keys::kJurisdiction}) {
        std::map<std::string, std::string> blank = typed;
        blank[missing] = " \n ";
        EXPECT_EQ(firstFailure(entityCreateChecks(), typedInto(entityCreateForm(), blank),
                               RegisterEditorMode::Create),
                  "请填写实体编号、名称和司法辖区代码。")
            << missing;
    }
}

// A `message` of nullopt means every check passes.
struct TransitionCase
{
    bool hasPack;
    std::string status;
    std::string digest;
    std::optional<std::string> message;
};

// The cases fix the order of checks. For "active", a missing pack is reported before any digest
// problem, and an empty or one-character-short digest gets the activation message. For other
// statuses an empty digest passes, but a non-empty malformed one, even 64 non-hex characters, gets
// the format message.
TEST(EntityLicenseLifecycleTest, TransitionChecksInOrder)
{
    const std::string badDigest = "证据摘要格式无效。";
    const std::vector<TransitionCase> entityCases = {
        {false, "active", kLower, "无有效辖区包，不能激活实体。"},
        {true, "active", "", "激活实体必须提交复核证据 SHA-256。"},
        {true, "active", kLower.substr(1), "激活实体必须提交复核证据 SHA-256。"},
        {true, "active", " " + kUpper + " ", std::nullopt},
        {true, "suspended", kLower.substr(1), badDigest},
        {false, "suspended", "", std::nullopt},
        {false, "planned", std::string(64, 'z'), badDigest},
    };
    // The form is taken from the first kind of a sheet built with empty actions, since the form
    // fields do not depend on the closures.
    const RegisterForm entityForm = entityTransitionSheet({}, entity())->kinds.front().form;
    for (const TransitionCase &test : entityCases) {
        const RegisterFormState state = typedInto(
            entityForm, {{lifecycle::kTargetStatus, test.status}, {lifecycle::kEvidenceSHA, test.digest}});
        EXPECT_EQ(firstFailure(entityTransitionChecks(test.hasPack), state, RegisterEditorMode::Create),
                  test.message)
            << "entity " << test.hasPack << " " << test.status << " " << test.digest;
    }
    const std::vector<TransitionCase> licenseCases = {
        {false, "active", kLower, "无有效辖区包，不能激活许可证。"},
        {true, "active", "", "激活许可证必须提交复核证据 SHA-256。"},
        {true, "active", kUpper, std::nullopt},
        {true, "suspended", std::string(64, 'g'), badDigest},
        {false, "renewal_due", "", std::nullopt},
    };
    for (const TransitionCase &test : licenseCases) {
        const RegisterFormState state =
            typedInto(licenseTransitionForm(license()),
                      {{lifecycle::kTargetStatus, test.status}, {lifecycle::kEvidenceSHA, test.digest}});
        EXPECT_EQ(firstFailure(licenseTransitionChecks(test.hasPack), state, RegisterEditorMode::Create),
                  test.message)
            << "licence " << test.hasPack << " " << test.status << " " << test.digest;
    }
}

TEST(EntityLicenseLifecycleTest, TransitionBodies)
{
    // `expected_version` comes from the record, so version 7 here must come back as 7 in the body.
    const EnterpriseGlobalEntity moved = entity({{"version", 7}});
    const RegisterForm entityForm = entityTransitionSheet({}, moved)->kinds.front().form;
    // The digest is trimmed of its newline and space and sent lower-case as `kLower`. The reason
    // is only blanks, so `decision_reason` is left out.
    EXPECT_EQ(entityTransitionBody(typedInto(entityForm, {{lifecycle::kTargetStatus, "active"},
                                                          {lifecycle::kEvidenceSHA, "\n" + kUpper + " "},
                                                          {lifecycle::kReason, "   "}}),
                                   moved)
                  .encode(),
              json({{"expected_version", 7},
                    {"target_status", "active"},
                    {"evidence_refs", {{{"sha256", kLower}}}}}));
    // Untouched defaults send the entity's current status, "formation_review" from the fixture,
    // and an empty evidence list.
    EXPECT_EQ(entityTransitionBody(entityForm.defaults(), moved).encode(),
              json({{"expected_version", 7},
                    {"target_status", "formation_review"},
                    {"evidence_refs", json::array()}}));

    const EnterpriseGlobalLicense held = license({{"version", 4}});
    struct Case
    {
        const char *name;
        std::map<std::string, std::string> typed;
        json body;
    };
    // Untouched licence fields echo the record's dates. A date cleared to a blank is omitted. A
    // typed date is trimmed but sent as written ("2024/6/1" stays in that form), and the reason is
    // trimmed.
    const std::vector<Case> cases = {
        {"untouched: the current status and the record's dates",
         {},
         {{"expected_version", 4},
          {"target_status", "requirements_review"},
          {"issue_date", "2024-06-01"},
          {"expiry_date", "2025-05-31"},
          {"evidence_refs", json::array()}}},
        {"a cleared date is left out; an upper-case digest is sent lower-case",
         {{lifecycle::kTargetStatus, "active"},
          {keys::kExpiryDate, " "},
          {keys::kIssueDate, " 2024/6/1 "},
          {lifecycle::kEvidenceSHA, kUpper},
          {lifecycle::kReason, " 主管机关已签发 "}},
         {{"expected_version", 4},
          {"target_status", "active"},
          {"issue_date", "2024/6/1"},
          {"evidence_refs", {{{"sha256", kLower}}}},
          {"decision_reason", "主管机关已签发"}}},
    };
    for (const Case &test : cases)
        EXPECT_EQ(licenseTransitionBody(typedInto(licenseTransitionForm(held), test.typed), held).encode(),
                  test.body)
            << test.name;
    // A licence without dates leaves the date fields empty instead of filling in any value.
    const RegisterFormState undated =
        licenseTransitionForm(license({{"issue_date", nullptr}, {"expiry_date", nullptr}})).defaults();
    EXPECT_EQ(undated.text(keys::kIssueDate), "");
}

TEST(EntityLicenseLifecycleTest, LicenseCreateBodies)
{
    const std::map<std::string, std::string> named = {{keys::kLicenseType, " business_licence "},
                                                      {keys::kTitle, " 贸易许可 "}};
    // With only type and title typed, the body gets 90 renewal-notice days by default and an empty
    // conditions list; authority and dates are omitted.
    EXPECT_EQ(licenseCreateBody(typedInto(licenseCreateForm("en-1"), named)).encode(),
              json({{"license_type", "business_licence"},
                    {"title", "贸易许可"},
                    {"renewal_notice_days", 90},
                    {"conditions", json::array()}}));
    std::map<std::string, std::string> full = named;
    // The conditions text splits on the full-width comma, the full-width semicolon and the
    // newline. The repeated item and the trailing empty piece are dropped, leaving ["年报", "本地董事"].
    full.insert({{keys::kAuthority, " ACRA "},
                 {keys::kIssueDate, " 2024/6/1 "},
                 {keys::kExpiryDate, "2025-05-31"},
                 {keys::kRenewalDays, "365"},
                 {keys::kConditions, "年报，本地董事；年报\n"}});
    EXPECT_EQ(licenseCreateBody(typedInto(licenseCreateForm("en-1"), full)).encode(),
              json({{"license_type", "business_licence"},
                    {"title", "贸易许可"},
                    {"authority_name", "ACRA"},
                    {"issue_date", "2024/6/1"},
                    {"expiry_date", "2025-05-31"},
                    {"renewal_notice_days", 365},
                    {"conditions", {"年报", "本地董事"}}}));
    for (const char *missing : {keys::kLicenseType, keys::kTitle}) {
        std::map<std::string, std::string> blank = named;
        blank[missing] = " \n";
        EXPECT_EQ(firstFailure(licenseCreateChecks(), typedInto(licenseCreateForm("en-1"), blank),
                               RegisterEditorMode::Create),
                  "请填写许可证类型和名称。")
            << missing;
    }
    // A licence create form for an empty entity id cannot be confirmed, while one for "en-1" can
    // be confirmed with just its defaults.
    const RegisterForm none = licenseCreateForm("");
    EXPECT_FALSE(none.confirmEnabled(none.defaults()));
    const RegisterForm some = licenseCreateForm("en-1");
    EXPECT_TRUE(some.confirmEnabled(some.defaults()));
}

TEST(EntityLicenseLifecycleTest, SheetsSendToTheirClosures)
{
    std::vector<std::pair<std::string, json>> sent;
    // Keeps each write's target id and encoded body in call order, so the end of the test can
    // check where each sheet sent its body.
    const auto record = [&sent](const std::string &target, const json &body) {
        sent.emplace_back(target, body);
    };
    EnterpriseGlobalLegalLifecycleActions actions;
    actions.entities.create = [&](const std::string &id, const brannoway::EnterpriseGlobalEntityCreate &body,
                                  std::stop_token) {
        record(id, body.encode());
        return entity();
    };
    actions.entities.change = [&](const std::string &id,
                                  const brannoway::EnterpriseGlobalEntityTransition &body, std::stop_token) {
        record(id, body.encode());
        return entity();
    };
    actions.licenses.create = [&](const std::string &id, const brannoway::EnterpriseGlobalLicenseCreate &body,
                                  std::stop_token) {
        record(id, body.encode());
        return license();
    };
    actions.licenses.change = [&](const std::string &id,
                                  const brannoway::EnterpriseGlobalLicenseTransition &body, std::stop_token) {
        record(id, body.encode());
        return license();
    };
    const std::string projectID = "proj-9";
    // Builds the first kind's write from typed state and the project id, then runs it at once with
    // a default stop token.
    const auto run = [&](const std::shared_ptr<const RegisterDescription> &sheet,
                         const std::map<std::string, std::string> &typed) {
        const RegisterKind &kind = sheet->kinds.front();
        kind.buildWrite({typedInto(kind.form, typed), nullptr, projectID})({});
    };

    const auto entityCreate = entityCreateSheet(actions, {"SG"});
    EXPECT_EQ(entityCreate->kinds.front().referenceLabel, "新增海外实体");
    EXPECT_EQ(std::pair(entityCreate->editor.minimumWidth, entityCreate->editor.minimumHeight),
              std::pair(620, 620));
    // "sg" is upper-cased and found in the sheet's {"SG"} set, so the sent body's
    // local-representative requirement becomes "information_insufficient".
    run(entityCreate, {{keys::kReference, "e"},
                       {keys::kName, "n"},
                       {keys::kJurisdiction, "sg"},
                       {keys::kLocalRepresentative, "required"}});

    // The pack only changes the sheet's closing note; the first field offers the six entity
    // statuses.
    const auto packed = entityTransitionSheet(actions, entity());
    const auto bare = entityTransitionSheet(actions, entity(kNoPack));
    EXPECT_EQ(packed->kinds.front().referenceLabel, "更新海外实体");
    EXPECT_EQ(packed->kinds.front().form.sections.front().fields.back().label,
              "激活仍需服务端复核和证据门禁。");
    EXPECT_EQ(bare->kinds.front().form.sections.front().fields.back().label, "当前无有效辖区包，不能激活。");
    EXPECT_EQ(packed->kinds.front().form.sections.front().fields.front().codes.size(), 6u);
    // An entity transition targets the entity's own id, "en-1" from the fixture, not the project
    // id.
    run(packed, {});

    const auto licenseCreate = licenseCreateSheet(actions, "en-2");
    EXPECT_EQ(licenseCreate->kinds.front().referenceLabel, "新增许可证");
    EXPECT_EQ(std::pair(licenseCreate->editor.minimumWidth, licenseCreate->editor.minimumHeight),
              std::pair(620, 600));
    // A licence create targets the entity id given to the sheet, "en-2", and, left untouched,
    // sends the default of 90 renewal-notice days.
    run(licenseCreate, {{keys::kLicenseType, "t"}, {keys::kTitle, "n"}});

    const auto licenseUpdate = licenseTransitionSheet(actions, license(kNoPack));
    EXPECT_EQ(licenseUpdate->kinds.front().referenceLabel, "更新许可证");
    EXPECT_EQ(std::pair(licenseUpdate->editor.minimumWidth, licenseUpdate->editor.minimumHeight),
              std::pair(600, 500));
    EXPECT_EQ(licenseUpdate->kinds.front().form.sections.front().fields.back().label,
              "当前无有效辖区包，不能标记为生效。");
    EXPECT_EQ(
        licenseTransitionSheet(actions, license())->kinds.front().form.sections.front().fields.back().label,
        "标记生效仍需服务端辖区包、复核和证据门禁。");
    // A licence transition targets the licence id; `run` still sends with no pack, because the
    // pack rule lives in the checks, which `run` does not apply.
    run(licenseUpdate, {});

    // Four sends in sheet order: entity create to the project, entity transition to the entity,
    // licence create to "en-2", and licence transition to "li-1".
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].first, "proj-9");
    EXPECT_EQ(sent[0].second.at("local_representative_requirement"), "information_insufficient");
    EXPECT_EQ(sent[1].first, "en-1");
    EXPECT_EQ(sent[2].first, "en-2");
    EXPECT_EQ(sent[2].second.at("renewal_notice_days"), 90);
    EXPECT_EQ(sent[3].first, "li-1");
}

} // namespace entitylicensetest
} // namespace calderwick
