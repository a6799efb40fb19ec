/*
 * Turns case, draft, profile and access records into the texts, option lists and enable flags of
 * the cases screen and its sheets, without widgets. UTF-8 std::string values become QString
 * through utf8Text. Absent values are replaced here by fixed placeholders, so callers never test
 * the optionals themselves.
 */
#include "EnterpriseCasesLogic.h"

#include "Brannoway/support/Text.h"
#include "Calderwick/kit/Utf8Text.h"

namespace calderwick {

namespace {

const QString kCaseSeparator = QStringLiteral(" · ");
constexpr std::size_t kDigestLength = 64;
constexpr std::size_t kDigestHead = 12;
// 12 + 8 = 20 of the 64 characters are shown, and the 44 between them become one ellipsis.
constexpr std::size_t kDigestTail = 8;
constexpr std::size_t kCaseReasonMinimumLength = 2;

// Unlike caseRowSubtitle, a present but empty text counts as absent and shows the placeholder.
QString textOr(const std::optional<std::string> &value, const QString &placeholder)
{
    return value && !value->empty() ? utf8Text(*value) : placeholder;
}

QString countText(const std::optional<std::int64_t> &count)
{
    // A count of 0 is present and reads "0"; only an absent count shows the placeholder.
    return count ? QString::number(*count) : QStringLiteral("未设置");
}

} // namespace

QString caseRowSubtitle(const brannoway::EnterpriseCase &item)
{
    QStringList parts;
    // The role is wrapped only to share the loop and is always appended, so an item lacking the
    // other three yields the role alone.
    for (const std::optional<std::string> &part :
         {item.caseNumber, item.caseType, std::optional<std::string>(item.enterpriseRole()), item.status})
        if (part)
            parts << utf8Text(*part);
    return parts.join(kCaseSeparator);
}

QString caseEditorTitle(const brannoway::EnterpriseCaseDraft &draft)
{
    // Only the id decides: a draft made from a listed case reads as an edit, and a default-built
    // one reads as new.
    return draft.id ? QStringLiteral("编辑企业案件") : QStringLiteral("新增企业案件");
}

bool caseEditorCanSave(const brannoway::EnterpriseCaseDraft &draft, bool saving)
{
    return !saving && !brannoway::text::isBlank(draft.caseName);
}

const QStringList &caseTypeOptions()
{
    // A function-local static is built once, on first call, and lives until exit, so the returned
    // reference stays valid.
    static const QStringList options{QStringLiteral("民事案件"), QStringLiteral("刑事案件"),
                                     QStringLiteral("行政案件"), QStringLiteral("经济案件"),
                                     QStringLiteral("其他")};
    return options;
}

const QStringList &casePartyRoleOptions()
{
    static const QStringList options{QStringLiteral("原告"), QStringLiteral("被告"), QStringLiteral("第三人"),
                                     QStringLiteral("被害人"), QStringLiteral("被告人")};
    return options;
}

const QStringList &caseStatusOptions()
{
    static const QStringList options{QStringLiteral("draft"), QStringLiteral("进行中"),
                                     QStringLiteral("已完成"), QStringLiteral("已暂停"),
                                     QStringLiteral("已取消")};
    return options;
}

std::vector<CaseDetailRow> caseDetailRows(const brannoway::EnterpriseCase &item)
{
    const QString unset = QStringLiteral("未设置");
    return {
        {QStringLiteral("案件编号"), textOr(item.caseNumber, unset)},
        {QStringLiteral("案件类型"), textOr(item.caseType, unset)},
        {QStringLiteral("企业方身份"), textOr(item.enterpriseRole(), unset)},
        {QStringLiteral("状态"), textOr(item.status, unset)},
        {QStringLiteral("证据数量"), countText(item.evidencesCount)},
        {QStringLiteral("文书数量"), countText(item.documentsCount)},
        {QStringLiteral("合同数量"), countText(item.contractsCount)},
    };
}

QString caseDetailBoxText(const std::optional<std::string> &value)
{
    return textOr(value, QStringLiteral("未填写"));
}

bool caseDetailOffersAccess(const std::optional<brannoway::EnterpriseProfile> &profile)
{
    return profile && profile->isOwner();
}

CaseAccessBody caseAccessBody(const std::optional<brannoway::EnterpriseCaseAccessAdministration> &published,
                              const std::string &caseID, bool isWorking)
{
    // A publication for another case does not count; it falls through to Loading or Unavailable.
    if (published && published->caseID == caseID)
        return CaseAccessBody::Ready;
    return isWorking ? CaseAccessBody::Loading : CaseAccessBody::Unavailable;
}

bool validSHA(std::string_view digest)
{
    return digest.size() == kDigestLength &&
           digest.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

bool caseAccessCanSubmit(const CaseAccessEditorState &state)
{
    if (state.isWorking || !validSHA(state.conflictSHA256))
        return false;
    // An edit needs no chosen member because a grant's member is fixed, but a new grant does.
    // Example: not working, a valid digest, editing false and an empty principal id give false.
    return state.editing || !state.selectedPrincipalID.empty();
}

bool caseAccessCanConfirmRevocation(std::string_view reason, bool isWorking)
{
    // The count is taken after trimming, so "  a " has 1 character and fails while " ab" passes.
    return !isWorking &&
           brannoway::text::characterCount(brannoway::text::trimmed(reason)) >= kCaseReasonMinimumLength;
}

QString caseAccessPermissionLabel(brannoway::EnterpriseCaseAccessPermission permission)
{
    switch (permission) {
    case brannoway::EnterpriseCaseAccessPermission::Reader:
        return QStringLiteral("只读");
    case brannoway::EnterpriseCaseAccessPermission::Contributor:
        return QStringLiteral("协作");
    case brannoway::EnterpriseCaseAccessPermission::Manager:
        return QStringLiteral("管理");
    }
    // Reached only for a value outside the three enumerators, and gives an empty label.
    return {};
}

QString caseAccessDigestText(const std::optional<std::string> &digest)
{
    namespace text = brannoway::text;
    // The length is counted in characters, not bytes, and so is the prefix below.
    if (!digest || text::characterCount(*digest) != kDigestLength)
        return QStringLiteral("未登记");
    const std::string head = text::characterPrefix(*digest, kDigestHead);
    // The tail begins at the byte offset where the first 56 characters end, so the cut stays on a
    // character boundary and keeps exactly the last 8.
    const std::string tail =
        digest->substr(text::characterPrefix(*digest, kDigestLength - kDigestTail).size());
    return utf8Text(head) + QStringLiteral("…") + utf8Text(tail);
}

QString caseAccessAssignmentLine(const brannoway::EnterpriseCaseAccessAssignment &assignment)
{
    return QStringList{utf8Text(assignment.departmentSnapshot),
                       caseAccessPermissionLabel(assignment.permission),
                       utf8Text(std::string(brannoway::rawValue(assignment.status))),
                       QStringLiteral("v") + QString::number(assignment.version)}
        .join(kCaseSeparator);
}

QString caseAccessPrincipalLabel(const brannoway::EnterpriseCaseAccessPrincipal &principal)
{
    return utf8Text(principal.displayName) + kCaseSeparator + utf8Text(principal.department);
}

} // namespace calderwick
