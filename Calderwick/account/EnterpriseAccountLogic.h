#pragma once

#include "Brannoway/employees/EnterpriseEmployee.h"
#include "Brannoway/session/EnterpriseProfile.h"
#include "Brannoway/session/EnterpriseSession.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calderwick {

// What the sub-account screen, the session panel and the profile editor show and allow,
// derived from records and typed text without widgets.

/// The client's rule for a new account's initial password: at least 8 user-perceived
/// characters, then an ASCII lower-case letter, an ASCII upper-case letter and an ASCII digit,
/// each anywhere. Letters outside A to Z count as neither case.
[[nodiscard]] bool isStrongPassword(std::string_view password);

/// A sub-account row's second line: user name, number, department, position, last login and
/// status as stored, the present ones (an empty text counts) joined with " · ".
[[nodiscard]] QString employeeDetail(const brannoway::EnterpriseEmployee &employee);

/// Whether the editor may save: a name and a login account that are not blank, and for a new
/// account a strong initial password. Blankness is judged on the trimmed text only; the draft
/// is sent as typed.
[[nodiscard]] bool employeeEditorCanSave(const brannoway::EnterpriseEmployeeDraft &draft,
                                         std::string_view initialPassword);

/// The reset sheet checks the length only (8 characters); the service judges the rest.
[[nodiscard]] bool passwordResetCanSubmit(std::string_view password);

/// "重置 <row title> 的密码".
[[nodiscard]] QString passwordResetTitle(const brannoway::EnterpriseEmployee &employee);

/// A session row's first line: the client identifier, else the transport kind ("native", "web").
[[nodiscard]] QString managedSessionTitle(const brannoway::EnterpriseManagedSession &session);
/// A session row's second line: the assurance level, " · " and the last-seen time, or the
/// issue time when the session was never seen; times as the service sent them.
[[nodiscard]] QString managedSessionDetail(const brannoway::EnterpriseManagedSession &session);

/// One editable text field of the enterprise profile, with its label.
struct ProfileTextField
{
    QString label;
    std::optional<std::string> brannoway::EnterpriseProfileFields::*field = nullptr;
};
/// The single-line fields of the section "企业主体", in form order.
[[nodiscard]] const std::vector<ProfileTextField> &profileEntityFields();
/// The single-line fields of the section "账号与备注", before the remark.
[[nodiscard]] const std::vector<ProfileTextField> &profileAccountFields();

} // namespace calderwick
