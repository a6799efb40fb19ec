/*
 * Tests how EnterpriseEmployee, its editable EnterpriseEmployeeDraft and
 * EnterpriseEmployeeCreatePayload map to and from JSON. Table-driven decoding rows pass each input
 * to expectDecodeOutcome, which checks either success or the error kind together with its coding
 * path. The draft tests show that defaults fill only values that are absent, and that decoding a
 * draft never supplies them. The payload tests check the exact key set and that the password is
 * left out of printed output. Golden fixtures then pin each type against stored JSON shapes.
 */
#include "Brannoway/employees/EnterpriseEmployee.h"
#include "Brannoway/client/EnterprisePage.h"
#include "tests/core/support/FieldRulesDriver.h"
#include "tests/support/RecordTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace brannoway {
namespace {

using testing::DecodeOutcome;
using testing::expectDecodeOutcome;
using testing::keysOf;
using testing::removed;
using testing::with;
using Kind = DecodeOutcome::Kind;
using nlohmann::json;

// The eight form keys that a draft always encodes; the create payload adds "password" to make
// nine.
const std::set<std::string> kFormKeys{"employee_name", "username", "employee_number", "department",
                                      "position",      "phone",    "email",           "status"};

TEST(EnterpriseEmployee, DecodingTable)
{
    // The unknown "extra" key is carried into every row built from full, so each of those rows
    // also checks that unknown keys are ignored.
    const json full = json::parse(R"({"id":"e1","employee_name":"张三","username":"zhangsan","extra":[1]})");
    struct Row
    {
        const char *label;
        json input;
        DecodeOutcome outcome;
    };
    // An empty DecodeOutcome means decoding must succeed. Otherwise the row names the error kind
    // and coding path: "id" must be present and non-null, employee_name may be null but a number
    // fails, and last_login_at, when given, must have the right type.
    const Row rows[] = {
        {"unknown keys ignored", full, {}},
        {"only id", json{{"id", "e1"}}, {}},
        {"without id", with(full, "id", removed()), {Kind::KeyNotFound, "id"}},
        {"id null", with(full, "id", nullptr), {Kind::ValueNotFound, "id"}},
        {"name as number", with(full, "employee_name", 3), {Kind::TypeMismatch, "employee_name"}},
        {"name null", with(full, "employee_name", nullptr), {}},
        {"last login as bool", with(full, "last_login_at", false), {Kind::TypeMismatch, "last_login_at"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.label);
        // The decoded value is discarded; only whether decoding throws, and with which kind and
        // path, is checked.
        expectDecodeOutcome([](const json &j) { (void)EnterpriseEmployee::decode(j); }, row.input,
                            row.outcome);
    }
    // In a page, the coding path leads to the failing item.
    const json page = json{{"items", json::array({json{{"id", "e1"}}, json{{"id", 2}}})}, {"total", 9}};
    // The second item's id is a number, so the path names the zero-based index 1 and then the key.
    expectDecodeOutcome([](const json &j) { (void)EnterprisePage<EnterpriseEmployee>::decode(j); }, page,
                        {Kind::TypeMismatch, "items[1].id"});
}

TEST(EnterpriseEmployee, TitleFallsBackToUserNameThenPlaceholder)
{
    struct Row
    {
        json input;
        const char *title;
    };
    // title() trims surrounding whitespace, including tab, newline and U+3000. It uses
    // employee_name, falls back to username when the name is blank, and falls back to a fixed
    // placeholder when both are blank or absent.
    const Row rows[] = {
        {{{"id", "1"}, {"employee_name", "  张三 "}, {"username", "zs"}}, "张三"},
        {{{"id", "1"}, {"employee_name", " \t "}, {"username", " zs\n"}}, "zs"},
        {{{"id", "1"}, {"employee_name", ""}, {"username", "\u3000"}}, "未命名员工"},
        {{{"id", "1"}}, "未命名员工"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.input.dump());
        EXPECT_EQ(EnterpriseEmployee::decode(row.input).title(), row.title);
    }
}

TEST(EnterpriseEmployee, EncodingWritesOnlyPresentFields)
{
    // A default employee leaves its optional fields unset, so encode writes only the two assigned
    // keys.
    EnterpriseEmployee employee;
    employee.id = "e1";
    employee.status = "离职";
    EXPECT_EQ(employee.encode(), json::parse(R"({"id":"e1","status":"离职"})"));
}

TEST(EnterpriseEmployeeDraft, DefaultsApplyOnlyToAbsentValues)
{
    const EnterpriseEmployeeDraft fresh;
    // A fresh draft encodes every form key as an empty string, has no id key, and uses a non-empty
    // default only for status.
    json expected = json::object();
    for (const std::string &key : kFormKeys)
        expected[key] = "";
    expected["status"] = "在职";
    EXPECT_EQ(fresh.encode(), expected);

    EnterpriseEmployee employee = EnterpriseEmployee::decode(json::parse(
        R"({"id":"e7","employee_name":"李四","email":"l@x.cn","last_login_at":"2026-01-01T00:00:00Z"})"));
    // The draft copies the values that are present. A missing username becomes "", a missing
    // status takes the default, id is kept for encoding, and last_login_at is not part of the
    // draft.
    const EnterpriseEmployeeDraft edited(employee);
    EXPECT_EQ(edited.id, "e7");
    EXPECT_EQ(edited.employeeName, "李四");
    EXPECT_EQ(edited.username, "");
    EXPECT_EQ(edited.status, "在职");
    EXPECT_EQ(keysOf(edited.encode()).count("id"), 1u);
    EXPECT_EQ(keysOf(edited.encode()).count("last_login_at"), 0u);
    // The default replaces only an absent status; an explicitly empty status stays "".
    employee.status = "";
    EXPECT_EQ(EnterpriseEmployeeDraft(employee).status, "") << "an empty status is kept";
}

TEST(EnterpriseEmployeeDraft, DecodingNeverFillsAMissingKeyWithADefault)
{
    // body has all eight form keys and no id. Removing status makes decoding fail instead of
    // defaulting, an added id is kept, and the untouched body decodes equal to a fresh draft.
    const json body = EnterpriseEmployeeDraft().encode();
    expectDecodeOutcome([](const json &j) { (void)EnterpriseEmployeeDraft::decode(j); },
                        with(body, "status", removed()), {Kind::KeyNotFound, "status"});
    EXPECT_EQ(EnterpriseEmployeeDraft::decode(with(body, "id", "e1")).id, "e1");
    EXPECT_EQ(EnterpriseEmployeeDraft::decode(body), EnterpriseEmployeeDraft());
}

TEST(EnterpriseEmployeeCreatePayload, CarriesTheFormAndPasswordUnderAllNineKeys)
{
    EnterpriseEmployeeDraft draft;
    draft.employeeName = "王五";
    draft.username = "wangwu";
    const EnterpriseEmployeeCreatePayload payload =
        EnterpriseEmployeeCreatePayload::from(draft, "initial-secret");
    const json body = payload.encode();
    std::set<std::string> expectedKeys = kFormKeys;
    expectedKeys.insert("password");
    EXPECT_EQ(keysOf(body), expectedKeys);
    EXPECT_EQ(body.at("employee_name"), "王五");
    EXPECT_EQ(body.at("employee_number"), "");
    // Compared with EXPECT_TRUE rather than EXPECT_EQ, so a mismatch does not print the password
    // value.
    EXPECT_TRUE(body.at("password") == "initial-secret");
    EXPECT_TRUE(EnterpriseEmployeeCreatePayload::decode(body) == payload);
    expectDecodeOutcome([](const json &j) { (void)EnterpriseEmployeeCreatePayload::decode(j); },
                        with(body, "password", removed()), {Kind::KeyNotFound, "password"});
    // Printing the payload through gtest must not reveal the password.
    EXPECT_EQ(::testing::PrintToString(payload).find("initial-secret"), std::string::npos);
}

TEST(EnterpriseEmployee, GoldenFixtures)
{
    const json full = json::parse(R"({"id":"e1","employee_name":"张三","employee_number":"A-07",
        "department":"法务部","position":"律师","phone":"13800000000","email":"z@x.cn","status":"在职",
        "username":"zhangsan","last_login_at":"2026-01-01T00:00:00Z"})");
    const json minimal = json{{"id", "e1"}};
    // The employee fixture list alternates the fully populated record with the id-only one.
    testing::checkGoldenFixtures<EnterpriseEmployee>({full, minimal, full, minimal});

    json form = json::object();
    for (const std::string &key : kFormKeys)
        form[key] = key + "-value";
    // The draft fixtures are the form with an id and the same form without one; the payload uses
    // one body for all four entries.
    const json draft = with(form, "id", "e1");
    testing::checkGoldenFixtures<EnterpriseEmployeeDraft>({draft, form, draft, form});
    const json payload = with(form, "password", "initial-secret");
    testing::checkGoldenFixtures<EnterpriseEmployeeCreatePayload>({payload, payload, payload, payload});
}

} // namespace
} // namespace brannoway
