#pragma once

// What the project sheet is made of. Each register family's folder exports its row: the
// header it stands under, the right it needs, how its view is made with its actions wired to
// the store, and how a live view takes new values. The sheet shows its rows from one table and
// knows no family beyond it.

#include "Brannoway/session/EnterpriseProfile.h"

#include <optional>
#include <set>
#include <string>

class QWidget;

namespace calderwick {

class WorkspaceModel;

/// Only a present profile that marks the company owner; an absent profile or flag does not.
[[nodiscard]] bool isCompanyOwner(const std::optional<brannoway::EnterpriseProfile> &profile);

/// The right a row's view is read and written under.
enum class EnterpriseGlobalProjectRight
{
    /// The sheet's own write right, which its obligation update also needs.
    Mutate,
    /// The company owner's.
    Owner,
};

/// What the sheet's register views may do.
struct EnterpriseGlobalProjectPermissions
{
    /// Every user of the sheet writes under it.
    bool canMutate = true;
    /// The profile marks the company owner.
    bool owner = false;

    [[nodiscard]] bool grants(EnterpriseGlobalProjectRight right) const
    {
        return right == EnterpriseGlobalProjectRight::Owner ? owner : canMutate;
    }

    bool operator==(const EnterpriseGlobalProjectPermissions &) const = default;
};

[[nodiscard]] EnterpriseGlobalProjectPermissions
projectPermissions(const std::optional<brannoway::EnterpriseProfile> &profile);

/// What a row's view is made from, and what a live one is told again when the user's rights
/// or the project's scopes change.
struct EnterpriseGlobalProjectContext
{
    /// Outlives the sheet; each row wires its view's actions to its store.
    const WorkspaceModel *model = nullptr;
    std::string projectID;
    std::set<std::string> l0Jurisdictions;
    EnterpriseGlobalProjectPermissions permissions;
};

/// One register family's row of the project sheet.
struct EnterpriseGlobalProjectSheetRow
{
    /// The header of the row's section; a row without one stands in the section of the row
    /// before it.
    const char *title = nullptr;
    EnterpriseGlobalProjectRight right = EnterpriseGlobalProjectRight::Mutate;
    /// Makes the row's view; `granted` says whether the context grants the row's right.
    QWidget *(*make)(const EnterpriseGlobalProjectContext &context, bool granted, QWidget *parent) = nullptr;
    /// Hands the live view the context's new values without remaking it.
    void (*update)(QWidget *view, const EnterpriseGlobalProjectContext &context, bool granted) = nullptr;

    [[nodiscard]] QWidget *makeView(const EnterpriseGlobalProjectContext &context, QWidget *parent) const
    {
        return make(context, context.permissions.grants(right), parent);
    }
    void updateView(QWidget *view, const EnterpriseGlobalProjectContext &context) const
    {
        update(view, context, context.permissions.grants(right));
    }
};

/// The row of a family whose view is read and written alike under `right`: made as
/// `View(projectID, granted, granted, actionsOf(model), parent)` and told again through
/// `setPermissions(granted, granted)`. A view that always reads is made as
/// `View(projectID, granted, actionsOf(model), parent)` and told `setPermissions(true, granted)`.
template <class View, auto actionsOf, bool alwaysReads = false>
[[nodiscard]] EnterpriseGlobalProjectSheetRow readWriteProjectRow(const char *title,
                                                                  EnterpriseGlobalProjectRight right)
{
    return {title, right,
            [](const EnterpriseGlobalProjectContext &context, bool granted, QWidget *parent) -> QWidget * {
                if constexpr (alwaysReads)
                    return new View(context.projectID, granted, actionsOf(*context.model), parent);
                else
                    return new View(context.projectID, granted, granted, actionsOf(*context.model), parent);
            },
            [](QWidget *view, const EnterpriseGlobalProjectContext &, bool granted) {
                static_cast<View *>(view)->setPermissions(alwaysReads || granted, granted);
            }};
}

/// The row of a family whose view always reads and is written under `right`.
template <class View, auto actionsOf>
[[nodiscard]] EnterpriseGlobalProjectSheetRow alwaysReadProjectRow(const char *title,
                                                                   EnterpriseGlobalProjectRight right)
{
    return readWriteProjectRow<View, actionsOf, true>(title, right);
}

} // namespace calderwick
