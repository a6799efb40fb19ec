#pragma once

// A register family's screen is the register kernel over the description the family makes of
// its actions; this template is that screen, so a family names its view with one alias.

#include "Calderwick/registers/RegisterView.h"

#include <memory>
#include <string>
#include <utility>

namespace calderwick {

struct EnterpriseGlobalProjectSheetRow;

namespace detail {

template <typename Describe> struct DescribedActions;

template <typename Actions>
struct DescribedActions<std::shared_ptr<const RegisterDescription> (*)(const Actions &)>
{
    using type = Actions;
};

} // namespace detail

/// The register of one outbound project that `describe` makes of the family's actions. The
/// embedding screen hands in the project, the permissions and the actions, and reads nothing
/// back. It is read and written under two permissions, or, `alwaysReads`, it always loads and
/// one permission, `canMutate`, offers its create and reassessment controls.
template <auto describe, bool alwaysReads = false> class FamilyView : public RegisterView
{
public:
    using Actions = typename detail::DescribedActions<decltype(describe)>::type;

    FamilyView(std::string projectID, bool canRead, bool canWrite, const Actions &actions,
               QWidget *parent = nullptr) requires(!alwaysReads)
        : RegisterView(describe(actions), std::move(projectID), canRead, canWrite, parent)
    {
    }

    FamilyView(std::string projectID, bool canMutate, const Actions &actions,
               QWidget *parent = nullptr) requires(alwaysReads)
        : RegisterView(describe(actions), std::move(projectID), true, canMutate, parent)
    {
    }
};

} // namespace calderwick
