/*
 * Pure checks and display text for the sub-account, session and profile screens. They work from
 * records and typed strings, and convert UTF-8 to QString only at the edge through qt. Password
 * rules count user-perceived characters for length. Letter and digit classes are tested on ASCII
 * bytes. The profile field tables are built once and returned by reference.
 */
#include "EnterpriseAccountLogic.h"

#include "Brannoway/client/EnterpriseNativeTransport.h"
#include "Brannoway/support/Text.h"

#include <QStringList>

#include <algorithm>

namespace calderwick {

namespace {

constexpr std::size_t kMinimumPasswordLength = 8;
const QString kAccountSeparator = QStringLiteral(" · ");

bool containsByteIn(std::string_view text, char first, char last)
{
    // An ASCII byte never occurs inside a multi-byte UTF-8 sequence, so a byte test is exact.
    return std::any_of(text.begin(), text.end(), [=](char byte) { return byte >= first && byte <= last; });
}

bool isBlank(std::string_view text)
{
    return brannoway::text::trimmed(text).empty();
}

QString qt(std::string_view text)
{
    // Converts the view's exact byte range, so the text needs no terminating NUL.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

bool isStrongPassword(std::string_view password)
{
    // Length counts characters, not bytes. "Passwörd1" is nine characters, so it passes even
    // though it contains a two-byte letter.
    return brannoway::text::characterCount(password) >= kMinimumPasswordLength &&
           containsByteIn(password, 'a', 'z') && containsByteIn(password, 'A', 'Z') &&
           containsByteIn(password, '0', '9');
}

QString employeeDetail(const brannoway::EnterpriseEmployee &employee)
{
    QStringList parts;
    // Fields are listed in display order. A present but empty optional still adds a part, giving
    // two separators in a row.
    for (const std::optional<std::string> *value :
         {&employee.username, &employee.employeeNumber, &employee.department, &employee.position,
          &employee.lastLoginAt, &employee.status})
        if (*value)
            parts << qt(**value);
    return parts.join(kAccountSeparator);
}

bool employeeEditorCanSave(const brannoway::EnterpriseEmployeeDraft &draft, std::string_view initialPassword)
{
    // A draft that has an id is an existing account, so it skips the password test entirely.
    return !isBlank(draft.employeeName) && !isBlank(draft.username) &&
           (draft.id || isStrongPassword(initialPassword));
}

bool passwordResetCanSubmit(std::string_view password)
{
    // Unlike isStrongPassword, the reset sheet checks no letter or digit classes here.
    return brannoway::text::characterCount(password) >= kMinimumPasswordLength;
}

QString passwordResetTitle(const brannoway::EnterpriseEmployee &employee)
{
    return QStringLiteral("重置 ") + qt(employee.title()) + QStringLiteral(" 的密码");
}

QString managedSessionTitle(const brannoway::EnterpriseManagedSession &session)
{
    // A session without a client identifier falls back to the raw text of its transport kind.
    return session.clientID ? qt(*session.clientID) : qt(brannoway::rawValue(session.transportKind));
}

QString managedSessionDetail(const brannoway::EnterpriseManagedSession &session)
{
    // If lastSeenAt is empty, issuedAt is shown in its place.
    return qt(session.assuranceLevel) + kAccountSeparator + qt(session.lastSeenAt.value_or(session.issuedAt));
}

const std::vector<ProfileTextField> &profileEntityFields()
{
    using F = brannoway::EnterpriseProfileFields;
    // The function-local static is built on the first call, and the returned reference stays valid
    // for the rest of the program.
    static const std::vector<ProfileTextField> kFields{
        {QStringLiteral("企业全称"), &F::companyName},
        {QStringLiteral("企业简称"), &F::companyShortName},
        {QStringLiteral("统一社会信用代码"), &F::unifiedSocialCreditCode},
        {QStringLiteral("法定代表人"), &F::legalPersonName},
        {QStringLiteral("联系人"), &F::contactPerson},
        {QStringLiteral("联系电话"), &F::contactPhone},
        {QStringLiteral("企业地址"), &F::companyAddress},
        {QStringLiteral("所属行业"), &F::industry},
        {QStringLiteral("企业规模"), &F::enterpriseScale},
    };
    return kFields;
}

const std::vector<ProfileTextField> &profileAccountFields()
{
    using F = brannoway::EnterpriseProfileFields;
    static const std::vector<ProfileTextField> kFields{
        {QStringLiteral("企业邮箱"), &F::email},
        {QStringLiteral("账号手机"), &F::phone},
    };
    return kFields;
}

} // namespace calderwick
