/*
 * Covers employee sub-account operations against a scripted service: creating, updating, deleting
 * and resetting passwords. A save or delete sends one request, then reads the dashboard figures.
 * It publishes the changed employee list and the new employee count. A failing figures read leaves
 * the save in place and records the service's message in the store status. A new account needs a
 * non-empty initial password, checked locally before the session. A password reset publishes
 * nothing.
 */
#include "Brannoway/employees/EnterpriseEmployeeOperations.h"

#include "tests/core/workspace/WorkspaceTestSupport.h"

namespace brannoway::testing {
namespace {

using Access = EnterpriseWorkspaceTestAccess;
using nlohmann::json;

const std::string kEmployeesPath = kAPI + "/company/employees";

// The minimal employee answer, with only id and name.
json employeeJSON(const std::string &id, const std::string &name)
{
    return {{"id", id}, {"employee_name", name}};
}

EnterpriseEmployee listedEmployee(const std::string &id, const std::string &name)
{
    return EnterpriseEmployee::decode(employeeJSON(id, name));
}

/// Each listed sub-account as "id:name".
std::vector<std::string> employeeOperationsListed(const std::vector<EnterpriseEmployee> &employees)
{
    std::vector<std::string> shown;
    for (const EnterpriseEmployee &employee : employees)
        shown.push_back(employee.id + ":" + employee.employeeName.value_or(""));
    return shown;
}

EnterpriseEmployeeDraft employeeOperationsDraftFor(std::optional<std::string> id)
{
    EnterpriseEmployeeDraft draft;
    draft.id = std::move(id);
    // The name is blank-padded so the request body can show it is sent untrimmed.
    draft.employeeName = " 张三 ";
    draft.username = "zhangsan";
    return draft;
}

class EmployeeOperations : public WorkspaceTest
{
protected:
    void SetUp() override { restoreSignedIn(); }

