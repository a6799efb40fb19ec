#include "EnterprisePrivacyGovernanceLifecycleView.h"

#include "Calderwick/globallegal/privacy/EnterprisePrivacyGovernanceRegister.h"

namespace calderwick {

EnterprisePrivacyGovernanceLifecycleView::EnterprisePrivacyGovernanceLifecycleView(
    std::string projectID, bool canMutate, const EnterprisePrivacyGovernanceActions &actions, QWidget *parent)
    : RegisterView(enterprisePrivacyGovernanceDescription(actions), std::move(projectID), true, canMutate,
                   parent)
{
}

} // namespace calderwick
