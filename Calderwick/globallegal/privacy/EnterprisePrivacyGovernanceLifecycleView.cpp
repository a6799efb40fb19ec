#include "EnterprisePrivacyGovernanceLifecycleView.h"

#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetRow.h"
#include "Calderwick/globallegal/privacy/EnterprisePrivacyGovernanceActions.h"
#include "Calderwick/globallegal/privacy/EnterprisePrivacyGovernanceRegister.h"

namespace calderwick {

EnterprisePrivacyGovernanceLifecycleView::EnterprisePrivacyGovernanceLifecycleView(
    std::string projectID, bool canMutate, const EnterprisePrivacyGovernanceActions &actions, QWidget *parent)
    : RegisterView(enterprisePrivacyGovernanceDescription(actions), std::move(projectID), true, canMutate,
                   parent)
{
}

EnterpriseGlobalProjectSheetRow enterprisePrivacyGovernanceRow()
{
    return {nullptr, EnterpriseGlobalProjectRight::Owner,
            [](const EnterpriseGlobalProjectContext &context, bool granted, QWidget *parent) -> QWidget * {
                return new EnterprisePrivacyGovernanceLifecycleView(
                    context.projectID, granted, enterprisePrivacyGovernanceActions(*context.model), parent);
            },
            [](QWidget *view, const EnterpriseGlobalProjectContext &, bool granted) {
                static_cast<EnterprisePrivacyGovernanceLifecycleView *>(view)->setPermissions(true, granted);
            }};
}

} // namespace calderwick
