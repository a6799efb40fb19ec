/*
 * Builds the privacy governance register's project sheet row from its lifecycle view and action
 * factory, passing null and the Owner right to alwaysReadProjectRow.
 */
#include "EnterprisePrivacyGovernanceLifecycleView.h"

#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetRow.h"
#include "Calderwick/globallegal/privacy/EnterprisePrivacyGovernanceActions.h"

namespace calderwick {

EnterpriseGlobalProjectSheetRow enterprisePrivacyGovernanceRow()
{
    return alwaysReadProjectRow<EnterprisePrivacyGovernanceLifecycleView,
                                &enterprisePrivacyGovernanceActions>(nullptr,
                                                                     EnterpriseGlobalProjectRight::Owner);
}

} // namespace calderwick
