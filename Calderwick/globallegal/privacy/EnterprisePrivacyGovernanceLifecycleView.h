#pragma once

#include "Calderwick/registers/RegisterView.h"

#include <string>

namespace calderwick {

class RegisterEditorSheet;
struct EnterprisePrivacyGovernanceActions;

/// The privacy governance register (F07) of one outbound project: the register kernel over the
/// family's description, one kind at a time. It always loads; `canMutate` (the company owner)
/// offers the create, receipt and reassessment controls.
class EnterprisePrivacyGovernanceLifecycleView final : public RegisterView
{
    Q_OBJECT

public:
    EnterprisePrivacyGovernanceLifecycleView(std::string projectID, bool canMutate,
                                             const EnterprisePrivacyGovernanceActions &actions,
                                             QWidget *parent = nullptr);
};

/// The editor sheet is the kernel's, made from the description.
using EnterprisePrivacyGovernanceEditor = RegisterEditorSheet;

struct EnterpriseGlobalProjectSheetRow;

/// The privacy governance register's row of the project sheet, written by the company owner
/// alone, in the data and AI register's section.
[[nodiscard]] EnterpriseGlobalProjectSheetRow enterprisePrivacyGovernanceRow();

} // namespace calderwick
