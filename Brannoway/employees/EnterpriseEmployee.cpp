#include "EnterpriseEmployee.h"

#include "Brannoway/client/EnterpriseRecordEncoding.h"
#include "Brannoway/support/StrictJson.h"
#include "Brannoway/support/ValueRules.h"

#include <ostream>

namespace brannoway {

EnterpriseEmployee EnterpriseEmployee::decode(const nlohmann::json &json, const CodingPath &path)
{
    const ObjectReader in(json, path);
    EnterpriseEmployee employee;
    employee.id = in.string("id");
    employee.department = in.optionalString("department");
    employee.position = in.optionalString("position");
    employee.phone = in.optionalString("phone");
    employee.email = in.optionalString("email");
    employee.status = in.optionalString("status");
    employee.username = in.optionalString("username");
    employee.employeeName = in.optionalString("employee_name");
    employee.employeeNumber = in.optionalString("employee_number");
    employee.lastLoginAt = in.optionalString("last_login_at");
    return employee;
}

nlohmann::json EnterpriseEmployee::encode() const
{
    nlohmann::json json = nlohmann::json::object();
    json["id"] = id;
    putOptional(json, "employee_name", employeeName);
    putOptional(json, "employee_number", employeeNumber);
    putOptional(json, "department", department);
    putOptional(json, "position", position);
    putOptional(json, "phone", phone);
    putOptional(json, "email", email);
    putOptional(json, "status", status);
    putOptional(json, "username", username);
    putOptional(json, "last_login_at", lastLoginAt);
    return json;
}

std::string EnterpriseEmployee::title() const
{
    if (employeeName) {
        if (auto text = nonBlank(*employeeName))
            return *text;
    }
    if (username) {
        if (auto text = nonBlank(*username))
            return *text;
    }
    return "未命名员工";
}

EnterpriseEmployeeDraft::EnterpriseEmployeeDraft(const std::optional<EnterpriseEmployee> &employee)
{
    if (!employee)
        return;
    id = employee->id;
    employeeName = employee->employeeName.value_or("");
    username = employee->username.value_or("");
    employeeNumber = employee->employeeNumber.value_or("");
    department = employee->department.value_or("");
    position = employee->position.value_or("");
    phone = employee->phone.value_or("");
    email = employee->email.value_or("");
    status = employee->status.value_or(kDefaultStatus);
}

EnterpriseEmployeeDraft EnterpriseEmployeeDraft::decode(const nlohmann::json &json, const CodingPath &path)
{
    const ObjectReader in(json, path);
    EnterpriseEmployeeDraft draft;
    draft.id = in.optionalString("id");
    draft.username = in.string("username");
    draft.department = in.string("department");
    draft.position = in.string("position");
    draft.phone = in.string("phone");
    draft.email = in.string("email");
    draft.status = in.string("status");
    draft.employeeName = in.string("employee_name");
    draft.employeeNumber = in.string("employee_number");
    return draft;
}

nlohmann::json EnterpriseEmployeeDraft::encode() const
{
    nlohmann::json json = nlohmann::json::object();
    putOptional(json, "id", id);
    json["employee_name"] = employeeName;
    json["username"] = username;
    json["employee_number"] = employeeNumber;
    json["department"] = department;
    json["position"] = position;
    json["phone"] = phone;
    json["email"] = email;
    json["status"] = status;
    return json;
}

EnterpriseEmployeeCreatePayload EnterpriseEmployeeCreatePayload::from(const EnterpriseEmployeeDraft &draft,
                                                                      std::string password)
{
    EnterpriseEmployeeCreatePayload payload;
    payload.employeeName = draft.employeeName;
    payload.username = draft.username;
    payload.password = std::move(password);
    payload.employeeNumber = draft.employeeNumber;
    payload.department = draft.department;
    payload.position = draft.position;
    payload.phone = draft.phone;
    payload.email = draft.email;
    payload.status = draft.status;
    return payload;
}

EnterpriseEmployeeCreatePayload EnterpriseEmployeeCreatePayload::decode(const nlohmann::json &json,
                                                                        const CodingPath &path)
{
    const ObjectReader in(json, path);
    EnterpriseEmployeeCreatePayload payload;
    payload.username = in.string("username");
    payload.password = in.string("password");
    payload.department = in.string("department");
    payload.position = in.string("position");
    payload.phone = in.string("phone");
    payload.email = in.string("email");
    payload.status = in.string("status");
    payload.employeeName = in.string("employee_name");
    payload.employeeNumber = in.string("employee_number");
    return payload;
}

nlohmann::json EnterpriseEmployeeCreatePayload::encode() const
{
    nlohmann::json json = nlohmann::json::object();
    json["employee_name"] = employeeName;
    json["username"] = username;
    json["password"] = password;
    json["employee_number"] = employeeNumber;
    json["department"] = department;
    json["position"] = position;
    json["phone"] = phone;
    json["email"] = email;
    json["status"] = status;
    return json;
}

std::ostream &operator<<(std::ostream &out, const EnterpriseEmployeeCreatePayload &payload)
{
    return out << "EnterpriseEmployeeCreatePayload{employeeName: \"" << payload.employeeName
               << "\", username: \"" << payload.username << "\", password: <hidden>, employeeNumber: \""
               << payload.employeeNumber << "\", department: \"" << payload.department << "\", position: \""
               << payload.position << "\", phone: \"" << payload.phone << "\", email: \"" << payload.email
               << "\", status: \"" << payload.status << "\"}";
}

} // namespace brannoway
