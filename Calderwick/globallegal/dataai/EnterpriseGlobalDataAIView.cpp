#include "EnterpriseGlobalDataAIView.h"

#include "Calderwick/globallegal/dataai/EnterpriseGlobalDataAIRegister.h"

namespace calderwick {

EnterpriseGlobalDataAIView::EnterpriseGlobalDataAIView(std::string projectID, bool canMutate,
                                                       const EnterpriseGlobalDataAIActions &actions,
                                                       QWidget *parent)
    : RegisterView(enterpriseGlobalDataAIDescription(actions), std::move(projectID), true, canMutate, parent)
{
}

} // namespace calderwick
