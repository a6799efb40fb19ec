#pragma once

#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json_fwd.hpp>

#include <iosfwd>
#include <optional>
#include <string>

namespace brannoway {

/// A sub-account of the enterprise as the service returns it. Texts are kept as received;
/// `lastLoginAt` is never parsed and `status` is the enterprise's free text.
struct EnterpriseEmployee
{
    std::string id;
    std::optional<std::string> employeeName;
    std::optional<std::string> employeeNumber;
    std::optional<std::string> department;
    std::optional<std::string> position;
    std::optional<std::string> phone;
    std::optional<std::string> email;
    std::optional<std::string> status;
    std::optional<std::string> username;
    std::optional<std::string> lastLoginAt;

    BRANNOWAY_RECORD(EnterpriseEmployee);

    /// The trimmed name, else the trimmed user name, else "未命名员工" (display only).
    [[nodiscard]] std::string title() const;
};

/// The eight fields of a sub-account that the form edits and the create body carries, all
/// required when read.
struct EnterpriseEmployeeFields
{
    std::string employeeName;
    std::string username;
    std::string employeeNumber;
    std::string department;
    std::string position;
    std::string phone;
    std::string email;
    std::string status;

    static const codec::RecordSchema<EnterpriseEmployeeFields> &schema();
    bool operator==(const EnterpriseEmployeeFields &) const = default;
};

/// The editable form of a sub-account and the body of its update (with `id`); without `id`
/// it becomes an `EnterpriseEmployeeCreatePayload`.
struct EnterpriseEmployeeDraft : EnterpriseEmployeeFields
{
    static constexpr const char *kDefaultStatus = "在职";

    std::optional<std::string> id;

    /// The form of a new account.
    EnterpriseEmployeeDraft();
    /// The form for editing `employee`: only an absent value takes the default (an empty
    /// status stays empty); `lastLoginAt` is not carried over.
    explicit EnterpriseEmployeeDraft(const std::optional<EnterpriseEmployee> &employee);

    /// Decoding: "id" may be missing or null; the eight other keys are required (no default
    /// fills them). Encoding: "id" only when present, the eight other keys always.
    BRANNOWAY_RECORD(EnterpriseEmployeeDraft);
};

/// The body that creates a sub-account. It carries the initial password, so it lives only
/// for one send and is never printed.
struct EnterpriseEmployeeCreatePayload : EnterpriseEmployeeFields
{
    std::string password;

    /// The form's values, unchanged, with the initial password.
    static EnterpriseEmployeeCreatePayload from(const EnterpriseEmployeeDraft &draft, std::string password);

    /// Encodes all nine keys, always.
    BRANNOWAY_RECORD(EnterpriseEmployeeCreatePayload);
};

/// Test and diagnostic output: the initial password appears only as hidden.
std::ostream &operator<<(std::ostream &out, const EnterpriseEmployeeCreatePayload &payload);

/// The body that sets a sub-account's password. It lives only for one send and is never
/// printed.
struct PasswordResetRequest
{
    std::string password;

    BRANNOWAY_SENT_RECORD(PasswordResetRequest);
};

/// Test and diagnostic output: the password appears only as hidden.
std::ostream &operator<<(std::ostream &out, const PasswordResetRequest &request);

} // namespace brannoway
