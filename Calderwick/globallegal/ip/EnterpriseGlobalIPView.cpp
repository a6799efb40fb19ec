/*
 * Builds the sheet's F10 row: its view reads and writes only under the company owner's right, with
 * the workspace model's IP actions.
 */
#include "EnterpriseGlobalIPView.h"

#include "Calderwick/globallegal/ip/EnterpriseGlobalIPActions.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetRow.h"

namespace calderwick {

EnterpriseGlobalProjectSheetRow enterpriseGlobalIPRow()
{
    return readWriteProjectRow<EnterpriseGlobalIPView, &enterpriseGlobalIPActions>(
        "F10 · 全球知识产权治理", EnterpriseGlobalProjectRight::Owner);
}

} // namespace calderwick
