#pragma once

// A register family's screen is the register kernel over the description the family makes of
// its actions; these templates are that screen, so a family names its view with one alias.

#include "Calderwick/registers/RegisterView.h"

#include <memory>
#include <string>
#include <utility>

namespace calderwick {

struct EnterpriseGlobalProjectSheetRow;

/// A register of one outbound project read and written under two permissions. The embedding
/// screen hands in the project, the permissions and the actions, and reads nothing back.
template <class Actions, std::shared_ptr<const RegisterDescription> (*describe)(const Actions &)>
class ProjectRegisterView : public RegisterView
{
public:
    ProjectRegisterView(std::string projectID, bool canRead, bool canWrite, const Actions &actions,
                        QWidget *parent = nullptr)
        : RegisterView(describe(actions), std::move(projectID), canRead, canWrite, parent)
    {
    }
};

/// A register of one outbound project that always loads; one permission, `canMutate`, offers
/// its create and reassessment controls.
template <class Actions, std::shared_ptr<const RegisterDescription> (*describe)(const Actions &)>
class AlwaysReadRegisterView : public RegisterView
{
public:
    AlwaysReadRegisterView(std::string projectID, bool canMutate, const Actions &actions,
                           QWidget *parent = nullptr)
        : RegisterView(describe(actions), std::move(projectID), true, canMutate, parent)
    {
    }
};

} // namespace calderwick
