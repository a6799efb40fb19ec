#pragma once

#include "Brannoway/cases/EnterpriseCase.h"
#include "Brannoway/cases/EnterpriseCaseAccess.h"
#include "Brannoway/session/EnterpriseProfile.h"
#include "Calderwick/kit/EnterpriseAttributeGrid.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calderwick {

// What the cases screen, its editor, its detail sheet and the case access sheet show and
// allow, derived from records and screen state without widgets.

// The cases screen and its sheets

/// A row's second line: case number, type, derived party role and status, the present ones
/// joined with " · " (a present empty text still counts). Never empty: the role always is.
[[nodiscard]] QString caseRowSubtitle(const brannoway::EnterpriseCase &item);

/// "编辑企业案件" for a draft of an existing case, "新增企业案件" for a new one.
[[nodiscard]] QString caseEditorTitle(const brannoway::EnterpriseCaseDraft &draft);
/// "保存到线上" needs a case name with more than white space and line breaks, and no save of
/// this editor still running.
[[nodiscard]] bool caseEditorCanSave(const brannoway::EnterpriseCaseDraft &draft, bool saving);

/// The fixed options of the editor's pickers, in the order they are offered.
[[nodiscard]] const QStringList &caseTypeOptions();
[[nodiscard]] const QStringList &casePartyRoleOptions();
[[nodiscard]] const QStringList &caseStatusOptions();

/// One attribute row of the detail sheet.
using CaseDetailRow = EnterpriseAttributeRow;
/// The seven attribute rows in their fixed order. Values are shown untrimmed; an absent or
/// empty value reads "未设置"; counts are plain decimal digits.
[[nodiscard]] std::vector<CaseDetailRow> caseDetailRows(const brannoway::EnterpriseCase &item);
/// A text box of the detail sheet: the text as stored, or "未填写" when absent or empty.
[[nodiscard]] QString caseDetailBoxText(const std::optional<std::string> &value);
/// "案件授权" is offered only to a present profile that marks the company owner.
[[nodiscard]] bool caseDetailOffersAccess(const std::optional<brannoway::EnterpriseProfile> &profile);

// The case access sheet

/// The three states of the sheet's body.
enum class CaseAccessBody
{
    /// The administration of this very case is published (whatever runs).
    Ready,
    /// None of this case is published and a load or write of the sheet runs.
    Loading,
    /// None of this case is published and nothing runs.
    Unavailable,
};
[[nodiscard]] CaseAccessBody
caseAccessBody(const std::optional<brannoway::EnterpriseCaseAccessAdministration> &published,
               const std::string &caseID, bool isWorking);

/// Exactly 64 characters of "0123456789abcdef", as typed: nothing is trimmed or folded.
[[nodiscard]] bool validSHA(std::string_view digest);

/// The editor state that decides whether "新增授权" / "提交更新" can be pressed.
struct CaseAccessEditorState
{
    bool isWorking = false;
    std::string conflictSHA256;
    /// A grant is being changed (its member is fixed).
    bool editing = false;
    /// The member chosen for a new grant; empty for none.
    std::string selectedPrincipalID;
};
[[nodiscard]] bool caseAccessCanSubmit(const CaseAccessEditorState &state);
/// "确认撤销" needs a reason of at least 2 characters once trimmed, and nothing running.
[[nodiscard]] bool caseAccessCanConfirmRevocation(std::string_view reason, bool isWorking);

/// "只读", "协作" or "管理".
[[nodiscard]] QString caseAccessPermissionLabel(brannoway::EnterpriseCaseAccessPermission permission);
/// The first 12 characters, "…" and the last 8 of a 64-character digest; "未登记" otherwise.
[[nodiscard]] QString caseAccessDigestText(const std::optional<std::string> &digest);
/// "<department> · <permission> · <status> · v<version>".
[[nodiscard]] QString caseAccessAssignmentLine(const brannoway::EnterpriseCaseAccessAssignment &assignment);
/// A member as the picker offers it: "<displayName> · <department>".
[[nodiscard]] QString caseAccessPrincipalLabel(const brannoway::EnterpriseCaseAccessPrincipal &principal);

} // namespace calderwick
