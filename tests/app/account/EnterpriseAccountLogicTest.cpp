/*
 * Table-driven checks of the pure account helpers: password strength, the employee detail line,
 * when the employee editor may save, the reset-password rule and title, and the texts of a
 * managed-session row. Each row carries a case name that is streamed into the failure message, so
 * a failing row can be identified without knowing its position in the table.
 */
#include "Calderwick/account/EnterpriseAccountLogic.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace calderwick {
namespace {

using brannoway::EnterpriseEmployee;
using brannoway::EnterpriseEmployeeDraft;
using brannoway::EnterpriseManagedSession;
using brannoway::EnterpriseSessionTransportKind;

TEST(EnterpriseAccountLogic, StrongPasswordNeedsEightCharactersAndEachASCIIClass)
{
    struct Row
    {
        const char *name;
        std::string password;
        bool strong;
    };
    // Each class is matched only against ASCII ranges: accented Latin letters and full-width
    // digits count towards no class, so rows containing them stay weak even at eight characters.
    const std::vector<Row> rows{
        {"seven characters of all three classes", "Abcdef1", false},
        {"eight without an upper-case letter", "abcdefg1", false},
        {"eight without a lower-case letter", "ABCDEFG1", false},
        {"eight without a digit", "Abcdefgh", false},
        {"eight with all three", "Abcdefg1", true},
        {"classes found anywhere, in any order", "1!!!!!bA", true},
        {"letters outside A to Z are neither case (upper missing)", "\u00C4bcdefg1", false},
        {"letters outside a to z are neither case (lower missing)", "ABCDEFG1\u00F1", false},
        {"full-width digits are not digits", "Abcdefgh\uFF11", false},
        // "é" and "ñ" written as a letter and a combining mark: 7 characters, 9 code points.
        {"seven user-perceived characters in nine code points", "Ab1e\u0301n\u0303cd", false},
        {"eight user-perceived characters in ten code points", "Ab1e\u0301n\u0303cdx", true},
        {"empty", "", false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(isStrongPassword(row.password), row.strong) << row.name;
}

TEST(EnterpriseAccountLogic, EmployeeDetailJoinsThePresentValuesInOrder)
{
    struct Row
    {
        const char *name;
        EnterpriseEmployee employee;
        std::string detail;
    };
    // The detail joins username, employee number, department, position, last login and status with
    // " · ", skipping absent values; employee name, phone and email never appear. A present but
    // empty username still adds its separator, which gives a leading " · " before the status.
    const std::vector<Row> rows{
        {"user name and status", {.id = "e1", .status = "在职", .username = "u"}, "u · 在职"},
        {"every shown value in order; phone and email are not shown",
         {.id = "e1",
          .employeeName = "张三",
          .employeeNumber = "007",
          .department = "法务部",
          .position = "主管",
          .phone = "13800000000",
          .email = "a@b.c",
          .status = "离职",
          .username = "zhang",
          .lastLoginAt = "2026-01-02T03:04:05Z"},
         "zhang · 007 · 法务部 · 主管 · 2026-01-02T03:04:05Z · 离职"},
        {"an empty text still counts", {.id = "e1", .status = "停用", .username = ""}, " · 停用"},
        {"values as stored, not trimmed", {.id = "e1", .department = " 法务 "}, " 法务 "},
        {"nothing present", {.id = "e1", .employeeName = "张三"}, ""},
    };
    for (const Row &row : rows)
        EXPECT_EQ(employeeDetail(row.employee).toStdString(), row.detail) << row.name;
}

TEST(EnterpriseAccountLogic, EditorSavesWithNameAccountAndForANewAccountAStrongPassword)
{
    // Builds a draft from name, login account and optional id; a present id marks an existing
    // account.
    const auto draft = [](std::string name, std::string username, std::optional<std::string> id) {
        EnterpriseEmployeeDraft form;
        form.employeeName = std::move(name);
        form.username = std::move(username);
        form.id = std::move(id);
        return form;
    };
    struct Row
    {
        const char *name;
        EnterpriseEmployeeDraft draft;
        std::string password;
        bool canSave;
    };
    // Name and login account must hold something besides white space, line breaks and the
    // full-width space U+3000; only a draft without an id also needs a strong password.
    const std::vector<Row> rows{
        {"new account, all filled in", draft("张三", "zhang", std::nullopt), "Abcdefg1", true},
        {"name only white space and line breaks", draft(" \n\u3000", "zhang", std::nullopt), "Abcdefg1",
         false},
        {"login account only white space", draft("张三", "  ", std::nullopt), "Abcdefg1", false},
        {"new account with a weak password", draft("张三", "zhang", std::nullopt), "abcdefg1", false},
        {"new account without a password", draft("张三", "zhang", std::nullopt), "", false},
        {"existing account needs no password", draft("张三", "zhang", "e1"), "", true},
        {"existing account still needs a name", draft("", "zhang", "e1"), "", false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(employeeEditorCanSave(row.draft, row.password), row.canSave) << row.name;
}

TEST(EnterpriseAccountLogic, ResetChecksTheLengthOnlyAndNamesTheRowTitle)
{
    // Reset checks length alone, with no class rules: eight lower-case letters pass, while four
    // letters that each carry a combining accent, eight code points in all, fail.
    EXPECT_FALSE(passwordResetCanSubmit("1234567"));
    EXPECT_TRUE(passwordResetCanSubmit("aaaaaaaa"));
    EXPECT_FALSE(passwordResetCanSubmit("e\u0301e\u0301e\u0301e\u0301")); // 8 code points, 4 characters
    // With both name and username blank, the title uses the fixed placeholder; a padded name is
    // trimmed before it is placed in the title.
    EXPECT_EQ(passwordResetTitle({.id = "e1", .employeeName = " \n", .username = "  "}).toStdString(),
              "重置 未命名员工 的密码");
    EXPECT_EQ(passwordResetTitle({.id = "e1", .employeeName = " 张三 "}).toStdString(), "重置 张三 的密码");
}

TEST(EnterpriseAccountLogic, SessionRowFallsBackToTheKindAndTheIssueTime)
{
    EnterpriseManagedSession session{.id = "managed-session-0001",
                                     .transportKind = EnterpriseSessionTransportKind::Web,
                                     .assuranceLevel = "mfa",
                                     .issuedAt = "2026-03-01T08:00:00Z",
                                     .expiresAt = "2026-03-02T08:00:00Z"};
    // Without a client id the title is the lower-case transport kind; without a last-seen time the
    // detail pairs the assurance level with the issue time.
    EXPECT_EQ(managedSessionTitle(session).toStdString(), "web");
    EXPECT_EQ(managedSessionDetail(session).toStdString(), "mfa · 2026-03-01T08:00:00Z");
    session.transportKind = EnterpriseSessionTransportKind::Native;
    EXPECT_EQ(managedSessionTitle(session).toStdString(), "native");

    // Once they are set, the client id replaces the kind in the title and the last-seen time
    // replaces the issue time in the detail.
    session.clientID = "desktop-linux";
    session.lastSeenAt = "2026-03-01T09:30:00Z";
    EXPECT_EQ(managedSessionTitle(session).toStdString(), "desktop-linux");
    EXPECT_EQ(managedSessionDetail(session).toStdString(), "mfa · 2026-03-01T09:30:00Z");
}

} // namespace
} // namespace calderwick
