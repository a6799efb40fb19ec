#pragma once

#include "Calderwick/globallegal/EnterpriseGlobalProjectDetailLogic.h"

#include <set>
#include <string>
#include <vector>

class QWidget;

namespace calderwick {

struct EnterpriseGlobalProjectActions;

/// What a register section of the project sheet is made from, and what a live one is told
/// again when the user's rights or the project's scopes change.
struct EnterpriseGlobalProjectContext
{
    std::string projectID;
    std::set<std::string> l0Jurisdictions;
    EnterpriseGlobalProjectPermissions permissions;
    const EnterpriseGlobalProjectActions *actions = nullptr;
};

/// One register section of the sheet: its header and its view (F07 holds three).
struct EnterpriseGlobalProjectSection
{
    const char *header;
    QWidget *(*make)(const EnterpriseGlobalProjectContext &context, QWidget *parent);
    /// Hands the live view the context's new values without remaking it.
    void (*update)(QWidget *view, const EnterpriseGlobalProjectContext &context);
};

/// The register sections from F03 to F22 in order (there is no F19 and no F21). A family whose
/// view is not written yet shows a placeholder in its row.
[[nodiscard]] const std::vector<EnterpriseGlobalProjectSection> &enterpriseGlobalProjectSections();

} // namespace calderwick
