#pragma once

#include "Calderwick/globallegal/EnterpriseGlobalProjectCreateForm.h"
#include "Calderwick/registers/RegisterEditorSheet.h"

#include <functional>
#include <vector>

class QWidget;

namespace calderwick {

/// The sheet that creates an outbound project: the form checks the input, sends the body
/// through `create` and hands the created project to `onCreated`, which is the presenter's
/// and closes the sheet. A refused create keeps every input and shows its message at the foot
/// of the form. "取消" is never off; a create already sent still ends in `onCreated`. A modal
/// child of its presenter.
using EnterpriseGlobalProjectCreateView = RegisterEditorSheet;

/// `jurisdictions` are the packs the page shows, for the line of published codes.
[[nodiscard]] EnterpriseGlobalProjectCreateView *makeEnterpriseGlobalProjectCreateView(
    const std::vector<brannoway::EnterpriseGlobalJurisdiction> &jurisdictions,
    EnterpriseGlobalProjectCreate create, std::function<void(brannoway::EnterpriseOutboundProject)> onCreated,
    QWidget *presenter);

} // namespace calderwick
