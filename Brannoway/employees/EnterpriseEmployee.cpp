/*
 * Defines how a sub-account record and the bodies that edit, create and re-password one are read
 * and written. `EnterpriseEmployeeFields` holds the schema shared through `inherited` by the draft
 * and the create payload, so both use the same eight required keys. A draft is built empty or from
 * a received `EnterpriseEmployee`, and `EnterpriseEmployeeCreatePayload::from` turns it into a
 * create body with a password. The stream operators print these bodies with every password hidden.
 */
#include "EnterpriseEmployee.h"

#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"
#include "Brannoway/support/ValueRules.h"

#include <ostream>

namespace brannoway {

// Only "id" is required, so an answer with nothing but an identifier still decodes.
BRANNOWAY_RECORD_DEFINITION(EnterpriseEmployee)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("id", &R::id),
        optional("department", &R::department),
        optional("position", &R::position),
        optional("phone", &R::phone),
        optional("email", &R::email),
        optional("status", &R::status),
        optional("username", &R::username),
        optional("employee_name", &R::employeeName),
        optional("employee_number", &R::employeeNumber),
        optional("last_login_at", &R::lastLoginAt),
    };
}

// A name that is present but blank counts as missing. For example, an `employeeName` of "  " with
// a `username` of "li" gives "li".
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

// Every key is required here, and the draft and the create payload reuse this one schema, so both
// read and write these eight keys the same way.
BRANNOWAY_RECORD_SCHEMA(EnterpriseEmployeeFields)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("username", &R::username),
        required("department", &R::department),
        required("position", &R::position),
        required("phone", &R::phone),
        required("email", &R::email),
        required("status", &R::status),
        required("employee_name", &R::employeeName),
        required("employee_number", &R::employeeNumber),
    };
}

// Only `status` gets a default; `id` stays empty, which marks the draft as a new account.
EnterpriseEmployeeDraft::EnterpriseEmployeeDraft()
{
    status = kDefaultStatus;
}

EnterpriseEmployeeDraft::EnterpriseEmployeeDraft(const std::optional<EnterpriseEmployee> &employee)
{
    // With no employee this constructor returns early, so the draft's `status` is empty, unlike a
    // draft from the default constructor.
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
    // `value_or` replaces only an absent status, so a received empty status stays empty.
    status = employee->status.value_or(kDefaultStatus);
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseEmployeeDraft)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        optional("id", &R::id),
        inherited<R>(EnterpriseEmployeeFields::schema()),
    };
}

// The assignment through the base reference copies the eight shared fields, so the draft's `id`
// never reaches the create body.
EnterpriseEmployeeCreatePayload EnterpriseEmployeeCreatePayload::from(const EnterpriseEmployeeDraft &draft,
                                                                      std::string password)
{
    EnterpriseEmployeeCreatePayload payload;
    static_cast<EnterpriseEmployeeFields &>(payload) = draft;
    payload.password = std::move(password);
    return payload;
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseEmployeeCreatePayload)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("password", &R::password),
        inherited<R>(EnterpriseEmployeeFields::schema()),
    };
}

// The password is never inserted. The other fields are written between quotes as they are, with no
// escaping.
std::ostream &operator<<(std::ostream &out, const EnterpriseEmployeeCreatePayload &payload)
{
    return out << "EnterpriseEmployeeCreatePayload{employeeName: \"" << payload.employeeName
               << "\", username: \"" << payload.username << "\", password: <hidden>, employeeNumber: \""
               << payload.employeeNumber << "\", department: \"" << payload.department << "\", position: \""
               << payload.position << "\", phone: \"" << payload.phone << "\", email: \"" << payload.email
               << "\", status: \"" << payload.status << "\"}";
}

// A sent record: it is only encoded, and "password" is its only key.
BRANNOWAY_SENT_RECORD_DEFINITION(PasswordResetRequest)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("password", &R::password),
    };
}

// No field value is written at all.
std::ostream &operator<<(std::ostream &out, const PasswordResetRequest &)
{
    return out << "PasswordResetRequest{password: <hidden>}";
}

} // namespace brannoway
