#include "EnterpriseGlobalIntegrityCompetitionView.h"

#include "Calderwick/globallegal/integrity/EnterpriseGlobalIntegrityCompetitionRegister.h"

namespace calderwick {

EnterpriseGlobalIntegrityCompetitionView::EnterpriseGlobalIntegrityCompetitionView(
    std::string projectID, bool canRead, bool canWrite,
    const EnterpriseGlobalIntegrityCompetitionActions &actions, QWidget *parent)
    : RegisterView(enterpriseGlobalIntegrityCompetitionDescription(actions), std::move(projectID), canRead,
                   canWrite, parent)
{
}

} // namespace calderwick
