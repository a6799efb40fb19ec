#include "EnterpriseGlobalDataAIView.h"

#include "Calderwick/globallegal/dataai/EnterpriseGlobalDataAIActions.h"
#include "Calderwick/globallegal/dataai/EnterpriseGlobalDataAIRegister.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetRow.h"

namespace calderwick {

EnterpriseGlobalDataAIView::EnterpriseGlobalDataAIView(std::string projectID, bool canMutate,
                                                       const EnterpriseGlobalDataAIActions &actions,
                                                       QWidget *parent)
    : RegisterView(enterpriseGlobalDataAIDescription(actions), std::move(projectID), true, canMutate, parent)
{
}

EnterpriseGlobalProjectSheetRow enterpriseGlobalDataAIRow()
{
    return {"F07 · 数据隐私与 AI 治理", EnterpriseGlobalProjectRight::Mutate,
            [](const EnterpriseGlobalProjectContext &context, bool granted, QWidget *parent) -> QWidget * {
                return new EnterpriseGlobalDataAIView(context.projectID, granted,
                                                      enterpriseGlobalDataAIActions(*context.model), parent);
            },
            [](QWidget *view, const EnterpriseGlobalProjectContext &, bool granted) {
                static_cast<EnterpriseGlobalDataAIView *>(view)->setPermissions(true, granted);
            }};
}

} // namespace calderwick
