#include "EnterpriseGlobalIPView.h"

#include "Calderwick/globallegal/ip/EnterpriseGlobalIPActions.h"
#include "Calderwick/globallegal/ip/EnterpriseGlobalIPRegister.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetRow.h"

namespace calderwick {

EnterpriseGlobalIPView::EnterpriseGlobalIPView(std::string projectID, bool canRead, bool canWrite,
                                               const EnterpriseGlobalIPActions &actions, QWidget *parent)
    : RegisterView(enterpriseGlobalIPDescription(actions), std::move(projectID), canRead, canWrite, parent)
{
}

EnterpriseGlobalProjectSheetRow enterpriseGlobalIPRow()
{
    return readWriteProjectRow<EnterpriseGlobalIPView, &enterpriseGlobalIPActions>(
        "F10 · 全球知识产权治理", EnterpriseGlobalProjectRight::Owner);
}

} // namespace calderwick