    // Seeds the published list directly, without any request.
    void listEmployees(std::vector<EnterpriseEmployee> employees)
    {
        Access::publish<EnterpriseEmployeesSlice>(
            *workspace, [&](EnterpriseEmployeesSlice &slice) { slice.employees = std::move(employees); });
    }
};

TEST_F(EmployeeOperations, ANewAccountWithoutAPasswordIsRefusedBeforeTheSessionIsLookedAt)
{
    // Runs both signed in and signed out to show the password check comes first either way.
    for (const bool signedIn : {true, false}) {
        startOver();
        if (signedIn)
            restoreSignedIn();
        service->clearRequests();
        for (const std::optional<std::string> &password :
             {std::optional<std::string>(), std::optional<std::string>("")}) {
            SCOPED_TRACE(std::string(signedIn ? "signed in, " : "signed out, ") +
                         (password ? "empty" : "absent"));
            // Both an absent and an empty password are refused locally as a Server error with
            // status 400 and a fixed message, as if the service had answered.
            const std::exception_ptr failure = failureOf([&] {
                employees::saveEmployee(*workspace, employeeOperationsDraftFor(std::nullopt), password);
            });
            ASSERT_EQ(apiErrorCase(failure), EnterpriseAPIError::Case::Server);
            try {
                std::rethrow_exception(failure);
            } catch (const EnterpriseAPIError &error) {
                EXPECT_EQ(error.serverFailure()->status, 400);
                EXPECT_EQ(error.description(), "新增子账号必须设置初始密码");
            }
        }
        // In both sign-in states, no request is made.
        EXPECT_EQ(service->requestCount(), 0u);
    }
}

TEST_F(EmployeeOperations, ANewAccountIsPostedWithItsNineKeysAndGoesFirstThenTheFiguresAreRead)
{
    listEmployees({listedEmployee("a", "甲")});
    service->on("POST", kEmployeesPath, ScriptedResponse::json(employeeJSON("new", "新"), 201));
    service->on("GET", kStatsPath, ScriptedResponse::json(statsJSON({.employees = 6})));
    service->clearRequests();

    // A password of one blank is content.
    employees::saveEmployee(*workspace, employeeOperationsDraftFor(std::nullopt), " ");

    // The create request comes first and the figures read second.
    const std::vector<RecordedRequest> requests = service->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method + " " + requests[0].path, "POST " + kEmployeesPath);
    // Nine keys: unset fields go out as empty strings, status gets a fixed default, and the name
    // keeps its blanks.
    EXPECT_EQ(requests[0].json(), (json{{"employee_name", " 张三 "},
                                        {"username", "zhangsan"},
                                        {"password", " "},
                                        {"employee_number", ""},
                                        {"department", ""},
                                        {"position", ""},
                                        {"phone", ""},
                                        {"email", ""},
                                        {"status", "在职"}}));
    EXPECT_EQ(requests[1].path, kStatsPath);
    // A created account goes to the front of the list.
    EXPECT_EQ(employeeOperationsListed(published<EnterpriseEmployeesSlice>().employees),
              (std::vector<std::string>{"new:新", "a:甲"}));
    EXPECT_EQ(published<EnterpriseDashboardSlice>().metrics.employees, 6);
}

TEST_F(EmployeeOperations, SavesReplaceTheFirstMatchInPlaceAndDeletesRemoveEveryMatch)
{
    struct Row
    {
        const char *what;
        std::vector<std::string> before;
        std::function<void(EnterpriseWorkspace &)> operation;
        std::vector<std::string> after;
        std::string request; ///< method and path
    };
    // An update replaces the matching account where it stands, and an unlisted id is put first. A
    // delete removes every account with that id, duplicates included.
    const std::vector<Row> rows{
        {"an update keeps the place of its account",
         {"a", "b", "c", "d"},
         [](EnterpriseWorkspace &w) {
             // For an existing id the password argument is dropped, as the body check below shows.
             employees::saveEmployee(w, employeeOperationsDraftFor("c"), "ignored");
         },
         {"a:旧", "b:旧", "c:已保存", "d:旧"},
         "PUT " + kEmployeesPath + "/c"},
        {"an account not listed goes first",
         {"a", "b"},
         [](EnterpriseWorkspace &w) {
             employees::saveEmployee(w, employeeOperationsDraftFor("z"), std::nullopt);
         },
         {"z:已保存", "a:旧", "b:旧"},
         "PUT " + kEmployeesPath + "/z"},
        {"a delete removes every account with its id",
         {"a", "b", "a"},
         [](EnterpriseWorkspace &w) { employees::deleteEmployee(w, listedEmployee("a", "")); },
         {"b:旧"},
         "DELETE " + kEmployeesPath + "/a"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        startOver();
        restoreSignedIn();
        std::vector<EnterpriseEmployee> before;
        for (const std::string &id : row.before)
            before.push_back(listedEmployee(id, "旧"));
        listEmployees(before);
        // Answers each PUT with the id taken from the last path segment and the saved name; a
        // DELETE gets an empty answer.
        const Handler answer = [](const RecordedRequest &request) {
            const std::string id = request.path.substr(request.path.rfind('/') + 1);
            return request.method == "DELETE" ? ScriptedResponse::empty()
                                              : ScriptedResponse::json(employeeJSON(id, "已保存"));
        };
        for (const char *method : {"PUT", "DELETE"}) {
            for (const char *id : {"a", "c", "z"})
                service->on(method, kEmployeesPath + "/" + id, answer);
        }
        service->on("GET", kStatsPath, ScriptedResponse::json(statsJSON({.employees = 9})));
        service->clearRequests();

        row.operation(*workspace);

        EXPECT_EQ(employeeOperationsListed(published<EnterpriseEmployeesSlice>().employees), row.after);
        const std::vector<RecordedRequest> requests = service->requests();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[0].method + " " + requests[0].path, row.request);
        if (requests[0].method == "PUT") {
            // The draft itself, "id" included; an initial password is never part of an update.
            const json body = requests[0].json();
            EXPECT_EQ(body.at("id"), requests[0].path.substr(requests[0].path.rfind('/') + 1));
            EXPECT_FALSE(body.contains("password"));
            EXPECT_EQ(body.size(), 9u);
        } else {
            // A delete still sends an empty JSON object with a JSON content type.
            EXPECT_EQ(requests[0].body, "{}");
            EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
        }
        // Each operation is followed by a figures read that updates the employee count.
        EXPECT_EQ(published<EnterpriseDashboardSlice>().metrics.employees, 9);
    }
}

TEST_F(EmployeeOperations, FiguresThatCannotBeReadLeaveTheSaveSuccessfulAndShowInLastError)
{
    service->on("PUT", kEmployeesPath + "/a", ScriptedResponse::json(employeeJSON("a", "新")));
    // The figures read fails with 503 and a detail message.
    service->on("GET", kStatsPath, ScriptedResponse::json({{"detail", "统计暂不可用"}}, 503));
    Access::publish<EnterpriseDashboardSlice>(
        *workspace, [](EnterpriseDashboardSlice &slice) { slice.metrics.employees = 7; });

    EXPECT_NO_THROW(employees::saveEmployee(*workspace, employeeOperationsDraftFor("a"), std::nullopt));

    EXPECT_EQ(employeeOperationsListed(published<EnterpriseEmployeesSlice>().employees),
              (std::vector<std::string>{"a:新"}));
    // The count keeps its seeded value of 7.
    EXPECT_EQ(published<EnterpriseDashboardSlice>().metrics.employees, 7);
    // The service's detail text becomes the last error.
    EXPECT_EQ(published<EnterpriseStoreStatus>().lastError, "统计暂不可用");
}

TEST_F(EmployeeOperations, APasswordResetSendsThePasswordAsTypedAndPublishesNothing)
{
    listEmployees({listedEmployee("a", "甲")});
    service->on("POST", kEmployeesPath + "/a/reset-password", ScriptedResponse::json({{"ok", true}}));
    service->clearRequests();
    // Snapshot taken to show the reset leaves the published version unchanged.
    const EnterpriseWorkspaceSnapshot before = workspace->snapshot();

    employees::resetEmployeePassword(*workspace, "a", " new secret ");

    ASSERT_EQ(service->requestCount(), 1u);
    // The password is sent with its surrounding blanks.
    EXPECT_EQ(service->lastRequest().json(), (json{{"password", " new secret "}}));
    EXPECT_EQ(workspace->snapshot().version, before.version);
    // Printing the request hides the password.
    EXPECT_EQ(::testing::PrintToString(PasswordResetRequest{" new secret "}),
              "PasswordResetRequest{password: <hidden>}");
}

} // namespace
} // namespace brannoway::testing
