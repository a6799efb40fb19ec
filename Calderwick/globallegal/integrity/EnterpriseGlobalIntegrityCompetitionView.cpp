/*
 * Supplies the project sheet's F12 row: `readWriteProjectRow` gets the view type, the action
 * factory, the row title and the Owner right.
 */
#include "EnterpriseGlobalIntegrityCompetitionView.h"

#include "Calderwick/globallegal/integrity/EnterpriseGlobalIntegrityCompetitionActions.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetRow.h"

namespace calderwick {

EnterpriseGlobalProjectSheetRow enterpriseGlobalIntegrityCompetitionRow()
{
    return readWriteProjectRow<EnterpriseGlobalIntegrityCompetitionView,
                               &enterpriseGlobalIntegrityCompetitionActions>(
        "F12 · 第三方诚信、反贿赂与竞争治理", EnterpriseGlobalProjectRight::Owner);
}

} // namespace calderwick
