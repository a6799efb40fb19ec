#include "EnterpriseGlobalIntegrityCompetitionView.h"

#include "Calderwick/globallegal/integrity/EnterpriseGlobalIntegrityCompetitionActions.h"
#include "Calderwick/globallegal/integrity/EnterpriseGlobalIntegrityCompetitionRegister.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetRow.h"

namespace calderwick {

EnterpriseGlobalIntegrityCompetitionView::EnterpriseGlobalIntegrityCompetitionView(
    std::string projectID, bool canRead, bool canWrite,
    const EnterpriseGlobalIntegrityCompetitionActions &actions, QWidget *parent)
    : RegisterView(enterpriseGlobalIntegrityCompetitionDescription(actions), std::move(projectID), canRead,
                   canWrite, parent)
{
}

EnterpriseGlobalProjectSheetRow enterpriseGlobalIntegrityCompetitionRow()
{
    return readWriteProjectRow<EnterpriseGlobalIntegrityCompetitionView,
                               &enterpriseGlobalIntegrityCompetitionActions>(
        "F12 · 第三方诚信、反贿赂与竞争治理", EnterpriseGlobalProjectRight::Owner);
}

} // namespace calderwick
