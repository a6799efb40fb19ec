#include "EnterpriseGlobalWorkforceView.h"

#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetRow.h"
#include "Calderwick/globallegal/workforce/EnterpriseGlobalWorkforceActions.h"
#include "Calderwick/globallegal/workforce/EnterpriseGlobalWorkforceRegister.h"

namespace calderwick {

EnterpriseGlobalWorkforceView::EnterpriseGlobalWorkforceView(std::string projectID, bool canRead,
                                                             bool canWrite,
                                                             const EnterpriseGlobalWorkforceActions &actions,
                                                             QWidget *parent)
    : RegisterView(enterpriseGlobalWorkforceDescription(actions), std::move(projectID), canRead, canWrite,
                   parent)
{
}

EnterpriseGlobalProjectSheetRow enterpriseGlobalWorkforceRow()
{
    return readWriteProjectRow<EnterpriseGlobalWorkforceView, &enterpriseGlobalWorkforceActions>(
        "F08 · 全球用工、移民与人员安全", EnterpriseGlobalProjectRight::Owner);
}

} // namespace calderwick
