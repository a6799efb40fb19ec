/*
 * Checks the plain helpers behind the enterprise cases screens, with no widgets involved. The
 * helpers turn a case, a draft, a profile or an access record into the texts, labels and on/off
 * states that the screens show. Where many inputs share one rule, a table of named rows drives the
 * check, and each row's name goes into the failure message.
 */
#include "Calderwick/cases/EnterpriseCasesLogic.h"

#include <gtest/gtest.h>

namespace calderwick {
namespace {

using brannoway::EnterpriseCase;
using brannoway::EnterpriseCaseAccessAdministration;
using brannoway::EnterpriseCaseAccessAssignment;
using brannoway::EnterpriseCaseDraft;
using Permission = brannoway::EnterpriseCaseAccessPermission;

// Builds a case with the fixed id "c1" and the four fields a row subtitle reads. Passing nullopt
// leaves a field absent, so the tables can tell an absent value from an empty one.
EnterpriseCase caseWith(std::optional<std::string> number, std::optional<std::string> type,
                        std::optional<std::string> role, std::optional<std::string> status)
{
    EnterpriseCase item;
    item.id = "c1";
    item.caseNumber = std::move(number);
    item.caseType = std::move(type);
    item.partyRole = std::move(role);
    item.status = std::move(status);
    return item;
}

TEST(EnterpriseCasesLogic, RowSubtitleJoinsThePresentPartsAndKeepsEmptyOnes)
{
    struct Row
    {
        const char *name;
        EnterpriseCase item;
        const char *expected;
    };
    // Here every subtitle field is absent and only the client role is set, padded with blanks.
    EnterpriseCase clientOnly = caseWith(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    // The expected subtitle has no blanks, so the client role is trimmed when it takes the empty
    // role slot.
    clientOnly.clientRole = " 被告 ";
    // The rows show the joining rule. Present parts are joined by " · ". An empty case number
    // still counts as present and leaves a leading separator. An absent number or status is
    // dropped. The role slot always appears, falling back to the client role and then to the unset
    // text.
    const std::vector<Row> rows{
        {"all four", caseWith("(2026)沪01民初1号", "民事案件", "原告", "进行中"),
         "(2026)沪01民初1号 · 民事案件 · 原告 · 进行中"},
        {"type and unset role", caseWith(std::nullopt, "刑事案件", std::nullopt, std::nullopt),
         "刑事案件 · 未设置"},
        {"empty case number leads", caseWith("", "民事案件", "原告", std::nullopt), " · 民事案件 · 原告"},
        {"client role stands in", clientOnly, "被告"},
        {"only the role", caseWith(std::nullopt, std::nullopt, std::nullopt, std::nullopt), "未设置"},
    };
    // Streaming the row name labels which table row failed.
    for (const Row &row : rows)
        EXPECT_EQ(caseRowSubtitle(row.item).toStdString(), row.expected) << row.name;
}

TEST(EnterpriseCasesLogic, EditorTitleAndSaveEnabling)
{
    EnterpriseCaseDraft draft;
    // A draft without an id gets the new-case title, and giving it an id switches to the edit
    // title.
    EXPECT_EQ(caseEditorTitle(draft).toStdString(), "新增企业案件");
    draft.id = "c1";
    EXPECT_EQ(caseEditorTitle(draft).toStdString(), "编辑企业案件");

    struct Row
    {
        const char *name;
        bool saving;
        bool enabled;
    };
    // Each pair is a case name and its expectation. Saving needs something other than blanks,
    // ideographic spaces or line breaks, and is never allowed while a save runs.
    const std::vector<std::pair<std::string, Row>> rows{
        {"", {"empty", false, false}},
        {" \t\n\u3000", {"blanks and line breaks only", false, false}},
        {"  x ", {"one letter among blanks", false, true}},
        {"买卖合同纠纷", {"a name, but its save runs", true, false}},
    };
    for (const auto &[name, row] : rows) {
        // The same draft is reused for every row, so only caseName changes and the id "c1" set
        // above stays.
        draft.caseName = name;
        EXPECT_EQ(caseEditorCanSave(draft, row.saving), row.enabled) << row.name;
    }
}

TEST(EnterpriseCasesLogic, DetailRowsShowUnsetValuesAndPlainCounts)
{
    EnterpriseCase idOnly;
    idOnly.id = "c1";
    std::vector<std::string> values;
    // A case with only an id yields seven detail rows, each showing the unset text.
    for (const CaseDetailRow &row : caseDetailRows(idOnly))
        values.push_back(row.value.toStdString());
    EXPECT_EQ(values, std::vector<std::string>(7, "未设置"));
    // The text boxes treat absent and empty alike.
    EXPECT_EQ(caseDetailBoxText(std::nullopt).toStdString(), "未填写");
    EXPECT_EQ(caseDetailBoxText("").toStdString(), "未填写");

    // A case number of three blanks counts as set and is shown unchanged, not as unset.
    EnterpriseCase full = caseWith("   ", "民事案件", "原告", "draft");
    // A zero count shows "0" rather than the unset text. A large count shows as plain digits with
    // no grouping. The contracts count is never set here, so it stays unset.
    full.evidencesCount = 0;
    full.documentsCount = 1234567;
    full.lawsuitRequest = " 返还货款 ";
    const std::vector<CaseDetailRow> expected{
        {QStringLiteral("案件编号"), QStringLiteral("   ")},
        {QStringLiteral("案件类型"), QStringLiteral("民事案件")},
        {QStringLiteral("企业方身份"), QStringLiteral("原告")},
        {QStringLiteral("状态"), QStringLiteral("draft")},
        {QStringLiteral("证据数量"), QStringLiteral("0")},
        {QStringLiteral("文书数量"), QStringLiteral("1234567")},
        {QStringLiteral("合同数量"), QStringLiteral("未设置")},
    };
    EXPECT_EQ(caseDetailRows(full), expected);
    // The box text keeps the surrounding blanks of a filled value.
    EXPECT_EQ(caseDetailBoxText(full.lawsuitRequest).toStdString(), " 返还货款 ");
}

TEST(EnterpriseCasesLogic, AccessIsOfferedToAPresentOwnerProfileOnly)
{
    brannoway::EnterpriseProfile profile;
    EXPECT_FALSE(caseDetailOffersAccess(std::nullopt));
    // A profile whose owner flag is left at its default does not offer access. Only an explicit
    // true does, as the next lines show.
    EXPECT_FALSE(caseDetailOffersAccess(profile));
    profile.isCompanyOwner = false;
    EXPECT_FALSE(caseDetailOffersAccess(profile));
    profile.isCompanyOwner = true;
    EXPECT_TRUE(caseDetailOffersAccess(profile));
}

TEST(EnterpriseCasesLogic, AccessBodyShowsOnlyThisCasesAdministration)
{
    // A record for another case counts as missing. A record for this case gives Ready whatever the
    // loading flag says. Otherwise the loading flag alone picks Loading or Unavailable.
    EnterpriseCaseAccessAdministration other;
    other.caseID = "c2";
    EnterpriseCaseAccessAdministration own;
    own.caseID = "c1";
    EXPECT_EQ(caseAccessBody(own, "c1", false), CaseAccessBody::Ready);
    EXPECT_EQ(caseAccessBody(own, "c1", true), CaseAccessBody::Ready);
    EXPECT_EQ(caseAccessBody(other, "c1", true), CaseAccessBody::Loading);
    EXPECT_EQ(caseAccessBody(other, "c1", false), CaseAccessBody::Unavailable);
    EXPECT_EQ(caseAccessBody(std::nullopt, "c1", true), CaseAccessBody::Loading);
    EXPECT_EQ(caseAccessBody(std::nullopt, "c1", false), CaseAccessBody::Unavailable);
}

TEST(EnterpriseCasesLogic, SubmitNeedsAnExactDigestAMemberForANewGrantAndNothingRunning)
{
    // A valid digest is 64 lowercase hexadecimal characters.
    const std::string digest = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
    std::string upper = digest;
    // Index 10 holds 'a', so this copy differs only by one uppercase letter.
    upper[10] = 'A';
    // Drops the last character and adds a non-ASCII digit. The string then looks like 64
    // characters, but it is not plain ASCII.
    std::string arabicIndic = digest.substr(0, 63) + "\u0661";
    struct Row
    {
        const char *name;
        // The state is built in aggregate order: busy flag, digest, whether an existing grant is
        // being changed, and the chosen member id.
        CaseAccessEditorState state;
        bool enabled;
    };
    // Submitting needs an exact digest and no running work. A member is needed only for a new
    // grant, since changing a grant with an empty member is still enabled.
    const std::vector<Row> rows{
        {"new grant with member and digest", {false, digest, false, "u1"}, true},
        {"changing a grant needs no member", {false, digest, true, ""}, true},
        {"63 characters", {false, digest.substr(1), false, "u1"}, false},
        {"65 characters", {false, digest + "0", false, "u1"}, false},
        {"upper case", {false, upper, false, "u1"}, false},
        {"leading space", {false, " " + digest.substr(1), false, "u1"}, false},
        {"non-ASCII digit", {false, arabicIndic, false, "u1"}, false},
        {"no member chosen", {false, digest, false, ""}, false},
        {"busy", {true, digest, true, ""}, false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(caseAccessCanSubmit(row.state), row.enabled) << row.name;
    // The digest check on its own accepts only the exact lowercase form.
    EXPECT_TRUE(validSHA(digest));
    EXPECT_FALSE(validSHA(upper));
}

TEST(EnterpriseCasesLogic, RevocationNeedsTwoCharactersOnceTrimmed)
{
    struct Row
    {
        const char *name;
        std::string reason;
        bool busy;
        bool enabled;
    };
    // The reason must keep at least two characters after blanks and line breaks are trimmed from
    // both ends, and a busy state always refuses.
    const std::vector<Row> rows{
        {"one letter", "a", false, false},
        {"blanks and line breaks only", "  \n\t ", false, false},
        {"two letters in blanks", " \n离职 \t", false, true},
        {"two letters but busy", "离职", true, false},
        {"one letter in blanks", "  x  ", false, false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(caseAccessCanConfirmRevocation(row.reason, row.busy), row.enabled) << row.name;
}

TEST(EnterpriseCasesLogic, AssignmentRowTexts)
{
    const std::string digest = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
    // A valid digest shows its first 12 and last 8 characters around an ellipsis: "0123456789ab"
    // and "89abcdef".
    EXPECT_EQ(caseAccessDigestText(digest).toStdString(), "0123456789ab…89abcdef");
    EXPECT_EQ(caseAccessDigestText(std::nullopt).toStdString(), "未登记");
    // A 63-character digest is shown as not registered, just like an absent one.
    EXPECT_EQ(caseAccessDigestText(digest.substr(1)).toStdString(), "未登记");

    EnterpriseCaseAccessAssignment assignment;
    assignment.departmentSnapshot = "法务部";
    assignment.permission = Permission::Contributor;
    assignment.status = brannoway::EnterpriseCaseAccessStatus::Revoked;
    assignment.version = 12;
    // The line joins the department snapshot, the permission label, the raw status text and "v"
    // followed by the version.
    EXPECT_EQ(caseAccessAssignmentLine(assignment).toStdString(), "法务部 · 协作 · revoked · v12");
    EXPECT_EQ(caseAccessPermissionLabel(Permission::Reader).toStdString(), "只读");
    EXPECT_EQ(caseAccessPermissionLabel(Permission::Manager).toStdString(), "管理");

    brannoway::EnterpriseCaseAccessPrincipal principal;
    principal.displayName = "张三";
    principal.department = "法务部";
    // A principal label joins the display name and the department with " · ".
    EXPECT_EQ(caseAccessPrincipalLabel(principal).toStdString(), "张三 · 法务部");
}

} // namespace
} // namespace calderwick
